#pragma once
#include <QString>

#include "core/Result.h"
#include "engine/EngineState.h"

namespace tovak::engine {

// Each procedure takes a stored bet text (columns joined by "X", a full car ending in
// ",車", split parts joined by "-") and q, the game's highest number, and refills one
// combination list of the state. On a failure the keys written so far stay in the list.

// Pairs into TwoStarComboList, triples into ThreeStarComboList.
Status ExpandTwoStarList(EngineState& state, const QString& text, int q);
Status ExpandThreeStarList(EngineState& state, const QString& text, int q);
Status ExpandTwoStarColumns(EngineState& state, const QString& text, int q);
Status ExpandThreeStarColumns(EngineState& state, const QString& text, int q);
Status ExpandTwoStarFullCar(EngineState& state, const QString& text, int q);
Status ExpandThreeStarSplit(EngineState& state, const QString& text, int q);

// Quadruples into FourStarComboList; 天二 pairs and 天三 triples (the first number, or each
// number of the first column, leading every key) into the two- and three-star lists.
Status ExpandFourStarList(EngineState& state, const QString& text, int q);
Status ExpandFourStarColumns(EngineState& state, const QString& text, int q);
Status ExpandSkyTwoList(EngineState& state, const QString& text, int q);
Status ExpandSkyTwoColumns(EngineState& state, const QString& text, int q);
Status ExpandSkyThreeList(EngineState& state, const QString& text, int q);
Status ExpandSkyThreeColumns(EngineState& state, const QString& text, int q);

// Pick the worker by the form of the text.
Status ExpandTwoStarCombinations(EngineState& state, const QString& text, int q);
Status ExpandThreeStarCombinations(EngineState& state, const QString& text, int q);
Status ExpandFourStarCombinations(EngineState& state, const QString& text, int q);
Status ExpandSkyTwoCombinations(EngineState& state, const QString& text, int q);
Status ExpandSkyThreeCombinations(EngineState& state, const QString& text, int q);

}  // namespace tovak::engine
