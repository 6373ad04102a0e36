// The customer and upper sides of the bet entry screen: lookups, party lists and pages.
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "betting/EntryPages.h"
#include "betting/ui/frm下注Parts.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/NameRows.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::betting::ui {
namespace {

// Row 0 is the heading, so entry i of the result is grid row i + 1: a match at index 2 means row
// 3. Callers add that 1 back.
QStringList column(const widgets::FlexGrid* list, int col) {
  QStringList out;
  for (int r = 1; r < list->Rows(); ++r) out << list->TextMatrix(r, col);
  return out;
}

}  // namespace

// Copies the control pointers as they are now, so the controls must exist before the first call.
frm下注::Side frm下注::side(PageSide s) {
  if (s == PageSide::Customer)
    return {Text7,
            Text8,
            Text4,
            VScroll1,
            VSFlexGrid1,
            ListView4,
            PageSide::Upper,
            QStringLiteral("無此客戶d"),
            QStringLiteral("無此客戶e")};
  return {Text11,
          Text12,
          Text13,
          VScroll2,
          VSFlexGrid2,
          ListView5,
          PageSide::Customer,
          QStringLiteral("無此上組"),
          QStringLiteral("無此客戶b")};
}

// Runs once the controls are built. The lambdas capture the side and look its controls up again
// when they run, since d ends with each pass of the loop.
void frm下注::wireParties() {
  for (PageSide s : {PageSide::Customer, PageSide::Upper}) {
    const Side d = side(s);
    for (QObject* o : std::initializer_list<QObject*>{d.code, d.name, d.page, d.search}) o->installEventFilter(this);
    // textChanged also fires when code sets the name, so a pick from the list runs nameSearch too;
    // its exact-name exit keeps the search list from opening then.
    connect(d.name, &QLineEdit::textChanged, this, [this, s] { nameSearch(s); });
    connect(d.bar, &QScrollBar::valueChanged, this, [this, s] { pageChanged(s); });
    // The grid's current row has followed the click by now: the pick reads the clicked row.
    connect(d.list, &QAbstractItemView::clicked, this, [this, s] { pickParty(s); });
    // Arrows, PageUp/PageDown, Home/End in the list choose the row they move to, as a click does.
    connect(d.list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, s](const QModelIndex& now) {
      const Side shown = side(s);
      // Only moves by key pass: code that sets the row while the focus is elsewhere is ignored,
      // and a mouse press is left to the clicked handler above.
      if (!shown.list->hasFocus() || QGuiApplication::mouseButtons() != Qt::NoButton || !shown.list->isEnabled())
        return;
      // Moving to row 1 raises this signal again, and that second call picks the party.
      if (now.row() == 0 && shown.list->Rows() > 1)
        shown.list->setRowCol(1, std::max(now.column(), 1));  // the heading is no party
      else if (now.row() >= 1) {
        pickParty(s, false);
        shown.list->setFocus();  // the page load gives the bet text the focus; the next key is the list's
      }
    });
    connect(d.list, &QAbstractItemView::doubleClicked, this, [this, s] { openPartyStatement(s); });
    connect(d.search, &QTreeWidget::itemClicked, this, [this, s] { searchListPick(s); });
  }
  connect(Command16, &QPushButton::clicked, this, [this] { clearSide(PageSide::Customer); });
  connect(Command9, &QPushButton::clicked, this, [this] { clearSide(PageSide::Upper); });
  connect(Check6, &QCheckBox::clicked, this, [this](bool on) {
    // Ticking the box brings the upper page to the customer page at once; later moves are coupled
    // in pageChanged.
    if (on) VScroll2->setValue(VScroll1->value());
  });
  for (int i = 0; i < 10; ++i) {
    connect(Text6[i], &QLineEdit::textEdited, this, [this, i] { takePercentEdited(i); });
    // editingFinished also fires when the question box takes the focus, so without the flag a
    // store would start while the question is still open.
    connect(Text6[i], &QLineEdit::editingFinished, this, [this] {
      if (!state_.askingToDropTakes) storePendingTakePercents();
    });
  }
  connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
}

