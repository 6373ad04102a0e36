#pragma once
#include "core/Result.h"
#include "engine/ColumnTallies.h"
#include "engine/EngineState.h"

namespace tovak::engine {

// Keys of every k numbers of ExpandNumberList in list order (k = 2, 3, 4), written into
// list after it has been emptied. A type failure when the flat text gave no number.
Status writeFlatStars(EngineState& state, ComboList& list, int k);

// Flat or column worker of the 2-, 3- and 4-star kinds.
Result<ColumnTallies> expandStarList(EngineState& state, ComboList& list, const QString& text, int q, int k);
Result<ColumnTallies> expandStarColumns(EngineState& state, ComboList& list, const QString& text, int q, int k);

}  // namespace tovak::engine
