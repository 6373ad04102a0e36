// Tab "下注查詢": the draws, their customers and pages, the summaries and the bet sheet.
#include "prizecheck/ui/frm對獎.h"

#include <QLineEdit>
#include <QPushButton>

#include "db/ReadFailure.h"
#include "prizecheck/BetQueries.h"
#include "prizecheck/PeriodLists.h"
#include "prizecheck/ResultViews.h"
#include "prizecheck/ui/frm對獎Parts.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/FlexGrid.h"
#include "widgets/NameRows.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::prizecheck::ui {

using widgets::FlexGrid;
using widgets::twipsRect;

// Sets up the chain of lists, each filled from the choice in the one before: draws, customers,
// pages, then the page's bet sheet. Every list below the draws starts out reset, or with headings
// and no rows.
void frm對獎::buildQueryTab(QWidget* tab) {
  VSFlexGrid7 = new FlexGrid(tab);
  VSFlexGrid7->setGeometry(twipsRect(120, 120, 16500, 1500));
  Text1 = new QLineEdit(tab);
  Text1->setGeometry(twipsRect(120, 1700, 615, 255));
  Text2 = new QLineEdit(tab);
  Text2->setGeometry(twipsRect(780, 1700, 975, 255));
  Command2 = new QPushButton(QStringLiteral("搜尋"), tab);
  Command2->setGeometry(twipsRect(1800, 1700, 735, 255));
  VSFlexGrid11 = new FlexGrid(tab);
  VSFlexGrid11->setGeometry(twipsRect(120, 2040, 2640, 6140));
  VSFlexGrid8 = new FlexGrid(tab);
  VSFlexGrid8->setGeometry(twipsRect(2820, 1700, 3300, 3220));
  VSFlexGrid9 = new FlexGrid(tab);
  VSFlexGrid9->setGeometry(twipsRect(6180, 1700, 10500, 1600));
  VSFlexGrid10 = new FlexGrid(tab);
  // The two summaries share the height beside the page list: the upper ends at 1700 + 1600 = 3300,
  // the lower runs from 3320 to 4920, and the sheet begins at 4960.
  VSFlexGrid10->setGeometry(twipsRect(6180, 3320, 10500, 1600));
  for (FlexGrid* g : {VSFlexGrid9, VSFlexGrid10}) {
    g->setFont(QFont(QStringLiteral("新細明體"), 9));
    resetSummary(g);
  }
  VSFlexGrid9->setStyleSheet(colourStyle("background-color", kLightYellow));
  VSFlexGrid10->setStyleSheet(colourStyle("background-color", kLightCyan));
  VSFlexGrid2 = new FlexGrid(tab);
  VSFlexGrid2->setGeometry(twipsRect(2820, 4960, 13860, 3220));
  resetSheet(VSFlexGrid2);
  // The canvas is built on the sheet's grid, so VSFlexGrid2 must exist first.
  Picture5 = std::make_unique<widgets::BetTextCanvas>(VSFlexGrid2, widgets::BetTextCanvas::Host{});
  putGrid(VSFlexGrid8, pageFill({}));
  putGrid(VSFlexGrid11, listFill(Rows{{QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("頁量")}, {}}));
  addLegend(tab, 2820, 8240, {QStringLiteral("下注(碰數↑漲價碰數)"), QStringLiteral("中獎碰數↓降倍碰數")});
}

// Keeps customers_ and the grid in step: grid row n is customers_ row n - 1, because row 0 holds
// the headings. Lookups by the chosen row depend on this, so neither may be refilled or sorted
// alone.
void frm對獎::showCustomers(const Rows& customers) {
  customers_ = customers;
  putGrid(VSFlexGrid11, customerFill(customers));
  // A long name goes on over more lines of a taller row, at the list's face.
  widgets::wrapNameRows(*VSFlexGrid11, 2);
  makeCurrent(VSFlexGrid11, 1);
}

void frm對獎::LoadPeriodCustomers() {
  // The qualified name reaches the reading function; without it the method would call itself.
  if (auto c = prizecheck::LoadPeriodCustomers(main_, game())) {
    showCustomers(c->customers);
    // Row 0 is the party showCustomers has just made current in grid row 1.
    if (!customers_.empty()) showTakePercentages(customers_, 0);
  }
  RefreshPeriodLists();
  ShowDrawBalls();
}

// Empties the grids together with the data behind them, so that no tooltip or sheet is later built
// from bets that are no longer listed.
void frm對獎::clearQueryLists() {
  putGrid(VSFlexGrid8, pageFill({}));
  pages_ = {};
  resetSummary(VSFlexGrid9);
  resetSummary(VSFlexGrid10);
  resetSheet(VSFlexGrid2);
  querySheet_ = {};
  pageBets_.clear();
}

