/*
 * Runs the exposure query screen. The game, period and group choose the customers in the grid, the
 * selected customers go to the query, and its entries can then be cut, chained, totalled by
 * number, previewed or printed. The data live in book_, cut_ and singles_; handlers change these
 * first and redraw the list views from them, so item i of a view stands for row i. Query and
 * ChainCutPairs yield to the event loop while they work, so running_ and closeAsked_ hold back a
 * second query and put off a close until the run has ended.
 */
#include "exposure/ui/FRM總碰數.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>

#include "core/Numbers.h"
#include "core/ProgressPace.h"
#include "exposure/Chaining.h"
#include "exposure/ExposureQuery.h"
#include "exposure/NumberTexts.h"
#include "exposure/ui/ExposureDrawing.h"
#include "exposure/ui/prn總碰數.h"
#include "widgets/Controls.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/FormLayout.h"
#include "widgets/NameRows.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::exposure::ui {
using widgets::FormControls;
using widgets::twipsRect;

namespace {
// The group choice of every party, and the caption of the button that chooses it.
constexpr const char* AllCaption = "全部";
const QString All = QString::fromUtf8(AllCaption);
const QString Quantity = QStringLiteral("數量");
// Alt+5 is 預覽列印(&5)'s: one access letter a button on the screen.
constexpr const char* ChainCaption = "組合(&6)";
const QString Chain = QString::fromUtf8(ChainCaption);
const QString Stop = QStringLiteral("停止");

// The screen's plain controls, in the order they are made (the tab order), split where a
// control of another kind (the group and period combos, the lists, the progress bar, the game
// switch) comes between.
using K = widgets::ControlKind;
using widgets::ControlPlace;

constexpr ControlPlace GroupCaptionPlace[] = {{K::Label, nullptr, "群組", 120, 180, 480, 300}};
// Names must match those that takeControls looks up: a button carries its name in the second
// field, a label or check box in the last one.
constexpr ControlPlace TopRowPlaces[] = {
    {K::Button, "Command10", AllCaption, 2460, 120, 700, 360},
    {K::Check, nullptr, "未達切牌數量顯示", 3840, 120, 2400, 300, nullptr, "Check3"},
    {K::Label, nullptr, "點上面可排序", 3840, 420, 2400, 280},
    {K::Button, "Command4", "數量切出>", 6960, 120, 1400, 480},
    {K::Button, "Command13", "號碼切出>", 8460, 120, 1400, 480},
    {K::Button, "Command9", "列印", 11760, 120, 950, 480},
    {K::Button, "Command8", "清除", 12780, 120, 950, 480},
    {K::Button, "Command7", "統計", 13800, 120, 950, 480},
};
// Under the four lists: their totals and commands, the draw shown and the progress of a run.
constexpr ControlPlace UnderListsPlaces[] = {
    {K::Label, nullptr, "碰數合計:", 3840, 7400, 900, 300},
    {K::Label, nullptr, "0", 4740, 7400, 2100, 300, nullptr, "Label2"},
    {K::Label, nullptr, "筆數合計", 3840, 7740, 3000, 300, nullptr, "Label15"},
    {K::Button, "Command14", "預覽列印(&5)", 3840, 8080, 1500, 420},
    {K::Label, nullptr, "碰數合計:", 6960, 7400, 900, 300},
    {K::Label, nullptr, nullptr, 7860, 7400, 1800, 300, nullptr, "Label8"},
    {K::Button, "Command5", ChainCaption, 9720, 7380, 1000, 420},
    {K::Button, "Command6", nullptr, 10780, 7380, 420, 420},
    {K::Button, "Command3", "預覽列印(&4)", 6960, 7740, 1500, 420},
    {K::Label, nullptr, "單隻統計", 11760, 7400, 1500, 300},
    {K::Button, "Command11", "全選", 120, 7380, 700, 400},
    {K::Label, nullptr, "Ctrl按柱,可複選", 900, 7380, 2800, 260},
    {K::Label, nullptr, "Shift按柱,可多選", 900, 7640, 2800, 260},
    {K::Label, nullptr, "開獎日期", 120, 7960, 3600, 300, nullptr, "Label3"},
    {K::Label, nullptr, "開獎號碼:", 120, 8300, 900, 300},
    {K::Label, nullptr, "xx", 1020, 8300, 340, 300, nullptr, "Label4_0"},
    {K::Label, nullptr, "xx", 1380, 8300, 340, 300, nullptr, "Label4_1"},
    {K::Label, nullptr, "xx", 1740, 8300, 340, 300, nullptr, "Label4_2"},
    {K::Label, nullptr, "xx", 2100, 8300, 340, 300, nullptr, "Label4_3"},
    {K::Label, nullptr, "xx", 2460, 8300, 340, 300, nullptr, "Label4_4"},
    {K::Label, nullptr, "xx", 2820, 8300, 340, 300, nullptr, "Label4_5"},
    {K::Label, nullptr, "xx", 3360, 8300, 340, 300, nullptr, "Label4_6"},  // the special number stands apart
    {K::Label, nullptr, "統計進度", 6960, 8300, 900, 280},
    {K::Label, nullptr, "0%", 7860, 8300, 300, 280},
};
constexpr ControlPlace ProgressEndPlace[] = {{K::Label, nullptr, "100%", 14420, 8300, 480, 280}};
// The toolbar at the bottom, after its game switch.
constexpr ControlPlace KindAndPeriodPlaces[] = {
    {K::Check, nullptr, "二星全車合併", 4440, 8880, 1700, 300, nullptr, "Check1"},
    {K::Check, nullptr, "全車不拆碰", 4440, 9300, 1700, 300, nullptr, "Check2"},
    {K::Label, nullptr, "種類:", 6200, 8880, 600, 300},
    {K::EditCombo, "Combo1", nullptr, 6800, 8840, 1300, 360},
    {K::Label, nullptr, "期別:", 6200, 9300, 600, 300},
};
constexpr ControlPlace ToolbarCommandPlaces[] = {
    {K::Button, "Command2", "查詢(&3)", 8240, 8840, 1200, 780},
    {K::Frame, nullptr, "說明", 9560, 8760, 3780, 1100, nullptr, "help"},
    {K::Label, nullptr, "組合將散碰組合成連碰,電腦需很好,可能會很久", 120, 300, 3540, 700, "help", "note"},
    {K::Button, "Command1", "離開(&X)", 13440, 8840, 1400, 780},
};

// The group and period boxes: a list of the stored values that takes a typed one.
widgets::DataCombo* periodOrGroupCombo(QWidget* parent, const QString& name, const QRect& place) {
  auto* combo = new widgets::DataCombo(parent);
  combo->setObjectName(name);
  // Comes before a BoxClicks is made for the box: only an editable combo has the line edit that
  // the filter also watches.
  combo->setEditable(true);
  combo->setGeometry(place);
  return combo;
}

widgets::ListView* makeList(QWidget* parent, const QString& name, const QStringList& headers) {
  auto* l = new widgets::ListView(parent);
  l->setObjectName(name);
  l->setRootIsDecorated(false);
  l->setColumnCount(2);
  l->setHeaderLabels(headers);
  l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The header only reports clicks. SortHeader orders the data behind the list and redraws it, so
  // an item's position goes on matching its row.
  l->header()->setSectionsClickable(true);
  l->header()->setSortIndicatorShown(false);
  l->setColumnWidth(0, widgets::px(1500));
  l->setColumnWidth(1, widgets::px(1500));
  return l;
}

// Runs a handler on every click on a box: on its text and on its button (an item of its
// list is heard apart), so that a typed text is taken by the next click.
class BoxClicks : public QObject {
 public:
  // The box is the parent and deletes the filter with itself, which is why connectControls can
  // create one without keeping a pointer.
  BoxClicks(QComboBox* box, std::function<void()> onClick) : QObject(box), onClick_(std::move(onClick)) {
    box->installEventFilter(this);
    if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) onClick_();
    // The press still has to reach the box: returning true would keep its list from opening and
    // the caret from being placed.
    return false;
  }

