/*
 * Reports one customer's bets of a chosen game over a range of draws, as a page with a grid of
 * draws and a grid of amounts below it. The constructor builds the screen and draws the first
 * page; later pages come from render(), which reads the bets, has a PeriodReportModel computed and
 * lets apply() write it to the grids. Customer list, game switch and batch loop come from
 * CustomerListScreen. The two period boxes are the shared input: list, page, labels and file names
 * read the range from them. A render that fails leaves its reason in stopped_, where a batch finds
 * it.
 */
#include "statements/ui/prn期間碰數.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "core/Numbers.h"
#include "db/ReadFailure.h"
#include "statements/PeriodSources.h"
#include "statements/StatementLists.h"
#include "statements/SummarySettlement.h"
#include "statements/SummarySources.h"
#include "statements/ui/StatementPageParts.h"
#include "statements/ui/ReportDialog.h"
#include "statements/ui/SummaryPageKit.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/VbColor.h"
#include "widgets/ColumnLimit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PageText.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {
using widgets::FlexGrid;
using widgets::px;
using widgets::twipsRect;

namespace {

constexpr int PageWidth = 11907;
constexpr int PageHeight = 16840;
constexpr int GridLeft = 120;
constexpr int DrawGridWidth = 11415;
constexpr int AmountGridWidth = 6375;
// Twips, one per grid column. Only column 0 keeps its width: apply() fits the others to their text
// at each drawing.
const std::array<int, PeriodGridColumns> DrawWidths{15,  1200, 600, 945, 945, 945,  945,
                                                    945, 795,  795, 945, 945, 1005, 795};
const QString AmountDisplayFormat = QStringLiteral("#,###.##");

FlexGrid* periodGrid(QWidget* page, const QStringList& header, const std::vector<int>& widths) {
  return pageGrid(page, header, widths, PeriodRowTwips, pageFont().pixelSize());
}

// A combo whose handler runs on a pick from its list or on Enter, not on every keystroke.
template <class Handler>
void onPick(widgets::DataCombo* combo, QObject* owner, Handler handler) {
  // Enter on a text that is in the list can raise both signals, so the handler may run twice for
  // one key press and has to let only one through itself.
  QObject::connect(combo, &QComboBox::textActivated, owner, [handler](const QString&) { handler(); });
  if (combo->lineEdit()) QObject::connect(combo->lineEdit(), &QLineEdit::returnPressed, owner, handler);
}

}  // namespace

