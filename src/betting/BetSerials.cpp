#include "betting/BetSerials.h"

#include <algorithm>

#include "core/Serials.h"
#include "db/Prepared.h"
#include "db/Query.h"

namespace tovak::betting {
namespace {

// Any fixed number shared by every station; names the bet-serial lock.
constexpr qint64 BetSerialLockKey = 0x544F56414B0001;  // "TOVAK" + 1

Error serialError(const QString& message) { return Error{message, QStringLiteral("訊息"), Icon::Stop}; }

Error dayFull() { return serialError(QStringLiteral("今日下注編號已滿(99999),無法再下注!")); }

// On the server the lock of the bet serials; SQLite's writing transaction holds the write lock
// from its begin, which is lock enough.
QString serialLock() { return QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(BetSerialLockKey); }

Status lockSequence(db::Database& db) {
  if (db.isEmbedded()) return {};
  return db::executePrepared(db, serialLock(), {});
}

// Six digits: such days sort alike as text in the database and here.
bool isDayText(const QString& t) {
  return t.size() == 6 &&
         std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

}  // namespace

QStringList betSerialStart(const db::Database& db) {
  // The newest day first and its highest sequence: one seek down the day's index.
  QStringList start{
      QStringLiteral("SELECT SUBSTR(\"編號\", 1, 6), SUBSTR(\"編號\", 8, 5) FROM \"下注資料\" "
                     "WHERE SUBSTR(\"編號\", 1, 6) IS NOT NULL "
                     "ORDER BY SUBSTR(\"編號\", 1, 6) DESC, SUBSTR(\"編號\", 8, 5) DESC LIMIT 1")};
  if (!db.isEmbedded()) start.prepend(serialLock());
  return start;
}

std::optional<int> highestFromLatest(const QDate& day, const std::vector<QSqlRecord>& latest) {
  if (latest.empty()) return 0;
  const QString latestDay = latest.front().value(0).toString(), today = serialDayText(day);
  if (latestDay == today) return serialSequence(latest.front().value(1).toString(), 0, BetSerialDigits);
  if (isDayText(latestDay) && isDayText(today) && latestDay < today) return 0;
  return std::nullopt;
}

Result<bool> betSerialTaken(db::Database& db, const QString& serial) {
  auto v = db::scalarPrepared(db, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" IN (?, ?)"),
                              {serial + CustomerSide, serial + UpperSide});
  if (!v) return v.error();
  return v->toInt() > 0;
}

Result<QString> nextBetSerialAfter(const QDate& day, const QString& stationCode, int highestSequence,
                                   BetSerialState& state) {
  if (!isValidStationCode(stationCode)) return serialError(QStringLiteral("客戶資料未建立好,賠率或索引表不可空白"));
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
  const QString date = serialDayText(day);
  // The day's index over both expressions answers with one seek whatever plan a server kept
  // from when the table was small (a plain MAX may stay a scan of the day's rows); five
  // zero-padded digits sort as their numbers.
  auto v = db::scalarPrepared(
      db,
      QStringLiteral("SELECT SUBSTR(\"編號\", 8, 5) FROM \"下注資料\" WHERE SUBSTR(\"編號\", 1, 6) = ? "
                     "ORDER BY SUBSTR(\"編號\", 8, 5) DESC LIMIT 1"),
      {date});
  if (!v) return v.error();
  if (v->isNull()) return 0;
  return serialSequence(v->toString(), 0, BetSerialDigits);
}

namespace {

// The sequence after the day's highest under the lock; above a readable highest nothing is
// stored, the first of a day (or a day whose highest 編號 is unreadable) is looked up.
Result<QString> serialAbove(db::Database& db, const QDate& day, const QString& stationCode, BetSerialState& state,
                            int highest) {
  int floor = highest;
  const bool aboveHighest = floor > 0;
  for (;;) {
    auto serial = nextBetSerialAfter(day, stationCode, floor, state);
    if (!serial) return serial;
    if (aboveHighest) return serial;
    auto taken = betSerialTaken(db, *serial);
    if (!taken) return taken.error();
    if (!*taken) return serial;
    floor = serialSequence(*serial, 7, BetSerialDigits);
  }
}

}  // namespace

Result<QString> NextBetSerial(db::Database& db, const QDate& day, const QString& stationCode, BetSerialState& state) {
  if (auto s = lockSequence(db); !s) return s.error();
  auto highest = highestBetSequence(db, day);
  if (!highest) return highest.error();
  return serialAbove(db, day, stationCode, state, *highest);
}

Result<QString> NextBetSerial(db::Database& db, const QDate& day, const QString& stationCode, BetSerialState& state,
                              const db::Transaction& started) {
  std::optional<int> highest = highestFromLatest(day, started.lastRows());
  if (!highest) {
    auto read = highestBetSequence(db, day);
    if (!read) return read.error();
    highest = *read;
  }
  return serialAbove(db, day, stationCode, state, *highest);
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