 private:
  std::function<void()> onClick_;
};

// Redraws a view from its rows in the same order, the match that readSelection relies on. Clearing
// the view drops its selection, so this is put back from each row's selected flag.
void fillList(QTreeWidget* view, const std::vector<Entry>& rows) {
  view->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  for (const Entry& e : rows) {
    auto* it = new QTreeWidgetItem({e.key, DecimalText(e.quantity)});
    items << it;
  }
  // The items join the view before they are selected, because setSelected has no effect on an item
  // that belongs to no view.
  view->addTopLevelItems(items);
  for (qsizetype i = 0; i < static_cast<qsizetype>(rows.size()); ++i)
    items[i]->setSelected(rows[static_cast<size_t>(i)].selected);
}
}  // namespace

FRM總碰數::FRM總碰數(db::Database& main, engine::EngineState& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), main_(main), engine_(engine) {
  setObjectName(QStringLiteral("FRM總碰數"));
  setWindowTitle(QStringLiteral("總碰數查詢"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(widgets::twipsSize(14985, 10035));
  // The default way to show a preview, a modal dialog that lives on the stack until it is closed.
  // dataFolder is read when a preview opens, so a folder set after construction still counts.
  openPreview = [this](const ExposureHandOff& h) {
    prn總碰數 preview(h, this);
    preview.dataFolder = dataFolder;
    preview.exec();
  };
  build();
  // Form load: groups, draws, the draw shown and its customers.
  loadGroups();
  // Follows loadGroups, which puts 全部 in DataCombo2: gameChanged ends by loading the customers of
  // the group named there.
  gameChanged();
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void FRM總碰數::build() {
  FormControls c(this, GroupCaptionPlace);
  DataCombo2 = periodOrGroupCombo(this, QStringLiteral("DataCombo2"), twipsRect(600, 120, 1800, 360));
  c.add(this, TopRowPlaces);
  buildLists();
  c.add(this, UnderListsPlaces);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(twipsRect(8200, 8300, 6200, 280));
  ProgressBar1->setTextVisible(false);
  // Not (0, 0), which Qt shows as an endless busy bar; the runs keep the upper end at 1 or more
  // for the same reason.
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  c.add(this, ProgressEndPlace);
  Option1 = widgets::GameSwitch(this, QRect(120, 8760, 4200, 1100), widgets::optionRow(120, 360, 1000, 980, 480),
                                {QStringLiteral("Option1_%1"), widgets::FrameCaption::Plain})
                .gameOptions();
  // An option has to be checked before the constructor first asks for the game. setChecked emits
  // no clicked signal, so nothing is loaded here.
  Option1[0]->setChecked(true);
  c.add(this, KindAndPeriodPlaces);
  DataCombo1 = periodOrGroupCombo(this, QStringLiteral("DataCombo1"), twipsRect(6800, 9260, 1300, 360));
  c.add(this, ToolbarCommandPlaces);
  // Follows the last table, since the controls are looked up by name among those already made.
  // connectControls then needs the members set here.
  takeControls(c);
  connectControls();
}

void FRM總碰數::buildLists() {
  VSFlexGrid7 = new widgets::FlexGrid(this);
  VSFlexGrid7->setObjectName(QStringLiteral("VSFlexGrid7"));
  VSFlexGrid7->setGeometry(twipsRect(120, 720, 3600, 6600));
  VSFlexGrid7->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Query asks for selectedRows, which lists only rows selected across all columns, so a click has
  // to take the whole row.
  VSFlexGrid7->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1 = makeList(this, QStringLiteral("ListView1"), {QStringLiteral("全車"), Quantity});
  ListView1->setGeometry(twipsRect(3840, 720, 3000, 6600));
  ListView2 = makeList(this, QStringLiteral("ListView2"), {QStringLiteral("二星"), Quantity});
  ListView2->setGeometry(twipsRect(6960, 720, 4680, 6600));
  ListView3 = makeList(this, QStringLiteral("ListView3"), {QStringLiteral("單隻"), Quantity});
  ListView3->setGeometry(twipsRect(11760, 720, 3100, 6600));
  // Replaces the extended selection that makeList sets; no handler reads a selection from this
  // list.
  ListView3->setSelectionMode(QAbstractItemView::SingleSelection);
}

void FRM總碰數::takeControls(const FormControls& c) {
  auto button = [&c](const char* name) { return c.get<QPushButton>(QString::fromUtf8(name)); };
  Command10 = button("Command10");
  Command4 = button("Command4");
  Command13 = button("Command13");
  Command9 = button("Command9");
  Command8 = button("Command8");
  Command7 = button("Command7");
  Command14 = button("Command14");
  Command5 = button("Command5");
  Command6 = button("Command6");
  Command3 = button("Command3");
  Command11 = button("Command11");
  Command2 = button("Command2");
  Command1 = button("Command1");
  Check1 = c.get<QCheckBox>(QStringLiteral("Check1"));
  Check2 = c.get<QCheckBox>(QStringLiteral("Check2"));
  Check3 = c.get<QCheckBox>(QStringLiteral("Check3"));
  Label2 = c.get<QLabel>(QStringLiteral("Label2"));
  Label15 = c.get<QLabel>(QStringLiteral("Label15"));
  Label8 = c.get<QLabel>(QStringLiteral("Label8"));
  Label3 = c.get<QLabel>(QStringLiteral("Label3"));
  for (int i = 0; i < 7; ++i) Label4[static_cast<size_t>(i)] = c.get<QLabel>(QStringLiteral("Label4_%1").arg(i));
  Combo1 = c.get<QComboBox>(QStringLiteral("Combo1"));
  // The entries follow the enum's values, but the query, the headings and the hand-off take the
  // box's text and not its index.
  for (int k = 0; k < ExposureKindCount; ++k) Combo1->addItem(kindName(static_cast<ExposureKind>(k)));
  Combo1->setCurrentIndex(0);
  Command4->setToolTip(QStringLiteral("超過碰數篩選至右側"));
  Command13->setToolTip(QStringLiteral("超過碰數篩選至右側"));
  Command6->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  // Command14 becomes usable after a query and Command3 after a cut, so setBusy must not simply
  // enable them with the rest.
  Command14->setEnabled(false);
  Command3->setEnabled(false);
  c.get<QLabel>(QStringLiteral("note"))->setWordWrap(true);
}

void FRM總碰數::connectControls() {
  // The signal is clicked and not toggled: changing the game toggles two options, the old and the
  // new, and would load everything twice.
  for (int i = 0; i < 4; ++i)
    connect(Option1[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this] { gameChanged(); });
  // activated comes only from the user's choice, so the rows and texts that the loading methods
  // put in these boxes do not start another load.
  connect(DataCombo1, QOverload<int>::of(&QComboBox::activated), this, [this](int) { periodChosen(); });
  connect(DataCombo2, QOverload<int>::of(&QComboBox::activated), this, [this](int) { LoadDrawCustomers(); });
  new BoxClicks(DataCombo1, [this] { periodChosen(); });
  new BoxClicks(DataCombo2, [this] { LoadDrawCustomers(); });
  connect(Command10, &QPushButton::clicked, this, [this] {
    // Setting the text in code emits no activated signal, hence the explicit load after it.
    DataCombo2->setEditText(All);
    LoadDrawCustomers();
  });
  connect(Command11, &QPushButton::clicked, this, [this] {
    VSFlexGrid7->clearSelection();
    if (VSFlexGrid7->Rows() > 1) {
      // Row 0 holds the headings, so customers start at row 1. The range begins at column 0 to
      // cover whole rows, which selectedRows requires.
      const QModelIndex first = VSFlexGrid7->model().index(1, 0);
      const QModelIndex last = VSFlexGrid7->model().index(VSFlexGrid7->Rows() - 1, VSFlexGrid7->Cols() - 1);
      VSFlexGrid7->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::Select);
    }
  });
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int) { kindChosen(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Query(); });
  connect(ListView1, &widgets::ListView::rowChosen, this, [this] { ListView1_Click(); });
  connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { CutChosenEntries(); });
  connect(ListView2, &QTreeWidget::itemDoubleClicked, this, [this] { RemoveChosenCutEntries(); });
  // Sections count from 0 and SortHeader's columns from 1: a click on the first heading arrives as
  // 0 and is passed on as 1.
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortHeader(ListView1, c + 1); });
  connect(ListView2->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortHeader(ListView2, c + 1); });
  connect(ListView3->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortHeader(ListView3, c + 1); });
  connect(Command4, &QPushButton::clicked, this, [this] { CutExcessByQuantity(); });
  connect(Command13, &QPushButton::clicked, this, [this] { CutEntriesByNumber(); });
  connect(Command6, &QPushButton::clicked, this, [this] { ClearCutList(); });
  connect(Command8, &QPushButton::clicked, this, [this] { ClearSingleNumberList(); });
  connect(Command5, &QPushButton::clicked, this, [this] { ChainCutPairs(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Statistics(); });
  connect(Command14, &QPushButton::clicked, this, [this] { HandOffExposureList(); });
  connect(Command3, &QPushButton::clicked, this, [this] { HandOffCutList(); });
  connect(Command9, &QPushButton::clicked, this, [this] {
    auto printer = widgets::makeReportPrinter({QStringLiteral("單隻統計"), DataCombo1->currentText()}, dataFolder);
    (void)PrintSingleNumberList(*printer);
  });
  connect(Command1, &QPushButton::clicked, this, [this] { close(); });
}

