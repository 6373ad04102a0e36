/*
 * Lets the operator view, add, change, fill, delete and print the rate tables of 台三賠率表. Choosing a
 * list row copies that table from the main database into a scratch table of the station database,
 * and the grid shows the scratch. A typed rate goes to the scratch at once; 更新 then passes the
 * name, the boxes and the values as first read to updateTaiThree. filling_ marks changes made by
 * the code itself, edited_ guards unsaved typing, and adding_ tells a new table from a chosen one.
 */
#include "masterdata/ui/FRM台三賠率表.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Numbers.h"
#include "db/RowChanges.h"
#include "masterdata/RateScratch.h"
#include "masterdata/TableNumbers.h"
#include "masterdata/TaiThreeTables.h"
#include "masterdata/ui/RateCellGrid.h"
#include "masterdata/ui/RatePrinting.h"
#include "masterdata/ui/RateTableList.h"
#include "masterdata/ui/ScreenParts.h"
#include "widgets/ColumnLimit.h"
#include "widgets/LoadAtNextInput.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {
namespace {
using widgets::twipsRect;
namespace t3 = masterdata::taithree;

// Null and invalid values show as "0", the same text the multiplier boxes start with.
QString boxText(const QVariant& v) {
  return v.isNull() || !v.isValid() ? QStringLiteral("0") : NumberText(v.toDouble());
}
}  // namespace

FRM台三賠率表::FRM台三賠率表(db::Database& main, db::Database& station, const QString& dataDir, QWidget* parent)
    : QDialog(parent), main_(main), station_(station), dataDir_(dataDir) {
  setObjectName(QStringLiteral("FRM台三賠率表"));
  setWindowTitle(QStringLiteral("台三賠率表"));
  setFixedSize(widgets::twipsSize(13935, 5310));

  VSFlexGrid2 = makeRateTableList(this, twipsRect(0, 360, 2295, 4695));
  // A click or a keyboard move both load the table shown in the grid.
  watchRateTableList(
      VSFlexGrid2, filling_, [this] { return mayDropEdits(this, edited_); }, [this](int row) { chooseListRow(row); });

  auto* rates = new RateCellGrid(this, t3::GridRates);
  DataGrid1 = rates;
  DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
  DataGrid1->setGeometry(twipsRect(2280, 120, 7815, 2775));
  // One heading row and one label column surround 100 by 10 rates, so grid cell (r + 1, u + 1)
  // shows scratch row r, unit u.
  DataGrid1->setRows(101);
  DataGrid1->setCols(11);
  DataGrid1->setColWidthTwips(0, 450);
  for (int u = 0; u < 10; ++u) {
    DataGrid1->setTextMatrix(0, u + 1, QString::number(u));
    DataGrid1->setColWidthTwips(u + 1, 705);
  }
  for (int r = 0; r < 100; ++r) DataGrid1->setTextMatrix(r + 1, 0, QString::number(r));
  // Only the rate cells take typing: the headings and the labels stay.
  rates->keepLabelsFromTyping();
  DataGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
  connect(&DataGrid1->model(), &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    // showScratch also changes items; without the filling_ test its own writes would come back
    // here and be stored again.
    if (filling_ || item->row() < 1 || item->column() < 1) return;
    edited_ = true;
    // Both indexes drop the heading offset: grid row 38, column 6 is written as scratch row 37,
    // unit 5.
    if (auto s = writeScratchCell(station_, TaiThreeScratch, item->row() - 1, item->column() - 1, item->text()); !s)
      widgets::showError(this, s.error());
    // Reading the scratch back shows the rate with two decimals, and after a failed write puts the
    // cell back to what the scratch holds.
    showScratch();
  });

  auto* label1 = new QLabel(QStringLiteral("名稱"), this);
  label1->setGeometry(twipsRect(2520, 3120, 700, 300));
  Text3 = new QLineEdit(this);
  Text3->setObjectName(QStringLiteral("Text3"));
  Text3->setGeometry(twipsRect(3240, 3120, 1800, 300));
  widgets::limitToColumn(Text3, QStringLiteral("台三賠率表"), QStringLiteral("名稱"));

  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(t3::consolationName(i) + QLatin1Char(':'), this);
    l->setGeometry(twipsRect(2520, 3600 + 360 * i, 1400, 300));
    Text1[i] = new QLineEdit(this);
    Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    Text1[i]->setGeometry(twipsRect(3960, 3600 + 360 * i, 1000, 300));
  }
  for (int k = 0; k < 19; ++k) {
    const bool left = k <= 8;
    const int line = left ? k : k - 9;
    auto* l = new QLabel(t3::lineColumn(k + 2), this);
    l->setGeometry(twipsRect(left ? 10560 : 11640, 480 + 360 * line, 480, 300));
    Text2[k] = new QLineEdit(QStringLiteral("0"), this);
    Text2[k]->setObjectName(QStringLiteral("Text2_%1").arg(k));
    Text2[k]->setGeometry(twipsRect(left ? 11040 : 12120, 480 + 360 * line, 540, 300));
  }
  auto* label2 = new QLabel(QStringLiteral("更改後需按更新才會儲存"), this);
  label2->setGeometry(twipsRect(10560, 4200, 2025, 300));  // one line in the screens' font
  label2->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: rgb(255,0,0)"));
  auto* label5 = new QLabel(QStringLiteral("加減1為附獎"), this);
  label5->setGeometry(twipsRect(11280, 4560, 1500, 300));
  label5->setStyleSheet(QStringLiteral("background: rgb(255,0,0)"));

  Command5 = rateButton(this, QStringLiteral("填入"), QStringLiteral("Command5"), 12840, 360);
  Command2 = rateButton(this, QStringLiteral("新增(&A)"), QStringLiteral("Command2"), 12840, 1080);
  Command3 = rateButton(this, QStringLiteral("更新(&Y)"), QStringLiteral("Command3"), 12840, 1560);
  Command6 = rateButton(this, QStringLiteral("刪除(&)"), QStringLiteral("Command6"), 12840, 2040);
  Command4 = rateButton(this, QStringLiteral("列印"), QStringLiteral("Command4"), 12840, 3000);
  Command7 = rateButton(this, QStringLiteral("離開(&X)"), QStringLiteral("Command7"), 12840, 3600);
  // Enter in a text box therefore triggers 離開, not 更新; reject still asks before edits are dropped.
  Command7->setDefault(true);
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  // reject is virtual, so this reaches the override below with its question about unsaved edits.
  connect(Command7, &QPushButton::clicked, this, &QDialog::reject);
  std::vector<QLineEdit*> boxes{Text3};
  boxes.insert(boxes.end(), Text1.begin(), Text1.end());
  boxes.insert(boxes.end(), Text2.begin(), Text2.end());
  // textEdited fires for typing but not for setText, so loading the boxes from the database does
  // not mark them as edited.
  for (QLineEdit* box : boxes) connect(box, &QLineEdit::textEdited, this, [this] { edited_ = true; });

  // Comes last because loading writes into the list, the grid and the boxes created above.
  Activate();
}

