// What the prize check screen shows and hands on follows the draw, party and date chosen:
// by a click or a key, after a game switch, a search or a new date.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "prizecheck/ui/BallPictures.h"
#include "OpenPrizeCheck.h"
#include "prizecheck/ui/frm對獎.h"
#include "ScreenFixture.h"
#include "support/AppContextFixture.h"
#include "support/FailedReads.h"
#include "support/Screenshots.h"
#include "widgets/CalendarPicker.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "db/Database.h"
#include "db/Query.h"

namespace tovak {
namespace {

using prizecheck::PrizeCheckInput;
using prizecheck::PrizeCheckProgress;
using prizecheck::PrizeCheckResult;
using prizecheck::Statement;
using prizecheck::ui::ballPicture;
using prizecheck::ui::frm對獎;
using widgets::FlexGrid;

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString k539 = QStringLiteral("今彩539");
const QString kLotto = QStringLiteral("大樂透");

class PrizeCheckChoicesTest : public ::testing::Test {
 protected:
  test::MaintContext m{db::Profile::Embedded};
  test::ScreenData data{m.main()};

  // Two draws of 539: the newest, 115002, bet by A; the older, 115001, by B.
  void twoDraws() {
    data.draw(k539, QStringLiteral("115001"), QStringLiteral("115/01/01"), {"01", "02", "03", "04", "05"});
    data.draw(k539, QStringLiteral("115002"), QStringLiteral("115/01/02"), {"06", "07", "08", "09", "10"});
    data.customer(QStringLiteral("A"), u8("甲"));
    data.customer(QStringLiteral("B"), u8("乙"));
    data.bet("1D", "A", QStringLiteral("115002"), k539, 1, u8("客戶"),
             {"資料", QStringLiteral("06,07"), "連碰柱碰", u8("連碰"), "下注金額", 100});
    data.bet("2D", "B", QStringLiteral("115001"), k539, 1, u8("客戶"),
             {"資料", QStringLiteral("01,02"), "連碰柱碰", u8("連碰"), "下注金額", 70});
  }
  static void click(FlexGrid* g, int row, int col = 1) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model().index(row, col)).center());
  }
  static void keyDown(FlexGrid* g) {
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
  }
  static QImage shownBall(const QLabel* box) { return box->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }
  static QImage ball(int n) { return ballPicture(n).toImage().convertToFormat(QImage::Format_ARGB32); }
};

// The same period text in two games: after a switch to 大樂透 on tab "匯總查詢" its balls
// are 大樂透's, not the 539 draw's of that text.
TEST_F(PrizeCheckChoicesTest, SummaryTabBallsAreThoseOfTheGameSwitchedTo) {
  data.draw(k539, QStringLiteral("150105"), QStringLiteral("115/01/05"), {"01", "02", "03", "04", "05"});
  data.draw(kLotto, QStringLiteral("150105"), QStringLiteral("115/01/05"), {"11", "12", "13", "14", "15", "16"},
            QStringLiteral("20"));
  data.periodRow(k539, QStringLiteral("150105"));
  data.periodRow(kLotto, QStringLiteral("150105"));
  auto screen = test::openPrizeCheck(m);
  screen.show();
  screen.SSTab1->setCurrentIndex(2);
  EXPECT_EQ(shownBall(screen.Image2[0]), ball(1));
  screen.Option1[2]->click();
  EXPECT_EQ(screen.DataGrid5->TextMatrix(1, 0), QStringLiteral("150105"));
  const int expected[7] = {11, 12, 13, 14, 15, 16, 20};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(shownBall(screen.Image2[i]), ball(expected[i])) << "ball " << i;
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_summary_lotto_balls.png"));
}

