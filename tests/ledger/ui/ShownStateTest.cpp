// What the ledger screen shows after a game switch, a store or a tab shown: the state of the
// choice on show, never left from an earlier one, with its figures whole.
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "ledger/Vouchers.h"
#include "ledger/ui/LedgerScreenFixture.h"
#include "screens/LayoutCheck.h"
#include "support/OperatorInput.h"
#include "support/Screenshots.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"

namespace tovak::ledger::ui {
namespace {

class ShownStateTest : public LedgerScreenTest {
 protected:
  static int dataRows(const widgets::FlexGrid* g) { return g->Rows() - g->FixedRows(); }
  static constexpr int DueColumn = 7;  // 應收應付 in the detail editor
  // As the operator edits a cell of the detail editor: a click on it, the keys, Enter.
  static void typeIntoEditor(widgets::EditableTable& editor, int row, int column, const QString& text) {
    editor.scrollTo(editor.model()->index(row, column));
    test::clickRow(&editor, row, column);
    QTest::keyClick(&editor, Qt::Key_F2);
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, &editor);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();  // the delegate stores the typed value when it is handed back
  }
  // A click on a tab's caption, which the screen may refuse.
  static void showTabNoCheck(frm收付款作業& s, int tab) {
    QTest::mouseClick(s.SSTab1->tabBar(), Qt::LeftButton, {}, s.SSTab1->tabBar()->tabRect(tab).center());
  }
};

// 539 has a draw with totals on show; 大樂透 has none: its lists are empty, not 539's.
TEST_P(ShownStateTest, AGameWithoutDrawsShowsNoTotals) {
  addDraw(test::J539, "130515", "113/05/15", 2);
  addBet(test::J539, "130515", "客戶", "C1", "甲", 300, 100);
  addBet(test::J539, "130515", "上組", "U1", "上甲", 300, 100);
  auto s = open();
  s->show();
  ASSERT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("200"));
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  ASSERT_EQ(dataRows(s->VSFlexGrid4), 2);
  QTest::mouseClick(s->Option1[2], Qt::LeftButton);
  ASSERT_EQ(s->LedgerGame(), GameKind::DaLeTou);
  for (const widgets::FlexGrid* g : {s->VSFlexGrid1, s->VSFlexGrid2, s->VSFlexGrid3, s->VSFlexGrid4})
    EXPECT_EQ(dataRows(g), 0) << g->objectName().toStdString();
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-game-without-draws.png"));
}

// A click on another game or on 離開 while the carry runs waits: the carry ends with its own
// game's lists on show, and the screen stays open.
TEST_P(ShownStateTest, TheGameSwitchAndExitWaitForTheCarry) {
  addDraw(test::J539, "130515", "113/05/15", 2);
  addDraw(test::DLT, "130514", "113/05/14", 1);
  addBet(test::J539, "130515", "客戶", "C1", "甲", 300, 100);
  addBet(test::J539, "130515", "上組", "U1", "上甲", 300, 100);
  auto s = open();
  s->show();
  bool clicked = false;
  QTimer::singleShot(0, s.get(), [&] {
    QTest::mouseClick(s->Option1[2], Qt::LeftButton);
    QTest::mouseClick(s->Command5, Qt::LeftButton);
    QTest::keyClick(s.get(), Qt::Key_Escape);
    clicked = true;
  });
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  ASSERT_TRUE(clicked);  // the clicks came while the carry ran
  EXPECT_EQ(s->LedgerGame(), GameKind::Jin539);
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("130515"));
  EXPECT_EQ(dataRows(s->VSFlexGrid4), 2);
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("200"));
  // Once the carry has ended, both answer again.
  QTest::mouseClick(s->Option1[2], Qt::LeftButton);
  EXPECT_EQ(s->LedgerGame(), GameKind::DaLeTou);
  QTest::mouseClick(s->Command5, Qt::LeftButton);
  EXPECT_FALSE(s->isVisible());
}

