#pragma once
#include <vector>

#include "draws/Draws.h"

namespace tovak::widgets {
class FlexGrid;
}

namespace tovak::draws::ui {

// The list of a game's draws: column c shows table position c - 1, the numbers green,
// the special number yellow; the 6-ball columns only for 6-ball games, the customer
// columns only on the server profile.
void fillDrawGrid(widgets::FlexGrid& grid, const std::vector<Draw>& draws, GameKind game, bool server);

}  // namespace tovak::draws::ui
