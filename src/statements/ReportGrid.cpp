/*
 * Picks the display format by exact text: only "0" gives one without decimals.
 */
#include "statements/ReportGrid.h"

#include "core/Numbers.h"

namespace tovak::statements {

QString gridNumberFormat(const QString& amountFormat) {
  return amountFormat == QLatin1String("0") ? QStringLiteral("#,###") : QStringLiteral("#,###.##");
}

}  // namespace tovak::statements
