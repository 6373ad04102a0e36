/*
 * Shows one party's betting statement for a game, draw period and bet page as a report page that
 * can be printed or saved, singly or in a batch for the parties chosen in a list. The boxes and
 * spinners feed renderSheet(), which packs them into a request and keeps the answer in sheet_;
 * showSheet() then copies that into labels and grid, and drawPage() paints the rest from the same
 * members. Labels typed or picked meanwhile wait in nextLabel5_ and nextLabel7_ until a sheet is
 * drawn. Handlers set off one another through Qt signals, so blockers and the flags switching_ and
 * reverting_ decide which change renders. Data is first read in load(), at the first show, after
 * the constructor has made and connected the controls.
 */
#include "statements/ui/prn對帳單.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "core/Numbers.h"
#include "db/ReadFailure.h"
#include "masterdata/Groups.h"
#include "statements/ReportGrid.h"
#include "statements/StatementCustomer.h"
#include "statements/ui/StatementPageParts.h"
#include "statements/ui/ReportDialog.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/VbColor.h"
#include "widgets/ColumnLimit.h"
#include "widgets/Controls.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/FormLayout.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PageText.h"
#include "widgets/ReportPage.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {
using widgets::FormControls;
using widgets::twipsRect;

namespace {

// Keeps the order of the draws, which showNewestOf() relies on when it takes the front entry as
// the newest.
QStringList periodList(const std::vector<QString>& draws) {
  QStringList out;
  for (const QString& p : draws) out << p;
  return out;
}

// Page positions here and in drawPage() are in twips. drawPage() paints its own content above
// GridTop, and fillGrid() lets the grid grow downwards from it.
constexpr int GridTop = 4560;
constexpr int GridWidth = 11415;
// The widths add up to 11055, which stays inside GridWidth. Column 3 holds the drawn bet text, and
// its 3375 is repeated in the canvas set up by fillGrid(), so change both together.
const int ColumnWidths[10] = {15, 735, 1050, 3375, 960, 870, 930, 915, 1065, 1140};
// Same column order as ColumnWidths and as the cells of a StatementLine; fillGrid() treats columns
// 8 and 9 as amounts.
const char* const GridHeader[10] = {"",       "編號", "狀態", "下注內容", "2星天2",
                                    "3星天3", "4星",  "下注", "下注金額", "中獎金額"};
const QString Song = QStringLiteral("新細明體");

// The grid's amount columns show no zero.
QString amountShown(const QString& text, const QString& amountFormat) {
  // The test is made on the formatted text, so an amount that the format rounds to "0" goes blank
  // too, while one shown as "0.00" would stay.
  const QString shown = DisplayedAmount(text, gridNumberFormat(amountFormat));
  return shown == QLatin1String("0") ? QString() : shown;
}

// Black leaves the switch and shares the return below it, which also covers a value outside the
// enumeration. Without a default label the compiler can warn when a new ink is added.
QColor inkColor(Ink ink) {
  switch (ink) {
    case Ink::Red:
      return QColor(255, 0, 0);
    case Ink::Blue:
      return QColor(0, 0, 255);
    case Ink::Black:
      break;
  }
  return Qt::black;
}

// The bet grid on the page, its heading row in the page's face.
widgets::FlexGrid* pageGrid(widgets::ReportPage* page) {
  // The headings are row 0 of the grid itself, not a Qt header, so they are printed with the page
  // and survive setRows(1), which is how the bets are cleared.
  auto* grid = new widgets::FlexGrid(page);
  grid->setObjectName(QStringLiteral("VSFlexGrid1"));
  grid->setCols(10);
  grid->setRows(1);
  QFont gridFont(Song);
  gridFont.setPointSizeF(12);
  grid->setFont(gridFont);
  for (int c = 0; c < 10; ++c) {
    grid->setColWidthTwips(c, ColumnWidths[c]);
    grid->setTextMatrix(0, c, QString::fromUtf8(GridHeader[c]));
  }
  grid->setGeometry(twipsRect(0, GridTop, GridWidth, 855));
  // Row 0 serves as the heading, so Qt's own header views would show a second one.
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // fillGrid() makes the grid as tall as its rows, so the page grows instead of the grid
  // scrolling; a scroll bar would also appear on paper.
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return grid;
}

// The customer list: code, name and number of bet pages, several chosen at once.
widgets::ListView* customerList(QWidget* parent) {
  auto* list = new widgets::ListView(parent);
  list->setObjectName(QStringLiteral("ListView3"));
  // It ends above the label "字大小" under it.
  list->setGeometry(twipsRect(120, 480, 3015, 6555));
  list->setHeaderLabels({QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("頁數")});
  list->setColumnWidth(0, widgets::px(700));
  list->setColumnWidth(1, widgets::px(1400));
  list->setColumnWidth(2, widgets::px(800));
  list->setRootIsDecorated(false);
  // Ctrl and Shift extend the choice, as the two hints under the list say; chosenCustomers() reads
  // it for the batches.
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return list;
}

// The screen's plain controls, in the order they are made (the tab order), split where a
// control of another kind (a data combo, the customer list, the page, the game options) comes
// between.
using K = widgets::ControlKind;
using widgets::ControlPlace;

// The object names in these tables, whether given second or last, are the keys the constructor
// looks controls up by, so a rename has to be made in both places.
constexpr ControlPlace GroupCaption[] = {{K::Label, nullptr, "群組", 120, 150, 600, 300}};
constexpr ControlPlace AllGroupsPlace[] = {{K::Button, "Command7", "全部", 2520, 120, 615, 330}};
constexpr ControlPlace ListFootPlaces[] = {
    {K::Label, nullptr, "Ctrl按柱,可複選", 240, 7320, 2000, 240, nullptr, "CtrlHint"},
    {K::Label, nullptr, "Shift按柱,可多選", 240, 7560, 2000, 240, nullptr, "ShiftHint"},
    {K::Label, nullptr, "字大小", 2400, 7080, 700, 240},
    {K::Combo, nullptr, nullptr, 2400, 7320, 735, 330, nullptr, "Combo1"},
    {K::Button, "Command6", "批次存圖(&P)", 120, 7800, 1455, 600},
    {K::Button, "Command4", "批次列印(&A)", 1680, 7800, 1455, 600},
};
// Label4_0 to Label4_6 are fetched by number in a loop, so the suffixes must run without a gap
// from 0 up to the size of the Label4 array.
constexpr ControlPlace SheetPlaces[] = {
    {K::Label, nullptr, "開獎號碼:", 3240, 9120, 1100, 300},
    {K::Label, nullptr, "xx", 4400, 9120, 450, 300, nullptr, "Label4_0"},
    {K::Label, nullptr, "xx", 4900, 9120, 450, 300, nullptr, "Label4_1"},
    {K::Label, nullptr, "xx", 5400, 9120, 450, 300, nullptr, "Label4_2"},
    {K::Label, nullptr, "xx", 5900, 9120, 450, 300, nullptr, "Label4_3"},
    {K::Label, nullptr, "xx", 6400, 9120, 450, 300, nullptr, "Label4_4"},
    {K::Label, nullptr, "xx", 6900, 9120, 450, 300, nullptr, "Label4_5"},
    {K::Label, nullptr, "xx", 7400, 9120, 450, 300, nullptr, "Label4_6"},
    {K::Label, nullptr, "目前頁碼:", 13800, 9000, 1300, 400, nullptr, "SheetCaption"},
    {K::Box, "Text1", "1", 15100, 9000, 600, 400},
    {K::VScroll, nullptr, nullptr, 15700, 9000, 255, 400, nullptr, "VScroll3"},
    {K::Label, nullptr, "1", 16000, 9000, 700, 400, nullptr, "Label17_2"},
    {K::Label, nullptr, "輸入種類", 120, 8520, 3000, 300, nullptr, "GameCaption"},
};
constexpr ControlPlace NamePlaces[] = {
    {K::Label, nullptr, "客戶名稱:", 120, 9600, 1000, 300},
    {K::EditCombo, "Combo5", nullptr, 1120, 9560, 2000, 330},
    {K::Label, nullptr, "期別:", 3240, 9600, 600, 300},
};
constexpr ControlPlace PagePlaces[] = {
    {K::Label, nullptr, "頁碼:", 5400, 9600, 600, 300},
    {K::Box, nullptr, "1", 6000, 9560, 700, 330, nullptr, "Text2"},
    {K::VScroll, nullptr, nullptr, 6700, 9560, 255, 330, nullptr, "VScroll1"},
    {K::Check, nullptr, "顯示單價", 7100, 9560, 1300, 330, nullptr, "Check1"},
    {K::Check, nullptr, "顯示前期未收", 8400, 9560, 1800, 330, nullptr, "Check2"},
    {K::Button, "Command2", "查詢(&3)", 3240, 10080, 1500, 600},
    {K::Button, "Command3", "列印本頁(&4)", 4860, 10080, 1500, 600},
    {K::Button, "Command5", "存為圖檔(&S)", 6480, 10080, 1500, 600},
    {K::Button, "Command1", "離開(&X)", 8100, 10080, 1500, 600},
};

}  // namespace

