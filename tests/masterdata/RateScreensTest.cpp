#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "support/AppContextFixture.h"
#include "masterdata/RateScratch.h"
#include "masterdata/TableNumbers.h"
#include "masterdata/TaiNumberTables.h"
#include "masterdata/TaiThreeTables.h"
#include "masterdata/OpenRateScreen.h"
#include "masterdata/ui/FRM台三賠率表.h"
#include "masterdata/ui/FRM台號賠率表.h"
#include "masterdata/ui/NumberedRateScreen.h"
#include "support/OperatorInput.h"
#include "support/QtWarnings.h"
#include "support/Screenshots.h"
#include "support/SecondConnection.h"
#include "support/TestDb.h"
#include "db/Query.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"
#include "widgets/PdfTools.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tovak {
namespace {
using namespace masterdata::ui;
using test::countRows;
using test::value;

void run(db::Database& db, const QString& sql, const QVariantList& v = {}) {
  auto s = db::execute(db, sql, v);
  ASSERT_TRUE(s) << s.error().message.toStdString();
}

// The two ways the operator chooses the next table of a rate screen's list.
template <class Screen>
struct ListMove {
  const char* name;
  void (*move)(Screen&);
};
template <class Screen>
std::vector<ListMove<Screen>> listMoves() {
  return {{"a click on the second table", [](Screen& s) { test::clickRow(s.VSFlexGrid2, 2); }},
          {"the down key", [](Screen& s) { QTest::keyClick(s.VSFlexGrid2, Qt::Key_Down); }}};
}

// With edits pending on the first table, moves the list twice: answering no (the list stays on
// the first table; afterNo checks the edits) and then yes (afterYes checks the table shown).
template <class Screen>
void moveAnsweringNoThenYes(Screen& screen, widgets::MessageRecorder& rec, const ListMove<Screen>& m,
                            const std::function<void()>& afterNo, const std::function<void()>& afterYes) {
  SCOPED_TRACE(m.name);
  rec.answerYes = false;
  m.move(screen);
  QCoreApplication::processEvents();  // the list goes back once the click or key is done
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_EQ(screen.VSFlexGrid2->currentIndex().row(), 1);
  afterNo();
  rec.answerYes = true;
  m.move(screen);
  QCoreApplication::processEvents();
  EXPECT_EQ(rec.shown.size(), 2u);
  EXPECT_EQ(screen.VSFlexGrid2->currentIndex().row(), 2);
  afterYes();
}

// As the operator starts typing a rate: a click on the cell, then the keys (the first one opens
// the cell's editor); gives the editor, which has the rest of the keys.
QWidget* startTyping(widgets::FlexGrid* grid, int row, int col, const QString& keys) {
  grid->scrollTo(grid->model().index(row, col));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model().index(row, col)).center());
  QTest::keyClicks(grid, keys.left(1));
  QWidget* editor = QApplication::focusWidget();
  if (editor != grid) QTest::keyClicks(editor, keys.mid(1));
  return editor;
}

class NumberedScreenTest : public ::testing::Test {
 protected:
  test::MaintContext m{db::Profile::Embedded};
  qint64 sets(const QString& game) {
    return countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"賠倍率表\" WHERE \"種類\" = ?"), {game});
  }
};

TEST_F(NumberedScreenTest, AddNumbersAfterTheLargestSet) {
  run(m.main(), QStringLiteral("INSERT INTO \"賠倍率表\" (\"編號\", \"種類\") VALUES (5, '今彩539'), (2, '今彩539')"));
  run(m.main(), QStringLiteral("DELETE FROM \"賠倍率表\" WHERE \"種類\" = '天天樂'"));
  FRM賠率設定 screen(m.main());
  widgets::MessageRecorder rec(&screen);
  EXPECT_EQ(screen.Text1->text(), QStringLiteral("1"));  // the first set is current
  screen.Command1->click();
  EXPECT_EQ(screen.Text1->text(), QStringLiteral("6"));
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("FRM賠率設定.png"));
  screen.Option1[1]->click();
  EXPECT_EQ(screen.rows->rowCount(), 0);
  screen.Command1->click();
  EXPECT_EQ(screen.Text1->text(), QStringLiteral("1"));
}

TEST_F(NumberedScreenTest, NavigatorAndGridMoveTheCurrentSetTogether) {
  run(m.main(), QStringLiteral("INSERT INTO \"賠倍率表\" (\"編號\", \"種類\", \"二星\") VALUES (2, '今彩539', 55)"));
  FRM賠率設定 screen(m.main());
  widgets::MessageRecorder rec(&screen);
  screen.Adodc1->moveNext();
  EXPECT_EQ(screen.Text1->text(), QStringLiteral("2"));
  EXPECT_EQ(screen.Text6[0]->text(), QStringLiteral("55"));
  EXPECT_EQ(screen.DataGrid1->currentRow(), 1);
  screen.Command2->click();  // the last set goes: the previous one is current
  EXPECT_EQ(screen.Text1->text(), QStringLiteral("1"));
  screen.Command2->click();  // no set left
  EXPECT_EQ(screen.currentRow(), -1);
  EXPECT_EQ(screen.Text1->text(), QString());
  screen.Command3->click();  // 編號 box empty: nothing stored
  EXPECT_EQ(sets(QStringLiteral("今彩539")), 2);
}

TEST_F(NumberedScreenTest, TwoAddsThenStoreGiveTwoSetsOfTheChosenGame) {
  FRM賠率設定 screen(m.main());
  widgets::MessageRecorder rec(&screen);
  screen.Option1[1]->click();
  screen.Command1->click();
  screen.Text6[0]->setText(QStringLiteral("75"));
  screen.Command1->click();
  screen.Command3->click();
  EXPECT_EQ(sets(QStringLiteral("天天樂")), 3);
  EXPECT_EQ(sets(QStringLiteral("今彩539")), 1);
  EXPECT_DOUBLE_EQ(
      value(m.main(), QStringLiteral("SELECT \"二星\" FROM \"賠倍率表\" WHERE \"種類\" = '天天樂' AND \"編號\" = 2"))
          .toDouble(),
      75);
  EXPECT_EQ(countRows(m.main(),
                      QStringLiteral("SELECT COUNT(*) FROM \"賠倍率表\" WHERE \"種類\" = '天天樂' AND \"編號\" = 3")),
            1);
}

TEST_F(NumberedScreenTest, GameSwitchOrLeavingDropsPendingChanges) {
  {
    FRM收牌折數表 screen(m.main());
    widgets::MessageRecorder rec(&screen);
    screen.Command1->click();
    screen.Option1[2]->click();
    screen.Command3->click();
    screen.Option1[0]->click();
    screen.Command1->click();
    screen.reject();
  }
  EXPECT_EQ(countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"收倍率表\"")), 0);
  {
    FRM賠率設定 screen(m.main());
    widgets::MessageRecorder rec(&screen);
    screen.Command2->click();  // the only set of 539
    screen.Option1[3]->click();
  }
  EXPECT_EQ(sets(QStringLiteral("今彩539")), 1);
}

TEST_F(NumberedScreenTest, PayoutWithTheNumberEmptiedStoresNothing) {
  FRM賠率設定 screen(m.main());
  widgets::MessageRecorder rec(&screen);
  screen.Command1->click();
  screen.Text1->clear();
  screen.Command3->click();
  EXPECT_EQ(sets(QStringLiteral("今彩539")), 1);
  EXPECT_TRUE(rec.shown.empty());
}

TEST_F(NumberedScreenTest, SixBallBoxesHiddenForFiveBallGames) {
  for (int variant : {0, 2}) {
    std::unique_ptr<NumberedRateScreen> screen;
    if (variant == 0)
      screen = std::make_unique<FRM賠率設定>(m.main());
    else
      screen = std::make_unique<FRM收牌折數表>(m.main());
    widgets::MessageRecorder rec(screen.get());
    for (int game = 0; game < 4; ++game) {
      screen->Option1[game]->click();
      const bool six = game >= 2;
      for (int i : {4, 5, 6}) {
        EXPECT_EQ(screen->Text6[i]->isHidden(), !six) << variant << " " << game << " " << i;
        EXPECT_EQ(screen->Text6Labels[i]->isHidden(), !six);
      }
      EXPECT_EQ(screen->DataGrid1->isHidden(), six);
      EXPECT_EQ(screen->DataGrid2->isHidden(), !six);
    }
  }
  FRM反轉賠率 reverse(m.main());
  widgets::MessageRecorder rec_reverse(&reverse);
  reverse.Option1[1]->click();
  for (QLineEdit* box : reverse.Text6) EXPECT_FALSE(box->isHidden());
}

TEST_F(NumberedScreenTest, ARateThatIsNotANumberIsRefused) {
  FRM反轉賠率 screen(m.main());
  widgets::MessageRecorder rec(&screen);
  screen.Command1->click();
  screen.Text6[3]->setText(QStringLiteral("八"));
  screen.Command3->click();
  EXPECT_EQ(rec.lastCaption(), QStringLiteral("確認資料"));
  EXPECT_EQ(countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"樂翻天賠率表\" WHERE \"種類\" = '今彩539'")), 1);
}

