#pragma once
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"
#include "db/Query.h"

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

// NextBetSerial: takes the serial inside the caller's open transaction. Locks the
// sequence first (PostgreSQL: a transaction advisory lock; SQLite: the write lock its
// transaction took as it began), so two stations never read the same highest number. Numbers already stored are
// skipped.
Result<QString> NextBetSerial(db::Database& db, const QDate& day, const QString& stationCode, BetSerialState& state);

// What a posting transaction may begin with (db::Transaction's statements): the sequence
// lock on the server, then the newest entry day stored with its highest sequence, read under the lock. On
// the server all go in one round trip with the begin.
QStringList betSerialStart(const db::Database& db);
// The day's highest sequence as those rows tell it: the newest day's when it is day, 0 when
// the newest is an earlier day or nothing is stored; none when it must be read (a later day,
// an unreadable one).
std::optional<int> highestFromLatest(const QDate& day, const std::vector<QSqlRecord>& latest);
// NextBetSerial inside a transaction begun with betSerialStart: the lock is held already and
// its rows spare the read of the day's highest.
Result<QString> NextBetSerial(db::Database& db, const QDate& day, const QString& stationCode, BetSerialState& state,
                              const db::Transaction& started);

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
