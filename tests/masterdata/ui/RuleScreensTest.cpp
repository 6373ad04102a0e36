#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "masterdata/numberrules/RuleTables.h"
#include "masterdata/ui/RuleEditor.h"
#include "masterdata/ui/ScreenFixture.h"
#include "support/OperatorInput.h"
#include "support/Screenshots.h"
#include "support/SecondConnection.h"
#include "widgets/CalendarPicker.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/NumberPad.h"

namespace tovak::masterdata::ui {
namespace {
using test::keyIn;

class RuleScreens : public test::MasterdataScreenTest {
 protected:
  template <class Screen>
  std::unique_ptr<Screen> openScreen() {
    return MasterdataScreenTest::openScreen<Screen>(main(), ctx.settings, ctx.CurrentGame);
  }
  void addRule(const char* table, const char* game, const char* numbers, const char* excluded = "",
               const char* included = "") {
    run(QStringLiteral("INSERT INTO \"%1\" (\"生效日期\", \"種類\", \"號碼\", \"無效\", \"有效\") VALUES ('113/01/05', "
                       "?, ?, ?, ?)")
            .arg(QString::fromUtf8(table)),
        {QString::fromUtf8(game), QString::fromUtf8(numbers), QString::fromUtf8(excluded),
         QString::fromUtf8(included)});
  }
  QString stored(const char* table, const char* name) {
    const QStringList all = this->column(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY \"序號\" DESC")
                                             .arg(QString::fromUtf8(name), QString::fromUtf8(table)));
    return all.isEmpty() ? QStringLiteral("<none>") : all.first();
  }
  static void pick(RuleEditor& s, std::initializer_list<int> balls) {
    for (int b : balls) s.pad->Check1(b - 1)->click();
  }
  static QStringList tallies(RuleEditor& s) {
    return {s.Label10->text(), s.Label11->text(), s.Label12->text(), s.Label15->text()};
  }
  static QStringList codes(widgets::FlexGrid* g) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
      out << g->TextMatrix(r, 1) + (g->isRowHidden(r) ? QStringLiteral("-") : QString());
    return out;
  }
};

TEST_P(RuleScreens, SpecialScreenOpensOnDaLeTouWithItsFirstRulePicked) {
  addRule("特別號漲", "今彩539", "03");
  addRule("特別號漲", "大樂透", "45");
  auto s = openScreen<frm特別號>();
  EXPECT_EQ(s->game(), GameKind::DaLeTou);
  EXPECT_EQ(ctx.CurrentGame, GameKind::DaLeTou);
  EXPECT_TRUE(s->Option2[2]->isChecked());
  EXPECT_FALSE(s->Option2[0]->isEnabled());
  EXPECT_TRUE(s->pad->ballPressed(44));
  EXPECT_FALSE(s->pad->ballShown(44));
  EXPECT_TRUE(s->pad->ballShown(48));
  EXPECT_EQ(s->Text3->text(), QStringLiteral("45,"));
}

TEST_P(RuleScreens, ReductionShowsNumbersInStoredOrder) {
  addRule("降倍", "今彩539", "17,03,其餘");
  auto s = openScreen<frm檔牌降倍設定>();
  EXPECT_EQ(s->Text3->text(), QStringLiteral("17,03"));
  s->VSFlexGrid1->clicked(s->VSFlexGrid1->model().index(1, 2));
  EXPECT_EQ(s->Text3->text(), QStringLiteral("17,03"));
}

TEST_P(RuleScreens, EachScreenPicksByItsOwnRule) {
  {
    auto s = openScreen<frm檔牌降倍設定>();
    pick(*s, {7, 3});
    EXPECT_EQ(s->Text3->text(), QStringLiteral("07,03"));
    EXPECT_FALSE(s->pad->ballShown(6));
  }
  {
    auto s = openScreen<frm特別號>();
    pick(*s, {7, 3});
    EXPECT_EQ(s->Text3->text(), QStringLiteral("07,03,"));
  }
  {
    auto s = openScreen<frm車漲設定>();
    pick(*s, {7, 3});
    EXPECT_EQ(s->Text3->text(), QStringLiteral("07,03,"));
    // On 539 the pad keeps 40 to 49 hidden after 清除選號.
    s->clearButton->click();
    EXPECT_EQ(s->Text3->text(), QString());
    EXPECT_TRUE(s->pad->ballShown(6));
    for (int i = 39; i < 49; ++i) EXPECT_FALSE(s->pad->ballShown(i)) << i;
  }
  {
    auto s = openScreen<frm碰漲設定>();
    pick(*s, {7, 7});
    EXPECT_EQ(s->Text3->text(), QStringLiteral("07,07"));
  }
}

