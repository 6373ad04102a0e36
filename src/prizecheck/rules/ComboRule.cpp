/*
 * Checks a bet made of one list of numbers: it expands the list, compares it with the draw and
 * pays the star, special-number and sky kinds. The winning combinations are first listed at full
 * amount, then lowered by the reduction rows, and only then summed, so these steps must stay in
 * this order. The payments add to ctx.BetWinTotal, which is not cleared here, and the star notes
 * gather in ctx.BetCheckNote until they are copied to the row at the end. The list expansion also
 * serves the full car rule.
 */
#include "core/Numbers.h"
#include "engine/Costs.h"
#include "prizecheck/Reprice.h"
#include "prizecheck/rules/Rules.h"
#include "prizecheck/rules/StarSteps.h"

namespace tovak::prizecheck {
namespace {

// Every choice of k entries of the list, in lexicographic order of their positions.
void listCombinations(const std::vector<QString>& hits, int k, double amount, WinningTable& into) {
  // Fewer hits than k leave the table untouched. With three hits and k = 2 the positions run 0,1
  // then 0,2 then 1,2.
  const int n = static_cast<int>(hits.size());
  if (n < k) return;
  std::vector<int> pos(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) pos[static_cast<size_t>(i)] = i;
  while (true) {
    QString text;
    for (int i = 0; i < k; ++i) {
      if (i) text += QLatin1Char(',');
      text += hits[static_cast<size_t>(pos[static_cast<size_t>(i)])];
    }
    into.push_back({text, amount, false});
    // Finds the rightmost position that can still move; position i can go no higher than n - k +
    // i. For n = 3, k = 2, after 0,2 the last place is at its limit 2, so the first moves to 1 and
    // the one behind it restarts at 2. When none can move, the listing is complete.
    int i = k - 1;
    while (i >= 0 && pos[static_cast<size_t>(i)] == n - k + i) --i;
    if (i < 0) return;
    ++pos[static_cast<size_t>(i)];
    for (int j = i + 1; j < k; ++j) pos[static_cast<size_t>(j)] = pos[static_cast<size_t>(j) - 1] + 1;
  }
}

// The special-number part: the stake of the 特別號 units replaces their term (the
// other kinds keep theirs), then the win.
void PaySpecialNumber(RunContext& ctx, BetRow& bet, bool specialHit) {
  const Num units = bet.units[K特別號];
  if (nonZero(units)) {
    auto cost = engine::ComputeSpecialNumberCost(*ctx.db, ctx.formats, bet.customerName, gameName(ctx.game), ctx.period,
                                                 ctx.drawDate, bet.text, static_cast<float>(*units),
                                                 static_cast<int>(orZero(bet.page)));
    // Without a cost result the row keeps its stake and rise note.
    if (cost) {
      bet.stake = stakeWithout(ctx, K特別號) + cost->stake;
      bet.riseNote = cost->SpecialNumberRiseNote;
    }
  }
  payKind(ctx, bet, K特別號, ctx.payout->特號, nonZero(units) && ctx.draw.hasSpecial && specialHit ? 1 : 0);
}

void PaySkyPrizes(RunContext& ctx, BetRow& bet, const std::vector<QString>& numbers) {
  // An empty 互碰 counts as set here.
  const bool mutual = !bet.mutual || *bet.mutual;
  // When 互碰 is set or empty, the special number may stand anywhere in the list and all entries are
  // tested as hits. Otherwise only the first entry can be the sky number, so counting starts at
  // the second.
  std::int64_t skyHits = 0;
  for (size_t i = mutual ? 0 : 1; i < numbers.size(); ++i)
    if (ctx.draw.isDrawn(numbers[i])) ++skyHits;
  bool skyFound = false;
  if (ctx.draw.hasSpecial) {
    if (mutual) {
      for (const QString& n : numbers) skyFound = skyFound || n == ctx.draw.DrawSpecialNumber;
    } else {
      skyFound = !numbers.empty() && numbers.front() == ctx.draw.DrawSpecialNumber;
    }
  }
  const auto h = static_cast<double>(skyHits);
  payKind(ctx, bet, K天二, ctx.payout->天二, skyFound ? h : 0);
  // 天三 joins the sky number with two hits: 3 hits give 3 pairs, and 1 hit gives 0.
  payKind(ctx, bet, K天三, ctx.payout->天三, skyFound ? h * (h - 1) / 2 : 0);
}

}  // namespace

std::vector<QString> betNumberList(const QString& text, int maxBall, bool skipCar) {
  std::vector<QString> list;
  // Splitting an empty text would yield one empty item, which would then count as a number.
  if (text.isEmpty()) return list;
  for (const QString& item : text.split(QLatin1Char(','))) {
    if (expandWord(item, text, maxBall, list)) continue;
    if (skipCar && item == QStringLiteral("車")) continue;
    list.push_back(item);
  }
  return list;
}

void CheckComboBet(RunContext& ctx, BetRow& bet) {
  const std::vector<QString> numbers = betNumberList(bet.text, ctx.draw.MaxBall, false);
  // The tally only decides in PayStarKind whether a kind can win; the combinations themselves come
  // from hitList.
  std::int64_t hitTally = 0;
  bool specialHit = false;
  std::vector<QString> hitList;
  for (const QString& n : numbers) {
    for (const QString& d : ctx.draw.DrawNumbers)
      if (QStringView(d).trimmed() == n) ++hitTally;
    if (ctx.draw.hasSpecial && n == ctx.draw.DrawSpecialNumber) specialHit = true;
    if (ctx.draw.isDrawn(n)) hitList.push_back(n);
  }
  bet.reducedHits = {0.0, 0.0, 0.0};

  WinningCombos combos;
  for (int k = 0; k < 3; ++k)
    if (nonZero(bet.units[static_cast<size_t>(k)]))
      listCombinations(hitList, k + 2, starAmount(ctx, bet, k), combos.kinds[static_cast<size_t>(k)]);

  ReductionInputs in;
  const auto n = static_cast<double>(numbers.size());
  // Counted after the words are expanded: 5 numbers make 10 pairs, 10 triples and 5 fours. Working
  // in double keeps the divisions exact for fewer than two numbers as well as for long lists.
  in.comboCounts = {n * (n - 1) / 2, n * (n - 1) * (n - 2) / 6, n * (n - 1) * (n - 2) * (n - 3) / 24};
  // Counts the items as typed, so a word is one item however many numbers it expands to.
  in.size = bet.text.isEmpty() ? 0 : bet.text.count(QLatin1Char(',')) + 1;
  ApplyRateReductions(ctx, bet, in, combos);

  for (int k = 0; k < 3; ++k) PayStarKind(ctx, bet, k, hitTally, combos);
  // Reads the tallies that PayStarKind has just stored, so it must follow that loop.
  MarkReducedBet(bet, combos);
  PaySpecialNumber(ctx, bet, specialHit);
  PaySkyPrizes(ctx, bet, numbers);
  bet.note = ctx.BetCheckNote;
}

}  // namespace tovak::prizecheck
