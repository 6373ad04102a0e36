#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "masterdata/Groups.h"
#include "masterdata/ui/ScreenFixture.h"
#include "masterdata/ui/frm吃單設定.h"
#include "masterdata/ui/frm群組設定.h"
#include "support/OperatorInput.h"
#include "support/Screenshots.h"
#include "support/SecondConnection.h"
#include "support/TextRecorder.h"
#include "widgets/EditableTable.h"
#include "widgets/RecordNavigator.h"

namespace tovak::masterdata::ui {
namespace {

class TakePercentScreenTest : public test::MasterdataScreenTest {
 protected:
  void SetUp() override {
    test::MasterdataScreenTest::SetUp();
    if (IsSkipped()) return;
    party(QStringLiteral("A"), QStringLiteral("甲"));
    party(QStringLiteral("B"), QStringLiteral("乙"), QStringLiteral("上組"));
  }
  QStringList stored(const char* code) { return storedPercents(QString::fromUtf8(code)); }
};

TEST_P(TakePercentScreenTest, ApplyFiftyToTheCurrentPartyOnly) {
  auto s = openScreen<frm吃單設定>();
  EXPECT_FALSE(s->updatePending());
  s->grdDataGrid->setCurrentRow(1);  // 乙
  EXPECT_TRUE(s->updatePending());   // showing another party turns 更新 green
  s->txtFields[11]->setText(QStringLiteral("50"));
  s->Command2->click();
  EXPECT_EQ(stored("B"), QStringList(10, QStringLiteral("50")));
  EXPECT_EQ(stored("A"), QStringList(10, QStringLiteral("100")));
}

TEST_P(TakePercentScreenTest, AnEditSurvivesAPickAndIsStoredByUpdate) {
  auto s = openScreen<frm吃單設定>();
  s->txtFields[5]->setText(QStringLiteral("30"));  // 台號 of 甲
  s->grdDataGrid->setCurrentRow(1);
  s->Command4->click();
  EXPECT_FALSE(s->updatePending());
  QStringList a(10, QStringLiteral("100"));
  a[7] = QStringLiteral("30");  // 台號 is field 26
  EXPECT_EQ(stored("A"), a);
  EXPECT_EQ(stored("B"), QStringList(10, QStringLiteral("100")));
}

TEST_P(TakePercentScreenTest, LeavingStoresNothingAndResetAsksFirst) {
  {
    auto s = openScreen<frm吃單設定>();
    s->txtFields[0]->setText(QStringLiteral("1"));
    s->Command1->click();
  }
  EXPECT_EQ(stored("A"), QStringList(10, QStringLiteral("100")));
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"樂翻天\" = 5"));
  auto s = openScreen<frm吃單設定>();
  rec->answerYes = false;
  s->Command3->click();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].caption, QStringLiteral("確認"));
  EXPECT_EQ(stored("A")[9], QStringLiteral("5"));
  rec->answerYes = true;
  s->Command3->click();
  EXPECT_EQ(stored("A"), QStringList(10, QStringLiteral("100")));
  EXPECT_EQ(stored("B"), QStringList(10, QStringLiteral("100")));
  // Not a number: refused, nothing stored.
  s->txtFields[11]->setText(QStringLiteral("x"));
  s->Command2->click();
  EXPECT_EQ(shown().back().caption, QStringLiteral("訊息"));
  EXPECT_EQ(stored("A"), QStringList(10, QStringLiteral("100")));
}

// 離開 with a typed percentage not yet stored asks; no keeps the screen and the edit.
TEST_P(TakePercentScreenTest, ClosingWithEditsPendingAsks) {
  auto s = openScreen<frm吃單設定>();
  s->show();
  test::keyIn(s->txtFields[0], QStringLiteral("50"));
  rec->answerYes = false;
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->txtFields[0]->text(), QStringLiteral("50"));
  rec->answerYes = true;
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(stored("A"), QStringList(10, QStringLiteral("100")));
}

