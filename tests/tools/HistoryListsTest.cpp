#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "tools/HistoryLists.h"
#include "tools/Simulator.h"
#include "ToolsFixtures.h"

using namespace tovak;
using namespace tovak::tools;
using test::madeDraw;
using test::numbersOf;
using test::rowsWithImage;

namespace {
constexpr int N = 30;

QStringList periods(const SimList& l) {
  QStringList out;
  for (const auto& r : l.rows) out << r.text;
  return out;
}
// Periods of the draws from first to last (1-based, inclusive).
QStringList periodsOf(int first, int last) {
  QStringList out;
  for (int n = first; n <= last; ++n) out << madeDraw(n).period;
  return out;
}

struct Opened {
  test::ScriptedRandom random{{0.5f}};
  std::unique_ptr<Simulator> sim;
};
std::unique_ptr<Opened> opened(int form, int draws = N) {
  auto o = std::make_unique<Opened>();
  o->sim = std::make_unique<Simulator>(simulatorVariant(form), o->random);
  o->sim->draws = test::madeDraws(draws);
  o->sim->rebuild();
  return o;
}
}  // namespace

TEST(HistoryLists, DefaultListsOfTheFourSimulators) {
  struct Case {
    int form;
    int historyFirst;  // draw number of the first history row
    int historyRows;
    int knownLists;  // lists 2 .. knownLists + 1 are known
    int firstKnown;  // draw of list 2
    int targetList;
    int maxNumber, balls;
  };
  const Case cases[] = {
      {1, N - 10, 11, 4, N - 3, 6, 39, 5},
      {2, N - 10, 11, 3, N - 2, 5, 39, 5},
      {3, N - 12, 13, 4, N - 3, 6, 39, 5},  // 六合彩 draws, read as five numbers of 1..39
      {4, N - 6, 7, 4, N - 6, 6, 49, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    auto o = opened(c.form);
    const SimLists& l = o->sim->lists;
    EXPECT_EQ(periods(l[0]), periodsOf(c.historyFirst, c.historyFirst + c.historyRows - 1));
    EXPECT_EQ(l[0].rows.front().sub.size(), c.balls);
    EXPECT_EQ(o->sim->HistoryDepth, c.form == 2 ? 8 : c.form == 3 ? 9 : 7);
    for (int k = 2; k <= 6; ++k) {
      SCOPED_TRACE(k);
      const SimList& f = l[k];
      ASSERT_EQ(static_cast<int>(f.rows.size()), c.maxNumber);
      EXPECT_EQ(f.rows.front().text, "01");
      EXPECT_EQ(f.rows.back().text, QString::number(c.maxNumber));
      for (const auto& r : f.rows) EXPECT_EQ(r.sub[0], "0");
      if (k < 2 + c.knownLists) {
        EXPECT_EQ(f.back, ListBack::Known);
        EXPECT_EQ(rowsWithImage(f, 4), numbersOf(madeDraw(c.firstKnown + k - 2), c.balls, c.maxNumber));
      } else {
        EXPECT_EQ(f.back, k == c.targetList ? ListBack::Target : ListBack::Later);
        EXPECT_EQ(rowsWithImage(f, 1).size(), c.maxNumber);  // no marks with 試算前 0
      }
    }
    // Only simulator 4 fills its generated list on a build: 20 rows without numbers.
    if (c.form == 4) {
      ASSERT_EQ(l[1].rows.size(), 20u);
      for (const auto& r : l[1].rows) {
        EXPECT_EQ(r.text, "");
        EXPECT_TRUE(r.sub.isEmpty());
      }
    } else {
      EXPECT_TRUE(l[1].rows.empty());
    }
  }
}

TEST(HistoryLists, BoxesMoveTheWindow) {
  struct Case {
    const char* name;
    const char* periods;
    const char* back;
    const char* trial;
    const char* strides;
    int historyFirst, historyLast;
    std::vector<int> known;  // draws of lists 2, 3, ...
    int target;              // the target list
    int trialDraw;           // 0: no marks in the target list
  };
  const Case cases[] = {
      {"trial 2", "7", "0", "2", "1", N - 12, N - 2, {N - 5, N - 4, N - 3, N - 2}, 6, N - 1},
      {"trial 1", "7", "0", "1", "1", N - 11, N - 1, {N - 4, N - 3, N - 2, N - 1}, 6, N},
      {"back 4", "7", "4", "0", "1", N - 6, N, {}, 2, 0},
      {"back 1", "7", "1", "0", "1", N - 9, N, {N - 2, N - 1, N}, 5, 0},
      {"strides 2", "7", "0", "0", "2", N - 17, N, {N - 3, N - 2, N - 1, N}, 6, 0},
      {"periods 0", "", "0", "0", "1", N - 3, N, {N - 3, N - 2, N - 1, N}, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedRandom random{{0.5f}};
    Simulator sim(simulatorVariant(1), random);
    sim.draws = test::madeDraws(N);
    sim.boxes.periods = QString::fromUtf8(c.periods);
    sim.boxes.back = QString::fromUtf8(c.back);
    sim.boxes.trial = QString::fromUtf8(c.trial);
    sim.boxes.strides = QString::fromUtf8(c.strides);
    sim.rebuild();
    EXPECT_EQ(periods(sim.lists[0]), periodsOf(c.historyFirst, c.historyLast));
    for (int k = 2; k <= 6; ++k) {
      SCOPED_TRACE(k);
      const SimList& f = sim.lists[k];
      const int known = static_cast<int>(c.known.size());
      if (k - 2 < known) {
        EXPECT_EQ(f.back, ListBack::Known);
        EXPECT_EQ(rowsWithImage(f, 4), numbersOf(madeDraw(c.known[k - 2]), 5, 39));
      } else if (k == c.target) {
        EXPECT_EQ(f.back, ListBack::Target);
        EXPECT_EQ(rowsWithImage(f, 2), c.trialDraw ? numbersOf(madeDraw(c.trialDraw), 5, 39) : QStringList());
      } else {
        EXPECT_EQ(f.back, ListBack::Later);
        EXPECT_EQ(rowsWithImage(f, 1).size(), 39);
      }
    }
  }
}

TEST(HistoryLists, NumbersAreComparedByValue) {
  QList<Draw> draws = test::madeDraws(N);
  draws[N - 1] = makeDraw(QStringLiteral("115030"), {"7", "12", " 3", "45", "39", "08"});
  Simulator sim(simulatorVariant(3), tools::programRandom());
  sim.game = GameKind::DaLeTou;  // simulator 3 on a six-number game keeps 01-39
  sim.draws = draws;
  sim.rebuild();
  EXPECT_EQ(rowsWithImage(sim.lists[5], 4), (QStringList{"03", "07", "12", "39"}));
  EXPECT_EQ(sim.lists[5].rows.size(), 39u);
  EXPECT_EQ(sim.lists[0].rows.back().sub, (QStringList{"7", "12", " 3", "45", "39"}));
}

TEST(HistoryLists, SixNumberBuilder) {
  auto o = opened(4);
  Simulator& sim = *o->sim;
  // 號碼六 is marked in a known list.
  EXPECT_TRUE(rowsWithImage(sim.lists[2], 4).contains(madeDraw(N - 6).numbers[5]));
  // Any 試算前 above 0 gives the same lists: the target marks D(S + 4).
  QList<SimLists> builds;
  for (const char* trial : {"1", "9"}) {
    sim.boxes.trial = QString::fromLatin1(trial);
    sim.rebuild();
    EXPECT_EQ(rowsWithImage(sim.lists[6], 2), numbersOf(madeDraw(N - 2), 6, 49));
    builds.append(sim.lists);
  }
  for (int k = 0; k < 7; ++k)
    for (size_t r = 0; r < builds[0][k].rows.size(); ++r)
      EXPECT_EQ(builds[0][k].rows[r].image, builds[1][k].rows[r].image);
  // 期數 20: seven draws from 19 before the newest.
  sim.boxes.trial = QStringLiteral("0");
  sim.boxes.periods = QStringLiteral("20");
  sim.rebuild();
  EXPECT_EQ(periods(sim.lists[0]), periodsOf(N - 19, N - 13));
  EXPECT_EQ(sim.lists[0].rows[0].sub.size(), 6);
}

TEST(HistoryLists, FiveNumberBuilderEndsWithTheWindowEndAgain) {
  auto o = opened(4);
  o->sim->game = GameKind::Jin539;
  o->sim->rebuild();
  QStringList want = periodsOf(N - 10, N);
  want << madeDraw(N).period;
  EXPECT_EQ(periods(o->sim->lists[0]), want);
  EXPECT_EQ(o->sim->lists[2].rows.size(), 39u);
  EXPECT_EQ(o->sim->lists[1].rows.size(), 20u);
}

TEST(HistoryLists, SimulatorFourReloadsOnlyTheHistoryAfterAPass) {
  auto o = opened(4);
  Simulator& sim = *o->sim;
  sim.start();
  ASSERT_EQ(sim.beginPass(), Simulator::Pass::Go);
  sim.lists[6].rows[0].setSub(1, QStringLiteral("0000003"), 3);
  const auto generated = sim.lists[1].rows.size();
  sim.boxes.periods = QStringLiteral("7");
  sim.periodsChanged();
  EXPECT_EQ(periods(sim.lists[0]), periodsOf(16, 30));
  EXPECT_EQ(sim.lists[0].rows[0].sub.size(), 5);
  EXPECT_EQ(sim.lists[6].rows[0].sub[0], "0000003");
  EXPECT_EQ(sim.lists[1].rows.size(), generated);
  // Fewer draws than the reload asks for: the rows that exist.
  sim.boxes.periods = QStringLiteral("40");
  sim.periodsChanged();
  EXPECT_EQ(periods(sim.lists[0]), periodsOf(1, 30));
}

TEST(HistoryLists, WindowsThatDoNotFitAreBuiltPartlyAndRefused) {
  struct Case {
    int form;
    int draws;
    const char* periods;
    const char* back;
    const char* trial;
    const char* strides;
    bool fits;
  };
  const Case cases[] = {
      {1, 11, "7", "0", "0", "1", true},   // exactly P + 4 draws
      {1, 10, "7", "0", "0", "1", false},  // one too few
      {1, 0, "7", "0", "0", "1", false},   // a game without draws
      {1, 30, "7", "5", "0", "1", false},
      {1, 30, "7", "-1", "0", "1", false},
      {1, 30, "-3", "0", "0", "1", false},
      {1, 30, "7", "0", "-2", "1", false},
      {1, 30, "7", "0", "0", "-1", false},
      {1, 30, "99999999999999999999", "0", "0", "1", false},
      {1, 30, "0", "0", "0", "99999999999", false},
      {1, 30, "abc", "x", "", "", true},  // everything reads 0
      {1, 30, "7.5", "0", "0", "1", true},
      {4, 30, "6", "0", "0", "1", false},  // six numbers need 7 draws in the window
      {4, 30, "31", "0", "0", "1", false},
      {4, 30, "20", "0", "0", "1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.periods) + "/" + c.back + "/" + c.trial + "/" + c.strides);
    test::ScriptedRandom random{{0.5f}};
    Simulator sim(simulatorVariant(c.form), random);
    sim.draws = test::madeDraws(c.draws);
    sim.boxes.periods = QString::fromUtf8(c.periods);
    sim.boxes.back = QString::fromUtf8(c.back);
    sim.boxes.trial = QString::fromUtf8(c.trial);
    sim.boxes.strides = QString::fromUtf8(c.strides);
    sim.rebuild();
    EXPECT_LE(sim.lists[0].rows.size(), static_cast<size_t>(c.draws) + 1);
    EXPECT_EQ(sim.windowProblem().isEmpty(), c.fits);
    sim.start();
    EXPECT_EQ(sim.beginPass() == Simulator::Pass::Refused, !c.fits);
    if (!c.fits) {
      EXPECT_EQ(sim.PassesDrawn, 0);
    }
  }
}
