/*
 * Runs a dialog that edits rate tables of ten by ten cells, one table at a time, along with a name
 * and two limits. Choosing a list row copies that table from the main database into the station's
 * scratch copy. The grid is drawn from the scratch, and a typed rate goes back into it.
 * Command1_Click sends the scratch, the name and the limits to the main database together with the
 * values first read. While filling_ is up, the grid's handlers ignore what the code itself writes;
 * edited_ marks typing that mayDropEdits must ask about.
 */
#include "masterdata/ui/FRM台號賠率表.h"

#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

#include "core/LoginState.h"
#include "core/RocDate.h"
#include "db/RowChanges.h"
#include "masterdata/RateScratch.h"
#include "masterdata/TableNumbers.h"
#include "masterdata/TaiNumberTables.h"
#include "masterdata/ui/RateCellGrid.h"
#include "masterdata/ui/RatePrinting.h"
#include "masterdata/ui/RateTableList.h"
#include "masterdata/ui/ScreenParts.h"
#include "widgets/LoadAtNextInput.h"
#include "widgets/ColumnLimit.h"
#include "widgets/FlexGrid.h"
#include "widgets/FormLayout.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {
namespace {
using widgets::twipsRect;
namespace tn = masterdata::tainumber;
const QColor LightBlue(192, 192, 255);

// The table's name and limits, then the commands beside the grid.
using K = widgets::ControlKind;
// The numbers are left, top, width and height in twips. The quoted names are the keys by which
// buildBoxesAndCommands fetches the controls, so a name changed here has to change there too.
constexpr widgets::ControlPlace BoxAndCommandPlaces[] = {
    {K::Label, nullptr, "名稱", 2760, 4320, 600, 270},
    {K::Box, "Text3", nullptr, 3360, 4320, 1095, 270},
    // The two boxes stand over the caption's gaps in the screens' font.
    {K::Label, nullptr, "台號同號最多領                  份,對對(例如:33)最多領                份", 240, 4800, 6600,
     270},
    {K::Box, "Text1", nullptr, 1680, 4800, 495, 270},
    {K::Box, "Text2", nullptr, 5250, 4800, 495, 270},
    {K::Label, nullptr, "更改後需按更新才會儲存", 6960, 4800, 2000, 270, nullptr, "label3"},
    {K::Button, "Command2", "新增(&A)", 13920, 240, 855, 375},
    {K::Button, "Command1", "更新", 13920, 2880, 855, 375},
    {K::Button, "Command5", "刪除(&D)", 13920, 3360, 855, 375},
    {K::Button, "Command4", "列印", 13920, 3840, 855, 375},
    {K::Button, "Command6", "離開(&X)", 13920, 4320, 855, 375},
};
}  // namespace

// The databases, the login state, the data folder and both limits are kept as references, so they
// must outlive the dialog; dataDir must not be a temporary string.
FRM台號賠率表::FRM台號賠率表(db::Database& main, db::Database& station, const LoginState& login, const QString& dataDir,
                             int& sameNumberLimit, int& pairLimit, QWidget* parent)
    : QDialog(parent),
      main_(main),
      station_(station),
      login_(login),
      dataDir_(dataDir),
      sameNumberLimit_(sameNumberLimit),
      pairLimit_(pairLimit) {
  setObjectName(QStringLiteral("FRM台號賠率表"));
  setWindowTitle(QStringLiteral("台號賠率表"));
  setFixedSize(widgets::twipsSize(14925, 5340));

  VSFlexGrid2 = makeRateTableList(this, twipsRect(240, 120, 2295, 4095));
  // A click or a keyboard move both make the row's table the one shown.
  watchRateTableList(
      VSFlexGrid2, filling_, [this] { return mayDropEdits(this, edited_); }, [this](int row) { chooseListRow(row); });
  // The grid and the boxes have to exist before loadLists runs, because it writes the limits, the
  // name and the first table's rates straight into them.
  buildRateGrid();
  watchRateGrid();
  buildBoxesAndCommands();

  if (Status s = loadLists(); !s) {
    // Opened over a lost connection: the lists are read at the next key or click.
    widgets::showError(this, s.error());
    new widgets::LoadAtNextInput(this, [this] { return loadLists(); });
  }
}

