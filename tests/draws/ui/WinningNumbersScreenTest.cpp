/*
 * Drives the screen on which draws are entered, corrected and deleted, and compares what it shows
 * with what the database holds. A test opens the screen on a fixed day, acts through buttons,
 * balls, calendar or keys, and then reads the slots, the message recorder and the table. Several
 * tests change the same draw over a second connection to see how the screen treats values that
 * another station stored meanwhile. The fixture owns the database and the screen owns the
 * recorder, so a screen must be gone before the fixture is, and the recorder pointer is good only
 * while its screen lives.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "support/AppContextFixture.h"
#include "support/FailedReads.h"
#include "support/SecondConnection.h"
#include "draws/DrawDb.h"
#include "db/Query.h"
#include "draws/ui/frm開獎號碼.h"
#include <QTest>
#include "support/Screenshots.h"
#include "widgets/CalendarPicker.h"
#include "support/GridText.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NumberPad.h"
#include "widgets/RecordNavigator.h"
#include <QToolButton>

namespace tovak::draws::ui {
namespace {

class WinningNumbersScreen : public test::ProfileTest {
 protected:
  // A skip in the base SetUp() returns here all the same, hence the IsSkipped() check before a
  // database is made for the profile.
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
  }
  std::unique_ptr<frm開獎號碼> open() {
    auto s = std::make_unique<frm開獎號碼>(m->main(), m->ctx.login, m->ctx.settings, m->ctx.dataDir);
    // The fixed day makes the expected texts constant: 2024-01-05 is a Friday, shown as 113/01/05
    // (2024 - 1911 = 113), with period 130105 and weekday 五.
    s->today = [] { return QDate(2024, 1, 5); };
    // Replaced by the next open(). After the screen is destroyed the pointer must not be used.
    rec = new widgets::MessageRecorder(s.get());  // owned by the screen
    return s;
  }
  QStringList stored(const QString& game) {
    auto q = db::exec(m->main(),
                      "SELECT \"期別\", \"開獎日期\", \"星期\", \"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", "
                      "\"號碼五\", \"號碼六\", \"特別號\" FROM \"開獎號碼\" WHERE \"種類\" = ? ORDER BY \"期別\"",
                      {game});
    QStringList out;
    while (q->next()) {
      QStringList cells;
      // The ten columns of the query above, with "-" for null. That keeps a number never stored
      // apart from an empty slot stored as "00".
      for (int i = 0; i < 10; ++i) cells << (q->value(i).isNull() ? QStringLiteral("-") : q->value(i).toString());
      out << cells.join(' ');
    }
    return out;
  }
  static void click(frm開獎號碼& s, std::initializer_list<int> balls) {
    // Balls are counted from 1 and their boxes from 0, so ball 39 is box 38. The same shift
    // applies to ballShown().
    for (int b : balls) s.Picture2->Check1(b - 1)->click();
  }
  // A pick of the day on the open calendar's pad.
  static void pickDay(frm開獎號碼& s, const QDate& day) {
    // The day has to lie in the month the calendar shows, so tests set the calendar's clock and
    // open it first. PAD_Click() takes no position: the move before it is what selects the day's
    // cell.
    const auto& days = s.calendar->state().CalendarDays;
    const int row = int(std::find(days.begin(), days.end(), day) - days.begin());
    const auto& hit = s.calendar->state().CalendarHitTable.at(row);
    s.calendar->PAD_MouseMove(hit.x1 + 1, hit.y2);
    s.calendar->PAD_Click();
  }
  // A second station's connection to the same database.
  Result<std::unique_ptr<db::Database>> otherStation() {
    // Both ways lead to the database of the screen under test but through a connection of its own,
    // so its writes reach the screen as those of another station would.
    if (GetParam() == db::Profile::Embedded) return db::Database::openSqlite(m->main().location(), false, 30000);
    return test::openAnotherConnection(*m->mainDb);
  }
  std::unique_ptr<test::MaintContext> m;
  widgets::MessageRecorder* rec = nullptr;
};

TEST_P(WinningNumbersScreen, OpensOnAnEmptyListWithThirtyNineBalls) {
  auto s = open();
  s->show();
  EXPECT_EQ(s->windowTitle(), "下注開通及開獎號碼");
  // Row 0 is the heading, so an empty list has one row and the first draw stands in row 1.
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);
  // Index 38 is ball 39, the last of this game; index 39 would be ball 40.
  EXPECT_TRUE(s->Picture2->ballShown(38));
  EXPECT_FALSE(s->Picture2->ballShown(39));
  // Seven slots: six for the numbers and the last for the special number.
  EXPECT_EQ(s->slotTexts(), QStringList(7, QString()));
  EXPECT_FALSE(s->Command6->isEnabled());
  EXPECT_FALSE(s->Command5->isEnabled());
  // This switch belongs to the server profile; on the embedded one it has to be hidden.
  EXPECT_EQ(s->Check4->isVisibleTo(s.get()), GetParam() == db::Profile::Server);
  EXPECT_EQ(s->Command12->text(), "網路填入");
  s->Command9->click();  // nothing to delete: no question
  EXPECT_TRUE(rec->shown.empty());
  test::saveScreenshot(s->grab().toImage(), "tovak-winning-numbers.png");
}

// The 大樂透 list shows its 特別號 column whole: its heading and its numbers at the list's face,
// inside the list's window.
TEST_P(WinningNumbersScreen, SpecialNumberColumnShowsWhole) {
  ASSERT_TRUE(db::execute(m->main(),
                          "INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"星期\", \"號碼一\", "
                          "\"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", \"特別號\") "
                          "VALUES ('大樂透', '130105', '113/01/05', '五', '01', '12', '23', '34', '45', '46', '07')"));
  auto s = open();
  s->show();
  QTest::mouseClick(s->Option1[2], Qt::LeftButton);
  widgets::FlexGrid& g = *s->VSFlexGrid1;
  ASSERT_GE(g.Rows(), 2);
  // Checked against its heading in the next line, so a shift of the columns fails there and not in
  // the measurements below.
  constexpr int special = 13;
  ASSERT_EQ(g.TextMatrix(0, special), QStringLiteral("特別號"));
  ASSERT_FALSE(g.isColumnHidden(special));
  const QRect cell = g.visualRect(g.model().index(1, special));
  EXPECT_GE(cell.left(), 0);
  EXPECT_LE(cell.right(), g.viewport()->width()) << cell.right() << " of " << g.viewport()->width();
  const QFontMetrics face(g.font());
  // The heading needs its own width plus the inset on both sides; a narrower column would cut it.
  EXPECT_GE(g.columnWidth(special),
            face.horizontalAdvance(QStringLiteral("特別號")) + 2 * widgets::FlexGrid::CellTextInset);
  const test::ColumnText drawn = test::drawnInColumn(g, special);
  EXPECT_TRUE(drawn.text.contains(QStringLiteral("07"))) << drawn.text.toStdString();
  // Guards against a number that fits only because it was drawn smaller than the list's font. The
  // 0.01 allows for rounding.
  EXPECT_GE(drawn.smallestPoints, test::gridPoints(g) - 0.01);
}

TEST_P(WinningNumbersScreen, NewDrawOfTodayAndItsNumbers) {
  auto s = open();
  // The game is chosen first, because 新增 starts a draw in the game shown and locks the game
  // buttons until the draw is confirmed or cancelled.
  s->Option1[2]->click();  // 大樂透
  s->Command2->click();
  EXPECT_EQ(s->Text1->text(), "130105");
  EXPECT_EQ(s->Text2->text(), "113/01/05");
  // While the new draw is pending nothing moves the list or stores a switch.
  EXPECT_FALSE(s->Option1[0]->isEnabled());
  EXPECT_FALSE(s->VSFlexGrid1->isEnabled());
  EXPECT_FALSE(s->Check2->isEnabled());
  EXPECT_FALSE(s->Command9->isEnabled());
  // The slots keep the order of the clicks, and the seventh ball, 9, becomes the special number.
  // Sorting comes with 確定: 12 03 45 07 30 21 is stored as 03 07 12 21 30 45, with 09 left apart at
  // the end.
  click(*s, {12, 3, 45, 7, 30, 21, 9});
  EXPECT_EQ(s->slotTexts(), (QStringList{"12", "03", "45", "07", "30", "21", "09"}));
  click(*s, {1});  // an eighth ball changes nothing
  // Ball 1 is still on the pad. A ball that was taken into a slot disappears from it.
  EXPECT_TRUE(s->Picture2->ballShown(0));
  EXPECT_EQ(s->slotTexts()[6], "09");
  s->Command6->click();
  EXPECT_TRUE(rec->shown.empty());
  EXPECT_EQ(stored("大樂透"), QStringList{"130105 113/01/05 五 03 07 12 21 30 45 09"});
  EXPECT_FALSE(s->adding());
  EXPECT_TRUE(s->Command9->isEnabled());
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 2), "130105");
  // The draw shown is the draw stored: its balls, not empty slots 更新 would store as "00".
  EXPECT_EQ(s->slotTexts(), (QStringList{"03", "07", "12", "21", "30", "45", "09"}));
  // A new draw on the server profile also gets its outside switches, on for 外部開通 and off for 外部停止,
  // and a stop time of 19:30.
  if (GetParam() == db::Profile::Server) {
    auto q = db::exec(m->main(), "SELECT \"外部開通\", \"外部停止\", \"停止小時\", \"停止分鐘\" FROM \"開獎號碼\"");
    ASSERT_TRUE(q->next());
    EXPECT_TRUE(q->value(0).toBool());
    EXPECT_FALSE(q->value(1).toBool());
    EXPECT_EQ(q->value(2).toInt(), 19);
    EXPECT_EQ(q->value(3).toInt(), 30);
  }
}

TEST_P(WinningNumbersScreen, FiveThirtyNineTakesFiveBallsAndACalendarPick) {
  auto s = open();
  // The calendar has a clock of its own, separate from the screen's today, and it decides which
  // month opens.
  s->calendar->setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0)); });
  s->Command2->click();
  s->Command1->click();  // the calendar opens on March 2024
  // The pick rewrites both boxes: the date becomes 113/03/10 and the period derived from it
  // 130310.
  pickDay(*s, QDate(2024, 3, 10));
  EXPECT_EQ(s->Text2->text(), "113/03/10");
  EXPECT_EQ(s->Text1->text(), "130310");
  // With three balls for five places, the two empty slots are stored as "00" and sort to the
  // front: 00 00 05 17 38. The sixth and the special number do not exist in this game and stay
  // null.
  click(*s, {5, 38, 17});
  s->Command6->click();
  EXPECT_EQ(stored("今彩539"), QStringList{"130310 113/03/10 日 00 00 05 17 38 - -"});

  s->Command2->click();
  click(*s, {1, 2, 3, 4, 5, 6});
  // Index 5 is ball 6. The five slots were full, so the click had no effect.
  EXPECT_TRUE(s->Picture2->ballShown(5));  // a sixth ball stays on the pad
  EXPECT_EQ(s->slotTexts(), (QStringList{"01", "02", "03", "04", "05", "", ""}));
  s->Command5->click();  // 取消: nothing stored, browsing again
  EXPECT_EQ(stored("今彩539").size(), 1);
  EXPECT_TRUE(s->Command3->isEnabled());
  // Ball 1 is back on the pad, and the period box below shows the stored draw again instead of the
  // cancelled one.
  EXPECT_TRUE(s->Picture2->ballShown(0));
  EXPECT_EQ(s->Text1->text(), "130310");
}

// A calendar pick on a stored draw stays through a betting switch, until 更新 stores it.
TEST_P(WinningNumbersScreen, ACalendarPickSurvivesABettingSwitch) {
  auto s = open();
  s->calendar->setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0)); });
  s->Command2->click();
  click(*s, {1, 2, 3, 4, 5});
  s->Command6->click();
  ASSERT_EQ(stored("今彩539").size(), 1);
  s->Command1->click();
  pickDay(*s, QDate(2024, 3, 10));
  ASSERT_EQ(s->Text2->text(), "113/03/10");
  // Storing a switch refreshes the draw shown. The date picked just before has not been stored
  // yet, so that refresh must not put the old one back.
  s->Check3->click();  // 停止下注: stored at once
  s->Check2->click();
  EXPECT_EQ(s->Text2->text(), "113/03/10");
  EXPECT_EQ(s->Text1->text(), "130310");
  EXPECT_TRUE(s->Check3->isChecked());
  // This switch was on for the new draw, so one click turned it off; the other went from off to
  // on.
  EXPECT_FALSE(s->Check2->isChecked());
  click(*s, {1, 2, 3, 4, 5});
  s->Command3->click();
  EXPECT_TRUE(rec->shown.empty());
  // The weekday follows the date: 五 for 113/01/05 has become 日 for 113/03/10.
  EXPECT_EQ(stored("今彩539"), QStringList{"130310 113/03/10 日 01 02 03 04 05 - -"});
}

TEST_P(WinningNumbersScreen, EmptyBoxesAreRefusedWithThePointer) {
  auto s = open();
  s->Command2->click();
  // With both boxes empty a single message comes, the one about the period. The screen stays in
  // its adding state, so the entry can be completed or cancelled.
  s->Text1->clear();
  s->Text2->clear();
  s->Command6->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), "未輸入期別");
  EXPECT_EQ(rec->lastCaption(), "確認資料");
  EXPECT_TRUE(s->Label5->isVisibleTo(s.get()));
  EXPECT_TRUE(s->adding());
  EXPECT_TRUE(stored("今彩539").isEmpty());
  // A second draw of the same period is refused too.
  s->Command5->click();
  // The first round stores 130105. The second proposes the same period, since today is fixed, and
  // has to be refused by name with one draw left in the table.
  s->Command2->click();
  s->Command6->click();
  s->Command2->click();
  s->Command6->click();
  EXPECT_TRUE(rec->lastText().contains("130105"));
  EXPECT_EQ(stored("今彩539").size(), 1);
}

TEST_P(WinningNumbersScreen, PickShowsStoredNumbersInOrderAndUpdateCorrects) {
  test::insertDraw(m->main(), "今彩539", "130102", "113/01/02");
  // Stored out of order and with "00" for the places not filled. The screen has to sort them and
  // show "00" as an empty slot: 15 03 00 00 00 becomes 03 15 and five blanks.
  ASSERT_TRUE(db::execute(m->main(),
                          "UPDATE \"開獎號碼\" SET \"號碼一\" = '15', \"號碼二\" = '03', "
                          "\"號碼三\" = '00', \"號碼四\" = '00', \"號碼五\" = '00'"));
  auto s = open();
  s->listPick(1);
  EXPECT_EQ(s->slotTexts(), (QStringList{"03", "15", "", "", "", "", ""}));
  EXPECT_EQ(s->Picture3[0]->toolTip(), "03");
  // Indexes 2 and 14 are balls 3 and 15, which are off the pad because the draw already holds
  // them.
  EXPECT_FALSE(s->Picture2->ballShown(2));
  EXPECT_FALSE(s->Picture2->ballShown(14));
  // Puts the balls back on the pad; without it 3 and 15 would still take up two of the five slots.
  s->Command10->click();  // 重新輸入
  EXPECT_TRUE(s->Picture2->ballShown(2));
  click(*s, {39, 1, 20, 8, 2});
  s->Command3->click();  // 更新
  // The update sorts the numbers and also fills in the weekday, which insertDraw() had left null.
  EXPECT_EQ(stored("今彩539"), QStringList{"130102 113/01/02 二 01 02 08 20 39 - -"});
  EXPECT_EQ(s->slotTexts(), (QStringList{"01", "02", "08", "20", "39", "", ""}));
}

TEST_P(WinningNumbersScreen, SwitchingGamesHidesTheSixBallParts) {
  auto s = open();
  s->show();
  // Button 2 is the game with 49 balls (index 48 is the last), button 1 another game with 39.
  // Going there and back shows that the parts for the sixth and the special number are hidden
  // again and not merely absent at the start.
  s->Option1[2]->click();
  EXPECT_TRUE(s->Picture2->ballShown(48));
  EXPECT_TRUE(s->Label3->isVisible());
  EXPECT_FALSE(s->VSFlexGrid1->isColumnHidden(13));
  s->Option1[1]->click();
  EXPECT_FALSE(s->Picture2->ballShown(39));
  EXPECT_FALSE(s->Label3->isVisible());
  EXPECT_TRUE(s->VSFlexGrid1->isColumnHidden(12));
  EXPECT_TRUE(s->VSFlexGrid1->isColumnHidden(13));
}

TEST_P(WinningNumbersScreen, ActivationPurgesEmptyTextsAndSwitchesStoreAtOnce) {
  test::insertDraw(m->main(), "今彩539", "130102", "113/01/02");
  auto s = open();
  // Added after the screen was opened, so the call of Form_Activate() below is what has to remove
  // the row. The two rows differ in one point: 130103 holds an empty text and goes, 130104 holds
  // null and stays.
  ASSERT_TRUE(db::execute(m->main(),
                          "INSERT INTO \"開獎號碼\" (\"期別\", \"號碼一\", \"種類\") VALUES "
                          "('130103', '', '天天樂'), ('130104', NULL, '天天樂')"));
  s->Form_Activate();
  EXPECT_EQ(test::countRows(m->main(), "SELECT COUNT(*) FROM \"開獎號碼\" WHERE \"種類\" = '天天樂'"), 1);
  EXPECT_EQ(test::countRows(m->main(), "SELECT COUNT(*) FROM \"開獎號碼\" WHERE \"期別\" = '130104'"), 1);

  s->listPick(1);
  // The test compares with the state found, so it does not depend on the switch that insertDraw()
  // gives a draw.
  const bool stopped = s->Check3->isChecked();
  s->Check3->click();
  EXPECT_EQ(test::value(m->main(), "SELECT \"停止\" FROM \"開獎號碼\" WHERE \"期別\" = '130102'").toBool(), !stopped);
}

TEST_P(WinningNumbersScreen, DeleteAsksFirst) {
  test::insertDraw(m->main(), "今彩539", "130102", "113/01/02");
  auto s = open();
  s->listPick(1);
  // Answering No must leave the draw in place; the same click answered Yes then deletes it. The
  // question names game and period, so the user can see which draw is meant.
  rec->answerYes = false;
  s->Command9->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), "今彩539 第 130102 期\n確定刪除資料(不會影響下注資料)");
  EXPECT_EQ(rec->lastCaption(), "確認");
  EXPECT_EQ(rec->shown.back().icon, widgets::Icon::Question);
  EXPECT_EQ(stored("今彩539").size(), 1);
  rec->answerYes = true;
  s->Command9->click();
  EXPECT_TRUE(stored("今彩539").isEmpty());
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);
}

TEST_P(WinningNumbersScreen, StopTimeOutOfRangeIsRefused) {
  if (GetParam() != db::Profile::Server) GTEST_SKIP() << "stop times belong to the server profile";
  test::insertDraw(m->main(), "今彩539", "130102", "113/01/02");
  // A known valid pair, so that the refused value has something to fall back to.
  ASSERT_TRUE(db::execute(m->main(), "UPDATE \"開獎號碼\" SET \"停止小時\" = 19, \"停止分鐘\" = 30"));
  auto s = open();
  s->listPick(1);
  // Hours run from 0 to 23, so 24 is the first one refused. The box returns to the stored 19 and
  // the table is not touched.
  s->Text3->setText("24");
  s->stopTimeEdited();
  EXPECT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(s->Text3->text(), "19");
  EXPECT_EQ(test::value(m->main(), "SELECT \"停止小時\" FROM \"開獎號碼\"").toInt(), 19);
  // A valid pair is stored with both halves: 21 and 5 arrive as numbers, without a leading zero
  // being needed.
  s->Text3->setText("21");
  s->Text4->setText("5");
  s->stopTimeEdited();
  EXPECT_EQ(test::value(m->main(), "SELECT \"停止小時\" FROM \"開獎號碼\"").toInt(), 21);
  EXPECT_EQ(test::value(m->main(), "SELECT \"停止分鐘\" FROM \"開獎號碼\"").toInt(), 5);
}

TEST_P(WinningNumbersScreen, CaptureProgramThatCannotStartIsReported) {
  m->ctx.settings.CaptureProgram = "/nonexistent/capture-program";
  auto s = open();
  s->Command11->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastCaption(), "錯誤");
  EXPECT_TRUE(rec->lastText().contains("/nonexistent/capture-program"));
  // The setting changes while the screen is open, and the next click already uses it. A program
  // that starts adds no message, so the count stays at one.
  m->ctx.settings.CaptureProgram = "/bin/true";
  s->Command11->click();
  EXPECT_EQ(rec->shown.size(), 1u);
}

// A new draw, 確定, a calendar pick of 2024-03-10, the game switched and back: the pick is
// stored at the switch, not dropped.
TEST_P(WinningNumbersScreen, ACalendarPickIsStoredAtAGameSwitch) {
  auto s = open();
  s->show();
  s->calendar->setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0)); });
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  click(*s, {1, 2, 3, 4, 5});
  QTest::mouseClick(s->Command6, Qt::LeftButton);
  ASSERT_EQ(stored("今彩539"), QStringList{"130105 113/01/05 五 01 02 03 04 05 - -"});
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  pickDay(*s, QDate(2024, 3, 10));
  ASSERT_EQ(s->Text2->text(), "113/03/10");
  // Leaving the game is what stores the pending pick, without a question. Coming back reads the
  // list again, so the text checked below comes from the table and not from what was left in the
  // box.
  QTest::mouseClick(s->Option1[1], Qt::LeftButton);
  QTest::mouseClick(s->Option1[0], Qt::LeftButton);
  EXPECT_TRUE(rec->shown.empty());
  EXPECT_EQ(s->Text2->text(), "113/03/10");
  EXPECT_EQ(stored("今彩539"), QStringList{"130310 113/03/10 日 01 02 03 04 05 - -"});
}

// Two draws of 今彩539: 130108 holding 01-05 (the newest, first in the list) and 130105
// holding 10-14.
class TwoDraws : public WinningNumbersScreen {
 protected:
  // Builds on the parent's SetUp(), which has to come first because it makes the database. The
  // numbers are written apart from insertDraw(), and the server profile also gets a stop time of
  // 19:30 on both draws.
  void SetUp() override {
    WinningNumbersScreen::SetUp();
    if (IsSkipped()) return;
    test::insertDraw(m->main(), "今彩539", "130105", "113/01/05");
    test::insertDraw(m->main(), "今彩539", "130108", "113/01/08");
    setNumbers("130105", {"10", "11", "12", "13", "14"});
    setNumbers("130108", {"01", "02", "03", "04", "05"});
    if (GetParam() == db::Profile::Server) {
      ASSERT_TRUE(db::execute(m->main(), "UPDATE \"開獎號碼\" SET \"停止小時\" = 19, \"停止分鐘\" = 30"));
    }
  }
  void setNumbers(const QString& period, const QStringList& n) {
    ASSERT_TRUE(db::execute(m->main(),
                            "UPDATE \"開獎號碼\" SET \"號碼一\" = ?, \"號碼二\" = ?, \"號碼三\" = ?, \"號碼四\" = ?, "
                            "\"號碼五\" = ? WHERE \"期別\" = ?",
                            {n[0], n[1], n[2], n[3], n[4], period}));
  }
  QString numbersOf(const QString& period) {
    auto q = db::exec(m->main(),
                      "SELECT \"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\" FROM \"開獎號碼\" "
                      "WHERE \"種類\" = '今彩539' AND \"期別\" = ?",
                      {period});
    // "-" stands for a draw that does not exist, which is how the deletion is checked further
    // down.
    if (!q || !q->next()) return "-";
    return test::cellTexts(*q).join(' ');
  }
  // Adds the two slots this game leaves empty, because slotTexts() returns seven texts whatever
  // the game.
  static QStringList five(const char* a, const char* b, const char* c, const char* d, const char* e) {
    return QStringList{a, b, c, d, e, "", ""};
  }
  static void clickRow(frm開獎號碼& s, int gridRow) {
    // Column 2 holds the period. A real click at the centre of that cell goes through the
    // viewport, so the list's own handling of mouse and selection is tested too.
    const QRect r = s.VSFlexGrid1->visualRect(s.VSFlexGrid1->model().index(gridRow, 2));
    QTest::mouseClick(s.VSFlexGrid1->viewport(), Qt::LeftButton, {}, r.center());
  }
};

// Every way of moving to 130105 shows its balls, and 更新 then stores nothing of 130108's
// under it.
TEST_P(TwoDraws, AMoveShowsTheDrawsOwnBalls) {
  // With two draws, "next" and "last" both lead to 130105, so one set of checks serves the four
  // ways of moving.
  struct Case {
    const char* how;
    std::function<void(frm開獎號碼&)> move;
  } cases[] = {
      {"navigation bar >", [](frm開獎號碼& s) { QTest::mouseClick(s.Adodc1->buttons[2], Qt::LeftButton); }},
      {"navigation bar >|", [](frm開獎號碼& s) { QTest::mouseClick(s.Adodc1->buttons[3], Qt::LeftButton); }},
      {"Down in the list",
       [](frm開獎號碼& s) {
         // The click gives the list the focus and a known row; the Down key then moves on from
         // there.
         clickRow(s, 1);
         QTest::keyClick(s.VSFlexGrid1, Qt::Key_Down);
       }},
      {"a click on the row", [](frm開獎號碼& s) { clickRow(s, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto s = open();
    s->show();
    // The screen opens on the newest draw, so 130108 is shown before the move.
    ASSERT_EQ(s->slotTexts(), five("01", "02", "03", "04", "05"));
    c.move(*s);
    EXPECT_EQ(s->Text1->text(), "130105");
    EXPECT_EQ(s->VSFlexGrid1->Row(), 2);
    EXPECT_EQ(s->slotTexts(), five("10", "11", "12", "13", "14"));
    // Ball 10 belongs to the draw now shown and is off the pad, while ball 1, taken by the draw
    // before, is back on it.
    EXPECT_FALSE(s->Picture2->ballShown(9));
    EXPECT_TRUE(s->Picture2->ballShown(0));
    // Slots left over from 130108 would be written into 130105 at this point, which is why both
    // draws are read afterwards.
    QTest::mouseClick(s->Command3, Qt::LeftButton);  // 更新
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_EQ(numbersOf("130105"), "10 11 12 13 14");
    EXPECT_EQ(numbersOf("130108"), "01 02 03 04 05");
  }
}

// The row a key highlights is the row 重新輸入, 更新 and 刪除 act on; the question names it.
TEST_P(TwoDraws, TheHighlightedDrawIsTheOneActedOn) {
  auto s = open();
  s->show();
  clickRow(*s, 1);
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
  ASSERT_EQ(s->Text1->text(), "130105");
  QTest::mouseClick(s->Command10, Qt::LeftButton);  // 重新輸入
  click(*s, {20, 21, 22, 23, 24});
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  EXPECT_EQ(numbersOf("130105"), "20 21 22 23 24");
  EXPECT_EQ(numbersOf("130108"), "01 02 03 04 05");

  // Moves away and back after the update, so the deletion has to follow the highlighted row and
  // not the draw last stored.
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_Up);
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
  ASSERT_EQ(s->Text1->text(), "130105");
  rec->answerYes = true;
  QTest::mouseClick(s->Command9, Qt::LeftButton);  // 刪除
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_TRUE(rec->lastText().contains("130105")) << rec->lastText().toStdString();
  EXPECT_TRUE(rec->lastText().contains("確定刪除資料(不會影響下注資料)"));
  EXPECT_EQ(numbersOf("130105"), "-");
  EXPECT_EQ(numbersOf("130108"), "01 02 03 04 05");
  // After the deletion the remaining draw is shown with its own balls.
  EXPECT_EQ(s->Text1->text(), "130108");
  EXPECT_EQ(s->slotTexts(), five("01", "02", "03", "04", "05"));
}

// 更新 right after 確定 keeps the numbers 確定 stored.
TEST_P(WinningNumbersScreen, UpdateRightAfterConfirmKeepsTheNumbers) {
  auto s = open();
  s->show();
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  click(*s, {5, 9, 17, 22, 38});
  QTest::mouseClick(s->Command6, Qt::LeftButton);
  // Nothing was touched since 確定. If the slots had been cleared after storing, this click would
  // replace the numbers with "00".
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  EXPECT_EQ(stored("今彩539"), QStringList{"130105 113/01/05 五 05 09 17 22 38 - -"});
  EXPECT_EQ(s->slotTexts(), (QStringList{"05", "09", "17", "22", "38", "", ""}));
}

// A pending edit asks before a move or 離開 drops it: No stays on the draw with the edit, Yes
// moves and stores nothing of it.
TEST_P(TwoDraws, AMoveOrLeavingAsksBeforeDroppingEdits) {
  // Each kind of edit goes through the same steps: a move answered No, 離開 answered No, a move
  // answered Yes, and then a move and 離開 with nothing pending.
  const QString question = "尚有修改未按「更新」存入,確定放棄這些修改?";
  struct Case {
    const char* what;
    bool serverOnly;
    std::function<void(TwoDraws&, frm開獎號碼&)> edit;
  } cases[] = {
      {"stop hour typed", true,
       [](TwoDraws&, frm開獎號碼& s) {
         s.Text3->setFocus();
         s.Text3->selectAll();
         QTest::keyClicks(s.Text3, "20");
       }},
      {"calendar pick", false,
       [](TwoDraws&, frm開獎號碼& s) {
         s.calendar->setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0)); });
         QTest::mouseClick(s.Command1, Qt::LeftButton);
         pickDay(s, QDate(2024, 3, 10));
       }},
      {"balls picked", false,
       [](TwoDraws& /*t*/, frm開獎號碼& s) {
         QTest::mouseClick(s.Command10, Qt::LeftButton);
         click(s, {30});
       }},
  };
  for (const Case& c : cases) {
    // The embedded profile has no stop time to type, so that case is left out there.
    if (c.serverOnly && GetParam() != db::Profile::Server) continue;
    SCOPED_TRACE(c.what);
    auto s = open();
    s->show();
    c.edit(*this, *s);
    rec->answerYes = false;
    QTest::mouseClick(s->Adodc1->buttons[2], Qt::LeftButton);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->lastText(), question);
    // The two sides must agree. A calendar pick has already changed the period box itself, so it
    // no longer reads 130108; with the other edits it still does. That the screen stayed on the
    // draw is then shown by the row numbers.
    EXPECT_EQ(s->Text1->text() == "130108", std::string(c.what) != "calendar pick");
    EXPECT_EQ(s->VSFlexGrid1->Row(), 1);
    // The navigator counts draws from 0 and the list counts its heading as row 0, so draw 0 and
    // list row 1 are the same one.
    EXPECT_EQ(s->Adodc1->currentRow(), 0);
    s->Command8->click();  // 離開, answered No: stays open
    EXPECT_EQ(rec->shown.size(), 2u);
    EXPECT_EQ(rec->lastText(), question);
    rec->answerYes = true;
    QTest::mouseClick(s->Adodc1->buttons[2], Qt::LeftButton);
    EXPECT_EQ(rec->shown.size(), 3u);
    EXPECT_EQ(s->Text1->text(), "130105");
    EXPECT_EQ(s->slotTexts(), five("10", "11", "12", "13", "14"));
    // Both draws are as they were set up. Even the weekday is still null ("-"), which an update
    // would have filled in.
    EXPECT_EQ(stored("今彩539"),
              (QStringList{"130105 113/01/05 - 10 11 12 13 14 - -", "130108 113/01/08 - 01 02 03 04 05 - -"}));
    if (GetParam() == db::Profile::Server) {
      EXPECT_EQ(test::value(m->main(), "SELECT \"停止小時\" FROM \"開獎號碼\" WHERE \"期別\" = '130108'").toInt(), 19);
    }
    // Nothing pending: a move and 離開 ask nothing.
    QTest::mouseClick(s->Adodc1->buttons[1], Qt::LeftButton);
    s->Command8->click();
    // Still three questions, the last from the move answered Yes; the edit dropped there must not
    // be asked about again.
    EXPECT_EQ(rec->shown.size(), 3u);
    EXPECT_FALSE(s->isVisible());
  }
}

