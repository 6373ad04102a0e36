/*
 * Builds the inputs of the prize check rules in memory. RuleFixture ties a run context to a draw
 * and to rate rows it owns, which a test fills in before calling a rule, and makeBet supplies the
 * bet the rule works on.
 */
#pragma once
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/EngineState.h"
#include "prizecheck/RunTables.h"

namespace tovak::test {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// A run context over a made-up draw, with the customer's rate rows in hand; the rules
// that need no database run on it directly.
struct RuleFixture {
  engine::EngineState engine;
  prizecheck::PayoutRates payout;
  prizecheck::TaiRates tai;
  prizecheck::ReverseRates reverse;
  // Holds pointers to the members above, so a copied fixture would still read the rates of the one
  // it was copied from.
  prizecheck::RunContext ctx;

  RuleFixture(GameKind game, std::initializer_list<const char*> numbers, const char* special = "") {
    std::vector<QString> n;
    for (const char* x : numbers) n.push_back(u8(x));
    ctx.game = game;
    ctx.engine = &engine;
    ctx.draw = prizecheck::makeDrawValues(game, n, u8(special));
    ctx.payout = &payout;
    ctx.tai = &tai;
    ctx.reverse = &reverse;
    ctx.pricingLoaded = true;
  }
  // A 降倍 row of the draw date.
  void reduce(const char* numbers, std::array<double, 3> rates, std::array<double, 3> limits,
              std::array<bool, 3> flags = {}, const char* customers = ";K07,甲") {
    // Numbers are parsed as the rule expects them, and 其餘 in the text also sets otherNumbers.
    prizecheck::ReductionRule r;
    r.customers = u8(customers);
    r.rates = rates;
    r.limits = limits;
    r.columnFlags = flags;
    r.numbers = prizecheck::reductionNumbers(u8(numbers));
    r.otherNumbers = u8(numbers).contains(u8("其餘"));
    ctx.reductions.push_back(r);
  }
};

// Units and counts start at 0 instead of empty, since an empty cell is a case of its own that a
// test sets on purpose. The default customer matches the one reduce names.
inline prizecheck::BetRow makeBet(const char* kind, const char* text,
                                  std::initializer_list<std::pair<int, double>> units, const char* customer = "K07") {
  prizecheck::BetRow b;
  b.kind = u8(kind);
  b.text = u8(text);
  b.customerCode = u8(customer);
  b.mutual = false;
  for (auto& u : b.units) u = 0.0;
  for (auto& c : b.comboCounts) c = 0.0;
  for (auto [k, v] : units) b.units[static_cast<size_t>(k)] = v;
  return b;
}

}  // namespace tovak::test
