#pragma once
#include <QWidget>

#include <functional>

#include "core/LoginState.h"

namespace tovak::app::ui {

// Opens a report on the parameters its caller hands it; the report keeps its own copy.
using ReportOpener = std::function<void(QWidget* parent, const ReportParameters& report)>;

}  // namespace tovak::app::ui
