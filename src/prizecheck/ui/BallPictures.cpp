/*
 * Paints small numbered balls on request and keeps the finished pixmaps for the life of the
 * process, so a later request for the same number is answered from the table.
 */
#include "prizecheck/ui/BallPictures.h"

#include <QPainter>
#include <QRadialGradient>

#include <array>

#include "prizecheck/DrawBalls.h"

namespace tovak::prizecheck::ui {
namespace {

QColor colourOf(BallColour c) {
  switch (c) {
    case BallColour::Red:
      return QColor(220, 30, 30);
    case BallColour::Blue:
      return QColor(30, 70, 210);
    case BallColour::Green:
      return QColor(20, 150, 50);
  }
  return Qt::gray;
}

QPixmap draw(int n) {
  QPixmap pix(25, 25);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor base = colourOf(ballColour(n));
  QRadialGradient shine(QPointF(9, 8), 14);
  shine.setColorAt(0, base.lighter(170));
  shine.setColorAt(1, base);
  p.setBrush(shine);
  p.setPen(base.darker(140));
  // The circle runs from 0.5 to 24.5, so its one-pixel outline covers 0 to 25 and is not cut off
  // at the pixmap's edge.
  p.drawEllipse(QRectF(0.5, 0.5, 24, 24));
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(5, 5, 15, 15));
  QFont f = p.font();
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::black);
  // Padded to two digits: 7 is written 07.
  p.drawText(QRect(0, 0, 25, 25), Qt::AlignCenter, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
  return pix;
}

}  // namespace

QPixmap ballPicture(int n) {
  if (n < 1 || n > 49) return {};
  // Indexed by the number itself, so slot 0 stays empty.
  static std::array<QPixmap, 50> cache;
  if (cache[static_cast<size_t>(n)].isNull()) cache[static_cast<size_t>(n)] = draw(n);
  return cache[static_cast<size_t>(n)];
}

}  // namespace tovak::prizecheck::ui
