/*
 * Checks the date helpers on strings of the form year/month/day whose year is the Gregorian year
 * less 1911, so 2026 is written 115. Text that is no date gives an empty string, not an error.
 */
#include <gtest/gtest.h>

#include "statements/StatementDates.h"

namespace tovak::statements {
namespace {

TEST(StatementDatesTest, NextDayAcrossYearAndLeapDay) {
  // 113 is 2024, a leap year, so 02/28 leads to 02/29; 114 goes straight to 03/01. From 99 to 100
  // the year gains a digit.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"114/12/31", "115/01/01"}, {"113/02/28", "113/02/29"}, {"114/02/28", "114/03/01"},
               {"99/12/31", "100/01/01"},  {"114/13/01", ""},          {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(日期加一(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(StatementDatesTest, WeekdayMondayFirstEmptyWhenNoDate) {
  EXPECT_EQ(星期(QStringLiteral("115/12/16")), QStringLiteral("三"));
  EXPECT_EQ(星期(QStringLiteral("115/12/20")), QStringLiteral("日"));
  EXPECT_EQ(星期(QStringLiteral("115/12/14")), QStringLiteral("一"));
  EXPECT_EQ(星期(QStringLiteral("115/5/20")), QStringLiteral("三"));  // read as a date still
  EXPECT_EQ(星期(QStringLiteral("abc")), QString());
}

TEST(StatementDatesTest, OneWeekRangeCoversEightDays) {
  // The start is today less seven days, so both ends share a weekday: 2024-03-05 goes back over a
  // 29-day February to 02/27.
  const struct {
    QDate today;
    const char* from;
    const char* to;
  } cases[] = {{QDate(2026, 12, 16), "115/12/09", "115/12/16"},
               {QDate(2026, 3, 3), "115/02/24", "115/03/03"},
               {QDate(2027, 1, 3), "115/12/27", "116/01/03"},
               {QDate(2024, 3, 5), "113/02/27", "113/03/05"}};
  for (const auto& c : cases) {
    const auto r = OneWeekRange(c.today);
    EXPECT_EQ(r.from, QString::fromUtf8(c.from));
    EXPECT_EQ(r.to, QString::fromUtf8(c.to));
  }
}

}  // namespace
}  // namespace tovak::statements
