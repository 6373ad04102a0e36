#pragma once
#include <QDialog>

#include <array>

#include "app/DataDeletion.h"
#include "core/GameKind.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tovak::db {
class Database;
}

namespace tovak::widgets {
class DataCombo;
class FlexGrid;
}  // namespace tovak::widgets

namespace tovak::app::ui {

// Deletes old bets and draws of one game, up to a chosen period or the whole game.
class FRM資料刪除 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use member pointers.
 public:
  // currentGame: the shared copy the game chosen here is kept in.
  FRM資料刪除(db::Database& main, GameKind& currentGame, QWidget* parent = nullptr);

  QGroupBox* Frame2;
  QLabel* Label3;
  QLabel* Label1;
  QGroupBox* Frame1;
  std::array<QRadioButton*, 4> Option1;  // 539, 天天樂, 大樂透, 六合
  std::array<QRadioButton*, 2> Option2;  // 期數, 全部
  widgets::DataCombo* DataCombo1;
  QLabel* Label2;
  QPushButton* Command1;
  widgets::FlexGrid* VSFlexGrid1;
  QPushButton* Command8;
  QLabel* LabelWorking;  // says the deletion is working while it runs

  GameKind chosenGame() const;

 private:
  void Option1_Click();
  void Option2_Click(int index);
  void Command1_Click();
  void LoadPeriodList();
  void loadTally();

  db::Database& main_;
  GameKind& currentGame_;
};

}  // namespace tovak::app::ui
