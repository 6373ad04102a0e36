/*
 * Converts dates to ROC date, draw period and weekday texts, and reads the dates and weekdays
 * back. The cases lie around 2011, ROC year 100, where the year gains a third digit.
 */
#include <gtest/gtest.h>

#include "core/RocDate.h"

using namespace tovak;

TEST(RocDate, AcrossTheRocCentury) {
  struct Case {
    QDate date;
    const char* roc;
    const char* period;
    const char* weekday;
  };
  // The ROC year is the common year less 1911. The period keeps only its last two digits, so 2026
  // is 115 and gives "151217".
  const Case cases[] = {
      {QDate(2010, 12, 31), "99/12/31", "991231", "五"}, {QDate(2011, 1, 1), "100/01/01", "000101", "六"},
      {QDate(2011, 1, 2), "100/01/02", "000102", "日"},  {QDate(2026, 12, 17), "115/12/17", "151217", "四"},
      {QDate(2024, 2, 29), "113/02/29", "130229", "四"}, {QDate(2010, 1, 4), "99/01/04", "990104", "一"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RocDate(c.date), QString::fromUtf8(c.roc));
    EXPECT_EQ(DrawPeriod(c.date), QString::fromUtf8(c.period));
    EXPECT_EQ(WeekdayText(c.date), QString::fromUtf8(c.weekday));
    EXPECT_EQ(fromRocDate(QString::fromUtf8(c.roc)), c.date);
    // Qt counts Monday as 1 and Sunday as 7, so "日" has to give 7.
    EXPECT_EQ(weekdayFromText(QString::fromUtf8(c.weekday)), c.date.dayOfWeek());
  }
}

TEST(RocDate, UnreadableTexts) {
  // "115/02/30" has the right shape but names no real day; year 0 and dashes are refused too.
  for (const char* bad : {"", "115/13/01", "115/02/30", "abc", "115-12-17", "0/01/01", "115/12"})
    EXPECT_FALSE(fromRocDate(QString::fromUtf8(bad)).has_value()) << bad;
  EXPECT_FALSE(weekdayFromText(QStringLiteral("月")).has_value());
  EXPECT_FALSE(weekdayFromText(QString()).has_value());
}

TEST(RocDate, TextOrderFollowsDateOrderFromRocYear100) {
  // Month and day are padded to two digits, so texts with equally long years sort by date.
  EXPECT_LT(RocDate(QDate(2011, 1, 1)), RocDate(QDate(2011, 1, 2)));
  EXPECT_LT(RocDate(QDate(2019, 12, 31)), RocDate(QDate(2020, 1, 1)));
  // Before 2011 the text order breaks: the reason real dates are compared where it matters.
  EXPECT_GT(RocDate(QDate(2010, 12, 31)), RocDate(QDate(2011, 1, 1)));
}
