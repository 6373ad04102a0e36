#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

#include "app/AppContext.h"
#include "statements/CustomerStatementFixture.h"
#include "statements/ui/PrintedNames.h"
#include "statements/ui/prn對帳單.h"
#include "support/FailedReads.h"
#include "support/Screenshots.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PdfTools.h"
#include "widgets/ReportPage.h"

namespace tovak::statements::ui {
namespace {

const QString DLT = QStringLiteral("大樂透");

class CustomerStatementScreenTest : public test::CustomerStatementTest {
 protected:
  void SetUp() override {
    CustomerStatementTest::SetUp();
    if (IsSkipped()) return;
    addDraw(DLT, "130503", {"01", "12", "23", "34", "45", "46", "07"});
    addDraw(DLT, "130507", {"02", "03", "04", "05", "06", "08", "09"});
  }
  void TearDown() override {
    if (ctx.main) t->db = std::move(ctx.main);
  }
  std::unique_ptr<prn對帳單> open(int gameIndex, const QString& code, const QString& period, int page) {
    if (!ctx.main) ctx.main = std::move(t->db);
    ReportParameters report;
    report.ReportPresetFlag = true;
    report.ReportGameIndex = gameIndex;
    report.ReportCustomerCode = code;
    report.ReportPeriod = period;
    report.ReportPageNumber = page;
    auto s = std::make_unique<prn對帳單>(*ctx.main, ctx.login, ctx.dataDir, report);
    rec = new widgets::MessageRecorder(s.get());
    s->show();
    return s;
  }
  // Prints go to the given PDF, the printer dialog answered yes.
  static void printsTo(prn對帳單& s, const QString& pdf) {
    s.askPrinter = [](QPrinter&) { return true; };
    s.pdfPath = pdf;
  }
  void bets(const QString& code, int page, int count) {
    for (int i = 0; i < count; ++i)
      addStatementBet(code, DLT, "130503",
                      {{"頁碼", page},
                       {"資料", "01,12,23"},
                       {"二星", 1},
                       {"二星碰數", 3},
                       {"下注金額", 240},
                       {"二星中獎", 1},
                       {"中獎金額", 500}});
  }
  void choose(prn對帳單& s, const QStringList& codes) {
    s.ListView3->clearSelection();
    for (int i = 0; i < s.ListView3->topLevelItemCount(); ++i)
      if (codes.contains(s.ListView3->topLevelItem(i)->text(0))) s.ListView3->topLevelItem(i)->setSelected(true);
  }
  app::AppContext ctx;
  widgets::MessageRecorder* rec = nullptr;
};

// A preset opening for 大樂透 on an older period renders the customer's sheet 1 at once.
TEST_P(CustomerStatementScreenTest, PresetOpeningRendersSheetOne) {
  addCustomer("A", "甲", "客戶", {{"二星B", 80}});
  bets("A", 1, 25);
  auto s = open(2, "A", "130503", 1);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("客戶下注查詢"));
  EXPECT_TRUE(s->Option1[2]->isChecked());
  EXPECT_EQ(s->DataCombo1->currentText(), QStringLiteral("130503"));
  EXPECT_EQ(s->pageLabel(), QStringLiteral("頁次:1/2"));
  EXPECT_EQ(s->customerLabel(), QStringLiteral("姓名:甲"));
  EXPECT_EQ(s->sheet().title, QStringLiteral("客戶對帳單"));
  EXPECT_EQ(s->sheet().drawLabel, QStringLiteral("大樂透01,12,23,34,45,46 + 07"));
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 21);
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 4), QStringLiteral("1(3)\n1"));
  EXPECT_FALSE(s->VSFlexGrid1->cellPicture(1, 3).isNull());
  EXPECT_TRUE(rec->shown.empty());

  // A sheet for a person to look at: title, labels, summary, grid, boxes.
  QImage page(widgets::twipsSize(11535, s->Picture1->sizeTwips().height()), QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    p.scale(1.0 / 15, 1.0 / 15);
    s->Picture1->render(p, widgets::ReportPage::Output::Save);
  }
  test::saveScreenshot(page, QStringLiteral("prn對帳單.png"));

  // The sheet spinner shows sheet 2 with the five remaining bets and the same summary.
  const auto summary = s->sheet().summary.rows;
  s->VScroll3->setValue(-2);
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 6);
  EXPECT_EQ(s->sheet().summary.rows, summary);
  EXPECT_EQ(s->pageLabel(), QStringLiteral("頁次:1-2/2"));
}

