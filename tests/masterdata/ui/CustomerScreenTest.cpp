#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/XlsxSheet.h"
#include "masterdata/RenamePurge.h"
#include "masterdata/ui/FRM客戶資料維護.h"
#include "masterdata/ui/ScreenFixture.h"
#include "support/OperatorInput.h"
#include "support/Screenshots.h"
#include "support/SecondConnection.h"
#include "widgets/DataCombo.h"
#include "support/GridText.h"
#include "widgets/FlexGrid.h"
#include "widgets/RecordNavigator.h"

namespace tovak::masterdata::ui {
namespace {
using test::clickRow;
using test::keyIn;

class CustomerScreenTest : public test::MasterdataScreenTest {
 protected:
  void SetUp() override {
    test::MasterdataScreenTest::SetUp();
    if (IsSkipped()) return;
    // Two collection tables of 大樂透 and one of 今彩539.
    run(
        QStringLiteral("INSERT INTO \"收倍率表\" (\"編號\", \"種類\", \"二星\", \"三星\", \"四星\", \"全車\", "
                       "\"特號\", \"天二\", \"天三\", \"台號\", \"特尾\", \"反轉\") VALUES "
                       "(1, '大樂透', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                       "(2, '大樂透', 11, 12, 13, 14, 15, 16, 17, 18, 19, 20), "
                       "(1, '今彩539', 31, 32, 33, 34, 35, 36, 37, 38, 39, 40)"));
  }
  std::unique_ptr<FRM客戶資料維護> open() { return openScreen<FRM客戶資料維護>(main(), ctx.login, ctx.settings); }
  static void type(QLineEdit* box, const QString& text) {
    box->setText(text);
    emit box->textEdited(text);
  }
  static void choose(FRM客戶資料維護& s, int game) { s.Option1[game]->click(); }
  QStringList listColumn(FRM客戶資料維護& s, int col) {
    QStringList out;
    for (int r = 1; r < s.VSFlexGrid1->Rows(); ++r) out << s.VSFlexGrid1->TextMatrix(r, col);
    return out;
  }
};

TEST_P(CustomerScreenTest, NewCustomerOnDaLeTou) {
  rule(QStringLiteral("車漲"), QString());
  rule(QStringLiteral("特別號漲"), QString());
  auto s = open();
  choose(*s, 2);
  s->Command2->click();
  EXPECT_TRUE(s->newRecordMode());
  EXPECT_FALSE(s->VSFlexGrid1->isEnabled());  // locked until 確定 or 取消
  EXPECT_FALSE(s->Command1->isEnabled());
  EXPECT_TRUE(s->Text1[1]->isEnabled());
  type(s->Text2, QStringLiteral("N1"));
  s->Command4->click();  // no name yet
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚未輸入姓名"));
  EXPECT_EQ(shown()[0].caption, QStringLiteral("訊息"));
  EXPECT_EQ(shown()[0].icon, Icon::Stop);
  EXPECT_TRUE(s->newRecordMode());
  type(s->Text1[1], QStringLiteral("新客"));
  type(s->Text4[0], QStringLiteral("1.5"));
  s->Command4->click();
  EXPECT_FALSE(s->newRecordMode());
  EXPECT_FALSE(s->Text1[1]->isEnabled());
  EXPECT_EQ(one(QStringLiteral("SELECT \"台649_港號賠率表\" FROM \"客戶資料\" WHERE \"編號\" = 'N1'")).toInt(), 1);
  EXPECT_TRUE(one(QStringLiteral("SELECT \"台539_港號賠率表\" FROM \"客戶資料\" WHERE \"編號\" = 'N1'")).isNull());
  EXPECT_EQ(one(QStringLiteral("SELECT \"二星B\" FROM \"客戶資料\" WHERE \"編號\" = 'N1'")).toDouble(), 1.5);
  EXPECT_EQ(rules(QStringLiteral("車漲")), QStringList{";N1,新客"});
  EXPECT_EQ(rules(QStringLiteral("特別號漲")), QStringList{""});
  ASSERT_NE(s->current(), nullptr);
  EXPECT_EQ(s->current()->code, QStringLiteral("N1"));
  EXPECT_EQ(s->current()->name, QStringLiteral("新客"));
}

// The label "群組:" stands whole above the group list it names, clear of the collection grid.
TEST_P(CustomerScreenTest, GroupLabelStandsClearOfTheCollectionGrid) {
  auto s = open();
  QLabel* label = nullptr;
  for (QLabel* l : s->findChildren<QLabel*>())
    if (l->text().trimmed() == QStringLiteral("群組:") && l->parentWidget() == s->VSFlexGrid5->parentWidget())
      label = l;
  ASSERT_TRUE(label);
  const QRect at = label->geometry();
  EXPECT_FALSE(at.intersects(s->VSFlexGrid2->geometry())) << at.x() << "," << at.y();
  EXPECT_LE(at.bottom(), s->VSFlexGrid5->y());
  EXPECT_GE(at.left(), s->VSFlexGrid5->x());
  EXPECT_LE(at.left(), s->VSFlexGrid5->geometry().right());
  EXPECT_GE(at.width(), label->fontMetrics().horizontalAdvance(label->text().trimmed()));
}

TEST_P(CustomerScreenTest, CancelAfterNewStoresNothing) {
  rule(QStringLiteral("車漲"), QString());
  auto s = open();
  s->Command2->click();
  type(s->Text2, QStringLiteral("N1"));
  type(s->Text1[1], QStringLiteral("新客"));
  s->Command3->click();
  EXPECT_FALSE(s->newRecordMode());
  EXPECT_FALSE(s->Text1[1]->isEnabled());
  EXPECT_TRUE(s->VSFlexGrid1->isEnabled());
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 0);
  EXPECT_EQ(rules(QStringLiteral("車漲")), QStringList{""});
}

TEST_P(CustomerScreenTest, GameSwitchRebindsPricesChoicesAndRows) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  run(
      QStringLiteral("UPDATE \"客戶資料\" SET \"二星A\" = 7, \"二星B\" = 8, \"台539_港號賠率表\" = 3, "
                     "\"台649_港號賠率表\" = 4"));
  run(
      QStringLiteral("INSERT INTO \"賠倍率表\" (\"編號\", \"種類\", \"二星\") VALUES "
                     "(3, '今彩539', 50), (4, '大樂透', 1234), (5, '大樂透', 60)"));
  auto s = open();
  const auto codesOf = [this](const char* game) {
    return column(QStringLiteral("SELECT \"編號\" FROM \"賠倍率表\" WHERE \"種類\" = ? ORDER BY \"編號\""),
                  {QString::fromUtf8(game)});
  };
  const auto listed = [&] {
    QStringList out;
    for (int i = 0; i < s->rateCombos[0]->count(); ++i) out << s->rateCombos[0]->itemText(i);
    return out;
  };
  EXPECT_EQ(listed(), codesOf("今彩539"));
  EXPECT_TRUE(s->VSFlexGrid3->isColumnHidden(6));
  EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("7"));
  EXPECT_EQ(s->rateCombos[0]->currentText(), QStringLiteral("3"));
  for (int box : {4, 7, 8}) EXPECT_TRUE(s->Text4[box]->isHidden()) << box;
  EXPECT_TRUE(s->VSFlexGrid1->isColumnHidden(11));
  choose(*s, 2);
  EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("8"));
  EXPECT_EQ(s->rateCombos[0]->currentText(), QStringLiteral("4"));
  EXPECT_EQ(listed(), codesOf("大樂透"));
  EXPECT_TRUE(listed().contains(QStringLiteral("4")));
  const int row4 = static_cast<int>(codesOf("大樂透").indexOf(QStringLiteral("4"))) + 1;
  EXPECT_EQ(s->VSFlexGrid3->TextMatrix(row4, 2), QStringLiteral("1,234"));
  EXPECT_FALSE(s->VSFlexGrid3->isColumnHidden(6));
  for (int box : {4, 7, 8}) EXPECT_FALSE(s->Text4[box]->isHidden()) << box;
  for (int col : {11, 12, 13}) EXPECT_FALSE(s->VSFlexGrid1->isColumnHidden(col)) << col;
  choose(*s, 1);
  for (int box : {4, 7, 8}) EXPECT_TRUE(s->Text4[box]->isHidden()) << box;
  for (int col : {11, 12, 13}) EXPECT_TRUE(s->VSFlexGrid1->isColumnHidden(col)) << col;
}

