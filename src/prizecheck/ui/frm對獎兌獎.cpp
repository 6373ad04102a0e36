// Tab "兌獎作業": the period list with its posted totals, the run of the prize check and
// the results per customer.
#include "prizecheck/ui/frm對獎.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/BetKinds.h"
#include "core/ProgressPace.h"
#include "prizecheck/DrawBalls.h"
#include "prizecheck/PeriodLists.h"
#include "prizecheck/ResultViews.h"
#include "prizecheck/ui/BallPictures.h"
#include "prizecheck/ui/frm對獎Parts.h"
#include "db/ReadFailure.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::prizecheck::ui {
namespace {

using widgets::FlexGrid;
using widgets::twipsRect;

QStringList takeHeadings() {
  QStringList out;
  for (int b = 0; b < TakeKindCount; ++b) out << QString::fromUtf8(betKindAt(b).name);
  return out;
}

Icon iconOf(MessageIcon i) {
  switch (i) {
    case MessageIcon::Information:
      return Icon::Information;
    case MessageIcon::Exclamation:
      return Icon::Exclamation;
    case MessageIcon::Stop:
      return Icon::Stop;
    case MessageIcon::None:
      break;
  }
  return Icon::None;
}

}  // namespace

void frm對獎::buildCheckTab(QWidget* tab) {
  VSFlexGrid5 = new FlexGrid(tab);
  VSFlexGrid5->setGeometry(twipsRect(120, 120, 16500, 3720));
  Label9 = new QLabel(QStringLiteral("期別:"), tab);
  Label9->setGeometry(twipsRect(13200, 4140, 1800, 300));
  Label1[0] = new QLabel(QStringLiteral("開獎號碼:"), tab);
  Label1[0]->setGeometry(twipsRect(360, 4140, 1080, 300));
  for (int i = 0; i < 7; ++i) {
    auto* box = new QLabel(tab);
    box->setScaledContents(true);
    box->setGeometry(twipsRect(i < 6 ? 1440 + i * 480 : 4560, 4020, 420, 420));
    Image1[static_cast<size_t>(i)] = box;
  }
  Label2 = new QLabel(QStringLiteral("+"), tab);
  Label2->setGeometry(twipsRect(4320, 4140, 240, 300));
  Label1[1] = new QLabel(QStringLiteral("吃單%:"), tab);
  Label1[1]->setGeometry(twipsRect(5160, 4140, 700, 300));
  ListView1 = new QTreeWidget(tab);
  ListView1->setGeometry(twipsRect(5880, 3900, 6600, 720));
  ListView1->setRootIsDecorated(false);
  ListView1->setHeaderLabels(takeHeadings());
  // All ten kinds side by side, so that no scroll bar covers the row of percentages.
  ListView1->header()->setMinimumSectionSize(1);
  ListView1->header()->setDefaultSectionSize(widgets::px(645));
  for (int c = 0; c < ListView1->columnCount(); ++c) ListView1->setColumnWidth(c, widgets::px(645));
  // The one row has the room under the headings; no scroll bar takes it.
  ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListView1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Label7 = new QLabel(QStringLiteral("0/0"), tab);
  Label7->setGeometry(twipsRect(120, 4620, 2400, 600));
  Label7->setStyleSheet(colourStyle("color", kRed) + QStringLiteral(" font-weight: bold; font-size: 12pt;"));
  VSFlexGrid6 = new FlexGrid(tab);
  VSFlexGrid6->setGeometry(twipsRect(2640, 4620, 14000, 3960));
  ProgressBar1 = new QProgressBar(tab);
  ProgressBar1->setGeometry(twipsRect(120, 5280, 2400, 300));
  Command1 = new QPushButton(QStringLiteral("開始兌獎(&S)"), tab);
  Command1->setGeometry(twipsRect(120, 5700, 1160, 600));
  Command10 = new QPushButton(QStringLiteral("單人兌獎(&D)"), tab);
  Command10->setGeometry(twipsRect(1360, 5700, 1160, 600));
  Frame3 = new QGroupBox(QStringLiteral("注意事項"), tab);
  Frame3->setStyleSheet(colourStyle("color", kRed, "QGroupBox"));
  Frame3->setGeometry(twipsRect(120, 6420, 2400, 1000));
  auto* label8 = new QLabel(QStringLiteral("如果 [車漲] [降倍] 資料已經不再,不可按對獎"), Frame3);
  label8->setWordWrap(true);
  label8->setStyleSheet(colourStyle("color", kBlue));
  label8->setGeometry(twipsRect(60, 240, 2280, 700));
  Frame4 = new QGroupBox(QStringLiteral("查詢方式"), tab);
  Frame4->setGeometry(twipsRect(120, 7500, 2400, 1100));
  const QStringList modes{"下注碰數", "中獎碰數", "中獎金額"};
  for (int i = 0; i < 3; ++i) {
    Option2[static_cast<size_t>(i)] = new QRadioButton(modes[i], Frame4);
    Option2[static_cast<size_t>(i)]->setGeometry(twipsRect(120, 240 + i * 270, 2000, 270));
  }
  Option2[2]->setChecked(true);
  Command8 = new QPushButton(QStringLiteral("顯示所有客戶下注輸贏"), tab);
  Command8->hide();

  putGrid(VSFlexGrid6, resultFill(Rows{}, false));
}

QString frm對獎::chosenPeriod() const { return chosenText(VSFlexGrid5, 2).value_or(QString()); }

// The period grid is filled with its colours (showPeriodList); here only its first row is
// chosen again.
void frm對獎::PaintPeriodGrid() { makeCurrent(VSFlexGrid5, 1); }