// An arrow key on a period or draw list chooses the row as a click does: the screen shows
// that draw, and what a button runs or hands on is that draw.
TEST_F(PrizeCheckChoicesTest, AnArrowKeyOnAListChoosesItsRowAsAClickDoes) {
  twoDraws();
  std::vector<std::pair<Statement, ReportParameters>> opened;
  prizecheck::ui::StatementOpeners openers;
  for (Statement s : {Statement::CustomerDetail, Statement::SummaryPortrait})
    openers[s] = [&, s](QWidget*, ReportParameters r) { opened.emplace_back(s, r); };
  auto screen = test::openPrizeCheck(m, openers);
  std::vector<QString> ran;
  screen.runner = [&](const PrizeCheckInput& in, const PrizeCheckProgress&) {
    ran.push_back(in.period);
    return PrizeCheckResult{};
  };
  screen.show();

  // Tab "兌獎作業": the results, Label9 and the run follow the key.
  ASSERT_EQ(screen.VSFlexGrid5->TextMatrix(1, 2), QStringLiteral("115002"));
  click(screen.VSFlexGrid5, 1, 2);
  EXPECT_EQ(screen.Label9->text(), QStringLiteral("115002"));
  keyDown(screen.VSFlexGrid5);
  EXPECT_EQ(screen.Label9->text(), QStringLiteral("115001"));
  EXPECT_EQ(screen.VSFlexGrid6->TextMatrix(1, 1), QStringLiteral("B"));
  screen.Command1->click();
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0], QStringLiteral("115001"));

  // Tab "下注查詢": the customers and the statement follow the draw moved to.
  screen.SSTab1->setCurrentIndex(1);
  ASSERT_EQ(screen.VSFlexGrid11->TextMatrix(1, 1), QStringLiteral("A"));
  keyDown(screen.VSFlexGrid7);
  EXPECT_EQ(screen.VSFlexGrid11->TextMatrix(1, 1), QStringLiteral("B"));
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("01,02"));
  screen.Command6->click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.back().second.ReportPeriod, QStringLiteral("115001"));
  EXPECT_EQ(opened.back().second.ReportCustomerCode, QStringLiteral("B"));

  // Tab "匯總查詢": the summary, its balls and the statement follow the period moved to.
  screen.SSTab1->setCurrentIndex(2);
  ASSERT_EQ(screen.DataGrid5->TextMatrix(1, 0), QStringLiteral("115002"));
  keyDown(screen.DataGrid5);
  EXPECT_EQ(screen.VSFlexGrid4->TextMatrix(1, 1), QStringLiteral("B"));
  EXPECT_EQ(shownBall(screen.Image2[0]), ball(1));
  screen.Command7->click();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened.back().second.ReportPeriod, QStringLiteral("115001"));
  EXPECT_EQ(opened.back().second.ReportCustomerCode, QStringLiteral("B"));
}

// Label9 names the period whose results are shown: after a game switch and back the grid
// lists the first period again, and Label9 no longer names the older one.
TEST_F(PrizeCheckChoicesTest, Label9NamesNoPeriodTheResultsNoLongerShow) {
  twoDraws();
  auto screen = test::openPrizeCheck(m);
  screen.show();
  click(screen.VSFlexGrid5, 2, 2);
  EXPECT_EQ(screen.Label9->text(), QStringLiteral("115001"));
  screen.Option1[1]->click();
  screen.Option1[0]->click();
  EXPECT_EQ(screen.VSFlexGrid6->TextMatrix(1, 1), QStringLiteral("A"));  // the newest period's
  EXPECT_EQ(screen.Label9->text(), u8("期別:"));
  // A 查詢方式 click redraws the chosen period and keeps its name.
  click(screen.VSFlexGrid5, 2, 2);
  screen.Option2[0]->click();
  EXPECT_EQ(screen.Label9->text(), QStringLiteral("115001"));
}

