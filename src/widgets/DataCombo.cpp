#include "widgets/DataCombo.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

#include "db/Database.h"
#include "db/Query.h"

namespace tovak::widgets {

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

Status DataCombo::bind(db::Database& db, const QString& sql, const QVariantList& values,
                       const QString& ListField, const QString& BoundColumn) {
  clear();
  auto q = db::exec(db, sql, values);
  if (!q) return q.error();
  const QSqlRecord rec = q->record();
  const int list = rec.indexOf(ListField);
  const int bound = BoundColumn.isEmpty() ? list : rec.indexOf(BoundColumn);
  if (list < 0 || bound < 0)
    return Error{QStringLiteral("查詢沒有欄位: %1").arg(list < 0 ? ListField : BoundColumn)};
  while (q->next()) addItem(q->value(list).toString(), q->value(bound).toString());
  setCurrentIndex(-1);
  if (lineEdit()) lineEdit()->clear();
  return {};
}

QString DataCombo::BoundText() const {
  const int i = findText(currentText(), Qt::MatchExactly);
  return i >= 0 ? itemData(i).toString() : currentText();
}

void DataCombo::setBoundText(const QString& value) {
  const int i = findData(value);
  setCurrentIndex(i);
  if (i < 0) setEditText(value);
}

}  // namespace tovak::widgets