// Closing or switching the game with an edited set not yet stored asks first; no keeps both.
TEST_F(NumberedScreenTest, ClosingOrSwitchingWithEditsPendingAsks) {
  FRM賠率設定 screen(m.main());
  widgets::MessageRecorder rec(&screen);
  screen.show();
  test::keyIn(screen.Text6[1], QStringLiteral("600"));
  rec.answerYes = false;
  QTest::mouseClick(screen.Command8, Qt::LeftButton);
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].text, QStringLiteral("尚有修改未按「確定」存入,確定放棄這些修改?"));  // its store button
  EXPECT_TRUE(screen.isVisible());
  QTest::mouseClick(screen.Option1[1], Qt::LeftButton);
  EXPECT_EQ(rec.shown.size(), 2u);
  EXPECT_TRUE(screen.Option1[0]->isChecked());
  EXPECT_EQ(screen.Text6[1]->text(), QStringLiteral("600"));
  rec.answerYes = true;
  QTest::mouseClick(screen.Command8, Qt::LeftButton);
  EXPECT_EQ(rec.shown.size(), 3u);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_NE(value(m.main(), QStringLiteral("SELECT \"三星\" FROM \"賠倍率表\" WHERE \"種類\" = '今彩539'")).toString(),
            QStringLiteral("600"));
}

// The collection-price grids list the columns in the order of the price list: 全車 after 四星,
// and on the six-ball games 台號 and 特尾 before 天二 and 天三.
TEST_F(NumberedScreenTest, CollectionGridsShowTheColumnsInThePriceListOrder) {
  FRM收牌折數表 screen(m.main());
  widgets::MessageRecorder rec(&screen);
  const auto shown = [](widgets::EditableTable* grid) {
    QStringList out;
    const QHeaderView* h = grid->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
      const int c = h->logicalIndex(v);
      if (!grid->isColumnHidden(c)) out << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    return out.join(QLatin1Char(','));
  };
  EXPECT_EQ(shown(screen.DataGrid1), QStringLiteral("編號,二星,三星,四星,全車,台號,特尾,反轉樂"));
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("FRM收牌折數表.png"));
  screen.Option1[2]->click();
  EXPECT_EQ(shown(screen.DataGrid2), QStringLiteral("編號,二星,三星,四星,全車,特號,台號,特尾,天二,天三,反轉樂"));
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("FRM收牌折數表-大樂透.png"));
}

class TaiThreeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { m.ctx.dataDir = dir.path(); }
  // Table 2 from table 1 with the rate of 503 (and every x03) set to 33.
  void addTableTwo() {
    namespace t3 = masterdata::taithree;
    ASSERT_TRUE(t3::CopyTableToScratch(m.main(), m.station(), QStringLiteral("1")));
    run(m.station(), QStringLiteral("UPDATE \"台三賠率暫存表\" SET \"3\" = 33"));
    t3::Update u;
    u.name = QStringLiteral("二");
    u.multipliers.fill(QStringLiteral("0"));
    u.consolation.fill(QStringLiteral("0"));
    ASSERT_TRUE(t3::updateTaiThree(m.main(), m.station(), u));
  }
  QTemporaryDir dir;
  test::MaintContext m{db::Profile::Embedded};
};

// 離開 with a consolation typed and not yet stored by 更新 asks; no keeps the screen open.
TEST_F(TaiThreeScreenTest, ClosingWithEditsPendingAsks) {
  auto screen = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  test::keyIn(screen.Text1[0], QStringLiteral("5"));
  rec.answerYes = false;
  QTest::mouseClick(screen.Command7, Qt::LeftButton);
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_TRUE(screen.isVisible());
  rec.answerYes = true;
  QTest::mouseClick(screen.Command7, Qt::LeftButton);
  EXPECT_FALSE(screen.isVisible());
}

// Another table chosen in the list, by a click or the down key, with a consolation typed and not
// yet stored by 更新 asks first; no keeps the table shown and the typed box, yes shows the table.
TEST_F(TaiThreeScreenTest, ChoosingAnotherTableWithEditsPendingAsks) {
  addTableTwo();
  for (const auto& move : listMoves<FRM台三賠率表>()) {
    auto screen = test::openRateScreen<FRM台三賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    const QString shownRate = screen.DataGrid1->TextMatrix(51, 4);  // 503 of table 1
    test::keyIn(screen.Text1[0], QStringLiteral("5"));
    moveAnsweringNoThenYes<FRM台三賠率表>(
        screen, rec, move,
        [&] {
          EXPECT_EQ(screen.Text1[0]->text(), QStringLiteral("5"));
          EXPECT_EQ(screen.DataGrid1->TextMatrix(51, 4), shownRate);
        },
        [&] {
          EXPECT_EQ(screen.Text3->text(), QStringLiteral("二"));
          EXPECT_EQ(screen.DataGrid1->TextMatrix(51, 4), QStringLiteral("33.00"));  // 503 of table 2
        });
  }
}

TEST_F(TaiThreeScreenTest, AddShowsTheNewestRatesAndUpdateStoresThemAsTheNextTable) {
  addTableTwo();
  auto screen = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  EXPECT_EQ(screen.VSFlexGrid2->Rows(), 3);
  EXPECT_EQ(screen.Text3->text(), QStringLiteral("1"));
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("FRM台三賠率表.png"));
  EXPECT_EQ(screen.DataGrid1->TextMatrix(51, 3), QStringLiteral("2.00"));  // 502 of table 1
  screen.Command2->click();
  EXPECT_FALSE(screen.Command4->isEnabled());
  EXPECT_EQ(screen.DataGrid1->TextMatrix(51, 4), QStringLiteral("33.00"));  // 503 of table 2
  EXPECT_EQ(countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = '3'")), 0);
  screen.Text3->setText(QStringLiteral("三號"));
  screen.Command3->click();
  EXPECT_EQ(
      countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = '3' AND \"名稱\" = ?"),
                {QStringLiteral("三號")}),
      10);
  EXPECT_DOUBLE_EQ(
      value(m.main(), QStringLiteral("SELECT \"73\" FROM \"台三賠率表\" WHERE \"編號\" = '3' AND \"百位數\" = '9'"))
          .toDouble(),
      33);
  EXPECT_EQ(screen.VSFlexGrid2->Rows(), 4);
  EXPECT_TRUE(screen.Command4->isEnabled());
}

TEST_F(TaiThreeScreenTest, LeavingAfterAddStoresNoTable) {
  {
    auto screen = test::openRateScreen<FRM台三賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    screen.Command2->click();
    screen.reject();
  }
  EXPECT_EQ(countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\"")), 10);
}

