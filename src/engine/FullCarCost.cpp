/*
 * Prices a full-car bet from the customer's rate, the amount and the number of pairs each number
 * forms. Customer and rules are read first, and a failure of either read ends the call. Without
 * rules, or for a bet led by an odd or even word, the stake is a plain product; otherwise each
 * number is priced against the rules and the costs and notes are combined.
 */
#include "core/GameKind.h"
#include "core/Numbers.h"
#include "engine/BetTextReading.h"
#include "engine/Costs.h"
#include "engine/Failures.h"
#include "engine/RiseRules.h"
#include "engine/Tallies.h"

namespace tovak::engine {

Result<FullCarStake> ComputeFullCarCost(db::Database& db, const AmountFormats& formats, const QString& customerName,
                                        const QString& game, const QString& /*period*/, const QString& drawDate,
                                        const QString& betText, float amount, int page) {
  const auto kind = gameFromName(game);
  if (!kind) return engineError(EngineFailure::OutOfRange);
  const int q = gameMaxNumber(*kind);
  // A number pairs with each of the others, so q = 49 gives 48 pairs.
  const int pairsPerNumber = q - 1;

  auto customer = readRuleCustomer(db, customerName, QStringLiteral("全車") + GameColumnSuffix(*kind));
  if (!customer) return customer.error();
  auto rules = readRiseRules(db, QStringLiteral("車漲"), drawDate, game);
  if (!rules) return rules.error();

  const int n = TallyBetNumbers(betText, q);
  const double rate = ThroughFormat(customer->price, formats.AmountFormatFiner);
  const double units = static_cast<double>(amount);

  // The per-number path would price a leading 單 or 雙 as one number, so such bets are priced by
  // their count. Rate 0.7, 3 numbers and amount 1 at q = 49 give 0.7 * 3 * 48 = 100.8.
  if (rules->empty() || betText.startsWith(QStringLiteral("單")) || betText.startsWith(QStringLiteral("雙")))
    return FullCarStake{Round(rate * n * Round(units * pairsPerNumber, 3), 3), {}};

  const CostTerms terms{units * pairsPerNumber, rate, /*fixedPrice=*/true,
                        /*trimRise=*/q == 49};
  const NumberCost total =
      costOfNumbers(splitPieces(QStringView(betText).chopped(qMin<qsizetype>(2, betText.size())), QLatin1Char(',')),
                    *rules, *customer, page, terms);
  return FullCarStake{total.cost, total.note};
}

}  // namespace tovak::engine
