#include <QCoreApplication>

#include "support/TestRun.h"

// The main of the logic libraries' test programs: no widgets, as the libraries have none.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return test::runAllTests(argc, argv);
}
