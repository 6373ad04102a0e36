#include "Launchers.h"

#include "app/ui/FRM資料刪除.h"
#include "app/ui/FRM電腦編號.h"
#include "app/ui/Form1.h"
#include "app/ui/frm修改記錄.h"
#include "app/ui/frm下載更新檔.h"
#include "app/ui/frm帳號管理.h"
#include "ledger/ui/frm收付款作業.h"

namespace tovak {
namespace {
template <class Screen>
app::ui::ScreenOpeners::Open modal(app::AppContext& ctx) {
  return [&ctx](QWidget* parent) {
    Screen screen(ctx, parent);
    screen.exec();
  };
}

// The ledger reports the ledger screen opens; filled as the report screens are built.
ledger::ui::LedgerReportOpeners ledgerReports(app::AppContext&) { return {}; }
}  // namespace

app::ui::ScreenOpeners makeScreenOpeners(app::AppContext& ctx) {
  using namespace app::ui;
  ScreenOpeners o;
  o.buttons[5] = modal<FRM電腦編號>(ctx);
  o.buttons[6] = [&ctx](QWidget* parent) {
    ledger::ui::frm收付款作業 screen(ctx, ledgerReports(ctx), parent);
    screen.exec();
  };
  o.buttons[16] = modal<frm帳號管理>(ctx);
  o.buttons[19] = modal<FRM資料刪除>(ctx);
  o.updateDownload = modal<frm下載更新檔>(ctx);
  o.releaseNotes = modal<frm修改記錄>(ctx);
  o.form1 = [&ctx](QWidget* parent) {
    auto* form = new Form1(ctx, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::Window);
    form->show();
  };
  return o;
}

}  // namespace tovak
