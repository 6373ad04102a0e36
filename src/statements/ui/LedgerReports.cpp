/*
 * Supplies two callbacks that each build a report screen on the stack and block in exec() until it
 * closes; both hold ctx by reference, so it must outlive them.
 */
#include "statements/ui/LedgerReports.h"

#include "statements/ui/prn客戶對帳單.h"
#include "statements/ui/prn收款總表.h"

namespace tovak::statements::ui {

ledger::ui::LedgerReportOpeners ledgerReportOpeners(app::AppContext& ctx) {
  return {[&ctx](QWidget* parent, const ReportParameters& report) {
            prn客戶對帳單 screen(ctx, report, parent);
            screen.exec();
          },
          [&ctx](QWidget* parent, const ReportParameters& report) {
            prn收款總表 screen(ctx, report, parent);
            screen.exec();
          }};
}

}  // namespace tovak::statements::ui
