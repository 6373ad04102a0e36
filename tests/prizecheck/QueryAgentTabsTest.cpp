// Tabs "下注查詢" and "代理" of the prize check screen on a fixture database: the query
// chain down to the sheet, the sheet's tooltip, and the agent margins with their sheet.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "OpenPrizeCheck.h"
#include "prizecheck/ui/frm對獎.h"
#include "ScreenFixture.h"
#include "support/AppContextFixture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/FlexGrid.h"

namespace tovak {
namespace {

using prizecheck::ui::frm對獎;
using widgets::FlexGrid;

// Decodes narrow literals as UTF-8, so the compiler has to keep the Chinese text in UTF-8 for
// these strings to match the screen's.
QString u8(const char* s) { return QString::fromUtf8(s); }
const QString k539 = QStringLiteral("今彩539");
const QString kDate = QStringLiteral("115/01/02");

// Holds a database and its seeding helpers for all three tests. GoogleTest builds a new instance
// for each test, so rows and the serial counter start afresh. Each test seeds first and opens the
// screen afterwards, then checks what the tabs loaded.
class QueryAgentTabsTest : public ::testing::Test {
 protected:
  // Has to stay above data, which is built from m.main(): members are initialised in declaration
  // order.
  test::MaintContext m{db::Profile::Embedded};
  test::ScreenData data{m.main()};
  int serial = 0;