GameKind FRM總碰數::game() const { return widgets::checkedGame(Option1); }

void FRM總碰數::showFailure(const Error& e) { widgets::showError(this, e); }

void FRM總碰數::loadGroups() {
  auto groups = LoadGroups(main_);
  if (groups) DataCombo2->setRows(*groups);
  // Set even when the groups could not be read, and before the message is shown, so the customer
  // load that follows still finds a group in the box.
  DataCombo2->setEditText(All);
  if (!groups) showFailure(groups.error());
}

// LoadRecentDraws goes first because it sets the period text that the other two read. Each step
// shows its own failure, and the next one runs all the same.
void FRM總碰數::gameChanged() {
  LoadRecentDraws();
  ShowDrawOfPeriod();
  LoadDrawCustomers();
}

// Leaves the list of periods alone, unlike gameChanged, so a period typed into the box is used and
// not overwritten.
void FRM總碰數::periodChosen() {
  ShowDrawOfPeriod();
  LoadDrawCustomers();
}

void FRM總碰數::LoadRecentDraws() {
  auto periods = exposure::LoadRecentDraws(main_, game());
  // A failed read empties the list, so the periods of the game chosen before do not remain on
  // offer.
  DataCombo1->setRows(periods ? *periods : QStringList());
  if (!periods) return showFailure(periods.error());
  DataCombo1->setEditText(periods->isEmpty() ? QString() : periods->first());
}

