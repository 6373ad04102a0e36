#pragma once
#include <QDate>

#include <array>
#include <functional>

#include "core/LoginState.h"
#include "db/Database.h"
#include "statements/WinLossLists.h"
#include "statements/ui/ReportDialog.h"

class QCheckBox;
class QPrinter;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tovak::widgets {
class CalendarPicker;
class DataCombo;
class FlexGrid;
class FormControls;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// The win/loss query: the chosen customers and their daily results over a period.
class frm期間輸贏查詢 : public ReportDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  frm期間輸贏查詢(db::Database& main, const LoginState& login, const QString& dataDir, QWidget* parent = nullptr,
                  QDate today = QDate::currentDate());

  void ReloadUnchosenList();
  void ReloadChosenList();
  // Moves the selected rows (or all) of the 未選 list (chosen = true) or the 已選 list.
  void moveCustomers(bool chosen, bool all);
  void build();
  void print();
  void saveWorkbook();
  // The save dialog; tests give a fixed answer (empty: cancelled).
  std::function<QString(const QString& proposed)> askSavePath;
  // The print dialog on the prepared printer, where a printer is set up; tests give a fixed
  // answer (false: cancelled).
  std::function<bool(QPrinter& printer)> askPrinter;
  // Where no printer is set up the print goes to a PDF file: this one when not empty, else
  // one named for the report and period in the documents folder.
  QString pdfPath;

  QLineEdit *Text1, *Text2;
  QPushButton *Command7, *Command8, *Command1, *Command2, *Command9, *Command11, *Command10, *Command6, *Command5,
      *Command4, *Command3, *Command15;
  widgets::DataCombo *DataCombo1, *DataCombo2;
  widgets::FlexGrid *VSFlexGrid1, *VSFlexGrid2, *VSFlexGrid3;
  QCheckBox* Check1;
  std::array<QRadioButton*, 5> Option2{};
  widgets::CalendarPicker* calendar;

 private:
  void buildRange(const widgets::FormControls& c);
  void buildCustomerLists(widgets::FormControls& c);
  void buildResults(const widgets::FormControls& c);
  void buildBottomBar(widgets::FormControls& c);
  void connectCommands();
  void openOnLastWeek();
  db::Database& main_;
  const LoginState& login_;
  const QString& dataDir_;
  QDate today_;
  CustomerList unchosen_, chosen_;
};

}  // namespace tovak::statements::ui
