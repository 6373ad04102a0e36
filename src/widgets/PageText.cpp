/*
 * Fits a page's text into a room by laying it out at falling font sizes until it fits. Fitting
 * works in twips, with the font's pixel size holding twips, so a twip-scaled painter can use the
 * result as it stands, while a label needs points and pixels. The heading of later sheets is
 * packed into lines, fitted the same way and handed to the page as a drawing callback. Cell
 * wrapping works in screen pixels and takes page metrics just to space its lines.
 */
#include "widgets/PageText.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::widgets {

namespace {

constexpr int HalfPoint = 10;  // twips

// The text laid out as the painter and the page's labels wrap it (at word boundaries; between
// ideographs anywhere) in lines no wider than width: its size, the widest line's width.
QSizeF wrappedSize(const QFont& font, const QString& text, double width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QSizeF size;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    size.setWidth(std::max(size.width(), line.naturalTextWidth()));
    size.setHeight(size.height() + line.height());
  }
  layout.endLayout();
  return size;
}

}  // namespace

FittedText fitPageText(const QString& family, double points, const QString& text, const std::vector<TextRoom>& rooms,
                       bool bold) {
  QFont face(family);
  face.setBold(bold);
  const int largest = qRound(points * 20);
  const int floor = qRound(PageTextFloorPoints * 20);
  FittedText best{text, face, {}};
  bool found = false;
  for (const TextRoom& room : rooms) {
    // Once a room has fitted, later rooms are tried only at larger sizes, so a tie keeps the
    // earlier room. At 12 points sizes run from 240 down to 140; after a fit at 200, the next room
    // stops after 210.
    for (int size = largest; size >= floor && (!found || size > best.font.pixelSize()); size -= HalfPoint) {
      face.setPixelSize(size);
      const QSizeF need = wrappedSize(face, text, room.twips.width());
      // Word wrapping does not split a long word, so a line can come out wider than the room and
      // the width needs its own check.
      if (need.width() > room.twips.width() || need.height() > room.twips.height()) continue;
      best = {text, face, room};
      found = true;
      break;
    }
  }
  // This also catches a requested size below the floor: 6 points gives 120 against 140, the loop
  // never runs, and the text is set at 7 points.
  if (!found && !rooms.empty()) {
    // At the floor the text goes on below the room: nothing of it is cut.
    face.setPixelSize(floor);
    TextRoom room = rooms.back();
    room.twips.setHeight(qCeil(wrappedSize(face, text, room.twips.width()).height()));
    room.align = (room.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    best = {text, face, room};
  }
  return best;
}

FittedText fitPageText(const QString& family, double points, const QString& text, const QRect& twips,
                       Qt::Alignment align) {
  return fitPageText(family, points, text, std::vector<TextRoom>{{twips, align}});
}

void drawPageText(QPainter& p, const FittedText& fitted) {
  p.setFont(fitted.font);
  p.drawText(fitted.room.twips, int(fitted.room.align) | Qt::TextWordWrap | Qt::TextDontClip, fitted.text);
}

CellDrawing wrappedCellText(const QFont& font, const QString& text, int width) {
  // A font sized in pixels reports no point size, so it is converted at 96 dots an inch: 16 pixels
  // give 12 points, or 240 twips.
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96;
  QFont page = font;
  page.setPixelSize(qRound(points * 20));  // in twips, as the page's own texts are set
  const QFontMetricsF onPage(page), onScreen(font);
  const double pitch = std::max(onScreen.height(), onPage.lineSpacing() / TwipsPerPixel);
  const double ascent = std::max(onScreen.ascent(), onPage.ascent() / TwipsPerPixel);
  CellDrawing drawing{font, {}, {}};
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
    line.setLineWidth(width);
    // Line n is placed at ascent + n * pitch: with an ascent of 12 and a pitch of 16, at 12, 28
    // and 44.
    drawing.steps.push_back(
        {{}, {}, QPointF(0, ascent + lines * pitch), text.mid(line.textStart(), line.textLength())});
  }
  layout.endLayout();
  drawing.size = QSize(width, qCeil(lines * pitch));
  return drawing;
}

void showPageText(QLabel& label, const FittedText& fitted) {
  QFont f = label.font();
  f.setPointSizeF(fitted.points());
  label.setFont(f);
  label.setAlignment(fitted.room.align);
  label.setWordWrap(true);
  const QRect& r = fitted.room.twips;
  label.setGeometry(twipsRect(r.x(), r.y(), r.width(), r.height()));
  label.setText(fitted.text);
}

void headLaterSheets(ReportPage& page, const QString& family, double points, const QStringList& parts,
                     const QRect& twips) {
  const QFontMetricsF metrics(ReportPage::twipsFont(family, points));
  const QString gap = QStringLiteral("    ");
  QString text, line;
  for (const QString& part : parts) {
    if (part.isEmpty()) continue;
    const QString longer = line.isEmpty() ? part : line + gap + part;
    // Widths are measured at the requested size. A part too wide by itself still gets a line here,
    // and the fitting below shrinks or wraps it.
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > twips.width()) {
      text += line + QChar(QChar::LineSeparator);
      line = part;
    } else {
      line = longer;
    }
  }
  text += line;
  if (text.isEmpty()) {
    page.setSheetHeading(0, {});
    return;
  }
  const FittedText fitted = fitPageText(family, points, text, twips);
  // The height comes from the fitted room, which may have grown at the floor size, plus a 60 twip
  // gap. The callback holds its own copy of the fitted text because it runs after this function
  // has returned.
  page.setSheetHeading(fitted.room.twips.bottom() + 60, [fitted](QPainter& p) {
    p.setPen(Qt::black);
    drawPageText(p, fitted);
  });
}

}  // namespace tovak::widgets
