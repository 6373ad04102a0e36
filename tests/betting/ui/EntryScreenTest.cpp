#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include "../BettingFixture.h"
#include "support/AppContextFixture.h"
#include "betting/SyntaxHelp.h"
#include "betting/ui/BetTextBinding.h"
#include "betting/ui/OpenEntry.h"
#include "betting/ui/frm下注.h"
#include "support/OperatorInput.h"
#include "support/Screenshots.h"
#include "support/SecondConnection.h"
#include "support/TextRecorder.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"
#include "widgets/WindowFrame.h"

namespace tovak::betting::ui {
namespace {

void key(QWidget* w, int k) {
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}
void typeAndEnter(QLineEdit* box, const QString& text) {
  box->setText(text);
  key(box, Qt::Key_Return);
}
QStringList listColumn(const widgets::FlexGrid* g, int col) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
  return out;
}

class EntryScreen : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
    data().fill();
  }
  test::BettingData data() { return {m->main()}; }
  std::unique_ptr<frm下注> open() {
    auto s = test::openEntry(*m);
    rec = new widgets::MessageRecorder(s.get());
    return s;
  }
  double stored(const char* column, const char* code) {
    return test::value(m->main(), QStringLiteral("SELECT \"%1\" FROM \"客戶資料\" WHERE \"編號\" = ?").arg(column),
                       {code})
        .toDouble();
  }
  std::unique_ptr<test::MaintContext> m;
  widgets::MessageRecorder* rec = nullptr;
};

TEST_P(EntryScreen, OpensOnTheNewestPeriodAndSwitchesGames) {
  data().run(QStringLiteral(
      "INSERT INTO \"降倍\" (\"種類\", \"生效日期\", \"號碼\") VALUES ('天天樂', '113/01/05', '04,18')"));
  auto s = open();
  EXPECT_EQ(s->windowTitle(), "下注(CTRL+D 跳至客戶編號)(CTRL+U 跳至上組編號)");
  EXPECT_EQ(s->DataCombo1->Text(), "130105");
  EXPECT_EQ(s->Label10->text(), "113/01/05");
  EXPECT_EQ(m->ctx.CurrentGame, GameKind::Jin539);
  EXPECT_FALSE(s->SSTab1->isTabEnabled(1));
  EXPECT_FALSE(s->SSTab1->isTabEnabled(4));
  EXPECT_TRUE(s->SSTab1->isTabEnabled(5));
  EXPECT_EQ(listColumn(s->VSFlexGrid1, 1), (QStringList{"C01", "C02", "C03", "D01"}));
  EXPECT_EQ(listColumn(s->VSFlexGrid1, 3), (QStringList{"5", "", "", ""}));
  EXPECT_EQ(listColumn(s->VSFlexGrid2, 3), (QStringList{"3"}));
  EXPECT_TRUE(s->state().rules.reductions.empty());

  s->Option1[1]->click();  // 天天樂 has the same newest period: the combo keeps its text
  EXPECT_EQ(m->ctx.CurrentGame, GameKind::TianTianLe);
  EXPECT_EQ(s->DataCombo1->Text(), "130105");
  ASSERT_EQ(s->state().rules.reductions.size(), 1u);
  EXPECT_EQ(s->state().rules.reductions[0].value("號碼").toString(), "04,18");
  EXPECT_FALSE(s->SSTab1->isTabEnabled(1));
  EXPECT_FALSE(s->SSTab1->isTabEnabled(4));

  s->Option1[3]->click();  // 六合彩 has no open period
  EXPECT_EQ(s->DataCombo1->Text(), "");
  EXPECT_EQ(s->Label10->text(), "");
  EXPECT_EQ(s->state().chosen, nullptr);
  EXPECT_TRUE(s->SSTab1->isTabEnabled(1));
  EXPECT_TRUE(s->SSTab1->isTabEnabled(4));
}

