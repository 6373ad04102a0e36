#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "ledger/LedgerFixture.h"
#include "ledger/Vouchers.h"
#include "ledger/ui/LedgerGrids.h"
#include "ledger/ui/LedgerScreenFixture.h"
#include "ledger/ui/frm收付款作業.h"
#include "support/FailedReads.h"
#include "support/OperatorInput.h"
#include "support/Screenshots.h"
#include "support/GridText.h"
#include "support/SecondConnection.h"
#include "widgets/CalendarPicker.h"
#include "widgets/DataCombo.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"

namespace tovak::ledger::ui {
namespace {

TEST_P(LedgerScreenTest, OpensOnNewestDrawWithItsTotals) {
  addDraw(test::J539, "121229", "112/12/29", 3);
  addDraw(test::J539, "130105", "113/01/05", 2);
  addDraw(test::DLT, "130107", "113/01/07", 1);
  db::execute(db(), QStringLiteral("UPDATE \"應收應付\" SET \"下_應收應付\" = -12.5 WHERE \"期別\" = '130105'"));
  addBet(test::J539, "130105", "客戶", "C1", "客一", 300, 100);
  addBet(test::J539, "130105", "上組", "U1", "上一", 300, 100);
  auto s = open();
  EXPECT_EQ(s->SSTab1->currentIndex(), 0);
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("130105"));
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(2, 1), QStringLiteral("121229"));
  EXPECT_EQ(s->VSFlexGrid1->cellForeColor(1, 7), Red);
  EXPECT_NE(s->VSFlexGrid1->cellForeColor(2, 7), Red);
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("200"));
  EXPECT_EQ(s->VSFlexGrid3->TextMatrix(1, 3), QStringLiteral("-200"));
  EXPECT_EQ(s->VSFlexGrid3->cellForeColor(1, 3), Red);
  EXPECT_EQ(s->VSFlexGrid4->Rows(), 1);  // nothing posted yet

  s->Command4->click();
  ASSERT_EQ(s->VSFlexGrid4->Rows(), 3);
  EXPECT_EQ(s->VSFlexGrid4->TextMatrix(1, 1), QStringLiteral("C1"));
  EXPECT_EQ(s->VSFlexGrid4->TextMatrix(2, 3), QStringLiteral("-200"));
  EXPECT_TRUE(shown().empty());

  s->Option1[2]->click();  // 大樂透: its draw only
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("130107"));
}

