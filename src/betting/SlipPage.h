#pragma once
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "betting/SlipMarkers.h"
#include "betting/StoredBets.h"
#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

inline constexpr int SlipColumnCount = 11;
inline constexpr int SlipDataColumn = 5;
inline constexpr int SlipStakeColumn = 10;

// Who writes a bet line; they differ in the 互碰 note and the stake text.
enum class SlipSource { PageLoad, CustomerAppend, UpperAppend };

// One bet line of the page: the eleven cell texts as shown, and the row's figures.
struct SlipLine {
  std::array<QString, SlipColumnCount> cells;
  QString stakeText;  // the stake as written before the column's display format
  KindValues amounts{}, combos{};
};
SlipLine slipLine(const StoredBet& bet, SlipSource source, const AmountFormats& formats);
// The stake column's display: "#,###" when AmountFormat is "0", else "#,###.##".
QString slipStakeDisplay(const QString& stakeText, const AmountFormats& formats);

// The eleven 碰數小計 boxes as text: the ten kinds and 總碰數.
using SubtotalBoxes = std::array<QString, StoredKindCount + 1>;
SubtotalBoxes emptySubtotals();
// Adds a line's ten 碰數 to their boxes and to 總碰數, each sum rounded to 3 places.
void addToSubtotals(SubtotalBoxes& boxes, const KindValues& combos);
// The running totals of the entry screen: the 碰數 of each kind that carries units.
void addToRunningTotals(KindValues& totals, const SlipLine& line);

// The page of one party: game, period, party code and page box text.
struct SlipPageKey {
  GameKind game = GameKind::Jin539;
  QString period;
  QString code;
  QString page;
};
// The rows of a page in stored order (none for a page text that is not a whole number).
Result<std::vector<StoredBet>> readSlipPageRows(db::Database& db, const SlipPageKey& key);

struct SlipPage {
  std::vector<SlipLine> lines;
  SubtotalBoxes subtotals = emptySubtotals();
  std::vector<CellDrawing> drawings;
};
// The whole page, its subtotals and the rule markers of its lines.
Result<SlipPage> LoadSlipPage(db::Database& db, const SlipPageKey& key, const SlipRuleLists& rules,
                              const AmountFormats& formats);

// A newly posted bet added to the page shown.
struct SlipAppend {
  SlipLine line;
  SubtotalBoxes subtotals;
  std::vector<CellDrawing> drawings;  // lines already shown may be drawn afresh too
  bool refitRows = false;
};
// The side's newest row of the page; none when the page has no row. shown: the lines the
// grid holds; boxes: the subtotal boxes as they read.
Result<std::optional<SlipAppend>> AppendCustomerSlipRow(db::Database& db, const SlipPageKey& key,
                                                        const std::vector<SlipCell>& shown, const SubtotalBoxes& boxes,
                                                        const SlipRuleLists& rules, const AmountFormats& formats);
// The flags of the party the entry screen stands on (its 降倍 and 車漲) open the upper
// side's reduction and combination rise passes.
struct PartyRuleFlags {
  bool reductions = false;
  bool carRises = false;
};
Result<PartyRuleFlags> readPartyRuleFlags(db::Database& db, const QString& code);
Result<std::optional<SlipAppend>> AppendUpperSlipRow(db::Database& db, const SlipPageKey& key,
                                                     const std::vector<SlipCell>& shown, const SubtotalBoxes& boxes,
                                                     const SlipRuleLists& rules, const AmountFormats& formats,
                                                     PartyRuleFlags flags);

}  // namespace tovak::betting
