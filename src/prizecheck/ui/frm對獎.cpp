/*
 * Builds a four-tab dialog with a strip of buttons below it, joins its signals to handlers and
 * keeps its grids in step with the chosen game and tab. A click on a game, a tab or the display
 * setting reads lists again through main_ and puts them into the grids; the handlers of the chosen
 * row then load what depends on it. Grid row 0 is the heading, so grid row r stands for record r -
 * 1 of its fill. The rows in draws_ must change together with VSFlexGrid7, because launch finds a
 * statement's period through that grid's current row.
 */
#include "prizecheck/ui/frm對獎.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdint>

#include "prizecheck/PeriodLists.h"
#include "prizecheck/ResultViews.h"
#include "prizecheck/ScreenGrids.h"
#include "prizecheck/ui/frm對獎Parts.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/FlexGrid.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"
#include "widgets/VbColor.h"

namespace tovak::prizecheck::ui {

using widgets::FlexGrid;
using widgets::twipsRect;

namespace {

// Equal neighbouring cells of a column shown as one.
void mergeEqual(FlexGrid* g, int col) {
  // Walks the column run by run from row 1, leaving the heading out. With A, A, B in rows 1 to 3,
  // end stops at 3, rows 1 and 2 are merged, and the walk goes on at row 3, whose run of one needs
  // no span.
  for (int r = 1; r < g->Rows();) {
    int end = r + 1;
    while (end < g->Rows() && g->TextMatrix(end, col) == g->TextMatrix(r, col)) ++end;
    if (end - r > 1) g->mergeCells(r, col, end - r, 1);
    r = end;
  }
}

}  // namespace

void putCells(FlexGrid* g, const GridFill& fill) {
  g->writeCells([&] {
    // The shorter of grid and fill sets the limit, in rows and in columns, so a fill that no
    // longer matches the grid's size writes nothing out of range.
    for (int r = 1; r < g->Rows() && r <= static_cast<int>(fill.rows.size()); ++r) {
      const std::vector<GridCell>& cells = fill.rows[static_cast<size_t>(r - 1)];
      for (int c = 0; c < g->Cols() && c < static_cast<int>(cells.size()); ++c) {
        const GridCell& cell = cells[static_cast<size_t>(c)];
        // An empty text is written only where it has an old one to erase. A colour the fill leaves
        // out is not reset: the cell keeps the one it has.
        if (!cell.text.isEmpty() || !g->TextMatrix(r, c).isEmpty()) g->setTextMatrix(r, c, cell.text);
        if (cell.back) g->setCellBackColor(r, c, widgets::vbColor(*cell.back));
        if (cell.fore) g->setCellForeColor(r, c, widgets::vbColor(*cell.fore));
      }
    }
  });
}

void putGrid(FlexGrid* g, const GridFill& fill) {
  // Spans and old data rows go before the new fill comes in, since putCells would leave old
  // colours standing wherever the fill names none.
  g->clearSpans();
  g->setRows(1);
  g->setCols(static_cast<int>(fill.columns.size()));
  for (int c = 0; c < g->Cols(); ++c) {
    const GridColumn& column = fill.columns[static_cast<size_t>(c)];
    g->setTextMatrix(0, c, column.heading);
    // Without a width in the fill the column keeps the one the grid gives it.
    if (column.width) g->setColWidthTwips(c, *column.width);
    g->setColumnHidden(c, column.hidden);
  }
  g->setRows(static_cast<int>(fill.rows.size()) + 1);
  putCells(g, fill);
  // Merging compares the texts in the grid, so it has to follow putCells.
  for (int c : fill.mergedColumns) mergeEqual(g, c);
}

// Row 0 is the heading and does not count as a choice; a current row beyond the last one gives -1
// too.
int chosenRow(const FlexGrid* g) { return g->Row() >= 1 && g->Row() < g->Rows() ? g->Row() : -1; }

// No chosen row gives nullopt, which callers can tell from a chosen row whose cell is empty.
std::optional<QString> chosenText(const FlexGrid* g, int col) {
  const int r = chosenRow(g);
  if (r < 0) return std::nullopt;
  return g->TextMatrix(r, col);
}

void makeCurrent(FlexGrid* g, int row) {
  // A row outside the data is ignored, so callers may ask for row 1 of an empty list. The current
  // cell goes to column 1, or to column 0 in a grid of one column.
  if (row >= 1 && row < g->Rows()) g->setRowCol(row, std::min(1, g->Cols() - 1));
}

// Without a selector the bare rule also reaches the widget's children, as Qt style sheets do; a
// selector confines it to the widgets it matches.
QString colourStyle(const char* property, BgrColour colour, const char* selector) {
  const QString rule = QStringLiteral("%1: %2;").arg(QString::fromUtf8(property), widgets::vbColor(colour).name());
  return selector ? QStringLiteral("%1 { %2 }").arg(QString::fromUtf8(selector), rule) : rule;
}

// The colour legend of the bet sheets: four boxes with their captions, then two notes.
void addLegend(QWidget* tab, int left, int top, const QStringList& notes) {
  const std::array<std::pair<BgrColour, const char*>, 4> entries{{{kLightCyan, "車漲降倍"},
                                                                  {kLightYellow, "同號最多領2份"},
                                                                  {kLightOrange, "對對最多領2份"},
                                                                  {kLightGreen, "附獎"}}};
  for (size_t i = 0; i < entries.size(); ++i) {
    const int x = left + static_cast<int>(i) * 2100;
    auto* box = new QLabel(tab);
    box->setGeometry(twipsRect(x, top, 615, 255));
    box->setAutoFillBackground(true);
    box->setStyleSheet(colourStyle("background-color", entries[i].first));
    auto* caption = new QLabel(QString::fromUtf8(entries[i].second), tab);
    caption->setGeometry(twipsRect(x + 660, top, 1400, 255));
  }
  for (int i = 0; i < notes.size(); ++i) {
    auto* note = new QLabel(notes[i], tab);
    // The fourth caption ends 6300 + 660 + 1400 = 8360 twips right of left, so notes that begin at
    // 8400 clear it.
    note->setGeometry(twipsRect(left + 8400 + i * 2400, top, 2400, 255));
  }
}

void resetSheet(FlexGrid* g) {
  putGrid(g, sheetFill());
  g->setWordWrap(true);
}

void resetSummary(FlexGrid* g) {
  putGrid(g, querySummaryFill());
  g->setRowHeightTwips(0, 240);
}

namespace {

// Calls back on every mouse move over a widget.
class MouseMoves : public QObject {
 public:
  // The watched widget is the parent and deletes this object with itself, so callers need not keep
  // the pointer. Without mouse tracking Qt reports moves only while a button is held down.
  MouseMoves(QWidget* w, std::function<void(const QPoint&)> onMove) : QObject(w), onMove_(std::move(onMove)) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) onMove_(static_cast<QMouseEvent*>(e)->position().toPoint());
    // False lets the event go on to the widget, whose own mouse handling stays as it was.
    return false;
  }

