// Two stations working on one ledger at the same moment, each on its own connection.
#include <QSet>

#include <barrier>
#include <chrono>
#include <latch>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "core/Serials.h"
#include "db/SchemaUpgrade.h"
#include "ledger/Corrections.h"
#include "ledger/LedgerChain.h"
#include "ledger/DrawPosting.h"
#include "ledger/LedgerFixture.h"
#include "ledger/Vouchers.h"
#include "support/SecondConnection.h"

namespace tovak::ledger {
namespace {

class StationsTest : public test::LedgerTest {
 protected:
  // Runs the two stations' work at once, each on a connection of its own; work(i, db) is
  // called rounds times per station, both stations starting each round together.
  void together(int rounds, const std::function<void(int station, int round, db::Database&)>& work) {
    std::barrier start(2);
    auto station = [&](int which) {
      auto c = test::openAnotherConnection(*t);
      ASSERT_TRUE(c.ok()) << c.error().message.toStdString();
      for (int r = 0; r < rounds; ++r) {
        start.arrive_and_wait();
        work(which, r, **c);
      }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
  }
  const QDate today{2024, 5, 16};
};

// Two stations store vouchers at once: every voucher gets a number of its own, the day's
// sequence never repeats whatever the station characters, and each ledger row points to
// its own voucher.
TEST_P(StationsTest, ReceiptNumbersNeverRepeat) {
  struct Case {
    const char* stations[2];
  } cases[] = {{{"3", "3"}}, {{"3", "4"}}};
  for (const Case& c : cases) {
    db::execute(db(), QStringLiteral("DELETE FROM \"收付記錄\""));
    db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\""));
    std::atomic<int> refused{0};
    together(30, [&](int s, int r, db::Database& station) {
      const QString code = QStringLiteral("S%1").arg(s);
      VoucherInput in{"113/05/16", code, code, true, QString::number(r + 1), "0", ""};
      auto done = PostReceiptOrPayment(station, in, plain, today, QString::fromUtf8(c.stations[s]));
      if (!done) {
        ++refused;
        ADD_FAILURE() << done.error().message.toStdString();
      }
    });
    EXPECT_EQ(refused.load(), 0);
    auto q = db::exec(db(), QStringLiteral("SELECT v.\"收款單號\", v.\"客戶代號\", v.\"金額\", l.\"原編號\", "
                                           "l.\"沖銷金額\" FROM \"收付記錄\" v JOIN \"收付累計\" l "
                                           "ON l.\"來源序號\" = v.\"序號\""));
    ASSERT_TRUE(q.ok());
    QSet<QString> numbers, sequences;
    int linked = 0;
    while (q->next()) {
      ++linked;
      numbers << q->value(0).toString();
      sequences << q->value(0).toString().right(4);
      EXPECT_EQ(q->value(1).toString(), q->value(3).toString());
      EXPECT_DOUBLE_EQ(-q->value(2).toDouble(), q->value(4).toDouble());
    }
    EXPECT_EQ(count("\"收付記錄\""), 60);
    EXPECT_EQ(linked, 60);
    EXPECT_EQ(numbers.size(), 60) << c.stations[0] << c.stations[1];
    EXPECT_EQ(sequences.size(), 60) << c.stations[0] << c.stations[1];
  }
}

// Another writer that takes no lock (an older program, a hand-made row) stores the number the
// voucher is about to take while the voucher is being stored. The voucher still gets a number
// of its own, is stored once, and its ledger row points to it. On the server the voucher's
// insert waits for the other row and is retried; on SQLite the other writer holds the file and
// the voucher begins only after it, so it reads the other row first.
TEST_P(StationsTest, ANumberStoredMeanwhileWithoutTheLockIsNotTakenTwice) {
  const QString prefix = serialPrefix(today, QStringLiteral("3"));
  ASSERT_TRUE(PostReceiptOrPayment(db(), {"113/05/16", "A", "甲", true, "10", "0", ""}, plain, today, "3"));
  const bool server = GetParam() == db::Profile::Server;
  QVariant me;
  if (server) me = *db::scalar(db(), QStringLiteral("SELECT pg_backend_pid()"));
  std::latch stored(1);
  std::thread other([&] {
    auto c = test::openAnotherConnection(*t);
    if (!c.ok()) {
      stored.count_down();
      FAIL() << c.error().message.toStdString();
    }
    db::Transaction tx(**c);
    EXPECT_TRUE(tx.started());
    EXPECT_TRUE(db::execute(**c,
                            QStringLiteral("INSERT INTO \"收付記錄\" (\"收款單號\", \"收款日期\", \"客戶代號\", "
                                           "\"客戶名稱\", \"類別\", \"金額\") VALUES (?, '113/05/16', 'H', "
                                           "'手', '收款', 5)"),
                            {*ReceiptNumber(prefix, 2)}));
    const QVariant mine = server ? *db::scalar(**c, QStringLiteral("SELECT pg_backend_pid()")) : QVariant();
    stored.count_down();
    // Held until the voucher's insert waits for this very row (server): a wait of the voucher
    // for anything else (another test's lock under ctest -j) would let it read the number
    // first and take the next one without the retry under test. On SQLite held a while.
    if (server) {
      bool blocked = false;
      for (int i = 0; i < 400 && !blocked; ++i) {
        auto waiting = db::scalar(**c,
                                  QStringLiteral("SELECT COUNT(*) FROM unnest(pg_blocking_pids(?)) AS b(pid) "
                                                 "WHERE b.pid = ?"),
                                  {me, mine});
        blocked = waiting.ok() && waiting->toInt() > 0;
        if (!blocked) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      EXPECT_TRUE(blocked) << "the voucher never waited for the number stored meanwhile";
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_TRUE(tx.commit().ok());
  });
  stored.wait();
  auto done = PostReceiptOrPayment(db(), {"113/05/16", "B", "乙", true, "20", "0", ""}, plain, today, "3");
  other.join();
  ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
  EXPECT_EQ(done->receiptNumber, *ReceiptNumber(prefix, 3));
  EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM \"收付記錄\" WHERE \"客戶代號\" = 'B'"))->toInt(), 1);
  EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT \"客戶代號\" FROM \"收付記錄\" WHERE \"收款單號\" = ?"),
                       {*ReceiptNumber(prefix, 2)})
                ->toString(),
            QStringLiteral("H"));
  auto link = db::exec(db(),
                       QStringLiteral("SELECT v.\"收款單號\", l.\"原編號\", l.\"沖銷金額\" FROM \"收付累計\" l "
                                      "JOIN \"收付記錄\" v ON v.\"序號\" = l.\"來源序號\" WHERE l.\"來源序號\" = ?"),
                       {done->serial});
  ASSERT_TRUE(link.ok());
  ASSERT_TRUE(link->next());
  EXPECT_EQ(link->value(0).toString(), done->receiptNumber);
  EXPECT_EQ(link->value(1).toString(), QStringLiteral("B"));
  EXPECT_DOUBLE_EQ(link->value(2).toDouble(), -20);
  EXPECT_FALSE(link->next());
  EXPECT_EQ(count("\"收付累計\""), 2);
}