TEST_P(EntryScreen, LoginsSeeTheirParties) {
  m->ctx.login.UserGroup = "A";
  {
    auto s = open();
    EXPECT_EQ(listColumn(s->VSFlexGrid1, 1), (QStringList{"C01", "C02", "D01"}));
    EXPECT_EQ(listColumn(s->VSFlexGrid2, 1), (QStringList{"U01"}));
  }
  m->ctx.login = {};
  m->ctx.login.UserLevel = CustomerUserLevel;
  m->ctx.login.LoginCustomerCode = "C02";
  m->ctx.login.LoginCustomerName = "李二";
  auto s = open();
  EXPECT_EQ(s->Text7->text(), "C02");
  EXPECT_EQ(s->Text8->text(), "李二");
  EXPECT_EQ(listColumn(s->VSFlexGrid1, 1), (QStringList{"C02"}));
  EXPECT_EQ(s->VSFlexGrid2->Rows(), 1);
  for (QWidget* w : std::initializer_list<QWidget*>{s->Text7, s->Text8, s->Text11, s->Text12, s->Text13, s->VScroll2,
                                                    s->VSFlexGrid2, s->Command9, s->Text6[0], s->Command14})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(s->Command16->isEnabled());
  EXPECT_TRUE(s->Text4->isEnabled());
  // The upper bar stays disabled when the pages move together.
  s->Check6->setChecked(true);
  typeAndEnter(s->Text4, "3");
  EXPECT_EQ(s->Text13->text(), "3");
  EXPECT_FALSE(s->VScroll2->isEnabled());
}

TEST_P(EntryScreen, LookupsByCodeAndName) {
  auto s = open();
  struct Case {
    QLineEdit* box;
    const char* typed;
    bool enter;
    const char* message;
  } cases[] = {
      {s->Text7, "ZZ", true, "無此客戶d"},
      {s->Text11, "ZZ", true, "無此上組"},
  };
  for (const auto& c : cases) {
    rec->shown.clear();
    typeAndEnter(c.box, c.typed);
    ASSERT_EQ(rec->shown.size(), 1u) << c.message;
    EXPECT_EQ(rec->lastText(), c.message);
    EXPECT_EQ(rec->lastCaption(), "錯誤");
    EXPECT_EQ(c.box->text(), "");
  }
  rec->shown.clear();
  s->checkCode(PageSide::Customer);
  EXPECT_EQ(rec->lastText(), "無此客戶e");
  s->checkCode(PageSide::Upper);
  EXPECT_EQ(rec->lastText(), "無此客戶b");

  // An agent is chosen by code, and its percentages are shown.
  data().run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星\" = 70 WHERE \"編號\" = 'D01'"));
  s->LoadCustomerLists();
  typeAndEnter(s->Text7, "D01");
  EXPECT_EQ(s->Text8->text(), "代理甲");
  EXPECT_EQ(s->VSFlexGrid1->Row(), 4);
  EXPECT_EQ(s->Text6[0]->text(), "70");
  // ... but never offered in the search list.
  s->Text8->setText("代理");
  EXPECT_FALSE(s->ListView4->isVisible() && s->ListView4->topLevelItemCount() > 0);
  s->Text8->setText("李");
  EXPECT_EQ(s->ListView4->topLevelItemCount(), 1);
  EXPECT_EQ(s->ListView4->topLevelItem(0)->text(0), "李二");
  key(s->Text8, Qt::Key_Backspace);
  EXPECT_EQ(s->Text8->text(), "");
  EXPECT_TRUE(s->ListView4->isHidden());
  // By exact name on the upper side.
  s->Text12->setText("上組甲");
  key(s->Text12, Qt::Key_Return);
  EXPECT_EQ(s->Text11->text(), "U01");
}