// The labels over the customer lists stand clear of the rule grid and of the group boxes,
// whole, on every rule screen.
TEST_P(RuleScreens, ListLabelsStandClearOfTheGridAndTheBoxes) {
  auto check = [](QWidget* screen) {
    screen->show();
    int seen = 0;
    for (QLabel* l : screen->findChildren<QLabel*>()) {
      if (!QStringList{"群組", "未選", "已選"}.contains(l->text()) || l->parentWidget() != screen) continue;
      ++seen;
      const QFontMetrics fm(l->font());
      EXPECT_LE(fm.height(), l->height()) << l->text().toStdString() << " cut";
      const QRect ink(l->pos(), QSize(fm.horizontalAdvance(l->text()), l->height()));
      for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w->parentWidget() != screen || !w->isVisible()) continue;
        if (!qobject_cast<widgets::FlexGrid*>(w) && !qobject_cast<widgets::DataCombo*>(w)) continue;
        EXPECT_FALSE(ink.intersects(w->geometry()))
            << l->text().toStdString() << " under " << w->objectName().toStdString();
      }
    }
    EXPECT_GE(seen, 2);
  };
  check(openScreen<frm檔牌降倍設定>().get());
  check(openScreen<frm碰漲設定>().get());
  check(openScreen<frm特別號>().get());
  check(openScreen<frm車漲設定>().get());
}

TEST_P(RuleScreens, CalendarPickWritesTheRuleDate) {
  addRule("車漲", "今彩539", "05");
  auto s = openScreen<frm車漲設定>();
  s->calendar->setClock([] { return QDateTime(QDate(2024, 1, 1), QTime(9, 0)); });
  s->Command1_0->click();
  const auto& days = s->calendar->state().CalendarDays;
  const int row = int(std::find(days.begin(), days.end(), QDate(2024, 1, 5)) - days.begin());
  const auto& hit = s->calendar->state().CalendarHitTable.at(row);
  s->calendar->PAD_MouseMove(hit.x1 + 1, hit.y2);
  s->calendar->PAD_Click();
  EXPECT_EQ(s->Text1_0->text(), QStringLiteral("113/01/05"));
  EXPECT_EQ(s->rules().front().value(QStringLiteral("生效日期")).toString(), QStringLiteral("113/01/05"));
  s->Command13->click();  // 更新 stores it
  EXPECT_EQ(stored("車漲", "生效日期"), QStringLiteral("113/01/05"));
}

TEST_P(RuleScreens, NewComboRuleTakesTheCustomersAsTheyStandAtConfirm) {
  party(QStringLiteral("A01"), QStringLiteral("王"));
  auto s = openScreen<frm碰漲設定>();
  s->today = [] { return QDate(2024, 1, 5); };
  s->Command2->click();
  EXPECT_EQ(s->Text1_0->text(), QStringLiteral("113/01/05"));
  EXPECT_FALSE(s->VSFlexGrid1->isEnabled());  // the list waits for 確定 or 取消
  EXPECT_FALSE(s->Option2[1]->parentWidget()->isEnabled());
  s->Command4->click();
  EXPECT_EQ(rec->lastText(), QStringLiteral("未輸入漲價金額"));
  s->Text2[0]->setText(QStringLiteral("0.5"));
  s->Text2[0]->textEdited(QStringLiteral("0.5"));
  s->Command4->click();
  EXPECT_EQ(rec->lastText(), QStringLiteral("未輸入號碼"));
  EXPECT_EQ(rec->lastCaption(), QStringLiteral("確認資料"));
  EXPECT_EQ(s->Text2[1]->text(), QStringLiteral("0"));                         // an empty rise shows 0
  party(QStringLiteral("C01"), QStringLiteral("張"), QStringLiteral("上組"));  // after the screen opened
  pick(*s, {1, 2});
  s->Command4->click();
  EXPECT_EQ(stored("碰漲", "號碼"), QStringLiteral("01,02,其餘"));
  EXPECT_EQ(stored("碰漲", "無效"), QStringLiteral(";A01,王;C01,張"));
  EXPECT_EQ(stored("碰漲", "漲價3"), QStringLiteral("0"));
  EXPECT_EQ(stored("碰漲", "生效日期"), QStringLiteral("113/01/05"));
  EXPECT_FALSE(s->adding());
  EXPECT_EQ(s->Text3->text(), QStringLiteral("01,02"));  // the new rule shown
}

