/*
 * Shows one game's draws and lets the operator add, change, delete, print and import them. The
 * switches and the stop time are stored as soon as they are edited, while a picked date and balls
 * wait for a later store. draws_ holds the rows last read, current_ the shown one, and read_ the
 * copy of it that edits are compared with. A reload fills the boxes but not the balls, so
 * ShowCurrentDrawBalls must follow where stored balls should appear. While adding_ is set there is
 * no current draw; syncing_ and asking_ hold back handlers that the screen's own actions would
 * trigger.
 */
#include "draws/ui/frm開獎號碼.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

#include "core/LoginState.h"
#include "core/Settings.h"
#include "db/ReadFailure.h"
#include "db/RowChanges.h"
#include "draws/ui/DrawScreenParts.h"
#include "draws/ui/frm列印開獎號碼.h"
#include "draws/ui/frm開獎號碼填入.h"
#include "widgets/ColumnLimit.h"
#include "widgets/CalendarPicker.h"
#include "widgets/FlexGrid.h"
#include "widgets/FormLayout.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NumberPad.h"
#include "widgets/RecordNavigator.h"
#include "widgets/GameSwitch.h"
#include "widgets/Twips.h"

namespace tovak::draws::ui {

using widgets::FormControls;
using widgets::twipsRect;

namespace {

// The screen's plain controls, in the order they are made (the tab order), split where a
// control of another kind (the number pad, the navigator, the game switch) comes between.
using K = widgets::ControlKind;
using widgets::ControlPlace;

// A control is fetched by its second field or, where that is null, by its last one. These are
// plain strings matched at run time, so a name changed here must change in the constructor too.
// The field before the last names the control that holds it, as Frame1 holds Label4.
constexpr ControlPlace TopPlaces[] = {
    {K::Check, "Check4", "外部開通下注", 120, 120, 2200, 330},
    {K::Check, "Check5", "外部停止下注", 2520, 120, 2200, 330},
    {K::Check, "Check2", "開通下注", 120, 480, 2200, 330},
    {K::Check, "Check3", "停止下注", 2520, 480, 2200, 330},
    {K::Label, nullptr, "期別編號", 120, 900, 1000, 330, nullptr, "Label1"},
    {K::Box, "Text1", nullptr, 1200, 840, 1800, 420},
    {K::Label, nullptr, "開獎日期", 120, 1380, 1000, 330, nullptr, "Label2"},
    {K::Box, "Text2", nullptr, 1200, 1320, 1800, 420},
    {K::Button, "Command1", "...", 3100, 1320, 480, 420},
    {K::Label, nullptr, "<==", 3660, 1380, 700, 330, nullptr, "Label5"},
    {K::Box, "Text3", nullptr, 120, 1860, 600, 330},
    {K::Label, nullptr, "點                  分自動停止", 780, 1900, 2800, 330, nullptr, "Label6"},
    {K::Box, "Text4", nullptr, 1200, 1860, 600, 330},
    {K::Frame, nullptr, "自動停止說明", 120, 2280, 5160, 660, nullptr, "Frame1"},
    {K::Label, nullptr, "只停止外部下注,小時需設為24小時制", 120, 280, 4900, 300, "Frame1", "Label4"},
    // The seven slots of the drawn numbers, the special number's set apart.
    {K::Label, "Picture3_0", nullptr, 120, 3060, 495, 495},
    {K::Label, "Picture3_1", nullptr, 660, 3060, 495, 495},
    {K::Label, "Picture3_2", nullptr, 1200, 3060, 495, 495},
    {K::Label, "Picture3_3", nullptr, 1740, 3060, 495, 495},
    {K::Label, "Picture3_4", nullptr, 2280, 3060, 495, 495},
    {K::Label, "Picture3_5", nullptr, 2820, 3060, 495, 495},
    {K::Label, "Picture3_6", nullptr, 3660, 3060, 495, 495},
    {K::Label, nullptr, "+", 3360, 3120, 300, 400, nullptr, "Label3"},
};
// Added after the number pad is made, which puts these buttons behind the pad in the tab order.
constexpr ControlPlace CommandPlaces[] = {
    {K::Button, "Command2", "新增(&N)", 5400, 120, 1320, 480},
    {K::Button, "Command6", "確定(&Y)", 5400, 680, 1320, 480},
    {K::Button, "Command5", "取消(&F)", 5400, 1240, 1320, 480},
    {K::Button, "Command3", "更新(&U)", 5400, 1800, 1320, 480},
    {K::Button, "Command10", "重新輸入(&R)", 5400, 2360, 1320, 480},
    {K::Button, "Command4", "列印(&P)", 5400, 2920, 1320, 480},
    {K::Button, "Command9", "刪除(&D)", 5400, 3480, 1320, 480},
    {K::Button, "Command11", "自動截取", 5400, 4040, 1320, 480},
    {K::Button, "Command12", "網路填入", 5400, 4600, 1320, 480},
    {K::Grid, "VSFlexGrid1", nullptr, 6840, 120, 6435, 6600},
};
// The bottom band: the game switch, then the note and the exit.
constexpr ControlPlace BandPlace[] = {{K::Panel, nullptr, nullptr, 0, 7260, 13395, 1095, nullptr, "band"}};
constexpr ControlPlace BandNotePlaces[] = {
    {K::Frame, nullptr, "說明", 5400, 0, 6000, 1000, "band", "Frame3"},
    {K::Label, nullptr, "如果輸入錯誤,可按[重新輸入],選擇正確號碼後,按[更新],刪除並不影響下注資料", 120, 260, 5760, 680,
     "Frame3", "Label7"},
    {K::Button, "Command8", "離開(&X)", 11520, 60, 1700, 900, "band"},
};

// Used both to fill the stop time boxes and to compare them later, so an untouched box matches its
// stored value exactly.
QString orEmpty(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

// 1..highest when the text names a ball, else 0.
int ballOf(const QString& text, int highest) {
  // With highest 39, " 07 " gives 7, while "40", "0" and a text that is no number give 0.
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok && n >= 1 && n <= highest ? n : 0;
}

QString drawName(GameKind game, const QString& period) {
  return QStringLiteral("%1 第 %2 期").arg(gameName(game), period);
}

}  // namespace

// Makes and connects the controls in tab order and calls Form_Load last, since that call reaches
// nearly all of them.
frm開獎號碼::frm開獎號碼(db::Database& main, const LoginState& login, const Settings& settings, const QString& dataDir,
                         QWidget* parent)
    : QDialog(parent), main_(main), login_(login), settings_(settings), dataDir_(dataDir) {
  setObjectName(QStringLiteral("frm開獎號碼"));
  setWindowTitle(QStringLiteral("下注開通及開獎號碼"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setFixedSize(widgets::twipsSize(13395, 8355));

  FormControls c(this, TopPlaces);
  Check4 = c.get<QCheckBox>(QStringLiteral("Check4"));
  Check5 = c.get<QCheckBox>(QStringLiteral("Check5"));
  Check2 = c.get<QCheckBox>(QStringLiteral("Check2"));
  Check3 = c.get<QCheckBox>(QStringLiteral("Check3"));
  // The four switches listen to clicked, not toggled: setChecked does not emit clicked, so showing
  // a draw in showBound stores nothing.
  connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
  connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
  connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
  connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });

  QFont big(QStringLiteral("新細明體"));
  big.setPointSizeF(14.25);
  Label1 = c.get<QLabel>(QStringLiteral("Label1"));
  Text1 = c.get<QLineEdit>(QStringLiteral("Text1"));
  widgets::limitToColumn(Text1, QStringLiteral("開獎號碼"), QStringLiteral("期別"));
  // The operator cannot type a period; it changes through the calendar or through code.
  Text1->setEnabled(false);
  Text1->setFont(big);
  Text1->setStyleSheet(QStringLiteral("background: rgb(192,255,255)"));
  Label2 = c.get<QLabel>(QStringLiteral("Label2"));
  Text2 = c.get<QLineEdit>(QStringLiteral("Text2"));
  widgets::limitToColumn(Text2, QStringLiteral("開獎號碼"), QStringLiteral("開獎日期"));
  Text2->setFont(big);
  widgets::CalendarPicker::prepareDateBox(Text2);
  Command1 = c.get<QPushButton>(QStringLiteral("Command1"));
  Label5 = c.get<QLabel>(QStringLiteral("Label5"));
  Label5->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  Label5->hide();

  Text3 = c.get<QLineEdit>(QStringLiteral("Text3"));
  Label6 = c.get<QLabel>(QStringLiteral("Label6"));
  Text4 = c.get<QLineEdit>(QStringLiteral("Text4"));
  // The hour and minute are one value: stored as the pair is left (eventFilter), or on Enter
  // in either box.
  for (QLineEdit* box : {Text3, Text4}) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::returnPressed, this, [this] { stopTimeEdited(); });
  }

