/*
 * Reads, checks and writes the rows of the draw table 開獎號碼. A new draw goes through storeNewDraw;
 * the edits of an existing one (updateDraw, storeDrawDate, setStopTime) all run through
 * storeDrawValues, which is told by flags what it may write. Both check the typed boxes first and
 * open a transaction only when those pass, then look for clashes inside it. An edit needs the Draw
 * as it was read, because its old values go along with the new ones. What could not be stored is
 * returned by name, apart from real errors.
 */
#include "draws/Draws.h"

#include <QSqlQuery>

#include <algorithm>

#include "core/RocDate.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/RowChanges.h"
#include "db/TypedText.h"

namespace tovak::draws {
namespace {

// Keeps a null column apart from an empty text. storedText turns the unset value back into a null,
// so an edit hands on the old value just as it was read.
std::optional<QString> textOrNull(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return v.toString();
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Periods sort by code point in both profiles, the row number breaking ties.
QString periodOrder(db::Database& db) {
  // Greatest period first; rows with equal periods follow in rising serial order, which keeps the
  // list the same from one load to the next.
  return db.dialect().byCodePoint(QStringLiteral("\"期別\"")) + QStringLiteral(" DESC, \"序號\"");
}

}  // namespace

bool lacksPeriodOrDate(const DrawEntry& e) { return e.period.trimmed().isEmpty() || e.date.trimmed().isEmpty(); }

namespace {
// Stops at the first fault, in the order period, date, lengths. The storing functions dereference
// fromRocDate without a test of their own, so this has to pass before they work out the weekday.
Status checkBoxes(const DrawEntry& e) {
  if (e.period.trimmed().isEmpty()) return Error{NoPeriodMessage, ConfirmCaption};
  // A period is digits only: the lists and the statements compare and sort it as such.
  for (const QChar c : e.period.trimmed())
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return Error{QStringLiteral("期別「%1」只可以是數字,未儲存").arg(e.period.trimmed()), ConfirmCaption};
  if (e.date.trimmed().isEmpty()) return Error{NoDateMessage, ConfirmCaption};
  if (!fromRocDate(e.date)) return Error{QStringLiteral("開獎日期「%1」不是正確的日期").arg(e.date), ConfirmCaption};
  return db::checkTypedTexts(QStringLiteral("開獎號碼"), {{QStringLiteral("期別"), e.period.trimmed()},
                                                          {QStringLiteral("開獎日期"), e.date.trimmed()}});
}

// Another row of the game with the period, other than the given one.
Result<bool> periodTaken(db::Database& db, const DrawEntry& e, qint64 exceptSerial) {
  // exceptSerial leaves a draw's own row out of the count, so that an edit which keeps its period
  // does not clash with itself. A new draw has no serial yet and passes -1.
  auto v = db::scalar(db,
                      QStringLiteral("SELECT COUNT(*) FROM \"開獎號碼\" WHERE \"種類\" = ? "
                                     "AND \"期別\" = ? AND \"序號\" <> ?"),
                      {gameName(e.game), e.period.trimmed(), exceptSerial});
  if (!v) return v.error();
  return v->toLongLong() > 0;
}

Error periodTakenError(const DrawEntry& e) {
  return Error{QStringLiteral("%1 第 %2 期已有開獎資料,未儲存").arg(gameName(e.game), e.period.trimmed()),
               ConfirmCaption};
}

// A list shorter than the slot asked for reads as an empty slot, so callers need not fill all
// seven.
QString slotText(const DrawEntry& e, int i) { return i < e.balls.size() ? e.balls[i].trimmed() : QString(); }

}  // namespace

QString numberColumn(int i) {
  // i must be 0 to 5; the special number has a column of its own and is not reached through here.
  static const char* const columns[6] = {"號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六"};
  return QString::fromUtf8(columns[i]);
}

// Columns and values are matched by position and must be equally long. Only the values are bound:
// the column names become part of the statement's text, so they must be fixed names and not typed
// ones.
Status insertDrawRow(db::Database& db, const QStringList& columns, const QVariantList& values) {
  QStringList quoted, marks;
  for (const QString& c : columns) {
    quoted << QStringLiteral("\"%1\"").arg(c);
    marks << QStringLiteral("?");
  }
  return db::execute(db,
                     QStringLiteral("INSERT INTO \"開獎號碼\" (%1) VALUES (%2)")
                         .arg(quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     values);
}

Result<std::vector<Draw>> loadDraws(db::Database& db, GameKind game) {
  // The fields below are read by position, so a change in this column list must be carried through
  // to every index: the six numbers are 6 to 11, the special number 12, the game 13.
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"序號\", \"期別\", \"星期\", \"開通\", \"停止\", \"開獎日期\", "
                                   "\"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", "
                                   "\"特別號\", \"種類\", \"外部開通\", \"外部停止\", \"停止小時\", "
                                   "\"停止分鐘\" FROM \"開獎號碼\" WHERE \"種類\" = ? ORDER BY ") +
                        periodOrder(db),
                    {gameName(game)});
  if (!q) return q.error();
  std::vector<Draw> out;
  while (q->next()) {
    Draw d;
    d.serial = q->value(0).toLongLong();
    d.period = q->value(1).toString();
    d.weekday = q->value(2).toString();
    d.open = q->value(3).toBool();
    d.stopped = q->value(4).toBool();
    d.date = q->value(5).toString();
    for (int i = 0; i < 6; ++i) d.numbers[i] = textOrNull(q->value(6 + i));
    d.special = textOrNull(q->value(12));
    d.game = q->value(13).toString();
    d.externalOpen = q->value(14).toBool();
    d.externalStopped = q->value(15).toBool();
    // A null stop time stays unset instead of turning into 0, which would read as midnight.
    if (!q->value(16).isNull()) d.stopHour = q->value(16).toInt();
    if (!q->value(17).isNull()) d.stopMinute = q->value(17).toInt();
    out.push_back(std::move(d));
  }
  return out;
}

Result<int> PurgeIncompleteDraws(db::Database& db) {
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未清除不完整的開獎資料"));
  // One condition serves both the count and the deletion. A null is not equal to '', so a row
  // whose columns are null rather than empty is not matched by it.
  const QString where = QStringLiteral(" FROM \"開獎號碼\" WHERE \"種類\" = '' OR \"號碼一\" = '' OR \"期別\" = ''");
  // Counted before the deletion, as no matching row is left to count after it.
  auto n = db::scalar(db, QStringLiteral("SELECT COUNT(*)") + where);
  if (!n) return n.error();
  if (auto s = db::execute(db, QStringLiteral("DELETE") + where); !s) return s.error();
  if (auto s = tx.commit(); !s) return s.error();
  return static_cast<int>(n->toLongLong());
}

// Gives exactly n texts in rising order. A missing, empty or unreadable slot counts as 0 and
// therefore sorts to the front: "12", "" and "3" with n = 3 become "00", "03", "12".
QStringList ReadDrawnNumbers(const QStringList& slotTexts, int n) {
  std::vector<int> a;
  a.reserve(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) a.push_back(i < slotTexts.size() ? slotTexts[i].trimmed().toInt() : 0);
  std::sort(a.begin(), a.end());
  QStringList out;
  for (int v : a) out << twoDigits(v);
  return out;
}

DrawEntry newDrawOn(GameKind game, const QDate& day) {
  DrawEntry e;
  e.game = game;
  e.period = DrawPeriod(day);
  e.date = RocDate(day);
  return e;
}

Result<qint64> storeNewDraw(db::Database& db, const DrawEntry& e) {
  if (auto s = checkBoxes(e); !s) return s.error();
  // Only the first n slots are read as drawn numbers; columns beyond n are left out of the insert.
  const int n = gameDrawCount(e.game);
  const QStringList numbers = ReadDrawnNumbers(e.balls, n);
  const QString weekday = WeekdayText(*fromRocDate(e.date));

  QStringList columns{QStringLiteral("期別"), QStringLiteral("星期"),     QStringLiteral("開通"),
                      QStringLiteral("停止"), QStringLiteral("開獎日期"), QStringLiteral("種類")};
  QVariantList values{e.period.trimmed(), weekday, true, false, e.date.trimmed(), gameName(e.game)};
  for (int i = 0; i < n; ++i) {
    columns << numberColumn(i);
    values << numbers[i];
  }
  if (gameHasSpecialNumber(e.game)) {
    // Slot 6 holds the special number whatever n is. It is stored as typed apart from outer
    // blanks, and does not take part in the sorting.
    const QString special = slotText(e, 6);
    columns << QStringLiteral("特別號");
    values << (special.isEmpty() ? QStringLiteral("0") : special);
  }
  // These four columns are written for the server profile only: open, not stopped, with a stop
  // time of 19:30. The values follow the order of the names.
  if (!db.isEmbedded()) {
    columns << QStringLiteral("外部開通") << QStringLiteral("外部停止") << QStringLiteral("停止小時")
            << QStringLiteral("停止分鐘");
    values << true << false << 19 << 30;
  }

  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未儲存開獎資料"));
  // Asked inside the transaction that also inserts, and before the insert, so that a period in use
  // is answered in words.
  auto taken = periodTaken(db, e, -1);
  if (!taken) return taken.error();
  if (*taken) return periodTakenError(e);
  if (auto s = insertDrawRow(db, columns, values); !s) return s.error();
  // The new serial is read back by game and period, which is enough to find the row because
  // periodTaken has just found no other with that pair.
  auto serial = db::scalar(db, QStringLiteral("SELECT \"序號\" FROM \"開獎號碼\" WHERE \"種類\" = ? AND \"期別\" = ?"),
                           {gameName(e.game), e.period.trimmed()});
  if (!serial) return serial.error();
  if (auto s = tx.commit(); !s) return s.error();
  return serial->toLongLong();
}

namespace {

QVariant storedText(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant storedInt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

// 1..highest when the text names a ball, else 0.
int ballOf(const QString& text, int highest) {
  // With highest 49, " 07" gives 7, while "50", "0" and "x" all give 0; callers can therefore take
  // 0 as no ball.
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok && n >= 1 && n <= highest ? n : 0;
}

// Both boxes empty: no stop time (h and m stay unset).
Status checkStopTime(const QString& hour, const QString& minute, std::optional<int>& h, std::optional<int>& m) {
  if (hour.trimmed().isEmpty() && minute.trimmed().isEmpty()) return {};
  // From here on both boxes are needed: "19" with an empty minute fails the conversion and is
  // refused. The outputs are assigned before the range tests, so they mean something only when the
  // status is good.
  bool okH = false, okM = false;
  h = hour.trimmed().toInt(&okH);
  m = minute.trimmed().toInt(&okM);
  if (!okH || *h < 0 || *h > 23) return Error{QStringLiteral("停止小時須為 0 到 23 的整數,未儲存"), ConfirmCaption};
  if (!okM || *m < 0 || *m > 59) return Error{QStringLiteral("停止分鐘須為 0 到 59 的整數,未儲存"), ConfirmCaption};
  return {};
}

// The values of one draw a store may write, each whole.
struct DrawValues {
  // Each flag stands for a group of columns that is compared and written as one: period, date and
  // weekday; all numbers with the special one; hour and minute.
  bool date = false, numbers = false, stopTime = false;
};

// Takes the flags by value and clears those whose boxes were not edited, so that only the
// remaining groups are checked and written. An empty result means that nothing was skipped.
Result<QStringList> storeDrawValues(db::Database& db, const Draw& read, const DrawEntry& e, DrawValues which) {
  std::optional<int> hour, minute;
  const auto shown = [](const std::optional<int>& v) { return v ? QString::number(*v) : QString(); };
  if (which.stopTime) {
    // Boxes that still show what was read are no edit, whatever they hold.
    if (!e.stopTime ||
        (e.stopTime->first.trimmed() == shown(read.stopHour) && e.stopTime->second.trimmed() == shown(read.stopMinute)))
      which.stopTime = false;
    else if (auto s = checkStopTime(e.stopTime->first, e.stopTime->second, hour, minute); !s)
      return s.error();
  }
  // Slots that still show what was read are no edit: empty slots of a draw without its result
  // would otherwise store "00" and count as one.
  if (which.numbers && e.balls == ShownDrawBalls(read, e.game)) which.numbers = false;
  if (which.date)
    if (auto s = checkBoxes(e); !s) return s.error();
  const QString period = e.period.trimmed(), date = e.date.trimmed();
  // Needs the date flag as well: a stop time edit comes with an entry whose period is empty, which
  // must not count as a change of period.
  const bool newPeriod = which.date && period != read.period;
  const QStringList key{QStringLiteral("序號")};
  // One entry for each group, so that a group that cannot be stored is skipped by itself and the
  // others still go in. The text is the name reported for it.
  std::vector<std::pair<QString, db::RowChange>> values;
  if (which.date)
    values.push_back({QStringLiteral("第 %1 期的期別及開獎日期").arg(read.period),
                      {key,
                       {read.serial},
                       {QStringLiteral("期別"), QStringLiteral("開獎日期"), QStringLiteral("星期")},
                       {read.period, read.date, read.weekday},
                       {period, date, WeekdayText(*fromRocDate(date))},
                       true}});
  if (which.numbers) {
    // columns, read and wanted grow together, one element each per step; their positions tie a
    // column to its old and new value.
    const int n = gameDrawCount(e.game);
    const QStringList numbers = ReadDrawnNumbers(e.balls, n);
    db::RowChange c{key, {read.serial}, {}, {}, {}, true};
    for (int i = 0; i < n; ++i) {
      c.columns << numberColumn(i);
      c.read << storedText(read.numbers[i]);
      c.wanted << numbers[i];
    }
    if (gameHasSpecialNumber(e.game)) {
      // An empty slot becomes "00" and a single character gets a leading zero, so "7" is stored as
      // "07" and "12" stays.
      const QString special = slotText(e, 6);
      c.columns << QStringLiteral("特別號");
      c.read << storedText(read.special);
      c.wanted << (special.isEmpty()     ? QStringLiteral("00")
                   : special.size() == 1 ? QStringLiteral("0") + special
                                         : special);
    }
    values.push_back({QStringLiteral("第 %1 期的開獎號碼").arg(read.period), c});
  }
  if (which.stopTime)
    values.push_back({QStringLiteral("第 %1 期的停止時間").arg(read.period),
                      {key,
                       {read.serial},
                       {QStringLiteral("停止小時"), QStringLiteral("停止分鐘")},
                       {storedInt(read.stopHour), storedInt(read.stopMinute)},
                       {storedInt(hour), storedInt(minute)},
                       true}});

  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未儲存開獎資料"));
  // Asked before any other test, so that a draw deleted in the meantime is reported as deleted and
  // not as a list of skipped values.
  auto there = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"開獎號碼\" WHERE \"序號\" = ?"), {read.serial});
  if (!there) return there.error();
  if (there->toLongLong() == 0) return Error{QStringLiteral("這期開獎資料已被刪除,未儲存"), ConfirmCaption};
  // An edit that leaves both period and date as read skips this search.
  if (which.date && (newPeriod || date != read.date)) {
    auto taken = periodTaken(db, e, read.serial);
    if (!taken) return taken.error();
    if (*taken) return periodTakenError(e);
  }
  if (newPeriod)
    if (auto s = checkPeriodChange(db, e.game, read.period, period); !s) return s.error();
  QStringList skipped;
  // A false answer only adds the name to the list and the loop goes on; an error returns before
  // the commit, giving up the groups already written in this round.
  for (const auto& [name, change] : values) {
    auto stored = db::storeChangedColumns(db, QStringLiteral("開獎號碼"), change);
    if (!stored) return stored.error();
    if (!*stored) skipped << name;
  }
  if (auto s = tx.commit(); !s) return s.error();
  return skipped;
}

}  // namespace

