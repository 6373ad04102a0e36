#include "exposure/ui/ExposureDrawing.h"

#include <QPainter>

#include "widgets/ReportPage.h"

namespace tovak::exposure::ui {

namespace {
QPointF mm(double x, double y) { return {x * TwipsPerMm, y * TwipsPerMm}; }

// Text with its top-left corner at (x, y) twips.
void textAt(QPainter& p, double x, double y, const QString& text) {
  p.drawText(QRectF(x, y, 20000, 600), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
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
  drawFrame(p, 7, 20, 197, 280);
  for (const PlacedLine& l : page.lines) textAt(p, l.xMm * TwipsPerMm, l.yMm * TwipsPerMm, l.text);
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
