#pragma once
#include <QString>

namespace tovak {

// The three amount formats of the two decimal profiles.
struct AmountFormats {
  QString AmountFormat = QStringLiteral("0");
  QString AmountFormatFine = QStringLiteral("0.0");
  QString AmountFormatFiner = QStringLiteral("0.00");

  static AmountFormats forProfile(bool wideDecimal) {
    if (!wideDecimal) return {};
    return {QStringLiteral("0.00"), QStringLiteral("0.000"), QStringLiteral("0.0000")};
  }
};

}  // namespace tovak
