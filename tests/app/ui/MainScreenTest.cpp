/*
 * Checks the main screen's button rights, screen openers, prompts and sign-on. The tests build a
 * context in a temporary directory, set the login or settings on it, and construct the screen with
 * openers that record a call where a real screen would open. The screen goes on using that same
 * context, so a login changed later affects what it allows next. Message boxes go to a recorder,
 * which lets a test supply answers and read back what was shown.
 */
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include "widgets/FlexGrid.h"
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support/Screenshots.h"

#include "db/Query.h"
#include "app/Startup.h"
#include "app/ui/frm主畫面.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"
#include "widgets/MessageBoxes.h"

using namespace tovak;

namespace {
// The directory must outlive the context opened in it. Callers therefore declare the directory
// first, since locals are destroyed in reverse order.
std::unique_ptr<app::AppContext> context(QTemporaryDir& dir) {
  auto opened = app::openApplication(dir.path());
  EXPECT_TRUE(opened);
  return std::move(opened.value());
}
}  // namespace

TEST(MainScreen, ButtonsFollowTheLogin) {
  QTemporaryDir dir;
  auto ctx = context(dir);
  ctx->login.IsAdmin = false;
  ctx->login.UserLevel = 2;
  app::ui::frm主畫面 screen(*ctx, {});
  screen.show();
  // Activation is called by hand so that the login's rights are in place before the buttons are
  // read.
  screen.Form_Activate();
  EXPECT_EQ(screen.windowTitle(), "TOVAK 5.0 2025/08/05   ");
  EXPECT_EQ(screen.Command1[10]->text(), "下注單");
  EXPECT_TRUE(screen.Command1[10]->isEnabled());
  EXPECT_TRUE(screen.Command1[6]->isEnabled());
  EXPECT_FALSE(screen.Command1[0]->isEnabled());
  EXPECT_FALSE(screen.Command1[5]->isEnabled());
  EXPECT_TRUE(screen.mnu模擬器[0]->isEnabled());
  EXPECT_FALSE(screen.VSFlexGrid1->isVisible());  // embedded profile
  // The button array has a gap at index 12, so a loop over it has to expect a null pointer.
  EXPECT_EQ(screen.Command1[12], nullptr);
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("tovak-main.png"));
}

TEST(MainScreen, ButtonsOpenTheirScreensAndRightsRunAgain) {
  QTemporaryDir dir;
  auto ctx = context(dir);
  ctx->login.IsAdmin = true;
  ctx->login.UserLevel = 2;
  int opened = -1;
  app::ui::ScreenOpeners openers;
  // The opened screen changes the login: the rights that run again afterwards follow it.
  openers.buttons[14] = [&](QWidget*) {
    opened = 14;
    // This runs inside the click. The screen works out the rights again once the opener returns,
    // which is why button 14 ends up disabled while 10 stays enabled.
    ctx->login.IsAdmin = false;
  };
  app::ui::frm主畫面 screen(*ctx, openers);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  screen.Form_Activate();
  ASSERT_TRUE(screen.Command1[14]->isEnabled());
  QTest::mouseClick(screen.Command1[14], Qt::LeftButton);
  EXPECT_EQ(opened, 14);
  EXPECT_FALSE(screen.Command1[14]->isEnabled());
  EXPECT_TRUE(screen.Command1[10]->isEnabled());
  // A button whose screen is not there does nothing.
  QTest::mouseClick(screen.Command1[1], Qt::LeftButton);
  EXPECT_TRUE(rec.shown.empty());
}

// Enter opens the screen of the button that has the focus, and 下注單 where no button has it.
TEST(MainScreen, EnterOpensTheFocusedButtonOrTheDefault) {
  QTemporaryDir dir;
  auto ctx = context(dir);
  ctx->login.IsAdmin = true;
  ctx->login.UserLevel = 2;
  std::vector<int> opened;
  app::ui::ScreenOpeners openers;
  // The index is captured by value because the loop variable is gone by the time the key is
  // pressed.
  for (int i : {10, 14}) openers.buttons[i] = [&opened, i](QWidget*) { opened.push_back(i); };
  app::ui::frm主畫面 screen(*ctx, openers);
  screen.show();
  // Qt reports a focus widget only for the active window, so without this line the null check
  // below would prove nothing.
  QApplication::setActiveWindow(&screen);
  screen.Command1[14]->setFocus(Qt::TabFocusReason);
  QTest::keyClick(screen.Command1[14], Qt::Key_Return);
  screen.Command1[14]->clearFocus();  // no button has the focus
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  // The first press used Return and this one uses the keypad's Enter, so both keys are covered.
  // With no button focused, 10 is opened.
  QTest::keyClick(&screen, Qt::Key_Enter);
  EXPECT_EQ(opened, (std::vector<int>{14, 10}));
}

