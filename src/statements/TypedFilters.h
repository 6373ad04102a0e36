#pragma once
#include <QString>

#include "core/Result.h"

namespace tovak::statements {

// Typed filters stand for a column: no longer than it holds and without control characters,
// checked before they reach a query.
Status checkGroupFilter(const QString& group);
Status checkPeriodFilter(const QString& period);

}  // namespace tovak::statements
