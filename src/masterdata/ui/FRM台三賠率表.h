#pragma once
#include <QDialog>

#include <QVariant>

#include <array>
#include <optional>
#include <vector>

#include "masterdata/TaiThreeTables.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovak::db {
class Database;
}
namespace tovak::widgets {
class FlexGrid;
}

namespace tovak::masterdata::ui {

// The 台三 rate tables: the list, the scratch grid, the name, the line multipliers and the
// consolation amounts.
class FRM台三賠率表 : public QDialog {
 public:
  FRM台三賠率表(db::Database& main, db::Database& station, const QString& dataDir, QWidget* parent = nullptr);

  widgets::FlexGrid* VSFlexGrid2;  // the table list
  widgets::FlexGrid* DataGrid1;    // the scratch: rows 1..100, columns 1..10 the units digits
  QLineEdit* Text3;
  std::array<QLineEdit*, 4> Text1;
  std::array<QLineEdit*, 19> Text2;
  QPushButton* Command5;  // 填入
  QPushButton* Command2;  // 新增
  QPushButton* Command3;  // 更新
  QPushButton* Command6;  // 刪除
  QPushButton* Command4;  // 列印
  QPushButton* Command7;  // 離開

  void Activate();
  void chooseListRow(int row);
  // The table shown is the one this station read: what later edits are compared with.
  void keepAsRead();
  void Command2_Click();
  void Command3_Click();
  void Command5_Click();
  void Command6_Click();
  void Command4_Click();
  // The PDF written where no printer is set up.
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder.
  QString pdfPath;
  bool addingTable() const { return adding_; }
  // 離開, Esc and the close box ask before edits not yet stored by 更新 are dropped.
  void reject() override;

 private:
  void relist(const QString& select);
  void showScratch();
  // The boxes, the table list and the first table; the error when the database cannot be read.
  Status loadLists();
  Status readBoxes();
  void loadBoxes();
  void setNormal(bool normal);
  QString chosenNumber() const;

  db::Database& main_;
  db::Database& station_;  // the scratch copy of the table being edited
  const QString& dataDir_;
  bool adding_ = false;
  QString addedNumber_;  // the number a new table would get when 新增 was pressed
  bool filling_ = false;
  bool edited_ = false;                                         // typed since the table was shown or stored
  std::optional<std::vector<std::array<QVariant, 100>>> read_;  // the table shown, as read
  QString readName_;
  std::optional<taithree::Boxes> readBoxes_;  // the multipliers and consolation amounts as read
};

}  // namespace tovak::masterdata::ui