  Frame1 = c.get<QGroupBox>(QStringLiteral("Frame1"));
  Label4 = c.get<QLabel>(QStringLiteral("Label4"));
  Label4->setStyleSheet(QStringLiteral("color: red"));

  for (int i = 0; i < 7; ++i) {
    Picture3[i] = c.get<QLabel>(QStringLiteral("Picture3_%1").arg(i));
    Picture3[i]->setFrameShape(QFrame::Panel);
    Picture3[i]->setFrameShadow(QFrame::Sunken);
    Picture3[i]->setAlignment(Qt::AlignCenter);
  }
  Label3 = c.get<QLabel>(QStringLiteral("Label3"));
  Label3->setAlignment(Qt::AlignCenter);

  Picture2 = new widgets::NumberPad(this);
  Picture2->move(widgets::px(120), widgets::px(3720));
  connect(Picture2, &widgets::NumberPad::ballClicked, this, [this](int i) { Check1_Click(i); });

  c.add(this, CommandPlaces);
  Command2 = c.get<QPushButton>(QStringLiteral("Command2"));
  Command6 = c.get<QPushButton>(QStringLiteral("Command6"));
  Command5 = c.get<QPushButton>(QStringLiteral("Command5"));
  Command3 = c.get<QPushButton>(QStringLiteral("Command3"));
  Command10 = c.get<QPushButton>(QStringLiteral("Command10"));
  Command4 = c.get<QPushButton>(QStringLiteral("Command4"));
  Command9 = c.get<QPushButton>(QStringLiteral("Command9"));
  Command11 = c.get<QPushButton>(QStringLiteral("Command11"));
  Command12 = c.get<QPushButton>(QStringLiteral("Command12"));
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
  connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
  // setMode sets this button again with the same condition, so the two must stay in agreement.
  Command12->setEnabled(!login_.isCustomer());