// Reads and draws as well as builds, so the screen has its first page when the constructor
// returns. buildPage() must run before the opening steps, which write to its labels and grids.
prn期間碰數::prn期間碰數(db::Database& main, const LoginState& login, const QString& dataDir,
                         const ReportParameters& report, QWidget* parent)
    : CustomerListScreen(main, login, dataDir, report, parent) {
  setObjectName(QStringLiteral("prn期間碰數"));
  setWindowTitle(QStringLiteral("期間碰數查詢"));
  setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
  setFixedSize(widgets::twipsSize(16770, 10995));
  saveDialog = [this](const QString& proposed) {
    return widgets::askSaveFileName(this, proposed, QStringLiteral("BMP檔案 (*.BMP)"), QStringLiteral("BMP"));
  };

  // Game, group and customers down the left.
  auto* frame1 = widgets::gameSwitchFrame(this, QRect(120, 60, 3015, 900), widgets::FrameCaption::Plain);
  buildGameSwitch(frame1, {120, 270, 1400, 300}, {1440, 300});
  Option1[0]->setChecked(true);
  place(buildCustomerList(), 120, 1080, 480, 300);
  place(DataCombo1, 600, 1020, 1700, 360);
  place(Command2, 2400, 1020, 735, 360);
  place(VSFlexGrid7, 120, 1440, 3015, 6540);
  auto* ctrlHint = pageLabel(this, QStringLiteral("Ctrl按柱,可複選"), {120, 8040, 1500, 300}, 9);
  ctrlHint->setStyleSheet(QStringLiteral("color: red;"));
  auto* shiftHint = pageLabel(this, QStringLiteral("Shift按柱,可多選"), {1680, 8040, 1500, 300}, 9);
  shiftHint->setStyleSheet(QStringLiteral("color: blue;"));
  place(Command6, 120, 8400, 1450, 480);
  place(Command4, 1680, 8400, 1450, 480);

  // The page in its viewport.
  Picture1 = new widgets::ReportPage(nullptr, PageWidth, PageHeight);
  view = new widgets::PageView(this, Picture1, {QSize(12735, 8655), QPoint(360, 240), 100, false, true});
  view->move(px(3255), px(60));
  view->Picture2()->setAutoFillBackground(true);
  QPalette grey = view->Picture2()->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  view->Picture2()->setPalette(grey);
  buildPage();

  // The bar along the bottom.
  auto* frame5 = new QGroupBox(QStringLiteral("帳款調整(不影響內部資料)"), this);
  frame5->setGeometry(twipsRect(120, 9000, 5400, 1080));
  // The boxes step by 525 twips and are 480 wide, leaving 45 between them: box 2 runs from 1130 to
  // 1610 and box 3 starts at 1655. Editing one redraws nothing here; the next render() picks the
  // texts up.
  for (int i = 0; i < SummaryKindCount; ++i) {
    auto* caption = new QLabel(summaryKindCaptions()[size_t(i)], frame5);
    caption->setGeometry(twipsRect(80 + i * 525, 240, 525, 300));
    Text6[size_t(i)] = new QLineEdit(QStringLiteral("100"), frame5);
    Text6[size_t(i)]->setObjectName(QStringLiteral("Text6_%1").arg(i));
    Text6[size_t(i)]->setGeometry(twipsRect(80 + i * 525, 560, 480, 330));
  }
  pageLabel(this, QStringLiteral("開始期別:"), {5520, 9120, 1110, 330});  // whole in the page font
  DataCombo2 = new widgets::DataCombo(this);
  DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
  widgets::limitToColumn(DataCombo2, QStringLiteral("開獎號碼"), QStringLiteral("期別"));
  place(DataCombo2, 6640, 9060, 1400, 360);
  pageLabel(this, QStringLiteral("結束期別:"), {5520, 9600, 1110, 330});
  DataCombo3 = new widgets::DataCombo(this);
  DataCombo3->setObjectName(QStringLiteral("DataCombo3"));
  widgets::limitToColumn(DataCombo3, QStringLiteral("開獎號碼"), QStringLiteral("期別"));
  place(DataCombo3, 6640, 9540, 1400, 360);
  Check1 = new QCheckBox(QStringLiteral("顯示單價"), this);
  Check1->setGeometry(twipsRect(8160, 9060, 1600, 330));
  Check4 = new QCheckBox(QStringLiteral("二星全車合併"), this);
  Check4->setGeometry(twipsRect(8160, 9360, 1600, 330));
  Check5 = new QCheckBox(QStringLiteral("顯示列印時間"), this);
  Check5->setGeometry(twipsRect(8160, 9660, 1600, 330));
  Command7 = commandButton(this, "Command7", QStringLiteral("查詢(&3)"), twipsRect(9840, 9120, 1300, 540));
  Command3 = commandButton(this, "Command3", QStringLiteral("列印本頁(&4)"), twipsRect(11240, 9120, 1300, 540));
  Command5 = commandButton(this, "Command5", QStringLiteral("存為圖檔(&S)"), twipsRect(12640, 9120, 1300, 540));
  Command1 = commandButton(this, "Command1", QStringLiteral("離開(&X)"), twipsRect(14040, 9120, 1300, 540));

  // Events.
  connectListEvents();
  // 查詢 draws the range shown: for the list's chosen row, or before one is chosen for the
  // party the report was opened for.
  connect(Command7, &QPushButton::clicked, this, [this] {
    // Row 0 holds the captions and a missing current row gives -1, so 1 is the first customer.
    if (VSFlexGrid7->currentIndex().row() >= 1) return pickCustomer();
    render();
  });
  // The period boxes take a pick or Enter.
  for (widgets::DataCombo* box : {DataCombo2, DataCombo3})
    onPick(box, this, [this, box] {
      if (firstPickOfKeystroke(box, box->currentText())) LoadRangeCustomers();
    });
  connect(Check1, &QCheckBox::clicked, this, [this] { render(); });
  connect(Check4, &QCheckBox::clicked, this, [this](bool on) {
    // The column has to change before render(), which takes the merging from the column's hidden
    // state and not from Check4.
    DrawGrid->setColumnHidden(PeriodFullCarColumn, on);
    render();
  });
  connect(Check5, &QCheckBox::clicked, this, [this](bool on) { Label2->setVisible(on); });
  connect(Command3, &QPushButton::clicked, this, [this] { (void)PrintPage(); });
  connect(Command5, &QPushButton::clicked, this, [this] { (void)SavePage(); });
  connect(Command1, &QPushButton::clicked, this, [this] { reject(); });

  // Opening. A game other than 539 runs the game switch (its newest draw) before the
  // periods are set; the page is drawn once they are, for the party it was opened for.
  opening_ = true;
  loadGroups();
  Label7->setText(QStringLiteral("期別:") + report_.ReportPeriod);
  const int index = gameIndex(game());
  if (index != 0) switchGame(index);
  showLogo();
  Label2->setText(QStringLiteral("列印時間:") + printTime());
  opening_ = false;
  // Without customers the screen stays on its blank page, with both period boxes empty.
  if (!AnyStatementCustomers(main_)) return;
  loadPeriods();
  // The range starts as one draw, taken from report_ only after the game switch, which can change
  // it. Both texts must be in place before LoadRangeCustomers(), which reads them.
  DataCombo2->setEditText(report_.ReportPeriod);
  DataCombo3->setEditText(report_.ReportPeriod);
  LoadRangeCustomers();
  showOpenedParty();
}

