/*
 * Lays out the two rate printouts as lists of positioned texts; nothing is drawn here. Grid
 * positions are worked out in millimetres and turned into twips by TwipsPerMm, while the titles
 * and the limits line give twips directly.
 */
#include "masterdata/RatePrintouts.h"

#include "core/Numbers.h"

namespace tovak::masterdata {
namespace {
constexpr double TwipsPerMm = 56.7;
}

QString DisplayNumber(double x) { return SignedNumberText(x); }

PrintPage taiThreePrintPage(const std::array<QVariant, 19>& multipliers) {
  PrintPage page{QStringLiteral("細明體"), true, {}};
  // Index 0 belongs to 2線, hence n - 2: 2線 stands 15 mm down and 20線, from index 18, 195 mm down.
  page.texts.push_back({QStringLiteral("特三倍數"), 1200, 300, 16, true});
  for (int n = 2; n <= 20; ++n)
    page.texts.push_back({DisplayNumber(n) + QStringLiteral("線      ") + DisplayNumber(multipliers[n - 2].toDouble()) +
                              QStringLiteral("倍"),
                          500, (15 + 10 * (n - 2)) * TwipsPerMm, 16, true});
  return page;
}

PrintPage taiNumberPrintPage(const std::vector<QVariant>& rates, const QString& dateText, const QString& sameNumber,
                             const QString& pair) {
  PrintPage page{QStringLiteral("新細明體"), false, {}};
  page.texts.push_back({QStringLiteral("互助會 ") + dateText + QStringLiteral(" 起"), 500, 300, 12, false});
  for (int t = 0; t < 10; ++t)
    for (int u = 0; u < 10; ++u) {
      // Tens run down and units across: 37 stands at 133 mm, 52 mm, its rate 5 mm further right
      // and lower. A number past the end of rates prints as 0.
      const int n = 10 * t + u;
      page.texts.push_back({DisplayNumber(n), (7 + 18 * u) * TwipsPerMm, (13 + 13 * t) * TwipsPerMm, 10, false});
      const double rate = static_cast<size_t>(n) < rates.size() ? rates[n].toDouble() : 0.0;
      page.texts.push_back({DisplayNumber(rate), (12 + 18 * u) * TwipsPerMm, (18 + 13 * t) * TwipsPerMm, 16, false});
    }
  page.texts.push_back(
      {QStringLiteral("同號最多 ") + sameNumber + QStringLiteral(" 份,對對 ") + pair + QStringLiteral(" 份"), 567,
       8221.5, 16, false});
  return page;
}

}  // namespace tovak::masterdata
