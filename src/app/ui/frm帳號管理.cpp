/*
 * Edits the staff users as one set of rows that both a grid and a group of bound boxes show.
 * reload reads the users into rows_, the navigator ties boxes and grid to the current row, and
 * edits stay in rows_ until saveBatch passes them through toEdits to saveStaffUsers. A successful
 * store is followed by a fresh reload and then by a message naming any skipped users. The
 * constructor order matters: fields and grid must exist before bindNavigator ties them together,
 * and the rows are loaded after that.
 */
#include "app/ui/frm帳號管理.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/StaffUsers.h"
#include "db/RowChanges.h"
#include "widgets/ColumnLimit.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/FormLayout.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {

using widgets::twipsRect;

namespace {
// The rows the screen edits; 新密碼 is the password box's typed text, never stored as such.
const QStringList Columns{"序號", "帳號", "管理者", "群組", "新密碼"};
const QString LockedColour = QStringLiteral("background-color: rgb(255, 192, 192)");

// The labels in the order of their boxes' fields (密碼, 帳號, 管理者, 群組), then the boxes.
using K = widgets::ControlKind;
// buildFields finds the controls by the name strings in this table, so a name changed here has to
// change there too. The number in each name is the array index the control lands in.
constexpr widgets::ControlPlace FieldPlaces[] = {
    {K::Label, nullptr, "密碼:", 120, 540, 900, 300, nullptr, "lblLabels_0"},
    {K::Label, nullptr, "帳號:", 120, 120, 900, 300, nullptr, "lblLabels_1"},
    {K::Label, nullptr, "管理者:", 120, 960, 900, 300, nullptr, "lblLabels_2"},
    {K::Label, nullptr, "群組:", 120, 1380, 900, 300, nullptr, "lblLabels_3"},
    {K::Box, "txtFields_0", nullptr, 1080, 510, 3000, 330},
    {K::Box, "txtFields_1", nullptr, 1080, 90, 3000, 330},
    {K::Check, "chkFields_2", nullptr, 1080, 940, 400, 300},
    {K::EditCombo, "Combo1", nullptr, 1080, 1350, 3000, 330},
};

// Reads the values by position, so the indexes 0 to 4 must follow the order of Columns. The rows
// built in reload and cmdAdd_Click keep to the same order.
std::vector<StaffUserEdit> toEdits(const std::vector<widgets::RowChange>& changes) {
  std::vector<StaffUserEdit> out;
  for (const auto& c : changes) {
    StaffUserEdit e;
    e.kind = c.kind == widgets::RowChange::Insert   ? StaffUserEdit::Add
             : c.kind == widgets::RowChange::Update ? StaffUserEdit::Change
                                                    : StaffUserEdit::Remove;
    e.user = {c.values[0], c.values[1].toString(), c.values[2].toBool(), c.values[3].toString()};
    if (c.kind == widgets::RowChange::Update)
      e.read = {c.original[0], c.original[1].toString(), c.original[2].toBool(), c.original[3].toString()};
    // A password goes along only when its cell was changed and holds a value; otherwise
    // typedPassword stays unset.
    if (c.changed[4] && !c.values[4].isNull()) e.typedPassword = c.values[4].toString();
    out.push_back(std::move(e));
  }
  return out;
}
}  // namespace