  // Stores one bet under the next serial, so the first of a test gets 260102100001D. The extra
  // list alternates column name and value and is appended after 時間; an odd number of entries would
  // shift the pairs.
  void bet(const char* customer, const QString& period, int page, const QVariantList& extra) {
    data.bet(QStringLiteral("26010210%1D").arg(++serial, 4, 10, QLatin1Char('0')), u8(customer), period, k539, page,
             u8("客戶"), QVariantList{"時間", kDate} + extra);
  }
  // Draw 05 12 23 34 38 (pairs 52 23 34 48) of 115102 and an older draw without bets.
  void queryFixture() {
    data.draw(k539, QStringLiteral("115101"), QStringLiteral("115/01/01"), {"01", "02", "03", "04", "05"});
    data.draw(k539, QStringLiteral("115102"), kDate, {"05", "12", "23", "34", "38"});
    data.customer(QStringLiteral("A"), u8("甲"));
    data.customer(QStringLiteral("U"), u8("乙"), u8("上組"));
    // The figures are stored as given, so they have to agree among themselves. 05,07,12 makes 3
    // pairs, at 2 each 6 combinations; only 05 with 12 is drawn, hence 2 winning. The win of 3150
    // is 2650 plus 500.
    bet("A", QStringLiteral("115102"), 1, {"連碰柱碰", u8("連碰"), "資料",     QStringLiteral("05,07,12"),
                                           "二星",     2,          "二星碰數", 6,
                                           "二星中獎", 2,          "二星金額", 2650.0,
                                           "台三金額", 500.0,      "下注金額", 120,
                                           "中獎金額", 3150,       "下注時間", QStringLiteral("10:15:00"),
                                           "上組姓名", u8("甲"),   "後頁碼",   3});
    bet("A", QStringLiteral("115102"), 1,
        {"連碰柱碰", u8("連碰"), "資料", QStringLiteral("01,02"), "二星", 1, "二星碰數", 1, "下注金額", 1});
    // 52 is the first pair of the draw, from the last digits of 05 and 12. Page 3 leaves a gap
    // after page 1, so a grid row number cannot pass for a page number.
    bet("A", QStringLiteral("115102"), 3,
        {"連碰柱碰", u8("台號"), "資料", QStringLiteral("52"), "台號", 10, "台號碰數", 10, "台號中獎", 10, "下注金額",
         10});
    // Stored without a win amount, which is what gives this customer a negative result later.
    bet("U", QStringLiteral("115102"), 2,
        {"連碰柱碰", u8("特尾"), "資料", QStringLiteral("234"), "台三", 2, "台三碰數", 2, "下注金額", 4});
  }
};

TEST_F(QueryAgentTabsTest, PeriodCustomerPageSummaryAndSheet) {
  queryFixture();
  // Declared before the screen because the opener writes to it by reference and so needs it to
  // live at least as long.
  ReportParameters handed;  // what 列印下注明細 hands its statement
  prizecheck::ui::StatementOpeners detail;
  detail[prizecheck::Statement::CustomerDetail] = [&](QWidget*, ReportParameters r) { handed = r; };
  auto screen = test::openPrizeCheck(m, detail);
  // Switching the tab has to run the whole chain by itself, as no handler is called before the
  // checks below. Rows() counts the heading, so 3 rows mean two customers.
  screen.SSTab1->setCurrentIndex(1);  // the newest period, its first customer and page
  EXPECT_EQ(screen.VSFlexGrid11->Rows(), 3);
  EXPECT_EQ(screen.VSFlexGrid11->TextMatrix(1, 1), QStringLiteral("A"));
  EXPECT_EQ(screen.VSFlexGrid11->cellBackColor(2, 1), QColor(255, 0, 0));  // 上組
  EXPECT_EQ(screen.VSFlexGrid11->cellBackColor(1, 1), QColor(192, 255, 255));
  EXPECT_EQ(screen.VSFlexGrid11->cellBackColor(1, 3), QColor(0, 255, 0));
  EXPECT_TRUE(screen.VSFlexGrid7->isColumnHidden(12));
  ASSERT_EQ(screen.VSFlexGrid8->Rows(), 3);
  EXPECT_EQ(screen.VSFlexGrid8->TextMatrix(1, 1), QStringLiteral("01"));
  EXPECT_EQ(screen.VSFlexGrid8->TextMatrix(2, 1), QStringLiteral("03"));
  // Stakes of the two bets on page 1: 120 + 1.
  EXPECT_EQ(screen.VSFlexGrid8->TextMatrix(1, 2), QStringLiteral("121"));
  EXPECT_EQ(screen.VSFlexGrid9->TextMatrix(1, 2), QStringLiteral("7"));       // page 1: 6 + 1 combinations
  // The customer's total stake adds page 3 to page 1: 120 + 1 + 10 = 131, shown here with one
  // decimal.
  EXPECT_EQ(screen.VSFlexGrid10->TextMatrix(5, 2), QStringLiteral("131.0"));  // both pages
  EXPECT_EQ(screen.VSFlexGrid9->cellBackColor(5, 2), QColor(0, 255, 0));
  EXPECT_EQ(screen.VSFlexGrid10->cellBackColor(5, 2), QColor(255, 255, 0));
  ASSERT_EQ(screen.VSFlexGrid2->Rows(), 3);
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 4), u8("2(6)\r\n2"));
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 9), QStringLiteral("3,150"));
  // The second bet has no win stored, and the cell stays blank instead of showing 0.
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(2, 9), QString());
  EXPECT_FALSE(screen.VSFlexGrid2->cellPicture(1, 3).isNull());

  // Page 03: the 台號 row with its pair boxed.
  screen.VSFlexGrid8->setRowCol(2, 1);
  // Works from the grid's current row, so setRowCol has to come first. Row 2 is page 03.
  screen.OnQueryPageChosen();
  ASSERT_EQ(screen.VSFlexGrid2->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 7), u8("10(10)\r\n10\r\n"));
  EXPECT_EQ(screen.VSFlexGrid9->TextMatrix(1, 7), QStringLiteral("10"));
  EXPECT_EQ(screen.VSFlexGrid8->TextMatrix(1, 3), QStringLiteral("3,150"));  // formatted once, from its value
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_query_sheet.png"));

  // The upper level: its own first page.
  screen.VSFlexGrid11->setRowCol(2, 1);
  // Reloads the pages for U and also draws the first one, since the sheet is checked below without
  // a call to OnQueryPageChosen.
  screen.OnQueryCustomerChosen();
  ASSERT_EQ(screen.VSFlexGrid8->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid8->TextMatrix(1, 1), QStringLiteral("02"));
  // Win minus stake: 0 - 4 = -4, in red.
  EXPECT_EQ(screen.VSFlexGrid8->TextMatrix(1, 4), QStringLiteral("-4"));
  EXPECT_EQ(screen.VSFlexGrid8->cellForeColor(1, 4), QColor(255, 0, 0));
  ASSERT_EQ(screen.VSFlexGrid2->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 2), u8("特尾"));
  screen.Command6->click();
  EXPECT_EQ(handed.ReportCustomerCode, QStringLiteral("U"));
  EXPECT_EQ(handed.ReportPageNumber, 2);  // its page shown

  // A period without customers empties everything below it.
  screen.VSFlexGrid7->setRowCol(2, 2);
  // Row 2 is the older draw 115101, as the newest period comes first. One remaining row in each
  // grid is its heading, so nothing of U's may be left over.
  screen.OnQueryPeriodChosen();
  EXPECT_EQ(screen.VSFlexGrid11->Rows(), 1);
  EXPECT_EQ(screen.VSFlexGrid8->Rows(), 1);
  EXPECT_EQ(screen.VSFlexGrid9->Rows(), 1);
  EXPECT_EQ(screen.VSFlexGrid10->Rows(), 1);
  EXPECT_EQ(screen.VSFlexGrid2->Rows(), 1);
}

