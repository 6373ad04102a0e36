#pragma once
#include <QList>

#include <array>

#include "tools/Draws.h"
#include "tools/SimList.h"

namespace tovak::tools {

// The seven lists of a simulator: 0 history, 1 generated draws, 2-6 frequency lists.
using SimLists = std::array<SimList, 7>;
inline constexpr int HistoryList = 0;
inline constexpr int GeneratedList = 1;

// The boxes that steer a build, already read as whole numbers: P 期數, F 往前, T 試算前,
// M the stride count (1 where there is no such box).
struct Window {
  qint64 P = 0;
  qint64 F = 0;
  qint64 T = 0;
  qint64 M = 1;
};

// Column headers and back colours of every list.
void setColumns(SimLists& lists, qint64 F);

// Simulators 1-3: five-number lists over any game's draws. The lists must have been
// emptied; rows of draws that do not exist are left out.
void BuildHistoryLists(SimLists& lists, const QList<Draw>& draws, const Window& w);
// Simulator 4 on 539 and 天天樂: as above with M = 1, and the window-end draw once more
// at the end of the history list.
void BuildHistoryListsFiveBall(SimLists& lists, const QList<Draw>& draws, const Window& w);
// Simulator 4 on 大樂透 and 六合彩: six numbers from 1 to 49 over the draws from P − 1
// before the newest; seven history rows.
void BuildHistoryListsSixBall(SimLists& lists, const QList<Draw>& draws, const Window& w);

// Simulator 4's history list after a search pass: P + 8 draws ending T draws before the
// newest, five numbers each; only the draws that exist.
void ReloadHistoryList(SimList& history, const QList<Draw>& draws, qint64 P, qint64 T);

}  // namespace tovak::tools
