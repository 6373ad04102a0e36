// Tab "匯總查詢": the summary per party of a draw and the pairing check of the two sides.
#include "prizecheck/ui/frm對獎.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "core/ProgressPace.h"
#include "prizecheck/DrawBalls.h"
#include "prizecheck/PairingCheck.h"
#include "prizecheck/ResultViews.h"
#include "prizecheck/ui/BallPictures.h"
#include "prizecheck/ui/frm對獎Parts.h"
#include "db/ReadFailure.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/MessageBoxes.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

namespace tovak::prizecheck::ui {

using widgets::FlexGrid;
using widgets::twipsRect;

// Stacks two views in one area. The totals and summary grids show from the start, while
// VSFlexGrid13 and VSFlexGrid14 lie over them, hidden until Command9_Click shows them and
// hidePairingCheck puts them away again.
void frm對獎::buildSummaryTab(QWidget* tab) {
  DataGrid5 = new FlexGrid(tab);
  DataGrid5->setGeometry(twipsRect(120, 120, 2400, 8400));
  // With no fixed column, the period itself stands in column 0, which is where the handlers of
  // this tab read it.
  DataGrid5->setFixedCols(0);
  putGrid(DataGrid5, summaryPeriodFill(Rows{}));
  Label1[2] = new QLabel(QStringLiteral("開獎號碼:"), tab);
  Label1[2]->setGeometry(twipsRect(2640 + 240, 780, 1080, 300));
  for (int i = 0; i < 7; ++i) {
    auto* box = new QLabel(tab);
    box->setScaledContents(true);
    // Six balls stand 480 twips apart and the seventh is set off behind the plus sign: the sixth
    // starts at 2640 + 1320 + 5 * 480 = 6360 and ends at 6780, the sign starts at 6840, the
    // seventh ball at 7080.
    box->setGeometry(twipsRect(2640 + (i < 6 ? 1320 + i * 480 : 4440), 660, 420, 420));
    Image2[static_cast<size_t>(i)] = box;
  }
  Label4 = new QLabel(QStringLiteral("+"), tab);
  Label4->setGeometry(twipsRect(2640 + 4200, 780, 240, 300));
  Label3[0] = new QLabel(QStringLiteral("下注碰數"), tab);
  Label3[0]->setStyleSheet(colourStyle("color", kDarkGreen) + QStringLiteral(" font-size: 24pt; font-family: 標楷體;"));
  Label3[0]->setGeometry(twipsRect(2640 + 2900, 1100, 4000, 600));
  Label3[1] = new QLabel(QStringLiteral("中獎碰數"), tab);
  Label3[1]->setStyleSheet(colourStyle("color", kRed) + QStringLiteral(" font-size: 24pt; font-family: 標楷體;"));
  Label3[1]->setGeometry(twipsRect(2640 + 8900, 1100, 4000, 600));
  VSFlexGrid3 = new FlexGrid(tab);
  VSFlexGrid3->setGeometry(twipsRect(2640, 1700, 14055, 1700));
  putGrid(VSFlexGrid3, summaryTotalsFill());
  VSFlexGrid4 = new FlexGrid(tab);
  VSFlexGrid4->setGeometry(twipsRect(2640, 3480, 14055, 5100));
  putGrid(VSFlexGrid4, summaryFill(Rows{}));
  VSFlexGrid13 = new FlexGrid(tab);
  VSFlexGrid13->setGeometry(twipsRect(2640, 1320, 14055, 4575));
  VSFlexGrid14 = new FlexGrid(tab);
  VSFlexGrid14->setGeometry(twipsRect(2640, 5640, 14055, 3375));
  VSFlexGrid13->hide();
  VSFlexGrid14->hide();
}

// Draws the balls of the period chosen in DataGrid5 and moves the draw list of the query tab to
// the same draw.
void frm對獎::ShowSummaryDrawBalls() {
  const DrawBalls balls = summaryDrawBalls(draws_, chosenText(DataGrid5, 0).value_or(QString()), game());
  for (size_t i = 0; i < 7; ++i) Image2[i]->setPixmap(ballPicture(balls.pictures[i]));
  if (balls.specialTooltip) Image2[6]->setToolTip(*balls.specialTooltip);
  // drawRow counts from 0 without the heading, so draw 0 is grid row 1; a negative value means
  // there is no row to move to.
  if (balls.drawRow >= 0) makeCurrent(VSFlexGrid7, balls.drawRow + 1);
}

// Replaces the summary and the period and game it belongs to together, and only after a good read.
// On failure all three still describe the figures on screen, which OnSummaryPeriodChosen needs to
// find its way back.
bool frm對獎::loadSummary(const QString& period) {
  auto rows = readSummary(main_, game(), period);
  if (!rows) {
    widgets::showError(this, db::readFailure(rows.error(), QStringLiteral("匯總資料")));
    return false;
  }
  summary_ = *rows;
  summaryPeriod_ = period;
  summaryGame_ = game();
  return true;
}

void frm對獎::hidePairingCheck() {
  VSFlexGrid13->hide();
  VSFlexGrid14->hide();
  Text4->clear();
  ProgressBar2->setValue(ProgressBar2->minimum());
}

// Ends in one of three ways: the summary already held is kept, a new one is read and shown, or a
// failed read puts the list back on the old period. The two buttons are hidden meanwhile and
// return on every path.
void frm對獎::OnSummaryPeriodChosen() {
  Command7->hide();
  Command12->hide();
  currentGame_ = game();
  const QString period = chosenText(DataGrid5, 0).value_or(QString());
  // The game is compared as well as the period, since the same period text may stand for a draw of
  // another game.
  if (listsOnly_ && summaryGame_ == game() && summaryPeriod_ == period) {
    hidePairingCheck();
    ShowSummaryDrawBalls();
  } else if (loadSummary(period)) {
    // The pairing grids go only after the read succeeded, so a failed one leaves them as they
    // were. The two fills below work from summary_ and must follow loadSummary.
    hidePairingCheck();
    FillSummaryTotals();
    FormatSummaryGrid();
    ShowSummaryDrawBalls();
  } else {
    // The period list goes back to the period whose figures stay shown.
    for (int r = 1; r < DataGrid5->Rows(); ++r)
      if (DataGrid5->TextMatrix(r, 0) == summaryPeriod_) makeCurrent(DataGrid5, r);
  }
  Command7->show();
  Command12->show();
}

void frm對獎::FillSummaryTotals() {
  // The namespace is needed: the bare name would find this method instead of the function that
  // adds up the rows.
  const auto totals = prizecheck::FillSummaryTotals(summary_);
  putGrid(VSFlexGrid3, summaryTotalsFill(&totals, !summary_.empty()));
  // Five rows of 300 twips take 1500 of the grid's 1700.
  for (int r = 0; r < 5; ++r) VSFlexGrid3->setRowHeightTwips(r, 300);
}

void frm對獎::FormatSummaryGrid() {
  putGrid(VSFlexGrid4, summaryFill(summary_));
  // A long name (and a heading) wraps in a taller row rather than being cut.
  VSFlexGrid4->autoSizeRows(1, VSFlexGrid4->Cols() - 1, 240);
  makeCurrent(VSFlexGrid4, 1);
}

// Runs the pairing check on the calling thread and handles waiting events between steps, so a
// second click can arrive before the first has ended; the flag turns it away.
void frm對獎::Command9_Click() {
  if (pairingRunning_) return;
  pairingRunning_ = true;
  Command9->setEnabled(false);
  VSFlexGrid13->show();
  VSFlexGrid14->show();
  VSFlexGrid13->raise();
  // The order matters where the two grids overlap: VSFlexGrid13 reaches down to 1320 + 4575 = 5895
  // and VSFlexGrid14 starts at 5640, so the one raised last covers those 255 twips.
  VSFlexGrid14->raise();
  const std::optional<QString> period = chosenText(DataGrid5, 0);
  if (period) {
    ProgressBar2->setValue(0);
    ProgressPace pace;
    // Each step is noted before the pace decides whether to paint it, so the last one can be shown
    // even if it was skipped. A count still at 0 means no step came, and the bar is then left
    // alone, as a Qt range of 0 to 0 shows a busy bar.
    int lastK = 0, lastN = 0;
    const auto show = [this](int k, int n) {
      ProgressBar2->setRange(0, n);
      ProgressBar2->setValue(k);
      Text4->setText(pairingProgressText(k, n));
    };
    auto result = PairingCheck(main_, game(), *period, [&](int k, int n, const Rows&) {
      lastK = k;
      lastN = n;
      if (!pace.due(k, n)) return;
      show(k, n);
      QCoreApplication::processEvents();
    });
    // The walk's last step stays shown: where it stopped.
    if (lastN > 0) show(lastK, lastN);
    if (result) {
      putGrid(VSFlexGrid13, listFill(result->checkList));
      putGrid(VSFlexGrid14, listFill(result->twins));
      // reached is used as a grid row as it stands, without the 1 added to drawRow; at 0 there is
      // no row to bring to the top.
      if (result->reached > 0) {
        makeCurrent(VSFlexGrid13, result->reached);
        VSFlexGrid13->scrollTo(VSFlexGrid13->model().index(result->reached, 0), QAbstractItemView::PositionAtTop);
      }
    }
  }
  pairingRunning_ = false;
  // The tab may have changed while events were handled, so the button comes back only if this tab,
  // index 2, is in front.
  Command9->setEnabled(SSTab1->currentIndex() == 2);
}

}  // namespace tovak::prizecheck::ui
