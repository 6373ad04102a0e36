#include "prizecheck/rules/Rules.h"
#include "prizecheck/rules/StarSteps.h"

namespace tovak::prizecheck {
namespace {

using Column = std::vector<QString>;

// The bet's columns (split at "X"), each with its words expanded.
std::vector<Column> columnTable(const QString& text, int maxBall) {
  std::vector<Column> columns;
  if (text.isEmpty()) return columns;
  for (const QString& part : text.split(QLatin1Char('X'))) {
    Column c;
    for (const QString& item : part.split(QLatin1Char(',')))
      if (!expandWord(item, text, maxBall, c)) c.push_back(item);
    columns.push_back(std::move(c));
  }
  return columns;
}

struct ColumnHits {
  std::vector<std::int64_t> hits;     // per column
  std::vector<std::int64_t> special;  // per column
  std::int64_t total = 0;
  std::vector<Column> drawn;  // the drawn numbers of each column, in place order
};

ColumnHits tallyHits(const RunContext& ctx, const std::vector<Column>& columns, bool withSpecial) {
  ColumnHits h;
  for (const Column& c : columns) {
    std::int64_t hits = 0;
    std::int64_t special = 0;
    Column drawn;
    for (const QString& n : c) {
      if (ctx.draw.isDrawn(n)) {
        ++hits;
        drawn.push_back(n);
      }
      if (withSpecial && ctx.draw.isSpecial(n)) ++special;
    }
    h.hits.push_back(hits);
    h.special.push_back(special);
    h.drawn.push_back(std::move(drawn));
    h.total += hits;
  }
  return h;
}

// How many cross-column combinations of k columns the bet forms: the sum over every
// choice of k columns of the product of their sizes.
std::int64_t crossComboCount(const std::vector<Column>& columns, int k) {
  std::vector<std::int64_t> e(static_cast<size_t>(k) + 1, 0);
  e[0] = 1;
  for (const Column& c : columns)
    for (int j = k; j >= 1; --j)
      e[static_cast<size_t>(j)] += e[static_cast<size_t>(j) - 1] * static_cast<std::int64_t>(c.size());
  return e[static_cast<size_t>(k)];
}

// Winning combinations of k columns: column choices in order, then one drawn number of
// each chosen column, the first column outermost.
void crossWinners(const std::vector<Column>& drawn, int k, double amount, WinningTable& into) {
  const int n = static_cast<int>(drawn.size());
  if (n < k) return;
  std::vector<int> cols(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) cols[static_cast<size_t>(i)] = i;
  while (true) {
    std::vector<size_t> at(static_cast<size_t>(k), 0);
    bool empty = false;
    for (int c : cols) empty = empty || drawn[static_cast<size_t>(c)].empty();
    while (!empty) {
      QString text;
      for (int i = 0; i < k; ++i) {
        if (i) text += QLatin1Char(',');
        text += drawn[static_cast<size_t>(cols[static_cast<size_t>(i)])][at[static_cast<size_t>(i)]];
      }
      into.push_back({text, amount, false});
      int i = k - 1;
      while (i >= 0 && ++at[static_cast<size_t>(i)] == drawn[static_cast<size_t>(cols[static_cast<size_t>(i)])].size())
        at[static_cast<size_t>(i--)] = 0;
      if (i < 0) break;
    }
    int i = k - 1;
    while (i >= 0 && cols[static_cast<size_t>(i)] == n - k + i) --i;
    if (i < 0) return;
    ++cols[static_cast<size_t>(i)];
    for (int j = i + 1; j < k; ++j) cols[static_cast<size_t>(j)] = cols[static_cast<size_t>(j) - 1] + 1;
  }
}

// 天二 and 天三 of a column bet: the sky number from one column, the others from others.
void PayColumnSkyPrizes(RunContext& ctx, BetRow& bet, const ColumnHits& h) {
  const bool mutual = bet.mutual.value_or(false);  // an empty 互碰 counts as not set here
  const size_t c = h.hits.size();
  const auto& H = h.hits;
  const auto& S = h.special;
  std::int64_t pairs = 0;
  std::int64_t triples = 0;
  if (mutual) {
    for (size_t i = 0; i < c; ++i)
      for (size_t j = 0; j < c; ++j) {
        if (j == i) continue;
        pairs += S[i] * H[j];
        for (size_t l = j + 1; l < c; ++l)
          if (l != i) triples += S[i] * H[j] * H[l];
      }
  } else if (c > 0) {
    for (size_t i = 1; i < c; ++i) {
      pairs += H[i] * S[0];
      for (size_t j = i + 1; j < c; ++j) triples += S[0] * H[i] * H[j];
    }
  }
  payKind(ctx, bet, K天二, ctx.payout->天二, static_cast<double>(pairs));
  payKind(ctx, bet, K天三, ctx.payout->天三, static_cast<double>(triples));
}

}  // namespace

void CheckColumnComboBet(RunContext& ctx, BetRow& bet) {
  const std::vector<Column> columns = columnTable(bet.text, ctx.draw.MaxBall);
  const ColumnHits h = tallyHits(ctx, columns, ctx.draw.hasSpecial);
  bet.reducedHits = {0.0, 0.0, 0.0};

  WinningCombos combos;
  ReductionInputs in;
  in.size = static_cast<std::int64_t>(columns.size());
  for (int k = 0; k < 3; ++k) {
    if (!nonZero(bet.units[static_cast<size_t>(k)]) || h.total < k + 2) continue;
    in.comboCounts[static_cast<size_t>(k)] = static_cast<double>(crossComboCount(columns, k + 2));
    crossWinners(h.drawn, k + 2, starAmount(ctx, bet, k), combos.kinds[static_cast<size_t>(k)]);
  }
  ApplyRateReductions(ctx, bet, in, combos);

  ctx.BetWinTotal = 0;
  for (int k = 0; k < 3; ++k) PayStarKind(ctx, bet, k, h.total, combos);
  MarkReducedBet(bet, combos);
  PayColumnSkyPrizes(ctx, bet, h);
  bet.note = ctx.BetCheckNote;
}

void CheckLinkedColumnBet(RunContext& ctx, BetRow& bet) {
  const std::vector<Column> columns = columnTable(bet.text, ctx.draw.MaxBall);
  const ColumnHits h = tallyHits(ctx, columns, false);
  bet.reducedHits = {0.0, 0.0, 0.0};

  // Two places of the first list with one of the second, the second list outermost.
  const auto p = static_cast<std::int64_t>(columns.size() > 0 ? columns[0].size() : 0);
  const auto q = static_cast<std::int64_t>(columns.size() > 1 ? columns[1].size() : 0);
  const double full = orZero(ctx.payout->三星) * 100 * orZero(bet.units[K三星]);
  WinningCombos combos;
  WinningTable& table = combos.kinds[1];
  if (q > 0) {
    const Column& first = h.drawn[0];
    for (const QString& z : h.drawn[1])
      for (size_t x = 0; x + 1 < first.size(); ++x)
        for (size_t y = x + 1; y < first.size(); ++y)
          table.push_back({first[x] + QLatin1Char(',') + first[y] + QLatin1Char(',') + z, full, false});
  }
  ReductionInputs in;
  // NOLINTNEXTLINE(bugprone-integer-division): p * (p - 1) is even, the count of pairs is whole
  in.comboCounts[1] = static_cast<double>(p * (p - 1) / 2 * q);
  in.size = static_cast<std::int64_t>(columns.size());
  in.kindsWalked = {false, true, false};
  ApplyRateReductions(ctx, bet, in, combos);
  // This rule counts a combination as reduced only when its amount was lowered.
  for (WinningCombo& c : table) c.reduced = c.amount != full;

  ctx.BetWinTotal = 0;
  bet.hits[K二星] = 0;
  bet.amounts[K二星] = 0;
  PayStarKind(ctx, bet, 1, h.total, combos);
  bet.hits[K四星] = 0;
  bet.amounts[K四星] = 0;
  MarkReducedBet(bet, combos);
  bet.note = ctx.BetCheckNote;
}

}  // namespace tovak::prizecheck
