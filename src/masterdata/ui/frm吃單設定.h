#pragma once
#include <QDialog>
#include <QStringList>

#include <array>

#include "core/Result.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovak::db {
class Database;
}
namespace tovak::widgets {
class EditableRows;
class EditableTable;
}  // namespace tovak::widgets

namespace tovak::masterdata::ui {

// Take percentages of every party: edited in ten boxes, stored together by 更新.
class frm吃單設定 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  explicit frm吃單設定(db::Database& main, QWidget* parent = nullptr);
  // 離開, Esc and the close box ask before edits not yet stored are dropped.
  void reject() override;

  widgets::EditableTable* grdDataGrid;
  std::array<QLineEdit*, 12> txtFields{};          // 0-9 the percentages, 11 the 全部修正 value
  QPushButton* Command1;                           // 離開
  QPushButton* Command2;                           // 全部修正
  QPushButton* Command3;                           // 所有客戶填為100
  QPushButton* Command4;                           // 更新
  bool updatePending() const { return pending_; }  // 更新 shows green

 private:
  void showRow(int row);
  void markPending(bool on);
  // Stores every pending row; false: refused, shown. Rows another station changed are named.
  bool saveBatch();
  void store();
  void applyToCustomer();
  void resetAll();
  Status reload();
  void fitNameColumn();

  db::Database& main_;
  widgets::EditableRows* rows_;
  bool filling_ = false;
  bool pending_ = false;
  QStringList skipped_;  // by the last store: other stations' changes, as "編號 姓名"
};

}  // namespace tovak::masterdata::ui
