/*
 * Converts dates to and from ROC date, draw period and weekday texts, and writes Gregorian forms
 * from fixed patterns. The functions keep no state between calls. Both weekday functions index
 * kWeekdays, whose order must follow Qt's dayOfWeek, 1 for Monday to 7 for Sunday.
 */
#include "core/RocDate.h"

#include <QStringList>

namespace tovak {
namespace {
const QString kWeekdays = QStringLiteral("一二三四五六日");
}

QString RocDate(const QDate& date) {
  return QStringLiteral("%1/%2/%3")
      .arg(date.year() - 1911)
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> fromRocDate(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char('/'));
  if (parts.size() != 3) return std::nullopt;
  bool okY = false, okM = false, okD = false;
  const int y = parts[0].toInt(&okY), m = parts[1].toInt(&okM), d = parts[2].toInt(&okD);
  if (!okY || !okM || !okD || y <= 0) return std::nullopt;
  // "113/2/29" becomes 2024-02-29, while "112/2/29" gives an invalid date and so nullopt.
  QDate date(y + 1911, m, d);
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString DrawPeriod(const QDate& date) {
  const QString year = QString::number(date.year() - 1911);
  // Year 113 keeps "13", so 2024-03-05 gives "130305"; years a century apart share their periods.
  return year.right(2) +
         QStringLiteral("%1%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString WeekdayText(const QDate& date) { return kWeekdays.mid(date.dayOfWeek() - 1, 1); }

std::optional<int> weekdayFromText(const QString& text) {
  // indexOf would find an empty text or "一二" at 0 and report Monday.
  if (text.size() != 1) return std::nullopt;
  const auto i = static_cast<int>(kWeekdays.indexOf(text));
  if (i < 0) return std::nullopt;
  return i + 1;
}

QString GeneralDateText(const QDateTime& at) { return at.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

QString ShortDateTimeText(const QDateTime& at) { return at.toString(QStringLiteral("yyyy/MM/dd HH:mm")); }

QString ShortDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

}  // namespace tovak
