#include "statements/ReportGrid.h"

#include "core/Numbers.h"

namespace tovak::statements {

QString gridNumberFormat(const QString& amountFormat) {
  return amountFormat == QLatin1String("0") ? QStringLiteral("#,###") : QStringLiteral("#,###.##");
}

QString formattedCell(const QString& text, const QString& format) {
  bool number = false;
  const double v = text.trimmed().toDouble(&number);
  if (!number || format.isEmpty()) return text;
  const int point = int(format.indexOf(QLatin1Char('.')));
  return GroupedNumber(v, point < 0 ? 0 : int(format.size()) - point - 1);
}

}  // namespace tovak::statements