// The screen's own chain of events: the page box and its spinner, the sheet box and its
// spinner, the game switch, 全部 and 顯示前期未收. The page a render shows is told by its
// rows: page 1 holds 1 bet, page 2 22 bets (sheet 1: 20, sheet 2: 2), page 4 4 bets.
TEST_P(CustomerStatementScreenTest, EventChain) {
  struct Case {
    const char* name;
    std::function<void(prn對帳單&)> act;
    QString pageBox;
    int pageSpinner;
    QString pageLabel;
    int gridRows;  // 1 + the bets of the sheet last rendered
    QString sheetBox = QStringLiteral("1");
    int sheetSpinner = -1;
    QString nameBox = QStringLiteral("甲");
    int listed = 2;
    bool previousShown = true;
  };
  const auto typePage = [](const QString& page) { return [page](prn對帳單& s) { s.Text2->setText(page); }; };
  const auto onPage2 = [](prn對帳單& s) { s.Text2->setText(QStringLiteral("2")); };
  const Case cases[] = {
      // The spinner renders; the page box's own change then writes the label.
      {"2.5 rounds to page 2", typePage("2.5"), "2", -2, "頁次:2", 21},
      {"3.5 rounds to page 4", typePage("3.5"), "4", -4, "頁次:4", 5},
      {"0 renders nothing", typePage("0"), "0", -1, "頁次:0", 2},
      {"abc renders nothing", typePage("abc"), "abc", -1, "頁次:abc", 2},
      {"the page spinner's upper arrow",
       [](prn對帳單& s) { s.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub); }, "2", -2, "頁次:2-1/2",
       21},
      {"the page spinner's topmost position", [](prn對帳單& s) { s.VScroll1->setValue(s.VScroll1->minimum()); },
       "32768", -32768, "頁次:32768-1/1", 1},
      {"the sheet spinner",
       [&](prn對帳單& s) {
         onPage2(s);
         s.VScroll3->setValue(-2);
       },
       "2", -2, "頁次:2-2/2", 3, "2", -2},
      {"a typed sheet renders; its spinner stays",
       [&](prn對帳單& s) {
         onPage2(s);
         s.Text1->setText("2");
       },
       "2", -2, "頁次:2-2/2", 3, "2", -1},
      {"the game switch renders the first listed customer", [](prn對帳單& s) { s.Option1[0]->click(); }, "1", -1,
       "頁次:1-1/1", 4, "1", -1, "乙", 1},
      {"全部 lists every customer again",
       [](prn對帳單& s) {
         s.DataCombo2->setEditText(QStringLiteral("G1"));
         s.LoadStatementCustomers();
         EXPECT_EQ(s.ListView3->topLevelItemCount(), 1);
         s.Command7->click();
       },
       "1", -1, "頁次:1/1", 2},
      {"顯示前期未收 hides without a render",
       [this](prn對帳單& s) {
         t->db = std::move(ctx.main);
         bets("A", 1, 1);  // a render now would show two bets
         ctx.main = std::move(t->db);
         s.Check2->click();
       },
       "1", -1, "頁次:1/1", 2, "1", -1, "甲", 2, false},
  };
  addCustomer("A", "甲", "客戶", {{"群組", "G1"}});
  addCustomer("B", "乙", "客戶", {{"群組", "G2"}});
  bets("A", 1, 1);
  bets("A", 2, 22);
  bets("A", 4, 4);
  bets("B", 1, 1);
  addDraw(QStringLiteral("今彩539"), "130510", {"03", "11", "25", "30", "38"}, "113/05/10");
  for (int i = 0; i < 3; ++i) addStatementBet("B", QStringLiteral("今彩539"), "130510");
  for (const Case& c : cases) {
    auto s = open(2, "A", "130503", 1);
    ASSERT_EQ(s->VSFlexGrid1->Rows(), 2) << c.name;
    c.act(*s);
    EXPECT_EQ(s->Text2->text(), c.pageBox) << c.name;
    EXPECT_EQ(s->VScroll1->value(), c.pageSpinner) << c.name;
    EXPECT_EQ(s->pageLabel(), c.pageLabel) << c.name;
    EXPECT_EQ(s->VSFlexGrid1->Rows(), c.gridRows) << c.name;
    EXPECT_EQ(s->Text1->text(), c.sheetBox) << c.name;
    EXPECT_EQ(s->VScroll3->value(), c.sheetSpinner) << c.name;
    EXPECT_EQ(s->Combo5->currentText(), c.nameBox) << c.name;
    EXPECT_EQ(s->ListView3->topLevelItemCount(), c.listed) << c.name;
    // The caption "前期未收:" stands at 2760, 4080 twips on the page.
    QImage page(widgets::twipsSize(11535, 4500), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      QPainter p(&page);
      p.scale(1.0 / 15, 1.0 / 15);
      s->Picture1->render(p, widgets::ReportPage::Output::Save);
    }
    const QRect caption = QRect(widgets::px(2760), widgets::px(4080), widgets::px(1000), widgets::px(240));
    int ink = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
      for (int x = caption.left(); x <= caption.right(); ++x) ink += page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(ink > 0, c.previousShown) << c.name;
    EXPECT_TRUE(rec->shown.empty()) << c.name;
    t->db = std::move(ctx.main);  // the next case opens afresh on the same rows
  }
}

// A caller's code of another party does not open it for a customer login.
TEST_P(CustomerStatementScreenTest, CustomerLoginSeesItsOwnStatement) {
  addCustomer("A", "甲");
  addCustomer("B", "乙");
  bets("A", 1, 1);
  bets("B", 1, 1);
  ctx.login.UserLevel = CustomerUserLevel;
  ctx.login.LoginCustomerCode = QStringLiteral("B");
  auto s = open(2, "A", "130503", 1);
  EXPECT_EQ(s->ListView3->topLevelItemCount(), 1);
  EXPECT_EQ(s->sheet().customerCode, QStringLiteral("B"));
  s->Combo5->setEditText(QStringLiteral("甲"));
  s->Command2->click();
  EXPECT_FALSE(s->sheet().rendered);
}

// A name typed into 客戶名稱 that is no listed party, or that holds a control character, is
// refused in words at 查詢(&3); the sheet of the party shown before does not stay.
TEST_P(CustomerStatementScreenTest, ATypedNameThatIsNoPartyIsRefusedInWords) {
  addCustomer("A", "甲");
  addCustomer("B", "乙");
  bets("A", 1, 1);
  bets("B", 1, 1);
  struct Case {
    const char* name;
    QString typed;
    QString told;
  };
  const Case cases[] = {
      {"another name", QStringLiteral("乙客"), QStringLiteral("無此客戶姓名!")},
      {"a NUL", QStringLiteral("甲") + QChar(0), QStringLiteral("「客戶名稱」不可含控制字元")},
  };
  auto s = open(2, "A", "130503", 1);
  ASSERT_TRUE(s->sheet().rendered);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = rec->shown.size();
    s->Combo5->lineEdit()->selectAll();
    s->Combo5->lineEdit()->insert(c.typed);
    QTest::mouseClick(s->Command2, Qt::LeftButton);
    ASSERT_EQ(rec->shown.size(), before + 1);
    EXPECT_EQ(rec->lastText(), c.told);
    EXPECT_EQ(rec->lastCaption(), QStringLiteral("訊息"));
    EXPECT_FALSE(rec->lastText().contains(QStringLiteral("QPSQL")));
    EXPECT_FALSE(s->sheet().rendered);
    test::saveScreenshot(s->grab().toImage(), QStringLiteral("prn對帳單-typed-%1.png").arg(&c - cases));
  }
}