prn期間碰數::~prn期間碰數() = default;

// Places the fixed parts once. The geometry of the draw grid and the top of the amounts are
// provisional: apply() and clearPage() set them anew.
void prn期間碰數::buildPage() {
  QWidget* page = Picture1;
  auto* title = pageLabel(page, QStringLiteral("期間碰數查詢"), {4440, 240, 3000, 420});
  QFont titleFont(QStringLiteral("標楷體"));
  titleFont.setPixelSize(21);  // 15.75 points
  title->setFont(titleFont);
  Image1 = pageLabel(page, gameName(game()), {2040, 0, 1245, 990});
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setFrameShape(QFrame::Box);
  // This box runs from 120 to 3920 and so crosses Image1, at 2040 to 3285; the name therefore goes
  // in through setFittedText(), which is given Image1.
  Label5 = pageLabel(page, QStringLiteral("客戶:"), {120, 600, 3800, 330});
  Label7 = pageLabel(page, QStringLiteral("期別:"), {120, 960, 3800, 330});
  Label10 = pageLabel(page, QStringLiteral("開始期別:"), {3960, 600, 3800, 330});
  Label3 = pageLabel(page, QStringLiteral("結束期別:"), {3960, 960, 3800, 330});
  Label2 = pageLabel(page, QStringLiteral("列印時間:"), {7920, 360, 3900, 330});
  Label2->hide();
  pageLabel(page, QStringLiteral("如有錯誤,請訂正回傳:"), {7920, 840, 2600, 300}, 9.75);

  DrawGrid = periodGrid(page, periodGridHeader(), std::vector<int>(DrawWidths.begin(), DrawWidths.end()));
  DrawGrid->setObjectName(QStringLiteral("VSFlexGrid1_1"));
  DrawGrid->setGeometry(twipsRect(GridLeft, PeriodGridTop, DrawGridWidth, 1575));
  AmountGrid = periodGrid(page,
                          {QString(), QStringLiteral("下注金額"), QStringLiteral("漲價差額"),
                           QStringLiteral("中獎金額"), QStringLiteral("應收應付")},
                          {15, 1500, 1500, 1500, 1500});
  AmountGrid->setObjectName(QStringLiteral("VSFlexGrid1_2"));
  AmountGrid->setRows(2);
  // The value row takes what the caption row leaves, so the two rows add up to the height of the
  // grid.
  AmountGrid->setRowHeightTwips(1, PeriodAmountGridTwips - PeriodRowTwips);
  AmountGrid->setGeometry(twipsRect(GridLeft, 3120, AmountGridWidth, PeriodAmountGridTwips));
  for (FlexGrid* g : {DrawGrid, AmountGrid}) Picture1->addGrid({g, QSize(PageWidth, 0), QSize(PageWidth, 0), 0, {}});
}

bool prn期間碰數::loadPeriods() {
  // The texts are saved and put back around setRows(), so a period typed by hand survives even
  // when it is not among the draws listed. A failed read returns before the boxes are touched.
  const QString start = DataCombo2->currentText(), end = DataCombo3->currentText();
  auto draws = LoadStatementDraws(main_, game(), 60);
  if (!draws) {
    widgets::showError(this, db::readFailure(draws.error(), QStringLiteral("期別")));
    return false;
  }
  QStringList newest;
  for (const QString& d : *draws) newest << d;
  DataCombo2->setRows(newest);
  DataCombo3->setRows(newest);
  DataCombo2->setEditText(start);
  DataCombo3->setEditText(end);
  return true;
}

// Lists the customers for the game, range and group now chosen, without calling render(). A failed
// read keeps the old list. keepChosenParty() comes last, since it has to find the party among the
// new rows.
void prn期間碰數::LoadRangeCustomers() {
  const std::optional<QString> only =
      login_.isCustomer() ? std::optional<QString>(login_.LoginCustomerCode) : std::nullopt;
  auto list = statements::LoadRangeCustomers(main_, game(), DataCombo2->currentText(), DataCombo3->currentText(),
                                             DataCombo1->currentText(), only);
  if (!list) {
    widgets::showError(this, db::readFailure(list.error(), QStringLiteral("客戶名單")));
    return;
  }
  showCustomerList(VSFlexGrid7, list->fields, list->rows);
  keepChosenParty();
}

