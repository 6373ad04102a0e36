#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/Calculator.h"
#include "support/AppContextFixture.h"
#include "app/ui/Calculator.h"
#include "widgets/MessageBoxes.h"

namespace tovak::app {
namespace {

using Entry = CalculatorLogic::Entry;

// Keys as typed: digits, ". + - X / = %", C for "C", E for "CE". Returns the warnings shown.
int press(CalculatorLogic& calc, const char* keys, Entry* lastEntry = nullptr) {
  int warnings = 0;
  for (const char* k = keys; *k; ++k) {
    const char c = *k;
    if (c >= '0' && c <= '9') {
      const Entry e = calc.digit(c - '0');
      if (lastEntry) *lastEntry = e;
    } else if (c == '.') {
      calc.decimal();
    } else if (c == '%') {
      calc.percent();
    } else if (c == 'C') {
      calc.cancel();
    } else if (c == 'E') {
      calc.cancelEntry();
    } else if (c != ' ') {
      if (!calc.operatorKey(QLatin1Char(c))) ++warnings;
    }
  }
  return warnings;
}

TEST(maintCalculator, WorkedExamples) {
  struct Case {
    const char* keys;
    const char* display;
    int warnings = 0;
  };
  const Case cases[] = {
      {"", "0."},        {"78", "78."},
      {"2+3=", "5"},     {"2+3==", "5"},  // "=" again changes nothing
      {"8/0=", "8.", 1},                  // the running result stays
      {"5X-3=", "-15"},                   // a minus after an operator starts a negative operand
      {"-", "-0."},      {"-7", "-7."},
      {"1..5", "1.5"},  // the second point is ignored
      {".5", "0.5"},     {"200X5%=", "10"},
      {"200+5%=", "10"},  // "%" replaces the pending operator
      {"7+2=9=", "9."},   // a number typed after "=" becomes the result
      {"7+25E4=", "11"},  // after CE the pending operation takes the new entry
      {"12+3=C", "0."},  {"1/3=", "0.333333333333333"},
      {"2-5=", "-3"},    {"0.1+0.2=", "0.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    CalculatorLogic calc;
    EXPECT_EQ(press(calc, c.keys), c.warnings);
    EXPECT_EQ(calc.display(), QString::fromLatin1(c.display));
  }
}

TEST(maintCalculator, TwoPercentsStopTheOperatorsUntilClear) {
  CalculatorLogic calc;
  press(calc, "50+4%%");
  EXPECT_GT(calc.operandTally(), 2);
  const QString shown = calc.display();
  press(calc, "+");
  press(calc, "=");
  EXPECT_EQ(calc.display(), shown);
  press(calc, "C2+2=");
  EXPECT_EQ(calc.display(), "4");
}

TEST(maintCalculator, EntryCodesMatchOnlyAsANewEntry) {
  struct Case {
    const char* keys;
    Entry expected;
  };
  const Case cases[] = {
      {"482913", Entry::Login},   {"705316", Entry::RemoteLogin},
      {"1+482913", Entry::Login},  // a new entry after an operator
      {".482913", Entry::None},    // after a point
      {"9482913", Entry::None},    // after other digits of the entry
      {"48291", Entry::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    CalculatorLogic calc("482913", "705316");
    Entry last = Entry::None;
    press(calc, c.keys, &last);
    EXPECT_EQ(last, c.expected);
  }
  CalculatorLogic noCodes;
  Entry last = Entry::None;
  press(noCodes, "482913", &last);
  EXPECT_EQ(last, Entry::None);  // codes not configured: an ordinary calculator
}

TEST(maintCalculator, KeypadDigitsTestOnlyTheFirstCode) {
  // The keypad starts no new entry: on the cleared display its digits follow the 0.
  CalculatorLogic cleared("123456", "654321");
  Entry e = Entry::None;
  for (int d : {1, 2, 3, 4, 5, 6}) e = cleared.keypadDigit(d);
  EXPECT_EQ(e, Entry::None);
  EXPECT_EQ(cleared.display(), "0123456.");
  EXPECT_EQ(cleared.lastInputKind(), "NONE");  // nothing but the display changes

  CalculatorLogic calc("123456", "654321");
  calc.digit(1);
  for (int d : {2, 3, 4, 5, 6}) e = calc.keypadDigit(d);
  EXPECT_EQ(e, Entry::Login);
  CalculatorLogic remote("123456", "654321");
  remote.digit(6);
  for (int d : {5, 4, 3, 2, 1}) e = remote.keypadDigit(d);
  EXPECT_EQ(e, Entry::None);  // the second code is not tested here
  EXPECT_EQ(remote.display(), "654321.");
  EXPECT_EQ(remote.keypadDigit(0), Entry::None);
  EXPECT_EQ(remote.display(), "654321.");
}

// The screen over the logic: clicks, the warning, and the two codes.
struct maintCalculatorScreen : ::testing::Test {
  maintCalculatorScreen() : m(db::Profile::Embedded) {
    m.ctx.settings.CalculatorEntryCode = "111222";
    m.ctx.settings.CalculatorRemoteEntryCode = "333444";
    m.ctx.settings.CalculatorRemoteConnection = "postgresql://remote@far:5432/tovak";
  }
  void type(ui::Calculator& c, const char* digits) {
    for (const char* k = digits; *k; ++k) c.Number[*k - '0']->click();
  }
  test::MaintContext m;
};

TEST_F(maintCalculatorScreen, ClicksShowTheDisplayAndTheWarning) {
  ui::Calculator screen(m.ctx);
  widgets::MessageRecorder messages(&screen);
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("計算機"));
  EXPECT_EQ(screen.Readout->text(), "0.");
  EXPECT_FALSE(screen.Readout->isEnabled());
  type(screen, "8");
  screen.Operator[0]->click();  // "/"
  type(screen, "0");
  screen.Operator[4]->click();  // "="
  EXPECT_EQ(screen.Readout->text(), "8.");
  EXPECT_EQ(messages.lastText(), QStringLiteral("分母不能為 0"));
  EXPECT_EQ(messages.lastCaption(), QStringLiteral("計算機"));
  EXPECT_EQ(messages.shown.back().icon, widgets::Icon::Exclamation);
  screen.Cancel->click();
  type(screen, "5");
  screen.Operator[2]->click();  // "X"
  screen.Operator[3]->click();  // "-"
  type(screen, "3");
  screen.Operator[4]->click();
  EXPECT_EQ(screen.Readout->text(), "-15");
  EXPECT_TRUE(screen.Operator[4]->isDefault());
}

TEST_F(maintCalculatorScreen, EntryCodesOpenTheLogin) {
  const QString before = m.ctx.MainConnectionString;
  struct Case {
    const char* code;
    bool remote;
  };
  for (const Case c : {Case{"111222", false}, Case{"333444", true}}) {
    SCOPED_TRACE(c.code);
    m.ctx.MainConnectionString = before;
    ui::Calculator screen(m.ctx);
    widgets::MessageRecorder messages(&screen);
    screen.show();
    int logins = 0;
    std::optional<QColor> background;
    screen.openLogin = [&](std::optional<QColor> b) {
      ++logins;
      background = b;
    };
    type(screen, c.code);
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(screen.isVisible());
    ASSERT_TRUE(background.has_value());
    if (c.remote) {
      EXPECT_EQ(m.ctx.MainConnectionString, m.ctx.settings.CalculatorRemoteConnection);
      EXPECT_EQ(*background, QColor(255, 192, 255));
    } else {
      EXPECT_EQ(m.ctx.MainConnectionString, before);
      EXPECT_EQ(*background, QApplication::palette().color(QPalette::Button));
    }
    // The connection, with its password, is never on the screen.
    EXPECT_FALSE(screen.Readout->text().contains("remote"));
  }
}

TEST_F(maintCalculatorScreen, KeypadKeysOnADigitKeyEnterTheFirstCode) {
  ui::Calculator screen(m.ctx);
  widgets::MessageRecorder messages(&screen);
  screen.show();
  int logins = 0;
  std::optional<QColor> background = QColor(Qt::red);
  screen.openLogin = [&](std::optional<QColor> b) {
    ++logins;
    background = b;
  };
  screen.Number[1]->click();
  for (const char* k = "11222"; *k; ++k) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (*k - '0'), Qt::KeypadModifier);
    QApplication::sendEvent(screen.Number[5], &release);
  }
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(background.has_value());  // the main screen keeps its colour
  // A key without the keypad does nothing.
  ui::Calculator other(m.ctx);
  QKeyEvent plain(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier);
  QApplication::sendEvent(other.Number[5], &plain);
  EXPECT_EQ(other.Readout->text(), "0.");
  // Any key released on an operator key runs that operator.
  other.Number[7]->click();
  QKeyEvent any(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(other.Operator[3], &any);
  EXPECT_EQ(other.logic().pendingOperator(), "-");
}

}  // namespace
}  // namespace tovak::app