// The rates of one table: a row a tens digit, a column a units digit.
void FRM台號賠率表::buildRateGrid() {
  auto* rates = new RateCellGrid(this, tn::GridRates);
  VSFlexGrid1 = rates;
  VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
  VSFlexGrid1->setGeometry(twipsRect(2640, 120, 11295, 4095));
  // Row 0 holds the units digits; column 0 is a narrow fixed column, column 1 the hidden serial
  // and column 2 the tens digit. A rate therefore sits at tens + 1, units + 3: number 47 is row 5,
  // column 10.
  VSFlexGrid1->setRows(11);
  VSFlexGrid1->setCols(13);
  VSFlexGrid1->setFixedCols(1);
  QFont gridFont(QStringLiteral("新細明體"));
  gridFont.setPointSizeF(15.75);
  VSFlexGrid1->setFont(gridFont);
  VSFlexGrid1->setColWidthTwips(0, 300);
  VSFlexGrid1->setColumnHidden(1, true);
  VSFlexGrid1->setColWidthTwips(2, 705);
  VSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("序號"));
  VSFlexGrid1->setTextMatrix(0, 2, QStringLiteral("編號"));
  for (int u = 0; u < 10; ++u) {
    VSFlexGrid1->setTextMatrix(0, u + 3, QString::number(u));
    VSFlexGrid1->setColWidthTwips(u + 3, 1005);
  }
  for (int t = 0; t < 10; ++t) {
    VSFlexGrid1->setTextMatrix(t + 1, 2, QString::number(t));
    VSFlexGrid1->setCellBackColor(t + 1, 2, QColor(0, 255, 0));
  }
  // Only the rate cells take typing: the headings and the labels the copies rely on stay.
  rates->keepLabelsFromTyping();
  VSFlexGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
}

// A cell moved to is painted as the current one; a rate typed goes to the station's scratch copy.
void FRM台號賠率表::watchRateGrid() {
  // The filter sees the grid's keys before the grid does, which lets eventFilter give Enter its
  // own meaning.
  VSFlexGrid1->installEventFilter(this);
  connect(VSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            // Moves made while the code fills the grid are ignored. setRowCol then hands Qt's
            // current cell to the grid's own Row and Col, which paintCurrent compares against.
            if (filling_ || !now.isValid()) return;
            (void)VSFlexGrid1->setRowCol(now.row(), now.column());
            paintCurrent();
          });
  connect(&VSFlexGrid1->model(), &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    // itemChanged is raised by the code's own writes and by colour changes as well as by typing,
    // so filling_ has to keep those out. Rows below 1 and columns below 3 are headings, serials
    // and labels, not rates.
    if (filling_ || item->row() < 1 || item->column() < 3) return;
    edited_ = true;
    // The scratch counts both digits from zero: a rate typed at row 5, column 10 is stored at tens
    // 4, units 7.
    if (auto s = writeScratchCell(station_, TaiNumberScratch, item->row() - 1, item->column() - 3, item->text()); !s)
      widgets::showError(this, s.error());
    // Drawn from the scratch again, so the cell takes the stored value in the grid's format.
    // showScratch raises filling_, which keeps these writes from coming back into this handler.
    showScratch();
  });
}