// A calendar pick that would give a draw with bets another period is refused; the draw and its
// bets keep the period, also after a game switch.
TEST_P(WinningNumbersScreen, ACalendarPickOnADrawWithBetsIsRefused) {
  // Bets point to a draw by its period. Giving this one the date 2026-12-25 would change its
  // period and leave the two bets behind under 131230.
  test::insertDraw(m->main(), "今彩539", "131230", "113/12/30");
  test::insertBet(m->main(), "今彩539", "131230", "113/12/30", "1");
  test::insertBet(m->main(), "今彩539", "131230", "113/12/30", "2");
  auto s = open();
  s->show();
  s->calendar->setClock([] { return QDateTime(QDate(2026, 12, 1), QTime(9, 0)); });
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  pickDay(*s, QDate(2026, 12, 25));
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_TRUE(rec->lastText().contains("131230")) << rec->lastText().toStdString();
  EXPECT_TRUE(rec->lastText().contains("已有下注資料"));
  // The refusal comes at the pick itself, and both boxes keep the old values.
  EXPECT_EQ(s->Text1->text(), "131230");
  EXPECT_EQ(s->Text2->text(), "113/12/30");
  // A game switch stores a pending pick, so it is the place where a refused date could still slip
  // into the table. No further message and the old period show that nothing was left pending.
  QTest::mouseClick(s->Option1[1], Qt::LeftButton);
  EXPECT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(test::value(m->main(), "SELECT \"期別\" FROM \"開獎號碼\"").toString(), "131230");
  EXPECT_EQ(test::countRows(m->main(), "SELECT COUNT(*) FROM \"下注資料\" WHERE \"期別\" = '131230'"), 2);
}

