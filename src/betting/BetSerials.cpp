#include "betting/BetSerials.h"

#include "core/Serials.h"
#include "db/Prepared.h"
#include "db/Query.h"

namespace tovak::betting {
namespace {

// Any fixed number shared by every station; names the bet-serial lock.
constexpr qint64 BetSerialLockKey = 0x544F56414B0001;  // "TOVAK" + 1

Error serialError(const QString& message) {
  return Error{message, QStringLiteral("訊息"), Icon::Stop};
}

Error dayFull() { return serialError(QStringLiteral("今日下注編號已滿(99999),無法再下注!")); }

Status lockSequence(db::Database& db) { return db::executePrepared(db, betSerialLock(db), {}); }

}  // namespace

QString betSerialLock(const db::Database& db) {
  if (db.isEmbedded())
    // A write that changes nothing takes SQLite's write lock before the read of the highest.
    return QStringLiteral("UPDATE \"下注資料\" SET \"編號\" = \"編號\" WHERE 1 = 0");
  return QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(BetSerialLockKey);
}

Result<bool> betSerialTaken(db::Database& db, const QString& serial) {
  auto v = db::scalarPrepared(db, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" IN (?, ?)"),
                              {serial + CustomerSide, serial + UpperSide});
  if (!v) return v.error();
  return v->toInt() > 0;
}

Result<QString> nextBetSerialAfter(const QDate& day, const QString& stationCode, int highestSequence,
                                   BetSerialState& state) {
  if (!isValidStationCode(stationCode))
    return serialError(QStringLiteral("客戶資料未建立好,賠率或索引表不可空白"));
  int sequence = highestSequence + 1;
  if (sequence > 1) {
    if (sequence == state.LastBetSerialSequence) ++sequence;
    state.LastBetSerialSequence = sequence;
  }
  auto serial = BetSerial(serialPrefix(day, stationCode), sequence);
  if (!serial) return dayFull();
  return *serial;
}

Result<int> highestBetSequence(db::Database& db, const QDate& day) {
  const QString date = day.toString(QStringLiteral("yyMMdd"));
  // The day's index over both expressions answers with one seek whatever plan a server kept
  // from when the table was small (a plain MAX may stay a scan of the day's rows); five
  // zero-padded digits sort as their numbers.
  auto v = db::scalarPrepared(db,
                              QStringLiteral("SELECT SUBSTR(\"編號\", 8, 5) FROM \"下注資料\" WHERE SUBSTR(\"編號\", 1, 6) = ? "
                                             "ORDER BY SUBSTR(\"編號\", 8, 5) DESC LIMIT 1"),
                              {date});
  if (!v) return v.error();
  if (v->isNull()) return 0;
  return serialSequence(v->toString(), 0, BetSerialDigits);
}

Result<QString> NextBetSerial(db::Database& db, const QDate& day, const QString& stationCode,
                              BetSerialState& state, SerialLock lock) {
  if (lock == SerialLock::Take)
    if (auto s = lockSequence(db); !s) return s.error();
  auto highest = highestBetSequence(db, day);
  if (!highest) return highest.error();
  int floor = *highest;
  const bool aboveHighest = floor > 0;
  for (;;) {
    auto serial = nextBetSerialAfter(day, stationCode, floor, state);
    if (!serial) return serial;
    // Above a readable highest sequence of the day nothing is stored; the first of a day
    // (or a day whose highest 編號 is unreadable) is looked up.
    if (aboveHighest) return serial;
    auto taken = betSerialTaken(db, *serial);
    if (!taken) return taken.error();
    if (!*taken) return serial;
    floor = serialSequence(*serial, 7, BetSerialDigits);
  }
}

Result<QString> NextCopySerial(db::Database& db, const QDate& day, const QString& stationCode) {
  BetSerialState none;
  return NextBetSerial(db, day, stationCode, none);
}

Result<QString> followingSerial(const QString& serial) {
  auto next = BetSerial(serial.left(7), serialSequence(serial, 7, BetSerialDigits) + 1);
  if (!next) return dayFull();
  return *next;
}

}  // namespace tovak::betting