// "顯示 N 筆" with N = 2 and three older vouchers: the list reloaded after a store holds every
// voucher, the one just stored current.
TEST_P(ShownStateTest, TheStoredReceiptIsInTheListAfterTheStore) {
  addCustomer("02", "乙");
  for (const char* date : {"113/05/01", "113/05/02", "113/05/03"})
    ASSERT_TRUE(PostReceiptOrPayment(db(), {date, "02", "乙", true, "10", "0", ""}, plain, QDate(2024, 5, 3), "1"));
  auto s = open();
  s->show();
  showTab(*s, 1);
  s->Text2->clear();
  QTest::keyClicks(s->Text2, "2");
  QTest::mouseClick(s->Option3[1], Qt::LeftButton);
  ASSERT_EQ(s->VSFlexGrid6->Rows(), 3);
  s->DataCombo1->lineEdit()->clear();
  QTest::keyClicks(s->DataCombo1->lineEdit(), "02");
  s->Text4->clear();
  QTest::keyClicks(s->Text4, "100");
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  ASSERT_EQ(s->VSFlexGrid6->Rows(), 5);
  EXPECT_EQ(s->VSFlexGrid6->Row(), 4);
  EXPECT_EQ(s->VSFlexGrid6->TextMatrix(4, 3), QStringLiteral("113/05/16"));
  EXPECT_EQ(s->VSFlexGrid6->TextMatrix(4, 10), QStringLiteral("100"));
}

// Two parties share a name: the tab shows the first party's rows, by its code.
TEST_P(ShownStateTest, TheTabShowsTheFirstPartyByCode) {
  addLedgerRow({test::J539, "130510", "0001", "甲", "113/05/10", 0, 100, 0, 100});
  addLedgerRow({test::J539, "130511", "0002", "甲", "113/05/11", 0, 7, 0, 7});
  auto s = open();
  s->show();
  showTab(*s, 2);
  ASSERT_EQ(s->VSFlexGrid7->TextMatrix(s->VSFlexGrid7->Row(), 1), QStringLiteral("0001"));
  ASSERT_EQ(s->VSFlexGrid8->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid8->TextMatrix(1, 2), QStringLiteral("130510"));
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-party-tab.png"));
}

// The total box: Val(amount) + Val(allowance) as plain decimal text.
TEST_P(ShownStateTest, TheTotalBoxShowsPlainDecimals) {
  struct Case {
    const char* amount;
    const char* allowance;
    QString total;
  } cases[] = {{"0", "0.5", "0.5"}, {"150", "0.5", "150.5"}, {"100", "20", "120"}};
  auto s = open();
  s->show();
  showTab(*s, 1);
  for (const Case& c : cases) {
    s->Text4->clear();
    QTest::keyClicks(s->Text4, c.amount);
    s->Text5->clear();
    QTest::keyClicks(s->Text5, c.allowance);
    EXPECT_EQ(s->Text6->text(), c.total) << c.amount << "+" << c.allowance;
  }
}

// Large amounts due on the first tab show whole in their columns.
TEST_P(ShownStateTest, FiguresOnTheFirstTabShowWhole) {
  addDraw(test::J539, "130515", "113/05/15", 3);
  addBet(test::J539, "130515", "客戶", "C004", "陳五", 1681234.5, 0);
  addBet(test::J539, "130515", "客戶", "C005", "林六", 0, 81365.25);
  addBet(test::J539, "130515", "上組", "U001", "上甲", 0, 560361.6);
  auto s = open();
  s->show();
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  ASSERT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), QStringLiteral("1,681,234.5"));
  ASSERT_EQ(s->VSFlexGrid3->TextMatrix(1, 3), QStringLiteral("560,361.6"));
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("ledger-tab0-figures.png"));
  // Each figure inside its list's window, in a cell as wide as its text.
  struct Figures {
    const widgets::FlexGrid* grid;
    std::vector<int> columns;
  } lists[] = {{s->VSFlexGrid1, {5, 6, 7}}, {s->VSFlexGrid2, {3}}, {s->VSFlexGrid3, {3}}, {s->VSFlexGrid4, {3}}};
  for (const Figures& l : lists) {
    const QFontMetrics metrics(l.grid->font());
    for (int r = 1; r < l.grid->Rows(); ++r)
      for (int c : l.columns) {
        const QString text = l.grid->TextMatrix(r, c);
        const QRect cell = l.grid->visualRect(l.grid->QTableView::model()->index(r, c));
        EXPECT_TRUE(l.grid->viewport()->rect().contains(cell))
            << l.grid->objectName().toStdString() << " " << text.toStdString();
        EXPECT_GE(cell.width(), metrics.horizontalAdvance(text) + 2 * widgets::FlexGrid::CellTextInset)
            << l.grid->objectName().toStdString() << " " << text.toStdString();
      }
  }
  const QStringList findings = test::layoutFindings(s.get(), QStringLiteral("收付款作業"));
  EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

