// How the query tab's grids show what they hold: long bet texts whole, amounts in their
// formats and places, names whole and legible.
#include <QTabWidget>
#include <QTreeWidget>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "OpenPrizeCheck.h"
#include "prizecheck/ui/frm對獎.h"
#include "ScreenFixture.h"
#include "support/AppContextFixture.h"
#include "support/GridText.h"
#include "support/Screenshots.h"
#include "widgets/FlexGrid.h"

namespace tovak {
namespace {

using prizecheck::ui::frm對獎;
using widgets::FlexGrid;

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString k539 = QStringLiteral("今彩539");

class QuerySheetLookTest : public ::testing::Test {
 protected:
  test::MaintContext m{db::Profile::Embedded};
  test::ScreenData data{m.main()};
};

// A long bet text shows whole in the 下注查詢 sheet: its row is as tall as its drawn lines.
TEST_F(QuerySheetLookTest, LongBetTextsShowWholeInTheQuerySheet) {
  QStringList twenty, all;
  for (int n = 1; n <= 49; ++n) (n <= 20 ? twenty : all) << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  all = twenty + all;
  data.draw(k539, QStringLiteral("115002"), QStringLiteral("115/01/02"), {"06", "07", "08", "09", "10"});
  data.customer(QStringLiteral("A"), u8("甲"));
  data.bet("1D", "A", QStringLiteral("115002"), k539, 1, u8("客戶"),
           {"資料", twenty.join(QLatin1Char(',')), "連碰柱碰", u8("連碰"), "下注金額", 10});
  data.bet("2D", "A", QStringLiteral("115002"), k539, 1, u8("客戶"),
           {"資料", all.join(QLatin1Char(',')), "連碰柱碰", u8("連碰"), "下注金額", 10});
  auto screen = test::openPrizeCheck(m);
  screen.show();
  screen.SSTab1->setCurrentIndex(1);
  FlexGrid* sheet = screen.VSFlexGrid2;
  ASSERT_EQ(sheet->Rows(), 3);
  const int twoLines = sheet->cellPicture(1, 3).height();
  const int fourLines = sheet->cellPicture(2, 3).height();
  EXPECT_GE(fourLines, 2 * twoLines - 2);  // 59 characters on two lines, 147 on four
  for (int r = 1; r <= 2; ++r) EXPECT_GE(sheet->rowHeight(r), sheet->cellPicture(r, 3).height()) << "row " << r;
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_query_long_bets.png"));
}

// The page list shows its amounts grouped: stake and win "#,###" in the whole-amount profile,
// "#,###.##" otherwise, and the balance "#,###.##" in both.
TEST_F(QuerySheetLookTest, PageListShowsItsAmountsInTheirFormats) {
  struct Case {
    const char* what;
    QString amountFormat;
    QStringList shown;  // 下注金額, 中獎金額, 應收應付
  };
  const Case cases[] = {
      {"whole amounts", QStringLiteral("0"), {"1,235", "", "1,234.5"}},
      {"fine amounts", QStringLiteral("0.00"), {"1,234.5", "0", "1,234.5"}},
  };
  data.draw(k539, QStringLiteral("115002"), QStringLiteral("115/01/02"), {"06", "07", "08", "09", "10"});
  data.customer(QStringLiteral("A"), u8("甲"));
  data.bet("1D", "A", QStringLiteral("115002"), k539, 1, u8("客戶"),
           {"資料", QStringLiteral("21,22"), "連碰柱碰", u8("連碰"), "下注金額", 1234.5, "中獎金額", 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.ctx.login.Formats.AmountFormat = c.amountFormat;
    auto screen = test::openPrizeCheck(m);
    screen.show();
    screen.SSTab1->setCurrentIndex(1);
    ASSERT_EQ(screen.VSFlexGrid8->Rows(), 2);
    for (int col = 2; col <= 4; ++col)
      EXPECT_EQ(screen.VSFlexGrid8->TextMatrix(1, col), c.shown[col - 2]) << "column " << col;
  }
}

// The sheet's stake and win (columns 8 and 9) are figures: drawn at the right of their cells.
TEST_F(QuerySheetLookTest, SheetAmountsStandAtTheRightOfTheirCells) {
  data.draw(k539, QStringLiteral("115002"), QStringLiteral("115/01/02"), {"06", "07", "08", "09", "10"});
  data.customer(QStringLiteral("A"), u8("甲"));
  data.bet("1D", "A", QStringLiteral("115002"), k539, 1, u8("客戶"),
           {"資料", QStringLiteral("06,07"), "連碰柱碰", u8("連碰"), "二星", 1, "二星碰數", 1, "下注金額", 8,
            "二星中獎", 1, "中獎金額", 9});
  auto screen = test::openPrizeCheck(m);
  screen.resize(1200, 800);
  screen.show();
  screen.SSTab1->setCurrentIndex(1);
  FlexGrid* sheet = screen.VSFlexGrid2;
  ASSERT_EQ(sheet->Rows(), 2);
  const QImage shot = sheet->viewport()->grab().toImage();
  for (int col : {8, 9}) {
    ASSERT_FALSE(sheet->TextMatrix(1, col).isEmpty()) << col;
    const QRect cell = sheet->visualRect(sheet->model().index(1, col)).adjusted(1, 1, -2, -2);
    int left = cell.right();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (qGray(shot.pixel(x, y)) < 100) left = std::min(left, x);
    EXPECT_GT(left, cell.center().x()) << "column " << col;
  }
}

// Shown as the screen opens, without scrolling: every column of the results grid to its
// 應收應付, the row of take percentages under its headings, and the three columns of the
// summary tab's period list.
TEST_F(QuerySheetLookTest, ResultsTakePercentagesAndSummaryPeriodsShowWhole) {
  data.draw(k539, QStringLiteral("115002"), QStringLiteral("115/01/02"), {"06", "07", "08", "09", "10"});
  data.periodRow(k539, QStringLiteral("115002"));
  data.customer(QStringLiteral("A"), u8("甲"));
  data.bet("1D", "A", QStringLiteral("115002"), k539, 1, u8("客戶"), {"下注金額", 1234.5});
  auto screen = test::openPrizeCheck(m);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  FlexGrid* results = screen.VSFlexGrid6;
  ASSERT_EQ(results->TextMatrix(0, 15), u8("應收應付"));
  EXPECT_LE(results->columnViewportPosition(15) + results->columnWidth(15), results->viewport()->width());
  // The customers are read on tab 下注查詢; a click on a result row shows its percentages.
  screen.SSTab1->setCurrentIndex(1);
  screen.SSTab1->setCurrentIndex(0);
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                    results->visualRect(results->model().index(1, 2)).center());
  QTreeWidget* takes = screen.ListView1;
  ASSERT_EQ(takes->topLevelItemCount(), 1);
  const QRect row = takes->visualItemRect(takes->topLevelItem(0));
  EXPECT_GE(row.top(), 0);
  EXPECT_LE(row.bottom(), takes->viewport()->height() - 1);
  EXPECT_GE(row.height(), takes->fontMetrics().height());
  // No scroll bar takes the room of the one row: all nine kinds stand side by side.
  EXPECT_FALSE(takes->horizontalScrollBar()->isVisible());
  EXPECT_LE(takes->header()->sectionViewportPosition(8) + takes->fontMetrics().horizontalAdvance(u8("天三")),
            takes->viewport()->width());
  screen.SSTab1->setCurrentIndex(2);
  FlexGrid* periods = screen.DataGrid5;
  ASSERT_EQ(periods->TextMatrix(0, 2), u8("單量"));
  EXPECT_LE(periods->columnViewportPosition(2) + periods->columnWidth(2), periods->viewport()->width());
  for (int c = 0; c < 3; ++c)
    EXPECT_LE(periods->fontMetrics().horizontalAdvance(periods->TextMatrix(1, c)) + 4, periods->columnWidth(c)) << c;
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_summary_periods.png"));
}

// A long party name shows whole in the summary grid: on more lines in a taller row.
TEST_F(QuerySheetLookTest, LongNamesShowWholeInTheSummaryGrid) {
  const QString name = u8("甲乙丙丁戊己庚辛壬癸子丑");
  data.draw(k539, QStringLiteral("115002"), QStringLiteral("115/01/02"), {"06", "07", "08", "09", "10"});
  data.periodRow(k539, QStringLiteral("115002"));
  data.insert("下注資料", {"編號", "客戶編號", "客戶姓名", "期別", "種類", "頁碼", "上下組", "二星碰數"},
              {QStringLiteral("1D"), QStringLiteral("A"), name, QStringLiteral("115002"), k539, 1, u8("客戶"), 1});
  auto screen = test::openPrizeCheck(m);
  screen.show();
  screen.SSTab1->setCurrentIndex(2);
  FlexGrid* g = screen.VSFlexGrid4;
  ASSERT_EQ(g->Rows(), 2);
  ASSERT_EQ(g->TextMatrix(1, 2), name);
  const QRect cell = g->visualRect(g->model().index(1, 2));
  const int room = cell.width() - 2 * FlexGrid::CellTextInset;
  const QFont shown = FlexGrid::shownFont(g->font(), name, room, false, g->wrapsCells());
  const QRect need =
      QFontMetrics(shown).boundingRect(QRect(0, 0, room, 1 << 20), g->wrapsCells() ? Qt::TextWrapAnywhere : 0, name);
  EXPECT_LE(need.width(), room);
  EXPECT_LE(need.height(), cell.height());
  EXPECT_GE(shown.pointSizeF(), 7);  // legible, not shrunk to a few points
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_summary_long_name.png"));
}

// The 下注查詢 customer list shows names of 13, 30 and 50 characters whole at a readable face, on
// taller rows, after the period is chosen with a click.
TEST_F(QuerySheetLookTest, CustomerListShowsLongNamesWhole) {
  const QStringList names{
      u8("臺北市信義區忠孝東路王大明"), u8("新北市板橋區文化路二段一百八十二巷十二弄七號三樓之一美玲小姐站"),
      u8("臺中市西屯區臺灣大道三段一百九十九巷二十一弄五號十二樓之三陳志明先生代收轉交王小姐收款第二分站東區站")};
  data.draw(k539, QStringLiteral("115002"), QStringLiteral("115/01/02"), {"06", "07", "08", "09", "10"});
  for (int i = 0; i < names.size(); ++i) {
    const QString code = QStringLiteral("A%1").arg(i);
    data.customer(code, names[i]);
    data.bet(QStringLiteral("%1D").arg(i + 1), code, QStringLiteral("115002"), k539, 1, u8("客戶"),
             {"資料", QStringLiteral("21,22"), "連碰柱碰", u8("連碰"), "下注金額", 10});
  }
  auto screen = test::openPrizeCheck(m);
  screen.show();
  screen.SSTab1->setCurrentIndex(1);
  FlexGrid* draws = screen.VSFlexGrid7;
  ASSERT_GE(draws->Rows(), 2);
  QTest::mouseClick(draws->viewport(), Qt::LeftButton, {}, draws->visualRect(draws->model().index(1, 1)).center());
  FlexGrid* list = screen.VSFlexGrid11;
  ASSERT_EQ(list->Rows(), int(names.size()) + 1);
  for (int row = 1; row < list->Rows(); ++row) {
    SCOPED_TRACE(row);
    list->scrollTo(list->model().index(row, 2), QAbstractItemView::PositionAtTop);
    const test::ColumnText drawn = test::drawnInColumn(*list, 2);
    EXPECT_TRUE(drawn.text.contains(list->TextMatrix(row, 2))) << drawn.text.toStdString();
    EXPECT_GE(drawn.smallestPoints, 7.0);
  }
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("prizecheck_query_long_names.png"));
}

}  // namespace
}  // namespace tovak
