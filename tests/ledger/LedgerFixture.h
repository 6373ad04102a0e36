/*
 * Gives ledger tests a new database for each test and profile, with helpers that write and read
 * its tables by plain SQL. The writers bypass the posting code, so a test can plant any state,
 * even one that does not add up, then run the code under test and read the outcome back. All
 * helpers go through db(), which follows the database when a test hands it to another owner.
 */
#pragma once
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

#include "core/AmountFormats.h"
#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::test {

inline const QString J539 = QStringLiteral("今彩539");
inline const QString TTL = QStringLiteral("天天樂");
inline const QString DLT = QStringLiteral("大樂透");

// A ledger row as the tests write and read it.
struct LedgerRow {
  QString game;  // 彩券別
  QString period;
  QString code;
  QString name;
  QString date;  // 轉帳日期
  double opening = 0;
  double due = 0;
  double offset = 0;
  double balance = 0;
  qint64 source = 0;  // 來源序號
};

// A fresh database per profile, with writers of the rows the ledger reads.
class LedgerTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // A skip raised in the base SetUp does not end this function, so without the return a database
    // would still be made for the skipped profile.
    if (IsSkipped()) return;
    t = makeTestDb(GetParam());
  }
  db::Database& db() { return moved ? *moved : **t; }

  // Stores the figures as given and computes no balance. The returned 序號 is the table's highest,
  // so it belongs to this row only while nobody else is inserting.
  qint64 addLedgerRow(const LedgerRow& r) {
    EXPECT_TRUE(
        db::execute(db(),
                    QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\", "
                                   "\"原客戶\", \"轉帳日期\", \"上期未付\", \"應收應付\", "
                                   "\"沖銷金額\", \"累計\", \"來源序號\") "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {r.game, r.period, r.code, r.name, r.date, r.opening, r.due, r.offset, r.balance, r.source}));
    return db::scalar(db(), QStringLiteral("SELECT MAX(\"序號\") FROM \"收付累計\""))->toLongLong();
  }
  // One bet row of a side ("客戶", "代理" or "上組").
  void addBet(const QString& game, const QString& period, const QString& side, const QString& code, const QString& name,
              double stake, double wins) {
    // Lives as long as the test program, so numbers run on across tests: B1, B2 and so forth. It
    // is a plain int, so add bets from one thread at a time.
    static int serial = 0;
    EXPECT_TRUE(db::execute(db(),
                            QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"期別\", \"種類\", "
                                           "\"上下組\", \"客戶編號\", \"客戶姓名\", \"下注金額\", "
                                           "\"中獎金額\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            {QStringLiteral("B%1").arg(++serial), period, game, side, code, name, stake, wins}));
  }
  void addDraw(const QString& game, const QString& period, const QString& date, int count) {
    EXPECT_TRUE(db::execute(db(),
                            QStringLiteral("INSERT INTO \"應收應付\" (\"期別\", \"開獎日期\", \"星期\", "
                                           "\"下單量\", \"下_應收應付\", \"種類\") "
                                           "VALUES (?, ?, '', ?, 0, ?)"),
                            {period, date, count, game}));
  }
  // The party's rows in 序號 order.
  std::vector<LedgerRow> rowsOf(const QString& code) {
    // This is storing order, not date order: a back-dated voucher stored third is rows[2],
    // wherever it falls in the chain.
    auto q = db::exec(db(),
                      QStringLiteral("SELECT \"彩券別\", \"期別\", \"原編號\", \"原客戶\", \"轉帳日期\", "
                                     "\"上期未付\", \"應收應付\", \"沖銷金額\", \"累計\", \"來源序號\" "
                                     "FROM \"收付累計\" WHERE \"原編號\" = ? ORDER BY \"序號\""),
                      {code});
    EXPECT_TRUE(q.ok());
    std::vector<LedgerRow> out;
    // q is tested again because a failed EXPECT_TRUE does not stop the function.
    while (q && q->next())
      out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                     q->value(4).toString(), q->value(5).toDouble(), q->value(6).toDouble(), q->value(7).toDouble(),
                     q->value(8).toDouble(), q->value(9).toLongLong()});
    return out;
  }
  qint64 count(const QString& table) {
    // The name goes into the SQL as it stands, so callers pass it with its double quotes.
    return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table)->toLongLong();
  }

  std::unique_ptr<TestDb> t;
  db::Database* moved = nullptr;                         // the database while a screen's context owns it
  AmountFormats plain;                                   // "0", "0.0"
  AmountFormats wide = AmountFormats::forProfile(true);  // "0.00", "0.000"
};

}  // namespace tovak::test
