/*
 * Runs the simulators' passes: random draws are laid against the history, and a run that matches
 * well enough adds to the tallies of a frequency list. rebuild() fills the lists from the draws
 * and boxes, start() sets the number range for the game, and a pass is beginPass(), then
 * searchPass() on the rows it made. The searches find rows by position, so row order and row
 * counts matter. Simulators 1 to 3 read 期數 from its box during the search, while simulator 4 uses
 * the stored HistoryDepth.
 */
#include "tools/Simulator.h"

#include <QThread>

#include <algorithm>

#include "tools/RandomDraws.h"
#include "core/Numbers.h"

namespace tovak::tools {
namespace {
// Box values beyond this cannot fit any stored draws; holding them here keeps the window
// arithmetic inside 64 bits.
constexpr qint64 BoxLimit = 1000000000;

qint64 boxNumber(const QString& text) { return std::clamp(WholeNumber(boxValue(text)), -BoxLimit, BoxLimit); }

SimulatorVariant makeVariant(int form, const char* periods, const char* back, int width, bool bigGames,
                             GameKind start) {
  SimulatorVariant v;
  v.form = form;
  v.caption = QString::number(form);
  v.widthTwips = width;
  v.periods = QString::fromLatin1(periods);
  v.back = QString::fromLatin1(back);
  v.gamesAllowed = {true, true, bigGames, bigGames};
  v.startGame = start;
  return v;
}
}  // namespace

const SimulatorVariant& simulatorVariant(int form) {
  static const std::array<SimulatorVariant, 4> variants{
      makeVariant(1, "7", "0", 14685, false, GameKind::Jin539),
      makeVariant(2, "8", "1", 14640, false, GameKind::Jin539),
      // Simulator 3 starts on the draws of its selected button, as simulator 4 does.
      makeVariant(3, "9", "0", 14685, true, GameKind::LiuHeCai),
      makeVariant(4, "7", "0", 14685, true, GameKind::LiuHeCai)};
  return variants[std::clamp(form, 1, 4) - 1];
}

// 7 draws of 5 balls with extra 5 give about 9.49, so ten matches pass and nine do not.
double matchThreshold(qint64 P, int balls, int extra) { return static_cast<double>(P) * balls / 7.8 + extra; }

// Equal width lets the text sort rank tallies by size; the starting "0" still sorts before
// "0000001".
QString paddedTally(qint64 value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

Simulator::Simulator(const SimulatorVariant& variant, RandomSource& random)
    : game(variant.startGame), variant_(variant), random_(random) {
  boxes.periods = variant.periods;
  boxes.back = variant.back;
}

qint64 Simulator::periods() const { return boxNumber(boxes.periods); }
qint64 Simulator::strides() const { return variant_.form == 4 ? 1 : boxNumber(boxes.strides); }
bool Simulator::sixBall() const { return game == GameKind::DaLeTou || game == GameKind::LiuHeCai; }

Window Simulator::window() const { return Window{periods(), boxNumber(boxes.back), boxNumber(boxes.trial), strides()}; }

void Simulator::rebuild() {
  for (SimList& l : lists) l.rows.clear();
  HistoryDepth = periods();
  if (variant_.form != 4) {
    BuildHistoryLists(lists, draws, window());
    return;
  }
  if (sixBall())
    BuildHistoryListsSixBall(lists, draws, window());
  else
    BuildHistoryListsFiveBall(lists, draws, window());
  // A window that does not fit gets no generated rows: their count follows 期數.
  if (windowProblem().isEmpty())
    GenerateRandomDrawsWhole(lists[GeneratedList], HistoryDepth + 13, BallsPerDraw, MaxNumber, random_);
}

void Simulator::periodsChanged() {
  // Once simulator 4 has shown a pass, only the history is reloaded, so the tallies gathered so
  // far stay.
  if (variant_.form != 4 || shownPasses == 0) {
    rebuild();
    return;
  }
  HistoryDepth = periods();
  ReloadHistoryList(lists[HistoryList], draws, HistoryDepth, window().T);
}

QString Simulator::windowProblem() const {
  const qint64 N = draws.size();
  if (N == 0) return QStringLiteral("這個遊戲沒有開獎號碼。");
  const Window w = window();
  QString tooFew = QStringLiteral(
      "開獎號碼不足或設定超出範圍：期數、試算前與右邊的次數不可為負數，"
      "往前需在 0 到 4 之間，且開獎號碼的期數需足夠。");
  if (w.P < 0 || w.F < 0 || w.F > 4 || w.T < 0 || w.M < 0) return tooFew;
  if (variant_.form == 4 && sixBall()) {
    if (w.P < 7 || w.P > N) return QStringLiteral("六碼的遊戲期數需在 7 到 %1 之間。").arg(N);
    return QString();
  }
  // This many draws puts the first history row at draw 1 or later: P = 7 and M = 1 with F = T = 0
  // need 11.
  if (w.P > N || w.M > N || w.P * w.M + w.T + 4 - w.F > N) return tooFew;
  return QString();
}

void Simulator::start() {
  // ad0, ad1 and simulator 4's generated rows use these two values, so a change of game needs
  // start() before them.
  const bool small = game == GameKind::Jin539 || game == GameKind::TianTianLe;
  MaxNumber = small ? 39 : 49;
  BallsPerDraw = small ? 5 : 6;
}

Simulator::Pass Simulator::beginPass() {
  if (!windowProblem().isEmpty()) return Pass::Refused;
  if (variant_.form != 4) {
    HistoryDepth = periods();
    GenerateRandomDraws(lists[GeneratedList], boxes.periods, boxes.method, boxes.randomize, random_);
  } else {
    GenerateRandomDrawsWhole(lists[GeneratedList], HistoryDepth + 13, BallsPerDraw, MaxNumber, random_);
  }
  ++PassesDrawn;
  // Only exact equality stops, so a stop number already passed has no effect. The stopped pass is
  // drawn but not counted as shown: after a stop at pass 10, simulator 4 goes on showing 11, the
  // others 10.
  if (boxValue(boxes.stop) == static_cast<double>(PassesDrawn)) return Pass::Stopped;
  if (variant_.form == 4)
    shownPasses = PassesDrawn;
  else
    ++shownPasses;
  return Pass::Go;
}

int Simulator::searchPass() {
  // Counts matches whose tally could not be completed, not runs without a match.
  int failures = 0;
  if (variant_.form == 4) {
    if (ad0(4) && !ad1(6)) ++failures;
    return failures;
  }
  const qint64 M = strides();
  for (qint64 shift = 0; shift <= 4; ++shift)
    for (qint64 stride = 1; stride <= M; ++stride)
      if (ad0d(shift, stride) && !ad1(static_cast<int>(shift + 2))) ++failures;
  return failures;
}

bool Simulator::ad0d(qint64 shift, qint64 stride) const {
  const qint64 P = periods();
  const qint64 M = strides();
  qint64 total = 0;
  for (qint64 i = 1; i <= P; ++i) {
    // Every stride ends one step short of row P * M + 1 + shift, the place of the draw that
    // belongs to list shift + 2. With P = 7, M = 2 and shift 0, stride 1 reads rows 8 to 14 and
    // stride 2 the odd rows 1 to 13; both lead to row 15.
    const ListRow* h = lists[HistoryList].at((i - 1) * stride + 1 + shift + P * (M - stride));
    const ListRow* g = lists[GeneratedList].at(i + 4);
    if (!h || !g || h->num.size() < 5 || g->num.size() < 5) return false;
    qint64 per = 0;
    for (int a = 0; a < 5; ++a)
      for (int b = 0; b < 5; ++b)
        if (h->num[a] == g->num[b]) ++per;
    total += per;
    // Simulator 2 allows draws without a match and judges the total alone, against a threshold
    // without the extra 5.
    if (per == 0 && variant_.form != 2) return false;
  }
  return static_cast<double>(total) > matchThreshold(P, 5, variant_.form == 2 ? 0 : 5);
}

bool Simulator::ad0(qint64 shift) const {
  const qint64 P = HistoryDepth;
  const int B = BallsPerDraw;
  qint64 total = 0;
  for (qint64 r = 1; r <= P; ++r) {
    const ListRow* h = lists[HistoryList].at(r);
    // With shift 4, history row 1 meets generated row 5, and the generated row after the last pair
    // is the one ad1(6) tallies.
    const ListRow* g = lists[GeneratedList].at(r + shift);
    if (!h || !g || static_cast<int>(h->num.size()) < B || static_cast<int>(g->num.size()) < B) return false;
    qint64 per = 0;
    for (int x = 0; x < B; ++x)
      for (int y = 0; y < B; ++y)
        if (h->num[x] == g->num[y]) ++per;
    if (per == 0) return false;
    total += per;
  }
  return static_cast<double>(total) > matchThreshold(P, B, 5);
}

bool Simulator::ad1(int k) {
  SimList& list = lists[k];
  // Number order puts the number n at position n, which the lookup by drawn number below relies
  // on.
  list.sortBy(0);
  if (variant_.form != 2 && tallyPauseMs > 0) QThread::msleep(tallyPauseMs);
  const bool four = variant_.form == 4;
  const ListRow* follow = lists[GeneratedList].at(four ? HistoryDepth + k - 1 : periods() + 5);
  const int balls = four ? BallsPerDraw : 5;
  if (!follow || static_cast<int>(follow->num.size()) < balls) return false;
  for (int x = 0; x < balls; ++x) {
    ListRow* row = list.at(follow->num[x]);
    if (!row) return false;
    // A number that occurs twice in the generated row adds two.
    const qint64 v = row->value(1) + 1;
    row->setSub(1, paddedTally(v, four ? 7 : 9), v);
  }
  // Ascending, so the largest tallies end up last; equal ones stay in number order.
  list.sortBy(1);
  return true;
}

}  // namespace tovak::tools
