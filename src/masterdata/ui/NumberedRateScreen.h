#pragma once
#include <QDialog>

#include <array>
#include <vector>

#include "masterdata/RateTables.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovak::db {
class Database;
}
namespace tovak::widgets {
class EditableRows;
class EditableTable;
class RecordNavigator;
}  // namespace tovak::widgets

namespace tovak::masterdata::ui {

// The one editor of the numbered rate sets, configured per table.
class NumberedRateScreen : public QDialog {
  // No Q_OBJECT: the variants have non-ASCII class names; connects use lambdas.
 public:
  NumberedRateScreen(db::Database& main, NumberedVariant variant, QWidget* parent = nullptr);

  const NumberedSetConfig& config() const { return config_; }
  GameKind chosenGame() const { return game_; }
  int currentRow() const;

  QLineEdit* Text1;
  QGroupBox* Frame1;
  std::vector<QLineEdit*> Text6;
  std::vector<QLabel*> Text6Labels;
  QLabel* ResetNote = nullptr;  // payout variant: "^設0為不使用此功能"
  widgets::EditableRows* rows;
  widgets::EditableTable* DataGrid1 = nullptr;  // five-ball games
  widgets::EditableTable* DataGrid2;
  widgets::RecordNavigator* Adodc1;  // the record bar over the game's sets
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  std::array<QRadioButton*, 4> Option1;
  QPushButton* Command8;

  // 離開, Esc and the close box ask before pending edits are dropped.
  void reject() override;
  void ShowGameRows();
  void Command1_Click();  // 新增
  void Command2_Click();  // 刪除
  void Command3_Click();  // 確定
  void setCurrentRow(int row);

 private:
  void buildSetBoxes(NumberedVariant variant);
  void buildGrids();
  widgets::EditableTable* makeGrid(const std::vector<GridColumn>& cols, int decimals, const QString& name);
  void bindNavigator();
  void buildGameSwitch();
  widgets::EditableTable* shownGrid() const;

  db::Database& main_;
  const NumberedSetConfig& config_;
  GameKind game_ = GameKind::Jin539;
  bool showing_ = false;
};

class FRM賠率設定 : public NumberedRateScreen {
 public:
  explicit FRM賠率設定(db::Database& main, QWidget* parent = nullptr)
      : NumberedRateScreen(main, NumberedVariant::Payout, parent) {}
};
class FRM反轉賠率 : public NumberedRateScreen {
 public:
  explicit FRM反轉賠率(db::Database& main, QWidget* parent = nullptr)
      : NumberedRateScreen(main, NumberedVariant::Reverse, parent) {}
};
class FRM收牌折數表 : public NumberedRateScreen {
 public:
  explicit FRM收牌折數表(db::Database& main, QWidget* parent = nullptr)
      : NumberedRateScreen(main, NumberedVariant::Collection, parent) {}
};

}  // namespace tovak::masterdata::ui
