#pragma once
#include <QStringView>

namespace tovak {

// Texts in code-point order, the order `Dialect::byCodePoint` gives in both profiles (SQLite
// compares UTF-8 bytes; the server sorts COLLATE "C"). Codes, periods and dates that decide
// an order compare through here, so that a list sorted in the program and one sorted by the
// database agree, also for text outside the basic plane.
int compareByCodePoint(QStringView a, QStringView b);
inline bool codePointLess(QStringView a, QStringView b) { return compareByCodePoint(a, b) < 0; }

}  // namespace tovak
