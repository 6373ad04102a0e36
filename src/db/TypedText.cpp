#include "db/TypedText.h"

#include <QHash>
#include <QChar>
#include <QList>

#include "db/SchemaCatalog.h"

namespace tovak::db {
namespace {

const ColumnDef* textColumn(const QString& table, const QString& column) {
  // The catalogue's columns by table and name, as findTable and column() find them (a main
  // table before a station table of that name), made once: posting checks its typed texts
  // for every bet.
  using Columns = QHash<QString, const ColumnDef*>;
  static const QHash<QString, Columns> byTable = [] {
    QHash<QString, Columns> out;
    for (const std::vector<TableDef>* tables : {&mainTables(), &stationTables()})
      for (const TableDef& t : *tables) {
        if (out.contains(t.qname())) continue;
        Columns& columns = out[t.qname()];
        for (const ColumnDef& c : t.columns)
          if (!columns.contains(c.qname())) columns.insert(c.qname(), &c);
      }
    return out;
  }();
  const auto t = byTable.constFind(table);
  if (t == byTable.cend()) return nullptr;
  const ColumnDef* c = t->value(column);
  return c && (c->type == ColumnType::Text || c->type == ColumnType::Memo) ? c : nullptr;
}

bool isLineBreakOrTab(uint c) { return c == 0x0A || c == 0x0D || c == 0x09; }

}  // namespace

int columnLimit(const QString& table, const QString& column) {
  const ColumnDef* c = textColumn(table, column);
  if (!c || c->type != ColumnType::Text) return 0;
  return c->length > 0 ? c->length : 255;
}

namespace {
// What is wrong with a typed text; empty when nothing is.
QString typedTextFault(const QString& table, const TypedText& t) {
  const QString field = t.field.isEmpty() ? t.column : t.field;
  const ColumnDef* c = textColumn(table, t.column);
  const bool memo = c && c->type == ColumnType::Memo;
  // Characters as the servers count them: a character outside the BMP is one.
  const QList<uint> chars = t.text.toUcs4();
  for (uint ch : chars)
    if (QChar::category(char32_t(ch)) == QChar::Other_Control && !(memo && isLineBreakOrTab(ch))) return QStringLiteral("「%1」不可含控制字元").arg(field);
  const int limit = columnLimit(table, t.column);
  if (limit > 0 && chars.size() > limit) return QStringLiteral("「%1」最多 %2 個字").arg(field).arg(limit);
  return {};
}

Error typedTextError(const QString& text) { return Error{text, QStringLiteral("訊息"), Icon::Exclamation}; }
}  // namespace

Status checkTypedTexts(const QString& table, const std::vector<TypedText>& texts) {
  for (const TypedText& t : texts)
    if (const QString fault = typedTextFault(table, t); !fault.isEmpty())
      return typedTextError(fault + QStringLiteral(",未儲存任何資料"));
  return {};
}

Status checkTypedFilter(const QString& table, const TypedText& text) {
  if (const QString fault = typedTextFault(table, text); !fault.isEmpty()) return typedTextError(fault);
  return {};
}

Status checkCustomerCodeFilter(const QString& code) {
  return checkTypedFilter(QStringLiteral("客戶資料"), {QStringLiteral("編號"), code, QStringLiteral("客戶編號")});
}

Status checkCustomerNameFilter(const QString& name) {
  return checkTypedFilter(QStringLiteral("客戶資料"), {QStringLiteral("姓名"), name, QStringLiteral("客戶名稱")});
}

}  // namespace tovak::db
