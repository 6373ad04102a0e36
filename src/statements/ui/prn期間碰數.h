#pragma once
#include <QDialog>

#include <array>
#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "core/Result.h"
#include "statements/PeriodCombinations.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace tovak::widgets {
class DataCombo;
class FlexGrid;
class PageView;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// "期間碰數查詢": one customer's combinations bet, hit and hit under a reduction for each
// draw of a range of periods, printed or saved for one customer or every chosen one.
class prn期間碰數 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  prn期間碰數(app::AppContext& ctx, QWidget* parent = nullptr);
  ~prn期間碰數() override;

  std::array<QRadioButton*, 4> Option1;  // game switch
  widgets::DataCombo* DataCombo1;        // group
  QPushButton* Command2;                 // 全部
  widgets::FlexGrid* VSFlexGrid7;        // customers of the range
  widgets::DataCombo* DataCombo2;        // start period
  widgets::DataCombo* DataCombo3;        // end period
  QPushButton* Command7;                 // 查詢(&3)
  QPushButton* Command3;                 // 列印本頁(&4)
  QPushButton* Command5;                 // 存為圖檔(&S)
  QPushButton* Command4;                 // 批次列印(&A)
  QPushButton* Command6;                 // 批次存圖(&P)
  QPushButton* Command1;                 // 離開(&X)
  QCheckBox* Check1;                     // 顯示單價
  QCheckBox* Check4;                     // 二星全車合併
  QCheckBox* Check5;                     // 顯示列印時間
  std::array<QLineEdit*, 10> Text6;      // 帳款調整 percentages
  widgets::PageView* view;
  widgets::ReportPage* Picture1;
  widgets::FlexGrid* DrawGrid;    // VSFlexGrid1(1)
  widgets::FlexGrid* AmountGrid;  // VSFlexGrid1(2)
  QLabel* Image1;   // the game's logo
  QLabel* Label2;   // 列印時間
  QLabel* Label3;   // 結束期別
  QLabel* Label5;   // 姓名
  QLabel* Label7;   // 期別
  QLabel* Label10;  // 開始期別

  // The save dialog: the chosen path, empty on Cancel. Tests replace it.
  std::function<QString(const QString& proposed)> saveDialog;
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder.
  QString pdfPath;

  const PeriodReportModel& shown() const { return shown_; }
  int renders() const { return renders_; }

  // A click on the customer list (and 查詢(&3)): the list's current row.
  void pickCustomer();
  void switchGame(int index);
  void LoadRangeCustomers();
  Status PrintPage();
  Status SavePage();
  Status BatchPrint();
  Status BatchSave();

 private:
  void buildPage();
  void showLogo();
  void loadGroups();
  void loadPeriods();
  // RenderPeriodCombinationReport; false when the customer is not found or cannot be read.
  bool render();
  void apply(const PeriodReportModel& m);
  void clearPage();
  QString customerCode() const;
  GameKind game() const;
  // Prints the whole page, on as many sheets as its height needs.
  std::unique_ptr<QPrinter> printer(const QString& party) const;
  // Renders every selected customer of the list in turn; names those that fail.
  void eachSelected(const std::function<Status()>& step, QStringList& failed);

  app::AppContext& ctx_;
  PeriodReportModel shown_;
  QString shownName_;  // the customer whose page is shown
  int renders_ = 0;
};

}  // namespace tovak::statements::ui