void FRM台號賠率表::buildBoxesAndCommands() {
  const widgets::FormControls c(this, BoxAndCommandPlaces);
  Text3 = c.get<QLineEdit>(QStringLiteral("Text3"));
  widgets::limitToColumn(Text3, QStringLiteral("台號賠率表"), QStringLiteral("名稱"));
  Text1 = c.get<QLineEdit>(QStringLiteral("Text1"));
  Text2 = c.get<QLineEdit>(QStringLiteral("Text2"));
  c.get<QLabel>(QStringLiteral("label3"))
      ->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: rgb(255,0,0)"));
  Command2 = c.get<QPushButton>(QStringLiteral("Command2"));
  Command1 = c.get<QPushButton>(QStringLiteral("Command1"));
  Command5 = c.get<QPushButton>(QStringLiteral("Command5"));
  Command4 = c.get<QPushButton>(QStringLiteral("Command4"));
  Command6 = c.get<QPushButton>(QStringLiteral("Command6"));
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  // Esc closes without storing, like 離開.
  connect(Command6, &QPushButton::clicked, this, &QDialog::reject);
  // textEdited is raised by the user's typing but not by setText, so loading a table or the limits
  // leaves edited_ alone.
  for (QLineEdit* box : {Text1, Text2, Text3}) connect(box, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

// Both reads are done before any control is touched, so a failure leaves the screen as it was and
// the whole method can simply be run again.
Status FRM台號賠率表::loadLists() {
  auto limits = tn::loadLimits(main_);
  if (!limits) return limits.error();
  auto list = tn::listTables(main_);
  if (!list) return list.error();
  Text1->setText(limits->first);
  Text2->setText(limits->second);
  readLimits_ = *limits;
  relist(!list->empty() ? std::optional<int>(list->front().number) : std::nullopt);
  (void)VSFlexGrid1->setRowCol(1, 3);
  paintCurrent();
  return {};
}

// Row 0 is the heading, and a list without a current cell gives row -1; both count as no table
// chosen.
std::optional<int> FRM台號賠率表::chosenListNumber() const {
  const int r = VSFlexGrid2->currentIndex().row();
  if (r < 1) return std::nullopt;
  return VSFlexGrid2->TextMatrix(r, 1).toInt();
}

// With false, for a new table not yet stored, adding, printing and deleting are off. Command1
// stays on, since it is what stores the new table.
void FRM台號賠率表::setNormal(bool normal) {
  for (QPushButton* b : {Command2, Command4, Command5}) b->setEnabled(normal);
}

void FRM台號賠率表::relist(std::optional<int> select) {
  auto list = tn::listTables(main_);
  if (!list) return widgets::showError(this, list.error());
  std::vector<std::pair<QString, QString>> tables;
  for (const tn::ListRow& r : *list) tables.emplace_back(QString::number(r.number), r.name);
  // The flag was handed to watchRateTableList too, so filling the list does not count as the user
  // choosing a row. It is lowered before chooseListRow, which makes the choice once, on purpose.
  filling_ = true;
  const int chosen = fillRateTableList(VSFlexGrid2, tables, select ? QString::number(*select) : QString());
  for (int r = 1; r < VSFlexGrid2->Rows(); ++r)
    VSFlexGrid2->model().item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (chosen > 0) (void)VSFlexGrid2->setRowCol(chosen, 1);
  filling_ = false;
  if (chosen > 0) chooseListRow(chosen);
}

// Ends any adding in progress. The order matters: keepAsRead comes last because it takes its copy
// from the scratch and the name box, which must both hold the new table by then. A row outside the
// list changes nothing.
void FRM台號賠率表::chooseListRow(int row) {
  if (row < 1 || row >= VSFlexGrid2->Rows()) return;
  current_ = VSFlexGrid2->TextMatrix(row, 1).toInt();
  adding_ = false;
  setNormal(true);
  Text3->setText(VSFlexGrid2->TextMatrix(row, 2));
  if (auto s = tn::CopyTableToScratch(main_, station_, current_); !s) widgets::showError(this, s.error());
  showScratch();
  keepAsRead();
}

void FRM台號賠率表::keepAsRead() {
  auto scratch = readScratch(station_, TaiNumberScratch);
  read_ = scratch ? std::optional<ScratchRows>(*scratch) : std::nullopt;
  readName_ = Text3->text();
  edited_ = false;
}

void FRM台號賠率表::showLimits() {
  auto limits = tn::loadLimits(main_);
  if (!limits) return widgets::showError(this, limits.error());
  Text1->setText(limits->first);
  Text2->setText(limits->second);
  // Kept in step with the boxes, because Command1_Click passes this pair on as the limits the user
  // started from. When the read fails, boxes and pair both stay.
  readLimits_ = *limits;
}

void FRM台號賠率表::reject() {
  if (mayDropEdits(this, edited_)) QDialog::reject();
}

void FRM台號賠率表::showScratch() {
  auto scratch = readScratch(station_, TaiNumberScratch);
  if (!scratch) return widgets::showError(this, scratch.error());
  const bool whole = login_.Formats.AmountFormat == QStringLiteral("0");
  filling_ = true;
  // The grid has ten rate rows, so further scratch rows are not shown, and rows the scratch lacks
  // keep their old text.
  for (size_t t = 0; t < scratch->rates.size() && t < 10; ++t) {
    VSFlexGrid1->setTextMatrix(static_cast<int>(t) + 1, 1, scratch->serials[t].toString());
    for (int u = 0; u < 10; ++u)
      VSFlexGrid1->setTextMatrix(static_cast<int>(t) + 1, u + 3, tn::rateGridText(scratch->rates[t][u], whole));
  }
  filling_ = false;
}

void FRM台號賠率表::paintCurrent() {
  // Colours are no typing: the scratch and the pending edits stay as they are.
  const bool filling = std::exchange(filling_, true);
  // All hundred cells are painted each time, which clears the former current cell without having
  // to remember where it was.
  for (int r = 1; r <= 10; ++r)
    for (int c = 3; c <= 12; ++c)
      VSFlexGrid1->setCellBackColor(r, c, r == VSFlexGrid1->Row() && c == VSFlexGrid1->Col() ? LightBlue : Qt::white);
  filling_ = filling;
}

void FRM台號賠率表::pressEnter() {
  const tn::GridCell next = tn::nextRateCell({VSFlexGrid1->Row(), VSFlexGrid1->Col()});
  (void)VSFlexGrid1->setRowCol(next.row, next.col);
  paintCurrent();
}

bool FRM台號賠率表::eventFilter(QObject* watched, QEvent* event) {
  if (watched == VSFlexGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      pressEnter();
      // The key is used up here, so neither the grid nor the dialog acts on Enter a second time.
      // Key_Enter is the one on the keypad.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FRM台號賠率表::Command2_Click() {
  if (!mayDropEdits(this, edited_)) return;
  auto next = tn::nextTableNumber(main_);
  if (!next) return widgets::showError(this, next.error());
  // Only a provisional number: Command1_Click is told the one actually used and reports a
  // difference.
  current_ = *next;
  adding_ = true;
  // The new table has no rates yet; nothing is stored before 更新.
  if (auto s = tn::CopyTableToScratch(main_, station_, std::nullopt); !s) widgets::showError(this, s.error());
  showScratch();
  Text3->clear();
  edited_ = false;
  setNormal(false);
}

void FRM台號賠率表::Command1_Click() {
  tn::Update u;
  u.current = current_;  // none: the limits alone
  u.isNew = adding_;
  u.name = Text3->text();
  u.sameNumber = Text1->text();
  u.pair = Text2->text();
  // A new table has no earlier state to compare with, so only an existing one brings its rates and
  // name as read. The limits bring theirs in both cases.
  if (!adding_) {
    u.read = read_;
    u.readName = readName_;
  }
  u.readLimits = readLimits_;
  int storedAs = 0;
  auto skipped = tn::updateTaiNumber(main_, station_, u, &storedAs);
  if (!skipped) return widgets::showError(this, skipped.error());
  // If the screen showed 5 and the table was stored as 6, the message names both and 6 becomes
  // current, so that relist below picks the right row.
  if (current_ && storedAs != *current_) {
    widgets::showMessage(
        this,
        renumberedTableMessage(QStringLiteral("台號賠率表"), QString::number(*current_), QString::number(storedAs)),
        QStringLiteral("訊息"), widgets::Icon::Information);
    current_ = storedAs;
  }
  if (!skipped->isEmpty())
    widgets::showMessage(this, db::skippedRowsMessage(QStringLiteral("台號賠率表"), *skipped), QStringLiteral("訊息"),
                         widgets::Icon::Exclamation);
  // What is stored, other stations' changes among it, for the operator to go on from.
  const bool sameTyped = tn::limitFromText(Text1->text()).has_value();
  // Both checks are made before showLimits replaces the typed text. A box whose text gave no limit
  // must not change the shared value, even though a stored limit appears in it afterwards.
  const bool pairTyped = tn::limitFromText(Text2->text()).has_value();
  showLimits();
  if (const auto same = tn::limitFromText(Text1->text()); same && sameTyped) sameNumberLimit_ = *same;
  if (const auto pair = tn::limitFromText(Text2->text()); pair && pairTyped) pairLimit_ = *pair;
  edited_ = false;
  adding_ = false;
  setNormal(true);
  // Ends in chooseListRow, which copies the stored table again and takes a new state as read for
  // the next update.
  relist(current_);  // the table listed and chosen again, as stored
}

void FRM台號賠率表::Command5_Click() {
  if (!widgets::askYesNo(this, QStringLiteral("確定刪除一筆資料"), QStringLiteral("刪除"))) return;
  const auto number = chosenListNumber();
  if (!number) return;
  // The answer names the table to show next, which relist then selects.
  auto next = tn::deleteTable(main_, *number);
  if (!next) return widgets::showError(this, next.error());
  current_ = *next;
  relist(*next);
}

// Prints the rates stored in the main database, so rates typed but not yet stored are not on the
// page, while the two limits are taken from the boxes as they stand.
void FRM台號賠率表::Command4_Click() {
  if (!current_) return;
  auto rates = tn::tableRates(main_, *current_);
  if (!rates) return widgets::showError(this, rates.error());
  const QString date = ShortDateText(QDate::currentDate());
  (void)printRatePage(this, taiNumberPrintPage(*rates, date, Text1->text(), Text2->text()),
                      widgets::layouts::taiNumberRateTable(), QStringLiteral("台號賠率表"), dataDir_, pdfPath);
}

}  // namespace tovak::masterdata::ui
