#include "exposure/ui/ExposureDrawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "widgets/ReportPage.h"

namespace tovak::exposure::ui {

namespace {
QPointF mm(double x, double y) { return {x * TwipsPerMm, y * TwipsPerMm}; }

constexpr double FrameLeftMm = 7, FrameTopMm = 20, FrameRightMm = 197, FrameBottomMm = 280;

// Text whose ideographs' em box starts at (x, y) twips: the baseline 0.88 em below y, so a
// font with a tall ascent does not push a heading's ink down onto the frame.
void textAt(QPainter& p, double x, double y, const QString& text) {
  const double em = p.font().pixelSize();  // page fonts are sized in twips
  p.drawText(QPointF(x, y + 0.88 * em), text);
}

// The heading font, made smaller where an entry would run into the next column or the frame.
QFont entryFont(QPainter& p, const ExposurePage& page) {
  QFont f = p.font();
  std::vector<double> lefts;
  for (const PlacedLine& l : page.lines) lefts.push_back(l.xMm);
  std::sort(lefts.begin(), lefts.end());
  auto roomOf = [&](double x) {
    const auto next = std::upper_bound(lefts.begin(), lefts.end(), x);
    return ((next == lefts.end() ? FrameRightMm : *next) - x - 1) * TwipsPerMm;
  };
  for (int size = f.pixelSize(); size > 80; size -= 10) {  // half a point a step
    f.setPixelSize(size);
    const QFontMetricsF fm(f, p.device());
    const bool fits = std::all_of(page.lines.begin(), page.lines.end(),
                                  [&](const PlacedLine& l) { return fm.horizontalAdvance(l.text) <= roomOf(l.xMm); });
    if (fits) break;
  }
  return f;
}
}  // namespace

void drawFrame(QPainter& p, double left, double top, double right, double bottom) {
  const QColor ink = p.pen().color();
  p.fillRect(QRectF(mm(left, top), mm(right, top + 0.5)), ink);
  p.fillRect(QRectF(mm(left, bottom), mm(right, bottom + 0.5)), ink);
  p.fillRect(QRectF(mm(left, top), mm(left + 0.5, bottom)), ink);
  p.fillRect(QRectF(mm(right, top), mm(right + 0.5, bottom)), ink);
}

void drawExposurePage(QPainter& p, const PageHeadings& h, const ExposurePage& page) {
  p.setPen(Qt::black);
  p.setFont(widgets::ReportPage::twipsFont(QString(), 14));
  textAt(p, 4440, 240, h.title);
  textAt(p, 7320, 120, h.printTime);
  textAt(p, 9360, 840, h.pageNumber);
  textAt(p, 7320, 480, QStringLiteral("如有錯誤,請訂正回傳:"));
  textAt(p, 120, 120, h.period);
  textAt(p, 120, 480, h.drawDate);
  drawFrame(p, FrameLeftMm, FrameTopMm, FrameRightMm, FrameBottomMm);
  const QFont headings = p.font();
  p.setFont(entryFont(p, page));
  for (const PlacedLine& l : page.lines) textAt(p, l.xMm * TwipsPerMm, l.yMm * TwipsPerMm, l.text);
  p.setFont(headings);
  textAt(p, 8640, 15480, pageTotalText(page.total));
}

void drawSingleNumberPage(QPainter& p, const std::vector<PrintedLine>& lines, int page) {
  p.setPen(Qt::black);
  drawFrame(p, 7, 20, 187, 270);
  p.setFont(widgets::ReportPage::twipsFont(QStringLiteral("細明體"), 12));
  for (const PrintedLine& l : lines)
    if (l.page == page) textAt(p, l.xTwips, l.yTwips, l.text);
}

}  // namespace tovak::exposure::ui