void FRM總碰數::ShowDrawOfPeriod() {
  auto shown = exposure::ShowDrawOfPeriod(main_, game(), DataCombo1->currentText());
  if (!shown) return showFailure(shown.error());
  // The result has two layers: the outer one carries a failed read, while the inner one is empty
  // when the read went well but found no draw.
  if (!shown->has_value()) {
    // No draw of the period: nothing of the draw shown before stays.
    Label3->setText(QStringLiteral("開獎日期"));
    for (QLabel* l : Label4) l->setText(QStringLiteral("xx"));
    return;
  }
  Label3->setText((*shown)->dateLine);
  for (size_t i = 0; i < 7; ++i) Label4[i]->setText((*shown)->numbers[i]);
}

void FRM總碰數::LoadDrawCustomers() {
  auto grid = exposure::LoadDrawCustomers(main_, game(), DataCombo1->currentText(), DataCombo2->currentText());
  // The selection belongs to the customers shown before; kept by row number, it would stand for
  // other customers after the refill.
  VSFlexGrid7->clearSelection();
  VSFlexGrid7->setFixedCols(1);
  VSFlexGrid7->setFixedRows(1);
  if (!grid) {
    // Only the heading row is left, so a query started after a failed load finds no customer to
    // select.
    VSFlexGrid7->setRows(1);
    return showFailure(grid.error());
  }
  // One column and one row more than the data, for the fixed headings: 3 columns and 12 customers
  // make a grid of 4 by 13, with grid->rows[0] in row 1. Query takes the customer from grid column
  // 1, so the first loaded column must be the one that identifies the customer.
  VSFlexGrid7->setCols(static_cast<int>(grid->columns.size()) + 1);
  VSFlexGrid7->setRows(static_cast<int>(grid->rows.size()) + 1);
  for (int c = 0; c < grid->columns.size(); ++c) VSFlexGrid7->setTextMatrix(0, c + 1, grid->columns[c]);
  for (size_t r = 0; r < grid->rows.size(); ++r)
    for (int c = 0; c < grid->rows[r].size(); ++c)
      VSFlexGrid7->setTextMatrix(static_cast<int>(r) + 1, c + 1, grid->rows[r][c].toString());
  VSFlexGrid7->setColumnWidth(0, widgets::px(270));
  VSFlexGrid7->setColumnWidth(1, widgets::px(705));
  VSFlexGrid7->setColumnWidth(2, widgets::px(1200));
  VSFlexGrid7->setColumnWidth(3, widgets::px(495));
  widgets::wrapNameRows(*VSFlexGrid7, 2);
}