// Station A corrects 130105 to 10 11 12 13 20 while station B shows it: B's 更新 stores only
// what B changed; where B changed the numbers too, they are skipped and named.
TEST_P(TwoDraws, AnotherStationsNumbersAreNotUndone) {
  // named says whether B has to be told. That is so only where B changed the numbers itself; in
  // the other cases B's update must pass without a message and still leave A's 20 in place.
  struct Case {
    const char* what;
    std::function<void(TwoDraws&, frm開獎號碼&)> atB;
    bool named;
  } cases[] = {
      {"B untouched", [](TwoDraws&, frm開獎號碼&) {}, false},
      {"B ticked a switch",
       [](TwoDraws&, frm開獎號碼& s) {
         // The click is aimed at the box at the left edge, because the middle of the widget may
         // lie beyond its text.
         QTest::mouseClick(s.Check3, Qt::LeftButton, {}, QPoint(6, s.Check3->height() / 2));
         ASSERT_TRUE(s.Check3->isChecked());
       },
       false},
      {"B picked numbers",
       [](TwoDraws& /*t*/, frm開獎號碼& s) {
         QTest::mouseClick(s.Command10, Qt::LeftButton);
         click(s, {10, 11, 12, 13, 30});
       },
       true},
      // B's change is in another column than A's: still one value, not a mix of both.
      {"B changed another number",
       [](TwoDraws& /*t*/, frm開獎號碼& s) {
         QTest::mouseClick(s.Command10, Qt::LeftButton);
         // B changes the first number to 09 and A the last to 20. Merged column by column this
         // would give 09 11 12 13 20, a result that neither station entered, so the five numbers
         // count as one value.
         click(s, {9, 11, 12, 13, 14});
       },
       true},
  };
  auto stationA = otherStation();
  ASSERT_TRUE(stationA.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what A stored in the previous case, before B opens the draw.
    setNumbers("130105", {"10", "11", "12", "13", "14"});
    rec = nullptr;
    auto s = open();
    s->show();
    QTest::mouseClick(s->Adodc1->buttons[2], Qt::LeftButton);
    ASSERT_EQ(s->Text1->text(), "130105");
    DrawEntry a{GameKind::Jin539, "130105", "113/01/05", {"10", "11", "12", "13", "20"}, std::nullopt};
    // The order matters: B has loaded the draw, then A stores its correction, and B edits after
    // that. B therefore compares against 10 11 12 13 14 while the table already holds 20 in the
    // last place.
    auto byA = updateDraw(**stationA, test::readDraw(**stationA, s->currentDraw()->serial), a);
    ASSERT_TRUE(byA.ok());
    c.atB(*this, *s);
    ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    QTest::mouseClick(s->Command3, Qt::LeftButton);
    EXPECT_EQ(numbersOf("130105"), "10 11 12 13 20");
    if (c.named) {
      ASSERT_EQ(rec->shown.size(), 1u);
      EXPECT_EQ(rec->lastText(), "下列開獎資料已由其他工作站修改,未存入:\n第 130105 期的開獎號碼");
      // After the refusal B shows what is stored, so a second update would not bring its own
      // numbers back.
      EXPECT_EQ(s->slotTexts(), five("10", "11", "12", "13", "20"));
    } else {
      EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    }
  }
}

