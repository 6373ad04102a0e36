#pragma once
#include <QDialog>
#include <QStringList>

#include <array>

#include "core/Result.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tovak::db {
class Database;
}

namespace tovak::widgets {
class EditableRows;
class EditableTable;
class RecordNavigator;
}  // namespace tovak::widgets

namespace tovak::app::ui {

// Staff users: user name, password (stored as a salted hash), administrator flag, group.
class frm帳號管理 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use member pointers.
 public:
  explicit frm帳號管理(db::Database& main, QWidget* parent = nullptr);

  std::array<QLabel*, 4> lblLabels{};
  std::array<QLineEdit*, 2> txtFields{};  // 0: password, 1: user name
  std::array<QCheckBox*, 3> chkFields{};  // 2: administrator
  QComboBox* Combo1;
  widgets::EditableTable* grdDataGrid;
  widgets::RecordNavigator* adodc1;
  QWidget* picButtons;
  QPushButton* cmdAdd;
  QPushButton* cmdUpdate;
  QPushButton* cmdDelete;
  QPushButton* cmdRefresh;
  QPushButton* cmdClose;

  int currentRow() const;
  bool adminLocked() const { return locked_; }
  // 關閉, Esc and the close box: asks first when edits are pending.
  void reject() override;

 private:
  void buildFields();
  void buildGrid();
  void buildButtons();
  void bindNavigator();
  void cmdAdd_Click();
  void cmdUpdate_Click();
  void cmdDelete_Click();
  void cmdRefresh_Click();
  void txtFields_Change();
  Status reload(int keepRow);
  void tellSkipped();

  db::Database& main_;
  widgets::EditableRows* rows_;
  bool locked_ = false;
  QStringList skipped_;  // users the last store left as another station stored them
};

}  // namespace tovak::app::ui