TEST_P(CustomerScreenTest, QuickFillCopiesTheTenPrices) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  auto s = open();
  choose(*s, 2);
  emit s->VSFlexGrid2->doubleClicked(s->VSFlexGrid2->model().index(2, 2));
  // Boxes in box order: 二星 三星 四星 全車 特別號 台號 特三尾 天二 天三 反轉樂.
  const char* boxes[] = {"11", "12", "13", "14", "15", "18", "19", "16", "17", "20"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s->Text4[i]->text(), QString::fromUtf8(boxes[i])) << i;
  s->Command1->click();
  EXPECT_EQ(one(QStringLiteral("SELECT \"天二B\" FROM \"客戶資料\"")).toDouble(), 16.0);
  EXPECT_EQ(one(QStringLiteral("SELECT \"樂翻天B\" FROM \"客戶資料\"")).toDouble(), 20.0);

  // On 539 the hidden 特號A, 天二A and 天三A are set too.
  choose(*s, 0);
  emit s->VSFlexGrid2->doubleClicked(s->VSFlexGrid2->model().index(1, 2));
  s->Command1->click();
  EXPECT_EQ(one(QStringLiteral("SELECT \"特號A\" FROM \"客戶資料\"")).toDouble(), 35.0);
  EXPECT_EQ(one(QStringLiteral("SELECT \"天二A\" FROM \"客戶資料\"")).toDouble(), 36.0);
  EXPECT_EQ(one(QStringLiteral("SELECT \"天三A\" FROM \"客戶資料\"")).toDouble(), 37.0);
}

// After 新增, clicked or by Alt+A, the cursor stands in 編號, so that the code typed next goes
// there.
TEST_P(CustomerScreenTest, NewPutsTheCursorInTheCode) {
  auto s = open();
  s->show();
  QApplication::setActiveWindow(s.get());
  for (bool byKey : {false, true}) {
    if (byKey) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
      QTest::qWait(300);  // a button's access key clicks it a moment later
    } else {
      QTest::mouseClick(s->Command2, Qt::LeftButton);
    }
    ASSERT_TRUE(s->newRecordMode()) << byKey;
    EXPECT_TRUE(s->Text2->hasFocus()) << byKey;
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("N7"));
    EXPECT_EQ(s->Text2->text(), QStringLiteral("N7")) << byKey;
    QTest::mouseClick(s->Command3, Qt::LeftButton);  // 取消
  }
}

TEST_P(CustomerScreenTest, EnterMovesOverHiddenBoxes) {
  auto s = open();
  s->show();
  QApplication::setActiveWindow(s.get());
  struct Case {
    int game, from, to;
  };
  const Case cases[] = {{1, 3, 5}, {1, 6, 9}, {3, 3, 4}, {3, 8, 9}, {0, 5, 6}};
  for (const auto& c : cases) {
    choose(*s, c.game);
    s->Text4[c.from]->setFocus();
    emit s->Text4[c.from]->returnPressed();
    EXPECT_TRUE(s->Text4[c.to]->hasFocus()) << c.game << ":" << c.from;
  }
}

