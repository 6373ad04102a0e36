#pragma once
#include "app/AppContext.h"
#include "app/ui/ScreenOpeners.h"
#include "ledger/ui/LedgerReportOpeners.h"
#include "prizecheck/ui/frm對獎.h"

namespace tovak {

// What each launcher button and menu entry of the main screen opens.
app::ui::ScreenOpeners makeScreenOpeners(app::AppContext& ctx);
// What the statement buttons of the prize check screen open.
prizecheck::ui::StatementOpeners makeStatementOpeners(app::AppContext& ctx);
// What the report buttons of the ledger screen open.
ledger::ui::LedgerReportOpeners makeLedgerReportOpeners(app::AppContext& ctx);

}  // namespace tovak
