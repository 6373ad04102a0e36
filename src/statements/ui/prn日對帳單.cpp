/*
 * Shows one party's bets of a single draw date as a page, beside a list of that date's parties,
 * and prints, saves or exports it. Form_Load() runs at the first show; after that a click in the
 * list, or each step of a batch, renders a DailyStatement and passes it to show(). show() stores
 * it in shown_ and calls layoutPage(), which rebuilds grids and headings from there. Output takes
 * what Picture1 or shown_ holds, so a statement has to be shown before it can be printed or saved.
 * items_ runs parallel to the rows of ListView3, and the batches depend on that.
 */
#include "statements/ui/prn日對帳單.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "core/Numbers.h"
#include "masterdata/Groups.h"
#include "statements/DailyOutput.h"
#include "statements/ui/ReportGridView.h"
#include "statements/ui/ReportDialog.h"
#include "statements/ui/StatementPageParts.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/VbColor.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PageText.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"
#include "widgets/ColumnLimit.h"

// Resources of a static library are registered by name, outside any namespace.
static void loadDailyLogos() { Q_INIT_RESOURCE(logos); }

namespace tovak::statements::ui {
using widgets::twipsRect;

namespace {

constexpr int PageWidth = 11535, PageHeight = 16837;
constexpr int SummaryTop = 1200, SummaryWidth = 11415, SummaryHeight = 1935;
constexpr int TotalsWidth = 6135, DayWidth = 7935;
constexpr int ValueColumn = 1500, FullCarWidth = 1000;
const QString All = QStringLiteral("全部");

// The boxes share the row at 9000, so only left and width keep them apart: 5640 with the default
// 1400 ends at 7040, before the next box at 7080.
QCheckBox* check(QWidget* parent, const QString& name, const QString& text, int left, int width = 1400) {
  auto* c = new QCheckBox(text, parent);
  c->setObjectName(name);
  c->setGeometry(twipsRect(left, 9000, width, 300));
  return c;
}

// A totals grid of the page picture, hidden until drawn; not the shared list grid.
widgets::FlexGrid* grid(QWidget* page, const QString& name, int cols, int fixedCols) {
  auto* g = new widgets::FlexGrid(page);
  g->setObjectName(name);
  g->setCols(cols);
  g->setFixedCols(fixedCols);
  g->setFixedRows(1);
  // Without this Qt would hold a section at the style's minimum width; the first column of the
  // totals is 15 twips, one pixel, and column 4 of a list can be set to 0.
  g->horizontalHeader()->setMinimumSectionSize(0);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->hide();
  return g;
}

// A totals grid: row 0 the captions, row 1 the values as the column formats show them.
void fillTotals(widgets::FlexGrid& g, const ReportGrid& cells, const QString& amountFormat) {
  g.setRows(cells.rowCount());
  for (int r = 0; r < cells.rowCount(); ++r)
    for (int c = 0; c < cells.rows[size_t(r)].size(); ++c) {
      const QString& t = cells.text(r, c);
      g.setTextMatrix(r, c, r == 0 ? t : DisplayedAmount(t, dailyColumnFormat(c, amountFormat)));
      // Each cell goes back to black before the listed colours are laid on, because the grid is
      // reused and a colour of the previous party would otherwise stay.
      g.setCellForeColor(r, c, Qt::black);
    }
  for (const auto& [cell, bgr] : cells.fore) g.setCellForeColor(cell.first, cell.second, widgets::vbColor(bgr));
  for (int r = 0; r < g.Rows(); ++r) g.setRowHeightTwips(r, 300);
}

// The files count from 1 and gameIndex() from 0, so index 0 loads logo1.png. An image that cannot
// be loaded is null and paints nothing.
QImage logo(GameKind game) { return QImage(QStringLiteral(":/statements/logo%1.png").arg(gameIndex(game) + 1)); }

}  // namespace

// main, login and dataDir are kept as references and must outlive the dialog. No statement is read
// here: the constructor ends by laying out an empty page, and Form_Load() does the reading.
prn日對帳單::prn日對帳單(db::Database& main, const LoginState& login, const QString& dataDir,
                         const ReportParameters& report, QWidget* parent, QDate today)
    : QDialog(parent), main_(main), login_(login), dataDir_(dataDir), report_(report), today_(today) {
  loadDailyLogos();
  setObjectName(QStringLiteral("prn日對帳單"));
  setWindowTitle(QStringLiteral("合併所有當日對帳單"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(widgets::twipsSize(16770, 10995));
  saveDialog = [this](const QString& proposed, const QString& filter) {
    const bool workbook = filter.contains(QStringLiteral("*.xlsx"));
    return widgets::askSaveFileName(this, proposed, filter, workbook ? QStringLiteral("xlsx") : QStringLiteral("BMP"));
  };

  auto* label18 = new QLabel(QStringLiteral("群組"), this);
  label18->setGeometry(twipsRect(240, 120, 600, 300));
  DataCombo2 = new widgets::DataCombo(this);
  DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
  DataCombo2->setEditable(true);
  widgets::limitToColumn(DataCombo2, QStringLiteral("群組"), QStringLiteral("名稱"));
  DataCombo2->setGeometry(twipsRect(840, 120, 1575, 315));
  DataCombo2->setEditText(All);
  Command2 = commandButton(this, "Command2", All, twipsRect(2520, 120, 615, 375));
  ListView3 = new widgets::ListView(this);
  ListView3->setObjectName(QStringLiteral("ListView3"));
  ListView3->setGeometry(twipsRect(120, 480, 3015, 6735));
  ListView3->setRootIsDecorated(false);
  ListView3->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListView3->setHeaderLabels({QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("單量")});
  for (int c = 0; c < 3; ++c) ListView3->setColumnWidth(c, widgets::px(c == 1 ? 1500 : 600));
  auto* label12 = new QLabel(QStringLiteral("Ctrl按柱,可複選"), this);
  label12->setStyleSheet(QStringLiteral("color: red"));
  label12->setGeometry(twipsRect(240, 7320, 1350, 300));
  auto* label13 = new QLabel(QStringLiteral("Shift按柱,可多選"), this);
  label13->setStyleSheet(QStringLiteral("color: blue"));
  label13->setGeometry(twipsRect(1620, 7320, 1500, 300));
  Command6 = commandButton(this, "Command6", QStringLiteral("批次存圖(&P)"), twipsRect(1080, 7800, 975, 975));
  Command4 = commandButton(this, "Command4", QStringLiteral("批次列印(&A)"), twipsRect(2160, 7800, 975, 975));
  Check1 = check(this, QStringLiteral("Check1"), QStringLiteral("顯示單價"), 5640);
  // Each ends before the next begins.
  Check2 = check(this, QStringLiteral("Check2"), QStringLiteral("顯示前帳"), 7080, 1050);
  Check3 = check(this, QStringLiteral("Check3"), QStringLiteral("顯示合計"), 8160, 1290);
  Check4 = check(this, QStringLiteral("Check4"), QStringLiteral("二星全車合併"), 9480);
  const int bar = 10995 - 1590 + 240;
  Command7 = commandButton(this, "Command7", QStringLiteral("轉存xls(&e)"), twipsRect(11880, bar, 1095, 1095));
  Command3 = commandButton(this, "Command3", QStringLiteral("列印本頁(&4)"), twipsRect(13080, bar, 1095, 1095));
  Command5 = commandButton(this, "Command5", QStringLiteral("存為圖檔(&S)"), twipsRect(14280, bar, 1095, 1095));
  Command1 = commandButton(this, "Command1", QStringLiteral("離開(&X)"), twipsRect(15480, bar, 1095, 1095));

  Picture1 = new widgets::ReportPage(nullptr, PageWidth, PageHeight);
  view = new widgets::PageView(this, Picture1, {QSize(12735, 8655), QPoint(720, 120), 10, true, true});
  view->setGeometry(twipsRect(3240, 120, 12735 + 375, 8655));
  // Four section slots are made once and reused for each statement: slot s holds a list and a
  // totals grid, placed relative to dailySectionTop(s). layoutPage() hides the slots a statement
  // does not fill.
  for (int s = 0; s < 4; ++s) {
    ListView1[size_t(s)] = grid(Picture1, QStringLiteral("ListView1_%1").arg(s), DailyKinds + 1, 0);
    ListView1[size_t(s)]->setGeometry(twipsRect(0, dailySectionTop(s) + SummaryTop, SummaryWidth, SummaryHeight));
    for (int k = 1; k <= DailyKinds; ++k) ListView1[size_t(s)]->setColWidthTwips(k, FullCarWidth);
    // The first column takes what the kind columns leave in whole pixels, so that the ten
    // rounded-up kind columns do not push the 反轉 column past the list's right edge.
    ListView1[size_t(s)]->setColumnWidth(0, widgets::px(SummaryWidth) - DailyKinds * widgets::px(FullCarWidth));
    VSFlexGrid2[size_t(s)] = grid(Picture1, QStringLiteral("VSFlexGrid2_%1").arg(s), 5, 1);
    VSFlexGrid2[size_t(s)]->setGeometry(
        twipsRect(0, dailySectionTop(s) + DailyTotalsTop, TotalsWidth, DailyTotalsHeight));
  }
  VSFlexGrid2[4] = grid(Picture1, QStringLiteral("VSFlexGrid2_4"), 6, 1);
  VSFlexGrid2[4]->setGeometry(twipsRect(0, DailyDayGridDesignTop, DayWidth, DailyTotalsHeight));
  for (auto* g : VSFlexGrid2) {
    // With column 0 at 15 twips, a section's totals need 6015 of 6135 twips and the day's 7515 of
    // 7935, so they fit without the scroll bars that grid() turns off.
    g->setColWidthTwips(0, 15);
    for (int c = 1; c < g->Cols(); ++c) g->setColWidthTwips(c, ValueColumn);
  }
  // Hidden to match Check2 and Check3, which start unchecked; ListView3_Click() brings the columns
  // back.
  VSFlexGrid2[4]->setColumnHidden(4, true);
  VSFlexGrid2[4]->setColumnHidden(5, true);
  for (auto* g : ListView1) Picture1->addGrid({g, QSize(SummaryWidth, 0), QSize(SummaryWidth, 0), 0, {}});
  for (auto* g : VSFlexGrid2) Picture1->addGrid({g, QSize(DayWidth, 0), QSize(DayWidth, 0), 0, {}});
  // Export() fills this grid. It is a child of the dialog and not of Picture1, so it is no part of
  // the page, and it must be hidden explicitly or Qt would show it along with the dialog.
  VSFlexGrid1 = new widgets::FlexGrid(this);
  VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
  VSFlexGrid1->hide();

  // The signal comes from a choice by the user, not from setEditText(), which is why the button
  // below reloads the list itself after setting the text.
  connect(DataCombo2, &QComboBox::activated, this, [this] { LoadDailyCustomers(); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    DataCombo2->setEditText(All);
    LoadDailyCustomers();
  });
  connect(ListView3, &widgets::ListView::rowChosen, this, [this] { ListView3_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { (void)PrintPage(); });
  connect(Command4, &QPushButton::clicked, this, [this] { (void)PrintBatch(); });
  connect(Command5, &QPushButton::clicked, this, [this] { (void)SavePage(); });
  connect(Command6, &QPushButton::clicked, this, [this] { (void)SaveBatch(); });
  connect(Command7, &QPushButton::clicked, this, [this] { (void)Export(); });
  connect(Command1, &QPushButton::clicked, this, [this] { reject(); });
  layoutPage();
}

prn日對帳單::~prn日對帳單() = default;

// Show events can come again, for instance when the window is hidden and reopened, so loaded_
// limits the load to the first. A Form_Load() called by hand beforehand counts as that first one.
void prn日對帳單::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!loaded_) Form_Load();
}

// Each render in this class goes through here, so a customer login gets its own statement even
// when another code comes in from the caller's report or the list.
QString prn日對帳單::partyCode(const QString& asked) const {
  return login_.isCustomer() ? login_.LoginCustomerCode : asked;
}

// The boxes are read at each call, so a batch uses Check1 and Check4 as they stand. Check2 and
// Check3 are not among the settings because they only hide columns of the day grid.
DailySettings prn日對帳單::settings(bool opening) const {
  DailySettings s;
  s.formats = login_.Formats;
  s.showPrices = Check1->isChecked();
  s.mergeTwoStar = Check4->isChecked();
  s.opening = opening;
  return s;
}

void prn日對帳單::Form_Load() {
  loaded_ = true;
  // Rendered before the list is loaded, because an unknown party ends the opening at once, but
  // shown last: a refused party still gets the groups and a list, and its error appears after
  // them.
  auto first = statements::RenderDailyStatement(main_, partyCode(report_.ReportCustomerCode), report_.ReportDrawDate,
                                                settings(true));
  if (first.ok() && !first->found) return;  // an unknown party: nothing to list or show
  if (auto groups = masterdata::loadGroups(main_)) {
    QStringList names;
    for (const auto& g : *groups) names << g.name;
    DataCombo2->setRows(names);
  }
  DataCombo2->setEditText(All);
  LoadDailyCustomers();
  if (!show(first)) widgets::showError(this, first.error());
  view->VScroll2()->setValue(0);
}

void prn日對帳單::LoadDailyCustomers() {
  const std::optional<QString> own =
      login_.isCustomer() ? std::optional<QString>(login_.LoginCustomerCode) : std::nullopt;
  auto list = statements::LoadDailyCustomers(main_, report_.ReportDrawDate, DataCombo2->Text(), own);
  // The old list goes before the result is looked at, so a failed read leaves ListView3 and items_
  // empty together.
  ListView3->clear();
  items_.clear();
  if (!list) {
    widgets::showError(this, list.error());
    return;
  }
  items_ = std::move(*list);
  // Row r of the list must stay items_[r], as batch() and SaveBatch() index items_ by row. Sorting
  // or removing rows in the view alone would hand out the wrong party.
  for (const auto& i : items_)
    ListView3->addTopLevelItem(new QTreeWidgetItem({i.code, i.name, QString::number(i.bets)}));
}

// The columns are set before the row is checked, so the boxes take effect even when the click
// leaves no party to render.
void prn日對帳單::ListView3_Click() {
  VSFlexGrid2[4]->setColumnHidden(4, !Check2->isChecked());
  VSFlexGrid2[4]->setColumnHidden(5, !Check3->isChecked());
  for (auto* g : ListView1) g->setColWidthTwips(4, Check4->isChecked() ? 0 : FullCarWidth);
  const QTreeWidgetItem* item = ListView3->currentItem();
  // Ctrl-clicking a selected row deselects it but leaves it the current item; without this test
  // that click would render the party just dropped.
  if (!item || !item->isSelected()) return;
  RenderDailyStatement(item->text(0));
}

void prn日對帳單::RenderDailyStatement(const QString& code) {
  auto st = statements::RenderDailyStatement(main_, partyCode(code), report_.ReportDrawDate, settings(false));
  if (!show(st)) widgets::showError(this, st.error());
  view->VScroll2()->setValue(0);
}

// Stores the statement before layoutPage(), which reads shown_ and hasStatement_. The result tells
// whether the read succeeded, not whether a party was found: an unknown one gives a blank page and
// true, so callers that need a statement look at hasStatement_ too.
bool prn日對帳單::show(const Result<DailyStatement>& st) {
  // Every page starts clean: a refused or unknown party leaves nothing of the last one.
  shown_ = st.ok() ? *st : DailyStatement{};
  hasStatement_ = shown_.found;
  if (hasStatement_) {
    // Only a found statement changes the party in report_; after any other result it still names
    // the one from before.
    report_.ReportCustomerCode = shown_.customerCode;
    report_.ReportCustomerName = shown_.customerName;
  }
  layoutPage();
  return st.ok();
}

void prn日對帳單::layoutPage() {
  const QString& amountFormat = login_.Formats.AmountFormat;
  const auto& sections = shown_.sections;
  for (size_t s = 0; s < 4; ++s) {
    const bool on = s < sections.size();
    ListView1[s]->setVisible(on);
    VSFlexGrid2[s]->setVisible(on);
    if (!on) continue;
    ReportGrid summary;
    summary.rows.push_back(BetKindSummary::headers());
    for (const auto& row : sections[s].summary.rows) summary.rows.push_back(row);
    showReportGrid(*ListView1[s], summary);
    for (int r = 0; r < ListView1[s]->Rows(); ++r) ListView1[s]->setRowHeightTwips(r, 270);
    fillTotals(*VSFlexGrid2[s], sections[s].totals, amountFormat);
  }
  auto* day = VSFlexGrid2[4];
  day->setVisible(!sections.empty());
  day->move(0, widgets::px(dailyDayGridTop(shown_)));
  // Emptied first, so that without sections no figures of the last party stay in the hidden grid.
  day->setRows(0);
  if (!sections.empty()) fillTotals(*day, shown_.dayTotals, amountFormat);

  // The drawing runs later, whenever the page is painted, so it gets its own copy of the texts
  // rather than a reference to this local. A further text for the page has to be added here, and
  // it appears with the next layoutPage().
  struct Head {
    QString customer, date, weekday;
    std::vector<std::pair<GameKind, QString>> sections;
  } head{hasStatement_ ? shown_.customerLabel : QStringLiteral("客戶:"),
         hasStatement_ ? shown_.dateLabel : QStringLiteral("開獎日期:"),
         shown_.weekdayLabel,
         {}};
  for (const auto& sec : sections) head.sections.emplace_back(sec.game, sec.numbersLabel);
  Picture1->setDrawing([head](QPainter& p) {
    const auto text = [&p](int left, int top, const QString& t) {
      p.drawText(QRect(left, top, 6000, 400), Qt::AlignLeft | Qt::AlignTop, t);
    };
    p.setPen(Qt::black);
    p.setFont(widgets::ReportPage::twipsFont(QStringLiteral("新細明體"), 12));
    // The name ends before the title; a long one takes two lines from the page's top.
    widgets::drawPageText(
        p, widgets::fitPageText(QStringLiteral("新細明體"), 12, head.customer,
                                {{QRect(120, 120, 4440 - 60 - 120, 360)},
                                 {QRect(120, 0, 4440 - 60 - 120, 450), Qt::AlignLeft | Qt::AlignBottom}}));
    p.setFont(widgets::ReportPage::twipsFont(QStringLiteral("新細明體"), 12));
    text(120, 480, head.date);
    text(120, 840, head.weekday);
    for (size_t s = 0; s < head.sections.size(); ++s) {
      // Within a section the logo spans 120 to 1110 from the top, clear of the list at 1200, and
      // ends at 7365 across, before the numbers at 7440.
      const int top = dailySectionTop(int(s));
      p.drawImage(QRect(6120, top + 120, 1245, 990), logo(head.sections[s].first));
      text(7440, top + 840, head.sections[s].second);
    }
    p.setFont(widgets::ReportPage::twipsFont(QStringLiteral("標楷體"), 15.75));
    // The name's box is 4440 - 60 - 120 = 4260 wide and ends at 4380, 60 twips before this title.
    text(4440, 240, QStringLiteral("日對帳單"));
  });
}

// Walking the rows gives list order, whatever order the user picked them in, and yields indices
// that fit items_.
std::vector<int> prn日對帳單::selectedRows() const {
  std::vector<int> rows;
  for (int r = 0; r < ListView3->topLevelItemCount(); ++r)
    if (ListView3->topLevelItem(r)->isSelected()) rows.push_back(r);
  return rows;
}

// Uses the screen's own page: each party is shown in Picture1 first, because `out` prints or saves
// what it holds. One failure does not stop the run, and the last party handled stays on the page
// afterwards.
QStringList prn日對帳單::batch(const std::function<Status(int row)>& out) {
  QStringList failed;
  const std::vector<int> rows = selectedRows();
  setEnabled(false);  // no input while the run goes
  for (int row : rows) {
    const DailyListItem& item = items_[size_t(row)];
    const QString who = item.code + QLatin1Char(' ') + item.name;
    auto st = statements::RenderDailyStatement(main_, partyCode(item.code), report_.ReportDrawDate, settings(false));
    // A refused party is listed with its message, and show() clears the page. One that is not
    // found, or that `out` turns down, is listed by code and name alone.
    if (!st.ok()) {
      failed << who + QStringLiteral(": ") + st.error().message;
      show(st);
      continue;
    }
    if (!show(st) || !hasStatement_) {
      failed << who;
      continue;
    }
    view->VScroll2()->setValue(0);
    if (!out(row)) failed << who;
  }
  setEnabled(true);
  return failed;
}

std::unique_ptr<QPrinter> prn日對帳單::printer(const QString& party) {
  return widgets::makeReportPrinter({QStringLiteral("日對帳單"), party, report_.ReportDrawDate}, dataDir_, pdfPath);
}

namespace {
// Shows the message and returns the same error, so a button needs nothing more and a direct caller
// still learns of the refusal.
Status nothingShown(QWidget* parent) {
  const Error e{QStringLiteral("沒有資料!"), QStringLiteral("訊息"), Icon::Exclamation};
  widgets::showError(parent, e);
  return e;
}
}  // namespace

Status prn日對帳單::PrintPage() {
  if (!hasStatement_) return nothingShown(this);
  auto target = printer(shown_.customerName);
  widgets::PrintJob job(*target);
  if (Status s = job.printPage(*Picture1); !s) return s;
  return job.finish();
}

Status prn日對帳單::PrintBatch() {
  // Checked before a printer is made, so an empty selection starts no job and counts as success.
  if (selectedRows().empty()) return {};
  auto target = printer(QStringLiteral("批次"));
  widgets::PrintJob job(*target);
  // Counts printed pages, so that a job without one is not finished. With three parties of which
  // one is not found, sheets is 2 and failed has one name: the two pages are finished, and an
  // error from reportFailures() goes back ahead of the result of finish().
  int sheets = 0;
  const QStringList failed = batch([&](int) {
    Status s = job.printPage(*Picture1);
    if (s) ++sheets;
    return s;
  });
  Status done = sheets > 0 ? job.finish() : Status();
  if (Status s = reportFailures(this, {QStringLiteral("無法列印:")}, failed); !s) return s;
  return done;
}

Status prn日對帳單::SavePage() {
  if (!hasStatement_) return nothingShown(this);
  const QString path =
      saveDialog(dailyBitmapName(shown_.customerName, report_.ReportDrawDate), QStringLiteral("BMP檔案 (*.BMP)"));
  if (path.isEmpty()) return {};
  return widgets::SAVEBox(*Picture1, 0, 0, path);
}

Status prn日對帳單::SaveBatch() {
  const QString date = report_.ReportDrawDate;
  const QString path = saveDialog(dailyBatchProposal(shown_.customerName, date), QStringLiteral("BMP檔案 (*.BMP)"));
  if (path.isEmpty()) return {};
  // Only the folder of the chosen path counts; the file name given there is dropped, and each
  // party's file is named from its code, name and date. Choosing out/page.BMP puts them all in
  // out.
  const QDir folder = QFileInfo(path).absoluteDir();
  const QStringList failed = batch([&](int row) {
    const DailyListItem& item = items_[size_t(row)];
    return widgets::writePageBitmap(*Picture1, folder.filePath(dailyBatchFileName(item.code, item.name, date)));
  });
  return reportFailures(this, {QStringLiteral("無法儲存:")}, failed);
}

Status prn日對帳單::Export() {
  if (!hasStatement_) return nothingShown(this);
  // The sheet is built from shown_, so it holds the statement on the page. The proposed name takes
  // today_, where the bitmaps take the draw date.
  showReportGrid(*VSFlexGrid1, dailyExportSheet(shown_, login_.Formats.AmountFormat));
  const QString path = saveDialog(dailyWorkbookName(shown_.customerName, today_), QStringLiteral("xlsx檔案 (*.xlsx)"));
  if (path.isEmpty()) return {};
  if (Status s = VSFlexGrid1->saveXlsx(path); !s) {
    widgets::showError(this, s.error());
    return s;
  }
  widgets::showMessage(this, QStringLiteral("存為xls完成"), QStringLiteral("訊息"), widgets::Icon::Information);
  return {};
}

}  // namespace tovak::statements::ui