TEST_F(TaiThreeScreenTest, DeleteRemovesTheChosenTableAndShowsTheFirst) {
  addTableTwo();
  auto screen = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.VSFlexGrid2->setCurrentIndex(screen.VSFlexGrid2->model().index(2, 1));  // a keyboard move
  EXPECT_EQ(screen.Text3->text(), QStringLiteral("二"));
  EXPECT_EQ(screen.DataGrid1->TextMatrix(1, 4), QStringLiteral("33.00"));
  rec.answerYes = false;
  screen.Command6->click();
  EXPECT_EQ(countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = '2'")), 10);
  EXPECT_EQ(rec.lastText(), QStringLiteral("確定刪除一筆資料"));
  EXPECT_EQ(rec.lastCaption(), QStringLiteral("刪除"));
  EXPECT_EQ(rec.shown.back().icon, widgets::Icon::Question);
  rec.answerYes = true;
  screen.Command6->click();
  EXPECT_EQ(countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = '2'")), 0);
  EXPECT_EQ(screen.VSFlexGrid2->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid2->currentIndex().row(), 1);
  EXPECT_EQ(screen.Text3->text(), QStringLiteral("1"));
  EXPECT_EQ(screen.DataGrid1->TextMatrix(1, 4), QStringLiteral("3.00"));
}

TEST_F(TaiThreeScreenTest, OpeningOnNoTableCreatesTableOne) {
  run(m.main(), QStringLiteral("DELETE FROM \"台三賠率表\""));
  {
    auto screen = test::openRateScreen<FRM台三賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    EXPECT_EQ(screen.VSFlexGrid2->Rows(), 1);
  }
  auto again = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec_again(&again);
  ASSERT_EQ(again.VSFlexGrid2->Rows(), 2);
  EXPECT_EQ(again.VSFlexGrid2->TextMatrix(1, 1), QStringLiteral("1"));
  EXPECT_EQ(again.VSFlexGrid2->TextMatrix(1, 2), QString());
}

// 更新 while the list has no row stores the multipliers and nothing else, and names no other
// station: on a screen opened over an empty 台三賠率表, and after the only table is deleted.
TEST_F(TaiThreeScreenTest, UpdateWithNoListRowStoresTheMultipliersAlone) {
  const struct {
    const char* name;
    bool deleteTheOnlyTable;  // else: opened on no table
    qint64 rowsAfter;
  } cases[] = {{"opened on no table", false, 10}, {"the only table deleted", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(m.main(), QStringLiteral("UPDATE \"特三倍數表\" SET \"2線\" = 1"));
    run(m.main(), QStringLiteral("UPDATE \"附獎金額\" SET \"附獎金額1\" = 3"));
    if (!c.deleteTheOnlyTable) run(m.main(), QStringLiteral("DELETE FROM \"台三賠率表\""));
    auto screen = test::openRateScreen<FRM台三賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    if (c.deleteTheOnlyTable) {
      QTest::mouseClick(screen.Command6, Qt::LeftButton);
      ASSERT_EQ(rec.shown.size(), 1u);  // the question
      rec.shown.clear();
    }
    ASSERT_EQ(screen.VSFlexGrid2->Rows(), 1);
    test::keyIn(screen.Text2[0], QStringLiteral("7"));
    test::keyIn(screen.Text1[0], QStringLiteral("9"));
    QTest::mouseClick(screen.Command3, Qt::LeftButton);
    EXPECT_TRUE(rec.shown.empty()) << rec.lastText().toStdString();
    EXPECT_DOUBLE_EQ(value(m.main(), QStringLiteral("SELECT \"2線\" FROM \"特三倍數表\"")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(value(m.main(), QStringLiteral("SELECT \"附獎金額1\" FROM \"附獎金額\"")).toDouble(), 3);
    EXPECT_EQ(countRows(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\"")), c.rowsAfter);
    EXPECT_EQ(screen.VSFlexGrid2->Rows(), 1);
  }
}

// 填入 with every multiplier 5, then 7 typed into 012 and 更新: 012 is stored, and no other
// station is named.
TEST_F(TaiThreeScreenTest, UpdateAfterFillStoresTheTypedRate) {
  auto screen = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  for (QLineEdit* box : screen.Text2) test::keyIn(box, QStringLiteral("5"));
  QTest::mouseClick(screen.Command5, Qt::LeftButton);
  EXPECT_EQ(screen.DataGrid1->TextMatrix(2, 3), QStringLiteral("5.00"));  // 012
  QTest::keyClick(startTyping(screen.DataGrid1, 2, 3, QStringLiteral("7")), Qt::Key_Return);
  QTest::mouseClick(screen.Command3, Qt::LeftButton);
  ASSERT_EQ(rec.shown.size(), 1u);  // the question of 填入 only
  EXPECT_DOUBLE_EQ(
      value(m.main(), QStringLiteral("SELECT \"12\" FROM \"台三賠率表\" WHERE \"百位數\" = '0'")).toDouble(), 7);
  EXPECT_DOUBLE_EQ(
      value(m.main(), QStringLiteral("SELECT \"13\" FROM \"台三賠率表\" WHERE \"百位數\" = '0'")).toDouble(), 5);
}

// 新增 with a rate typed and not yet stored asks first; after 新增, a rate typed and a click on
// a table asks too. No keeps what was typed.
TEST_F(TaiThreeScreenTest, AddOrAnotherTableWithARateTypedAsks) {
  addTableTwo();
  auto screen = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  QTest::keyClick(startTyping(screen.DataGrid1, 2, 3, QStringLiteral("77")), Qt::Key_Return);
  rec.answerYes = false;
  QTest::mouseClick(screen.Command2, Qt::LeftButton);
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_FALSE(screen.addingTable());
  EXPECT_EQ(screen.DataGrid1->TextMatrix(2, 3), QStringLiteral("77.00"));
  rec.answerYes = true;
  QTest::mouseClick(screen.Command2, Qt::LeftButton);
  EXPECT_EQ(rec.shown.size(), 2u);
  ASSERT_TRUE(screen.addingTable());
  QTest::keyClick(startTyping(screen.DataGrid1, 2, 3, QStringLiteral("66")), Qt::Key_Return);
  rec.answerYes = false;
  test::clickRow(screen.VSFlexGrid2, 1);
  QCoreApplication::processEvents();
  ASSERT_EQ(rec.shown.size(), 3u);
  EXPECT_EQ(rec.shown[2].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_TRUE(screen.addingTable());
  EXPECT_EQ(screen.DataGrid1->TextMatrix(2, 3), QStringLiteral("66.00"));
}

TEST_F(TaiThreeScreenTest, FillAsksThenStoresLineSumRates) {
  auto screen = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  for (int k = 0; k < 19; ++k) screen.Text2[k]->setText(QString::number(k + 2));
  screen.Text2[0]->setText(QStringLiteral("x"));  // counts as 0
  rec.answerYes = false;
  screen.Command5->click();
  EXPECT_DOUBLE_EQ(
      value(m.main(), QStringLiteral("SELECT \"10\" FROM \"台三賠率表\" WHERE \"百位數\" = '2'")).toDouble(), 10);
  rec.answerYes = true;
  screen.Command5->click();
  EXPECT_DOUBLE_EQ(
      value(m.main(), QStringLiteral("SELECT \"10\" FROM \"台三賠率表\" WHERE \"百位數\" = '2'")).toDouble(), 18);
  EXPECT_DOUBLE_EQ(
      value(m.main(), QStringLiteral("SELECT \"12\" FROM \"台三賠率表\" WHERE \"百位數\" = '0'")).toDouble(), 0);
  EXPECT_EQ(screen.DataGrid1->TextMatrix(22, 1), QStringLiteral("18.00"));
}

// Rates typed from a cell on, each ended by Tab, by Enter (which ends the typing) and a
// second Enter, or by Shift+Tab walking back: every rate lands in its own number's cell, over
// the ends of the rows (009 to 010, 999 back to 000), and the labels 0 to 99 stay.
TEST_F(TaiThreeScreenTest, TabShiftTabAndEnterWalkOnlyOverTheRateCells) {
  struct Walk {
    const char* name;
    int from;  // the number typed first
    int step;  // +1 or -1 number a key
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  } walks[] = {
      {"Tab", 0, 1, {{Qt::Key_Tab, Qt::NoModifier}}},
      {"Enter", 5, 1, {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}}},
      {"Shift+Tab", 12, -1, {{Qt::Key_Backtab, Qt::ShiftModifier}}},
      {"Tab from 999", 995, 1, {{Qt::Key_Tab, Qt::NoModifier}}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    auto screen = test::openRateScreen<FRM台三賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    widgets::FlexGrid* grid = screen.DataGrid1;
    const auto cellOf = [](int n) { return std::pair{n / 10 + 1, n % 10 + 1}; };
    grid->scrollTo(grid->model().index(cellOf(w.from).first, cellOf(w.from).second));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model().index(cellOf(w.from).first, cellOf(w.from).second)).center());
    std::vector<int> typed;
    for (int i = 0, n = w.from; i < 13; ++i, n = (n + w.step + 1000) % 1000) {
      const QString rate = QStringLiteral("7%1").arg(i);
      QTest::keyClicks(QApplication::focusWidget(), rate.left(1));
      QWidget* editor = QApplication::focusWidget();
      ASSERT_NE(editor, grid) << n;
      QTest::keyClicks(editor, rate.mid(1));
      for (const auto& [key, modifiers] : w.keys) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
      }
      typed.push_back(n);
      const int next = (n + w.step + 1000) % 1000;
      EXPECT_EQ(std::pair(grid->currentIndex().row(), grid->currentIndex().column()), cellOf(next)) << n;
    }
    EXPECT_TRUE(screen.isVisible());
    for (size_t i = 0; i < typed.size(); ++i)
      EXPECT_DOUBLE_EQ(
          value(m.station(),
                QStringLiteral("SELECT \"%1\" FROM \"台三賠率暫存表\" WHERE \"編號\" = ?").arg(typed[i] % 10),
                {typed[i] / 10})
              .toDouble(),
          QStringLiteral("7%1").arg(i).toDouble())
          << typed[i];
    for (int r = 0; r < 100; ++r) EXPECT_EQ(grid->TextMatrix(r + 1, 0), QString::number(r));
  }
}

TEST_F(TaiThreeScreenTest, ATypedRateThatIsNotANumberIsRefused) {
  auto screen = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.DataGrid1->model().item(1, 1)->setText(QStringLiteral("abc"));
  EXPECT_EQ(rec.lastCaption(), QStringLiteral("確認資料"));
  EXPECT_EQ(screen.DataGrid1->TextMatrix(1, 1), QStringLiteral("0.00"));
  screen.DataGrid1->model().item(1, 1)->setText(QStringLiteral("7.5"));
  EXPECT_DOUBLE_EQ(
      value(m.station(), QStringLiteral("SELECT \"0\" FROM \"台三賠率暫存表\" WHERE \"編號\" = 0")).toDouble(), 7.5);
}

TEST_F(TaiThreeScreenTest, PrintsOneLandscapePage) {
  auto screen = test::openRateScreen<FRM台三賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.pdfPath = QDir(m.ctx.dataDir).filePath(QStringLiteral("特三倍數.pdf"));
  screen.Command4->click();
  ASSERT_TRUE(QFile::exists(screen.pdfPath));
  EXPECT_EQ(test::pdfPageCount(screen.pdfPath), 1);
  const QSizeF size = test::pdfPageSize(screen.pdfPath);
  EXPECT_NEAR(size.width(), 842, 2);
  EXPECT_NEAR(size.height(), 595, 2);
  const QString keep = qEnvironmentVariable("TOVAK_SCREENSHOT_DIR");
  if (!keep.isEmpty()) QFile::copy(screen.pdfPath, QDir(keep).filePath(QStringLiteral("特三倍數.pdf")));
}

class TaiNumberScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.ctx.dataDir = dir.path();
    run(m.main(), QStringLiteral("UPDATE \"台號賠率表\" SET \"名稱\" = '甲', \"00\" = 95, \"39\" = 39.5"));
    run(m.main(),
        QStringLiteral("INSERT INTO \"台號賠率表\" (\"編號\", \"名稱\", \"00\") VALUES (2, '乙', 2), (3, '丙', 3)"));
  }
  int blueCells(widgets::FlexGrid* g) {
    int n = 0;
    for (int r = 1; r <= 10; ++r)
      for (int c = 3; c <= 12; ++c) n += g->cellBackColor(r, c) == QColor(192, 192, 255);
    return n;
  }
  QTemporaryDir dir;
  test::MaintContext m{db::Profile::Embedded};
};