// B opened the draw before any result (its slots "00", or nothing stored yet): its 更新 leaves
// A's numbers, neither writing "00" back nor telling of numbers B never changed.
TEST_P(WinningNumbersScreen, AnUntouchedStationDoesNotWriteDoubleZeroBack) {
  // Two forms of "no result yet", "00" in the number columns or nothing written to them. Both show
  // as empty slots, and neither may count as a change made by B.
  for (const bool zeros : {true, false}) {
    SCOPED_TRACE(zeros ? "stored 00" : "stored nothing");
    // The table outlives the first round, so each round starts from a single draw.
    ASSERT_TRUE(db::execute(m->main(), "DELETE FROM \"開獎號碼\""));
    test::insertDraw(m->main(), "大樂透", "130105", "113/01/05");
    if (zeros) {
      ASSERT_TRUE(db::execute(m->main(),
                              "UPDATE \"開獎號碼\" SET \"號碼一\" = '00', \"號碼二\" = '00', \"號碼三\" = '00', "
                              "\"號碼四\" = '00', \"號碼五\" = '00', \"號碼六\" = '00', \"特別號\" = '00'"));
    }
    auto stationA = otherStation();
    ASSERT_TRUE(stationA.ok());
    auto s = open();
    s->show();
    QTest::mouseClick(s->Option1[2], Qt::LeftButton);
    // B's screen has loaded the draw by now, so A's write comes after B's reading and B holds
    // outdated values when it updates.
    const Draw read = test::readDraw(**stationA, s->currentDraw()->serial);
    DrawEntry a{GameKind::DaLeTou, "130105", "113/01/05", {"01", "02", "03", "05", "09", "33", "40"}, std::nullopt};
    ASSERT_TRUE(updateDraw(**stationA, read, a).ok());
    QTest::mouseClick(s->Command3, Qt::LeftButton);
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_EQ(stored("大樂透"), QStringList{"130105 113/01/05 五 01 02 03 05 09 33 40"});
  }
}

