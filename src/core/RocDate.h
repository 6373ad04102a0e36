#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace tovak {

// "yyy/mm/dd": ROC year (Gregorian - 1911) without leading zeros, month and day two digits.
QString RocDate(const QDate& date);
// Reads "y/m/d" with an ROC year; nullopt when it is not a real date.
std::optional<QDate> fromRocDate(const QString& text);
// 期別: last two characters of the ROC year text, then month and day.
QString DrawPeriod(const QDate& date);
// 一 .. 日 with Monday first.
QString WeekdayText(const QDate& date);
// 1 (一) .. 7 (日); nullopt for any other text.
std::optional<int> weekdayFromText(const QString& text);

// Dates and times printed on reports, the same whatever the locale: the general date form
// "yyyy/MM/dd HH:mm:ss", the short date and time "yyyy/MM/dd HH:mm" and the short date "yyyy/MM/dd".
QString GeneralDateText(const QDateTime& at);
QString ShortDateTimeText(const QDateTime& at);
QString ShortDateText(const QDate& date);

}  // namespace tovak