// A read that fails is told in words, without the database's own text, and the page, its
// labels and the customer list shown before stay: the balance brought forward unreadable at
// 查詢(&3), the customer list unreadable when another period is picked with the keys, the
// draws at a game switch (the screen stays on the game it shows).
TEST_P(CustomerStatementScreenTest, AFailedReadIsToldAndWhatWasShownStays) {
  addCustomer("A", "甲");
  bets("A", 1, 2);
  struct Case {
    const char* table;
    std::function<void(prn對帳單&)> act;
  };
  const Case cases[] = {
      {"收付累計", [](prn對帳單& s) { QTest::mouseClick(s.Command2, Qt::LeftButton); }},
      {"下注資料",
       [](prn對帳單& s) {
         s.DataCombo1->setFocus();
         QTest::keyClick(s.DataCombo1, Qt::Key_Up);
         ASSERT_EQ(s.DataCombo1->currentText(), QStringLiteral("130507"));
       }},
      {"開獎號碼",
       [](prn對帳單& s) {  // on its round mark: the button is wider than its caption
         QTest::mouseClick(s.Option1[0], Qt::LeftButton, {}, QPoint(6, s.Option1[0]->height() / 2));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    auto s = open(2, "A", "130503", 1);
    ASSERT_TRUE(s->sheet().rendered);
    ASSERT_TRUE(rec->shown.empty());
    const QString stake = s->sheet().totals.stake.text;
    ASSERT_FALSE(stake.isEmpty());
    test::expectFailedReadTold(*ctx.main, QString::fromUtf8(c.table), *rec, [&] { c.act(*s); });
    EXPECT_EQ(s->VSFlexGrid1->Rows(), 3);
    EXPECT_EQ(s->sheet().totals.stake.text, stake);
    EXPECT_EQ(s->customerLabel(), QStringLiteral("姓名:甲"));
    EXPECT_EQ(s->periodLabel(), QStringLiteral("期別:130503"));
    EXPECT_TRUE(s->Option1[2]->isChecked());
    EXPECT_EQ(s->DataCombo1->count(), 2);
    ASSERT_EQ(s->ListView3->topLevelItemCount(), 1);
    EXPECT_EQ(s->ListView3->topLevelItem(0)->text(1), QStringLiteral("甲"));
    t->db = std::move(ctx.main);
  }
}

// The page's labels change with the figures under them: another period picked or another
// name typed changes nothing on the page until it is drawn, and the file offered is named
// after the sheet shown.
TEST_P(CustomerStatementScreenTest, LabelsChangeWithTheSheetDrawn) {
  addCustomer("A", "甲");
  addCustomer("B", "乙");
  bets("A", 1, 1);
  bets("B", 1, 1);
  addStatementBet("B", DLT, "130507", {{"頁碼", 1}, {"資料", "02,03"}, {"二星", 1}, {"二星碰數", 1}});
  struct Case {
    const char* what;
    std::function<void(prn對帳單&)> act;
  };
  const Case cases[] = {
      {"another period picked",
       [](prn對帳單& s) {
         s.DataCombo1->setCurrentIndex(s.DataCombo1->findText(QStringLiteral("130507")));
         emit s.DataCombo1->textActivated(QStringLiteral("130507"));
       }},
      {"another name typed",
       [](prn對帳單& s) {
         s.Combo5->lineEdit()->selectAll();
         s.Combo5->lineEdit()->insert(QStringLiteral("乙"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = open(2, "A", "130503", 1);
    QString proposed;
    s->askSavePath = [&](const QString& name) {
      proposed = name;
      return QString();
    };
    ASSERT_EQ(s->sheet().customerCode, QStringLiteral("A"));
    c.act(*s);
    EXPECT_EQ(s->customerLabel(), QStringLiteral("姓名:甲"));
    EXPECT_EQ(s->periodLabel(), QStringLiteral("期別:130503"));
    QTest::mouseClick(s->Command5, Qt::LeftButton);
    EXPECT_TRUE(proposed.contains(QStringLiteral("甲"))) << proposed.toStdString();
    EXPECT_TRUE(proposed.contains(QStringLiteral("130503"))) << proposed.toStdString();
    // 查詢 draws the boxes' choice, labels and figures together.
    QTest::mouseClick(s->Command2, Qt::LeftButton);
    EXPECT_EQ(s->sheet().customerCode, QStringLiteral("B"));
    EXPECT_EQ(s->customerLabel(), QStringLiteral("客戶:乙"));
    QTest::mouseClick(s->Command5, Qt::LeftButton);
    EXPECT_TRUE(proposed.contains(QStringLiteral("乙"))) << proposed.toStdString();
    EXPECT_TRUE(rec->shown.empty());
    t->db = std::move(ctx.main);
  }
}

// A game switch shows the new game's first listed customer of its newest draw, even where
// that draw's period text is the old one's; a game without bets leaves no labels of the
// sheet before.
TEST_P(CustomerStatementScreenTest, GameSwitchShowsTheNewGamesOwnCustomer) {
  const QString j539 = QStringLiteral("今彩539");
  addCustomer("A", "甲");
  addCustomer("C", "丙");
  bets("A", 1, 30);  // two sheets
  addDraw(j539, "130507", {"03", "11", "25", "30", "38"}, "113/05/07");
  addStatementBet("C", j539, "130507", {{"頁碼", 1}, {"資料", "03,11"}, {"二星", 1}, {"二星碰數", 1}});
  addStatementBet("A", DLT, "130507", {{"頁碼", 1}, {"資料", "02,03"}, {"二星", 1}, {"二星碰數", 1}});
  auto s = open(2, "A", "130507", 1);
  ASSERT_EQ(s->sheet().customerCode, QStringLiteral("A"));
  QTest::mouseClick(s->Option1[0], Qt::LeftButton);
  EXPECT_EQ(s->Combo5->currentText(), QStringLiteral("丙"));
  EXPECT_TRUE(s->sheet().rendered);
  EXPECT_EQ(s->sheet().customerCode, QStringLiteral("C"));
  EXPECT_EQ(s->customerLabel(), QStringLiteral("姓名:丙"));
  EXPECT_TRUE(rec->shown.empty());
  // Back to 大樂透 on its older draw, 甲's two sheets; then 天天樂, with no draw or bet.
  QTest::mouseClick(s->Option1[2], Qt::LeftButton);
  s->DataCombo1->setCurrentIndex(s->DataCombo1->findText(QStringLiteral("130503")));
  s->Combo5->lineEdit()->selectAll();
  s->Combo5->lineEdit()->insert(QStringLiteral("甲"));
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  ASSERT_EQ(s->pageLabel(), QStringLiteral("頁次:1-1/2"));
  QTest::mouseClick(s->Option1[1], Qt::LeftButton);
  EXPECT_EQ(s->pageLabel(), QStringLiteral("頁次:"));
  EXPECT_EQ(s->customerLabel(), QStringLiteral("客戶:"));
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(rec->shown.empty());
}

// 無此客戶姓名! names a name of no party; a party without bets in the draw stops in silence,
// and a customer login knows of no party but its own.
TEST_P(CustomerStatementScreenTest, OnlyANameOfNoPartyIsRefused) {
  addCustomer("A", "甲");
  addCustomer("B", "乙");  // no bets in the draw
  bets("A", 1, 1);
  struct Case {
    const char* what;
    bool customerLogin;
    QString typed;
    bool told;
  };
  const Case cases[] = {
      {"staff: a party without bets", false, QStringLiteral("乙"), false},
      {"staff: no party", false, QStringLiteral("丁"), true},
      {"customer login: another party", true, QStringLiteral("乙"), true},
      {"customer login: no party", true, QStringLiteral("丁"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctx.login = {};
    if (c.customerLogin) {
      ctx.login.UserLevel = CustomerUserLevel;
      ctx.login.LoginCustomerCode = QStringLiteral("A");
      ctx.login.LoginCustomerName = QStringLiteral("甲");
    }
    auto s = open(2, "A", "130503", 1);
    ASSERT_TRUE(s->sheet().rendered);
    s->Combo5->lineEdit()->selectAll();
    s->Combo5->lineEdit()->insert(c.typed);
    QTest::mouseClick(s->Command2, Qt::LeftButton);
    EXPECT_FALSE(s->sheet().rendered);
    EXPECT_EQ(rec->shown.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(rec->lastText(), QStringLiteral("無此客戶姓名!"));
    }
    t->db = std::move(ctx.main);
  }
}

// A pick of a customer without rate tables, made while the spinners stand on page 2 and
// sheet 2, says so once.
TEST_P(CustomerStatementScreenTest, APickSaysARateTableMessageOnce) {
  addCustomer("A", "甲");
  addCustomer("D", "丁", "客戶", {{"台649_港號賠率表", QVariant()}});
  bets("A", 2, 30);
  bets("D", 1, 1);
  auto s = open(2, "A", "130503", 2);
  s->VScroll3->setValue(-2);
  ASSERT_EQ(s->pageLabel(), QStringLiteral("頁次:2-2/2"));
  ASSERT_TRUE(rec->shown.empty());
  QTreeWidgetItem* d = s->ListView3->topLevelItem(1);
  ASSERT_EQ(d->text(0), QStringLiteral("D"));
  QTest::mouseClick(s->ListView3->viewport(), Qt::LeftButton, {}, s->ListView3->visualItemRect(d).center());
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("客戶資料裡面,賠率表未設定好"));
  EXPECT_EQ(s->Text2->text(), QStringLiteral("1"));
  EXPECT_EQ(s->Text1->text(), QStringLiteral("1"));
}

// Down in the customer list shows the next customer's statement, as a click on it does.
TEST_P(CustomerStatementScreenTest, TheCustomerReachedByAnArrowKeyIsShown) {
  addCustomer("A", "甲");
  addCustomer("B", "乙");
  bets("A", 1, 1);
  bets("B", 1, 1);
  auto s = open(2, "A", "130503", 1);
  ASSERT_EQ(s->ListView3->topLevelItemCount(), 2);
  QTest::mouseClick(s->ListView3->viewport(), Qt::LeftButton, {},
                    s->ListView3->visualItemRect(s->ListView3->topLevelItem(0)).center());
  ASSERT_EQ(s->Combo5->currentText(), QStringLiteral("甲"));
  QTest::keyClick(s->ListView3, Qt::Key_Down);
  ASSERT_EQ(s->ListView3->currentItem(), s->ListView3->topLevelItem(1));
  EXPECT_EQ(s->Combo5->currentText(), QStringLiteral("乙"));
}

TEST_P(CustomerStatementScreenTest, RateTableMessageStopsTheRender) {
  addCustomer("A", "甲", "客戶", {{"台649_港號賠率表", QVariant()}});
  bets("A", 1, 1);
  auto s = open(2, "A", "130503", 1);
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("客戶資料裡面,賠率表未設定好"));
  EXPECT_EQ(rec->lastCaption(), QStringLiteral("訊息"));
  EXPECT_EQ(rec->shown.back().icon, Icon::Stop);
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);
}

// Two chosen customers, highest pages 2 and 1: the first's page 1 and 2 sheets, then the second's.
TEST_P(CustomerStatementScreenTest, BatchPrintAndSaveEverySheet) {
  addCustomer("A", "甲/..");
  addCustomer("B", "乙");
  bets("A", 1, 20);  // one full sheet
  bets("A", 2, 3);
  bets("B", 1, 21);
  auto s = open(2, "A", "130503", 1);
  QTemporaryDir dir;
  s->pdfPath = dir.filePath("batch.pdf");
  choose(*s, {"A", "B"});
  s->BatchPrint();
  // Four statement sheets, each on one paper sheet in the screens' Ming face.
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 4);
  ASSERT_EQ(rec->shown.size(), 1u);  // the file is named
  EXPECT_TRUE(rec->lastText().contains(s->pdfPath));
  rec->shown.clear();

  QTemporaryDir out;
  s->askBatchPath = [&](const QString&) { return QString(); };
  s->BatchSave();
  EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());  // cancelled: nothing
  QString proposed;
  s->askBatchPath = [&](const QString& p) {
    proposed = p;
    return out.filePath("whatever.BMP");
  };
  s->BatchSave();
  // The proposal names the batch's own first sheet without its sheet number: 甲's page 1, not
  // the 乙 that the print before ended on.
  EXPECT_EQ(proposed, QStringLiteral("甲__大樂透130503_1(日)對帳單.BMP"));
  QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
  QStringList want{"甲__大樂透130503_1_1(日)對帳單.BMP", "甲__大樂透130503_2_1(日)對帳單.BMP",
                   "乙大樂透130503_1_1(日)對帳單.BMP", "乙大樂透130503_1_2(日)對帳單.BMP"};
  want.sort();
  EXPECT_EQ(files, want);
  for (const QString& f : files) {
    QImageReader r(out.filePath(f), "bmp");
    const QSize size = r.size();
    EXPECT_EQ(size.width(), 769) << f.toStdString();
    const bool full = f.endsWith(QStringLiteral("_1_1(日)對帳單.BMP")) && !f.contains(QStringLiteral("_2_1"));
    if (full)
      EXPECT_GT(size.height(), 933) << f.toStdString();
    else
      EXPECT_EQ(size.height(), 933) << f.toStdString();
  }
  EXPECT_EQ(s->Combo5->currentText(), QStringLiteral("乙"));
  EXPECT_EQ(s->customerLabel(), QStringLiteral("姓名:乙"));

  // A single sheet: the proposed name, nothing on cancel.
  QString single;
  s->askSavePath = [&](const QString& p) {
    single = p;
    return QString();
  };
  s->Command5->click();
  EXPECT_EQ(single, QStringLiteral("乙大樂透130503_1(日)對帳單.bmp"));
  s->askPrinter = [](QPrinter&) { return false; };
  s->pdfPath = dir.filePath("single.pdf");
  s->Command3->click();
  EXPECT_FALSE(QFile::exists(s->pdfPath));
}

// A period picked after a render lists that draw's parties but draws nothing: 列印本頁 then
// prints the page shown, and its file is named after the same draw and party as its labels.
TEST_P(CustomerStatementScreenTest, APrintedPageIsNamedAfterTheDrawAndPartyItShows) {
  addCustomer("A", "甲");
  addCustomer("B", "乙");
  for (int i = 0; i < 2; ++i)
    addStatementBet("A", DLT, "130507", {{"頁碼", 1}, {"資料", "02,03,04"}, {"二星", 1}, {"二星碰數", 3}});
  bets("B", 1, 1);  // 130503: 乙 only
  QTemporaryDir documents;
  const QByteArray wasDocuments = qgetenv("XDG_DOCUMENTS_DIR");
  const bool hadDocuments = qEnvironmentVariableIsSet("XDG_DOCUMENTS_DIR");
  qputenv("XDG_DOCUMENTS_DIR", documents.path().toUtf8());
  auto s = open(2, "A", "130507", 1);
  s->askPrinter = [](QPrinter&) { return true; };
  ASSERT_EQ(s->customerLabel(), QStringLiteral("姓名:甲"));
  s->DataCombo1->setFocus();
  QTest::keyClick(s->DataCombo1, Qt::Key_Down);
  ASSERT_EQ(s->DataCombo1->currentText(), QStringLiteral("130503"));
  ASSERT_EQ(s->Combo5->currentText(), QStringLiteral("乙"));
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  hadDocuments ? (void)qputenv("XDG_DOCUMENTS_DIR", wasDocuments) : (void)qunsetenv("XDG_DOCUMENTS_DIR");
  const QStringList files = QDir(documents.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  ASSERT_EQ(files.size(), 1);
  const QString pdf = QDir(documents.path()).filePath(files[0]);
  test::keepPdf(pdf);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  p.waitForFinished();
  const QString printed = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(printed.contains(QStringLiteral("期別:130507"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("甲"))) << printed.toStdString();
  EXPECT_TRUE(files[0].contains(QStringLiteral("_130507_"))) << files[0].toStdString();
  EXPECT_TRUE(files[0].contains(QStringLiteral("_甲_"))) << files[0].toStdString();
}

// On the printed sheet no heading runs into another: the title stands clear above the
// draw-number line, and each legend caption ends before the colour boxes at 9480 twips.
TEST_P(CustomerStatementScreenTest, PrintedHeadingsStandClearOfEachOther) {
  addCustomer("A", "甲", "客戶");
  bets("A", 1, 2);
  auto s = open(2, "A", "130503", 1);
  QTemporaryDir dir;
  printsTo(*s, dir.filePath("sheet.pdf"));
  s->Command3->click();
  test::keepPdf(s->pdfPath);
  const auto words = test::pdfWords(s->pdfPath);
  const auto* title = test::findWord(words, QStringLiteral("客戶對帳單"));
  const auto* draw = test::findWord(words, QStringLiteral("大樂透01,12,23,34,45,46"));
  ASSERT_TRUE(title && draw);
  EXPECT_LE(title->yMax, draw->yMin);
  // Page twips to points, from two captions of one line (at 120 and 2760 twips).
  const auto* left = test::findWord(words, QStringLiteral("下注金額:"));
  const auto* right = test::findWord(words, QStringLiteral("漲價差額:"));
  ASSERT_TRUE(left && right);
  const double perTwip = (right->xMin - left->xMin) / (2760 - 120);
  const double boxes = left->xMin + (9480 - 120) * perTwip;
  for (const char* caption : {"下注(碰數↑碰漲)", "中獎碰數↓降倍碰數"}) {
    const auto* w = test::findWord(words, QString::fromUtf8(caption));
    ASSERT_TRUE(w) << caption;
    EXPECT_LE(w->xMax, boxes) << caption;
  }
}

// A batch save names at its end every sheet it could not write.
TEST_P(CustomerStatementScreenTest, BatchSaveNamesTheSheetItCouldNotWrite) {
  addCustomer("A", "甲");
  addCustomer("B", "乙");
  bets("A", 1, 3);
  bets("B", 1, 21);  // two sheets
  auto s = open(2, "A", "130503", 1);
  choose(*s, {"A", "B"});
  QTemporaryDir out;
  ASSERT_TRUE(QDir().mkpath(out.filePath("乙大樂透130503_1_2(日)對帳單.BMP")));
  s->askBatchPath = [&](const QString&) { return out.filePath("whatever.BMP"); };
  s->BatchSave();
  QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(files, (QStringList{"乙大樂透130503_1_1(日)對帳單.BMP", "甲大樂透130503_1_1(日)對帳單.BMP"}));
  ASSERT_EQ(rec->shown.size(), 1u);  // the closing list alone, no message per sheet
  EXPECT_EQ(rec->lastText().split('\n').mid(1), QStringList{"乙大樂透130503_1_2(日)對帳單.BMP"})
      << rec->lastText().toStdString();
  EXPECT_TRUE(s->isEnabled());
}

// A batch takes no input: a customer without its rate tables is skipped, and named with
// the reason in the one closing list; the others are written.
TEST_P(CustomerStatementScreenTest, BatchSkipsACustomerWithoutRateTables) {
  addCustomer("A", "甲");
  addCustomer("B", "乙", "客戶", {{"台649_港號賠率表", QVariant()}});
  bets("A", 1, 3);
  bets("B", 1, 2);
  bets("B", 2, 2);
  auto s = open(2, "A", "130503", 1);
  ASSERT_TRUE(rec->shown.empty());
  choose(*s, {"A", "B"});
  QTemporaryDir out;
  s->askBatchPath = [&](const QString&) { return out.filePath("whatever.BMP"); };
  s->BatchSave();
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"甲大樂透130503_1_1(日)對帳單.BMP"});
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText().split('\n').mid(1), QStringList{"乙:客戶資料裡面,賠率表未設定好"})
      << rec->lastText().toStdString();

  QTemporaryDir dir;
  s->pdfPath = dir.filePath("batch.pdf");
  s->BatchPrint();
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 1);
  // The closing list, then the message that names the PDF.
  ASSERT_EQ(rec->shown.size(), 3u);
  EXPECT_EQ(rec->shown[1].text.split('\n').mid(1), QStringList{"乙:客戶資料裡面,賠率表未設定好"});
  EXPECT_TRUE(rec->lastText().contains(s->pdfPath));
}

// A page whose grid passes 10000 twips is taller; its bitmap holds it whole, its print
// goes on over a further sheet.
TEST_P(CustomerStatementScreenTest, TallPageIsNotCut) {
  addCustomer("A", "甲");
  QString longText;
  for (int i = 1; i <= 39; ++i) longText += QStringLiteral("%1,").arg(i, 2, 10, QLatin1Char('0'));
  for (int i = 0; i < 19; ++i)
    addStatementBet("A", DLT, "130503", {{"資料", longText}, {"二星", 1}, {"二星碰數", 741}});
  auto s = open(2, "A", "130503", 1);
  const int height = s->Picture1->sizeTwips().height();
  ASSERT_GT(height, 14000);
  QTemporaryDir dir;
  s->askSavePath = [&](const QString& p) { return dir.filePath(p); };
  s->SaveSheet();
  QImageReader r(dir.filePath("甲大樂透130503_1(日)對帳單.bmp"), "bmp");
  EXPECT_EQ(r.size().height(), widgets::px(height));
  printsTo(*s, dir.filePath("tall.pdf"));
  s->PrintSheet();
  const int paper = 16837;  // A4 in twips
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), (height + paper - 1) / paper);
}

