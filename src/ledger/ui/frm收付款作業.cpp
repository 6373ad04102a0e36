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
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::ledger::ui {

using widgets::box;
using widgets::commandButton;
using widgets::FlexGrid;
using widgets::grid;
using widgets::label;
using widgets::twipsRect;

namespace {

// Grid columns of the lists (query field + 1).
constexpr int DrawPeriodCol = 1, DrawDateCol = 2;
const std::vector<int> DrawAmountCols{5, 6, 7};
constexpr int TotalsDueCol = 3;
const std::vector<int> TotalsHiddenCols{0, 4, 5};
constexpr int PostedDueCol = 3;
constexpr int VoucherSerialCol = 1;
constexpr int VoucherNumberCol = 2;
const QString ReceiptNumberCaption = QStringLiteral("收款單號:");
const std::vector<int> VoucherAmountCols{7, 8, 10};
const std::vector<int> VoucherHiddenCols{0, 1, 11};
constexpr int PartyCodeCol = 1;
const std::vector<int> PartyAmountCols{3, 4};
constexpr int DetailPeriodCol = 2;
const std::vector<int> DetailAmountCols{4, 8, 9, 10};
const std::vector<int> DetailHiddenCols{0, 11, 12, 13};
const QStringList DetailFields{"彩券別",   "期別",     "原客戶", "上期未付", "轉帳日期", "開獎日期", "星期",
                               "應收應付", "沖銷金額", "累計",   "來源序號", "序號",     "原編號"};
const QColor EditBack(255, 255, 192);

enum Target { NoTarget = 0, VoucherDate = 1, LedgerDate = 2 };

void backColour(QWidget* w, const QColor& c) { w->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name())); }

// Makes a click choose the row and then runs the action with it.
template <class F>
void onRowClick(FlexGrid* g, F action) {
  QObject::connect(g, &QAbstractItemView::clicked, g, [g, action](const QModelIndex& index) {
    if (index.row() < g->FixedRows()) return;
    g->setRowCol(index.row(), std::max(index.column(), 1));
    action(index.row());
  });
}

}  // namespace

frm收付款作業::frm收付款作業(app::AppContext& ctx, LedgerReportOpeners reports, QWidget* parent)
    : QDialog(parent), ctx_(ctx), reports_(std::move(reports)), clock_(&QDateTime::currentDateTime) {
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
  Command5 =
      commandButton(this, QStringLiteral("Command5_5"), QStringLiteral("離開(&X)"), twipsRect(13500, 10000, 1300, 500));
  connect(Command5, &QPushButton::clicked, this, [this] { reject(); });

  calendar = new widgets::CalendarPicker(this);
  buildTab0(tabs[0]);
  buildTab1(tabs[1]);
  buildTab2(tabs[2]);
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
  calendar->setClock([this] { return clock_(); });

  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { onTabShown(tab); });

  // Opening: the customer source, then the draws of the first game.
  loadCustomerSource();
  LoadDrawList();
}

void frm收付款作業::loadCustomerSource() {
  auto c = customers(*ctx_.main);
  if (!c) return;
  customerSource_ = *c;
  customersRead_ = true;
  QStringList codes, names;
  for (const Customer& cu : customerSource_) {
    codes << cu.code;
    names << cu.name;
  }
  DataCombo1->setRows(codes);
  DataCombo2->setRows(names);
}

void frm收付款作業::setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

GameKind frm收付款作業::LedgerGame() const { return widgets::checkedGame(Option1); }

void frm收付款作業::buildTab0(QWidget* tab) {
  VSFlexGrid1 = grid(tab, QStringLiteral("VSFlexGrid1"), twipsRect(60, 60, 6600, 8900));
  makeNavigator(tab, VSFlexGrid1, QStringLiteral("應收應付表"))->setGeometry(twipsRect(60, 9000, 6600, 400));
  onRowClick(VSFlexGrid1, [this](int row) { OnLedgerDrawChosen(row); });
  Command4 = commandButton(tab, QStringLiteral("Command4"), QStringLiteral("帳款結轉"), twipsRect(6800, 60, 3500, 600));
  connect(Command4, &QPushButton::clicked, this, [this] { PostDrawToLedger(); });
  Label4 = label(tab, QStringLiteral("客戶應收應付"), twipsRect(6800, 760, 3500, 300));
  VSFlexGrid2 = grid(tab, QStringLiteral("VSFlexGrid2"), twipsRect(6800, 1080, 3500, 4000));
  Label5 = label(tab, QStringLiteral("上組應收應付"), twipsRect(6800, 5160, 3500, 300));
  VSFlexGrid3 = grid(tab, QStringLiteral("VSFlexGrid3"), twipsRect(6800, 5480, 3500, 3900));
  VSFlexGrid4 = grid(tab, QStringLiteral("VSFlexGrid4"), twipsRect(10400, 60, 4400, 9320));
}

