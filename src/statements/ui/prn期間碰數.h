#pragma once
#include <array>

#include "statements/PeriodCombinations.h"
#include "statements/ui/CustomerListScreen.h"

class QCheckBox;
class QLineEdit;

namespace tovak::statements::ui {

// "期間碰數查詢": one customer's combinations bet, hit and hit under a reduction for each
// draw of a range of periods, printed or saved for one customer or every chosen one.
class prn期間碰數 : public CustomerListScreen {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  prn期間碰數(db::Database& main, const LoginState& login, const QString& dataDir, const ReportParameters& report,
              QWidget* parent = nullptr);
  ~prn期間碰數() override;

  // DataCombo2 holds the start period.
  widgets::DataCombo* DataCombo3;    // end period
  QPushButton* Command7;             // 查詢(&3)
  QPushButton* Command3;             // 列印本頁(&4)
  QPushButton* Command5;             // 存為圖檔(&S)
  QPushButton* Command1;             // 離開(&X)
  QCheckBox* Check1;                 // 顯示單價
  QCheckBox* Check4;                 // 二星全車合併
  QCheckBox* Check5;                 // 顯示列印時間
  std::array<QLineEdit*, 10> Text6;  // 帳款調整 percentages
  widgets::FlexGrid* DrawGrid;       // VSFlexGrid1(1)
  widgets::FlexGrid* AmountGrid;     // VSFlexGrid1(2)
  QLabel* Label3;                    // 結束期別
  QLabel* Label5;                    // 姓名
  QLabel* Label10;                   // 開始期別

  const PeriodReportModel& shown() const { return shown_; }

  void LoadRangeCustomers();
  Status PrintPage();
  Status SavePage();

 private:
  void buildPage();
  // The 60 newest draws of the game in both period lists, their texts kept.
  bool loadPeriods() override;
  void loadCustomers() override { LoadRangeCustomers(); }
  void showPicked() override { render(); }
  // The first listed name stands until the render finds its customer.
  void showSwitched() override;
  // Opened for a party: its row chosen in the list and its page drawn.
  void showOpenedParty();
  // Prints the whole page, on as many sheets as its height needs.
  std::unique_ptr<QPrinter> printer(const QString& party) override;
  // One page a customer; names the customers that fail.
  void eachSelectedPage(const std::function<Status(const QString& customer, int page)>& step,
                        QStringList& failed) override;
  QString batchDialogName(const QString& current) const override;
  QString batchPageName(const QString& customer, int page) const override;
  // RenderPeriodCombinationReport; false when the customer is not found or cannot be read.
  bool render();
  void apply(const PeriodReportModel& m);
  void clearPage();

  PeriodReportModel shown_;
  QString shownName_;  // the customer whose page is shown
  QString stopped_;    // what stopped the last render
};

}  // namespace tovak::statements::ui
