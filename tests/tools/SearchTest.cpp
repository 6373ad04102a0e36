#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "tools/RandomDraws.h"
#include "tools/Simulator.h"
#include "ToolsFixtures.h"

using namespace tovak;
using namespace tovak::tools;

namespace {
ListRow row(std::vector<int> numbers) { return generatedRow(numbers); }

// Five numbers of set s (0..6): seven sets that share no number.
std::vector<int> set(int s) {
  std::vector<int> out;
  for (int i = 1; i <= 5; ++i) out.push_back(s * 5 + i);
  return out;
}

// Generated rows: four leading rows, then one row per period, then the follow-on draw.
void setGenerated(Simulator& sim, const std::vector<std::vector<int>>& periods,
                  std::vector<int> followOn = {33, 34, 35, 36, 37}) {
  auto& rows = sim.lists[1].rows;
  rows.clear();
  for (int i = 0; i < 4; ++i) rows.push_back(row({38, 38, 38, 38, 38}));
  for (const auto& p : periods) rows.push_back(row(p));
  rows.push_back(row(followOn));
  while (rows.size() < periods.size() + 11) rows.push_back(row({39, 39, 39, 39, 39}));
}

struct Sim {
  test::ScriptedRandom random{{0.5f}};
  Simulator sim;
  explicit Sim(int form, int draws = 30) : sim(simulatorVariant(form), random) {
    sim.tallyPauseMs = 0;
    sim.draws = test::madeDraws(draws);
    sim.rebuild();
  }
};

// A period of `hits` numbers in common with the history row {1..balls}, the rest apart.
std::vector<int> withHits(int hits, int balls) {
  std::vector<int> out;
  for (int i = 1; i <= balls; ++i) out.push_back(i <= hits ? i : 20 + i);
  return out;
}
}  // namespace

