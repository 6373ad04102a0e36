#pragma once
#include <QString>

#include "engine/EngineState.h"

namespace tovak::engine {

// Prices one combination price-rise rule against one bet: " h,r2,r3,r4,c2,c3,c4" where h
// is 1 when any combination qualified, c2..c4 the qualifying pairs, triples and
// quadruples and r2..r4 those counts times the rises. betText comes back with "+" turned
// into "X", an empty rise as "0". Leaves the three lists holding the bet's combinations.
QString ComputeComboPriceRise(EngineState& state, QString& betText, const QString& ruleNumbers, QString& rise2,
                              QString& rise3, QString& rise4, int q);

}  // namespace tovak::engine
