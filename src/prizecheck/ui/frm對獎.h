#pragma once
#include <QDate>
#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "widgets/ReportOpener.h"
#include "core/GameKind.h"
#include "core/LoginState.h"
#include "prizecheck/BetSheet.h"
#include "prizecheck/BetQueries.h"
#include "prizecheck/PrizeCheckRun.h"
#include "prizecheck/QueryRows.h"
#include "prizecheck/ScreenColours.h"
#include "prizecheck/StatementLaunch.h"
#include "widgets/ListView.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace tovak::db {
class Database;
}
namespace tovak::engine {
struct EngineState;
}
namespace tovak::widgets {
class BetTextCanvas;
class FlexGrid;
class CalendarPicker;
}  // namespace tovak::widgets

namespace tovak::prizecheck::ui {

// What the statement buttons open; the executable fills it. A missing entry opens nothing.
using StatementOpeners = std::map<Statement, widgets::ReportOpener>;

// The prize check screen: the draws of a game with their posted totals, the run of the
// prize check, the results per customer and the summary per party of a draw.
class frm對獎 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  // currentGame: the game the screen keeps between its openings.
  frm對獎(db::Database& main, const LoginState& login, GameKind& currentGame, engine::EngineState& engine,
          StatementOpeners openers = {}, QWidget* parent = nullptr);
  ~frm對獎() override;

  // Tests replace the run (a failure injected) and the clock of tab "代理".
  using Runner = std::function<PrizeCheckResult(const PrizeCheckInput&, const PrizeCheckProgress&)>;
  Runner runner;
  std::function<QDate()> today;

  QTabWidget* SSTab1;
  QWidget* Toolbar1;
  QGroupBox* Frame2;
  std::array<QRadioButton*, 4> Option1;
  QPushButton* Command9;
  QGroupBox* Frame5;
  std::array<QRadioButton*, 2> Option4;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QProgressBar* ProgressBar2;
  QPushButton* Command7;
  QPushButton* Command12;
  QPushButton* Command3;
  QPushButton* Command6;
  QPushButton* Command11;
  QPushButton* Command5;

  // Tab 0 "兌獎作業"
  widgets::FlexGrid* VSFlexGrid5;
  QLabel* Label9;
  std::array<QLabel*, 3> Label1;
  std::array<QLabel*, 7> Image1;
  QLabel* Label2;
  QTreeWidget* ListView1;
  QLabel* Label7;
  widgets::FlexGrid* VSFlexGrid6;
  QProgressBar* ProgressBar1;
  QPushButton* Command1;
  QPushButton* Command10;
  QGroupBox* Frame3;
  QGroupBox* Frame4;
  std::array<QRadioButton*, 3> Option2;
  QPushButton* Command8;

  // Tab 1 "下注查詢": the lists the launchers and the search read.
  widgets::FlexGrid* VSFlexGrid7;
  widgets::FlexGrid* VSFlexGrid11;
  QLineEdit* Text1;
  QLineEdit* Text2;
  QPushButton* Command2;
  widgets::FlexGrid* VSFlexGrid8;
  widgets::FlexGrid* VSFlexGrid9;   // page summary
  widgets::FlexGrid* VSFlexGrid10;  // period summary
  widgets::FlexGrid* VSFlexGrid2;   // the bet sheet

  // Tab 2 "匯總查詢"
  widgets::FlexGrid* DataGrid5;
  std::array<QLabel*, 7> Image2;
  QLabel* Label4;
  std::array<QLabel*, 2> Label3;
  widgets::FlexGrid* VSFlexGrid3;
  widgets::FlexGrid* VSFlexGrid4;
  widgets::FlexGrid* VSFlexGrid13;
  widgets::FlexGrid* VSFlexGrid14;

  // Tab 3 "代理"
  QLineEdit* Text3;
  QPushButton* Command4;
  widgets::FlexGrid* VSFlexGrid12;
  widgets::ListView* ListView10;   // agents
  widgets::ListView* ListView11;   // the pages of the agent computed last
  widgets::FlexGrid* VSFlexGrid1;  // the bet sheet

  // Event handlers.
  void Form_Load();
  void Option1_Click();
  void Option4_Click();
  void SSTab1_Click();
  void Command1_Click();
  void Command10_Click();
  void Command9_Click();
  void Command2_Click();
  void launch(Statement statement);
  void OnPeriodRowChosen(const Rows* known = nullptr);
  void OnResultCustomerChosen();
  void OnSummaryPeriodChosen();

