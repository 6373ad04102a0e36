#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <optional>
#include <vector>

#include <QSqlField>
#include <QSqlRecord>
#include <set>
#include <thread>

#include "betting/BetSerials.h"
#include "db/Query.h"
#include "support/SecondConnection.h"
#include "support/TestDb.h"

namespace tovak::betting {
namespace {

const QDate Jan5(2024, 1, 5);

TEST(BetSerialRule, SequenceFollowsTheHighestOfTheDay) {
  struct Case {
    int highest;
    int last;
    const char* serial;
  };
  const Case cases[] = {
      {0, 0, "240105A00001"},      // nothing stored today
      {421, 0, "240105A00422"},    // station A follows any station's 421
      {12345, 0, "240105A12346"},  // all five digits read
      {421, 422, "240105A00423"},  // 422 was handed out and never stored: skipped
      {0, 1, "240105A00001"},      // a 1 is not remembered
  };
  for (const Case& c : cases) {
    BetSerialState st{c.last};
    auto s = nextBetSerialAfter(Jan5, QStringLiteral("A"), c.highest, st);
    ASSERT_TRUE(s) << c.highest;
    EXPECT_EQ(*s, QString::fromUtf8(c.serial));
  }
}

TEST(BetSerialRule, RefusedPastTheDigitsAndWithoutStation) {
  BetSerialState st;
  auto full = nextBetSerialAfter(Jan5, QStringLiteral("A"), 99999, st);
  ASSERT_FALSE(full);
  EXPECT_TRUE(full.error().message.contains(QStringLiteral("99999")));
  auto none = nextBetSerialAfter(Jan5, QString(), 3, st);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().message, QStringLiteral("客戶資料未建立好,賠率或索引表不可空白"));
  EXPECT_EQ(*nextBetSerialAfter(QDate(2024, 11, 25), QStringLiteral("9"), 0, st), QStringLiteral("2411259"
                                                                                                 "00001"));
}

// The newest day stored and its highest sequence (none stored: no row) against the day.
TEST(BetSerialRule, HighestOfTheDayFromTheNewestStored) {
  struct Case {
    const char* day;  // empty: nothing stored
    const char* sequence;
    std::optional<int> highest;
  };
  const Case cases[] = {
      {"", "", 0},                        // nothing stored
      {"240105", "00421", 421},           // the newest day is the day
      {"240104", "09999", 0},             // only earlier days
      {"240106", "00002", std::nullopt},  // a later day: the day must be read
      {"2401", "00002", std::nullopt},    // unreadable
      {"240105", "0042x", 0},             // the day's highest unreadable: looked up from 1
  };
  for (const Case& c : cases) {
    std::vector<QSqlRecord> latest;
    if (*c.day) {
      QSqlRecord r;
      r.append(QSqlField(QStringLiteral("day")));
      r.append(QSqlField(QStringLiteral("sequence")));
      r.setValue(0, QString::fromUtf8(c.day));
      r.setValue(1, QString::fromUtf8(c.sequence));
      latest.push_back(r);
    }
    EXPECT_EQ(highestFromLatest(Jan5, latest), c.highest) << c.day << " " << c.sequence;
  }
}

class BetSerialsDb : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
  }
  void store(const QString& serial) {
    ASSERT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES (?)"), {serial}));
  }
  QString take() {
    db::Transaction tx(**t);
    EXPECT_TRUE(tx.started());
    auto s = NextBetSerial(**t, Jan5, QStringLiteral("A"), state);
    EXPECT_TRUE(s) << (s ? "" : s.error().message.toStdString());
    EXPECT_TRUE(tx.commit());
    return s ? *s : QString();
  }
  std::unique_ptr<test::TestDb> t;
  BetSerialState state;
};

TEST_P(BetSerialsDb, EmptyTableStartsAtOne) { EXPECT_EQ(take(), QStringLiteral("240105A00001")); }

TEST_P(BetSerialsDb, FollowsTheDayOfAnyStationAndIgnoresOtherDaysStoredLater) {
  store(QStringLiteral("240105100421D"));
  store(QStringLiteral("240105100421U"));
  store(QStringLiteral("240104B09999D"));  // stored last, another day
  EXPECT_EQ(take(), QStringLiteral("240105A00422"));
}