// Party X has a receipt of -100 on the 10th. One station stores a payment of +50 on the 5th
// while the other stores +30 on the 6th: the chain reads 0→50→80→-20, never a lost update.
TEST_P(StationsTest, TwoVouchersOfOnePartyAtOnceChainBoth) {
  const int parties = 15;
  for (int p = 0; p < parties; ++p)
    ASSERT_TRUE(PostReceiptOrPayment(db(), {"113/05/10", QStringLiteral("X%1").arg(p), "X", true, "100", "0", ""},
                                     plain, today, "1"));
  together(parties, [&](int s, int p, db::Database& station) {
    VoucherInput in{
        s == 0 ? "113/05/05" : "113/05/06", QStringLiteral("X%1").arg(p), "X", false, s == 0 ? "50" : "30", "0", ""};
    auto done = PostReceiptOrPayment(station, in, plain, today, s == 0 ? "1" : "2");
    EXPECT_TRUE(done.ok()) << done.error().message.toStdString();
  });
  for (int p = 0; p < parties; ++p) {
    auto q = db::exec(db(),
                      QStringLiteral("SELECT \"上期未付\", \"累計\" FROM \"收付累計\" WHERE \"原編號\" = ? "
                                     "ORDER BY \"轉帳日期\""),
                      {QStringLiteral("X%1").arg(p)});
    ASSERT_TRUE(q.ok());
    QList<double> chain;
    while (q->next()) chain << q->value(0).toDouble() << q->value(1).toDouble();
    EXPECT_EQ(chain, (QList<double>{0, 50, 50, 80, 80, -20})) << "party " << p;
  }
}