Status checkPeriodChange(db::Database& db, GameKind game, const QString& from, const QString& to) {
  // A period that stays the same apart from outer blanks needs no look at the bets.
  if (from == to.trimmed()) return {};
  // Bets name their draw by game and period text, not by its serial, so renaming a period that has
  // bets would leave them pointing at a draw that no longer carries it.
  auto bets = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"種類\" = ? AND \"期別\" = ?"),
                         {gameName(game), from});
  if (!bets) return bets.error();
  if (bets->toLongLong() > 0)
    return Error{
        QStringLiteral("%1 第 %2 期已有下注資料,不可改為第 %3 期,未儲存").arg(gameName(game), from, to.trimmed()),
        ConfirmCaption};
  return {};
}

// Gives seven slots: the balls sorted and moved up to the front, then the special number in slot
// 6. Stored "12", null and "03" show as "03", "12" and an empty slot. storeDrawValues compares
// typed slots with this same result, so a change here also changes what counts as an edit.
QStringList ShownDrawBalls(const Draw& d, GameKind game) {
  QStringList out(7, QString());
  const int highest = gameMaxNumber(game);
  std::vector<int> picked;
  for (int c = 0; c < gameDrawCount(game); ++c) {
    const QString text = d.numbers[c].value_or(QString());
    // Whatever does not name a ball of this game is dropped, leaving its slot empty rather than
    // showing a zero.
    const int ball = text.trimmed() == QLatin1String("00") ? 0 : ballOf(text, highest);
    if (ball) picked.push_back(ball);
  }
  std::sort(picked.begin(), picked.end());
  for (size_t s = 0; s < picked.size(); ++s) out[static_cast<int>(s)] = twoDigits(picked[s]);
  // Copied exactly as stored, neither padded nor checked against the highest number.
  if (gameHasSpecialNumber(game) && d.special) out[6] = *d.special;
  return out;
}

