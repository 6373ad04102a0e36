#pragma once
#include <QString>
#include <QStringList>

#include <vector>

#include "core/AmountFormats.h"
#include "statements/StatementBets.h"

namespace tovak::statements {

// The per-kind list of a statement page: a label and ten kind cells per row, in the rows
// 合計碰數, 單價, 下注金額, 中獎碰數, 降倍碰數, 中獎金額; and the page's totals.
struct KindSummary {
  std::vector<QStringList> rows;
  double PageStakeTotal = 0;  // stored stakes
  double PageWinTotal = 0;    // stored wins
  double ListStakeTotal = 0;  // the 下注金額 row: combinations at the customer's prices
};
inline constexpr int StakeRow = 2;
inline const QStringList KindHeaders{"項目", "二星", "三星", "四星", "全車", "特別號",
                                     "天二", "天三", "台號", "特尾", "反轉"};

// Every bet of the page, each row rounding or formatting its running values.
KindSummary BuildKindSummary(const std::vector<StatementBet>& bets, const UnitPrices& prices,
                             const AmountFormats& formats);

// The list as the sheet shows it: the 下注金額 row in the display form, the 單價 row only
// when asked for, cells that read 0 empty.
void finishKindSummary(KindSummary& summary, bool showUnitPrice, const AmountFormats& formats);

}  // namespace tovak::statements