  VSFlexGrid1 = c.get<widgets::FlexGrid>(QStringLiteral("VSFlexGrid1"));
  VSFlexGrid1->setWordWrap(true);
  // The list's current row is the shown draw, by click or by key.
  connect(VSFlexGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    // Row 0 is the heading, so grid row r is draws_[r - 1]. syncing_ is set while
    // showCurrentInLists moves the row itself, which must not count as the operator's move.
    if (!syncing_ && now.isValid()) moveTo(now.row() - 1);
  });
  connect(VSFlexGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    if (i.row() - 1 == current_) listPick(i.row());  // a refused move does not ask twice
  });
  Adodc1 = new widgets::RecordNavigator(this);
  Adodc1->setGeometry(twipsRect(6840, 6780, 6435, 360));
  Adodc1->setModel(new QStandardItemModel(this));
  connect(Adodc1, &widgets::RecordNavigator::currentRowChanged, this, [this](int row) {
    // The navigator has no heading row, so its row is the index in draws_ without a shift.
    if (!syncing_) moveTo(row);
  });

  calendar = new widgets::CalendarPicker(this);
  calendar->addOpener(Command1, 0, QPoint(250, 20));
  calendar->setTargetBox(Text2);
  calendar->setPeriodBox(Text1);
  // The calendar writes to the boxes first; pickWritten then checks the new period and may put the
  // old one back.
  calendar->setFollowUp([this] { pickWritten(); });

  c.add(this, BandPlace);
  const widgets::GameSwitch games(c.widget(QStringLiteral("band")), QRect(120, 0, 5160, 1000),
                                  widgets::optionRow(120, 360, 1260, 1200, 420), {QStringLiteral("Option1_%1")},
                                  [this](int i) { Option1_Click(i); });
  Frame2 = games.frame();
  Option1 = games.gameOptions();
  Option1[0]->setChecked(true);
  c.add(this, BandNotePlaces);
  Frame3 = c.get<QGroupBox>(QStringLiteral("Frame3"));
  Label7 = c.get<QLabel>(QStringLiteral("Label7"));
  Label7->setWordWrap(true);
  Label7->setStyleSheet(QStringLiteral("color: red"));
  Command8 = c.get<QPushButton>(QStringLiteral("Command8"));
  connect(Command8, &QPushButton::clicked, this, &QDialog::reject);
  // Unlike the builder's command buttons these keep the dialog's default: the focused one, else
  // the first, takes Enter.
  for (QPushButton* b : {Command1, Command2, Command6, Command5, Command3, Command10, Command4, Command9, Command11,
                         Command12, Command8})
    b->setAutoDefault(true);

  Form_Load();
}

