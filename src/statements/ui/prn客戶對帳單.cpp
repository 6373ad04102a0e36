/*
 * Shows one party's ledger statement for a date range on an on-screen report page and sends that
 * page to a printer or a bitmap file, singly or for a run of selected list rows. Choosing a party
 * writes its code into report_; RenderLedgerStatement then reads that code, the two date boxes and
 * the party list loaded on opening, fills statement_ and refreshes the page. Printing and saving
 * take the page as it stands, so a render has to come first. The batch commands repeat that cycle
 * for each row, so the last row handled stays on screen afterwards.
 */
#include "statements/ui/prn客戶對帳單.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "masterdata/Groups.h"
#include "statements/StatementDates.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/CalendarPicker.h"
#include "widgets/ColumnLimit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PageText.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {

using widgets::ReportPage;
using widgets::twipsRect;

namespace {

// One text in three roles: the caption of Command9, the first entry of the group box and the
// filter value handed to the customer query.
const QString All = QStringLiteral("全部");
// In the list these fields stand from column 1 on, after a narrow column 0, so TextMatrix(row, 1)
// is the code and TextMatrix(row, 2) the name.
const QStringList ListFields{QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("筆數")};
constexpr int PageWidth = 11907, SheetHeight = 16837;
constexpr int GridWidth = 11295;
// The ten widths add up to 10965, which leaves 330 of GridWidth free. Keep the sum below GridWidth
// when a column is widened.
const std::vector<int> ColumnWidths = {15, 1155, 1155, 600, 945, 1395, 1395, 1395, 1455, 1455};

// Runs at each paint of the page, not once per statement, so it must only draw and never change
// the dialog's state.
void drawLabels(QPainter& p, const QString& customerLabel) {
  p.setPen(Qt::black);
  p.setFont(ReportPage::twipsFont(QStringLiteral("標楷體"), 15.75));
  drawPageLabel(p, 4440, 240, QStringLiteral("客戶對帳單"));
  // Both boxes for the customer label are 4440 - 60 - 240 = 4140 wide and so end 60 short of the
  // title. The second reaches from the top of the page down to 930 and is aligned to its bottom,
  // which keeps the text 30 above the grid at 960.
  p.setFont(ReportPage::twipsFont(QStringLiteral("新細明體"), 12));
  // Left of the title and above the grid; a long name stands on the grid on more lines.
  widgets::drawPageText(p,
                        widgets::fitPageText(QStringLiteral("新細明體"), 12, customerLabel,
                                             {{QRect(240, 600, 4440 - 60 - 240, 360)},
                                              {QRect(240, 0, 4440 - 60 - 240, 930), Qt::AlignLeft | Qt::AlignBottom}}));
  p.setFont(ReportPage::twipsFont(QStringLiteral("新細明體"), 9.75));
  drawPageLabel(p, 8040, 600, QStringLiteral("如有錯誤,請訂正回傳:"));
}

}  // namespace

