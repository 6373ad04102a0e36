#pragma once
#include <QVariant>

#include <array>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::statements {

// A party's 港號, 台號 and 台三 table choices of one game, as stored.
using RateChoices = std::array<QVariant, 3>;

// The first of the three tables the choices do not name (a choice that is empty or not a
// whole number names none): its message, caption "訊息", stop icon.
Status checkRateTables(db::Database& db, GameKind game, const RateChoices& choices);

}  // namespace tovak::statements
