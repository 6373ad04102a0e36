#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

#include "widgets/FlexGrid.h"

class QLabel;
class QPainter;

namespace tovak::widgets {

class ReportPage;

// A text of a printed page (a party's name) set into the room the page gives it: whole, on as
// many lines as it needs, in the largest face that fits, no smaller than the floor (7 points);
// at the floor it takes further lines rather than shrinking. Measured in twips.
struct TextRoom {
  QRect twips;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

struct FittedText {
  QString text;  // wrapped where it is drawn
  QFont font;    // twips face (pixel size = points x 20)
  TextRoom room;
  double points() const { return font.pixelSize() / 20.0; }
};

inline constexpr double PageTextFloorPoints = 7;

// The rooms are tried in turn; the one that gives the largest face is taken (the first among
// equals). A text too long for every room at the floor goes on below the last room's lines.
FittedText fitPageText(const QString& family, double points, const QString& text, const std::vector<TextRoom>& rooms,
                       bool bold = false);
// The same with the room given as one place.
FittedText fitPageText(const QString& family, double points, const QString& text, const QRect& twips,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);

// Draws it where it was fitted; the painter's unit is the twip.
void drawPageText(QPainter& twips, const FittedText& fitted);
// A label of a page takes it: its place, lines and face (in points, as the page's labels are drawn).
void showPageText(QLabel& label, const FittedText& fitted);

// Every sheet of the page after its first begins with the parts (whose rows the sheet holds: the
// party or the report, the draw or the date, the page) on one line or more, fitted into the room
// as above; a part goes on whole to the next line where the line has no room for it. No parts: none.
void headLaterSheets(ReportPage& page, const QString& family, double points, const QStringList& parts,
                     const QRect& twips);

// A text wrapped (between ideographs anywhere) into a grid's cell `width` pixels wide, in the
// grid's face, its lines as far apart as a page sets that face: its full line height at the
// page's resolution (a face's screen metrics can put lines closer than its characters are tall).
// Drawn from the cell's top left; its size is the room it needs.
CellDrawing wrappedCellText(const QFont& font, const QString& text, int width);

}  // namespace tovak::widgets
