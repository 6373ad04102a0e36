#include "Launchers.h"

#include "app/ui/FRM資料刪除.h"
#include "app/ui/FRM電腦編號.h"
#include "app/ui/Form1.h"
#include "app/ui/frm修改記錄.h"
#include "app/ui/frm下載更新檔.h"
#include "app/ui/frm帳號管理.h"
#include "betting/ui/frm下注.h"
#include "exposure/ui/FRM總碰數.h"
#include "draws/ui/frm開獎號碼.h"
#include "ledger/ui/frm收付款作業.h"
#include "masterdata/ui/FRM台三賠率表.h"
#include "masterdata/ui/FRM台號賠率表.h"
#include "masterdata/ui/RuleEditor.h"
#include "masterdata/ui/NumberedRateScreen.h"
#include "prizecheck/ui/frm對獎.h"
#include "masterdata/ui/FRM客戶資料維護.h"
#include "masterdata/ui/frm吃單設定.h"
#include "masterdata/ui/frm群組設定.h"
#include "statements/ui/frm期間輸贏查詢.h"
#include "statements/ui/prn客戶對帳單.h"
#include "statements/ui/prn收款總表.h"
#include "statements/ui/prn對帳彙總.h"
#include "statements/ui/prn對帳單.h"
#include "statements/ui/prn對帳彙總h.h"
#include "statements/ui/prn日對帳單.h"
#include "statements/ui/prn期間碰數.h"
#include "tools/ui/FRM搖講機.h"
#include "tools/ui/frm單隻次數統計.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

