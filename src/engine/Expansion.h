#pragma once
#include <QString>

#include "core/Result.h"
#include "engine/ColumnTallies.h"
#include "engine/EngineState.h"

namespace tovak::engine {

// Each procedure takes a stored bet text (columns joined by "X", a full car ending in
// ",車", split parts joined by "-") and q, the game's highest number, and refills one
// combination list of the state, and gives the ColumnTally and ColumnComboTally it set (the
// column, full-car and split workers). On a failure the keys written so far stay in the list.

// Pairs into TwoStarComboList, triples into ThreeStarComboList.
Result<ColumnTallies> ExpandTwoStarList(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandThreeStarList(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandTwoStarColumns(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandThreeStarColumns(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandTwoStarFullCar(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandThreeStarSplit(EngineState& state, const QString& text, int q);

// Quadruples into FourStarComboList; 天二 pairs and 天三 triples (the first number, or each
// number of the first column, leading every key) into the two- and three-star lists.
Result<ColumnTallies> ExpandFourStarList(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandFourStarColumns(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandSkyTwoList(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandSkyTwoColumns(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandSkyThreeList(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandSkyThreeColumns(EngineState& state, const QString& text, int q);

// Pick the worker by the form of the text.
Result<ColumnTallies> ExpandTwoStarCombinations(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandThreeStarCombinations(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandFourStarCombinations(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandSkyTwoCombinations(EngineState& state, const QString& text, int q);
Result<ColumnTallies> ExpandSkyThreeCombinations(EngineState& state, const QString& text, int q);

}  // namespace tovak::engine
