// The bet page of the bet entry screen: its lines, the rows of a new post, the deletes,
// the copy to another period, the detail statement and the bet change.
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <set>

#include "betting/BetChange.h"
#include "betting/SlipCommands.h"
#include "betting/SlipPage.h"
#include "betting/ui/frm下注.h"
#include "betting/EntryPages.h"
#include "betting/ui/frm下注Parts.h"
#include "betting/ui/frm下注修改.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::betting::ui {
namespace {

const QColor LightYellow(255, 255, 192), LightCyan(192, 255, 255);

// Widths at design, in twips.
constexpr int ColumnWidths[SlipColumnCount] = {15, 1800, 600, 1455, 435, 5805, 1200, 1200, 1200, 1200, 1200};

// Collects column 2 and the bet text of each line below the header. An append takes this before it
// adds its row, so the result holds the earlier lines only.
std::vector<SlipCell> shownCells(const widgets::FlexGrid* g) {
  std::vector<SlipCell> out;
  for (int r = 1; r < g->Rows(); ++r) out.push_back({g->TextMatrix(r, 2), g->TextMatrix(r, SlipDataColumn)});
  return out;
}

void setLine(widgets::FlexGrid* g, int row, const SlipLine& line) {
  // Column 0 is left out: the lines' own cells start at column 1.
  for (int c = 1; c < SlipColumnCount; ++c) g->setTextMatrix(row, c, line.cells[static_cast<size_t>(c)]);
  g->model().setData(g->model().index(row, SlipStakeColumn), int(Qt::AlignRight | Qt::AlignVCenter),
                     Qt::TextAlignmentRole);
}

// The colour of each column of a line: the side colour on 1 and 2, then the page's own.
void paintLine(widgets::FlexGrid* g, int row, const QColor& side, const QColor& details, const QColor& kinds) {
  for (int c = 1; c < SlipColumnCount; ++c) {
    // Columns 1 and 2 take the side colour, 3 to 5 and the stake the details colour, and the rest
    // the kinds colour.
    const QColor colour = c <= 2 ? side : c <= 5 || c == SlipStakeColumn ? details : kinds;
    g->setCellBackColor(row, c, colour);
  }
}

}  // namespace

// What the slip page keeps between loads and posts. It is shared by showSlipPage and
// addPostedSlipRow, which both use it unchecked, so wireSlipPage must have run before either.
struct frm下注::SlipState {
  explicit SlipState(widgets::FlexGrid* grid)
      : Picture5(grid, widgets::BetTextCanvas::Host{12, 5805, 5805, 43, LightYellow, true}) {}
  widgets::BetTextCanvas Picture5;
  KindValues runningTotals{};  // the 碰數 of the kinds posted since the screen opened
};

void frm下注::wireSlipPage() {
  state_.slip = std::make_shared<SlipState>(VSFlexGrid3);
  VSFlexGrid3->setSelectionMode(QAbstractItemView::ExtendedSelection);
  VSFlexGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int c = 0; c < SlipColumnCount; ++c) VSFlexGrid3->setColWidthTwips(c, ColumnWidths[c]);
  fillSlipPage = [this](int s) { showSlipPage(s); };
  // The serial is dropped here: the append works out the new line from the page key and the lines
  // already shown.
  appendSlipRow = [this](PageSide s, const QString&) {
    s == PageSide::Customer ? AppendCustomerSlipRow() : AppendUpperSlipRow();
  };
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
  connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  // A click on the grid hands the keyboard back to the bet text, so typing can go on. The
  // selection made by the click stays for Command3_Click.
  connect(VSFlexGrid3, &QAbstractItemView::clicked, this, [this] { Text5->setFocus(); });
  connect(VSFlexGrid3, &QAbstractItemView::doubleClicked, this, [this] { VSFlexGrid3_DblClick(); });
}

