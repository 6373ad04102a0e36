#pragma once
#include <QDate>
#include <QString>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// What the entry screen remembers between serials: the sequence it last handed out, so
// that a number taken without rows is not handed out again.
struct BetSerialState {
  int LastBetSerialSequence = 0;
};

// The rule alone: the sequence after the highest one stored under the day's six date
// characters (0 when none), skipping the one handed out last. A sequence of 1 is not
// remembered. Refused past 99,999 and when the station character is missing.
Result<QString> nextBetSerialAfter(const QDate& day, const QString& stationCode, int highestSequence,
                                   BetSerialState& state);

// The statement that locks the sequence (PostgreSQL: a transaction advisory lock; SQLite:
// the write lock), so two stations never read the same highest number. A transaction begun
// with it (db::Transaction's first statement) holds the lock from its start.
QString betSerialLock(const db::Database& db);

// Take: NextBetSerial locks the sequence first; Held: the transaction already holds the lock.
enum class SerialLock { Take, Held };

// NextBetSerial: takes the serial inside the caller's open transaction, under the sequence
// lock. Numbers already stored are skipped.
Result<QString> NextBetSerial(db::Database& db, const QDate& day, const QString& stationCode,
                              BetSerialState& state, SerialLock lock = SerialLock::Take);

// NextCopySerial: the same allocation for a copied bet, without the memory of the number
// handed out last (each copy is stored before the next serial is taken).
Result<QString> NextCopySerial(db::Database& db, const QDate& day, const QString& stationCode);

// The serial after one taken in the same transaction, whose lock is still held: nothing
// stored can lie above it.
Result<QString> followingSerial(const QString& serial);

// Whether a row already holds the serial with either side letter.
Result<bool> betSerialTaken(db::Database& db, const QString& serial);

// The highest sequence stored under the six date characters of day (0 when none).
Result<int> highestBetSequence(db::Database& db, const QDate& day);

}  // namespace tovak::betting
