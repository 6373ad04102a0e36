/*
 * Maps a row of 下注資料 to a BetRow and writes the checked part of it back. Columns are matched by
 * position alone: betRowColumns fixes the order readRow reads in, and writtenColumns fixes the
 * order bindBetRow binds in. Reading also keeps a copy of the written values as stored, which can
 * be compared with the values checkedValues builds after a check.
 */
#include "prizecheck/BetRow.h"

#include <bit>
#include <cstdint>

#include "core/BetKinds.h"
#include "db/Dialect.h"

namespace tovak::prizecheck {

// The names are built once, on the first call, and returned by reference. kind must lie in 0 to
// KindCount - 1, as it is used directly as the index.
const QString& kindColumn(int kind) {
  static const std::array<QString, KindCount> names = [] {
    std::array<QString, KindCount> n;
    for (int k = 0; k < KindCount; ++k) n[static_cast<size_t>(k)] = QString::fromUtf8(betKindAtRowColumn(k).unitColumn);
    return n;
  }();
  return names[static_cast<size_t>(kind)];
}

namespace {
QString q(const QString& name) { return db::Dialect::quote(name); }
}  // namespace

// This order is shared by the select list, the update, readRow and bindBetRow. A column added or
// moved here has to be added or moved in the last two as well, or values land in the wrong fields.
QStringList writtenColumns() {
  QStringList cols{QStringLiteral("備註"), QStringLiteral("碰漲備註"), QStringLiteral("下注金額"),
                   QStringLiteral("車漲"), QStringLiteral("中獎金額")};
  for (int k = 0; k < KindCount; ++k) cols << kindColumn(k) + QStringLiteral("中獎");
  for (int k = 0; k < KindCount; ++k) cols << kindColumn(k) + QStringLiteral("金額");
  for (int k = 0; k < 3; ++k) cols << kindColumn(k) + QStringLiteral("降碰");
  return cols;
}

namespace {
Num num(const QVariant& v) {
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}
// The checked notes are never left null: an empty note is stored as the empty text.
QString text(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }

// Compares bits rather than values, so 0.0 and -0.0 count as different and a NaN equals an
// identical NaN. Null equals only null, never 0.
bool same(const Num& a, const Num& b) {
  if (!a || !b) return !a && !b;
  return std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}
template <size_t N>
bool same(const std::array<Num, N>& a, const std::array<Num, N>& b) {
  for (size_t i = 0; i < N; ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

// Reads a written column as readBetRow always has; false when it holds a value of another
// type than the column's.
bool storedNumber(const QVariant& v, Num& out) {
  // out is filled even when the result is false: a text "5" in a number column still reads as 5
  // but is reported as not of the column's type.
  out = num(v);
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
      return true;
    default:
      return v.isNull();
  }
}
bool storedText(const QVariant& v, std::optional<QString>& out) {
  if (v.isNull()) {
    out.reset();
    return true;
  }
  out = v.toString();
  return v.typeId() == QMetaType::QString;
}
}  // namespace

bool sameAmounts(const CheckedValues& a, const CheckedValues& b) {
  return same(a.stake, b.stake) && same(a.win, b.win);
}

// A null note differs from an empty one here. Since checkedValues has no null texts, a row stored
// with a null note compares as different from its checked values.
bool operator==(const CheckedValues& a, const CheckedValues& b) {
  return a.note == b.note && a.riseNote == b.riseNote && a.carRise == b.carRise && sameAmounts(a, b) &&
         same(a.hits, b.hits) && same(a.amounts, b.amounts) && same(a.reducedHits, b.reducedHits);
}

QString betRowColumns() {
  QStringList cols{QStringLiteral("序號"),   QStringLiteral("編號"),     QStringLiteral("連碰柱碰"),
                   QStringLiteral("資料"),   QStringLiteral("客戶編號"), QStringLiteral("客戶姓名"),
                   QStringLiteral("上下組"), QStringLiteral("互碰"),     QStringLiteral("頁碼")};
  for (int k = 0; k < KindCount; ++k) cols << kindColumn(k);
  for (int k = 0; k < KindCount; ++k) cols << kindColumn(k) + QStringLiteral("碰數");
  cols << writtenColumns();
  for (QString& c : cols) c = q(c);
  return cols.join(QLatin1Char(','));
}

QString betRowUpdate() {
  QStringList sets;
  // One placeholder for each written column comes first, and the serial for the WHERE clause is
  // bound last.
  for (const QString& c : writtenColumns()) sets << q(c) + QStringLiteral(" = ?");
  return QStringLiteral("UPDATE \"下注資料\" SET %1 WHERE \"序號\" = ?").arg(sets.join(QLatin1Char(',')));
}

// Tries the direct read first and goes through the QVariant only when that is refused.
QString textIn(const db::ForwardRows& q, int i) {
  QString t;
  return q.textAt(i, t) ? t : q.value(i).toString();
}
Num numberIn(const db::ForwardRows& q, int i) {
  Num n;
  return q.numberAt(i, n) ? n : num(q.value(i));
}

namespace {
// One cell of a row: a draw's bets come straight from the rows where they can, else (and
// through Qt always) through the cell's QVariant.
struct QtCells {
  const QSqlQuery& q;
  QVariant value(int i) const { return q.value(i); }
  QString text(int i) const { return q.value(i).toString(); }
  Num number(int i) const { return num(q.value(i)); }
  bool storedNumberAt(int i, Num& out) const { return storedNumber(q.value(i), out); }
  bool storedTextAt(int i, std::optional<QString>& out) const { return storedText(q.value(i), out); }
};
struct ForwardCells {
  const db::ForwardRows& q;
  QVariant value(int i) const { return q.value(i); }
  QString text(int i) const { return textIn(q, i); }
  Num number(int i) const { return numberIn(q, i); }
  // A successful direct read counts as the expected type; otherwise storedNumber judges the
  // QVariant.
  bool storedNumberAt(int i, Num& out) const { return q.numberAt(i, out) || storedNumber(q.value(i), out); }
  bool storedTextAt(int i, std::optional<QString>& out) const {
    QString t;
    if (!q.textAt(i, t)) return storedText(q.value(i), out);
    if (t.isNull())
      out.reset();
    else
      out = std::move(t);
    return true;
  }
};

template <class Cells>
BetRow readRow(const Cells& q) {
  BetRow b;
  int i = 0;
  b.serial = q.value(i++).toLongLong();
  b.code = q.text(i++);
  b.kind = q.text(i++);
  b.text = q.text(i++);
  b.customerCode = q.text(i++);
  b.customerName = q.text(i++);
  b.side = q.text(i++);
  const QVariant mutual = q.value(i++);
  if (!mutual.isNull()) b.mutual = mutual.toBool();
  b.page = q.number(i++);
  for (auto& u : b.units) u = q.number(i++);
  for (auto& c : b.comboCounts) c = q.number(i++);
  CheckedValues s;
  // The read stands before "&& known" on purpose: the other way round, one unexpected type would
  // skip the later reads, i would stop advancing and the columns after it would shift.
  bool known = q.storedTextAt(i++, s.note);
  known = q.storedTextAt(i++, s.riseNote) && known;
  known = q.storedNumberAt(i++, s.stake) && known;
  known = q.storedTextAt(i++, s.carRise) && known;
  known = q.storedNumberAt(i++, s.win) && known;
  for (auto& h : s.hits) known = q.storedNumberAt(i++, h) && known;
  for (auto& a : s.amounts) known = q.storedNumberAt(i++, a) && known;
  for (auto& r : s.reducedHits) known = q.storedNumberAt(i++, r) && known;
  b.note = s.note.value_or(QString());
  b.riseNote = s.riseNote.value_or(QString());
  b.carRise = s.carRise.value_or(QString());
  b.stake = s.stake;
  b.win = s.win;
  b.hits = s.hits;
  b.amounts = s.amounts;
  b.reducedHits = s.reducedHits;
  // Set only when all written columns held their expected types. It comes last because s is moved
  // from here, after its values were copied into b.
  if (known) b.stored = std::move(s);
  return b;
}
}  // namespace

BetRow readBetRow(const QSqlQuery& q) { return readRow(QtCells{q}); }
BetRow readBetRow(const db::ForwardRows& q) { return readRow(ForwardCells{q}); }

CheckedValues checkedValues(const BetRow& b) {
  return CheckedValues{text(b.note), text(b.riseNote), text(b.carRise), b.stake,
                       b.win,        b.hits,           b.amounts,       b.reducedHits};
}

void bindBetRow(db::BulkStatement& q, const CheckedValues& v, qint64 serial) {
  int i = 0;
  // The three texts are dereferenced, so they must be set. checkedValues ensures that; a copy
  // taken from a stored row may hold nulls.
  q.bindText(i++, *v.note);
  q.bindText(i++, *v.riseNote);
  q.bindNumber(i++, v.stake);
  q.bindText(i++, *v.carRise);
  q.bindNumber(i++, v.win);
  for (const auto& h : v.hits) q.bindNumber(i++, h);
  for (const auto& a : v.amounts) q.bindNumber(i++, a);
  for (const auto& r : v.reducedHits) q.bindNumber(i++, r);
  q.bindInteger(i++, serial);
}

}  // namespace tovak::prizecheck
