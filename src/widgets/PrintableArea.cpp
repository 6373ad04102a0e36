#include "widgets/PrintableArea.h"

#include <QPrinter>

namespace tovak::widgets {

namespace {
constexpr double kPdfMarginPoints = 5 / 25.4 * 72;
}

QRectF printableArea(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF paper = layout.fullRect(QPageLayout::Point);
  const QRectF printable = layout.paintRect(QPageLayout::Point);
  QRectF area = printable;
  if (printer.outputFormat() == QPrinter::PdfFormat)
    area &= paper.adjusted(kPdfMarginPoints, kPdfMarginPoints, -kPdfMarginPoints, -kPdfMarginPoints);
  // The painter's origin is the paper's corner on a full-page printer, else the printable area's.
  return area.translated(printer.fullPage() ? QPointF() : -printable.topLeft());
}

}  // namespace tovak::widgets
