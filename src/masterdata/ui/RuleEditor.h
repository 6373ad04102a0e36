#pragma once
#include <QDate>
#include <QDialog>

#include <functional>

#include <array>
#include <set>
#include <vector>

#include "core/GameKind.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "masterdata/numberrules/NumberRules.h"
#include "masterdata/numberrules/RuleEdits.h"
#include "masterdata/numberrules/RuleGridColours.h"
#include "masterdata/numberrules/RuleCustomers.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovak::widgets {
class CalendarPicker;
class DataCombo;
class FlexGrid;
class FormControls;
class NumberPad;
}  // namespace tovak::widgets

namespace tovak::masterdata::ui {

// What sets the four rule screens apart.
struct RuleVariant {
  RuleKind kind;
  const char* objectName;
  const char* caption;
  GameKind openingGame;
  bool setsCurrentGame;  // the rise screens keep CurrentGame
};

// The rule editor: the rules of one game, the chosen rule's boxes, its numbers on the pad
// and its customers in the 未選 and 已選 lists.
class RuleEditor : public QDialog {
 public:
  // The reduction screen reads its default rates from the settings; the rise screens keep the
  // game they show in currentGame.
  RuleEditor(db::Database& main, const Settings& settings, GameKind& currentGame, const RuleVariant& variant,
             QWidget* parent = nullptr);

  widgets::FlexGrid* VSFlexGrid1;  // the rules
  QLineEdit* Text1_0;              // 檔牌日期, through the calendar only
  QPushButton* Command1_0;         // opens the calendar
  widgets::CalendarPicker* calendar;
  QLineEdit* sequenceBox;                    // 順序
  std::array<QLineEdit*, 3> Text2{};         // rates or rises; unused ones hidden
  std::array<QLineEdit*, 3> Text4{};         // 降倍: 二碰, 三碰, 四碰
  std::array<QCheckBox*, 3> columnChecks{};  // 降倍: 二柱, 三柱, 四柱
  QLineEdit* Text5 = nullptr;                // 開始頁 (rise screens)
  QLineEdit* Text6 = nullptr;                // 結束頁
  QLineEdit* Text3;                          // picked numbers
  widgets::NumberPad* pad;
  QPushButton* clearButton;              // 清除選號
  QPushButton* Command2;                 // 新增
  QPushButton* Command3;                 // 取消
  QPushButton* Command4;                 // 確定
  QPushButton* Command13;                // 更新
  QPushButton* deleteButton;             // 刪除
  QPushButton* leaveButton;              // 離開
  QPushButton* saveButton;               // 儲存
  widgets::FlexGrid* VSFlexGrid2;        // 未選
  widgets::FlexGrid* VSFlexGrid3;        // 已選
  widgets::DataCombo* DataCombo2;        // group of 未選
  widgets::DataCombo* DataCombo1;        // group of 已選
  QPushButton* allUnselected;            // "全部" of DataCombo2
  QPushButton* allSelected;              // "全部" of DataCombo1
  std::array<QPushButton*, 4> movers{};  // 選擇>>>>>, <<<<<<選擇, 全部選擇>>>>>, <<<<全部刪除
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12;
  QLabel* Label15;
  std::array<QRadioButton*, 4> Option2{};
  std::array<QRadioButton*, 2> Option1{};  // 降倍: 資料類型 柱碰 / 連碰, shown only
  QLabel* Label3_2;                        // the note in the frame 說明

  std::function<QDate()> today = [] { return QDate::currentDate(); };  // tests fix it

  GameKind game() const { return game_; }
  int currentRule() const { return current_; }
  const std::vector<RuleRow>& rules() const { return model_.rows(); }
  bool adding() const { return model_.adding(); }

  void switchGame(int index);
  void chooseRule(int index);
  void pickNumber(int index);
  void clearNumbers();
  void add();
  void cancel();
  void confirm();
  void update();
  void remove();
  void saveCustomers();
  void moveSelected(bool toSelected);
  void moveShown(bool toSelected);
  void ShowRuleCustomers();
  // 離開, Esc and the close box ask before pending edits are dropped.
  void reject() override;

 protected:
  // Esc presses 離開, so it does nothing while 離開 is off.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The tips, limits, colours and first states of the controls built.
  void styleControls(const widgets::FormControls& c);
  // The boxes to the rule's cells, the commands to their steps.
  void connectControls();
  // The customers, the groups and the rules read, the first rule chosen.
  void Form_Load();
  void load(RuleOrder order);
  void paintRuleGrid(RuleGridEvent event);
  void fillRuleGrid(bool freshColours = false);
  void showRule();
  void editCell(const QString& column, const QVariant& value);
  void setAdding(bool on);
  void fillList(widgets::FlexGrid* grid, const std::vector<ListedCustomer>& rows);
  std::vector<ListedCustomer> listRows(widgets::FlexGrid* grid) const;
  void showTallies();
  void showPad();
  void appendPicked(int number);  // in the screen's number-text form
  void moveCustomers(bool toSelected, bool selectedOnly);
  bool takesOthers() const;
  // The button that stores what is pending: 確定 (a new rule), 儲存 (moves in the lists), 更新
  // (edits of stored rules); empty when nothing is.
  QString pendingStore() const;
  // After a store that skipped rows another station changed: names them and shows the list
  // as stored.
  void reloadAfterSkips(const QStringList& skipped);

  db::Database& main_;
  const Settings& settings_;
  GameKind& currentGame_;
  RuleVariant v_;
  GameKind game_;
  RuleEdits model_;
  std::vector<RuleParty> parties_;
  int current_ = -1;
  int before_ = -1;            // the rule current before 新增
  bool showing_ = false;       // boxes are being filled from the row
  bool movesPending_ = false;  // customers moved between the lists since they were shown or saved
};

// The four screens.
class frm檔牌降倍設定 : public RuleEditor {
 public:
  frm檔牌降倍設定(db::Database& main, const Settings& settings, GameKind& currentGame, QWidget* parent = nullptr);
};
class frm碰漲設定 : public RuleEditor {
 public:
  frm碰漲設定(db::Database& main, const Settings& settings, GameKind& currentGame, QWidget* parent = nullptr);
};
class frm特別號 : public RuleEditor {
 public:
  frm特別號(db::Database& main, const Settings& settings, GameKind& currentGame, QWidget* parent = nullptr);
};
class frm車漲設定 : public RuleEditor {
 public:
  frm車漲設定(db::Database& main, const Settings& settings, GameKind& currentGame, QWidget* parent = nullptr);
};

}  // namespace tovak::masterdata::ui