frm帳號管理::frm帳號管理(db::Database& main, QWidget* parent) : QDialog(parent), main_(main) {
  setObjectName(QStringLiteral("frm帳號管理"));
  setWindowTitle(QStringLiteral("帳號管理"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  resize(widgets::twipsSize(8535, 2385));
  buildFields();
  buildGrid();
  buildButtons();
  bindNavigator();
  // Form_Load
  if (auto s = reload(0); !s) widgets::showError(this, s.error());
  // Called by hand because textChanged fires only on a real change: with no rows the name box
  // stays empty and the signal does not come.
  txtFields_Change();
}

void frm帳號管理::buildFields() {
  const widgets::FormControls c(this, FieldPlaces);
  for (int i = 0; i < 4; ++i) lblLabels[i] = c.get<QLabel>(QStringLiteral("lblLabels_%1").arg(i));
  for (int i = 0; i < 2; ++i) txtFields[i] = c.get<QLineEdit>(QStringLiteral("txtFields_%1").arg(i));
  txtFields[0]->setEchoMode(QLineEdit::Password);
  widgets::limitToColumn(txtFields[1], QStringLiteral("帳號管理"), QStringLiteral("帳號"));
  chkFields[2] = c.get<QCheckBox>(QStringLiteral("chkFields_2"));
  Combo1 = c.get<QComboBox>(QStringLiteral("Combo1"));
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  widgets::limitToColumn(Combo1, QStringLiteral("帳號管理"), QStringLiteral("群組"));
  // The group list is filled before the box is bound, so that filling it edits no row.
  if (auto groups = loadGroupNames(main_))
    Combo1->addItems(*groups);
  else
    widgets::showError(this, groups.error());
  // Adding items to an empty combo box selects the first one, so the text is cleared to start with
  // no group.
  Combo1->setEditText(QString());
}

void frm帳號管理::buildGrid() {
  rows_ = new widgets::EditableRows(Columns, this);
  grdDataGrid = new widgets::EditableTable(this);
  grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
  grdDataGrid->setGeometry(twipsRect(4300, 60, 4100, 1640));
  grdDataGrid->setRows(rows_);
  grdDataGrid->showOnlyColumns({QStringLiteral("帳號")});
  grdDataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDataGrid->setBatchSave([this](const std::vector<widgets::RowChange>& changes) -> Status {
    // The skipped names are kept in skipped_ because this callback can return only a status;
    // tellSkipped shows them after the reload.
    auto saved = saveStaffUsers(main_, toEdits(changes));
    if (!saved) return saved.error();
    skipped_ = *saved;
    return {};
  });
}

void frm帳號管理::buildButtons() {
  picButtons = new QWidget(this);
  picButtons->setGeometry(twipsRect(0, 1740, 8535, 300));
  auto* bar = new QHBoxLayout(picButtons);
  bar->setContentsMargins(0, 0, 0, 0);
  cmdAdd = new QPushButton(QStringLiteral("新增(&A)"), picButtons);
  cmdUpdate = new QPushButton(QStringLiteral("更新(&U)"), picButtons);
  cmdDelete = new QPushButton(QStringLiteral("刪除(&D)"), picButtons);
  cmdRefresh = new QPushButton(QStringLiteral("重新整理(&R)"), picButtons);
  cmdClose = new QPushButton(QStringLiteral("關閉(&C)"), picButtons);
  for (QPushButton* b : {cmdAdd, cmdUpdate, cmdDelete, cmdRefresh, cmdClose}) {
    // Push buttons in a dialog are auto-default, so without this Enter in a text box would press
    // one of them.
    b->setAutoDefault(false);
    bar->addWidget(b);
  }
  connect(cmdAdd, &QPushButton::clicked, this, &frm帳號管理::cmdAdd_Click);
  connect(cmdUpdate, &QPushButton::clicked, this, &frm帳號管理::cmdUpdate_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frm帳號管理::cmdDelete_Click);
  connect(cmdRefresh, &QPushButton::clicked, this, &frm帳號管理::cmdRefresh_Click);
  connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);  // Esc and the close box too
}

// The navigator bar moves the boxes and the grid together over the rows.
void frm帳號管理::bindNavigator() {
  adodc1 = new widgets::RecordNavigator(this);
  adodc1->setObjectName(QStringLiteral("adodc1"));
  adodc1->setGeometry(twipsRect(0, 2045, 8535, 330));
  adodc1->setModel(rows_);
  adodc1->bindField(txtFields[1], rows_->columnIndex(QStringLiteral("帳號")));
  adodc1->bindField(txtFields[0], rows_->columnIndex(QStringLiteral("新密碼")));  // never the stored one
  adodc1->bindField(chkFields[2], rows_->columnIndex(QStringLiteral("管理者")));
  adodc1->bindField(Combo1, rows_->columnIndex(QStringLiteral("群組")));
  // The two connections form a circle, navigator to grid and grid to navigator. The comparison
  // ends it: once the grid stands on the row, it is not set again.
  connect(adodc1, &widgets::RecordNavigator::currentRowChanged, this, [this](int row) {
    if (row != currentRow()) grdDataGrid->setCurrentRow(row);
  });
  connect(grdDataGrid, &widgets::EditableTable::currentRowChanged, adodc1, &widgets::RecordNavigator::setCurrentRow);
  connect(txtFields[1], &QLineEdit::textChanged, this, &frm帳號管理::txtFields_Change);
}

void frm帳號管理::reject() {
  if (widgets::mayDropEdits(this, rows_->hasPendingChanges())) QDialog::reject();
}

// After a store: names the users another station changed meanwhile, left as it stored them.
void frm帳號管理::tellSkipped() {
  if (!skipped_.isEmpty())
    widgets::showMessage(this, db::skippedRowsMessage(QStringLiteral("帳號"), skipped_), QStringLiteral("訊息"),
                         widgets::Icon::Exclamation);
  skipped_.clear();
}

int frm帳號管理::currentRow() const { return grdDataGrid->currentRow(); }

Status frm帳號管理::reload(int keepRow) {
  // The users are read before rows_ is touched, so a failed read leaves the shown rows as they
  // were.
  auto users = loadStaffUsers(main_);
  if (!users) return users.error();
  std::vector<QVariantList> rows;
  for (const StaffUser& u : *users) rows.push_back({u.serial, u.name, u.admin, u.group, QVariant()});
  rows_->load(std::move(rows));
  const int n = rows_->rowCount();
  // keepRow is a position, not a user. With 3 rows, 5 becomes 2 and -1 becomes 0. No rows is a
  // case of its own, since clamp needs an upper bound that is not below the lower one.
  grdDataGrid->setCurrentRow(n == 0 ? -1 : std::clamp(keepRow, 0, n - 1));
  return {};
}

// Runs on every change of the name box, be it typing or a move to another row. When the text
// equals AdminUserName exactly, name, administrator flag and group are locked and coloured; the
// password box is left out of the loop, so this lock does not touch it.
void frm帳號管理::txtFields_Change() {
  locked_ = txtFields[1]->text() == AdminUserName;
  for (QWidget* w :
       {static_cast<QWidget*>(txtFields[1]), static_cast<QWidget*>(chkFields[2]), static_cast<QWidget*>(Combo1)}) {
    w->setEnabled(!locked_);
    w->setStyleSheet(locked_ ? LockedColour : QString());
  }
}

void frm帳號管理::cmdAdd_Click() {
  const int row = rows_->appendRow({QVariant(), QString(), false, QString(), QVariant()});
  grdDataGrid->setCurrentRow(row);
}

void frm帳號管理::cmdUpdate_Click() {
  const int row = currentRow();
  if (auto s = grdDataGrid->saveBatch(); !s) {
    widgets::showError(this, s.error());
    // No reload after a failed save, since that would replace the typed edits with the stored
    // rows.
    return;
  }
  if (auto s = reload(row); !s) widgets::showError(this, s.error());
  tellSkipped();
}

void frm帳號管理::cmdDelete_Click() {
  const int row = currentRow();
  if (row < 0) return;
  rows_->removePendingRow(row);
  // With 3 rows, removing row 2 leaves 2 and gives 1; removing row 0 gives 0, the row that moved
  // up; removing the only row gives -1.
  const int next = std::min(row, rows_->rowCount() - 1);  // the last row when none follows
  grdDataGrid->setCurrentRow(next);
  // The removal is stored at once, without waiting for 更新.
  if (auto s = grdDataGrid->saveBatch(); !s) {
    widgets::showError(this, s.error());
    return;
  }
  if (auto s = reload(next); !s) widgets::showError(this, s.error());
  tellSkipped();
}

void frm帳號管理::cmdRefresh_Click() {
  if (auto s = reload(currentRow()); !s) widgets::showError(this, s.error());
}

}  // namespace tovak::app::ui