// The database, login and data folder are held by reference and must outlive the dialog; the
// report parameters are copied, because renderSheet() writes the party shown into them.
prn對帳單::prn對帳單(db::Database& main, const LoginState& login, const QString& dataDir,
                     const ReportParameters& report, QWidget* parent)
    : QDialog(parent), main_(main), login_(login), dataDir_(dataDir), report_(report) {
  setObjectName(QStringLiteral("prn對帳單"));
  setWindowTitle(QStringLiteral("客戶下注查詢"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(widgets::twipsSize(16770, 10995));
  // With no printer installed there is nothing to choose, so the answer is yes without a dialog
  // and the job goes to the target that printer() prepared.
  askPrinter = [this](QPrinter& p) {
    if (QPrinterInfo::availablePrinters().isEmpty()) return true;
    QPrintDialog dialog(&p, this);
    return dialog.exec() == QDialog::Accepted;
  };
  askSavePath = [this](const QString& proposed) {
    return widgets::askSaveFileName(this, proposed, QStringLiteral("BMP檔案 (*.BMP)"), QStringLiteral("BMP"));
  };
  // A batch takes no more than the folder from the path given here; BatchSave() names the files
  // itself.
  askBatchPath = [this](const QString& proposed) {
    return widgets::askSaveFileName(this, proposed, QStringLiteral("BMP檔案 (*.BMP);;jpg檔案 (*.jpg)"),
                                    QStringLiteral("BMP"));
  };

  // Controls are created in tab order, so the data combos, the list and the page are made between
  // the tables and not after them.
  FormControls c(this, GroupCaption);
  DataCombo2 = new widgets::DataCombo(this);
  DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
  DataCombo2->setGeometry(twipsRect(720, 120, 1700, 330));
  DataCombo2->setEditable(true);
  widgets::limitToColumn(DataCombo2, QStringLiteral("群組"), QStringLiteral("名稱"));
  c.add(this, AllGroupsPlace);
  Command7 = c.get<QPushButton>(QStringLiteral("Command7"));
  ListView3 = customerList(this);
  c.add(this, ListFootPlaces);
  c.get<QLabel>(QStringLiteral("CtrlHint"))->setStyleSheet(QStringLiteral("color: red"));
  c.get<QLabel>(QStringLiteral("ShiftHint"))->setStyleSheet(QStringLiteral("color: blue"));
  Combo1 = c.get<QComboBox>(QStringLiteral("Combo1"));
  // The preselected 13 has to match the size load() gives the list, because setting the text here
  // does not run the handler that changes the font.
  for (int s = 9; s <= 16; ++s) Combo1->addItem(QString::number(s));
  Combo1->setCurrentText(QStringLiteral("13"));
  Command6 = c.get<QPushButton>(QStringLiteral("Command6"));
  Command4 = c.get<QPushButton>(QStringLiteral("Command4"));

  // Made at this point so that the page takes its place in the tab order between the list's
  // controls and the sheet controls.
  buildPage();

  c.add(this, SheetPlaces);
  for (size_t i = 0; i < Label4.size(); ++i) Label4[i] = c.get<QLabel>(QStringLiteral("Label4_%1").arg(i));
  QFont big = font();
  big.setPointSizeF(14.25);
  Text1 = c.get<QLineEdit>(QStringLiteral("Text1"));
  VScroll3 = c.get<QScrollBar>(QStringLiteral("VScroll3"));
  // The values are negative so that the bar's upper arrow, which lowers the value, raises the
  // sheet number: from -1 to -2 is from sheet 1 to sheet 2.
  VScroll3->setRange(-1000, -1);
  VScroll3->setValue(-1);
  Label17_2 = c.get<QLabel>(QStringLiteral("Label17_2"));
  c.widget(QStringLiteral("SheetCaption"))->setFont(big);
  Text1->setFont(big);
  Label17_2->setFont(big);
  c.get<QLabel>(QStringLiteral("GameCaption"))->setStyleSheet(QStringLiteral("color: red"));
  const auto games = widgets::makeGameOptions<QRadioButton>(this, [](int i) {
    // Each as wide as its caption; the row ends where it did.
    static constexpr int lefts[4] = {120, 720, 1590, 2460}, widths[4] = {600, 870, 870, 700};
    return QRect(lefts[i], 8820, widths[i], 330);
  });
  std::copy(games.begin(), games.end(), Option1.begin());
  // Checked before the handlers are connected, so this first choice does not count as a game
  // switch.
  Option1[0]->setChecked(true);
  c.add(this, NamePlaces);
  Combo5 = c.get<QComboBox>(QStringLiteral("Combo5"));
  widgets::limitToColumn(Combo5, QStringLiteral("客戶資料"), QStringLiteral("姓名"));
  DataCombo1 = new widgets::DataCombo(this);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  DataCombo1->setEditable(true);
  widgets::limitToColumn(DataCombo1, QStringLiteral("開獎號碼"), QStringLiteral("期別"));
  DataCombo1->setGeometry(twipsRect(3840, 9560, 1400, 330));
  c.add(this, PagePlaces);
  Text2 = c.get<QLineEdit>(QStringLiteral("Text2"));
  VScroll1 = c.get<QScrollBar>(QStringLiteral("VScroll1"));
  // Negative for the same reason as the sheet spinner. The range stands for pages 1 to 32768, the
  // limits pageBoxChanged() tests, so the two belong together.
  VScroll1->setRange(-32768, -1);
  VScroll1->setValue(-1);
  Check1 = c.get<QCheckBox>(QStringLiteral("Check1"));
  Check2 = c.get<QCheckBox>(QStringLiteral("Check2"));
  Check2->setChecked(true);
  Command2 = c.get<QPushButton>(QStringLiteral("Command2"));
  Command3 = c.get<QPushButton>(QStringLiteral("Command3"));
  Command5 = c.get<QPushButton>(QStringLiteral("Command5"));
  Command1 = c.get<QPushButton>(QStringLiteral("Command1"));

  // Comes last: the handlers use the control pointers set above, and the starting values given so
  // far must not trigger a read or a render.
  connectControls();
}

// Builds the page, the view that scrolls it and the grid lying on it. The grid is registered with
// the page, while everything else on the page is painted by the drawing callback.
void prn對帳單::buildPage() {
  Picture1 = new widgets::ReportPage(nullptr, PageWidthTwips, PageHeightTwips);
  view = new widgets::PageView(this, Picture1, {QSize(12735, 8655), QPoint(840, 120), 10, false, true});
  view->setGeometry(twipsRect(3240, 120, 12735 + 375, 8655));
  view->VScroll2()->setMaximum(700);
  VSFlexGrid1 = pageGrid(Picture1);
  Picture1->addGrid({VSFlexGrid1, QSize(GridWidth, 0), QSize(GridWidth, 0), 0, {}});
  // The callback reads the members at the moment of painting, so after a change to a label or to
  // sheet_ a call of update() is enough.
  Picture1->setDrawing([this](QPainter& p) { drawPage(p); });
}

// Each connection names this dialog as its context object, which is what lets the destructor cut
// them off by receiver.
void prn對帳單::connectControls() {
  for (int i = 0; i < 4; ++i)
    connect(Option1[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this](bool on) {
      // A switch toggles two buttons, the one left and the one taken; testing `on` handles it
      // once. reverting_ keeps out the toggle made by gameSwitched() itself, and switching_ tells
      // it to keep the period.
      if (on && !reverting_) gameSwitched(switching_);
    });
  // Fires on typing as well as on picking; periodChanged() drops a repeat of the same text.
  connect(DataCombo1, &QComboBox::currentTextChanged, this, [this] { periodChanged(); });
  // activated comes from a choice by the user and not from setEditText(), which is why the 全部
  // button loads the list itself.
  connect(DataCombo2, &QComboBox::activated, this, [this] { LoadStatementCustomers(); });
  connect(Command7, &QPushButton::clicked, this, [this] {
    DataCombo2->setEditText(QStringLiteral("全部"));
    LoadStatementCustomers();
  });
  // Stored for the next sheet and not shown yet: the page still carries the figures of the party
  // before.
  connect(Combo5, &QComboBox::editTextChanged, this,
          [this](const QString& name) { nextLabel5_ = QStringLiteral("姓名:") + name; });
  connect(ListView3, &widgets::ListView::rowChosen, this, [this] { pickCustomer(); });
  // An explicit query labels the party with "客戶:", replacing the "姓名:" form left by a change of
  // the name box.
  auto query = [this] {
    nextLabel5_ = QStringLiteral("客戶:") + Combo5->currentText();
    RenderCustomerStatement();
  };
  connect(Command2, &QPushButton::clicked, this, query);
  connect(Check1, &QCheckBox::clicked, this, query);
  // drawPage() asks Check2 while painting, so a repaint shows or hides the two figures without
  // reading the statement again. Check1 goes into the request and needs a full query.
  connect(Check2, &QCheckBox::clicked, this, [this] { Picture1->update(); });
  connect(Text2, &QLineEdit::textChanged, this, [this] { pageBoxChanged(); });
  // Spinner and page box update each other. The loop ends because setting a value or text that is
  // already there sends no signal: typing 3 moves the spinner to -3, which writes "3" back without
  // effect and then renders.
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
    Text2->setText(QString::number(-v));
    RenderCustomerStatement();
  });
  connect(Text1, &QLineEdit::textChanged, this, [this] { RenderCustomerStatement(); });
  connect(VScroll3, &QScrollBar::valueChanged, this, [this](int v) {
    {
      // Without the blocker the box's own handler would render first, and the call below would
      // render the same sheet a second time.
      const QSignalBlocker quiet(Text1);
      Text1->setText(QString::number(-v));
    }
    RenderCustomerStatement();
  });
  // Changes the font of the customer list on screen; the printed page has its own fixed sizes.
  connect(Combo1, &QComboBox::textActivated, this, [this](const QString& size) {
    QFont f = ListView3->font();
    f.setPointSizeF(size.toDouble());
    ListView3->setFont(f);
  });
  connect(Command3, &QPushButton::clicked, this, [this] { PrintSheet(); });
  connect(Command5, &QPushButton::clicked, this, [this] { SaveSheet(); });
  connect(Command4, &QPushButton::clicked, this, [this] { BatchPrint(); });
  connect(Command6, &QPushButton::clicked, this, [this] { BatchSave(); });
  connect(Command1, &QPushButton::clicked, this, [this] { reject(); });
}