TEST_P(EntryScreen, EscapeClearsThePanel) {
  auto s = open();
  s->Option1[2]->click();  // 大樂透: every tab available
  // The amount rows live in the bet text model behind the boxes: fill them there.
  auto& model = s->betText->model;
  for (int i = 0; i < AmountBoxCount; ++i) {
    auto& row = model.rows[static_cast<size_t>(i)];
    row.enabled = true;
    row.customer = {QStringLiteral("10"), QStringLiteral("(3)")};
    row.upper = {QStringLiteral("5"), QStringLiteral("(0)")};
  }
  s->betText->refresh();
  s->Text5->setText("0102");
  s->ListView4->show();
  key(s.get(), Qt::Key_Escape);
  EXPECT_EQ(s->Text5->text(), "");
  EXPECT_TRUE(s->ListView4->isHidden());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(s->Text10[i]->text(), "") << i;
    EXPECT_EQ(s->Text14[i]->text(), "") << i;
    EXPECT_EQ(s->Label11[i]->text(), "(0)") << i;
  }
  for (int i : {0, 1, 2, 7, 8, 9}) EXPECT_FALSE(s->Text10[i]->isEnabled()) << i;
  for (int i : {3, 4, 5, 6}) EXPECT_TRUE(s->Text10[i]->isEnabled()) << i;
  EXPECT_EQ(s->Text10[10]->text(), "10");
  EXPECT_EQ(s->Label11[10]->text(), "(3)");
  EXPECT_EQ(s->Text5->palette().color(QPalette::Base), QColor(192, 255, 255));  // 大樂透
  s->Option1[0]->click();
  EXPECT_EQ(s->Text5->palette().color(QPalette::Base), QColor(255, 192, 192));
  EXPECT_TRUE(s->Text10[3]->isHidden());
  EXPECT_FALSE(s->Text10[0]->isHidden());
}

TEST_P(EntryScreen, TakePercentsOfTwoPartiesAreStored) {
  auto s = open();
  typeAndEnter(s->Text7, "C01");
  s->Text6[0]->setText("80");
  emit s->Text6[0]->textEdited("80");
  typeAndEnter(s->Text7, "C02");
  EXPECT_EQ(s->Text6[0]->text(), "100");
  s->Text6[9]->setText("55");
  emit s->Text6[9]->textEdited("55");
  s->Command14->click();
  EXPECT_EQ(stored("二星", "C01"), 80);
  EXPECT_EQ(stored("樂翻天", "C02"), 55);
  EXPECT_TRUE(rec->shown.empty());
  // Not a number: a clear message, nothing stored, the box back to the stored value.
  s->Text6[1]->setText("abc");
  emit s->Text6[1]->textEdited("abc");
  emit s->Text6[1]->editingFinished();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("「三星」須為數字,只可輸入數字、正負號及小數點"));
  EXPECT_EQ(stored("三星", "C02"), 100);
  EXPECT_EQ(s->Text6[1]->text(), "100");
}

// A take percentage typed into a "吃單%" box past 100 (or below 0) is refused in words as on
// 吃單%設定: nothing stored, the box back to the stored value.
TEST_P(EntryScreen, ATakePercentOutsideNoughtToHundredIsRefused) {
  auto s = open();
  typeAndEnter(s->Text7, "C01");
  for (const char* typed : {"40000", "-5"}) {
    SCOPED_TRACE(typed);
    rec->shown.clear();
    s->Text6[0]->selectAll();
    QTest::keyClicks(s->Text6[0], QString::fromUtf8(typed));
    QTest::keyClick(s->Text6[0], Qt::Key_Return);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->lastText(), QStringLiteral("「二星」須在 0 到 100 之間"));
    EXPECT_EQ(stored("二星", "C01"), 100);
    EXPECT_EQ(s->Text6[0]->text(), "100");
  }
}

