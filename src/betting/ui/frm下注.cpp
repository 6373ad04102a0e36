// The frame of the bet entry screen: its controls, key map, opening, game and period.
#include "betting/ui/frm下注.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "betting/EntryPages.h"
#include "betting/ui/BetTextBinding.h"
#include "betting/ui/ScreenKeys.h"
#include "betting/ui/frm下注Parts.h"
#include "widgets/ColumnLimit.h"
#include "widgets/Controls.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/FormLayout.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TabArea.h"
#include "widgets/Twips.h"

namespace tovak::betting::ui {

using widgets::box;
using widgets::FormControls;
using widgets::label;
using widgets::twipsRect;

namespace {

// The screen's plain controls, in the order they are made (the tab order), split where a
// control of another kind (the period combo, the tabs, the lists, the game switch) comes between.
using K = widgets::ControlKind;
using widgets::ControlPlace;

// Stands alone because DataCombo1 is made right after it and before the top strip, which puts the
// combo ahead of the strip's boxes in the tab order.
constexpr ControlPlace PeriodCaptionPlace[] = {{K::Label, nullptr, "輸入期別:", 120, 0, 1080, 240}};
constexpr ControlPlace TopStripPlaces[] = {
    {K::Label, nullptr, "開獎日期:", 2520, 0, 1080, 240},
    {K::Label, "Label10", nullptr, 3600, 0, 1335, 360},
    {K::Button, "Command16", "清除客戶", 5160, 120, 855, 375},
    {K::Check, nullptr, "核對下注資料", 6120, 0, 1575, 255, nullptr, "Check3"},
    {K::Check, nullptr, "下注保留", 6120, 360, 1335, 255, nullptr, "Check5"},
    {K::Check, nullptr, "上組下注分開", 7800, 0, 1575, 255, nullptr, "Check4"},
    {K::Check, nullptr, "頁碼同步", 7800, 360, 1575, 255, nullptr, "Check6"},
    {K::Button, "Command9", "清除上組", 9840, 120, 855, 375},
    {K::Label, nullptr, "客戶編號", 120, 600, 960, 240},
    {K::Box, "Text7", nullptr, 1200, 600, 1095, 345},
    {K::Label, nullptr, "姓名", 2280, 600, 480, 240},
    {K::NameBox, "Text8", nullptr, 2760, 600, 1095, 375},
    {K::Label, nullptr, "頁碼:", 3840, 600, 495, 270},
    {K::Box, "Text4", "1", 4320, 600, 615, 375},
    {K::VScroll, nullptr, nullptr, 4920, 600, 255, 375, nullptr, "VScroll1"},
    {K::Label, nullptr, "上組編號", 5160, 600, 960, 240},
    {K::Box, "Text11", nullptr, 6120, 600, 975, 375},
    {K::Label, nullptr, "姓名", 7080, 600, 480, 240},
    {K::NameBox, "Text12", nullptr, 7680, 600, 1695, 405},
    {K::Label, nullptr, "頁碼:", 9360, 600, 495, 270},
    {K::Box, "Text13", "1", 9840, 600, 615, 375},
    {K::VScroll, nullptr, nullptr, 10320, 600, 255, 375, nullptr, "VScroll2"},
};
// The entry panel 鍵盤輸入: the bet text above the tabs, the commands and help lines below them.
constexpr ControlPlace EntryPanelPlaces[] = {
    {K::Frame, nullptr, "鍵盤輸入", 120, 960, 10575, 5775, nullptr, "Frame7"},
    {K::Label, nullptr, "下注資料", 240, 480, 960, 240, "Frame7"},
    {K::Box, "Text5", nullptr, 1440, 360, 8895, 495, "Frame7"},
};
// Made after SSTab1, so the Tab key reaches the amount boxes before these buttons.
constexpr ControlPlace EntryCommandPlaces[] = {
    {K::Button, "Command10", "明細表", 6960, 4680, 1095, 975, "Frame7"},
    {K::Button, "Command15", "複製本頁至其他期", 8160, 4680, 1095, 975, "Frame7"},
    {K::Button, "Command11", "下注(F12)", 9360, 4680, 1095, 975, "Frame7"},
    // The help lines sit a line apart, so that all four show inside the panel at the designed size.
    {K::Label, nullptr, "*[ESC]:重新輸入,且固定游標至輸入欄", 240, 4680, 4080, 240, "Frame7"},
    {K::Label, nullptr, "*[Enter]:換下一欄位或下注", 240, 4920, 3000, 240, "Frame7"},
    {K::Label, nullptr, "*[F12]:快速下注", 240, 5160, 1800, 240, "Frame7"},
    {K::Label, nullptr, "*[Ctrl+1,2...切換234星,特別號", 2280, 5160, 3480, 240, "Frame7"},
    {K::Label, nullptr, "*若有降倍,在(狀態)欄有顏色標示,並可看出降倍倍數及號碼", 480, 5400, 4800, 240, "Frame7"},
};
// The sort choices above the two party lists, each side's 代號 before the other side's.
constexpr ControlPlace SortPlaces[] = {
    {K::Frame, nullptr, "客戶排序", 10920, 0, 2775, 495, nullptr, "Frame14"},
    {K::Frame, nullptr, "上組排序", 13800, 0, 2775, 495, nullptr, "Frame15"},
    {K::Option, nullptr, "代號", 120, 200, 1000, 255, "Frame14", "Option4_0"},
    {K::Option, nullptr, "代號", 120, 200, 1000, 255, "Frame15", "Option5_0"},
    {K::Option, nullptr, "頁", 1320, 200, 1000, 255, "Frame14", "Option4_1"},
    {K::Option, nullptr, "頁", 1320, 200, 1000, 255, "Frame15", "Option5_1"},
};
// Separate from the next table because the percentage boxes are put into Frame5 before its "儲存"
// button is made.
constexpr ControlPlace TakeFramePlace[] = {{K::Frame, nullptr, "吃單%", 10920, 3960, 2775, 2295, nullptr, "Frame5"}};
constexpr ControlPlace SubtotalFramePlaces[] = {
    {K::Button, "Command14", "儲存", 900, 1920, 900, 300, "Frame5"},
    {K::Frame, nullptr, "碰數小計", 13800, 3960, 2775, 2295, nullptr, "Frame6"},
};
// Above the bet page grid's top at the designed size.
constexpr ControlPlace PageGridCaptionPlace[] = {{K::Label, nullptr, "Ctrl按柱,可複選", 15000, 6380, 1365, 255}};
// The bottom band: the game switch, then the commands.
constexpr ControlPlace BottomBarPlace[] = {{K::Panel, nullptr, nullptr, 0, 8895, 16665, 1485, nullptr, "bar"}};
// Added once the game switch stands in the same bar, so the game options come before these buttons
// in the tab order.
constexpr ControlPlace BottomCommandPlaces[] = {
    {K::Button, "Command2", "畫面清除(ESC)", 11520, 240, 1095, 975, "bar"},
    {K::Button, "Command3", "刪除選擇(&D)", 14160, 0, 1215, 375, "bar"},
    {K::Button, "Command12", "刪除本頁(&P)", 14160, 360, 1215, 375, "bar"},
    {K::Button, "Command13", "離開(&X)", 15480, 240, 975, 975, "bar"},
};

// A page spinner holds minus its box's page, so that its up arrow counts up.
QScrollBar* pageBar(QScrollBar* s) {
  // Page 3 is held as -3, and the up arrow lowers that to -4, which reads as page 4. The range is
  // negated and turned round for the same reason, and the first page is its greatest value.
  s->setRange(-LastPage, -FirstPage);
  s->setValue(-FirstPage);
  return s;
}
// Makes one of the two party lists: a narrow fixed column 0, then code, name and page in columns 1
// to 3. Row 0 stays in the grid as a hidden heading, so parties start at row 1; code that walks
// the list depends on that.
widgets::FlexGrid* partyList(QWidget* parent, const char* name, const QColor& colour, QRect r) {
  auto* g = new widgets::FlexGrid(parent);
  g->setObjectName(QString::fromUtf8(name));
  g->setCols(4);
  g->setRows(1);
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setGeometry(r);
  g->setColWidthTwips(0, 150);
  static const char* const heads[] = {"", "代號", "姓名", "頁"};
  QStringList labels;
  for (int c = 0; c < 4; ++c) {
    g->setTextMatrix(0, c, QString::fromUtf8(heads[c]));
    labels << QString::fromUtf8(heads[c]);
  }
  // The heading row stands above the rows as the view's own header, so that a look-up that
  // scrolls a party to the top does not scroll it away.
  g->model().setHorizontalHeaderLabels(labels);
  g->horizontalHeader()->show();
  // Hidden and not removed, because the view's header already shows the same words and the row
  // numbers must not shift.
  g->setRowHidden(0, true);
  g->setToolTip(QStringLiteral("點2下查看明細"));
  g->setStyleSheet(QStringLiteral("QTableView { background-color: %1; }").arg(colour.name()));
  return g;
}
QTreeWidget* searchList(QWidget* parent, const char* name, QRect r) {
  auto* t = new QTreeWidget(parent);
  t->setObjectName(QString::fromUtf8(name));
  t->setColumnCount(1);
  t->setHeaderLabels({QStringLiteral("姓名")});
  t->setRootIsDecorated(false);
  t->setGeometry(r);
  // A child made before its parent is shown would appear together with it, so the list is hidden
  // until a look-up needs it.
  t->hide();
  return t;
}
}  // namespace

// Builds the controls, then wires them, then loads the data. The order matters: the wiring takes
// pointers the builders set, and loading can already run the change handlers. main, login,
// currentGame and engine are kept for later use, so they are expected to outlive the screen.
frm下注::frm下注(db::Database& main, const LoginState& login, GameKind& currentGame, engine::EngineState& engine,
                 QWidget* parent)
    : QDialog(parent), main_(main), login_(login), currentGame_(currentGame), engine_(engine) {
  setWindowTitle(QStringLiteral("下注(CTRL+D 跳至客戶編號)(CTRL+U 跳至上組編號)"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  resize(widgets::twipsSize(16665, 10380));
  buildTopStrip();
  buildEntryPanel();
  buildSideLists();
  buildBottomBar();
  buildMenu();
  wireParties();
  wireBetText();
  wireSlipPage();
  // Comes after the builders because it watches the child widgets that exist at this moment. The
  // screen is its parent and deletes it.
  new ScreenKeys(this);

  // Opening: each step goes on when the one before fails.
  setEntryTabsForGame();
  // currentGame_ refers to the caller's variable, so this changes the game there too.
  currentGame_ = GameKind::Jin539;
  applyLoginRights();
  // When the load fails, nothing is moved in and state_.takes stays as it was.
  if (auto p = betting::LoadEntryParties(main_, login_)) state_.takes.load(std::move(*p));
  // If this changes the combo's text, OnEntryPeriodChanged runs inside the call and loads rules
  // and lists and clears the screen, so the controls must be complete by now.
  LoadOpenPeriods();
  LoadSyntaxHelp();
  LoadCustomerLists();
  // Row 0 is the hidden heading, so the cursor starts on row 1, in the code column.
  VSFlexGrid1->setRowCol(1, 1);
  VSFlexGrid2->setRowCol(1, 1);
  Form_Activate();
}

frm下注::~frm下注() = default;

void frm下注::buildTopStrip() {
  FormControls c(this, PeriodCaptionPlace);
  DataCombo1 = new widgets::DataCombo(this);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  DataCombo1->setGeometry(twipsRect(1200, 0, 1215, 405));
  DataCombo1->setEditable(true);
  widgets::limitToColumn(DataCombo1, QStringLiteral("下注資料"), QStringLiteral("期別"));
  // Fires for typed text as well as for a chosen row, so the handler must cope with a period that
  // is only half typed.
  connect(DataCombo1, &QComboBox::currentTextChanged, this, [this] { OnEntryPeriodChanged(); });
  c.add(this, TopStripPlaces);
  Label10 = c.get<QLabel>(QStringLiteral("Label10"));
  Command16 = c.get<QPushButton>(QStringLiteral("Command16"));
  Check3 = c.get<QCheckBox>(QStringLiteral("Check3"));
  Check5 = c.get<QCheckBox>(QStringLiteral("Check5"));
  Check4 = c.get<QCheckBox>(QStringLiteral("Check4"));
  Check6 = c.get<QCheckBox>(QStringLiteral("Check6"));
  Command9 = c.get<QPushButton>(QStringLiteral("Command9"));
  Text7 = c.get<QLineEdit>(QStringLiteral("Text7"));
  Text8 = c.get<QLineEdit>(QStringLiteral("Text8"));
  Text4 = c.get<QLineEdit>(QStringLiteral("Text4"));
  VScroll1 = pageBar(c.get<QScrollBar>(QStringLiteral("VScroll1")));
  Text11 = c.get<QLineEdit>(QStringLiteral("Text11"));
  Text12 = c.get<QLineEdit>(QStringLiteral("Text12"));
  Text13 = c.get<QLineEdit>(QStringLiteral("Text13"));
  VScroll2 = pageBar(c.get<QScrollBar>(QStringLiteral("VScroll2")));
  const QString bets = QStringLiteral("下注資料");
  // Both code boxes take their limit from the one column 客戶編號, while the two name boxes below have
  // a column each.
  for (QLineEdit* code : {Text7, Text11}) widgets::limitToColumn(code, bets, QStringLiteral("客戶編號"));
  widgets::limitToColumn(Text8, bets, QStringLiteral("客戶姓名"));
  widgets::limitToColumn(Text12, bets, QStringLiteral("上組姓名"));
}

// Builds Frame7 with the bet text, the seven tabs and the commands. Text10, Text14, Label11 and
// Label12 are filled by bet kind index, not by place on the tab; wireBetText hands them to the
// binding with the same index.
void frm下注::buildEntryPanel() {
  FormControls c(this, EntryPanelPlaces);
  Frame7 = c.get<QGroupBox>(QStringLiteral("Frame7"));
  Text5 = c.get<QLineEdit>(QStringLiteral("Text5"));
  QFont f(QStringLiteral("標楷體"));
  f.setPointSize(18);
  Text5->setFont(f);
  SSTab1 = new QTabWidget(Frame7);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setGeometry(twipsRect(120, 1080, 10335, 3255));
  static const char* const captions[] = {"2.3.4星", "特別號", "台號", "特三尾", "天地碰", "反轉樂", "全車"};
  static const char* const frames[] = {"投注金額1", "投注金額", "投注金額", "投注金額",
                                       "投注金額",  "投注金額", "投注金額6"};
  // The amount boxes of each tab, by bet kind index.
  static const std::vector<std::vector<int>> kinds{{0, 1, 2, 3}, {4}, {5}, {6}, {7, 8}, {9}, {10}};
  // Row captions by bet kind index.
  static const char* const rowCaptions[] = {
      "二星:", "三星:", "四星:", "全車:", "特別號:", "台號:", "特三尾:", "天二:", "天三:", "反轉樂:", "全車:"};
  // t reads captions, frames and kinds together, so these three tables must keep the same tab
  // order.
  for (int t = 0; t < 7; ++t) {
    auto* page = widgets::TabArea::add(SSTab1, QString::fromUtf8(captions[t]));
    RichTextBox[t] = new QTextEdit(page);
    RichTextBox[t]->setReadOnly(true);
    RichTextBox[t]->setGeometry(twipsRect(120, 360, 5895, 2775));
    AmountFrame[t] = new QGroupBox(QString::fromUtf8(frames[t]), page);
    AmountFrame[t]->setGeometry(twipsRect(6000, 360, 3975, 2775));
    int row = 0;
    for (int k : kinds[static_cast<size_t>(t)]) {
      // The place follows row and the array slot follows k: tab 4 holds kinds 7 and 8, which stand
      // at 300 and 780.
      const int top = 300 + row * 480;
      QLabel* caption = label(AmountFrame[t], QString::fromUtf8(rowCaptions[k]), twipsRect(60, top, 660, 300));
      // Only the first tab's captions are kept, because the binding hides and shows those four
      // rows together with their captions.
      if (t == 0) AmountRowLabel[row] = caption;
      Text10[k] = box(AmountFrame[t], "Text10", twipsRect(720, top, 1000, 360));
      Label11[k] = label(AmountFrame[t], QStringLiteral("(0)"), twipsRect(1740, top, 700, 300));
      Text14[k] = box(AmountFrame[t], "Text14", twipsRect(2460, top, 800, 360));
      Label12[k] = label(AmountFrame[t], QStringLiteral("(0)"), twipsRect(3280, top, 650, 300));
      ++row;
    }
  }
  // Connected after the tabs are added: the first tab added becomes current, which would run the
  // clear on a half-built screen.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { Command2_Click(); });
  // The tab has one row, whose box ends at 660, so the label at 800 stands below it.
  Label9 = label(AmountFrame[5], QStringLiteral(".."), twipsRect(720, 800, 1200, 300));
  c.add(this, EntryCommandPlaces);
  Command10 = c.get<QPushButton>(QStringLiteral("Command10"));
  Command15 = c.get<QPushButton>(QStringLiteral("Command15"));
  Command11 = c.get<QPushButton>(QStringLiteral("Command11"));
  // F12 runs the same command, and Enter on the button arrives here too, because BetTextBinding
  // turns it into a click.
  connect(Command11, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // A child of the screen and made after Frame7, so the list lies over the panel when it is shown.
  ListView4 = searchList(this, "ListView4", twipsRect(3840, 960, 1695, 4455));
  ListView5 = searchList(this, "ListView5", twipsRect(8880, 960, 1695, 4455));
}

// Builds the right-hand side, the sort choices, party lists, percentages and subtotals, and then
// the bet page grid.
void frm下注::buildSideLists() {
  FormControls c(this, SortPlaces);
  Frame14 = c.get<QGroupBox>(QStringLiteral("Frame14"));
  Frame15 = c.get<QGroupBox>(QStringLiteral("Frame15"));
  for (int i = 0; i < 2; ++i) {
    Option4[i] = c.get<QRadioButton>(QStringLiteral("Option4_%1").arg(i));
    Option5[i] = c.get<QRadioButton>(QStringLiteral("Option5_%1").arg(i));
    // clicked comes from the operator and not from setChecked, so the default choices set below do
    // not sort lists that are not made yet. Index 0 sorts by 代號 and index 1 by 頁.
    connect(Option4[i], &QRadioButton::clicked, this, [this, i] { sortList(PageSide::Customer, i == 1); });
    connect(Option5[i], &QRadioButton::clicked, this, [this, i] { sortList(PageSide::Upper, i == 1); });
  }
  // The two pairs sit in different frames, so checking one in Frame14 does not uncheck one in
  // Frame15.
  Option4[0]->setChecked(true);
  Option5[0]->setChecked(true);
  VSFlexGrid1 = partyList(this, "VSFlexGrid1", CustomerSideColour, twipsRect(10920, 480, 2775, 3495));
  VSFlexGrid2 = partyList(this, "VSFlexGrid2", UpperSideColour, twipsRect(13800, 480, 2775, 3495));
  c.add(this, TakeFramePlace);
  Frame5 = c.get<QGroupBox>(QStringLiteral("Frame5"));
  static const char* const takeLabels[] = {"二星", "三星", "四星", "全車",   "特別號",
                                           "天二", "天三", "台號", "特三尾", "反轉"};
  // Box i stands in column i % 2 and row i / 2. The last, i = 9, starts at 240 + 4 * 330 = 1560
  // and ends at 1860, just above the button at 1920.
  for (int i = 0; i < 10; ++i) {
    // Rows as close as the subtotal boxes', so that "儲存" fits under the last one.
    const int left = 60 + (i % 2) * 1350, top = 240 + (i / 2) * 330;
    label(Frame5, QString::fromUtf8(takeLabels[i]), twipsRect(left, top, 600, 300));
    Text6[i] = box(Frame5, "Text6", twipsRect(left + 620, top, 660, 300));
  }
  c.add(this, SubtotalFramePlaces);
  Command14 = c.get<QPushButton>(QStringLiteral("Command14"));
  Frame6 = c.get<QGroupBox>(QStringLiteral("Frame6"));
  // Eleven boxes need six rows: the last, i = 10, stands alone at top 1890 and ends at 2190,
  // inside the frame's height of 2295.
  for (int i = 0; i < 11; ++i) {
    Text9[i] = box(Frame6, "Text9", twipsRect(60 + (i % 2) * 1350, 240 + (i / 2) * 330, 1200, 300), true);
    Text9[i]->setText(QStringLiteral("0"));
  }
  c.add(this, PageGridCaptionPlace);
  VSFlexGrid3 = new widgets::FlexGrid(this);
  VSFlexGrid3->setObjectName(QStringLiteral("VSFlexGrid3"));
  VSFlexGrid3->setCols(11);
  // One row means the heading alone; the grid starts without bets.
  VSFlexGrid3->setRows(1);
  VSFlexGrid3->setFixedRows(1);
  VSFlexGrid3->setFixedCols(1);
  static const char* const heads[] = {"",           "編號",       "狀態", "客戶(上組)", "頁",  "資料(檔牌顯示底色)",
                                      "二星(天二)", "三星(天三)", "四星", "下注",       "金額"};
  for (int col = 0; col < 11; ++col) VSFlexGrid3->setTextMatrix(0, col, QString::fromUtf8(heads[col]));
  VSFlexGrid3->setGeometry(twipsRect(120, 6720, 16455, 2175));
  setPageSide(PageSide::Customer);
}

void frm下注::buildBottomBar() {
  FormControls c(this, BottomBarPlace);
  QWidget* bar = c.widget(QStringLiteral("bar"));
  // The switch object itself ends with this method; the screen keeps the frame and the option
  // buttons it gives out.
  const widgets::GameSwitch games(bar, QRect(0, 0, 4935, 1335), widgets::optionRow(120, 480, 1200, 1200, 300),
                                  {QString(), widgets::FrameCaption::Plain}, [this](int) { Option1_Click(); });
  Frame1 = games.frame();
  Option1 = games.gameOptions();
  // Each game's option names the key that switches to it.
  for (int i = 0; i < GameCount; ++i) Option1[i]->setText(QStringLiteral("%1(F%2)").arg(Option1[i]->text()).arg(i + 1));
  Option1[0]->setChecked(true);
  c.add(this, BottomCommandPlaces);
  Command2 = c.get<QPushButton>(QStringLiteral("Command2"));
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  Command3 = c.get<QPushButton>(QStringLiteral("Command3"));
  Command12 = c.get<QPushButton>(QStringLiteral("Command12"));
  Command13 = c.get<QPushButton>(QStringLiteral("Command13"));
  connect(Command13, &QPushButton::clicked, this, [this] { accept(); });
}

// Makes the actions behind the screen's keys. The boxes for the focus keys are taken as pointers
// here, so buildTopStrip must have run before.
void frm下注::buildMenu() {
  menu = new QMenu(QStringLiteral("menu"), this);
  auto add = [this](const QString& caption, const QKeySequence& key, const std::function<void()>& run) {
    auto* a = menu->addAction(caption);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the screen as well makes its shortcut work while the menu is closed,
    // and puts it in the list that ScreenKeys searches.
    addAction(a);
    // run is captured by copy, because the function passed in ends with the call to add. It may be
    // empty, as it is for F5 to F9.
    connect(a, &QAction::triggered, this, [run] {
      if (run) run();
    });
  };
  // Game i gets the key F1 + i, so i = 2 gives F3. More than four games would run into F5, which
  // the entries below use.
  for (int i = 0; i < GameCount; ++i) {
    add(gameShortName(gameAt(i)) + QStringLiteral("輸入"), QKeySequence(Qt::Key_F1 + i), [this, i] {
      // Checked first, because Option1_Click reads the new game from the buttons.
      Option1[i]->setChecked(true);
      Option1_Click();
    });
  }
  // F5-F9 chose a mouse entry mode this screen does not offer: they stay in the menu and do nothing.
  static const char* const unused[] = {"連碰", "柱碰", "全車", "港號", "台號"};
  for (int i = 0; i < 5; ++i) add(unused[i], QKeySequence(Qt::Key_F5 + i), {});
  add("畫面清除", QKeySequence(Qt::Key_F11), [this] { Command2_Click(); });
  add("下注", QKeySequence(Qt::Key_F12), [this] { Command1_Click(); });
  // Returns a function that holds the box pointer by value, so it still works when the key is
  // pressed long after this method has ended.
  auto focusAll = [](QLineEdit* e) {
    return [e] {
      e->setFocus();
      // Leaving a code or name box puts the focus into the bet text: the key's box wins.
      if (!e->hasFocus()) e->setFocus();
      // With the old text selected, the first character typed replaces it.
      e->selectAll();
    };
  };
  add("客戶編號輸入", QKeySequence(Qt::CTRL | Qt::Key_D), focusAll(Text7));
  add("客戶輸入", QKeySequence(Qt::CTRL | Qt::Key_N), focusAll(Text8));
  add("上組編號輸入", QKeySequence(Qt::CTRL | Qt::Key_U), focusAll(Text11));
  add("上組輸入", QKeySequence(Qt::CTRL | Qt::Key_P), focusAll(Text12));
}

// Fixes the screen to the customer who logged in: its code and name are filled in and locked, and
// the upper side is switched off. Text4 and VScroll1 are left alone, so the customer can still
// turn its own pages. Other logins return at once and keep everything open.
void frm下注::applyLoginRights() {
  if (!login_.isCustomer()) return;
  VSFlexGrid2->setEnabled(false);
  Text7->setText(login_.LoginCustomerCode);
  Text8->setText(login_.LoginCustomerName);
  for (QWidget* w : std::initializer_list<QWidget*>{Text7, Text8, Text11, Text12, Text13, VScroll2, Command9})
    w->setEnabled(false);
  // A customer keeps the percentages the book set for it.
  for (auto* b : Text6) b->setEnabled(false);
  // With the percentage boxes locked there is nothing to store.
  Command14->setEnabled(false);
}

// Gives the game the buttons show, which can differ from currentGame_ until Option1_Click takes it
// over. That gap is what lets a refused change be undone.
GameKind frm下注::game() const { return widgets::checkedGame(Option1); }

void frm下注::setEntryTabsForGame() {
  const bool fiveOf39 = gameMaxNumber(game()) == 39;
  // Opens the tabs first, so that those closed for an earlier game come back.
  for (int t = 0; t < 5; ++t) SSTab1->setTabEnabled(t, true);
  // For a game of 39 numbers, 特別號 and 天地碰 are closed. Closing the tab on show makes Qt move to
  // another one, which runs Command2_Click through currentChanged.
  SSTab1->setTabEnabled(1, !fiveOf39);
  SSTab1->setTabEnabled(4, !fiveOf39);
}

// Switches the screen to the checked game. The question about unstored percentages comes before
// anything is changed, so a refusal only has to put the button back.
void frm下注::Option1_Click() {
  // The refill of the lists drops percentages typed and not stored: only when the operator agrees.
  if (state_.takes.pending()) {
    // The question takes the focus from the box: that leaving stores nothing.
    state_.askingToDropTakes = true;
    const bool drop = widgets::askYesNo(this, QStringLiteral("尚有吃單%修改未按「儲存」存入,確定放棄這些修改?"),
                                        QStringLiteral("確認"));
    state_.askingToDropTakes = false;
    if (!drop) {
      // currentGame_ still holds the game from before the click, because it is set only further
      // down.
      Option1[gameIndex(currentGame_)]->setChecked(true);
      return;
    }
  }
  setEntryTabsForGame();
  // From here on the caller's variable holds the new game too; LoadEntryRules reads it on the next
  // line.
  currentGame_ = game();
  LoadEntryRules();
  LoadOpenPeriods();
  LoadCustomerLists();
  Command2_Click();
  // Comes after the lists are refilled and the screen is cleared, so it works on the new game's
  // rows.
  selectChosenParties();
}

void frm下注::LoadOpenPeriods() {
  auto periods = betting::LoadOpenPeriods(main_, game(), login_);
  // On an error the old periods and the chosen one stay in place.
  if (!periods) {
    widgets::showError(this, periods.error());
    return;
  }
  state_.periods = std::move(*periods);
  // chosen points into periods, so it must be dropped as soon as the list is replaced; the element
  // it pointed to is gone.
  state_.chosen = nullptr;
  const QString before = DataCombo1->Text();
  QStringList shown;
  for (const auto& p : state_.periods) shown << p.period;
  // Refilling the combo would report text changes of its own. With signals blocked and the old
  // text put back, only a real change of period is reported later.
  DataCombo1->blockSignals(true);
  DataCombo1->setRows(shown);
  DataCombo1->setEditText(before);
  DataCombo1->blockSignals(false);
  if (state_.periods.empty()) {
    // Signals are on again here, but OnEntryPeriodChanged returns at once for an empty list, so
    // rules and lists are not reloaded.
    DataCombo1->setEditText(QString());
    Label10->clear();
    return;
  }
  DataCombo1->setBoundText(state_.periods.front().period);  // runs the period change when the text changes
  // Set here as well, because no change is reported when the combo already showed the first
  // period; chosen would then stay null and the date would be the old one.
  state_.chosen = &state_.periods.front();
  Label10->setText(state_.chosen->drawDate);
}

// Follows the combo's text to its period and reloads what depends on it. It can run inside
// LoadOpenPeriods, between the new list and the lines that set chosen there.
void frm下注::OnEntryPeriodChanged() {
  if (state_.periods.empty()) return;
  const OpenPeriod* found = findPeriod(state_.periods, DataCombo1->Text());
  state_.chosen = found;
  // Text that matches no open period, such as a half-typed one, leaves chosen null and the date,
  // rules and lists as they were.
  if (!found) return;
  // Must come before LoadEntryRules, which takes the draw date from this label.
  Label10->setText(found->drawDate);
  // Blanks the 頁 column of both lists, starting at row 1 to spare the heading.
  for (auto* list : {VSFlexGrid1, VSFlexGrid2})
    for (int r = 1; r < list->Rows(); ++r) list->setTextMatrix(r, 3, QString());
  currentGame_ = game();
  LoadEntryRules();
  LoadCustomerLists();
  Command2_Click();
}

// Reads the date from Label10 and the game from currentGame_, so callers have to set both first;
// the old rules are replaced whole.
void frm下注::LoadEntryRules() { state_.rules = betting::LoadEntryRules(main_, Label10->text(), currentGame_); }

// Loads the slip page and the percentages for the same side, 1 for the customer and 2 for the
// upper side, so that the two agree on the screen.
void frm下注::Form_Activate() {
  if (state_.pageSide == PageSide::Customer) {
    LoadSlipPage(1);
    ShowCustomerTakePercentages();
  } else {
    LoadSlipPage(2);
    ShowUpperTakePercentages();
  }
}

// Hands the finished controls to the binding. It must run after buildEntryPanel, since the
// pointers are copied here and later changes to the members would not reach the binding.
void frm下注::wireBetText() {
  BetTextControls c;
  c.Text5 = Text5;
  c.SSTab1 = SSTab1;
  c.Text10 = Text10;
  c.Text14 = Text14;
  c.Label11 = Label11;
  c.Label12 = Label12;
  c.rowCaption = AmountRowLabel;
  c.Label9 = Label9;
  c.Command11 = Command11;
  betText = new BetTextBinding(engine_, c, this);
  // These callbacks are asked anew on each read of the screen, so a changed game or tick counts
  // from the next key without a signal.
  betText->fiveBall = [this] { return gameMaxNumber(game()) == 39; };
  betText->keepAmounts = [this] { return Check5->isChecked(); };
  // Needs the tick and a name in Text12: with Check4 ticked and no upper level chosen, entry stays
  // on the customer side.
  betText->upperEntry = [this] { return Check4->isChecked() && !Text12->text().isEmpty(); };
  betText->clearCommand = [this] { Command2_Click(); };
  // A click into the bet text closes both name look-up lists, which would otherwise stay over the
  // panel.
  betText->textClicked = [this] {
    ListView4->hide();
    ListView5->hide();
  };
}

void frm下注::keyPressEvent(QKeyEvent* e) {
  // Returns before QDialog sees the key, because its own handling of Escape would close the
  // screen.
  if (e->key() == Qt::Key_Escape) {  // 畫面清除 is the cancel button
    Command2_Click();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace tovak::betting::ui
