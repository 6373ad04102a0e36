// The indexes and the partial unique keys of the book's tables, and their statements.
#include <QStringList>

#include "db/Dialect.h"
#include "db/SchemaCatalog.h"

namespace tovak::db {

const std::vector<PartialKeyDef>& mainPartialKeys() {
  static const std::vector<PartialKeyDef> keys{
      // One row of a party for one draw, however many stations carry the draw.
      {"收付累計_彩券別_期別_原編號_key",
       "收付累計",
       {"彩券別", "期別", "原編號"},
       "\"彩券別\" NOT IN ('收款', '付款')"},
  };
  return keys;
}

QString createPartialKeyStatement(const PartialKeyDef& key) {
  QStringList columns;
  for (const char* c : key.columns) columns << Dialect::quote(QString::fromUtf8(c));
  return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3) WHERE %4")
      .arg(Dialect::quote(QString::fromUtf8(key.name)), Dialect::quote(QString::fromUtf8(key.table)),
           columns.join(QStringLiteral(", ")), QString::fromUtf8(key.where));
}

const std::vector<IndexDef>& mainIndexes() {
  static const std::vector<IndexDef> indexes{
      // One customer's bets of a draw and game: the exposure totals read them customer by
      // customer.
      {"下注資料_客戶期別種類", "下注資料", {"客戶編號", "期別", "種類"}},
      // The same in the periods' code-point order: the period combination report's range of
      // periods of one customer on the server.
      {"下注資料_客戶期別區間", "下注資料", {"客戶編號", "期別", "種類"}, false, {"期別"}, true},
      // The bet entry screen's highest page per party of a game and period.
      {"下注資料_lookup", "下注資料", {"種類", "期別", "客戶編號", "頁碼"}},
      // The highest bet serial sequence of an entry day, read for every bet posted; the
      // query names the same two expressions.
      {"下注資料_日序", "下注資料", {"SUBSTR(\"編號\", 1, 6)", "SUBSTR(\"編號\", 8, 5)"}, true},
      // The win/loss query reads one customer's bets over a range of days in 序號 order; the
      // amounts and the key in the index spare a visit to each scattered bet row.
      {"下注資料_客戶姓名日",
       "下注資料",
       {"客戶姓名", "時間", "種類", "下注金額", "中獎金額", "序號"},
       false,
       {"時間"}},
      // A day's bets by party: the daily statement's customer list, the agent margins.
      {"下注資料_時間客戶種類", "下注資料", {"時間", "客戶編號", "種類"}},
      // A game's draws and days: the deletion screen's tally and its deletion by date.
      {"下注資料_種類期別時間", "下注資料", {"種類", "期別", "時間"}},
      // A party's chain in its order: receipts, the carry, the customer ledger statement.
      {"收付累計_原編號鏈", "收付累計", {"原編號", "轉帳日期", "彩券別", "序號"}, false, {"轉帳日期", "彩券別"}},
      // Every party's totals (the ledger's party tab, the ledger statement's list) read from
      // the index alone.
      {"收付累計_原編號客戶", "收付累計", {"原編號", "原客戶", "應收應付", "沖銷金額"}, false, {"原編號", "原客戶"}},
      // The collections summary reads one party's rows of a ledger date, or its last before.
      {"收付累計_原客戶日", "收付累計", {"原客戶", "轉帳日期", "彩券別", "序號"}, false, {"轉帳日期", "彩券別"}},
  };
  return indexes;
}

const std::vector<const char*>& replacedIndexes() {
  // Both read ranges in the server's own collation, which the queries do not use.
  static const std::vector<const char*> names{"下注資料_客戶姓名時間", "收付累計_原客戶轉帳日期"};
  return names;
}

QString createIndexStatement(const Database& db, const IndexDef& index) {
  QStringList columns;
  for (const char* c : index.columns) {
    if (index.expressions) {
      columns << QString::fromUtf8(c);
      continue;
    }
    const QString quoted = Dialect::quote(QString::fromUtf8(c));
    const bool byCodePoint = std::find_if(index.codePoint.begin(), index.codePoint.end(), [c](const char* p) {
                               return std::strcmp(p, c) == 0;
                             }) != index.codePoint.end();
    columns << (byCodePoint ? db.dialect().byCodePoint(quoted) : quoted);
  }
  return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
      .arg(Dialect::quote(QString::fromUtf8(index.name)), Dialect::quote(QString::fromUtf8(index.table)),
           columns.join(QStringLiteral(", ")));
}

}  // namespace tovak::db