namespace {
void drawCells(widgets::BetTextCanvas& canvas, const widgets::FlexGrid* grid, int formWidthTwips,
               const std::vector<CellDrawing>& drawings) {
  auto& host = canvas.host();
  // The font follows the form width: 15000 twips give 15 / 4 * 3 = 11.25, cut to 11. The lower
  // bound of 1 keeps a very narrow form from asking for size 0.
  host.fontSize = std::max(1, static_cast<int>(formWidthTwips * 0.001 / 4 * 3));
  // The grid reports pixels and the canvas host works in twips, so the width is converted.
  // Wrapping at the full column width keeps the text inside its cell.
  host.canvasWidth = host.wrapWidth = grid->columnWidth(SlipDataColumn) * widgets::TwipsPerPixel;
  // The text drawn once over all the boxes gives the picture that redrawing it after each
  // box gives, at a fraction of the calls.
  std::vector<widgets::BetTextCanvas::Mark> marks;
  for (const CellDrawing& d : drawings) {
    // The vector is reused, so the marks of the previous drawing must go first.
    marks.clear();
    for (const RuleMark& m : d.marks) marks.push_back({m.number, m.colour});
    canvas.drawCell(SlipDataColumn, d.line + 1, d.text, marks);
  }
}

// Texts wrap in their cells (a long bet text on further lines at the grid's size) and every
// line is as tall as its contents, a cell picture included.
void fitRows(widgets::FlexGrid* g) {
  // The text heights are set first and then only raised for taller pictures; the other way round,
  // this call could shrink a row below its picture.
  g->autoSizeRows(1, SlipColumnCount - 1, 0);
  for (int r = 1; r < g->Rows(); ++r) {
    // A null image has height 0 and so never raises a row.
    const QImage pic = g->cellPicture(r, SlipDataColumn);
    if (pic.height() > g->rowHeight(r)) g->setRowHeight(r, pic.height());
  }
}
}  // namespace

// Fills the grid from the stored page of one side: lines and subtotals first, then the pictures,
// the row heights that depend on them, and the colours. Each early return comes before the grid is
// touched, so what it showed stays.
void frm下注::showSlipPage(int s) {
  const Side d = side(s == 1 ? PageSide::Customer : PageSide::Upper);
  if (d.code->text().isEmpty()) return;  // no party, no page
  const SlipPageKey key{game(), DataCombo1->Text(), d.code->text(), d.page->text()};
  auto page = betting::LoadSlipPage(main_, key, slipRuleLists(state_.rules), login_.Formats);
  if (!page || page->lines.empty()) return;  // the load shows nothing
  const int n = static_cast<int>(page->lines.size());
  // One row more than the lines, for the header: three lines make four rows, and lines[0] goes to
  // row 1.
  VSFlexGrid3->setRows(n + 1);
  VSFlexGrid3->writeCells([&] {
    for (int i = 0; i < n; ++i) setLine(VSFlexGrid3, i + 1, page->lines[static_cast<size_t>(i)]);
  });
  for (size_t i = 0; i < Text9.size(); ++i) Text9[i]->setText(page->subtotals[i]);
  drawCells(state_.slip->Picture5, VSFlexGrid3, width() * widgets::TwipsPerPixel, page->drawings);
  fitRows(VSFlexGrid3);
  const bool customer = s == 1;
  const QColor sideColour = customer ? CustomerSideColour : UpperSideColour;
  VSFlexGrid3->writeCells([&] {
    for (int r = 1; r <= n; ++r)
      paintLine(VSFlexGrid3, r, sideColour, customer ? LightYellow : UpperSideColour,
                customer ? LightCyan : UpperSideColour);
    // On an upper page paintLine has just given the stake the upper colour, so this puts the
    // yellow back. On a customer page it changes nothing.
    for (int r = 1; r <= n; ++r) VSFlexGrid3->setCellBackColor(r, SlipStakeColumn, LightYellow);
  });
  VSFlexGrid3->setRowCol(n, 1);
  // With no line selected after a load, Command3_Click cannot delete one the user did not pick.
  VSFlexGrid3->clearSelection();
  VSFlexGrid3->scrollTo(VSFlexGrid3->model().index(n, 1), QAbstractItemView::PositionAtTop);
  Text5->setFocus();
}

