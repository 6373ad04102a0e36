/*
 * Turns a list of draws into positioned text cells for a two-column sheet, without drawing
 * anything itself. A caller takes a proposed range, has the two boxes checked, picks and sorts the
 * draws, and passes them to layDrawList, which places them in exactly the order given. The
 * functions share no state beyond the layout constants.
 */
#include "draws/DrawListPrint.h"

#include <algorithm>

#include "core/Numbers.h"

namespace tovak::draws {
namespace {
constexpr int FirstRowTop = 500;
constexpr int RowPitch = 567;  // 10 mm
constexpr int LeftBlock = 550;
constexpr int RightBlock = 6237;
constexpr int PeriodInset = 141;
constexpr int NumbersOffset = 1134;  // 20 mm
constexpr int NumberPitch = 567;
// The rules that end the two 20 mm period columns, at 27 and 127 mm; a period keeps clear of them.
constexpr int LeftPeriodRule = 1531;
constexpr int RightPeriodRule = 7200;
constexpr int RuleClearance = 30;

// A stored number as two digits; a null (5-ball games) prints nothing.
QString numberCell(const std::optional<QString>& stored) {
  if (!stored) return {};
  // Two is the least width, so 7 gives "07" and a longer number is not cut.
  return QStringLiteral("%1").arg(static_cast<qint64>(NumericValue(*stored)), 2, 10, QLatin1Char('0'));
}
}  // namespace

std::optional<std::pair<QString, QString>> defaultPrintRange(const QStringList& periods) {
  if (periods.isEmpty()) return std::nullopt;
  const qsizetype oldest = periods.size() - 1;
  // With 120 periods the pair is entries 119 and 69; with 20, 19 - 50 is raised to 0, the newest.
  // The index is signed so that it can fall below 0 first.
  return std::make_pair(periods[oldest], periods[std::max<qsizetype>(0, oldest - 50)]);
}

bool printRangeAccepted(const QString& start, const QString& end) {
  if (start.trimmed().isEmpty() || end.trimmed().isEmpty()) return false;
  return NumericValue(end) >= NumericValue(start);
}

std::vector<Draw> drawsInRange(const std::vector<Draw>& draws, const QString& start, const QString& end) {
  std::vector<Draw> out;
  for (const Draw& d : draws)
    if (d.period >= start.trimmed() && d.period <= end.trimmed()) out.push_back(d);
  std::stable_sort(out.begin(), out.end(), [](const Draw& a, const Draw& b) { return a.period < b.period; });
  return out;
}

DrawListSheets layDrawList(const std::vector<Draw>& draws) {
  DrawListSheets out;
  // Rounds up: 51 draws give (51 + 49) / 50 = 2 pages, and no draws give 0, raised to 1.
  out.pages = std::max<int>(1, static_cast<int>((draws.size() + PrintRowsPerPage - 1) / PrintRowsPerPage));
  for (size_t i = 0; i < draws.size(); ++i) {
    const Draw& d = draws[i];
    const int page = static_cast<int>(i / PrintRowsPerPage);
    const int onPage = static_cast<int>(i % PrintRowsPerPage);  // 0..49
    // Rows count from 1, so draw 75 is on page 1 with onPage 25, in the right block at k = 1 and
    // top 500 + 567 = 1067.
    const int k = onPage % PrintRowsPerColumn + 1;
    const int top = FirstRowTop + RowPitch * k;
    int left = onPage < PrintRowsPerColumn ? LeftBlock : RightBlock;
    const int rule = onPage < PrintRowsPerColumn ? LeftPeriodRule : RightPeriodRule;
    // The period read as a number, with the blank of its sign place.
    out.cells.push_back({page, left - PeriodInset, top,
                         QStringLiteral(" ") + QString::number(static_cast<qint64>(NumericValue(d.period))),
                         rule - (left - PeriodInset) - RuleClearance});
    left += NumbersOffset;
    for (int c = 0; c < 7; ++c) {
      const std::optional<QString>& stored = c < 6 ? d.numbers[c] : d.special;
      out.cells.push_back({page, left, top, numberCell(stored)});
      left += NumberPitch;
    }
  }
  return out;
}

}  // namespace tovak::draws