TEST_P(RuleScreens, CancelStoresNothing) {
  addRule("降倍", "今彩539", "03");
  auto s = openScreen<frm檔牌降倍設定>();
  s->Command2->click();
  EXPECT_EQ(s->Text2[0]->text(), GetParam() == db::Profile::Embedded ? QStringLiteral("52") : QStringLiteral("0.52"));
  s->Command3->click();
  EXPECT_EQ(s->rules().size(), 1u);
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"降倍\"")).toInt(), 1);
  EXPECT_TRUE(s->VSFlexGrid1->isEnabled());
}

TEST_P(RuleScreens, UpdateAsksForOthers) {
  addRule("降倍", "今彩539", "03,17,其餘");
  auto s = openScreen<frm檔牌降倍設定>();
  rec->answerYes = true;
  s->Command13->click();
  EXPECT_EQ(rec->lastText(), QStringLiteral("要加其餘嗎"));
  EXPECT_EQ(stored("降倍", "號碼"), QStringLiteral("03,17,其餘"));
  rec->answerYes = false;
  s->Command13->click();
  EXPECT_EQ(stored("降倍", "號碼"), QStringLiteral("03,17"));
}

TEST_P(RuleScreens, DeleteOnEmptyListAndWithCompanionRows) {
  auto s = openScreen<frm碰漲設定>();
  s->deleteButton->click();
  EXPECT_EQ(rec->lastText(), QStringLiteral("沒有資料可以刪除"));
  EXPECT_EQ(rec->lastCaption(), QStringLiteral("錯誤"));
  s.reset();
  addRule("碰漲", "今彩539", "03");
  addRule("碰漲", "今彩539", "21,30");
  const QVariant first = one(QStringLiteral("SELECT MIN(\"序號\") FROM \"碰漲\""));
  run(QStringLiteral("INSERT INTO \"碰漲對照表\" (\"編號\") VALUES (?)"), {first});
  auto screen = openScreen<frm碰漲設定>();
  rec->answerYes = true;
  screen->deleteButton->click();
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"碰漲\"")).toInt(), 1);
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"碰漲對照表\"")).toInt(), 0);
  EXPECT_EQ(screen->Text3->text(), QStringLiteral("21,30"));
}

// Deleting one rule keeps what was typed into another: it is stored with the delete.
TEST_P(RuleScreens, DeleteKeepsTheOtherRulesEdits) {
  addRule("車漲", "今彩539", "03");
  addRule("車漲", "今彩539", "05");
  addRule("降倍", "今彩539", "03");
  addRule("降倍", "今彩539", "05");
  const auto edited = [this](const char* table, const char* column) {
    return one(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"號碼\" = '03'")
                   .arg(QString::fromUtf8(column), QString::fromUtf8(table)));
  };
  auto s1 = openScreen<frm車漲設定>();
  auto s2 = openScreen<frm檔牌降倍設定>();
  for (RuleEditor* s : {static_cast<RuleEditor*>(s1.get()), static_cast<RuleEditor*>(s2.get())}) {
    const bool reduction = s == s2.get();
    SCOPED_TRACE(reduction ? "降倍" : "車漲");
    s->chooseRule(0);
    s->Text2[0]->setText(QStringLiteral("7"));
    emit s->Text2[0]->textEdited(QStringLiteral("7"));
    s->chooseRule(1);
    s->deleteButton->click();
    const char* table = reduction ? "降倍" : "車漲";
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(table))).toInt(), 1);
    EXPECT_EQ(edited(table, reduction ? "二星" : "漲價").toDouble(), 7.0);
    ASSERT_EQ(s->rules().size(), 1u);
    EXPECT_EQ(s->rules()[0].value(QStringLiteral("號碼")).toString(), QStringLiteral("03"));
  }
}

