/*
 * Scales a window's client pixels to twips and adds the fixed designed frame.
 */
#include "widgets/WindowFrame.h"

#include <QWidget>

#include "widgets/Twips.h"

namespace tovak::widgets {

QSize outerSizeTwips(const QWidget* window) {
  return window->size() * TwipsPerPixel + QSize(SizableFrameWidthTwips, SizableFrameHeightTwips);
}

}  // namespace tovak::widgets
