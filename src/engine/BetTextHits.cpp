/*
 * Works out which parts of a bet text match a draw, and writes the unit figures of the sheet's
 * cells. sheetDrawStrings prepares a draw's search strings once; boxedHits and taiShareMark then
 * compare bet texts with them, without drawing anything themselves. The cell writers are separate
 * from this: they share one first-line format and differ in how the won units follow it.
 */
#include "engine/BetTextHits.h"

#include "core/Numbers.h"

namespace tovak::engine {
namespace {

const QString CrLf = QStringLiteral("\r\n");

QString lastDigit(const QString& number) { return number.right(1); }

QString paddedNeighbour(const QString& taiThree, int delta) {
  QString t = QString::number(static_cast<long long>(NumericValue(taiThree)) + delta);
  while (t.size() < 3) t.prepend(QLatin1Char('0'));
  return t;
}

bool isZero(const Amount& a) { return !a || *a == 0; }

}  // namespace

// For a 5-ball draw 03, 11, 18, 25, 36 the pairs are 31, 18, 85 and 56, and taiThree takes the
// last digits of 11, 18 and 25: "185", with neighbours "184" and "186". value() gives an empty
// text for a missing ball, so a short list is accepted.
SheetDrawStrings sheetDrawStrings(bool sixBall, const QStringList& drawn, const QString& special) {
  SheetDrawStrings d;
  d.sixBall = sixBall;
  const int balls = sixBall ? 6 : 5;
  for (int i = 0; i < balls; ++i) d.numbers << drawn.value(i);
  if (sixBall) d.special = special;
  // 6-ball games pair all six numbers, 5-ball games their five.
  for (int k = 1; k < balls; ++k) d.taiPairs << lastDigit(drawn.value(k - 1)) + lastDigit(drawn.value(k));
  const int first = sixBall ? 2 : 1;  // 號碼三 .. 號碼五, or 號碼二 .. 號碼四
  for (int i = first; i < first + 3; ++i) d.taiThree += lastDigit(drawn.value(i));
  d.taiThreeBelow = paddedNeighbour(d.taiThree, -1);
  d.taiThreeAbove = paddedNeighbour(d.taiThree, +1);
  return d;
}

std::vector<HitBox> boxedHits(const QString& kind, const QString& text, const SheetDrawStrings& draw) {
  std::vector<HitBox> boxes;
  auto look = [&](const QString& s, std::uint32_t color) {
    // indexOf finds an empty text at position 0, so without this check an undrawn number would get
    // a box of no width.
    if (s.isEmpty()) return;
    // Searching "03,11" for "11" finds index 3, which gives slot 4 and a width of 2 * 115 = 230.
    const int at = static_cast<int>(text.indexOf(s));
    if (at >= 0) boxes.push_back({at + 1, s, static_cast<int>(s.size()) * 115, color});
  };
  if (kind == QStringLiteral("台號")) {
    for (const QString& pair : draw.taiPairs) look(pair, HighlightCellColor);
  } else if (kind == QStringLiteral("特尾")) {
    if (draw.taiThree.isEmpty()) return boxes;  // no numbers yet: the neighbours are no draw's
    for (const QString& s : {draw.taiThree, draw.taiThreeBelow, draw.taiThreeAbove}) look(s, HighlightCellColor);
  } else {
    for (const QString& n : draw.numbers) look(n, DrawnNumberBoxColor);
    if (draw.sixBall) look(draw.special, SpecialNumberBoxColor);
  }
  return boxes;
}

std::optional<std::uint32_t> taiShareMark(const QString& betText, const SheetDrawStrings& draw, int sameLimit,
                                          int pairLimit) {
  const QString first = betText.left(2);
  const bool isDouble = betText.size() >= 2 && betText[0] == betText[1];
  int hits = 0;
  for (const QString& pair : draw.taiPairs) {
    // The limits are tested only after a hit, so even a limit of 0 marks nothing when no pair
    // matches.
    if (pair.isEmpty() || pair != first) continue;  // an undrawn pair is no hit
    ++hits;
    if (hits >= sameLimit) return SameNumberMarkColor;
    if (isDouble && hits >= pairLimit) return PairMarkColor;
  }
  return std::nullopt;
}

// Units 2, combinations 3 and won 5 give "2(3)", a line break and "5". The first line must be
// written before the won units, since it replaces the text and they are appended.
bool writePlainKindCell(QString& cell, const Amount& units, const Amount& combinations, const Amount& won) {
  if (isZero(units)) return false;
  if (combinations)
    cell = DecimalText(*units) + QLatin1Char('(') + DecimalText(*combinations) + QLatin1Char(')') + CrLf;
  if (!isZero(won)) cell += DecimalText(*won);
  return true;
}

bool writeTaiNumberCell(QString& cell, const Amount& units, const Amount& combinations, const Amount& won) {
  // Won is withheld from the shared writer so that it is added once, below, with its own line
  // break.
  if (!writePlainKindCell(cell, units, combinations, std::nullopt)) return false;
  if (!isZero(won)) cell += DecimalText(*won) + CrLf;
  return true;
}

void writeReverseCell(QString& cell, const Amount& units, const Amount& combinations, const Amount& won) {
  // The result is ignored on purpose: with zero units the cell keeps its text and the won units
  // are still added to it.
  writePlainKindCell(cell, units, combinations, std::nullopt);
  if (!isZero(won)) cell += DecimalText(*won);
}

}  // namespace tovak::engine
