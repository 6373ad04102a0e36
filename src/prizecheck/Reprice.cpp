/*
 * Works out a bet's stake again from its counts, unit prices and rises, then has the rule of its
 * kind find the win. The steps share ctx: RepriceAndCheckBet sets stakeTerms, BetStake and a zero
 * BetWinTotal before dispatch, and takes the win from BetWinTotal afterwards. UnitPrices and
 * ComboRiseMaxima must already be those of the bet. stakeWithout reads the same stakeTerms, so its
 * answer belongs to the bet priced last.
 */
#include "prizecheck/Reprice.h"

#include "core/Numbers.h"
#include "prizecheck/rules/Rules.h"

namespace tovak::prizecheck {
namespace {

struct StakeTerm {
  int kind;   // 碰數 and units column
  int price;  // entry of UnitPrices
};
// The order in which the terms are added up.
constexpr std::array<StakeTerm, KindCount> kStakeTerms{{{K二星, 0},
                                                        {K三星, 1},
                                                        {K四星, 2},
                                                        {K特別號, 3},
                                                        {K全車, 4},
                                                        {K天二, 5},
                                                        {K天三, 6},
                                                        {K台號, 7},
                                                        {K台三, 8},
                                                        {K反轉, 9}}};

// Terms of the same kind order, with one left out (or none when skip is KindCount).
double sumTerms(const RunContext& ctx, int skip) {
  // Doubles added in another order can differ in the last digits, so both callers go through the
  // one table.
  double stake = 0;
  for (const StakeTerm& t : kStakeTerms)
    if (t.kind != skip) stake = ctx.stakeTerms[static_cast<size_t>(t.kind)] + stake;
  return stake;
}

QString riseNote(const RunContext& ctx, const BetRow& bet) {
  const auto& m = ctx.ComboRiseMaxima;
  bool risen = false;
  // Only maxima 1 to 3 decide whether there is a note; 4 to 6 merely appear in it.
  for (int k = 0; k < 3; ++k)
    risen = risen || (orZero(bet.comboCounts[static_cast<size_t>(k)]) != 0 && m[static_cast<size_t>(k) + 1] != 0);
  if (!risen) return QStringLiteral("");
  QStringList parts;
  for (int item = 1; item <= 6; ++item) {
    // Items 4 to 6 use the three units columns a second time: item 5 takes units[1] with maximum
    // 5. With 2 units and a maximum of 0.5 the part is 1.
    const Num& units = bet.units[static_cast<size_t>((item - 1) % 3)];
    if (!units) return QStringLiteral("");  // a units column the note needs is empty
    parts << DecimalText(Round(*units * m[static_cast<size_t>(item)], 3));
  }
  return parts.join(QLatin1Char(','));
}

Stop dispatch(RunContext& ctx, BetRow& bet) {
  const QString& k = bet.kind;
  if (k == QStringLiteral("連碰") || k == QStringLiteral("天連碰") || k == QStringLiteral("特號"))
    CheckComboBet(ctx, bet);
  else if (k == QStringLiteral("台號"))
    CheckTaiNumberBet(ctx, bet);
  else if (k == QStringLiteral("特尾"))
    return CheckTailThreeBet(ctx, bet);
  else if (k == QStringLiteral("柱碰") || k == QStringLiteral("天柱碰"))
    CheckColumnComboBet(ctx, bet);
  else if (k == QStringLiteral("連柱碰"))
    CheckLinkedColumnBet(ctx, bet);
  else if (k == QStringLiteral("全車"))
    CheckFullCarBet(ctx, bet);
  else if (k == QStringLiteral("反轉"))
    CheckReverseBet(ctx, bet);
  // A kind not named above also ends here, with the win still at the 0 set before the call.
  return std::nullopt;
}

}  // namespace

double stakeWithout(const RunContext& ctx, int kind) { return sumTerms(ctx, kind); }

Stop RepriceAndCheckBet(RunContext& ctx, BetRow& bet) {
  for (const StakeTerm& t : kStakeTerms) {
    const auto k = static_cast<size_t>(t.kind);
    const Num& count = bet.comboCounts[k];
    double term = 0;
    // A term one of whose cells is empty adds nothing.
    if (count && (t.kind > K四星 || bet.units[k])) {
      // With a count of 10, a price of 80, 2 units and a maximum of 1.5, the term is 800 + 3 =
      // 803. Kinds after K四星 have no rise part, and their units cell is not looked at.
      term = *count * ctx.UnitPrices[static_cast<size_t>(t.price)];
      if (t.kind <= K四星) term += *bet.units[k] * ctx.ComboRiseMaxima[k + 1];
    }
    ctx.stakeTerms[k] = Round(term, 3);
  }
  ctx.BetStake = sumTerms(ctx, KindCount);
  bet.riseNote = riseNote(ctx, bet);
  // The bet gets the formatted stake, while ctx.BetStake keeps the plain sum.
  bet.stake = ThroughFormat(ctx.BetStake, ctx.formats.AmountFormatFine);
  // One ctx serves every bet of a run, so without this a bet that wins nothing would take over the
  // win of the bet before it.
  ctx.BetWinTotal = 0;
  bet.carRise = QStringLiteral("");
  // On a stop the stake and the rise note are already changed but the win is not, so the caller
  // must not store the bet.
  if (auto stop = dispatch(ctx, bet)) return stop;
  bet.win = ctx.BetWinTotal;
  return std::nullopt;
}

}  // namespace tovak::prizecheck
