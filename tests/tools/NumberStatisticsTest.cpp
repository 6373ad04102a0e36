#include <gtest/gtest.h>

#include "db/Query.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"
#include "tools/NumberStatistics.h"

using namespace tovak;
using namespace tovak::tools;

namespace {
class NumberStatistics : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam(), false);
  }
  // ct with the tallies given, id 1, 2, 3 ...; id 3 refuses a tally of 0 when guarded.
  void makeCt(const std::vector<int>& tallies, bool guarded = false) {
    ASSERT_TRUE(db::execute(**t, QStringLiteral("CREATE TABLE ct (id INTEGER PRIMARY KEY, \"次數\" "
                                                "INTEGER%1)")
                                     .arg(guarded ? QStringLiteral(", CHECK (id <> 3 OR \"次數\" <> 0)") : QString())));
    for (size_t i = 0; i < tallies.size(); ++i)
      ASSERT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO ct (id, \"次數\") VALUES (?, ?)"),
                              {static_cast<int>(i + 1), tallies[i]}));
  }
  QStringList stored() {
    auto f = fetchTallies(**t);
    EXPECT_TRUE(f);
    return f ? QStringList(f.value()) : QStringList();
  }
  std::unique_ptr<test::TestDb> t;
};
}  // namespace

TEST_P(NumberStatistics, ListShowsOrdinalsAndPaddedTallies) {
  makeCt({5, 42, 0, 1024});
  const auto rows = statisticsRows(stored());
  ASSERT_EQ(rows.size(), 4u);
  const QStringList want[] = {{"1", "005"}, {"2", "042"}, {"3", "000"}, {"4", "1024"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].text, want[i][0]);
    EXPECT_EQ(rows[i].sub, QStringList{want[i][1]});
    EXPECT_EQ(rows[i].image, 1);
  }
}

TEST_P(NumberStatistics, TextSortOfBothColumns) {
  makeCt({9, 100, 7, 20, 5, 3, 1, 12, 0, 11, 2, 8});
  SimList list;
  list.rows = statisticsRows(stored());
  list.sortBy(0);
  QStringList order;
  for (const auto& r : list.rows) order << r.text;
  EXPECT_EQ(order, (QStringList{"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
  list.sortBy(1);
  QStringList tallies;
  for (const auto& r : list.rows) tallies << r.sub[0];
  EXPECT_EQ(tallies, (QStringList{"000", "001", "002", "003", "005", "007", "008", "009", "011", "012", "020", "100"}));
}

TEST_P(NumberStatistics, ResetNeedsTheExactCode) {
  struct Case {
    const char* code;
    const char* typed;
    bool resets;
  };
  const Case cases[] = {{"4321", "4321", true},   {"4321", "1234", false}, {"4321", "", false},
                        {"4321", "4321 ", false}, {"", "", false},         {"abCD", "abcd", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + "/" + c.typed);
    db::execute(**t, QStringLiteral("DROP TABLE IF EXISTS ct"));
    makeCt({5, 42, 7});
    auto r = resetTallies(**t, QString::fromUtf8(c.typed), QString::fromUtf8(c.code));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->has_value(), c.resets);
    EXPECT_EQ(stored(), c.resets ? QStringList({"0", "0", "0"}) : QStringList({"5", "42", "7"}));
    if (c.resets) {
      EXPECT_EQ(statisticsRows(**r)[1].sub[0], "000");
    }
  }
}

TEST_P(NumberStatistics, AFailedResetZeroesNothing) {
  makeCt({5, 42, 7, 9}, true);
  auto r = resetTallies(**t, QStringLiteral("4321"), QStringLiteral("4321"));
  EXPECT_FALSE(r);
  EXPECT_EQ(stored(), (QStringList{"5", "42", "7", "9"}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, NumberStatistics, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(StatisticsConnection, UnsetOrUnreachableNeverShowsThePassword) {
  struct Case {
    const char* connection;
    const char* password;
  };
  const Case cases[] = {{"", ""},
                        {"   ", "secret"},
                        {"/nonexistent/stats.db", "secret"},
                        {"postgresql://u:secret@127.0.0.1:1/stats", ""},
                        {"postgresql://u@127.0.0.1:1/stats", "secret"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection);
    Settings s;
    s.StatisticsConnection = QString::fromUtf8(c.connection);
    s.StatisticsDatabasePassword = QString::fromUtf8(c.password);
    auto opened = openStatisticsDatabase(s);
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.error().message.isEmpty());
    EXPECT_FALSE(opened.error().message.contains(QLatin1String("secret")));
  }
}