// What a real book holds: a 13-character name, 8-digit negative balances in the
// wide-decimal profile. On paper each figure of the totals block ends before the next caption
// (the legend at 7560), and with 顯示單價 the list's seven rows end at 3615 twips, above the
// colour box at 3600.
TEST_P(CustomerStatementScreenTest, LongNamesAndBigTotalsFitTheirRoom) {
  const QString name = QStringLiteral("臺北市信義區王大明0123");
  ASSERT_EQ(name.size(), 13);
  addCustomer("A", name, "客戶", {{"特尾B", 10}});
  addStatementBet(
      "A", DLT, "130503",
      {{"下注金額", 1000}, {"中獎金額", 753318.40}, {"台三", 1}, {"台三碰數", 1}, {"台三中獎", 1}, {"台三金額", 900}});
  addPosting({DLT, "A", name, "113/05/03", 0, 0, 0, 0, -14890379, -14890379, "113/05/03", "五", "130503"});
  ctx.login.Formats = AmountFormats::forProfile(true);
  auto s = open(2, "A", "130503", 1);
  ASSERT_EQ(s->customerLabel(), QStringLiteral("姓名:") + name);
  QTest::mouseClick(s->Check1, Qt::LeftButton);
  ASSERT_TRUE(s->Check1->isChecked());
  QTemporaryDir dir;
  printsTo(*s, dir.filePath("sheet.pdf"));
  s->Command3->click();
  const auto words = test::pdfWords(s->pdfPath);
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 1);
  const auto* left = test::findWord(words, QStringLiteral("下注金額:"));
  const auto* right = test::findWord(words, QStringLiteral("漲價差額:"));
  ASSERT_TRUE(left && right);
  const double perTwip = (right->xMin - left->xMin) / (2760 - 120);
  const auto x = [&](int twips) { return left->xMin + (twips - 120) * perTwip; };
  const auto y = [&](int twips) { return left->yMin + (twips - 3720) * perTwip; };
  struct Case {
    QString word;
    int endsBefore;
  };
  const Case cases[] = {{QStringLiteral("-752318.40付"), 2760},
                        {QStringLiteral("-14890379.00"), 5280},
                        {QStringLiteral("-15642697.40付"), 7560}};
  for (const Case& c : cases) {
    // A caption stands right against its figure and may read as one word with it.
    const test::PdfWord* w = nullptr;
    for (const auto& word : words)
      if (word.text.endsWith(c.word) && word.text.size() <= c.word.size() + 5) w = &word;
    EXPECT_TRUE(w) << c.word.toStdString();
    if (w) {
      EXPECT_LE(w->xMax, x(c.endsBefore)) << c.word.toStdString();
    }
  }
  // The 特尾 column's 中獎金額, the list's last row.
  const test::PdfWord* win = nullptr;
  for (const auto& w : words)
    if (w.text == QLatin1String("900") && w.xMin > x(9100) && w.xMax < x(10100)) win = &w;
  ASSERT_TRUE(win);
  EXPECT_LE(win->yMax, y(3600));
}

