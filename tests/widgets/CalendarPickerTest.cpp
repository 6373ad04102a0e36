/*
 * Checks CalendarPicker on small host screens with real Qt widgets: opening the pad, stepping and
 * picking in it, and the text that lands in the date box. An opener button shows the pad on the
 * clock's current date and sets the target index; a pick then finds the box, fixed or chosen by a
 * rule, writes the date there and hides the pad. A month step leaves the box alone, but the
 * follow-up runs after it as after a pick. The last test sends Qt mouse events and reads pixels of
 * the picture; the others call the pad's mouse handlers directly.
 */
#include "widgets/CalendarPicker.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "support/Screenshots.h"

#include "support/QtPrinters.h"

using namespace tovak::widgets;

namespace {

// A host screen with a fixed workstation clock.
struct Host {
  explicit Host(QDateTime clock = QDateTime(QDate(2024, 5, 31), QTime(23, 50))) : picker(&screen), now(clock) {
    screen.resize(900, 700);
    // The lambda reads now through this at each call, so a test's host must stay where it was
    // built; a copy would carry a clock still tied to the first object.
    picker.setClock([this] { return this->now; });
  }
  QLineEdit* box(const char* name) {
    auto* b = new QLineEdit(&screen);
    b->setObjectName(QString::fromLatin1(name));
    CalendarPicker::prepareDateBox(b);
    return b;
  }
  QPushButton* button(const char* name) {
    auto* b = new QPushButton(&screen);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  }
  // A pointer move onto a region, then a click. The bottom edge is used because the
  // band of the week above may reach into the top of a cell.
  void pick(int row) {
    // at throws for a row outside the table of the month last drawn. The bottom edge works with
    // six weeks too: row 7 covers 60 to 75, and at 75 the week below, which starts at 74, gives
    // way to the upper one.
    const CalendarHitRow& r = picker.state().CalendarHitTable.at(row);
    picker.PAD_MouseMove(r.x1 + 1, r.y2);
    picker.PAD_Click();
  }
  int button(PadRegion kind) const { return picker.state().CalendarLastIndex + static_cast<int>(kind) - 1; }
  int rowOf(const QDate& d) const {
    const auto& days = picker.state().CalendarDays;
    // The date must be one of the shown days. For another date the result is the size of the day
    // list, which is the row of the today button and not an invalid row.
    return int(std::find(days.begin(), days.end(), d) - days.begin());
  }
  // Declared before the picker, which takes its address: members are built in this order and
  // destroyed in reverse, so the picker goes before the screen it was given.
  QWidget screen;
  CalendarPicker picker;
  QDateTime now;
};

TEST(CalendarPicker, OpenerShowsPadAtItsPlaceOnTheCurrentMonth) {
  Host h;
  QPushButton* Command4 = h.button("Command4");
  QLineEdit* Text3 = h.box("Text3");
  h.picker.addOpener(Command4, 0);
  h.picker.setTargetBox(Text3);
  CalendarPadBox* pad = h.picker.PAD();
  EXPECT_EQ(pad->objectName(), QStringLiteral("Picture1"));
  EXPECT_EQ(pad->parentWidget(), &h.screen);
  EXPECT_TRUE(pad->isHidden());
  EXPECT_FALSE(Text3->isEnabled());
  EXPECT_EQ(Text3->toolTip(), QStringLiteral("請點選右邊日曆"));

  Command4->click();
  EXPECT_FALSE(pad->isHidden());
  EXPECT_EQ(pad->geometry(), QRect(250, 20, 200, 165));
  EXPECT_EQ(h.picker.state().CalendarDate, QDateTime(QDate(2024, 5, 31), QTime(0, 0)));

  // After stepping away, the opener starts again on the current month.
  h.pick(h.button(PadRegion::NextMonth));
  EXPECT_EQ(h.picker.state().CalendarDate.date(), QDate(2024, 6, 30));
  Command4->click();
  // The step to June had moved the pad to the 30th; opening takes the date from the clock again,
  // so the 31st is back.
  EXPECT_EQ(h.picker.state().CalendarDate.date(), QDate(2024, 5, 31));
  EXPECT_TRUE(Text3->text().isEmpty());
}

TEST(CalendarPicker, PrizeCheckHostWritesTodayAndRunsFollowUpAfterEveryAction) {
  Host h;
  QLineEdit* Text3 = h.box("Text3");
  QPushButton* Command4 = h.button("Command4");
  h.picker.addOpener(Command4, 0);
  h.picker.setTargetBox(Text3);
  std::vector<QString> reloads;
  h.picker.setFollowUp([&] { reloads.push_back(Text3->text()); });

  Command4->click();
  h.pick(h.button(PadRegion::PrevMonth));
  h.pick(h.button(PadRegion::PrevMonth));
  h.picker.PAD_Click();  // no move since the last action: nothing
  EXPECT_EQ(reloads.size(), 2u);
  h.pick(h.button(PadRegion::Today));
  // Years count from 1912 as year 1, so 2024 - 1911 = 113. The two steps left the pad on 30 March,
  // yet the default rule writes the clock's date.
  EXPECT_EQ(Text3->text(), QStringLiteral("113/05/31"));
  EXPECT_TRUE(h.picker.PAD()->isHidden());
  ASSERT_EQ(reloads.size(), 3u);
  // The follow-up sees the new text, so it runs after the box is written; a host that reloads its
  // list by this date depends on that order.
  EXPECT_EQ(reloads.back(), QStringLiteral("113/05/31"));
  EXPECT_EQ(h.picker.state().CalendarHoverIndex, -1);
}

TEST(CalendarPicker, WinningNumbersHostWritesShownDateAndPeriod) {
  Host h(QDateTime(QDate(2011, 5, 3), QTime(8, 0)));
  QLineEdit* Text2 = h.box("Text2");
  QLineEdit* Text1 = h.box("Text1");
  QPushButton* Command1 = h.button("Command1");
  h.picker.addOpener(Command1, 0);
  h.picker.setTargetBox(Text2);
  h.picker.setPeriodBox(Text1);
  h.picker.setTodayRule(TodayRule::PickShownDate);

  Command1->click();
  h.pick(h.button(PadRegion::PrevMonth));
  h.pick(h.button(PadRegion::PrevMonth));
  h.pick(h.button(PadRegion::Today));
  // From 3 May two steps lead to 3 March, and PickShownDate writes that date. The period box gets
  // the last two digits of the year, then month and day without separators: year 100 gives 00,
  // hence 000303.
  EXPECT_EQ(Text2->text(), QStringLiteral("100/03/03"));
  EXPECT_EQ(Text1->text(), QStringLiteral("000303"));

  Command1->click();
  // The opener starts on May 2011 again, whose first week begins on Monday 25 April, so this picks
  // a cell of the month before.
  h.pick(h.rowOf(QDate(2011, 4, 25)));
  EXPECT_EQ(Text2->text(), QStringLiteral("100/04/25"));
  EXPECT_EQ(Text1->text(), QStringLiteral("000425"));
}

TEST(CalendarPicker, RuleHostFillsTheBoxOfTheOpenersIndex) {
  Host h(QDateTime(QDate(2010, 12, 20), QTime(12, 0)));
  std::vector<QLineEdit*> Text1{h.box("Text1_0"), h.box("Text1_1")};
  QPushButton* Command1_1 = h.button("Command1_1");
  h.picker.addOpener(Command1_1, 1);
  h.picker.setTargetRule([&](int index) { return Text1.at(index); });

  Command1_1->click();
  EXPECT_EQ(h.picker.state().CalendarTarget, 1);
  // Friday 31 December 2010 sits in the last week of the pad.
  h.pick(h.rowOf(QDate(2010, 12, 31)));
  // 2010 - 1911 = 99: a year below 100 is written with two digits and no leading zero.
  EXPECT_EQ(Text1[1]->text(), QStringLiteral("99/12/31"));
  EXPECT_TRUE(Text1[0]->text().isEmpty());
}

TEST(CalendarPicker, ReportHostTargetsAndPositions) {
  Host h;
  QLineEdit* Text1 = h.box("Text1");
  QLineEdit* Text2 = h.box("Text2");
  QPushButton* Command7 = h.button("Command7");
  QPushButton* Command8 = h.button("Command8");
  auto* picker = new CalendarPicker(&h.screen, QStringLiteral("Picture4"));
  picker->setClock([&] { return h.now; });
  picker->addOpener(Command7, 1, QPoint(450, 450));
  picker->addOpener(Command8, 2, QPoint(600, 450));
  picker->setTargetRule([&](int target) { return target == 1 ? Text1 : Text2; });

  Command7->click();
  EXPECT_EQ(picker->PAD()->pos(), QPoint(450, 450));
  Command8->click();  // retargets the open pad and moves it
  EXPECT_EQ(picker->PAD()->pos(), QPoint(600, 450));
  const auto& t = picker->state().CalendarHitTable;
  // The helpers of Host read its own picker, so the row of the today button is worked out here for
  // this one.
  const int today = picker->state().CalendarLastIndex + 1;
  picker->PAD_MouseMove(t[today].x1, t[today].y1);
  picker->PAD_Click();
  EXPECT_EQ(Text2->text(), QStringLiteral("113/05/31"));
  EXPECT_TRUE(Text1->text().isEmpty());
}

TEST(CalendarPicker, LedgerHostChoosesTheBoxByTheTabShownAtThePick) {
  Host h;
  QTabWidget SSTab1(&h.screen);
  for (const char* t : {"下注單轉應收應付", "收付款作業", "帳款(按客戶)"})
    SSTab1.addTab(new QWidget, QString::fromUtf8(t));
  QLineEdit* Text1 = h.box("Text1");
  QLineEdit* Text7 = h.box("Text7");
  QPushButton* Command3 = h.button("Command3");
  h.picker.addOpener(Command3, 0);
  // The return type is written out because the branches return QLineEdit* and nullptr, from which
  // a lambda cannot deduce a single type.
  h.picker.setTargetRule([&](int) -> QLineEdit* {
    switch (SSTab1.currentIndex()) {
      case 1:
        return Text1;
      case 2:
        return Text7;
      default:
        return nullptr;
    }
  });

  SSTab1.setCurrentIndex(1);
  Command3->click();
  SSTab1.setCurrentIndex(2);
  h.pick(h.rowOf(QDate(2024, 5, 7)));
  // The rule runs at the pick, not at the opening: the pad was opened on the tab of Text1, and the
  // date still goes to Text7.
  EXPECT_EQ(Text7->text(), QStringLiteral("113/05/07"));
  EXPECT_TRUE(Text1->text().isEmpty());

  Command3->click();
  SSTab1.setCurrentIndex(0);  // the tab without a date box: the pick writes nothing
  h.pick(h.rowOf(QDate(2024, 5, 8)));
  EXPECT_TRUE(h.picker.PAD()->isHidden());
  EXPECT_EQ(Text7->text(), QStringLiteral("113/05/07"));
  EXPECT_TRUE(Text1->text().isEmpty());
}

// Real mouse events reach the pad, and the drawing looks as laid out.
TEST(CalendarPicker, MouseEventsAndPicture) {
  Host h(QDateTime(QDate(2020, 3, 31), QTime(10, 0)));
  QLineEdit* Text3 = h.box("Text3");
  QPushButton* Command4 = h.button("Command4");
  h.picker.addOpener(Command4, 0);
  h.picker.setTargetBox(Text3);
  Command4->click();
  CalendarPadBox* pad = h.picker.PAD();

  // This is row 22, in the fourth week and column 1, with a box from 88 to 103. The week above
  // ends at 89, so the bottom edge is clear of it.
  const CalendarHitRow& cell17 = h.picker.state().CalendarHitTable[h.rowOf(QDate(2020, 3, 17))];
  const QPointF onTuesday17(cell17.x1 + 2, cell17.y2);
  // Qt drops a move without a pressed button unless the widget tracks the mouse, so the hover
  // below also shows that the pad has tracking switched on.
  QMouseEvent move(QEvent::MouseMove, onTuesday17, onTuesday17, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(pad, &move);
  const int hovered = h.picker.state().CalendarHoverIndex;
  ASSERT_EQ(h.picker.state().CalendarDays.at(hovered), QDate(2020, 3, 17));

  const QImage& img = pad->image();
  const CalendarHitRow& cell = h.picker.state().CalendarHitTable[hovered];
  // The pad's colours as the pad's description gives them.
  const QRgb white = qRgb(255, 255, 255), back = qRgb(79, 79, 79);
  EXPECT_EQ(img.pixel(cell.x1, cell.y2 - 1), white);  // the outline
  EXPECT_EQ(img.pixel(cell.x1 + 1, cell.y2 - 1), back);
  const CalendarHitRow& red = h.picker.state().CalendarHitTable[h.rowOf(QDate(2020, 3, 31))];
  EXPECT_EQ(img.pixel(red.x1 + 1, red.y1 + 1), qRgb(200, 50, 40));
  EXPECT_EQ(img.pixel(12, 142), qRgb(60, 179, 113));
  // Rows 25 and 26 lie between the header and the weekday labels; row 135 lies between the sixth
  // week, which ends at 131, and the buttons, which start at 140.
  EXPECT_EQ(img.pixel(100, 25), white);
  EXPECT_EQ(img.pixel(100, 26), white);
  EXPECT_EQ(img.pixel(100, 135), white);
  tovak::test::saveScreenshot(img, QStringLiteral("tovak_calendar_pad.png"));

  QMouseEvent press(QEvent::MouseButtonPress, onTuesday17, onTuesday17, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, onTuesday17, onTuesday17, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(pad, &press);
  QApplication::sendEvent(pad, &release);
  EXPECT_EQ(Text3->text(), QStringLiteral("109/03/17"));
  EXPECT_TRUE(pad->isHidden());
}

}  // namespace
