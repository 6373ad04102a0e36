#pragma once
#include <QString>

#include <array>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "prizecheck/BetSheet.h"
#include "prizecheck/QueryRows.h"

namespace tovak::prizecheck {

// One row of the page list of tab "下注查詢".
struct PageRow {
  QString label;                   // the page number padded with "0" to two characters
  QString stake;                   // summed 下注金額
  QString win;                     // summed 中獎金額
  QString balance;                 // stake - win for a 客戶, win - stake for any other 類型
  std::array<bool, 3> negative{};  // stake, win, balance below zero: shown in red
};

struct CustomerPages {
  std::vector<PageRow> rows;  // ascending pages
  QString ReportPageNumber;   // the label of the last page appended
};

// The customer's pages of a period and game; type is its 類型 in the customer list.
Result<CustomerPages> ListCustomerPages(db::Database& db, const QString& code, const QString& type,
                                        const QString& period, GameKind game);

// The page number a page label stands for: its leading digits as plain text ("03" gives "3").
QString pageNumberOfLabel(const QString& label);

// One customer's ten unit prices of a game (二星, 三星, 四星, 特別號, 全車, 天二, 天三, 台號,
// 特尾, 反轉樂) and its group list, read for the query tab alone. A customer without a
// row, or an empty price, reads 0 and an empty group.
struct CustomerRates {
  std::array<double, 10> UnitPrices{};
  QString BetCustomerGroup;
};
Result<CustomerRates> LoadCustomerRates(db::Database& db, const QString& code, GameKind game);

// The page or period summary grid: rows 1 to 5 (index 0 to 4), columns 0 to 11.
struct QuerySummary {
  std::array<std::array<QString, 12>, 5> cells;
  bool highlighted = false;  // cells (5,2) (5,4) (5,6) (5,8) coloured: only when bets were read
  double BetStake = 0;
  double BetWinTotal = 0;
  CustomerRates rates;         // read when bets were found
  std::vector<SheetBet> bets;  // the rows read, in 序號 order
};

struct SummaryChoice {
  QString code;  // the customer list's current 編號 and 類型
  QString type;
  QString period;
  GameKind game = GameKind::Jin539;
  AmountFormats formats;
};
// One page: page is a whole number as text ("01" and "1" alike).
Result<QuerySummary> FillPageSummary(db::Database& db, const SummaryChoice& c, const QString& page);
// All pages of the customer in the period.
Result<QuerySummary> FillCustomerPeriodSummary(db::Database& db, const SummaryChoice& c);

// The draw numbers of a game's draw on a date, for the sheet of tab "代理"; empty texts
// when there is no such draw.
struct SheetDraw {
  QStringList drawn;  // 號碼一 .. 號碼六
  QString special;
};
// The draw numbers of row `row` of rows read from 開獎號碼.
SheetDraw sheetDrawOf(const Rows& draws, int row);
Result<SheetDraw> readDrawOnDate(db::Database& db, const QString& game, const QString& date);
// The bets of one customer page of tab "代理", by 序號.
Result<std::vector<SheetBet>> readAgentPageBets(db::Database& db, const QString& date, const QString& game,
                                                const QString& customer, const QString& page);

// Agents (類型 "代理") by 編號.
Result<Rows> readAgents(db::Database& db);

struct AgentPage {
  QString customerCode;
  QString customerName;
  QString page;
  QString stake;
  QString margin;
};
struct AgentMargins {
  QString total = QStringLiteral("0");
  std::vector<AgentPage> pages;  // by customer 編號, then page
};
// The agent's margin over its customers' bets of a date and game: per bet the sum over the
// ten kinds of (customer price - agent price) x quantity, rounded to 3 decimals. A game
// that is none of the four reads no price and finds no bet.
Result<AgentMargins> ComputeAgentMargins(db::Database& db, const QString& agentCode, const QString& agentName,
                                         const QString& date, const QString& game);

// A plain listing of one agent-tab page: the grid's ten cells per bet, and the quantities
// and wins it adds up, starting at 0 on every call. 連柱碰 rows read as 連碰 rows.
struct AgentPageListing {
  std::vector<std::array<QString, SheetColumns>> rows;
  std::array<double, KindCount> comboTotals{};  // by BetRow kind
  double BetWinTotal = 0;
};
Result<AgentPageListing> ListAgentPageBets(db::Database& db, const QString& date, const QString& game,
                                           const QString& customer, const QString& page, const AmountFormats& formats);

}  // namespace tovak::prizecheck