// Station B's screen holds a typed 二星 of 甲 while station A stores 甲's percentages. B's 更新
// writes only the 二星 it changed; when A changed 二星 too, 甲 is named and A's values stay.
TEST_P(TakePercentScreenTest, AnotherStationsPercentagesAreNeitherUndoneNorOverwritten) {
  struct Case {
    const char* name;
    const char* byA;  // what station A stores for 甲
    const char* two;  // 二星 and 三星 of 甲 after B's 更新
    const char* three;
    bool named;
  } cases[] = {
      {"A changed 二星 and 三星", "\"二星\" = 77, \"三星\" = 75", "77", "75", true},
      {"A changed 三星 only", "\"三星\" = 75", "70", "75", false},
  };
  auto stationA = test::openAnotherConnection(*t);  // before the screen takes the connection
  ASSERT_TRUE(stationA.ok());
  auto percent = [&](const char* column) {
    return one(QStringLiteral("SELECT \"%1\" FROM \"客戶資料\" WHERE \"編號\" = 'A'").arg(QString::fromUtf8(column)))
        .toString();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星\" = 100, \"三星\" = 100"));
    auto s = openScreen<frm吃單設定>();
    s->show();
    test::keyIn(s->txtFields[0], QStringLiteral("70"));  // 二星 of 甲
    ASSERT_TRUE(
        db::execute(**stationA,
                    QStringLiteral("UPDATE \"客戶資料\" SET %1 WHERE \"編號\" = 'A'").arg(QString::fromUtf8(c.byA)))
            .ok());
    QTest::mouseClick(s->Command4, Qt::LeftButton);
    EXPECT_EQ(percent("二星"), QString::fromUtf8(c.two));
    EXPECT_EQ(percent("三星"), QString::fromUtf8(c.three));
    if (c.named) {
      ASSERT_EQ(shown().size(), 1u);
      EXPECT_EQ(shown()[0].text, QStringLiteral("下列客戶已由其他工作站修改,未存入:\nA 甲"));
      EXPECT_EQ(s->txtFields[0]->text(), QStringLiteral("77"));  // the list read again
    } else {
      EXPECT_TRUE(shown().empty());
    }
  }
}

class GroupScreenTest : public test::MasterdataScreenTest {
 protected:
  QStringList names() { return column(QStringLiteral("SELECT \"名稱\" FROM \"群組\" ORDER BY \"序號\"")); }
};

TEST_P(GroupScreenTest, RenameCarriesIntoCustomerLists) {
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B')"));
  party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("客戶"), QStringLiteral("A,B"));
  party(QStringLiteral("2"), QStringLiteral("乙"), QStringLiteral("客戶"), QStringLiteral("B,A,A"));
  party(QStringLiteral("3"), QStringLiteral("丙"), QStringLiteral("客戶"), QStringLiteral("AB"));
  auto s = openScreen<frm群組設定>();
  EXPECT_EQ(s->Text1->text(), QStringLiteral("A"));
  s->Adodc1->moveLast();
  EXPECT_EQ(s->Text1->text(), QStringLiteral("B"));
  s->Adodc1->moveFirst();
  s->Text1->setText(QStringLiteral("C"));
  s->Command6->click();
  EXPECT_EQ(names(), (QStringList{"C", "B"}));
  EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\" ORDER BY \"序號\"")),
            (QStringList{"C,B", "B,C,C", "AB"}));
  EXPECT_TRUE(s->ProgressBar1->isHidden());
}

TEST_P(GroupScreenTest, SwapKeepsSerialsAndSelectionFollowsTheName) {
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B'), ('C')"));
  const QStringList serials = column(QStringLiteral("SELECT \"序號\" FROM \"群組\" ORDER BY \"序號\""));
  auto s = openScreen<frm群組設定>();
  s->Command7->click();  // ^ on the first row: nothing
  EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
  s->Command8->click();  // v
  EXPECT_EQ(names(), (QStringList{"B", "A", "C"}));
  EXPECT_EQ(s->currentRow(), 1);
  s->setCurrentRow(2);
  s->Command8->click();  // v on the last row: nothing
  s->Command7->click();  // ^
  EXPECT_EQ(names(), (QStringList{"B", "C", "A"}));
  EXPECT_EQ(s->currentRow(), 1);
  EXPECT_EQ(column(QStringLiteral("SELECT \"序號\" FROM \"群組\" ORDER BY \"序號\"")), serials);
}

TEST_P(GroupScreenTest, AddCancelConfirmAndDelete) {
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A')"));
  auto s = openScreen<frm群組設定>();
  s->Command2->click();
  EXPECT_FALSE(s->Command2->isEnabled());
  EXPECT_TRUE(s->Command4->isEnabled());
  s->Text1->setText(QStringLiteral("X"));
  s->Command3->click();
  EXPECT_EQ(names(), QStringList{"A"});
  s->Command2->click();
  s->Text1->setText(QStringLiteral("A"));  // a duplicate is refused
  s->Command4->click();
  EXPECT_EQ(shown().back().text, QStringLiteral("群組名稱重複"));
  s->Text1->setText(QStringLiteral("B,C"));
  s->Command4->click();
  EXPECT_EQ(shown().back().text, QStringLiteral("群組名稱不可以有「,」或「;」"));
  s->Text1->setText(QStringLiteral("B"));
  s->Command4->click();
  EXPECT_EQ(names(), (QStringList{"A", "B"}));
  EXPECT_TRUE(s->Command2->isEnabled());
  s->setCurrentRow(0);
  s->Command5->click();
  EXPECT_EQ(names(), QStringList{"B"});
  EXPECT_EQ(s->Text1->text(), QStringLiteral("B"));
}

