#pragma once
#include <QString>

#include "core/Result.h"

namespace tovak::db {

// Whether a failure is the database's (a statement failed, the connection is gone) rather
// than the program's own message (a refused typed text, a stop), which comes with its caption.
bool isReadFailure(const Error& e);

// A failed read of `what` as a screen tells it: the program's words, never the driver's text;
// a busy or slow database adds its own words, a lost connection keeps the words it has, and
// the program's own message stays as it is.
Error readFailure(const Error& e, const QString& what);

}  // namespace tovak::db