// Periods and dates show at the list's own face; names of 13, 30 and 50 characters show whole
// at 7 points at least, wrapped onto taller rows, and 原編號 at the list's face: on tab 0's
// draw list and party lists, after a post, and on tab 2.
TEST_P(LedgerScreenTest, ListsShowPeriodsAtTheirFaceAndNamesWhole) {
  const QStringList names = addLongNamedBets();
  auto s = open();
  s->show();
  using test::drawnInColumn;
  const auto face = [](const widgets::FlexGrid& g) { return test::gridPoints(g); };
  for (int col : {1, 2}) {
    const test::ColumnText drawn = drawnInColumn(*s->VSFlexGrid1, col);
    EXPECT_TRUE(drawn.text.contains(col == 1 ? QStringLiteral("130105") : QStringLiteral("113/01/05")));
    EXPECT_GE(drawn.smallestPoints, face(*s->VSFlexGrid1) - 0.01) << col;
  }
  // Every other column's texts whole at the list's face: 8-digit figures neither cut nor shrunk.
  const auto expectFiguresWhole = [&](widgets::FlexGrid& g, int nameCol) {
    for (int c = 1; c < g.Cols(); ++c) {
      if (g.isColumnHidden(c) || c == nameCol) continue;
      const test::ColumnText drawn = drawnInColumn(g, c);
      EXPECT_FALSE(drawn.text.contains(QStringLiteral("✂"))) << g.TextMatrix(0, c).toStdString();
      EXPECT_GE(drawn.smallestPoints, face(g) - 0.01) << g.TextMatrix(0, c).toStdString();
    }
  };
  expectFiguresWhole(*s->VSFlexGrid1, -1);
  const auto expectNamesWhole = [&](widgets::FlexGrid& g, int nameCol, int codeCol, const char* what) {
    SCOPED_TRACE(what);
    const test::ColumnText drawn = drawnInColumn(g, nameCol);
    for (const QString& n : names) EXPECT_TRUE(drawn.text.contains(n)) << drawn.text.toStdString();
    EXPECT_GE(drawn.smallestPoints, 7.0);
    const test::ColumnText codes = drawnInColumn(g, codeCol);
    EXPECT_TRUE(codes.text.contains(QStringLiteral("C2"))) << codes.text.toStdString();
    EXPECT_GE(codes.smallestPoints, face(g) - 0.01);
    expectFiguresWhole(g, nameCol);
  };
  expectNamesWhole(*s->VSFlexGrid2, 2, 1, "客戶應收應付");
  s->Command4->click();
  ASSERT_EQ(s->VSFlexGrid4->Rows(), 4);
  expectNamesWhole(*s->VSFlexGrid4, 2, 1, "posted");
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-tab0-long-names.png"));
  showTab(*s, 2);
  expectNamesWhole(*s->VSFlexGrid7, 2, 1, "帳款(按客戶)");
  // The longest party's rows, chosen as the operator does: its name whole in 原客戶.
  int row = 1;
  while (row < s->VSFlexGrid7->Rows() && s->VSFlexGrid7->TextMatrix(row, 1) != QStringLiteral("C2")) ++row;
  ASSERT_LT(row, s->VSFlexGrid7->Rows());
  QTest::mouseClick(s->Option4[1], Qt::LeftButton);  // 顯示全部: the draw lies months back
  test::clickRow(s->VSFlexGrid7, row);
  ASSERT_GE(s->VSFlexGrid8->Rows(), 2);
  const test::ColumnText detail = drawnInColumn(*s->VSFlexGrid8, 3);
  EXPECT_TRUE(detail.text.contains(names[2])) << detail.text.toStdString();
  EXPECT_GE(detail.smallestPoints, 7.0);
  expectFiguresWhole(*s->VSFlexGrid8, 3);
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-tab2-long-names.png"));
  showTab(*s, 1);
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-tab1-long-names.png"));
}

// A list with two name columns: a row is as tall as the longer of its names wrapped in its
// column, whichever column holds it.
TEST(LedgerGridsTest, OneFitCoversEveryNameColumn) {
  const QString longName = QStringLiteral("新北市板橋區文化路二段一百八十二巷十二弄七號三樓之一美玲小姐");
  struct Case {
    QString first, second;
  } cases[] = {{longName, QStringLiteral("甲")}, {QStringLiteral("甲"), longName}};
  for (const Case& c : cases) {
    widgets::FlexGrid g;
    g.resize(240, 300);
    g.setCols(4);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setTextMatrix(0, 1, QStringLiteral("姓名"));
    g.setTextMatrix(0, 2, QStringLiteral("原客戶"));
    g.setTextMatrix(0, 3, QStringLiteral("累計"));
    g.setTextMatrix(1, 1, c.first);
    g.setTextMatrix(1, 2, c.second);
    g.setTextMatrix(1, 3, QStringLiteral("-35,802,467"));
    fitColumns(g, {1, 2});
    const QFontMetrics fm(g.font());
    for (int col : {1, 2}) {
      const int room = g.columnWidth(col) - 1 - 2 * widgets::FlexGrid::CellTextInset;
      const int need = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWrapAnywhere, g.TextMatrix(1, col)).height();
      EXPECT_GE(g.rowHeight(1), need) << col;
    }
  }
}