// The customer list shows names of 13, 30 and 50 characters whole at 7 points at least, on
// taller rows, also after a game switch reloads it.
TEST_P(CustomerScreenTest, ListShowsLongNamesWhole) {
  const QStringList names{
      QStringLiteral("臺北市信義區忠孝東路王大明"),
      QStringLiteral("新北市板橋區文化路二段一百八十二巷十二弄七號三樓之一美玲小姐"),
      QStringLiteral(
          "臺中市西屯區臺灣大道三段一百九十九巷二十一弄五號十二樓之三陳志明先生代收轉交王小姐收款第二分站東區站")};
  for (int i = 0; i < names.size(); ++i)
    party(QStringLiteral("%1").arg(i + 1), names[i], QStringLiteral("客戶"), QStringLiteral("A"));
  auto s = open();
  s->show();
  for (int game : {0, 2}) {
    choose(*s, game);
    widgets::FlexGrid& list = *s->VSFlexGrid1;
    for (int row = 1; row < list.Rows(); ++row) {
      SCOPED_TRACE(row);
      list.scrollTo(list.model().index(row, 2), QAbstractItemView::PositionAtTop);
      const test::ColumnText drawn = test::drawnInColumn(list, 2);
      EXPECT_TRUE(drawn.text.contains(list.TextMatrix(row, 2))) << drawn.text.toStdString();
      EXPECT_GE(drawn.smallestPoints, 7.0);
    }
  }
}

TEST_P(CustomerScreenTest, FilterAndSearch) {
  party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("客戶"), QStringLiteral("AB"));
  party(QStringLiteral("2"), QStringLiteral("乙"), QStringLiteral("代理"), QStringLiteral("B,CA"));
  party(QStringLiteral("3"), QStringLiteral("丙"), QStringLiteral("上組"), QStringLiteral("B"));
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B'), ('CA')"));
  auto s = open();
  EXPECT_EQ(s->DataCombo1->currentText(), QStringLiteral("全部"));
  EXPECT_EQ(listColumn(*s, 1), (QStringList{"1", "2", "3"}));
  s->DataCombo1->setCurrentIndex(s->DataCombo1->findText(QStringLiteral("A")));
  emit s->DataCombo1->activated(s->DataCombo1->currentIndex());
  EXPECT_EQ(listColumn(*s, 1), (QStringList{"1", "2"}));
  s->Command8->click();
  EXPECT_EQ(listColumn(*s, 1), (QStringList{"1", "2", "3"}));
  // 類型 colours of column 17.
  EXPECT_EQ(s->VSFlexGrid1->cellForeColor(1, 17), QColor(255, 0, 0));
  EXPECT_EQ(s->VSFlexGrid1->cellBackColor(2, 17), QColor(255, 255, 192));
  EXPECT_EQ(s->VSFlexGrid1->cellBackColor(3, 17), QColor(255, 0, 0));

  s->Adodc1->moveLast();  // the record bar picks like a click
  EXPECT_EQ(s->current()->code, QStringLiteral("3"));
  EXPECT_EQ(s->Text2->text(), QStringLiteral("3"));
  s->Text3[1]->setText(QStringLiteral("乙"));
  s->Command7->click();
  EXPECT_EQ(s->current()->code, QStringLiteral("2"));
  EXPECT_TRUE(s->Text3[1]->text().isEmpty());
  // Its groups: B and CA in 序號 order, A available.
  EXPECT_EQ(s->VSFlexGrid5->Rows(), 3);
  EXPECT_EQ(s->VSFlexGrid5->TextMatrix(1, 1), QStringLiteral("B"));
  EXPECT_EQ(s->VSFlexGrid6->TextMatrix(1, 1), QStringLiteral("A"));
  s->Text3[0]->setText(QStringLiteral("3"));
  s->Command7->click();
  EXPECT_EQ(s->current()->code, QStringLiteral("3"));
  EXPECT_TRUE(shown().empty());
  s->Text3[0]->setText(QStringLiteral("9"));
  s->Command7->click();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("找不到!"));
  EXPECT_EQ(shown()[0].caption, QStringLiteral("訊息"));
}

TEST_P(CustomerScreenTest, GroupMovesAreStoredByUpdate) {
  party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("客戶"), QStringLiteral("B"));
  bet(QStringLiteral("1"), QStringLiteral("甲"), QString());
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B')"));
  auto s = open();
  s->VSFlexGrid6->setRowCol(1, 1);
  s->VSFlexGrid6->setCurrentIndex(s->VSFlexGrid6->model().index(1, 1));
  s->Command10->click();  // A into the party's groups, after B
  s->Command1->click();
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\"")).toString(), QStringLiteral("B,A"));
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"下注資料\"")).toString(), QStringLiteral("B,A"));
}

TEST_P(CustomerScreenTest, TwentyFourColumnsPasswordMaskedAndExported) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"帳號\" = 'jia', \"密碼\" = 'pw', \"二星\" = 90"));
  auto s = open();
  EXPECT_EQ(s->VSFlexGrid1->Cols(), 24);
  const bool server = GetParam() == db::Profile::Server;
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 22), server ? QStringLiteral("jia") : QStringLiteral("90"));
  if (server) {
    EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 23), PasswordMask);
  }
  EXPECT_EQ(s->Text7->isEnabled(), server);

  QTemporaryDir dir;
  QString proposed;
  s->chooseExportFile = [&](const QString& name) {
    proposed = name;
    return QString();  // cancelled: nothing happens
  };
  s->Command12->click();
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("_539.xlsx")));
  EXPECT_EQ(proposed.size(), QStringLiteral("130105_539.xlsx").size());
  EXPECT_TRUE(shown().empty());
  const QString path = dir.filePath(QStringLiteral("list.xlsx"));
  s->chooseExportFile = [&](const QString&) { return path; };
  s->Command12->click();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("存為xls完成"));
  EXPECT_EQ(shown()[0].icon, Icon::Information);
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
  unzip.waitForFinished();
  const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
  EXPECT_TRUE(strings.contains(QStringLiteral("甲")));
  EXPECT_FALSE(strings.contains(QStringLiteral(">pw<")));
  // Each heading of the workbook names its column once: the rate-table choices and the
  // prices (and in the embedded profile the take percentages) are told apart.
  const test::Sheet sheet = test::readSheet(path);
  QStringList headings;
  for (int c = 1; c < s->VSFlexGrid1->Cols(); ++c) headings << sheet.cells.value(test::cellRef(0, c));
  EXPECT_EQ(QSet<QString>(headings.begin(), headings.end()).size(), headings.size())
      << headings.join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(headings.mid(6, 3), (QStringList{"二星", "三星", "四星"}));
  EXPECT_EQ(headings.mid(13, 3), (QStringList{"台號", "特尾", "反轉"}));
  // A folder that is not there: the failure, once.
  s->chooseExportFile = [&](const QString&) { return dir.filePath(QStringLiteral("missing/list.xlsx")); };
  s->Command12->click();
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].caption, QStringLiteral("錯誤"));
  EXPECT_TRUE(shown()[1].text.contains(QStringLiteral("list.xlsx")));
}

