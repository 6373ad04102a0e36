/*
 * Queries the win and loss of chosen customers over a date range and shows it as a grid that can
 * be printed or saved as a workbook. The two customer lists mirror the database: a move is written
 * there first, then both are read again, and the query takes its customers from the rows of the 已選
 * list. Printing and saving use the result grid as it stands, so changed dates or choices reach
 * its contents only through another query. The constructor creates the controls, connects them,
 * and only then loads the lists.
 */
#include "statements/ui/frm期間輸贏查詢.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "core/RocDate.h"
#include "masterdata/Groups.h"
#include "statements/StatementDates.h"
#include "statements/WinLossGrid.h"
#include "statements/ui/ReportGridView.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/CalendarPicker.h"
#include "widgets/ColumnLimit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/FormLayout.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {

using widgets::twipsRect;

namespace {

// The group choice of every party, and the caption of the button that chooses it.
constexpr const char* AllCaption = "全部";
// The same caption as a string for the group boxes, so the text the 全部 buttons set equals the
// entry in their lists.
const QString All = QString::fromUtf8(AllCaption);
// At 1440 twips to the inch this is about 11.67 inches; print shrinks the font while the columns
// are wider.
constexpr int PrintWidthTwips = 16800;
constexpr int SmallestPrintPoint = 6;

// The screen's plain controls, in the order they are made (the tab order), split where a
// control of another kind (a group box, a list, the game switch) comes between.
using K = widgets::ControlKind;
using widgets::ControlPlace;
// The frame's own row comes first because the rows after it name it, by range, as the place they
// belong to.
constexpr ControlPlace RangePlaces[] = {
    {K::Frame, nullptr, "區間", 120, 120, 4695, 975, nullptr, "range"},
    {K::Box, "Text1", nullptr, 240, 360, 1455, 405, "range"},
    {K::Button, "Command7", nullptr, 1800, 360, 375, 375, "range"},
    {K::Label, nullptr, "~", 2280, 360, 240, 405, "range"},
    {K::Box, "Text2", nullptr, 2520, 360, 1455, 405, "range"},
    {K::Button, "Command8", nullptr, 4080, 360, 375, 375, "range"},
};
constexpr ControlPlace UnchosenAllPlace[] = {{K::Button, "Command10", AllCaption, 1320, 1200, 495, 375}};
constexpr ControlPlace ChosenAllPlaces[] = {
    {K::Button, "Command6", AllCaption, 3120, 1200, 495, 375},
    {K::Label, nullptr, "未選", 720, 1560, 600, 240},
    {K::Label, nullptr, "已選", 2640, 1560, 600, 240},
};
constexpr ControlPlace MoveAndQueryPlaces[] = {
    {K::Button, "Command1", ">", 1680, 4080, 375, 255},       {K::Button, "Command2", "<", 1680, 4560, 375, 255},
    {K::Button, "Command9", ">>", 1680, 5400, 375, 255},      {K::Button, "Command11", "<<", 1680, 5880, 375, 255},
    {K::Button, "Command5", "查詢(&F)", 5040, 240, 975, 975}, {K::Button, "Command4", "列印(&P)", 14520, 240, 975, 975},
};
constexpr ControlPlace BarPlace[] = {{K::Panel, nullptr, nullptr, 0, 9000, 16770, 1515, nullptr, "bar"}};
// Positions count from the bar's corner, not the window's: the bar starts at 9000, yet its buttons
// have a top of 240.
constexpr ControlPlace BarCommandPlaces[] = {
    {K::Button, "Command3", "轉存xls", 6360, 240, 975, 975, "bar"},
    {K::Check, "Check1", "顏色相反", 7680, 240, 1095, 255, "bar"},
    {K::Button, "Command15", "離開(&X)", 15600, 240, 975, 975, "bar"},
};

widgets::FlexGrid* customerList(QWidget* parent, const char* name, QRect r) {
  auto* g = new widgets::FlexGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setGeometry(r);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  // In this mode a plain click toggles a row, so several customers can be picked without holding a
  // key.
  g->setSelectionMode(QAbstractItemView::MultiSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return g;
}

// Fixes the column order other methods rely on: 1 is the code, 2 the name and 3 a constant mark,
// with 1 and 3 hidden. moveCustomers and build read names from column 2, so moving that column
// breaks both.
void showList(widgets::FlexGrid& g, const CustomerList& list) {
  std::vector<QStringList> rows;
  for (const auto& c : list) rows.push_back({c.code, c.name, QStringLiteral("1")});
  g.bindRows({QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("選擇")}, rows);
  g.setColumnHidden(1, true);
  g.setColumnHidden(3, true);
  g.setColWidthTwips(0, 15);
  // The name takes the list's width, and a long one wraps in a taller row rather than being cut.
  g.setColWidthTwips(2, 1230);
  // Has to follow the width setting, since the height of a wrapped name depends on the column's
  // width.
  g.autoSizeRows(2, 2, 300);
  // Row 1 becomes the current row, not a chosen one: ">" moves only what the operator picks.
  if (g.Rows() > 1) (void)g.setRowCol(1, 2);
  // Clearing the selection leaves the current row where it is; done before setRowCol, it could
  // leave row 1 selected.
  g.clearSelection();
}

// Adds up the columns from 1 on and skips the narrow fixed column; the pixel widths are converted
// so the sum can be compared with PrintWidthTwips.
int columnsWidthTwips(const widgets::FlexGrid& g) {
  int w = 0;
  for (int c = 1; c < g.Cols(); ++c) w += g.columnWidth(c) * widgets::TwipsPerPixel;
  return w;
}

void fitColumns(widgets::FlexGrid& g) {
  for (int c = 1; c < g.Cols(); ++c) g.fitColumnToContents(c);
}

// The columns are fitted again because their old widths belong to the old font. The loop in print
// depends on this, as otherwise the total would never shrink.
void setFontPoint(widgets::FlexGrid& g, double points) {
  QFont f = g.font();
  f.setPointSizeF(points);
  g.setFont(f);
  fitColumns(g);
}

}  // namespace

// The date is passed in and kept, and it sets both the opening week and the proposed workbook
// name. The window size is fixed, so the controls need no placing after construction. The builders
// run in order, as a later one may fetch controls an earlier one made.
frm期間輸贏查詢::frm期間輸贏查詢(db::Database& main, const LoginState& login, const QString& dataDir, QWidget* parent,
                                 QDate today)
    : ReportDialog(parent), main_(main), login_(login), dataDir_(dataDir), today_(today) {
  setObjectName(QStringLiteral("frm期間輸贏查詢"));
  setWindowTitle(QStringLiteral("期間輸贏查詢"));
  setFixedSize(widgets::twipsSize(16770, 10515));

  widgets::FormControls c(this, RangePlaces);
  buildRange(c);
  buildCustomerLists(c);
  buildResults(c);
  buildBottomBar(c);
  connectCommands();
  openOnLastWeek();
}

// The period's two date boxes, each with its calendar button.
void frm期間輸贏查詢::buildRange(const widgets::FormControls& c) {
  Text1 = c.get<QLineEdit>(QStringLiteral("Text1"));
  Command7 = c.get<QPushButton>(QStringLiteral("Command7"));
  Text2 = c.get<QLineEdit>(QStringLiteral("Text2"));
  Command8 = c.get<QPushButton>(QStringLiteral("Command8"));
  for (auto* box : {Text1, Text2}) {
    widgets::CalendarPicker::prepareDateBox(box);
    box->setToolTip(QStringLiteral("請點選右邊日曆"));
  }
  calendar = new widgets::CalendarPicker(this, QStringLiteral("Picture4"));
  calendar->addOpener(Command7, 1, QPoint(150, 20));
  calendar->addOpener(Command8, 2, QPoint(300, 20));
  // The numbers 1 and 2 are those given to addOpener above: the first button fills the from date,
  // the second the to date.
  calendar->setTargetRule([this](int target) { return target == 1 ? Text1 : Text2; });
}

// The 未選 and 已選 lists, each under its group box, and the commands that move between them.
void frm期間輸贏查詢::buildCustomerLists(widgets::FormControls& c) {
  DataCombo2 = new widgets::DataCombo(this);
  DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
  DataCombo2->setGeometry(twipsRect(120, 1200, 1215, 330));
  c.add(this, UnchosenAllPlace);
  DataCombo1 = new widgets::DataCombo(this);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  DataCombo1->setGeometry(twipsRect(1920, 1200, 1215, 330));
  c.add(this, ChosenAllPlaces);
  VSFlexGrid1 = customerList(this, "VSFlexGrid1", twipsRect(120, 1800, 1575, 7095));
  VSFlexGrid2 = customerList(this, "VSFlexGrid2", twipsRect(2040, 1800, 1575, 7095));
  c.add(this, MoveAndQueryPlaces);
  Command10 = c.get<QPushButton>(QStringLiteral("Command10"));
  Command6 = c.get<QPushButton>(QStringLiteral("Command6"));
  Command1 = c.get<QPushButton>(QStringLiteral("Command1"));
  Command2 = c.get<QPushButton>(QStringLiteral("Command2"));
  Command9 = c.get<QPushButton>(QStringLiteral("Command9"));
  Command11 = c.get<QPushButton>(QStringLiteral("Command11"));
}

// Both buttons come from MoveAndQueryPlaces, which buildCustomerLists adds, so this must run after
// it.
void frm期間輸贏查詢::buildResults(const widgets::FormControls& c) {
  Command5 = c.get<QPushButton>(QStringLiteral("Command5"));
  Command4 = c.get<QPushButton>(QStringLiteral("Command4"));
  VSFlexGrid3 = new widgets::FlexGrid(this);
  VSFlexGrid3->setObjectName(QStringLiteral("VSFlexGrid3"));
  VSFlexGrid3->setGeometry(twipsRect(3720, 1440, 12855, 7455));
  QFont gridFont(QStringLiteral("新細明體"));
  gridFont.setPointSizeF(9.75);
  gridFont.setBold(true);
  VSFlexGrid3->setFont(gridFont);
}

// The bottom tool bar: the game switch with its 合併 choice, then the commands.
void frm期間輸贏查詢::buildBottomBar(widgets::FormControls& c) {
  c.add(this, BarPlace);
  // The five positions are for the four games and 合併, which comes last. The options are copied
  // into Option2 in that order, and build depends on the index to tell the games apart.
  const widgets::GameSwitch games(c.widget(QStringLiteral("bar")), QRect(0, 0, 6255, 1335),
                                  [](int i) {
                                    const int lefts[] = {120, 1320, 2520, 3720, 4800};
                                    return QRect(lefts[i], 240, 1095, 975);
                                  },
                                  {QStringLiteral("Option2_%1"), widgets::FrameCaption::Red, {QStringLiteral("合併")}});
  std::copy(games.options().begin(), games.options().end(), Option2.begin());
  Option2[0]->setChecked(true);
  c.add(this, BarCommandPlaces);
  Command3 = c.get<QPushButton>(QStringLiteral("Command3"));
  Check1 = c.get<QCheckBox>(QStringLiteral("Check1"));
  Check1->setChecked(true);
  Command15 = c.get<QPushButton>(QStringLiteral("Command15"));
}

void frm期間輸贏查詢::connectCommands() {
  // The first flag is the direction, true towards 已選; the second takes every row instead of the
  // selected ones. The << button is therefore false, true.
  connect(Command1, &QPushButton::clicked, this, [this] { moveCustomers(true, false); });
  connect(Command9, &QPushButton::clicked, this, [this] { moveCustomers(true, true); });
  connect(Command2, &QPushButton::clicked, this, [this] { moveCustomers(false, false); });
  connect(Command11, &QPushButton::clicked, this, [this] { moveCustomers(false, true); });
  connect(DataCombo2, &QComboBox::currentTextChanged, this, [this] { ReloadUnchosenList(); });
  connect(DataCombo1, &QComboBox::currentTextChanged, this, [this] { ReloadChosenList(); });
  // Only sets the text; the list reloads through currentTextChanged. When the box already reads
  // 全部, nothing changes and nothing is read.
  connect(Command10, &QPushButton::clicked, this, [this] { DataCombo2->setEditText(All); });
  connect(Command6, &QPushButton::clicked, this, [this] { DataCombo1->setEditText(All); });
  connect(Command5, &QPushButton::clicked, this, [this] { build(); });
  connect(Command4, &QPushButton::clicked, this, [this] { print(); });
  connect(Command3, &QPushButton::clicked, this, [this] { saveWorkbook(); });
  connect(Command15, &QPushButton::clicked, this, [this] { reject(); });
  addCommands({Command7, Command8, DataCombo1, DataCombo2, Command10, Command6, Command1, Command2, Command9, Command11,
               Command5, Command4, Command3, Check1, Command15});
}

// Opening: the week up to today, every group's parties in both lists.
void frm期間輸贏查詢::openOnLastWeek() {
  const auto range = OneWeekRange(today_);
  Text1->setText(range.from);
  Text2->setText(range.to);
  QStringList groups{All};
  // If the groups cannot be read, the boxes still offer 全部.
  if (auto g = masterdata::loadGroups(main_))
    for (const auto& group : *g) groups << group.name;
  for (auto* combo : {DataCombo1, DataCombo2}) {
    // The signals are already connected, so filling a box would reload its list at each change of
    // text. Blocked here, both lists are read once, below.
    QSignalBlocker block(combo);
    combo->setEditable(true);
    widgets::limitToColumn(combo, QStringLiteral("群組"), QStringLiteral("名稱"));
    combo->setRows(groups);
    combo->setEditText(All);
  }
  ReloadUnchosenList();
  ReloadChosenList();
}

// unchosen_ and the grid are replaced together, because moveCustomers hands over the kept list
// along with names taken from the grid. A failed read empties both.
void frm期間輸贏查詢::ReloadUnchosenList() {
  auto list = statements::ReloadUnchosenList(main_, DataCombo2->currentText());
  unchosen_ = list ? *list : CustomerList{};
  showList(*VSFlexGrid1, unchosen_);
}

void frm期間輸贏查詢::ReloadChosenList() {
  auto list = statements::ReloadChosenList(main_, DataCombo1->currentText());
  chosen_ = list ? *list : CustomerList{};
  showList(*VSFlexGrid2, chosen_);
}

void frm期間輸贏查詢::moveCustomers(bool chosen, bool all) {
  widgets::FlexGrid& source = chosen ? *VSFlexGrid1 : *VSFlexGrid2;
  QStringList names;
  // Names are gathered before anything reloads, as a reload replaces the rows and drops the
  // selection. Row 0 is the header.
  for (int r = 1; r < source.Rows(); ++r)
    if (all || source.selectionModel()->isRowSelected(r, {})) names << source.TextMatrix(r, 2);
  const auto status = statements::MoveCustomers(main_, chosen ? unchosen_ : chosen_, names, chosen);
  // Both lists are read again whether or not the move succeeded, and before any message, so the
  // operator sees what the database now holds.
  ReloadUnchosenList();
  ReloadChosenList();
  if (!status) {
    Error e = status.error();
    // A lost connection keeps the icon it came with; other failures are shown as a warning.
    if (!e.connectionLost) e.icon = widgets::Icon::Exclamation;
    widgets::showError(this, e);
  }
}

void frm期間輸贏查詢::build() {
  WinLossQuery q;
  // Takes the rows on view, so the group filter of the 已選 list also limits the query.
  for (int r = 1; r < VSFlexGrid2->Rows(); ++r) q.customers << VSFlexGrid2->TextMatrix(r, 2);
  q.from = Text1->text();
  q.to = Text2->text();
  // Only the four single games are tried. With 合併 chosen none matches, and q.game stays as
  // WinLossQuery starts it.
  for (int i = 0; i < 4; ++i)
    if (Option2[size_t(i)]->isChecked()) {
      q.game = gameAt(i);
      break;
    }
  q.colourReversed = Check1->isChecked();
  q.amountFormat = login_.Formats.AmountFormat;
  auto grid = BuildWinLossGrid(main_, q);
  // On failure the earlier result stays in the grid. A Stop icon is kept as well, since it already
  // marks a graver error.
  if (!grid) {
    Error e = grid.error();
    if (e.icon != Icon::Stop && !e.connectionLost) e.icon = widgets::Icon::Exclamation;
    widgets::showError(this, e);
    return;
  }
  showReportGrid(*VSFlexGrid3, grid->grid);
  VSFlexGrid3->setFixedRows(1);
  VSFlexGrid3->setFixedCols(1);
  // The count includes the narrow column 0, hence 3 for two visible heading columns.
  VSFlexGrid3->setPrintHeadingCols(3);  // 日期 and 星期 head every sheet across
  VSFlexGrid3->setColWidthTwips(0, 15);
  // Centres the two heading columns, header row included; a cell without an item is skipped.
  for (int r = 0; r < VSFlexGrid3->Rows(); ++r)
    for (int c = 1; c <= 2; ++c)
      if (auto* it = VSFlexGrid3->model().item(r, c)) it->setTextAlignment(Qt::AlignCenter);
  // Comes after the texts are in, and starts at column 1, so the fixed column keeps its 15 twips.
  fitColumns(*VSFlexGrid3);
  (void)VSFlexGrid3->setRowCol(1, 1);
}

void frm期間輸贏查詢::print() {
  const auto target = widgets::makeReportPrinter(
      {QStringLiteral("期間輸贏"), Text1->text().trimmed() + QLatin1Char('~') + Text2->text().trimmed()}, dataDir_,
      pdfPath);
  QPrinter& printer = *target;
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setFullPage(false);
  // 500 twips are 500 / 1440 of an inch, about 8.82 mm on each side.
  printer.setPageMargins(QMarginsF(500 / 1440.0 * 25.4, 500 / 1440.0 * 25.4, 500 / 1440.0 * 25.4, 500 / 1440.0 * 25.4),
                         QPageLayout::Millimeter);
  // The dialog chooses among the printers; without one the PDF needs no choice.
  if (printer.outputFormat() != QPrinter::PdfFormat) {
    // askPrinter, when set, answers in place of the dialog.
    const bool accepted = askPrinter ? askPrinter(printer) : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
    if (!accepted) return;  // nothing printed, the grid untouched
  }
  Busy busy(*this);
  double points = VSFlexGrid3->font().pointSizeF();
  // Takes off a point at a time until the columns fit or the next step would fall below 6 points.
  // From 9.75 it can go to 8.75, 7.75 and 6.75, and stops there because 5.75 is too small; the
  // columns may then still be wider than the limit.
  while (columnsWidthTwips(*VSFlexGrid3) > PrintWidthTwips && points - 1 >= SmallestPrintPoint)
    setFontPoint(*VSFlexGrid3, points -= 1);
  // A failure is shown by the grid; a PDF written is named.
  if (VSFlexGrid3->PrintGrid(printer)) widgets::announcePdf(this, printer);
  // The shrinking is for paper only, so the screen gets a larger face again with its columns
  // refitted.
  setFontPoint(*VSFlexGrid3, 10);
}

void frm期間輸贏查詢::saveWorkbook() {
  const QString proposed = winLossWorkbookName(today_);
  // askSavePath, when set, replaces the dialog. An empty path from either means cancelled, and
  // nothing is written.
  const QString path = askSavePath ? askSavePath(proposed)
                                   : widgets::askSaveFileName(this, proposed, QStringLiteral("xlsx檔案 (*.xlsx)"),
                                                              QStringLiteral("xlsx"));
  if (path.isEmpty()) return;
  Busy busy(*this);
  // Saves the grid on screen without querying again, so the workbook matches the last result
  // shown.
  const auto status = VSFlexGrid3->saveXlsx(path);
  if (!status) {
    widgets::showError(this, status.error());
    return;
  }
  widgets::showMessage(this, QStringLiteral("存為xls完成"), QStringLiteral("訊息"), widgets::Icon::Information);
}

}  // namespace tovak::statements::ui
