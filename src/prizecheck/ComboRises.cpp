/*
 * Prices one bet against the combination rises that cover its customer and leaves the largest
 * value of each item in the run context. The maxima are cleared before the kind is tested, so a
 * bet that no rule fits does not keep the previous bet's values.
 */
#include "prizecheck/ComboRises.h"

#include "core/Numbers.h"
#include "engine/PriceRise.h"

namespace tovak::prizecheck {

bool listsCustomer(const RuleCustomerCover& customers, const QString& code) { return customers.covers(code); }

void CollectComboRises(RunContext& ctx, BetRow& bet) {
  ctx.ComboRiseMaxima.fill(0);
  bet.riseNote = QStringLiteral("");
  const bool linked = bet.kind == QStringLiteral("連柱碰");
  if (!linked && bet.kind != QStringLiteral("連碰") && bet.kind != QStringLiteral("柱碰")) return;
  for (const ComboRiseRule& rule : ctx.comboRises) {
    if (!listsCustomer(rule.customers, bet.customerCode)) continue;
    // A fresh copy each time: the engine rewrites what it is given.
    QString text = bet.text;
    // Changes the copy only; bet.text keeps its X.
    if (linked) text.replace(QLatin1Char('X'), QLatin1Char('-'));
    QString rise2 = rule.rise2.isEmpty() ? QStringLiteral("0") : rule.rise2;
    QString rise3 = rule.rise3.isEmpty() ? QStringLiteral("0") : rule.rise3;
    QString rise4 = rule.rise4.isEmpty() ? QStringLiteral("0") : rule.rise4;
    const QStringList items =
        engine::ComputeComboPriceRise(*ctx.engine, text, rule.numbers, rise2, rise3, rise4, ctx.draw.MaxBall)
            .split(QLatin1Char(','));
    // A result counts only when its first item reads 1; otherwise none of its items enter the
    // maxima.
    if (items.isEmpty() || items[0].trimmed() != QLatin1String("1")) continue;
    // Items are compared one by one, so the outcome can mix rules: "1,0,5" and "1,3,2" give 1, 3,
    // 5.
    for (qsizetype i = 0; i < 7 && i < items.size(); ++i)
      ctx.ComboRiseMaxima[static_cast<size_t>(i)] =
          std::max(ctx.ComboRiseMaxima[static_cast<size_t>(i)], NumericValue(items[i]));
  }
}

}  // namespace tovak::prizecheck