// 手動修改 with 應收應付 of the first row typed as 999: choosing another party, showing another
// tab or 離開 asks first. No keeps the edit on show, its party and tab with it; yes drops it,
// and nothing of it is stored.
TEST_P(ShownStateTest, MovingOnFromLedgerEditsAsksFirst) {
  struct Case {
    const char* name;
    std::function<void(frm收付款作業&)> moveOn;
    std::function<bool(frm收付款作業&)> movedOn;
  } cases[] = {
      {"another party", [](frm收付款作業& s) { test::clickRow(s.VSFlexGrid7, 2); },
       [](frm收付款作業& s) { return s.VSFlexGrid8->TextMatrix(1, 3) == QStringLiteral("乙"); }},
      {"another tab", [this](frm收付款作業& s) { showTabNoCheck(s, 0); },
       [](frm收付款作業& s) { return s.SSTab1->currentIndex() == 0; }},
      {"離開", [](frm收付款作業& s) { QTest::mouseClick(s.Command5, Qt::LeftButton); },
       [](frm收付款作業& s) { return !s.isVisible(); }},
  };
  addLedgerRow({test::J539, "130501", "0001", "甲", "113/05/01", 0, 120, 0, 120});
  addLedgerRow({test::J539, "130502", "0002", "乙", "113/05/02", 0, 30, 0, 30});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = open();
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    showTab(*s, 2);
    QTest::mouseClick(s->Command12, Qt::LeftButton);
    ASSERT_TRUE(s->detailEditor->isVisible());
    typeIntoEditor(*s->detailEditor, 0, DueColumn, QStringLiteral("999"));
    ASSERT_EQ(s->detailEditor->rows()->value(0, QStringLiteral("應收應付")).toString(), QStringLiteral("999"));

    rec->answerYes = false;
    c.moveOn(*s);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「確定修改」存入,確定放棄這些修改?"));
    EXPECT_FALSE(c.movedOn(*s));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->SSTab1->currentIndex(), 2);
    EXPECT_EQ(s->VSFlexGrid7->TextMatrix(s->VSFlexGrid7->Row(), 1), QStringLiteral("0001"));
    EXPECT_TRUE(s->detailEditor->isVisible());
    EXPECT_EQ(s->Command12->text(), QStringLiteral("確定修改"));
    EXPECT_EQ(s->detailEditor->rows()->value(0, QStringLiteral("應收應付")).toString(), QStringLiteral("999"));

    rec->answerYes = true;
    c.moveOn(*s);
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_TRUE(c.movedOn(*s));
    EXPECT_EQ(s->Command12->text(), QStringLiteral("手動修改"));
    EXPECT_EQ(rowsOf("0001")[0].due, 120);
  }
}

// 手動修改 and 確定修改 in turn, with tabs shown between: the caption always names the next
// step, and the detail is editable exactly while it reads 確定修改.
TEST_P(ShownStateTest, TheEditButtonsCaptionFollowsTheEditState) {
  addLedgerRow({test::J539, "130501", "0001", "甲", "113/05/01", 0, 120, 0, 120});
  auto s = open();
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
  showTab(*s, 2);
  const auto toggle = [&s] { QTest::mouseClick(s->Command12, Qt::LeftButton); };
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* caption;
    bool editable;
  };
  const Step steps[] = {
      {"first click", toggle, "確定修改", true},
      {"second click, nothing typed", toggle, "手動修改", false},
      {"third click", toggle, "確定修改", true},
      {"another tab and back", [&] { showTab(*s, 1), showTab(*s, 2); }, "手動修改", false},
      {"a click after the tabs", toggle, "確定修改", true},
      {"a due typed, then stored",
       [&] { typeIntoEditor(*s->detailEditor, 0, DueColumn, QStringLiteral("125")), toggle(); }, "手動修改", false},
      {"a click after storing", toggle, "確定修改", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(s->Command12->text(), QString::fromUtf8(step.caption));
    EXPECT_EQ(s->detailEditor->isVisible(), step.editable);
    EXPECT_EQ(s->VSFlexGrid8->isVisible(), !step.editable);
  }
  EXPECT_EQ(rowsOf("0001")[0].due, 125);
  EXPECT_TRUE(shown().empty());
}