TEST_P(CustomerScreenTest, PurgeWithTheConfiguredCode) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  bet(QStringLiteral("1"), QStringLiteral("甲"), QString());
  voucher(QStringLiteral("1"), QStringLiteral("甲"));
  ledger(QStringLiteral("1"), QStringLiteral("甲"));
  context().settings.PurgeAccessCode = QStringLiteral("321");
  auto s = open();
  rec->textAnswer = QStringLiteral("123");
  s->Command13->click();
  ASSERT_EQ(shown().size(), 3u);  // the question, the code box, the refusal
  EXPECT_EQ(shown()[0].text,
            QStringLiteral("編號: 1  姓名: 甲\n確定清除本帳號所有[下注資料],[收付款資料],[收付記錄]?"));
  EXPECT_EQ(shown()[1].text, QStringLiteral("輸入密碼"));
  EXPECT_EQ(shown()[2].text, QStringLiteral("密碼錯誤,電腦即將故障....."));
  EXPECT_EQ(shown()[2].icon, Icon::Information);
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"下注資料\"")).toInt(), 1);
  rec->textAnswer = QStringLiteral("321");
  s->Command13->click();
  ASSERT_EQ(shown().size(), 6u);
  EXPECT_EQ(shown()[5].text, QStringLiteral("清空完成"));
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"下注資料\"")).toInt(), 0);
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"收付記錄\"")).toInt(), 0);
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 1);
}

// An unsaved code in the 編號 box is not the party: purge and rename act on the party as
// stored, and their questions name it.
TEST_P(CustomerScreenTest, PurgeAndRenameActOnTheStoredParty) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  party(QStringLiteral("2"), QStringLiteral("乙"));
  bet(QStringLiteral("1"), QStringLiteral("甲"), QString());
  bet(QStringLiteral("2"), QStringLiteral("乙"), QString());
  ledger(QStringLiteral("2"), QStringLiteral("乙"));
  context().settings.PurgeAccessCode = QStringLiteral("321");
  auto s = open();
  ASSERT_EQ(s->Text1[1]->text(), QStringLiteral("甲"));
  type(s->Text2, QStringLiteral("2"));  // 乙's code, not stored
  rec->textAnswer = QStringLiteral("321");
  s->Command13->click();
  ASSERT_GE(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text,
            QStringLiteral("編號: 1  姓名: 甲\n確定清除本帳號所有[下注資料],[收付款資料],[收付記錄]?"));
  EXPECT_EQ(column(QStringLiteral("SELECT \"客戶編號\" FROM \"下注資料\"")), QStringList{"2"});

  rec->textAnswer = QStringLiteral("丙");
  const size_t before = shown().size();
  s->Command11->click();  // the rename reloads the list: the unsaved code is dropped first
  ASSERT_GT(shown().size(), before + 1);
  EXPECT_EQ(shown()[before].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_EQ(shown()[before + 1].text, QStringLiteral("編號: 1  姓名: 甲\n更改姓名"));
  EXPECT_EQ(column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\" ORDER BY \"序號\"")), (QStringList{"丙", "乙"}));
  EXPECT_EQ(column(QStringLiteral("SELECT \"原客戶\" FROM \"收付累計\"")), QStringList{"乙"});
}

// An edit of one party survives picking another: 更新 stores both, as one batch.
TEST_P(CustomerScreenTest, UpdateStoresEveryEditedParty) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  party(QStringLiteral("2"), QStringLiteral("乙"));
  auto s = open();
  type(s->Text4[0], QStringLiteral("1.5"));  // 甲's 二星
  s->pickRow(2);
  EXPECT_EQ(s->Text1[1]->text(), QStringLiteral("乙"));
  type(s->Text4[1], QStringLiteral("2.5"));  // 乙's 三星
  s->pickRow(1);
  EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("1.5"));  // still shown as edited
  s->pickRow(2);
  s->Command1->click();
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(column(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\" ORDER BY \"序號\"")), (QStringList{"1.5", "0"}));
  EXPECT_EQ(column(QStringLiteral("SELECT \"三星A\" FROM \"客戶資料\" ORDER BY \"序號\"")), (QStringList{"0", "2.5"}));
  EXPECT_FALSE(s->editing().hasEdits());
}

// A reload would drop the edits: it asks first, and no keeps them and the game shown.
TEST_P(CustomerScreenTest, AGameSwitchAsksBeforeDroppingEdits) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  auto s = open();
  type(s->Text4[0], QStringLiteral("1.5"));
  rec->answerYes = false;
  choose(*s, 2);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_EQ(s->game(), GameKind::Jin539);
  EXPECT_TRUE(s->Option1[0]->isChecked());
  EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("1.5"));
  s->Command1->click();
  EXPECT_EQ(one(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\"")).toDouble(), 1.5);
  choose(*s, 2);  // nothing edited now: no question
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_EQ(s->game(), GameKind::DaLeTou);
}

// The choices and prices of a new party belong to the game shown when it was begun.
TEST_P(CustomerScreenTest, TheGameSwitchWaitsForANewParty) {
  auto s = open();
  s->Command2->click();
  for (QRadioButton* o : s->Option1) EXPECT_FALSE(o->isEnabled());
  s->Command3->click();
  for (QRadioButton* o : s->Option1) EXPECT_TRUE(o->isEnabled());
}

// Prices show through the "#,###.##" format: half away from zero on the decimal text.
TEST_P(CustomerScreenTest, ListPricesRoundHalfAwayFromZero) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  run(
      QStringLiteral("UPDATE \"客戶資料\" SET \"二星A\" = 2.675, \"三星A\" = 1.005, \"四星A\" = 2500.5, "
                     "\"全車A\" = 0"));
  auto s = open();
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 7), QStringLiteral("2.68"));
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 8), QStringLiteral("1.01"));
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 9), QStringLiteral("2,500.5"));
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 10), QString());
}