// Station B types 二星 of 張一 into the "吃單%" box while station A stores 張一's percentages.
// B's store writes only the 二星 it changed; when A changed 二星 too, 張一 is named and A's
// values stay and are shown.
TEST_P(EntryScreen, AnotherStationsTakePercentsAreNeitherUndoneNorOverwritten) {
  struct Case {
    const char* name;
    const char* byA;    // what station A stores for 張一
    double two, three;  // 二星 and 三星 of 張一 after B's store
    bool named;
  } cases[] = {
      {"A changed 二星 and 三星", "\"二星\" = 77, \"三星\" = 75", 77, 75, true},
      {"A changed 三星 only", "\"三星\" = 75", 70, 75, false},
  };
  // The second station's connection is opened on the database the screen uses.
  m->mainDb->db = std::move(m->ctx.main);
  auto stationA = test::openAnotherConnection(*m->mainDb);
  m->ctx.main = std::move(m->mainDb->db);
  ASSERT_TRUE(stationA.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data().run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星\" = 100, \"三星\" = 100"));
    auto s = open();
    s->show();
    typeAndEnter(s->Text7, "C01");
    test::keyIn(s->Text6[0], QStringLiteral("70"));
    ASSERT_TRUE(
        db::execute(**stationA,
                    QStringLiteral("UPDATE \"客戶資料\" SET %1 WHERE \"編號\" = 'C01'").arg(QString::fromUtf8(c.byA)))
            .ok());
    QTest::mouseClick(s->Command14, Qt::LeftButton);
    EXPECT_EQ(stored("二星", "C01"), c.two);
    EXPECT_EQ(stored("三星", "C01"), c.three);
    if (c.named) {
      ASSERT_EQ(rec->shown.size(), 1u);
      EXPECT_EQ(rec->lastText(), QStringLiteral("下列客戶已由其他工作站修改,未存入:\nC01 張一"));
      EXPECT_EQ(s->Text6[0]->text(), "77");
      EXPECT_EQ(s->Text6[1]->text(), "75");
    } else {
      EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
      EXPECT_EQ(s->Text6[0]->text(), "70");
    }
  }
}

TEST_P(EntryScreen, PageBoxesListsAndReportParameters) {
  auto s = open();
  std::vector<int> loads;
  s->fillSlipPage = [&](int side) { loads.push_back(side); };
  typeAndEnter(s->Text7, "C01");
  struct Case {
    const char* typed;
    int page;
  } cases[] = {{"2.5", 2}, {"3.5", 4}, {"0", 4}, {"-3", 4}, {"abc", 4}, {"12abc", 12}, {"10000", 9999}};
  for (const auto& c : cases) {
    typeAndEnter(s->Text4, c.typed);
    EXPECT_EQ(s->VScroll1->value(), -c.page) << c.typed;
  }
  EXPECT_EQ(s->Text4->text(), "9999");
  // 頁碼同步: the customer page 3 moves the upper page; the grid ends on the customer's page.
  s->Check6->setChecked(true);
  loads.clear();
  typeAndEnter(s->Text4, "3");
  EXPECT_EQ(s->Text13->text(), "3");
  EXPECT_EQ(loads, (std::vector<int>{2, 1}));
  EXPECT_EQ(s->state().pageSide, PageSide::Customer);
  s->Check6->setChecked(false);

  // Sort by 頁: 12, 7, 5.
  data().bet("今彩539", "130105", "C02", 12);
  data().bet("今彩539", "130105", "C03", 7);
  s->LoadCustomerLists();
  s->Option4[1]->click();
  EXPECT_EQ(listColumn(s->VSFlexGrid1, 3).mid(0, 3), (QStringList{"12", "7", "5"}));

  // A double click on a party fills the report parameters.
  bool opened = false;
  ReportParameters handed;
  s->openStatement = [&](QWidget*, ReportParameters r) {
    opened = true;
    handed = r;
  };
  s->VSFlexGrid1->setRowCol(1, 1);
  s->pickParty(PageSide::Customer);
  s->openPartyStatement(PageSide::Customer);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(handed.ReportPresetFlag);
  EXPECT_EQ(handed.ReportGameIndex, 0);
  EXPECT_EQ(handed.ReportCustomerCode, "C02");
  EXPECT_EQ(handed.ReportPeriod, "130105");
  EXPECT_EQ(handed.ReportPageNumber, 1);
}

