#pragma once
#include <QDate>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/LoginState.h"
#include "db/Database.h"
#include "statements/LedgerStatement.h"
#include "statements/ui/ReportDialog.h"

class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace tovak::widgets {
class CalendarPicker;
class DataCombo;
class FlexGrid;
class PageView;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// "客戶對帳單": one party's ledger over a range of ledger dates, printed or saved.
class prn客戶對帳單 : public ReportDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  // `report` is the caller's, copied.
  prn客戶對帳單(db::Database& main, const LoginState& login, const QString& dataDir, const ReportParameters& report,
                QWidget* parent = nullptr, QDate today = QDate::currentDate());
  ~prn客戶對帳單() override;
  // The screen's own report parameters, which its renders read.
  ReportParameters& report() { return report_; }

  widgets::DataCombo* DataCombo2;  // group filter of the list
  QPushButton* Command9;           // 全部
  widgets::FlexGrid* ListView3;    // 編號, 姓名, 筆數; several rows can be selected
  QPushButton *Command6, *Command4;
  widgets::PageView* view;
  widgets::ReportPage* Picture1;
  widgets::FlexGrid* VSFlexGrid1;
  std::array<QRadioButton*, 2> Option1{};  // 一星期, 區間
  QLineEdit *Text1, *Text2;
  QPushButton *Command7, *Command8, *Command2, *Command3, *Command5, *Command1;
  widgets::CalendarPicker* calendar;

  // The customer part of proposed file names.
  QString PictureFileCustomer;
  // The save dialog: the chosen path, empty on Cancel. Tests replace it.
  std::function<QString(const QString& proposed)> saveDialog;
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder.
  QString pdfPath;

  void LoadLedgerCustomers();
  // Renders ReportCustomerCode (a customer login: always its own code). A party not
  // found shows "沒有資料!" unless a batch asks for quiet; the result says whether it was.
  bool RenderLedgerStatement(bool quiet = false);
  void listClicked(int row);
  void query();
  Status PrintPage();
  Status BatchPrint();
  Status SavePage();
  Status BatchSave();
  const LedgerStatement& shown() const { return statement_; }

 private:
  std::unique_ptr<QPrinter> printer(const QString& party) const;
  QString partyCode() const;
  std::vector<int> selectedRows() const;
  void showStatement();
  // Says that the from date is after the to date, when it is; true then.
  bool tellReversedRange();
  QString proposedName() const;

  db::Database& main_;
  const LoginState& login_;
  const QString& dataDir_;
  ReportParameters report_;  // the screen's own, from its caller
  QDate today_;
  std::vector<LedgerParty> parties_;
  LedgerStatement statement_;
};

}  // namespace tovak::statements::ui