void frm收付款作業::buildTab1(QWidget* tab) {
  label(tab, ReceiptNumberCaption, twipsRect(60, 100, 1200, 360));
  Text3 = box(tab, QStringLiteral("Text3"), twipsRect(1300, 60, 2400, 360), true);
  backColour(Text3, QColor(192, 192, 255));
  label(tab, QStringLiteral("收款日期:"), twipsRect(60, 560, 1200, 360));
  Text1 = box(tab, QStringLiteral("Text1"), twipsRect(1300, 520, 1900, 360), true);
  widgets::CalendarPicker::prepareDateBox(Text1);
  Text1->setToolTip(QStringLiteral("請點選右邊日曆"));
  Command3 = commandButton(tab, QStringLiteral("Command3"), QStringLiteral("..."), twipsRect(3250, 520, 450, 360));
  calendar->addOpener(Command3, VoucherDate);

  label(tab, QStringLiteral("客戶代號:"), twipsRect(60, 1020, 1200, 360));
  DataCombo1 = new widgets::DataCombo(tab);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  DataCombo1->setGeometry(twipsRect(1300, 980, 2400, 360));
  label(tab, QStringLiteral("客戶名稱:"), twipsRect(60, 1480, 1200, 360));
  DataCombo2 = new widgets::DataCombo(tab);
  DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
  DataCombo2->setGeometry(twipsRect(1300, 1440, 2400, 360));
  for (widgets::DataCombo* c : {DataCombo1, DataCombo2}) {
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(QStringLiteral("輸入完按[ENTER]可搜尋"));
  }
  widgets::limitToColumn(DataCombo1, QStringLiteral("收付記錄"), QStringLiteral("客戶代號"));
  widgets::limitToColumn(DataCombo2, QStringLiteral("收付記錄"), QStringLiteral("客戶名稱"));
  connect(DataCombo1, &QComboBox::editTextChanged, this, [this] { lookUpByCode(false); });
  connect(DataCombo2, &QComboBox::editTextChanged, this, [this] { lookUpByName(false); });
  connect(DataCombo1->lineEdit(), &QLineEdit::returnPressed, this, [this] { lookUpByCode(true); });
  connect(DataCombo2->lineEdit(), &QLineEdit::returnPressed, this, [this] { lookUpByName(true); });
  Command7 =
      commandButton(tab, QStringLiteral("Command7"), QStringLiteral("顯示所有人"), twipsRect(1300, 1900, 2400, 400));
  connect(Command7, &QPushButton::clicked, this, [this] { LoadVoucherList(QString(), true); });
  VSFlexGrid5 = grid(tab, QStringLiteral("VSFlexGrid5"), twipsRect(60, 2900, 3640, 6100));
  makeNavigator(tab, VSFlexGrid5, QString())->setGeometry(twipsRect(60, 9040, 3640, 400));
  onRowClick(VSFlexGrid5, [this](int row) { OnVoucherCustomerChosen(row); });

  label(tab, QStringLiteral("單據類別:"), twipsRect(4000, 100, 1200, 360));
  auto* kinds = new QWidget(tab);
  kinds->setGeometry(twipsRect(5200, 60, 2400, 400));
  const char* kindNames[] = {"收款", "付款"};
  for (int i = 0; i < 2; ++i) {
    Option2[i] = new QRadioButton(QString::fromUtf8(kindNames[i]), kinds);
    Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
    Option2[i]->setGeometry(twipsRect(i * 1200, 0, 1100, 360));
  }
  Option2[0]->setChecked(true);
  label(tab, QStringLiteral("金額:"), twipsRect(4000, 560, 1200, 360));
  Text4 = box(tab, QStringLiteral("Text4"), twipsRect(5200, 520, 1800, 360));
  label(tab, QStringLiteral("折讓:"), twipsRect(4000, 1020, 1200, 360));
  Text5 = box(tab, QStringLiteral("Text5"), twipsRect(5200, 980, 1800, 360));
  for (QLineEdit* e : {Text4, Text5}) {
    e->setAlignment(Qt::AlignRight);
    e->setText(QStringLiteral("0"));
    connect(e, &QLineEdit::textChanged, this,
            [this] { Text6->setText(UpdateVoucherTotal(Text4->text(), Text5->text())); });
  }
  label(tab, QStringLiteral("承辦人:"), twipsRect(7300, 560, 1000, 360));
  DataCombo3 = new QComboBox(tab);
  DataCombo3->setObjectName(QStringLiteral("DataCombo3"));
  DataCombo3->setEditable(true);
  widgets::limitToColumn(DataCombo3, QStringLiteral("收付記錄"), QStringLiteral("承辦人"));
  DataCombo3->setGeometry(twipsRect(8300, 520, 1800, 360));
  label(tab, QStringLiteral("總金額:"), twipsRect(7300, 1020, 1000, 360));
  Text6 = box(tab, QStringLiteral("Text6"), twipsRect(8300, 980, 1800, 360), true);
  Text6->setText(QStringLiteral("0"));
  backColour(Text6, QColor(192, 255, 192));
  Command2 =
      commandButton(tab, QStringLiteral("Command2"), QStringLiteral("確認(&C)"), twipsRect(10300, 520, 1400, 420));
  connect(Command2, &QPushButton::clicked, this, [this] { PostReceiptOrPayment(); });
  Command8 =
      commandButton(tab, QStringLiteral("Command8"), QStringLiteral("刪除一筆"), twipsRect(10300, 1020, 1400, 420));
  connect(Command8, &QPushButton::clicked, this, [this] { DeleteVoucher(); });

  Label1 = label(tab, QString(), twipsRect(11900, 100, 2900, 360));
  Label1->setObjectName(QStringLiteral("Label1"));
  Frame3 = new QGroupBox(tab);
  Frame3->setGeometry(twipsRect(11900, 500, 2900, 1100));
  Option3[0] = new QRadioButton(QStringLiteral("顯示最近30天"), Frame3);
  Option3[0]->setGeometry(twipsRect(120, 120, 2600, 360));
  Option3[1] = new QRadioButton(QStringLiteral("顯示                筆"), Frame3);
  Option3[1]->setGeometry(twipsRect(120, 580, 2600, 360));
  Option3[0]->setChecked(true);
  for (QRadioButton* o : Option3) connect(o, &QRadioButton::clicked, this, [this] { LoadVoucherList(QString()); });
  Text2 = box(Frame3, QStringLiteral("Text2"), twipsRect(900, 560, 900, 380));
  Text2->setText(QStringLiteral("1000"));
  VSFlexGrid6 = grid(tab, QStringLiteral("VSFlexGrid6"), twipsRect(3800, 2900, 11000, 6540));
  onRowClick(VSFlexGrid6, [](int) {});
}