TEST_P(EntryScreen, LayoutAndHelp) {
  auto s = open();
  s->show();
  QApplication::processEvents();
  // The layout reads the outer size: the client area and the designed window frame.
  s->resize(widgets::twipsSize(18000 - widgets::SizableFrameWidthTwips, 12000 - widgets::SizableFrameHeightTwips));
  QApplication::processEvents();
  ASSERT_EQ(widgets::outerSizeTwips(s.get()), QSize(18000, 12000));
  using widgets::px;
  EXPECT_EQ(s->Frame7->width(), px(11250));
  EXPECT_EQ(s->Frame7->height(), px(6156));
  EXPECT_EQ(s->RichTextBox[0]->width(), px(6750));
  EXPECT_EQ(s->VSFlexGrid1->x(), px(11450));
  EXPECT_EQ(s->VSFlexGrid2->x(), px(14702));
  EXPECT_EQ(s->VSFlexGrid1->width(), px(2952));
  EXPECT_EQ(s->VSFlexGrid3->y(), px(7116));
  EXPECT_EQ(s->Text5->font().pointSize(), 18);
  for (int t = 0; t < EntryTabCount; ++t)
    EXPECT_EQ(s->RichTextBox[t]->toPlainText(), syntaxHelpLines(t).join("\n") + "\n") << t;
  test::saveScreenshot(s->grab().toImage(), "frm下注.png");
}

// F1 to F4 are the menu's game entries: each names its game and, pressed anywhere on the screen,
// chooses that game's option as a click does.
TEST_P(EntryScreen, GameKeysOfTheMenuNameAndChooseTheirGames) {
  const struct {
    Qt::Key key;
    const char* menuCaption;
    const char* option;
    GameKind game;
  } keys[] = {
      {Qt::Key_F4, "六合彩輸入", "六合(F4)", GameKind::LiuHeCai},
      {Qt::Key_F3, "大樂透輸入", "大樂透(F3)", GameKind::DaLeTou},
      {Qt::Key_F2, "天天樂輸入", "天天樂(F2)", GameKind::TianTianLe},
      {Qt::Key_F1, "539輸入", "539(F1)", GameKind::Jin539},
  };
  auto s = open();
  s->show();
  QApplication::setActiveWindow(s.get());
  s->Text5->setFocus();
  for (const auto& k : keys) {
    QStringList captions;
    for (QAction* a : s->menu->actions())
      if (a->shortcut() == QKeySequence(k.key)) captions << a->text();
    EXPECT_EQ(captions, QStringList{QString::fromUtf8(k.menuCaption)}) << k.option;
    QTest::keyClick(QApplication::focusWidget(), k.key);
    QStringList checked;
    for (QRadioButton* o : s->Option1)
      if (o->isChecked()) checked << o->text();
    EXPECT_EQ(checked, QStringList{QString::fromUtf8(k.option)});
    EXPECT_EQ(m->ctx.CurrentGame, k.game) << k.option;
  }
}

// The texts a name box draws, read back from its painting, and whether each lies inside the
// box's frame at a readable size.
struct ShownName {
  QString text;  // the drawn texts in order
  int lines = 0;
  bool inside = true;
  double smallestPoints = 100;
};
ShownName shownName(QLineEdit* box) {
  QStyleOptionFrame frame;
  frame.initFrom(box);
  frame.rect = box->rect();
  frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
  const QRectF room = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
  test::TextRecorder seen(*box);
  box->render(&seen);
  ShownName out;
  QList<double> baselines;
  for (const auto& d : seen.drawn) {
    out.text += d.text;
    if (!baselines.contains(d.baseline.y())) baselines << d.baseline.y();
    const QFontMetricsF m(d.font);
    const QRectF ink(d.baseline.x(), d.baseline.y() - m.ascent(), m.horizontalAdvance(d.text),
                     m.ascent() + m.descent());
    out.inside = out.inside && room.contains(ink);
    out.smallestPoints = std::min(out.smallestPoints, d.font.pointSizeF());
  }
  out.lines = int(baselines.size());
  return out;
}