void prn對帳單::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Hiding and showing the dialog again keeps its state. The flag is set before load() so that a
  // show event arriving while load() has a message box open does not start it again.
  if (loaded_) return;
  loaded_ = true;
  load();
}

// findChildren() searches the whole tree below the dialog, so controls nested inside the view are
// covered too. Connections to receivers other than this dialog are left in place.
prn對帳單::~prn對帳單() {
  // The dialog hides after this body, and the focus leaving a box then would run its
  // handlers (the group box loads the customer list) over members already gone.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

// Read from the radio buttons, so during a switch it already gives the new game while shownGame_
// still holds the old one.
GameKind prn對帳單::game() const { return widgets::checkedGame(Option1); }

// Fills the lists and, when the caller handed over a preset, moves to its game, party and bet page
// and renders. The order matters: the period precedes the draws, and the game precedes the party.
void prn對帳單::load() {
  QFont f = ListView3->font();
  f.setPointSizeF(13);
  ListView3->setFont(f);
  // The row for all groups comes first and does not depend on the read, so the box stays usable
  // when the groups cannot be loaded.
  std::vector<widgets::ComboRow> groups{{QStringLiteral("全部"), QStringLiteral("全部")}};
  if (auto g = masterdata::loadGroups(main_))
    for (const auto& group : *g) groups.push_back({group.name, group.name});
  else
    widgets::showError(this, db::readFailure(g.error(), QStringLiteral("群組")));
  DataCombo2->setRows(groups);
  DataCombo2->setEditText(QStringLiteral("全部"));
  const ReportParameters& r = report_;
  // Put in before the draws are read, because reloadPeriods() keeps whatever text the box holds.
  DataCombo1->setBoundText(r.ReportPeriod);
  reloadPeriods();
  LoadStatementCustomers();
  // Without a preset the screen opens with its lists filled and waits for a choice or a query.
  if (!r.ReportPresetFlag) return;
  if (r.ReportGameIndex >= 0 && r.ReportGameIndex < 4) {
    // The toggle handler runs inside setChecked() and passes this flag on as keepPeriod; otherwise
    // the newest draw would replace the caller's period.
    switching_ = true;
    Option1[static_cast<size_t>(r.ReportGameIndex)]->setChecked(true);
    switching_ = false;
  }
  // A customer login reads its own statement, whatever the caller handed over.
  const QString code = login_.isCustomer() ? login_.LoginCustomerCode : r.ReportCustomerCode;
  auto customer = LoadStatementCustomer(main_, CustomerKey::Code, code);
  // A failed read and an unknown code both end the preset here, without a message and with no
  // sheet rendered for it.
  if (!customer || !customer->has_value()) return;
  Combo5->setEditText((*customer)->name);
  const QString page = QString::number(r.ReportPageNumber);
  if (Text2->text() != page) Text2->setText(page);
  // Needed for page 1: the page box already holds "1" then, so no handler has rendered the sheet.
  RenderCustomerStatement();
  // Replaces the label set by the render with sheet and sheet count: sheet 1 of 3 gives "頁次:1/3".
  // The next render puts its own label back.
  label6_ = QStringLiteral("頁次:") + Text1->text() + QLatin1Char('/') + Label17_2->text();
  Picture1->update();
}

// Shows the error itself, so callers just stop on nullopt and leave the period list as it was.
std::optional<QStringList> prn對帳單::readPeriods() {
  auto draws = statements::LoadStatementDraws(main_, game());
  if (draws) return periodList(*draws);
  widgets::showError(this, db::readFailure(draws.error(), QStringLiteral("期別")));
  return std::nullopt;
}

void prn對帳單::reloadPeriods() {
  if (const auto periods = readPeriods()) keepPeriodOver(*periods);
}

// The text is taken before the rows are replaced and put back after. As the box is silent
// meanwhile, periodChanged() does not run and the caller has to load the customers itself.
void prn對帳單::keepPeriodOver(const QStringList& periods) {
  const QSignalBlocker quiet(DataCombo1);
  const QString period = DataCombo1->currentText();
  DataCombo1->setRows(periods);
  DataCombo1->setBoundText(period);
}

void prn對帳單::LoadStatementDraws() {
  if (const auto periods = readPeriods()) showNewestOf(*periods);
}

void prn對帳單::showNewestOf(const QStringList& periods) {
  {
    // Replacing the rows can change the box's text in passing; blocked, that does not load the
    // customers of a period nobody chose.
    const QSignalBlocker quiet(DataCombo1);
    DataCombo1->setRows(periods);
  }
  DataCombo1->setBoundText(periods.empty() ? QString() : periods.front());
  // Called directly because the box sends no signal when its text ends up the same as before. If
  // the signal did come, lastPeriod_ makes this second call return at once.
  periodChanged();
}

// Reads the parties for the game, period and group now chosen, cut down to the login's own code
// for a customer. After a failed read the list and listed_ keep their former rows.
void prn對帳單::LoadStatementCustomers() {
  std::optional<QString> only;
  if (login_.isCustomer()) only = login_.LoginCustomerCode;
  auto rows =
      statements::LoadStatementCustomers(main_, game(), DataCombo1->currentText(), DataCombo2->currentText(), only);
  if (!rows) {
    widgets::showError(this, db::readFailure(rows.error(), QStringLiteral("客戶名單")));
    return;
  }
  listed_ = *rows;
  ListView3->clear();
  // Clearing and refilling the combo changes its edit text, so the typed name is saved and put
  // back. The blocker keeps these steps from rewriting nextLabel5_.
  const QString typed = Combo5->currentText();
  {
    const QSignalBlocker quiet(Combo5);
    Combo5->clear();
    for (const StatementListRow& c : listed_) {
      // Building the item with the list as parent appends it and hands it over; the clear() above
      // deletes the items of the load before.
      auto* item = new QTreeWidgetItem(ListView3, {c.code, c.name, QString::number(c.highestPage)});
      item->setData(1, Qt::UserRole, c.highestPage);
      Combo5->addItem(c.name);
    }
    Combo5->setEditText(typed);
  }
}

// Acts once per distinct text, since both the box's signal and showNewestOf() may report the same
// period. It reloads the list but does not render; the new label waits for the next sheet.
void prn對帳單::periodChanged() {
  const QString period = DataCombo1->currentText();
  if (period == lastPeriod_) return;
  lastPeriod_ = period;
  nextLabel7_ = QStringLiteral("期別:") + period.trimmed();
  LoadStatementCustomers();
  // Proposes the first party of the new list. An empty list leaves the name box as it is.
  if (!listed_.empty()) Combo5->setEditText(listed_.front().name);
}

// Reads the new game's draws before touching the screen, so a failure can be undone by checking
// the old button again. keepPeriod is set while load() applies a preset.
void prn對帳單::gameSwitched(bool keepPeriod) {
  const auto periods = readPeriods();
  if (!periods) {
    // A game whose draws cannot be read is not switched to: the screen stays on the game it shows.
    reverting_ = true;
    // This toggles the buttons again and so re-enters the handler, which reverting_ turns away;
    // otherwise the old game would be loaded anew.
    Option1[static_cast<size_t>(gameIndex(shownGame_))]->setChecked(true);
    reverting_ = false;
    return;
  }
  shownGame_ = game();
  // The bets of the game before are cleared down to the heading row.
  VSFlexGrid1->setRows(1);
  if (keepPeriod) {
    keepPeriodOver(*periods);
  } else {
    // The new game's newest draw lists its own customers, even under the same period text.
    lastPeriod_.clear();
    showNewestOf(*periods);
  }
  // Needed where periodChanged() has loaded nothing: with keepPeriod the box was silent, and for a
  // game without draws the empty period equals the lastPeriod_ just cleared.
  LoadStatementCustomers();
  if (keepPeriod) return;  // the preset opening renders its own customer next
  RenderCustomerStatement();
}

// Clicking a row is a full choice: its name goes into the name box, the page and sheet return to
// 1, and the statement is rendered.
void prn對帳單::pickCustomer() {
  const auto selected = ListView3->currentItem();
  if (!selected) return;
  Combo5->setEditText(selected->text(1));
  // Both spinners back to 1 and one render: a stop says its message once.
  const QSignalBlocker quietPage(VScroll1), quietPageBox(Text2), quietSheet(VScroll3), quietSheetBox(Text1);
  // With the signals blocked, the handler that copies spinner to box does not run, so each pair is
  // set by hand.
  if (VScroll1->value() != -1) {
    VScroll1->setValue(-1);
    Text2->setText(QStringLiteral("1"));
  }
  if (VScroll3->value() != -1) {
    VScroll3->setValue(-1);
    Text1->setText(QStringLiteral("1"));
  }
  RenderCustomerStatement();
}

bool prn對帳單::unknownName(const QString& name) const {
  // A customer login knows of its own party only.
  if (login_.isCustomer()) return name != login_.LoginCustomerName;
  // A failed read gives false: the name is called unknown when the lookup succeeded and found no
  // party.
  auto party = LoadStatementCustomer(main_, CustomerKey::Name, name);
  return party && !party->has_value();
}

void prn對帳單::pageBoxChanged() {
  const QString text = Text2->text();
  const double page = NumericValue(text);
  // The range is tested on the double so that the conversion to int cannot overflow. The second
  // test drops what rounding may still give outside the pages, 0 or 32769.
  if (page >= 0.5 && page <= 32768.5) {
    const int p = static_cast<int>(WholeNumber(page));
    if (p >= 1 && p <= 32768) VScroll1->setValue(-p);
  }
  // Runs after any render that setValue() set off, so the label ends up with the text as typed,
  // even where it is no valid page.
  label6_ = QStringLiteral("頁次:") + Text2->text();
  Picture1->update();
}

// The interactive render. A message from the sheet goes first; the check for an unknown name
// follows when the render stopped without one. Batches call renderSheet() directly to avoid these
// boxes.
void prn對帳單::RenderCustomerStatement() {
  if (const auto message = renderSheet()) {
    widgets::showError(this, *message);
  } else if (!sheet_.rendered && !Combo5->currentText().isEmpty() && unknownName(Combo5->currentText())) {
    // A typed name of no party; a party without bets in the draw stops in silence.
    widgets::showMessage(this, QStringLiteral("無此客戶姓名!"), QStringLiteral("訊息"), widgets::Icon::Stop);
  }
}

std::optional<Error> prn對帳單::renderSheet() {
  CustomerStatementRequest r;
  r.name = Combo5->currentText();
  r.game = game();
  r.period = DataCombo1->currentText();
  // Page and sheet are passed on as typed text, not as numbers.
  r.page = Text2->text();
  r.sheet = Text1->text();
  r.showUnitPrice = Check1->isChecked();
  r.showPrevious = Check2->isChecked();
  r.formats = login_.Formats;
  r.listed = listed_;
  // Tells the statement code whose login this is; for other logins the field keeps its default.
  if (login_.isCustomer()) r.loginCustomerCode = login_.LoginCustomerCode;
  CustomerStatementSheet next = statements::RenderCustomerStatement(main_, r);
  // A failed read leaves the sheet shown, its labels and the name a save proposes.
  if (next.readFailed) return next.message;
  // A stop replaces the old sheet as well, so the page is cleared and does not go on showing the
  // party before.
  sheet_ = std::move(next);
  if (sheet_.rendered) {
    // Lets report() name the party on screen. After a stop the code of the last rendered party
    // remains.
    report_.ReportCustomerCode = sheet_.customerCode;
  }
  // Taken from the request and not from the boxes later, so that PrintSheet() and SaveSheet() name
  // what is on the page even after the boxes have changed.
  shown_ = sheet_.rendered ? ShownSheet{r.name, r.period, r.page} : ShownSheet{};
  showSheet();
  return sheet_.message;
}

// Brings the labels, grid and page into line with sheet_. The page labels must be set before
// headLaterSheets() receives them, and the repaint comes last, when fillGrid() has fixed the page
// size.
void prn對帳單::showSheet() {
  for (size_t i = 0; i < 7; ++i) Label4[i]->setText(sheet_.numberLabels[i]);
  Label17_2->setText(QString::number(sheet_.sheetCount));
  // The labels change with the sheet; a stop leaves no party's labels over its cleared sheet.
  label7_ = nextLabel7_;
  label5_ = sheet_.rendered ? nextLabel5_ : QStringLiteral("客戶:");
  label6_ = sheet_.rendered ? sheet_.pageLabel : QStringLiteral("頁次:");
  // A bet page that runs over onto further sheets says on each whose bets they are.
  widgets::headLaterSheets(*Picture1, Song, 12, {label5_, label7_, label6_}, QRect(120, 60, PageWidthTwips - 240, 720));
  fillGrid();
  Picture1->update();
}

// Writes the lines of sheet_ under the heading row, draws the bet text of column 3 as a picture,
// then sizes rows, grid and page to fit.
void prn對帳單::fillGrid() {
  // Going down to the heading row first keeps texts, colours and pictures of the last sheet out of
  // the new rows.
  VSFlexGrid1->setRows(1);
  VSFlexGrid1->setRows(1 + static_cast<int>(sheet_.lines.size()));
  widgets::BetTextCanvas canvas(VSFlexGrid1, {12, 3375, 3240, 24, Qt::white, false});
  const QFontMetrics metrics(VSFlexGrid1->font());
  int rowsTwips = 0;
  // Row 0 is included because its height counts towards the grid; its texts were set by
  // pageGrid(). Row r shows lines[r - 1].
  for (int r = 0; r < VSFlexGrid1->Rows(); ++r) {
    int lines = 1;
    if (r > 0) {
      const StatementLine& line = sheet_.lines[static_cast<size_t>(r - 1)];
      for (int c = 1; c < 10; ++c) {
        QString text = line.cells[static_cast<size_t>(c)];
        // Reduced to one character per break so that counting them gives the lines: "a\r\nb\r\nc"
        // becomes two breaks and so three lines.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (c >= 8) text = amountShown(text, login_.Formats.AmountFormat);
        VSFlexGrid1->setTextMatrix(r, c, text);
        lines = std::max(lines, static_cast<int>(text.count(QLatin1Char('\n'))) + 1);
      }
      for (const auto& [c, bgr] : line.back) VSFlexGrid1->setCellBackColor(r, c, widgets::vbColor(bgr));
      // One canvas serves all rows, so it is emptied before the next bet is drawn.
      canvas.clear();
      const QString& text = line.cells[3];
      // The boxes are drawn before the characters so that the text lies on top of them.
      for (const auto& box : line.boxes) (void)canvas.DRBOX(box.text, 3, r, box.slot, box.color);
      // Positions on the canvas count from 1 and QString from 0: in "12,34" position 4 is the
      // character "3". The cell's original text is used, without the replacement of line breaks
      // made above.
      for (int c = 1; c <= text.size(); ++c) (void)canvas.DRTEXT(text.mid(c - 1, 1), 3, r, c);
    }
    // Tallest cell of the row plus 4 pixels: three lines in a font 16 pixels high give 3 * 16 + 4
    // = 52.
    const int textHeight = lines * metrics.height() + 4;
    const int pictureHeight = VSFlexGrid1->cellPicture(r, 3).height();
    // A row is as tall as its text: nothing of a long bet is cut.
    const int height = std::max(textHeight, pictureHeight);
    VSFlexGrid1->setRowHeight(r, height);
    // Row heights are in pixels but the page is measured in twips, so the sum is converted row by
    // row.
    rowsTwips += height * widgets::TwipsPerPixel;
  }
  // Grid and page heights are worked out together from the rows, so a long statement lengthens the
  // page.
  const SheetHeights h = fitSheetHeights(rowsTwips);
  VSFlexGrid1->setGeometry(twipsRect(0, GridTop, GridWidth, h.grid));
  Picture1->setSizeTwips(PageWidthTwips, h.page);
}

// Paints everything on the page except the grid, in twips and from members alone. It runs at each
// repaint and for printing or saving too, so it must not change any state.
void prn對帳單::drawPage(QPainter& p) const {
  using widgets::ReportPage;
  auto text = [&p](int x, int y, const QString& t, const QFont& f, const QColor& c = Qt::black) {
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRect(x, y, 12000, 400), Qt::AlignLeft | Qt::AlignTop, t);
  };
  // A text that would run into the next label is drawn smaller, so that it ends before it.
  constexpr int gap = 60;
  // The room runs from x to the next label less the gap. The stake starts at 1320 and its
  // neighbour at 2760, which leaves 2760 - 1320 - 60 = 1380 twips.
  auto fitted = [&](int x, int y, const QString& t, const QFont& f, int nextX, const QColor& c = Qt::black) {
    text(x, y, t, ReportPage::fittedTwipsFont(f, t, nextX - x - gap), c);
  };
  const QFont normal = ReportPage::twipsFont(Song, 12);
  const QFont small = ReportPage::twipsFont(Song, 9.75);
  // High enough that the title stands clear of the draw-number line under it.
  text(4440, 60, sheet_.title, ReportPage::twipsFont(QStringLiteral("標楷體"), 15.75, true));
  // The game's logo.
  p.setPen(QPen(QColor(0, 0, 128), 30));
  p.setBrush(QColor(255, 240, 200));
  p.drawRoundedRect(QRect(2040, 0, 1245, 990), 120, 120);
  // Taken off again, or the frames drawn with drawRect() further down would be filled with the
  // logo's colour.
  p.setBrush(Qt::NoBrush);
  p.setFont(ReportPage::twipsFont(Song, 14, true));
  p.drawText(QRect(2040, 0, 1245, 990), Qt::AlignCenter, gameName(game()));
  // The name's room lies left of the logo and above the page label: its own line where it fits
  // there, else the whole corner, its lines standing on the page label.
  p.setPen(Qt::black);
  widgets::drawPageText(
      p, widgets::fitPageText(Song, 12, label5_,
                              {{QRect(480, 600, 2040 - gap - 480, 960 - 600)},
                               {QRect(0, 0, 2040 - gap, 960 - gap / 2), Qt::AlignLeft | Qt::AlignBottom}}));
  // Before a first sheet, or after a stop that leaves the label empty, the bare caption stands
  // here; the draw date below does the same.
  text(3360, 600, sheet_.drawLabel.isEmpty() ? QStringLiteral("開獎號碼:") : sheet_.drawLabel, normal);
  text(480, 960, label6_, normal);
  text(480, 1320, label7_, normal);
  text(3120, 1320, sheet_.drawDateLabel.isEmpty() ? QStringLiteral("開獎日期:") : sheet_.drawDateLabel, normal);
  text(9480, 1320, QStringLiteral("如有錯誤,請訂正回傳:"), small);

  // The per-kind list: eleven columns, a header row and its rows.
  const QFont listFont = ReportPage::twipsFont(Song, 11.25);
  p.setFont(listFont);
  const auto& rows = sheet_.summary.rows;
  // The list's rows share its 1935 twips, at most 300 each.
  const int rowHeight = std::min(300, 1935 / (static_cast<int>(rows.size()) + 1));
  for (int r = 0; r <= static_cast<int>(rows.size()); ++r) {
    const int y = 1680 + r * rowHeight;
    if (r == 0) p.fillRect(QRect(0, y, 11100, rowHeight), QColor(224, 224, 224));
    for (int c = 0; c < 11; ++c) {
      // The first column is 1100 wide and the ten others 1000, together the 11100 of the heading's
      // grey band. Column 3 starts at 1100 + 2 * 1000 = 3100.
      const int x = c == 0 ? 0 : 1100 + (c - 1) * 1000;
      const int w = c == 0 ? 1100 : 1000;
      p.setPen(QColor(160, 160, 160));
      p.drawRect(QRect(x, y, w, rowHeight));
      p.setPen(Qt::black);
      const QString t = r == 0 ? KindHeaders[c] : rows[static_cast<size_t>(r - 1)].value(c);
      p.drawText(QRect(x + 40, y, w - 80, rowHeight), Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight), t);
    }
  }

  // The totals block.
  const StatementTotals& t = sheet_.totals;
  // Governs both the previous balance and the total that includes it, so the two appear or vanish
  // together.
  const bool previous = Check2->isChecked();
  struct Item {
    int x, y;
    QString caption;
    // Refers into sheet_.totals without copying; the items live no longer than this call.
    const Figure& figure;
    bool shown;
    int nextX;  // where the next caption, the legend or its colour boxes begin
  };
  const Item items[] = {{120, 3720, QStringLiteral("下注金額:"), t.stake, true, 2760},
                        {2760, 3720, QStringLiteral("漲價差額:"), t.riseDifference, true, 5280},
                        {5280, 3720, QStringLiteral("中獎金額:"), t.wins, true, 9480},
                        {120, 4080, QStringLiteral("應收應付:"), t.due, true, 2760},
                        {2760, 4080, QStringLiteral("前期未收:"), t.previous, previous, 5280},
                        {5280, 4080, QStringLiteral("合計應收:"), t.total, previous, 7560}};
  for (const Item& i : items) {
    if (!i.shown) continue;
    text(i.x, i.y, i.caption, normal);
    // The figure starts 1080 after its caption, and 120 further in the left column. An empty
    // figure is written as "0", unlike the grid's amounts, which go blank.
    fitted(i.x + 1080 + (i.x == 120 ? 120 : 0), i.y, i.figure.text.isEmpty() ? QStringLiteral("0") : i.figure.text,
           normal, i.nextX, inkColor(i.figure.ink));
  }
  // Far enough left that the longer caption ends before the colour boxes at 9480.
  text(7560, 4080, QStringLiteral("下注(碰數↑碰漲)"), small);
  text(7560, 4320, QStringLiteral("中獎碰數↓降倍碰數"), small);
  struct Legend {
    int y;
    // Red sits in the lowest byte, as in the cell colours of fillGrid(): 0xC0C0FF is a light red.
    std::uint32_t colour;
    const char* caption;
  };
  const Legend legend[] = {{3600, 0xFFFFC0, "車漲降倍"},
                           {3840, 0xC0FFFF, "同號最多領2份"},
                           {4080, 0xC0C0FF, "對對最多領2份"},
                           {4320, 0xC0FFC0, "附獎"}};
  for (const Legend& l : legend) {
    p.fillRect(QRect(9480, l.y, 615, 255), widgets::vbColor(l.colour));
    p.setPen(Qt::black);
    p.drawRect(QRect(9480, l.y, 615, 255));
    text(10200, l.y, QString::fromUtf8(l.caption), small);
  }
}