// Where a list has room, every heading shows whole at the list's own face: none is drawn
// smaller to fit the column's figures. On tab 0's four lists, after a post, and on tabs 1 and 2,
// with long names and 8-digit figures.
TEST_P(LedgerScreenTest, HeadingsShowWholeAtTheListsFace) {
  addLongNamedBets();
  auto s = open();
  s->show();
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  ASSERT_EQ(s->VSFlexGrid4->Rows(), 4);
  const auto expectHeadingsWhole = [](widgets::FlexGrid& g, const char* what) {
    SCOPED_TRACE(what);
    for (int c = g.FixedCols(); c < g.Cols(); ++c) {
      if (g.isColumnHidden(c) || g.TextMatrix(0, c).isEmpty()) continue;
      const test::ColumnText drawn = test::drawnInHeading(g, c);
      EXPECT_EQ(drawn.text, g.TextMatrix(0, c).remove(QLatin1Char('\n'))) << c;
      EXPECT_GE(drawn.smallestPoints, test::gridPoints(g) - 0.01) << g.TextMatrix(0, c).toStdString();
    }
  };
  const struct {
    int tab;
    widgets::FlexGrid* grid;
    const char* what;
  } lists[] = {{0, s->VSFlexGrid1, "期別"},         {0, s->VSFlexGrid2, "客戶應收應付"},
               {0, s->VSFlexGrid3, "上組應收應付"}, {0, s->VSFlexGrid4, "posted"},
               {1, s->VSFlexGrid5, "客戶"},         {1, s->VSFlexGrid6, "收付記錄"},
               {2, s->VSFlexGrid7, "帳款(按客戶)"}, {2, s->VSFlexGrid8, "帳款明細"}};
  for (const auto& l : lists) {
    if (s->SSTab1->currentIndex() != l.tab) showTab(*s, l.tab);
    expectHeadingsWhole(*l.grid, l.what);
    test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-tab%1-headings.png").arg(l.tab));
  }
}

// A book whose draw totals run to nine digits leaves the draw list no room: its headings wider
// than their figures are drawn smaller, never under the grid's smallest heading face, and every
// column, figures whole, stays inside the list.
TEST_P(LedgerScreenTest, ADrawListWithoutRoomDrawsItsHeadingsSmaller) {
  addDraw(test::J539, "130105", "113/01/05", 3);
  ASSERT_TRUE(db::execute(db(), QStringLiteral("UPDATE \"應收應付\" SET \"星期\" = '五', \"下單量\" = 3, "
                                               "\"下_下注金額\" = 370370340, \"下_中獎金額\" = -123456789.5, "
                                               "\"下_應收應付\" = -246913569.5")));
  auto s = open();
  s->show();
  widgets::FlexGrid& g = *s->VSFlexGrid1;
  int used = 0;
  for (int c = 0; c < g.Cols(); ++c) {
    if (g.isColumnHidden(c)) continue;
    used += g.columnWidth(c);
    if (c < g.FixedCols()) continue;
    EXPECT_FALSE(test::drawnInColumn(g, c).text.contains(QStringLiteral("✂"))) << c;
    const test::ColumnText heading = test::drawnInHeading(g, c);
    EXPECT_EQ(heading.text, g.TextMatrix(0, c)) << c;
    EXPECT_GE(heading.smallestPoints, widgets::FlexGrid::HeadingMinPoints - 0.01) << c;
  }
  EXPECT_LE(used, g.viewport()->width());
  EXPECT_LT(test::drawnInHeading(g, 3).smallestPoints, test::gridPoints(g));
}

// The four draws of one day carried in the game switch's order, clicked as the operator
// does: the party's rows stand chained in chain order, a later receipt included, and the last
// 累計 is the whole sum, with no recompute.
TEST_P(LedgerScreenTest, CarryingInTheSwitchOrderLeavesEveryBalanceRight) {
  const char* games[] = {"今彩539", "天天樂", "大樂透", "六合彩"};
  const double stakes[] = {300, 40, 5000, 70000};
  for (int i = 0; i < 4; ++i) {
    addDraw(games[i], "130515", "113/05/15", 1);
    addBet(games[i], "130515", "客戶", "C004", "陳五", stakes[i], 0);
  }
  addLedgerRow({"收款", "", "C004", "陳五", "113/05/16", 0, 0, -500, -500});
  auto s = open();
  s->show();
  for (int i = 0; i < 4; ++i) {
    QTest::mouseClick(s->Option1[i], Qt::LeftButton);
    ASSERT_EQ(s->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("130515"));
    QTest::mouseClick(s->Command4, Qt::LeftButton);
  }
  // Chain order: 今彩539, 六合彩, 大樂透, 天天樂 (code points), then the receipt of the next day.
  const std::vector<test::LedgerRow> rows = rowsOf("C004");
  ASSERT_EQ(rows.size(), 5u);
  struct Expect {
    int row;  // in 序號 order: the receipt first, then the carries in the order clicked
    double opening, balance;
  } chain[] = {{1, 0, 300}, {4, 300, 70300}, {3, 70300, 75300}, {2, 75300, 75340}, {0, 75340, 74840}};
  for (const Expect& e : chain) {
    EXPECT_DOUBLE_EQ(rows[size_t(e.row)].opening, e.opening) << rows[size_t(e.row)].game.toStdString();
    EXPECT_DOUBLE_EQ(rows[size_t(e.row)].balance, e.balance) << rows[size_t(e.row)].game.toStdString();
  }
}

