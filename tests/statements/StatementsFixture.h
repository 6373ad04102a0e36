/*
 * Gives the report tests a database of their own for each profile and the inserts that fill its
 * party, posting and bet tables. SetUp must have made the database before db() or a writer is
 * used. Each writer asserts its own insert, but a failed ASSERT leaves only the writer, so the
 * test body runs on.
 */
#pragma once
#include <QString>

#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::test {

// A fresh database per profile with writers of the rows the reports read.
class StatementsTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // A skip in the base SetUp only returns from that function. Without this check a database
    // would still be made for the skipped profile.
    if (IsSkipped()) return;
    t = makeTestDb(GetParam());
  }
  db::Database& db() { return **t; }

  void addParty(const QString& code, const QString& name, const QString& groups = {}, bool chosen = false) {
    ASSERT_TRUE(db::execute(db(),
                            QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", "
                                           "\"群組\", \"選擇\") VALUES (?, ?, ?, ?, ?)"),
                            {code, name, QStringLiteral("客戶"), groups, QVariant(chosen)}));
  }
  struct Posting {
    QString game, code, name, date;
    // Amounts are variants so that a test can leave one empty instead of storing 0.
    QVariant stake, wins, due, offset, before, total;
    QString drawDate = {}, weekday = {};
    QVariant period = {};  // 期別: a draw's own row has one
  };
  void addPosting(const Posting& p) {
    // Values are bound by position, so their order must follow the column list exactly.
    ASSERT_TRUE(db::execute(
        db(),
        QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"原編號\", \"原客戶\", \"轉帳日期\", "
                       "\"下注金額\", \"中獎金額\", \"應收應付\", \"沖銷金額\", \"上期未付\", "
                       "\"累計\", \"開獎日期\", \"星期\", \"期別\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {p.game, p.code, p.name, p.date, p.stake, p.wins, p.due, p.offset, p.before, p.total, p.drawDate, p.weekday,
         p.period}));
  }
  void addBet(const QString& name, const QString& day, const QString& game, double stake, double wins) {
    ASSERT_TRUE(db::execute(db(),
                            QStringLiteral("INSERT INTO \"下注資料\" (\"客戶姓名\", \"時間\", \"種類\", "
                                           "\"下注金額\", \"中獎金額\") VALUES (?, ?, ?, ?, ?)"),
                            {name, day, game, stake, wins}));
  }
  // Stays null when the profile is skipped.
  std::unique_ptr<TestDb> t;
};

}  // namespace tovak::test
