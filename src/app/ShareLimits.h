#pragma once
#include "db/Database.h"

namespace tovak::app {

// Copies 同號 and 對對 of 台號設定 into the share limits; a missing row or an empty value
// keeps the limit it had.
void readShareLimits(db::Database& main, int& sameNumberLimit, int& pairLimit);

}  // namespace tovak::app
