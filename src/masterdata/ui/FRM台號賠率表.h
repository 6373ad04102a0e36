#pragma once
#include <QDialog>

#include <optional>

#include "masterdata/RateScratch.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovak {
struct LoginState;
}
namespace tovak::db {
class Database;
}
namespace tovak::widgets {
class FlexGrid;
}

namespace tovak::masterdata::ui {

// The 台號 rate tables: the list, the 10 × 10 scratch grid, the name and the share limits.
class FRM台號賠率表 : public QDialog {
 public:
  // 更新 sets the shared share limits (同號, 對對) to the ones it stores.
  FRM台號賠率表(db::Database& main, db::Database& station, const LoginState& login, const QString& dataDir,
                int& sameNumberLimit, int& pairLimit, QWidget* parent = nullptr);

  widgets::FlexGrid* VSFlexGrid2;  // the table list
  widgets::FlexGrid* VSFlexGrid1;  // the rates: rows 1..10 the tens, columns 3..12 the units
  QLineEdit* Text3;
  QLineEdit* Text1;       // 同號
  QLineEdit* Text2;       // 對對
  QPushButton* Command2;  // 新增
  QPushButton* Command1;  // 更新
  QPushButton* Command5;  // 刪除
  QPushButton* Command4;  // 列印
  QPushButton* Command6;  // 離開

  std::optional<int> currentTable() const { return current_; }
  bool addingTable() const { return adding_; }
  void chooseListRow(int row);
  // The table shown is the one this station read: what later edits are compared with.
  void keepAsRead();
  void pressEnter();
  void Command2_Click();
  void Command1_Click();
  void Command5_Click();
  void Command4_Click();
  // 離開, Esc and the close box ask before edits not yet stored by 更新 are dropped.
  void reject() override;
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder.
  QString pdfPath;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildRateGrid();
  void watchRateGrid();
  void buildBoxesAndCommands();
  void relist(std::optional<int> select);
  void showScratch();
  // The limits as stored, kept as read.
  // The limits, the table list and the first table; the error when the database cannot be read.
  Status loadLists();
  void showLimits();
  void paintCurrent();
  void setNormal(bool normal);
  std::optional<int> chosenListNumber() const;

  db::Database& main_;
  db::Database& station_;  // the scratch copy of the table being edited
  const LoginState& login_;
  const QString& dataDir_;
  int& sameNumberLimit_;
  int& pairLimit_;
  std::optional<int> current_;
  bool adding_ = false;
  bool filling_ = false;
  bool edited_ = false;              // typed since the table was shown or stored
  std::optional<ScratchRows> read_;  // the table shown, as this station read it
  QString readName_;
  std::pair<QString, QString> readLimits_;  // 同號 and 對對 as read
};

}  // namespace tovak::masterdata::ui
