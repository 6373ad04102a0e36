#pragma once
#include <QDateTime>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/LoginState.h"
#include "ledger/LedgerViews.h"
#include "ledger/ui/LedgerReportOpeners.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tovak::db {
class Database;
}
namespace tovak::widgets {
class CalendarPicker;
class DataCombo;
class EditableRows;
class EditableTable;
class FlexGrid;
}  // namespace tovak::widgets

namespace tovak::ledger::ui {

// The receivables ledger screen: carrying draws, vouchers, and each party's ledger rows.
class frm收付款作業 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  frm收付款作業(db::Database& main, const LoginState& login, LedgerReportOpeners reports, QWidget* parent = nullptr);

  // The workstation clock; tests give a fixed one.
  void setClock(std::function<QDateTime()> clock);

  QTabWidget* SSTab1;
  QGroupBox* Frame2;
  std::array<QRadioButton*, 4> Option1;  // 539, 天天樂, 大樂透, 六合
  QPushButton* Command5;                 // 離開(&X)

  // Tab 0
  widgets::FlexGrid* VSFlexGrid1;  // draws
  QPushButton* Command4;           // 帳款結轉
  QLabel* Label4;
  widgets::FlexGrid* VSFlexGrid2;  // customer totals
  QLabel* Label5;
  widgets::FlexGrid* VSFlexGrid3;  // upper-level totals
  widgets::FlexGrid* VSFlexGrid4;  // posted rows

  // Tab 1
  QLineEdit* Text3;  // receipt number
  QLineEdit* Text1;  // voucher date
  QPushButton* Command3;
  widgets::DataCombo* DataCombo1;        // code
  widgets::DataCombo* DataCombo2;        // name
  QPushButton* Command7;                 // 顯示所有人
  widgets::FlexGrid* VSFlexGrid5;        // customer pick list
  std::array<QRadioButton*, 2> Option2;  // 收款, 付款
  QLineEdit* Text4;
  QLineEdit* Text5;
  QComboBox* DataCombo3;  // 承辦人
  QLineEdit* Text6;
  QPushButton* Command2;  // 確認(&C)
  QPushButton* Command8;  // 刪除一筆
  QLabel* Label1;
  QGroupBox* Frame3;
  std::array<QRadioButton*, 2> Option3;  // 顯示最近30天, 顯示 N 筆
  QLineEdit* Text2;
  widgets::FlexGrid* VSFlexGrid6;  // vouchers

  // Tab 2
  QLabel* Label6;
  QGroupBox* Frame1;
  std::array<QRadioButton*, 2> Option4;  // 顯示最近30天, 顯示全部
  QLabel* Label3;
  QLineEdit* Text7;
  QPushButton* Command10;
  QPushButton* Command9;                 // 列印收款總表(&P)
  QPushButton* Command6;                 // 列印對帳單(&S)
  widgets::FlexGrid* VSFlexGrid7;        // parties
  widgets::FlexGrid* VSFlexGrid8;        // ledger detail
  widgets::EditableTable* detailEditor;  // the detail while it is edited
  QProgressBar* ProgressBar1;
  QPushButton* Command13;  // 所有客戶累計重算
  QPushButton* Command12;  // 手動修改 / 確定修改
  QPushButton* Command11;  // 刪除一筆(&D)

  widgets::CalendarPicker* calendar;

  GameKind LedgerGame() const;
  const RecentWindow& recentWindow() const { return window_; }

  void LoadDrawList();
  void LoadDrawPartyTotals();
  void OnLedgerDrawChosen(int row);
  void PostDrawToLedger();
  void onTabShown(int tab);
  // The parties the receipt's code and name look-ups choose from.
  bool loadCustomerSource();  // false: told, the look-ups keep their rows
  // Every customer when the code is empty; noLimit: the row-limit mode lists all; colour:
  // ColourVoucherRows at the end (the number's reload leaves it out).
  void LoadVoucherList(const QString& customerCode, bool noLimit = false, bool colour = true);
  void OnVoucherCustomerChosen(int row);
  void lookUpByCode(bool report);
  void lookUpByName(bool report);
  void PostReceiptOrPayment();
  void DeleteVoucher();
  void OnLedgerPartyChosen(int row);
  void LoadLedgerDetail(const QString& partyCode, bool allRows = false);
  void DeleteLedgerRow();
  void ToggleLedgerEdit();
  void RecomputeAllBalances();
  void printStatement();
  void printCollections();
  // 離開(&X), Esc and the close button: wait while a carry or recompute runs.
  void reject() override;

 private:
  void setBusy(bool busy);
  void buildTab0(QWidget* tab);
  void buildTab1(QWidget* tab);
  void buildTab2(QWidget* tab);
  void showDetail(const LedgerDetailFilter& filter);
  // Before the detail, the tab or the screen moves on: edits of 手動修改 not yet stored ask
  // first; true when there are none or the operator drops them (the edit state ends).
  bool mayDropPendingEdits();
  bool editing() const;
  void setEditing(bool on);
  // Leaves the edit state, its edits stored or dropped.
  void endEdit();
  // The party list as stored, its current row on `code` where listed (else the first);
  // false when it is empty or cannot be read.
  bool loadPartyList(const QString& code);
  int partyRow(const QString& code) const;
  void lookUp(bool byCode, bool report);
  bool reloadReceiptNumber();  // false: a failed read told, the number shown stays
  QDate today() const { return clock_().date(); }
  const AmountFormats& formats() const { return login_.Formats; }

  db::Database& main_;
  const LoginState& login_;
  LedgerReportOpeners reports_;
  std::function<QDateTime()> clock_;
  RecentWindow window_;
  std::vector<Customer> customerSource_;
  bool customersRead_ = false;
  int shownGame_ = 0;  // the game whose draws the list holds
  LedgerDetailFilter detailShown_;
  widgets::EditableRows* detailRows_ = nullptr;
  bool lookingUp_ = false;  // one look-up fills one box
  bool busy_ = false;
  bool editingDetail_ = false;  // 確定修改 on the button: the detail can be edited
};

}  // namespace tovak::ledger::ui
