/*
 * Drives the station code dialog against an embedded database and checks that its text box, the
 * table row and the session's code agree. Confirming a valid character writes the row and the
 * session value and accepts the dialog; a refused one raises a message and leaves both as they
 * were. The dialog is not run modally: the tests set the text, send a click or key, then read the
 * results.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "support/AppContextFixture.h"
#include "app/StationCode.h"
#include "app/ui/FRM電腦編號.h"
#include "db/Query.h"
#include "widgets/MessageBoxes.h"

namespace tovak::app {
namespace {

QString stored(test::MaintContext& m) {
  return test::value(m.station(), "SELECT \"電腦編號\" FROM \"電腦編號\" ORDER BY \"序號\" LIMIT 1").toString();
}

// sendEvent delivers at once, so the screen has handled the key when this returns and the event
// can live on the stack.
void pressEscape(QWidget& w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
}

TEST(maintStationCode, ConfirmStoresAValidCharacterAndRefusesTheRest) {
  struct Case {
    const char* typed;
    bool valid;
  };
  // "0" and "a" fall outside 1-9 and A-Z. "é" is two bytes here but one character after fromUtf8,
  // so a length check alone would not refuse it.
  const Case cases[] = {{"A", true},  {"7", true},   {"Z", true}, {"9", true},   {"0", false},
                        {"a", false}, {"AB", false}, {"", false}, {" A", false}, {"é", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::MaintContext m(db::Profile::Embedded);
    m.ctx.login.StationCode = "1";
    ui::FRM電腦編號 screen(m.station(), m.ctx.login.StationCode);
    widgets::MessageRecorder messages(&screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("電腦編號設定"));
    EXPECT_EQ(screen.Text1->text(), "1");  // loaded from the table
    screen.Text1->setText(QString::fromUtf8(c.typed));
    screen.Command1->click();
    if (c.valid) {
      EXPECT_EQ(messages.shown.size(), 0u);
      EXPECT_EQ(screen.result(), QDialog::Accepted);
      EXPECT_EQ(stored(m), QString::fromUtf8(c.typed));
      EXPECT_EQ(m.ctx.login.StationCode, QString::fromUtf8(c.typed));
    } else {
      EXPECT_EQ(messages.lastText(), QStringLiteral("電腦編號為1-9!A-Z"));
      EXPECT_EQ(messages.lastCaption(), QStringLiteral("訊息"));
      EXPECT_EQ(messages.shown.back().icon, widgets::Icon::Stop);
      EXPECT_NE(screen.result(), QDialog::Accepted);
      EXPECT_EQ(stored(m), "1");
      EXPECT_EQ(m.ctx.login.StationCode, "1");
    }
  }
}

TEST(maintStationCode, EscapeActsAsConfirmAndTheCloseBoxStoresNothing) {
  test::MaintContext m(db::Profile::Embedded);
  {
    ui::FRM電腦編號 screen(m.station(), m.ctx.login.StationCode);
    widgets::MessageRecorder messages(&screen);
    screen.show();
    // Lower case is refused, so the message shows that Escape took the confirm path instead of
    // just closing.
    screen.Text1->setText("x");
    pressEscape(screen);
    EXPECT_EQ(messages.lastText(), QStringLiteral("電腦編號為1-9!A-Z"));
    EXPECT_TRUE(screen.isVisible());
    screen.Text1->setText("K");
    pressEscape(screen);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(stored(m), "K");
  }
  {
    ui::FRM電腦編號 screen(m.station(), m.ctx.login.StationCode);
    widgets::MessageRecorder messages(&screen);
    screen.show();
    // Q would pass validation, so K surviving shows that closing skips the store.
    screen.Text1->setText("Q");
    screen.close();
    EXPECT_EQ(stored(m), "K");
    EXPECT_EQ(m.ctx.login.StationCode, "K");
  }
}

TEST(maintStationCode, MissingRowLoadsEmptyAndIsAddedOnStore) {
  test::MaintContext m(db::Profile::Embedded);
  ASSERT_TRUE(db::execute(m.station(), "DELETE FROM \"電腦編號\""));
  ui::FRM電腦編號 screen(m.station(), m.ctx.login.StationCode);
  widgets::MessageRecorder messages(&screen);
  EXPECT_EQ(screen.Text1->text(), "");
  screen.Text1->setText("B");
  screen.Command1->click();
  // An update alone would match no row and leave the count at 0.
  EXPECT_EQ(test::countRows(m.station(), "SELECT COUNT(*) FROM \"電腦編號\""), 1);
  EXPECT_EQ(stored(m), "B");
}

}  // namespace
}  // namespace tovak::app
