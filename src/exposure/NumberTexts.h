#pragma once
#include <QString>

namespace tovak::exposure {

// A single-precision value as its plain text (7 significant digits: 0.1f gives "0.1").
QString SingleText(float x);
// The value that text reads back as.
double SingleValue(float x);
// Two digits: 5 gives "05".
QString TwoDigits(int n);

}  // namespace tovak::exposure
