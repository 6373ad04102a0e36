#pragma once
// What the four combination writers share: the call they work on, their refusals, the
// amount line and column picture of the "確認" question, the 碰漲 step, the stake's
// roundings and the stored row.
#include <QString>

#include <array>
#include <optional>

#include "betting/CombinationWriters.h"
#include "core/Numbers.h"
#include "engine/TextTable.h"

namespace tovak::betting::frame {

// One writer call: the side, its input and the game's highest number.
struct WriterCall {
  engine::EngineState& engine;
  const SidePosting& side;
  const CombinationInput& in;
  int q;

  double amount(int box) const { return NumericValue(in.amounts[static_cast<size_t>(box)]); }
  double price(int box) const { return side.rates.prices[static_cast<size_t>(box)]; }
  // The text the writers work on: the posted text without its trailing "*" or "/".
  QString betText() const;
};

// A check's message box: critical icon and OK.
Error refusal(const char* message, const char* caption);
// BetTokens must hold 1 to q items (chained and 全車 bets).
Status checkTokenCount(const WriterCall& c);

// The stake is money: ten-thousandths, exactly. A product becomes money (4 places) before
// it is added, and the sum is rounded to the writer's places, a true half to even
// (12.345 to 2 places is 12.34).
double addToStake(double stake, double product, int places);

// "二星=10三星=5": the caption and the text of every box 0..8 holding a non-zero number.
QString amountLine(const AmountBoxes& boxes);
// The columns of BetColumnTable side by side, each row followed by an empty line.
QString columnPicture(const engine::TextTable& table);

// The 碰漲 step: the largest of each result item over the covering rules.
struct ComboRise {
  bool on = false;  // ComboRiseFlag
  std::array<double, 7> maxima{};
  QString note;  // ComboRiseNote
  // The rise charged on a kind (0 二星, 1 三星, 2 四星) for its amount.
  double charge(int kind, double amount) const {
    return on ? Round(maxima[static_cast<size_t>(kind) + 1] * amount, 4) : 0;
  }
};
// byThreeStarRise: a rule counts by its 三星 rise (連柱碰) instead of its hit mark.
ComboRise comboRiseStep(const WriterCall& c, const QString& text, bool byThreeStarRise);

// Tally of a star kind (box 0, 1, 2) or of the 特別號 items (box 4) of a text.
Result<double> kindTally(const WriterCall& c, int box, const QString& text);

// 車漲 of the star writers: "降 倍" when a rate reduction applies, otherwise not set.
std::optional<QString> reductionMark(const WriterCall& c);

// The writers: their checks, their question (after the checks) and their row.
Status chainedChecks(const WriterCall& c);
QString chainedQuestion(const WriterCall& c);
Result<BetRowValues> chainedRow(const WriterCall& c, db::Database& db, const AmountFormats& formats);

Status columnChecks(const WriterCall& c);
QString columnQuestion(const WriterCall& c);
Result<BetRowValues> columnRow(const WriterCall& c);

Status chainedColumnChecks(const WriterCall& c);
QString chainedColumnQuestion(const WriterCall& c);
Result<BetRowValues> chainedColumnRow(const WriterCall& c);

Status fullCarChecks(const WriterCall& c);
QString fullCarQuestion(const WriterCall& c);
BetRowValues fullCarRow(const WriterCall& c);

}  // namespace tovak::betting::frame
