#pragma once
#include <QDialog>

#include "core/Result.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tovak::db {
class Database;
}
namespace tovak::widgets {
class EditableRows;
class EditableTable;
class RecordNavigator;
}  // namespace tovak::widgets

namespace tovak::masterdata::ui {

// The customer groups: add, delete, rename (carried into every customer's list), reorder.
class frm群組設定 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  explicit frm群組設定(db::Database& main, QWidget* parent = nullptr);

  widgets::EditableTable* VSFlexGrid1;
  widgets::RecordNavigator* Adodc1;
  QLineEdit* Text1;
  QProgressBar* ProgressBar1;
  QPushButton* Command1;  // 離開
  QPushButton* Command2;  // 新增
  QPushButton* Command3;  // 取消
  QPushButton* Command4;  // 確定
  QPushButton* Command5;  // 刪除
  QPushButton* Command6;  // 更新
  QPushButton* Command7;  // ^
  QPushButton* Command8;  // v

  int currentRow() const;
  void setCurrentRow(int row);

 protected:
  void reject() override;  // 離開 and Esc: store, then close

 private:
  void setAdding(bool adding);
  void showName();
  void add();
  void cancel();
  void confirm();
  void remove();
  void rename();
  void moveName(int step);
  Status reload(int row);

  db::Database& main_;
  widgets::EditableRows* rows_;
  int newRow_ = -1;
};

}  // namespace tovak::masterdata::ui
