/*
 * Holds the steps the prize rules share for star bets: pricing a winning combination, lowering it
 * by the reduction rows, paying the kind and marking the row. A rule fills the WinningCombos
 * tables using starAmount, passes them through ApplyRateReductions, then calls PayStarKind for the
 * kinds it pays and MarkReducedBet last. The tables carry the amounts between these steps, while
 * wins and note texts build up in the run context. Kinds are numbered from 0 here, except in the
 * match test, which counts from 1.
 */
#include "prizecheck/rules/StarSteps.h"
#include <algorithm>

#include "core/Numbers.h"
#include "prizecheck/ComboRises.h"

namespace tovak::prizecheck {
namespace {
const std::array<QString, 3> kLabels{QStringLiteral("二 "), QStringLiteral("三 "), QStringLiteral("四 ")};
}  // namespace

bool 檢查降倍(const ReductionRule& rule, const QString& combo, const QString& customerCode, int kind) {
  // This range check protects the rates index below.
  if (kind < 1 || kind > 3) return false;
  if (!listsCustomer(rule.customers, customerCode)) return false;
  if (rule.rates[static_cast<size_t>(kind - 1)] == 0) return false;
  int matches = 0;
  for (const QString& n : combo.split(QLatin1Char(',')))
    if (rule.numbers.contains(n)) ++matches;
  // A combination of this kind has kind + 1 numbers. For 三星 (2) all 3 must be the rule's, or just
  // 2 when otherNumbers allows one from outside.
  const int required = rule.otherNumbers ? kind : kind + 1;
  return matches >= required;
}

void ApplyRateReductions(const RunContext& ctx, const BetRow& bet, const ReductionInputs& in, WinningCombos& combos) {
  for (const ReductionRule& rule : ctx.reductions) {
    if (!listsCustomer(rule.customers, bet.customerCode)) continue;
    for (size_t k = 0; k < 3; ++k) {
      if (!in.kindsWalked[k] || rule.rates[k] == 0 || !nonZero(bet.units[k])) continue;
      // The limit itself is not covered: with a limit of 10, four numbers (6 pairs) qualify but
      // five (10 pairs) do not. A column flag also covers the smallest bet, such as size 2 for 二星.
      const bool covered =
          in.comboCounts[k] < rule.limits[k] || (rule.columnFlags[k] && in.size == static_cast<std::int64_t>(k) + 2);
      if (!covered) continue;
      const double reducedAmount = *bet.units[k] * (rule.rates[k] * 100);
      for (WinningCombo& c : combos.kinds[k]) {
        if (!檢查降倍(rule, c.numbers, bet.customerCode, static_cast<int>(k) + 1)) continue;
        // The mark is set even if the amount is already at or below the reduced one. As amounts
        // only go down, several matching rows leave the lowest, whatever their order.
        c.reduced = true;
        if (c.amount > reducedAmount) c.amount = reducedAmount;
      }
    }
  }
}

void PayStarKind(RunContext& ctx, BetRow& bet, int kind, std::int64_t hitTally, WinningCombos& combos) {
  const auto k = static_cast<size_t>(kind);
  const Num units = bet.units[k];
  // Leaving here keeps the reduced hits and tally as they were; the rules zero the hits beforehand
  // and the tally starts at 0.
  if (!nonZero(units) || hitTally < kind + 2) {
    bet.hits[k] = 0;
    bet.amounts[k] = 0;
    return;
  }
  const WinningTable& table = combos.kinds[k];
  bet.hits[k] = static_cast<double>(table.size()) * *units;

  // Reduced amounts grouped by their exact value, in the order they first occur; the
  // note has room for five.
  struct Group {
    double amount;
    double combos;
  };
  std::vector<Group> groups;
  double& reducedTally = combos.reducedTally[k];
  reducedTally = 0;
  double sum = 0;
  for (const WinningCombo& c : table) {
    sum += c.amount;
    if (!c.reduced) continue;
    reducedTally += 1;
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.amount == c.amount; });
    if (g != groups.end())
      g->combos += 1;
    else if (groups.size() < 5)
      groups.push_back({c.amount, 1});
  }
  bet.amounts[k] = sum;
  ctx.BetWinTotal += sum;
  bet.reducedHits[k] = reducedTally * *units;
  if (*bet.reducedHits[k] == 0) return;
  // With 2 units and three combinations reduced to 10000, the item shows 5000 per unit and 2 × 3 =
  // 6 units. The division is sound because zero units returned above.
  for (const Group& g : groups)
    ctx.BetCheckNote += kLabels[k] + FormatNumber(g.amount / *units, QStringLiteral("0.00")) + QLatin1Char(',') +
                        DecimalText(Round(*units * g.combos, 3)) + QLatin1Char(',');
}

void MarkReducedBet(BetRow& bet, const WinningCombos& combos) {
  for (double t : combos.reducedTally)
    if (t != 0) {
      // Appended, so a rise text already there stays, and added once however many kinds were
      // reduced.
      bet.carRise += QStringLiteral("降 倍 ");
      return;
    }
}

void payKind(RunContext& ctx, BetRow& bet, int kind, const Num& rate, double count) {
  const auto k = static_cast<size_t>(kind);
  // For 2 units, a count of 3 and a rate of 50, hits become 6 and the amount 6 × 100 × 50 = 30000.
  bet.hits[k] = orZero(bet.units[k]) * count;
  const double amount = orZero(rate) * 100 * *bet.hits[k];
  ctx.BetWinTotal += amount;
  bet.amounts[k] = amount;
}

double starAmount(const RunContext& ctx, const BetRow& bet, int kind) {
  const PayoutRates& p = *ctx.payout;
  const double units = orZero(bet.units[static_cast<size_t>(kind)]);
  double rate = 0;
  if (kind == 0)
    rate = orZero(p.二星);
  else if (kind == 1)
    rate = orZero(p.三星);
  else {
    rate = orZero(p.四星);
    const Num& combos = bet.comboCounts[K四星];
    // The row's 四星 count per unit is what meets the threshold: 30 combinations at 2 units give 15.
    // The other rate then replaces the normal one instead of multiplying it.
    if (nonZero(p.四星超碰) && combos && units != 0 && *combos / units >= *p.四星超碰) rate = orZero(p.四星超碰倍數);
  }
  return rate * 100 * units;
}

bool expandWord(const QString& item, const QString& wholeText, int maxBall, std::vector<QString>& into) {
  int first = 1;
  int step = 1;
  // 全 keeps the start and step of 1.
  if (item == QStringLiteral("全")) {
  } else if (item == QStringLiteral("單")) {
    step = 2;
  } else if (item == QStringLiteral("雙")) {
    first = 2;
    step = 2;
  } else {
    // False tells the caller that the item is no word and that nothing was added, so it must
    // handle the item itself.
    return false;
  }
  for (int m = first; m <= maxBall; m += step) {
    // Padded to two digits to match typed numbers: "01,單" adds 03, 05 and so on, up to maxBall.
    const QString n = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    // Only the numbers typed nowhere in the bet.
    if (!wholeText.contains(n)) into.push_back(n);
  }
  return true;
}

QString signedNumberText(double x) { return SignedNumberText(x); }

}  // namespace tovak::prizecheck
