/*
 * Turns the window's outer width and height into the places of the bet entry screen, using fixed
 * shares and offsets. The panel's size comes first, because the tab, the buttons, the side lists
 * and the grid are placed from it. Nothing is clamped here, so a small window can give negative
 * sizes.
 */
#include "betting/EntryLayout.h"

#include <cmath>

namespace tovak::betting {
namespace {
int near(double v) { return static_cast<int>(std::lround(v)); }
int whole(double v) { return static_cast<int>(std::floor(v)); }
}  // namespace

EntryLayout computeEntryLayout(int W, int H) {
  EntryLayout l;
  const double panelW = 0.625 * W, panelH = 0.513 * H;
  l.panelWidth = near(panelW);
  l.panelHeight = near(panelH);
  // Measured back from the panel's right edge: with W = 16000 the panel is 10000 wide and the
  // lefts are 8800, 7500 and 6200.
  l.buttonLefts = {near(panelW - 1200), near(panelW - 2500), near(panelW - 3800)};
  const double tabW = panelW - 300;
  l.tabWidth = near(tabW);
  l.amountFrameLeft = near(panelW - 4400);
  l.helpWidth = near(tabW - 4200);
  l.betTextWidth = near(0.5257 * W);
  l.betTextHeight = near(0.044 * H);
  const double sideW = 0.164 * W;
  l.sideWidth = near(sideW);
  const double listH = 0.3107 * H;
  l.listHeight = near(listH);
  l.listColumns = {near(0.2162 * sideW), near(0.5027 * sideW), near(0.1459 * sideW)};
  l.customerLeft = near(panelW + 200);
  l.upperLeft = near(sideW + panelW + 500);
  l.frameTop = near(PartyListTop + listH + 100);
  l.frameHeight = near(0.204 * H);
  l.gridWidth = W - 500;
  const double gridTop = PanelTop + panelH;
  l.gridTop = near(gridTop);
  // The grid ends 2500 above the bottom of the window, wherever its top falls.
  l.gridHeight = near(H - 2500 - gridTop);
  static constexpr std::array<double, 10> shares{0.1094, 0.0365, 0.0884, 0.0264, 0.3528,
                                                 0.0729, 0.0729, 0.0729, 0.0729, 0.0729};
  // The shares add up to 0.978, so about 2% of the grid's width stays uncovered by these columns.
  for (size_t i = 0; i < shares.size(); ++i) l.gridColumns[i] = near(shares[i] * l.gridWidth);
  const double searchW = W / 7.0;
  l.searchWidth = near(searchW);
  l.searchFont = whole(searchW / 100);
  l.searchColumnWidth = whole(searchW / 5 * 4);
  // Fonts round down: W = 15000 gives 11 here (11.25) and 15 for the bet text.
  l.listFont = whole(W / 1000.0 / 4 * 3);
  l.betTextFont = whole(W / 1000.0);
  return l;
}

}  // namespace tovak::betting
