#pragma once
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <limits>

#include "support/TextRecorder.h"
#include "widgets/FlexGrid.h"

namespace tovak::test {

// What a list draws in a column of its rows below the headings: the texts in order ("✂" for
// one cut at the cell's edge) and the smallest face, in points.
struct ColumnText {
  QString text;
  double smallestPoints = 99;
};

// What is drawn in a column between two heights of the viewport.
inline ColumnText drawnBetween(widgets::FlexGrid& g, int col, int top, int bottom) {
  TextRecorder rec(*g.viewport());
  g.viewport()->render(&rec);
  const int left = g.columnViewportPosition(col), right = left + g.columnWidth(col);
  ColumnText out;
  for (const auto& d : rec.drawn) {
    if (d.baseline.x() < left || d.baseline.x() >= right || d.baseline.y() < top || d.baseline.y() >= bottom) continue;
    out.text +=
        d.baseline.x() + QFontMetricsF(d.font).horizontalAdvance(d.text) <= right + 1 ? d.text : QStringLiteral("✂");
    const double points = d.font.pointSizeF() > 0 ? d.font.pointSizeF() : d.font.pixelSize() * 72.0 / 96;
    out.smallestPoints = std::min(out.smallestPoints, points);
  }
  return out;
}

inline ColumnText drawnInColumn(widgets::FlexGrid& g, int col) {
  return drawnBetween(g, col, g.rowViewportPosition(g.FixedRows()), std::numeric_limits<int>::max());
}

// The same for a column's heading rows; a heading wrapped onto lines reads as one text.
inline ColumnText drawnInHeading(widgets::FlexGrid& g, int col) {
  const int below = g.Rows() > g.FixedRows() ? g.rowViewportPosition(g.FixedRows()) : std::numeric_limits<int>::max();
  return drawnBetween(g, col, std::numeric_limits<int>::min(), below);
}

// The face of a grid, in points.
inline double gridPoints(const widgets::FlexGrid& g) {
  const QFont f = g.font();
  return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96;
}

}  // namespace tovak::test
