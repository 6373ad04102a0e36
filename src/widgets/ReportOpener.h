#pragma once
#include <QWidget>

#include <functional>

#include "core/LoginState.h"

namespace tovak::widgets {

// Opens a report on the parameters its caller builds for this opening; nothing is handed back.
using ReportOpener = std::function<void(QWidget* parent, ReportParameters report)>;

}  // namespace tovak::widgets