// Reads the draw's customers before touching anything on screen, then opens the first customer
// with the pages, summaries and sheet. With no draw chosen the customer list is empty and
// everything below it is cleared.
void frm對獎::OnQueryPeriodChosen() {
  const int r = chosenRow(VSFlexGrid7);
  Rows customers;
  if (r >= 1) {
    // Grid rows count the heading and draws_ does not: the draw in grid row 3 is draws_ row 2.
    auto c = readPeriodCustomers(main_, game(), draws_.text(r - 1, QStringLiteral("期別")));
    if (!c) {
      // The lists stay on the draw they show, and the draw list goes back to it.
      tellReadFailure(c.error(), QStringLiteral("客戶名單"));
      for (int d = 1; d < VSFlexGrid7->Rows(); ++d)
        if (draws_.text(d - 1, QStringLiteral("期別")) == queryPeriod_) makeCurrent(VSFlexGrid7, d);
      return;
    }
    customers = std::move(*c);
    // Set only after a good read, so it names the draw the lists belong to and a later failure can
    // return to it.
    queryPeriod_ = draws_.text(r - 1, QStringLiteral("期別"));
  }
  resetSheet(VSFlexGrid2);
  querySheet_ = {};
  showCustomers(customers);
  if (customers_.empty()) {
    clearQueryLists();  // nothing of the period before stays
  } else {
    // ListCustomerPages takes the party's type from the current grid row. showCustomers has made
    // row 1 current, so this code and that type belong to the same party.
    ListCustomerPages(customers_.text(0, QStringLiteral("編號")));
    // Must follow ListCustomerPages, which resets this summary's grid.
    FillCustomerPeriodSummary();
    if (VSFlexGrid8->Rows() > 1) OnQueryPageChosen();
  }
  makeCurrent(VSFlexGrid11, 1);
}

// Without a chosen customer, empties what hangs on one. Otherwise the pages are read first, and
// the old sheet is dropped only once that has worked.
void frm對獎::OnQueryCustomerChosen() {
  const std::optional<QString> code = chosenText(VSFlexGrid11, 1);
  if (!code) {
    resetSheet(VSFlexGrid2);
    querySheet_ = {};
    resetSummary(VSFlexGrid10);
    putGrid(VSFlexGrid8, pageFill({}));
    pages_ = {};
    return;
  }
  if (!ListCustomerPages(*code)) {
    // The pages, summaries and sheet stay on the party they show, and the list goes back to it.
    for (int c = 1; c < VSFlexGrid11->Rows(); ++c)
      if (VSFlexGrid11->TextMatrix(c, 1) == queryCustomer_) makeCurrent(VSFlexGrid11, c);
    return;
  }
  resetSheet(VSFlexGrid2);
  querySheet_ = {};
  FillCustomerPeriodSummary();
  OnQueryPageChosen();
  // ListCustomerPages moved the focus to the page list; taking it back lets the user go on through
  // the customers by keyboard.
  VSFlexGrid11->setFocus();
}

// The page summary comes before the sheet because it also loads pageBets_, the bets the sheet is
// drawn from.
void frm對獎::OnQueryPageChosen() {
  const std::optional<QString> label = chosenText(VSFlexGrid8, 1);
  if (!label) {  // no page chosen: no sheet
    resetSheet(VSFlexGrid2);
    querySheet_ = {};
    pageBets_.clear();
    return;
  }
  FillPageSummary(pageNumberOfLabel(*label));
  RenderBetSheetHits();
}

// Returns false only when the read failed, and then nothing shown has changed. No chosen draw, or
// a draw without pages, is a success that leaves the lists empty. The caller must have made the
// party's row current, since the type is taken from there and not from the code.
bool frm對獎::ListCustomerPages(const QString& code) {
  const int current = chosenRow(VSFlexGrid11);
  const QString type = current >= 1 ? customers_.text(current - 1, QStringLiteral("類型")) : QString();
  const int r = chosenRow(VSFlexGrid7);
  // Stays empty when no draw is chosen, which keeps that case apart from a draw that was read and
  // has no pages.
  std::optional<CustomerPages> read;
  if (r >= 1) {
    auto pages = prizecheck::ListCustomerPages(main_, code, type, draws_.text(r - 1, QStringLiteral("期別")), game());
    if (!pages) {
      tellReadFailure(pages.error(), QStringLiteral("頁碼"));
      return false;
    }
    read = std::move(*pages);
  }
  putGrid(VSFlexGrid8, pageFill({}));
  pages_ = {};
  resetSummary(VSFlexGrid9);
  resetSummary(VSFlexGrid10);
  // Noted only after the read, as OnQueryCustomerChosen goes back to this party when a later one
  // cannot be read.
  queryCustomer_ = code;
  if (!read) return true;
  pages_ = std::move(*read);
  if (pages_.rows.empty()) return true;
  putGrid(VSFlexGrid8, pageFill(pages_));
  // The first page becomes current so that OnQueryPageChosen, called next by the handlers, finds a
  // label to open.
  makeCurrent(VSFlexGrid8, 1);
  VSFlexGrid8->setFocus();
  return true;
}

