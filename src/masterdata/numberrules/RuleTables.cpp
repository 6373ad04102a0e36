/*
 * Holds the names and column lists of the four rule tables and reads the rules of one draw from
 * them. selectDayRules builds its statement from these fixed names and binds the date and the game
 * as values.
 */
#include "masterdata/numberrules/RuleTables.h"

#include "db/Dialect.h"
#include "db/Prepared.h"

namespace tovak::masterdata {

namespace {
// The list is a bare pointer, so n must equal the number of names in the array; a larger n reads
// past its end.
QStringList words(const char* const* list, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << QString::fromUtf8(list[i]);
  return out;
}
}  // namespace

QString ruleTableName(RuleKind kind) {
  switch (kind) {
    case RuleKind::Reduction:
      return QStringLiteral("降倍");
    case RuleKind::ComboRise:
      return QStringLiteral("碰漲");
    case RuleKind::SpecialRise:
      return QStringLiteral("特別號漲");
    case RuleKind::CarRise:
      return QStringLiteral("車漲");
  }
  return {};
}

const QStringList& ruleColumns(RuleKind kind) {
  static const char* const reduction[] = {"序號", "順序", "生效日期", "失效日期", "二星", "三星",
                                          "四星", "二碰", "三碰",     "四碰",     "二柱", "三柱",
                                          "四柱", "號碼", "種類",     "無效",     "有效", "單顆降倍"};
  static const char* const combo[] = {"序號",   "順序", "生效日期", "失效日期", "漲價2",  "漲價3", "漲價4",
                                      "固定價", "號碼", "種類",     "開始頁",   "結束頁", "無效",  "有效"};
  static const char* const rise[] = {"序號", "順序", "生效日期", "失效日期", "漲價", "固定價",
                                     "號碼", "種類", "開始頁",   "結束頁",   "無效", "有效"};
  // Built once, at the first call, which lets the function return references that stay valid. The
  // counts 18, 14 and 12 must change together with the arrays above.
  static const QStringList r = words(reduction, 18), c = words(combo, 14), s = words(rise, 12);
  switch (kind) {
    case RuleKind::Reduction:
      return r;
    case RuleKind::ComboRise:
      return c;
    default:
      // 特別號漲 and 車漲 have the same columns and share one list.
      return s;
  }
}

QString ruleCompanionTable(RuleKind kind) {
  if (kind == RuleKind::Reduction) return QStringLiteral("檔牌對照表");
  if (kind == RuleKind::ComboRise) return QStringLiteral("碰漲對照表");
  return {};
}

Result<std::vector<QSqlRecord>> selectDayRules(db::Database& db, RuleKind kind, const QStringList& columns,
                                               const QString& drawDate, const QString& game) {
  QStringList quoted;
  // An unknown name ends the call with an error before any SQL is run. The check is per table: 漲價2
  // passes for 碰漲 and fails for 車漲.
  for (const QString& c : columns) {
    // Column names come from the fixed list only.
    if (!ruleColumns(kind).contains(c)) return Error{QStringLiteral("無此欄位: ") + c, QStringLiteral("錯誤")};
    quoted << db::Dialect::quote(c);
  }
  // Date and game stay placeholders, so the text is the same for every draw as long as the table
  // and the columns are the same. That is what lets one prepared statement serve repeated reads.
  const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %5")
                          .arg(quoted.join(QStringLiteral(", ")), db::Dialect::quote(ruleTableName(kind)),
                               db::Dialect::quote(QStringLiteral("生效日期")),
                               db::Dialect::quote(QStringLiteral("種類")), db::Dialect::quote(QStringLiteral("序號")));
  // The values are bound in the order of the placeholders: 生效日期 first, then 種類.
  return db::runPrepared(db, sql, {drawDate, game});
}

}  // namespace tovak::masterdata