// A read that fails is told in words, without the database's own text, and what was shown
// stays with the label or row that names it: on tab "兌獎作業" the results and Label9 of the
// period shown, on tab "匯總查詢" the totals, the summary and the chosen row of their period.
TEST_F(PrizeCheckChoicesTest, AFailedReadIsToldAndThePeriodShownStays) {
  twoDraws();
  data.bet("3D", "A", QStringLiteral("115002"), k539, 1, u8("客戶"), {"資料", QStringLiteral("06,07"), "二星碰數", 5});
  auto screen = test::openPrizeCheck(m);
  auto* rec = new widgets::MessageRecorder(&screen);
  screen.show();

  click(screen.VSFlexGrid5, 1, 2);
  ASSERT_EQ(screen.Label9->text(), QStringLiteral("115002"));
  ASSERT_EQ(screen.VSFlexGrid6->TextMatrix(1, 1), QStringLiteral("A"));
  test::expectFailedReadTold(m.main(), u8("下注資料"), *rec, [&] { click(screen.VSFlexGrid5, 2, 2); });
  EXPECT_EQ(screen.Label9->text(), QStringLiteral("115002"));
  EXPECT_EQ(screen.VSFlexGrid6->TextMatrix(1, 1), QStringLiteral("A"));
  // A game switch empties the results: Label9 then names no period either.
  test::expectFailedReadTold(m.main(), u8("下注資料"), *rec,
                             [&] { QTest::mouseClick(screen.Option1[1], Qt::LeftButton); });
  EXPECT_EQ(screen.VSFlexGrid6->Rows(), 1);
  EXPECT_EQ(screen.Label9->text(), u8("期別:"));
  QTest::mouseClick(screen.Option1[0], Qt::LeftButton);
  click(screen.VSFlexGrid5, 1, 2);

  screen.SSTab1->setCurrentIndex(2);
  ASSERT_EQ(screen.DataGrid5->TextMatrix(1, 0), QStringLiteral("115002"));
  ASSERT_EQ(screen.VSFlexGrid4->TextMatrix(1, 1), QStringLiteral("A"));
  const auto cells = [](const FlexGrid* g) {
    QStringList out;
    for (int r = 0; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
    return out;
  };
  const QStringList totals = cells(screen.VSFlexGrid3);
  ASSERT_TRUE(totals.contains(QStringLiteral("5"))) << totals.join('|').toStdString();
  test::expectFailedReadTold(m.main(), u8("下注資料"), *rec, [&] { click(screen.DataGrid5, 2, 0); });
  EXPECT_EQ(screen.DataGrid5->Row(), 1);
  EXPECT_EQ(screen.VSFlexGrid4->TextMatrix(1, 1), QStringLiteral("A"));
  EXPECT_EQ(cells(screen.VSFlexGrid3), totals);
}

// Nothing of an earlier choice stays on show: the 吃單% list shows no other party's
// percentages for a result row whose party the customer list does not hold, and the pairing
// check gives way to the summary of another period or game.
TEST_F(PrizeCheckChoicesTest, NoEarlierChoiceStaysOnShow) {
  twoDraws();
  data.bet("1U", "U", QStringLiteral("115002"), k539, 1, u8("上組"),
           {"資料", QStringLiteral("06,08"), "連碰柱碰", u8("連碰"), "下注金額", 100});
  data.draw(kLotto, QStringLiteral("115003"), QStringLiteral("115/01/03"), {"11", "12", "13", "14", "15", "16"},
            QStringLiteral("20"));
  auto screen = test::openPrizeCheck(m);
  screen.show();
  screen.SSTab1->setCurrentIndex(1);
  QTest::mouseClick(screen.Option1[0], Qt::LeftButton);  // lists the newest draw's parties: 甲
  ASSERT_EQ(screen.ListView1->topLevelItemCount(), 1);
  screen.SSTab1->setCurrentIndex(0);
  click(screen.VSFlexGrid5, 2, 2);  // 115001: 乙's results, 乙 not in the list
  ASSERT_EQ(screen.VSFlexGrid6->TextMatrix(1, 1), QStringLiteral("B"));
  click(screen.VSFlexGrid6, 1, 1);
  EXPECT_EQ(screen.ListView1->topLevelItemCount(), 0);

  struct Case {
    const char* what;
    std::function<void()> choose;
  };
  const Case cases[] = {
      {"another period", [&] { click(screen.DataGrid5, 2, 0); }},
      {"another game", [&] { QTest::mouseClick(screen.Option1[2], Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::mouseClick(screen.Option1[0], Qt::LeftButton);
    screen.SSTab1->setCurrentIndex(2);
    click(screen.DataGrid5, 1, 0);
    QTest::mouseClick(screen.Command9, Qt::LeftButton);
    ASSERT_TRUE(screen.VSFlexGrid13->isVisible());
    ASSERT_FALSE(screen.Text4->text().isEmpty());
    c.choose();
    EXPECT_FALSE(screen.VSFlexGrid13->isVisible());
    EXPECT_FALSE(screen.VSFlexGrid14->isVisible());
    EXPECT_TRUE(screen.Text4->text().isEmpty());
    EXPECT_TRUE(screen.VSFlexGrid4->isVisible());
  }
}

// The query and agent tabs tell a failed read in words too, and keep the lists, the summary
// and the sheet of the draw they show, with that draw chosen.
TEST_F(PrizeCheckChoicesTest, TheQueryAndAgentTabsTellAFailedRead) {
  twoDraws();
  const QString date = QStringLiteral("115/01/02");
  data.insert("客戶資料", {"編號", "姓名", "類型"}, {QStringLiteral("G1"), u8("總代"), u8("代理")});
  data.insert("客戶資料", {"編號", "姓名", "類型", "歸屬代理"},
              {QStringLiteral("C1"), u8("丙"), u8("客戶"), u8("總代")});
  data.bet("3D", "C1", QStringLiteral("115002"), k539, 1, u8("客戶"),
           {"時間", date, "連碰柱碰", u8("連碰"), "資料", QStringLiteral("01,02"), "二星", 1, "二星碰數", 4});
  ReportParameters handed;  // what 列印下注明細 hands its statement
  prizecheck::ui::StatementOpeners detail;
  detail[Statement::CustomerDetail] = [&](QWidget*, ReportParameters r) { handed = r; };
  auto screen = test::openPrizeCheck(m, detail);
  auto* rec = new widgets::MessageRecorder(&screen);
  screen.today = [] { return QDate(2026, 1, 2); };
  screen.show();

  screen.SSTab1->setCurrentIndex(1);
  ASSERT_EQ(screen.VSFlexGrid11->TextMatrix(1, 1), QStringLiteral("A"));
  ASSERT_EQ(screen.VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("06,07"));
  test::expectFailedReadTold(m.main(), u8("下注資料"), *rec, [&] { click(screen.VSFlexGrid7, 2); });
  EXPECT_EQ(screen.VSFlexGrid7->Row(), 1);
  EXPECT_EQ(screen.VSFlexGrid11->TextMatrix(1, 1), QStringLiteral("A"));
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("06,07"));
  // Another party of the draw: its pages cannot be read.
  ASSERT_EQ(screen.VSFlexGrid11->TextMatrix(2, 1), QStringLiteral("C1"));
  test::expectFailedReadTold(m.main(), u8("下注資料"), *rec, [&] { click(screen.VSFlexGrid11, 2); });
  EXPECT_EQ(screen.VSFlexGrid11->Row(), 1);
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("06,07"));
  screen.Command6->click();
  EXPECT_EQ(handed.ReportCustomerCode, QStringLiteral("A"));

  screen.SSTab1->setCurrentIndex(3);
  click(screen.VSFlexGrid12, 1);
  ASSERT_EQ(screen.ListView10->topLevelItemCount(), 1);
  ASSERT_EQ(screen.ListView11->topLevelItemCount(), 1);
  ASSERT_EQ(screen.VSFlexGrid1->Rows(), 2);
  test::expectFailedReadTold(m.main(), u8("客戶資料"), *rec, [&] { click(screen.VSFlexGrid12, 1); });
  EXPECT_EQ(screen.ListView10->topLevelItemCount(), 1);
  EXPECT_EQ(screen.ListView11->topLevelItemCount(), 1);
  EXPECT_EQ(screen.VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(screen.AgentDrawGame, k539);
}

// 搜尋 shows the found party's pages and sheet; the sheet of the party before goes, with
// its tooltip.
TEST_F(PrizeCheckChoicesTest, SearchShowsTheFoundPartysSheetOnly) {
  data.draw(k539, QStringLiteral("115002"), QStringLiteral("115/01/02"), {"06", "07", "08", "09", "10"});
  data.customer(QStringLiteral("A"), u8("甲"));
  data.customer(QStringLiteral("B"), u8("乙"));
  data.bet("1D", "A", QStringLiteral("115002"), k539, 1, u8("客戶"),
           {"資料", QStringLiteral("06,07"), "連碰柱碰", u8("連碰"), "二星", 1, "二星碰數", 1, "二星中獎", 1,
            "二星金額", 50, "中獎金額", 50, "下注金額", 1, "下注時間", QStringLiteral("10:15:00")});
  data.bet("2D", "B", QStringLiteral("115002"), k539, 1, u8("客戶"),
           {"資料", QStringLiteral("21,22,23"), "連碰柱碰", u8("連碰"), "下注金額", 70});
  auto screen = test::openPrizeCheck(m);
  screen.resize(1200, 800);
  screen.show();
  screen.SSTab1->setCurrentIndex(1);
  ASSERT_EQ(screen.VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("06,07"));
  QTest::keyClicks(screen.Text1, QStringLiteral("B"));
  screen.Command2->click();
  EXPECT_EQ(screen.VSFlexGrid11->Row(), 2);
  ASSERT_EQ(screen.VSFlexGrid2->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("21,22,23"));
  const QRect cell = screen.VSFlexGrid2->visualRect(screen.VSFlexGrid2->model().index(1, 1));
  QTest::mouseMove(screen.VSFlexGrid2->viewport(), cell.center());
  QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()),
                   QPointF(screen.VSFlexGrid2->viewport()->mapToGlobal(cell.center())), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(screen.VSFlexGrid2->viewport(), &move);
  EXPECT_EQ(screen.VSFlexGrid2->toolTip(), QString());  // B's bet won nothing
}

// A new date on tab "代理" leaves nothing of the date before: no agents' margins, pages or
// sheet until a draw of the new date is chosen.
TEST_F(PrizeCheckChoicesTest, ANewAgentDateStartsClean) {
  const QString date = QStringLiteral("115/01/02");
  data.draw(k539, QStringLiteral("115102"), date, {"03", "13", "23", "38", "09"});
  data.periodRow(k539, QStringLiteral("115102"), 0, date);
  data.insert("客戶資料", {"編號", "姓名", "類型", "二星A"}, {QStringLiteral("G1"), u8("總代"), u8("代理"), 70});
  data.insert("客戶資料", {"編號", "姓名", "類型", "歸屬代理", "二星A"},
              {QStringLiteral("C1"), u8("丙"), u8("客戶"), u8("總代"), 75});
  data.bet("1D", "C1", QStringLiteral("115102"), k539, 1, u8("客戶"),
           {"時間", date, "連碰柱碰", u8("連碰"), "資料", QStringLiteral("01,02"), "二星", 1, "二星碰數", 4});
  auto screen = test::openPrizeCheck(m);
  screen.today = [] { return QDate(2026, 1, 2); };
  screen.show();
  screen.SSTab1->setCurrentIndex(3);
  click(screen.VSFlexGrid12, 1);
  ASSERT_EQ(screen.ListView10->topLevelItemCount(), 1);
  QTest::mouseClick(screen.ListView10->viewport(), Qt::LeftButton, {},
                    screen.ListView10->visualItemRect(screen.ListView10->topLevelItem(0)).center());
  ASSERT_EQ(screen.ListView11->topLevelItemCount(), 1);
  ASSERT_EQ(screen.VSFlexGrid1->Rows(), 2);

  auto* picker = screen.findChild<widgets::CalendarPicker*>();
  ASSERT_NE(picker, nullptr);
  screen.Command4->click();
  const auto& days = picker->state().CalendarDays;
  const int row = int(std::find(days.begin(), days.end(), QDate(2026, 1, 1)) - days.begin());
  ASSERT_LT(row, int(days.size()));
  const auto& hit = picker->state().CalendarHitTable.at(static_cast<size_t>(row));
  picker->PAD_MouseMove(hit.x1 + 1, hit.y2);
  picker->PAD_Click();
  EXPECT_EQ(screen.Text3->text(), QStringLiteral("115/01/01"));
  EXPECT_EQ(screen.VSFlexGrid12->Rows(), 1);
  EXPECT_EQ(screen.ListView10->topLevelItemCount(), 0);
  EXPECT_EQ(screen.ListView11->topLevelItemCount(), 0);
  EXPECT_EQ(screen.VSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(screen.AgentDrawGame.isEmpty());
}

// Another station writing: a period list with nothing to add shows at once and says nothing;
// one that would add a row shows the lists as stored and says why it added nothing.
TEST_F(PrizeCheckChoicesTest, AnotherStationWritingNeitherDelaysNorEmptiesThePeriodList) {
  twoDraws();
  data.periodRow(k539, QStringLiteral("115001"));
  data.periodRow(k539, QStringLiteral("115002"));
  auto other = db::Database::openSqlite(m.main().location(), false);
  ASSERT_TRUE(other);
  {
    db::Transaction writing(**other);
    ASSERT_TRUE(writing.started());
    QElapsedTimer clock;
    clock.start();
    auto screen = test::openPrizeCheck(m);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(screen.VSFlexGrid5->Rows(), 3);
  }
  data.draw(k539, QStringLiteral("115003"), QStringLiteral("115/01/03"), {"11", "12", "13", "14", "15"});
  db::Transaction writing(**other);
  ASSERT_TRUE(writing.started());
  QWidget host;  // the boxes of the opening go to its recorder
  auto* rec = new widgets::MessageRecorder(&host);
  auto screen = test::openPrizeCheck(m, {}, &host);  // the new draw has no row yet
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), u8("另一個工作站正在寫入資料,請稍後再試"));
  EXPECT_EQ(screen.VSFlexGrid5->Rows(), 3);
  EXPECT_EQ(screen.VSFlexGrid7->Rows(), 4);
}

// On tab 代理 an arrow key on the agents or on the pages chooses as a click does: the pages
// are the agent's moved to, the sheet the page's moved to.
TEST_F(PrizeCheckChoicesTest, ArrowKeysOnTheAgentListsChooseAsClicksDo) {
  const QString date = QStringLiteral("115/01/02");
  data.draw(k539, QStringLiteral("115102"), date, {"03", "13", "23", "38", "09"});
  data.periodRow(k539, QStringLiteral("115102"), 0, date);
  data.insert("客戶資料", {"編號", "姓名", "類型"}, {QStringLiteral("G1"), u8("甲代"), u8("代理")});
  data.insert("客戶資料", {"編號", "姓名", "類型"}, {QStringLiteral("G2"), u8("乙代"), u8("代理")});
  data.insert("客戶資料", {"編號", "姓名", "類型", "歸屬代理"},
              {QStringLiteral("C1"), u8("丙"), u8("客戶"), u8("甲代")});
  data.insert("客戶資料", {"編號", "姓名", "類型", "歸屬代理"},
              {QStringLiteral("C2"), u8("丁"), u8("客戶"), u8("乙代")});
  const auto agentBet = [&](const char* serial, const char* customer, int page, const char* text) {
    data.bet(QString::fromLatin1(serial), QString::fromLatin1(customer), QStringLiteral("115102"), k539, page,
             u8("客戶"),
             {"時間", date, "連碰柱碰", u8("連碰"), "資料", QString::fromLatin1(text), "二星", 1, "二星碰數", 1});
  };
  agentBet("1D", "C1", 1, "01,02");
  agentBet("2D", "C2", 1, "03,04");
  agentBet("3D", "C2", 2, "05,06");
  auto screen = test::openPrizeCheck(m);
  screen.today = [] { return QDate(2026, 1, 2); };
  screen.show();
  screen.SSTab1->setCurrentIndex(3);
  click(screen.VSFlexGrid12, 1);
  QTreeWidget* agents = screen.ListView10;
  ASSERT_EQ(agents->topLevelItemCount(), 2);
  QTest::mouseClick(agents->viewport(), Qt::LeftButton, {}, agents->visualItemRect(agents->topLevelItem(0)).center());
  ASSERT_EQ(screen.ListView11->topLevelItemCount(), 1);
  EXPECT_EQ(screen.ListView11->topLevelItem(0)->text(0), QStringLiteral("C1"));
  agents->setFocus();
  QTest::keyClick(agents, Qt::Key_Down);
  ASSERT_EQ(screen.ListView11->topLevelItemCount(), 2);
  EXPECT_EQ(screen.ListView11->topLevelItem(0)->text(0), QStringLiteral("C2"));
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("03,04"));
  screen.ListView11->setFocus();
  QTest::keyClick(screen.ListView11, Qt::Key_Down);
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("05,06"));
}

}  // namespace
}  // namespace tovak