// Makes a fresh printer for one job, named after report, party, game and period; the caller owns
// it and must keep it alive while its PrintJob runs.
std::unique_ptr<QPrinter> prn對帳單::printer(const QString& party, const QString& period) {
  return widgets::makeReportPrinter({QStringLiteral("對帳單"), party, gameName(game()), period}, dataDir_, pdfPath);
}

void prn對帳單::PrintSheet() {
  // Named after the sheet shown, as its labels are: a period picked since draws nothing.
  auto target = printer(shown_.name, shown_.period);
  // Asked before the job is begun, so cancelling starts nothing.
  if (!askPrinter(*target)) return;
  widgets::PrintJob job(*target);
  // The job is finished when its page went through; after a failure it is not.
  if (job.printPage(*Picture1)) (void)job.finish();
  view->VScroll2()->setValue(0);
}

void prn對帳單::SaveSheet() {
  // Named after the sheet shown, whatever the boxes hold now.
  const QString path = askSavePath(sheetFileName(shown_.name, game(), shown_.period, shown_.page));
  // An empty path means the user cancelled.
  if (path.isEmpty()) return;
  (void)widgets::SAVEBox(*Picture1, 0, 0, path);
  view->VScroll2()->setValue(0);
}

// Gives the chosen rows in list order, whatever order they were clicked in. They are copies, so a
// batch does not depend on the list items while it runs.
std::vector<prn對帳單::Chosen> prn對帳單::chosenCustomers() const {
  std::vector<Chosen> out;
  for (int i = 0; i < ListView3->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = ListView3->topLevelItem(i);
    if (item->isSelected()) out.push_back({item->text(1), static_cast<int>(NumericValue(item->text(2)))});
  }
  return out;
}