void prn期間碰數::showSwitched() {
  // Row 1, column 2 is the first customer's name; with only the caption row in the list the old
  // name stays.
  if (VSFlexGrid7->Rows() > 1) report_.ReportCustomerName = VSFlexGrid7->TextMatrix(1, 2);
  if (!opening_) render();
}

void prn期間碰數::showOpenedParty() {
  // 查詢(&3) takes the list's chosen row: the party's own, where it is listed (kept by the
  // list's load).
  if (customerCode().isEmpty()) return;
  render();
}

// Leaves the captions of both grids and puts the amounts two row heights below PeriodGridTop.
// shownName_ is emptied as well, so that print and file names do not carry the last customer.
void prn期間碰數::clearPage() {
  DrawGrid->setRows(1);
  DrawGrid->setGeometry(twipsRect(GridLeft, PeriodGridTop, DrawGridWidth, 2 * PeriodRowTwips));
  setFittedText(Label5, QStringLiteral("客戶:"), Image1);
  widgets::headLaterSheets(*Picture1, QStringLiteral("新細明體"), 12, {}, {});
  for (int c = 1; c < AmountGrid->Cols(); ++c) AmountGrid->setTextMatrix(1, c, QString());
  AmountGrid->move(px(GridLeft), px(PeriodGridTop + 2 * PeriodRowTwips));
  shown_ = {};
  shownName_.clear();
}

// Returns true only when a customer's page was drawn. The two failures differ: a failed read
// leaves the old page standing, an unknown customer clears it, though the labels then already name
// the new range.
bool prn期間碰數::render() {
  // Counted ahead of the exits, so failed attempts count too.
  ++renders_;
  view->VScroll2()->setValue(0);
  const QString start = DataCombo2->currentText(), end = DataCombo3->currentText();
  Label2->setVisible(Check5->isChecked());
  const GameKind g = game();
  auto source = LoadPeriodSource(main_, customerCode(), g, start, end);
  stopped_.clear();
  // A failed read leaves the page and its labels as they are, on the range they show.
  if (!source) {
    const Error told = db::readFailure(source.error(), QStringLiteral("期間碰數的資料"));
    stopped_ = told.message;
    // A batch gets no message box for each customer; eachSelectedPage() collects stopped_ instead.
    if (!batching()) widgets::showError(this, told);
    return false;
  }
  // The labels name the range drawn; the period line its start, as the game switch sets it.
  Label10->setText(QStringLiteral("開始期別:") + start);
  Label3->setText(QStringLiteral("結束期別:") + end);
  Label7->setText(QStringLiteral("期別:") + start.trimmed());
  // Nothing of an earlier customer stays on the page.
  if (!source->customer) clearPage();
  if (!source->customer) {
    stopped_ = QStringLiteral("沒有資料!");
    if (!batching()) widgets::showMessage(this, stopped_, QStringLiteral("提示"));
    return false;
  }
  setFittedText(Label5, QStringLiteral("姓名:") + source->customer->name, Image1);
  // A page of many draws goes on over further sheets: each says whose figures, over which range.
  widgets::headLaterSheets(*Picture1, QStringLiteral("新細明體"), 12, {Label5->text(), Label10->text(), Label3->text()},
                           QRect(120, 60, Picture1->sizeTwips().width() - 240, 720));
  report_.ReportCustomerName = shownName_ = source->customer->name;
  PeriodOptions o;
  o.game = g;
  o.unitPrices = Check1->isChecked();
  o.mergeFullCar = DrawGrid->isColumnHidden(PeriodFullCarColumn);
  o.formats = login_.Formats;
  for (int i = 0; i < SummaryKindCount; ++i) o.percentTexts[size_t(i)] = Text6[size_t(i)]->text();
  shown_ = RenderPeriodCombinationReport(source->bets, source->customer->prices, o);
  apply(shown_);
  return true;
}

