/*
 * Keeps the list of groups: adds, deletes, renames, and reorders by swapping names. The grid, the
 * navigator and the name box follow one current row of rows_. A new group is a blank row at
 * newRow_ from add until confirm or cancel, and its name stays in Text1 until confirm copies it.
 * Adding and deleting go through the grid's batch save, while renaming and moving write to the
 * database directly. All four read the list again after a successful store.
 */
#include "masterdata/ui/frm群組設定.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "masterdata/Groups.h"
#include "masterdata/ui/ScreenParts.h"
#include "widgets/ColumnLimit.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {

using widgets::twipsRect;

namespace {
// Passes deletions on by serial and insertions by name. Updates are left out, since the names of
// stored groups change through RenameGroup and SwapGroupNames, not through rows_.
Status saveChanges(db::Database& db, const std::vector<widgets::RowChange>& changes) {
  std::vector<QVariant> deleted;
  QStringList added;
  for (const auto& c : changes) {
    if (c.kind == widgets::RowChange::Delete) deleted.push_back(c.values[0]);
    if (c.kind == widgets::RowChange::Insert) added << c.values[1].toString();
  }
  return storeGroupBatch(db, deleted, added);
}
}  // namespace

frm群組設定::frm群組設定(db::Database& main, QWidget* parent) : QDialog(parent), main_(main) {
  setObjectName(QStringLiteral("frm群組設定"));
  setWindowTitle(QStringLiteral("群組設定"));
  resize(widgets::twipsSize(6900, 3600));

  rows_ = new widgets::EditableRows({QStringLiteral("序號"), QStringLiteral("名稱")}, this);
  VSFlexGrid1 = new widgets::EditableTable(this);
  VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
  VSFlexGrid1->setGeometry(twipsRect(4080, 120, 2655, 2415));
  VSFlexGrid1->setRows(rows_);
  VSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  VSFlexGrid1->setBatchSave(
      [this](const std::vector<widgets::RowChange>& changes) { return saveChanges(main_, changes); });
  Adodc1 = new widgets::RecordNavigator(this);
  Adodc1->setObjectName(QStringLiteral("Adodc1"));
  Adodc1->setGeometry(twipsRect(4080, 2640, 2655, 375));
  Adodc1->setModel(rows_);
  (new QLabel(QStringLiteral("名稱:"), this))->setGeometry(twipsRect(120, 480, 600, 300));
  Text1 = new QLineEdit(this);
  widgets::limitToColumn(Text1, QStringLiteral("群組"), QStringLiteral("名稱"));
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twipsRect(720, 480, 2400, 330));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(twipsRect(120, 2640, 3855, 375));
  ProgressBar1->hide();
  auto button = [this](const char* caption, const char* name, int left, int top, int width = 900) {
    return makeButton(this, caption, name, left, top, width);
  };
  Command2 = button("新增", "Command2", 120, 3120);
  Command3 = button("取消", "Command3", 1080, 3120);
  Command4 = button("確定", "Command4", 2040, 3120);
  Command5 = button("刪除", "Command5", 3000, 3120);
  Command6 = button("更新", "Command6", 3960, 3120);
  Command1 = button("離開", "Command1", 4920, 3120);
  Command7 = button("^", "Command7", 3600, 840, 375);
  Command8 = button("v", "Command8", 3600, 1560, 375);

  connect(VSFlexGrid1, &widgets::EditableTable::currentRowChanged, this, [this](int row) {
    Adodc1->setCurrentRow(row);
    showName();
  });
  connect(Adodc1, &widgets::RecordNavigator::currentRowChanged, this,
          [this](int row) { VSFlexGrid1->setCurrentRow(row); });
  connect(Command2, &QPushButton::clicked, this, [this] { add(); });
  connect(Command3, &QPushButton::clicked, this, [this] { cancel(); });
  connect(Command4, &QPushButton::clicked, this, [this] { confirm(); });
  connect(Command5, &QPushButton::clicked, this, [this] { remove(); });
  connect(Command6, &QPushButton::clicked, this, [this] { rename(); });
  connect(Command7, &QPushButton::clicked, this, [this] { moveName(-1); });
  connect(Command8, &QPushButton::clicked, this, [this] { moveName(1); });
  connect(Command1, &QPushButton::clicked, this, [this] { reject(); });

  setAdding(false);
  if (auto s = reload(0); !s) widgets::showError(this, s.error());
}

int frm群組設定::currentRow() const { return VSFlexGrid1->currentRow(); }
void frm群組設定::setCurrentRow(int row) { VSFlexGrid1->setCurrentRow(row); }

// The wanted row is brought into range: after deleting row 4 of 5, n is 4 and clamp(4, 0, 3) gives
// 3. The empty list is handled first because clamp requires a lower bound no higher than the upper
// one. showName is called outright since the same row number may now hold another name.
Status frm群組設定::reload(int row) {
  auto groups = loadGroups(main_);
  if (!groups) return groups.error();
  std::vector<QVariantList> rows;
  for (const Group& g : *groups) rows.push_back({g.serial, g.name});
  rows_->load(std::move(rows));
  VSFlexGrid1->showOnlyColumns({QStringLiteral("名稱")});
  const int n = rows_->rowCount();
  VSFlexGrid1->setCurrentRow(n == 0 ? -1 : std::clamp(row, 0, n - 1));
  showName();
  return {};
}

