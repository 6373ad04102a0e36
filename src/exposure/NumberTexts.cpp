/*
 * Writes floats as short plain text and small integers with a leading zero.
 */
#include "exposure/NumberTexts.h"

#include "core/Numbers.h"

namespace tovak::exposure {

QString SingleText(float x) {
  QString s = QString::number(static_cast<double>(x), 'g', 7);
  // 'g' switches to an exponent for large or tiny values: 10000000 becomes 1e+07.
  if (s.contains(QLatin1Char('e'))) s = DecimalText(static_cast<double>(x));
  return s;
}

// Widening 0.1f directly would give about 0.100000001; going through the text gives 0.1.
double SingleValue(float x) { return SingleText(x).toDouble(); }

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace tovak::exposure
