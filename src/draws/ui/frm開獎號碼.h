#pragma once
#include <QDate>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "draws/Draws.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovak {
struct LoginState;
struct Settings;
}  // namespace tovak
namespace tovak::db {
class Database;
}
namespace tovak::widgets {
class CalendarPicker;
class FlexGrid;
class NumberPad;
class RecordNavigator;
}  // namespace tovak::widgets

namespace tovak::draws::ui {

// 下注開通及開獎號碼: the draws of a game, their betting switches and winning numbers.
class frm開獎號碼 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  frm開獎號碼(db::Database& main, const LoginState& login, const Settings& settings, const QString& dataDir,
              QWidget* parent = nullptr);
  ~frm開獎號碼() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QCheckBox* Check2;  // 開通下注
  QCheckBox* Check3;  // 停止下注
  QCheckBox* Check4;  // 外部開通下注
  QCheckBox* Check5;  // 外部停止下注
  QLabel* Label1;
  QLineEdit* Text1;  // 期別
  QLabel* Label2;
  QLineEdit* Text2;       // 開獎日期
  QPushButton* Command1;  // calendar
  QLabel* Label5;         // "<=="
  QLineEdit* Text3;       // stop hour
  QLabel* Label6;
  QLineEdit* Text4;  // stop minute
  QGroupBox* Frame1;
  QLabel* Label4;
  std::array<QLabel*, 7> Picture3{};
  QLabel* Label3;  // "+"
  widgets::NumberPad* Picture2;
  QPushButton* Command2;   // 新增
  QPushButton* Command6;   // 確定
  QPushButton* Command5;   // 取消
  QPushButton* Command3;   // 更新
  QPushButton* Command4;   // 列印
  QPushButton* Command10;  // 重新輸入
  QPushButton* Command11;  // 自動截取
  QPushButton* Command9;   // 刪除
  QPushButton* Command12;  // 網路填入: opens the results import
  widgets::FlexGrid* VSFlexGrid1;
  widgets::RecordNavigator* Adodc1;
  widgets::CalendarPicker* calendar;
  QGroupBox* Frame2;
  std::array<QRadioButton*, 4> Option1{};
  QGroupBox* Frame3;
  QLabel* Label7;
  QPushButton* Command8;  // 離開

  // The workstation's date for 新增; tests give a fixed one.
  std::function<QDate()> today = [] { return QDate::currentDate(); };

  void Form_Activate();
  void Option1_Click(int index);
  void Check1_Click(int index);
  void Check2_Click();
  void Check3_Click();
  void Check4_Click();
  void Check5_Click();
  void stopTimeEdited();
  // A click on a list row (grid rows from 1).
  void listPick(int gridRow);
  // Edits of the shown draw not yet stored: a calendar pick, the stop-time boxes, the slots.
  bool pendingEdits() const;
  void reject() override;
  void Command2_Click();
  void Command6_Click();
  void Command5_Click();
  void Command3_Click();
  void Command4_Click();
  void Command10_Click();
  void Command11_Click();
  void Command9_Click();
  void Command12_Click();

  // The number texts of the seven slots.
  QStringList slotTexts() const;
  // The draw shown in the bound boxes, or none (an empty list, or a new draw pending).
  const Draw* currentDraw() const;
  bool adding() const { return adding_; }

 protected:
  bool event(QEvent* e) override;

 private:
  void Form_Load();
  GameKind game() const { return gameAt(game_); }
  bool reload(std::optional<qint64> keepSerial = std::nullopt);  // false: told, the list shown stays
  void reloadKeepingPick(qint64 serial);
  void fillGrid();
  void setCurrent(int index);  // bound boxes only
  // Moves to another draw (the navigation bar, a list click or key): its boxes and its balls
  // show, after asking when edits are pending; refused, the list stays on the shown draw.
  void moveTo(int index);
  void showCurrentInLists();
  void pickWritten();
  void showSkipped(const QStringList& skipped);
  void showBound();
  void ResetDrawBalls();
  void ShowCurrentDrawBalls();
  void FormatDrawList();
  void setSlot(int slot, const QString& text);
  void setMode(bool adding);
  void storeSwitch(Switch which, bool on);
  DrawEntry entry() const;

  db::Database& main_;
  const LoginState& login_;
  const Settings& settings_;
  const QString& dataDir_;
  bool server_ = false;
  int game_ = 0;
  std::vector<Draw> draws_;
  int current_ = -1;
  bool adding_ = false;
  std::array<QString, 7> slots_;
  // The shown draw as this station read it, value by value: its boxes when they were shown,
  // its numbers when the slots were filled from it. 更新 stores what differs from this.
  Draw read_;
  bool syncing_ = false;  // the lists are being set to the shown draw
  bool asking_ = false;   // a question is open: a box losing focus stores nothing
};

}  // namespace tovak::draws::ui