// 離開 with a typed new group not yet stored by 確定 asks first, as the customer screen does:
// No keeps the screen and the name, Yes closes without storing it; a 新增 with nothing typed
// closes without a question.
TEST_P(GroupScreenTest, LeavingWithATypedNewGroupAsks) {
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A')"));
  auto s = openScreen<frm群組設定>();
  s->show();
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  test::keyIn(s->Text1, QStringLiteral("NEW"));
  rec->answerYes = false;
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「確定」存入,確定放棄這些修改?"));
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->Text1->text(), QStringLiteral("NEW"));
  QTest::mouseClick(s->Command4, Qt::LeftButton);  // 確定 still stores it
  EXPECT_EQ(names(), (QStringList{"A", "NEW"}));
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  test::keyIn(s->Text1, QStringLiteral("NEWER"));
  rec->answerYes = true;
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(names(), (QStringList{"A", "NEW"}));

  auto again = openScreen<frm群組設定>();
  again->show();
  QTest::mouseClick(again->Command2, Qt::LeftButton);
  QTest::mouseClick(again->Command1, Qt::LeftButton);
  EXPECT_FALSE(again->isVisible());
  EXPECT_EQ(shown().size(), 0u);
}

// A reorder while a new group is being entered keeps the entry: 確定 still stores it.
TEST_P(GroupScreenTest, ANewGroupSurvivesAReorder) {
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B')"));
  for (QPushButton* frm群組設定::*button : {&frm群組設定::Command8, &frm群組設定::Command7}) {
    auto s = openScreen<frm群組設定>();
    const bool down = button == &frm群組設定::Command8;
    s->setCurrentRow(down ? 0 : 1);
    s->Command2->click();
    s->Text1->setText(QStringLiteral("N"));
    (s.get()->*button)->click();
    EXPECT_EQ(names().mid(0, 2), (QStringList{"B", "A"}));
    EXPECT_EQ(s->Text1->text(), QStringLiteral("N"));
    EXPECT_TRUE(s->Command4->isEnabled());
    s->Command4->click();
    EXPECT_EQ(names(), (QStringList{"B", "A", "N"}));
    EXPECT_TRUE(s->Command2->isEnabled());
    run(QStringLiteral("DELETE FROM \"群組\" WHERE \"名稱\" = 'N'"));
    run(QStringLiteral("UPDATE \"群組\" SET \"名稱\" = CASE \"名稱\" WHEN 'A' THEN 'B' ELSE 'A' END"));
  }
}

// After an 更新 that clashed with nothing, the screen shows what is stored: another station's
// percentage of the same party beside this one's.
TEST_P(TakePercentScreenTest, AfterACleanStoreTheScreenShowsWhatIsStored) {
  auto s = openScreen<frm吃單設定>();
  s->show();
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"三星\" = 80 WHERE \"編號\" = 'A'"));
  test::keyIn(s->txtFields[0], QStringLiteral("70"));  // 甲's 二星
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(stored("A").mid(0, 2), (QStringList{"70", "80"}));
  EXPECT_EQ(s->txtFields[1]->text(), QStringLiteral("80"));
}

// What the grid draws in its 姓名 column, row by row top down, and the smallest face, in points.
std::pair<QStringList, double> drawnNames(widgets::EditableTable& grid) {
  const int col = 2;
  grid.scrollToTop();
  test::TextRecorder rec(*grid.viewport());
  grid.viewport()->render(&rec);
  const int left = grid.columnViewportPosition(col), right = left + grid.columnWidth(col);
  QStringList rows(grid.model()->rowCount());
  double smallest = 99;
  for (const auto& d : rec.drawn) {
    if (d.baseline.x() < left || d.baseline.x() >= right) continue;
    const int row = grid.rowAt(int(d.baseline.y()) - 1);
    if (row < 0) continue;
    rows[row] += d.text;
    smallest = std::min(smallest, d.font.pointSizeF() > 0 ? d.font.pointSizeF() : d.font.pixelSize() * 72.0 / 96);
  }
  return {rows, smallest};
}