void frm下注::AppendCustomerSlipRow() { addPostedSlipRow(PageSide::Customer); }
void frm下注::AppendUpperSlipRow() { addPostedSlipRow(PageSide::Upper); }

// Adds the line of a bet just posted without reading the whole page again. The lines and subtotals
// on screen go into the calculation, which returns the new line, the new subtotals and the cells
// to draw.
void frm下注::addPostedSlipRow(PageSide s) {
  const Side d = side(s);
  const SlipPageKey key{game(), DataCombo1->Text(), d.code->text(), d.page->text()};
  const auto shown = shownCells(VSFlexGrid3);
  SubtotalBoxes boxes;
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = Text9[i]->text();
  const SlipRuleLists rules = slipRuleLists(state_.rules);
  Result<std::optional<SlipAppend>> added = std::optional<SlipAppend>();
  if (s == PageSide::Customer) {
    added = betting::AppendCustomerSlipRow(main_, key, shown, boxes, rules, login_.Formats);
  } else {
    // The party the post left current: the upper when it had one, else the customer.
    auto flags = readPartyRuleFlags(main_, Text12->text().isEmpty() ? Text7->text() : Text11->text());
    // When the flags cannot be read the method ends here, and the grid and subtotals stay as they
    // were.
    if (!flags) return;
    added = betting::AppendUpperSlipRow(main_, key, shown, boxes, rules, login_.Formats, *flags);
  }
  if (!added || !*added) return;  // nothing changes
  const SlipAppend& a = **added;
  for (size_t i = 0; i < Text9.size(); ++i) Text9[i]->setText(a.subtotals[i]);
  // These totals run across pages and parties, unlike the subtotals in Text9, which are replaced
  // with each page.
  addToRunningTotals(state_.slip->runningTotals, a.line);
  // The row count includes the header, so the old count is the index of the new row: with four
  // rows, 0 to 3, the new one is row 4.
  const int row = VSFlexGrid3->Rows();
  VSFlexGrid3->setRows(row + 1);
  setLine(VSFlexGrid3, row, a.line);
  drawCells(state_.slip->Picture5, VSFlexGrid3, width() * widgets::TwipsPerPixel, a.drawings);
  // The side is switched only once the line is certain to be added, so a failed append leaves the
  // side in view alone.
  setPageSide(s);
  const QColor sideColour = s == PageSide::Customer ? CustomerSideColour : UpperSideColour;
  for (int r = 1; r < VSFlexGrid3->Rows(); ++r) {
    // Both sides get yellow and cyan here, so only columns 1 and 2 show which side the page
    // belongs to.
    paintLine(VSFlexGrid3, r, sideColour, LightYellow, LightCyan);
    for (int c : {2, 3}) {
      QFont f = VSFlexGrid3->font();
      f.setPointSize(10);
      VSFlexGrid3->model().item(r, c)->setFont(f);
    }
  }
  // Whether or not the page's lines changed, the new row's name wraps as a reload wraps it.
  fitRows(VSFlexGrid3);
  VSFlexGrid3->setRowCol(row, 1);
  // The new line is left selected, so Command3_Click can delete it at once.
  VSFlexGrid3->selectRow(row);
  VSFlexGrid3->scrollTo(VSFlexGrid3->model().index(row, 1), QAbstractItemView::PositionAtTop);
  Text5->setFocus();
}

void frm下注::Command3_Click() { deleteSlipLines(false); }
void frm下注::Command12_Click() { deleteSlipLines(true); }

