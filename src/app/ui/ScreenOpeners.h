#pragma once
#include <QWidget>

#include <array>
#include <functional>
#include <map>

namespace tovak::app::ui {

// What the main screen's buttons and menu entries open. The application fills it with
// the screens that exist; an entry left empty does nothing.
struct ScreenOpeners {
  using Open = std::function<void(QWidget* parent)>;
  std::map<int, Open> buttons;  // by launcher button index; modal unless the opener says otherwise
  Open updateDownload;
  Open releaseNotes;
  Open numberStatistics;
  Open form1;
  std::array<Open, 4> simulators;
};

}  // namespace tovak::app::ui
