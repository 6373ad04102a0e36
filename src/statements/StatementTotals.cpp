/*
 * Turns a kind summary and the previous balance into the statement's totals block, and works out
 * sheet counts and grid heights. ShowStatementTotals adds the list stakes in money units, formats
 * the figures, and passes the due and the total through withWord, which picks 收 or 付 from the sign
 * of the formatted text. The functions share no state.
 */
#include "statements/StatementTotals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Numbers.h"

namespace tovak::statements {
namespace {

Figure withWord(const QString& text, Ink inkWhenNotNegative) {
  if (NumericValue(text) < 0) return {text + QStringLiteral("付"), Ink::Red};
  return {text + QStringLiteral("收"), inkWhenNotNegative};
}

}  // namespace

// A full sheet is the last one: no empty sheet follows 20 or 40 bets (0 bets: one sheet).
int sheetCount(int bets) { return std::max(1, (bets + SheetLines - 1) / SheetLines); }

// Fractions are cut, so "2.9" asks for sheet 2. The upper clamp comes before the cast because
// converting a double beyond int's range is undefined.
int heldSheet(const QString& sheetText) {
  const double s = std::floor(NumericValue(sheetText));
  return s < 1 ? 1 : s > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(s);
}

StatementTotals ShowStatementTotals(const KindSummary& summary, const QString& title, const QString& previousText,
                                    const AmountFormats& f) {
  StatementTotals t;
  const QString& fmt = f.AmountFormat;
  t.riseDifference.text =
      SignedNumberText(NumericValue(FormatNumber(summary.PageStakeTotal - summary.ListStakeTotal, fmt)));
  qint64 listStakeSum = 0;
  for (int k = 1; k <= KindCount; ++k) listStakeSum += MoneyUnits(NumericValue(summary.rows[StakeRow][k]));
  const qint64 d = listStakeSum - MoneyUnits(summary.PageWinTotal);
  const bool upper = title == QStringLiteral("上組對帳單");
  t.stake.text = FormatNumber(MoneyFromUnits(listStakeSum), fmt);
  t.wins.text = FormatNumber(summary.PageWinTotal, fmt);
  const QString due = upper ? FormatNumber(MoneyFromUnits(MoneyUnits(summary.PageWinTotal) - listStakeSum), fmt)
                            : FormatNumber(summary.PageStakeTotal - summary.PageWinTotal, fmt);
  const Ink dueInk = upper ? (d > 0 ? Ink::Red : Ink::Blue) : (d > 0 ? Ink::Black : Ink::Red);
  // The total starts from the due as formatted, so it follows from the printed figure and not from
  // the unrounded amounts.
  const QString total = FormatNumber(NumericValue(due) + NumericValue(previousText), fmt);
  t.due = withWord(due, dueInk);
  t.previous = {previousText, NumericValue(previousText) < 0 ? Ink::Red : Ink::Black};
  t.total = withWord(total, Ink::Black);
  return t;
}

SheetHeights fitSheetHeights(int rowsTwips) {
  SheetHeights h;
  h.grid = rowsTwips + 500;
  // Rows of 9500 twips give a grid of 10000 and keep the default page; 9501 give a grid of 10001
  // and a page of 15001.
  if (h.grid > 10000) h.page = h.grid + 5000;
  return h;
}

}  // namespace tovak::statements
