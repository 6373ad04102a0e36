/*
 * Gives each failure kind a fixed message and recognises the kind again by comparing that message,
 * so the three texts must stay distinct and a change to one has to be made in messageOf alone.
 */
#include "engine/Failures.h"

namespace tovak::engine {
namespace {
QString messageOf(EngineFailure kind) {
  switch (kind) {
    case EngineFailure::Type:
      return QStringLiteral("型態不符合");
    case EngineFailure::Overflow:
      return QStringLiteral("溢位");
    case EngineFailure::OutOfRange:
      return QStringLiteral("陣列索引超出範圍");
  }
  return {};
}
}  // namespace

Error engineError(EngineFailure kind) { return Error{messageOf(kind)}; }

std::optional<EngineFailure> failureOf(const Error& e) {
  for (EngineFailure k : {EngineFailure::Type, EngineFailure::Overflow, EngineFailure::OutOfRange})
    if (e.message == messageOf(k)) return k;
  return std::nullopt;
}

}  // namespace tovak::engine