TEST(Search, HistoryWindowsOfShiftsAndStrides) {
  struct Case {
    int M, shift, stride;
    std::vector<int> rows;  // the history rows compared, period 1 first
  };
  const Case cases[] = {
      {1, 0, 1, {1, 2, 3, 4, 5, 6, 7}},      {1, 4, 1, {5, 6, 7, 8, 9, 10, 11}},
      {2, 0, 1, {8, 9, 10, 11, 12, 13, 14}}, {2, 3, 1, {11, 12, 13, 14, 15, 16, 17}},
      {2, 0, 2, {1, 3, 5, 7, 9, 11, 13}},    {2, 2, 2, {3, 5, 7, 9, 11, 13, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.M << "/" << c.shift << "/" << c.stride);
    Sim s(1);
    s.sim.boxes.strides = QString::number(c.M);
    // History row r holds set r mod 7, so a window one row off shares no number.
    auto& history = s.sim.lists[0].rows;
    history.clear();
    for (int r = 1; r <= 7 * c.M + 4; ++r) history.push_back(row(set(r % 7)));
    std::vector<std::vector<int>> periods;
    for (int r : c.rows) periods.push_back(set(r % 7));
    setGenerated(s.sim, periods);
    EXPECT_TRUE(s.sim.ad0d(c.shift, c.stride));
    if (c.shift < 4) {
      EXPECT_FALSE(s.sim.ad0d(c.shift + 1, c.stride));
    }
    if (c.stride < c.M) {
      EXPECT_FALSE(s.sim.ad0d(c.shift, c.stride + 1));
    }
  }
}

TEST(Search, MatchThresholds) {
  struct Case {
    int form;
    const char* periods;
    int game;      // simulator 4 only: game index
    int smallest;  // smallest total that matches
  };
  const Case cases[] = {
      {1, "7", 0, 10}, {1, "8", 0, 11}, {1, "9", 0, 11}, {3, "7", 0, 10}, {2, "7", 0, 5},
      {2, "8", 0, 6},  {2, "9", 0, 6},  {4, "7", 0, 10}, {4, "8", 1, 11}, {4, "9", 0, 11},
      {4, "7", 3, 11}, {4, "8", 2, 12}, {4, "9", 3, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.form << "/" << c.periods << "/" << c.game);
    Sim s(c.form);
    const int P = QString::fromLatin1(c.periods).toInt();
    s.sim.boxes.periods = QString::fromLatin1(c.periods);
    s.sim.game = gameAt(c.game);
    s.sim.rebuild();
    s.sim.start();
    const int balls = c.form == 4 ? s.sim.BallsPerDraw : 5;
    auto& history = s.sim.lists[0].rows;
    history.assign(P + 4, row(withHits(balls, balls)));
    for (int total : {c.smallest - 1, c.smallest}) {
      // Spread the hits: simulator 2 may leave periods without any.
      std::vector<int> hits(P, c.form == 2 ? 0 : 1);
      int left = total - (c.form == 2 ? 0 : P);
      for (int i = 0; left > 0; i = (i + 1) % P, --left) ++hits[i];
      std::vector<std::vector<int>> periods;
      for (int h : hits) periods.push_back(withHits(h, balls));
      auto& rows = s.sim.lists[1].rows;
      rows.clear();
      if (c.form == 4) {
        // Simulator 4 compares generated row r + 4 with history row r.
        for (int i = 0; i < 4; ++i) rows.push_back(row(std::vector<int>(balls, 48)));
        for (const auto& p : periods) rows.push_back(row(p));
      } else {
        setGenerated(s.sim, periods);
      }
      const bool matched = c.form == 4 ? s.sim.ad0(4) : s.sim.ad0d(0, 1);
      EXPECT_EQ(matched, total == c.smallest) << total;
    }
  }
}

TEST(Search, APeriodWithoutACommonNumber) {
  // Six hits a period but one period with none: simulators 1 and 3 fail at once,
  // simulator 2 still matches on the total.
  for (int form : {1, 2, 3}) {
    SCOPED_TRACE(form);
    Sim s(form);
    s.sim.boxes.periods = QStringLiteral("7");
    auto& history = s.sim.lists[0].rows;
    history.assign(11, row({1, 2, 3, 4, 5}));
    std::vector<std::vector<int>> periods(7, {1, 2, 3, 4, 5});
    periods[3] = {21, 22, 23, 24, 25};
    setGenerated(s.sim, periods);
    EXPECT_EQ(s.sim.ad0d(0, 1), form == 2);
  }
}

TEST(Search, TallyAddsTheFollowOnDraw) {
  struct Case {
    int form;
    std::vector<int> followOn;
    bool ok;
    QStringList tallied;  // rows in list order after the tally that are not "0"
    QString twice;        // tally text of the repeated number
  };
  const Case cases[] = {
      {1, {7, 7, 12, 3, 39}, true, {"03", "12", "39", "07"}, "000000002"},
      {4, {7, 7, 12, 3, 39}, true, {"03", "12", "39", "07"}, "0000002"},
      // A number without its row: the tallies before it stay, sorted by number.
      {1, {7, 0, 12, 3, 39}, false, {"07"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    Sim s(c.form);
    s.sim.game = GameKind::Jin539;
    s.sim.rebuild();
    s.sim.start();
    std::vector<std::vector<int>> periods(7, {1, 2, 3, 4, 5});
    setGenerated(s.sim, periods, c.followOn);
    // Mix the list up first: the tally finds numbers by position after sorting by number.
    s.sim.lists[6].sortBy(1);
    std::reverse(s.sim.lists[6].rows.begin(), s.sim.lists[6].rows.end());
    EXPECT_EQ(s.sim.ad1(6), c.ok);
    const SimList& list = s.sim.lists[6];
    QStringList tallied;
    for (const auto& r : list.rows)
      if (r.num[0] != 0) tallied << r.text;
    EXPECT_EQ(tallied, c.tallied);
    if (c.ok) {
      EXPECT_EQ(list.rows.front().sub[0], "0");  // never tallied come first
      EXPECT_EQ(list.rows.back().text, "07");
      EXPECT_EQ(list.rows.back().sub[0], c.twice);
    } else {
      EXPECT_EQ(list.rows.front().text, "01");
    }
  }
}

TEST(Search, StopPositionIsAnEquality) {
  struct Case {
    const char* stop;
    int passes;
    int stoppedAt;  // 0: never within the passes
  };
  const Case cases[] = {{"1", 5, 1}, {"3", 5, 3}, {"", 40, 0}, {"2.5", 40, 0}, {"abc", 40, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stop);
    Sim s(1);
    s.sim.boxes.stop = QString::fromUtf8(c.stop);
    s.sim.start();
    int stoppedAt = 0;
    for (int p = 1; p <= c.passes && !stoppedAt; ++p) {
      const auto step = s.sim.beginPass();
      if (step == Simulator::Pass::Stopped)
        stoppedAt = p;
      else
        s.sim.searchPass();
    }
    EXPECT_EQ(stoppedAt, c.stoppedAt);
    if (c.stoppedAt == 1) {
      EXPECT_EQ(s.sim.PassesDrawn, 1);
      EXPECT_EQ(s.sim.shownPasses, 0);  // the display stays "0"
      EXPECT_EQ(s.sim.lists[1].rows.size(), 18u);
      // Started again without raising it: passes go on past the stop position.
      for (int p = 0; p < 5; ++p) EXPECT_EQ(s.sim.beginPass(), Simulator::Pass::Go);
      EXPECT_EQ(s.sim.shownPasses, 5);
    }
  }
}

TEST(Search, NoStridesNoTests) {
  for (const char* strides : {"0", "", "x"}) {
    SCOPED_TRACE(strides);
    Sim s(1);
    s.sim.boxes.strides = QString::fromLatin1(strides);
    s.sim.rebuild();
    // A generated list that would match every window.
    s.sim.lists[0].rows.assign(11, row({1, 2, 3, 4, 5}));
    setGenerated(s.sim, std::vector<std::vector<int>>(7, {1, 2, 3, 4, 5}));
    EXPECT_EQ(s.sim.searchPass(), 0);
    for (int k = 2; k <= 6; ++k)
      for (const auto& r : s.sim.lists[k].rows) EXPECT_EQ(r.num[0], 0);
    s.sim.boxes.strides = QStringLiteral("1");
    EXPECT_EQ(s.sim.searchPass(), 0);
    EXPECT_EQ(s.sim.lists[6].rows.back().sub[0], "000000001");
  }
}

TEST(Search, SameSeedSameRun) {
  auto run = [] {
    SequenceRandom random;
    Simulator sim(simulatorVariant(1), random);
    sim.tallyPauseMs = 0;
    sim.draws = test::madeDraws(30);
    sim.rebuild();
    sim.start();
    for (int p = 0; p < 3000; ++p)
      if (sim.beginPass() == Simulator::Pass::Go) sim.searchPass();
    QStringList out;
    for (const auto& l : sim.lists)
      for (const auto& r : l.rows) out << r.text + QLatin1Char('|') + r.sub.join(QLatin1Char(','));
    return out;
  };
  const QStringList first = run();
  EXPECT_EQ(first, run());
  EXPECT_TRUE(
      std::any_of(first.begin(), first.end(), [](const QString& s) { return s.contains(QLatin1String("|00000000")); }));
}

TEST(Search, PassCountsAreWide) {
  Sim s(1);
  s.sim.PassesDrawn = 3000000000LL;
  s.sim.boxes.stop = QStringLiteral("3000000001");
  EXPECT_EQ(s.sim.beginPass(), Simulator::Pass::Stopped);
}