void frm收付款作業::buildTab2(QWidget* tab) {
  Label6 = label(tab, QString(), twipsRect(60, 100, 2900, 360));
  Label6->setObjectName(QStringLiteral("Label6"));
  Frame1 = new QGroupBox(QStringLiteral("顯示範圍"), tab);
  Frame1->setGeometry(twipsRect(60, 480, 4000, 700));
  Option4[0] = new QRadioButton(QStringLiteral("顯示最近30天"), Frame1);
  Option4[0]->setGeometry(twipsRect(120, 260, 1900, 360));
  Option4[1] = new QRadioButton(QStringLiteral("顯示全部"), Frame1);
  Option4[1]->setGeometry(twipsRect(2100, 260, 1700, 360));
  Option4[0]->setChecked(true);
  Label3 = label(tab, QStringLiteral("帳款日期:"), twipsRect(4300, 560, 1200, 360));
  Text7 = box(tab, QStringLiteral("Text7"), twipsRect(5500, 520, 1900, 360), true);
  widgets::CalendarPicker::prepareDateBox(Text7);
  backColour(Text7, QColor(192, 192, 255));
  Command10 = commandButton(tab, QStringLiteral("Command10"), QStringLiteral("..."), twipsRect(7450, 520, 450, 360));
  calendar->addOpener(Command10, LedgerDate);
  Command9 = commandButton(tab, QStringLiteral("Command9"), QStringLiteral("列印收款總表(&D)"),
                           twipsRect(8200, 400, 3000, 700));
  connect(Command9, &QPushButton::clicked, this, [this] { printCollections(); });
  Command6 = commandButton(tab, QStringLiteral("Command6"), QStringLiteral("列印對帳單(&S)"),
                           twipsRect(11500, 400, 3000, 700));
  connect(Command6, &QPushButton::clicked, this, [this] { printStatement(); });

  VSFlexGrid7 = grid(tab, QStringLiteral("VSFlexGrid7"), twipsRect(60, 1300, 4600, 7100));
  makeNavigator(tab, VSFlexGrid7, QStringLiteral("收付累計"))->setGeometry(twipsRect(60, 8440, 4600, 400));
  onRowClick(VSFlexGrid7, [this](int row) { OnLedgerPartyChosen(row); });
  VSFlexGrid8 = grid(tab, QStringLiteral("VSFlexGrid8"), twipsRect(4760, 1300, 10060, 7540));
  onRowClick(VSFlexGrid8, [](int) {});
  detailRows_ = new widgets::EditableRows(DetailFields, this);
  detailEditor = new widgets::EditableTable(tab);
  detailEditor->setObjectName(QStringLiteral("detailEditor"));
  detailEditor->setGeometry(VSFlexGrid8->geometry());
  detailEditor->setRows(detailRows_);
  detailEditor->showOnlyColumns(DetailFields.mid(0, 10));
  detailEditor->hide();
  // One current row for the detail in either state: the row chosen in the editor is the
  // detail's current row, the one 刪除一筆(&D) acts on.
  connect(detailEditor, &widgets::EditableTable::currentRowChanged, this, [this](int row) {
    if (detailEditor->isVisible() && row >= 0 && row + 1 < VSFlexGrid8->Rows()) VSFlexGrid8->setRowCol(row + 1, 1);
  });
  VSFlexGrid8->setStyleSheet(QStringLiteral("QTableView { background-color: %1 }").arg(EditBack.name()));

  // The foot row stays above the page's lower edge, under the tab strip's height.
  ProgressBar1 = new QProgressBar(tab);
  ProgressBar1->setGeometry(twipsRect(60, 8980, 6000, 360));
  ProgressBar1->setValue(0);
  Command13 = commandButton(tab, QStringLiteral("Command13"), QStringLiteral("所有客戶累計重算"),
                            twipsRect(6200, 8940, 2600, 420));
  backColour(Command13, QColor(255, 0, 0));
  connect(Command13, &QPushButton::clicked, this, [this] { RecomputeAllBalances(); });
  Command12 =
      commandButton(tab, QStringLiteral("Command12"), QStringLiteral("手動修改"), twipsRect(9000, 8940, 2000, 420));
  backColour(Command12, EditBack);
  connect(Command12, &QPushButton::clicked, this, [this] { ToggleLedgerEdit(); });
  Command11 = commandButton(tab, QStringLiteral("Command11"), QStringLiteral("刪除一筆(&D)"),
                            twipsRect(12800, 8940, 2000, 420));
  connect(Command11, &QPushButton::clicked, this, [this] { DeleteLedgerRow(); });
}

