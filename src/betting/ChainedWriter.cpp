// 連碰港號: one list of numbers as every pair, triple and quadruple, with its 特別號, 天二
// and 天三 parts.
#include "betting/CombinationFrame.h"
#include "engine/Costs.h"
#include "engine/Tallies.h"

namespace tovak::betting::frame {
namespace {

// The kinds priced per combination, the numbers each needs, in the order they are added.
struct ChainedKind {
  int box;
  int needs;
};
constexpr ChainedKind ChainedKinds[] = {
    {box::TwoStar, 2}, {box::ThreeStar, 3}, {box::FourStar, 4}, {box::SpecialNumber, 1}};

double amountSum(const WriterCall& c, std::initializer_list<int> boxes) {
  double sum = 0;
  for (int b : boxes) sum += c.amount(b);
  return sum;
}

}  // namespace

Status chainedChecks(const WriterCall& c) {
  if (auto s = checkTokenCount(c); !s) return s;
  const int n = engine::TallyBetNumbers(c.betText(), c.q);
  if (n == 0) return refusal("沒選取號碼,無法輸入!", "錯誤");
  if (amountSum(c, {box::TwoStar, box::ThreeStar, box::FourStar, box::SpecialNumber, box::SkyTwo, box::SkyThree}) == 0)
    return refusal("下注金額為0,無法輸入!", "錯誤");
  // In this order: the first kind short of numbers names itself.
  struct Need {
    int box, needs;
    const char* message;
  };
  static constexpr Need needs[] = {{box::TwoStar, 2, "選擇球數太少,二星無法組合"},
                                   {box::SkyTwo, 2, "選擇球數太少,天二無法組合"},
                                   {box::SkyThree, 3, "選擇球數太少,天三無法組合"},
                                   {box::ThreeStar, 3, "選擇球數太少,三星無法組合"},
                                   {box::FourStar, 4, "選擇球數太少,四星無法組合"}};
  for (const Need& k : needs)
    if (c.amount(k.box) != 0 && n < k.needs) return refusal(k.message, "錯誤");
  return {};
}

// A typed 互碰 mark is gone from the text by the time posting would show it, so the
// question never carries "互碰".
QString chainedQuestion(const WriterCall& c) {
  return QStringLiteral("--連碰輸入--\r\n") + c.betText() + QStringLiteral("\r\n") + amountLine(c.in.amounts) +
         QStringLiteral("\r\n");
}

Result<BetRowValues> chainedRow(const WriterCall& c, db::Database& db, const AmountFormats& formats) {
  const QString text = c.betText();
  const int n = engine::TallyBetNumbers(text, c.q);
  const double aS = c.amount(box::SpecialNumber), aT2 = c.amount(box::SkyTwo), aT3 = c.amount(box::SkyThree);

  BetRowFields r;
  ComboRise rise;
  if (aS != 0) {
    // The special-number cost replaces the 碰漲 step: no 碰漲 rise on such a bet.
    auto cost = engine::ComputeSpecialNumberCost(db, formats, c.side.name, gameName(c.side.game), c.side.period,
                                                 c.side.drawDate, text, static_cast<float>(aS), c.side.page);
    if (!cost) return cost.error();
    r.stake = Round(cost->stake, 4);
    r.riseNote = cost->SpecialNumberRiseNote;
  } else {
    rise = comboRiseStep(c, text, false);
    r.riseNote = rise.note;
  }

  for (const ChainedKind& k : ChainedKinds) {
    const double a = c.amount(k.box);
    r.units[static_cast<size_t>(k.box)] = a;
    if (a == 0 || n < k.needs) continue;
    auto tally = kindTally(c, k.box, text);
    if (!tally) return tally.error();
    const double total = Round(*tally * a, 4);
    r.totals[static_cast<size_t>(k.box)] = total;
    if (k.box == box::SpecialNumber) continue;  // priced by the special-number cost
    r.stake = addToStake(r.stake, c.price(k.box) * total, 3);
    r.stake = Round(r.stake + rise.charge(k.box, a), 4);
  }

  r.units[box::SkyTwo] = aT2;
  r.units[box::SkyThree] = aT3;
  if (aT2 != 0 || aT3 != 0) {
    r.mutual = c.in.text.contains(QLatin1Char('*'));
    struct Sky {
      int box, needs;
    };
    for (const Sky& k : {Sky{box::SkyTwo, 2}, Sky{box::SkyThree, 3}}) {
      if (n < k.needs) continue;
      QString typed = c.in.text;  // with its "*" for 互碰
      const auto tallyOf = k.box == box::SkyTwo ? &engine::TallySkyTwoCombinations : &engine::TallySkyThreeCombinations;
      const auto tally = tallyOf(typed, c.q).combinations;
      if (!tally) return tally.error();
      const double total = Round(static_cast<double>(*tally) * c.amount(k.box), 3);
      r.totals[static_cast<size_t>(k.box)] = total;
      r.stake = addToStake(r.stake, c.price(k.box) * total, 3);
    }
  }

  r.kind = aT2 != 0 || aT3 != 0 ? QStringLiteral("天連碰") : aS != 0 ? QStringLiteral("特號") : QStringLiteral("連碰");
  r.text = text;
  r.carNote = reductionMark(c);
  return betRow(c.side, r);
}

}  // namespace tovak::betting::frame
