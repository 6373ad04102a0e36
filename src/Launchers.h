#pragma once
#include "app/AppContext.h"
#include "app/ui/ScreenOpeners.h"

namespace tovak {

// What each launcher button and menu entry of the main screen opens.
app::ui::ScreenOpeners makeScreenOpeners(app::AppContext& ctx);

}  // namespace tovak
