#pragma once
#include <QString>

#include "core/AmountFormats.h"
#include "core/Result.h"
#include "db/Database.h"
#include "engine/EngineState.h"

namespace tovak::engine {

// Stake of a 全車 bet under the 車漲 rules of the draw date; leaves FullCarRiseNote.
// betText is the stored text ending in ",車"; amount is units per pair. The period is
// taken for the callers' sake and not used.
Result<double> ComputeFullCarCost(EngineState& state, db::Database& db, const AmountFormats& formats,
                                  const QString& customerName, const QString& game,
                                  const QString& period, const QString& drawDate,
                                  const QString& betText, float amount, int page);

// Stake of the 特別號 part of a bet under the 特別號漲 rules of the draw date; leaves
// SpecialNumberRiseNote and SpecialNumberComboTotal. Games without a special number cost 0.
Result<double> ComputeSpecialNumberCost(EngineState& state, db::Database& db,
                                        const AmountFormats& formats, const QString& customerName,
                                        const QString& game, const QString& period,
                                        const QString& drawDate, const QString& betText,
                                        float amount, int page);

}  // namespace tovak::engine