// The navigator moves the draw without reloading its totals; the carrying pass posts the
// totals of the draw it stands on, never the ones on show.
TEST_P(LedgerScreenTest, NavigatorMovesTheDrawAndPostingLoadsItsTotals) {
  addDraw(test::J539, "130105", "113/01/05", 2);
  addDraw(test::J539, "130104", "113/01/04", 2);
  addBet(test::J539, "130105", "客戶", "C1", "客一", 300, 0);
  addBet(test::J539, "130104", "客戶", "C2", "客二", 50, 0);
  auto s = open();
  auto* bar = s->VSFlexGrid1->parentWidget()->findChild<widgets::RecordNavigator*>();
  ASSERT_NE(bar, nullptr);
  bar->moveNext();
  EXPECT_EQ(s->VSFlexGrid1->Row(), 2);
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 1), QStringLiteral("C1"));  // not reloaded
  s->Command4->click();
  EXPECT_TRUE(rowsOf("C1").empty());
  ASSERT_EQ(rowsOf("C2").size(), 1u);
  EXPECT_EQ(rowsOf("C2")[0].period, QStringLiteral("130104"));
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 1), QStringLiteral("C2"));
  bar->moveFirst();
  EXPECT_EQ(s->VSFlexGrid1->Row(), 1);  // the heading row is no record
}

TEST_P(LedgerScreenTest, VoucherTabWithItsWindowNumberAndColours) {
  addCustomer("01", "甲");
  addCustomer("02", "乙");
  auto s = open();
  s->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(s->Text1->text(), QStringLiteral("113/05/16"));
  EXPECT_EQ(s->Label1->text(), QStringLiteral("113/04/16~113/05/16"));
  EXPECT_EQ(s->Text3->text(), QStringLiteral("2405161") + "0001");
  EXPECT_EQ(s->VSFlexGrid5->Rows(), 3);

  // Typing a code fills the name; a total of 0 is refused.
  s->DataCombo1->setEditText("0");
  EXPECT_TRUE(s->DataCombo2->currentText().isEmpty());
  s->DataCombo1->setEditText("02");
  EXPECT_EQ(s->DataCombo2->currentText(), QStringLiteral("乙"));
  s->Command2->click();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("資料錯誤!"));
  EXPECT_EQ(shown()[0].caption, QStringLiteral("訊息"));
  EXPECT_EQ(shown()[0].icon, widgets::Icon::Stop);

  s->Text4->setText("100");
  s->Text5->setText("20");
  EXPECT_EQ(s->Text6->text(), QStringLiteral("120"));
  s->Command2->click();
  // 金額 from Text4, 折讓 from Text5, each in its own column.
  auto voucher = db::exec(db(), QStringLiteral("SELECT \"金額\", \"折讓\", \"總金額\" FROM \"收付記錄\" "
                                               "WHERE \"客戶代號\" = '02'"));
  ASSERT_TRUE(voucher.ok() && voucher->next());
  EXPECT_DOUBLE_EQ(voucher->value(0).toDouble(), 100);
  EXPECT_DOUBLE_EQ(voucher->value(1).toDouble(), 20);
  EXPECT_DOUBLE_EQ(voucher->value(2).toDouble(), 120);
  EXPECT_EQ(s->Text4->text(), QStringLiteral("0"));
  EXPECT_EQ(s->Text6->text(), QStringLiteral("0"));
  EXPECT_EQ(s->Text3->text(), QStringLiteral("2405161") + "0002");
  s->Option2[1]->setChecked(true);
  s->Text4->setText("30");
  s->Command2->click();
  EXPECT_EQ(rowsOf("02")[0].balance, -90);  // 付款 sorts before 收款 on the same day

  s->SSTab1->setCurrentIndex(0);
  s->SSTab1->setCurrentIndex(1);  // the showing colours the vouchers
  ASSERT_EQ(s->VSFlexGrid6->Rows(), 3);
  EXPECT_EQ(s->VSFlexGrid6->cellBackColor(1, 2), QColor(192, 255, 192));
  EXPECT_EQ(s->VSFlexGrid6->cellBackColor(2, 2), QColor(255, 192, 255));
  EXPECT_EQ(s->VSFlexGrid6->Row(), 2);

  // Enter on a code no customer has.
  s->DataCombo1->setEditText("99");
  QTest::keyClick(s->DataCombo1->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(shown().back().text, QStringLiteral("無此客戶編號!"));
  EXPECT_EQ(s->DataCombo2->currentText(), QStringLiteral("乙"));

  // A limit that is no positive whole number keeps the list.
  s->Option3[1]->setChecked(true);
  s->Text2->setText("x");
  s->Option3[1]->click();
  EXPECT_EQ(s->VSFlexGrid6->Rows(), 3);
}