TEST_P(RuleScreens, CustomerListsTalliesMovesAndSave) {
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('北區')"));
  party(QStringLiteral("A01"), QStringLiteral("王一"), QStringLiteral("客戶"), QStringLiteral("南區,北區"));
  party(QStringLiteral("A02"), QStringLiteral("李二"), QStringLiteral("客戶"), QStringLiteral("北區 "));
  addRule("車漲", "今彩539", "05", ";A01,王一;A02,李二");
  auto s = openScreen<frm車漲設定>();
  EXPECT_EQ(codes(s->VSFlexGrid2), QStringList({"A01", "A02"}));
  EXPECT_EQ(tallies(*s), QStringList({"2", "0", "2", "2"}));
  s.reset();
  party(QStringLiteral("C01"), QStringLiteral("張"), QStringLiteral("客戶"), QStringLiteral("北"));
  s = openScreen<frm車漲設定>();
  EXPECT_EQ(codes(s->VSFlexGrid2), QStringList({"A01", "A02", "C01"}));  // C01 stands in neither list
  EXPECT_EQ(tallies(*s), QStringList({"3", "0", "3", "3"}));
  s->DataCombo2->setEditText(QStringLiteral("北區"));
  EXPECT_EQ(codes(s->VSFlexGrid2), QStringList({"A01", "A02-", "C01-"}));
  EXPECT_EQ(s->Label10->text(), QStringLiteral("3"));
  s->movers[2]->click();  // 全部選擇>>>>> moves the shown row only
  EXPECT_EQ(codes(s->VSFlexGrid2), QStringList({"A02-", "C01-"}));
  EXPECT_EQ(codes(s->VSFlexGrid3), QStringList({"A01"}));
  EXPECT_EQ(tallies(*s).mid(0, 2), QStringList({"2", "1"}));
  s->DataCombo1->setEditText(QStringLiteral("北區"));  // a pick drops the unsaved move
  EXPECT_TRUE(codes(s->VSFlexGrid3).isEmpty());
  s->movers[2]->click();
  s->saveButton->click();  // hidden rows are written too
  EXPECT_EQ(stored("車漲", "無效"), QStringLiteral(";A02,李二;C01,張"));
  EXPECT_EQ(stored("車漲", "有效"), QStringLiteral(";A01,王一"));
}

QColor cell(RuleEditor& s, const char* column) {
  return s.VSFlexGrid1->cellBackColor(
      1, static_cast<int>(ruleColumns(RuleKind::Reduction).indexOf(QString::fromUtf8(column))) + 1);
}
QColor comboCell(RuleEditor& s, const char* column) {
  return s.VSFlexGrid1->cellBackColor(
      1, static_cast<int>(ruleColumns(RuleKind::ComboRise).indexOf(QString::fromUtf8(column))) + 1);
}

TEST_P(RuleScreens, ReductionGridIsColouredAtOpeningButNotAfterAGameSwitch) {
  addRule("降倍", "今彩539", "03");
  addRule("降倍", "天天樂", "05");
  auto s = openScreen<frm檔牌降倍設定>();
  EXPECT_EQ(cell(*s, "二碰"), QColor(255, 255, 0));
  EXPECT_EQ(cell(*s, "號碼"), QColor(255, 255, 0));
  EXPECT_EQ(cell(*s, "順序"), QColor(192, 192, 255));
  s->Option2[1]->click();
  EXPECT_EQ(cell(*s, "二碰"), QColor(192, 192, 255));
  EXPECT_TRUE(s->Option1[0]->isChecked());
  EXPECT_FALSE(s->Option1[1]->isEnabled());
  EXPECT_EQ(s->Option1[1]->toolTip(), QStringLiteral("全中才降倍"));
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("rules-reduction.png"));
}

TEST_P(RuleScreens, ComboGridIsColouredByUpdateOnly) {
  addRule("碰漲", "今彩539", "03");
  auto s = openScreen<frm碰漲設定>();
  EXPECT_EQ(comboCell(*s, "漲價4"), QColor(192, 192, 255));
  rec->answerYes = false;
  s->Command13->click();
  EXPECT_EQ(comboCell(*s, "漲價4"), QColor(255, 255, 0));
  EXPECT_EQ(comboCell(*s, "漲價2"), QColor(0, 255, 0));  // 更新 stored the empty rise as "0"
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("rules-combo.png"));
}

TEST_P(RuleScreens, EscDoesNothingDuringAnEntryOnTheRiseScreens) {
  auto press = [](QWidget& w) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
  };
  auto rise = openScreen<frm車漲設定>();
  rise->show();
  rise->Command2->click();
  press(*rise);
  EXPECT_TRUE(rise->isVisible());
  rise->Command3->click();
  press(*rise);
  EXPECT_FALSE(rise->isVisible());

  auto reduction = openScreen<frm檔牌降倍設定>();
  reduction->show();
  reduction->Command2->click();
  press(*reduction);
  EXPECT_FALSE(reduction->isVisible());
}

