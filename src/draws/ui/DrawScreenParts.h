#pragma once
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <vector>

#include "draws/Draws.h"

class QGroupBox;
class QRadioButton;
class QWidget;

namespace tovak::widgets {
class FlexGrid;
}

namespace tovak::draws::ui {

// The game switch of the draw screens: the red frame "輸入種類" with "539", "天天樂",
// "大樂透" and "六合", each button size big, pitch apart from (left, top) in the frame.
struct GameSwitch {
  QGroupBox* frame = nullptr;
  std::array<QRadioButton*, 4> options{};
};
GameSwitch makeGameSwitch(QWidget* parent, const QRect& frame, int left, int top, int pitch,
                          const QSize& size, std::function<void(int)> onClick);

// The list of a game's draws: column c shows table position c - 1, the numbers green,
// the special number yellow; the 6-ball columns only for 6-ball games, the customer
// columns only on the server profile.
void fillDrawGrid(widgets::FlexGrid& grid, const std::vector<Draw>& draws, GameKind game,
                  bool server);

}  // namespace tovak::draws::ui