TEST_F(QueryAgentTabsTest, TooltipOverTheRowUnderTheMouse) {
  queryFixture();
  auto screen = test::openPrizeCheck(m);
  screen.resize(1200, 800);
  screen.SSTab1->setCurrentIndex(1);
  ASSERT_EQ(screen.VSFlexGrid2->Rows(), 3);
  // Sends a mouse move to the centre of a cell and returns the tooltip it leaves. visualRect gives
  // viewport coordinates, so the event goes to the viewport and not to the grid. sendEvent returns
  // only after handling, so the text can be read at once.
  auto moveTo = [&](int row) {
    const QRect cell = screen.VSFlexGrid2->visualRect(screen.VSFlexGrid2->model().index(row, 1));
    QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()),
                     QPointF(screen.VSFlexGrid2->viewport()->mapToGlobal(cell.center())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(screen.VSFlexGrid2->viewport(), &move);
    return screen.VSFlexGrid2->toolTip();
  };
  // 頁碼 comes from the stored 後頁碼 3, not from the bet's own page 1, and 台三金額 appears as 特尾. Row 1
  // goes first so that the next two moves also prove an old tooltip is cleared.
  EXPECT_EQ(moveTo(1), u8("10:15:00上組姓名:甲頁碼:3二星=2650特尾=500合計=3150"));
  EXPECT_EQ(moveTo(2), QString());  // no win
  EXPECT_EQ(moveTo(0), QString());  // the heading row
}

