#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "support/AppContextFixture.h"
#include "db/Query.h"
#include "draws/ui/frm開獎號碼.h"
#include <QTest>
#include "support/Screenshots.h"
#include "widgets/CalendarPicker.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NumberPad.h"

namespace tovak::draws::ui {
namespace {

class WinningNumbersScreen : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
  }
  std::unique_ptr<frm開獎號碼> open() {
    auto s = std::make_unique<frm開獎號碼>(m->ctx);
    s->today = [] { return QDate(2024, 1, 5); };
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
      for (int i = 0; i < 10; ++i) cells << (q->value(i).isNull() ? QStringLiteral("-") : q->value(i).toString());
      out << cells.join(' ');
    }
    return out;
  }
  void click(frm開獎號碼& s, std::initializer_list<int> balls) {
    for (int b : balls) s.Picture2->Check1(b - 1)->click();
  }
  // A pick of the day on the open calendar's pad.
  static void pickDay(frm開獎號碼& s, const QDate& day) {
    const auto& days = s.calendar->state().CalendarDays;
    const int row = int(std::find(days.begin(), days.end(), day) - days.begin());
    const auto& hit = s.calendar->state().CalendarHitTable.at(row);
    s.calendar->PAD_MouseMove(hit.x1 + 1, hit.y2);
    s.calendar->PAD_Click();
  }
  std::unique_ptr<test::MaintContext> m;
  widgets::MessageRecorder* rec = nullptr;
};

TEST_P(WinningNumbersScreen, OpensOnAnEmptyListWithThirtyNineBalls) {
  auto s = open();
  s->show();
  EXPECT_EQ(s->windowTitle(), "下注開通及開獎號碼");
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(s->Picture2->ballShown(38));
  EXPECT_FALSE(s->Picture2->ballShown(39));
  EXPECT_EQ(s->slotTexts(), QStringList(7, QString()));
  EXPECT_FALSE(s->Command6->isEnabled());
  EXPECT_FALSE(s->Command5->isEnabled());
  EXPECT_EQ(s->Check4->isVisibleTo(s.get()), GetParam() == db::Profile::Server);
  EXPECT_EQ(s->Command12->text(), "網路填入");
  s->Command9->click();  // nothing to delete: no question
  EXPECT_TRUE(rec->shown.empty());
  test::saveScreenshot(s->grab().toImage(), "tovak-winning-numbers.png");
}

TEST_P(WinningNumbersScreen, NewDrawOfTodayAndItsNumbers) {
  auto s = open();
  s->Option1[2]->click();  // 大樂透
  s->Command2->click();
  EXPECT_EQ(s->Text1->text(), "130105");
  EXPECT_EQ(s->Text2->text(), "113/01/05");
  // While the new draw is pending nothing moves the list or stores a switch.
  EXPECT_FALSE(s->Option1[0]->isEnabled());
  EXPECT_FALSE(s->VSFlexGrid1->isEnabled());
  EXPECT_FALSE(s->Check2->isEnabled());
  EXPECT_FALSE(s->Command9->isEnabled());
  click(*s, {12, 3, 45, 7, 30, 21, 9});
  EXPECT_EQ(s->slotTexts(), (QStringList{"12", "03", "45", "07", "30", "21", "09"}));
  click(*s, {1});  // an eighth ball changes nothing
  EXPECT_TRUE(s->Picture2->ballShown(0));
  EXPECT_EQ(s->slotTexts()[6], "09");
  s->Command6->click();
  EXPECT_TRUE(rec->shown.empty());
  EXPECT_EQ(stored("大樂透"), QStringList{"130105 113/01/05 五 03 07 12 21 30 45 09"});
  EXPECT_FALSE(s->adding());
  EXPECT_TRUE(s->Command9->isEnabled());
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 2), "130105");
  EXPECT_EQ(s->slotTexts(), QStringList(7, QString()));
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
  s->calendar->setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0)); });
  s->Command2->click();
  s->Command1->click();  // the calendar opens on March 2024
  pickDay(*s, QDate(2024, 3, 10));
  EXPECT_EQ(s->Text2->text(), "113/03/10");
  EXPECT_EQ(s->Text1->text(), "130310");
  click(*s, {5, 38, 17});
  s->Command6->click();
  EXPECT_EQ(stored("今彩539"), QStringList{"130310 113/03/10 日 00 00 05 17 38 - -"});

  s->Command2->click();
  click(*s, {1, 2, 3, 4, 5, 6});
  EXPECT_TRUE(s->Picture2->ballShown(5));  // a sixth ball stays on the pad
  EXPECT_EQ(s->slotTexts(), (QStringList{"01", "02", "03", "04", "05", "", ""}));
  s->Command5->click();  // 取消: nothing stored, browsing again
  EXPECT_EQ(stored("今彩539").size(), 1);
  EXPECT_TRUE(s->Command3->isEnabled());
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
  s->Check3->click();  // 停止下注: stored at once
  s->Check2->click();
  EXPECT_EQ(s->Text2->text(), "113/03/10");
  EXPECT_EQ(s->Text1->text(), "130310");
  EXPECT_TRUE(s->Check3->isChecked());
  EXPECT_FALSE(s->Check2->isChecked());
  click(*s, {1, 2, 3, 4, 5});
  s->Command3->click();
  EXPECT_TRUE(rec->shown.empty());
  EXPECT_EQ(stored("今彩539"), QStringList{"130310 113/03/10 日 01 02 03 04 05 - -"});
}

