#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "betting/ui/BetTextBinding.h"
#include "betting/ui/frm下注.h"
#include "support/AppContextFixture.h"
#include "support/QtPrinters.h"
#include "widgets/MessageBoxes.h"

using namespace tovak;
using tovak::betting::ui::frm下注;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

void keypad(QWidget* w, const char* keys) {
  for (const char* k = keys; *k; ++k) {
    const char c = *k;
    Qt::Key key = Qt::Key_unknown;
    if (c >= '0' && c <= '9') key = static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
    else if (c == '+') key = Qt::Key_Plus;
    else if (c == '-') key = Qt::Key_Minus;
    else if (c == '/') key = Qt::Key_Slash;
    QTest::keyClick(w, key, Qt::KeypadModifier);
  }
}
}  // namespace

// The keys reach the rules through the entry screen's own Text5 and amount boxes.
TEST(EntryScreenBetText, KeysTypedIntoTheScreen) {
  test::MaintContext m(db::Profile::Embedded);
  frm下注 s(m.ctx);
  widgets::MessageRecorder rec(&s);
  s.show();
  QApplication::setActiveWindow(&s);
  s.Command2_Click();
  ASSERT_TRUE(s.betText);

  keypad(s.Text5, "0102-03");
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
  keypad(s.Text5, "002399");
  QTest::keyClick(s.Text5, Qt::Key_Return);
  ASSERT_TRUE(s.Text10[5]->hasFocus());
  QTest::keyClicks(s.Text10[5], QStringLiteral("2"));
  EXPECT_EQ(s.Label11[5]->text(), u8("(6)"));
}

// Keys typed over the selected text replace it, as in any text box.
TEST(EntryScreenBetText, TypingOverTheSelectionReplacesIt) {
  test::MaintContext m(db::Profile::Embedded);
  frm下注 s(m.ctx);
  widgets::MessageRecorder rec(&s);
  s.show();
  QApplication::setActiveWindow(&s);
  s.Command2_Click();
  keypad(s.Text5, "0102");
  ASSERT_EQ(s.Text5->text(), u8("01,02"));
  s.Text5->selectAll();
  keypad(s.Text5, "05");
  EXPECT_EQ(s.Text5->text(), u8("05"));
  EXPECT_TRUE(rec.shown.empty());
}