frm開獎號碼::~frm開獎號碼() = default;

bool frm開獎號碼::eventFilter(QObject* watched, QEvent* event) {
  // A popup such as the box's own context menu takes the focus only for a while, so it does not
  // count as leaving the box.
  if (event->type() == QEvent::FocusOut && (watched == Text3 || watched == Text4) &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // The new focus is set before the old box hears it has lost it.
    QWidget* now = QApplication::focusWidget();
    // Moving between hour and minute stores nothing, so a half-changed pair is not written.
    if (now != Text3 && now != Text4) stopTimeEdited();
  }
  return QDialog::eventFilter(watched, event);
}

void frm開獎號碼::Form_Load() {
  // Must come before reload, because the grid hides its external columns by this flag.
  server_ = !main_.isEmbedded();
  for (QWidget* w : std::initializer_list<QWidget*>{Check4, Check5, Text3, Text4, Label6}) w->setVisible(server_);
  Picture2->showBalls(39);
  Label3->hide();
  // Clears adding_ before the first load; otherwise setCurrent would leave the boxes unfilled.
  setMode(false);
  reload();
  // After a good load this repeats what reload did. After a failed one it sets "no draw" and
  // blanks the boxes.
  setCurrent(draws_.empty() ? -1 : 0);
  ShowCurrentDrawBalls();
}

bool frm開獎號碼::event(QEvent* e) {
  // Runs at each activation of the window, so also when the operator comes back from another
  // window.
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(e);
}

// Rows that another screen left without their game, first number or period go; the
// list is read again at its next reload.
void frm開獎號碼::Form_Activate() { (void)PurgeIncompleteDraws(main_); }

// Reads the game's draws again and selects the one with keepSerial, or the first when it is not
// given or no longer there. On failure the rows, the selection and the boxes stay as they were. On
// success the boxes are filled again, so unsaved text in them is lost unless the caller keeps it,
// as reloadKeepingPick does.
bool frm開獎號碼::reload(std::optional<qint64> keepSerial) {
  auto list = loadDraws(main_, game());
  if (!list) {
    widgets::showError(this, db::readFailure(list.error(), QStringLiteral("開獎資料")));
    return false;
  }
  // Ends the life of pointers that currentDraw gave out earlier; callers copy the serial before
  // they reload.
  draws_ = std::move(*list);
  fillGrid();
  int index = draws_.empty() ? -1 : 0;
  if (keepSerial)
    for (size_t i = 0; i < draws_.size(); ++i)
      if (draws_[i].serial == *keepSerial) index = static_cast<int>(i);
  setCurrent(index);
  return true;
}

// Rebuilds both lists from draws_ so that their rows match its indexes.
void frm開獎號碼::fillGrid() {
  auto* nav = static_cast<QStandardItemModel*>(Adodc1->model());
  nav->clear();
  for (const Draw& d : draws_) nav->appendRow(new QStandardItem(d.period));
  FormatDrawList();
}

// Colours, the columns of the game and profile, and row heights, from the rows held.
void frm開獎號碼::FormatDrawList() { fillDrawGrid(*VSFlexGrid1, draws_, game(), server_); }

void frm開獎號碼::setCurrent(int index) {
  // An index outside the list becomes -1, which stands for no current draw throughout this class.
  current_ = index >= 0 && index < static_cast<int>(draws_.size()) ? index : -1;
  showCurrentInLists();
  // While a draw is being added the boxes hold the new entry, so they are left alone.
  if (!adding_) showBound();
}

void frm開獎號碼::showCurrentInLists() {
  syncing_ = true;
  // Column 2, the period, is selected because column 1 is hidden.
  if (current_ >= 0) VSFlexGrid1->setRowCol(current_ + 1, 2);
  if (Adodc1->currentRow() != current_) Adodc1->setCurrentRow(current_);
  syncing_ = false;
}

