#pragma once
#include <QLabel>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <memory>

#include "statements/SummaryPortrait.h"
#include "statements/ui/CustomerListScreen.h"
#include "statements/ui/StatementPageParts.h"

class QCheckBox;
class QLineEdit;
class QScrollBar;

namespace tovak::statements::ui {

// What sets one summary screen apart from the other, its page aside.
struct SummaryScreenLook {
  const char* name;     // the object name
  int widthTwips;       // the screen's width
  const char* pdfName;  // the print file's stem when no printer is set up
  QSize pageTwips;      // the sheet
  int viewWidthTwips;   // the page frame's width
  bool landscape;       // printed across the sheet
  bool mergeRedraws;    // 二星全車合併 redraws the page at once
};

// Where the page's heading labels stand, in twips.
struct SummaryHeadingPlaces {
  QRect title, logo, name, period, numbers, drawDate, printTime, correction, page, note;
};

// What the screen keeps of the page model just laid out.
struct SummaryPageFacts {
  bool customerFound = false;
  bool hasRows = false;   // SummaryHasRows
  QString pageNumber;     // ReportPageNumber
  bool lastPage = false;  // the settlement grids stand on it
};

// The body both statement summary screens share besides the customer list, the game switch
// and the batches: the period list, the page box, the page options, and printing or saving the
// page shown; a batch takes every printed page of every chosen customer. Each screen builds,
// lays out and fills its own page.
class SummaryScreen : public CustomerListScreen {
 public:
  ~SummaryScreen() override;

  QLineEdit* Text1;                               // page box
  QScrollBar* VScroll1;                           // page spin: page = -value
  QLabel* Label11;                                // 總頁數:
  QLabel* Label12;                                // first and last bet page of the page shown
  std::array<QCheckBox*, 7> Check;                // Check1..Check7 at 0..6
  std::array<QLineEdit*, 10> Text6;               // 帳款調整 percentages
  std::array<QLabel*, 7> Label4;                  // winning numbers on the screen
  QPushButton* Command1;                          // 離開(&X)
  QPushButton* Command3;                          // 列印本頁(&4)
  QPushButton* Command5;                          // 存為圖檔(&S)
  std::array<widgets::FlexGrid*, 6> VSFlexGrid1;  // the page's grids (the landscape page has no element 1)
  QLabel* Label5;                                 // 姓名
  QLabel* Label8;                                 // 開獎日期
  QLabel* Label9;                                 // 頁:n/t
  QLabel* Label10;                                // 號碼
  QLabel* Label15;                                // 帳款調整 note

  const SummaryPagePlan& plan() const { return plan_; }

  void pickPeriod(const QString& text);
  Status PrintPage();
  Status SavePage();

 protected:
  // `currentGame` gets the game the screen renders.
  SummaryScreen(db::Database& main, const LoginState& login, const QString& dataDir, GameKind& currentGame,
                const ReportParameters& report, QWidget* parent, const SummaryScreenLook& look);
  // The controls, the page and the opening on the caller's game, period and customer; the
  // screen's constructor calls it, once its page can be built.
  void build();
  // The page's labels and grids on Picture1.
  virtual void buildPage() = 0;
  // The heading labels of the page, the print time and the 帳款調整 note hidden.
  void buildHeading(const SummaryHeadingPlaces& at);
  // The settlement grids VSFlexGrid1[2..5]: amounts, 今日應收, 前期未收, 合計應收.
  void buildSettlementGrids();
  // The heading labels as designed: nothing of a customer shown before.
  void clearHeading();
  // The model's heading onto the page; its page labels beside it when it has them.
  template <class Model>
  void showHeading(const Model& m) {
    setFittedText(Label5, m.nameLabel, Image1);
    Label8->setText(m.drawDateLabel);
    Label10->setText(m.numbersLabel);
    for (int i = 0; i < 7; ++i) Label4[size_t(i)]->setText(m.balls[size_t(i)]);
    if (!m.pageLabel.isEmpty()) {
      Label9->setText(m.pageLabel);
      Label11->setText(m.totalPagesLabel);
      Label12->setText(m.rangeLabel);
    }
    headLaterSheets();
  }
  // A page that runs onto further sheets says on each whose it is: the name, the draw, the page.
  void headLaterSheets();
  // The page model for the source and request, kept for applyShown.
  virtual SummaryPageFacts layOut(const SummarySource& source, const SummaryRequest& request) = 0;
  // The kept model onto the page.
  virtual void applyShown() = 0;
  void resizeEvent(QResizeEvent* event) override;

  SummaryPagePlan plan_;

 private:
  void buildPageView();
  void buildPageControls();
  void buildBottomBar();
  void connectControls();
  void openOnCallersChoice();
  // The ten newest draws of the game.
  bool loadPeriods() override;
  void loadCustomers() override { LoadSummaryCustomers(); }
  // False after a failed read, told in words, with the list as it was.
  bool LoadSummaryCustomers();
  // Printed page 1 of the customer, laid out afresh.
  void showPicked() override;
  void showSwitched() override { render(true); }
  std::unique_ptr<QPrinter> printer(const QString& party) override;
  void eachSelectedPage(const std::function<Status(const QString& customer, int page)>& step,
                        QStringList& failed) override;
  QString batchDialogName(const QString& current) const override;
  QString batchPageName(const QString& customer, int page) const override;
  // The page for the report parameters and the controls; relayout lays the customer's pages
  // out afresh. Whether the customer was found; else, what stopped the render (shown outside
  // a batch).
  bool render(bool relayout);
  void setPageQuietly(int page);

  GameKind& currentGame_;
  const SummaryScreenLook look_;
  SummaryPageFacts facts_;
  QString stopped_;
  bool readFailed_ = false;  // the last render stopped at a failed read: the page shown stays
  bool quiet_ = false;
};

}  // namespace tovak::statements::ui
