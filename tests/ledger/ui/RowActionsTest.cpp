// The ledger screen's row commands as the operator meets them: the row clicked is the row
// acted on, in either state of the detail, and a deleted voucher leaves no trace in the balance.
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "ledger/Vouchers.h"
#include "ledger/ui/LedgerScreenFixture.h"
#include "support/Screenshots.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/FlexGrid.h"

namespace tovak::ledger::ui {
namespace {

class RowActionsTest : public LedgerScreenTest {
 protected:
  // A click on the first shown cell of a data row (0 = the first row under the heading).
  void clickGridRow(QTableView* view, int row, int firstRow) {
    int col = 0;
    while (view->isColumnHidden(col)) ++col;
    const QRect r = view->visualRect(view->model()->index(firstRow + row, col));
    ASSERT_TRUE(r.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
  }
  QStringList periodsOf(const QString& code) {
    QStringList out;
    for (const auto& r : rowsOf(code)) out << r.period;
    return out;
  }
};

// Three rows of one party; the operator clicks the first and deletes it. In the edit state the
// grid on show is the editor, and the row chosen there is the one deleted.
TEST_P(RowActionsTest, TheRowClickedIsTheRowDeleted) {
  struct Case {
    const char* name;
    bool editState;
    int clicked;
    QString question;
    QStringList left;
  } cases[] = {
      {"edit state, first row", true, 0, "確定刪除資料,113/05/05 今彩539 100", {"130510", "130515"}},
      {"edit state, middle row", true, 1, "確定刪除資料,113/05/10 今彩539 50", {"130505", "130515"}},
      {"read-only, first row", false, 0, "確定刪除資料,113/05/05 今彩539 100", {"130510", "130515"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\""));
    addLedgerRow({test::J539, "130505", "0001", "甲", "113/05/05", 0, 100, 0, 100});
    addLedgerRow({test::J539, "130510", "0001", "甲", "113/05/10", 100, 50, 0, 150});
    addLedgerRow({test::J539, "130515", "0001", "甲", "113/05/15", 150, 20, 0, 170});
    auto s = open();
    s->show();
    showTab(*s, 2);
    ASSERT_EQ(s->VSFlexGrid8->Rows(), 4);
    if (c.editState) {
      QTest::mouseClick(s->Command12, Qt::LeftButton);
      ASSERT_TRUE(s->detailEditor->isVisible());
      clickGridRow(s->detailEditor, c.clicked, 0);
      test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-edit-state-chosen.png"));
    } else {
      clickGridRow(s->VSFlexGrid8, c.clicked, 1);
    }
    QTest::mouseClick(s->Command11, Qt::LeftButton);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().front().text, c.question);
    EXPECT_EQ(shown().front().caption, QStringLiteral("確認"));
    EXPECT_EQ(periodsOf("0001"), c.left);
    const auto rows = rowsOf("0001");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[1].opening, rows[0].balance);
  }
}

// A receipt dated before every other row of the party, deleted on either tab: the voucher
// goes and the balance is as if it had never been stored.
TEST_P(RowActionsTest, DeletingTheEarliestReceiptUndoesIt) {
  for (const int tab : {1, 2}) {
    SCOPED_TRACE(tab);
    db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\""));
    db::execute(db(), QStringLiteral("DELETE FROM \"收付記錄\""));
    addLedgerRow({test::J539, "130505", "U1", "上組一", "113/05/05", 0, 150908, 0, 150908});
    ASSERT_TRUE(PostReceiptOrPayment(db(), {"113/05/01", "U1", "上組一", true, "1000", "0", ""}, plain,
                                     QDate(2024, 5, 1), "1"));
    ASSERT_EQ(rowsOf("U1").back().opening, 0);  // the receipt is the party's first row
    ASSERT_EQ(rowsOf("U1").front().balance, 149908);
    auto s = open();
    s->show();
    showTab(*s, tab);
    if (tab == 1) {
      ASSERT_EQ(s->VSFlexGrid6->Rows(), 2);
      clickGridRow(s->VSFlexGrid6, 0, 1);
      QTest::mouseClick(s->Command8, Qt::LeftButton);
    } else {
      ASSERT_EQ(s->VSFlexGrid8->Rows(), 3);
      clickGridRow(s->VSFlexGrid8, 0, 1);  // the receipt, first in chain order
      QTest::mouseClick(s->Command11, Qt::LeftButton);
    }
    EXPECT_EQ(count("\"收付記錄\""), 0);
    const auto rows = rowsOf("U1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].opening, 0);
    EXPECT_DOUBLE_EQ(rows[0].balance, 150908);
  }
}

// Two vouchers on the first tab, listed by date: the one the operator clicks is the one deleted.
TEST_P(RowActionsTest, TheVoucherClickedIsTheVoucherDeleted) {
  struct Case {
    int clicked;
    QString left;  // the party whose voucher stays
  } cases[] = {{0, "U2"}, {1, "U1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\""));
    db::execute(db(), QStringLiteral("DELETE FROM \"收付記錄\""));
    ASSERT_TRUE(PostReceiptOrPayment(db(), {"113/05/01", "U1", "上組一", true, "1000", "0", ""}, plain,
                                     QDate(2024, 5, 1), "1"));
    ASSERT_TRUE(
        PostReceiptOrPayment(db(), {"113/05/02", "U2", "上組二", true, "300", "0", ""}, plain, QDate(2024, 5, 2), "1"));
    auto s = open();
    s->show();
    showTab(*s, 1);
    ASSERT_EQ(s->VSFlexGrid6->Rows(), 3);
    clickGridRow(s->VSFlexGrid6, c.clicked, 1);
    QTest::mouseClick(s->Command8, Qt::LeftButton);
    EXPECT_EQ(count("\"收付記錄\""), 1);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT \"客戶代號\" FROM \"收付記錄\""))->toString(), c.left);
    EXPECT_EQ(rowsOf(c.left).size(), 1u);
    EXPECT_TRUE(rowsOf(c.left == QLatin1String("U1") ? QStringLiteral("U2") : QStringLiteral("U1")).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, RowActionsTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger::ui
