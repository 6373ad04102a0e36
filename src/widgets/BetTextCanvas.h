#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

#include "core/Result.h"
#include "widgets/BetTextSlots.h"
#include "widgets/FlexGrid.h"
#include "widgets/VbColor.h"

namespace tovak::widgets {

// The hidden canvas on which a bet text is drawn character by character, with filled
// boxes behind chosen numbers, and whose image becomes the picture of a grid cell.
// Positions are twips; what is drawn stays until clear(), also when a call makes the
// canvas smaller and a later one larger again.
class BetTextCanvas {
 public:
  struct Host {
    int fontSize = 12;
    int canvasWidth = 5250;  // W
    int wrapWidth = 5250;    // M
    int slotsPerLine = 39;   // N
    QColor backColor = Qt::white;
    bool thickBox = false;  // the bet-page grid draws its boxes with a 3-pixel pen
  };

  BetTextCanvas(FlexGrid* grid, const Host& host);

  // The width (bet page) and font size may follow the screen's size between calls.
  Host& host() { return host_; }

  // Fills the image with the back colour.
  void clear();
  // Prints TXT in black at slot COU, then sets the canvas as the picture of (ROW, COL).
  Status DRTEXT(const QString& TXT, int COL, int ROW, int COU);
  // Fills the box of TXT at slot COU in FCOLOR (&H00BBGGRR), then the same cell step.
  Status DRBOX(const QString& TXT, int COL, int ROW, int COU, std::uint32_t FCOLOR);

  // TW (the width of a slot: that of "T", or the line's share where the font had to be
  // made smaller to fit) and TH in twips.
  double TW() const;
  double TH() const;
  // The canvas as last sized, as a cell gets it.
  QImage image() const;

  // One cell as the hosts draw it: clear, a box at the first occurrence of each number,
  // then the text. With redrawAfterEachBox the text is drawn again after every number
  // looked for, so no box hides a character.
  struct Mark {
    QString number;
    std::uint32_t color;
  };
  Status drawCell(int COL, int ROW, const QString& text, const std::vector<Mark>& marks,
                  bool redrawAfterEachBox = false);

 private:
  QFont font() const;
  // The wrap width's share of one slot (0 when nothing can be drawn).
  double slotShare() const;
  double twipsOfT(const QFont& f) const;
  SlotGeometry geometry() const;
  Status prepare(int COU, std::pair<int, int>& at);
  Status setCellPicture(int COL, int ROW);

  FlexGrid* grid_;
  Host host_;
  QImage backing_;
  CellDrawing drawing_;  // the same boxes and characters, for paper
  QSize size_;           // pixels
  bool thickPen_ = false;
};

}  // namespace tovak::widgets
