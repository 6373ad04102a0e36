/*
 * Runs the login screen against a freshly opened application in a temporary folder, typing and
 * clicking as an operator would. Most checks compare the dialog result, the messages recorded and
 * the login state left in the shared context. Others cover the forced password change at the first
 * admin login, the schema upgrade started when the screen becomes active, and the layout of the
 * controls.
 */
#include <QEvent>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <optional>

#include <gtest/gtest.h>

#include "support/Screenshots.h"

#include "app/Login.h"
#include "app/Startup.h"
#include "app/ui/frm登入.h"
#include "core/PasswordHash.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "support/QtPrinters.h"
#include "widgets/MessageBoxes.h"

using namespace tovak;

namespace {
// Each test makes its own, so no account or login state leaks between tests. It adds one staff
// account and one customer, both with hashed passwords, because the two kinds log in from
// different tables.
struct LoginScreen {
  // Declared before ctx and therefore destroyed after it, so the folder outlives the open
  // database.
  QTemporaryDir dir;
  std::unique_ptr<app::AppContext> ctx;
  LoginScreen() {
    auto opened = app::openApplication(dir.path());
    EXPECT_TRUE(opened);
    ctx = std::move(opened.value());
    ctx->settings.EngineerPassword = QStringLiteral("eng");
    ctx->settings.SupportTelephone = QStringLiteral("02-1234");
    db::execute(
        *ctx->main,
        QStringLiteral("INSERT INTO \"帳號管理\" (\"帳號\",\"密碼\",\"管理者\",\"群組\") VALUES ('clerk', ?, 0, 'G1')"),
        {hashPassword(QStringLiteral("c1"))});
    db::execute(
        *ctx->main,
        QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\",\"姓名\",\"帳號\",\"密碼\") VALUES ('K1','張三','zhang',?)"),
        {hashPassword(QStringLiteral("z"))});
  }
  // Builds a new screen on the same ctx, so a changed password or login state carries over to the
  // next attempt. The answers are copied into the recorder, so the same queue is offered again
  // unless the test replaces it.
  int attempt(const QString& user, const QString& password) {
    app::ui::frm登入 screen(*ctx);
    widgets::MessageRecorder rec(&screen);
    rec.textAnswers = textAnswers;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "TOVAK3.0(TEL:02-1234)");
    EXPECT_EQ(screen.Label3->text(), "初始帳號:admin");
    QTest::keyClicks(screen.Text1, user);
    QTest::keyClicks(screen.Text2, password);
    QTest::mouseClick(screen.Command1, Qt::LeftButton);
    shown = rec.shown;
    return screen.result();
  }
  std::vector<widgets::ShownMessage> shown;        // by the last attempt
  // nullopt is a cancelled prompt, while an empty QString is a prompt confirmed with nothing
  // typed.
  std::deque<std::optional<QString>> textAnswers;  // typed into the input boxes
};
}  // namespace

// Without a support telephone set the caption is the product and version alone.
TEST(LoginScreen, CaptionLeavesOutAnEmptyTelephone) {
  LoginScreen f;
  f.ctx->settings.SupportTelephone.clear();
  app::ui::frm登入 screen(*f.ctx);
  EXPECT_EQ(screen.windowTitle(), "TOVAK3.0");
}

TEST(LoginScreen, AcceptedLogins) {
  struct Case {
    const char* user;
    const char* pw;
    const char* name;
    bool admin;
    int level;
  };
  // The engineer password is accepted with an arbitrary user name. A customer is known by 姓名
  // instead of the login name and gets level 9.
  for (const Case& c : {Case{"anyone", "eng", "工程師", true, 2}, Case{"clerk", "c1", "clerk", false, 2},
                        Case{"zhang", "z", "張三", false, 9}}) {
    LoginScreen t;
    EXPECT_EQ(t.attempt(QString::fromUtf8(c.user), QString::fromUtf8(c.pw)), QDialog::Accepted) << c.user;
    EXPECT_EQ(t.ctx->login.CurrentUserName, QString::fromUtf8(c.name));
    EXPECT_EQ(t.ctx->login.IsAdmin, c.admin);
    EXPECT_EQ(t.ctx->login.UserLevel, c.level);
    EXPECT_TRUE(t.shown.empty());
  }
}

TEST(LoginScreen, FirstLoginCannotPassWithoutANewPassword) {
  LoginScreen t;
  t.textAnswers = {QStringLiteral("n3w"), std::nullopt};  // the second prompt is cancelled
  EXPECT_NE(t.attempt(QStringLiteral("admin"), QString()), QDialog::Accepted);
  // Two prompts plus the refusal: the recorder keeps input boxes as well as messages.
  ASSERT_EQ(t.shown.size(), 3u);
  EXPECT_EQ(t.shown[0].text, app::NewPasswordPrompt);
  EXPECT_EQ(t.shown[1].text, app::NewPasswordAgainPrompt);
  EXPECT_EQ(t.shown[2].caption, "確認資料");
  EXPECT_TRUE(t.ctx->login.CurrentUserName.isEmpty());

  t.textAnswers = {QStringLiteral("n3w"), QStringLiteral("n3w")};
  EXPECT_EQ(t.attempt(QStringLiteral("admin"), QString()), QDialog::Accepted);
  EXPECT_EQ(t.shown.size(), 2u);
  t.ctx->login.CurrentUserName.clear();
  t.textAnswers.clear();
  // The empty password that led to the prompts before is now refused, since n3w has replaced it.
  EXPECT_NE(t.attempt(QStringLiteral("admin"), QString()), QDialog::Accepted);
  EXPECT_EQ(t.attempt(QStringLiteral("admin"), QStringLiteral("n3w")), QDialog::Accepted);
  EXPECT_TRUE(t.shown.empty());
}

