#include "core/Serials.h"

namespace tovak {

bool isValidStationCode(const QString& code) {
  if (code.size() != 1) return false;
  const char16_t c = code[0].unicode();
  return (c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'Z');
}

QString serialPrefix(const QDate& day, const QString& stationCode) {
  return day.toString(QStringLiteral("yyMMdd")) + stationCode;
}

namespace {
std::optional<QString> withSequence(const QString& prefix, int sequence, int digits) {
  const QString seq = QString::number(sequence);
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
  const int n = serial.mid(prefixLength, digits).toInt(&ok);
  return ok ? n : 0;
}

}  // namespace tovak
