/*
 * Brings the program up in a fixed order: runtime folder, Qt application, look, database, login,
 * main screen. The opened context is owned by opened, declared before mainScreen, so the screen
 * that refers to it is destroyed first. The login runs either directly or through the calculator's
 * openLogin callback, as the settings choose, and both report back through started.
 */
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include "Launchers.h"
#include "app/RuntimeFolder.h"
#include "app/Startup.h"
#include "app/ui/Calculator.h"
#include "app/ui/frm主畫面.h"
#include "app/ui/frm登入.h"
#include "widgets/ScreenLook.h"

using namespace tovak;

namespace {
void fail(const Error& e) { QMessageBox::critical(nullptr, e.caption, e.message); }
}  // namespace

int main(int argc, char** argv) {
  app::provideRuntimeFolder();
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("TOVAK"));
  widgets::applyScreenLook(application);

  // A server that takes its time (or does not answer) is waited for with a word on screen.
  std::unique_ptr<QLabel> trying;
  auto opened = app::openApplication(app::resolveDataDir(application.arguments()), [&](const QString& server) {
    trying = std::make_unique<QLabel>(QStringLiteral("正在連線到資料庫伺服器 %1,請稍候…").arg(server));
    trying->setWindowTitle(QStringLiteral("TOVAK"));
    trying->setMargin(24);
    trying->show();
    // No event loop runs yet, so the label is painted only because pending events are handled
    // here, before the wait continues.
    QApplication::processEvents();
  });
  trying.reset();
  if (!opened) {
    fail(opened.error());
    return 1;
  }
  app::AppContext& ctx = *opened.value();
  std::unique_ptr<app::ui::frm主畫面> mainScreen;

  // The login screen, then the main screen; false when the program should end.
  auto loginThenMain = [&](std::optional<QColor> background) {
    // The main database is opened again only when the connection string in the context differs
    // from the configured one. This precedes the login and the main screen, so both work on the
    // replaced ctx.main.
    if (ctx.MainConnectionString != ctx.settings.ConfiguredMainConnection.trimmed()) {
      auto main = app::openMainDatabase(ctx.MainConnectionString, ctx.dataDir, ctx.settings);
      if (!main) {
        fail(main.error());
        return false;
      }
      ctx.main = std::move(main.value());
    }
    {
      app::ui::frm登入 login(ctx);
      if (login.exec() != QDialog::Accepted) return false;
    }
    mainScreen = std::make_unique<app::ui::frm主畫面>(ctx, makeScreenOpeners(ctx));
    if (background) {
      QPalette p = mainScreen->palette();
      p.setColor(QPalette::Window, *background);
      mainScreen->setPalette(p);
    }
    mainScreen->show();
    return true;
  };

  bool started = false;
  if (ctx.settings.CalculatorFrontScreen) {
    app::ui::Calculator calculator(ctx);
    calculator.openLogin = [&](std::optional<QColor> background) { started = loginThenMain(background); };
    calculator.exec();
  } else {
    started = loginThenMain(std::nullopt);
  }
  // A cancelled login, a failed reopening and a calculator closed without a login end here with
  // code 0.
  if (!started) return 0;
  return application.exec();
}