// Builds the widgets, connects them, then loads the data, so the first load already finds every
// widget in place. main, login and dataDir are kept as references: they must outlive the dialog,
// and dataDir must not be a temporary string.
prn客戶對帳單::prn客戶對帳單(db::Database& main, const LoginState& login, const QString& dataDir,
                             const ReportParameters& report, QWidget* parent, QDate today)
    : ReportDialog(parent), main_(main), login_(login), dataDir_(dataDir), report_(report), today_(today) {
  setObjectName(QStringLiteral("prn客戶對帳單"));
  setWindowTitle(QStringLiteral("客戶對帳單"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(widgets::twipsSize(16770, 10515));
  setStyleSheet(QStringLiteral("prn客戶對帳單 { background: #E0E0E0; }"));
  // Set here as a default that may be replaced after construction; SavePage and BatchSave both
  // take an empty result as a cancel.
  saveDialog = [this](const QString& proposed) {
    return widgets::askSaveFileName(this, proposed, QStringLiteral("BMP檔案 (*.BMP)"), QStringLiteral("BMP"));
  };

  (new QLabel(QStringLiteral("群組"), this))->setGeometry(twipsRect(240, 120, 600, 330));
  DataCombo2 = new widgets::DataCombo(this);
  DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
  DataCombo2->setGeometry(twipsRect(840, 120, 1575, 330));
  DataCombo2->setEditable(true);
  widgets::limitToColumn(DataCombo2, QStringLiteral("群組"), QStringLiteral("名稱"));
  Command9 = commandButton(this, "Command9", All, twipsRect(2520, 120, 615, 375));
  ListView3 = new widgets::FlexGrid(this);
  ListView3->setObjectName(QStringLiteral("ListView3"));
  ListView3->setGeometry(twipsRect(240, 480, 3255, 6735));
  ListView3->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView3->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* ctrl = new QLabel(QStringLiteral("Ctrl按柱,可複選"), this);
  ctrl->setGeometry(twipsRect(240, 7320, 1440, 255));
  ctrl->setStyleSheet(QStringLiteral("color: red;"));
  auto* shift = new QLabel(QStringLiteral("Shift按柱,可多選"), this);
  shift->setGeometry(twipsRect(1680, 7320, 1800, 255));
  shift->setStyleSheet(QStringLiteral("color: blue;"));
  Command6 = commandButton(this, "Command6", QStringLiteral("批次存圖(&P)"), twipsRect(1080, 7800, 975, 975));
  Command4 = commandButton(this, "Command4", QStringLiteral("批次列印(&A)"), twipsRect(2160, 7800, 975, 975));

  Picture1 = new ReportPage(nullptr, PageWidth, SheetHeight);
  view = new widgets::PageView(this, Picture1, {QSize(12615, 8655), QPoint(360, 240), 10, false, true});
  view->move(widgets::px(3720), widgets::px(120));
  VSFlexGrid1 = addPageGrid(*Picture1, 120, 960, GridWidth);
  // The lambda reads statement_ when the page is painted, so a new label appears only after the
  // page is told to update.
  Picture1->setDrawing([this](QPainter& p) { drawLabels(p, statement_.customerLabel); });

  auto* bar = new QWidget(this);
  bar->setGeometry(twipsRect(0, 8925, 16770, 1590));
  auto* frame = new QGroupBox(QStringLiteral("區間"), bar);
  frame->setGeometry(twipsRect(5040, 120, 6855, 1215));
  Option1[0] = new QRadioButton(QStringLiteral("一星期"), frame);
  Option1[0]->setGeometry(twipsRect(360, 360, 900, 300));
  Option1[1] = new QRadioButton(QStringLiteral("區間"), frame);
  Option1[1]->setGeometry(twipsRect(360, 720, 900, 300));
  Option1[0]->setChecked(true);
  Text1 = new QLineEdit(frame);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twipsRect(1320, 600, 1455, 405));
  Command7 = commandButton(frame, "Command7", {}, twipsRect(2880, 600, 375, 375));
  (new QLabel(QStringLiteral("~"), frame))->setGeometry(twipsRect(3480, 600, 360, 405));
  Text2 = new QLineEdit(frame);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setGeometry(twipsRect(3960, 600, 1455, 405));
  Command8 = commandButton(frame, "Command8", {}, twipsRect(5520, 600, 375, 375));
  for (auto* box : {Text1, Text2}) {
    widgets::CalendarPicker::prepareDateBox(box);
    box->setFont(QFont(QStringLiteral("新細明體"), 14));
    box->setToolTip(QStringLiteral("請點選右邊日曆"));
  }
  calendar = new widgets::CalendarPicker(this, QStringLiteral("Picture4"));
  // The numbers 1 and 2 given to the openers are what the target rule below gets back: 1 fills
  // Text1, anything else Text2. Change them together.
  calendar->addOpener(Command7, 1, QPoint(450, 450));
  calendar->addOpener(Command8, 2, QPoint(600, 450));
  calendar->setTargetRule([this](int target) { return target == 1 ? Text1 : Text2; });
  Command2 = commandButton(bar, "Command2", QStringLiteral("查詢(&3)"), twipsRect(12120, 360, 975, 975));
  Command3 = commandButton(bar, "Command3", QStringLiteral("列印本頁(&4)"), twipsRect(13200, 360, 975, 975));
  Command5 = commandButton(bar, "Command5", QStringLiteral("存為圖檔(&S)"), twipsRect(14280, 360, 975, 975));
  Command1 = commandButton(bar, "Command1", QStringLiteral("離開(&X)"), twipsRect(15360, 360, 975, 975));
  addCommands({DataCombo2, Command9, ListView3, Command6, Command4, Option1[0], Option1[1], Command7, Command8,
               Command2, Command3, Command5, Command1});

  // Counts from today_, which is fixed at construction, so a dialog left open past midnight keeps
  // the week it opened with.
  const auto oneWeek = [this] {
    const auto range = OneWeekRange(today_);
    Text1->setText(range.from);
    Text2->setText(range.to);
  };
  // clicked comes from the user and not from setChecked, so the option checked above fills no
  // dates; the opening code calls oneWeek itself.
  for (auto* option : Option1) connect(option, &QRadioButton::clicked, this, oneWeek);
  connect(DataCombo2, &QComboBox::textActivated, this, [this] { LoadLedgerCustomers(); });
  connect(Command9, &QPushButton::clicked, this, [this] {
    // setEditText does not emit textActivated, so the list has to be reloaded explicitly.
    DataCombo2->setEditText(All);
    LoadLedgerCustomers();
  });
  connect(ListView3, &widgets::FlexGrid::rowChosen, this, [this](int row) { listClicked(row); });
  connect(Command2, &QPushButton::clicked, this, [this] { query(); });
  connect(Command3, &QPushButton::clicked, this, [this] { (void)PrintPage(); });
  connect(Command5, &QPushButton::clicked, this, [this] { (void)SavePage(); });
  connect(Command4, &QPushButton::clicked, this, [this] { (void)BatchPrint(); });
  connect(Command6, &QPushButton::clicked, this, [this] { (void)BatchSave(); });
  connect(Command1, &QPushButton::clicked, this, [this] { reject(); });

  // Opening: groups, the last week, the party copy, then the handed-over party.
  QStringList groups{All};
  // If the groups cannot be loaded, the box still offers the entry for all of them.
  if (auto g = masterdata::loadGroups(main_))
    for (const auto& group : *g) groups << group.name;
  DataCombo2->setRows(groups);
  DataCombo2->setEditText(All);
  oneWeek();
  ListView3->bindRows(ListFields, {});
  // Gives the page a valid empty grid and label before any party is known; this is what stays when
  // the function returns early below.
  statement_.grid = emptyLedgerStatementGrid();
  statement_.customerLabel = QStringLiteral("客戶:");
  showStatement();
  // Loaded once and used by each later render. On failure parties_ stays empty, the search below
  // finds nothing and the dialog opens with an empty page and list.
  if (auto p = loadParties(main_)) parties_ = std::move(*p);
  const QString code = partyCode();
  const auto party =
      std::find_if(parties_.begin(), parties_.end(), [&](const LedgerParty& p) { return p.code == code; });
  if (party == parties_.end()) return;
  report_.ReportCustomerName = party->name;
  LoadLedgerCustomers();
  // Not quiet, so a message box may appear here, before the dialog itself is shown.
  RenderLedgerStatement();
}

prn客戶對帳單::~prn客戶對帳單() = default;

// Read afresh at each render: callers pick a party by setting report_.ReportCustomerCode first.
// For a customer login that assignment does not change the result.
QString prn客戶對帳單::partyCode() const {
  // A customer sees its own statement whatever code was handed over.
  return login_.isCustomer() ? login_.LoginCustomerCode : report_.ReportCustomerCode;
}

// Refills the list for the group text now in the box. A customer login adds its own code as a
// restriction, and a failed query leaves just the headings, with no message.
void prn客戶對帳單::LoadLedgerCustomers() {
  const std::optional<QString> only =
      login_.isCustomer() ? std::optional<QString>(login_.LoginCustomerCode) : std::nullopt;
  auto items = statements::LoadLedgerCustomers(main_, DataCombo2->currentText(), only);
  std::vector<QStringList> rows;
  if (items)
    for (const auto& it : *items) rows.push_back({it.code, it.name, QString::number(it.postings)});
  ListView3->bindRows(ListFields, rows);
  ListView3->setColWidthTwips(0, 15);
  ListView3->setColWidthTwips(1, 600);
  ListView3->setColWidthTwips(2, 1400);
  ListView3->setColWidthTwips(3, 600);
  // Starts with no row selected, so a batch command cannot act on rows the user has not picked
  // from the new list.
  ListView3->clearSelection();
}

// Replaces statement_ on success and on failure alike and redraws the page before any message, so
// the page behind a message box already matches the outcome. Batches pass quiet = true and collect
// failures from the result instead.
bool prn客戶對帳單::RenderLedgerStatement(bool quiet) {
  auto r = statements::RenderLedgerStatement(main_, parties_, partyCode(), Text1->text(), Text2->text(),
                                             login_.Formats.AmountFormat);
  if (r) {
    statement_ = std::move(*r);
    report_.ReportCustomerName = statement_.customerName;
  } else {
    // Nothing of the party shown before stays on the page.
    statement_ = {};
    statement_.grid = emptyLedgerStatementGrid();
    statement_.customerLabel = QStringLiteral("客戶:");
  }
  // Later sheets of a long statement say whose rows they hold, over the range rendered.
  widgets::headLaterSheets(*Picture1, QStringLiteral("新細明體"), 12,
                           {statement_.customerLabel, Text1->text() + QStringLiteral("~") + Text2->text()},
                           QRect(240, 60, PageWidth - 480, 720));
  showStatement();
  // On a single render the warning follows the statement and does not prevent it; the batches make
  // the same check before they start.
  if (r && !quiet) tellReversedRange();
  if (!r && !quiet) {
    // Having no data is an ordinary answer and gets a plain message; any other failure is shown as
    // an error.
    if (r.error().message == NoLedgerData)
      widgets::showMessage(this, r.error().message, r.error().caption);
    else
      widgets::showError(this, r.error());
  }
  return r.ok();
}

// The batches take true as the signal to stop, while RenderLedgerStatement ignores the result.
bool prn客戶對帳單::tellReversedRange() {
  if (!ledgerRangeReversed(Text1->text(), Text2->text())) return false;
  widgets::showMessage(this, ReversedLedgerRange, QStringLiteral("提示"), widgets::Icon::Exclamation);
  return true;
}

// The grid takes its new rows directly, but the customer label is painted by the page's drawing
// callback, hence the update.
void prn客戶對帳單::showStatement() {
  showPageGrid(*VSFlexGrid1, statement_.grid, ColumnWidths, 200);
  Picture1->update();
}

// Returns row numbers in ascending order, starting at 1 because row 0 holds the headings. The
// batches walk this copy, so a selection changed midway does not alter which row numbers they
// visit.
std::vector<int> prn客戶對帳單::selectedRows() const {
  std::vector<int> rows;
  for (int r = 1; r < ListView3->Rows(); ++r)
    if (ListView3->selectionModel()->isRowSelected(r, {})) rows.push_back(r);
  return rows;
}

void prn客戶對帳單::listClicked(int row) {
  // Clicks can arrive while a batch processes events; taking one then would change report_ in the
  // middle of the run.
  if (busy() || row < 1 || row >= ListView3->Rows()) return;
  // A Ctrl-click that removes a row from the selection must not bring that party onto the page.
  if (!ListView3->selectionModel()->isRowSelected(row, {})) return;
  report_.ReportCustomerCode = ListView3->TextMatrix(row, 1);
  PictureFileCustomer = ListView3->TextMatrix(row, 2);
  RenderLedgerStatement();
}

// Renders the party already held in report_ again, over the dates now in the boxes. The current
// row affects only the file name part, and with no current row the index is -1 and the name is
// kept.
void prn客戶對帳單::query() {
  const int row = ListView3->currentIndex().row();
  if (row >= 1 && ListView3->selectionModel()->isRowSelected(row, {}))
    PictureFileCustomer = ListView3->TextMatrix(row, 1);
  RenderLedgerStatement();
}

QString prn客戶對帳單::proposedName() const {
  return statementBitmapName(Text1->text(), Text2->text(), PictureFileCustomer);
}

std::unique_ptr<QPrinter> prn客戶對帳單::printer(const QString& party) const {
  return widgets::makeReportPrinter(
      {QStringLiteral("客戶對帳單"), party, Text1->text() + QLatin1Char('~') + Text2->text()}, dataDir_, pdfPath);
}

// Prints the page as last rendered; newly typed dates reach its rows only through another render.
Status prn客戶對帳單::PrintPage() {
  Busy busy(*this);
  auto printer = this->printer(report_.ReportCustomerName);
  widgets::PrintJob job(*printer);
  Status s = job.printPage(*Picture1);
  if (s) s = job.finish();
  view->VScroll2()->setValue(0);
  return s;
}

Status prn客戶對帳單::BatchPrint() {
  const std::vector<int> rows = selectedRows();
  if (rows.empty() || tellReversedRange()) return {};
  // Held until return, and taken before the loop because processEvents lets user input through
  // between rows.
  Busy busy(*this);
  // One job holds many parties, so this fixed word stands where a single print puts the party's
  // name.
  auto printer = this->printer(QStringLiteral("批次"));
  widgets::PrintJob job(*printer);
  QStringList skipped;
  Status s;
  for (int row : rows) {
    report_.ReportCustomerCode = ListView3->TextMatrix(row, 1);
    QApplication::processEvents();
    // A party that cannot be rendered is noted by name and the run goes on. With rows 2, 5 and 7
    // selected and no statement for 5, the job holds the pages of 2 and 7, and the name in row 5
    // is reported at the end.
    if (!RenderLedgerStatement(true)) {
      skipped << ListView3->TextMatrix(row, 2);
      continue;
    }
    // A printing failure concerns the whole job, so it ends the run; the job is then not finished
    // and that error is returned in place of the skipped names.
    if (s = job.printPage(*Picture1); !s) break;
  }
  if (s) s = job.finish();
  view->VScroll2()->setValue(0);
  if (!s) return s;
  return reportBatchFailures(this, skipped);
}

Status prn客戶對帳單::SavePage() {
  const QString path = saveDialog(proposedName());
  if (path.isEmpty()) return {};
  Busy busy(*this);
  return widgets::SAVEBox(*Picture1, 0, 0, path);
}

Status prn客戶對帳單::BatchSave() {
  if (!selectedRows().empty() && tellReversedRange()) return {};
  const QString path = saveDialog(proposedName());
  if (path.isEmpty()) return {};
  // Only the folder of the chosen path is used. Each file gets its own proposed name, so the name
  // typed in the dialog is dropped.
  const QDir folder = QFileInfo(path).absoluteDir();
  Busy busy(*this);
  QStringList failed;
  for (int row : selectedRows()) {
    report_.ReportCustomerCode = ListView3->TextMatrix(row, 1);
    // Must be set before proposedName is called below, which builds the file name from it.
    PictureFileCustomer = ListView3->TextMatrix(row, 2);
    QApplication::processEvents();
    if (!RenderLedgerStatement(true)) {
      failed << PictureFileCustomer;
      continue;
    }
    const QString name = proposedName();
    // Unlike a print failure, a failed write does not stop the run. The list then holds the file
    // name, whereas a failed render adds the party's name.
    if (!widgets::writePageBitmap(*Picture1, folder.filePath(name))) failed << name;
  }
  view->VScroll2()->setValue(0);
  return reportBatchFailures(this, failed);
}

}  // namespace tovak::statements::ui