// Gathers the serials from column 1 and leaves the questions and the delete to DeleteSlipBets. A
// message and a reload are separate results, so both can follow one call.
void frm下注::deleteSlipLines(bool wholePage) {
  if (!pagePartyChosen()) return;
  DeleteSlipInput in{game(), DataCombo1->Text(), {}, wholePage};
  // The selection lists one index for each selected cell, so a single line appears several times.
  // The set folds these into one row each, in grid order.
  std::set<int> rows;
  if (wholePage) {
    for (int r = 1; r < VSFlexGrid3->Rows(); ++r) rows.insert(r);
  } else {
    for (const QModelIndex& i : VSFlexGrid3->selectionModel()->selectedIndexes())
      if (i.row() >= 1) rows.insert(i.row());
  }
  for (int r : rows) in.serials << VSFlexGrid3->TextMatrix(r, 1);
  SlipCommandContext c{main_, login_, widgets::askWith(this), {}};
  const DeleteSlipOutcome out = DeleteSlipBets(c, in);
  if (out.message) widgets::showError(this, *out.message);
  if (!out.reload) return;
  // The party lists are read again before the page, as both can show figures of the deleted bets.
  LoadCustomerLists();
  LoadSlipPage(state_.pageSide == PageSide::Customer ? 1 : 2);
}

// Asks for the target period and the two target pages in turn, then copies the page of the side in
// view. Nothing is written until all three have been answered.
void frm下注::Command15_Click() {
  if (!pagePartyChosen()) return;
  const QString title = QStringLiteral("輸入");
  CopySlipInput in;
  for (auto [prompt, answer] :
       {std::pair{"輸入複製目的期別", &in.targetPeriod}, std::pair{"輸入複製目的客戶頁碼", &in.customerPage},
        std::pair{"輸入複製目的上組頁碼", &in.upperPage}}) {
    auto typed = widgets::askText(this, QString::fromUtf8(prompt), title);
    if (!typed) return;  // cancelled: nothing more is asked or copied
    *answer = *typed;
  }
  const Side d = side(state_.pageSide);
  in.game = game();
  in.period = DataCombo1->Text();
  in.code = d.code->text();
  in.page = d.page->text();
  in.day = QDate::currentDate();
  // No ask function is passed, unlike in the delete, since the questions have been put here
  // already.
  SlipCommandContext c{main_, login_, {}, {}};
  auto copied = CopySlipPage(c, in);
  if (!copied) {
    widgets::showError(this, copied.error());
    return;
  }
  widgets::showMessage(this, QStringLiteral("複製完成"), QStringLiteral("訊息"));
}

void frm下注::Command10_Click() {
  if (!pagePartyChosen()) return;
  ReportParameters r;
  // The position of the checked option is the game index of the report. With none checked the
  // default of ReportParameters stays.
  for (int i = 0; i < 4; ++i)
    if (Option1[i]->isChecked()) {
      r.ReportGameIndex = i;
      break;
    }
  r.ReportPresetFlag = true;
  const Side d = side(state_.pageSide);
  r.ReportCustomerCode = d.code->text();
  r.ReportCustomerName = d.name->text();
  r.ReportPeriod = DataCombo1->Text();
  // A page box that holds no valid page gives 0.
  r.ReportPageNumber = pageOfBox(d.page->text()).value_or(0);
  if (openStatement) openStatement(this, r);
  Form_Activate();  // the statement may have changed what the page holds
}

void frm下注::VSFlexGrid3_DblClick() {
  const int row = VSFlexGrid3->currentIndex().row();
  // Qt gives row -1 when there is no current cell, and row 0 is the header; neither holds a bet.
  if (row < 1) return;
  state_.BetChangeSerial = VSFlexGrid3->TextMatrix(row, 1);
  // The condition covers both options before the choice is made: either of the first two gives 39,
  // the other two give 49.
  state_.BetChangeMaxBall = Option1[0]->isChecked() || Option1[1]->isChecked() ? 39 : 49;
  auto view = LoadBetChange(main_, login_, state_.BetChangeSerial);
  if (!view) {
    widgets::showError(this, view.error());
    return;
  }
  frm下注修改 change(main_, login_, *view, state_.BetChangeMaxBall, this);
  // exec returns only when the dialog is closed, so the reload after it sees what was changed
  // there.
  change.exec();
  Form_Activate();  // the grid shows what is stored now
}

}  // namespace tovak::betting::ui