// The two header boxes over the list; 收牌折數 spans the price columns shown.
TEST_P(CustomerScreenTest, HeaderBoxesOverTheList) {
  auto s = open();
  EXPECT_EQ(s->Text5->text(), QStringLiteral("對照表"));
  EXPECT_EQ(s->Text6->text(), QStringLiteral("收牌折數"));
  const int narrow = s->Text6->width();
  choose(*s, 3);
  EXPECT_GT(s->Text6->width(), narrow);
  choose(*s, 1);
  EXPECT_EQ(s->Text6->width(), narrow);
}

// Station A stores 二星 and 三星 of a party while station B's screen holds its own edit of
// 二星: B's 更新 names the party and leaves A's values; the screen then shows them.
TEST_P(CustomerScreenTest, AnotherStationsChangeIsNamedNotOverwritten) {
  party(QStringLiteral("C1"), QStringLiteral("陳"));
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星A\" = 0.78, \"三星A\" = 0.78"));
  auto stationA = test::openAnotherConnection(*t);
  ASSERT_TRUE(stationA.ok());
  auto s = open();
  s->show();
  keyIn(s->Text4[0], QStringLiteral("0.70"));
  CustomerRecord byA = loadCustomers(**stationA, GameKind::Jin539)->at(0);
  const CustomerRecord readByA = byA;
  byA.prices[0] = QStringLiteral("0.77");
  byA.prices[1] = QStringLiteral("0.75");
  ASSERT_TRUE(StoreCustomerGroups(**stationA, GameKind::Jin539, {readByA, byA}).ok());
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("下列客戶已由其他工作站修改,未存入:\nC1 陳"));
  EXPECT_EQ(column(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\"")), QStringList{"0.77"});
  EXPECT_EQ(column(QStringLiteral("SELECT \"三星A\" FROM \"客戶資料\"")), QStringList{"0.75"});
  EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("0.77"));
  EXPECT_FALSE(s->editing().hasEdits());
}

// A group given to one party stays with it when another party is picked, and 更新 stores it.
TEST_P(CustomerScreenTest, AGroupChosenForOnePartyIsKeptWhenAnotherIsPicked) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  party(QStringLiteral("2"), QStringLiteral("乙"));
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A')"));
  auto s = open();
  s->show();
  clickRow(s->VSFlexGrid6, 1);
  QTest::mouseClick(s->Command10, Qt::LeftButton);  // A into 甲's groups
  clickRow(s->VSFlexGrid1, 2);
  EXPECT_EQ(s->Text1[1]->text(), QStringLiteral("乙"));
  clickRow(s->VSFlexGrid1, 1);
  ASSERT_EQ(s->VSFlexGrid5->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid5->TextMatrix(1, 1), QStringLiteral("A"));
  clickRow(s->VSFlexGrid1, 2);
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\" ORDER BY \"序號\"")), (QStringList{"A", ""}));
}

// Down in the list chooses the next party as a click does: the boxes show it, and 更新
// stores what is typed there on it.
TEST_P(CustomerScreenTest, ThePartyReachedByAnArrowKeyIsTheOneShownAndUpdated) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  party(QStringLiteral("2"), QStringLiteral("乙"));
  auto s = open();
  s->show();
  ASSERT_EQ(s->Text1[1]->text(), QStringLiteral("甲"));
  s->VSFlexGrid1->setFocus();
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
  EXPECT_EQ(s->Text1[1]->text(), QStringLiteral("乙"));
  keyIn(s->Text4[0], QStringLiteral("1.5"));
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  const auto twoStar = [this](const char* code) {
    return one(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\" WHERE \"編號\" = ?"), {QString::fromUtf8(code)});
  };
  EXPECT_EQ(twoStar("2").toDouble(), 1.5);
  EXPECT_NE(twoStar("1").toDouble(), 1.5);
}

// Closing with edits pending asks first; no keeps the screen open with the edits.
TEST_P(CustomerScreenTest, ClosingWithEditsPendingAsks) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  auto s = open();
  s->show();
  keyIn(s->Text4[0], QStringLiteral("1.5"));
  rec->answerYes = false;
  QTest::mouseClick(s->Command6, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("1.5"));
  rec->answerYes = true;
  s->close();
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(one(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\"")).toDouble(), 0.0);
}

// A new party typed after 新增 and not yet stored by 確定 is an edit like any other: 離開 or Esc
// asks first; no keeps the screen and what was typed, yes closes and stores nothing.
TEST_P(CustomerScreenTest, ClosingWithANewPartyBeingEnteredAsks) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  struct Case {
    const char* name;
    void (*close)(FRM客戶資料維護&);
  } cases[] = {
      {"離開", [](FRM客戶資料維護& s) { QTest::mouseClick(s.Command6, Qt::LeftButton); }},
      {"Esc", [](FRM客戶資料維護& s) { QTest::keyClick(s.Text4[0], Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = open();
    s->show();
    QTest::mouseClick(s->Command2, Qt::LeftButton);  // 新增
    keyIn(s->Text2, QStringLiteral("N9"));
    keyIn(s->Text4[0], QStringLiteral("1.5"));
    rec->answerYes = false;
    c.close(*s);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->newRecordMode());
    EXPECT_EQ(s->Text2->text(), QStringLiteral("N9"));
    EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("1.5"));
    rec->answerYes = true;
    c.close(*s);
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(column(QStringLiteral("SELECT \"編號\" FROM \"客戶資料\"")), QStringList{"1"});
  }
}

// 帳號 and 密碼 take keys on the server profile only; on the embedded one they look disabled,
// not like the yellow boxes that take them.
TEST_P(CustomerScreenTest, AccountBoxesLookDisabledWhereTheyDoNotApply) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  auto s = open();
  s->show();
  const bool server = GetParam() == db::Profile::Server;
  const QColor yellow(255, 255, 192);
  for (QLineEdit* box : {s->Text7, s->Text8}) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_EQ(box->isEnabled(), server);
    const QImage look = box->grab().toImage();
    const QColor inside = look.pixelColor(look.width() / 2, look.height() / 2);
    EXPECT_EQ(inside == yellow, server) << inside.name().toStdString();
  }
  test::saveScreenshot(s->grab().toImage(),
                       QStringLiteral("FRM客戶資料維護-%1.png").arg(test::profileName(GetParam())));
}