// Sees the keys before the boxes do. Returning true on Enter keeps the dialog from also pressing
// its default button; other keys mostly go on to the box.
bool frm下注::eventFilter(QObject* watched, QEvent* event) {
  for (PageSide s : {PageSide::Customer, PageSide::Upper}) {
    const Side d = side(s);
    // The focus going to a message box or another window is no leaving of the box: the box
    // an Enter shows would otherwise bring a second one.
    const auto reason =
        event->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(event)->reason() : Qt::NoFocusReason;
    if (event->type() == QEvent::FocusOut && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == d.code)
        checkCode(s);
      else if (watched == d.name)
        chooseByName(s, true, true);
    }
    if (event->type() != QEvent::KeyPress) continue;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == d.page) {
      // The text checked here is the one before this key, as the box has not handled it yet.
      pageBoxKey(s, key);
      if (enter) return true;
    } else if (watched == d.code && enter) {
      findByCode(s);
      return true;
    } else if (watched == d.name && key == Qt::Key_Backspace) {
      // Backspace wipes the whole name, not one character.
      d.name->clear();
      d.search->hide();
      return true;
    } else if (watched == d.name && enter) {
      // False for the focus marks this as Enter: an unknown name then empties the side, while
      // leaving the box keeps what was typed.
      chooseByName(s, false, true);
      return true;
    } else if (watched == d.search && enter) {
      searchListPick(s);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frm下注::setPageSide(PageSide s) {
  state_.pageSide = s;
  const QColor c = s == PageSide::Customer ? CustomerSideColour : UpperSideColour;
  VSFlexGrid3->setStyleSheet(QStringLiteral("QTableView { background-color: %1; }").arg(c.name()));
}

// 1 means the customer side, any other number the upper side. Callers cast PageSide to int, so
// Customer has to keep the value 1. The grid shrinks to its heading and the subtotals go to 0
// first, so a page without rows shows nothing of the previous one.
void frm下注::LoadSlipPage(int s) {
  VSFlexGrid3->setRows(1);
  const PageSide pageSide = s == 1 ? PageSide::Customer : PageSide::Upper;
  const QColor c = pageSide == PageSide::Customer ? CustomerSideColour : UpperSideColour;
  for (auto* f : {Frame5, Frame6})
    f->setStyleSheet(QStringLiteral("QGroupBox { background-color: %1; }").arg(c.name()));
  for (auto* t : Text9) t->setText(QStringLiteral("0"));
  // Remembers whose page this is; checkCode compares it with the code box to decide whether a new
  // page is needed. The code box must therefore be set before this call.
  state_.pageCodes[pageSide == PageSide::Customer ? 0 : 1] = side(pageSide).code->text();
  if (fillSlipPage) fillSlipPage(s);
  setPageSide(pageSide);
}

void frm下注::fillList(widgets::FlexGrid* grid, const std::vector<PartyListRow>& rows) {
  grid->setRows(static_cast<int>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid->setTextMatrix(r, 1, rows[i].code);
    grid->setTextMatrix(r, 2, rows[i].name);
    grid->setTextMatrix(r, 3, rows[i].page);
  }
  fitPartyRows(grid);
}

// A long name wraps onto a taller row rather than shrinking past reading.
void frm下注::fitPartyRows(widgets::FlexGrid* grid) { widgets::wrapNameRows(*grid, 2); }

void frm下注::LoadCustomerLists() {
  // The rows are remembered because emptying the grids loses them. After the reload they are
  // capped at the last row: row 8 in a list now holding 5 parties becomes min(8, 6 - 1) = 5, and
  // an empty list falls back to the heading.
  const int row1 = VSFlexGrid1->Row(), row2 = VSFlexGrid2->Row();
  VSFlexGrid1->setRows(1);
  VSFlexGrid2->setRows(1);
  auto pages = LoadHighestPages(main_, game(), DataCombo1->Text());
  // A failed page query is reported and the lists are still built, from an empty page table. If
  // the parties fail to load, the ones already held are listed again.
  if (!pages) widgets::showError(this, pages.error());
  // The reload drops percentages typed and not stored.
  if (auto p = LoadEntryParties(main_, login_))
    state_.takes.load(std::move(*p));
  else
    widgets::showError(this, p.error());
  const PartyLists lists = BuildPartyLists(state_.takes.parties(), pages ? *pages : QHash<QString, int>());
  fillList(VSFlexGrid1, lists.customers);
  fillList(VSFlexGrid2, lists.uppers);
  VSFlexGrid1->setRowCol(std::min(row1, VSFlexGrid1->Rows() - 1), 3);
  VSFlexGrid2->setRowCol(std::min(row2, VSFlexGrid2->Rows() - 1), 3);
  // Comes after the remembered rows are restored, because a party may have moved to another row; a
  // code in the box wins over the old position.
  selectChosenParties();
  // The boxes show the party of the side shown; with none chosen, nobody's.
  state_.takes.showCode(side(state_.pageSide).code->text());
  showTakes();
}

void frm下注::selectChosenParties() {
  for (PageSide s : {PageSide::Customer, PageSide::Upper}) {
    const Side d = side(s);
    if (d.code->text().isEmpty()) continue;
    const int i = findMatchingRow(column(d.list, 1), d.code->text());
    // A code missing from the list leaves the row alone. Column 0 is avoided, the current column
    // otherwise kept.
    if (i >= 0) d.list->setRowCol(i + 1, d.list->Col() >= 1 ? d.list->Col() : 1);
  }
}

void frm下注::resetPage(PageSide s) {
  const Side d = side(s);
  // The explicit load is needed because the bar reports only a changed value: already on the first
  // page, it would trigger no load for the new party. When it does move, pageChanged loads the
  // page again.
  LoadSlipPage(static_cast<int>(s));
  d.page->setText(QStringLiteral("1"));
  d.bar->setValue(-FirstPage);
}

void frm下注::pickParty(PageSide s, bool focusToBetText) {
  const Side d = side(s);
  // Done before the row check, so the upper side becomes the shown one even when no party row is
  // current.
  if (s == PageSide::Upper) setPageSide(PageSide::Upper);
  const int r = d.list->Row();
  if (r < 1) return;
  // The code goes in before the bar moves, since moving the bar may load the page at once for
  // whatever code the box holds.
  d.code->setText(d.list->TextMatrix(r, 1));
  d.name->setText(d.list->TextMatrix(r, 2));
  d.page->setText(QStringLiteral("1"));
  d.bar->setValue(-FirstPage);
  LoadSlipPage(static_cast<int>(s));
  // nameSearch leaves an open search list open on an exact name, so both are closed here.
  ListView4->hide();
  ListView5->hide();
  s == PageSide::Customer ? ShowCustomerTakePercentages() : ShowUpperTakePercentages();
  if (focusToBetText) Text5->setFocus();
}

void frm下注::openPartyStatement(PageSide s) {
  const Side d = side(s);
  ReportParameters r;
  r.ReportGameIndex = gameIndex(game());
  r.ReportPresetFlag = true;
  r.ReportCustomerCode = d.code->text();
  r.ReportPeriod = DataCombo1->Text();
  // A page box that gives no number is passed on as page 0. The party in the boxes is the
  // double-clicked one, as the first click has already picked it.
  r.ReportPageNumber = pageOfBox(d.page->text()).value_or(0);
  if (openStatement) openStatement(this, r);
  Form_Activate();
}

void frm下注::sortList(PageSide s, bool byPage) {
  const Side d = side(s);
  std::vector<PartyListRow> rows;
  // Sorts the rows already in the grid, without reading the database again.
  for (int r = 1; r < d.list->Rows(); ++r)
    rows.push_back({d.list->TextMatrix(r, 1), d.list->TextMatrix(r, 2), d.list->TextMatrix(r, 3)});
  byPage ? sortByPage(rows) : sortByCode(rows);
  fillList(d.list, rows);
  // The current row goes to the heading because the old row number may now hold another party; the
  // code boxes keep theirs.
  d.list->setRowCol(0, byPage ? 3 : 1);
  Text5->setFocus();
}

void frm下注::pageBoxKey(PageSide s, int key) {
  const Side d = side(s);
  // Only a page above 9999 is rewritten: setting the same text would drop the selection the
  // key is about to replace.
  if (const QString limited = limitPageBox(d.page->text()); limited != d.page->text()) d.page->setText(limited);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // The bar counts in negatives: page 3 sets it to -3, and pageChanged then loads the page. No
  // load follows when the bar already stands there or the text gives no page.
  if (auto page = pageOnEnter(d.page->text())) d.bar->setValue(-*page);
  Text5->setFocus();
}

void frm下注::pageChanged(PageSide s) {
  const Side d = side(s);
  d.page->setText(QString::number(-d.bar->value()));
  // This runs pageChanged for the other side, which sets this bar to the value it already has;
  // that raises no signal and ends the exchange. The other side loads first, so the load below
  // leaves the page of the side that was moved on show.
  if (Check6->isChecked()) side(d.other).bar->setValue(d.bar->value());
  // The bar takes no input while its page loads.
  d.bar->setEnabled(false);
  LoadSlipPage(static_cast<int>(s));
  s == PageSide::Customer ? ShowCustomerTakePercentages() : ShowUpperTakePercentages();
  // A customer login keeps the upper side disabled, also when the pages move together.
  d.bar->setEnabled(!(s == PageSide::Upper && login_.isCustomer()));
}

// Enter in the code box. Unlike checkCode it goes back to the first page even for the same party.
// Moving the focus to the bet text then runs checkCode, which finds the page already loaded for
// this code and keeps it.
void frm下注::findByCode(PageSide s) {
  const Side d = side(s);
  const int i = findMatchingRow(column(d.list, 1), d.code->text());
  if (i < 0) {
    widgets::showMessage(this, d.noCodeOnEnter, ErrorCaption, Icon::Stop);
    dropParty(s);
    return;
  }
  d.list->setRowCol(i + 1, 1);
  d.name->setText(d.list->TextMatrix(i + 1, 2));
  d.list->scrollTo(d.list->model().index(i + 1, 1), QAbstractItemView::PositionAtTop);
  resetPage(s);
  s == PageSide::Customer ? ShowCustomerTakePercentages() : ShowUpperTakePercentages();
  Text5->setFocus();
}

void frm下注::checkCode(PageSide s) {
  const Side d = side(s);
  // A box also loses the focus when it is disabled, and that calls for no check.
  if (!d.code->isEnabled()) return;
  const int i = findMatchingRow(column(d.list, 1), d.code->text());
  if (i < 0) {
    widgets::showMessage(this, d.noCodeOnLeave, ErrorCaption, Icon::Stop);
    dropParty(s);
    return;
  }
  d.list->setRowCol(i + 1, 1);
  d.name->setText(d.list->TextMatrix(i + 1, 2));
  // Another party than the one whose page the side shows: its own page, from page 1, so that
  // no delete or post acts on the earlier party's page.
  if (state_.pageCodes[s == PageSide::Customer ? 0 : 1] != d.code->text()) resetPage(s);
  s == PageSide::Customer ? ShowCustomerTakePercentages() : ShowUpperTakePercentages();
  Text5->setFocus();
}

void frm下注::nameSearch(PageSide s) {
  const Side d = side(s);
  if (d.name->text().isEmpty()) {
    d.search->hide();
    return;
  }
  auto found = SearchPartyNames(main_, d.name->text(), s, login_);
  // A complete name needs no suggestions.
  if (found && found->exactName) return;
  if (found && !found->names.isEmpty()) {
    d.search->show();
    d.search->clear();
    // When the search fails or finds nothing, this is skipped and an open list keeps its earlier
    // names.
    for (const QString& n : found->names) d.search->addTopLevelItem(new QTreeWidgetItem(QStringList{n}));
  }
  // Taking the focus makes the name box run chooseByName; a partial name matching no row is left
  // as typed there, so the search can go on.
  if (d.search->isVisible()) d.search->setFocus();
}

void frm下注::chooseByName(PageSide s, bool focusToBetText, bool scroll) {
  const Side d = side(s);
  if (!d.name->isEnabled()) return;
  const int i = findMatchingRow(column(d.list, 2), d.name->text());
  if (i < 0) {
    if (!focusToBetText) {  // Enter with an unknown name empties the side
      d.code->clear();
      d.name->clear();
    }
    return;
  }
  d.list->setRowCol(i + 1, 2);
  // Set before resetPage, which loads the page by the code box.
  d.code->setText(d.list->TextMatrix(i + 1, 1));
  if (scroll) d.list->scrollTo(d.list->model().index(i + 1, 1), QAbstractItemView::PositionAtTop);
  resetPage(s);
  s == PageSide::Customer ? ShowCustomerTakePercentages() : ShowUpperTakePercentages();
  if (focusToBetText) Text5->setFocus();
}

void frm下注::searchListPick(PageSide s) {
  const Side d = side(s);
  QTreeWidgetItem* item = d.search->currentItem();
  if (!item) return;
  d.name->setText(item->text(0));
  // Hidden after the name is set, because setting it runs nameSearch, which may show the list
  // again.
  d.search->hide();
  const int i = findMatchingRow(column(d.list, 2), d.name->text());
  if (i < 0) {
    // A customer name that is not in the list empties the side; on the upper side the code and the
    // picked name stay.
    if (s == PageSide::Customer) {
      d.code->clear();
      d.name->clear();
    }
    Text5->setFocus();
    s == PageSide::Customer ? ShowCustomerTakePercentages() : ShowUpperTakePercentages();
    return;
  }
  // Looks the name up once more, then fills in the code and loads the first page.
  chooseByName(s, true, true);
}

void frm下注::dropParty(PageSide s) {
  const Side d = side(s);
  d.code->clear();
  d.name->clear();
  // Nobody's page and percentages: nothing left of the party to show, store or delete.
  if (state_.pageSide == s) LoadSlipPage(static_cast<int>(s));
  // Follows the side whose page is shown, not s: dropping the upper party while a customer page is
  // up keeps that customer's percentages.
  state_.takes.showCode(side(state_.pageSide).code->text());
  showTakes();
}

bool frm下注::pagePartyChosen() { return !side(state_.pageSide).code->text().isEmpty(); }

void frm下注::clearSide(PageSide s) {
  const Side d = side(s);
  // If the bar moves, pageChanged makes this side the shown one, still with its party, and
  // dropParty then empties that page. If it already stands at the first page, the side shown does
  // not change.
  d.bar->setValue(-FirstPage);
  d.search->hide();
  dropParty(s);
}

}  // namespace tovak::betting::ui
