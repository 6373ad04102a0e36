/*
 * Settles two kinds that look at the whole number list instead of at combinations: the full car,
 * which earns more with each drawn number, and the reverse bet, which wins when no number is
 * drawn. Each writes hits and amount on the row, as zeros when nothing is won, and adds its win to
 * ctx.BetWinTotal.
 */
#include "engine/Costs.h"
#include "prizecheck/rules/Rules.h"
#include "prizecheck/rules/StarSteps.h"

namespace tovak::prizecheck {

void CheckFullCarBet(RunContext& ctx, BetRow& bet) {
  const double units = orZero(bet.units[K全車]);
  auto cost =
      engine::ComputeFullCarCost(*ctx.db, ctx.formats, bet.customerName, gameName(ctx.game), ctx.period, ctx.drawDate,
                                 bet.text, static_cast<float>(units), static_cast<int>(orZero(bet.page)));
  if (cost) {
    bet.stake = cost->stake;
    bet.carRise = cost->FullCarRiseNote;
  }
  // With 5 drawn numbers, 3 hits count as 3 × 4 = 12, and 2 units turn that into 24 on the row.
  std::int64_t hits = 0;
  for (const QString& n : betNumberList(bet.text, ctx.draw.MaxBall, true))
    if (ctx.draw.isDrawn(n)) ++hits;
  // A drawn number pairs with each of the other drawn numbers.
  hits *= static_cast<std::int64_t>(ctx.draw.DrawNumbers.size()) - 1;
  if (hits >= 1 && units != 0) {
    bet.hits[K全車] = units * static_cast<double>(hits);
    const double amount = orZero(ctx.payout->全車) * (*bet.hits[K全車] * 100);
    ctx.BetWinTotal += amount;
    bet.amounts[K全車] = amount;
  } else {
    bet.hits[K全車] = 0;
    bet.amounts[K全車] = 0;
  }
}

void CheckReverseBet(RunContext& ctx, BetRow& bet) {
  const QStringList numbers = bet.text.isEmpty() ? QStringList() : bet.text.split(QLatin1Char(','));
  int hits = 0;
  for (const QString& n : numbers) {
    if (ctx.draw.isDrawn(n)) ++hits;
    // The special number also spoils the bet; just whether the tally is zero matters later.
    if (ctx.draw.hasSpecial && n == ctx.draw.DrawSpecialNumber) ++hits;
  }
  const Num units = bet.units[K反轉];
  // Rates exist for 5 to 12 chosen numbers only.
  const qsizetype n = numbers.size();
  // Five numbers read rates[0] and twelve read rates[7]; outside that range the empty rate makes
  // the amount 0.
  const Num rate = n >= 5 && n <= 12 ? ctx.reverse->rates[static_cast<size_t>(n - 5)] : Num();
  payKind(ctx, bet, K反轉, rate, hits == 0 && nonZero(units) ? 1 : 0);
}

}  // namespace tovak::prizecheck