  // Operations the handlers share.
  void RefreshPeriodLists();
  void LoadPeriodCustomers();
  void ShowDrawBalls();
  void ShowSummaryDrawBalls();
  // False after a failed read, told in words: the results and Label9 stay as they were.
  // known: the chosen draw's results as a run has just stored them, shown without a read.
  bool ShowAllCustomerResults(const Rows* known = nullptr);
  void FillSummaryTotals();
  void FormatSummaryGrid();
  void PaintPeriodGrid();
  void OnQueryPeriodChosen();
  void OnQueryCustomerChosen();
  void OnQueryPageChosen();
  // False after a failed read, told in words: the lists stay as they were.
  bool ListCustomerPages(const QString& code);
  void FillPageSummary(const QString& page);
  void FillCustomerPeriodSummary();
  void RenderBetSheetHits();
  // Sets the tooltip of VSFlexGrid2 for the grid row under the mouse.
  void ShowBetRowTooltip(int row);
  void OnAgentDrawChosen();
  void ComputeAgentMargins(const QString& agentCode, const QString& agentName);
  void ListView10_Click();
  void RenderAgentBetSheetHits();

  // The game of the draw last chosen on tab "代理".
  QString AgentDrawGame;

  GameKind game() const;
  bool lastTenOnly() const;
  // The period of the current row of VSFlexGrid5; empty with no row.
  QString chosenPeriod() const;
  bool checkRunning() const { return checkRunning_; }

 protected:
  void reject() override;

 private:
  void buildToolbar();
  void buildCheckTab(QWidget* tab);
  void buildQueryTab(QWidget* tab);
  void buildSummaryTab(QWidget* tab);
  void buildAgentTab(QWidget* tab);
  void showPeriodList(const Rows& periods);
  void showDrawList(const Rows& draws);
  // The draw list of the chosen game read again (a game switch or a date pick elsewhere
  // left another's), with no rows added.
  void showGameDrawList();
  void showCustomers(const Rows& customers);
  void showTakePercentages(const Rows& customers, int row);
  void runCheck(const QString& customerCode);
  void setRunControlsEnabled(bool on);
  // False after a failed read, told in words: the summary shown stays.
  bool loadSummary(const QString& period);
  // The pairing check's grids and count give way to the summary of another period or game.
  void hidePairingCheck();
  void showAgentDate();
  void showAgentDraws();
  void showSummary(widgets::FlexGrid* grid, const QuerySummary& summary, BgrColour highlight);
  void showSheet(widgets::FlexGrid* grid, widgets::BetTextCanvas& canvas, const BetSheet& sheet);
  void clearQueryLists();
  // A failed read of `what`, told in words.
  void tellReadFailure(const Error& e, const QString& what);
  // The share limits of the sheets into `in`; false after a failed read, told.
  bool shareLimits(SheetInput& in);
  SummaryChoice summaryChoice() const;

  db::Database& main_;
  const LoginState& login_;
  GameKind& currentGame_;
  engine::EngineState& engine_;
  StatementOpeners openers_;
  widgets::CalendarPicker* calendar_ = nullptr;
  Rows periods_;                         // the period list: VSFlexGrid5, DataGrid5
  Rows draws_;                           // the draw list: VSFlexGrid7
  Rows customers_;                       // the customer list: VSFlexGrid11
  QString queryPeriod_;                  // the draw whose customers VSFlexGrid11 lists
  QString queryCustomer_;                // the party whose pages VSFlexGrid8 lists
  Rows summary_;                         // the summary rows: VSFlexGrid4
  QString summaryPeriod_;                // the period summary_ holds
  std::optional<GameKind> summaryGame_;  // the game summary_ holds; none before the first read
  // The game and period whose results VSFlexGrid6 shows; none while it shows none.
  std::optional<std::pair<GameKind, QString>> resultsShown_;
  // The display setting is applied: the lists change length, the chosen draw's figures stay.
  bool listsOnly_ = false;
  CustomerPages pages_;             // the page list as read, before any display format
  std::vector<SheetBet> pageBets_;  // the page's bets as the page summary read them
  BetSheet querySheet_;             // the sheet VSFlexGrid2 shows, for its tooltip
  std::unique_ptr<widgets::BetTextCanvas> Picture5;
  std::unique_ptr<widgets::BetTextCanvas> Picture2;
  // The game of the period Label9 names.
  GameKind label9Game_ = GameKind::Jin539;
  bool checkRunning_ = false;
  bool pairingRunning_ = false;
};

}  // namespace tovak::prizecheck::ui
