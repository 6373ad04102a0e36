#pragma once
#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "masterdata/CustomerEditing.h"
#include "masterdata/Customers.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;

namespace tovak::widgets {
class DataCombo;
class FlexGrid;
class FormControls;
class RecordNavigator;
}  // namespace tovak::widgets

namespace tovak::masterdata::ui {

// Customers, upper levels and agents: list, edit panel, prices of the chosen game, groups,
// rename and purge.
class FRM客戶資料維護 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  FRM客戶資料維護(db::Database& main, const LoginState& login, const Settings& settings, QWidget* parent = nullptr);

  // Top row
  QPushButton* Command2;              // 新增(&A)
  QPushButton* Command3;              // 取消(&C)
  QPushButton* Command4;              // 確定(&S)
  QPushButton* Command5;              // 刪除(&D)
  QPushButton* Command1;              // 更新(&U)
  std::array<QLineEdit*, 2> Text3{};  // search by code, by name
  QPushButton* Command7;              // 搜尋
  widgets::DataCombo* DataCombo1;     // group filter
  QPushButton* Command8;              // 全部
  widgets::RecordNavigator* Adodc1;   // the record bar "客戶資料" over the listed parties
  QLineEdit* Text5;                   // header "對照表" over the rate-table choices of the list
  QLineEdit* Text6;                   // header "收牌折數" over the price columns
  // Edit panel
  QLineEdit* Text2;                   // 編號
  QPushButton* Command13;             // 清除資料
  std::array<QLineEdit*, 2> Text1{};  // [1]: 姓名
  QPushButton* Command11;             // 改名
  QComboBox* Combo1;                  // 類型
  std::array<QLabel*, 10> Label6{};
  std::array<QLineEdit*, 10> Text4{};               // the chosen game's prices
  std::array<widgets::DataCombo*, 4> rateCombos{};  // Combo2 .. Combo5
  widgets::DataCombo* DataCombo5;                   // 歸屬代理
  QLineEdit* Text7;                                 // 帳號
  QLineEdit* Text8;                                 // 密碼
  // Lists
  widgets::FlexGrid* VSFlexGrid1;  // customers
  widgets::FlexGrid* VSFlexGrid2;  // collection prices
  widgets::FlexGrid* VSFlexGrid3;  // the game's payout rates
  widgets::FlexGrid* VSFlexGrid4;  // the game's reversal rates
  widgets::FlexGrid* VSFlexGrid5;  // the party's groups
  widgets::FlexGrid* VSFlexGrid6;  // 可用
  QPushButton* Command9;           // >
  QPushButton* Command10;          // <
  // Tool bar
  std::array<QRadioButton*, 4> Option1{};
  QPushButton* Command12;  // 轉存xls
  QPushButton* Command6;   // 離開(&X)

  // Where the export writes: asks with a save dialog; tests replace it. Empty: cancelled.
  std::function<QString(const QString& proposed)> chooseExportFile;

  GameKind game() const { return game_; }
  // The party the edit panel shows (the pending new one in new-record mode).
  const CustomerRecord* current() const { return model_.shown(); }
  bool newRecordMode() const { return model_.newPending(); }
  const CustomerEditing& editing() const { return model_; }
  void pickRow(int listRow);  // as a click on list row listRow (1 = first party)
  // 離開, Esc and the close box ask before edits not yet stored are dropped.
  void reject() override;

 private:
  // The colours, tips, column limits and type choices of the controls built.
  void styleControls(const widgets::FormControls& c);
  // The edits, the commands and the game switch (its buttons in `switchGroup`) to their steps.
  void connectControls(QButtonGroup* switchGroup);
  // The group, agent and choice lists read, the first game shown.
  void Form_Load();
  // What Form_Load reads; the first read that failed (the lists read before stay).
  Status loadLists();
  void Option1_Click();
  // The game's lists: choices, rate grids, collection prices and parties.
  Status loadGame();
  void showListHeadings();
  Status LoadCustomerGrid();
  void reloadList();  // LoadCustomerGrid, its failure told
  Status LoadCollectionPriceRows();
  Status loadRateGrids();
  void FillGroupLists();
  void showCurrent();
  void setMode(bool adding);
  void fitNameRows();
  void colourList();
  void showListRow(int row);  // list row `row` from records_
  void moveGroup(widgets::FlexGrid* from, widgets::FlexGrid* to);
  void add();
  void cancel();
  void confirm();
  void remove();
  void storeGroups();
  void rename();
  void purge();
  void search();
  void exportList();
  void quickFill(int listRow);
  void moveOnEnter(int box);
  void editShown(const std::function<void(CustomerRecord&)>& change);
  // Before a reload or a step that reloads: true when nothing is edited or the user
  // agrees to drop the edits.
  bool mayDropEdits();
  QString priceText(const QString& stored) const;

  db::Database& main_;
  const LoginState& login_;
  const Settings& settings_;
  GameKind game_ = GameKind::Jin539;
  CustomerEditing model_;
  std::vector<CollectionPriceRow> collectionRows_;
  QStringListModel* navRows_;
  bool filling_ = false;
};

}  // namespace tovak::masterdata::ui
