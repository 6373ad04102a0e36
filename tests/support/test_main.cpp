#include <QApplication>

#include <gtest/gtest.h>

#include "core/InputDuringWait.h"
#include "widgets/ScreenLook.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  tovak::widgets::applyScreenLook(app);
  // A test clicks right after a command, where a person's click comes after the event loop has
  // gone round; a slow command on a loaded machine must not drop it. The tests of the drop
  // itself set the real bound.
  tovak::setNoticedWaitMs(60'000);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
