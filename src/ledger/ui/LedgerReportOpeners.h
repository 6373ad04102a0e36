#pragma once
#include <QWidget>

#include <functional>

namespace tovak::ledger::ui {

// The two ledger reports; the executable gives them, an empty one does nothing. A header of
// its own, so that the statements that fill it need not link the ledger's screens.
struct LedgerReportOpeners {
  std::function<void(QWidget* parent)> customerStatement;   // prn客戶對帳單
  std::function<void(QWidget* parent)> collectionsSummary;  // prn收款總表
};

}  // namespace tovak::ledger::ui
