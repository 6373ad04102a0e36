#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "prizecheck/RunContext.h"

namespace tovak::prizecheck {

// One winning combination of a star kind.
struct WinningCombo {
  QString numbers;  // two-digit numbers joined by ","
  double amount = 0;
  bool reduced = false;
};
using WinningTable = std::vector<WinningCombo>;
// The 二星, 三星 and 四星 tables of one bet.
struct WinningCombos {
  std::array<WinningTable, 3> kinds;
  std::array<double, 3> reducedTally{};
};

// What a rule tells the reduction walk about the bet.
struct ReductionInputs {
  std::array<double, 3> comboCounts{};  // the bet's combinations of each kind
  std::int64_t size = 0;                // items of the text, or columns
  std::array<bool, 3> kindsWalked{true, true, true};
};

// The match test of one 降倍 row: the customer is listed, the kind (1 二星, 2 三星,
// 3 四星) has a rate, and enough of the combination's numbers are the rule's.
bool 檢查降倍(const ReductionRule& rule, const QString& combo, const QString& customerCode, int kind);

// Marks every winning combination a covering 降倍 row matches and lowers its amount
// to the row's rate when that is lower.
void ApplyRateReductions(const RunContext& ctx, const BetRow& bet, const ReductionInputs& in, WinningCombos& combos);

// Pays one star kind (0 二星, 1 三星, 2 四星): hits, amount, reduced hits and the
// note items of its reduced amounts.
void PayStarKind(RunContext& ctx, BetRow& bet, int kind, std::int64_t hitTally, WinningCombos& combos);

// "降 倍 " on 車漲 when any kind had a reduced combination.
void MarkReducedBet(BetRow& bet, const WinningCombos& combos);

// Pays a kind whose win is the units times a count at rate × 100 (0 when count is 0).
void payKind(RunContext& ctx, BetRow& bet, int kind, const Num& rate, double count);

// Full amount of one winning combination of a kind, 四星超碰 included.
double starAmount(const RunContext& ctx, const BetRow& bet, int kind);

// A bet word (全, 單, 雙) as the numbers of the game that the text holds nowhere.
bool expandWord(const QString& item, const QString& wholeText, int maxBall, std::vector<QString>& into);

// The bet's numbers with the words expanded (and the full car's "車" left out).
std::vector<QString> betNumberList(const QString& text, int maxBall, bool skipCar);

// Note texts: units with a sign position (" 2"), and the item of one amount.
QString signedNumberText(double x);

}  // namespace tovak::prizecheck
