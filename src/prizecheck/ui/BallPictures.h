#pragma once
#include <QPixmap>

namespace tovak::prizecheck::ui {

// Ball picture n (1 to 49), 25 x 25 pixels, in the ball's colour with its number;
// an empty pixmap for any other n.
QPixmap ballPicture(int n);

}  // namespace tovak::prizecheck::ui
