#include "core/GameKind.h"
#include "core/Numbers.h"
#include "engine/BetTextReading.h"
#include "engine/Costs.h"
#include "engine/Failures.h"
#include "engine/RiseRules.h"
#include "engine/Tallies.h"

namespace tovak::engine {

Result<SpecialNumberStake> ComputeSpecialNumberCost(db::Database& db, const AmountFormats& formats,
                                                    const QString& customerName, const QString& game,
                                                    const QString& /*period*/, const QString& drawDate,
                                                    const QString& betText, float amount, int page) {
  const auto kind = gameFromName(game);
  if (!kind) return engineError(EngineFailure::OutOfRange);
  // No special number is drawn: nothing to stake.
  if (!gameHasSpecialNumber(*kind)) return SpecialNumberStake{};

  auto customer = readRuleCustomer(db, customerName, QStringLiteral("特號") + GameColumnSuffix(*kind));
  if (!customer) return customer.error();
  auto rules = readRiseRules(db, QStringLiteral("特別號漲"), drawDate, game);
  if (!rules) return rules.error();

  const double units = static_cast<double>(amount);
  SpecialNumberStake out;
  out.SpecialNumberComboTotal = TallyBetNumbers(betText, 49) * Round(units, 3);
  const double rate = ThroughFormat(customer->price, formats.AmountFormatFiner);

  const double plain = Round(out.SpecialNumberComboTotal * rate, 3);
  if (rules->empty()) {
    out.stake = plain;
    return out;
  }

  const CostTerms terms{units, rate, /*fixedPrice=*/false, /*trimRise=*/true};
  // A word stands for every number it covers, each priced with its own rises.
  const NumberCost total = costOfNumbers(TalliedBetNumbers(betText, 49), *rules, *customer, page, terms);
  // Where no rule raised any of the numbers, the rules of other parties change nothing: the
  // per-number rounding would otherwise take cents off the plain stake.
  out.stake = total.note.isEmpty() ? plain : total.cost;
  out.SpecialNumberRiseNote = total.note;
  return out;
}

}  // namespace tovak::engine
