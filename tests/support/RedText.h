#pragma once
#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <utility>
#include <vector>

namespace tovak::test {

// Where red text (a debt) in a band of a picture begins, in columns from the band's left
// (-1 for none), and whether it begins with a dash: the first two columns of a minus sign ink
// a row or two, where a digit, whole or cut at the edge, inks the figure's height.
struct RedTextStart {
  int column = -1;
  bool dash = false;
};

inline RedTextStart redTextStart(const QImage& img, const QRect& band) {
  // Red ink is red against the band's own paper (white, or a cell's tint), thin strokes too.
  QHash<QRgb, int> seen;
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x) ++seen[img.pixel(x, y)];
  QRgb paper = qRgb(255, 255, 255);
  for (auto i = seen.cbegin(); i != seen.cend(); ++i)
    if (i.value() > seen.value(paper)) paper = i.key();
  const auto red = [paper](const QColor& c) {
    return c.red() - c.green() > 40 && c.red() - c.blue() > 40 && qGreen(paper) - c.green() > 50;
  };
  std::vector<std::pair<int, int>> columns;  // the rows inked in each column, (-1, -1) for none
  for (int x = band.left(); x <= band.right(); ++x) {
    std::pair<int, int> rows{-1, -1};
    for (int y = band.top(); y <= band.bottom(); ++y) {
      const QColor c = img.pixelColor(x, y);
      if (red(c)) {
        if (rows.first < 0) rows.first = y;
        rows.second = y;
      }
    }
    columns.push_back(rows);
  }
  RedTextStart start;
  int tallest = 0;
  for (size_t x = 0; x < columns.size(); ++x) {
    if (columns[x].first < 0) continue;
    if (start.column < 0) start.column = int(x);
    tallest = std::max(tallest, columns[x].second - columns[x].first + 1);
  }
  if (start.column < 0 || size_t(start.column) + 2 > columns.size()) return start;
  start.dash = true;
  for (size_t x = size_t(start.column); x < size_t(start.column) + 2; ++x)
    start.dash = start.dash && columns[x].second - columns[x].first + 1 <= tallest / 3;
  return start;
}

}  // namespace tovak::test