namespace tovak {
namespace {
// The game a screen keeps between its openings. Each screen sets the game it shows when it
// opens or switches, and none reads another screen's choice, so each keeps its own.
std::shared_ptr<GameKind> keptGame() { return std::make_shared<GameKind>(GameKind::Jin539); }

// Scratch a modeless screen was made with, deleted after the screen.
template <class T>
void deleteWith(QObject* screen, std::unique_ptr<T> scratch) {
  QObject::connect(screen, &QObject::destroyed, [held = scratch.release()] { delete held; });
}

// A screen that uses the main database only.
template <class Screen>
app::ui::ScreenOpeners::Open modalOnMain(app::AppContext& ctx) {
  return [&ctx](QWidget* parent) {
    Screen screen(*ctx.main, parent);
    screen.exec();
  };
}

// A number-rule screen: the reduction screen's default rates come from the settings, the rise
// screens keep the current game.
template <class Screen>
app::ui::ScreenOpeners::Open modalRule(app::AppContext& ctx) {
  return [&ctx, game = keptGame()](QWidget* parent) {
    Screen screen(*ctx.main, ctx.settings, *game, parent);
    screen.exec();
  };
}

// A statement opened modally on the parameters its caller built for this opening, from the
// pieces of the context it uses.
template <class Screen>
widgets::ReportOpener modalReport(app::AppContext& ctx) {
  return [&ctx](QWidget* parent, ReportParameters report) {
    Screen screen(*ctx.main, ctx.login, ctx.dataDir, report, parent);
    screen.exec();
  };
}

// A statement summary: it keeps the game it renders.
template <class Screen>
widgets::ReportOpener modalSummary(app::AppContext& ctx) {
  return [&ctx, game = keptGame()](QWidget* parent, ReportParameters report) {
    Screen screen(*ctx.main, ctx.login, ctx.dataDir, *game, report, parent);
    screen.exec();
  };
}
}  // namespace

ledger::ui::LedgerReportOpeners makeLedgerReportOpeners(app::AppContext& ctx) {
  return {modalReport<statements::ui::prn客戶對帳單>(ctx), [&ctx](QWidget* parent, ReportParameters report) {
            statements::ui::prn收款總表 screen(*ctx.main, ctx.login, ctx.dataDir, report, parent);
            screen.exec();
          }};
}

prizecheck::ui::StatementOpeners makeStatementOpeners(app::AppContext& ctx) {
  prizecheck::ui::StatementOpeners o;
  o[prizecheck::Statement::CustomerDetail] = modalReport<statements::ui::prn對帳單>(ctx);
  o[prizecheck::Statement::Daily] = modalReport<statements::ui::prn日對帳單>(ctx);
  o[prizecheck::Statement::SummaryPortrait] = modalSummary<statements::ui::prn對帳彙總h>(ctx);
  o[prizecheck::Statement::SummaryLandscape] = modalSummary<statements::ui::prn對帳彙總>(ctx);
  o[prizecheck::Statement::PeriodCombinations] = modalReport<statements::ui::prn期間碰數>(ctx);
  return o;
}

app::ui::ScreenOpeners makeScreenOpeners(app::AppContext& ctx) {
  using namespace app::ui;
  ScreenOpeners o;
  o.buttons[0] = modalOnMain<masterdata::ui::FRM收牌折數表>(ctx);
  o.buttons[1] = modalOnMain<masterdata::ui::FRM賠率設定>(ctx);
  o.buttons[2] = [&ctx](QWidget* parent) {
    masterdata::ui::FRM台號賠率表 screen(*ctx.main, *ctx.station, ctx.login, ctx.dataDir, ctx.SameNumberLimit,
                                         ctx.PairLimit, parent);
    screen.exec();
  };
  o.buttons[3] = [&ctx](QWidget* parent) {
    masterdata::ui::FRM台三賠率表 screen(*ctx.main, *ctx.station, ctx.dataDir, parent);
    screen.exec();
  };
  o.buttons[9] = modalOnMain<masterdata::ui::FRM反轉賠率>(ctx);
  o.buttons[7] = modalRule<masterdata::ui::frm檔牌降倍設定>(ctx);
  o.buttons[8] = modalRule<masterdata::ui::frm車漲設定>(ctx);
  o.buttons[11] = modalRule<masterdata::ui::frm特別號>(ctx);
  o.buttons[22] = modalRule<masterdata::ui::frm碰漲設定>(ctx);
  o.buttons[4] = [&ctx](QWidget* parent) {
    masterdata::ui::FRM客戶資料維護 screen(*ctx.main, ctx.login, ctx.settings, parent);
    screen.exec();
  };
  o.buttons[5] = [&ctx](QWidget* parent) {
    FRM電腦編號 screen(*ctx.station, ctx.login.StationCode, parent);
    screen.exec();
  };
  // Each command of a screen works in the screen's own engine scratch.
  o.buttons[10] = [&ctx, game = keptGame()](QWidget* parent) {
    engine::EngineState engine;
    betting::ui::frm下注 screen(*ctx.main, ctx.login, *game, engine, parent);
    screen.openStatement = modalReport<statements::ui::prn對帳單>(ctx);
    screen.exec();
  };
  o.buttons[6] = [&ctx](QWidget* parent) {
    ledger::ui::frm收付款作業 screen(*ctx.main, ctx.login, makeLedgerReportOpeners(ctx), parent);
    screen.exec();
  };
  o.buttons[15] = [&ctx, game = keptGame()](QWidget* parent) {
    engine::EngineState engine;
    prizecheck::ui::frm對獎 screen(*ctx.main, ctx.login, *game, engine, makeStatementOpeners(ctx), parent);
    screen.exec();
  };
  o.buttons[14] = [&ctx](QWidget* parent) {
    draws::ui::frm開獎號碼 screen(*ctx.main, ctx.login, ctx.settings, ctx.dataDir, parent);
    screen.exec();
  };
  o.buttons[16] = modalOnMain<frm帳號管理>(ctx);
  o.buttons[17] = modalOnMain<masterdata::ui::frm吃單設定>(ctx);
  o.buttons[19] = [&ctx, game = keptGame()](QWidget* parent) {
    FRM資料刪除 screen(*ctx.main, *game, parent);
    screen.exec();
  };
  o.buttons[20] = modalOnMain<masterdata::ui::frm群組設定>(ctx);
  o.buttons[21] = [&ctx](QWidget* parent) {
    statements::ui::frm期間輸贏查詢 screen(*ctx.main, ctx.login, ctx.dataDir, parent);
    screen.exec();
  };
  // Modeless and one instance: a second press brings the open screen forward.
  o.buttons[13] = [&ctx, open = std::make_shared<QPointer<exposure::ui::FRM總碰數>>()](QWidget* parent) {
    if (!*open) {
      auto engine = std::make_unique<engine::EngineState>();
      *open = new exposure::ui::FRM總碰數(*ctx.main, *engine, parent);
      deleteWith(*open, std::move(engine));
      (*open)->dataFolder = ctx.dataDir;
      (*open)->setAttribute(Qt::WA_DeleteOnClose);
    }
    (*open)->show();
    (*open)->raise();
    (*open)->activateWindow();
  };
  o.updateDownload = [&ctx](QWidget* parent) {
    frm下載更新檔 screen(ctx.MainConnectionString, ctx.settings, parent);
    screen.exec();
  };
  o.releaseNotes = [](QWidget* parent) {
    frm修改記錄 screen(parent);
    screen.exec();
  };
  o.form1 = [&ctx](QWidget* parent) {
    auto* form = new Form1(*ctx.main, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::Window);
    form->show();
  };
  for (int i = 0; i < 4; ++i) {
    // The main screen is closed already; the simulator is the program from here on.
    o.simulators[i] = [&ctx, i](QWidget*) {
      auto game = std::make_unique<GameKind>(GameKind::Jin539);
      auto* screen =
          new tools::ui::FRM搖講機(tools::simulatorVariant(i + 1), *ctx.main, *game, [] { QCoreApplication::quit(); });
      deleteWith(screen, std::move(game));
      screen->setAttribute(Qt::WA_DeleteOnClose);
      screen->show();
    };
  }
  // Shown again while open, it only comes to the front.
  auto statistics = std::make_shared<QPointer<tools::ui::frm單隻次數統計>>();
  o.numberStatistics = [&ctx, statistics](QWidget* parent) {
    if (!*statistics) {
      *statistics = new tools::ui::frm單隻次數統計(ctx.settings, parent);
      (*statistics)->setAttribute(Qt::WA_DeleteOnClose);
    }
    (*statistics)->show();
    (*statistics)->raise();
    (*statistics)->activateWindow();
  };
  return o;
}

}  // namespace tovak