QString FRM台三賠率表::chosenNumber() const {
  const int r = VSFlexGrid2->currentIndex().row();
  // Row 0 is the heading and a cleared selection gives row -1; both yield an empty number, which
  // callers take as no table chosen.
  return r >= 1 ? VSFlexGrid2->TextMatrix(r, 1) : QString();
}

void FRM台三賠率表::setNormal(bool normal) {
  // 更新 and 離開 stay enabled during 新增, as the ways to store the new table or give it up.
  for (QPushButton* b : {Command2, Command4, Command5, Command6}) b->setEnabled(normal);
}

void FRM台三賠率表::Activate() {
  if (Status s = loadLists(); !s) {
    // Opened over a lost connection: the lists are read at the next key or click.
    widgets::showError(this, s.error());
    new widgets::LoadAtNextInput(this, [this] { return loadLists(); });
  }
}

// Returns its failures instead of showing them, so that Activate can show the error and arrange
// another try. Once relist is reached, that method shows its own errors and this one reports
// success.
Status FRM台三賠率表::loadLists() {
  if (Status s = readBoxes(); !s) return s;
  auto list = t3::ListTaiThreeTables(main_);
  if (!list) return list.error();
  if (list->empty()) {
    if (Status s = t3::CreateEmptyTaiThreeTable(main_); !s) return s;
    showScratch();
    return {};
  }
  relist(list->front().number);
  return {};
}

Status FRM台三賠率表::readBoxes() {
  auto boxes = t3::loadBoxes(main_);
  if (!boxes) return boxes.error();
  for (int k = 0; k < 19; ++k) Text2[k]->setText(boxText(boxes->multipliers[k]));
  for (int i = 0; i < 4; ++i) Text1[i]->setText(boxText(boxes->consolation[i]));
  // Set only after a successful read, so on failure both the boxes and this copy keep their
  // earlier values. 更新 sends it along as the state the operator's box edits started from.
  readBoxes_ = *boxes;
  return {};
}