// 離開 with a name typed and not yet stored by 更新 asks; no keeps the screen open.
TEST_F(TaiNumberScreenTest, ClosingWithEditsPendingAsks) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  test::keyIn(screen.Text3, QStringLiteral("T9"));
  rec.answerYes = false;
  QTest::mouseClick(screen.Command6, Qt::LeftButton);
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_TRUE(screen.isVisible());
  QTest::mouseClick(screen.Command1, Qt::LeftButton);  // 更新: nothing pending afterwards
  QTest::mouseClick(screen.Command6, Qt::LeftButton);
  EXPECT_EQ(rec.shown.size(), 1u);
  EXPECT_FALSE(screen.isVisible());
}

// Another table chosen in the list, by a click or the down key, with a name typed and not yet
// stored by 更新 asks first; no keeps the table shown and the typed name, yes shows the table.
TEST_F(TaiNumberScreenTest, ChoosingAnotherTableWithEditsPendingAsks) {
  for (const auto& move : listMoves<FRM台號賠率表>()) {
    auto screen = test::openRateScreen<FRM台號賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    test::keyIn(screen.Text3, QStringLiteral("T9"));
    moveAnsweringNoThenYes<FRM台號賠率表>(
        screen, rec, move,
        [&] {
          EXPECT_EQ(screen.currentTable(), 1);
          EXPECT_EQ(screen.Text3->text(), QStringLiteral("T9"));
          EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("95"));
        },
        [&] {
          EXPECT_EQ(screen.currentTable(), 2);
          EXPECT_EQ(screen.Text3->text(), QStringLiteral("乙"));
          EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("2"));
        });
  }
}

// The hundred rates typed from 00 on, each ended by Tab, or by Enter (which ends the typing)
// and a second Enter: every rate lands in its own number's cell, the labels stay 0 to 9, and
// the walk goes on from 09 to 10 and from 99 back to 00.
TEST_F(TaiNumberScreenTest, TabAndEnterWalkOnlyOverTheRateCellsInNumberOrder) {
  struct Walk {
    const char* name;
    std::vector<Qt::Key> keys;  // after the typed value
  } walks[] = {{"Tab", {Qt::Key_Tab}}, {"Enter", {Qt::Key_Return, Qt::Key_Return}}};
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    auto screen = test::openRateScreen<FRM台號賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    widgets::FlexGrid* grid = screen.VSFlexGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model().index(1, 3)).center());
    for (int n = 0; n <= 100; ++n) {
      const QString rate = QStringLiteral("9%1.5").arg(n % 100);
      QTest::keyClicks(QApplication::focusWidget(), rate.left(1));
      QWidget* editor = QApplication::focusWidget();
      ASSERT_NE(editor, grid) << n;
      QTest::keyClicks(editor, rate.mid(1));
      for (Qt::Key k : w.keys) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
      }
      if (n < 100) {
        EXPECT_EQ(grid->Row(), (n + 1) % 100 / 10 + 1) << n;
        EXPECT_EQ(grid->Col(), (n + 1) % 10 + 3) << n;
      }
    }
    for (int n = 0; n < 100; ++n)
      EXPECT_DOUBLE_EQ(
          value(m.station(), QStringLiteral("SELECT \"%1\" FROM \"台號賠率暫存表\" WHERE \"編號\" = ?").arg(n % 10),
                {n / 10})
              .toDouble(),
          QStringLiteral("9%1.5").arg(n).toDouble())
          << n;
    for (int t = 0; t < 10; ++t) EXPECT_EQ(grid->TextMatrix(t + 1, 2), QString::number(t));
    screen.Command1->click();
    EXPECT_DOUBLE_EQ(value(m.main(), QStringLiteral("SELECT \"37\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toDouble(),
                     937.5);
  }
}

// A label cell clicked and typed into keeps its tens digit.
TEST_F(TaiNumberScreenTest, TheLabelsTakeNoTyping) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  QWidget* typedInto = startTyping(screen.VSFlexGrid1, 3, 2, QStringLiteral("91"));
  EXPECT_EQ(typedInto, screen.VSFlexGrid1);  // no editor opens
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(3, 2), QStringLiteral("2"));
}

// Opened, a cell clicked (painted light blue) and closed with nothing typed: no question.
TEST_F(TaiNumberScreenTest, NothingTypedClosesWithoutAQuestion) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  QTest::mouseClick(screen.Command6, Qt::LeftButton);
  EXPECT_TRUE(rec.shown.empty());
  EXPECT_FALSE(screen.isVisible());
  auto again = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder recAgain(&again);
  again.show();
  widgets::FlexGrid* grid = again.VSFlexGrid1;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model().index(3, 5)).center());
  QTest::keyClick(grid, Qt::Key_Return);
  QTest::mouseClick(again.Command6, Qt::LeftButton);
  EXPECT_TRUE(recAgain.shown.empty());
  EXPECT_FALSE(again.isVisible());
}

// With no 台號 table, 同號 3 and 對對 2 and 更新 store the limits.
TEST_F(TaiNumberScreenTest, UpdateStoresTheLimitsWithoutATable) {
  run(m.main(), QStringLiteral("DELETE FROM \"台號賠率表\""));
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  test::keyIn(screen.Text1, QStringLiteral("3"));
  test::keyIn(screen.Text2, QStringLiteral("2"));
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  EXPECT_EQ(value(m.main(), QStringLiteral("SELECT \"同號\" FROM \"台號設定\"")).toInt(), 3);
  EXPECT_EQ(value(m.main(), QStringLiteral("SELECT \"對對\" FROM \"台號設定\"")).toInt(), 2);
  EXPECT_EQ(m.ctx.SameNumberLimit, 3);
  EXPECT_EQ(m.ctx.PairLimit, 2);
  QTest::mouseClick(screen.Command6, Qt::LeftButton);
  EXPECT_TRUE(rec.shown.empty());
}

// The list's 名稱 column is right-aligned.
TEST_F(TaiNumberScreenTest, ListNamesAreRightAligned) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  for (int r = 1; r <= 3; ++r)
    EXPECT_TRUE(screen.VSFlexGrid2->model().item(r, 2)->textAlignment() & Qt::AlignRight) << r;
}

// 新增 with a rate typed and not yet stored asks first; no keeps the table and the rate.
TEST_F(TaiNumberScreenTest, AddWithARateTypedAsks) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  QWidget* editor = startTyping(screen.VSFlexGrid1, 2, 4, QStringLiteral("80"));
  QTest::keyClick(editor, Qt::Key_Return);
  rec.answerYes = false;
  QTest::mouseClick(screen.Command2, Qt::LeftButton);
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(rec.shown[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_FALSE(screen.addingTable());
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(2, 4), QStringLiteral("80"));
  rec.answerYes = true;
  QTest::mouseClick(screen.Command2, Qt::LeftButton);
  EXPECT_EQ(rec.shown.size(), 2u);
  EXPECT_TRUE(screen.addingTable());
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(2, 4), QString());
}

TEST_F(TaiNumberScreenTest, OpensOnTheFirstTableWithTheFirstCellLightBlue) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  EXPECT_EQ(screen.currentTable(), 1);
  EXPECT_EQ(screen.VSFlexGrid2->currentIndex().row(), 1);
  EXPECT_EQ(screen.Text3->text(), QStringLiteral("甲"));
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("95"));
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(4, 12), QStringLiteral("39.5"));
  EXPECT_EQ(screen.VSFlexGrid1->cellBackColor(1, 3), QColor(192, 192, 255));
  EXPECT_EQ(screen.VSFlexGrid1->cellBackColor(1, 2), QColor(0, 255, 0));
  EXPECT_EQ(blueCells(screen.VSFlexGrid1), 1);
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("FRM台號賠率表.png"));
}

TEST_F(TaiNumberScreenTest, EnterMovesToTheNextCellAndKeepsItsValue) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  ASSERT_TRUE(screen.VSFlexGrid1->setRowCol(4, 12));
  QTest::keyClick(screen.VSFlexGrid1, Qt::Key_Return);
  EXPECT_EQ(screen.VSFlexGrid1->Row(), 5);
  EXPECT_EQ(screen.VSFlexGrid1->Col(), 3);
  EXPECT_EQ(blueCells(screen.VSFlexGrid1), 1);
  EXPECT_EQ(screen.VSFlexGrid1->cellBackColor(5, 3), QColor(192, 192, 255));
  ASSERT_TRUE(screen.VSFlexGrid1->setRowCol(10, 12));
  screen.pressEnter();
  EXPECT_EQ(screen.VSFlexGrid1->Row(), 1);
  EXPECT_EQ(screen.VSFlexGrid1->Col(), 3);
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("95"));  // never emptied
  EXPECT_EQ(blueCells(screen.VSFlexGrid1), 1);
}

// A rate typed into a cell and ended with Enter is stored in the scratch, and the grid takes
// the typing's end quietly: Qt prints no warning about an editor the grid no longer owns.
TEST_F(TaiNumberScreenTest, EnterEndsTheTypingOfACellAndKeepsTheTypedRate) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    auto screen = test::openRateScreen<FRM台號賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    test::QtWarnings warnings;
    widgets::FlexGrid* grid = screen.VSFlexGrid1;
    const QRect cell = grid->visualRect(grid->model().index(2, 4));  // the number 11
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(grid, Qt::Key_8);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClick(editor, Qt::Key_0);
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(
        value(m.station(), QStringLiteral("SELECT \"1\" FROM \"台號賠率暫存表\" WHERE \"編號\" = 1")).toDouble(), 80);
    EXPECT_EQ(grid->TextMatrix(2, 4), QStringLiteral("80"));
    EXPECT_EQ(warnings.containing(QStringLiteral("editor")), QStringList());
  }
}

