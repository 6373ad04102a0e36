#pragma once
#include <QString>

#include <array>

#include "statements/ReportGrid.h"
#include "statements/SummaryPortrait.h"
#include "statements/SummarySettlement.h"

namespace tovak::statements {

// The landscape statement summary (對帳彙總表, landscape): one table row per bet page with
// the combinations bet and won per kind, scaled by the adjustment percentages; the draw's
// stake, wins and balance under the last printed page's table.

inline constexpr int LandscapeColumns = 21;  // 頁碼, then 支數/中獎 per kind, 全車 first
inline constexpr int LandscapeHeaderRows = 2;

// The kind (0-based, percentage order) of each column pair, 全車 first.
const std::array<int, SummaryKindCount>& landscapePairKinds();

// The draw's adjusted totals over every bet of the customer.
struct LandscapeTotals {
  double stake = 0;  // SummaryStakeTotal
  double wins = 0;   // SummaryWinTotal
};
// The stake of one bet: a 全車 bet its 下注金額 at the 全車 percentage; a bet with a rise note
// its 二星-四星 combinations at full price plus the rises at the percentage (a "特號" bet's
// rises join its 特別號 term instead); every other term at the percentage.
double landscapeBetStake(const SummaryBet& bet, const KindValues& prices, const KindValues& p);
LandscapeTotals ScanLandscapeBets(const std::vector<SummaryBet>& bets, const KindValues& prices, const KindValues& p);

struct LandscapePageModel {
  bool customerFound = false;
  QString nameLabel;             // "姓名:" + 姓名
  QString drawDateLabel;         // "開獎日期:" when the draw is missing
  QString numbersLabel;          // "開獎號碼:" when the draw is missing
  std::array<QString, 7> balls;  // "xx" where the draw has no number
  QString pageLabel;             // 頁:n/t
  QString totalPagesLabel;       // 總頁數:t
  QString rangeLabel;            // " first- last"
  QString pageNumber;            // the last bet row's page text
  bool hasRows = false;          // SummaryHasRows

  ReportGrid table;  // header rows 0-1, a row per bet page, the "支數" totals row
  std::array<bool, LandscapeColumns> hiddenCols{};

  bool lastPage = false;  // settlement shown
  SettlementGrids settlement;
  QString noteText;             // 帳款調整 note; empty when hidden
  QString amountDisplayFormat;  // "#,####" or "#,###.##"
};

// RenderStatementSummaryLandscape as a model: lays the customer's bet pages out when the
// request asks, then builds printed page Val(page box) and, on (or past) the last printed
// page, the settlement.
LandscapePageModel RenderStatementSummaryLandscape(const SummarySource& source, const SummaryRequest& request,
                                                   SummaryPagePlan& plan);

}  // namespace tovak::statements