// Entries of one kind must not stay under the heading of another. Data and views are emptied
// together, because the handlers take item i of a view for row i of its list.
void FRM總碰數::kindChosen() {
  const QString kind = Combo1->currentText();
  book_.list.clear();
  cut_.clear();
  ListView1->clear();
  ListView2->clear();
  ListView1->setHeaderLabels({kind, Quantity});
  ListView2->setHeaderLabels({kind, Quantity});
}

// Turns the controls off for a run and on again after it, except keep, which stays usable
// throughout, as the stop button must. Command3 is left off at the end: the caller notes its state
// before the run and restores it.
void FRM總碰數::setBusy(bool busy, QWidget* keep) {
  running_ = busy;
  for (QWidget* w : findChildren<QWidget*>()) {
    // Direct children are enough, since Qt disables the widgets inside a disabled one. Leaving the
    // inner ones out also keeps their own enabled state untouched, and a child that is a window of
    // its own is not part of the screen.
    if (w == keep || w->isWindow() || w->parentWidget() != this) continue;
    if (!busy && (w == Command14 || w == Command3)) continue;  // their own rules
    w->setEnabled(!busy);
  }
  if (!busy) {
    Command14->setEnabled(book_.queried);
  }
}

void FRM總碰數::Query() {
  if (running_) return;
  QueryInput in;
  in.game = game();
  in.period = DataCombo1->currentText();
  in.kindText = Combo1->currentText();
  // Checked before anything on the screen changes, so a refused filter leaves the last result
  // standing and needs no clean-up.
  if (auto s = exposure::checkDrawFilters(in.period, DataCombo2->currentText()); !s) return showFailure(s.error());
  in.mergeFullCar = Check1->isChecked();
  in.perNumber = Check2->isChecked();
  QList<int> rows;
  for (const QModelIndex& i : VSFlexGrid7->selectionModel()->selectedRows())
    if (i.row() >= 1) rows << i.row();
  // Selected rows come in no promised order; sorting the row numbers hands the customers over in
  // the order of the grid.
  std::sort(rows.begin(), rows.end());
  for (int r : rows) in.customers << VSFlexGrid7->TextMatrix(r, 1);
  // Kept for a failed query, which puts back the old heading along with the old entries.
  const QString shownKind = ListView1->headerItem()->text(0);
  ListView1->clear();
  ListView1->setHeaderLabels({in.kindText, Quantity});
  ProgressBar1->setRange(0, std::max<int>(1, static_cast<int>(in.customers.size())));
  ProgressBar1->setValue(0);
  Label2->setText(QStringLiteral("0"));
  // Other controls take no input while the query yields to the event loop.
  const bool wasCut = Command3->isEnabled();
  setBusy(true);
  Command3->setEnabled(false);
  ProgressPace pace;
  // Moves the bar and lets events through only when pace says an update is due. processEvents is
  // what allows a close request to arrive during the run. The callback returns nothing and so
  // cannot end the query; such a request waits until the query has returned.
  const Status ran = RunExposureQuery(main_, in, engine_, book_, [this, &pace, &in](int done) {
    if (!pace.due(done, static_cast<qint64>(in.customers.size()))) return;
    ProgressBar1->setValue(done);
    QApplication::processEvents();
  });
  setBusy(false);
  // Tested after setBusy(false), because closeEvent refuses to close for as long as running_ is
  // set.
  if (closeAsked_) return closeAfterRun();
  Command3->setEnabled(wasCut);
  if (!ran) {
    // The book is the query's before: so are its figures.
    Label2->setText(DecimalText(book_.total));
    ListView1->setHeaderLabels({shownKind, Quantity});
    showExposure();
    return widgets::showError(this, ran.error());
  }
  Label2->setText(DecimalText(book_.total));
  Label15->setText(QStringLiteral("筆數合計: ") + QString::number(book_.list.size()));
  Command14->setEnabled(true);
  showExposure();
}

