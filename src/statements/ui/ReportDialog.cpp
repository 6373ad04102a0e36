#include "statements/ui/ReportDialog.h"

#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {

using widgets::TwipsPerPixel;

void ReportDialog::reject() {
  if (!busy_) QDialog::reject();
}

void ReportDialog::addCommands(std::initializer_list<QWidget*> commands) {
  for (QWidget* w : commands) commands_.emplace_back(w);
}

ReportDialog::Busy::Busy(ReportDialog& screen) : screen_(screen), outer_(!screen.busy_) {
  if (!outer_) return;
  screen_.busy_ = true;
  for (const auto& w : screen_.commands_) {
    enabled_.push_back(w && w->isEnabled());
    if (w) w->setEnabled(false);
  }
}

ReportDialog::Busy::~Busy() {
  if (!outer_) return;
  for (size_t i = 0; i < screen_.commands_.size() && i < enabled_.size(); ++i)
    if (screen_.commands_[i]) screen_.commands_[i]->setEnabled(enabled_[i]);
  screen_.busy_ = false;
}

Status printPageSheets(widgets::PrintJob& job, widgets::ReportPage& page,
                       const widgets::FlexGrid& grid, int sheetTwips) {
  const int pageHeight = page.sizeTwips().height();
  int top = 0;
  while (true) {
    if (Status s = job.PrintPictureBox(page, 0, -top); !s) return s;
    if (top + sheetTwips >= pageHeight) return {};
    // The next sheet starts at the first row that does not end on this one.
    int next = top + sheetTwips;
    int rowTop = grid.y() * TwipsPerPixel;
    for (int r = 0; r < grid.Rows(); ++r) {
      const int rowBottom = rowTop + grid.rowHeight(r) * TwipsPerPixel;
      if (rowBottom > top + sheetTwips) {
        if (rowTop > top) next = rowTop;
        break;
      }
      rowTop = rowBottom;
    }
    top = next;
  }
}

void fitPageToGrid(widgets::ReportPage& page, const widgets::FlexGrid& grid, int widthTwips,
                   int sheetTwips) {
  const int bottom = (grid.y() + grid.height()) * TwipsPerPixel;
  page.setSizeTwips(widthTwips, std::max(sheetTwips, bottom));
}

void fitGridHeight(widgets::FlexGrid& grid, int marginTwips) {
  grid.resize(grid.width(), grid.contentSize().height() + widgets::px(marginTwips));
}

Status reportBatchFailures(QWidget* parent, const QStringList& failed) {
  if (failed.isEmpty()) return {};
  const Error e{QStringLiteral("下列頁面無法列印或儲存:\n") + failed.join(QLatin1Char('\n'))};
  widgets::showError(parent, e);
  return e;
}

}  // namespace tovak::statements::ui
