/*
 * Turns a page's bets into six text rows, each a label and ten kind cells, plus the page totals.
 * BuildKindSummary adds up numbers in a table indexed by Row, then writes them out as text.
 * finishKindSummary reworks those rows for display; it runs last and once, because it can remove
 * the 單價 row.
 */
#include "statements/KindSummary.h"

#include "core/Numbers.h"

namespace tovak::statements {
namespace {

// The order must match RowLabels, and Stake must equal StakeRow in the header.
enum Row { Combos, Price, Stake, Hits, Reduced, Wins };
const QStringList RowLabels{"合計碰數", "單價", "下注金額", "中獎碰數", "降倍碰數", "中獎金額"};

}  // namespace

KindSummary BuildKindSummary(const std::vector<StatementBet>& bets, const UnitPrices& prices, const AmountFormats& f) {
  KindSummary s;
  std::array<std::array<double, KindCount>, 6> v{};
  for (const StatementBet& b : bets) {
    if (b.win) s.PageWinTotal = ThroughFormat(s.PageWinTotal + *b.win, f.AmountFormatFine);
    if (b.stake) s.PageStakeTotal = ThroughFormat(s.PageStakeTotal + *b.stake, f.AmountFormatFine);
    for (size_t k = 0; k < KindCount; ++k) {
      v[Price][k] = ThroughFormat(prices[k], f.AmountFormatFiner);
      if (b.combinations[k]) {
        v[Combos][k] = Round(v[Combos][k] + Round(*b.combinations[k], 2), 3);
        // Multiplies the combinations and price as given, not the rounded figures shown in the
        // other rows.
        v[Stake][k] = ThroughFormat(v[Stake][k] + *b.combinations[k] * prices[k], f.AmountFormatFine);
      }
      if (b.hits[k]) v[Hits][k] = Round(v[Hits][k] + Round(*b.hits[k], 2), 3);
      if (b.winAmounts[k]) v[Wins][k] = Round(v[Wins][k] + *b.winAmounts[k], 2);
      // Only the first three kinds carry reduced combinations; the others print 0.
      if (k < 3 && b.reduced[k]) v[Reduced][k] = ThroughFormat(v[Reduced][k] + *b.reduced[k], f.AmountFormat);
    }
  }
  for (int r = 0; r < 6; ++r) {
    QStringList row{RowLabels[r]};
    for (size_t k = 0; k < KindCount; ++k) {
      const double x = v[static_cast<size_t>(r)][k];
      if (bets.empty())
        row << QStringLiteral("0");
      else if (r == Price)
        row << FormatNumber(x, f.AmountFormatFiner);
      else if (r == Stake)
        row << FormatNumber(x, f.AmountFormatFine);
      else if (r == Reduced)
        row << (k < 3 ? FormatNumber(x, f.AmountFormat) : QStringLiteral("0"));
      else
        row << DecimalText(x);
    }
    s.rows.push_back(row);
  }
  // Adds the cells as printed, so the total agrees with the 下注金額 row.
  for (int k = 1; k <= KindCount; ++k) s.ListStakeTotal += NumericValue(s.rows[Stake][k]);
  return s;
}

void finishKindSummary(KindSummary& s, bool showUnitPrice, const AmountFormats& f) {
  const QString stakeFormat = f.AmountFormat == QLatin1String("0") ? f.AmountFormatFine : f.AmountFormat;
  // Must come before the erase, which moves 下注金額 from index 2 to 1.
  for (int k = 1; k <= KindCount; ++k) s.rows[Stake][k] = FormatNumber(NumericValue(s.rows[Stake][k]), stakeFormat);
  if (!showUnitPrice) s.rows.erase(s.rows.begin() + Price);
  for (QStringList& row : s.rows)
    for (int k = 1; k <= KindCount; ++k)
      if (NumericValue(row[k]) == 0) row[k].clear();
}

}  // namespace tovak::statements