void prn期間碰數::apply(const PeriodReportModel& m) {
  const ReportGrid& rows = m.drawGrid;
  FlexGrid* g = DrawGrid;
  g->setFreeMerge(false);
  // Going down to one row first drops the old draws, so nothing of them remains in the rows added
  // next. Row 0 keeps the captions, which is why the filling starts at 1.
  g->setRows(1);
  g->setRows(rows.rowCount());
  for (int r = 1; r < rows.rowCount(); ++r) {
    g->setRowHeightTwips(r, PeriodRowTwips);
    for (int c = 0; c < PeriodGridColumns; ++c) {
      g->setTextMatrix(r, c, rows.text(r, c));
      g->model().setData(g->model().index(r, c), c >= 3 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter),
                         Qt::TextAlignmentRole);
    }
  }
  // The model decides which columns are hidden, and the state PeriodFullCarColumn gets here is
  // what the next render() reads as mergeFullCar.
  for (int c = 0; c < PeriodGridColumns; ++c) g->setColumnHidden(c, m.hiddenCols[size_t(c)]);
  // Columns 1 to 13 fit their widest text.
  const QFontMetrics fm(g->font());
  for (int c = 1; c < PeriodGridColumns; ++c) {
    int width = 0;
    // Row 0 is measured too, so captions fit as well as figures. With a widest text of 52 pixels
    // the column becomes 62.
    for (int r = 0; r < rows.rowCount(); ++r) width = std::max(width, fm.horizontalAdvance(rows.text(r, c)));
    g->setColumnWidth(c, width + 10);
  }
  // Merging is off while rows, texts and widths change and comes back once they are final.
  g->setFreeMerge(true);
  for (int r = 1; r < g->Rows(); ++r) g->setMergeRow(r, true);
  g->setMergeCol(1, true);
  g->setMergeCol(2, true);
  g->setGeometry(twipsRect(GridLeft, PeriodGridTop, DrawGridWidth, m.drawGridHeightTwips));

  for (int c = 1; c <= 4; ++c) {
    // Column 0 is the narrow one without a value, so column c shows amounts[c - 1]. A cell without
    // a colour is set to black, or it would keep the last customer's.
    const PeriodAmountCell& cell = m.amounts[size_t(c - 1)];
    AmountGrid->setTextMatrix(1, c, DisplayedAmount(cell.text, AmountDisplayFormat));
    AmountGrid->setCellForeColor(1, c, cell.colour ? widgets::vbColor(*cell.colour) : QColor(Qt::black));
  }
  AmountGrid->move(px(GridLeft), px(m.amountGridTopTwips));
  Picture1->setSizeTwips(PageWidth, m.pageHeightTwips);
  // The scroll bar takes an int, so a larger maximum is capped: 3000000000 becomes 2147483647
  // instead of a value that no longer fits.
  view->VScroll2()->setMaximum(int(std::min<long long>(m.scrollMaximum, INT_MAX)));
  Picture1->update();
}

std::unique_ptr<QPrinter> prn期間碰數::printer(const QString& party) {
  return widgets::makeReportPrinter(
      {QStringLiteral("期間碰數查詢"), party, DataCombo2->currentText() + QLatin1Char('~') + DataCombo3->currentText()},
      dataDir_, pdfPath);
}

Status prn期間碰數::PrintPage() {
  // this-> is needed because the local variable of the same name already hides the method in its
  // own initializer. The job is declared after the printer it uses, so it is destroyed first.
  auto printer = this->printer(shownName_);
  widgets::PrintJob job(*printer);
  if (Status s = job.printPage(*Picture1); !s) return s;
  Status done = job.finish();
  view->VScroll2()->setValue(0);
  return done;
}

Status prn期間碰數::SavePage() {
  const QString path = saveDialog(periodPageFileName(shownName_, DataCombo2->currentText(), DataCombo3->currentText()));
  if (path.isEmpty()) return {};
  Status s = widgets::SAVEBox(*Picture1, 0, 0, path);
  view->VScroll2()->setValue(0);
  return s;
}

// Each customer has to be drawn before step runs, as step works on the page. A failed render skips
// it and lists the row with stopped_; a refused step lists the name in column 2. The row callback
// returns nothing, so neither stops the run.
void prn期間碰數::eachSelectedPage(const std::function<Status(const QString&, int)>& step, QStringList& failed) {
  eachSelectedRow([&](int row) {
    if (!render())
      failed << notRendered(row, stopped_);
    else if (!step(report_.ReportCustomerName, 1))
      failed << VSFlexGrid7->TextMatrix(row, 2);
  });
  view->VScroll2()->setValue(0);
}

QString prn期間碰數::batchDialogName(const QString& current) const {
  return periodPageFileName(current, DataCombo2->currentText(), DataCombo3->currentText());
}

// The number goes unused because eachSelectedPage() hands over one page for each customer, with
// the number 1.
QString prn期間碰數::batchPageName(const QString& customer, int) const {
  return periodPageFileName(customer, DataCombo2->currentText(), DataCombo3->currentText());
}

}  // namespace tovak::statements::ui
