#include <QApplication>

#include "support/TestRun.h"
#include "widgets/ScreenLook.h"

// The main of the test programs with screens: a widgets application with the screens' look.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  tovak::widgets::applyScreenLook(app);
  return test::runAllTests(argc, argv);
}