// 新增 starts from nothing of the party shown before: no groups (確定 stores none) and the
// moves wait for a stored party.
TEST_P(CustomerScreenTest, ANewPartyCarriesNoGroupsOfThePartyBefore) {
  party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("客戶"), QStringLiteral("B"));
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B')"));
  auto s = open();
  s->show();
  ASSERT_EQ(s->VSFlexGrid5->Rows(), 2);  // 甲's B
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  EXPECT_EQ(s->VSFlexGrid5->Rows(), 1);
  test::saveScreenshot(s->grab().toImage(),
                       QStringLiteral("FRM客戶資料維護-新增-%1.png").arg(test::profileName(GetParam())));
  keyIn(s->Text2, QStringLiteral("N1"));
  type(s->Text1[1], QStringLiteral("新客"));
  clickRow(s->VSFlexGrid6, 1);
  QTest::mouseClick(s->Command10, Qt::LeftButton);  // "<"
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\" WHERE \"編號\" = 'N1'")).toString(), QString());
}

// A type the box does not list (none stored, or "客戶 ") shows as nothing, not as the party's
// before.
TEST_P(CustomerScreenTest, TheTypeBoxShowsNothingForAnUnlistedType) {
  party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("上組"));
  party(QStringLiteral("2"), QStringLiteral("乙"));
  party(QStringLiteral("3"), QStringLiteral("丙"), QStringLiteral("客戶 "));
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"類型\" = NULL WHERE \"編號\" = '2'"));
  auto s = open();
  s->show();
  EXPECT_EQ(s->Combo1->currentText(), QStringLiteral("上組"));
  for (int row : {2, 3}) {
    clickRow(s->VSFlexGrid1, row);
    EXPECT_EQ(s->Combo1->currentText(), QString()) << row;
  }
  keyIn(s->Text4[0], QStringLiteral("1"));  // 丙's 二星 only
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  EXPECT_EQ(column(QStringLiteral("SELECT \"類型\" FROM \"客戶資料\" WHERE \"編號\" = '3'")), QStringList{"客戶 "});
}

// Edits the operator agreed to drop are gone, whatever the step that asked then did: a later
// 更新 for another party does not store them.
TEST_P(CustomerScreenTest, EditsAgreedToDropAreNotStoredLater) {
  struct Case {
    const char* name;
    void (*step)(FRM客戶資料維護&, widgets::MessageRecorder&);
  } cases[] = {
      {"新增 then 取消",
       [](FRM客戶資料維護& s, widgets::MessageRecorder&) {
         QTest::mouseClick(s.Command2, Qt::LeftButton);
         QTest::mouseClick(s.Command3, Qt::LeftButton);
       }},
      {"刪除 answered no",
       [](FRM客戶資料維護& s, widgets::MessageRecorder& r) {
         r.yesAnswers = {true, false};
         QTest::mouseClick(s.Command5, Qt::LeftButton);
       }},
      {"改名 cancelled",
       [](FRM客戶資料維護& s, widgets::MessageRecorder& r) {
         r.textAnswer.reset();
         QTest::mouseClick(s.Command11, Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(QStringLiteral("DELETE FROM \"客戶資料\""));
    party(QStringLiteral("1"), QStringLiteral("甲"));
    party(QStringLiteral("2"), QStringLiteral("乙"));
    auto s = open();
    s->show();
    keyIn(s->Text4[0], QStringLiteral("0.95"));  // 甲's 二星
    c.step(*s, *rec);
    EXPECT_EQ(shown().front().text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
    EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("0"));
    clickRow(s->VSFlexGrid1, 2);
    keyIn(s->Text4[1], QStringLiteral("0.5"));  // 乙's 三星
    QTest::mouseClick(s->Command1, Qt::LeftButton);
    EXPECT_EQ(column(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\" ORDER BY \"序號\"")), (QStringList{"0", "0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT \"三星A\" FROM \"客戶資料\" ORDER BY \"序號\"")),
              (QStringList{"0", "0.5"}));
  }
}

// The group copy in the bet and ledger rows takes what 客戶資料 holds, by the party's code:
// station B stores 甲's groups A,B while station A, which read A, changes a price; or B renames
// 甲 to 乙 while A gives 甲 the group B.
TEST_P(CustomerScreenTest, TheGroupCopyTakesWhatIsStoredByCode) {
  struct Case {
    const char* name;
    bool rename;  // else B stores the groups
  } cases[] = {{"B stores the groups", false}, {"B renames the party", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* table : {"客戶資料", "下注資料", "收付記錄", "收付累計", "群組"})
      run(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf8(table)));
    party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("客戶"), QStringLiteral("A"));
    bet(QStringLiteral("1"), QStringLiteral("甲"), QString());
    voucher(QStringLiteral("1"), QStringLiteral("甲"));
    ledger(QStringLiteral("1"), QStringLiteral("甲"));
    run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B')"));
    if (ctx.main) t->db = std::move(ctx.main);
    auto stationB = test::openAnotherConnection(*t);
    ASSERT_TRUE(stationB.ok());
    auto s = open();
    s->show();
    CustomerRecord byB = loadCustomers(**stationB, GameKind::Jin539)->at(0);
    const CustomerRecord readByB = byB;
    if (c.rename) {
      ASSERT_TRUE(RenameCustomer(**stationB, byB.serial, [](auto&&...) {
                    return std::optional<QString>(QStringLiteral("乙"));
                  }).ok());
      clickRow(s->VSFlexGrid6, 1);
      QTest::mouseClick(s->Command10, Qt::LeftButton);  // B into 甲's groups
    } else {
      byB.groups = QStringLiteral("A,B");
      ASSERT_TRUE(StoreCustomerGroups(**stationB, GameKind::Jin539, {readByB, byB}).ok());
      keyIn(s->Text4[0], QStringLiteral("0.9"));
    }
    QTest::mouseClick(s->Command1, Qt::LeftButton);
    EXPECT_TRUE(shown().empty()) << rec->lastText().toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\"")), QStringList{"A,B"});
    for (const char* table : {"下注資料", "收付記錄", "收付累計"})
      EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"%1\"").arg(QString::fromUtf8(table))), QStringList{"A,B"})
          << table;
  }
}