// ---- tab 0 ----

void frm收付款作業::LoadDrawList() {
  if (bindList(*VSFlexGrid1, drawList(*ctx_.main, LedgerGame()), drawListFields())) {
    MarkNegativeAmounts(*VSFlexGrid1, DrawAmountCols, false);
    formatAmounts(*VSFlexGrid1, DrawAmountCols, 2);
    fitColumns(*VSFlexGrid1, DrawAmountCols);
    if (dataRows(*VSFlexGrid1) > 0) VSFlexGrid1->setRowCol(1, 1);
  }
  LoadDrawPartyTotals();
}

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
  List lists[] = {
      {VSFlexGrid4, postedList(*ctx_.main, LedgerGame(), period), PostedDueCol},
      {VSFlexGrid2, partyTotals(*ctx_.main, LedgerGame(), period, false), TotalsDueCol},
      {VSFlexGrid3, partyTotals(*ctx_.main, LedgerGame(), period, true), TotalsDueCol},
  };
  for (List& l : lists) {
    if (!bindList(*l.grid, l.rows)) continue;
    MarkNegativeAmounts(*l.grid, {l.dueCol}, false);
    formatAmounts(*l.grid, {l.dueCol}, 3);
    if (l.grid != VSFlexGrid4) hideColumns(*l.grid, TotalsHiddenCols);
    fitColumns(*l.grid, {l.dueCol});
  }
}

