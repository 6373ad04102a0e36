// The ledger screen's lists as the operator moves in them with the keyboard: the row an arrow
// key reaches is chosen as a click chooses it, so what the screen shows and what its buttons
// act on is the row highlighted.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "ledger/ui/LedgerScreenFixture.h"
#include "support/OperatorInput.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"

namespace tovak::ledger::ui {
namespace {

class ChosenRowTest : public LedgerScreenTest {};

// Down in the draw list shows the next draw's totals, and 帳款結轉 carries that draw.
TEST_P(ChosenRowTest, TheDrawReachedByAnArrowKeyIsShownAndCarried) {
  addDraw(test::J539, "130105", "113/01/05", 2);
  addDraw(test::J539, "130104", "113/01/04", 2);
  addBet(test::J539, "130105", "客戶", "0001", "甲", 200, 0);
  addBet(test::J539, "130104", "客戶", "0002", "乙", 50, 0);
  auto s = open();
  s->show();
  ASSERT_EQ(s->VSFlexGrid2->TextMatrix(1, 1), QStringLiteral("0001"));
  s->VSFlexGrid1->setFocus();
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
  ASSERT_EQ(s->VSFlexGrid1->TextMatrix(s->VSFlexGrid1->Row(), 1), QStringLiteral("130104"));
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 1), QStringLiteral("0002"));
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("50"));

  QTest::mouseClick(s->Command4, Qt::LeftButton);
  EXPECT_TRUE(rowsOf("0001").empty());
  ASSERT_EQ(rowsOf("0002").size(), 1u);
  EXPECT_EQ(rowsOf("0002")[0].period, QStringLiteral("130104"));
}

// Down in the receipt tab's customer list takes that customer into the code and name boxes.
TEST_P(ChosenRowTest, TheCustomerReachedByAnArrowKeyFillsTheReceipt) {
  addCustomer("0001", "甲");
  addCustomer("0002", "乙");
  auto s = open();
  s->show();
  showTab(*s, 1);
  test::clickRow(s->VSFlexGrid5, 1);
  ASSERT_EQ(s->DataCombo1->currentText(), QStringLiteral("0001"));
  QTest::keyClick(s->VSFlexGrid5, Qt::Key_Down);
  EXPECT_EQ(s->DataCombo1->currentText(), QStringLiteral("0002"));
  EXPECT_EQ(s->DataCombo2->currentText(), QStringLiteral("乙"));
}

// Down in the party list shows the next party's rows, and 列印對帳單 hands on that party with
// the period of its own current row.
TEST_P(ChosenRowTest, ThePartyReachedByAnArrowKeyIsTheOnePrinted) {
  addLedgerRow({test::J539, "130501", "0001", "甲", "113/05/01", 0, 120, 0, 120});
  addLedgerRow({test::J539, "130502", "0002", "乙", "113/05/02", 0, 30, 0, 30});
  auto s = open();
  s->show();
  showTab(*s, 2);
  ASSERT_EQ(s->VSFlexGrid8->TextMatrix(1, 2), QStringLiteral("130501"));
  s->VSFlexGrid7->setFocus();
  QTest::keyClick(s->VSFlexGrid7, Qt::Key_Down);
  ASSERT_EQ(s->VSFlexGrid7->TextMatrix(s->VSFlexGrid7->Row(), 1), QStringLiteral("0002"));
  ASSERT_EQ(s->VSFlexGrid8->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid8->TextMatrix(1, 2), QStringLiteral("130502"));

  QTest::mouseClick(s->Command6, Qt::LeftButton);
  EXPECT_EQ(opened, std::vector<QString>{"prn客戶對帳單"});
  EXPECT_EQ(handed.ReportCustomerCode, QStringLiteral("0002"));
  EXPECT_EQ(handed.ReportPeriod, QStringLiteral("130502"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ChosenRowTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger::ui
