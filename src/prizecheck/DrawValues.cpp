/*
 * Derives from one draw the forms in which bets are compared with it: the numbers, their joined
 * list, and texts made of last digits. It also tells whether the draw is complete and builds the
 * progress text.
 */
#include "prizecheck/DrawValues.h"

namespace tovak::prizecheck {
namespace {
QString lastChar(const QString& s) { return s.isEmpty() ? QString() : s.right(1); }
bool empty(const QString& s) {
  const QString t = s.trimmed();
  return t.isEmpty() || t == QLatin1String("00");
}
}  // namespace

bool DrawValues::isDrawn(const QString& number) const {
  // Only the stored number is trimmed; the caller's text must already be bare.
  for (const QString& d : DrawNumbers)
    if (QStringView(d).trimmed() == number) return true;
  return false;
}

DrawValues makeDrawValues(GameKind game, const std::vector<QString>& numbers, const QString& special) {
  DrawValues d;
  const int count = gameDrawCount(game);
  d.hasSpecial = gameHasSpecialNumber(game);
  d.MaxBall = gameMaxNumber(game);
  // Absent numbers are filled with empty texts, so the list has the game's full length and
  // drawIsComplete sees the gap.
  for (int i = 0; i < count; ++i)
    d.DrawNumbers.push_back(i < static_cast<int>(numbers.size()) ? numbers[static_cast<size_t>(i)] : QString());
  if (d.hasSpecial) d.DrawSpecialNumber = special;
  // Neighbours are joined by last digit: 05, 12, 23, 34, 39 give 52, 23, 34, 49, and the
  // three-digit text below becomes 234.
  for (int i = 0; i + 1 < count; ++i)
    d.TaiPairs.push_back(lastChar(d.DrawNumbers[static_cast<size_t>(i)]) +
                         lastChar(d.DrawNumbers[static_cast<size_t>(i) + 1]));
  const int first = count == 5 ? 1 : 2;  // numbers 2-4, or 3-5
  for (int i = first; i < first + 3; ++i) d.TaiThreeNumber += lastChar(d.DrawNumbers[static_cast<size_t>(i)]);
  // An empty number adds nothing while the list is still empty.
  for (const QString& n : d.DrawNumbers) {
    if (d.DrawNumberList.isEmpty())
      d.DrawNumberList = n;
    else
      d.DrawNumberList += QLatin1Char(',') + n;
  }
  return d;
}

bool drawIsComplete(const DrawValues& d) {
  for (const QString& n : d.DrawNumbers)
    if (empty(n)) return false;
  // The special number counts only in games that have one.
  return !d.hasSpecial || !empty(d.DrawSpecialNumber);
}

QString progressLabel(int index, int count, const QString& customerCode) {
  // Put together without arg(): the run makes one for every bet.
  return QLatin1Char(' ') + QString::number(index) + QLatin1String("/ ") + QString::number(count) +
         QStringLiteral("\r\n客戶編號:") + customerCode;
}

}  // namespace tovak::prizecheck
