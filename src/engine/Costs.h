#pragma once
#include <QString>

#include "core/AmountFormats.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::engine {

// A 全車 stake with the rises that made it ("05漲 0.2,12固 1"; empty without one).
struct FullCarStake {
  double stake = 0;
  QString FullCarRiseNote;
};

// A 特別號 stake with its rise note and the units of its numbers (numbers times amount).
struct SpecialNumberStake {
  double stake = 0;
  QString SpecialNumberRiseNote;
  double SpecialNumberComboTotal = 0;
};

// Stake of a 全車 bet under the 車漲 rules of the draw date. betText is the stored text
// ending in ",車"; amount is units per pair. The period is taken for the callers' sake and
// not used.
Result<FullCarStake> ComputeFullCarCost(db::Database& db, const AmountFormats& formats, const QString& customerName,
                                        const QString& game, const QString& period, const QString& drawDate,
                                        const QString& betText, float amount, int page);

// Stake of the 特別號 part of a bet under the 特別號漲 rules of the draw date. Games
// without a special number cost 0.
Result<SpecialNumberStake> ComputeSpecialNumberCost(db::Database& db, const AmountFormats& formats,
                                                    const QString& customerName, const QString& game,
                                                    const QString& period, const QString& drawDate,
                                                    const QString& betText, float amount, int page);

}  // namespace tovak::engine
