#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "core/Result.h"

namespace tovak::widgets {

// A screen opened over a lost connection: until what it needs is loaded, each key or click
// into it first loads it again. When that works the input goes on as typed; while it fails
// the input is not carried out and the words that say why are shown. Esc still closes the
// screen. Made by the screen, owned by it; gone once the load has worked.
class LoadAtNextInput : public QObject {
 public:
  // load: reads what the screen needs and shows it.
  LoadAtNextInput(QWidget* screen, std::function<Status()> load);
  ~LoadAtNextInput() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> screen_;
  std::function<Status()> load_;
  bool loading_ = false;
};

}  // namespace tovak::widgets