// Another station holds 開獎號碼 while a switch is ticked: the refusal is told once in words,
// the box shows the stored switch again, and the list and the draw shown stay.
TEST_P(WinningNumbersScreen, ASwitchRefusedUnderALockKeepsTheList) {
  if (GetParam() != db::Profile::Server) GTEST_SKIP() << "an embedded book's readers never wait";
  test::insertDraw(m->main(), "今彩539", "130102", "113/01/02");
  test::insertDraw(m->main(), "今彩539", "130103", "113/01/03");
  auto s = open();
  s->show();
  const int rows = s->VSFlexGrid1->Rows();
  const QString period = s->Text1->text();
  // The heading and two draws.
  ASSERT_EQ(rows, 3);
  ASSERT_FALSE(s->Check3->isChecked());
  {
    // Held past the refused write and a read after it.
    test::HeldLock lock(m->mainDb->schema, "LOCK TABLE \"開獎號碼\" IN ACCESS EXCLUSIVE MODE", 12000);
    // The click falls within the life of the lock, so the write has to wait and is given up. The
    // checks after the block run once the lock object is gone.
    QTest::mouseClick(s->Check3, Qt::LeftButton, {}, QPoint(6, s->Check3->height() / 2));
  }
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), "另一個工作站正在寫入資料,請稍後再試");
  // Qt ticks the box before the write is tried, so the screen has to take the tick back after the
  // refusal.
  EXPECT_FALSE(s->Check3->isChecked());
  EXPECT_EQ(s->VSFlexGrid1->Rows(), rows);
  EXPECT_EQ(s->Text1->text(), period);
  EXPECT_EQ(test::value(m->main(), "SELECT COUNT(*) FROM \"開獎號碼\" WHERE \"停止\" = TRUE").toInt(), 0);
}