// Leaves the box alone on the row being added, whose own name is still blank while the typed text
// is in the box. With no row selected the text stays too.
void frm群組設定::showName() {
  const int row = currentRow();
  if (row >= 0 && row != newRow_) Text1->setText(rows_->value(row, 1).toString());
}

// Switches buttons only; newRow_ is up to the callers. The move and leave buttons stay on, so
// moveName and reject must cope with an unfinished group.
void frm群組設定::setAdding(bool adding) {
  Command2->setEnabled(!adding);
  Command5->setEnabled(!adding);
  Command6->setEnabled(!adding);
  Command3->setEnabled(adding);
  Command4->setEnabled(adding);
}

void frm群組設定::add() {
  setAdding(true);
  newRow_ = rows_->appendRow({QVariant(), QString()});
  Text1->clear();
}

void frm群組設定::cancel() {
  setAdding(false);
  if (newRow_ >= 0) rows_->removePendingRow(newRow_);
  newRow_ = -1;
  VSFlexGrid1->setCurrentRow(rows_->rowCount() > 0 ? 0 : -1);
  // Row 0 may have been current all along, and add has cleared the box, so the name is filled in
  // explicitly.
  showName();
}

// After a refused name or a failed store, newRow_ and the buttons stay as they are, so the
// operator can correct the text and press 確定 again. On success the last row is asked for, where
// the group was appended: 5 stored groups and the new one give row 5.
void frm群組設定::confirm() {
  if (newRow_ < 0) return;
  if (auto s = checkGroupName(main_, Text1->text()); !s) {
    widgets::showError(this, s.error());
    return;  // stays in adding mode
  }
  rows_->setValue(newRow_, 1, Text1->text());
  if (auto s = VSFlexGrid1->saveBatch(); !s) {
    widgets::showError(this, s.error());
    return;
  }
  newRow_ = -1;
  setAdding(false);
  if (auto s = reload(rows_->rowCount() - 1); !s) widgets::showError(this, s.error());
}

// Meets only stored groups from its button, as 刪除 is off during adding. The row leaves rows_
// first; the batch save then passes its serial to the database.
void frm群組設定::remove() {
  const int row = currentRow();
  if (row < 0) return;
  rows_->removePendingRow(row);
  if (auto s = VSFlexGrid1->saveBatch(); !s) {
    widgets::showError(this, s.error());
    return;
  }
  if (auto s = reload(row); !s) widgets::showError(this, s.error());  // the next row, else the last
}

void frm群組設定::rename() {
  const int row = currentRow();
  if (row < 0) return;
  // A range of 0 to 0 makes the bar show activity without a fraction until the first progress call
  // supplies the total.
  ProgressBar1->setRange(0, 0);
  ProgressBar1->show();
  const Status s = RenameGroup(main_, rows_->value(row, 0), rows_->value(row, 1).toString(), Text1->text(),
                               [this](int done, int total) {
                                 ProgressBar1->setRange(0, total);
                                 ProgressBar1->setValue(done);
                               });
  ProgressBar1->hide();
  // Refused or not, the list shows what is stored (another station's name included).
  if (!s) widgets::showError(this, s.error());
  if (auto r = reload(row); !r) widgets::showError(this, r.error());
}

// Exchanges the names of two stored groups, not their serials. A step past either end does
// nothing: row 0 with step -1 gives -1. A row being added has no serial yet, so it cannot take
// part.
void frm群組設定::moveName(int step) {
  const int row = currentRow();
  const int other = row + step;
  if (row < 0 || other < 0 || other >= rows_->rowCount() || row == newRow_ || other == newRow_) return;
  if (auto s = SwapGroupNames(main_, rows_->value(row, 0), rows_->value(other, 0)); !s) {
    widgets::showError(this, s.error());
    return;
  }
  // Saved first because reload ends in showName, which can overwrite text not yet confirmed.
  const QString keep = Text1->text();
  const bool adding = newRow_ >= 0;
  if (auto s = reload(other); !s) widgets::showError(this, s.error());
  // The reload reads only stored rows: a group being entered goes back on the end.
  if (adding) newRow_ = rows_->appendRow({QVariant(), QString()});
  Text1->setText(keep);  // the selection follows the moved name; the box is left alone
}

void frm群組設定::reject() {
  // A typed new group not yet stored by 確定 goes only when the operator agrees; every other
  // pending change is stored.
  if (!widgets::mayDropEdits(this, newRow_ >= 0 && !Text1->text().isEmpty(), QStringLiteral("確定"))) return;
  // The unfinished row must go before the batch save, which would otherwise insert it as a group.
  // If that save fails, the error is shown and the dialog still closes.
  if (newRow_ >= 0) rows_->removePendingRow(newRow_);
  newRow_ = -1;
  if (auto s = VSFlexGrid1->saveBatch(); !s) widgets::showError(this, s.error());
  QDialog::reject();
}

}  // namespace tovak::masterdata::ui
