/*
 * Draws one rate page in twips on an A4 sheet and runs it through a print job, stopping at the
 * first failed step.
 */
#include "masterdata/ui/RatePrinting.h"

#include <QPainter>
#include <QPrinter>

#include "widgets/ReportPage.h"
#include "widgets/RuledTables.h"

namespace tovak::masterdata::ui {

Status printRatePage(QWidget* screen, const PrintPage& page, const widgets::RuledLayout& layout, const QString& report,
                     const QString& dataFolder, const QString& pdfPath) {
  const int shortSide = 11906, longSide = 16838;  // A4 in twips
  // Landscape swaps the sides, giving 16838 wide by 11906 high.
  widgets::ReportPage sheet(nullptr, page.landscape ? longSide : shortSide, page.landscape ? shortSide : longSide);
  sheet.setDrawing([&page, &layout](QPainter& p) {
    widgets::DRBOX(p, layout);
    for (const PrintText& t : page.texts) {
      p.setFont(widgets::ReportPage::twipsFont(page.font, t.points, t.bold));
      // Only the top left corner of this rectangle places the text; TextDontClip lets longer text
      // run past it.
      p.drawText(QRectF(t.x, t.y, 20000, 2000), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, t.text);
    }
  });
  auto printer = widgets::makeReportPrinter({report}, dataFolder, pdfPath);
  printer->setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  widgets::PrintJob job(*printer, screen);
  if (auto s = job.printPage(sheet); !s) return s;
  return job.finish();
}

}  // namespace tovak::masterdata::ui