// 車漲設定 with one stored rule: 7 typed into its 漲價 box is not dropped by a game switch.
// The switch asks; no keeps the game and the edit, and 更新 then stores it.
TEST_P(RuleScreens, AGameSwitchAsksBeforeDroppingRuleEdits) {
  addRule("車漲", "今彩539", "03");
  auto s = openScreen<frm車漲設定>();
  s->show();
  keyIn(s->Text2[0], QStringLiteral("7"));
  rec->answerYes = false;
  QTest::mouseClick(s->Option2[1], Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_EQ(s->game(), GameKind::Jin539);
  EXPECT_TRUE(s->Option2[0]->isChecked());
  EXPECT_EQ(s->Text2[0]->text(), QStringLiteral("7"));
  QTest::mouseClick(s->Command13, Qt::LeftButton);
  EXPECT_EQ(stored("車漲", "漲價"), QStringLiteral("7"));
  QTest::mouseClick(s->Option2[1], Qt::LeftButton);  // nothing pending now: no question
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_EQ(s->game(), GameKind::TianTianLe);
}

// 確定 of a new rule stores the edit typed into another rule before 新增, in its transaction.
TEST_P(RuleScreens, ConfirmStoresTheOtherRulesEdits) {
  addRule("車漲", "今彩539", "03");
  auto s = openScreen<frm車漲設定>();
  s->show();
  keyIn(s->Text2[0], QStringLiteral("7"));
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  QTest::mouseClick(s->pad->Check1(4), Qt::LeftButton);
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"車漲\"")).toInt(), 2);
  EXPECT_EQ(one(QStringLiteral("SELECT \"漲價\" FROM \"車漲\" WHERE \"號碼\" = '03'")).toString(), QStringLiteral("7"));
  EXPECT_TRUE(shown().empty());
}

// A rate box of a 降倍 rule reads as every number box does: no exponent, no negative rate.
TEST_P(RuleScreens, OddReductionRatesAreRefusedInWords) {
  addRule("降倍", "今彩539", "03");
  run(QStringLiteral("UPDATE \"降倍\" SET \"二星\" = 0.5"));
  auto s = openScreen<frm檔牌降倍設定>();
  s->show();
  const struct {
    const char* text;
    QString refusal;
  } cases[] = {
      {"-5", QStringLiteral("「二星賠率」須在 0 到 999999999999999 之間")},
      {"1e308", QStringLiteral("「二星賠率」須為數字,只可輸入數字、正負號及小數點")},
      {"inf", QStringLiteral("「二星賠率」須為數字,只可輸入數字、正負號及小數點")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    rec->shown.clear();
    keyIn(s->Text2[0], QString::fromUtf8(c.text));
    QTest::mouseClick(s->Command13, Qt::LeftButton);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().text, c.refusal);
    EXPECT_EQ(stored("降倍", "二星"), QStringLiteral("0.5"));
  }
}

// A rise box of a 碰漲 rule takes no negative rise; the rule keeps its stored one.
TEST_P(RuleScreens, ANegativeRiseIsRefusedInWords) {
  addRule("碰漲", "今彩539", "03");
  run(QStringLiteral("UPDATE \"碰漲\" SET \"漲價2\" = '2'"));
  auto s = openScreen<frm碰漲設定>();
  s->show();
  keyIn(s->Text2[0], QStringLiteral("-5"));
  QTest::mouseClick(s->Command13, Qt::LeftButton);
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown().back().text, QStringLiteral("「二星漲價」不可小於 0"));
  EXPECT_EQ(stored("碰漲", "漲價2"), QStringLiteral("2"));
}