// A name longer than its box shows whole on two lines while the box is not typed in, at 7
// points or more; one too long even so ends in "…" and the box's tip names it whole. A short
// name looks as in a plain box. With the focus the box is a line edit again.
TEST_P(EntryScreen, NamesShowWholeInTheirBoxes) {
  const QString customer13 = QStringLiteral("臺北市大安區第一投注站張三");
  const QString upper13 = QStringLiteral("新北市板橋區第二投注站李四");
  const QString customer30 = QStringLiteral("高雄市前鎮區第三投注站王五先生代收轉交中華路一段一百二十三號");
  data().party(QStringLiteral("C13"), customer13, QStringLiteral("客戶"));
  data().party(QStringLiteral("C30"), customer30, QStringLiteral("客戶"));
  data().party(QStringLiteral("U13"), upper13, QStringLiteral("上組"));
  auto s = open();
  s->show();
  s->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
  struct Case {
    const char* what;
    PageSide side;
    QString name;
    bool typed;   // typed into the upper name box, else clicked in the customer list
    bool elided;  // too long for the box at 7 points
  } cases[] = {
      {"13 characters clicked", PageSide::Customer, customer13, false, false},
      {"13 characters typed", PageSide::Upper, upper13, true, false},
      {"30 characters clicked", PageSide::Customer, customer30, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QLineEdit* box = c.side == PageSide::Customer ? s->Text8 : s->Text12;
    if (c.typed) {
      test::keyInByInputMethod(box, c.name);
      QTest::keyClick(box, Qt::Key_Return);
      QTest::mouseClick(s->Text5, Qt::LeftButton);
    } else {
      const int row = int(listColumn(s->VSFlexGrid1, 2).indexOf(c.name)) + 1;
      ASSERT_GE(row, 1);
      test::clickRow(s->VSFlexGrid1, row, 2);
    }
    ASSERT_EQ(box->text(), c.name);
    ASSERT_FALSE(box->hasFocus());
    ASSERT_GT(QFontMetrics(box->font()).horizontalAdvance(c.name), box->width());  // cut on one line
    const ShownName shown = shownName(box);
    test::saveScreenshot(box->grab().toImage(), QStringLiteral("frm下注-姓名框-%1.png").arg(&c - cases + 1));
    EXPECT_TRUE(shown.inside);
    EXPECT_GE(shown.smallestPoints, 7.0);
    EXPECT_GE(shown.lines, 2);
    if (c.elided) {
      EXPECT_TRUE(shown.text.endsWith(QStringLiteral("…"))) << shown.text.toStdString();
      EXPECT_TRUE(c.name.startsWith(shown.text.chopped(1))) << shown.text.toStdString();
      EXPECT_EQ(box->toolTip(), c.name);
    } else {
      EXPECT_EQ(shown.text, c.name);
    }
  }
  test::clickRow(s->VSFlexGrid1, int(listColumn(s->VSFlexGrid1, 2).indexOf(customer13)) + 1, 2);
  test::saveScreenshot(s->grab().toImage(), "frm下注-長姓名.png");

  // With the focus: one line, and typing replaces the text chosen.
  test::keyInByInputMethod(s->Text12, QStringLiteral("上組甲"));
  EXPECT_EQ(s->Text12->text(), "上組甲");
  QTest::keyClick(s->Text12, Qt::Key_Return);
  EXPECT_EQ(s->Text11->text(), "U01");
  QTest::mouseClick(s->Text8, Qt::LeftButton);
  ASSERT_TRUE(s->Text8->hasFocus());
  EXPECT_EQ(s->Text8->text(), customer13);
  EXPECT_EQ(shownName(s->Text8).lines, 1);
  QTest::keyClick(s->Text8, Qt::Key_End);
  QTest::keyClick(s->Text8, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(s->Text8, Qt::Key_Left, Qt::ShiftModifier);
  for (const QChar ch : QStringLiteral("李四")) {
    QInputMethodEvent e;
    e.setCommitString(QString(ch));
    QApplication::sendEvent(s->Text8, &e);
  }
  EXPECT_EQ(s->Text8->text(), customer13.chopped(2) + "李四");

  // A short name, without the focus, looks as it does in a plain box.
  QTest::mouseClick(s->Text5, Qt::LeftButton);
  test::clickRow(s->VSFlexGrid1, int(listColumn(s->VSFlexGrid1, 2).indexOf("張一")) + 1, 2);
  ASSERT_EQ(s->Text8->text(), "張一");
  QLineEdit plain(s.get());
  plain.setGeometry(s->Text8->geometry());
  plain.setText(s->Text8->text());
  plain.show();
  EXPECT_EQ(s->Text8->grab().toImage(), plain.grab().toImage());
  EXPECT_EQ(shownName(s->Text8).text, "張一");
  EXPECT_TRUE(s->Text8->toolTip().isEmpty());
}

// Every tab's amount frame names its rows beside their boxes, not only the first tab's.
TEST_P(EntryScreen, AmountRowsCarryTheirCaptionsOnEveryTab) {
  auto s = open();
  const struct {
    const char* frame;
    QStringList captions;  // top to bottom
  } tabs[] = {
      {"投注金額1", {"二星:", "三星:", "四星:", "全車:"}},
      {"投注金額", {"特別號:"}},
      {"投注金額", {"台號:"}},
      {"投注金額", {"特三尾:"}},
      {"投注金額", {"天二:", "天三:"}},
      {"投注金額", {"反轉樂:"}},
      {"投注金額6", {"全車:"}},
  };
  for (int t = 0; t < EntryTabCount; ++t) {
    SCOPED_TRACE(t);
    QGroupBox* frame = s->AmountFrame[static_cast<size_t>(t)];
    EXPECT_EQ(frame->title(), QString::fromUtf8(tabs[t].frame));
    std::vector<QLabel*> labels;
    for (QLabel* l : frame->findChildren<QLabel*>())
      if (l->text().endsWith(':')) labels.push_back(l);
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList seen;
    for (QLabel* l : labels) seen << l->text();
    EXPECT_EQ(seen, tabs[t].captions);
  }
}

// A long name shows whole in the party lists too: on two lines of its row, still legible.
TEST_P(EntryScreen, LongNamesShowWholeInThePartyLists) {
  const QString customer13 = QStringLiteral("臺北市大安區第一投注站張三");
  const QString upper13 = QStringLiteral("新北市板橋區第二投注站李四");
  data().party(QStringLiteral("C13"), customer13, QStringLiteral("客戶"));
  data().party(QStringLiteral("U13"), upper13, QStringLiteral("上組"));
  auto s = open();
  s->show();
  for (const char* when : {"opened", "after a game switch"}) {
    SCOPED_TRACE(when);
    if (std::string(when) != "opened") QTest::mouseClick(s->Option1[1], Qt::LeftButton);  // the lists load again
    for (auto [list, name] : {std::pair{s->VSFlexGrid1, customer13}, std::pair{s->VSFlexGrid2, upper13}}) {
      SCOPED_TRACE(list->objectName().toStdString());
      const int row = int(listColumn(list, 2).indexOf(name)) + 1;
      ASSERT_GE(row, 1);
      const QRect cell = list->visualRect(list->model().index(row, 2));
      const int room = cell.width() - 2 * widgets::FlexGrid::CellTextInset;
      const QFont shown = widgets::FlexGrid::shownFont(list->font(), name, room, false, list->wrapsCells());
      const QRect need = QFontMetrics(shown).boundingRect(QRect(0, 0, room, 1 << 20),
                                                          list->wrapsCells() ? Qt::TextWrapAnywhere : 0, name);
      EXPECT_LE(need.width(), room);
      EXPECT_LE(need.height(), cell.height());
      EXPECT_GE(shown.pointSizeF(), 7);
    }
  }
  test::saveScreenshot(s->grab().toImage(), "frm下注-名單長姓名.png");
}

INSTANTIATE_TEST_SUITE_P(Profiles, EntryScreen, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::betting::ui