Result<QStringList> updateDraw(db::Database& db, const Draw& read, const DrawEntry& e) {
  return storeDrawValues(db, read, e, {true, true, true});
}

Result<QStringList> storeDrawDate(db::Database& db, const Draw& read, const DrawEntry& e) {
  return storeDrawValues(db, read, e, {true, false, false});
}

Result<QStringList> setStopTime(db::Database& db, const Draw& read, const QString& hour, const QString& minute) {
  // Only the stop time is filled in. Period, date and balls may stay at their defaults because the
  // flags below keep storeDrawValues from checking or writing them.
  DrawEntry e;
  e.stopTime = std::make_pair(hour, minute);
  return storeDrawValues(db, read, e, {false, false, true});
}

Status deleteDraw(db::Database& db, qint64 serial) {
  return db::execute(db, QStringLiteral("DELETE FROM \"開獎號碼\" WHERE \"序號\" = ?"), {serial});
}

Status setSwitch(db::Database& db, qint64 serial, Switch which, bool on) {
  // Indexed by the enumerator's number, so this order and that of Switch must change together.
  static const char* const columns[] = {"開通", "停止", "外部開通", "外部停止"};
  const QString column = QString::fromUtf8(columns[static_cast<int>(which)]);
  return db::execute(db, QStringLiteral("UPDATE \"開獎號碼\" SET \"%1\" = ? WHERE \"序號\" = ?").arg(column),
                     {on, serial});
}

}  // namespace tovak::draws
