/*
 * Runs the ledger screen with its three tabs: carrying a draw's totals into the ledger, entering
 * and deleting vouchers, and viewing or correcting the ledger by party. The form holds no ledger
 * rules: it reads the current grid row and the boxes, calls the ledger functions and reloads the
 * lists that changed. Grids are the working state, so serials and codes are read back from their
 * cells, some of them hidden. busy_ keeps long commands from being started twice while events are
 * processed, and editingDetail_ marks an open edit of the detail, which must be stored or dropped
 * before the screen moves on. Each switch of tab renews the recent window and reloads that tab.
 */
#include "ledger/ui/frm收付款作業.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/ProgressPace.h"
#include "core/RocDate.h"
#include "db/ReadFailure.h"
#include "ledger/Corrections.h"
#include "ledger/LedgerChain.h"
#include "ledger/DrawPosting.h"
#include "ledger/ReceiptNumbers.h"
#include "ledger/Vouchers.h"
#include "ledger/ui/LedgerGrids.h"
#include "widgets/CalendarPicker.h"
#include "widgets/ColumnLimit.h"
#include "widgets/Controls.h"
#include "widgets/DataCombo.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/FlexGrid.h"
#include "widgets/FormLayout.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::ledger::ui {

using widgets::FlexGrid;
using widgets::FormControls;
using widgets::twipsRect;

namespace {

// Grid columns of the lists (query field + 1).
constexpr int DrawPeriodCol = 1, DrawDateCol = 2;
const std::vector<int> DrawAmountCols{5, 6, 7};
constexpr int TotalsDueCol = 3;
// Column 0 is the grid's fixed column, which holds no query field; it is hidden together with
// fields 3 and 4 of the totals.
const std::vector<int> TotalsHiddenCols{0, 4, 5};
constexpr int PostedDueCol = 3;
constexpr int VoucherSerialCol = 1;
constexpr int VoucherNumberCol = 2;
constexpr char ReceiptNumberCaption[] = "收款單號:";
const std::vector<int> VoucherAmountCols{7, 8, 10};
// Column 1 is hidden but still read: it holds the 序號 by which a voucher is deleted and found again
// after posting.
const std::vector<int> VoucherHiddenCols{0, 1, 11};
constexpr int PartyCodeCol = 1;
// The name columns of the lists: 原客戶 or 姓名 after the code, 客戶名稱 of a voucher, the detail's 原客戶.
constexpr int PartyNameCol = 2, VoucherNameCol = 5, DetailNameCol = 3;
const std::vector<int> PartyAmountCols{3, 4};
constexpr int DetailPeriodCol = 2;
const std::vector<int> DetailAmountCols{4, 8, 9, 10};
// Hides the fixed column and the last three fields. 序號 is field 11 and so grid column 12, 原編號
// field 12 and so column 13; DeleteLedgerRow reads both.
const std::vector<int> DetailHiddenCols{0, 11, 12, 13};
// Must keep the field order of ledgerDetail: the name at index i belongs to grid column i + 1, and
// an edit is stored under the name found here.
const QStringList DetailFields{"彩券別",   "期別",     "原客戶", "上期未付", "轉帳日期", "開獎日期", "星期",
                               "應收應付", "沖銷金額", "累計",   "來源序號", "序號",     "原編號"};
const QColor EditBack(255, 255, 192);

// Tells the two calendar buttons apart when they are registered; the box that receives the date is
// chosen by the tab shown.
enum Target { NoTarget = 0, VoucherDate = 1, LedgerDate = 2 };

// The screen's plain controls, in the order they are made (the tab order), split where a
// control of another kind (a navigator, a data combo, the detail editor) comes between.
using K = widgets::ControlKind;
using widgets::ControlPlace;

// Positions are in twips. Where an entry names a parent, as the options in Frame3 do, they count
// from that parent's corner.
constexpr ControlPlace ExitPlace[] = {{K::Button, "Command5_5", "離開(&X)", 13500, 10000, 1300, 500}};

constexpr ControlPlace DrawsGridPlace[] = {{K::Grid, "VSFlexGrid1", nullptr, 60, 60, 6600, 8900}};
constexpr ControlPlace DrawTotalsPlaces[] = {
    {K::Button, "Command4", "帳款結轉", 6800, 60, 3500, 600},
    {K::Label, nullptr, "客戶應收應付", 6800, 760, 3500, 300, nullptr, "Label4"},
    {K::Grid, "VSFlexGrid2", nullptr, 6800, 1080, 3500, 4000},
    {K::Label, nullptr, "上組應收應付", 6800, 5160, 3500, 300, nullptr, "Label5"},
    {K::Grid, "VSFlexGrid3", nullptr, 6800, 5480, 3500, 3900},
    {K::Grid, "VSFlexGrid4", nullptr, 10400, 60, 4400, 9320},
};

constexpr ControlPlace VoucherDatePlaces[] = {
    {K::Label, nullptr, ReceiptNumberCaption, 60, 100, 1200, 360},
    {K::ReadOnlyBox, "Text3", nullptr, 1300, 60, 2400, 360},
    {K::Label, nullptr, "收款日期:", 60, 560, 1200, 360},
    {K::ReadOnlyBox, "Text1", nullptr, 1300, 520, 1900, 360},
    {K::Button, "Command3", "...", 3250, 520, 450, 360},
    {K::Label, nullptr, "客戶代號:", 60, 1020, 1200, 360},
};
constexpr ControlPlace CustomerNameCaption[] = {{K::Label, nullptr, "客戶名稱:", 60, 1480, 1200, 360}};
constexpr ControlPlace CustomerListPlaces[] = {
    {K::Button, "Command7", "顯示所有人", 1300, 1900, 2400, 400},
    {K::Grid, "VSFlexGrid5", nullptr, 60, 2900, 3640, 6100},
};
// The blanks in the caption of Option3_1 leave room for Text2, which lies over them. Text2 comes
// later in the table, so it is made later and drawn on top.
constexpr ControlPlace VoucherPlaces[] = {
    {K::Label, nullptr, "單據類別:", 4000, 100, 1200, 360},
    {K::Panel, nullptr, nullptr, 5200, 60, 2400, 400, nullptr, "kinds"},
    {K::Option, "Option2_0", "收款", 0, 0, 1100, 360, "kinds"},
    {K::Option, "Option2_1", "付款", 1200, 0, 1100, 360, "kinds"},
    {K::Label, nullptr, "金額:", 4000, 560, 1200, 360},
    {K::Box, "Text4", "0", 5200, 520, 1800, 360},
    {K::Label, nullptr, "折讓:", 4000, 1020, 1200, 360},
    {K::Box, "Text5", "0", 5200, 980, 1800, 360},
    {K::Label, nullptr, "承辦人:", 7300, 560, 1000, 360},
    {K::EditCombo, "DataCombo3", nullptr, 8300, 520, 1800, 360},
    {K::Label, nullptr, "總金額:", 7300, 1020, 1000, 360},
    {K::ReadOnlyBox, "Text6", "0", 8300, 980, 1800, 360},
    {K::Button, "Command2", "確認(&C)", 10300, 520, 1400, 420},
    {K::Button, "Command8", "刪除一筆", 10300, 1020, 1400, 420},
    {K::Label, "Label1", nullptr, 11900, 100, 2900, 360},
    {K::Frame, nullptr, nullptr, 11900, 500, 2900, 1100, nullptr, "Frame3"},
    {K::Option, nullptr, "顯示最近30天", 120, 120, 2600, 360, "Frame3", "Option3_0"},
    {K::Option, nullptr, "顯示                筆", 120, 580, 2600, 360, "Frame3", "Option3_1"},
    {K::Box, "Text2", "1000", 900, 560, 900, 380, "Frame3"},
    {K::Grid, "VSFlexGrid6", nullptr, 3800, 2900, 11000, 6540},
};

constexpr ControlPlace PartyPlaces[] = {
    {K::Label, "Label6", nullptr, 60, 100, 2900, 360},
    {K::Frame, nullptr, "顯示範圍", 60, 480, 4000, 700, nullptr, "Frame1"},
    {K::Option, nullptr, "顯示最近30天", 120, 260, 1900, 360, "Frame1", "Option4_0"},
    {K::Option, nullptr, "顯示全部", 2100, 260, 1700, 360, "Frame1", "Option4_1"},
    {K::Label, nullptr, "帳款日期:", 4300, 560, 1200, 360, nullptr, "Label3"},
    {K::ReadOnlyBox, "Text7", nullptr, 5500, 520, 1900, 360},
    {K::Button, "Command10", "...", 7450, 520, 450, 360},
    // Alt+D is 刪除一筆(&D)'s: one access letter a button on the screen.
    {K::Button, "Command9", "列印收款總表(&P)", 8200, 400, 3000, 700},
    {K::Button, "Command6", "列印對帳單(&S)", 11500, 400, 3000, 700},
    {K::Grid, "VSFlexGrid7", nullptr, 60, 1300, 4600, 7100},
};
constexpr ControlPlace DetailGridPlace[] = {{K::Grid, "VSFlexGrid8", nullptr, 4760, 1300, 10060, 7540}};
constexpr ControlPlace PartyCommandPlaces[] = {
    {K::Button, "Command13", "所有客戶累計重算", 6200, 8940, 2600, 420},
    {K::Button, "Command12", "手動修改", 9000, 8940, 2000, 420},
    {K::Button, "Command11", "刪除一筆(&D)", 12800, 8940, 2000, 420},
};

void backColour(QWidget* w, const QColor& c) { w->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name())); }