// 離開 with a rule edit pending asks; no keeps the screen open.
TEST_P(RuleScreens, ClosingWithRuleEditsPendingAsks) {
  addRule("降倍", "今彩539", "03");
  auto s = openScreen<frm檔牌降倍設定>();
  s->show();
  keyIn(s->Text2[1], QStringLiteral("4"));
  rec->answerYes = false;
  QTest::mouseClick(s->leaveButton, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「更新」存入,確定放棄這些修改?"));
  EXPECT_TRUE(s->isVisible());
  rec->answerYes = true;
  s->close();
  EXPECT_FALSE(s->isVisible());
}

// 擋牌降倍 on two stations: B's screen shows a rule (二星 52, 三星 520); A then stores 三星賠率 4.
// B's 更新 of 二星賠率 leaves A's 4; B's 更新 of 三星賠率 too is skipped and named, and the rule
// is read again, so the box shows A's 4.
TEST_P(RuleScreens, AnotherStationsRuleChangeIsKeptOrNamed) {
  struct Case {
    const char* name;
    int box;  // 0 二星賠率, 1 三星賠率
    const char* two;
    bool told;
  } cases[] = {{"B types 二星賠率", 0, "60", false}, {"B types 三星賠率", 1, "52", true}};
  auto stationA = test::openAnotherConnection(*t);
  ASSERT_TRUE(stationA.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(QStringLiteral("DELETE FROM \"降倍\""));
    addRule("降倍", "今彩539", "03");
    run(QStringLiteral("UPDATE \"降倍\" SET \"二星\" = 52, \"三星\" = 520"));
    auto s = openScreen<frm檔牌降倍設定>();
    s->show();
    ASSERT_TRUE(db::execute(**stationA, QStringLiteral("UPDATE \"降倍\" SET \"三星\" = 4")));
    keyIn(s->Text2[c.box], QStringLiteral("60"));
    QTest::mouseClick(s->Command13, Qt::LeftButton);
    QStringList told;
    for (const auto& m : shown()) told << m.text;
    const QString serial = stored("降倍", "序號");
    QStringList expected{QStringLiteral("要加其餘嗎")};
    if (c.told) expected << QStringLiteral("下列規則已由其他工作站修改,未存入:\n序號 ") + serial;
    EXPECT_EQ(told, expected);
    EXPECT_EQ(stored("降倍", "二星").toDouble(), QString::fromUtf8(c.two).toDouble());
    EXPECT_EQ(stored("降倍", "三星").toDouble(), 4);
    if (c.told) {
      EXPECT_EQ(s->Text2[1]->text().toDouble(), 4);
    }                             // the rule read again
    t->db = std::move(ctx.main);  // the next screen takes the connection again
  }
}

// 車漲設定: a customer moved to 已選 (儲存 turns red) and not yet saved. 離開 and a game switch
// ask first; no keeps the screen, the game and the move, which 儲存 then stores.
TEST_P(RuleScreens, UnsavedMovesAskBeforeLeavingOrSwitching) {
  party(QStringLiteral("A01"), QStringLiteral("王"));
  addRule("車漲", "今彩539", "05", ";A01,王");
  auto s = openScreen<frm車漲設定>();
  s->show();
  test::clickRow(s->VSFlexGrid2, 1);
  QTest::mouseClick(s->movers[0], Qt::LeftButton);
  ASSERT_EQ(codes(s->VSFlexGrid3), QStringList{"A01"});
  rec->answerYes = false;
  QTest::mouseClick(s->leaveButton, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「儲存」存入,確定放棄這些修改?"));
  EXPECT_TRUE(s->isVisible());
  QTest::mouseClick(s->Option2[1], Qt::LeftButton);
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].text, QStringLiteral("尚有修改未按「儲存」存入,確定放棄這些修改?"));
  EXPECT_EQ(s->game(), GameKind::Jin539);
  EXPECT_TRUE(s->Option2[0]->isChecked());
  EXPECT_EQ(codes(s->VSFlexGrid3), QStringList{"A01"});
  QTest::mouseClick(s->saveButton, Qt::LeftButton);
  EXPECT_EQ(stored("車漲", "有效"), QStringLiteral(";A01,王"));
  QTest::mouseClick(s->leaveButton, Qt::LeftButton);  // nothing pending now: no question
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_FALSE(s->isVisible());
}

// 擋牌降倍設定: a new rule with its 二星賠率 typed, not yet stored by 確定. 離開 asks first; no keeps
// the entry, yes closes and stores nothing. With nothing pending 離開 asks nothing.
TEST_P(RuleScreens, APendingNewRuleAsksBeforeLeaving) {
  {
    auto s = openScreen<frm檔牌降倍設定>();
    s->show();
    QTest::mouseClick(s->leaveButton, Qt::LeftButton);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(s->isVisible());
  }
  auto s = openScreen<frm檔牌降倍設定>();
  s->show();
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  keyIn(s->Text2[0], QStringLiteral("60"));
  rec->answerYes = false;
  QTest::mouseClick(s->leaveButton, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, QStringLiteral("尚有修改未按「確定」存入,確定放棄這些修改?"));
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(s->adding());
  EXPECT_EQ(s->Text2[0]->text(), QStringLiteral("60"));
  rec->answerYes = true;
  QTest::mouseClick(s->leaveButton, Qt::LeftButton);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"降倍\"")).toInt(), 0);
}

