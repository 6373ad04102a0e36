/*
 * Drives the prize-check screen the way a user does and compares its grids, buttons, labels and
 * message boxes with rows planted in a test database. A test plants draws, period rows, customers
 * and bets first, then opens the screen, because opening already reads the newest draws. Runs are
 * mostly replaced through the screen's runner, a function that gets the run's input and a progress
 * callback and returns how the run ended, so a test can look at the screen in the middle of a run.
 * Message boxes go to a recorder that also supplies typed answers, and statement launches go to
 * openers passed in by the test. The last group of tests takes the database profile as a parameter
 * and, where the connection is SQLite, counts how often a statement runs.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

#include "support/AppContextFixture.h"
#include "OpenPrizeCheck.h"
#include "PricedParty.h"
#include "db/SqliteHandle.h"
#include "prizecheck/ui/frm對獎.h"
#include "ScreenFixture.h"
#include "support/Screenshots.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak {
namespace {

using prizecheck::PrizeCheckInput;
using prizecheck::PrizeCheckProgress;
using prizecheck::PrizeCheckResult;
using prizecheck::RunEnd;
using prizecheck::Statement;
using prizecheck::ui::frm對獎;

// The game name as the database stores it; bets, draws and period rows must carry the same text to
// belong together.
const QString k539 = QStringLiteral("今彩539");
// Builds a period code from the year 115 and the draw number padded to three digits, so period(9)
// is "115009" and period(12) is "115012". The padding gives the codes one length, so they sort as
// text in draw order.
QString period(int n) { return QStringLiteral("115%1").arg(n, 3, 10, QLatin1Char('0')); }

// Gives each test a fresh context on the embedded profile and a helper that writes rows into its
// main database. The screen is not a member: a test opens it itself once its rows are in place.
class PrizeCheckScreenTest : public ::testing::Test {
 protected:
  test::MaintContext m{db::Profile::Embedded};
  // Built from m's database, so it must stay declared after m; members are constructed in
  // declaration order and destroyed in reverse.
  test::ScreenData data{m.main()};

  // Twelve draws of 539; rows for the first eleven, the newest with the given amounts.
  void twelveDraws() {
    // Period 12 gets a draw but no row in 應收應付. That gap lets the tests see the screen make the
    // missing row for the newest draw when it opens.
    for (int i = 1; i <= 12; ++i)
      data.draw(k539, period(i), QStringLiteral("115/01/%1").arg(i, 2, 10, QLatin1Char('0')),
                {"01", "07", "13", "25", "39"});
    for (int i = 1; i <= 10; ++i)
      data.periodRow(k539, period(i), 0, QStringLiteral("115/01/%1").arg(i, 2, 10, QLatin1Char('0')));
    // Period 11 is written by hand because it needs a fraction and both signs: 1234.5 shows
    // rounding, -10 and -5 must come out coloured as negative, and 5 must not.
    data.insert("應收應付", {"種類", "期別", "下_下注金額", "下_應收應付", "上_應收應付", "應收應付"},
                {k539, period(11), 1234.5, -10, 5, -5});
  }
  // Asks for the widget's own hidden flag. isVisible() would be false for each child as long as
  // the window itself has not been shown, and many tests here never call show().
  static bool shown(QWidget* w) { return !w->isHidden(); }
};

TEST_F(PrizeCheckScreenTest, OpeningStateTenNewestColoursAndWholeAmounts) {
  twelveDraws();
  // One bet on period 11, the row chosen at opening, so the result grid has exactly one line to
  // show. The newest draw, period 12, has no bets.
  data.bet("1D", "A", period(11), k539, 1, "客戶", {"下注金額", 100});
  auto screen = test::openPrizeCheck(m);
  EXPECT_EQ(screen.SSTab1->currentIndex(), 0);
  EXPECT_TRUE(screen.Option1[0]->isChecked());
  EXPECT_EQ(screen.Option1[0]->text(), QStringLiteral("539"));
  EXPECT_TRUE(screen.Option4[0]->isChecked());
  EXPECT_TRUE(screen.Option2[2]->isChecked());
  auto* g = screen.VSFlexGrid5;
  ASSERT_EQ(g->Rows(), 12);  // ten newest rows and the row made for the newest draw
  // The ten stored rows are read newest first, 11 down to 2, and period 1 falls off the end. The
  // row made for period 12 is appended after them, which is why the newest draw stands last here
  // and first once the list is read again.
  EXPECT_EQ(g->TextMatrix(1, 2), period(11));
  EXPECT_EQ(g->TextMatrix(10, 2), period(2));
  EXPECT_EQ(g->TextMatrix(11, 2), period(12));
  EXPECT_EQ(g->Row(), 1);
  // The planted 1234.5 loses its fraction and is rounded up under the whole-amount format.
  EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("1,235"));  // AmountFormat "0": "#,###"
  // Columns 8, 13 and 12 hold the planted -10, -5 and 5. VB colours keep red in the low byte, so
  // 0xFF is pure red, used for the two negative amounts and not for the positive one.
  EXPECT_EQ(g->cellForeColor(1, 8), widgets::vbColor(0xFF));
  EXPECT_EQ(g->cellForeColor(1, 13), widgets::vbColor(0xFF));
  EXPECT_NE(g->cellForeColor(1, 12), widgets::vbColor(0xFF));
  for (int r = 1; r < g->Rows(); ++r) {
    // Columns 5 to 8 are the 下 side and 9 to 12 the 上 side; checking the first and last column of
    // each block pins where the background changes.
    EXPECT_EQ(g->cellBackColor(r, 5), widgets::vbColor(0xFFFFC0));
    EXPECT_EQ(g->cellBackColor(r, 8), widgets::vbColor(0xFFFFC0));
    EXPECT_EQ(g->cellBackColor(r, 9), widgets::vbColor(0xC0FFFF));
    EXPECT_EQ(g->cellBackColor(r, 12), widgets::vbColor(0xC0FFFF));
  }
  EXPECT_TRUE(g->isColumnHidden(1));
  EXPECT_TRUE(g->isColumnHidden(14));
  EXPECT_EQ(screen.VSFlexGrid6->Rows(), 2);  // the first row's results
  EXPECT_EQ(screen.VSFlexGrid6->TextMatrix(1, 1), QStringLiteral("A"));
  EXPECT_EQ(screen.Label9->text(), QStringLiteral("期別:"));
  // A 539 draw has five numbers, so the first picture is filled and the sixth, index 5, stays
  // empty.
  EXPECT_FALSE(screen.Image1[0]->pixmap().isNull());
  EXPECT_TRUE(screen.Image1[5]->pixmap().isNull());
  EXPECT_FALSE(screen.Command9->isEnabled());
  for (QPushButton* b : {screen.Command3, screen.Command6, screen.Command7, screen.Command12, screen.Command11})
    EXPECT_FALSE(shown(b));
}

TEST_F(PrizeCheckScreenTest, ShowAllListsEveryDrawAndGivesOldDrawsTheirRows) {
  twelveDraws();
  auto screen = test::openPrizeCheck(m);
  ASSERT_EQ(screen.VSFlexGrid5->Rows(), 12);
  // Showing all draws also creates rows for draws that had none and reads the list again in one
  // order: 12 draws and the heading make 13 rows, with period 12 now in row 1.
  screen.Option4[1]->click();
  ASSERT_EQ(screen.VSFlexGrid5->Rows(), 13);  // rows 1 to 12, newest first
  EXPECT_EQ(screen.VSFlexGrid5->TextMatrix(1, 2), period(12));
  EXPECT_EQ(screen.VSFlexGrid5->TextMatrix(12, 2), period(1));
  // Only 539 draws were planted. A game with none must leave just the heading rows and clear the
  // ball pictures of the game shown before.
  screen.Option1[1]->click();  // a game without draws: empty lists, no row added
  EXPECT_EQ(screen.VSFlexGrid5->Rows(), 1);
  EXPECT_EQ(screen.VSFlexGrid6->Rows(), 1);
  EXPECT_TRUE(screen.Image1[0]->pixmap().isNull());
}

TEST_F(PrizeCheckScreenTest, FineProfileKeepsDecimals) {
  twelveDraws();
  // The formats are replaced before the screen opens, since the grid's text is already formatted
  // by the time openPrizeCheck returns. The same 1234.5 that shows as 1,235 under whole amounts
  // keeps its decimal here.
  m.ctx.login.Formats = AmountFormats::forProfile(true);
  auto screen = test::openPrizeCheck(m);
  EXPECT_EQ(screen.VSFlexGrid5->TextMatrix(1, 6), QStringLiteral("1,234.5"));
}

TEST_F(PrizeCheckScreenTest, ButtonsEachTabShowsAndTheAgentDate) {
  twelveDraws();
  auto screen = test::openPrizeCheck(m);
  // Fixes the clock before tab 3 is first chosen, because that tab fills its date from it. The
  // year is counted from 1911, so 2026 becomes 115 and the text is 115/12/31.
  screen.today = [] { return QDate(2026, 12, 31); };
  // What one tab should show: which of the five launcher buttons, whether the pairing button can
  // be pressed, and whether the frame with the game switch is there.
  struct Case {
    int tab;
    std::vector<QPushButton*> shownButtons;
    bool pairing;
    bool gameSwitch;
  } cases[] = {
      {1, {screen.Command3, screen.Command6}, false, true},
      {2, {screen.Command7, screen.Command12, screen.Command11}, true, true},
      {3, {}, false, false},
      {0, {}, false, true},
  };
  // Tab 0 comes last on purpose. The screen opens on it, and setting the index it already has
  // would change nothing; coming back from tab 3 proves that the buttons disappear again and the
  // game switch returns.
  for (const Case& c : cases) {
    screen.SSTab1->setCurrentIndex(c.tab);
    for (QPushButton* b : {screen.Command3, screen.Command6, screen.Command7, screen.Command12, screen.Command11}) {
      const bool want = std::find(c.shownButtons.begin(), c.shownButtons.end(), b) != c.shownButtons.end();
      EXPECT_EQ(shown(b), want) << c.tab << " " << b->text().toStdString();
    }
    EXPECT_EQ(screen.Command9->isEnabled(), c.pairing) << c.tab;
    EXPECT_EQ(shown(screen.Frame2), c.gameSwitch) << c.tab;
    EXPECT_TRUE(shown(screen.Command5));
    if (c.tab == 3) {
      EXPECT_EQ(screen.Text3->text(), QStringLiteral("115/12/31"));
      EXPECT_EQ(screen.VSFlexGrid12->Rows(), 1);  // nothing posted that day
    }
  }
}

TEST_F(PrizeCheckScreenTest, EscLeavesTheScreen) {
  auto screen = test::openPrizeCheck(m);
  // Without show() the window would be invisible before the key press as well, and the check after
  // it would prove nothing.
  screen.show();
  QTest::keyClick(&screen, Qt::Key_Escape);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), QDialog::Rejected);
}

// The runner looks at the screen from inside the run, which is the only moment the controls are
// disabled. Both endings go through the same clicks, so a failed run must give the controls back
// just as a finished one does.
TEST_F(PrizeCheckScreenTest, RunDisablesTheSixControlsAndEnablesThemAfterEveryEnding) {
  twelveDraws();
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  std::vector<bool> enabledDuring;
  QString labelDuring;
  PrizeCheckInput seen;
  RunEnd end = RunEnd::Done;
  // Captures by reference: end is read when the run happens, so one runner serves both passes of
  // the loop, and what it stores in seen, labelDuring and enabledDuring can be checked after the
  // click returns.
  screen.runner = [&](const PrizeCheckInput& in, const PrizeCheckProgress& progress) {
    seen = in;
    // The first report of a run must reach the label at once; the line after it reads the label
    // while the run is still going.
    progress(1, 3, QStringLiteral(" 1/ 3\n客戶編號:A"));
    labelDuring = screen.Label7->text();
    for (QWidget* w : std::initializer_list<QWidget*>{screen.Frame2, screen.Command1, screen.Command10, screen.Toolbar1,
                                                      screen.SSTab1, screen.VSFlexGrid5})
      enabledDuring.push_back(w->isEnabled());
    PrizeCheckResult r;
    r.end = end;
    r.message = end == RunEnd::Done ? QStringLiteral("對獎已經完成") : QStringLiteral("資料庫錯誤");
    r.caption = end == RunEnd::Done ? QStringLiteral("訊息") : QStringLiteral("錯誤");
    r.icon = end == RunEnd::Done ? prizecheck::MessageIcon::Information : prizecheck::MessageIcon::Stop;
    return r;
  };
  for (RunEnd e : {RunEnd::Done, RunEnd::Failed}) {
    end = e;
    // Finds the row by its period instead of by a fixed number, because the order can change
    // between passes: the newest draw is last after opening but may be first after a reload. The
    // signal is emitted directly since the window is not shown and a mouse position would mean
    // little.
    for (int r = 1; r < screen.VSFlexGrid5->Rows(); ++r)
      if (screen.VSFlexGrid5->TextMatrix(r, 2) == period(9))
        emit screen.VSFlexGrid5->clicked(screen.VSFlexGrid5->model().index(r, 2));
    // Emptied before each run, or the second pass would compare twelve values with the six
    // expected.
    enabledDuring.clear();
    screen.Command1->click();
    EXPECT_EQ(enabledDuring, std::vector<bool>(6, false));
    EXPECT_EQ(labelDuring, QStringLiteral(" 1/ 3\n客戶編號:A"));
    EXPECT_EQ(screen.ProgressBar1->maximum(), 3);
    for (QWidget* w : std::initializer_list<QWidget*>{screen.Frame2, screen.Command1, screen.Command10, screen.Toolbar1,
                                                      screen.SSTab1, screen.VSFlexGrid5})
      EXPECT_TRUE(w->isEnabled());
    ASSERT_FALSE(rec.shown.empty());
    EXPECT_EQ(rec.lastText(), e == RunEnd::Done ? QStringLiteral("對獎已經完成") : QStringLiteral("資料庫錯誤"));
    EXPECT_EQ(rec.shown.back().icon, e == RunEnd::Done ? Icon::Information : Icon::Stop);
    // The run must get the period and date of the row the user chose, 115009 and 115/01/09, not
    // those of the newest draw, and the choice must survive the refresh that follows.
    EXPECT_EQ(seen.period, period(9));
    EXPECT_EQ(seen.drawDate, QStringLiteral("115/01/09"));
    EXPECT_EQ(screen.chosenPeriod(), period(9));  // the user's row is kept
  }
  // An empty customer code means the run covers the whole draw; the button for a single customer
  // fills it in.
  EXPECT_TRUE(seen.customerCode.isEmpty());
}

// A run cut halfway (the connection lost) leaves no progress on screen that looks like a run
// still going or half done.
TEST_F(PrizeCheckScreenTest, ARunCutHalfwayLeavesNoProgressShown) {
  data.draw(k539, period(9));
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  // Reports one step in the middle, 831 of 6036, and then fails, as when the connection drops. The
  // bar and label have been painted by then, so the screen has to clear them itself.
  screen.runner = [&](const PrizeCheckInput&, const PrizeCheckProgress& progress) {
    progress(831, 6036, QStringLiteral("831/6036 13%"));
    PrizeCheckResult r;
    r.end = RunEnd::Failed;
    r.message = QStringLiteral("無法連線到資料庫伺服器");
    r.caption = QStringLiteral("錯誤");
    r.icon = prizecheck::MessageIcon::Stop;
    return r;
  };
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  // One box only: the failure is told once, with no completion message beside it.
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(screen.Label7->text(), QString());
  EXPECT_EQ(screen.ProgressBar1->value(), screen.ProgressBar1->minimum());
}

// A run of 40,000 bets reports each one; the screen paints its bar and label and turns the
// event loop a few dozen times a second, not per bet, and ends on the run's last bet; one
// that stopped early shows no progress at all.
TEST_F(PrizeCheckScreenTest, ARunOfManyBetsPaintsItsProgressAFewDozenTimesASecond) {
  twelveDraws();
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  int painted = 0;
  // Counts value changes of the bar as a measure of repainting. QProgressBar emits valueChanged
  // only when the value really differs, so a repeated value is not counted.
  QObject::connect(screen.ProgressBar1, &QProgressBar::valueChanged, [&] { ++painted; });
  // The two ends of a run: one that gets through its 40000 bets and must leave the final figures
  // standing, and one that stops at 25000 and must leave nothing.
  struct Case {
    int reached;  // the run stops after this bet
    RunEnd end;
  } cases[] = {{40000, RunEnd::Done}, {25000, RunEnd::Failed}};
  for (const Case& c : cases) {
    painted = 0;
    QElapsedTimer clock;
    screen.runner = [&](const PrizeCheckInput&, const PrizeCheckProgress& progress) {
      // Started inside the runner so that the time for finding and choosing the row is not
      // counted. It is read after the click returns, so the refresh at the end of the run is
      // included.
      clock.start();
      for (int i = 1; i <= c.reached; ++i) progress(i, 40000, QStringLiteral("%1/40000").arg(i));
      PrizeCheckResult r;
      r.end = c.end;
      r.message = QStringLiteral("對獎已經完成");
      return r;
    };
    for (int r = 1; r < screen.VSFlexGrid5->Rows(); ++r)
      if (screen.VSFlexGrid5->TextMatrix(r, 2) == period(9))
        emit screen.VSFlexGrid5->clicked(screen.VSFlexGrid5->model().index(r, 2));
    screen.Command1->click();
    // The limit grows with the time the run took, so a slow machine does not fail the test: a run
    // of half a second may change the bar 3 + 15 = 18 times, against 40000 reports. The floor of
    // one millisecond keeps the time above zero.
    const double seconds = static_cast<double>(std::max(clock.elapsed(), qint64(1))) / 1000.0;
    // The first and the last step, at most 30 a second between, and the clearing of a run
    // that stopped early.
    EXPECT_LE(painted, 3 + 30 * seconds) << c.reached << " bets in " << seconds << " s";
    if (c.end == RunEnd::Done) {
      // The last step has to be painted even when it comes too soon after the one before;
      // otherwise a finished run could stand a little short of 40000.
      EXPECT_EQ(screen.ProgressBar1->value(), c.reached);
      EXPECT_EQ(screen.Label7->text(), QStringLiteral("%1/40000").arg(c.reached));
    } else {
      EXPECT_EQ(screen.ProgressBar1->value(), screen.ProgressBar1->minimum());
      EXPECT_EQ(screen.Label7->text(), QString());
    }
  }
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_progress_stopped.png"));
}

// Keeps the screen's own runner in place. The draw is planted without numbers, so there is nothing
// to check bets against; the user gets an ordinary notice and can press the button again.
TEST_F(PrizeCheckScreenTest, RealRunOnADrawWithoutNumbersSaysSo) {
  data.draw(k539, period(1));
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  screen.Command1->click();
  EXPECT_EQ(rec.lastText(), QStringLiteral("本期尚未開獎"));
  EXPECT_EQ(rec.lastCaption(), QStringLiteral("訊息"));
  EXPECT_TRUE(screen.Command1->isEnabled());
}

TEST_F(PrizeCheckScreenTest, OneCustomerRunAsksForTheCode) {
  twelveDraws();
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  int runs = 0;
  QString code;
  screen.runner = [&](const PrizeCheckInput& in, const PrizeCheckProgress&) {
    ++runs;
    code = in.customerCode;
    return PrizeCheckResult{};
  };
  // One answer is used up by each click, in this order: the prompt cancelled, the prompt confirmed
  // with nothing typed, and a real code. Neither of the first two may start a run; an empty code
  // reaching the runner would mean the whole draw.
  rec.textAnswers = {std::nullopt, QString(), QStringLiteral("A7")};
  screen.Command10->click();
  screen.Command10->click();
  EXPECT_EQ(runs, 0);
  screen.Command10->click();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(code, QStringLiteral("A7"));
}

// Customer A has two pages in the newer draw, U is on the 上組 side, and B has a bet only in the
// older draw. That gives merged cells, two side colours and a visible change when the period
// changes.
TEST_F(PrizeCheckScreenTest, ResultsMergeNamesColourSidesAndLabel9FollowsAClick) {
  data.draw(k539, period(1));
  data.draw(k539, period(2));
  data.bet("1D", "A", period(2), k539, 1, "客戶", {"下注金額", 100, "中獎金額", 300});
  data.bet("2D", "A", period(2), k539, 2, "客戶", {"下注金額", 50});
  data.bet("1U", "U", period(2), k539, 1, "上組", {"下注金額", 40});
  data.bet("3D", "B", period(1), k539, 1, "客戶", {"下注金額", 70});
  auto screen = test::openPrizeCheck(m);
  auto* g = screen.VSFlexGrid6;
  // Heading, A's pages 1 and 2, and U's page 1. B's bet belongs to period 1 and must not appear
  // yet.
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("A"));
  // A's two lines are joined in the code and name columns, so row 1 spans two rows there; B's
  // single line further down keeps a span of 1.
  EXPECT_EQ(g->rowSpan(1, 1), 2);
  EXPECT_EQ(g->rowSpan(1, 2), 2);
  // Stakes less winnings: 100 - 300 = -200, a negative amount and therefore red.
  EXPECT_EQ(g->TextMatrix(1, 15), QStringLiteral("-200"));
  EXPECT_EQ(g->cellForeColor(1, 15), widgets::vbColor(0xFF));
  // Row 1 is a 客戶 line and row 3 the 上組 line; the background tells the sides apart while column
  // 16, which names the side, stays hidden.
  EXPECT_EQ(g->cellBackColor(1, 5), widgets::vbColor(0xFFFFC0));
  EXPECT_EQ(g->cellBackColor(3, 5), widgets::vbColor(0xC0C0FF));
  EXPECT_TRUE(g->isColumnHidden(16));
  // Choosing the older period by a click.
  emit screen.VSFlexGrid5->clicked(screen.VSFlexGrid5->model().index(2, 2));
  // Until a row is clicked the label holds only its caption 期別:, although the first row's results
  // are already shown. The click is what puts the period there.
  EXPECT_EQ(screen.Label9->text(), period(1));
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("B"));
  EXPECT_EQ(g->rowSpan(1, 1), 1);
  // A 查詢方式 click redraws the same grid; Label9 stays.
  screen.Option2[0]->click();
  EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("B"));
  EXPECT_EQ(screen.Label9->text(), period(1));
}

TEST_F(PrizeCheckScreenTest, CustomersOfTheNewestDrawAndTheirTakePercentages) {
  data.draw(k539, period(1));
  data.customer("9", "九", "客戶", 9);
  data.customer("10", "十", "客戶", 10);
  data.bet("1D", "9", period(1), k539, 4, "客戶");
  data.bet("2D", "10", period(1), k539, 1, "客戶");
  auto screen = test::openPrizeCheck(m);
  screen.SSTab1->setCurrentIndex(1);
  // Option1[0] is checked already, but click() on a checked radio button still emits clicked. The
  // list on tab 1 is filled from that, so no other game has to be chosen in between.
  screen.Option1[0]->click();  // the game switch on tab 1 lists the newest draw's parties
  EXPECT_EQ(screen.VSFlexGrid11->TextMatrix(0, 3), QStringLiteral("單量"));
  // Codes sort as text, so "10" comes before "9" and party 9 is in row 2. It has one bet, planted
  // on page 4, and shows 4: the column follows the page number, not the number of bets.
  EXPECT_EQ(screen.VSFlexGrid11->TextMatrix(1, 1), QStringLiteral("10"));
  EXPECT_EQ(screen.VSFlexGrid11->TextMatrix(2, 3), QStringLiteral("4"));
  ASSERT_EQ(screen.ListView1->topLevelItemCount(), 1);
  // The percentage list follows the chosen party. It starts with party 10 from the first row,
  // planted with 10, and changes to 9 when party 9 is clicked in the result grid.
  EXPECT_EQ(screen.ListView1->topLevelItem(0)->text(0).toDouble(), 10.0);
  screen.SSTab1->setCurrentIndex(0);
  emit screen.VSFlexGrid6->clicked(screen.VSFlexGrid6->model().index(2, 1));  // party 9
  EXPECT_EQ(screen.ListView1->topLevelItem(0)->text(0).toDouble(), 9.0);
  EXPECT_EQ(screen.ListView1->topLevelItem(0)->text(8).toDouble(), 10.0);
}

TEST_F(PrizeCheckScreenTest, SummaryTabTotalsColoursAndPairingProgress) {
  data.draw(k539, period(1), QStringLiteral("115/01/02"), {"01", "07", "13", "25", "39"});
  data.periodRow(k539, period(1));
  // The amounts 0.1 and 0.2 are chosen because their sum in binary floating point is
  // 0.30000000000000004; the total must still read 0.3. The four bets form two pairs by page, 1D
  // with 1U and 2D with 2U, and only the second pair differs, in 台號 (1 against 2).
  data.bet("1D", "A", period(1), k539, 1, "客戶", {"二星碰數", 0.1, "台號", 1});
  data.bet("1U", "U", period(1), k539, 1, "上組", {"二星碰數", 0.1, "台號", 1});
  data.bet("2D", "A", period(1), k539, 2, "客戶", {"二星碰數", 0.2, "台號", 1});
  data.bet("2U", "U", period(1), k539, 2, "上組", {"二星碰數", 0.2, "台號", 2});
  auto screen = test::openPrizeCheck(m);
  screen.SSTab1->setCurrentIndex(2);
  EXPECT_EQ(screen.DataGrid5->TextMatrix(1, 0), period(1));
  EXPECT_EQ(screen.VSFlexGrid3->TextMatrix(1, 1), QStringLiteral("總合計"));
  EXPECT_EQ(screen.VSFlexGrid3->TextMatrix(1, 2), QStringLiteral("0.3"));
  EXPECT_EQ(screen.VSFlexGrid3->TextMatrix(2, 2), QStringLiteral("0.3"));
  EXPECT_EQ(screen.VSFlexGrid3->cellBackColor(1, 1), widgets::vbColor(0xFFC0C0));
  auto* s = screen.VSFlexGrid4;
  // Heading and one line for each party, page and side; the four planted bets share none of these,
  // so none are merged.
  ASSERT_EQ(s->Rows(), 5);
  EXPECT_EQ(s->TextMatrix(1, 3), QStringLiteral("客戶"));
  EXPECT_EQ(s->cellBackColor(2, 5), widgets::vbColor(0xFFFF));  // even 客戶 row
  EXPECT_EQ(s->TextMatrix(1, 6), QString());                    // a 0 shows empty
  EXPECT_TRUE(s->isColumnHidden(1));
  EXPECT_FALSE(screen.Image2[0]->pixmap().isNull());
  EXPECT_TRUE(screen.Command7->isVisible() || !screen.Command7->isHidden());

  screen.Command9->click();
  // Pairing brings up two more grids and stops at the first line without a match. The counter, the
  // selected row and the single line in the second grid all describe that stop, and the button
  // must be usable again afterwards.
  EXPECT_TRUE(!screen.VSFlexGrid13->isHidden() && !screen.VSFlexGrid14->isHidden());
  EXPECT_EQ(screen.Text4->text(), QStringLiteral("3/ 4"));  // 2D's 台號 differs from 2U's
  EXPECT_EQ(screen.VSFlexGrid13->Row(), 3);
  EXPECT_EQ(screen.VSFlexGrid14->Rows(), 2);
  EXPECT_TRUE(screen.Command9->isEnabled());
}

// Every grid's columns as the screen's layout names them: headings, widths in twips
// (a hidden column's width is not seen) and the hidden columns.
TEST_F(PrizeCheckScreenTest, GridColumnsHeadingsWidthsAndHiddenColumns) {
  data.draw(k539, period(1), QStringLiteral("115/01/02"), {"01", "07", "13", "25", "39"});
  data.periodRow(k539, period(1));
  data.customer("A", "甲");
  data.bet("1D", "A", period(1), k539, 1, "客戶", {"下注金額", 100, "連碰柱碰", "連碰", "資料", "01,07"});
  auto screen = test::openPrizeCheck(m);
  // The same day as the planted draw, 115/01/02, so the agent tab, which starts from today's date,
  // opens on a day with data.
  screen.today = [] { return QDate(2026, 1, 2); };
  // The same ten kinds in two orders: the result grid puts 天二 and 天三 before 台號 and 特三尾, while the
  // summary grids put them after. The lists are kept apart so that a swap in one grid cannot hide
  // behind the other.
  const QStringList kinds{"2星", "3星", "4星", "全車", "特別號", "台號", "特三尾", "天二", "天三", "反轉"};
  const QStringList resultKinds{"2星", "3星", "4星", "全車", "特別號", "天二", "天三", "台號", "特三尾", "反轉"};
  const QStringList quantities{"二星", "三星", "四星", "全車", "特別號", "台號", "特三尾", "天二", "天三", "反轉"};
  const QStringList sheet{"", "編號", "狀態", "下注內容", "2星天2", "3星天3", "4星", "下注", "下注金額", "中獎金額"};
  const std::vector<int> sheetWidths{15, 1395, 705, 5250, 900, 900, 900, 900, 900, 1095};
  // One grid's expected layout. An empty headings or widths list means that part is not checked;
  // hidden is always checked against the grid's full column count, so a column hidden by mistake
  // fails too.
  struct Case {
    const char* grid;
    int tab;
    // A pointer to a member lets the table name a grid without a screen object; the loop applies
    // it to the opened screen with .* to get the real grid.
    widgets::FlexGrid* frm對獎::*member;
    QStringList headings;  // from column 0; empty: not laid out by name
    std::vector<int> widths;
    std::vector<int> hidden;
    // Used for a grid whose trailing columns are hidden whatever their number; -1 switches it off
    // and leaves only the listed columns.
    int hiddenFrom = -1;  // every column from this one on hidden too
  };
  const Case cases[] = {
      {"VSFlexGrid5",
       0,
       &frm對獎::VSFlexGrid5,
       {"", "序號", "期別", "開獎日期", "星期", "下單量", "下_下注金額", "下_中獎金額", "下_應收應付", "上單量",
        "上_下注金額", "上_中獎金額", "上_應收應付", "應收應付", "種類"},
       {345, 525, 1005, 1095, 660, 750, 1455, 1410, 1365, 735, 1440, 1410, 1485, 1500, 1200},
       {1, 14}},
      {"VSFlexGrid6",
       0,
       &frm對獎::VSFlexGrid6,
       QStringList{"", "編號", "姓名", "頁", "下注總金額"} + resultKinds + QStringList{"應收應付", "上下組"},
       {300, 1095, 1500, 435, 1410, 735, 735, 735, 735, 735, 735, 735, 735, 735, 735, 1500, 1005},
       {16}},
      {"VSFlexGrid11", 1, &frm對獎::VSFlexGrid11, {}, {330, 600, 1140, 495}, {}, 4},
      {"VSFlexGrid8", 1, &frm對獎::VSFlexGrid8, {"", "頁", "下注金額", "中獎金額", "應收應付"}, {}, {}},
      {"VSFlexGrid9", 1, &frm對獎::VSFlexGrid9, QStringList{"", "合計"} + quantities, {}, {}},
      {"VSFlexGrid10", 1, &frm對獎::VSFlexGrid10, QStringList{"", "合計"} + quantities, {}, {}},
      {"VSFlexGrid2", 1, &frm對獎::VSFlexGrid2, sheet, sheetWidths, {}},
      {"VSFlexGrid7",
       1,
       &frm對獎::VSFlexGrid7,
       {"", "序號", "期別", "星期", "開通", "停止", "開獎日期", "一", "二", "三", "四", "五", "六", "特別號", "種類",
        "外部開通", "外部停止", "停止小時", "停止分鐘"},
       {},
       {12, 13}},
      {"DataGrid5", 2, &frm對獎::DataGrid5, {"期別", "開獎日期", "單量"}, {720, 900, 480}, {}},
      {"VSFlexGrid3",
       2,
       &frm對獎::VSFlexGrid3,
       QStringList{"", ""} + kinds + kinds,
       {300, 1395, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600, 600},
       {}},
      {"VSFlexGrid4",
       2,
       &frm對獎::VSFlexGrid4,
       QStringList{"", "編號", "姓名", "類型", "頁"} + kinds + kinds + QStringList{"", "", ""},
       {300, 705, 1095, 960, 300, 600, 600, 600, 600, 600, 600, 600, 600,
        600, 600, 600,  600, 600, 600, 600, 600, 600, 600, 600, 600},
       {1, 3, 25, 26, 27}},
      {"VSFlexGrid12", 3, &frm對獎::VSFlexGrid12, {"", "彩券別", "期別", "星期"}, {}, {}},
      {"VSFlexGrid1", 3, &frm對獎::VSFlexGrid1, sheet, sheetWidths, {}},
  };
  for (const Case& c : cases) {
    // The tab is chosen before its grids are read, since a tab may fill and lay out its grids only
    // when it is opened.
    screen.SSTab1->setCurrentIndex(c.tab);
    const widgets::FlexGrid* g = screen.*c.member;
    if (!c.headings.isEmpty()) {
      // Stops the test on a wrong column count, because reading headings past the end would only
      // bury the real cause under more failures.
      ASSERT_EQ(g->Cols(), c.headings.size()) << c.grid;
      for (int col = 0; col < c.headings.size(); ++col)
        EXPECT_EQ(g->TextMatrix(0, col), c.headings[col]) << c.grid << " " << col;
    }
    for (size_t col = 0; col < c.widths.size(); ++col)
      if (!g->isColumnHidden(static_cast<int>(col))) {
        // Widths are given in twips, 1440 to the inch, so at 96 dots per inch 15 twips make a
        // pixel and a column of 1395 is 93 pixels wide. A hidden column reports no width of its
        // own, hence the test before it.
        EXPECT_EQ(g->columnWidth(static_cast<int>(col)), widgets::px(c.widths[col])) << c.grid << " " << col;
      }
    for (int col = 0; col < g->Cols(); ++col) {
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), col) != c.hidden.end() ||
                          (c.hiddenFrom >= 0 && col >= c.hiddenFrom);
      EXPECT_EQ(g->isColumnHidden(col), hidden) << c.grid << " " << col;
    }
  }
  EXPECT_EQ(screen.VSFlexGrid11->TextMatrix(0, 3), QStringLiteral("單量"));
}

TEST_F(PrizeCheckScreenTest, LaunchersFillTheParametersAndCallTheirOpener) {
  data.draw(QStringLiteral("大樂透"), period(1), QStringLiteral("115/01/02"));
  data.periodRow(QStringLiteral("大樂透"), period(1));
  data.customer("A", "甲");
  // Three customers with one page each, so the row chosen later decides which code the statement
  // gets: row 3 is C.
  for (const char* c : {"A", "B", "C"})
    data.bet(QStringLiteral("%1D").arg(c), c, period(1), QStringLiteral("大樂透"), 1, "客戶");
  // One call of an opener: which statement was asked for, and the parameters as they stood at that
  // moment.
  struct Opened {
    Statement statement;
    ReportParameters report;
  };
  std::vector<Opened> opened;
  prizecheck::ui::StatementOpeners openers;
  // s is captured by value because the loop variable is gone by the time a button calls the
  // opener; opened is captured by reference so that the calls collect in one list.
  for (Statement s : {Statement::CustomerDetail, Statement::Daily, Statement::SummaryPortrait,
                      Statement::SummaryLandscape, Statement::PeriodCombinations})
    openers[s] = [&, s](QWidget*, ReportParameters r) { opened.push_back({s, r}); };
  auto screen = test::openPrizeCheck(m, openers);
  screen.Option1[2]->click();
  screen.SSTab1->setCurrentIndex(2);
  screen.VSFlexGrid4->setRowCol(3, 1);
  screen.Command7->click();
  // An assertion rather than an expectation, since opened[0] is read next and an empty vector must
  // not be indexed.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].statement, Statement::SummaryPortrait);
  // The parameters come from the row chosen in the summary grid, C's page 1, and from the game
  // switch, whose index 2 is passed on unchanged. The preset flag is set for the summary statement
  // and not for the daily one opened from tab 1.
  EXPECT_EQ(opened[0].report.ReportCustomerCode, QStringLiteral("C"));
  EXPECT_EQ(opened[0].report.ReportPeriod, period(1));
  EXPECT_EQ(opened[0].report.ReportPageNumber, 1);
  EXPECT_EQ(opened[0].report.ReportGameIndex, 2);
  EXPECT_TRUE(opened[0].report.ReportPresetFlag);
  screen.Command12->click();
  screen.Command11->click();
  EXPECT_EQ(opened[1].statement, Statement::SummaryLandscape);
  EXPECT_EQ(opened[2].statement, Statement::PeriodCombinations);

  screen.SSTab1->setCurrentIndex(1);
  screen.Command3->click();
  EXPECT_EQ(opened.back().statement, Statement::Daily);
  EXPECT_EQ(opened.back().report.ReportDrawDate, QStringLiteral("115/01/02"));
  EXPECT_EQ(opened.back().report.ReportCustomerCode, QStringLiteral("A"));
  EXPECT_FALSE(opened.back().report.ReportPresetFlag);
  screen.Command6->click();
  EXPECT_EQ(opened.back().statement, Statement::CustomerDetail);
  EXPECT_EQ(opened.back().report.ReportPeriod, period(1));
  EXPECT_EQ(opened.back().report.ReportPageNumber, 1);  // the customer's first page row is chosen
  // Cuts the page grid down to its heading so that no page is chosen. The page number must then go
  // back to 0 and not keep the 1 of the launch before.
  screen.VSFlexGrid8->setRows(1);
  screen.Command6->click();
  EXPECT_EQ(opened.back().report.ReportPageNumber, 0);  // no page row chosen: emptied
}

TEST_F(PrizeCheckScreenTest, SearchFindsExactlyOrSaysNotFound) {
  data.draw(k539, period(1));
  data.customer("A", "甲");
  data.customer("B", "乙");
  // Z exists as a customer but has no bet in the draw, so it is not in the list. The search goes
  // through the listed parties, A in row 1 and B in row 2, and must not find Z.
  data.customer("Z", "未下注");
  data.bet("1D", "A", period(1), k539, 1, "客戶");
  data.bet("2D", "B", period(1), k539, 1, "客戶");
  ReportParameters handed;  // what 列印下注明細 hands its statement
  prizecheck::ui::StatementOpeners detail;
  detail[Statement::CustomerDetail] = [&](QWidget*, ReportParameters r) { handed = r; };
  auto screen = test::openPrizeCheck(m, detail);
  widgets::MessageRecorder rec(&screen);
  screen.SSTab1->setCurrentIndex(1);
  // The cases run in order on one screen and depend on each other, because a failed search leaves
  // the row where it was: "a" expects row 2 only because the searches before it ended there. They
  // also show that a typed code outweighs the name (X with 乙 fails, A with 乙 finds A), that letter
  // case counts, and that a search with both fields empty is accepted without moving.
  struct Case {
    const char* code;
    const char* name;
    bool found;
    int row;
  } cases[] = {{"Z", "", false, 1}, {"X", "乙", false, 1}, {"", "乙", true, 2},
               {"", "", true, 2},   {"a", "", false, 2},   {"A", "乙", true, 1}};
  for (const Case& c : cases) {
    rec.shown.clear();
    screen.Text1->setText(QString::fromUtf8(c.code));
    screen.Text2->setText(QString::fromUtf8(c.name));
    screen.Command2->click();
    EXPECT_EQ(rec.shown.empty(), c.found) << c.code << c.name;
    if (!c.found) {
      EXPECT_EQ(rec.lastText(), QStringLiteral("找不到此客戶"));
      EXPECT_EQ(rec.lastCaption(), QStringLiteral("訊息"));
      EXPECT_EQ(rec.shown.back().icon, Icon::Stop);
      // A code that was not found stays in its field so the user can correct it; a successful
      // search empties the field.
      EXPECT_EQ(screen.Text1->text(), QString::fromUtf8(c.code));
    } else {
      EXPECT_TRUE(screen.Text1->text().isEmpty());
      // Launching a statement proves that the found row is really the chosen customer and not just
      // the highlighted line.
      screen.Command6->click();
      EXPECT_EQ(handed.ReportCustomerCode, screen.VSFlexGrid11->TextMatrix(c.row, 1));
    }
    EXPECT_EQ(screen.VSFlexGrid11->Row(), c.row) << c.code << c.name;
  }
}

// A run reprices the draw's bets; afterwards every grid of the screen shows the stored
// figures, not those read before the run.
// Choosing tab "匯總查詢" sets the shared CurrentGame to the selected game, and the screens
// opened after this one start from it.
TEST_F(PrizeCheckScreenTest, TheSummaryTabSetsTheSharedCurrentGame) {
  data.draw(QStringLiteral("大樂透"), period(1));
  // Starts from another game, so the value checked at the end can only come from what was done on
  // the screen.
  m.ctx.CurrentGame = GameKind::Jin539;
  auto screen = test::openPrizeCheck(m);
  screen.show();
  // The game is switched while tab 0 is open. The shared value is checked only after the summary
  // tab is chosen, the step that has to write it.
  QTest::mouseClick(screen.Option1[2], Qt::LeftButton);
  ASSERT_TRUE(screen.Option1[2]->isChecked());
  QTest::mouseClick(screen.SSTab1->tabBar(), Qt::LeftButton, {}, screen.SSTab1->tabBar()->tabRect(2).center());
  ASSERT_EQ(screen.SSTab1->currentIndex(), 2);
  EXPECT_EQ(m.ctx.CurrentGame, GameKind::DaLeTou);
}

// A game switch leaves every tab on the switched-to game: made on 匯總查詢 it lists 大樂透's
// two draws there at once, with the newest one's balls; made on 兌獎作業 after a 大樂透 run it
// shows no run status of that run under 今彩539.
TEST_F(PrizeCheckScreenTest, AGameSwitchShowsTheNewGamesOwnStateOnEveryTab) {
  const QString dlt = QStringLiteral("大樂透");
  data.draw(k539, period(9), QStringLiteral("115/01/09"), {"01", "07", "13", "25", "39"});
  data.draw(dlt, period(1), QStringLiteral("115/01/01"), {"01", "02", "03", "04", "05", "06"}, QStringLiteral("07"));
  data.draw(dlt, period(5), QStringLiteral("115/01/05"), {"11", "12", "13", "14", "15", "16"}, QStringLiteral("17"));
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  auto* tabs = screen.SSTab1->tabBar();
  // The summary tab is opened first, while 539 is still selected, so that the following switch
  // happens with the tab already showing another game's draws.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  ASSERT_EQ(screen.SSTab1->currentIndex(), 2);
  QTest::mouseClick(screen.Option1[2], Qt::LeftButton);
  // Heading and the two 大樂透 draws; the single 539 draw must be gone from the list.
  ASSERT_EQ(screen.DataGrid5->Rows(), 3);
  EXPECT_EQ(screen.DataGrid5->TextMatrix(1, 0), period(5));
  EXPECT_EQ(screen.DataGrid5->TextMatrix(2, 0), period(1));
  EXPECT_FALSE(screen.Image2[0]->pixmap().isNull());

  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  ASSERT_EQ(screen.SSTab1->currentIndex(), 0);
  screen.runner = [&](const PrizeCheckInput&, const PrizeCheckProgress& progress) {
    progress(10, 10, QStringLiteral("10/10\n客戶編號:U02"));
    PrizeCheckResult r;
    r.end = RunEnd::Done;
    r.message = QStringLiteral("對獎已經完成");
    r.caption = QStringLiteral("訊息");
    return r;
  };
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  ASSERT_EQ(screen.Label7->text(), QStringLiteral("10/10\n客戶編號:U02"));
  ASSERT_EQ(screen.ProgressBar1->value(), 10);
  QTest::mouseClick(screen.Option1[0], Qt::LeftButton);
  // Switching games resets the label to 0/0 and the bar to its minimum, so the finished 10/10 of
  // the other game cannot be taken for a run of this one. A failed run is cleared differently: its
  // label becomes empty.
  EXPECT_EQ(screen.Label7->text(), QStringLiteral("0/0"));
  EXPECT_EQ(screen.ProgressBar1->value(), screen.ProgressBar1->minimum());
}

TEST_F(PrizeCheckScreenTest, AfterARunEveryGridShowsTheStoredFigures) {
  const QString lotto = QStringLiteral("大樂透");
  data.draw(lotto, period(1), QStringLiteral("115/01/02"), {"05", "11", "17", "23", "38", "44"}, QStringLiteral("29"));
  data.periodRow(lotto, period(1));
  data.customer("A", "甲");
  data.customer("B", "乙");
  data.bet("1D", "A", period(1), lotto, 1, "客戶", {"下注金額", 375});
  data.bet("2D", "B", period(1), lotto, 1, "客戶", {"下注金額", 350});
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  // visualRect gives coordinates inside the viewport, so the click has to be sent to the viewport
  // and not to the grid; sent to the grid it would be off by the size of the headers and frame.
  auto clickCell = [](widgets::FlexGrid* g, int row, int col) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model().index(row, col)).center());
  };
  auto clickTab = [&](int tab) {
    QTest::mouseClick(screen.SSTab1->tabBar(), Qt::LeftButton, {}, screen.SSTab1->tabBar()->tabRect(tab).center());
  };
  screen.Option1[2]->click();
  clickCell(screen.VSFlexGrid5, 1, 2);
  ASSERT_EQ(screen.chosenPeriod(), period(1));
  // Confirms that the old stake is on screen before the run; without it, the 600 found later would
  // not prove a refresh.
  ASSERT_EQ(screen.VSFlexGrid6->TextMatrix(1, 4), QStringLiteral("375"));
  // The run stands in for the repricing: it stores the new stakes and the draw's totals.
  screen.runner = [&](const PrizeCheckInput&, const PrizeCheckProgress&) {
    for (const auto& [serial, amount] : {std::pair{"1D", 600}, std::pair{"2D", 560}})
      EXPECT_TRUE(db::execute(m.main(), QStringLiteral("UPDATE \"下注資料\" SET \"下注金額\" = ? WHERE \"編號\" = ?"),
                              {amount, QString::fromUtf8(serial)}));
    EXPECT_TRUE(db::execute(m.main(), QStringLiteral("UPDATE \"應收應付\" SET \"下_下注金額\" = ? WHERE \"期別\" = ?"),
                            {1160, period(1)}));
    PrizeCheckResult r;
    r.end = RunEnd::Done;
    return r;
  };
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_after_run.png"));

  // Each text is a function and not a stored string, so it is read, with the clicks it may need,
  // when the case is checked and after the run.
  struct Seen {
    const char* where;
    std::function<QString()> text;
    QString stored;
  };
  const std::vector<Seen> cases{
      {"period grid 下_下注金額", [&] { return screen.VSFlexGrid5->TextMatrix(1, 6); }, QStringLiteral("1,160")},
      {"result grid, party A", [&] { return screen.VSFlexGrid6->TextMatrix(1, 4); }, QStringLiteral("600")},
      {"result grid, party B", [&] { return screen.VSFlexGrid6->TextMatrix(2, 4); }, QStringLiteral("560")},
      {"query tab, A's page",
       [&] {
         clickTab(1);
         clickCell(screen.VSFlexGrid11, 1, 1);
         return screen.VSFlexGrid8->TextMatrix(1, 2);
       },
       QStringLiteral("600")},
  };
  for (const Seen& c : cases) EXPECT_EQ(c.text(), c.stored) << c.where;
}

TEST_F(PrizeCheckScreenTest, PicturesOfEachTab) {
  twelveDraws();
  data.draw(QStringLiteral("六合彩"), period(1), QStringLiteral("115/01/02"), {"01", "12", "23", "34", "45", "49"},
            "08");
  // Both sides get a bet on period 11, the row chosen at opening, so the pictures show filled
  // grids in both colours.
  data.bet("1D", "A", period(11), k539, 1, "客戶", {"下注金額", 100, "二星碰數", 3});
  data.bet("1U", "U", period(11), k539, 1, "上組", {"下注金額", 90, "二星碰數", 3});
  auto screen = test::openPrizeCheck(m);
  screen.today = [] { return QDate(2026, 1, 11); };
  const QStringList names{"check", "query", "summary", "agent"};
  // Starts as a null image, so the first comparison passes for any real picture; from the second
  // tab on, each picture is compared with the one before.
  QImage before;
  for (int tab = 0; tab < 4; ++tab) {
    screen.SSTab1->setCurrentIndex(tab);
    const QImage shot = screen.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Each tab draws a page of its own: the picture changes with the tab.
    EXPECT_NE(shot, before) << names[tab].toStdString();
    before = shot;
    test::saveScreenshot(shot, QStringLiteral("prizecheck_%1.png").arg(names[tab]));
  }
  screen.SSTab1->setCurrentIndex(0);
  screen.Option1[3]->click();
  // This game draws six numbers and a special one, so the seventh picture, index 6, has to be
  // filled by the planted 08.
  EXPECT_FALSE(screen.Image1[6]->pixmap().isNull());
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_balls.png"));
}

// Runs its tests once for each database profile. The context is built inside each test because it
// needs GetParam().
class PrizeCheckProfileScreenTest : public test::ProfileTest {};

// A code or name typed with a control character, into the customer search or as the one
// customer of a run, is refused in words before any query, on both profiles.
TEST_P(PrizeCheckProfileScreenTest, TypedControlCharactersAreRefusedInWords) {
  test::MaintContext m{GetParam()};
  test::ScreenData data{m.main()};
  data.draw(k539, period(1), QStringLiteral("115/01/02"), {"01", "07", "13", "25", "39"});
  data.periodRow(k539, period(1));
  data.customer("A", "甲");
  data.bet("1D", "A", period(1), k539, 1, "客戶", {"下注金額", 100});
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  // A string of length one that holds U+0000. Written inside a C string literal, the character
  // would end the text; QString stores its length, so it can be appended and really arrives at the
  // screen.
  const QString nul(QChar(0));
  struct Case {
    const char* name;
    std::function<void()> act;
    QString told;
  };
  const std::vector<Case> cases{
      {"search by code",
       [&] {
         screen.SSTab1->setCurrentIndex(1);
         screen.Text1->setText(QStringLiteral("A") + nul);
         QTest::mouseClick(screen.Command2, Qt::LeftButton);
       },
       QStringLiteral("找不到此客戶")},
      {"search by name",
       [&] {
         screen.SSTab1->setCurrentIndex(1);
         // The failed search before this one leaves its code in the field, and a code outweighs a
         // name. Without clearing it, the name would never be looked at.
         screen.Text1->clear();
         screen.Text2->setText(QStringLiteral("甲") + nul);
         QTest::mouseClick(screen.Command2, Qt::LeftButton);
       },
       QStringLiteral("找不到此客戶")},
      {"one customer's run",
       [&] {
         screen.SSTab1->setCurrentIndex(0);
         rec.textAnswers = {QStringLiteral("A") + nul};
         QTest::mouseClick(screen.Command10, Qt::LeftButton);
       },
       QStringLiteral("「客戶編號」不可含控制字元")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder keeps the boxes of earlier cases, so only those from this position on belong to
    // the current one.
    const size_t before = rec.shown.size();
    c.act();
    QStringList shown;
    for (size_t i = before; i < rec.shown.size(); ++i) shown << rec.shown[i].text;
    // The prompt for a code is recorded like a message. It is dropped only if something follows
    // it, so a run that asks and then says nothing still fails on the comparison.
    if (shown.size() > 1 && shown.front() == QStringLiteral("輸入對獎的客戶編號")) shown.removeFirst();  // the question
    EXPECT_EQ(shown, QStringList{c.told});
  }
}

// How often SQLite runs the statements whose text holds `part`, while it lives.
class StatementRuns {
 public:
  // Registers itself as the connection's trace callback. SQLite keeps one such callback per
  // connection, so two counters on the same connection must not overlap; a second one would
  // silently take over from the first. part_ is set before the callback can fire, since members
  // are initialised before the body runs.
  StatementRuns(db::Database& db, QByteArray part) : handle_(db::sqliteHandle(db)), part_(std::move(part)) {
    if (handle_) sqlite3_trace_v2(handle_, SQLITE_TRACE_PROFILE, &StatementRuns::seen, this);
  }
  ~StatementRuns() {
    // Takes the callback off again; otherwise the next statement would call it with a pointer to a
    // destroyed object.
    if (handle_) sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
  }
  // Not copyable because SQLite holds this object's address, and a copy's destructor would also
  // switch off the counting of the original.
  StatementRuns(const StatementRuns&) = delete;
  StatementRuns& operator=(const StatementRuns&) = delete;
  // False when the connection gives no SQLite handle. runs then stays at 0 without meaning
  // anything, so ask this before relying on a count of zero.
  bool counting() const { return handle_ != nullptr; }
  int runs = 0;

 private:
  // SQLite calls this when a statement finishes. With the profile event the third argument is the
  // prepared statement, whose SQL text is searched for part_ byte by byte, so spelling and spacing
  // must match the query exactly. The unused last argument is the running time.
  static int seen(unsigned, void* self, void* statement, void*) {
    auto* me = static_cast<StatementRuns*>(self);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && QByteArray(sql).contains(me->part_)) ++me->runs;
    return 0;
  }
  sqlite3* handle_;
  QByteArray part_;
};

// Flattens a grid into one string per line for comparing whole contents, leaving out heading row 0
// and the blank column 0. Field 0 of a string is therefore grid column 1.
QStringList gridRows(const widgets::FlexGrid* g) {
  QStringList rows;
  for (int r = 1; r < g->Rows(); ++r) {
    QStringList cells;
    for (int c = 1; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

// A real run started with "開始兌獎(&S)" shows its draw's results from the rows it checked: the
// rows of every party, page and side in code-point order of the code, then by page number, the
// same figures as read back from the stored bets, and no second read of the draw's bets.
TEST_P(PrizeCheckProfileScreenTest, TheResultsAfterARunAreTheStoredOnesWithoutReadingThemAgain) {
  test::MaintContext m{GetParam()};
  test::ScreenData data{m.main()};
  // Fixed odds for two and three stars, so the winning pairs among the planted bets have known
  // prices and do not depend on the default table.
  ASSERT_TRUE(db::execute(m.main(), QStringLiteral("UPDATE \"賠倍率表\" SET \"二星\" = 57, \"三星\" = 570")));
  data.draw(k539, period(1), QStringLiteral("115/01/02"), {"01", "07", "13", "25", "39"});
  data.periodRow(k539, period(1));
  for (const char* code : {"a1", "B1", "U1"})
    test::addPricedParty(m.main(), {"編號", "姓名"}, {QString::fromUtf8(code), QString::fromUtf8(code)}, 0.8);
  // One planted bet. twoStarCombos is the number of pairs its numbers make: 01,07,13 gives 3
  // (01-07, 01-13, 07-13), and 01,30 gives 1.
  struct Bet {
    const char* serial;
    const char* customer;
    int page;
    const char* side;
    const char* numbers;
    int twoStarCombos;
  };
  // Chosen for sorting and merging: codes with capital and small letters, pages 2 and 10, which
  // text order would swap, and two bets on B1's page 10 that must become one line.
  const std::vector<Bet> bets{
      {"1D", "a1", 1, "客戶", "01,07,13", 3}, {"2D", "B1", 10, "客戶", "01,07,20", 3},
      {"3D", "B1", 2, "客戶", "01,30", 1},    {"4D", "B1", 10, "客戶", "02,30", 1},
      {"5D", "U1", 1, "上組", "01,07,13", 3},
  };
  for (const Bet& b : bets)
    data.bet(QString::fromUtf8(b.serial), QString::fromUtf8(b.customer), period(1), k539, b.page,
             QString::fromUtf8(b.side),
             {"連碰柱碰", "連碰", "資料", QString::fromUtf8(b.numbers), "二星", 1, "二星碰數", b.twoStarCombos});
  auto screen = test::openPrizeCheck(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  ASSERT_EQ(screen.chosenPeriod(), period(1));

  // Created after the screen has opened, so the read made at opening is not counted. The text
  // searched for is the column alias by which the query for the result grid can be told apart.
  StatementRuns reads(m.main(), QByteArrayLiteral("AS \"下注總金額\""));
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  ASSERT_EQ(rec.lastText(), QStringLiteral("對獎已經完成"));
  if (reads.counting()) {
    EXPECT_EQ(reads.runs, 0);
  }
  const QStringList afterRun = gridRows(screen.VSFlexGrid6);
  QStringList keys;
  // Field 0 is the code and field 2 the page. Five bets give four lines, ordered B, U, a, because
  // capital letters come before small ones in code-point order, with page 2 before page 10 as
  // numbers.
  for (const QString& row : afterRun)
    keys << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('/') + row.section(QLatin1Char('|'), 2, 2);
  EXPECT_EQ(keys, (QStringList{"B1/2", "B1/10", "U1/1", "a1/1"}));

  widgets::FlexGrid* periods = screen.VSFlexGrid5;
  // Clicking the period row makes the screen read the stored bets, which gives the figures to
  // compare with those built from the run's own rows.
  QTest::mouseClick(periods->viewport(), Qt::LeftButton, {},
                    periods->visualRect(periods->model().index(1, 2)).center());
  EXPECT_EQ(afterRun, gridRows(screen.VSFlexGrid6));
}

// "顯示全部" and "顯示最後10期" change only how many draws the lists hold: the newest draw stays
// chosen, and the figures shown of it stay without its bets read again.
TEST_P(PrizeCheckProfileScreenTest, TheDisplaySettingKeepsTheChosenDrawsFiguresWithoutReadingThem) {
  test::MaintContext m{GetParam()};
  test::ScreenData data{m.main()};
  for (int i = 1; i <= 12; ++i)
    data.draw(k539, period(i), QStringLiteral("115/01/%1").arg(i, 2, 10, QLatin1Char('0')),
              {"01", "07", "13", "25", "39"});
  data.customer("A", "甲");
  data.customer("B", "乙");
  data.bet("1D", "A", period(12), k539, 1, "客戶", {"下注金額", 100, "二星碰數", 3});
  data.bet("2D", "B", period(12), k539, 2, "上組", {"下注金額", 50, "二星碰數", 1});
  // A bet in the second-newest draw with other figures: if the setting moved the choice away from
  // period 12, the grid would show this one and the comparison would fail.
  data.bet("3D", "A", period(11), k539, 1, "客戶", {"下注金額", 70, "二星碰數", 6});
  // One tab that has its own list of draws and its own figures. The functions pick the grids from
  // a screen passed in, because each case opens a new one.
  struct Case {
    const char* tab;
    int index;
    QByteArray read;  // a part of the statement that reads the figures
    std::function<widgets::FlexGrid*(frm對獎&)> figures;
    std::function<widgets::FlexGrid*(frm對獎&)> periods;
  };
  const std::vector<Case> cases{
      {"兌獎作業", 0, QByteArrayLiteral("AS \"下注總金額\""), [](frm對獎& s) { return s.VSFlexGrid6; },
       [](frm對獎& s) { return s.VSFlexGrid5; }},
      {"匯總查詢", 2, QByteArrayLiteral("ROUND(SUM("), [](frm對獎& s) { return s.VSFlexGrid4; },
       [](frm對獎& s) { return s.DataGrid5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    auto screen = test::openPrizeCheck(m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    auto* tabs = screen.SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.index).center());
    ASSERT_EQ(screen.SSTab1->currentIndex(), c.index);
    // Taken before the setting is touched; both changes below must leave exactly these lines.
    const QStringList shown = gridRows(c.figures(screen));
    ASSERT_FALSE(shown.isEmpty());
    // The screen opens with setting 0, so it goes to 1 first and then back; clicking 0 at once
    // would change nothing.
    for (int setting : {1, 0}) {
      // A new counter for each click, made after the tab has loaded its figures. It is destroyed
      // at the end of the pass, before the next one registers on the same connection.
      StatementRuns reads(m.main(), c.read);
      QTest::mouseClick(screen.Option4[static_cast<size_t>(setting)], Qt::LeftButton);
      ASSERT_TRUE(screen.Option4[static_cast<size_t>(setting)]->isChecked());
      // Twelve draws or the last ten, plus the heading. The period is in column 2 of the first
      // tab's list and in column 0 of the summary tab's.
      EXPECT_EQ(c.periods(screen)->Rows(), setting == 1 ? 13 : 11);
      EXPECT_EQ(c.periods(screen)->TextMatrix(1, c.index == 0 ? 2 : 0), period(12));
      EXPECT_EQ(gridRows(c.figures(screen)), shown);
      if (reads.counting()) {
        EXPECT_EQ(reads.runs, 0) << "setting " << setting;
      }
    }
  }
}

// Runs each TEST_P above once for every profile testProfiles() returns, with the profile's name in
// the test name.
INSTANTIATE_TEST_SUITE_P(Profiles, PrizeCheckProfileScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak
