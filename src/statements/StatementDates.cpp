/*
 * Weekday and next day go through a parsed date, so month and year ends roll over; dateDigits only
 * strips slashes and does not check the text.
 */
#include "statements/StatementDates.h"

#include "core/RocDate.h"

namespace tovak::statements {

QString 星期(const QString& rocDate) {
  const auto d = fromRocDate(rocDate);
  return d ? WeekdayText(*d) : QString();
}

QString 日期加一(const QString& rocDate) {
  const auto d = fromRocDate(rocDate);
  return d ? RocDate(d->addDays(1)) : QString();
}

DateRange OneWeekRange(const QDate& today) { return {RocDate(today.addDays(-7)), RocDate(today)}; }

QString dateDigits(const QString& rocDate) { return QString(rocDate).remove(QLatin1Char('/')); }

}  // namespace tovak::statements
