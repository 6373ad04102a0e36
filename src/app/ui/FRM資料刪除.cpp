/*
 * Lets the operator pick a game and either a period or the whole game, and deletes that data after
 * a confirmation. Choosing a game reloads the period list and the tally of bets per period, and
 * also writes the choice to the game shared with the rest of the program. The start button gathers
 * the input from the widgets and leaves the question and the transaction to deleteData. The tally
 * is read again after a deletion, so the grid shows what is left.
 */
#include "app/ui/FRM資料刪除.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {

using widgets::twipsRect;

// Both references are kept, not copied, so the database and the shared game must outlive the
// dialog.
FRM資料刪除::FRM資料刪除(db::Database& main, GameKind& currentGame, QWidget* parent)
    : QDialog(parent), main_(main), currentGame_(currentGame) {
  setObjectName(QStringLiteral("FRM資料刪除"));
  setWindowTitle(QStringLiteral("資料刪除"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(widgets::twipsSize(9000, 7800));

  Frame2 = new QGroupBox(QStringLiteral("說明"), this);
  Frame2->setGeometry(twipsRect(120, 60, 8760, 1040));
  Label3 = new QLabel(QStringLiteral("選擇期數會刪除所選擇期數包含以前的下注資料,刪除後無法回復,請小心"), Frame2);
  Label3->setGeometry(twipsRect(120, 180, 8520, 840));  // two lines of its large type
  Label3->setWordWrap(true);
  QFont bold(QStringLiteral("微軟正黑體"));
  bold.setPointSizeF(14.25);
  bold.setBold(true);
  Label3->setFont(bold);
  Label3->setStyleSheet(QStringLiteral("color: red"));

  Label1 = new QLabel(QStringLiteral("按刪除後資料無法回復,請小心使用"), this);
  Label1->setGeometry(twipsRect(120, 1120, 8760, 300));
  Label1->setStyleSheet(QStringLiteral("color: red"));

  const widgets::GameSwitch games(this, QRect(120, 1480, 8760, 700), widgets::optionRow(240, 280, 2100, 1900, 360),
                                  {QStringLiteral("Option1_%1")}, [this](int) { Option1_Click(); });
  Frame1 = games.frame();
  Option1 = games.gameOptions();
  // A game has to be checked before the loads at the end of the constructor, since chosenGame
  // reads it from these buttons.
  Option1[0]->setChecked(true);

  auto* modes = new QWidget(this);  // keeps the two mode options apart from the games
  modes->setGeometry(twipsRect(120, 2280, 2600, 400));
  const char* modeNames[] = {"期數", "全部"};
  for (int i = 0; i < 2; ++i) {
    Option2[i] = new QRadioButton(QString::fromUtf8(modeNames[i]), modes);
    Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
    Option2[i]->setGeometry(twipsRect(i * 1200, 0, 1100, 360));
    // Connected to clicked, which setChecked does not emit: the initial check below therefore does
    // not run Option2_Click, which would use DataCombo1 before it is created.
    connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
  }
  Option2[0]->setChecked(true);

  DataCombo1 = new widgets::DataCombo(this);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  DataCombo1->setGeometry(twipsRect(2800, 2260, 1800, 360));
  Label2 = new QLabel(QStringLiteral("(包含以前)"), this);
  Label2->setGeometry(twipsRect(4700, 2260, 1600, 360));
  QFont label2Font = Label2->font();
  label2Font.setPointSize(12);
  label2Font.setBold(true);
  Label2->setFont(label2Font);
  Label2->setStyleSheet(QStringLiteral("color: red"));

  Command1 = new QPushButton(QStringLiteral("開始(&S)"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twipsRect(6400, 2220, 1200, 420));
  connect(Command1, &QPushButton::clicked, this, &FRM資料刪除::Command1_Click);

  VSFlexGrid1 = new widgets::FlexGrid(this);
  VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
  VSFlexGrid1->setGeometry(twipsRect(120, 2760, 8760, 4200));

  Command8 = new QPushButton(QStringLiteral("離開(&X)"), this);
  Command8->setObjectName(QStringLiteral("Command8"));
  Command8->setGeometry(twipsRect(7680, 7080, 1200, 420));
  connect(Command8, &QPushButton::clicked, this, &QDialog::reject);  // Esc too

  LabelWorking = new QLabel(this);
  LabelWorking->setGeometry(twipsRect(120, 7080, 7400, 420));
  LabelWorking->setStyleSheet(QStringLiteral("color: red"));

  // Form_Load
  LoadPeriodList();
  loadTally();
}

GameKind FRM資料刪除::chosenGame() const { return widgets::checkedGame(Option1); }

// Both reads ask chosenGame again, so the list and the grid follow the same game.
void FRM資料刪除::Option1_Click() {
  LoadPeriodList();
  loadTally();
}

// Only mode 0 deletes by period; in whole-game mode the box is greyed but keeps its text for a
// switch back.
void FRM資料刪除::Option2_Click(int index) { DataCombo1->setEnabled(index == 0); }

// Fills the box with the chosen game's periods and puts the first one in the edit field. When the
// read fails, the former list and text stay.
void FRM資料刪除::LoadPeriodList() {
  auto periods = periodList(main_, chosenGame());
  if (!periods) {
    widgets::showError(this, periods.error());
    return;
  }
  // A game without draws lists nothing; the box keeps its text.
  const QString text = periods->isEmpty() ? DataCombo1->currentText() : periods->first();
  // The text was settled before the rows are replaced and is set afterwards, so it stands whatever
  // the replacement does to the edit field.
  DataCombo1->setRows(*periods);
  DataCombo1->setEditText(text);
}

// Stores the chosen game in the shared copy first, so that copy changes even when the tally can't
// be read.
void FRM資料刪除::loadTally() {
  currentGame_ = chosenGame();
  auto rows = betTally(main_, chosenGame());
  std::vector<QStringList> cells;
  if (rows)
    for (const PeriodTally& t : *rows) cells.push_back({t.period, t.date, QString::number(t.count)});
  // Also bound after a failed read: cells is then empty, so the grid shows its headings alone and
  // not the rows of the game chosen before. The error follows once the grid is right.
  VSFlexGrid1->bindRows({QStringLiteral("期別"), QStringLiteral("時間"), QStringLiteral("單量")}, cells);
  VSFlexGrid1->setColWidthTwips(2, 1800);  // a date with its time, whole
  if (!rows) widgets::showError(this, rows.error());
}

// deleteData has three outcomes: an error, an empty value when the operator declined, and a value
// when the deletion was carried out. Only the last one reloads the grid and reports success.
void FRM資料刪除::Command1_Click() {
  DeletionInput input;
  input.game = chosenGame();
  input.mode = Option2[1]->isChecked() ? DeletionMode::WholeGame : DeletionMode::Period;
  input.period = DataCombo1->currentText();
  // One transaction that may run long: the words stand while it works, painted at once.
  auto done = deleteData(main_, input, widgets::askWith(this), [this] {
    LabelWorking->setText(QStringLiteral("資料刪除中,請稍候…"));
    // The event loop does not turn while deleteData works, so an ordinary update would not be
    // painted until it was over.
    LabelWorking->repaint();
  });
  // Cleared before the outcome is looked at, so no return below leaves the working text standing.
  LabelWorking->clear();
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  if (!done->has_value()) return;  // answered No
  loadTally();
  widgets::showMessage(this, DeleteDone, DeleteDoneCaption);
}

}  // namespace tovak::app::ui