// A row deleted or a due stored by hand: the party list's sums and count are the stored ones
// at once, as the detail's are.
TEST_P(ShownStateTest, ThePartyListShowsTheStoredSumsAfterEachCommand) {
  addLedgerRow({test::J539, "130505", "0001", "甲", "113/05/05", 0, 100, 0, 100});
  addLedgerRow({test::J539, "130510", "0001", "甲", "113/05/10", 100, 50, 0, 150});
  addLedgerRow({test::J539, "130515", "0001", "甲", "113/05/15", 150, 20, 0, 170});
  auto s = open();
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
  showTab(*s, 2);
  const auto listed = [&s] {
    const int r = s->VSFlexGrid7->Row();
    return QStringList{s->VSFlexGrid7->TextMatrix(r, 1), s->VSFlexGrid7->TextMatrix(r, 3),
                       s->VSFlexGrid7->TextMatrix(r, 5)};
  };
  ASSERT_EQ(listed(), (QStringList{"0001", "170", "3"}));

  QTest::mouseClick(s->Command12, Qt::LeftButton);
  test::clickRow(s->detailEditor, 0, DueColumn);
  rec->answerYes = true;
  QTest::mouseClick(s->Command11, Qt::LeftButton);
  ASSERT_EQ(rowsOf("0001").size(), 2u);
  EXPECT_EQ(s->VSFlexGrid8->Rows(), 3);
  EXPECT_EQ(listed(), (QStringList{"0001", "70", "2"}));

  QTest::mouseClick(s->Command12, Qt::LeftButton);
  typeIntoEditor(*s->detailEditor, 0, DueColumn, QStringLiteral("5"));
  QTest::mouseClick(s->Command12, Qt::LeftButton);
  ASSERT_EQ(s->Command12->text(), QStringLiteral("手動修改"));
  EXPECT_EQ(listed(), (QStringList{"0001", "25", "2"}));
}

// The last row of a party deleted: the party leaves the list, and the detail shows the party
// the list then stands on, not the one deleted.
TEST_P(ShownStateTest, APartyWhoseLastRowIsDeletedLeavesTheList) {
  addLedgerRow({test::J539, "130505", "0001", "甲", "113/05/05", 0, 100, 0, 100});
  addLedgerRow({test::J539, "130505", "0002", "乙", "113/05/05", 0, 30, 0, 30});
  auto s = open();
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
  showTab(*s, 2);
  test::clickRow(s->VSFlexGrid7, 2);
  ASSERT_EQ(s->VSFlexGrid8->TextMatrix(1, 3), QStringLiteral("乙"));
  test::clickRow(s->VSFlexGrid8, 1);
  rec->answerYes = true;
  QTest::mouseClick(s->Command11, Qt::LeftButton);
  ASSERT_TRUE(rowsOf("0002").empty());
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(s->VSFlexGrid7->Row(), 1), QStringLiteral("0001"));
  ASSERT_EQ(s->VSFlexGrid8->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid8->TextMatrix(1, 3), QStringLiteral("甲"));
}

// Each button of the screen has its own access letter (the layout check tells a shared one):
// Alt+P prints the collections summary and Alt+D deletes the chosen ledger row, on the tab
// where both stand.
TEST_P(ShownStateTest, EachButtonHasItsOwnAccessLetter) {
  addLedgerRow({test::J539, "130505", "0001", "甲", "113/05/05", 0, 100, 0, 100});
  auto s = open();
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
  showTab(*s, 2);
  // An access key clicks its button a moment later, as the button shows itself pressed.
  QTest::keyClick(s.get(), Qt::Key_P, Qt::AltModifier);
  QTest::qWait(300);
  EXPECT_EQ(opened, std::vector<QString>{"prn收款總表"});
  rec->answerYes = false;
  QTest::keyClick(s.get(), Qt::Key_D, Qt::AltModifier);
  QTest::qWait(300);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("確定刪除資料,113/05/05 今彩539 100"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShownStateTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger::ui
