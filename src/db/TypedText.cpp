#include "db/TypedText.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <QChar>
#include <QList>

#include "core/BetKinds.h"
#include "core/Numbers.h"
#include "db/SchemaCatalog.h"

namespace tovak::db {
namespace {

const ColumnDef* catalogColumn(const QString& table, const QString& column) {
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
  return t->value(column);
}

const ColumnDef* textColumn(const QString& table, const QString& column) {
  const ColumnDef* c = catalogColumn(table, column);
  return c && (c->type == ColumnType::Text || c->type == ColumnType::Memo) ? c : nullptr;
}

bool isLineBreakOrTab(uint c) { return c == 0x0A || c == 0x0D || c == 0x09; }
// Unicode's control characters (Cc) are exactly these two ranges; every bound text passes
// here, so no table look-up per character.
bool isControl(uint c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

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
  // Characters as the servers count them: a character outside the BMP (a surrogate pair) is
  // one, and so is a lone surrogate. Control characters are all in the BMP.
  qsizetype chars = 0;
  const QChar* d = t.text.constData();
  for (qsizetype i = 0, n = t.text.size(); i < n; ++i, ++chars) {
    if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    const uint u = d[i].unicode();
    if (isControl(u) && !(memo && isLineBreakOrTab(u))) return QStringLiteral("「%1」不可含控制字元").arg(field);
  }
  const int limit = columnLimit(table, t.column);
  if (limit > 0 && chars > limit) return QStringLiteral("「%1」最多 %2 個字").arg(field).arg(limit);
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

Status checkBoundTexts(const QVariantList& values) {
  for (const QVariant& v : values) {
    if (v.typeId() != QMetaType::QString) continue;
    // Control characters are all in the BMP: no need to decode surrogate pairs.
    const QString& text = *static_cast<const QString*>(v.constData());
    for (const QChar c : text)
      if (isControl(c.unicode()) && !isLineBreakOrTab(c.unicode()))
        return typedTextError(QStringLiteral("輸入的文字不可含控制字元,未讀取或儲存任何資料"));
  }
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

namespace {
// The book's own bounds on a typed number, whichever screen it is typed on: the rates, rises,
// limits, prize amounts and prices of these tables are never below 0; the take percentages
// (吃單%) of a party lie in 0 to 100.
struct RuledBounds {
  bool nonNegative = false;
  bool percentage = false;
};
RuledBounds ruledBounds(const QString& table, const QString& column) {
  static const QSet<QString> neverNegative{"賠倍率表",   "樂翻天賠率表", "收倍率表",       "台號賠率表",    "台號設定",
                                           "台三賠率表", "特三倍數表",   "附獎金額",       "降倍",          "碰漲",
                                           "特別號漲",   "車漲",         "台號賠率暫存表", "台三賠率暫存表"};
  if (neverNegative.contains(table)) return {true, false};
  if (table != QStringLiteral("客戶資料")) return {};
  for (const BetKind& k : BetKinds)
    if (column == QString::fromUtf8(k.takeColumn)) return {true, true};
  // The party's other amounts are its prices.
  const ColumnDef* c = catalogColumn(table, column);
  return {c && c->type == ColumnType::Double, false};
}
}  // namespace

Result<std::optional<double>> checkTypedNumber(const NumberBox& box, const QString& text) {
  if (text.trimmed().isEmpty()) return std::optional<double>();
  const QString field = box.field.isEmpty() ? box.column : box.field;
  const std::optional<double> v = TypedNumber(text);
  if (!v) return typedTextError(QStringLiteral("「%1」須為數字,只可輸入數字、正負號及小數點").arg(field));
  const ColumnDef* c = catalogColumn(box.table, box.column);
  const ColumnType type = c ? c->type : ColumnType::Double;
  const RuledBounds ruled = ruledBounds(box.table, box.column);
  const bool nonNegative = box.nonNegative || ruled.nonNegative;
  // A number kept as text: its length is the typed-text check's.
  if (type == ColumnType::Text || type == ColumnType::Memo) {
    if (nonNegative && *v < 0) return typedTextError(QStringLiteral("「%1」不可小於 0").arg(field));
    return std::optional<double>(*v == 0 ? 0.0 : *v);
  }
  const bool whole = type == ColumnType::Int16 || type == ColumnType::Int32 || type == ColumnType::AutoKey;
  if (whole && *v != std::trunc(*v)) return typedTextError(QStringLiteral("「%1」須為整數").arg(field));
  // A double keeps 15 significant digits: past that a typed amount is no longer what was typed.
  const double widest = type == ColumnType::Int16 ? 32767.0 : whole ? 2147483647.0 : 999999999999999.0;
  const double highest = ruled.percentage ? 100.0 : widest;
  const double lowest = nonNegative ? 0.0 : type == ColumnType::Int16 ? -32768.0 : whole ? -2147483648.0 : -widest;
  if (*v < lowest || *v > highest)
    return typedTextError(QStringLiteral("「%1」須在 %2 到 %3 之間")
                              .arg(field, QString::number(lowest, 'f', 0), QString::number(highest, 'f', 0)));
  return std::optional<double>(*v == 0 ? 0.0 : *v);  // never "-0"
}

}  // namespace tovak::db
