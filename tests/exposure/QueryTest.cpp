/*
 * Checks the exposure queries against the fixture rows, on each database profile that testProfiles
 * gives. A test starts from a fresh database; run passes the chosen customers and kind through
 * RunExposureQuery and returns the filled book, whose list, total and source text are then
 * compared. The draw and customer lookups are called directly. Lists are compared entry by entry,
 * so their order matters as much as the figures.
 */
#include <gtest/gtest.h>

#include "exposure/EntryLists.h"

#include "core/Numbers.h"
#include "exposure/ExposureFixture.h"
#include "exposure/ExposureQuery.h"
#include "support/TestDb.h"

namespace tovak::exposure {
namespace {

const QString Period = QStringLiteral("150105");

class ExposureQueryTest : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip in the base SetUp returns from that call alone, so without this check the fixture
    // would still be built for a skipped profile.
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    test::addExposureFixture(**t);
  }
  db::Database& db() { return **t; }
  // progress, when given, ends with the last count reported and keeps the caller's start value if
  // the callback never runs; the tests start it at -1 to tell the two apart.
  ExposureBook run(const QString& kind, const QStringList& customers, bool merge = false, int* progress = nullptr) {
    ExposureBook book;
    engine::EngineState engine;
    QueryInput in{GameKind::Jin539, Period, kind, merge, false, customers};
    RunExposureQuery(db(), in, engine, book, [progress](int done) {
      if (progress) *progress = done;
    });
    return book;
  }
  std::unique_ptr<test::TestDb> t;
};

// This overload hides the EntryList one of the enclosing namespace; the call inside still reaches
// it through argument-dependent lookup.
QStringList entries(const ExposureBook& book) { return entries(book.list); }

TEST_P(ExposureQueryTest, DrawsAndTheDrawDisplay) {
  auto periods = LoadRecentDraws(db(), GameKind::Jin539);
  ASSERT_TRUE(periods.ok());
  EXPECT_EQ(*periods, (QStringList{"150105", "150102"}));
  auto shown = ShowDrawOfPeriod(db(), GameKind::Jin539, Period);
  ASSERT_TRUE(shown.ok() && shown->has_value());
  EXPECT_EQ((*shown)->dateLine, QStringLiteral("開獎日期:104/01/05星期(一)"));
  EXPECT_EQ((*shown)->numbers[4], QStringLiteral("38"));
  EXPECT_EQ((*shown)->numbers[5], QStringLiteral("xx"));
  EXPECT_EQ((*shown)->numbers[6], QStringLiteral("xx"));
  // The fixture has this period for 今彩539 only, so another game gives a successful result that
  // holds no draw, not an error.
  auto none = ShowDrawOfPeriod(db(), GameKind::DaLeTou, Period);
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none->has_value());
}

TEST_P(ExposureQueryTest, CustomersOfTheDrawFilteredByGroupSubstring) {
  struct Case {
    QString group;
    QStringList codes;
  };
  // A % given as the group matches nobody: the filter takes it as a plain character, not as an SQL
  // wildcard.
  const Case cases[] = {{QStringLiteral("全部"), {"001", "002", "003"}},
                        {QStringLiteral("北區"), {"001", "002"}},  // 北區 lies inside 北區二
                        {QStringLiteral("南區"), {"003"}},
                        {QStringLiteral("%"), {}}};
  for (const Case& c : cases) {
    auto grid = LoadDrawCustomers(db(), GameKind::Jin539, Period, c.group);
    ASSERT_TRUE(grid.ok()) << grid.error().message.toStdString();
    QStringList codes;
    for (const auto& row : grid->rows) codes << row[0].toString();
    EXPECT_EQ(codes, c.codes) << c.group.toStdString();
    if (!grid->rows.empty()) {
      EXPECT_EQ(grid->columns.mid(0, 4), (QStringList{"編號", "姓名", "頁碼", "群組"}));
      EXPECT_EQ(grid->columns.size(), 26);
    }
  }
  auto all = LoadDrawCustomers(db(), GameKind::Jin539, Period, QStringLiteral("全部"));
  EXPECT_EQ(all->rows[0][2].toInt(), 2);  // 甲's highest page
}

TEST_P(ExposureQueryTest, QueryPerCustomerInGridOrder) {
  int progress = -1;
  // 003 has no 二星 bet but still counts in the progress. The total is 1 + 3 × 2 + 0.3333.
  const ExposureBook book = run(QStringLiteral("二星"), {"001", "002", "003"}, false, &progress);
  EXPECT_EQ(progress, 3);
  // Rows by 編號: 07,05 first, then 03,01,02.
  EXPECT_EQ(entries(book), (QStringList{"05-07=1", "01-03=2", "02-03=2", "01-02=2.3333"}));
  EXPECT_EQ(DecimalText(book.total), QStringLiteral("7.3333"));
  EXPECT_EQ(book.SourceText(QStringLiteral("01-02")), QStringLiteral("甲(1),2,乙(1),0.3333,"));
}

TEST_P(ExposureQueryTest, MergedFetchAndTheKindsOwnColumn) {
  const ExposureBook merged = run(QStringLiteral("二星"), {"001"}, true);
  EXPECT_EQ(merged.list.at(0).key, QStringLiteral("05-07"));
  EXPECT_EQ(merged.list.at(0).quantity, 2);  // 二星 07,05 and 全車 05 meet
  // One pair from 07,05, three pairs at 2 from 03,01,02, and 38 pairs of 05 with the other numbers
  // up to 39.
  EXPECT_EQ(merged.total, 1 + 6 + 38);
  // The merge does nothing for 三星.
  EXPECT_EQ(entries(run(QStringLiteral("三星"), {"001", "003"}, true)), QStringList{"01-02-03=1"});
  EXPECT_EQ(entries(run(QStringLiteral("台號"), {"003"})), (QStringList{"07=10", "15=10", "88=10"}));
}

TEST_P(ExposureQueryTest, NothingChosenOrAnUnknownKindGivesAnEmptyList) {
  int progress = -1;
  const ExposureBook none = run(QStringLiteral("二星"), {}, false, &progress);
  EXPECT_EQ(progress, -1);
  EXPECT_TRUE(none.list.empty());
  EXPECT_EQ(none.total, 0);
  EXPECT_TRUE(none.queried);
  const ExposureBook unknown = run(QStringLiteral("五星"), {"001", "002"}, false, &progress);
  EXPECT_EQ(progress, 2);  // every chosen customer still moves the bar
  EXPECT_TRUE(unknown.list.empty());
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExposureQueryTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::exposure