// The stop hour and minute are one value: leaving the hour for the minute stores nothing and
// refuses nothing, leaving the pair stores both, and both cleared store no stop time.
TEST_P(WinningNumbersScreen, TheStopTimeIsEnteredAndClearedAsOnePair) {
  if (GetParam() != db::Profile::Server) GTEST_SKIP() << "stop times belong to the server profile";
  test::insertDraw(m->main(), "今彩539", "130102", "113/01/02");  // no stop time
  auto s = open();
  s->show();
  // The boxes store when the focus leaves them, and focus moves reliably only in an active window.
  QApplication::setActiveWindow(s.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
  s->listPick(1);
  ASSERT_EQ(s->Text3->text(), "");
  // Reads the pair from the table as "hour:minute" with "-" for null, so "-:-" means that no stop
  // time is stored.
  const auto stopTime = [this] {
    auto q = db::exec(m->main(), "SELECT \"停止小時\", \"停止分鐘\" FROM \"開獎號碼\"");
    q->next();
    const auto shown = [](const QVariant& v) { return v.isNull() ? QStringLiteral("-") : v.toString(); };
    return shown(q->value(0)) + ":" + shown(q->value(1));
  };
  // Clears the box by hand before typing, so an empty text leaves it empty. An ASSERT inside the
  // lambda ends the lambda only; the test itself goes on.
  const auto typeInto = [](QLineEdit* box, const char* text) {
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  };
  typeInto(s->Text3, "20");
  // The click into the second box takes the focus from the first while the pair is half entered. A
  // check at this point would refuse 20 for want of a minute.
  typeInto(s->Text4, "15");  // the hour left for the minute
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  EXPECT_EQ(s->Text3->text(), "20");
  EXPECT_EQ(stopTime(), "-:-");
  // Tab must lead out of both boxes; were the focus still on one of them, the pair would not count
  // as left.
  const auto leavePair = [&s](QLineEdit* from) {
    QTest::keyClick(from, Qt::Key_Tab);
    ASSERT_FALSE(s->Text3->hasFocus() || s->Text4->hasFocus());
  };
  leavePair(s->Text4);
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  EXPECT_EQ(stopTime(), "20:15");

  typeInto(s->Text3, "");
  typeInto(s->Text4, "");
  // Return stores without leaving the box. Two empty halves are a valid entry and clear the stop
  // time that was 20:15.
  QTest::keyClick(s->Text4, Qt::Key_Return);
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  EXPECT_EQ(stopTime(), "-:-");

  // One half alone is still refused, as the pair is left.
  typeInto(s->Text3, "21");
  // The hour is 21 and the minute stays empty. Going to the minute box raises no complaint;
  // leaving it does, and the hour is not stored alone.
  QTest::mouseClick(s->Text4, Qt::LeftButton);
  leavePair(s->Text4);
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), "停止分鐘須為 0 到 59 的整數,未儲存");
  EXPECT_EQ(stopTime(), "-:-");
}