void FRM台三賠率表::loadBoxes() {
  if (Status s = readBoxes(); !s) widgets::showError(this, s.error());
}

// Rebuilds the list and chooses the row of the number (the first row when it is not there).
void FRM台三賠率表::relist(const QString& select) {
  auto list = t3::ListTaiThreeTables(main_);
  if (!list) return widgets::showError(this, list.error());
  std::vector<std::pair<QString, QString>> tables;
  for (const t3::ListRow& r : *list) tables.emplace_back(r.number, r.name);
  // Rebuilding the list and moving its current row must not count as a choice by the operator. The
  // flag is shared with the list's watcher, and the chosen row is loaded once, explicitly, after
  // it is lowered.
  filling_ = true;
  const int chosen = fillRateTableList(VSFlexGrid2, tables, select);
  if (chosen > 0) (void)VSFlexGrid2->setRowCol(chosen, 1);
  filling_ = false;
  if (chosen > 0) chooseListRow(chosen);
}

void FRM台三賠率表::chooseListRow(int row) {
  // Refuses the heading and rows past the end of the list.
  if (row < 1 || row >= VSFlexGrid2->Rows()) return;
  // Choosing a table ends an unfinished 新增: the grid then shows the chosen table.
  adding_ = false;
  setNormal(true);
  const QString number = VSFlexGrid2->TextMatrix(row, 1);
  Text3->setText(VSFlexGrid2->TextMatrix(row, 2));
  if (auto s = t3::CopyTableToScratch(main_, station_, number); !s) widgets::showError(this, s.error());
  showScratch();
  // Must follow the copy and the name above, since it takes its baseline from the scratch and from
  // Text3.
  keepAsRead();
}

// Takes the present scratch and name as the baseline for the next 更新 and clears the edit mark.
// Calling it while typed rates are unstored would make them look like values read from the
// database.
void FRM台三賠率表::keepAsRead() {
  auto rates = t3::scratchAsTable(station_);
  // If the scratch cannot be read, the baseline is empty instead of one left from an earlier
  // table.
  read_ = rates ? std::optional(*rates) : std::nullopt;
  readName_ = Text3->text();
  edited_ = false;
}

void FRM台三賠率表::reject() {
  if (mayDropEdits(this, edited_)) QDialog::reject();
}

void FRM台三賠率表::showScratch() {
  auto scratch = readScratch(station_, TaiThreeScratch);
  if (!scratch) return widgets::showError(this, scratch.error());
  // Setting a cell raises itemChanged; the flag keeps these values from being written back to the
  // scratch and marked as edits.
  filling_ = true;
  for (size_t r = 0; r < scratch->rates.size() && r < 100; ++r)
    for (int u = 0; u < 10; ++u) {
      const QVariant& v = scratch->rates[r][u];
      // A null rate leaves the cell blank, while a stored zero shows as "0.00".
      DataGrid1->setTextMatrix(static_cast<int>(r) + 1, u + 1,
                               v.isNull() ? QString() : FormatNumber(v.toDouble(), QStringLiteral("0.00")));
    }
  filling_ = false;
}

void FRM台三賠率表::Command2_Click() {
  // Asked before anything changes, so a refusal leaves the scratch, the list and the edits as they
  // were.
  if (!mayDropEdits(this, edited_)) return;
  auto newest = t3::newestTable(main_);
  if (!newest) return widgets::showError(this, newest.error());
  // The new table starts from the rates of the newest one; nothing is stored before 更新.
  if (auto s = t3::CopyTableToScratch(main_, station_, *newest); !s) widgets::showError(this, s.error());
  showScratch();
  // A provisional number: another station may take it before 更新, which compares it with the number
  // really given.
  addedNumber_ = t3::nextTableNumber(*newest);
  filling_ = true;
  // With no current row chosenNumber is empty, so the table shown before is no longer the chosen
  // one. The flag keeps the list's watcher from treating this as a choice.
  VSFlexGrid2->setCurrentIndex({});
  filling_ = false;
  Text3->clear();
  edited_ = false;
  adding_ = true;
  // 填入, 刪除 and 列印 are off until the new table is stored or another is chosen; the first two need
  // the number of a stored table.
  setNormal(false);
}