// An amount typed with an exponent is no number: 確認 says so in words, names the box, and
// stores nothing (never a voucher of 1); what was typed stays for mending.
TEST_P(LedgerScreenTest, AnExponentInAnAmountBoxIsRefusedInWords) {
  addCustomer("02", "乙");
  auto s = open();
  s->show();
  s->SSTab1->setCurrentIndex(1);
  s->DataCombo1->setEditText("02");
  ASSERT_EQ(s->DataCombo2->currentText(), QStringLiteral("乙"));
  const struct {
    QLineEdit* box;
    const char* typed;
    QString field;
  } cases[] = {{s->Text4, "1e308", QStringLiteral("「金額」")}, {s->Text5, "1e309", QStringLiteral("「折讓」")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    rec->shown.clear();
    for (QLineEdit* box : {s->Text4, s->Text5}) box->setText(QStringLiteral("0"));
    c.box->selectAll();
    QTest::keyClicks(c.box, c.typed);
    QTest::mouseClick(s->Command2, Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.contains(c.field)) << shown()[0].text.toStdString();
    EXPECT_EQ(count("\"收付記錄\""), 0);
    EXPECT_EQ(c.box->text(), QString::fromLatin1(c.typed));
  }
}

TEST_P(LedgerScreenTest, PartyTabChoosesTheLowestCodeAndColours) {
  addLedgerRow({test::J539, "130501", "0003", "丙", "113/05/01", 0, 5, 0, 5});
  addLedgerRow({test::J539, "130501", "0001", "甲", "113/05/01", 0, 120, 0, 120});
  addLedgerRow({"收款", "", "0001", "甲", "113/05/02", 120, 0, -170, -50});
  addLedgerRow({test::J539, "130301", "0001", "甲", "113/03/01", 0, 0, 0, 0});  // outside the window
  auto s = open();
  s->SSTab1->setCurrentIndex(2);
  EXPECT_EQ(s->Label6->text(), QStringLiteral("113/04/16~113/05/16"));
  EXPECT_EQ(s->Text7->text(), QStringLiteral("113/05/16"));
  EXPECT_EQ(s->VSFlexGrid7->Row(), 1);
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(1, 1), QStringLiteral("0001"));
  ASSERT_EQ(s->VSFlexGrid8->Rows(), 3);
  EXPECT_EQ(s->VSFlexGrid8->Row(), 2);
  EXPECT_EQ(s->VSFlexGrid8->cellForeColor(2, 10), Red);   // 累計 -50
  EXPECT_EQ(s->VSFlexGrid8->cellForeColor(1, 10), Blue);  // 120
  EXPECT_EQ(s->VSFlexGrid8->cellForeColor(1, 9), Blue);   // 0

  s->Option4[1]->setChecked(true);
  s->OnLedgerPartyChosen(1);
  EXPECT_EQ(s->VSFlexGrid8->Rows(), 4);

  // The statement gets the party, the current row's period and page 1.
  s->Command6->click();
  EXPECT_EQ(opened, std::vector<QString>{"prn客戶對帳單"});
  EXPECT_TRUE(handed.ReportPresetFlag);
  EXPECT_EQ(handed.ReportCustomerCode, QStringLiteral("0001"));
  EXPECT_EQ(handed.ReportPeriod, QString());  // the last row is the receipt
  EXPECT_EQ(handed.ReportPageNumber, 1);
  s->Command9->click();
  EXPECT_EQ(opened.back(), QStringLiteral("prn收款總表"));
  EXPECT_EQ(handed.ReportLedgerDate, QStringLiteral("113/05/16"));

  // Recompute: every party rechained, then "計算完成!".
  s->Command13->click();
  EXPECT_EQ(shown().back().text, QStringLiteral("計算完成!"));
  EXPECT_EQ(shown().back().icon, widgets::Icon::Information);
  EXPECT_EQ(rowsOf("0001")[1].balance, -50);
}

