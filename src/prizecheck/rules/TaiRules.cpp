/*
 * Settles the two kinds that compare endings with the draw: two-digit pairs, which can be drawn
 * several times, and a three-digit number with consolation wins for its neighbours. Both start the
 * row's note afresh and add an item for each win while they count, then write hits and amount. The
 * three-digit rule can also stop the run, and it does so before touching the row.
 */
#include "core/Numbers.h"
#include "prizecheck/rules/Rules.h"
#include "prizecheck/rules/StarSteps.h"

namespace tovak::prizecheck {
namespace {
QStringList items(const QString& text) { return text.isEmpty() ? QStringList() : text.split(QLatin1Char(',')); }
double rateAt(const std::array<Num, 100>& rates, double ending) {
  // An ending outside the table pays nothing instead of reading past the array.
  if (ending < 0 || ending > 99) return 0;
  return orZero(rates[static_cast<size_t>(ending)]);
}
}  // namespace

void CheckTaiNumberBet(RunContext& ctx, BetRow& bet) {
  bet.note = QStringLiteral("");
  const double units = orZero(bet.units[K台號]);
  const QString unitsText = signedNumberText(units);
  // Later shares of a number drawn again are a little smaller than the first.
  const double smaller = ctx.formats.AmountFormat == QStringLiteral("0") ? 100 : 1;
  int hits = 0;
  double sum = 0;
  for (const QString& ending : items(bet.text)) {
    int occurrences = 0;
    int doubles = 0;
    for (const QString& pair : ctx.draw.TaiPairs) {
      if (ending != pair) continue;
      const double rate = ThroughFormat(rateAt(ctx.tai->rates, NumericValue(ending)), ctx.formats.AmountFormatFine);
      double portion = 0;
      bool pays = false;
      // The first match pays in full. With a rate of 70, two shares and a difference of 1, the
      // first gives 7000, the second 6999 and a third nothing.
      if (occurrences == 0) {
        pays = true;
        portion = rate * 100;
      } else if ((occurrences == 1 && ctx.sameNumberShares == 2) || (occurrences == 2 && ctx.sameNumberShares == 3)) {
        pays = true;
        portion = rate * 100 - smaller;
      }
      if (pays) {
        ++hits;
        sum += portion;
        bet.note += pair + QLatin1Char(' ') + DecimalText(portion) + QLatin1Char(',') + unitsText + QLatin1Char(',');
      }
      ++occurrences;
      // Only endings with equal digits, such as "33", count toward the limit. The test comes after
      // the payment, so the match that reaches the limit is still paid before the scan of this
      // ending ends.
      if (ending.size() >= 2 && ending[0] == ending[1] && ++doubles >= ctx.doubleLimit) {
        bet.note += pair + QStringLiteral("(2)");
        break;
      }
    }
  }
  if (hits >= 1 && units != 0) {
    bet.hits[K台號] = hits * units;
    // The sum is per unit and is rounded before the units multiply it; the total is assigned here,
    // not added to.
    ctx.BetWinTotal = units * Round(sum, 3);
    bet.amounts[K台號] = ctx.BetWinTotal;
  } else {
    bet.hits[K台號] = 0;
    bet.amounts[K台號] = 0;
  }
}

Stop CheckTailThreeBet(RunContext& ctx, BetRow& bet) {
  const std::vector<TaiThreeRow>* rows = nullptr;
  // A stop from loading goes straight back to the caller; otherwise rows points at the table.
  if (auto stop = loadTaiThreeTable(ctx, ctx.TaiThreeTableCode, &rows)) return stop;
  if (rows->empty()) return RunFailure{QStringLiteral("找不到台三賠率表"), QStringLiteral("訊息"), MessageIcon::Stop};
  const QString number = ctx.draw.TaiThreeNumber;
  const TaiThreeRow* row = nullptr;
  for (const TaiThreeRow& r : *rows)
    if (r.hundreds == number.left(1)) {
      row = &r;
      break;
    }
  if (!row) return RunFailure{QStringLiteral("找不到賠率表"), QStringLiteral("訊息"), MessageIcon::Exclamation};
  // The first digit picks the row and the last two the rate: 507 reads entry 7 of row "5".
  const double rate = rateAt(row->rates, NumericValue(number.mid(1, 2)));

  bet.note = QStringLiteral("");
  const double units = orZero(bet.units[K台三]);
  const QStringList numbers = items(bet.text);
  int exact = 0;
  for (const QString& n : numbers)
    if (n == number.trimmed()) {
      bet.note += n + QLatin1Char(' ') + DecimalText(rate * 100) + QLatin1Char(',') + signedNumberText(units) +
                  QLatin1Char(',');
      ++exact;
    }
  // The numbers one above and one below; 000 and 999 do not wrap.
  const double drawn = NumericValue(number);
  int neighbours = 0;
  for (const QString& n : numbers) {
    const double v = NumericValue(n);
    if (v == drawn + 1 || v == drawn - 1) {
      ++neighbours;
      // The count is a running one: at 2 units the first neighbour notes 2 and the second 4.
      bet.note += n + QStringLiteral("附獎,") + DecimalText(neighbours * units) + QLatin1Char(',');
    }
  }
  const double consolation = orZero(ctx.consolation[static_cast<size_t>(gameIndex(ctx.game))]);
  if (units != 0 && (exact >= 1 || neighbours >= 1)) {
    bet.hits[K台三] = (exact + neighbours) * units;
    // Exact hits pay the rate × 100, neighbours the game's flat consolation. With 2 units, one
    // exact hit at rate 500 and one neighbour at 1000, the win is 2 × (50000 + 1000) = 102000.
    bet.amounts[K台三] = units * (exact * rate * 100 + neighbours * consolation);
    ctx.BetWinTotal += *bet.amounts[K台三];
  } else {
    bet.hits[K台三] = 0;
    bet.amounts[K台三] = 0;
  }
  return std::nullopt;
}

}  // namespace tovak::prizecheck