// A stores 19:45; B, showing 19:30, changes only the hour to 20: skipped and named, 19:45 stays.
TEST_P(TwoDraws, AnotherStationsStopTimeIsNotMixed) {
  if (GetParam() != db::Profile::Server) GTEST_SKIP() << "stop times belong to the server profile";
  auto stationA = otherStation();
  ASSERT_TRUE(stationA.ok());
  auto s = open();
  s->show();
  ASSERT_EQ(s->Text3->text(), "19");
  // B has already loaded 19:30 when A stores 19:45. If B's hour were written by itself, the draw
  // would stop at 20:45, a time nobody entered.
  ASSERT_TRUE(setStopTime(**stationA, test::readDraw(**stationA, s->currentDraw()->serial), "19", "45").ok());
  s->Text3->setFocus();
  s->Text3->selectAll();
  QTest::keyClicks(s->Text3, "20");
  // Return triggers the storing, so no change of focus is needed here.
  QTest::keyClick(s->Text3, Qt::Key_Return);
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), "下列開獎資料已由其他工作站修改,未存入:\n第 130108 期的停止時間");
  auto q = db::exec(m->main(), "SELECT \"停止小時\", \"停止分鐘\" FROM \"開獎號碼\" WHERE \"期別\" = '130108'");
  ASSERT_TRUE(q->next());
  EXPECT_EQ(q->value(0).toInt(), 19);
  EXPECT_EQ(q->value(1).toInt(), 45);
  // B's boxes give up the typed 20 and show the pair A stored.
  EXPECT_EQ(s->Text3->text(), "19");
  EXPECT_EQ(s->Text4->text(), "45");
}

