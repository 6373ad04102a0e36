#pragma once
#include <QString>

#include <array>
#include <cstdint>

#include "core/AmountFormats.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::statements {

// The settlement under a summary's last printed page, shared by both summaries.

// Amounts by the party's type: "客戶" and "代理" owe stake minus wins, every other type
// (the upper level) wins minus stake.
bool takesCustomerSign(const QString& partyType);

struct SettlementAmounts {
  double stake = 0;     // 下注金額
  double rise = 0;      // 漲價差額: stake less the stake at plain unit prices
  double wins = 0;      // 中獎金額
  double today = 0;     // 今日應收
  double previous = 0;  // 前期未收
  double total = 0;     // 合計應收
};
SettlementAmounts settleDraw(double stake, double baseStake, double wins, double previous, const QString& partyType);

// One shown amount: its cell text and text colour (&HBBGGRR).
struct MarkedCell {
  QString text;
  std::uint32_t colour = 0;
};
// The settlement grids' value cells: 下注金額, 漲價差額, 中獎金額, then 今日應收, 前期未收,
// 合計應收, written through AmountFormatFine and marked by sign (MarkSettlementSigns).
struct SettlementGrids {
  std::array<MarkedCell, 3> amounts;
  MarkedCell today;
  MarkedCell previous;
  MarkedCell total;
};
SettlementGrids FillSettlementGrids(const SettlementAmounts& a, const AmountFormats& formats);

// The colour of an amount cell: red below 0, else blue.
MarkedCell MarkAmount(const QString& text);
// A receivable: the colour as above, then "收:" or "付:" and the text through AmountFormat
// (the minus sign kept: "付:-350"); 0 keeps its text. A text already marked reads 0 and
// stays as it is.
MarkedCell MarkSettlementSign(const QString& text, const QString& amountFormat);

// "#,####" in the whole-number profile, else "#,###.##".
QString settlementDisplayFormat(const QString& amountFormat);

}  // namespace tovak::statements
