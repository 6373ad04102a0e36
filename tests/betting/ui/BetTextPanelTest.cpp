/*
 * Drives a BetTextPanel with simulated keys and clicks and checks the bet text, the amount rows,
 * the focus and the recorded message boxes. Each test gets a fresh engine state, panel and
 * recorder from the fixture, which puts the focus in Text5. Keys typed there decide which Text10
 * rows open, and an amount typed into a row shows its total in the Label11 of the same index.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "support/OperatorInput.h"
#include "betting/ui/BetTextPanel.h"
#include "support/QtPrinters.h"
#include "widgets/MessageBoxes.h"

using namespace tovak;
using namespace tovak::betting;
using tovak::betting::ui::BetTextPanel;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

struct PanelTest : ::testing::Test {
  engine::EngineState engine;
  BetTextPanel panel{engine};
  // Declared after the panel because members are built in order and the recorder takes the panel's
  // address.
  widgets::MessageRecorder rec{&panel};
  void SetUp() override {
    panel.show();
    // A widget reports hasFocus() only inside the active window, so the focus checks depend on
    // this call.
    QApplication::setActiveWindow(&panel);
    panel.c().Text5->setFocus();
  }
  int shown(const QString& m) const {
    int n = 0;
    for (const auto& s : rec.shown) n += s.text == m;
    return n;
  }
};
}  // namespace

TEST_F(PanelTest, TypedBetOpensRowsAndAmountsShowTheirTotals) {
  test::keypad(panel.c().Text5, "01020304");
  EXPECT_EQ(panel.c().Text5->text(), u8("01,02,03,04"));
  for (int i : {0, 1, 2}) EXPECT_TRUE(panel.c().Text10[static_cast<size_t>(i)]->isEnabled()) << i;
  EXPECT_FALSE(panel.c().Text10[3]->isEnabled());
  QTest::keyClick(panel.c().Text5, Qt::Key_Return);
  EXPECT_TRUE(panel.c().Text10[0]->hasFocus());
  // Four numbers give C(4,2) = 6 pairs, C(4,3) = 4 triples and C(4,4) = 1 quadruple, each times
  // the amount 10.
  const char* want[] = {"(60)", "(40)", "(10)"};
  for (int i : {0, 1, 2}) {
    QTest::keyClicks(panel.c().Text10[static_cast<size_t>(i)], QStringLiteral("10"));
    EXPECT_EQ(panel.c().Label11[static_cast<size_t>(i)]->text(), u8(want[i])) << i;
    QTest::keyClick(panel.c().Text10[static_cast<size_t>(i)], Qt::Key_Return);
  }
  EXPECT_TRUE(panel.c().Command11->hasFocus());
  EXPECT_TRUE(rec.shown.empty());
}

TEST_F(PanelTest, SlashTurnsTheTabToFullCar) {
  test::keypad(panel.c().Text5, "0102/");
  EXPECT_EQ(panel.c().Text5->text(), u8("01,02/"));
  EXPECT_TRUE(panel.c().Text10[3]->isVisibleTo(&panel));
  EXPECT_FALSE(panel.c().Text10[0]->isVisibleTo(&panel));
  QTest::keyClick(panel.c().Text5, Qt::Key_Return);
  ASSERT_TRUE(panel.c().Text10[3]->hasFocus());
  QTest::keyClicks(panel.c().Text10[3], QStringLiteral("5"));
  // Each of the 2 numbers pairs with the other 38 of 39, so 2 x 38 x 5 = 380.
  EXPECT_EQ(panel.c().Label11[3]->text(), u8("(380)"));
}

TEST_F(PanelTest, MessagesAreStopBoxesTitled訊息) {
  test::keypad(panel.c().Text5, "010201");
  EXPECT_EQ(shown(u8("號碼重複")), 1);
  test::keypad(panel.c().Text5, "45");
  // Drops the messages so far, so that front() below comes from the next key.
  rec.shown.clear();
  test::keypad(panel.c().Text5, "1");  // the pair 45 is too large: no ","
  ASSERT_FALSE(rec.shown.empty());
  EXPECT_EQ(rec.shown.front().text, u8("539最大為39"));
  EXPECT_EQ(rec.shown.front().caption, u8("訊息"));
  EXPECT_EQ(rec.shown.front().icon, Icon::Stop);
}

TEST_F(PanelTest, MainKeyboardDigitSwitchesTabAndTypes) {
  test::keypad(panel.c().Text5, "0102");
  // Sent without the keypad modifier, the digit picks a tab: the old text goes and the 3 is then
  // typed into the emptied box.
  QTest::keyClick(panel.c().Text5, Qt::Key_3);
  EXPECT_EQ(panel.c().SSTab1->currentIndex(), Tai);
  EXPECT_EQ(panel.c().Text5->text(), u8("3"));
  QTest::keyClick(panel.c().Text5, Qt::Key_2);  // tab 特別號 is off in 539: the digit types
  EXPECT_EQ(panel.c().SSTab1->currentIndex(), Tai);
  EXPECT_EQ(panel.c().Text5->text(), u8("32"));
  // With Ctrl the digit only chooses the tab, so the box ends empty.
  QTest::keyClick(panel.c().Text5, Qt::Key_7, Qt::ControlModifier);
  EXPECT_EQ(panel.c().SSTab1->currentIndex(), FullCar);
  EXPECT_EQ(panel.c().Text5->text(), QString());
}

TEST_F(PanelTest, TaiRangeAndAmountFilter) {
  QTest::keyClick(panel.c().Text5, Qt::Key_3);
  // Removes the 3 that came with the tab switch, so the range starts in an empty box.
  QTest::keyClick(panel.c().Text5, Qt::Key_Backspace);
  test::keypad(panel.c().Text5, "00-99");
  EXPECT_EQ(panel.c().Text5->text().split(QLatin1Char(',')).size(), 100);
  // Sets the text in the model directly; refresh() then brings the widgets in line. Three numbers
  // at 2 give the 6 below.
  panel.model().assign(u8("00,23,99"));
  panel.binding->refresh();
  QTest::keyClicks(panel.c().Text10[5], QStringLiteral("2"));
  EXPECT_EQ(panel.c().Label11[5]->text(), u8("(6)"));
  QTest::keyClick(panel.c().Text10[5], Qt::Key_A);
  EXPECT_EQ(panel.c().Text10[5]->text(), u8("2"));
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].text, u8("只能輸入數字!"));
  EXPECT_TRUE(panel.c().Command11->hasFocus());
  QTest::mouseClick(panel.c().Text14[5], Qt::LeftButton);
  EXPECT_TRUE(panel.c().Text14[5]->hasFocus());
}
