#pragma once
#include <QString>

#include <functional>

#include "core/GameKind.h"
#include "prizecheck/QueryRows.h"

namespace tovak::prizecheck {

// The number of a row's twin: its 編號 without the last character, then "U" after a "D"
// and "D" after anything else.
QString twinSerial(const QString& serial);
// "k/ n".
QString pairingProgressText(int k, int n);

struct PairingResult {
  Rows checkList;   // the period's bets of the game by 序號, 25 fields
  Rows twins;       // what was found for the twin of the row reached
  int reached = 0;  // 1-based position of the row the check ended on; 0: nothing compared
  bool passed = false;
};

// Called for each row before its twin is read, and after the twin list is read.
using PairingProgress = std::function<void(int k, int n, const Rows& twins)>;

// Walks the bets of the period in 序號 order and stops at the first whose twin is not
// exactly one row or differs in one of the ten quantities (a null on either side differs).
Result<PairingResult> PairingCheck(db::Database& db, GameKind game, const QString& period,
                                   const PairingProgress& progress = {});

}  // namespace tovak::prizecheck