// The label "字大小" stands whole above its box, clear of the customer list.
TEST_P(CustomerStatementScreenTest, FontSizeLabelStandsClearOfTheList) {
  auto s = open(2, "A", "130503", 1);
  QLabel* label = nullptr;
  for (QLabel* l : s->findChildren<QLabel*>())
    if (l->text() == QStringLiteral("字大小")) label = l;
  ASSERT_TRUE(label);
  EXPECT_FALSE(label->geometry().intersects(s->ListView3->geometry()))
      << label->y() << " vs list bottom " << s->ListView3->geometry().bottom();
  EXPECT_GE(label->height(), label->fontMetrics().height());
}

// Names up to the 50 characters 姓名 holds print whole, alone and in a batch: left of the logo
// (2040 twips) and above the page label, on more lines and at 7 points at least, under nothing.
TEST_P(CustomerStatementScreenTest, NamesUpToFiftyCharactersPrintWhole) {
  for (int i = 0; i < test::LongNames.size(); ++i) {
    const QString code = QStringLiteral("N%1").arg(i);
    const QString& name = test::LongNames[i];
    addCustomer(code, name);
    bets(code, 1, 1);
  }
  QTemporaryDir dir;
  for (int i = 0; i < test::LongNames.size(); ++i) {
    SCOPED_TRACE(test::LongNames[i].size());
    auto s = open(2, QStringLiteral("N%1").arg(i), "130503", 1);
    const QString label = QStringLiteral("姓名:") + test::LongNames[i];
    ASSERT_EQ(s->customerLabel(), label);
    printsTo(*s, dir.filePath(QStringLiteral("single%1.pdf").arg(i)));
    s->Command3->click();
    choose(*s, {QStringLiteral("N%1").arg(i)});
    s->pdfPath = dir.filePath(QStringLiteral("batch%1.pdf").arg(i));
    s->BatchPrint();
    for (const QString& pdf : {dir.filePath(QStringLiteral("single%1.pdf").arg(i)), s->pdfPath}) {
      test::keepPdf(pdf);
      const auto words = test::pdfWords(pdf);
      // The page label (480 twips) and the draw date (3120) give the scale.
      const auto* page = test::findReading(words, QStringLiteral("頁次:"), true);
      const auto* date = test::findReading(words, QStringLiteral("開獎日期:"), true);
      ASSERT_TRUE(page && date);
      const double perTwip = (date->xMin - page->xMin) / (3120 - 480);
      test::expectNameWhole(words, label, *page, 12, page->xMin + (2040 - 480) * perTwip);
    }
  }
}