// The list's switch columns show check boxes, ticked where the switch is on.
TEST_P(TwoDraws, TheListsSwitchColumnsAreCheckBoxes) {
  // The two draws get opposite switches, so each column has one ticked and one empty box to
  // compare: 130108 in row 1 is 開通, 130105 in row 2 is 停止.
  ASSERT_TRUE(db::execute(m->main(), "UPDATE \"開獎號碼\" SET \"開通\" = ?, \"停止\" = ? WHERE \"期別\" = '130108'",
                          {true, false}));
  ASSERT_TRUE(db::execute(m->main(), "UPDATE \"開獎號碼\" SET \"開通\" = ?, \"停止\" = ? WHERE \"期別\" = '130105'",
                          {false, true}));
  auto s = open();
  s->show();
  // A tick is more dark ink than an empty box of the same column.
  auto ink = [](const QImage& pic) {
    int n = 0;
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) n += qAlpha(pic.pixel(x, y)) > 0 && qGray(pic.pixel(x, y)) < 200;
    return n;
  };
  // Column 4 is 開通, ticked in row 1; column 5 is 停止, ticked in row 2. Comparing within a column
  // keeps the measure free of differences in cell width.
  for (auto [col, tickedRow, emptyRow] : {std::tuple{4, 1, 2}, std::tuple{5, 2, 1}}) {
    const QImage ticked = s->VSFlexGrid1->cellPicture(tickedRow, col),
                 empty = s->VSFlexGrid1->cellPicture(emptyRow, col);
    ASSERT_FALSE(ticked.isNull()) << col;
    ASSERT_FALSE(empty.isNull()) << col;
    EXPECT_GT(ink(empty), 0) << col;  // the box itself
    EXPECT_GT(ink(ticked), ink(empty)) << col;
  }
  test::saveScreenshot(s->grab().toImage(), "tovak-winning-numbers-list.png");
}

// A game switch whose list cannot be read is told in words; the list, its game and the draw
// shown stay, 新增 goes on in that game, and the switch works once the list reads again.
TEST_P(TwoDraws, AListThatCannotBeReadKeepsTheListShown) {
  auto s = open();
  s->show();
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 3);
  const QString period = s->Text1->text();
  // The click has already moved the mark to 大樂透 when the read fails, so the screen has to put it
  // back on the game whose draws are still listed.
  test::expectFailedReadTold(m->main(), "開獎號碼", *rec,
                             [&] { QTest::mouseClick(s->Option1[2], Qt::LeftButton); });  // 大樂透
  EXPECT_TRUE(s->Option1[0]->isChecked());
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 3);
  EXPECT_EQ(s->Text1->text(), period);
  EXPECT_EQ(s->slotTexts(), five("01", "02", "03", "04", "05"));
  // The pad still ends at ball 39, so it belongs to the old game as well.
  EXPECT_TRUE(s->Picture2->ballShown(38));
  EXPECT_FALSE(s->Picture2->ballShown(39));
  // 新增 and 確定 go on in the game shown.
  s->today = [] { return QDate(2024, 1, 12); };
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  click(*s, {6, 7, 8, 9, 10});
  QTest::mouseClick(s->Command6, Qt::LeftButton);
  EXPECT_EQ(stored("今彩539").size(), 3);
  EXPECT_TRUE(stored("大樂透").isEmpty());
  // The one message is that of the failed read; adding the draw brought no other.
  EXPECT_EQ(rec->shown.size(), 1u) << rec->lastText().toStdString();

  QTest::mouseClick(s->Option1[2], Qt::LeftButton);
  EXPECT_TRUE(s->Option1[2]->isChecked());
  // No draw of 大樂透 exists, so the list shrinks to its heading. That proves the new list was really
  // read.
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(s->Picture2->ballShown(48));
}

// A derived fixture is a test suite of its own for GoogleTest, so TwoDraws needs its profiles
// stated separately from its parent.
INSTANTIATE_TEST_SUITE_P(Profiles, TwoDraws, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

INSTANTIATE_TEST_SUITE_P(Profiles, WinningNumbersScreen, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::draws::ui