// Collects the choice both summaries are read by. A list with no chosen row leaves its fields at
// their defaults.
SummaryChoice frm對獎::summaryChoice() const {
  SummaryChoice c;
  const int customer = chosenRow(VSFlexGrid11);
  if (customer >= 1) {
    c.code = customers_.text(customer - 1, QStringLiteral("編號"));
    c.type = customers_.text(customer - 1, QStringLiteral("類型"));
  }
  const int draw = chosenRow(VSFlexGrid7);
  if (draw >= 1) c.period = draws_.text(draw - 1, QStringLiteral("期別"));
  c.game = game();
  c.formats = login_.Formats;
  return c;
}

void frm對獎::showSummary(FlexGrid* grid, const QuerySummary& summary, BgrColour highlight) {
  putGrid(grid, querySummaryFill(&summary, highlight));
  // Five rows of 240 twips need 1200 of the grid's 1600.
  for (int r = 0; r < grid->Rows(); ++r) grid->setRowHeightTwips(r, 240);  // all five rows in sight
}

// Clears the bets and the grid before reading, so a failure leaves them empty rather than holding
// the page before.
void frm對獎::FillPageSummary(const QString& page) {
  const SummaryChoice c = summaryChoice();
  pageBets_.clear();
  resetSummary(VSFlexGrid9);
  auto s = prizecheck::FillPageSummary(main_, c, page);
  if (!s) return tellReadFailure(s.error(), QStringLiteral("本頁的合計"));
  showSummary(VSFlexGrid9, *s, kGreen);
  pageBets_ = s->bets;
}

// Covers the customer's whole period, so it runs when the customer or draw changes and not for
// each page; pageBets_ is left alone.
void frm對獎::FillCustomerPeriodSummary() {
  const SummaryChoice c = summaryChoice();
  resetSummary(VSFlexGrid10);
  auto s = prizecheck::FillCustomerPeriodSummary(main_, c);
  if (!s) return tellReadFailure(s.error(), QStringLiteral("本期的合計"));
  showSummary(VSFlexGrid10, *s, kYellow);
}

// Builds the sheet from pageBets_, the chosen draw's numbers and the share limits. Without a
// chosen draw the bets are laid out with no drawn numbers set.
void frm對獎::RenderBetSheetHits() {
  SheetInput in;
  in.tab = SheetTab::Query;
  in.game = game();
  in.formats = login_.Formats;
  in.bets = pageBets_;
  const int draw = chosenRow(VSFlexGrid7);
  if (draw >= 1) {
    const SheetDraw d = sheetDrawOf(draws_, draw - 1);
    in.drawn = d.drawn;
    in.special = d.special;
  }
  if (!shareLimits(in)) return;
  // Kept as a member because ShowBetRowTooltip answers from it after the drawing is done.
  querySheet_ = RenderSheet(in);
  showSheet(VSFlexGrid2, *Picture5, querySheet_);
  // Only the rendered sheet tells whether whole amounts apply, so the page list is written again
  // here to match it.
  if (querySheet_.wholeAmounts) putCells(VSFlexGrid8, pageFill(pages_, true));
}

void frm對獎::tellReadFailure(const Error& e, const QString& what) {
  widgets::showError(this, db::readFailure(e, what));
}

// Fills in both limits or neither. On false the user has already been told, so the caller just
// stops.
bool frm對獎::shareLimits(SheetInput& in) {
  auto limits = readSheetShareLimits(main_);
  if (!limits) {
    tellReadFailure(limits.error(), QStringLiteral("台號的限額"));
    return false;
  }
  in.sameLimit = limits->same;
  in.pairLimit = limits->pair;
  return true;
}

void frm對獎::ShowBetRowTooltip(int row) {
  VSFlexGrid2->setToolTip(prizecheck::ShowBetRowTooltip(querySheet_, row, login_.Formats));
}

// Turns the grid row into a customers_ row for the search and back again: a hit at index 6 selects
// grid row 7. Without a hit the choice and the typed text stay, ready to be corrected.
void frm對獎::Command2_Click() {
  const int current = chosenRow(VSFlexGrid11);
  const std::optional<int> found = findCustomer(customers_, current - 1, Text1->text(), Text2->text());
  if (!found) {
    widgets::showMessage(this, QStringLiteral("找不到此客戶"), QStringLiteral("訊息"), Icon::Stop);
    return;
  }
  makeCurrent(VSFlexGrid11, *found + 1);
  Text1->clear();
  Text2->clear();
  OnQueryCustomerChosen();  // the found party's pages, summary and sheet, nothing of the one before
}

}  // namespace tovak::prizecheck::ui