TEST_P(LedgerScreenTest, StatementDoesNothingOnAnEmptyDetail) {
  addLedgerRow({test::J539, "130101", "0001", "甲", "113/01/01", 0, 1, 0, 1});  // old row
  auto s = open();
  s->SSTab1->setCurrentIndex(2);
  EXPECT_EQ(s->VSFlexGrid8->Rows(), 1);
  s->Command6->click();
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(handed.ReportPresetFlag);
}

// The calendar opened on tab 1, then tab 2 shown: the pick goes into Text7.
TEST_P(LedgerScreenTest, CalendarPickGoesToTheTabShown) {
  auto s = open();
  s->SSTab1->setCurrentIndex(1);
  s->Command3->click();
  s->SSTab1->setCurrentIndex(2);
  s->Text7->clear();
  const auto& hits = s->calendar->state().CalendarHitTable;
  const int today = s->calendar->state().CalendarLastIndex + 1;
  s->calendar->PAD_MouseMove(hits[today].x1, hits[today].y1);
  s->calendar->PAD_Click();
  EXPECT_EQ(s->Text7->text(), QStringLiteral("113/05/16"));
  EXPECT_EQ(s->Text1->text(), QStringLiteral("113/05/16"));  // from the showing only
  s->Command9->click();
  EXPECT_EQ(handed.ReportLedgerDate, QStringLiteral("113/05/16"));
}

TEST_P(LedgerScreenTest, ManualEditStoresWithoutRechain) {
  addLedgerRow({test::J539, "130501", "0001", "甲", "113/05/01", 0, 120, 0, 120});
  addLedgerRow({test::J539, "130502", "0001", "甲", "113/05/02", 120, 10, 0, 130});
  auto s = open();
  s->SSTab1->setCurrentIndex(2);
  s->Command12->click();
  EXPECT_EQ(s->Command12->text(), QStringLiteral("確定修改"));
  s->detailEditor->rows()->setValue(0, "應收應付", "abc");
  s->Command12->click();  // refused: nothing stored, still editing
  EXPECT_EQ(s->Command12->text(), QStringLiteral("確定修改"));
  EXPECT_EQ(rowsOf("0001")[0].due, 120);
  s->detailEditor->rows()->setValue(0, "應收應付", "0");
  s->Command12->click();
  EXPECT_EQ(s->Command12->text(), QStringLiteral("手動修改"));
  EXPECT_EQ(rowsOf("0001")[0].due, 0);
  EXPECT_EQ(rowsOf("0001")[1].balance, 130);  // no rechain
}

// A game whose draws cannot be read is told in words, once, and the game shown keeps its draws
// and their totals.
TEST_P(LedgerScreenTest, AGameThatCannotBeReadKeepsTheGameShown) {
  addDraw(test::J539, "130105", "113/01/05", 2);
  addDraw(test::DLT, "130107", "113/01/07", 1);
  addBet(test::J539, "130105", "客戶", "C1", "客一", 300, 100);
  auto s = open();
  s->show();
  ASSERT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("200"));
  test::expectFailedReadTold(db(), "應收應付", *rec,
                             [&] { QTest::mouseClick(s->Option1[2], Qt::LeftButton); });  // 大樂透
  EXPECT_TRUE(s->Option1[0]->isChecked());
  EXPECT_FALSE(s->Option1[2]->isChecked());
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("130105"));
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("200"));
  QTest::mouseClick(s->Option1[2], Qt::LeftButton);
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("130107"));
}

