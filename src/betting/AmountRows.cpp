// Amount rows: open and closed states, the live combination labels, the key filter and
// the Enter chain of the amount boxes.
#include "betting/BetTextEditor.h"

#include <optional>

#include "core/Numbers.h"
#include "engine/Tallies.h"

namespace tovak::betting {

void BetTextEditor::emptyRow(int i) {
  setAmount(i, Side::Customer, QString());
  setAmount(i, Side::Upper, QString());
  auto& r = rows[static_cast<size_t>(i)];
  // The labels are set after the amounts, because setAmount runs amountChanged, which can write a
  // label or keep it: the 天三 row would otherwise still show its last product.
  r.customer.label = r.upper.label = QStringLiteral("(0)");
}

void BetTextEditor::openRow(int i) {
  auto& r = rows[static_cast<size_t>(i)];
  r.enabled = true;
  r.paint(BoxColour::Window);
  emptyRow(i);
}

void BetTextEditor::closeRow(int i, BoxColour colour) {
  auto& r = rows[static_cast<size_t>(i)];
  r.enabled = false;
  r.paint(colour);
  emptyRow(i);
}

// Rows outside 0 to AmountRowCount - 1 are ignored. Going through here instead of writing the
// box's text directly keeps the label in step.
void BetTextEditor::setAmount(int row, Side side, const QString& t) {
  if (row < 0 || row >= AmountRowCount) return;
  rows[static_cast<size_t>(row)].box(side).text = t;
  amountChanged(row, side);
}

namespace {
// Combinations (or items) of the row's kind for the text; nullopt when the tally fails.
std::optional<double> tallyOfRow(int row, const QString& text, int q) {
  QString copy = text;  // the tallies may trim their text: never the box's
  // Turns a failed tally into nullopt, so that the caller leaves the label alone instead of
  // showing a false 0.
  auto wide = [](const Result<std::int64_t>& r) -> std::optional<double> {
    if (!r.ok()) return std::nullopt;
    return static_cast<double>(*r);
  };
  switch (row) {
    case 0:
      return wide(engine::TallyTwoStarCombinations(copy, q).combinations);
    case 1:
      return wide(engine::TallyThreeStarCombinations(copy, q).combinations);
    case 2:
      return wide(engine::TallyFourStarCombinations(copy, q).combinations);
    // Row 3 of the Stars tab and row 10 of the FullCar tab count alike.
    case 3:
    case 10:
      return wide(engine::TallyFullCarCombinations(copy, q));
    case 4:
      return engine::TallySpecialNumberTokens(copy);
    case 5:
      return engine::TallyTaiNumberTokens(copy);
    case 6:
      return engine::TallySpecialTailTokens(copy);
    case 7:
      return wide(engine::TallySkyTwoCombinations(copy, q).combinations);
    case 8:
      return wide(engine::TallySkyThreeCombinations(copy, q).combinations);
    default:
      return std::nullopt;
  }
}
}  // namespace

// Relabels one side of a row, mostly as tally times amount: 6 combinations at 10 give (60). The
// current tab decides which rows can be relabelled, so a change to a row of another tab leaves
// that row's label as it is.
void BetTextEditor::amountChanged(int row, Side side) {
  const QString posting = PostingText(text_);
  auto productLabel = [&](int r) {
    auto& box = rows[static_cast<size_t>(r)].box(side);
    const double amount = NumericValue(box.text);
    if (amount < 0) return;  // a pasted negative amount leaves the label
    const auto tally = tallyOfRow(r, posting, q());
    if (tally) box.label = QLatin1Char('(') + NumberText(*tally * amount) + QLatin1Char(')');
  };
  // Indexed by the tab value itself, so Special, Tai and SpecialTail have to match places 1, 2 and
  // 3. The -1 fills place 0.
  static constexpr int rowOfTab[] = {-1, 4, 5, 6};
  switch (tab) {
    case Stars:
      if (row >= 0 && row <= 3) productLabel(row);
      break;
    case Special:
    case Tai:
    case SpecialTail:
      if (row == rowOfTab[tab]) productLabel(row);
      break;
    case Sky:
      // The 天三 label keeps its last product when its amount is emptied.
      if (row == 7) productLabel(row);
      if (row == 8 && NumericValue(rows[8].box(side).text) > 0) productLabel(row);
      break;
    case Reverse:
      // The label here is the amount as typed, with no tally: 50 gives (50).
      if (row == 9 && NumericValue(rows[9].box(side).text) >= 0) {
        auto& box = rows[9].box(side);
        box.label = QLatin1Char('(') + box.text + QLatin1Char(')');
      }
      break;
    case FullCar:
      productLabel(10);
      break;
    default:
      break;
  }
}

void BetTextEditor::focusAmount(int row, Side side) {
  const auto& r = rows[static_cast<size_t>(row)];
  if (!r.enabled || !r.shown) return;  // a box that cannot take the focus is not focused
  focus = Focus{side == Side::Customer ? Focus::Customer : Focus::Upper, row};
}

// Returns false only for a key that is refused. Enter walks on: with upperEntry set, from the
// customer box of row 0 to its upper box, then to the customer box of row 1 if that row is
// enabled, and otherwise to PlaceBet.
bool BetTextEditor::amountKeyPress(int row, Side side, int charCode) {
  if (charCode == 8 || charCode == '.' || (charCode >= '0' && charCode <= '9')) return true;
  if (charCode != 13) {
    say(msg::DigitsOnly);
    focus = Focus{Focus::PlaceBet};
    return false;
  }
  // These rows have a follower, 0 to 1, 1 to 2 and 7 to 8; Enter in another row ends at PlaceBet.
  const bool chained = row == 0 || row == 1 || row == 7;
  if (side == Side::Customer && upperEntry) {
    focusAmount(row, Side::Upper);
    return true;
  }
  if (chained && rows[static_cast<size_t>(row) + 1].enabled) {
    focus = Focus{Focus::Customer, row + 1};
    return true;
  }
  focus = Focus{Focus::PlaceBet};
  return true;
}

void BetTextEditor::amountMousePress(int row, Side side) {
  focus = Focus{side == Side::Customer ? Focus::Customer : Focus::Upper, row};
}

}  // namespace tovak::betting