void FRM總碰數::showExposure() { fillList(ListView1, book_.list.rows()); }
void FRM總碰數::showCut() { fillList(ListView2, cut_.rows()); }

void FRM總碰數::showSingles() {
  ListView3->clear();
  for (const SingleTotal& r : singles_)
    ListView3->addTopLevelItem(new QTreeWidgetItem({r.number, DecimalText(r.total)}));
}

// Copies the view's selection into the rows' selected flags, where the functions that get only the
// list can see it. Stops at the shorter of the two, so a view and a list of different lengths are
// not read past their ends.
void FRM總碰數::readSelection(QTreeWidget* view, EntryList& list) {
  for (qsizetype i = 0; i < list.size() && i < view->topLevelItemCount(); ++i)
    list.at(i).selected = view->topLevelItem(static_cast<int>(i))->isSelected();
}

// ListView2 shows two things in turn: cut entries, or the sources of the entries chosen here. A
// click therefore replaces the contents of cut_. The flags are written first because
// ShowEntrySources takes no argument and can learn of the choice only from the book.
void FRM總碰數::ListView1_Click() {
  readSelection(ListView1, book_.list);
  cut_.clear();
  for (const Entry& e : book_.ShowEntrySources()) cut_.append(e.key, e.quantity);
  showCut();
}