void frm收付款作業::OnLedgerDrawChosen(int) { LoadDrawPartyTotals(); }

void frm收付款作業::PostDrawToLedger() {
  if (busy_ || dataRows(*VSFlexGrid1) == 0 || VSFlexGrid1->Row() < 1) return;
  const int row = VSFlexGrid1->Row();
  const DrawChoice draw{LedgerGame(), VSFlexGrid1->TextMatrix(row, DrawPeriodCol),
                        VSFlexGrid1->TextMatrix(row, DrawDateCol)};
  setBusy(true);
  ProgressPace pace;
  auto posted = ledger::PostDrawToLedger(*ctx_.main, draw, formats(), [&pace] {
    if (pace.due(0, 0)) QApplication::processEvents();
  });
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

void frm收付款作業::reject() {
  if (busy_) return;  // Esc and the window's close wait too
  dropPendingEdits();
  QDialog::reject();
}

// ---- tabs ----

void frm收付款作業::onTabShown(int tab) {
  dropPendingEdits();
  window_ = RecentWindow::forDay(today());
  Label1->setText(window_.label());
  Label6->setText(window_.label());
  Frame2->setVisible(tab == 0);
  if (tab == 0) {
    LoadDrawList();
    return;
  }
  if (tab == 1) {
    // Opened while the database could not be read: the look-up reads its parties now.
    if (!customersRead_) loadCustomerSource();
    Text1->setText(RocDate(today()));
    reloadReceiptNumber();
    LoadVoucherList(QString(), false, false);
    if (bindList(*VSFlexGrid5, customerPick(*ctx_.main))) fitColumns(*VSFlexGrid5, {});
    ColourVoucherRows(*VSFlexGrid6);
    return;
  }
  Text7->setText(RocDate(today()));
  if (!bindList(*VSFlexGrid7, partyList(*ctx_.main)) || dataRows(*VSFlexGrid7) == 0) return;
  VSFlexGrid7->setRowCol(1, 1);
  showDetail(
      {VSFlexGrid7->TextMatrix(1, PartyCodeCol), Option4[0]->isChecked() ? std::optional(window_) : std::nullopt});
  MarkNegativeAmounts(*VSFlexGrid7, PartyAmountCols, true);
  formatAmounts(*VSFlexGrid7, PartyAmountCols, 2);
  fitColumns(*VSFlexGrid7, PartyAmountCols);
  VSFlexGrid7->setRowCol(1, 1);
}

// ---- tab 1 ----

void frm收付款作業::reloadReceiptNumber() {
  auto number = MakeReceiptNumber(*ctx_.main, today(), ctx_.login.StationCode);
  Text3->setText(number ? *number : QString());
}

void frm收付款作業::LoadVoucherList(const QString& customerCode, bool noLimit, bool colour) {
  VoucherFilter f;
  f.customerCode = customerCode;
  if (Option3[0]->isChecked()) {
    f.window = window_;
  } else if (!noLimit) {
    f.limit = voucherLimit(Text2->text());
    if (!f.limit) return;  // not a positive whole number: the list keeps its rows
  }
  if (!bindList(*VSFlexGrid6, voucherList(*ctx_.main, f))) return;
  hideColumns(*VSFlexGrid6, VoucherHiddenCols);
  formatAmounts(*VSFlexGrid6, VoucherAmountCols, 2);
  fitColumns(*VSFlexGrid6, VoucherAmountCols);
  if (colour) ColourVoucherRows(*VSFlexGrid6);
}

void frm收付款作業::OnVoucherCustomerChosen(int row) {
  if (row < 1 || row >= VSFlexGrid5->Rows()) return;
  const QString code = VSFlexGrid5->TextMatrix(row, 1);
  LoadVoucherList(code);
  lookingUp_ = true;
  DataCombo1->setEditText(code);
  DataCombo2->setEditText(VSFlexGrid5->TextMatrix(row, 2));
  lookingUp_ = false;
}

void frm收付款作業::lookUpByCode(bool report) { lookUp(true, report); }
void frm收付款作業::lookUpByName(bool report) { lookUp(false, report); }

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
  const QString shownNumber = Text3->text();
  auto done = ledger::PostReceiptOrPayment(*ctx_.main, input, formats(), today(), ctx_.login.StationCode);
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  Text4->setText(QStringLiteral("0"));
  Text5->setText(QStringLiteral("0"));
  showDetail({input.code, std::nullopt});
  Text3->setText(done->nextNumber);
  // The window, or every voucher: the one just stored is always listed.
  LoadVoucherList(QString(), true, false);
  // The number is taken when the voucher is stored; another station may have taken the one
  // on show meanwhile. The stored voucher is the list's current row, and a changed number is told.
  for (int r = 1; r < VSFlexGrid6->Rows(); ++r)
    if (VSFlexGrid6->TextMatrix(r, VoucherSerialCol).toLongLong() == done->serial) {
      VSFlexGrid6->setRowCol(r, VoucherNumberCol);
      VSFlexGrid6->scrollTo(VSFlexGrid6->model().index(r, VoucherNumberCol));
    }
  if (done->receiptNumber != shownNumber)
    widgets::showMessage(this, ReceiptNumberCaption + done->receiptNumber, MessageCaption, widgets::Icon::Information);
}

