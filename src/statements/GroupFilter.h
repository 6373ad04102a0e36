#pragma once
#include <QString>

#include "core/Result.h"

namespace tovak::statements {

// A typed group filter stands for a group name: no longer than a name can be and without
// control characters, checked before it reaches a query.
Status checkGroupFilter(const QString& group);

}  // namespace tovak::statements
