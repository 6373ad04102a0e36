#pragma once
#include <QString>

#include <optional>

#include "core/Result.h"

namespace tovak::engine {

// The three ways a tally or an expansion can fail; callers skip or stop on them.
enum class EngineFailure { Type, Overflow, OutOfRange };

Error engineError(EngineFailure kind);
// The kind of an error made by engineError, nothing for any other error.
std::optional<EngineFailure> failureOf(const Error& e);

}  // namespace tovak::engine