// The bitmaps of a 50-character name, saved alone and in a batch, hold it whole in its room
// left of the logo (2040 twips) and above the page label (960), under nothing.
TEST_P(CustomerStatementScreenTest, FiftyCharacterNamesSaveWholeInTheirRoom) {
  const QString& longest = test::LongNames.back();
  const QStringList names{longest, QStringLiteral("甲"), test::otherEnd(longest)};
  for (int i = 0; i < names.size(); ++i) {
    addCustomer(QStringLiteral("N%1").arg(i), names[i]);
    bets(QStringLiteral("N%1").arg(i), 1, 1);
  }
  QTemporaryDir single, batch;
  std::vector<QImage> alone;
  for (int i = 0; i < names.size(); ++i) {
    auto s = open(2, QStringLiteral("N%1").arg(i), "130503", 1);
    ASSERT_EQ(s->customerLabel(), QStringLiteral("姓名:") + names[i]);
    const QString path = single.filePath(QStringLiteral("%1.BMP").arg(i));
    s->askSavePath = [&](const QString&) { return path; };
    QTest::mouseClick(s->Command5, Qt::LeftButton);
    alone.emplace_back(path, "bmp");
    if (i + 1 < names.size()) continue;
    choose(*s, {"N0", "N1", "N2"});
    s->askBatchPath = [&](const QString&) { return batch.filePath("x.BMP"); };
    QTest::mouseClick(s->Command6, Qt::LeftButton);
  }
  test::saveScreenshot(alone[0], QStringLiteral("prn對帳單-50.png"));
  // Above the per-kind list: the logo, the title, the draw's lines.
  const QRect band(0, 0, alone[0].width(), 1620 / 15);
  const QRect room(0, 0, 1980 / 15 + 1, 960 / 15);
  test::expectNameInkInRoom(alone[0], alone[1], alone[2], room, band);
  std::vector<QImage> inBatch;
  for (const QString& name : names) {
    const QStringList files = QDir(batch.path()).entryList({name + QStringLiteral("大樂透*")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << name.toStdString();
    inBatch.emplace_back(batch.filePath(files[0]), "bmp");
  }
  test::saveScreenshot(inBatch[0], QStringLiteral("prn對帳單-50-batch.png"));
  test::expectNameInkInRoom(inBatch[0], inBatch[1], inBatch[2], room, band);
}

// A bet page of 20 or 40 bets fills its sheets and adds no empty one: printed alone or in a
// batch, every sheet of paper carries bets.
TEST_P(CustomerStatementScreenTest, FullSheetsAddNoEmptySheet) {
  addCustomer("A", "甲");
  bets("A", 1, 20);
  bets("A", 2, 40);
  auto s = open(2, "A", "130503", 1);
  EXPECT_EQ(s->Label17_2->text(), QStringLiteral("1"));
  EXPECT_EQ(s->pageLabel(), QStringLiteral("頁次:1/1"));
  QTemporaryDir dir;
  printsTo(*s, dir.filePath("single.pdf"));
  s->Command3->click();
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 1);

  choose(*s, {"A"});
  s->pdfPath = dir.filePath("batch.pdf");
  s->BatchPrint();
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 3);
  const auto words = test::pdfWords(s->pdfPath);
  for (int sheet = 1; sheet <= 3; ++sheet) {
    int serials = 0;
    for (const auto& w : words)
      if (w.sheet == sheet && w.text.endsWith(QLatin1Char('D')) && w.text.size() == 5) ++serials;
    EXPECT_EQ(serials, 20) << sheet;
  }
}