// An empty first entry of the new password is refused at once, without the second prompt.
TEST(LoginScreen, AnEmptyFirstNewPasswordIsRefusedAtOnce) {
  LoginScreen t;
  // The second answer waits unused: a second prompt would take it and raise the count of shown
  // boxes above 2.
  t.textAnswers = {QString(), QStringLiteral("n3w")};
  EXPECT_NE(t.attempt(QStringLiteral("admin"), QString()), QDialog::Accepted);
  ASSERT_EQ(t.shown.size(), 2u);
  EXPECT_EQ(t.shown[0].text, app::NewPasswordPrompt);
  EXPECT_EQ(t.shown[1].text, QStringLiteral("新密碼不可空白"));
  EXPECT_TRUE(t.ctx->login.CurrentUserName.isEmpty());
}

TEST(LoginScreen, BecomingActiveRunsTheSchemaUpgrade) {
  LoginScreen t;
  ASSERT_TRUE(db::execute(*t.ctx->main, QStringLiteral("DROP TABLE \"特別號漲\"")));
  app::ui::frm登入 screen(*t.ctx);
  screen.show();
  QApplication::processEvents();
  EXPECT_TRUE(db::tableNames(*t.ctx->main).contains(QStringLiteral("特別號漲")));
}

// Shown, then active again after each box of a login attempt: the upgrade runs once a login,
// not at every activation.
TEST(LoginScreen, TheSchemaUpgradeRunsOnceALogin) {
  LoginScreen t;
  app::ui::frm登入 screen(*t.ctx);
  screen.show();
  QApplication::processEvents();
  // Dropped after the first upgrade has run, so a repeat would give itself away by bringing the
  // table back.
  ASSERT_TRUE(db::execute(*t.ctx->main, QStringLiteral("DROP TABLE \"特別號漲\"")));
  for (QEvent::Type type : {QEvent::WindowActivate, QEvent::Show, QEvent::WindowActivate}) {
    QEvent e(type);
    QApplication::sendEvent(&screen, &e);
  }
  EXPECT_FALSE(db::tableNames(*t.ctx->main).contains(QStringLiteral("特別號漲")));
}

TEST(LoginScreen, RefusedLoginsShowTheMessageAndStayOpen) {
  struct Case {
    const char* user;
    const char* pw;
    const char* message;
  };
  // Letter case counts (C1 against c1), and ghost is in neither table. None of these passwords is
  // eng, which would let an arbitrary name in.
  for (const Case& c :
       {Case{"clerk", "C1", "密碼錯誤"}, Case{"ghost", "x", "沒有這個帳號"}, Case{"zhang", "zz", "密碼錯誤"}}) {
    LoginScreen t;
    EXPECT_NE(t.attempt(QString::fromUtf8(c.user), QString::fromUtf8(c.pw)), QDialog::Accepted);
    ASSERT_EQ(t.shown.size(), 1u) << c.user;
    EXPECT_EQ(t.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(t.shown[0].caption, "確認資料");
    EXPECT_TRUE(t.ctx->login.CurrentUserName.isEmpty());
  }
}

TEST(LoginScreen, EscapeLeaves) {
  LoginScreen t;
  app::ui::frm登入 screen(*t.ctx);
  screen.show();
  QTest::keyClick(&screen, Qt::Key_Escape);
  // Rejected is also a dialog's result before it finishes, so the visibility check is what proves
  // that the key closed it.
  EXPECT_EQ(screen.result(), QDialog::Rejected);
  EXPECT_FALSE(screen.isVisible());
}

TEST(LoginScreen, SizeOfTheScreen) {
  LoginScreen t;
  app::ui::frm登入 screen(*t.ctx);
  screen.show();
  // The window holds every control whole, and no two controls lie on each other.
  QList<QWidget*> controls;
  // isVisible is true only after the show() above. Nested children are left out because they would
  // overlap their own parents.
  for (QWidget* w : screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisible()) controls << w;
  ASSERT_FALSE(controls.isEmpty());
  for (QWidget* w : controls) {
    EXPECT_TRUE(screen.rect().contains(w->geometry())) << w->objectName().toStdString();
    for (QWidget* other : controls) {
      if (other == w) continue;
      // Controls may touch: one covering x 0 to 9 beside one covering 10 to 19 shares no pixel and
      // passes.
      EXPECT_FALSE(w->geometry().intersects(other->geometry()))
          << w->objectName().toStdString() << " " << other->objectName().toStdString();
    }
  }
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("tovak-login.png"));
}
