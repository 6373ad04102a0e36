#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tovak::widgets {

// Screen sizes and positions are given in twips: 15 twips to a pixel.
inline constexpr int TwipsPerPixel = 15;
constexpr int px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
inline QRect twipsRect(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}
inline QSize twipsSize(int width, int height) { return QSize(px(width), px(height)); }

}  // namespace tovak::widgets