// The number on show is the next free one when the tab opens; another station may take it
// before this one stores. After storing, the screen shows the number the voucher was stored
// under: its row is the voucher list's current row, and a number other than the one shown
// is told.
// A receipt number that cannot be read is told in words and the number shown stays; the tab
// reads it again at its next showing.
TEST_P(LedgerScreenTest, AReceiptNumberThatCannotBeReadKeepsTheNumberShown) {
  addCustomer("02", "乙");
  auto s = open();
  s->show();
  showTab(*s, 1);
  ASSERT_EQ(s->Text3->text(), QStringLiteral("24051610001"));
  ASSERT_TRUE(PostReceiptOrPayment(db(), VoucherInput{"113/05/16", "02", "乙", true, "5", "0", ""}, AmountFormats{},
                                   QDate(2024, 5, 16), QStringLiteral("1")));
  showTab(*s, 0);
  test::expectFailedReadTold(db(), "收付記錄", *rec, [&] { showTab(*s, 1); });
  EXPECT_EQ(s->Text3->text(), QStringLiteral("24051610001"));
  showTab(*s, 0);
  showTab(*s, 1);
  EXPECT_EQ(s->Text3->text(), QStringLiteral("24051610002"));
}

// Customers that cannot be read at the opening, and again when the voucher tab is shown, are
// told once each in words; once they read, the code look-up fills the name.
TEST_P(LedgerScreenTest, CustomersThatCannotBeReadAreToldAndReadAgain) {
  addCustomer("02", "乙");
  open();  // the test database goes to the screens' context
  QWidget host;
  widgets::MessageRecorder told(&host);
  std::unique_ptr<frm收付款作業> s;
  test::expectFailedReadTold(db(), "客戶資料", told,
                             [&] { s = std::make_unique<frm收付款作業>(*ctx.main, ctx.login, reports, &host); });
  s->setClock([] { return QDateTime(QDate(2024, 5, 16), QTime(10, 0)); });
  host.show();
  test::expectFailedReadTold(db(), "客戶資料", told, [&] { showTab(*s, 1); });
  showTab(*s, 0);
  const size_t before = told.shown.size();
  showTab(*s, 1);
  QTest::keyClicks(s->DataCombo1->lineEdit(), "02");
  EXPECT_EQ(s->DataCombo2->currentText(), QStringLiteral("乙"));
  EXPECT_EQ(told.shown.size(), before) << told.lastText().toStdString();
}

TEST_P(LedgerScreenTest, AfterStoringTheScreenShowsTheStoredReceiptNumber) {
  struct Case {
    const char* name;
    bool otherStationFirst;
    QString stored;
    QString told;  // empty: no message
  };
  const Case cases[] = {
      {"number as shown", false, "24051610001", ""},
      {"taken meanwhile", true, "24051610002", "收款單號:24051610002"},
  };
  addCustomer("02", "乙");
  auto other = test::openAnotherConnection(*t);
  ASSERT_TRUE(other.ok()) << other.error().message.toStdString();
  auto s = open();
  s->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::execute(db(), QStringLiteral("DELETE FROM \"收付記錄\""));
    db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\""));
    s->SSTab1->setCurrentIndex(0);
    QTest::mouseClick(s->SSTab1->tabBar(), Qt::LeftButton, {}, s->SSTab1->tabBar()->tabRect(1).center());
    ASSERT_EQ(s->Text3->text(), QStringLiteral("24051610001"));
    if (c.otherStationFirst) {
      VoucherInput in{"113/05/16", "02", "乙", true, "5", "0", ""};
      ASSERT_TRUE(PostReceiptOrPayment(**other, in, AmountFormats{}, QDate(2024, 5, 16), QStringLiteral("2")));
    }
    const size_t before = shown().size();
    s->DataCombo1->lineEdit()->clear();
    QTest::keyClicks(s->DataCombo1->lineEdit(), "02");
    s->Text4->clear();
    QTest::keyClicks(s->Text4, "100");
    QTest::mouseClick(s->Command2, Qt::LeftButton);
    auto stored = db::scalar(db(), QStringLiteral("SELECT \"收款單號\" FROM \"收付記錄\" WHERE \"總金額\" = 100"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toString(), c.stored);
    ASSERT_GE(s->VSFlexGrid6->Row(), 1);
    EXPECT_EQ(s->VSFlexGrid6->TextMatrix(s->VSFlexGrid6->Row(), 2), c.stored);
    test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-stored-%1.png").arg(c.otherStationFirst ? 2 : 1));
    if (c.told.isEmpty()) {
      EXPECT_EQ(shown().size(), before);
    } else {
      ASSERT_EQ(shown().size(), before + 1);
      EXPECT_EQ(shown().back().text, c.told);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, LedgerScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger::ui
