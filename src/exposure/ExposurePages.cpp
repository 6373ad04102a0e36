/*
 * Turns a list into text lines and places one page of them in millimetres. HandOffLines writes the
 * "key X quantity" form that DrawExposurePage later parses to total a page, so the two must agree
 * on the X. Page size, columns and spacing come from layoutOf, which pageCount and
 * DrawExposurePage share, so the count and the slices stay in step. The single-number print is
 * separate and works in twips.
 */
#include "exposure/ExposurePages.h"

#include <algorithm>
#include <cmath>

#include "core/FileNames.h"
#include "core/Numbers.h"

namespace tovak::exposure {

namespace {
constexpr int RowsPerColumn = 36;
constexpr double FirstRowMm = 21, RowStepMm = 7, FirstColumnMm = 9, LastRowMm = 272;
constexpr int LinesPerPrintedPage = 40;
}  // namespace

QStringList HandOffLines(const EntryList& list) {
  QStringList lines;
  for (const Entry& e : list.rows()) lines << e.key + QStringLiteral(" X ") + DecimalText(e.quantity);
  return lines;
}

PageLayout layoutOf(const QString& kind) {
  if (kind == QStringLiteral("三星")) return {144, 4, 47};
  if (kind == QStringLiteral("四星")) return {108, 3, 60};
  return {180, 5, 38};
}

int pageCount(qsizetype lines, const QString& kind) {
  // Division truncates toward zero, so 0 lines give -1 / 180 = 0 and page 1; 180 lines still give
  // 1 page and 181 give 2.
  return static_cast<int>((lines - 1) / layoutOf(kind).perPage + 1);
}

int clampPage(double typed, int pages) {
  const double page = Round(typed, 0);
  // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
  return static_cast<int>(std::clamp(page, 1.0, static_cast<double>(std::max(pages, 1))));
}

ExposurePage DrawExposurePage(const QStringList& lines, const QString& kind, int page, bool numbered) {
  const PageLayout layout = layoutOf(kind);
  ExposurePage out;
  int column = 1;
  double x = FirstColumnMm, y = FirstRowMm;
  // Positions count from 1 through the whole list, so page 2 of 四星 starts at 109 and i doubles as
  // the printed number.
  const qsizetype first = static_cast<qsizetype>(page - 1) * layout.perPage + 1;
  for (qsizetype i = first; i < first + layout.perPage; ++i) {
    if (i > lines.size()) break;
    const QString& line = lines[i - 1];
    out.lines.push_back({numbered ? QString::number(i) + QLatin1Char(':') + line : line, x, y});
    const qsizetype mark = line.indexOf(QLatin1Char('X'));
    out.total += NumericValue(mark < 0 ? QString() : line.mid(mark + 1));
    y += RowStepMm;
    // Rows run from 21 to 266 mm, 36 in a column; the next would be at 273, past the limit, so it
    // starts the next column.
    if (y > LastRowMm) {
      if (++column > layout.columns) break;
      x += layout.columnStepMm;
      y = FirstRowMm;
    }
  }
  out.total = Round(out.total, 4);
  return out;
}

QString pageTitle(const QString& kind) { return kind + QStringLiteral("總碰數"); }

QString pageNumberText(const QString& pageBox, int pages) {
  return QStringLiteral("頁碼") + pageBox + QLatin1Char('/') + QString::number(pages);
}

QString pageTotalText(double total) { return QStringLiteral("總碰數:") + DecimalText(total); }

QString SavedPageName(const QString& kind, const QString& period, const QString& page, int pages) {
  return pageTitle(kind) + QLatin1Char('_') + safeFileNamePart(period) + QLatin1Char('(') + page + QLatin1Char('_') +
         QString::number(pages) + QStringLiteral(").BMP");
}

std::vector<PrintedLine> SingleNumberPrintLines(const SingleNumberList& list) {
  std::vector<PrintedLine> out;
  for (size_t i = 0; i < list.size(); ++i) {
    // Entry index 39 ends page 0 at 15050 twips; index 40 opens page 1 at 1400 again.
    const int onPage = static_cast<int>(i % LinesPerPrintedPage);
    out.push_back({list[i].number + QStringLiteral(" 單隻*") + DecimalText(list[i].total),
                   static_cast<int>(i / LinesPerPrintedPage), 1000, 1400 + 350 * onPage});
  }
  return out;
}

}  // namespace tovak::exposure