// A row chosen by a click or a key is the current row (off the fixed column), then the action
// runs with it.
template <class F>
void onRowChosen(FlexGrid* g, F action) {
  // The grid's current row moves before the action runs, because actions such as
  // LoadDrawPartyTotals read Row() and not the number passed. A current column of 0 becomes 1.
  QObject::connect(g, &FlexGrid::rowChosen, g, [g, action](int row) {
    g->setRowCol(row, std::max(g->Col(), 1));
    action(row);
  });
}

}  // namespace

// Builds the whole screen, then connects the tab signal, then loads. The clock defaults to the
// system's and can be replaced through setClock.
frm收付款作業::frm收付款作業(db::Database& main, const LoginState& login, LedgerReportOpeners reports, QWidget* parent)
    : QDialog(parent), main_(main), login_(login), reports_(std::move(reports)), clock_(&QDateTime::currentDateTime) {
  setObjectName(QStringLiteral("frm收付款作業"));
  setWindowTitle(QStringLiteral("收付款作業"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  setFixedSize(widgets::twipsSize(14910, 10680));

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setGeometry(twipsRect(0, 0, 14910, 9900));
  const char* captions[] = {"下注單轉應收應付", "收付款作業", "帳款(按客戶)"};
  QWidget* tabs[3];
  for (int i = 0; i < 3; ++i) {
    tabs[i] = new QWidget(SSTab1);
    SSTab1->addTab(tabs[i], QString::fromUtf8(captions[i]));
  }

  const widgets::GameSwitch games(this, QRect(60, 9900, 6000, 720), widgets::optionRow(120, 260, 1450, 1400, 380),
                                  {QStringLiteral("Option1_%1")}, [this](int) { LoadDrawList(); });
  Frame2 = games.frame();
  Option1 = games.gameOptions();
  Option1[0]->setChecked(true);
  // Made on the dialog and not on a tab, so it stays in view on all three and setBusy has to
  // disable it separately.
  Command5 = FormControls(this, ExitPlace).get<QPushButton>(QStringLiteral("Command5_5"));
  connect(Command5, &QPushButton::clicked, this, [this] { reject(); });

  // Must exist before buildTab1 and buildTab2, which register their date buttons with it.
  calendar = new widgets::CalendarPicker(this);
  buildTab0(tabs[0]);
  buildTab1(tabs[1]);
  buildTab2(tabs[2]);
  // The number passed in is ignored. The draw tab has no date box, hence the null.
  calendar->setTargetRule([this](int) -> QLineEdit* {
    // The box of the tab shown at the moment of the pick.
    switch (SSTab1->currentIndex()) {
      case 1:
        return Text1;
      case 2:
        return Text7;
      default:
        return nullptr;
    }
  });
  // Wrapped in a lambda so that a clock set later reaches the calendar too; passing clock_ itself
  // would hand over the one held now.
  calendar->setClock([this] { return clock_(); });

  // Connected only now: adding the first tab already changes the current index, and onTabShown
  // would then run on controls that do not exist yet.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { onTabShown(tab); });

  // Opening: the customer source, then the draws of the first game.
  loadCustomerSource();
  // The draw list needs no recent window, which is first worked out when a tab is switched.
  LoadDrawList();
}

// Needs the two combos of the voucher tab. customersRead_ is set only after a good read, so
// onTabShown tries again if the opening read failed; until then look-ups search an empty list.
bool frm收付款作業::loadCustomerSource() {
  auto c = customers(main_);
  if (!c) {
    widgets::showError(this, db::readFailure(c.error(), QStringLiteral("客戶名單")));
    return false;
  }
  customerSource_ = *c;
  customersRead_ = true;
  QStringList codes, names;
  for (const Customer& cu : customerSource_) {
    codes << cu.code;
    names << cu.name;
  }
  DataCombo1->setRows(codes);
  DataCombo2->setRows(names);
  return true;
}

void frm收付款作業::setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

// Read from the buttons each time. shownGame_ is something else: the last game whose draws were
// really loaded.
GameKind frm收付款作業::LedgerGame() const { return widgets::checkedGame(Option1); }

void frm收付款作業::buildTab0(QWidget* tab) {
  // c collects the controls by name as tables are added, and get fetches them. The navigator is
  // made between two tables to take its place in the tab order.
  FormControls c(tab, DrawsGridPlace);
  VSFlexGrid1 = c.get<FlexGrid>(QStringLiteral("VSFlexGrid1"));
  makeNavigator(tab, VSFlexGrid1, QStringLiteral("應收應付表"))->setGeometry(twipsRect(60, 9000, 6600, 400));
  onRowChosen(VSFlexGrid1, [this](int row) { OnLedgerDrawChosen(row); });
  c.add(tab, DrawTotalsPlaces);
  Command4 = c.get<QPushButton>(QStringLiteral("Command4"));
  connect(Command4, &QPushButton::clicked, this, [this] { PostDrawToLedger(); });
  Label4 = c.get<QLabel>(QStringLiteral("Label4"));
  VSFlexGrid2 = c.get<FlexGrid>(QStringLiteral("VSFlexGrid2"));
  Label5 = c.get<QLabel>(QStringLiteral("Label5"));
  VSFlexGrid3 = c.get<FlexGrid>(QStringLiteral("VSFlexGrid3"));
  VSFlexGrid4 = c.get<FlexGrid>(QStringLiteral("VSFlexGrid4"));
}

void frm收付款作業::buildTab1(QWidget* tab) {
  FormControls c(tab, VoucherDatePlaces);
  Text3 = c.get<QLineEdit>(QStringLiteral("Text3"));
  backColour(Text3, QColor(192, 192, 255));
  Text1 = c.get<QLineEdit>(QStringLiteral("Text1"));
  widgets::CalendarPicker::prepareDateBox(Text1);
  Text1->setToolTip(QStringLiteral("請點選右邊日曆"));
  Command3 = c.get<QPushButton>(QStringLiteral("Command3"));
  calendar->addOpener(Command3, VoucherDate);

  DataCombo1 = new widgets::DataCombo(tab);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  DataCombo1->setGeometry(twipsRect(1300, 980, 2400, 360));
  c.add(tab, CustomerNameCaption);
  DataCombo2 = new widgets::DataCombo(tab);
  DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
  DataCombo2->setGeometry(twipsRect(1300, 1440, 2400, 360));
  for (widgets::DataCombo* combo : {DataCombo1, DataCombo2}) {
    combo->setEditable(true);
    // Enter starts a look-up here. Under Qt's default policy it would also add the typed text to
    // the drop-down list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setToolTip(QStringLiteral("輸入完按[ENTER]可搜尋"));
  }
  widgets::limitToColumn(DataCombo1, QStringLiteral("收付記錄"), QStringLiteral("客戶代號"));
  widgets::limitToColumn(DataCombo2, QStringLiteral("收付記錄"), QStringLiteral("客戶名稱"));
  // Typing looks up silently, since half a code seldom matches; Enter does the same look-up and
  // reports a miss.
  connect(DataCombo1, &QComboBox::editTextChanged, this, [this] { lookUpByCode(false); });
  connect(DataCombo2, &QComboBox::editTextChanged, this, [this] { lookUpByName(false); });
  connect(DataCombo1->lineEdit(), &QLineEdit::returnPressed, this, [this] { lookUpByCode(true); });
  connect(DataCombo2->lineEdit(), &QLineEdit::returnPressed, this, [this] { lookUpByName(true); });
  c.add(tab, CustomerListPlaces);
  Command7 = c.get<QPushButton>(QStringLiteral("Command7"));
  // Lifts the limit of Text2 and any choice of customer, but not the window: with 顯示最近30天 chosen,
  // the list still ends at 30 days.
  connect(Command7, &QPushButton::clicked, this, [this] { LoadVoucherList(QString(), true); });
  VSFlexGrid5 = c.get<FlexGrid>(QStringLiteral("VSFlexGrid5"));
  makeNavigator(tab, VSFlexGrid5, QString())->setGeometry(twipsRect(60, 9040, 3640, 400));
  onRowChosen(VSFlexGrid5, [this](int row) { OnVoucherCustomerChosen(row); });

  c.add(tab, VoucherPlaces);
  for (int i = 0; i < 2; ++i) Option2[i] = c.get<QRadioButton>(QStringLiteral("Option2_%1").arg(i));
  Option2[0]->setChecked(true);
  Text4 = c.get<QLineEdit>(QStringLiteral("Text4"));
  Text5 = c.get<QLineEdit>(QStringLiteral("Text5"));
  for (QLineEdit* e : {Text4, Text5}) {
    e->setAlignment(Qt::AlignRight);
    // Both boxes feed the total, so setting them back to 0 after posting also clears Text6.
    connect(e, &QLineEdit::textChanged, this,
            [this] { Text6->setText(UpdateVoucherTotal(Text4->text(), Text5->text())); });
  }
  DataCombo3 = c.get<QComboBox>(QStringLiteral("DataCombo3"));
  widgets::limitToColumn(DataCombo3, QStringLiteral("收付記錄"), QStringLiteral("承辦人"));
  Text6 = c.get<QLineEdit>(QStringLiteral("Text6"));
  backColour(Text6, QColor(192, 255, 192));
  Command2 = c.get<QPushButton>(QStringLiteral("Command2"));
  connect(Command2, &QPushButton::clicked, this, [this] { PostReceiptOrPayment(); });
  Command8 = c.get<QPushButton>(QStringLiteral("Command8"));
  connect(Command8, &QPushButton::clicked, this, [this] { DeleteVoucher(); });

  Label1 = c.get<QLabel>(QStringLiteral("Label1"));
  Frame3 = c.get<QGroupBox>(QStringLiteral("Frame3"));
  for (int i = 0; i < 2; ++i) Option3[i] = c.get<QRadioButton>(QStringLiteral("Option3_%1").arg(i));
  Option3[0]->setChecked(true);
  // clicked and not toggled: a switch toggles both buttons and would load the list twice, and
  // setting the default above must not load at all.
  for (QRadioButton* o : Option3) connect(o, &QRadioButton::clicked, this, [this] { LoadVoucherList(QString()); });
  // Has no signal attached here; its number is read when the list is next loaded.
  Text2 = c.get<QLineEdit>(QStringLiteral("Text2"));
  VSFlexGrid6 = c.get<FlexGrid>(QStringLiteral("VSFlexGrid6"));
  // Nothing to load, but the connection is needed: it makes the chosen row current, and 刪除一筆
  // deletes the current row.
  onRowChosen(VSFlexGrid6, [](int) {});
}

void frm收付款作業::buildTab2(QWidget* tab) {
  FormControls c(tab, PartyPlaces);
  Label6 = c.get<QLabel>(QStringLiteral("Label6"));
  Frame1 = c.get<QGroupBox>(QStringLiteral("Frame1"));
  for (int i = 0; i < 2; ++i) Option4[i] = c.get<QRadioButton>(QStringLiteral("Option4_%1").arg(i));
  // Read when a detail is loaded; allRows in LoadLedgerDetail overrides it.
  Option4[0]->setChecked(true);
  Label3 = c.get<QLabel>(QStringLiteral("Label3"));
  Text7 = c.get<QLineEdit>(QStringLiteral("Text7"));
  widgets::CalendarPicker::prepareDateBox(Text7);
  backColour(Text7, QColor(192, 192, 255));
  Command10 = c.get<QPushButton>(QStringLiteral("Command10"));
  calendar->addOpener(Command10, LedgerDate);
  Command9 = c.get<QPushButton>(QStringLiteral("Command9"));
  connect(Command9, &QPushButton::clicked, this, [this] { printCollections(); });
  Command6 = c.get<QPushButton>(QStringLiteral("Command6"));
  connect(Command6, &QPushButton::clicked, this, [this] { printStatement(); });

  VSFlexGrid7 = c.get<FlexGrid>(QStringLiteral("VSFlexGrid7"));
  makeNavigator(tab, VSFlexGrid7, QStringLiteral("收付累計"))->setGeometry(twipsRect(60, 8440, 4600, 400));
  onRowChosen(VSFlexGrid7, [this](int row) { OnLedgerPartyChosen(row); });
  c.add(tab, DetailGridPlace);
  VSFlexGrid8 = c.get<FlexGrid>(QStringLiteral("VSFlexGrid8"));
  onRowChosen(VSFlexGrid8, [](int) {});
  // Holds the detail's values while they are edited. The editor lies exactly over VSFlexGrid8 and
  // setEditing shows one or the other.
  detailRows_ = new widgets::EditableRows(DetailFields, this);
  detailEditor = new widgets::EditableTable(tab);
  detailEditor->setObjectName(QStringLiteral("detailEditor"));
  detailEditor->setGeometry(VSFlexGrid8->geometry());
  detailEditor->setRows(detailRows_);
  // Shows the first ten fields. 來源序號, 序號 and 原編號 stay in the rows unseen, so a changed row still
  // knows its serial.
  detailEditor->showOnlyColumns(DetailFields.mid(0, 10));
  detailEditor->hide();
  // One current row for the detail in either state: the row chosen in the editor is the
  // detail's current row, the one 刪除一筆(&D) acts on.
  connect(detailEditor, &widgets::EditableTable::currentRowChanged, this, [this](int row) {
    // The editor counts rows from 0 and the grid has a heading row, so editor row 4 is grid row 5.
    // The bounds keep out a signal without a row.
    if (detailEditor->isVisible() && row >= 0 && row + 1 < VSFlexGrid8->Rows()) VSFlexGrid8->setRowCol(row + 1, 1);
  });
  // The type selector keeps the colour to the table; a bare declaration, as backColour sets, would
  // also reach child widgets such as the headers.
  VSFlexGrid8->setStyleSheet(QStringLiteral("QTableView { background-color: %1 }").arg(EditBack.name()));

  // The foot row stays above the page's lower edge, under the tab strip's height.
  ProgressBar1 = new QProgressBar(tab);
  ProgressBar1->setGeometry(twipsRect(60, 8980, 6000, 360));
  ProgressBar1->setValue(0);
  c.add(tab, PartyCommandPlaces);
  Command13 = c.get<QPushButton>(QStringLiteral("Command13"));
  backColour(Command13, QColor(255, 0, 0));
  connect(Command13, &QPushButton::clicked, this, [this] { RecomputeAllBalances(); });
  Command12 = c.get<QPushButton>(QStringLiteral("Command12"));
  backColour(Command12, EditBack);
  connect(Command12, &QPushButton::clicked, this, [this] { ToggleLedgerEdit(); });
  Command11 = c.get<QPushButton>(QStringLiteral("Command11"));
  connect(Command11, &QPushButton::clicked, this, [this] { DeleteLedgerRow(); });
}

// ---- tab 0 ----

void frm收付款作業::LoadDrawList() {
  // The game shown stays with its draws and totals when the other game's draws cannot be read.
  if (!bindList(*VSFlexGrid1, drawList(main_, LedgerGame()), drawListFields())) {
    // The operator has already switched the button, so it is set back to the game whose draws are
    // still in the grid.
    Option1[shownGame_]->setChecked(true);
    return;
  }
  shownGame_ = gameIndex(LedgerGame());
  MarkNegativeAmounts(*VSFlexGrid1, DrawAmountCols, false);
  formatAmounts(*VSFlexGrid1, DrawAmountCols, 2);
  // Comes after formatting, because the widths are measured from the texts in the cells.
  fitColumns(*VSFlexGrid1);
  // Marking left the last row current. The list runs newest first, so row 1 is the latest draw,
  // and the totals loaded next follow it.
  if (dataRows(*VSFlexGrid1) > 0) VSFlexGrid1->setRowCol(1, 1);
  LoadDrawPartyTotals();
}

// Fills the three right-hand grids for the current draw: the rows already in the ledger, the
// customers' totals and the upper side's totals.
void frm收付款作業::LoadDrawPartyTotals() {
  if (dataRows(*VSFlexGrid1) == 0 || VSFlexGrid1->Row() < 1) {
    // No draw of this game: no totals of another game's draw stay on show.
    for (FlexGrid* g : {VSFlexGrid2, VSFlexGrid3, VSFlexGrid4}) g->setRows(g->FixedRows());
    return;
  }
  const QString period = VSFlexGrid1->TextMatrix(VSFlexGrid1->Row(), DrawPeriodCol);
  struct List {
    FlexGrid* grid;
    Result<ListRows> rows;
    int dueCol;
  };
  // All three queries run before the first grid is touched.
  List lists[] = {
      {VSFlexGrid4, postedList(main_, LedgerGame(), period), PostedDueCol},
      {VSFlexGrid2, partyTotals(main_, LedgerGame(), period, false), TotalsDueCol},
      {VSFlexGrid3, partyTotals(main_, LedgerGame(), period, true), TotalsDueCol},
  };
  for (List& l : lists) {
    // A list that cannot be read is reported and left as it was, while the others are still shown.
    if (!bindList(*l.grid, l.rows)) continue;
    MarkNegativeAmounts(*l.grid, {l.dueCol}, false);
    formatAmounts(*l.grid, {l.dueCol}, 3);
    if (l.grid != VSFlexGrid4) hideColumns(*l.grid, TotalsHiddenCols);
    fitColumns(*l.grid, {PartyNameCol});
  }
}

void frm收付款作業::OnLedgerDrawChosen(int) { LoadDrawPartyTotals(); }

void frm收付款作業::PostDrawToLedger() {
  if (busy_ || dataRows(*VSFlexGrid1) == 0 || VSFlexGrid1->Row() < 1) return;
  const int row = VSFlexGrid1->Row();
  // Game, period and date are copied now, so the posting works on fixed values while events are
  // processed during the run.
  const DrawChoice draw{LedgerGame(), VSFlexGrid1->TextMatrix(row, DrawPeriodCol),
                        VSFlexGrid1->TextMatrix(row, DrawDateCol)};
  setBusy(true);
  ProgressPace pace;
  // ledger:: is needed because the method of the same name hides the function. The callback lets
  // the window repaint, which also lets clicks in; busy_ and the disabled controls hold those
  // back.
  auto posted = ledger::PostDrawToLedger(main_, draw, formats(), [&pace] {
    if (pace.due(0, 0)) QApplication::processEvents();
  });
  // Released before the error box opens, so the screen is usable again on success and failure
  // alike.
  setBusy(false);
  if (!posted) widgets::showError(this, posted.error());
  // The lists show the draw that was posted, totals and posted rows alike.
  LoadDrawPartyTotals();
}

void frm收付款作業::setBusy(bool busy) {
  busy_ = busy;
  // The tabs, the game switch and 離開 wait for the command: the screen shows what it ran on.
  SSTab1->setEnabled(!busy);
  Frame2->setEnabled(!busy);
  Command5->setEnabled(!busy);
}

// 離開, Esc and closing the window all come here. While busy, the question about edits is not even
// asked.
void frm收付款作業::reject() {
  if (busy_ || !mayDropPendingEdits()) return;  // Esc and the window's close wait too
  QDialog::reject();
}

// ---- tabs ----

void frm收付款作業::onTabShown(int tab) {
  // The signal arrives after the switch, so the new tab is already on show when the question is
  // asked.
  if (!mayDropPendingEdits()) {
    // The edits stay on their tab, as the operator left them.
    const QSignalBlocker quiet(SSTab1);
    // 2 is the tab with the detail editor, the only place where edits can be pending. With signals
    // blocked, going back does not run this method again.
    SSTab1->setCurrentIndex(2);
    return;
  }
  // Worked out at each switch, so a screen left open past midnight moves on. On 31 March the
  // window starts on 1 March.
  window_ = RecentWindow::forDay(today());
  Label1->setText(window_.label());
  Label6->setText(window_.label());
  Frame2->setVisible(tab == 0);
  if (tab == 0) {
    LoadDrawList();
    return;
  }
  if (tab == 1) {
    // Opened while the database could not be read: the look-up reads its parties now. A read
    // that fails is told once and the tab keeps what it showed.
    if (!customersRead_ && !loadCustomerSource()) return;
    Text1->setText(RocDate(today()));
    // A failed read has been reported by now; stopping spares the operator the same message for
    // each list below.
    if (!reloadReceiptNumber()) return;
    // Colouring is held back here and done once at the end of this branch.
    LoadVoucherList(QString(), false, false);
    if (bindList(*VSFlexGrid5, customerPick(main_))) fitColumns(*VSFlexGrid5, {PartyNameCol});
    ColourVoucherRows(*VSFlexGrid6);
    return;
  }
  Text7->setText(RocDate(today()));
  // No code is asked for, so the first party becomes current. Without parties, or after a failed
  // read, the detail keeps what it showed.
  if (!loadPartyList(QString())) return;
  showDetail({VSFlexGrid7->TextMatrix(VSFlexGrid7->Row(), PartyCodeCol),
              Option4[0]->isChecked() ? std::optional(window_) : std::nullopt});
}

// Reloads the party list and makes the party with this code current, or the first one if it is not
// listed. False means a failed read or an empty list, and then no row was chosen.
bool frm收付款作業::loadPartyList(const QString& code) {
  if (!bindList(*VSFlexGrid7, partyList(main_)) || dataRows(*VSFlexGrid7) == 0) return false;
  MarkNegativeAmounts(*VSFlexGrid7, PartyAmountCols, true);
  formatAmounts(*VSFlexGrid7, PartyAmountCols, 2);
  fitColumns(*VSFlexGrid7, {PartyNameCol});
  // Must come last, since marking the amounts leaves the last row current. partyRow gives -1 for
  // an unknown code, which becomes row 1.
  VSFlexGrid7->setRowCol(std::max(partyRow(code), 1), 1);
  return true;
}

// The list has a row for each pair of name and code, so a code stored under two names appears
// twice; the first row is taken.
int frm收付款作業::partyRow(const QString& code) const {
  for (int r = 1; r < VSFlexGrid7->Rows(); ++r)
    if (VSFlexGrid7->TextMatrix(r, PartyCodeCol) == code) return r;
  return -1;
}

// ---- tab 1 ----

bool frm收付款作業::reloadReceiptNumber() {
  // A preview only: storing makes its own number. False is returned just for a failed read; a day
  // without numbers left clears the box and lets the tab go on loading.
  auto number = MakeReceiptNumber(main_, today(), login_.StationCode);
  if (number) {
    Text3->setText(*number);
    return true;
  }
  widgets::showError(this, db::readFailure(number.error(), QStringLiteral("收款單號")));
  if (db::isReadFailure(number.error())) return false;  // the number shown stays
  Text3->clear();                                       // the day has no number left
  return true;
}

void frm收付款作業::LoadVoucherList(const QString& customerCode, bool noLimit, bool colour) {
  VoucherFilter f;
  f.customerCode = customerCode;
  // The window wins over everything else, then noLimit, then the number in Text2: 1000 lists the
  // first 1000 vouchers, while 0 stops before the database is read.
  if (Option3[0]->isChecked()) {
    f.window = window_;
  } else if (!noLimit) {
    f.limit = voucherLimit(Text2->text());
    if (!f.limit) return;  // not a positive whole number: the list keeps its rows
  }
  if (!bindList(*VSFlexGrid6, voucherList(main_, f))) return;
  hideColumns(*VSFlexGrid6, VoucherHiddenCols);
  formatAmounts(*VSFlexGrid6, VoucherAmountCols, 2);
  fitColumns(*VSFlexGrid6, {VoucherNameCol});
  if (colour) ColourVoucherRows(*VSFlexGrid6);
}

void frm收付款作業::OnVoucherCustomerChosen(int row) {
  if (row < 1 || row >= VSFlexGrid5->Rows()) return;
  const QString code = VSFlexGrid5->TextMatrix(row, 1);
  LoadVoucherList(code);
  // Both boxes are filled from the chosen row. The flag keeps their edit signals from starting a
  // look-up that could write another customer's code or name over it.
  lookingUp_ = true;
  DataCombo1->setEditText(code);
  DataCombo2->setEditText(VSFlexGrid5->TextMatrix(row, 2));
  lookingUp_ = false;
}

void frm收付款作業::lookUpByCode(bool report) { lookUp(true, report); }
void frm收付款作業::lookUpByName(bool report) { lookUp(false, report); }

// Fills the other box with the first customer whose code or name equals the typed text. If two
// customers share a name, typing it gives the code that comes first in 編號 order. Without a match
// the other box keeps its text.
void frm收付款作業::lookUp(bool byCode, bool report) {
  if (lookingUp_) return;
  widgets::DataCombo* from = byCode ? DataCombo1 : DataCombo2;
  widgets::DataCombo* to = byCode ? DataCombo2 : DataCombo1;
  const auto c = byCode ? LookUpCustomerByCode(customerSource_, from->currentText())
                        : LookUpCustomerByName(customerSource_, from->currentText());
  if (c) {
    lookingUp_ = true;  // one look-up fills one box
    to->setEditText(byCode ? c->name : c->code);
    lookingUp_ = false;
  } else if (report) {
    widgets::showMessage(this, byCode ? NoSuchCode : NoSuchName, MessageCaption, widgets::Icon::Stop);
  }
}

void frm收付款作業::PostReceiptOrPayment() {
  const VoucherInput input{
      Text1->text(), DataCombo1->currentText(), DataCombo2->currentText(), Option2[0]->isChecked(), Text4->text(),
      Text5->text(), DataCombo3->currentText()};
  // Kept before Text3 is overwritten, to be compared with the number the voucher really got.
  const QString shownNumber = Text3->text();
  auto done = ledger::PostReceiptOrPayment(main_, input, formats(), today(), login_.StationCode);
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  // Only the amounts are cleared; customer, kind and handler stay for the next voucher.
  Text4->setText(QStringLiteral("0"));
  Text5->setText(QStringLiteral("0"));
  // No window, so the new ledger row is included whatever its date. No edit can be lost here, as
  // the ledger tab is not left with one open.
  showDetail({input.code, std::nullopt});
  Text3->setText(done->nextNumber);
  // The window, or every voucher: the one just stored is always listed.
  LoadVoucherList(QString(), true, false);
  // The number is taken when the voucher is stored; another station may have taken the one
  // on show meanwhile. The stored voucher is the list's current row, and a changed number is told.
  for (int r = 1; r < VSFlexGrid6->Rows(); ++r)
    if (VSFlexGrid6->TextMatrix(r, VoucherSerialCol).toLongLong() == done->serial) {
      // The row is found by its serial in column 1, but that column is hidden, so the number
      // beside it becomes the current cell and the one scrolled to.
      VSFlexGrid6->setRowCol(r, VoucherNumberCol);
      VSFlexGrid6->scrollTo(VSFlexGrid6->model().index(r, VoucherNumberCol));
    }
  // If the box showed 0012 and another station stored that one first, this voucher got 0013 and
  // the operator is told so.
  if (done->receiptNumber != shownNumber)
    widgets::showMessage(this, QString::fromUtf8(ReceiptNumberCaption) + done->receiptNumber, MessageCaption,
                         widgets::Icon::Information);
}

void frm收付款作業::DeleteVoucher() {
  std::optional<qint64> serial;
  // Without a current row the serial stays empty, and the ledger function returns Cancelled
  // without asking.
  if (dataRows(*VSFlexGrid6) > 0 && VSFlexGrid6->Row() >= 1)
    serial = VSFlexGrid6->TextMatrix(VSFlexGrid6->Row(), VoucherSerialCol).toLongLong();
  auto done = ledger::DeleteVoucher(main_, serial, formats(), widgets::askWith(this));
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  if (*done == DeleteOutcome::LinkMissing) widgets::showMessage(this, NotFound, MessageCaption, widgets::Icon::Stop);
  // The voucher itself is gone after Deleted and LinkMissing alike, so both reload the list.
  if (*done != DeleteOutcome::Cancelled) LoadVoucherList(QString());
}

// ---- tab 2 ----

void frm收付款作業::showDetail(const LedgerDetailFilter& filter) {
  // Drops an open edit without asking. Callers that may meet pending edits ask first, through
  // mayDropPendingEdits.
  endEdit();
  // Remembered so that the same party and window can be shown again after edits are stored, and so
  // that a refused change of party can go back.
  detailShown_ = filter;
  if (!bindList(*VSFlexGrid8, ledgerDetail(main_, filter))) return;
  hideColumns(*VSFlexGrid8, DetailHiddenCols);
  MarkNegativeAmounts(*VSFlexGrid8, DetailAmountCols, true);
  formatAmounts(*VSFlexGrid8, DetailAmountCols, 2);
  fitColumns(*VSFlexGrid8, {DetailNameCol});
}

// The list's current row has already moved when this runs, so refusing the change means moving it
// back as well.
void frm收付款作業::OnLedgerPartyChosen(int row) {
  if (row < 1 || row >= VSFlexGrid7->Rows()) return;
  if (!mayDropPendingEdits()) {
    // The list stays on the party whose edits are on show.
    if (const int shown = partyRow(detailShown_.partyCode); shown >= 1) VSFlexGrid7->setRowCol(shown, 1);
    return;
  }
  LoadLedgerDetail(VSFlexGrid7->TextMatrix(row, PartyCodeCol));
}

void frm收付款作業::LoadLedgerDetail(const QString& partyCode, bool allRows) {
  showDetail({partyCode, !allRows && Option4[0]->isChecked() ? std::optional(window_) : std::nullopt});
}

void frm收付款作業::DeleteLedgerRow() {
  // Asked first, because the reload at the end closes the editor and would take unsaved edits with
  // it.
  if (!mayDropPendingEdits()) return;
  std::optional<qint64> serial;
  QString party;
  if (dataRows(*VSFlexGrid8) > 0 && VSFlexGrid8->Row() >= 1) {
    // The constants are field indexes; adding 1 for the fixed column turns field 11 into grid
    // column 12.
    serial = VSFlexGrid8->TextMatrix(VSFlexGrid8->Row(), DetailSerialColumn + 1).toLongLong();
    party = VSFlexGrid8->TextMatrix(VSFlexGrid8->Row(), DetailPartyColumn + 1);
  }
  auto done = ledger::DeleteLedgerRow(main_, serial, formats(), widgets::askWith(this));
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  if (*done == DeleteOutcome::LinkMissing) widgets::showMessage(this, NotFound, MessageCaption, widgets::Icon::Stop);
  if (*done == DeleteOutcome::Cancelled) return;
  // The list's count and sums, as the detail, show what is stored now; a party whose last row
  // went is no longer listed, and the detail shows the list's current party.
  loadPartyList(party);
  // loadPartyList falls back to the first party when this one has no rows left, and the detail
  // then follows it. With an empty list there is nobody to follow, so the party's own empty detail
  // is shown.
  const bool listed = partyRow(party) >= 1 || dataRows(*VSFlexGrid7) == 0;
  LoadLedgerDetail(listed ? party : VSFlexGrid7->TextMatrix(VSFlexGrid7->Row(), PartyCodeCol), true);
}

// True means that no edit is open any more: there was none, or the operator agreed and it was
// closed here. False means the caller must leave everything as it is.
bool frm收付款作業::mayDropPendingEdits() {
  if (!editing()) return true;
  if (!widgets::mayDropEdits(this, detailRows_->hasPendingChanges(), QStringLiteral("確定修改"))) return false;
  endEdit();
  return true;
}

// A flag and not the editor's visibility: onTabShown asks after the switch, when the editor's tab
// is hidden and isVisible would already be false.
bool frm收付款作業::editing() const { return editingDetail_; }

void frm收付款作業::setEditing(bool on) {
  editingDetail_ = on;
  detailEditor->setVisible(on);
  VSFlexGrid8->setVisible(!on);
  // The caption names the next step.
  Command12->setText(on ? QStringLiteral("確定修改") : QStringLiteral("手動修改"));
}

// Emptying the rows also removes their pending changes. Does nothing when no edit is open, so
// showDetail can call it each time.
void frm收付款作業::endEdit() {
  if (!editing()) return;
  detailRows_->load({});
  setEditing(false);
}

// The first press copies the grid into the editor; the second stores the changed cells and shows
// the detail afresh.
void frm收付款作業::ToggleLedgerEdit() {
  if (!editing()) {
    const int current = VSFlexGrid8->Row();
    std::vector<QVariantList> rows;
    for (int r = 1; r < VSFlexGrid8->Rows(); ++r) {
      QVariantList row;
      // Starts at 1 to skip the fixed column, so position i in the copied row is field i of
      // DetailFields.
      for (int c = 1; c <= DetailFields.size(); ++c) {
        // Amounts go in as numbers without their grouping, 1,234.5 as 1234.5; everything else
        // stays text.
        const bool money = std::find(DetailAmountCols.begin(), DetailAmountCols.end(), c) != DetailAmountCols.end();
        row << (money ? QVariant(cellAmount(*VSFlexGrid8, r, c)) : QVariant(VSFlexGrid8->TextMatrix(r, c)));
      }
      rows.push_back(row);
    }
    detailRows_->load(std::move(rows));
    setEditing(true);
    detailEditor->setCurrentRow(current - 1);
    return;
  }
  std::vector<LedgerEdit> edits;
  for (const widgets::RowChange& change : detailRows_->pendingChanges()) {
    if (change.kind != widgets::RowChange::Update) continue;
    // The serial comes from the row as it was loaded, so it names the stored row whatever has been
    // edited.
    const qint64 serial = change.original.at(DetailSerialColumn).toLongLong();
    // One entry for each changed cell: two changes in a row give two entries with the same serial.
    for (size_t c = 0; c < change.changed.size(); ++c)
      if (change.changed[c]) edits.push_back({serial, DetailFields.at(int(c)), change.values.at(int(c)).toString()});
  }
  if (auto s = StoreLedgerEdits(main_, edits); !s) {
    widgets::showError(this, s.error());  // the edits stay pending, to be put right
    return;
  }
  // Read before the reload, which leaves the last row current. It follows the row chosen in the
  // editor.
  const int current = VSFlexGrid8->Row();
  endEdit();
  loadPartyList(detailShown_.partyCode);
  showDetail(detailShown_);
  // The reloaded detail may have fewer rows, so the old position is used only while it still
  // exists.
  if (current >= 1 && current < VSFlexGrid8->Rows()) VSFlexGrid8->setRowCol(current, 1);
}

// Recomputes every party on the list. The codes are copied first, because the reload afterwards
// replaces the grid they come from.
void frm收付款作業::RecomputeAllBalances() {
  if (busy_ || !mayDropPendingEdits()) return;
  QStringList codes;
  for (int r = 1; r < VSFlexGrid7->Rows(); ++r) codes << VSFlexGrid7->TextMatrix(r, PartyCodeCol);
  setBusy(true);
  // At least 1: a range from 0 to 0 would turn the bar into Qt's endless busy display.
  ProgressBar1->setRange(0, std::max(static_cast<int>(codes.size()), 1));
  ProgressBar1->setValue(0);
  ProgressPace pace;
  auto s = ledger::RecomputeAllBalances(main_, codes, formats(), [this, &pace, &codes](int done) {
    // Most calls can end here; the pace decides how often the bar moves and events are processed.
    if (!pace.due(done, codes.size())) return;
    ProgressBar1->setValue(done);
    QApplication::processEvents();
  });
  setBusy(false);
  if (!s) {
    widgets::showError(this, s.error());
    return;
  }
  // The last party recomputed is left on show with all of its rows, whatever the 30 day option
  // says.
  if (!codes.isEmpty()) {
    loadPartyList(codes.last());
    LoadLedgerDetail(codes.last(), true);
  }
  widgets::showMessage(this, RecomputeDone, MessageCaption, widgets::Icon::Information);
}

void frm收付款作業::printStatement() {
  // A statement needs a current party and a current detail row: the party gives the customer code,
  // the detail row gives the period.
  if (dataRows(*VSFlexGrid8) == 0 || dataRows(*VSFlexGrid7) == 0) return;
  if (VSFlexGrid7->Row() < 1 || VSFlexGrid8->Row() < 1) return;
  ReportParameters p;
  p.ReportPresetFlag = true;
  p.ReportCustomerCode = VSFlexGrid7->TextMatrix(VSFlexGrid7->Row(), PartyCodeCol);
  p.ReportPeriod = VSFlexGrid8->TextMatrix(VSFlexGrid8->Row(), DetailPeriodCol);
  p.ReportPageNumber = 1;
  if (reports_.customerStatement) reports_.customerStatement(this, p);
}

void frm收付款作業::printCollections() {
  ReportParameters p;
  // Takes the date in Text7, which is today's after each switch to this tab until another is
  // picked.
  p.ReportLedgerDate = Text7->text();
  if (reports_.collectionsSummary) reports_.collectionsSummary(this, p);
}

}  // namespace tovak::ledger::ui
