#pragma once
#include <QSize>

class QWidget;

namespace tovak::widgets {

// The frame of a sizable designed window: borders and caption bar, in twips.
inline constexpr int SizableFrameWidthTwips = 120, SizableFrameHeightTwips = 690;

// A sizable window's outer size in twips: its client area and the designed frame. Window
// systems draw frames of their own sizes (none at all offscreen), and layouts worked out
// from the outer size must give the designed places whatever frame is drawn.
QSize outerSizeTwips(const QWidget* window);

}  // namespace tovak::widgets