void frm收付款作業::DeleteVoucher() {
  std::optional<qint64> serial;
  if (dataRows(*VSFlexGrid6) > 0 && VSFlexGrid6->Row() >= 1)
    serial = VSFlexGrid6->TextMatrix(VSFlexGrid6->Row(), VoucherSerialCol).toLongLong();
  auto done = ledger::DeleteVoucher(*ctx_.main, serial, formats(), widgets::askWith(this));
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  if (*done == DeleteOutcome::LinkMissing) widgets::showMessage(this, NotFound, MessageCaption, widgets::Icon::Stop);
  if (*done != DeleteOutcome::Cancelled) LoadVoucherList(QString());
}

// ---- tab 2 ----

void frm收付款作業::showDetail(const LedgerDetailFilter& filter) {
  dropPendingEdits();
  detailShown_ = filter;
  if (!bindList(*VSFlexGrid8, ledgerDetail(*ctx_.main, filter))) return;
  hideColumns(*VSFlexGrid8, DetailHiddenCols);
  MarkNegativeAmounts(*VSFlexGrid8, DetailAmountCols, true);
  formatAmounts(*VSFlexGrid8, DetailAmountCols, 2);
  fitColumns(*VSFlexGrid8, DetailAmountCols);
}

void frm收付款作業::OnLedgerPartyChosen(int row) {
  if (row < 1 || row >= VSFlexGrid7->Rows()) return;
  LoadLedgerDetail(VSFlexGrid7->TextMatrix(row, PartyCodeCol));
}

void frm收付款作業::LoadLedgerDetail(const QString& partyCode, bool allRows) {
  showDetail({partyCode, !allRows && Option4[0]->isChecked() ? std::optional(window_) : std::nullopt});
}

void frm收付款作業::DeleteLedgerRow() {
  dropPendingEdits();
  std::optional<qint64> serial;
  QString party;
  if (dataRows(*VSFlexGrid8) > 0 && VSFlexGrid8->Row() >= 1) {
    serial = VSFlexGrid8->TextMatrix(VSFlexGrid8->Row(), DetailSerialColumn + 1).toLongLong();
    party = VSFlexGrid8->TextMatrix(VSFlexGrid8->Row(), DetailPartyColumn + 1);
  }
  auto done = ledger::DeleteLedgerRow(*ctx_.main, serial, formats(), widgets::askWith(this));
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  if (*done == DeleteOutcome::LinkMissing) widgets::showMessage(this, NotFound, MessageCaption, widgets::Icon::Stop);
  if (*done != DeleteOutcome::Cancelled) LoadLedgerDetail(party, true);
}