// 車漲設定 on two stations: B types 漲價 8 into rule 03, which A then changes; B adds a rule (05
// picked after the numbers shown) and presses 確定. The new rule is stored, 03's edit is skipped
// and named, and the screen is back to browsing: 確定 and 取消 off, 新增, 更新, 離開, the list
// and the game switch on.
TEST_P(RuleScreens, ConfirmWithAnotherRuleSkippedEndsTheEntry) {
  addRule("車漲", "今彩539", "03");
  auto stationA = test::openAnotherConnection(*t);
  ASSERT_TRUE(stationA.ok());
  auto s = openScreen<frm車漲設定>();
  s->show();
  keyIn(s->Text2[0], QStringLiteral("8"));
  ASSERT_TRUE(db::execute(**stationA, QStringLiteral("UPDATE \"車漲\" SET \"漲價\" = '9'")));
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  QTest::mouseClick(s->pad->Check1(4), Qt::LeftButton);
  QTest::mouseClick(s->Command4, Qt::LeftButton);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].text.startsWith(QStringLiteral("下列規則已由其他工作站修改,未存入:")));
  EXPECT_EQ(column(QStringLiteral("SELECT \"號碼\" FROM \"車漲\" ORDER BY \"序號\"")),
            QStringList({"03", "03,05"}));  // 新增 keeps the numbers shown
  EXPECT_EQ(one(QStringLiteral("SELECT \"漲價\" FROM \"車漲\" WHERE \"號碼\" = '03'")).toString(), QStringLiteral("9"));
  EXPECT_FALSE(s->adding());
  EXPECT_FALSE(s->Command4->isEnabled());
  EXPECT_FALSE(s->Command3->isEnabled());
  EXPECT_TRUE(s->Command2->isEnabled());
  EXPECT_TRUE(s->Command13->isEnabled());
  EXPECT_TRUE(s->leaveButton->isEnabled());
  EXPECT_TRUE(s->VSFlexGrid1->isEnabled());
  EXPECT_TRUE(s->Option2[1]->parentWidget()->isEnabled());
  QTest::mouseClick(s->Option2[1], Qt::LeftButton);
  EXPECT_EQ(s->game(), GameKind::TianTianLe);
}

// A rise rule with no 順序 comes before the numbered ones on both profiles, on the screens that
// list by 順序 at opening.
TEST_P(RuleScreens, ARuleWithoutASequenceIsListedFirst) {
  run(QStringLiteral(
      "INSERT INTO \"特別號漲\" (\"順序\", \"生效日期\", \"種類\", \"號碼\") VALUES (1, '113/01/05', '大樂透', '07')"));
  addRule("特別號漲", "大樂透", "45");
  run(QStringLiteral(
      "INSERT INTO \"車漲\" (\"順序\", \"生效日期\", \"種類\", \"號碼\") VALUES (1, '113/01/05', '今彩539', '07')"));
  addRule("車漲", "今彩539", "05");
  auto special = openScreen<frm特別號>();
  ASSERT_EQ(special->rules().size(), 2u);
  EXPECT_EQ(special->rules()[0].value(QStringLiteral("號碼")).toString(), QStringLiteral("45"));
  auto car = openScreen<frm車漲設定>();
  ASSERT_EQ(car->rules().size(), 2u);
  EXPECT_EQ(car->rules()[0].value(QStringLiteral("號碼")).toString(), QStringLiteral("05"));
}

// The rate and price columns of the rule grid read as "#,###.###" shows them.
TEST_P(RuleScreens, RuleGridShowsAmountsGrouped) {
  run(
      QStringLiteral("INSERT INTO \"降倍\" (\"生效日期\", \"種類\", \"號碼\", \"二星\", \"三星\", \"四星\") "
                     "VALUES ('113/01/05', '今彩539', '03', 0.52, 1500.5, 6000)"));
  run(
      QStringLiteral("INSERT INTO \"車漲\" (\"生效日期\", \"種類\", \"號碼\", \"漲價\", \"固定價\") "
                     "VALUES ('113/01/05', '今彩539', '03', '1500.5', '0.25')"));
  const auto at = [](RuleEditor& s, RuleKind kind, const char* column) {
    return s.VSFlexGrid1->TextMatrix(1, static_cast<int>(ruleColumns(kind).indexOf(QString::fromUtf8(column))) + 1);
  };
  auto reduction = openScreen<frm檔牌降倍設定>();
  EXPECT_EQ(at(*reduction, RuleKind::Reduction, "二星"), QStringLiteral(".52"));
  EXPECT_EQ(at(*reduction, RuleKind::Reduction, "三星"), QStringLiteral("1,500.5"));
  EXPECT_EQ(at(*reduction, RuleKind::Reduction, "四星"), QStringLiteral("6,000"));
  EXPECT_EQ(reduction->Text2[0]->text().toDouble(), 0.52);  // the box edits the value itself
  test::saveScreenshot(reduction->grab().toImage(), QStringLiteral("rules-reduction-amounts.png"));
  auto car = openScreen<frm車漲設定>();
  EXPECT_EQ(at(*car, RuleKind::CarRise, "漲價"), QStringLiteral("1,500.5"));
  EXPECT_EQ(at(*car, RuleKind::CarRise, "固定價"), QStringLiteral(".25"));
}