TEST_F(TaiNumberScreenTest, DeletingTheMiddleTableShowsTheNext) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.VSFlexGrid2->setCurrentIndex(screen.VSFlexGrid2->model().index(2, 1));
  EXPECT_EQ(screen.currentTable(), 2);
  screen.Command5->click();
  EXPECT_EQ(screen.currentTable(), 3);
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("3"));
  ASSERT_EQ(screen.VSFlexGrid2->Rows(), 3);
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(1, 1), QStringLiteral("1"));
  EXPECT_EQ(screen.VSFlexGrid2->TextMatrix(2, 1), QStringLiteral("3"));
}

TEST_F(TaiNumberScreenTest, UpdateSetsTheNumericLimitAndKeepsTheOther) {
  m.ctx.SameNumberLimit = 5;
  m.ctx.PairLimit = 7;
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.Text1->setText(QStringLiteral("2"));
  screen.Text2->clear();  // an empty box stores nothing
  screen.Command1->click();
  EXPECT_EQ(m.ctx.SameNumberLimit, 2);
  EXPECT_EQ(m.ctx.PairLimit, 7);
  EXPECT_EQ(value(m.main(), QStringLiteral("SELECT \"同號\" FROM \"台號設定\"")).toInt(), 2);
}

TEST_F(TaiNumberScreenTest, ClosingUnsavedLeavesTheTablesAndUpdateStoresEdits) {
  {
    auto screen = test::openRateScreen<FRM台號賠率表>(m);
    widgets::MessageRecorder rec(&screen);
    screen.VSFlexGrid1->model().item(1, 3)->setText(QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(
        value(m.station(), QStringLiteral("SELECT \"0\" FROM \"台號賠率暫存表\" WHERE \"編號\" = 0")).toDouble(), 80);
    screen.reject();
  }
  EXPECT_DOUBLE_EQ(value(m.main(), QStringLiteral("SELECT \"00\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toDouble(),
                   95);
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("95"));
  screen.VSFlexGrid1->model().item(1, 3)->setText(QStringLiteral("80"));
  screen.Command1->click();
  EXPECT_DOUBLE_EQ(value(m.main(), QStringLiteral("SELECT \"00\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toDouble(),
                   80);
}

TEST_F(TaiNumberScreenTest, UpdateAfterAddNamesTheNewTable) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.Command2->click();
  EXPECT_EQ(screen.currentTable(), 4);
  EXPECT_FALSE(screen.Command4->isEnabled());
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QString());
  screen.VSFlexGrid1->model().item(2, 4)->setText(QStringLiteral("11"));
  screen.Text3->setText(QStringLiteral("丁"));
  screen.Command1->click();
  EXPECT_EQ(value(m.main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 4")).toString(),
            QStringLiteral("丁"));
  EXPECT_DOUBLE_EQ(value(m.main(), QStringLiteral("SELECT \"11\" FROM \"台號賠率表\" WHERE \"編號\" = 4")).toDouble(),
                   11);
  EXPECT_EQ(value(m.main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toString(),
            QStringLiteral("甲"));
  EXPECT_TRUE(screen.Command4->isEnabled());
}

// A second 更新 after a new table is stored names that table, not the list's chosen row.
TEST_F(TaiNumberScreenTest, ASecondUpdateActsOnTheTableShown) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.Command2->click();
  screen.Text3->setText(QStringLiteral("丁"));
  screen.Command1->click();
  screen.Text3->setText(QStringLiteral("戊"));
  screen.VSFlexGrid1->model().item(2, 4)->setText(QStringLiteral("12"));
  screen.Command1->click();
  EXPECT_TRUE(rec.shown.empty());
  EXPECT_EQ(value(m.main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 4")).toString(),
            QStringLiteral("戊"));
  EXPECT_DOUBLE_EQ(value(m.main(), QStringLiteral("SELECT \"11\" FROM \"台號賠率表\" WHERE \"編號\" = 4")).toDouble(),
                   12);
  EXPECT_EQ(value(m.main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toString(),
            QStringLiteral("甲"));
  EXPECT_EQ(value(m.main(), QStringLiteral("SELECT COUNT(*) FROM \"台號賠率表\" WHERE \"名稱\" = '戊'")).toInt(), 1);
}

TEST_F(TaiNumberScreenTest, PrintsOnePortraitPage) {
  auto screen = test::openRateScreen<FRM台號賠率表>(m);
  widgets::MessageRecorder rec(&screen);
  screen.pdfPath = QDir(m.ctx.dataDir).filePath(QStringLiteral("台號賠率表.pdf"));
  screen.Command4->click();
  ASSERT_TRUE(QFile::exists(screen.pdfPath));
  EXPECT_EQ(test::pdfPageCount(screen.pdfPath), 1);
  const QSizeF size = test::pdfPageSize(screen.pdfPath);
  EXPECT_NEAR(size.width(), 595, 2);
  EXPECT_NEAR(size.height(), 842, 2);
  const QString keep = qEnvironmentVariable("TOVAK_SCREENSHOT_DIR");
  if (!keep.isEmpty()) QFile::copy(screen.pdfPath, QDir(keep).filePath(QStringLiteral("台號賠率表.pdf")));
}

// Two stations on one book: B's screen shows a table that A then changes. B types one rate
// into a cell and presses 更新.
class RateTableStationsTest : public test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
    m->ctx.dataDir = dir.path();
  }
  // Station A's own connection to the book.
  std::unique_ptr<db::Database> stationA() {
    std::swap(m->mainDb->db, m->ctx.main);
    auto a = test::openAnotherConnection(*m->mainDb);
    std::swap(m->mainDb->db, m->ctx.main);
    if (!a) ADD_FAILURE() << a.error().message.toStdString();
    return a ? std::move(*a) : nullptr;
  }
  // As the operator types a rate: a click on the cell, the keys, Enter.
  static void typeRate(widgets::FlexGrid* grid, int row, int col, const QString& rate) {
    grid->scrollTo(grid->model().index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model().index(row, col)).center());
    QTest::keyClicks(grid, rate.left(1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, rate.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  struct Case {
    const char* name;
    bool sameRate;        // B types into the rate A changed
    QStringList message;  // what B is told
    double bRate, aRate;  // the two rates afterwards
  };
  // A stores 600 at the rate of aColumn; B types 80 into bCell or 700 into aCell.
  template <class Screen>
  void check(const char* table, const QString& where, const char* bColumn, const char* aColumn, QPoint bCell,
             QPoint aCell, widgets::FlexGrid* Screen::*grid, QPushButton* Screen::*update) {
    const Case cases[] = {
        {"B types another rate", false, {}, 80, 600},
        {"B types the rate A changed",
         true,
         {QStringLiteral("下列%1已由其他工作站修改,未存入:\n編號 1").arg(QString::fromUtf8(table))},
         0,
         600},
    };
    auto a = stationA();
    ASSERT_TRUE(a);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const QString rate = QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE %3");
      run(m->main(), QStringLiteral("UPDATE \"%1\" SET \"%2\" = 5, \"%3\" = 6 WHERE %4")
                         .arg(QString::fromUtf8(table), QString::fromUtf8(bColumn), QString::fromUtf8(aColumn), where));
      auto screen = test::openRateScreen<Screen>(*m);
      widgets::MessageRecorder rec(&screen);
      screen.show();
      screen.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
      run(*a, QStringLiteral("UPDATE \"%1\" SET \"%2\" = 600 WHERE %3")
                  .arg(QString::fromUtf8(table), QString::fromUtf8(aColumn), where));
      const QPoint cell = c.sameRate ? aCell : bCell;
      typeRate(screen.*grid, cell.x(), cell.y(), c.sameRate ? QStringLiteral("700") : QStringLiteral("80"));
      QTest::mouseClick(screen.*update, Qt::LeftButton);
      QStringList told;
      for (const auto& shown : rec.shown) told << shown.text;
      EXPECT_EQ(told, c.message);
      EXPECT_DOUBLE_EQ(
          value(m->main(), rate.arg(QString::fromUtf8(bColumn), QString::fromUtf8(table), where)).toDouble(),
          c.sameRate ? 5 : c.bRate);
      EXPECT_DOUBLE_EQ(
          value(m->main(), rate.arg(QString::fromUtf8(aColumn), QString::fromUtf8(table), where)).toDouble(), c.aRate);
      // The screen shows what is stored, A's rate among it.
      EXPECT_DOUBLE_EQ((screen.*grid)->TextMatrix(aCell.x(), aCell.y()).remove(QLatin1Char(',')).toDouble(), 600);
    }
  }
  static void showActive(QWidget& screen) {
    screen.show();
    screen.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
  }
  static QStringList texts(const widgets::MessageRecorder& rec) {
    QStringList out;
    for (const auto& shown : rec.shown) out << shown.text;
    return out;
  }
  // Station A numbers a new table of the key in its own transaction (the statements): before
  // B's command, or holding it while B's command runs (until B waits for it on the server, a
  // while on SQLite).
  void storedByAWhile(bool atOnce, const QString& key, const QStringList& statements,
                      const std::function<void()>& command) {
    if (!atOnce) {
      auto a = stationA();
      ASSERT_TRUE(a);
      for (const QString& sql : statements) run(*a, sql);
      command();
      return;
    }
    const bool server = GetParam() == db::Profile::Server;
    const QString schema = m->mainDb->schema, file = m->main().location();
    const QVariant me = server ? value(m->main(), QStringLiteral("SELECT pg_backend_pid()")) : QVariant();
    std::latch written(1);
    std::thread other([&] {
      auto c = server ? db::Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString())
                      : db::Database::openSqlite(file, false, 30000);
      if (c && server) (void)(*c)->keepSessionSetting(QStringLiteral("SET search_path TO \"%1\"").arg(schema));
      if (!c) {
        written.count_down();
        ADD_FAILURE() << c.error().message.toStdString();
        return;
      }
      db::Transaction tx(**c);
      EXPECT_TRUE(tx.started());
      EXPECT_TRUE(masterdata::lockTableNumbers(**c, key));
      for (const QString& sql : statements) EXPECT_TRUE(db::execute(**c, sql));
      written.count_down();
      for (int i = 0; server && i < 200; ++i) {
        auto waiting =
            db::scalar(**c, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {me});
        if (waiting && waiting->toInt() > 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!server) std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_TRUE(tx.commit());
    });
    written.wait();
    command();
    other.join();
  }
  QTemporaryDir dir;
  std::unique_ptr<test::MaintContext> m;
};

// 台號: table 1, A stores 05; B types 00 or 05 (row 1, columns 3 and 8 of the grid).
TEST_P(RateTableStationsTest, TaiNumberKeepsAnotherStationsRates) {
  check<FRM台號賠率表>("台號賠率表", QStringLiteral("\"編號\" = 1"), "00", "05", {1, 3}, {1, 8},
                       &FRM台號賠率表::VSFlexGrid1, &FRM台號賠率表::Command1);
}

// 台三: table 1, A stores 503; B types 502 or 503 (row 51, columns 3 and 4 of the grid).
TEST_P(RateTableStationsTest, TaiThreeKeepsAnotherStationsRates) {
  check<FRM台三賠率表>("台三賠率表", QStringLiteral("\"編號\" = '1' AND \"百位數\" = '5'"), "02", "03", {51, 3},
                       {51, 4}, &FRM台三賠率表::DataGrid1, &FRM台三賠率表::Command3);
}

// 台三 table 1 on two stations: A stores 600 at 503 after B's screen showed the table; B then
// types the name N1 and a rate and presses 更新. The table is stored whole (B's name on all ten
// rows, A's 600 kept) or, where B typed 503 too, skipped whole and named.
TEST_P(RateTableStationsTest, TaiThreeTableIsStoredWholeOrSkippedWhole) {
  const struct {
    const char* name;
    QPoint cell;  // the rate B types: 502 or 503
    bool skipped;
  } cases[] = {{"B types 502", {51, 3}, false}, {"B types 503", {51, 4}, true}};
  auto a = stationA();
  ASSERT_TRUE(a);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(m->main(), QStringLiteral("UPDATE \"台三賠率表\" SET \"名稱\" = '1', \"02\" = 2, \"03\" = 3"));
    auto screen = test::openRateScreen<FRM台三賠率表>(*m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    run(*a, QStringLiteral("UPDATE \"台三賠率表\" SET \"03\" = 600 WHERE \"百位數\" = '5'"));
    test::keyIn(screen.Text3, QStringLiteral("N1"));
    typeRate(screen.DataGrid1, c.cell.x(), c.cell.y(), QStringLiteral("70"));
    QTest::mouseClick(screen.Command3, Qt::LeftButton);
    QStringList told;
    for (const auto& shown : rec.shown) told << shown.text;
    EXPECT_EQ(told, c.skipped ? QStringList{QStringLiteral("下列台三賠率表已由其他工作站修改,未存入:\n編號 1")}
                              : QStringList());
    QStringList stored;
    auto q = db::exec(m->main(), QStringLiteral("SELECT \"名稱\" FROM \"台三賠率表\" ORDER BY \"百位數\""));
    ASSERT_TRUE(q);
    while (q->next()) stored << q->value(0).toString();
    const QString names = stored.join(QLatin1Char(','));
    EXPECT_EQ(names,
              c.skipped ? QStringLiteral("1,1,1,1,1,1,1,1,1,1") : QStringLiteral("N1,N1,N1,N1,N1,N1,N1,N1,N1,N1"));
    EXPECT_DOUBLE_EQ(
        value(m->main(), QStringLiteral("SELECT \"02\" FROM \"台三賠率表\" WHERE \"百位數\" = '5'")).toDouble(),
        c.skipped ? 2 : 70);
    EXPECT_DOUBLE_EQ(
        value(m->main(), QStringLiteral("SELECT \"03\" FROM \"台三賠率表\" WHERE \"百位數\" = '5'")).toDouble(), 600);
  }
}

// 台三 table 2 deleted by A while B's screen shows it: B's 更新 stores nothing of it and names it.
TEST_P(RateTableStationsTest, TaiThreeTableDeletedElsewhereIsNamed) {
  namespace t3 = masterdata::taithree;
  t3::Update two;
  two.name = QStringLiteral("二");
  two.multipliers.fill(QStringLiteral("0"));
  two.consolation.fill(QStringLiteral("0"));
  ASSERT_TRUE(t3::updateTaiThree(m->main(), m->station(), two));
  auto a = stationA();
  ASSERT_TRUE(a);
  auto screen = test::openRateScreen<FRM台三賠率表>(*m);
  widgets::MessageRecorder rec(&screen);
  screen.show();
  screen.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  test::clickRow(screen.VSFlexGrid2, 2);
  ASSERT_EQ(screen.Text3->text(), QStringLiteral("二"));
  run(*a, QStringLiteral("DELETE FROM \"台三賠率表\" WHERE \"編號\" = '2'"));
  typeRate(screen.DataGrid1, 51, 3, QStringLiteral("70"));
  QTest::mouseClick(screen.Command3, Qt::LeftButton);
  QStringList told;
  for (const auto& shown : rec.shown) told << shown.text;
  EXPECT_EQ(told, QStringList{QStringLiteral("下列台三賠率表已由其他工作站修改,未存入:\n編號 2")});
  EXPECT_EQ(countRows(m->main(), QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = '2'")), 0);
}

// 賠率設定: set 1 of 今彩539, A stores 三星 600; B types 二星 80 (kept beside A's 600) or 三星
// 700 (the set is skipped and named). Either way the boxes then show what is stored.
TEST_P(RateTableStationsTest, NumberedSetKeepsAnotherStationsRates) {
  const Case cases[] = {
      {"B types another rate", false, {}, 80, 600},
      {"B types the rate A changed", true, {QStringLiteral("下列折數已由其他工作站修改,未存入:\n編號 1")}, 0, 600},
  };
  auto a = stationA();
  ASSERT_TRUE(a);
  const QString where = QStringLiteral(" FROM \"賠倍率表\" WHERE \"種類\" = '今彩539' AND \"編號\" = 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(m->main(), QStringLiteral("UPDATE \"賠倍率表\" SET \"二星\" = 5, \"三星\" = 6 WHERE \"種類\" = '今彩539'"));
    FRM賠率設定 screen(m->main());
    widgets::MessageRecorder rec(&screen);
    screen.show();
    run(*a, QStringLiteral("UPDATE \"賠倍率表\" SET \"三星\" = 600 WHERE \"種類\" = '今彩539' AND \"編號\" = 1"));
    test::keyIn(screen.Text6[c.sameRate ? 1 : 0], c.sameRate ? QStringLiteral("700") : QStringLiteral("80"));
    QTest::mouseClick(screen.Command3, Qt::LeftButton);
    QStringList told;
    for (const auto& shown : rec.shown) told << shown.text;
    EXPECT_EQ(told, c.message);
    EXPECT_DOUBLE_EQ(value(m->main(), QStringLiteral("SELECT \"二星\"") + where).toDouble(), c.sameRate ? 5 : c.bRate);
    EXPECT_DOUBLE_EQ(value(m->main(), QStringLiteral("SELECT \"三星\"") + where).toDouble(), c.aRate);
    EXPECT_DOUBLE_EQ(screen.Text6[1]->text().remove(QLatin1Char(',')).toDouble(), 600);
  }
}

// 賠率設定 on two stations showing set 1 of 今彩539: both press 新增 (set 2 on both screens); A
// stores first. B's 確定 stores its set as 3 and says so; the list then shows 1, 2 and 3.
TEST_P(RateTableStationsTest, TwoStationsAddingASetGetTwoNumbers) {
  auto a = stationA();
  ASSERT_TRUE(a);
  FRM賠率設定 screen(m->main());
  widgets::MessageRecorder rec(&screen);
  screen.show();
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  EXPECT_EQ(screen.Text1->text(), QStringLiteral("2"));
  const auto& c = masterdata::numberedSetConfig(masterdata::NumberedVariant::Payout);
  QVariantList byA{2, QStringLiteral("今彩539"), QStringLiteral("11")};
  for (int i = 1; i < c.boxColumns.size(); ++i) byA << QStringLiteral("0");
  ASSERT_TRUE(masterdata::saveNumberedSets(*a, c, GameKind::Jin539, {{masterdata::SetChange::Insert, {}, byA}},
                                           [](const QString&, const QString&) { return true; }));
  test::keyIn(screen.Text6[0], QStringLiteral("22"));
  QTest::mouseClick(screen.Command3, Qt::LeftButton);
  QStringList told;
  for (const auto& shown : rec.shown) told << shown.text;
  EXPECT_EQ(told, QStringList{QStringLiteral("折數編號 2 已存在,新增的折數存為編號 3")});
  const QString rate = QStringLiteral("SELECT \"二星\" FROM \"賠倍率表\" WHERE \"種類\" = '今彩539' AND \"編號\" = ?");
  EXPECT_DOUBLE_EQ(value(m->main(), rate, {2}).toDouble(), 11);
  EXPECT_DOUBLE_EQ(value(m->main(), rate, {3}).toDouble(), 22);
  EXPECT_EQ(countRows(m->main(), QStringLiteral("SELECT COUNT(*) FROM \"賠倍率表\" WHERE \"種類\" = '今彩539'")), 3);
  EXPECT_EQ(screen.rows->rowCount(), 3);
}

// 台號賠率表 on two stations showing table 1: B presses 新增 (table 2 on its screen); A's new
// table 2 is stored before B's 更新, or while it runs. B's table goes in as 3 and B is told;
// B's screen then shows table 3 with 新增 and 列印 enabled again, and a further 更新 stores
// into 3.
TEST_P(RateTableStationsTest, TwoStationsAddingATaiNumberTableGetTwoNumbers) {
  const QString byA = QStringLiteral("INSERT INTO \"台號賠率表\" (\"編號\", \"名稱\", \"00\") VALUES (2, 'A', 11)");
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "A stores while B's 更新 runs" : "A stores first");
    run(m->main(), QStringLiteral("DELETE FROM \"台號賠率表\" WHERE \"編號\" > 1"));
    auto screen = test::openRateScreen<FRM台號賠率表>(*m);
    widgets::MessageRecorder rec(&screen);
    showActive(screen);
    QTest::mouseClick(screen.Command2, Qt::LeftButton);
    ASSERT_EQ(screen.currentTable(), 2);
    typeRate(screen.VSFlexGrid1, 1, 3, QStringLiteral("22"));
    test::keyIn(screen.Text3, QStringLiteral("B"));
    storedByAWhile(atOnce, QStringLiteral("台號賠率表"), {byA},
                   [&] { QTest::mouseClick(screen.Command1, Qt::LeftButton); });
    EXPECT_EQ(texts(rec),
              QStringList{QStringLiteral("台號賠率表編號 2 已由其他工作站新增,新增的台號賠率表存為編號 3")});
    const QString table = QStringLiteral("SELECT \"名稱\", \"00\" FROM \"台號賠率表\" WHERE \"編號\" = ?");
    EXPECT_EQ(value(m->main(), table, {2}).toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(
        value(m->main(), QStringLiteral("SELECT \"00\" FROM \"台號賠率表\" WHERE \"編號\" = 2")).toDouble(), 11);
    EXPECT_EQ(value(m->main(), table, {3}).toString(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(
        value(m->main(), QStringLiteral("SELECT \"00\" FROM \"台號賠率表\" WHERE \"編號\" = 3")).toDouble(), 22);
    EXPECT_EQ(screen.currentTable(), 3);
    EXPECT_TRUE(screen.Command2->isEnabled());
    EXPECT_TRUE(screen.Command4->isEnabled());
    typeRate(screen.VSFlexGrid1, 1, 4, QStringLiteral("33"));
    QTest::mouseClick(screen.Command1, Qt::LeftButton);
    EXPECT_EQ(rec.shown.size(), 1u) << rec.lastText().toStdString();
    EXPECT_DOUBLE_EQ(
        value(m->main(), QStringLiteral("SELECT \"01\" FROM \"台號賠率表\" WHERE \"編號\" = 3")).toDouble(), 33);
  }
}

// 台三賠率表 alike: B presses 新增 (the next table would be 2); A's new table 2 is stored before
// B's 更新, or while it runs. B's table goes in whole as 3 and B is told; table 2 keeps A's ten
// rows, and no number holds twenty.
TEST_P(RateTableStationsTest, TwoStationsAddingATaiThreeTableGetTwoNumbers) {
  QStringList byA;
  for (int h = 0; h < 10; ++h)
    byA << QStringLiteral("INSERT INTO \"台三賠率表\" (\"編號\", \"百位數\", \"名稱\") VALUES ('2', '%1', 'A')").arg(h);
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "A stores while B's 更新 runs" : "A stores first");
    run(m->main(), QStringLiteral("DELETE FROM \"台三賠率表\" WHERE \"編號\" <> '1'"));
    auto screen = test::openRateScreen<FRM台三賠率表>(*m);
    widgets::MessageRecorder rec(&screen);
    showActive(screen);
    QTest::mouseClick(screen.Command2, Qt::LeftButton);
    typeRate(screen.DataGrid1, 51, 4, QStringLiteral("70"));  // 503
    test::keyIn(screen.Text3, QStringLiteral("B"));
    storedByAWhile(atOnce, QStringLiteral("台三賠率表"), byA,
                   [&] { QTest::mouseClick(screen.Command3, Qt::LeftButton); });
    EXPECT_EQ(texts(rec),
              QStringList{QStringLiteral("台三賠率表編號 2 已由其他工作站新增,新增的台三賠率表存為編號 3")});
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = ? AND \"名稱\" = ?");
    EXPECT_EQ(countRows(m->main(), rows, {QStringLiteral("2"), QStringLiteral("A")}), 10);
    EXPECT_EQ(countRows(m->main(), rows, {QStringLiteral("3"), QStringLiteral("B")}), 10);
    EXPECT_DOUBLE_EQ(value(m->main(), QStringLiteral("SELECT \"03\" FROM \"台三賠率表\" WHERE \"編號\" = '3' AND "
                                                     "\"百位數\" = '5'"))
                         .toDouble(),
                     70);
  }
}

// A 台三 table's number is keyed with its hundreds digit: a second row for table 1's digit 0 is
// refused by the book itself, alike on both profiles.
TEST_P(RateTableStationsTest, ATaiThreeRowIsKeyedByItsTableAndDigit) {
  EXPECT_FALSE(db::execute(m->main(), QStringLiteral("INSERT INTO \"台三賠率表\" (\"編號\", \"百位數\") "
                                                     "VALUES ('1', '0')")));
  EXPECT_TRUE(db::execute(m->main(), QStringLiteral("INSERT INTO \"台三賠率表\" (\"編號\", \"百位數\") "
                                                    "VALUES ('2', '0')")));
}

// 四星超碰 is a 32-bit whole number and a rate no exponent: what else is typed is refused in words
// and nothing is stored, alike on both profiles.
TEST_P(RateTableStationsTest, OddNumberedSetValuesAreRefusedInWords) {
  const QString where = QStringLiteral(" FROM \"賠倍率表\" WHERE \"種類\" = '今彩539' AND \"編號\" = 1");
  run(m->main(), QStringLiteral("UPDATE \"賠倍率表\" SET \"二星\" = 5, \"四星超碰\" = 3 WHERE \"種類\" = '今彩539'"));
  const struct {
    int box;
    const char* text;
    QString refusal;
  } cases[] = {
      {7, "2.5", QStringLiteral("「四星超碰」須為整數")},
      {7, "2147483648", QStringLiteral("「四星超碰」須在 0 到 2147483647 之間")},
      {0, "-3", QStringLiteral("「二星」須在 0 到 999999999999999 之間")},
      {8, "-5", QStringLiteral("「四星超碰倍數」須在 0 到 999999999999999 之間")},
      {0, "1e308", QStringLiteral("「二星」須為數字,只可輸入數字、正負號及小數點")},
      {0, "inf", QStringLiteral("「二星」須為數字,只可輸入數字、正負號及小數點")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FRM賠率設定 screen(m->main());
    widgets::MessageRecorder rec(&screen);
    screen.show();
    test::keyIn(screen.Text6[static_cast<size_t>(c.box)], QString::fromUtf8(c.text));
    QTest::mouseClick(screen.Command3, Qt::LeftButton);
    ASSERT_FALSE(rec.shown.empty());
    EXPECT_EQ(rec.shown.back().text, c.refusal);
    EXPECT_DOUBLE_EQ(value(m->main(), QStringLiteral("SELECT \"二星\"") + where).toDouble(), 5);
    EXPECT_DOUBLE_EQ(value(m->main(), QStringLiteral("SELECT \"四星超碰\"") + where).toDouble(), 3);
  }
}

// Two stations on one book, with one-row values beside the tables: B's screen shows them, A
// then stores 600 into one of them, and B changes only a rate, that same value or another
// value before 更新. B's store keeps A's value; where B changed it too, B's is skipped and
// named, and the box then shows A's.
struct BoxCase {
  const char* name;
  int bTypes;  // 0: a rate only, 1: the value A changed, 2: another value
  bool told;   // B is told its value was not stored
  double other;
};
const BoxCase boxCases[] = {
    {"B changes only a rate", 0, false, 6},
    {"B changes the value A changed", 1, true, 6},
    {"B changes another value", 2, false, 80},
};

template <class Screen>
struct BoxValues {
  const char* screenTable;  // as the message names the screen's table
  const char* table;        // where the values are stored
  const char* column;       // the value A changes
  const char* otherColumn;  // the value B may change instead
  const char* named;        // as the message names A's value
  QLineEdit* (*box)(Screen&);
  QLineEdit* (*otherBox)(Screen&);
  QPoint rateCell;
  QString rate;  // the stored rate of rateCell
  widgets::FlexGrid* Screen::*grid;
  QPushButton* Screen::*update;
};

class RateBoxStationsTest : public RateTableStationsTest {
 protected:
  template <class Screen>
  void check(const BoxValues<Screen>& v) {
    auto a = stationA();
    ASSERT_TRUE(a);
    const QString table = QString::fromUtf8(v.table), column = QString::fromUtf8(v.column),
                  other = QString::fromUtf8(v.otherColumn);
    for (const BoxCase& c : boxCases) {
      SCOPED_TRACE(c.name);
      run(m->main(), QStringLiteral("UPDATE \"%1\" SET \"%2\" = 5, \"%3\" = 6").arg(table, column, other));
      auto screen = test::openRateScreen<Screen>(*m);
      widgets::MessageRecorder rec(&screen);
      screen.show();
      screen.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
      run(*a, QStringLiteral("UPDATE \"%1\" SET \"%2\" = 600").arg(table, column));
      typeRate(screen.*v.grid, v.rateCell.x(), v.rateCell.y(), QStringLiteral("80"));
      if (c.bTypes == 1) test::keyIn(v.box(screen), QStringLiteral("70"));
      if (c.bTypes == 2) test::keyIn(v.otherBox(screen), QStringLiteral("80"));
      QTest::mouseClick(screen.*v.update, Qt::LeftButton);
      QStringList told;
      for (const auto& shown : rec.shown) told << shown.text;
      EXPECT_EQ(told, c.told ? QStringList{QStringLiteral("下列%1已由其他工作站修改,未存入:\n%2")
                                               .arg(QString::fromUtf8(v.screenTable), QString::fromUtf8(v.named))}
                             : QStringList());
      const QString stored = QStringLiteral("SELECT \"%1\" FROM \"%2\"");
      EXPECT_DOUBLE_EQ(value(m->main(), stored.arg(column, table)).toDouble(), 600);
      EXPECT_DOUBLE_EQ(value(m->main(), stored.arg(other, table)).toDouble(), c.other);
      EXPECT_DOUBLE_EQ(value(m->main(), v.rate).toDouble(), 80);
      // The boxes show what is stored.
      EXPECT_DOUBLE_EQ(v.box(screen)->text().remove(QLatin1Char(',')).toDouble(), 600);
      EXPECT_DOUBLE_EQ(v.otherBox(screen)->text().remove(QLatin1Char(',')).toDouble(), c.other);
    }
  }
};

// 台號: the limits 同號 (A) and 對對 of 台號設定 beside table 1, whose 00 B types.
TEST_P(RateBoxStationsTest, TaiNumberKeepsAnotherStationsLimit) {
  check<FRM台號賠率表>({"台號賠率表",
                        "台號設定",
                        "同號",
                        "對對",
                        "同號",
                        [](FRM台號賠率表& s) { return s.Text1; },
                        [](FRM台號賠率表& s) { return s.Text2; },
                        {1, 3},
                        QStringLiteral("SELECT \"00\" FROM \"台號賠率表\" WHERE \"編號\" = 1"),
                        &FRM台號賠率表::VSFlexGrid1,
                        &FRM台號賠率表::Command1});
}

// The share limits are whole numbers of a 16-bit column: anything else typed is refused in
// words before any SQL, and nothing of the 更新 is stored (the table's name and rates neither).
TEST_P(RateTableStationsTest, OddShareLimitsAreRefusedInWords) {
  run(m->main(), QStringLiteral("UPDATE \"台號設定\" SET \"同號\" = 5, \"對對\" = 6"));
  const QString range = QStringLiteral("「%1」須在 0 到 32767 之間");
  const QString notNumber = QStringLiteral("「%1」須為數字,只可輸入數字、正負號及小數點");
  const struct {
    bool pair;
    const char* text;
    QString refusal;
  } cases[] = {
      {false, "40000", range.arg(QStringLiteral("同號"))},   {true, "40000", range.arg(QStringLiteral("對對"))},
      {false, "nan", notNumber.arg(QStringLiteral("同號"))}, {true, "inf", notNumber.arg(QStringLiteral("對對"))},
      {false, "2.5", QStringLiteral("「同號」須為整數")},    {true, "a", notNumber.arg(QStringLiteral("對對"))},
      {false, "-5", range.arg(QStringLiteral("同號"))},      {true, "-5", range.arg(QStringLiteral("對對"))},
  };
  const QString name =
      value(m->main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toString();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pair ? "對對 " : "同號 ") + c.text);
    auto screen = test::openRateScreen<FRM台號賠率表>(*m);
    widgets::MessageRecorder rec(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    typeRate(screen.VSFlexGrid1, 1, 3, QStringLiteral("80"));
    test::keyIn(screen.Text3, QStringLiteral("X"));
    test::keyIn(c.pair ? screen.Text2 : screen.Text1, QString::fromUtf8(c.text));
    QTest::mouseClick(screen.Command1, Qt::LeftButton);
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_EQ(rec.shown[0].text, c.refusal);
    EXPECT_EQ(value(m->main(), QStringLiteral("SELECT \"同號\" FROM \"台號設定\"")).toInt(), 5);
    EXPECT_EQ(value(m->main(), QStringLiteral("SELECT \"對對\" FROM \"台號設定\"")).toInt(), 6);
    EXPECT_EQ(value(m->main(), QStringLiteral("SELECT \"名稱\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toString(),
              name);
    EXPECT_NE(value(m->main(), QStringLiteral("SELECT \"00\" FROM \"台號賠率表\" WHERE \"編號\" = 1")).toDouble(), 80);
  }
}

// A negative multiplier, consolation amount or rate on 台三賠率表 is refused in words before
// anything is written: 更新 stores none of the boxes, the grid cell keeps its rate, and 填入
// fills nothing.
TEST_P(RateTableStationsTest, NegativeTaiThreeValuesAreRefusedInWords) {
  run(m->main(), QStringLiteral("UPDATE \"特三倍數表\" SET \"2線\" = 5, \"3線\" = 6"));
  run(m->main(), QStringLiteral("UPDATE \"附獎金額\" SET \"附獎金額1\" = 7"));
  const QString rate = QStringLiteral("SELECT \"12\" FROM \"台三賠率表\" WHERE \"編號\" = '1' AND \"百位數\" = '0'");
  const double rate012 = value(m->main(), rate).toDouble();
  const struct {
    const char* name;
    std::function<void(FRM台三賠率表&)> act;
    QString refusal;
  } cases[] = {
      {"2線 -5 and 更新",
       [](FRM台三賠率表& s) {
         test::keyIn(s.Text2[1], QStringLiteral("9"));
         test::keyIn(s.Text2[0], QStringLiteral("-5"));
         QTest::mouseClick(s.Command3, Qt::LeftButton);
       },
       QStringLiteral("「2線」須在 0 到 999999999999999 之間")},
      {"539附獎金額 -5 and 更新",
       [](FRM台三賠率表& s) {
         test::keyIn(s.Text2[1], QStringLiteral("9"));
         test::keyIn(s.Text1[0], QStringLiteral("-5"));
         QTest::mouseClick(s.Command3, Qt::LeftButton);
       },
       QStringLiteral("「539附獎金額」須在 0 到 999999999999999 之間")},
      {"012 typed -5", [](FRM台三賠率表& s) { typeRate(s.DataGrid1, 2, 3, QStringLiteral("-5")); },
       QStringLiteral("「賠率」須在 0 到 999999999999999 之間")},
      {"2線 -5 and 填入",
       [](FRM台三賠率表& s) {
         test::keyIn(s.Text2[0], QStringLiteral("-5"));
         QTest::mouseClick(s.Command5, Qt::LeftButton);
       },
       QStringLiteral("「2線」須在 0 到 999999999999999 之間")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = test::openRateScreen<FRM台三賠率表>(*m);
    widgets::MessageRecorder rec(&screen);
    rec.answerYes = true;  // 填入's question
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    c.act(screen);
    ASSERT_FALSE(rec.shown.empty());
    EXPECT_EQ(rec.shown.back().text, c.refusal);
    EXPECT_DOUBLE_EQ(value(m->main(), QStringLiteral("SELECT \"2線\" FROM \"特三倍數表\"")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(value(m->main(), QStringLiteral("SELECT \"3線\" FROM \"特三倍數表\"")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(value(m->main(), QStringLiteral("SELECT \"附獎金額1\" FROM \"附獎金額\"")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(value(m->main(), rate).toDouble(), rate012);
    EXPECT_NE(screen.DataGrid1->TextMatrix(2, 3), QStringLiteral("-5.00"));
  }
}

// 台三: values beside table 1, whose 502 B types.
BoxValues<FRM台三賠率表> taiThreeBoxes(const char* table, const char* column, const char* other, const char* named,
                                       QLineEdit* (*box)(FRM台三賠率表&), QLineEdit* (*otherBox)(FRM台三賠率表&)) {
  return {"台三賠率表",
          table,
          column,
          other,
          named,
          box,
          otherBox,
          {51, 3},
          QStringLiteral("SELECT \"02\" FROM \"台三賠率表\" WHERE \"編號\" = '1' AND \"百位數\" = '5'"),
          &FRM台三賠率表::DataGrid1,
          &FRM台三賠率表::Command3};
}

// The multipliers 5線 (A) and 6線.
TEST_P(RateBoxStationsTest, TaiThreeKeepsAnotherStationsMultiplier) {
  check(taiThreeBoxes(
      "特三倍數表", "5線", "6線", "5線", [](FRM台三賠率表& s) { return s.Text2[3]; },
      [](FRM台三賠率表& s) { return s.Text2[4]; }));
}

// The consolation amounts of 539 (A) and 天天樂.
TEST_P(RateBoxStationsTest, TaiThreeKeepsAnotherStationsConsolation) {
  check(taiThreeBoxes(
      "附獎金額", "附獎金額1", "附獎金額2", "539附獎金額", [](FRM台三賠率表& s) { return s.Text1[0]; },
      [](FRM台三賠率表& s) { return s.Text1[1]; }));
}

INSTANTIATE_TEST_SUITE_P(Profiles, RateBoxStationsTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

INSTANTIATE_TEST_SUITE_P(Profiles, RateTableStationsTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak
