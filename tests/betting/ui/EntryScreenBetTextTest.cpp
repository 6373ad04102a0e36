#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "support/OperatorInput.h"
#include "betting/ui/BetTextBinding.h"
#include "betting/ui/OpenEntry.h"
#include "betting/ui/frm下注.h"
#include "support/AppContextFixture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "widgets/MessageBoxes.h"

using namespace tovak;
using tovak::betting::ui::frm下注;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

// The entry screen shown and active, its message boxes recorded.
struct Screen {
  test::MaintContext m{db::Profile::Embedded};
  frm下注 s = test::entryScreen(m);
  widgets::MessageRecorder rec{&s};
  Screen() {
    s.show();
    QApplication::setActiveWindow(&s);
  }
};
}  // namespace

// The keys reach the rules through the entry screen's own Text5 and amount boxes.
TEST(EntryScreenBetText, KeysTypedIntoTheScreen) {
  Screen screen;
  frm下注& s = screen.s;
  widgets::MessageRecorder& rec = screen.rec;
  s.Command2_Click();
  ASSERT_TRUE(s.betText);

  test::keypad(s.Text5, "0102-03");
  EXPECT_EQ(s.Text5->text(), u8("01,02-03"));
  EXPECT_FALSE(s.Text10[0]->isEnabled());
  EXPECT_TRUE(s.Text10[1]->isEnabled());
  QTest::keyClick(s.Text5, Qt::Key_Return);
  EXPECT_TRUE(s.Text10[1]->hasFocus());  // the 三星 box
  QTest::keyClicks(s.Text10[1], QStringLiteral("2"));
  EXPECT_EQ(s.Label11[1]->text(), u8("(2)"));  // C(2,2) x 1 = 1 triple, 2 units

  QTest::keyClick(s.Text10[1], Qt::Key_X);
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].text, u8("只能輸入數字!"));
  EXPECT_EQ(rec.shown[0].caption, u8("訊息"));
  EXPECT_EQ(rec.shown[0].icon, Icon::Stop);
  EXPECT_TRUE(s.Command11->hasFocus());

  s.Text5->setFocus();
  QTest::keyClick(s.Text5, Qt::Key_3);  // 台號: the screen clears, then the 3 arrives
  EXPECT_EQ(s.SSTab1->currentIndex(), 2);
  EXPECT_EQ(s.Text5->text(), u8("3"));
  EXPECT_EQ(s.Text10[1]->text(), QString());

  QTest::keyClick(s.Text5, Qt::Key_Backspace);
  test::keypad(s.Text5, "002399");
  QTest::keyClick(s.Text5, Qt::Key_Return);
  ASSERT_TRUE(s.Text10[5]->hasFocus());
  QTest::keyClicks(s.Text10[5], QStringLiteral("2"));
  EXPECT_EQ(s.Label11[5]->text(), u8("(6)"));
}

