/*
 * Edits the parties' percentages one party at a time and stores the changed rows in one batch.
 * Choosing a party in the grid fills the boxes from its row in rows_, and typing in a box writes
 * back to that row; filling_ keeps the two directions apart. 更新 and 全部修正 store through saveBatch,
 * which then reads the table again, while the reset goes to the database directly. Loading,
 * storing and the boxes all rely on the same row layout: serial, code, name, then the percentages.
 */
#include "masterdata/ui/frm吃單設定.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "db/RowChanges.h"
#include "masterdata/Customers.h"
#include "masterdata/TakePercents.h"
#include "masterdata/ui/ScreenParts.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {

using widgets::twipsRect;

namespace {
const char* const BoxLabels[10] = {
    "二星:", "三星:", "四星:", "全車:", "特號:", "台號:", "特尾:", "天二:", "天三:", "樂翻天:"};

QStringList rowColumns() {
  return QStringList{QStringLiteral("序號"), QStringLiteral("編號"), QStringLiteral("姓名")} + takePercentColumns();
}

// Needs TakePercentCount + 3 values in the order of rowColumns. Percentage 2, for example, is read
// from values[5].
TakePercentRow toRow(const QVariantList& values) {
  TakePercentRow r{values[0], values[1].toString(), values[2].toString(), {}};
  for (int i = 0; i < TakePercentCount; ++i) r.percents[static_cast<size_t>(i)] = values[i + 3].toString();
  return r;
}

std::vector<TakePercentChange> toChanges(const std::vector<widgets::RowChange>& changes) {
  std::vector<TakePercentChange> out;
  for (const auto& c : changes)
    if (c.kind == widgets::RowChange::Update)  // the screen adds and deletes nothing
      out.push_back({toRow(c.original), toRow(c.values)});
  return out;
}
}  // namespace

frm吃單設定::frm吃單設定(db::Database& main, QWidget* parent) : QDialog(parent), main_(main) {
  setObjectName(QStringLiteral("frm吃單設定"));
  setWindowTitle(QStringLiteral("吃單%設定"));
  resize(widgets::twipsSize(5880, 4800));

  rows_ = new widgets::EditableRows(rowColumns(), this);
  grdDataGrid = new widgets::EditableTable(this);
  grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
  grdDataGrid->setGeometry(twipsRect(3120, 0, 2640, 3345));
  grdDataGrid->setRows(rows_);
  grdDataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDataGrid->setWordWrap(true);
  grdDataGrid->setTextElideMode(Qt::ElideNone);
  grdDataGrid->horizontalHeader()->setStretchLastSection(true);
  // The names' column follows the window (a scroll bar coming or going) and its rows follow
  // it, once the header has settled.
  connect(grdDataGrid->horizontalHeader(), &QHeaderView::sectionResized, grdDataGrid, &QTableView::resizeRowsToContents,
          Qt::QueuedConnection);
  // Runs inside the grid's saveBatch. That call hands back only a status, so the names of skipped
  // rows travel through skipped_; a failed store leaves it as emptied beforehand.
  grdDataGrid->setBatchSave([this](const std::vector<widgets::RowChange>& changes) {
    auto skipped = storeTakePercents(main_, toChanges(changes));
    if (skipped) skipped_ = *skipped;
    return skipped.status();
  });
  // Two columns of five: box 7 gets left 1560 and top 120 + 480 * 2 = 1080.
  for (int i = 0; i < 10; ++i) {
    const int left = i < 5 ? 0 : 1560, top = 120 + 480 * (i % 5);
    (new QLabel(QString::fromUtf8(BoxLabels[i]), this))->setGeometry(twipsRect(left + 60, top, 700, 300));
    txtFields[i] = new QLineEdit(this);
    txtFields[i]->setObjectName(QStringLiteral("txtFields_%1").arg(i));
    txtFields[i]->setGeometry(twipsRect(left + 780, top, 700, 300));
    const int field = boxField(i) + 3;
    connect(txtFields[i], &QLineEdit::textChanged, this, [this, field](const QString& t) {
      markPending(true);  // also when another party is shown
      if (filling_) return;
      if (const int row = grdDataGrid->currentRow(); row >= 0) rows_->setValue(row, field, t);
    });
  }
  // Index 11 is used while index 10 stays null, so loops over the percentage boxes must stop
  // before 10.
  txtFields[11] = new QLineEdit(QStringLiteral("100"), this);
  txtFields[11]->setObjectName(QStringLiteral("txtFields_11"));
  txtFields[11]->setGeometry(twipsRect(3000, 3840, 700, 300));
  auto button = [this](const char* caption, const char* name, int left) {
    return makeButton(this, caption, name, left, 4320, 1400);
  };
  Command3 = button("所有客戶填為100", "Command3", 60);
  Command4 = button("更新", "Command4", 1500);
  Command2 = button("全部修正", "Command2", 2940);
  Command1 = button("離開", "Command1", 4380);

  connect(grdDataGrid, &widgets::EditableTable::currentRowChanged, this, [this](int row) { showRow(row); });
  connect(Command4, &QPushButton::clicked, this, [this] { store(); });
  connect(Command2, &QPushButton::clicked, this, [this] { applyToCustomer(); });
  connect(Command3, &QPushButton::clicked, this, [this] { resetAll(); });
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);  // Esc too; stores nothing, asks first

  // Selecting the first party fills the boxes and turns 更新 green, so the mark is cleared after the
  // load. The connections must already stand for that first filling.
  if (auto s = reload(); !s) widgets::showError(this, s.error());
  markPending(false);
}