TEST_P(WinningNumbersScreen, EmptyBoxesAreRefusedWithThePointer) {
  auto s = open();
  s->Command2->click();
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
  s->Command2->click();
  s->Command6->click();
  s->Command2->click();
  s->Command6->click();
  EXPECT_TRUE(rec->lastText().contains("130105"));
  EXPECT_EQ(stored("今彩539").size(), 1);
}

TEST_P(WinningNumbersScreen, PickShowsStoredNumbersInOrderAndUpdateCorrects) {
  test::insertDraw(m->main(), "今彩539", "130102", "113/01/02");
  ASSERT_TRUE(db::execute(m->main(), "UPDATE \"開獎號碼\" SET \"號碼一\" = '15', \"號碼二\" = '03', "
                                     "\"號碼三\" = '00', \"號碼四\" = '00', \"號碼五\" = '00'"));
  auto s = open();
  s->listPick(1);
  EXPECT_EQ(s->slotTexts(), (QStringList{"03", "15", "", "", "", "", ""}));
  EXPECT_EQ(s->Picture3[0]->toolTip(), "03");
  EXPECT_FALSE(s->Picture2->ballShown(2));
  EXPECT_FALSE(s->Picture2->ballShown(14));
  s->Command10->click();  // 重新輸入
  EXPECT_TRUE(s->Picture2->ballShown(2));
  click(*s, {39, 1, 20, 8, 2});
  s->Command3->click();  // 更新
  EXPECT_EQ(stored("今彩539"), QStringList{"130102 113/01/02 二 01 02 08 20 39 - -"});
  EXPECT_EQ(s->slotTexts(), (QStringList{"01", "02", "08", "20", "39", "", ""}));
}

TEST_P(WinningNumbersScreen, SwitchingGamesHidesTheSixBallParts) {
  auto s = open();
  s->show();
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
  ASSERT_TRUE(db::execute(m->main(), "INSERT INTO \"開獎號碼\" (\"期別\", \"號碼一\", \"種類\") VALUES "
                                     "('130103', '', '天天樂'), ('130104', NULL, '天天樂')"));
  s->Form_Activate();
  EXPECT_EQ(test::countRows(m->main(), "SELECT COUNT(*) FROM \"開獎號碼\" WHERE \"種類\" = '天天樂'"), 1);
  EXPECT_EQ(test::countRows(m->main(), "SELECT COUNT(*) FROM \"開獎號碼\" WHERE \"期別\" = '130104'"), 1);

  s->listPick(1);
  const bool stopped = s->Check3->isChecked();
  s->Check3->click();
  EXPECT_EQ(test::value(m->main(), "SELECT \"停止\" FROM \"開獎號碼\" WHERE \"期別\" = '130102'").toBool(),
            !stopped);
}

TEST_P(WinningNumbersScreen, DeleteAsksFirst) {
  test::insertDraw(m->main(), "今彩539", "130102", "113/01/02");
  auto s = open();
  s->listPick(1);
  rec->answerYes = false;
  s->Command9->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), "確定刪除資料(不會影響下注資料)");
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
  ASSERT_TRUE(db::execute(m->main(), "UPDATE \"開獎號碼\" SET \"停止小時\" = 19, \"停止分鐘\" = 30"));
  auto s = open();
  s->listPick(1);
  s->Text3->setText("24");
  s->stopTimeEdited();
  EXPECT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(s->Text3->text(), "19");
  EXPECT_EQ(test::value(m->main(), "SELECT \"停止小時\" FROM \"開獎號碼\"").toInt(), 19);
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
  QTest::mouseClick(s->Option1[1], Qt::LeftButton);
  QTest::mouseClick(s->Option1[0], Qt::LeftButton);
  EXPECT_TRUE(rec->shown.empty());
  EXPECT_EQ(s->Text2->text(), "113/03/10");
  EXPECT_EQ(stored("今彩539"), QStringList{"130310 113/03/10 日 01 02 03 04 05 - -"});
}

INSTANTIATE_TEST_SUITE_P(Profiles, WinningNumbersScreen, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::draws::ui