// A mouse click on a ball of the 碰漲 pad shows it pressed; a second click releases it and
// adds the number again.
TEST_P(RuleScreens, AClickOnTheComboPadShowsTheBallPressed) {
  auto s = openScreen<frm碰漲設定>();
  s->show();
  QTest::mouseClick(s->pad->Check1(6), Qt::LeftButton);
  EXPECT_TRUE(s->pad->ballPressed(6));
  EXPECT_EQ(s->Text3->text(), QStringLiteral("07"));
  QTest::mouseClick(s->pad->Check1(6), Qt::LeftButton);
  EXPECT_FALSE(s->pad->ballPressed(6));
  EXPECT_TRUE(s->pad->ballShown(6));
  EXPECT_EQ(s->Text3->text(), QStringLiteral("07,07"));
}

// A stored 碰漲 rule's numbers show pressed on the pad, their buttons staying on it.
TEST_P(RuleScreens, TheComboPadShowsAStoredRulesNumbersPressed) {
  addRule("碰漲", "今彩539", "03,21,其餘");
  auto s = openScreen<frm碰漲設定>();
  s->show();
  for (int i : {2, 20}) {
    EXPECT_TRUE(s->pad->ballPressed(i)) << i;
    EXPECT_TRUE(s->pad->ballShown(i)) << i;
  }
  EXPECT_EQ(s->Text3->text(), QStringLiteral("03,21"));
}

// Down in the rule grid chooses the next rule as a click on it does: the boxes show it, and
// 更新 and 刪除 act on it, never on the rule chosen before.
TEST_P(RuleScreens, TheRuleReachedByAnArrowKeyIsTheOneUpdatedAndDeleted) {
  struct Case {
    const char* table;
    const char* game;
    const char* amountColumn;  // the first amount box's column
    std::function<std::unique_ptr<RuleEditor>()> open;
  } cases[] = {
      {"降倍", "今彩539", "二星", [this] { return std::unique_ptr<RuleEditor>(openScreen<frm檔牌降倍設定>()); }},
      {"碰漲", "今彩539", "漲價2", [this] { return std::unique_ptr<RuleEditor>(openScreen<frm碰漲設定>()); }},
      {"特別號漲", "大樂透", "漲價", [this] { return std::unique_ptr<RuleEditor>(openScreen<frm特別號>()); }},
      {"車漲", "今彩539", "漲價", [this] { return std::unique_ptr<RuleEditor>(openScreen<frm車漲設定>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const QString table = QString::fromUtf8(c.table);
    run(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    addRule(c.table, c.game, "03");
    addRule(c.table, c.game, "05");
    const auto amountOf = [&](const char* numbers) {
      return one(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"號碼\" = ?")
                     .arg(QString::fromUtf8(c.amountColumn), table),
                 {QString::fromUtf8(numbers)})
          .toString();
    };
    const QString untouched = amountOf("03");
    auto s = c.open();
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    const QString first = s->Text3->text();
    ASSERT_TRUE(first.startsWith(QStringLiteral("03"))) << first.toStdString();
    s->VSFlexGrid1->setFocus();
    QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
    ASSERT_EQ(s->VSFlexGrid1->Row(), 2);
    EXPECT_TRUE(s->Text3->text().startsWith(QStringLiteral("05"))) << s->Text3->text().toStdString();

    rec->answerYes = false;  // 降倍 and 碰漲 ask "要加其餘嗎"
    keyIn(s->Text2[0], QStringLiteral("7"));
    QTest::mouseClick(s->Command13, Qt::LeftButton);
    EXPECT_EQ(amountOf("05").toDouble(), 7.0);
    EXPECT_EQ(amountOf("03"), untouched);

    s->VSFlexGrid1->setFocus();
    QTest::keyClick(s->VSFlexGrid1, Qt::Key_Up);
    QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
    rec->answerYes = true;
    QTest::mouseClick(s->deleteButton, Qt::LeftButton);
    EXPECT_EQ(column(QStringLiteral("SELECT \"號碼\" FROM \"%1\"").arg(table)), QStringList{QStringLiteral("03")});
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, RuleScreens, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::masterdata::ui