 private:
  std::function<void(const QPoint&)> onMove_;
};

// A button of the top strip. Not the shared commandButton: these keep the dialog's default,
// Enter pressing the focused one.
QPushButton* toolButton(QWidget* parent, const QString& caption, int left) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(twipsRect(left, 120, 975, 975));
  return b;
}

}  // namespace

frm對獎::frm對獎(db::Database& main, const LoginState& login, GameKind& currentGame, engine::EngineState& engine,
                 StatementOpeners openers, QWidget* parent)
    : QDialog(parent),
      main_(main),
      login_(login),
      currentGame_(currentGame),
      engine_(engine),
      openers_(std::move(openers)) {
  setWindowTitle(QStringLiteral("對獎                  (對獎中請勿按任何按鍵)"));
  setFixedSize(widgets::twipsSize(16920, 10680));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  // Set before Form_Load and called at each use, so a replacement put in later takes effect at the
  // next date that is asked for.
  today = [] { return QDate::currentDate(); };

  SSTab1 = new QTabWidget(this);
  SSTab1->setGeometry(twipsRect(0, 0, 16815, 9015));
  std::array<QWidget*, 4> tabs{};
  const QStringList names{"兌獎作業", "下注查詢", "匯總查詢", "代理"};
  for (int i = 0; i < 4; ++i) {
    tabs[static_cast<size_t>(i)] = new QWidget;
    SSTab1->addTab(tabs[static_cast<size_t>(i)], names[i]);
  }
  // These builders create the widgets that the connections and Form_Load below dereference, so
  // they must run first.
  buildToolbar();
  buildCheckTab(tabs[0]);
  buildQueryTab(tabs[1]);
  buildSummaryTab(tabs[2]);
  buildAgentTab(tabs[3]);

  // Qt sends clicked for a user's click but not for setChecked, so checking a button from code
  // runs none of these handlers.
  for (auto* o : Option1) QObject::connect(o, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  for (auto* o : Option4) QObject::connect(o, &QRadioButton::clicked, this, [this] { Option4_Click(); });
  for (auto* o : Option2) QObject::connect(o, &QRadioButton::clicked, this, [this] { ShowAllCustomerResults(); });
  // Connected after the tabs are added: the first addTab already changes the current index, and
  // SSTab1_Click would then run before the grids exist.
  QObject::connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  QObject::connect(Command5, &QPushButton::clicked, this, [this] { reject(); });
  QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  QObject::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  QObject::connect(Command8, &QPushButton::clicked, this, [this] { ShowAllCustomerResults(); });
  QObject::connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  QObject::connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  QObject::connect(Command6, &QPushButton::clicked, this, [this] { launch(Statement::CustomerDetail); });
  QObject::connect(Command3, &QPushButton::clicked, this, [this] { launch(Statement::Daily); });
  QObject::connect(Command7, &QPushButton::clicked, this, [this] { launch(Statement::SummaryPortrait); });
  QObject::connect(Command12, &QPushButton::clicked, this, [this] { launch(Statement::SummaryLandscape); });
  QObject::connect(Command11, &QPushButton::clicked, this, [this] { launch(Statement::PeriodCombinations); });
  // A row is chosen alike by a click on it and by a key that moves onto it.
  const auto onRow = [](FlexGrid* g, const std::function<void()>& handler) {
    QObject::connect(g, &FlexGrid::rowChosen, g, [handler](int) { handler(); });
  };
  onRow(VSFlexGrid5, [this] { OnPeriodRowChosen(); });
  onRow(VSFlexGrid6, [this] { OnResultCustomerChosen(); });
  onRow(DataGrid5, [this] { OnSummaryPeriodChosen(); });
  onRow(VSFlexGrid7, [this] { OnQueryPeriodChosen(); });
  onRow(VSFlexGrid11, [this] { OnQueryCustomerChosen(); });
  onRow(VSFlexGrid8, [this] { OnQueryPageChosen(); });
  onRow(VSFlexGrid12, [this] { OnAgentDrawChosen(); });
  // A click on empty space of a list selects nothing and so does nothing.
  QObject::connect(ListView10, &widgets::ListView::rowChosen, this, [this] { ListView10_Click(); });
  QObject::connect(ListView11, &widgets::ListView::rowChosen, this, [this] { RenderAgentBetSheetHits(); });
  // The viewport receives the mouse events of the grid's cells, and rowAt takes its y in the
  // viewport's coordinates.
  new MouseMoves(VSFlexGrid2->viewport(), [this](const QPoint& at) { ShowBetRowTooltip(VSFlexGrid2->rowAt(at.y())); });
  onRow(VSFlexGrid4, [] {});

  Form_Load();
}

// Defined here because the header only declares BetTextCanvas, and the unique_ptr members need the
// complete type to delete it.
frm對獎::~frm對獎() = default;

// Escape, the window's close button and Command5 all arrive here, so the one test of checkRunning_
// holds for each of them.
void frm對獎::reject() {
  if (!checkRunning_) QDialog::reject();  // no leaving in the middle of a run
}

void frm對獎::buildToolbar() {
  Toolbar1 = new QWidget(this);
  // The strip takes the bottom 1485 of the dialog's 10680 twips, so it starts at 9195, below the
  // tabs, which end at 9015.
  Toolbar1->setGeometry(twipsRect(0, 10680 - 1485, 16920, 1485));
  const widgets::GameSwitch games(Toolbar1, QRect(60, 0, 4200, 1400), widgets::optionRow(120, 300, 1020, 975, 975));
  Frame2 = games.frame();
  Option1 = games.gameOptions();
  Option1[0]->setChecked(true);
  Command9 = new QPushButton(QStringLiteral("上下組下注核對"), Toolbar1);
  Command9->setGeometry(twipsRect(4320, 120, 1350, 975));  // its caption on one line
  Command9->setStyleSheet(colourStyle("background-color", kRed));
  Command9->setEnabled(false);
  Frame5 = new QGroupBox(QStringLiteral("顯示設定"), Toolbar1);
  Frame5->setGeometry(twipsRect(5700, 0, 2700, 700));  // both choices whole
  Option4[0] = new QRadioButton(QStringLiteral("顯示最後10期"), Frame5);
  Option4[0]->setGeometry(twipsRect(60, 240, 1440, 360));
  Option4[1] = new QRadioButton(QStringLiteral("顯示全部"), Frame5);
  Option4[1]->setGeometry(twipsRect(1500, 240, 1140, 360));
  Option4[0]->setChecked(true);
  Text4 = new QLineEdit(Toolbar1);
  Text4->setGeometry(twipsRect(5700, 750, 1200, 300));
  Text4->setEnabled(false);
  Text5 = new QLineEdit(Toolbar1);
  Text5->setGeometry(twipsRect(6900, 750, 1200, 300));
  Text5->setEnabled(false);
  ProgressBar2 = new QProgressBar(Toolbar1);
  ProgressBar2->setGeometry(twipsRect(5700, 1080, 2400, 300));
  ProgressBar2->setTextVisible(false);
  Command7 = toolButton(Toolbar1, QStringLiteral("彙總表-直(&A)"), 10440);
  Command12 = toolButton(Toolbar1, QStringLiteral("彙總表-橫(&o)"), 11400);
  Command3 = toolButton(Toolbar1, QStringLiteral("列印日對帳單(&B)"), 12600);
  Command6 = toolButton(Toolbar1, QStringLiteral("列印下注明細(&P)"), 13560);  // Alt+S is 開始兌獎(&S)'s
  Command11 = toolButton(Toolbar1, QStringLiteral("列印期間碰數(&U)"), 14520);
  Command5 = toolButton(Toolbar1, QStringLiteral("離開(&X)"), 15720);
  // The dialog opens on tab 0, which uses none of these; SSTab1_Click shows the ones its tab
  // needs.
  for (auto* b : {Command7, Command12, Command3, Command6, Command11}) b->hide();
}

GameKind frm對獎::game() const { return widgets::checkedGame(Option1); }

bool frm對獎::lastTenOnly() const { return Option4[0]->isChecked(); }

void frm對獎::Form_Load() {
  // The lists come first because showPeriodList makes row 1 of VSFlexGrid5 current, and the later
  // steps work on the chosen period.
  RefreshPeriodLists();
  ShowDrawBalls();
  PaintPeriodGrid();
  ShowAllCustomerResults();
}

// Both period grids are filled from the same rows and go back to their first row, whichever row
// was chosen before the reload.
void frm對獎::showPeriodList(const Rows& periods) {
  periods_ = periods;
  putGrid(VSFlexGrid5, periodFill(periods, login_.Formats.AmountFormat == QStringLiteral("0")));
  makeCurrent(VSFlexGrid5, 1);
  putGrid(DataGrid5, summaryPeriodFill(periods));
  if (DataGrid5->Rows() > 1) DataGrid5->setRowCol(1, 0);
}

void frm對獎::showDrawList(const Rows& draws) {
  // Kept in step with VSFlexGrid7: launch takes the period and draw date from draws_ at the grid's
  // current row less one.
  draws_ = draws;
  putGrid(VSFlexGrid7, drawFill(draws, game()));
  makeCurrent(VSFlexGrid7, 1);
}

void frm對獎::RefreshPeriodLists() {
  // The qualified name reaches the free function; unqualified, the call would mean this method
  // itself.
  auto lists = prizecheck::RefreshPeriodLists(main_, game(), lastTenOnly());
  if (!lists) {
    // The rows could not be added (another station writing): the lists as stored, and why.
    auto periods = readPeriodList(main_, game(), lastTenOnly());
    auto draws = readDrawList(main_, game(), lastTenOnly());
    // Both lists or neither are shown, so the grids do not mix an old list with a new one. The
    // message below gives the error of the refresh, not of these reads.
    if (periods && draws) {
      showPeriodList(*periods);
      showDrawList(*draws);
    }
    widgets::showError(this, lists.error());
    return;
  }
  showPeriodList(lists->periods);
  showDrawList(lists->draws);
}

void frm對獎::Option1_Click() {
  VSFlexGrid6->clearSpans();
  VSFlexGrid6->setRows(1);
  // Goes with the rows removed above: VSFlexGrid6 now shows no game's results, and the record of
  // what it shows must say so.
  resultsShown_.reset();
  // The run shown was the game's before: the new game has had none here.
  Label7->setText(QStringLiteral("0/0"));
  ProgressBar1->setValue(ProgressBar1->minimum());
  switch (SSTab1->currentIndex()) {
    case 0:
      RefreshPeriodLists();
      ShowDrawBalls();
      ShowAllCustomerResults();
      PaintPeriodGrid();
      // Reads the periods once more after the results are shown. showPeriodList rebuilds
      // VSFlexGrid5, so the painting has to be repeated; if the read fails, the list already
      // painted stays.
      if (auto p = readPeriodList(main_, game(), lastTenOnly())) {
        showPeriodList(*p);
        PaintPeriodGrid();
      }
      VSFlexGrid5->scrollToTop();
      break;
    case 1:
      LoadPeriodCustomers();
      makeCurrent(VSFlexGrid7, 1);
      OnQueryPeriodChosen();
      break;
    case 2:
      // The new game's draws get their rows here too, as on the other tabs, so that its
      // periods list at once.
      RefreshPeriodLists();
      OnSummaryPeriodChosen();
      break;
    // Tab 3 hides Frame2 with the game buttons, so no game is clicked there.
    default:
      break;
  }
}

void frm對獎::showGameDrawList() {
  if (auto d = readDrawList(main_, game(), lastTenOnly())) showDrawList(*d);
}

void frm對獎::Option4_Click() {
  // The tab is redone at the new list length. The flag is up only for this call, so an ordinary
  // change of tab runs with it down.
  listsOnly_ = true;
  SSTab1_Click();
  listsOnly_ = false;
}

void frm對獎::SSTab1_Click() {
  // Everything specific to a tab is switched off first, and the case below turns its own on, so
  // nothing stays from the tab just left.
  for (auto* b : {Command3, Command6, Command7, Command12, Command11}) b->hide();
  Command9->setEnabled(false);
  switch (SSTab1->currentIndex()) {
    case 0:
      Frame2->show();
      RefreshPeriodLists();
      ShowDrawBalls();
      PaintPeriodGrid();
      ShowAllCustomerResults();
      break;
    case 1:
      Command6->show();
      Command3->show();
      Frame2->show();
      RefreshPeriodLists();
      makeCurrent(VSFlexGrid7, 1);
      OnQueryPeriodChosen();
      break;
    case 2:
      Frame2->show();
      Command9->setEnabled(true);
      Command11->show();
      // Must come before OnSummaryPeriodChosen, since it puts DataGrid5 on its first period, the
      // row that handler then works from.
      if (auto p = readPeriodList(main_, game(), lastTenOnly())) showPeriodList(*p);
      showGameDrawList();
      OnSummaryPeriodChosen();
      break;
    case 3:
      // On this tab the game comes from the chosen draw, in AgentDrawGame, and not from the game
      // buttons.
      Frame2->hide();
      showAgentDate();
      break;
    default:
      break;
  }
}

void frm對獎::showSheet(FlexGrid* grid, widgets::BetTextCanvas& canvas, const BetSheet& sheet) {
  putGrid(grid, sheetFill(&sheet));
  grid->setWordWrap(true);
  // Stake and win are figures, which the general alignment puts at the right.
  for (int r = 1; r < grid->Rows(); ++r)
    for (int c : {8, 9})
      if (c < grid->Cols())
        grid->model().setData(grid->model().index(r, c), int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
  // Sheet row i is drawn in grid row i + 1, so the first record lands just under the heading.
  for (int i = 0; i < static_cast<int>(sheet.rows.size()); ++i) {
    const SheetRow& row = sheet.rows[static_cast<size_t>(i)];
    if (row.pictureText.isEmpty()) continue;  // nothing drawn, no picture
    // One canvas serves the rows in turn, so it is emptied before each picture. The boxes go in
    // before the characters, which are to stand on top of them.
    canvas.clear();
    for (const engine::HitBox& box : row.boxes) canvas.DRBOX(box.text, 3, i + 1, box.slot, box.color);
    // Slots count from 1, one for each character: in "12,05" the 1 takes slot 1 and the comma slot
    // 3.
    for (int k = 1; k <= row.pictureText.size(); ++k) canvas.DRTEXT(row.pictureText.mid(k - 1, 1), 3, i + 1, k);
  }
  // Row heights depend on the wrapped texts, so this waits until the cells are filled.
  grid->resizeRowsToContents();
  makeCurrent(grid, 1);
}

void frm對獎::launch(Statement statement) {
  LaunchChoices c;
  c.gameIndex = gameIndex(game());
  // These two statements take their choices from the grids of tab 1, the others from those of tab
  // 2. Where no row is chosen the field carries no value.
  if (statement == Statement::CustomerDetail || statement == Statement::Daily) {
    c.customerCode = chosenText(VSFlexGrid11, 1);
    const int draw = chosenRow(VSFlexGrid7);
    if (draw >= 1) {
      // Grid row 3 is draws_ row 2, the heading being row 0.
      c.period = draws_.text(draw - 1, QStringLiteral("期別"));
      c.drawDate = draws_.text(draw - 1, QStringLiteral("開獎日期"));
    }
    c.page = chosenText(VSFlexGrid8, 1);
  } else {
    c.period = chosenText(DataGrid5, 0);
    c.customerCode = chosenText(VSFlexGrid4, 1);
  }
  // An entry that is present but empty is passed over like a missing one, so it is not called.
  if (auto it = openers_.find(statement); it != openers_.end() && it->second)
    it->second(this, reportParameters(statement, c));
}

}  // namespace tovak::prizecheck::ui
