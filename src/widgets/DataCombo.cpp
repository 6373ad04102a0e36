/*
 * An editable combo that translates between the text shown and a bound value kept as item data.
 */
#include "widgets/DataCombo.h"

#include <QLineEdit>

namespace tovak::widgets {

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

void DataCombo::setRows(const std::vector<ComboRow>& rows) {
  clear();
  for (const ComboRow& r : rows) addItem(r.shown, r.bound);
  // Qt selects the first item added to an empty combo, so the choice is undone after filling.
  setCurrentIndex(-1);
  if (lineEdit()) lineEdit()->clear();
}

void DataCombo::setRows(const QStringList& values) {
  std::vector<ComboRow> rows;
  rows.reserve(values.size());
  for (const QString& v : values) rows.push_back({v, v});
  setRows(rows);
}

// Matches by text, not by current index; among equal texts the first row wins.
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