// Hands the cut functions their question box as a callback, so they can ask for input without
// knowing about widgets.
AskText FRM總碰數::asker() {
  return [this](const QString& prompt, const QString& title) { return widgets::askText(this, prompt, title); };
}

// A cut ends in one of three ways: an error, false for a cancelled question, or true. Only true
// redraws both lists and opens the cut preview, so a cancelled cut leaves the screen as it was.
void FRM總碰數::afterCut(const CutResult& r) {
  if (!r) return widgets::showError(this, r.error());
  if (!*r) return;  // cancelled
  showExposure();
  showCut();
  Command3->setEnabled(true);
}

void FRM總碰數::CutExcessByQuantity() {
  afterCut(exposure::CutExcessByQuantity(book_.list, cut_, Check3->isChecked(), asker()));
}

void FRM總碰數::CutEntriesByNumber() { afterCut(exposure::CutEntriesByNumber(book_.list, cut_, asker())); }

// ListView1_Click has to run before the cut: it flags the chosen rows in book_.list and refills
// cut_, and both lists are then passed on.
void FRM總碰數::CutChosenEntries() {
  ListView1_Click();  // the double-click's first click
  const CutResult r = exposure::CutChosenEntries(book_.list, cut_, asker());
  if (!r) return widgets::showError(this, r.error());
  showCut();
}

// The removing function gets nothing but cut_, so the view's selection must be in the rows' flags
// before the call.
void FRM總碰數::RemoveChosenCutEntries() {
  readSelection(ListView2, cut_);
  exposure::RemoveChosenCutEntries(cut_);
  showCut();
}

void FRM總碰數::ClearCutList() {
  cut_.clear();
  showCut();
  // With no cut entries left there is nothing to preview; the next completed cut enables the
  // button again.
  Command3->setEnabled(false);
}

// Drops only the totals. The exposure list they came from stays, so 統計 can build them anew.
void FRM總碰數::ClearSingleNumberList() {
  singles_.clear();
  showSingles();
}

// chaining_ is both the state of the button and the signal to go on: the run's callback reads it,
// and clearing it asks the run to stop.
void FRM總碰數::setChaining(bool on) {
  chaining_ = on;
  Command5->setText(on ? Stop : Chain);
}