// A failed load returns before rows_ is touched, so the grid keeps what it had.
Status frm吃單設定::reload() {
  auto loaded = loadTakePercents(main_);
  if (!loaded) return loaded.error();
  std::vector<QVariantList> rows;
  for (const auto& r : *loaded) {
    QVariantList v{r.serial, r.code, r.name};
    for (const QString& p : r.percents) v << p;
    rows.push_back(v);
  }
  rows_->load(std::move(rows));
  grdDataGrid->showOnlyColumns({QStringLiteral("編號"), QStringLiteral("姓名")});
  fitNameColumn();
  grdDataGrid->setCurrentRow(rows_->rowCount() > 0 ? 0 : -1);
  return {};
}

void frm吃單設定::fitNameColumn() {
  // The codes take what they need and the names the rest of the window; a long name goes on
  // over more lines of a taller row, at the grid's face.
  grdDataGrid->resizeColumnToContents(int(rowColumns().indexOf(QStringLiteral("編號"))));
  grdDataGrid->resizeRowsToContents();
}

// Asks about the rows' own pending changes, not pending_, which is also set by merely showing
// another party.
void frm吃單設定::reject() {
  if (mayDropEdits(this, rows_->hasPendingChanges())) QDialog::reject();
}

void frm吃單設定::showRow(int row) {
  // Without the flag, each changed box would write its shown value back to the current row as if
  // it had been typed.
  filling_ = true;
  for (int i = 0; i < 10; ++i)
    txtFields[i]->setText(row < 0 ? QString() : rows_->value(row, boxField(i) + 3).toString());
  filling_ = false;
  markPending(true);  // new values shown count as a change, typed or not
}

void frm吃單設定::markPending(bool on) {
  pending_ = on;
  Command4->setStyleSheet(on ? QStringLiteral("background-color: rgb(0, 255, 0)") : QString());
}

// Returns true once the rows are stored, even if reading them again fails. reload selects the
// first row, so the former one is chosen again afterwards; if the list has shrunk, say row 7 with
// 5 rows left, the first stays chosen.
bool frm吃單設定::saveBatch() {
  skipped_.clear();
  if (auto s = grdDataGrid->saveBatch(); !s) {
    widgets::showError(this, s.error());
    return false;
  }
  if (!skipped_.isEmpty())
    widgets::showMessage(this, db::skippedRowsMessage(QStringLiteral("客戶"), skipped_), MessageCaption,
                         widgets::Icon::Exclamation);
  // Read again, so that the screen shows what is stored: other stations' values too.
  const int row = grdDataGrid->currentRow();
  if (auto s = reload(); !s) widgets::showError(this, s.error());
  if (row >= 0 && row < rows_->rowCount()) grdDataGrid->setCurrentRow(row);
  return true;
}

void frm吃單設定::store() {
  // The reload inside saveBatch turns the button green again, so the mark can be cleared only
  // after it. A refused store leaves the mark alone.
  if (saveBatch()) markPending(false);
}

void frm吃單設定::applyToCustomer() {
  const int row = grdDataGrid->currentRow();
  if (row < 0) return;
  // Only carries the percentages: its serial, code and name stay empty and are not copied. A
  // refused value leaves the row unchanged.
  TakePercentRow r;
  if (auto s = ApplyTakePercentToCustomer(r, txtFields[11]->text()); !s) {
    widgets::showError(this, s.error());
    return;
  }
  for (int i = 0; i < TakePercentCount; ++i) rows_->setValue(row, i + 3, r.percents[static_cast<size_t>(i)]);
  showRow(row);
  // Stores every pending row, edits to other parties included.
  saveBatch();
}

void frm吃單設定::resetAll() {
  auto done = ResetAllTakePercents(main_, widgets::askWith(this));
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  // A false value without an error means nothing was reset, so edits in rows_ are kept.
  if (!*done) return;
  if (auto s = reload(); !s) widgets::showError(this, s.error());
}

}  // namespace tovak::masterdata::ui
