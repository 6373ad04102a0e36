#pragma once
#include <QWidget>

#include <functional>

#include "core/LoginState.h"

namespace tovak::widgets {

// Opens a report on the parameters its caller hands it; the report keeps its own copy.
using ReportOpener = std::function<void(QWidget* parent, const ReportParameters& report)>;

}  // namespace tovak::widgets
