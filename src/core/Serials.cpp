/*
 * Builds serials from day text, station code and a zero-filled sequence, and reads the sequence
 * back out. BetSerial and ReceiptNumber share withSequence and differ only in width.
 */
#include "core/Serials.h"

namespace tovak {

bool isValidStationCode(const QString& code) {
  if (code.size() != 1) return false;
  const char16_t c = code[0].unicode();
  return (c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

QString serialDayText(const QDate& day) {
  // Written out here: the locale's date formatter costs more than the rest of a bet's serial.
  if (!day.isValid() || day.year() < 0) return day.toString(QStringLiteral("yyMMdd"));
  const int fields[] = {day.year() % 100, day.month(), day.day()};
  // Nothing fills this beforehand: the three fields of two digits must write all six characters.
  QString out(6, Qt::Uninitialized);
  QChar* c = out.data();
  for (const int f : fields) {
    *c++ = QChar(u'0' + f / 10);
    *c++ = QChar(u'0' + f % 10);
  }
  return out;
}

QString serialPrefix(const QDate& day, const QString& stationCode) { return serialDayText(day) + stationCode; }

namespace {
std::optional<QString> withSequence(const QString& prefix, int sequence, int digits) {
  const QString seq = QString::number(sequence);
  // With five digits 42 becomes "00042", while 100000 has six characters and is refused.
  if (sequence < 0 || seq.size() > digits) return std::nullopt;
  return prefix + seq.rightJustified(digits, QLatin1Char('0'));
}
}  // namespace

std::optional<QString> BetSerial(const QString& prefix, int sequence) {
  return withSequence(prefix, sequence, BetSerialDigits);
}

std::optional<QString> ReceiptNumber(const QString& prefix, int sequence) {
  return withSequence(prefix, sequence, ReceiptNumberDigits);
}

int serialSequence(const QString& serial, int prefixLength, int digits) {
  bool ok = false;
  // The width leaves out whatever follows the digits, such as a side letter; a serial that ends at
  // the prefix gives an empty text, which reads as 0.
  const int n = serial.mid(prefixLength, digits).toInt(&ok);
  return ok ? n : 0;
}

}  // namespace tovak
