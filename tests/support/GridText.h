#pragma once
#include <QFontMetricsF>
#include <QString>

#include <algorithm>

#include "support/TextRecorder.h"
#include "widgets/FlexGrid.h"

namespace tovak::test {

// What a list draws in a column of its rows below the headings: the texts in order ("✂" for
// one cut at the cell's edge) and the smallest face, in points.
struct ColumnText {
  QString text;
  double smallestPoints = 99;
};

inline ColumnText drawnInColumn(widgets::FlexGrid& g, int col) {
  TextRecorder rec(*g.viewport());
  g.viewport()->render(&rec);
  const int left = g.columnViewportPosition(col), right = left + g.columnWidth(col);
  const int top = g.rowViewportPosition(g.FixedRows());
  ColumnText out;
  for (const auto& d : rec.drawn) {
    if (d.baseline.x() < left || d.baseline.x() >= right || d.baseline.y() < top) continue;
    out.text +=
        d.baseline.x() + QFontMetricsF(d.font).horizontalAdvance(d.text) <= right + 1 ? d.text : QStringLiteral("✂");
    const double points = d.font.pointSizeF() > 0 ? d.font.pointSizeF() : d.font.pixelSize() * 72.0 / 96;
    out.smallestPoints = std::min(out.smallestPoints, points);
  }
  return out;
}

// The face of a grid, in points.
inline double gridPoints(const widgets::FlexGrid& g) {
  const QFont f = g.font();
  return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96;
}

}  // namespace tovak::test
