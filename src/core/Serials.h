#pragma once
#include <QDate>
#include <QString>
#include <optional>

namespace tovak {

// One character, 1-9 or A-Z.
bool isValidStationCode(const QString& code);

// yymmdd (Gregorian) of the day: the six characters every serial of the day begins with.
QString serialDayText(const QDate& day);
// serialDayText followed by the station character.
QString serialPrefix(const QDate& day, const QString& stationCode);

inline constexpr int BetSerialDigits = 5;
inline constexpr int ReceiptNumberDigits = 4;

// BetSerial without its side letter: prefix and a five-digit sequence.
// nullopt when the sequence would need more digits (refused, never wrapped).
std::optional<QString> BetSerial(const QString& prefix, int sequence);
// ReceiptNumber: prefix and a four-digit daily sequence; nullopt past 9999.
std::optional<QString> ReceiptNumber(const QString& prefix, int sequence);
// The sequence number written after a prefix of the given length (0 when unreadable).
int serialSequence(const QString& serial, int prefixLength, int digits);

inline const QString CustomerSide = QStringLiteral("D");
inline const QString UpperSide = QStringLiteral("U");

}  // namespace tovak