// A sheet of 20 bets whose texts wrap is taller than the paper: the rows that go on to a
// further sheet stand under the grid's headings again, and no sheet is white paper alone.
TEST_P(CustomerStatementScreenTest, AWrappedSheetGoesOnUnderItsHeadings) {
  addCustomer("A", "甲");
  QString longText;
  for (int i = 1; i <= 39; ++i) longText += QStringLiteral("%1,").arg(i, 2, 10, QLatin1Char('0'));
  for (int i = 0; i < 20; ++i)
    addStatementBet("A", DLT, "130503", {{"資料", longText}, {"二星", 1}, {"二星碰數", 741}});
  auto s = open(2, "A", "130503", 1);
  ASSERT_EQ(s->Label17_2->text(), QStringLiteral("1"));
  QTemporaryDir dir;
  printsTo(*s, dir.filePath("wrapped.pdf"));
  s->PrintSheet();
  const int sheets = test::pdfPageCount(s->pdfPath);
  ASSERT_GE(sheets, 2);
  const auto words = test::pdfWords(s->pdfPath);
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    bool heading = false;
    int serials = 0;
    for (const auto& w : words) {
      if (w.sheet != sheet) continue;
      heading = heading || w.text == QStringLiteral("下注內容");
      if (w.text.endsWith(QLatin1Char('D')) && w.text.size() == 5) ++serials;
    }
    EXPECT_TRUE(heading) << sheet;
    EXPECT_GT(serials, 0) << sheet;
  }
}

// A bet page whose rows wrap onto a second sheet: alone and in a batch, every sheet says whose
// bets it holds, with the party's whole name, the draw and the page.
TEST_P(CustomerStatementScreenTest, EverySheetNamesItsParty) {
  const QString name = test::LongNames[1];
  addCustomer("A", name);
  QString longText;
  for (int i = 1; i <= 39; ++i) longText += QStringLiteral("%1,").arg(i, 2, 10, QLatin1Char('0'));
  for (int i = 0; i < 20; ++i)
    addStatementBet("A", DLT, "130503", {{"資料", longText}, {"二星", 1}, {"二星碰數", 741}});
  auto s = open(2, "A", "130503", 1);
  QTemporaryDir dir;
  printsTo(*s, dir.filePath("single.pdf"));
  s->PrintSheet();
  choose(*s, {"A"});
  s->pdfPath = dir.filePath("batch.pdf");
  s->BatchPrint();
  for (const QString& pdf : {dir.filePath("single.pdf"), dir.filePath("batch.pdf")}) {
    SCOPED_TRACE(pdf.toStdString());
    test::keepPdf(pdf);
    const int sheets = test::pdfPageCount(pdf);
    ASSERT_GE(sheets, 2);
    const auto words = test::pdfWords(pdf);
    for (int sheet = 1; sheet <= sheets; ++sheet) {
      SCOPED_TRACE(sheet);
      EXPECT_FALSE(test::wordsReading(words, QStringLiteral("姓名:") + name, sheet).empty());
      bool period = false, page = false;
      for (const auto& w : words) {
        if (w.sheet != sheet) continue;
        period = period || w.text.contains(QStringLiteral("期別:130503"));
        page = page || w.text.contains(QStringLiteral("頁次:"));
      }
      EXPECT_TRUE(period);
      EXPECT_TRUE(page);
    }
  }
}

// The screen can be destroyed while shown, the focus in its group box with a typed group:
// the focus leaving the box as the screen goes loads nothing.
TEST_P(CustomerStatementScreenTest, DestroyedWhileShownWithTheFocusInTheGroupBox) {
  addCustomer("A", "甲");
  insert("群組", {{"名稱", "北區"}});
  bets("A", 1, 2);
  auto s = open(2, "A", "130503", 1);
  s->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
  s->DataCombo2->setFocus();
  ASSERT_TRUE(s->DataCombo2->hasFocus());
  s->DataCombo2->lineEdit()->setText(QStringLiteral("北區"));  // a typed group, not yet taken
  ASSERT_TRUE(s->isVisible());
  s.reset();
  SUCCEED();
}

