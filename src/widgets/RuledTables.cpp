/*
 * Turns a layout's strokes, given in millimetres, into painter calls in twips, then puts back the
 * painter's own pen and brush.
 */
#include "widgets/RuledTables.h"

#include <QPainter>

namespace tovak::widgets {

void DRBOX(QPainter& p, const RuledLayout& layout, const QColor& foreColor, double penWidthTwips) {
  const double k = TwipsPerMillimetre;
  p.save();
  QPen pen(foreColor);
  pen.setWidthF(penWidthTwips);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  for (const Stroke& s : ruledStrokes(layout)) {
    // For a bar or box, a and b are opposite corners; for a rule, its two ends.
    const QPointF a(s.x1 * k, s.y1 * k), b(s.x2 * k, s.y2 * k);
    switch (s.kind) {
      case Stroke::Bar:
        p.fillRect(QRectF(a, b), foreColor);
        break;
      case Stroke::Rule:
        p.drawLine(a, b);
        break;
      case Stroke::Box:
        p.drawRect(QRectF(a, b));
        break;
    }
  }
  p.restore();
}

}  // namespace tovak::widgets
