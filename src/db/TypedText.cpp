#include "db/TypedText.h"

#include <QList>

#include "db/SchemaCatalog.h"

namespace tovak::db {
namespace {

const ColumnDef* textColumn(const QString& table, const QString& column) {
  const TableDef* t = findTable(mainTables(), table);
  if (!t) t = findTable(stationTables(), table);
  const ColumnDef* c = t ? t->column(column) : nullptr;
  return c && (c->type == ColumnType::Text || c->type == ColumnType::Memo) ? c : nullptr;
}

bool isLineBreakOrTab(uint c) { return c == 0x0A || c == 0x0D || c == 0x09; }

}  // namespace

int columnLimit(const QString& table, const QString& column) {
  const ColumnDef* c = textColumn(table, column);
  if (!c || c->type != ColumnType::Text) return 0;
  return c->length > 0 ? c->length : 255;
}

Status checkTypedTexts(const QString& table, const std::vector<TypedText>& texts) {
  for (const TypedText& t : texts) {
    const QString field = t.field.isEmpty() ? t.column : t.field;
    const ColumnDef* c = textColumn(table, t.column);
    const bool memo = c && c->type == ColumnType::Memo;
    // Characters as the servers count them: a character outside the BMP is one.
    const QList<uint> chars = t.text.toUcs4();
    for (uint ch : chars)
      if (ch < 0x20 && !(memo && isLineBreakOrTab(ch)))
        return Error{QStringLiteral("「%1」不可含控制字元,未儲存任何資料").arg(field), QStringLiteral("訊息"),
                     Icon::Exclamation};
    const int limit = columnLimit(table, t.column);
    if (limit > 0 && chars.size() > limit)
      return Error{QStringLiteral("「%1」最多 %2 個字,未儲存任何資料").arg(field).arg(limit), QStringLiteral("訊息"),
                   Icon::Exclamation};
  }
  return {};
}

}  // namespace tovak::db