// Compares the screen with read_, not with draws_. The switches are not looked at because a click
// stores them at once, and the stop time counts only on the server profile, where its boxes are
// visible. With no current draw, and so while adding, the answer is no.
bool frm開獎號碼::pendingEdits() const {
  if (!currentDraw()) return false;
  if (Text1->text() != read_.period || Text2->text() != read_.date) return true;
  if (server_ && (Text3->text() != orEmpty(read_.stopHour) || Text4->text() != orEmpty(read_.stopMinute))) return true;
  return slotTexts() != ShownDrawBalls(read_, game());
}

void frm開獎號碼::moveTo(int index) {
  // The list has already moved its highlight by now, so even a move that is not taken must set it
  // back.
  if (adding_ || index < 0 || index == current_) {
    showCurrentInLists();
    return;
  }
  // The question takes the focus from the stop time boxes. Without this flag their focus-out would
  // store the very edit the operator is being asked about.
  asking_ = true;
  const bool drop = widgets::mayDropEdits(this, pendingEdits());
  asking_ = false;
  if (!drop) {
    showCurrentInLists();
    return;
  }
  setCurrent(index);
  ShowCurrentDrawBalls();
}

// QDialog also comes here for Escape and the window's close button, so the question covers these
// ways out as well as the exit button. A draw being added always counts as an edit.
void frm開獎號碼::reject() {
  asking_ = true;
  const bool drop = widgets::mayDropEdits(this, adding_ || pendingEdits());
  asking_ = false;
  if (drop) QDialog::reject();
}

// A calendar pick may not take the period of a draw whose bets are stored under it.
void frm開獎號碼::pickWritten() {
  const Draw* d = currentDraw();
  if (!d) return;
  // The old period comes from read_, because the box already holds the new one. On refusal both
  // boxes go back together, so that period and date still belong to each other.
  if (auto s = checkPeriodChange(main_, game(), read_.period, Text1->text()); !s) {
    Text1->setText(read_.period);
    Text2->setText(read_.date);
    widgets::showError(this, s.error());
  }
}

void frm開獎號碼::showSkipped(const QStringList& skipped) {
  if (skipped.isEmpty()) return;
  widgets::showMessage(this, db::skippedRowsMessage(SkippedWhat, skipped), QStringLiteral("訊息"),
                       widgets::Icon::Exclamation);
}

// Null while adding or with no selection, which is how most handlers find out that there is
// nothing to act on. The pointer leads into draws_ and holds only until the next reload.
const Draw* frm開獎號碼::currentDraw() const {
  if (adding_ || current_ < 0) return nullptr;
  return &draws_[static_cast<size_t>(current_)];
}

void frm開獎號碼::showBound() {
  const Draw* d = currentDraw();
  // The whole row is copied as the base for later comparisons; without a draw it is an empty Draw.
  read_ = d ? *d : Draw{};
  Text1->setText(d ? d->period : QString());
  Text2->setText(d ? d->date : QString());
  Check2->setChecked(d && d->open);
  Check3->setChecked(d && d->stopped);
  Check4->setChecked(d && d->externalOpen);
  Check5->setChecked(d && d->externalStopped);
  Text3->setText(d ? orEmpty(d->stopHour) : QString());
  Text4->setText(d ? orEmpty(d->stopMinute) : QString());
}

void frm開獎號碼::setSlot(int slot, const QString& text) {
  // The text is kept as given even when it names no ball: the slot then has no picture, but its
  // tooltip and slotTexts still carry the text.
  slots_[slot] = text;
  QLabel* s = Picture3[slot];
  s->setToolTip(text);
  const int ball = ballOf(text, widgets::NumberPad::BallCount);
  s->setPixmap(ball ? widgets::NumberPad::ballPicture(ball) : QPixmap());
}

QStringList frm開獎號碼::slotTexts() const {
  QStringList out;
  for (const QString& s : slots_) out << s;
  return out;
}

// Clears the screen only; nothing is stored. A draw with stored numbers therefore counts as edited
// until they are shown or stored again.
void frm開獎號碼::ResetDrawBalls() {
  const int highest = gameMaxNumber(game());
  for (int i = 0; i < highest; ++i) {
    Picture2->setBallPressed(i, false);
    Picture2->setBallShown(i, true);
  }
  for (int s = 0; s < 7; ++s) setSlot(s, QString());
}