void frm收付款作業::dropPendingEdits() {
  if (!detailEditor->isVisible() && Command12->text() != QStringLiteral("確定修改")) return;
  detailRows_->load({});
  detailEditor->hide();
  VSFlexGrid8->show();
  Command12->setText(QStringLiteral("手動修改"));
}

void frm收付款作業::ToggleLedgerEdit() {
  if (Command12->text() == QStringLiteral("手動修改")) {
    const int current = VSFlexGrid8->Row();
    std::vector<QVariantList> rows;
    for (int r = 1; r < VSFlexGrid8->Rows(); ++r) {
      QVariantList row;
      for (int c = 1; c <= DetailFields.size(); ++c) {
        const bool money = std::find(DetailAmountCols.begin(), DetailAmountCols.end(), c) != DetailAmountCols.end();
        row << (money ? QVariant(cellAmount(*VSFlexGrid8, r, c)) : QVariant(VSFlexGrid8->TextMatrix(r, c)));
      }
      rows.push_back(row);
    }
    detailRows_->load(std::move(rows));
    VSFlexGrid8->hide();
    detailEditor->show();
    detailEditor->setCurrentRow(current - 1);
    Command12->setText(QStringLiteral("確定修改"));
    return;
  }
  std::vector<LedgerEdit> edits;
  for (const widgets::RowChange& change : detailRows_->pendingChanges()) {
    if (change.kind != widgets::RowChange::Update) continue;
    const qint64 serial = change.original.at(DetailSerialColumn).toLongLong();
    for (size_t c = 0; c < change.changed.size(); ++c)
      if (change.changed[c]) edits.push_back({serial, DetailFields.at(int(c)), change.values.at(int(c)).toString()});
  }
  if (auto s = StoreLedgerEdits(*ctx_.main, edits); !s) {
    widgets::showError(this, s.error());  // the edits stay pending, to be put right
    return;
  }
  const int current = VSFlexGrid8->Row();
  dropPendingEdits();
  showDetail(detailShown_);
  if (current >= 1 && current < VSFlexGrid8->Rows()) VSFlexGrid8->setRowCol(current, 1);
}

void frm收付款作業::RecomputeAllBalances() {
  if (busy_) return;
  dropPendingEdits();
  QStringList codes;
  for (int r = 1; r < VSFlexGrid7->Rows(); ++r) codes << VSFlexGrid7->TextMatrix(r, PartyCodeCol);
  setBusy(true);
  ProgressBar1->setRange(0, std::max(static_cast<int>(codes.size()), 1));
  ProgressBar1->setValue(0);
  ProgressPace pace;
  auto s = ledger::RecomputeAllBalances(*ctx_.main, codes, formats(), [this, &pace, &codes](int done) {
    if (!pace.due(done, codes.size())) return;
    ProgressBar1->setValue(done);
    QApplication::processEvents();
  });
  setBusy(false);
  if (!s) {
    widgets::showError(this, s.error());
    return;
  }
  if (!codes.isEmpty()) LoadLedgerDetail(codes.last(), true);
  widgets::showMessage(this, RecomputeDone, MessageCaption, widgets::Icon::Information);
}

void frm收付款作業::printStatement() {
  if (dataRows(*VSFlexGrid8) == 0 || dataRows(*VSFlexGrid7) == 0) return;
  if (VSFlexGrid7->Row() < 1 || VSFlexGrid8->Row() < 1) return;
  ReportParameters& p = ctx_.report;
  p.ReportPresetFlag = true;
  p.ReportCustomerCode = VSFlexGrid7->TextMatrix(VSFlexGrid7->Row(), PartyCodeCol);
  p.ReportPeriod = VSFlexGrid8->TextMatrix(VSFlexGrid8->Row(), DetailPeriodCol);
  p.ReportPageNumber = 1;
  if (reports_.customerStatement) reports_.customerStatement(this, ctx_.report);
}

void frm收付款作業::printCollections() {
  ctx_.report.ReportLedgerDate = Text7->text();
  if (reports_.collectionsSummary) reports_.collectionsSummary(this, ctx_.report);
}

}  // namespace tovak::ledger::ui
