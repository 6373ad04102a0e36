/*
 * Blocks closing and commands while a screen's long run lets events through, and sets up the grid
 * on a report page. A derived screen registers its buttons with addCommands and holds a Busy
 * object for the length of each run. For the page, addPageGrid makes the grid once and
 * showPageGrid fills and sizes it for each build.
 */
#include "statements/ui/ReportDialog.h"

#include <QPainter>
#include <QPushButton>

#include "statements/ui/ReportGridView.h"
#include "statements/ui/StatementPageParts.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {

using widgets::TwipsPerPixel;

// Escape and the window's close button both arrive here, so ignoring the call keeps the dialog
// open during a run.
void ReportDialog::reject() {
  if (!busy_) QDialog::reject();
}

void ReportDialog::addCommands(std::initializer_list<QWidget*> commands) {
  for (QWidget* w : commands) commands_.emplace_back(w);
}

// Runs may nest: only the outermost Busy turns commands off and on again, so an inner one ending
// early does not free them.
ReportDialog::Busy::Busy(ReportDialog& screen) : screen_(screen), outer_(!screen.busy_) {
  if (!outer_) return;
  screen_.busy_ = true;
  for (const auto& w : screen_.commands_) {
    // A command already destroyed still gets an entry, which keeps both lists in step by index.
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

void drawPageLabel(QPainter& twips, int x, int y, const QString& text) {
  twips.drawText(QRect(x, y, 6000, 600), Qt::AlignLeft | Qt::AlignTop, text);
}

widgets::FlexGrid* addPageGrid(widgets::ReportPage& page, int x, int y, int widthTwips) {
  auto* grid = new widgets::FlexGrid(&page);
  grid->setObjectName(QStringLiteral("VSFlexGrid1"));
  // The height is provisional; showPageGrid replaces it once the rows are known.
  grid->setGeometry(widgets::twipsRect(x, y, widthTwips, 1000));
  grid->setFont(QFont(QStringLiteral("新細明體"), 12));
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  page.addGrid({grid, QSize(widthTwips, 0), QSize(widthTwips, 0), 0, {}});
  return grid;
}

void showPageGrid(widgets::FlexGrid& grid, const ReportGrid& cells, const std::vector<int>& widthsTwips,
                  int marginTwips) {
  showReportGrid(grid, cells);
  grid.setFixedRows(1);
  grid.setFixedCols(1);
  for (int c = 0; c < grid.Cols() && c < int(widthsTwips.size()); ++c) grid.setColWidthTwips(c, widthsTwips[size_t(c)]);
  // Measured last, because the content's height depends on the rows just filled in.
  grid.resize(grid.width(), grid.contentSize().height() + widgets::px(marginTwips));
}

Status reportBatchFailures(QWidget* parent, const QStringList& failed) {
  return reportFailures(parent, {QStringLiteral("下列頁面無法列印或儲存:")}, failed);
}

}  // namespace tovak::statements::ui
