#pragma once
#include "widgets/ReportOpener.h"

namespace tovak::ledger::ui {

// The two ledger reports; the executable's opener table gives them, an empty one does
// nothing. A header of its own, which the opener table names without the ledger screen.
struct LedgerReportOpeners {
  widgets::ReportOpener customerStatement;   // prn客戶對帳單
  widgets::ReportOpener collectionsSummary;  // prn收款總表
};

}  // namespace tovak::ledger::ui