void frm對獎::ShowDrawBalls() {
  const DrawBalls balls = drawBalls(draws_, chosenPeriod(), game());
  for (size_t i = 0; i < 7; ++i) Image1[i]->setPixmap(ballPicture(balls.pictures[i]));
  if (balls.drawRow >= 0) makeCurrent(VSFlexGrid7, balls.drawRow + 1);
}

bool frm對獎::ShowAllCustomerResults(const Rows* known) {
  currentGame_ = game();
  const std::pair<GameKind, QString> chosen{game(), chosenPeriod()};
  if (listsOnly_ && !known && resultsShown_ == chosen) {
    ShowDrawBalls();
    return true;
  }
  auto rows = known ? Result<Rows>(*known) : readCustomerResults(main_, game(), chosenPeriod());
  if (!rows) {
    widgets::showError(this, db::readFailure(rows.error(), QStringLiteral("兌獎結果")));
    // A game switch has emptied the results: Label9 names none of its periods.
    if (label9Game_ != game()) Label9->setText(QStringLiteral("期別:"));
    return false;
  }
  // Label9 names a chosen period only while the results are that period's.
  if (Label9->text() != chosenPeriod() || label9Game_ != game()) Label9->setText(QStringLiteral("期別:"));
  putGrid(VSFlexGrid6, resultFill(*rows, login_.Formats.AmountFormat == QStringLiteral("0")));
  resultsShown_ = chosen;
  VSFlexGrid6->resizeRowsToContents();
  makeCurrent(VSFlexGrid6, 1);
  ShowDrawBalls();
  return true;
}

void frm對獎::OnPeriodRowChosen(const Rows* known) {
  if (!ShowAllCustomerResults(known)) return;
  Label9->setText(chosenPeriod());
  label9Game_ = game();
}

void frm對獎::showTakePercentages(const Rows& customers, int row) {
  ListView1->clear();
  ListView1->addTopLevelItem(new QTreeWidgetItem(takePercentages(customers, row)));
}

void frm對獎::OnResultCustomerChosen() {
  const QString code = chosenText(VSFlexGrid6, 1).value_or(QString());
  for (int r = 0; r < customers_.count(); ++r)
    if (customers_.text(r, QStringLiteral("編號")) == code) return showTakePercentages(customers_, r);
  // A party the customer list does not hold shows no one else's percentages.
  ListView1->clear();
}

void frm對獎::setRunControlsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Command1, Command10, Toolbar1, SSTab1, VSFlexGrid5})
    w->setEnabled(on);
}

void frm對獎::runCheck(const QString& customerCode) {
  PrizeCheckInput in;
  in.game = game();
  in.period = chosenPeriod();
  in.drawDate = chosenText(VSFlexGrid5, 3).value_or(QString());
  in.customerCode = customerCode;
  in.lastTenOnly = lastTenOnly();
  in.formats = login_.Formats;
  // The bar and label a few dozen times a second: painting them for each bet took longer
  // than checking it.
  ProgressPace pace;
  int lastIndex = 0, lastCount = 0;
  QString lastLabel;
  const auto show = [this](int index, int count, const QString& label) {
    ProgressBar1->setRange(0, count);
    ProgressBar1->setValue(index);
    Label7->setText(label);
  };
  const PrizeCheckProgress progress = [&](int index, int count, const QString& label) {
    lastIndex = index;
    lastCount = count;
    lastLabel = label;
    if (!pace.due(index, count)) return;
    show(index, count, label);
    QCoreApplication::processEvents();
  };
  checkRunning_ = true;
  setRunControlsEnabled(false);
  const PrizeCheckResult result = runner ? runner(in, progress) : RunPrizeCheck(in, main_, engine_, progress);
  // The bet the run ended on stays shown, where it stopped early too.
  if (lastCount > 0) show(lastIndex, lastCount, lastLabel);
  checkRunning_ = false;
  if (result.end != RunEnd::Done) {
    // A run cut or refused halfway leaves no progress that looks like a run half done.
    Label7->clear();
    ProgressBar1->setValue(ProgressBar1->minimum());
  }
  if (result.end == RunEnd::Done) {
    LoadPeriodCustomers();
    PaintPeriodGrid();
    // The user's period stays chosen, wherever the reload put its row.
    for (int r = 1; r < VSFlexGrid5->Rows(); ++r)
      if (VSFlexGrid5->TextMatrix(r, 2) == in.period) makeCurrent(VSFlexGrid5, r);
  } else if (result.periodRowDeleted) {
    if (auto p = readPeriodList(main_, game(), lastTenOnly())) showPeriodList(*p);
    PaintPeriodGrid();
  }
  // The run may have repriced what the results showed: they show as stored, from the run's
  // own rows while its draw is the one chosen.
  const bool runsDraw = result.customerResults && game() == in.game && chosenPeriod() == in.period;
  if (result.end == RunEnd::Done || result.periodRowDeleted)
    OnPeriodRowChosen(runsDraw ? &*result.customerResults : nullptr);
  if (!result.message.isEmpty()) widgets::showMessage(this, result.message, result.caption, iconOf(result.icon));
  setRunControlsEnabled(true);
}

void frm對獎::Command1_Click() { runCheck(QString()); }

void frm對獎::Command10_Click() {
  const std::optional<QString> code =
      widgets::askText(this, QStringLiteral("輸入對獎的客戶編號"), QStringLiteral("輸入"));
  if (!code || code->isEmpty()) return;
  runCheck(*code);
}

}  // namespace tovak::prizecheck::ui
