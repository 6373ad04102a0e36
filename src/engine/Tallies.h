#pragma once
#include <QString>

#include <cstdint>
#include <vector>

#include "core/Result.h"
#include "engine/ColumnTallies.h"
#include "engine/EngineState.h"

namespace tovak::engine {

// q is the game's highest number (39 or 49). Texts passed by non-const reference are
// trimmed of their marks in place, as the bet screens expect.

// How many numbers a flat text stands for; q itself when it holds "全". Never fails.
int TallyBetNumbers(const QString& text, int q);
// The numbers TallyBetNumbers counts, one entry each, in its order: "全" stands for 01 to q,
// "單" and "雙" for the numbers of their parity it adds. Views into text or static texts.
std::vector<QStringView> TalliedBetNumbers(const QString& text, int q);
// Columns, split parts plus one, or items of the text; fills BetColumnTable.
int TallyBetColumns(EngineState& state, QString& text);

// The column and split forms give the ColumnTally and ColumnComboTally they set.
ComboTally TallyTwoStarCombinations(const QString& text, int q);
ComboTally TallyThreeStarCombinations(const QString& text, int q);
ComboTally TallyFourStarCombinations(const QString& text, int q);
Result<std::int64_t> TallyFullCarCombinations(QString& text, int q);

int TallySpecialNumberTokens(const QString& text);
int TallyTaiNumberTokens(const QString& text);
int TallySpecialTailTokens(const QString& text);

ComboTally TallySkyTwoCombinations(QString& text, int q);
ComboTally TallySkyThreeCombinations(QString& text, int q);

}  // namespace tovak::engine