// A group the group screen deleted while the list showed it is dropped at the next store.
TEST_P(CustomerScreenTest, AGroupDeletedMeanwhileIsDroppedAtTheStore) {
  party(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("客戶"), QStringLiteral("B,X"));
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B'), ('X')"));
  auto s = open();
  s->show();
  run(QStringLiteral("DELETE FROM \"群組\" WHERE \"名稱\" = 'X'"));
  clickRow(s->VSFlexGrid6, 1);
  QTest::mouseClick(s->Command10, Qt::LeftButton);  // A
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\"")), QStringList{"B,A"});
}

// After a store that clashed with nothing the screen shows what is stored, other stations'
// values of the same party included.
TEST_P(CustomerScreenTest, AfterACleanStoreTheScreenShowsWhatIsStored) {
  party(QStringLiteral("C1"), QStringLiteral("陳"));
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星A\" = 0.7, \"三星A\" = 0.6"));
  auto stationA = test::openAnotherConnection(*t);
  ASSERT_TRUE(stationA.ok());
  auto s = open();
  s->show();
  CustomerRecord byA = loadCustomers(**stationA, GameKind::Jin539)->at(0);
  const CustomerRecord readByA = byA;
  byA.prices[0] = QStringLiteral("0.77");
  byA.prices[1] = QStringLiteral("0.75");
  ASSERT_TRUE(StoreCustomerGroups(**stationA, GameKind::Jin539, {readByA, byA}).ok());
  keyIn(s->Text4[2], QStringLiteral("0.5"));  // 四星 only
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(s->Text4[0]->text(), QStringLiteral("0.77"));
  EXPECT_EQ(s->Text4[1]->text(), QStringLiteral("0.75"));
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 7), QStringLiteral("0.77"));
}

// What is typed into a price or a table-choice box is a number its column holds and, for a
// choice, one of the tables listed; anything else is refused in words and nothing is stored.
TEST_P(CustomerScreenTest, OddNumbersAreRefusedInWords) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星A\" = 0.8, \"台539_港號賠率表\" = 1, \"台539_台號賠率表\" = 1"));
  run(QStringLiteral("INSERT INTO \"賠倍率表\" (\"編號\", \"種類\") VALUES (2, '今彩539')"));
  struct Case {
    const char* text;
    bool choice;
    QString refusal;
  };
  const QString priceWords = QStringLiteral("「二星」須為數字,只可輸入數字、正負號及小數點");
  const QString choiceWords = QStringLiteral("「賠率表」須是列出的賠率表編號之一,「%1」不是");
  const Case cases[] = {
      {"inf", false, priceWords},
      {"nan", false, priceWords},
      {"1e308", false, priceWords},
      {"-0.5", false, QStringLiteral("「二星」須在 0 到 999999999999999 之間")},
      {"inf", true, choiceWords.arg(QStringLiteral("inf"))},
      {"nan", true, choiceWords.arg(QStringLiteral("nan"))},
      {"1e308", true, choiceWords.arg(QStringLiteral("1e308"))},
      {"1.5", true, choiceWords.arg(QStringLiteral("1.5"))},
      {"-5", true, choiceWords.arg(QStringLiteral("-5"))},
      {"9", true, choiceWords.arg(QStringLiteral("9"))},
  };
  auto s = open();
  s->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.choice ? " as a choice" : " as a price"));
    rec->shown.clear();
    keyIn(s->Text4[1], QStringLiteral("0.6"));  // a good edit beside the odd one
    if (c.choice) {
      s->rateCombos[0]->lineEdit()->clear();
      QTest::keyClicks(s->rateCombos[0]->lineEdit(), QString::fromUtf8(c.text));
    } else {
      keyIn(s->Text4[0], QString::fromUtf8(c.text));
    }
    QTest::mouseClick(s->Command1, Qt::LeftButton);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, c.refusal);
    EXPECT_EQ(column(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\"")), QStringList{"0.8"});
    EXPECT_EQ(column(QStringLiteral("SELECT \"三星A\" FROM \"客戶資料\"")), QStringList{"0"});
    EXPECT_EQ(column(QStringLiteral("SELECT \"台539_港號賠率表\" FROM \"客戶資料\"")), QStringList{"1"});
    keyIn(s->Text4[0], QStringLiteral("0.8"));
    s->rateCombos[0]->lineEdit()->clear();
    QTest::keyClicks(s->rateCombos[0]->lineEdit(), QStringLiteral("1"));
  }
  // A listed table is taken.
  s->rateCombos[0]->lineEdit()->clear();
  QTest::keyClicks(s->rateCombos[0]->lineEdit(), QStringLiteral("2"));
  rec->shown.clear();
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  EXPECT_TRUE(shown().empty()) << rec->lastText().toStdString();
  EXPECT_EQ(column(QStringLiteral("SELECT \"台539_港號賠率表\" FROM \"客戶資料\"")), QStringList{"2"});
}