// Renders each sheet of every bet page of the chosen parties and hands it to `output`, which finds
// it on Picture1. Troubles are gathered and reported together at the end, so one party's failure
// does not hold up the rest.
void prn對帳單::runBatch(const std::function<Status(int page, int sheet)>& output) {
  const std::vector<Chosen> chosen = chosenCustomers();
  // The loop drives the same boxes the user would type in, so input is shut off until it is done.
  setEnabled(false);
  QStringList failed;
  for (const Chosen& c : chosen) {
    // Left unblocked on purpose of the labels: the signal sets nextLabel5_, and so the party's
    // name reaches the page.
    Combo5->setEditText(c.name);
    // A render that stops with a message skips the customer; the list names it.
    const auto stopped = [&](const std::optional<Error>& message) {
      if (!message) return false;
      failed << c.name + QLatin1Char(':') + message->message;
      return true;
    };
    // Ends both loops below for this party; the next party starts with a fresh flag. A highest
    // page of 0 runs neither loop.
    bool skipped = false;
    for (int p = 1; p <= c.highestPage && !skipped; ++p) {
      // The text handlers would otherwise render again on their own and open message boxes in the
      // middle of the batch.
      const QSignalBlocker quietSheet(Text1);
      const QSignalBlocker quietPage(Text2);
      Text1->setText(QStringLiteral("1"));
      Text2->setText(QString::number(p));
      // Sheet 1 is rendered first to learn how many sheets the bet page has. A page with three
      // sheets is therefore rendered four times.
      skipped = stopped(renderSheet());
      // Copied because the renders inside the loop replace sheet_.
      const int sheets = sheet_.sheetCount;
      for (int s = 1; s <= sheets && !skipped; ++s) {
        Text1->setText(QString::number(s));
        if ((skipped = stopped(renderSheet()))) break;
        // Either a sheet that came out empty without a message or a failed output; it is listed by
        // its file name and the batch goes on with the next sheet.
        if (!sheet_.rendered || !output(p, s))
          failed << batchSheetFileName(c.name, game(), DataCombo1->currentText(), p, s);
      }
    }
  }
  setEnabled(true);
  view->VScroll2()->setValue(0);
  (void)reportFailures(this, {QStringLiteral("下列對帳單未能完成:")}, failed);
}