// Bet texts reach the PDF as text, as the headings do: they can be searched, and print sharp;
// the boxed winning numbers keep their fills.
// A long bet is never cut: a 連碰 of all 39 numbers with ten win notes (206 characters) and
// a 350-character text show every line of their text on screen, in the saved bitmap and on
// paper; the row grows as its text does.
TEST_P(CustomerStatementScreenTest, ALongBetIsShownWhole) {
  const QString j539 = QStringLiteral("今彩539");
  addDraw(j539, "130503", {"40", "41", "42", "43", "44"});
  addCustomer("A", "甲");
  QStringList numbers, notes, shownNotes;
  for (int i = 1; i <= 39; ++i) numbers << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  for (int i = 1; i <= 10; ++i) {
    const QString key = numbers[i - 1] + QLatin1Char('-') + numbers[i];
    notes << key << QStringLiteral("1");
    shownNotes << QLatin1Char('(') + key + QStringLiteral(")X1");
  }
  const QString chained = numbers.join(QLatin1Char(','));
  ASSERT_EQ(chained.size() + shownNotes.join(QString()).size(), 206);
  QString long350;
  while (long350.size() < 350) long350 += QStringLiteral("01,02,03,");
  long350.truncate(350);
  addStatementBet("A", j539, "130503", {{"連碰柱碰", "連碰"}, {"資料", chained}, {"備註", notes.join(',') + ','}});
  addStatementBet("A", j539, "130503", {{"連碰柱碰", "連碰"}, {"資料", long350}});
  const QString wholeTexts[] = {chained + shownNotes.join(QString()), long350};
  auto s = open(0, "A", "130503", 1);
  ASSERT_TRUE(s->sheet().rendered);
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 3);
  ASSERT_TRUE(rec->shown.empty());

  // Where the ink of a bet's text ends below the top of its cell, in pixels of an image.
  const auto inkBottom = [](const QImage& image, const QRect& cell) {
    int bottom = -1;
    for (int y = cell.top(); y <= cell.bottom() && y < image.height(); ++y)
      for (int x = cell.left(); x <= cell.right() && x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) bottom = y;
    return bottom < 0 ? -1 : bottom - cell.top();
  };
  // On screen: each row is as tall as its drawn text, the last line included.
  std::vector<int> drawnBottoms;
  for (int r = 1; r <= 2; ++r) {
    const QImage picture = s->VSFlexGrid1->cellPicture(r, 3);
    const int bottom = inkBottom(picture, picture.rect().adjusted(0, 0, 0, -1));
    ASSERT_GT(bottom, widgets::px(2000)) << r;
    EXPECT_GE(s->VSFlexGrid1->rowHeight(r), picture.height()) << r;
    drawnBottoms.push_back(bottom);
  }
  // The saved bitmap holds the same lines in the cell.
  QTemporaryDir dir;
  s->askSavePath = [&](const QString& p) { return dir.filePath(p); };
  QTest::mouseClick(s->Command5, Qt::LeftButton);
  const QImage bitmap(dir.filePath(QStringLiteral("甲今彩539130503_1(日)對帳單.bmp")), "bmp");
  ASSERT_FALSE(bitmap.isNull());
  int left = 0;
  for (int c = 0; c < 3; ++c) left += s->VSFlexGrid1->columnWidth(c);
  int top = widgets::px(4560) + s->VSFlexGrid1->rowHeight(0);
  for (int r = 1; r <= 2; ++r) {
    const QRect cell(left + 2, top + 1, s->VSFlexGrid1->columnWidth(3) - 4, s->VSFlexGrid1->rowHeight(r) - 2);
    EXPECT_NEAR(inkBottom(bitmap, cell), drawnBottoms[size_t(r - 1)], 3) << r;
    top += s->VSFlexGrid1->rowHeight(r);
  }
  // On paper: every character of both texts, in order.
  printsTo(*s, dir.filePath("long.pdf"));
  QTest::mouseClick(s->Command3, Qt::LeftButton);
  test::keepPdf(s->pdfPath);
  const auto words = test::pdfWords(s->pdfPath);
  const test::PdfWord* column = test::findWord(words, QStringLiteral("下注內容"));
  const test::PdfWord* next = test::findWord(words, QStringLiteral("2星天2"));
  ASSERT_TRUE(column && next);
  // By sheet, line and place; a sheet after the first goes on from its top.
  std::map<std::tuple<int, int, int>, QString> inColumn;
  for (const auto& w : words)
    if ((w.sheet > 1 || w.yMin > column->yMax) && w.xMin >= column->xMin - 5 && w.xMax <= next->xMin)
      inColumn[{w.sheet, qRound(w.yMin), qRound(w.xMin)}] += w.text;
  QString printed;
  for (const auto& [at, text] : inColumn) printed += text;
  printed.remove(QLatin1Char(' '));
  EXPECT_EQ(printed, wholeTexts[0] + wholeTexts[1]) << printed.toStdString();
}

TEST_P(CustomerStatementScreenTest, BetTextsPrintAsText) {
  addCustomer("A", "甲");
  bets("A", 1, 2);
  auto s = open(2, "A", "130503", 1);
  QTemporaryDir dir;
  printsTo(*s, dir.filePath("sheet.pdf"));
  s->Command3->click();
  test::keepPdf(s->pdfPath);
  const auto words = test::pdfWords(s->pdfPath);
  // The characters of the 下注內容 column, line by line (each character stands in its slot).
  const test::PdfWord* column = test::findWord(words, QStringLiteral("下注內容"));
  const test::PdfWord* next = test::findWord(words, QStringLiteral("2星天2"));
  ASSERT_TRUE(column && next);
  std::map<int, QString> lines;
  const test::PdfWord* bet = nullptr;
  for (const auto& w : words) {
    if (w.yMin <= column->yMax || w.xMin < column->xMin - 5 || w.xMax > next->xMin) continue;
    lines[qRound(w.yMin)] += w.text;
    if (w.text == QLatin1String("01") && !bet) bet = &w;
  }
  std::vector<QString> texts;
  for (const auto& [y, line] : lines) texts.push_back(line);
  EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("01,12,23"), QStringLiteral("01,12,23")}));
  ASSERT_NE(bet, nullptr);
  // The box behind the drawn 01 (a winning number) is still filled on paper.
  const QImage sheet = test::pdfSheetImage(s->pdfPath, 1, 72);
  int filled = 0;
  for (int y = int(bet->yMin); y <= int(bet->yMax); ++y)
    for (int x = int(bet->xMin); x <= int(bet->xMax); ++x) {
      const QColor c = sheet.pixelColor(x, y);
      filled += c != QColor(Qt::white) && c.saturation() > 30;
    }
  EXPECT_GT(filled, 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, CustomerStatementScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
