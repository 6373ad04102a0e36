#pragma once
#include <array>

namespace tovak::betting {

// Places of the bet entry screen for a window of outer size W x H twips. A negative width
// or height is one the control refuses: it keeps its previous value.
struct EntryLayout {
  int panelWidth = 0, panelHeight = 0;                         // Frame7
  std::array<int, 3> buttonLefts{};                            // Command11, Command15, Command10
  int tabWidth = 0;                                            // SSTab1
  int amountFrameLeft = 0;                                     // the seven amount frames
  int helpWidth = 0;                                           // the seven help boxes
  int betTextWidth = 0, betTextHeight = 0;                     // Text5
  int sideWidth = 0;                                           // lists and frames beside the panel
  int listHeight = 0;                                          // both party lists
  std::array<int, 3> listColumns{};                            // columns 1..3 of both party lists
  int customerLeft = 0;                                        // VSFlexGrid1, Frame14, Frame5
  int upperLeft = 0;                                           // VSFlexGrid2, Frame15, Frame6
  int frameTop = 0, frameHeight = 0;                           // Frame5, Frame6
  int gridWidth = 0, gridTop = 0, gridHeight = 0;              // VSFlexGrid3
  std::array<int, 10> gridColumns{};                           // columns 1..10 of VSFlexGrid3
  int searchWidth = 0, searchFont = 0, searchColumnWidth = 0;  // ListView4, ListView5
  int listFont = 0;                                            // the three grids
  int betTextFont = 0;                                         // Text5
};

// Designed places the layout reads.
inline constexpr int PanelLeft = 120, PanelTop = 960, PartyListTop = 480;

EntryLayout computeEntryLayout(int W, int H);

}  // namespace tovak::betting
