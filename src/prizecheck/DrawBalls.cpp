/*
 * Finds a period's draw in a list and turns its stored numbers into picture indexes for seven ball
 * boxes. Both public entry points share one routine and differ in a summary flag, which adds the
 * special number's tooltip. When no draw is found the boxes stay 0 and drawRow stays -1.
 */
#include "prizecheck/DrawBalls.h"

#include <QStringList>

#include <algorithm>

namespace tovak::prizecheck {
namespace {

// The position is the box number; a five-number game leaves boxes 5 and 6 empty.
const std::array<const char*, 7> kBallFields{"號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六", "特別號"};

// The draw of the period in the game: a list of a date holds every game's draws, and the
// same period text may stand in several games.
int findDraw(const Rows& draws, const QString& period, GameKind game) {
  // A list without a game column is matched by period alone, and the first hit wins.
  const bool hasGame = draws.column(QStringLiteral("種類")) >= 0;
  for (int r = 0; r < draws.count(); ++r)
    if (draws.text(r, QStringLiteral("期別")) == period &&
        (!hasGame || draws.text(r, QStringLiteral("種類")) == gameName(game)))
      return r;
  return -1;
}

QVariant field(const Rows& draws, int row, size_t i) { return draws.at(row, QString::fromUtf8(kBallFields[i])); }

DrawBalls balls(const Rows& draws, const QString& period, GameKind game, bool summary) {
  DrawBalls out;
  if (period.isEmpty()) return out;  // no period row
  out.drawRow = findDraw(draws, period, game);
  if (out.drawRow < 0) return out;
  const bool six = gameDrawCount(game) == 6;
  const size_t tested = six && summary ? 7 : static_cast<size_t>(gameDrawCount(game));
  for (size_t i = 0; i < tested; ++i) out.pictures[i] = ballPictureIndex(field(draws, out.drawRow, i));
  if (six) {
    const QVariant special = field(draws, out.drawRow, 6);
    out.pictures[6] = ballPictureIndex(special, summary);
    // A null special number still sets a tooltip, an empty one; no tooltip value at all means no
    // draw row or a five-number game.
    if (summary) out.specialTooltip = special.isNull() ? QString() : special.toString();
  }
  return out;
}

}  // namespace

BallColour ballColour(int n) {
  // Of the 49 balls 17 are red and 16 blue; the other 16 fall through to green. So does a number
  // outside 1 to 49, including the 0 of an empty box.
  static const std::array<int, 17> red{1, 2, 7, 8, 12, 13, 18, 19, 23, 24, 29, 30, 34, 35, 40, 45, 46};
  static const std::array<int, 16> blue{3, 4, 9, 10, 14, 15, 20, 25, 26, 31, 36, 37, 41, 42, 47, 48};
  if (std::find(red.begin(), red.end(), n) != red.end()) return BallColour::Red;
  if (std::find(blue.begin(), blue.end(), n) != blue.end()) return BallColour::Blue;
  return BallColour::Green;
}

int ballPictureIndex(const QVariant& value, bool emptyOnDoubleZero) {
  QString text = value.isNull() ? QString() : value.toString().trimmed();
  if (text.size() == 1) text.prepend(QLatin1Char('0'));
  if (emptyOnDoubleZero && text == QStringLiteral("00")) return 0;
  bool ok = false;
  const int v = text.toInt(&ok);
  // The range test keeps a stray value such as 50 from becoming a picture index.
  return ok && v >= 1 && v <= 49 ? v : 0;
}

DrawBalls drawBalls(const Rows& draws, const QString& period, GameKind game) {
  return balls(draws, period, game, false);
}

DrawBalls summaryDrawBalls(const Rows& draws, const QString& period, GameKind game) {
  return balls(draws, period, game, true);
}

}  // namespace tovak::prizecheck