TEST_P(BetSerialsDb, NumberTakenWithoutRowsIsSkipped) {
  store(QStringLiteral("240105100421D"));
  EXPECT_EQ(take(), QStringLiteral("240105A00422"));
  EXPECT_EQ(take(), QStringLiteral("240105A00423"));
}

// A transaction begun with the lock and the newest serial stored: the serial follows the
// day's highest whatever other days hold, reading the day itself when the newest says nothing.
TEST_P(BetSerialsDb, StartedTransactionFollowsTheDaysHighest) {
  struct Case {
    std::vector<const char*> stored;
    const char* serial;
  };
  const Case cases[] = {
      {{}, "240105A00001"},
      {{"240105100421D", "240105100421U", "240104B09999D"}, "240105A00422"},  // another day stored last
      {{"240104B09999D"}, "240105A00001"},                                    // only an earlier day
      {{"240105A00007D", "240106A00002D"}, "240105A00008"},                   // a later day is newest
      {{"240105A00003D", "Z"}, "240105A00004"},                               // an unreadable serial
      {{"240105A00012D", "240105B00013U", "240105A00002D", "240104A00090D"},
       "240105A00014"},  // the day's highest, not its last
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(db::execute(**t, QStringLiteral("DELETE FROM \"下注資料\"")));
    for (const char* serial : c.stored) store(QString::fromUtf8(serial));
    BetSerialState fresh;
    db::Transaction tx(**t, betSerialStart(**t));
    ASSERT_TRUE(tx.started());
    auto s = NextBetSerial(**t, Jan5, QStringLiteral("A"), fresh, tx);
    ASSERT_TRUE(s) << c.serial;
    EXPECT_EQ(*s, QString::fromUtf8(c.serial));
  }
}

// Two stations posting at once: each takes its serial under the lock and stores both rows
// in the same transaction; no sequence is handed out twice, whether the serial takes the lock
// or the transaction began holding it with the newest serial read.
TEST_P(BetSerialsDb, TwoConnectionsNeverShareASequence) {
  const int perStation = GetParam() == db::Profile::Server ? 500 : 100;
  for (bool started : {false, true}) {
    ASSERT_TRUE(db::execute(**t, QStringLiteral("DELETE FROM \"下注資料\"")));
    std::atomic<int> failures{0};
    auto station = [&](const QString& code) {
      auto opened = test::openAnotherConnection(*t);
      if (!opened) {
        ++failures;
        return;
      }
      db::Database& d = **opened;
      BetSerialState st;
      for (int i = 0; i < perStation; ++i) {
        std::optional<db::Transaction> tx;
        if (started)
          tx.emplace(d, betSerialStart(d));
        else
          tx.emplace(d);
        auto s = !tx->started() ? Result<QString>(Error{QStringLiteral("begin")})
                 : started      ? NextBetSerial(d, Jan5, code, st, *tx)
                                : NextBetSerial(d, Jan5, code, st);
        const QString sql = QStringLiteral("INSERT INTO \"下注資料\" (\"編號\") VALUES (?)");
        if (!s || !db::execute(d, sql, {*s + QStringLiteral("D")}) ||
            !db::execute(d, sql, {*s + QStringLiteral("U")}) || !tx->commit())
          ++failures;
      }
    };
    std::thread a(station, QStringLiteral("A"));
    std::thread b(station, QStringLiteral("B"));
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0) << started;
    auto q = db::exec(**t, QStringLiteral("SELECT \"編號\" FROM \"下注資料\""));
    ASSERT_TRUE(q);
    std::set<QString> sequences;
    int rows = 0;
    while (q->next()) {
      ++rows;
      sequences.insert(q->value(0).toString().mid(7, 5));
    }
    EXPECT_EQ(rows, 4 * perStation) << started;
    EXPECT_EQ(static_cast<int>(sequences.size()), 2 * perStation) << started;
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, BetSerialsDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::betting
