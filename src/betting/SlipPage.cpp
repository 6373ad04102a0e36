/*
 * Turns stored bets into the lines of a bet page, with their subtotals and rule markers. A page
 * load reads the rows in stored order and builds everything anew; an append reads only the newest
 * row and adds it to the boxes and lines the screen already holds. Both go through the same query,
 * line builder and subtotal code, so they differ only in small text details and in the marking
 * function applied. The subtotals live as text, and each addition parses the box and writes it
 * back. A page text that gives no page number leads to an empty result, not an error.
 */
#include "betting/SlipPage.h"

#include <QVariant>

#include <functional>

#include "betting/EntryPages.h"
#include "core/Numbers.h"
#include "db/Query.h"

namespace tovak::betting {
namespace {

// Both readings share the filter and the sort column, so the newest row is the one a page load
// would put last.
Result<QSqlQuery> selectPage(db::Database& db, const SlipPageKey& key, int page, bool newestOnly) {
  return db::exec(db,
                  QStringLiteral("SELECT %1 FROM \"下注資料\" WHERE \"客戶編號\" = ? AND \"頁碼\" = ? AND "
                                 "\"期別\" = ? AND \"種類\" = ? ORDER BY \"序號\"%2")
                      .arg(storedBetColumns(), newestOnly ? QStringLiteral(" DESC LIMIT 1") : QString()),
                  {key.code, page, key.period, gameName(key.game)});
}

Result<std::optional<StoredBet>> newestRow(db::Database& db, const SlipPageKey& key) {
  const auto page = pageOfBox(key.page);
  if (!page) return std::optional<StoredBet>();
  auto q = selectPage(db, key, *page, true);
  if (!q) return q.error();
  if (!q->next()) return std::optional<StoredBet>();
  return std::optional<StoredBet>(readStoredBet(*q));
}

// The side's newest row added to the subtotals and the lines; mark draws its cells and
// may rewrite the new line's text.
Result<std::optional<SlipAppend>> appendRow(db::Database& db, const SlipPageKey& key,
                                            const std::vector<SlipCell>& shown, const SubtotalBoxes& boxes,
                                            const AmountFormats& formats, SlipSource source,
                                            const std::function<void(std::vector<SlipCell>&, SlipAppend&)>& mark) {
  // The bet must already be stored when this runs, since the line is built from the database and
  // not from what was typed. Calling it twice for one bet would add that bet to the boxes twice.
  auto bet = newestRow(db, key);
  if (!bet) return bet.error();
  if (!*bet) return std::optional<SlipAppend>();
  SlipAppend out;
  out.subtotals = boxes;
  addToSubtotals(out.subtotals, (*bet)->combos);
  out.line = slipLine(**bet, source, formats);
  // Works on a copy with the new line at the end, so its index is shown.size() and the line
  // numbers in the drawings match the grid once the line is appended.
  std::vector<SlipCell> cells = shown;
  cells.push_back({out.line.cells[2], out.line.cells[SlipDataColumn]});
  mark(cells, out);
  // Must follow mark, which may have respaced the text. Without this the cell and its drawing
  // would show different strings.
  out.line.cells[SlipDataColumn] = cells.back().text;
  return std::optional<SlipAppend>(std::move(out));
}

}  // namespace

// Columns 1 to 4 are copied from the row and the data cell collects its notes in a fixed order:
// mutual, car, rise. Column 0 is left empty.
SlipLine slipLine(const StoredBet& bet, SlipSource source, const AmountFormats& formats) {
  SlipLine line;
  line.amounts = bet.amounts;
  line.combos = bet.combos;
  auto& c = line.cells;
  c[1] = bet.serial;
  c[2] = bet.kindWord;
  c[3] = bet.otherName;
  c[4] = bet.otherPage;
  QString data = bet.text;
  // A loaded "01,02" becomes "01,02(互 碰 )", while an appended one gets a space before the bracket.
  if (bet.mutual) data += source == SlipSource::PageLoad ? QStringLiteral("(互 碰 )") : QStringLiteral(" (互 碰 )");
  if (!bet.carNote.isEmpty()) data += QLatin1Char('(') + bet.carNote + QStringLiteral(" )");
  // Only 特號 shows the note's own words. For the other kinds a note that is not empty just switches
  // the fixed text on.
  if (!bet.riseNote.isEmpty())
    data += bet.kindWord == QStringLiteral("特號") ? QLatin1Char('(') + bet.riseNote + QStringLiteral(" )")
                                                   : QStringLiteral("(碰 漲 )");
  c[SlipDataColumn] = data;
  // A later kind of the same column writes over an earlier one.
  for (int k = 0; k < StoredKindCount; ++k) {
    const double units = bet.amounts[static_cast<size_t>(k)];
    // A kind without units is skipped so that it cannot overwrite another kind sharing its column.
    // Units of 2 with a 碰數 of 3 show as 2(3).
    if (units == 0) continue;
    c[static_cast<size_t>(StoredKinds[static_cast<size_t>(k)].slipColumn)] =
        DecimalText(units) + QLatin1Char('(') + DecimalText(bet.combos[static_cast<size_t>(k)]) + QLatin1Char(')');
  }
  line.stakeText = source == SlipSource::CustomerAppend ? DecimalText(Round(bet.stake, 3))
                                                        : FormatNumber(bet.stake, formats.AmountFormat);
  // Made from the text and not from bet.stake, so rounding done by the profile's format shows in
  // the column too.
  c[SlipStakeColumn] = slipStakeDisplay(line.stakeText, formats);
  return line;
}

QString slipStakeDisplay(const QString& stakeText, const AmountFormats&) {
  // The column's display format "#,###.##", whatever the profile: a loaded row's text has been
  // through AmountFormat already, a just-posted one keeps its 3 places.
  return GroupedText(NumericValue(stakeText), 2);
}

SubtotalBoxes emptySubtotals() {
  SubtotalBoxes b;
  b.fill(QStringLiteral("0"));
  return b;
}

// Each 碰數 goes into its own box and into the last one, index StoredKindCount, which holds the
// total. A box reading 1.5 with 2.25 added becomes 3.75. Because the text is the only store, the
// rounding happens at each step and not once at the end.
void addToSubtotals(SubtotalBoxes& boxes, const KindValues& combos) {
  auto add = [](QString& box, double v) { box = DecimalText(Round(NumericValue(box) + v, 3)); };
  for (int k = 0; k < StoredKindCount; ++k) {
    add(boxes[static_cast<size_t>(k)], combos[static_cast<size_t>(k)]);
    add(boxes[StoredKindCount], combos[static_cast<size_t>(k)]);
  }
}

void addToRunningTotals(KindValues& totals, const SlipLine& line) {
  // The test is on the units, not on the 碰數: a kind with a 碰數 but zero units is left out here,
  // though addToSubtotals would count it.
  for (size_t k = 0; k < totals.size(); ++k)
    if (line.amounts[k] != 0) totals[k] += Round(line.combos[k], 3);
}

Result<std::vector<StoredBet>> readSlipPageRows(db::Database& db, const SlipPageKey& key) {
  std::vector<StoredBet> rows;
  const auto page = pageOfBox(key.page);
  // Callers see the same empty list for a bad page text as for a page without bets; CopySlipPage
  // reports both as nothing to copy.
  if (!page) return rows;
  auto q = selectPage(db, key, *page, false);
  if (!q) return q.error();
  while (q->next()) rows.push_back(readStoredBet(*q));
  return rows;
}

Result<SlipPage> LoadSlipPage(db::Database& db, const SlipPageKey& key, const SlipRuleLists& rules,
                              const AmountFormats& formats) {
  auto rows = readSlipPageRows(db, key);
  if (!rows) return rows.error();
  SlipPage page;
  std::vector<SlipCell> cells;
  page.lines.reserve(rows->size());
  cells.reserve(rows->size());
  for (const StoredBet& bet : *rows) {
    addToSubtotals(page.subtotals, bet.combos);
    page.lines.push_back(slipLine(bet, SlipSource::PageLoad, formats));
    // Filled in step with page.lines, so the line index in a drawing is also the index into
    // page.lines.
    cells.push_back({bet.kindWord, page.lines.back().cells[SlipDataColumn]});
  }
  page.drawings = DrawSlipRuleMarkers(cells, rules);
  return page;
}

Result<std::optional<SlipAppend>> AppendCustomerSlipRow(db::Database& db, const SlipPageKey& key,
                                                        const std::vector<SlipCell>& shown, const SubtotalBoxes& boxes,
                                                        const SlipRuleLists& rules, const AmountFormats& formats) {
  return appendRow(
      db, key, shown, boxes, formats, SlipSource::CustomerAppend,
      [&rules](std::vector<SlipCell>& cells, SlipAppend& out) { out.drawings = markCustomerSlipRow(cells, rules); });
}

// A code with no party row gives both flags false, which closes the two gated passes but not the
// special-number one.
Result<PartyRuleFlags> readPartyRuleFlags(db::Database& db, const QString& code) {
  auto q = db::exec(db, QStringLiteral("SELECT \"降倍\", \"車漲\" FROM \"客戶資料\" WHERE \"編號\" = ?"), {code});
  if (!q) return q.error();
  if (!q->next()) return PartyRuleFlags{};
  return PartyRuleFlags{q->value(0).toBool(), q->value(1).toBool()};
}

Result<std::optional<SlipAppend>> AppendUpperSlipRow(db::Database& db, const SlipPageKey& key,
                                                     const std::vector<SlipCell>& shown, const SubtotalBoxes& boxes,
                                                     const SlipRuleLists& rules, const AmountFormats& formats,
                                                     PartyRuleFlags flags) {
  // The flags are passed in, not read here, so the caller has to fetch them with
  // readPartyRuleFlags for the party concerned.
  return appendRow(db, key, shown, boxes, formats, SlipSource::UpperAppend,
                   [&rules, flags](std::vector<SlipCell>& cells, SlipAppend& out) {
                     UpperMarking m = markUpperSlipRow(cells, rules, flags.reductions, flags.carRises);
                     out.drawings = std::move(m.drawings);
                     out.refitRows = m.refitRows;
                   });
}

}  // namespace tovak::betting