// The sheets of the whole batch go into a single print job, so finish() is called after runBatch()
// and not per sheet.
void prn對帳單::BatchPrint() {
  if (chosenCustomers().empty()) return;
  auto target = printer(QStringLiteral("批次"), DataCombo1->currentText());
  widgets::PrintJob job(*target);
  runBatch([&](int, int) { return job.printPage(*Picture1); });
  (void)job.finish();
}

void prn對帳單::BatchSave() {
  const std::vector<Chosen> chosen = chosenCustomers();
  if (chosen.empty()) return;
  // The batch's own first sheet, never the party an earlier batch left in the boxes.
  const QString proposed =
      batchSaveProposal(chosen.front().name, game(), DataCombo1->currentText(), QStringLiteral("1"));
  const QString path = askBatchPath(proposed);
  if (path.isEmpty()) return;
  // Just the folder of the chosen path is kept. The file names come from party, game, period, page
  // and sheet, so that the sheets do not overwrite one another.
  const QDir folder = QFileInfo(path).absoluteDir();
  // runBatch() has put the current party into Combo5 by the time this is called, so the box gives
  // the right name for the file.
  runBatch([&](int page, int sheet) {
    return widgets::writePageBitmap(
        *Picture1,
        folder.filePath(batchSheetFileName(Combo5->currentText(), game(), DataCombo1->currentText(), page, sheet)));
  });
}

}  // namespace tovak::statements::ui