// The list shows names of 13, 30 and 50 characters whole at a readable face, on taller rows, as
// the screen opens and after an 更新 reloads it.
TEST_P(TakePercentScreenTest, ListShowsLongNamesWhole) {
  const QStringList names{
      QStringLiteral("臺北市信義區忠孝東路王大明"),
      QStringLiteral("新北市板橋區文化路二段一百八十二巷十二弄七號三樓之一美玲小姐站"),
      QStringLiteral(
          "臺中市西屯區臺灣大道三段一百九十九巷二十一弄五號十二樓之三陳志明先生代收轉交王小姐收款第二分站東區站")};
  party(QStringLiteral("C"), names[0]);
  party(QStringLiteral("D"), names[1]);
  party(QStringLiteral("E"), names[2]);
  auto s = openScreen<frm吃單設定>();
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
  for (const char* when : {"opened", "after 更新"}) {
    SCOPED_TRACE(when);
    if (std::string(when) != "opened") QTest::mouseClick(s->Command4, Qt::LeftButton);
    QApplication::processEvents();
    widgets::EditableTable& grid = *s->grdDataGrid;
    const auto [rows, smallest] = drawnNames(grid);
    for (const QString& name : names) EXPECT_TRUE(rows.contains(name)) << rows.join('|').toStdString();
    EXPECT_GE(smallest, 7.0);
    // The name column lies inside the grid's window.
    EXPECT_LE(grid.columnViewportPosition(2) + grid.columnWidth(2), grid.viewport()->width());
  }
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("frm吃單設定-長姓名.png"));
}

// A percentage box reads as every number box does: odd texts are refused in words.
TEST_P(TakePercentScreenTest, OddNumbersAreRefusedInWords) {
  auto s = openScreen<frm吃單設定>();
  s->show();
  const QString words = QStringLiteral("「二星」須為數字,只可輸入數字、正負號及小數點");
  const struct {
    const char* text;
    QString refusal;
  } cases[] = {{"inf", words},
               {"nan", words},
               {"1e308", words},
               {"-5", QStringLiteral("「二星」須在 0 到 100 之間")},
               {"40000", QStringLiteral("「二星」須在 0 到 100 之間")},
               {"100.01", QStringLiteral("「二星」須在 0 到 100 之間")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    rec->shown.clear();
    test::keyIn(s->txtFields[0], QString::fromUtf8(c.text));
    QTest::mouseClick(s->Command4, Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, c.refusal);
    EXPECT_EQ(stored("A"), QStringList(10, QStringLiteral("100")));
  }
}

// Station A renames 甲組 to 甲一; station B, whose list still shows 甲組, renames the row to 甲二:
// B's rename is skipped and named, and its list then shows 甲一.
TEST_P(GroupScreenTest, ARenameOverAnotherStationsRenameIsSkippedAndNamed) {
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('甲組')"));
  party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("客戶"), QStringLiteral("甲組"));
  auto s = openScreen<frm群組設定>();
  s->show();
  run(QStringLiteral("UPDATE \"群組\" SET \"名稱\" = '甲一'"));  // station A's rename
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"群組\" = '甲一'"));
  s->Text1->setText(QStringLiteral("甲二"));
  QTest::mouseClick(s->Command6, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("下列群組已由其他工作站修改,未存入:\n甲組"));
  EXPECT_EQ(names(), QStringList{"甲一"});
  EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\"")), QStringList{"甲一"});
  EXPECT_EQ(s->Text1->text(), QStringLiteral("甲一"));
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("frm群組設定-%1.png").arg(test::profileName(GetParam())));
}

// A group rename while another station stores a customer's list keeps that station's list.
TEST_P(GroupScreenTest, ARenameKeepsAListAnotherStationStoresMeanwhile) {
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B')"));
  party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("客戶"), QStringLiteral("A"));
  auto s = openScreen<frm群組設定>();
  s->show();
  s->Text1->setText(QStringLiteral("C"));
  whileAnotherStationWrites(QStringLiteral("UPDATE \"客戶資料\" SET \"群組\" = 'A,B'"), {},
                            [&] { QTest::mouseClick(s->Command6, Qt::LeftButton); });
  EXPECT_TRUE(shown().empty()) << rec->lastText().toStdString();
  EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\"")), QStringList{"C,B"});
}

INSTANTIATE_TEST_SUITE_P(Profiles, TakePercentScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());
INSTANTIATE_TEST_SUITE_P(Profiles, GroupScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::masterdata::ui
