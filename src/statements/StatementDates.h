#pragma once
#include <QDate>
#include <QString>

namespace tovak::statements {

// Weekday "一".."日" (Monday first) of a "yyy/mm/dd" text; empty when it is not a real date.
QString 星期(const QString& rocDate);
// The next day as "yyy/mm/dd"; empty when the text is not a real date.
QString 日期加一(const QString& rocDate);

// Seven days before today up to today, both ends included.
struct DateRange {
  QString from;
  QString to;
};
DateRange OneWeekRange(const QDate& today);

// A "yyy/mm/dd" text without its "/": 115/12/09 gives 1151209.
QString dateDigits(const QString& rocDate);

}  // namespace tovak::statements
