#pragma once
#include "app/AppContext.h"
#include "ledger/ui/LedgerReportOpeners.h"

namespace tovak::statements::ui {

// The two report screens the ledger screen opens, each modal.
ledger::ui::LedgerReportOpeners ledgerReportOpeners(app::AppContext& ctx);

}  // namespace tovak::statements::ui