// The stop press is a nested call. The first call is still inside its run when processEvents
// delivers the click; the second call only clears chaining_ and returns, and the first then sees
// the cleared flag in its callback.
void FRM總碰數::ChainCutPairs() {
  if (chaining_) {  // pressed again during the run: it stops
    setChaining(false);
    return;
  }
  setChaining(true);
  const bool cutPreview = Command3->isEnabled();
  // Command5 stays enabled, or the run could not be stopped.
  setBusy(true, Command5);
  const int q = gameMaxNumber(game());
  ProgressPace pace;
  auto r = exposure::ChainCutPairs(cut_, q, [this, &pace](qsizetype entries) {
    if (pace.due(0, 0)) {
      ProgressBar1->setRange(0, std::max<int>(1, static_cast<int>(entries)));
      ProgressBar1->setValue(0);
      QApplication::processEvents();
    }
    // False ends the run, either because 停止 was pressed or because a close is waiting. This is
    // tested after processEvents, so a press handled just now counts at once.
    return chaining_ && !closeAsked_;
  });
  setBusy(false);
  if (closeAsked_) return closeAfterRun();
  Command3->setEnabled(cutPreview);
  setChaining(false);
  if (!r) return widgets::showError(this, r.error());
  // A stopped run has no final total to show, so Label8 keeps its earlier figure, while the list
  // is redrawn in either case.
  if (!r->stopped) Label8->setText(DecimalText(r->cutTotal));
  showCut();
}

// Totals the exposure list as it stands at the press; a later query or cut does not refresh them.
// An entry "07-15" with quantity 3 adds 3 to 07 and 3 to 15.
void FRM總碰數::Statistics() {
  PerNumberTotals(book_.list, gameMaxNumber(game()), singles_);
  showSingles();
}

void FRM總碰數::SortHeader(QTreeWidget* list, int column) {
  if (list == ListView3) {
    if (column == 1)
      SortSingleTotalsByNumber(singles_);
    else
      SortSingleTotalsByQuantity(singles_);
    return showSingles();
  }
  // A reference, because the order has to change in the stored list itself: the views and the
  // previews are both made from it.
  EntryList& entries = list == ListView1 ? book_.list : cut_;
  entries.SortListByHeader(column);
  fillList(list, entries.rows());
}

// Kind, period and date line are read from the controls at the moment of the hand-off. The values
// are given by position, so their order must follow the fields of ExposureHandOff.
ExposureHandOff FRM總碰數::handOff(const EntryList& list) const {
  return {HandOffLines(list), Combo1->currentText(), DataCombo1->currentText(), Label3->text()};
}

void FRM總碰數::HandOffExposureList() {
  // An empty openPreview is allowed and makes the button do nothing.
  if (openPreview) openPreview(handOff(book_.list));
}

void FRM總碰數::HandOffCutList() {
  if (openPreview) openPreview(handOff(cut_));
}

Status FRM總碰數::PrintSingleNumberList(QPrinter& printer) {
  const auto lines = SingleNumberPrintLines(singles_);
  // Pages count from 0 and the last line is taken to be on the last page: page 2 there means 3
  // sheets. An empty list still prints one sheet with just its frame.
  const int pages = lines.empty() ? 1 : lines.back().page + 1;
  // A4 in twips: 210 mm and 297 mm at 56.7 twips each give 11907 and 16840.
  widgets::ReportPage sheet(nullptr, 11907, 16840);
  widgets::PrintJob job(printer, this);
  for (int p = 0; p < pages; ++p) {
    // p is captured by value, so each drawing keeps its own page number; lines is captured by
    // reference and outlives the sheet, which is declared after it.
    sheet.setDrawing([&lines, p](QPainter& g) { drawSingleNumberPage(g, lines, p); });
    // The first sheet that fails ends the print with its error, and finish is not reached.
    if (Status s = job.PrintPictureBox(sheet, 0, 0); !s) return s;
  }
  return job.finish();
}

void FRM總碰數::closeAfterRun() {
  // running_ must already be false here, otherwise closeEvent would refuse this close as well.
  close();
  // The close was refused while the run went on; when it was the program's quit (the main
  // screen closed), no window is left to end it, so it ends here.
  if (!QGuiApplication::quitOnLastWindowClosed()) return;
  // Another visible window that counts towards quitting means the program is still in use, so it
  // must not be ended from here.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible() && w->testAttribute(Qt::WA_QuitOnClose)) return;
  QCoreApplication::quit();
}

void FRM總碰數::closeEvent(QCloseEvent* e) {
  if (running_) {
    // Query or ChainCutPairs is still on the call stack below this event and goes on using the
    // form. The wish to close is therefore noted, and closeAfterRun carries it out when the run
    // returns.
    closeAsked_ = true;
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}

void FRM總碰數::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Goes through close(), so Escape during a run is put off by closeEvent like any other close.
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace tovak::exposure::ui