void frm開獎號碼::ShowCurrentDrawBalls() {
  ResetDrawBalls();
  const Draw* d = currentDraw();
  if (!d) return;
  // Takes the balls of the row last read as the new base, which matters after reloadKeepingPick
  // has kept older ones in read_.
  read_.numbers = d->numbers;
  read_.special = d->special;
  const int highest = gameMaxNumber(game());
  const QStringList shown = ShownDrawBalls(*d, game());
  for (int s = 0; s < 7; ++s) {
    if (shown[s].isEmpty()) continue;
    setSlot(s, shown[s]);
    // A drawn ball leaves the pad, so it cannot be picked twice: "07" hides pad index 6. The
    // game's highest number is the limit here, as only those balls are on its pad.
    if (const int ball = ballOf(shown[s], highest)) Picture2->setBallShown(ball - 1, false);
  }
}

void frm開獎號碼::Check1_Click(int index) {
  // Games with a special number fill all seven slots, the others the first five.
  const int count = gameHasSpecialNumber(game()) ? 7 : 5;
  for (int s = 0; s < count; ++s) {
    if (!slots_[s].isEmpty()) continue;
    // Pad indexes start at 0 and the text has two digits, so index 6 is written as "07".
    setSlot(s, QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0')));
    Picture2->setBallShown(index, false);
    return;
  }
  Picture2->setBallPressed(index, false);  // refused: the ball stays as it was
}

void frm開獎號碼::Option1_Click(int index) {
  if (adding_) return;
  // Leaving a game takes three steps: ask about unsaved balls, store a picked date, then load the
  // other list. A stop at any of them puts the option back on game_, which still names the list on
  // screen.
  if (currentDraw()) {
    // Balls picked and not stored are dropped only when the operator agrees.
    asking_ = true;
    // Only the balls are asked about, because a changed period or date is stored just below
    // instead of dropped.
    const bool drop = widgets::mayDropEdits(this, slotTexts() != ShownDrawBalls(read_, game()));
    asking_ = false;
    if (!drop) {
      Option1[game_]->setChecked(true);
      return;
    }
    // A calendar pick shown in the boxes is stored before the list is left.
    if (Text1->text() != read_.period || Text2->text() != read_.date) {
      auto s = storeDrawDate(main_, read_, entry());
      if (!s) {
        Option1[game_]->setChecked(true);
        widgets::showError(this, s.error());
        return;
      }
      showSkipped(*s);
    }
  }
  // The list shown stays with its own game when the other game's list cannot be read.
  const int was = game_;
  // Set before reload, which reads the draws of the game now chosen, and put back if that read
  // fails.
  game_ = index;
  if (!reload()) {
    game_ = was;
    Option1[was]->setChecked(true);
    return;
  }
  Option1[index]->setChecked(true);
  // Brought up before the balls are shown, since ShowCurrentDrawBalls then takes the drawn ones
  // off this game's pad.
  Picture2->showBalls(gameMaxNumber(game()));
  Label3->setVisible(gameHasSpecialNumber(game()));
  ShowCurrentDrawBalls();
}

void frm開獎號碼::listPick(int gridRow) {
  if (adding_ || gridRow < 1) return;
  if (gridRow - 1 != current_) {
    moveTo(gridRow - 1);
    return;
  }
  // The shown draw picked again shows its stored numbers, unless balls are pending.
  if (!pendingEdits()) ShowCurrentDrawBalls();
}

void frm開獎號碼::storeSwitch(Switch which, bool on) {
  const Draw* d = currentDraw();
  // The click has already ticked the box; with no draw to store it for, showBound clears it again.
  if (!d) {
    showBound();
    return;
  }
  if (auto s = setSwitch(main_, d->serial, which, on); !s) {
    widgets::showError(this, s.error());
    // Nothing stored: the box shows the stored switch again, without a read that would wait too.
    const std::array<QCheckBox*, 4> boxes{Check2, Check3, Check4, Check5};
    // The array is indexed by the value of Switch, so its order must follow that type. The click
    // flipped the box, so the stored state is the opposite of on.
    boxes[static_cast<size_t>(which)]->setChecked(!on);
    return;
  }
  reloadKeepingPick(d->serial);
}

// A calendar pick and the balls are stored by 更新; a reload that stays on the row keeps them
// shown, and keeps what the station read of them.
void frm開獎號碼::reloadKeepingPick(qint64 serial) {
  // Saved before the reload because it overwrites the boxes and read_. The slots need no saving,
  // as reload does not touch them.
  const QString period = Text1->text(), date = Text2->text();
  const Draw before = read_;
  reload(serial);
  const Draw* d = currentDraw();
  // If the row is gone or the read failed to select it, what reload left on screen stands.
  if (!d || d->serial != serial) return;
  // Keeping the old base lets pendingEdits still see the pick as unsaved, and a later update is
  // still given what this station first read. The switches and the stop time are not restored, so
  // they show the newly read values.
  read_.period = before.period;
  read_.date = before.date;
  read_.weekday = before.weekday;
  read_.numbers = before.numbers;
  read_.special = before.special;
  Text1->setText(period);
  Text2->setText(date);
}

// A click handler runs after the box has changed, so isChecked is the state the operator wants.
void frm開獎號碼::Check2_Click() { storeSwitch(Switch::Open, Check2->isChecked()); }
void frm開獎號碼::Check3_Click() { storeSwitch(Switch::Stopped, Check3->isChecked()); }
void frm開獎號碼::Check4_Click() { storeSwitch(Switch::ExternalOpen, Check4->isChecked()); }
void frm開獎號碼::Check5_Click() { storeSwitch(Switch::ExternalStopped, Check5->isChecked()); }

void frm開獎號碼::stopTimeEdited() {
  const Draw* d = currentDraw();
  // asking_ is set while a question about unsaved edits is open; storing then would settle the
  // question before the answer.
  if (!d || !server_ || asking_) return;
  // Stops a second store: after Enter has stored 19 and 30 and read_ was reloaded, leaving the box
  // finds nothing changed.
  if (Text3->text() == orEmpty(read_.stopHour) && Text4->text() == orEmpty(read_.stopMinute)) return;
  // Copied now, because d points into draws_, which the reload below replaces.
  const qint64 serial = d->serial;
  auto s = setStopTime(main_, read_, Text3->text(), Text4->text());
  if (!s) {
    Text3->setText(orEmpty(read_.stopHour));  // back to what is stored before the box can report again
    Text4->setText(orEmpty(read_.stopMinute));
    widgets::showError(this, s.error());
    return;
  }
  reloadKeepingPick(serial);
  showSkipped(*s);
}

DrawEntry frm開獎號碼::entry() const {
  DrawEntry e{game(), Text1->text(), Text2->text(), slotTexts(), std::nullopt};
  // Left unset off the server profile, where the boxes are hidden, so that their text is not
  // passed on as an entry.
  if (server_) e.stopTime = std::make_pair(Text3->text(), Text4->text());
  return e;
}

// The one place that sets adding_, so the flag and the enabled controls change together.
void frm開獎號碼::setMode(bool adding) {
  adding_ = adding;
  Command6->setEnabled(adding);
  Command5->setEnabled(adding);
  Command9->setEnabled(!adding);
  Command3->setEnabled(!adding);
  Command4->setEnabled(!adding);
  // While a new draw is pending nothing may move the list or store a switch of another row.
  for (QWidget* w : std::initializer_list<QWidget*>{Option1[0], Option1[1], Option1[2], Option1[3], VSFlexGrid1, Adodc1,
                                                    Check2, Check3, Check4, Check5, Text3, Text4})
    w->setEnabled(!adding);
  // The customer condition is repeated here so that the end of adding does not enable the import
  // for a customer.
  Command12->setEnabled(!adding && !login_.isCustomer());
}

void frm開獎號碼::Command2_Click() {
  // Comes first: it freezes the lists and makes currentDraw null, so the values set below cannot
  // be taken for edits of the old draw. current_ is kept, which lets a cancel return to that draw.
  setMode(true);
  ResetDrawBalls();
  const DrawEntry e = newDrawOn(game(), today());
  Text1->setText(e.period);
  Text2->setText(e.date);
  // entry() does not carry the four switches, so changing these ticks does not change what is
  // passed to storeNewDraw.
  Check2->setChecked(true);
  Check3->setChecked(false);
  Check4->setChecked(server_);
  Check5->setChecked(false);
  Text3->setText(server_ ? QStringLiteral("19") : QString());
  Text4->setText(server_ ? QStringLiteral("30") : QString());
}

void frm開獎號碼::Command6_Click() {
  if (!adding_) return;
  auto stored = storeNewDraw(main_, entry());
  // On failure the screen stays in adding mode with its entries, so the operator can correct them
  // and confirm again. The red mark by the date box shows only when the period or date is missing.
  if (!stored) {
    if (lacksPeriodOrDate(entry())) Label5->show();
    widgets::showError(this, stored.error());
    return;
  }
  Label5->hide();
  // Must precede reload, because setCurrent does not fill the boxes while adding_ is set.
  setMode(false);
  reload();
  ShowCurrentDrawBalls();  // the draw shown is the draw 更新 would store
}

void frm開獎號碼::Command3_Click() {
  if (adding_) return;
  Command5->setEnabled(false);
  Command2->setEnabled(true);
  const Draw* d = currentDraw();
  if (!d) {
    widgets::showMessage(this, QStringLiteral("沒有可更新的開獎資料"), ConfirmCaption);
    return;
  }
  // Copied before the reload, which makes d invalid, and used to stay on the same draw afterwards.
  const qint64 serial = d->serial;
  // Both the row as first read and the screen's values are passed. If the update fails nothing is
  // reloaded, so the edits stay on screen.
  auto s = updateDraw(main_, read_, entry());
  if (!s) {
    widgets::showError(this, s.error());
    return;
  }
  reload(serial);
  ShowCurrentDrawBalls();
  showSkipped(*s);
}

void frm開獎號碼::Command5_Click() {
  if (!adding_) return;
  // Has to come first: while adding_ is set currentDraw is null, and showBound would blank the
  // boxes instead of showing the draw from before.
  setMode(false);
  Label5->hide();
  showBound();
  ShowCurrentDrawBalls();
}

void frm開獎號碼::Command10_Click() { ResetDrawBalls(); }

void frm開獎號碼::Command4_Click() {
  frm列印開獎號碼 print(main_, dataDir_, this);
  print.exec();
}

void frm開獎號碼::Command11_Click() {
  QString program = settings_.CaptureProgram.trimmed();
  // A relative path is taken from the program's own folder, not the working directory, which
  // depends on how the program was started.
  if (!program.isEmpty() && QFileInfo(program).isRelative())
    program = QDir(QCoreApplication::applicationDirPath()).filePath(program);
  // The program runs detached: this screen does not wait for it, and it goes on when this program
  // ends. An empty setting skips the start and goes straight to the message.
  if (program.isEmpty() || !QProcess::startDetached(program, {})) {
    widgets::showMessage(this, QStringLiteral("無法啟動截取程式「%1」").arg(program), QStringLiteral("錯誤"),
                         widgets::Icon::Exclamation);
  }
}

void frm開獎號碼::Command9_Click() {
  const Draw* d = currentDraw();
  if (!d) return;
  // The question names the draw it deletes.
  if (!widgets::askYesNo(this, drawName(game(), d->period) + QLatin1Char('\n') + DeleteQuestion, DeleteCaption)) return;
  // Remembered because reload without a serial goes back to the first row.
  const int at = current_;
  if (auto s = deleteDraw(main_, d->serial); !s) {
    widgets::showError(this, s.error());
    return;
  }
  reload();
  // The draw that followed the deleted one moves up to its index and is selected. Of five draws,
  // deleting index 4 selects 3; deleting the only draw gives -1, no selection.
  setCurrent(std::min(at, static_cast<int>(draws_.size()) - 1));
  ShowCurrentDrawBalls();
}

void frm開獎號碼::Command12_Click() {
  if (login_.isCustomer()) return;
  const Draw* d = currentDraw();
  // The serial is kept, not the index, because the import may change which row stands where.
  const std::optional<qint64> keep = d ? std::optional<qint64>(d->serial) : std::nullopt;
  frm開獎號碼填入 import(main_, settings_, this);
  import.exec();
  // The list is read again however the import window was closed, since months may have been stored
  // before it was left.
  reload(keep);
  ShowCurrentDrawBalls();  // the numbers the import stored
}

}  // namespace tovak::draws::ui