TEST_F(QueryAgentTabsTest, AgentClickComputesMarginsSelectsTheFirstPageAndDrawsIt) {
  // The last digits 3, 3, 3, 8, 9 make the pairs 33, 33, 38 and 89, so 33 comes up twice.
  data.draw(k539, QStringLiteral("115102"), kDate, {"03", "13", "23", "38", "09"});
  data.periodRow(k539, QStringLiteral("115102"), 0, kDate);
  data.insert("台號設定", {"同號", "對對"}, {2, 2});
  // The agent's 二星A of 70 against the customer's 75 leaves a margin of 5 per combination.
  data.insert("客戶資料", {"編號", "姓名", "類型", "二星A"}, {QStringLiteral("G1"), u8("總代"), u8("代理"), 70});
  data.insert("客戶資料", {"編號", "姓名", "類型", "二星A"}, {QStringLiteral("G2"), u8("空代"), u8("代理"), 70});
  // 歸屬代理 holds the agent's name 總代, not the code G1. No customer names 空代, so G2 ends with a
  // margin of 0.
  data.insert("客戶資料", {"編號", "姓名", "類型", "歸屬代理", "二星A"},
              {QStringLiteral("C1"), u8("丙"), u8("客戶"), u8("總代"), 75});
  bet("C1", QStringLiteral("115102"), 1,
      {"連碰柱碰", u8("台號"), "資料", QStringLiteral("33,38"), "台號", 10, "台號碰數", 20, "台號中獎", 20, "下注金額",
       20, "中獎金額", 36.9871});
  bet("C1", QStringLiteral("115102"), 1,
      {"連碰柱碰", u8("連碰"), "資料", QStringLiteral("03,13,40"), "二星", 2, "二星碰數", 6, "二星中獎", 2, "二星降碰",
       2, "碰漲備註", QStringLiteral("12,0,0,6,0,0"), "下注金額", 12});
  bet("C1", QStringLiteral("115102"), 2,
      {"連碰柱碰", u8("連碰"), "資料", QStringLiteral("01,02"), "二星", 1, "二星碰數", 4});
  auto screen = test::openPrizeCheck(m);
  // Pins the date to the draw's day, 115/01/02 being 2026-01-02, before the tab is opened. The
  // result then doesn't depend on the real clock.
  screen.today = [] { return QDate(2026, 1, 2); };
  screen.SSTab1->setCurrentIndex(3);
  ASSERT_EQ(screen.VSFlexGrid12->Rows(), 2);
  screen.VSFlexGrid12->setRowCol(1, 1);
  screen.OnAgentDrawChosen();
  EXPECT_EQ(screen.AgentDrawGame, k539);
  ASSERT_EQ(screen.ListView10->topLevelItemCount(), 2);
  // (75 - 70) x (6 + 4) = 50 over both pages. The 20 combinations of 台號 add nothing, as neither
  // party has a price for them here.
  EXPECT_EQ(screen.ListView10->topLevelItem(0)->text(2), QStringLiteral("50"));  // 5 x (20 + 6 + 4)... of 二星
  EXPECT_EQ(screen.ListView10->topLevelItem(1)->text(2), QStringLiteral("0"));
  // The last agent has no customers: no pages, no sheet.
  EXPECT_EQ(screen.ListView11->topLevelItemCount(), 0);
  EXPECT_EQ(screen.VSFlexGrid1->Rows(), 1);

  screen.ListView10->setCurrentItem(screen.ListView10->topLevelItem(0));
  // Called directly after the item is made current, which also selects it. The handler fills the
  // page list, selects its first page and draws that page's sheet.
  screen.ListView10_Click();
  ASSERT_EQ(screen.ListView11->topLevelItemCount(), 2);
  // Page 1 only: stakes 20 + 12 = 32, and in the next column the margin 5 x 6 = 30.
  EXPECT_EQ(screen.ListView11->topLevelItem(0)->text(3), QStringLiteral("32"));
  EXPECT_EQ(screen.ListView11->topLevelItem(0)->text(4), QStringLiteral("30"));
  EXPECT_TRUE(screen.ListView11->topLevelItem(0)->isSelected());
  ASSERT_EQ(screen.VSFlexGrid1->Rows(), 3);
  EXPECT_EQ(screen.VSFlexGrid1->cellBackColor(1, 7), QColor(255, 255, 0));  // 33 twice at 同號 2
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 9), QStringLiteral("37"));    // 36.987, shown whole
  // The ↓2 comes from 二星降碰; the stored 碰漲備註 leaves no trace in the cell.
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(2, 4), u8("2(6)\r\n2↓2"));       // no rise mark on this tab
  EXPECT_EQ(screen.VSFlexGrid1->cellBackColor(2, 4), QColor(128, 255, 255));
  EXPECT_FALSE(screen.VSFlexGrid1->cellPicture(1, 3).isNull());
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_agent_sheet.png"));

  screen.ListView11->setCurrentItem(screen.ListView11->topLevelItem(1));
  // Draws the page selected in ListView11, here page 2 with its single bet.
  screen.RenderAgentBetSheetHits();
  ASSERT_EQ(screen.VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("01,02"));

  // A click that selects no agent changes nothing.
  screen.ListView10->clearSelection();
  // clearSelection leaves the current item in place, so the handler has to go by the selection.
  // The sheet must keep the 2 rows of page 2; drawing the first page again would give 3.
  screen.ListView10_Click();
  EXPECT_EQ(screen.ListView11->topLevelItemCount(), 2);
  EXPECT_EQ(screen.VSFlexGrid1->Rows(), 2);
  // No page chosen: no sheet.
  screen.ListView11->clearSelection();
  // Unlike the agent click, a missing page selection clears the sheet down to its heading.
  screen.RenderAgentBetSheetHits();
  EXPECT_EQ(screen.VSFlexGrid1->Rows(), 1);
}

}  // namespace
}  // namespace tovak
