// Tab "匯總查詢": the summary per party of a draw and the pairing check of the two sides.
#include "prizecheck/ui/frm對獎.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "app/AppContext.h"
#include "prizecheck/DrawBalls.h"
#include "prizecheck/PairingCheck.h"
#include "prizecheck/ResultViews.h"
#include "prizecheck/ui/BallPictures.h"
#include "prizecheck/ui/frm對獎Parts.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"

namespace tovak::prizecheck::ui {

using widgets::FlexGrid;
using widgets::twipsRect;

void frm對獎::buildSummaryTab(QWidget* tab) {
  DataGrid5 = new FlexGrid(tab);
  DataGrid5->setGeometry(twipsRect(120, 120, 2400, 8400));
  DataGrid5->setFixedCols(0);
  resetGrid(DataGrid5, {"期別", "開獎日期", "單量"});
  Label1[2] = new QLabel(QStringLiteral("開獎號碼:"), tab);
  Label1[2]->setGeometry(twipsRect(2640 + 240, 780, 1080, 300));
  for (int i = 0; i < 7; ++i) {
    auto* box = new QLabel(tab);
    box->setScaledContents(true);
    box->setGeometry(twipsRect(2640 + (i < 6 ? 1320 + i * 480 : 4440), 660, 420, 420));
    Image2[static_cast<size_t>(i)] = box;
  }
  Label4 = new QLabel(QStringLiteral("+"), tab);
  Label4->setGeometry(twipsRect(2640 + 4200, 780, 240, 300));
  Label3[0] = new QLabel(QStringLiteral("下注碰數"), tab);
  Label3[0]->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-size: 24pt; font-family: 標楷體;"));
  Label3[0]->setGeometry(twipsRect(2640 + 2900, 1100, 4000, 600));
  Label3[1] = new QLabel(QStringLiteral("中獎碰數"), tab);
  Label3[1]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-size: 24pt; font-family: 標楷體;"));
  Label3[1]->setGeometry(twipsRect(2640 + 8900, 1100, 4000, 600));
  VSFlexGrid3 = new FlexGrid(tab);
  VSFlexGrid3->setGeometry(twipsRect(2640, 1700, 14055, 1700));
  resetGrid(VSFlexGrid3, QStringList{QString(), QString()} + kindCaptions() + kindCaptions());
  VSFlexGrid3->setColWidthTwips(0, 300);
  VSFlexGrid3->setColWidthTwips(1, 1395);
  for (int c = 2; c < 22; ++c) VSFlexGrid3->setColWidthTwips(c, 600);
  VSFlexGrid4 = new FlexGrid(tab);
  VSFlexGrid4->setGeometry(twipsRect(2640, 3480, 14055, 5100));
  resetGrid(VSFlexGrid4, QStringList{QString(), "編號", "姓名", "類型", "頁"} + kindCaptions() + kindCaptions() +
                             QStringList{QString(), QString(), QString()});
  VSFlexGrid13 = new FlexGrid(tab);
  VSFlexGrid13->setGeometry(twipsRect(2640, 1320, 14055, 4575));
  VSFlexGrid14 = new FlexGrid(tab);
  VSFlexGrid14->setGeometry(twipsRect(2640, 5640, 14055, 3375));
  VSFlexGrid13->hide();
  VSFlexGrid14->hide();
}

void frm對獎::ShowSummaryDrawBalls() {
  const DrawBalls balls = summaryDrawBalls(draws_, chosenText(DataGrid5, 0).value_or(QString()), game());
  for (size_t i = 0; i < 7; ++i) Image2[i]->setPixmap(ballPicture(balls.pictures[i]));
  if (balls.specialTooltip) Image2[6]->setToolTip(*balls.specialTooltip);
  if (balls.drawRow >= 0) makeCurrent(VSFlexGrid7, balls.drawRow + 1);
}

void frm對獎::loadSummary(const QString& period) {
  auto rows = readSummary(*ctx_.main, game(), period);
  if (!rows) return;
  summary_ = *rows;
  VSFlexGrid4->clearSpans();
  VSFlexGrid4->setRows(1);
  VSFlexGrid4->setRows(summary_.count() + 1);
  for (int r = 0; r < summary_.count(); ++r)
    for (int c = 0; c < 27; ++c)
      VSFlexGrid4->setTextMatrix(r + 1, c + 1, cellText(summary_.values[static_cast<size_t>(r)].value(c)));
  VSFlexGrid4->setColWidthTwips(0, 300);
  VSFlexGrid4->setColWidthTwips(1, 705);
  VSFlexGrid4->setColWidthTwips(2, 1095);
  VSFlexGrid4->setColWidthTwips(3, 960);
  VSFlexGrid4->setColWidthTwips(4, 300);
  for (int c = 5; c <= 24; ++c) VSFlexGrid4->setColWidthTwips(c, 600);
  for (int c : {1, 3, 25, 26, 27}) VSFlexGrid4->setColumnHidden(c, true);
}

void frm對獎::OnSummaryPeriodChosen() {
  Command7->hide();
  Command12->hide();
  ctx_.CurrentGame = game();
  loadSummary(chosenText(DataGrid5, 0).value_or(QString()));
  FillSummaryTotals();
  FormatSummaryGrid();
  ShowSummaryDrawBalls();
  Command7->show();
  Command12->show();
}

void frm對獎::FillSummaryTotals() {
  const auto totals = prizecheck::FillSummaryTotals(summary_);
  VSFlexGrid3->setRows(1);
  VSFlexGrid3->setRows(5);
  for (int r = 0; r < 5; ++r) VSFlexGrid3->setRowHeightTwips(r, 300);
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c < 22; ++c)
      VSFlexGrid3->setTextMatrix(r + 1, c, totals[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  if (summary_.empty()) return;
  for (int r = 1; r <= 4; ++r) {
    VSFlexGrid3->setCellBackColor(r, 1, widgets::vbColor(0xFFC0C0));
    for (int c = 2; c < 22; ++c) VSFlexGrid3->setCellBackColor(r, c, widgets::vbColor(c <= 11 ? 0xC0FFFF : 0xFFFFC0));
  }
}

void frm對獎::FormatSummaryGrid() {
  FlexGrid* g = VSFlexGrid4;
  for (int r = 1; r < g->Rows(); ++r) {
    const SummaryRowColours colours = summaryRowColours(g->TextMatrix(r, 3), r);
    for (int c = 1; c <= 4; ++c) g->setCellBackColor(r, c, widgets::vbColor(colours.key));
    for (int c = 5; c <= 14; ++c) g->setCellBackColor(r, c, widgets::vbColor(colours.bet));
    for (int c = 15; c <= 24; ++c) g->setCellBackColor(r, c, widgets::vbColor(colours.won));
  }
  for (int r = 1; r < g->Rows(); ++r)
    for (int c = 3; c < g->Cols(); ++c)
      if (g->TextMatrix(r, c) == QStringLiteral("0")) g->setTextMatrix(r, c, QString());
  g->clearSpans();
  mergeEqual(g, 2);
  g->resizeRowsToContents();
  makeCurrent(g, 1);
}

void frm對獎::Command9_Click() {
  if (pairingRunning_) return;
  pairingRunning_ = true;
  Command9->setEnabled(false);
  VSFlexGrid13->show();
  VSFlexGrid14->show();
  VSFlexGrid13->raise();
  VSFlexGrid14->raise();
  const std::optional<QString> period = chosenText(DataGrid5, 0);
  if (period) {
    ProgressBar2->setValue(0);
    auto result = PairingCheck(*ctx_.main, game(), *period, [this](int k, int n, const Rows&) {
      ProgressBar2->setRange(0, n);
      ProgressBar2->setValue(k);
      Text4->setText(pairingProgressText(k, n));
      QCoreApplication::processEvents();
    });
    if (result) {
      showRows(VSFlexGrid13, result->checkList);
      showRows(VSFlexGrid14, result->twins);
      if (result->reached > 0) {
        makeCurrent(VSFlexGrid13, result->reached);
        VSFlexGrid13->scrollTo(VSFlexGrid13->model().index(result->reached, 0), QAbstractItemView::PositionAtTop);
      }
    }
  }
  pairingRunning_ = false;
  Command9->setEnabled(SSTab1->currentIndex() == 2);
}

}  // namespace tovak::prizecheck::ui
