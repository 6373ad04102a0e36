#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tovak::test {

// Collects the warnings Qt prints while it lives, so a test can say none was printed.
class QtWarnings {
 public:
  QtWarnings() {
    current() = this;
    previous_ = qInstallMessageHandler(&QtWarnings::handle);
  }
  ~QtWarnings() {
    qInstallMessageHandler(previous_);
    current() = nullptr;
  }
  QtWarnings(const QtWarnings&) = delete;
  QtWarnings& operator=(const QtWarnings&) = delete;

  // The warnings that contain `part`.
  QStringList containing(const QString& part) const { return seen_.filter(part); }

 private:
  static QtWarnings*& current() {
    static QtWarnings* c = nullptr;
    return c;
  }
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (current() && type != QtDebugMsg && type != QtInfoMsg) current()->seen_ << text;
    if (current() && current()->previous_) current()->previous_(type, context, text);
  }

  QtMessageHandler previous_ = nullptr;
  QStringList seen_;
};

}  // namespace tovak::test
