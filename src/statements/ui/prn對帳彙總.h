#pragma once
#include <QDialog>

#include <array>
#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "core/Result.h"
#include "statements/SummaryLandscape.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace tovak::widgets {
class DataCombo;
class FlexGrid;
class PageView;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// "對帳彙總": one customer's bets of one draw, a table row per bet page, on A4 landscape
// pages, browsed by printed page, printed or saved singly or for every page of every chosen
// customer.
class prn對帳彙總 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  prn對帳彙總(app::AppContext& ctx, QWidget* parent = nullptr);
  ~prn對帳彙總() override;

  widgets::FlexGrid* VSFlexGrid7;    // customer list
  widgets::DataCombo* DataCombo1;    // group
  QPushButton* Command2;             // 全部
  std::array<QRadioButton*, 4> Option1;  // game switch
  widgets::DataCombo* DataCombo2;    // period list
  QLineEdit* Text1;                  // page box
  QScrollBar* VScroll1;              // page spin: page = -value
  QLabel* Label11;                   // 總頁數:
  QLabel* Label12;                   // first and last bet page of the page shown
  std::array<QCheckBox*, 7> Check;   // Check1..Check7 at 0..6
  std::array<QLineEdit*, 10> Text6;  // 帳款調整 percentages
  std::array<QLabel*, 7> Label4;     // winning numbers on the screen
  QPushButton* Command1;             // 離開(&X)
  QPushButton* Command3;             // 列印本頁(&4)
  QPushButton* Command4;             // 批次列印(&A)
  QPushButton* Command5;             // 存為圖檔(&S)
  QPushButton* Command6;             // 批次存圖(&P)
  widgets::PageView* view;
  widgets::ReportPage* Picture1;
  std::array<widgets::FlexGrid*, 6> VSFlexGrid1;  // the page's grids; no element 1
  QLabel* Label2;   // 列印時間
  QLabel* Label5;   // 姓名
  QLabel* Label7;   // 期別
  QLabel* Label8;   // 開獎日期
  QLabel* Label9;   // 頁:n/t
  QLabel* Label10;  // 號碼
  QLabel* Label15;  // 帳款調整 note
  QLabel* Image1;   // the game's logo

  // The save dialog: the chosen path, empty on Cancel. Tests replace it.
  std::function<QString(const QString& proposed)> saveDialog;
  // Where prints go when no printer is set up.
  QString pdfPath;

  const LandscapePageModel& shown() const { return shown_; }
  const SummaryPagePlan& plan() const { return plan_; }
  int renders() const { return renders_; }

  // The customer pick of the list's current row.
  void pickCustomer();
  void switchGame(int index);
  void pickPeriod(const QString& text);
  Status PrintPage();
  Status BatchPrint();
  Status SavePage();
  Status BatchSave();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildPage();
  void showLogo();
  void loadGroups();
  void loadPeriods();
  void LoadSummaryCustomers();
  // RenderStatementSummaryLandscape: the page for the report parameters and the controls;
  // relayout lays the customer's pages out afresh.
  void render(bool relayout);
  void apply(const LandscapePageModel& m);
  void placeGrids();
  void setPageQuietly(int page);
  QString customerCode() const;
  GameKind game() const;
  QString rowCode(int row) const;
  std::unique_ptr<QPrinter> printer();
  // Every printed page of every selected customer, page by page.
  Status eachSelectedPage(const std::function<Status(const QString& customer, int page)>& step,
                          QStringList& failed);

  app::AppContext& ctx_;
  SummaryPagePlan plan_;
  LandscapePageModel shown_;
  bool quiet_ = false;
  int renders_ = 0;
};

}  // namespace tovak::statements::ui
