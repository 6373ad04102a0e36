#include <QApplication>
#include <QMessageBox>

#include "app/Startup.h"
#include "app/ui/ScreenOpeners.h"
#include "app/ui/frm主畫面.h"
#include "app/ui/frm登入.h"

using namespace tovak;

namespace {
// What each launcher button and menu entry opens.
app::ScreenOpeners makeOpeners(app::AppContext& ctx) {
  (void)ctx;
  app::ScreenOpeners o;
  return o;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName(QStringLiteral("TOVAK"));

  auto ctx = app::openApplication(app::resolveDataDir(application.arguments()));
  if (!ctx) {
    QMessageBox::critical(nullptr, ctx.error().caption, ctx.error().message);
    return 1;
  }
  app::AppContext& c = *ctx.value();

  {
    app::frm登入 login(c);
    if (login.exec() != QDialog::Accepted) return 0;
  }
  app::frm主畫面 mainScreen(c, makeOpeners(c));
  mainScreen.show();
  return application.exec();
}
