#pragma once
#include <QString>

#include <functional>

namespace tovak {

// A yes/no question asked in the middle of a procedure: screens pass a message box,
// tests pass fixed answers.
using Ask = std::function<bool(const QString& message, const QString& caption)>;

}  // namespace tovak