void FRM台三賠率表::Command3_Click() {
  t3::Update u;
  // A number left unset marks the update as a new table.
  if (!adding_) u.number = chosenNumber();
  u.name = Text3->text();
  for (int k = 0; k < 19; ++k) u.multipliers[k] = Text2[k]->text();
  for (int i = 0; i < 4; ++i) u.consolation[i] = Text1[i]->text();
  // read_ and readName_ still describe the table chosen before 新增, so they are not sent with a new
  // one.
  if (!adding_) {
    u.read = read_;
    u.readName = readName_;
  }
  // Sent in both cases: the boxes are loaded without a table number and belong to no single table.
  u.readBoxes = readBoxes_;
  QStringList skipped;
  auto stored = t3::updateTaiThree(main_, station_, u, &skipped);
  if (!stored) return widgets::showError(this, stored.error());
  // For example, if 12 was expected and the store gave 13, the operator is told of the change.
  if (adding_ && *stored != addedNumber_)
    widgets::showMessage(this, renumberedTableMessage(QStringLiteral("台三賠率表"), addedNumber_, *stored),
                         QStringLiteral("訊息"), widgets::Icon::Information);
  if (!skipped.isEmpty())
    widgets::showMessage(this, db::skippedRowsMessage(QStringLiteral("台三賠率表"), skipped), QStringLiteral("訊息"),
                         widgets::Icon::Exclamation);
  // What is stored, other stations' changes among it, for the operator to go on from.
  loadBoxes();
  // Clears edited_ even when neither branch below rebuilds the list.
  keepAsRead();
  adding_ = false;
  setNormal(true);
  // A returned number is selected in the rebuilt list. An empty one, when a table had been chosen,
  // means that table is gone and the first row is taken.
  if (!stored->isEmpty())
    relist(*stored);
  else if (u.number && !u.number->isEmpty())
    relist(QString());  // the table is gone: the list as stored
}

void FRM台三賠率表::Command5_Click() {
  const QString number = chosenNumber();
  if (number.isEmpty()) return;
  if (!widgets::askYesNo(this, QStringLiteral("確定依倍數重新填入賠率表 %1 的全部賠率?").arg(number),
                         QStringLiteral("填入")))
    return;
  // All 19 texts are converted before the fill starts, so one unreadable multiplier stops it with
  // the stored rates unchanged.
  t3::Multipliers m;
  for (int k = 0; k < 19; ++k) {
    auto v = t3::multiplierFromText(k + 2, Text2[k]->text());
    if (!v) return widgets::showError(this, v.error());
    m[k] = *v;
  }
  // Unlike typed rates, the fill goes straight into the main database without waiting for 更新. The
  // scratch is then copied anew, which replaces rates typed but not yet stored.
  if (auto s = t3::FillRatesByLineSum(main_, number, m); !s) return widgets::showError(this, s.error());
  if (auto s = t3::CopyTableToScratch(main_, station_, number); !s) widgets::showError(this, s.error());
  showScratch();
  // The filled rates are what this station read now; the name and the boxes keep their edits.
  auto rates = t3::scratchAsTable(station_);
  // keepAsRead is not used here because it would also take the typed name as read and clear
  // edited_.
  read_ = rates ? std::optional(*rates) : std::nullopt;
}

void FRM台三賠率表::Command6_Click() {
  if (!widgets::askYesNo(this, QStringLiteral("確定刪除一筆資料"), QStringLiteral("刪除"))) return;
  const QString number = chosenNumber();
  if (!number.isEmpty())
    if (auto s = t3::deleteTaiThreeTable(main_, number); !s) return widgets::showError(this, s.error());
  // An empty number matches no chosen table, so the list comes back on its first row.
  relist(QString());
}

void FRM台三賠率表::Command4_Click() {
  // The multipliers are read afresh from the main database, so values typed into the boxes but not
  // stored are not printed.
  auto boxes = t3::loadBoxes(main_);
  if (!boxes) return widgets::showError(this, boxes.error());
  // With a null multiplier number there is nothing to print, and the click ends without a message.
  if (boxes->multiplierNumber.isNull()) return;
  if (auto s = printRatePage(this, taiThreePrintPage(boxes->multipliers), widgets::layouts::taiThreeRateTable(),
                             QStringLiteral("特三倍數"), dataDir_, pdfPath);
      !s)
    return;  // the print job has shown its failure
}

}  // namespace tovak::masterdata::ui