// Typing another code over a stored party's code moves its rows with it, in one transaction.
TEST_P(CustomerScreenTest, ANewCodeTakesThePartysRowsAlong) {
  party(QStringLiteral("A01"), QStringLiteral("甲"));
  bet(QStringLiteral("A01"), QStringLiteral("甲"), QString());
  voucher(QStringLiteral("A01"), QStringLiteral("甲"));
  ledger(QStringLiteral("A01"), QStringLiteral("甲"));
  rule(QStringLiteral("降倍"), QStringLiteral(";A01,甲"), QStringLiteral(";B1,乙;A01,甲"));
  party(QStringLiteral("B1"), QStringLiteral("乙"));
  auto s = open();
  s->show();
  keyIn(s->Text2, QStringLiteral("C09"));  // now listed after 乙
  QTest::mouseClick(s->Command1, Qt::LeftButton);
  EXPECT_TRUE(shown().empty()) << rec->lastText().toStdString();
  EXPECT_EQ(s->Text1[1]->text(), QStringLiteral("甲"));  // still the party shown
  EXPECT_EQ(column(QStringLiteral("SELECT \"編號\" FROM \"客戶資料\" ORDER BY \"序號\"")), (QStringList{"C09", "B1"}));
  EXPECT_EQ(column(QStringLiteral("SELECT \"客戶編號\" FROM \"下注資料\"")), QStringList{"C09"});
  EXPECT_EQ(column(QStringLiteral("SELECT \"客戶代號\" FROM \"收付記錄\"")), QStringList{"C09"});
  EXPECT_EQ(column(QStringLiteral("SELECT \"原編號\" FROM \"收付累計\"")), QStringList{"C09"});
  EXPECT_EQ(rules(QStringLiteral("降倍")), QStringList{";C09,甲"});
  EXPECT_EQ(rules(QStringLiteral("降倍"), "有效"), QStringList{";B1,乙;C09,甲"});
}

// A name or code still held by rows of a deleted party counts as used: a rename onto it, or a
// new party with it, would merge those rows into another party.
TEST_P(CustomerScreenTest, ANameOrCodeHeldByADeletedPartysRowsIsUsed) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  party(QStringLiteral("3"), QStringLiteral("丙"));
  bet(QStringLiteral("3"), QStringLiteral("丙"), QString());
  voucher(QStringLiteral("3"), QStringLiteral("丙"));
  auto s = open();
  s->show();
  clickRow(s->VSFlexGrid1, 2);
  rec->yesAnswers = {true};
  QTest::mouseClick(s->Command5, Qt::LeftButton);  // 丙 deleted, its rows stay
  ASSERT_EQ(column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\"")), QStringList{"甲"});
  rec->shown.clear();
  rec->textAnswer = QStringLiteral("丙");
  clickRow(s->VSFlexGrid1, 1);
  QTest::mouseClick(s->Command11, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].text, QStringLiteral("名稱重複"));
  EXPECT_EQ(column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\"")), QStringList{"甲"});
  rec->shown.clear();
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  keyIn(s->Text2, QStringLiteral("3"));
  type(s->Text1[1], QStringLiteral("丁"));
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("編號 3 已有客戶使用"));
  EXPECT_EQ(column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\"")), QStringList{"甲"});
}

// 更改姓名 is a typed text like any other: too long or holding a control character, it is
// refused in words before any SQL.
TEST_P(CustomerScreenTest, ARenameChecksTheTypedName) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  auto s = open();
  s->show();
  const QString tooLong(51, QChar(0x738B));
  const QString controls[] = {QStringLiteral("王") + QChar(0), QStringLiteral("王") + QChar(0x7F),
                              QStringLiteral("王") + QChar(0x85), QStringLiteral("王\t")};
  rec->textAnswer = tooLong;
  QTest::mouseClick(s->Command11, Qt::LeftButton);
  EXPECT_EQ(rec->lastText(), QStringLiteral("「姓名」最多 50 個字,未儲存任何資料"));
  for (const QString& name : controls) {
    rec->textAnswer = name;
    QTest::mouseClick(s->Command11, Qt::LeftButton);
    EXPECT_EQ(rec->lastText(), QStringLiteral("「姓名」不可含控制字元,未儲存任何資料"));
  }
  EXPECT_EQ(column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\"")), QStringList{"甲"});
}

// Stores that overlap another station's: a rule list, or a customer's group list, that the
// other station changes while the command runs keeps that station's change.
TEST_P(CustomerScreenTest, AnOverlappingStoreKeepsTheOtherStationsList) {
  party(QStringLiteral("1"), QStringLiteral("甲"));
  rule(QStringLiteral("降倍"), QString());
  rule(QStringLiteral("碰漲"), QString());
  auto s = open();
  s->show();
  // 確定 of a new party while B lists 丙 in a 降倍 rule.
  whileAnotherStationWrites(QStringLiteral("UPDATE \"降倍\" SET \"有效\" = ';C1,丙'"), {}, [&] {
    QTest::mouseClick(s->Command2, Qt::LeftButton);
    keyIn(s->Text2, QStringLiteral("N1"));
    type(s->Text1[1], QStringLiteral("新客"));
    QTest::mouseClick(s->Command4, Qt::LeftButton);
  });
  EXPECT_EQ(rules(QStringLiteral("降倍"), "有效"), QStringList{";C1,丙"});
  EXPECT_EQ(rules(QStringLiteral("降倍")), QStringList{";N1,新客"});
  // 改名 while B lists 丙 in a 碰漲 rule.
  clickRow(s->VSFlexGrid1, 1);
  rec->textAnswer = QStringLiteral("甲二");
  whileAnotherStationWrites(QStringLiteral("UPDATE \"碰漲\" SET \"有效\" = ';C1,丙'"), {},
                            [&] { QTest::mouseClick(s->Command11, Qt::LeftButton); });
  EXPECT_EQ(rules(QStringLiteral("碰漲"), "有效"), QStringList{";C1,丙"});
  EXPECT_EQ(column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\" WHERE \"編號\" = '1'")), QStringList{"甲二"});
}

// Two stations give a new party the same code at the same moment: the second is told in words.
TEST_P(CustomerScreenTest, ACodeTakenAtTheSameMomentIsToldInWords) {
  auto s = open();
  s->show();
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  keyIn(s->Text2, QStringLiteral("N1"));
  type(s->Text1[1], QStringLiteral("新客"));
  whileAnotherStationWrites(QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\") VALUES ('N1', '別人')"), {},
                            [&] { QTest::mouseClick(s->Command4, Qt::LeftButton); });
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("編號 N1 已有客戶使用"));
  EXPECT_EQ(column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\"")), QStringList{"別人"});
  EXPECT_TRUE(s->newRecordMode());
}

INSTANTIATE_TEST_SUITE_P(Profiles, CustomerScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::masterdata::ui
