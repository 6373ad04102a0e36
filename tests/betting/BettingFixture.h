/*
 * Seeds a betting database and supplies a ready two-party bet input for the tests. BettingData
 * writes draws, parties and bets as plain SQL inserts into a database it merely refers to, and
 * BettingTest creates that database for each test and fills it before the body runs. The input
 * from twoPartyInput is independent of those rows: its period and customer code do not occur in
 * them, so a test that posts it has to insert its own draw and parties.
 */
#pragma once
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "betting/PlaceBet.h"
#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::test {

// Two games with open and closed draws, parties of several groups and types, a few bets.
struct BettingData {
  db::Database& base;

  // A failed ASSERT leaves only this function. The caller goes on with its next insert, and the
  // test is marked as failed.
  void run(const QString& sql, const QVariantList& values = {}) {
    auto s = db::execute(base, sql, values);
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString() << " in " << sql.toStdString();
  }
  // Both stop flags are stored as false, so the draws differ only in the two open flags.
  void draw(const QString& game, const QString& period, const QString& date, bool open, bool externalOpen) {
    run(QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\", \"外部開通\", "
                       "\"外部停止\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {game, period, date, open, false, externalOpen, false});
  }
  void party(const QString& code, const QString& name, const QString& type, const QString& groups = QString()) {
    run(QStringLiteral(
            "INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"群組\", \"二星\", \"三星\", \"四星\", "
            "\"全車\", \"特號\", \"天二\", \"天三\", \"台號\", \"特尾\", \"樂翻天\") "
            "VALUES (?, ?, ?, ?, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100)"),
        {code, name, type, groups});
  }
  // Sets four columns and leaves the others to the table's defaults.
  void bet(const QString& game, const QString& period, const QString& code, int page) {
    run(QStringLiteral("INSERT INTO \"下注資料\" (\"種類\", \"期別\", \"客戶編號\", \"頁碼\") VALUES (?, ?, ?, ?)"),
        {game, period, code, page});
  }

  void fill() {
    const QString g539 = QStringLiteral("今彩539"), gTtl = QStringLiteral("天天樂");
    draw(g539, QStringLiteral("130105"), QStringLiteral("113/01/05"), true, true);
    draw(g539, QStringLiteral("130106"), QStringLiteral("113/01/06"), false, true);  // customers only
    // The reverse of the draw above: 開通 is set and 外部開通 is not.
    draw(g539, QStringLiteral("130104"), QStringLiteral("113/01/04"), true, false);
    draw(g539, QStringLiteral("130101"), QStringLiteral("113/01/01"), false, false);  // closed
    draw(gTtl, QStringLiteral("130105"), QStringLiteral("113/01/05"), true, true);
    party(QStringLiteral("C01"), QStringLiteral("張一"), QStringLiteral("客戶"), QStringLiteral("A"));
    // Belongs to two groups, written as one comma-separated text.
    party(QStringLiteral("C02"), QStringLiteral("李二"), QStringLiteral("客戶"), QStringLiteral("A,B"));
    party(QStringLiteral("C03"), QStringLiteral("王三"), QStringLiteral("客戶"), QStringLiteral("B"));
    party(QStringLiteral("D01"), QStringLiteral("代理甲"), QStringLiteral("代理"), QStringLiteral("B"));
    party(QStringLiteral("U01"), QStringLiteral("上組甲"), QStringLiteral("上組"), QStringLiteral("B"));
    party(QStringLiteral("X01"), QStringLiteral("其他"), QStringLiteral("其他"));
    // C01 has pages 1, 2, 5 in 539 130105, page 9 in another period and game.
    for (int page : {1, 2, 5, 2}) bet(g539, QStringLiteral("130105"), QStringLiteral("C01"), page);
    // Page 9 exists for C01 only outside 539 130105, so a lookup that ignores period or game shows
    // it at once. Page 2 above is stored twice to cover duplicates.
    bet(g539, QStringLiteral("130104"), QStringLiteral("C01"), 9);
    bet(gTtl, QStringLiteral("130105"), QStringLiteral("C01"), 9);
    bet(g539, QStringLiteral("130105"), QStringLiteral("U01"), 3);
  }
};

// A bet of customer C001 王 (page 3) with upper U01 上 (page 7) on 今彩539 period 113001,
// drawn 113/01/05, posted at 10:00 that day.
inline betting::PlaceBetInput twoPartyInput() {
  betting::PlaceBetInput in;
  in.period = QStringLiteral("113001");
  in.drawDate = QStringLiteral("113/01/05");
  in.customerCode = QStringLiteral("C001");
  in.customerName = QStringLiteral("王");
  in.upperCode = QStringLiteral("U01");
  in.upperName = QStringLiteral("上");
  in.customerPage = QStringLiteral("3");
  in.upperPage = QStringLiteral("7");
  // The same day as drawDate: year 113 of that calendar is 2024 (113 + 1911).
  in.workstationClock = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
  return in;
}

class BettingTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so without this line the
    // database would still be built.
    if (IsSkipped()) return;
    t = makeTestDb(GetParam());
    // Must hold before the dereference below; t is tested first so that t->db is not read through
    // a null pointer.
    ASSERT_TRUE(t && t->db);
    BettingData{**t}.fill();
  }
  // The first star goes through the unique_ptr, the second through TestDb. Valid once SetUp has
  // assigned t.
  db::Database& db() { return **t; }
  void run(const QString& sql, const QVariantList& values = {}) { BettingData{**t}.run(sql, values); }

  std::unique_ptr<TestDb> t;
};

}  // namespace tovak::test