TEST(MainScreen, CustomerNeedsTheAccessCodeForTheStationScreen) {
  struct Case {
    const char* setting;
    std::optional<QString> typed;
    bool opens;
  };
  const Case cases[] = {
      {"9876", QStringLiteral("9876"), true},
      {"9876", QStringLiteral("1234"), false},
      {"9876", std::nullopt, false},
      {"", QStringLiteral(""), false},  // no code configured: never opens
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    auto ctx = context(dir);
    ctx->login.UserLevel = 9;
    ctx->settings.StationAccessCode = QString::fromUtf8(c.setting);
    bool opened = false;
    app::ui::ScreenOpeners openers;
    openers.buttons[5] = [&](QWidget*) { opened = true; };
    app::ui::frm主畫面 screen(*ctx, openers);
    widgets::MessageRecorder rec(&screen);
    rec.textAnswer = c.typed;
    // The handler is called directly on a screen that was neither shown nor activated, so the
    // button's enabled state cannot decide the result.
    screen.Command1_Click(5);
    EXPECT_EQ(opened, c.opens) << c.setting;
    const auto& shown = rec.shown;
    // The prompt is recorded as well and comes first, and a refusal comes last. Stopping here on
    // an empty list protects the index and back() below.
    ASSERT_GE(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "輸入密碼");
    EXPECT_EQ(shown[0].caption, "輸入");
    if (!c.opens) {
      EXPECT_EQ(shown.back().text, "密碼錯誤,電腦即將故障.....");
      EXPECT_EQ(shown.back().caption, "訊息");
      EXPECT_EQ(shown.back().icon, widgets::Icon::Information);
    }
  }
}

TEST(MainScreen, TheRescalingButtonShowsOnlyWhenTheSettingAsks) {
  for (const bool show : {false, true}) {
    QTemporaryDir dir;
    auto ctx = context(dir);
    ctx->settings.ShowMoneyRescale = show;
    bool opened = false;
    app::ui::ScreenOpeners openers;
    openers.form1 = [&](QWidget*) { opened = true; };
    app::ui::frm主畫面 screen(*ctx, openers);
    screen.show();
    EXPECT_EQ(screen.Command2->isVisible(), show);
    EXPECT_EQ(screen.Command2->isEnabled(), show);
    // Qt ignores click() on a disabled button, so with the setting off the opener must stay
    // uncalled.
    screen.Command2->click();
    EXPECT_EQ(opened, show);
  }
}

TEST(MainScreen, CustomerCannotOpenTheUpdateDownload) {
  QTemporaryDir dir;
  auto ctx = context(dir);
  ctx->login.UserLevel = 9;
  bool opened = false;
  app::ui::ScreenOpeners openers;
  openers.updateDownload = [&](QWidget*) { opened = true; };
  app::ui::frm主畫面 screen(*ctx, openers);
  screen.mnu下載更新檔->trigger();
  EXPECT_FALSE(opened);
  // The same screen is kept and not activated again. The action opens now only because the user
  // level is read when it is triggered, not when the screen is built.
  ctx->login.UserLevel = 1;
  screen.mnu下載更新檔->trigger();
  EXPECT_TRUE(opened);
}

TEST(MainScreen, ServerProfileSignsOnAndOff) {
  TOVAK_NEED_SERVER();
  QTemporaryDir dir;
  auto ctx = context(dir);
  auto server = test::makeTestDb(db::Profile::Server);
  // The embedded database is held in a local while the server's database takes its place in the
  // context.
  auto embedded = std::move(ctx->main);
  ctx->main = std::move(server->db);
  ctx->login.CurrentUserName = QStringLiteral("clerk");
  ctx->login.StationCode = QStringLiteral("3");
  ctx->login.LocalMachineSerial = QStringLiteral("this-host");
  ctx->login.UserLevel = 0;
  {
    app::ui::frm主畫面 screen(*ctx, {});
    screen.show();
    screen.Form_Activate();
    // A second activation must not sign on again: the count below stays at one row.
    screen.Form_Activate();
    EXPECT_EQ(db::scalar(*ctx->main, QStringLiteral("SELECT count(*) FROM \"上線\""))->toInt(), 1);
    ASSERT_EQ(screen.VSFlexGrid1->Rows(), 2);  // field names, then the one row
    EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 1), "clerk");
    EXPECT_TRUE(screen.Command1[10]->isEnabled());
    EXPECT_FALSE(screen.Command1[0]->isEnabled());
    screen.close();
    // The screen object still exists here, so it is closing, not destruction, that removes the
    // row.
    EXPECT_EQ(db::scalar(*ctx->main, QStringLiteral("SELECT count(*) FROM \"上線\""))->toInt(), 0);
  }
  // The database goes back to its test owner only after the inner scope has destroyed the screen
  // that was using it.
  server->db = std::move(ctx->main);
}