// A selection inside the text is replaced where it stands: the keys typed over "01" of
// "01,02,03" give "09,02,03", over "02" give "01,11,03". (Home after the last two digits has
// closed their group: the text ends in a comma.)
TEST(EntryScreenBetText, TypingOverASelectionInsideTheTextReplacesItThere) {
  struct Case {
    int from;  // characters from the start before the selection
    const char* typed;
    const char* result;
    bool mouse;  // a double click on the number in place of the keys
  } cases[] = {{0, "09", "09,02,03,", false},
               {3, "11", "01,11,03,", false},
               {0, "5", "5,02,03,", false},
               {0, "09", "09,02,03", true},
               {3, "11", "01,11,03", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Screen screen;
    frm下注& s = screen.s;
    s.Command2_Click();
    s.Text5->setFocus();
    test::keypad(s.Text5, "010203");
    ASSERT_EQ(s.Text5->text(), u8("01,02,03"));
    if (c.mouse) {
      const int y = s.Text5->height() / 2;
      int x = 0;
      while (x < s.Text5->width() && s.Text5->cursorPositionAt(QPoint(x, y)) <= c.from) ++x;
      QTest::mouseDClick(s.Text5, Qt::LeftButton, {}, QPoint(x, y));
    } else {
      QTest::keyClick(s.Text5, Qt::Key_Home);
      for (int i = 0; i < c.from; ++i) QTest::keyClick(s.Text5, Qt::Key_Right);
      QTest::keyClick(s.Text5, Qt::Key_Right, Qt::ShiftModifier);
      QTest::keyClick(s.Text5, Qt::Key_Right, Qt::ShiftModifier);
    }
    ASSERT_EQ(s.Text5->selectedText(), QString(u8("01,02,03")).mid(c.from, 2));
    test::keypad(s.Text5, c.typed);
    EXPECT_EQ(s.Text5->text(), u8(c.result));
    EXPECT_TRUE(screen.rec.shown.empty()) << screen.rec.lastText().toStdString();
  }
}

// Keys typed over the selected text replace it, as in any text box: the whole text selected,
// or "02" of "01,02" selected with Shift+arrows, a mouse drag, a click and a Shift+click, or a
// double click.
TEST(EntryScreenBetText, TypingOverTheSelectionReplacesIt) {
  enum How { All, ShiftArrows, MouseDrag, ShiftClick, DoubleClick };
  struct Case {
    How how;
    const char* selected;
    const char* typed;
    const char* result;
  };
  const Case cases[] = {{All, "01,02", "05", "05"},
                        {ShiftArrows, "02", "11", "01,11"},
                        {MouseDrag, "02", "11", "01,11"},
                        {ShiftClick, "02", "11", "01,11"},
                        {DoubleClick, "02", "11", "01,11"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Screen screen;
    frm下注& s = screen.s;
    widgets::MessageRecorder& rec = screen.rec;
    s.Command2_Click();
    s.Text5->setFocus();
    test::keypad(s.Text5, "0102");
    ASSERT_EQ(s.Text5->text(), u8("01,02"));
    if (c.how == All) {
      s.Text5->selectAll();
    } else if (c.how == ShiftArrows) {
      QTest::keyClick(s.Text5, Qt::Key_Left, Qt::ShiftModifier);
      QTest::keyClick(s.Text5, Qt::Key_Left, Qt::ShiftModifier);
    } else {
      // From just after the comma to past the end of the text.
      const int y = s.Text5->height() / 2;
      int x = 0;
      while (x < s.Text5->width() && s.Text5->cursorPositionAt(QPoint(x, y)) < 3) ++x;
      const QPoint from(x + 1, y), to(s.Text5->width() - 4, y);
      if (c.how == MouseDrag) {
        QTest::mousePress(s.Text5, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, s.Text5->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s.Text5, &move);
        QTest::mouseRelease(s.Text5, Qt::LeftButton, {}, to);
      } else if (c.how == ShiftClick) {
        // A click after the comma, then Shift held down for a click past the end.
        QTest::mouseClick(s.Text5, Qt::LeftButton, {}, from);
        QTest::keyPress(s.Text5, Qt::Key_Shift);
        QTest::mouseClick(s.Text5, Qt::LeftButton, Qt::ShiftModifier, to);
        QTest::keyRelease(s.Text5, Qt::Key_Shift, Qt::ShiftModifier);
      } else {
        QTest::mouseDClick(s.Text5, Qt::LeftButton, {}, QPoint(x + 2, y));
      }
    }
    EXPECT_EQ(s.Text5->selectedText(), u8(c.selected));
    test::keypad(s.Text5, c.typed);
    EXPECT_EQ(s.Text5->text(), u8(c.result));
    EXPECT_TRUE(rec.shown.empty());
  }
}

// A paste with Ctrl+V into the box returns. Where the rewrites settle, the text is theirs
// however deep they nest: on the 特三尾 tab ",+" x 17 folds to seventeen "+", on the first tab
// "51" x 17 becomes seventeen "單". A paste whose rewrites would not settle leaves the text as
// pasted, with a message.
TEST(EntryScreenBetText, APasteEnds) {
  struct Case {
    const char* what;
    Qt::Key tabKey;  // with Ctrl: chooses the tab
    QString pasted, result;
    bool unsettled;  // stops with the message
  };
  const QString longPaste = QStringLiteral("51").repeated(5000);
  const Case cases[] = {
      {",+ x 17 on 特三尾", Qt::Key_4, QStringLiteral(",+").repeated(17), QStringLiteral("+").repeated(17), false},
      {"51 x 17 on 2.3.4星", Qt::Key_1, QStringLiteral("51").repeated(17), u8("單").repeated(17), false},
      {"51 x 5000 on 2.3.4星", Qt::Key_1, longPaste, longPaste, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen screen;
    frm下注& s = screen.s;
    widgets::MessageRecorder& rec = screen.rec;
    s.Text5->setFocus();
    QTest::keyClick(s.Text5, c.tabKey, Qt::ControlModifier);
    QApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(s.Text5, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s.Text5->text(), c.result);
    test::saveScreenshot(s.grab().toImage(), QStringLiteral("frm下注-貼上-%1.png").arg(&c - cases + 1));
    // The rules' own messages (a repeated empty item, a word out of range) may come too.
    const auto unsettled = std::count_if(rec.shown.begin(), rec.shown.end(), [](const widgets::ShownMessage& m) {
      return m.text == u8("輸入的內容無法整理,請重新輸入!");
    });
    EXPECT_EQ(unsettled, c.unsettled ? 1 : 0);
  }
}

// The amount boxes after the clear (ESC, a tab switch, a game switch) and after the refresh
// that follows a post. Rows 0-2 and 7-9 are closed: after the clear the customer box blue and
// the upper box pink, after a post both blue. Rows 3-6 and 10 keep the state and colour they
// had, whatever the game or the bet text box's colour.
TEST(EntryScreenBetText, AmountBoxColoursAfterTheClearAPostAndATabSwitch) {
  using namespace tovak::betting;
  const QColor blue(128, 128, 255), pink(255, 192, 192), paleBlue(192, 192, 255);
  struct State {
    bool enabled;
    QColor colour;  // invalid: the system window colour
  };
  const State open{true, {}};
  // Actions after typing: a tab chosen on SSTab1 (0-6), ESC, a post, a main-keyboard digit
  // key choosing a tab, a game switch.
  constexpr int Esc = -1, Post = -2, Key = 100, Game = 200;
  struct Case {
    int game, tab;
    const char* keys;  // typed on the numeric keypad
    std::vector<int> actions;
    bool posted;  // the last action is a post
    State row3, row10;
  };
  const Case cases[] = {
      {0, Stars, "0102/", {Esc}, false, open, open},  // 全車 row opened, then hidden
      {1, Stars, "0102/", {Key + Tai}, false, open, open},
      {2, FullCar, "0102", {Esc}, false, open, open},                // row 10 opened
      {3, FullCar, "0", {Reverse}, false, open, {false, paleBlue}},  // row 10 closed
      {2, FullCar, "0102", {Stars, FullCar}, false, open, open},
      {2, Sky, "0102", {Esc}, false, open, open},            // 天二 opened
      {0, Reverse, "0102030405", {Post}, true, open, open},  // 反轉樂 opened
      {2, Tai, "01", {Post}, true, open, open},
      {2, Tai, "01", {Post, SpecialTail}, false, open, open},  // the clear after a post
      {0, Tai, "01", {Post, Game + 3}, false, open, open},
      {3, Special, "05", {Key + SpecialTail}, false, open, open},  // the key "4", then its digit on 特三尾
  };
  int n = 0;
  for (const Case& c : cases) {
    Screen screen;
    frm下注& s = screen.s;
    s.Option1[c.game]->click();
    s.SSTab1->setCurrentIndex(c.tab);
    s.Text5->setFocus();
    test::keypad(s.Text5, c.keys);
    for (int a : c.actions) {
      if (a == Esc)
        QTest::keyClick(s.Text5, Qt::Key_Escape);
      else if (a == Post)
        s.ResetEntryAfterPost({});
      else if (a >= Game)
        s.Option1[a - Game]->click();
      else if (a >= Key)
        QTest::keyClick(s.Text5, static_cast<Qt::Key>(Qt::Key_1 + (a - Key)));
      else
        s.SSTab1->setCurrentIndex(a);
    }
    test::saveScreenshot(s.Frame7->grab().toImage(), QStringLiteral("frm下注-金額框-%1.png").arg(++n));
    const QString where =
        QStringLiteral("game %1 tab %2 keys %3").arg(c.game).arg(c.tab).arg(QString::fromUtf8(c.keys));
    for (int i = 0; i < betting::AmountRowCount; ++i) {
      const bool typed = i <= 2 || (i >= 7 && i <= 9);
      const State kept = i == 3 ? c.row3 : i == 10 ? c.row10 : open;
      const State customer = typed ? State{false, blue} : kept;
      const State upper = typed ? State{false, c.posted ? blue : pink} : kept;
      for (auto [box, want, side] :
           {std::tuple{s.Text10[i], customer, "Text10"}, std::tuple{s.Text14[i], upper, "Text14"}}) {
        const QColor colour =
            want.colour.isValid() ? want.colour : QApplication::palette(box).color(QPalette::Active, QPalette::Base);
        // The box's own state: the tab page of a game without that tab is disabled as a whole.
        EXPECT_EQ(box->isEnabledTo(box->parentWidget()), want.enabled)
            << where.toStdString() << " " << side << "(" << i << ")";
        EXPECT_EQ(box->palette().color(QPalette::Base).name(), colour.name())
            << where.toStdString() << " " << side << "(" << i << ")";
      }
    }
  }
}