// A voucher deleted on one station while the other stores one for the same party: the
// remaining rows chain whole.
TEST_P(StationsTest, DeleteAndStoreOfOnePartyAtOnceChainWhole) {
  const int parties = 15;
  std::vector<qint64> first;
  for (int p = 0; p < parties; ++p) {
    const QString code = QStringLiteral("Y%1").arg(p);
    addLedgerRow({test::J539, "130501", code, "Y", "113/05/01", 0, 100, 0, 100});
    auto v = PostReceiptOrPayment(db(), {"113/05/03", code, "Y", true, "10", "0", ""}, plain, today, "1");
    ASSERT_TRUE(v.ok());
    first.push_back(v->serial);
  }
  auto yes = [](const QString&, const QString&) { return true; };
  together(parties, [&](int s, int p, db::Database& station) {
    if (s == 0) {
      auto r = DeleteVoucher(station, first[p], plain, yes);
      EXPECT_TRUE(r.ok()) << r.error().message.toStdString();
    } else {
      auto r = PostReceiptOrPayment(station, {"113/05/04", QStringLiteral("Y%1").arg(p), "Y", false, "5", "0", ""},
                                    plain, today, "2");
      EXPECT_TRUE(r.ok()) << r.error().message.toStdString();
    }
  });
  for (int p = 0; p < parties; ++p) {
    const auto rows = rowsOf(QStringLiteral("Y%1").arg(p));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[1].opening, 100) << "party " << p;
    EXPECT_DOUBLE_EQ(rows[1].balance, 105) << "party " << p;
  }
}

// Two stations press 帳款結轉 for one draw at once: each party has one row of the draw.
TEST_P(StationsTest, ADrawCarriedAtOnceIsPostedOnce) {
  const int parties = 150;
  for (int p = 0; p < parties; ++p)
    addBet(test::J539, "113050", "客戶", QStringLiteral("C%1").arg(p, 3, 10, QLatin1Char('0')), "客", 300, 100);
  std::atomic<int> refused{0};
  together(3, [&](int, int, db::Database& station) {
    auto r = PostDrawToLedger(station, {GameKind::Jin539, "113050", "113/05/16"}, plain);
    if (!r) {
      ++refused;
      ADD_FAILURE() << r.error().message.toStdString();
    }
  });
  EXPECT_EQ(refused.load(), 0);
  EXPECT_EQ(count("\"收付累計\""), parties);
  auto twice = db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM (SELECT \"原編號\" FROM \"收付累計\" "
                                               "GROUP BY \"原編號\" HAVING COUNT(*) > 1) d"));
  EXPECT_EQ(twice->toInt(), 0);
}

// The keys behind the rules: a second draw row of one party for one draw and a second
// voucher under one number are refused by the database; vouchers of a party are not.
TEST_P(StationsTest, KeysRefuseASecondDrawRowAndASecondReceiptNumber) {
  struct Case {
    const char* what;
    QString sql;
    QVariantList first, second;
    bool secondStored;
  } cases[] = {
      {"draw row",
       "INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\") VALUES (?, ?, ?)",
       {test::J539, "113050", "A"},
       {test::J539, "113050", "A"},
       false},
      {"same party, other draw",
       "INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\") VALUES (?, ?, ?)",
       {test::J539, "113051", "B"},
       {test::J539, "113052", "B"},
       true},
      {"voucher rows of a party",
       "INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\") VALUES (?, ?, ?)",
       {ReceiptKind, "", "C"},
       {ReceiptKind, "", "C"},
       true},
      {"receipt number", "INSERT INTO \"收付記錄\" (\"收款單號\") VALUES (?)", {"24051630001"}, {"24051630001"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(db::execute(db(), c.sql, c.first)) << c.what;
    EXPECT_EQ(db::execute(db(), c.sql, c.second).ok(), c.secondStored) << c.what;
  }
}

// A database made before the keys gets them at the next upgrade, unless duplicates are
// already stored (those stay, and the key waits).
TEST_P(StationsTest, UpgradeAddsTheKeysToOlderDatabases) {
  for (const char* table : {"收付累計", "收付記錄"}) {
    // An older database: the table without its key.
    const QString name = QString::fromUtf8(table);
    ASSERT_TRUE(db::execute(db(), QStringLiteral("DROP TABLE \"%1\"").arg(name)));
    ASSERT_TRUE(
        db::execute(db(), QStringLiteral("CREATE TABLE \"%1\" (\"序號\" INTEGER, \"彩券別\" VARCHAR(10), "
                                         "\"期別\" VARCHAR(6), \"原編號\" VARCHAR(20), \"收款單號\" VARCHAR(11))")
                              .arg(name)));
  }
  db::UniqueKeyUpgrade(db());
  EXPECT_FALSE(db::execute(db(), QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\") "
                                                "VALUES ('今彩539', '113050', 'A'), ('今彩539', '113050', 'A')")));
  EXPECT_FALSE(db::execute(db(), QStringLiteral("INSERT INTO \"收付記錄\" (\"收款單號\") "
                                                "VALUES ('24051630001'), ('24051630001')")));
}

INSTANTIATE_TEST_SUITE_P(Profiles, StationsTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
