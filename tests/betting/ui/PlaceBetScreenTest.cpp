// F12 on the bet entry screen: the bet on the panel is posted, the messages are the screen's
// boxes, and the panel is made ready for the next bet.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "../BettingFixture.h"
#include "betting/ui/BetTextBinding.h"
#include "betting/ui/OpenEntry.h"
#include "betting/ui/frm下注.h"
#include "support/AppContextFixture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak::betting::ui {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

struct StoredRow {
  QString serial, text, code;
  int page;
  double tai;
};

class PlaceBetScreen : public test::ProfileTest {
 public:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    s.reset();
    appended.clear();
    m = std::make_unique<test::MaintContext>(GetParam());
    test::BettingData{m->main()}.fill();
    m->ctx.login.StationCode = QStringLiteral("A");
    s = test::openEntry(*m);
    rec = new widgets::MessageRecorder(s.get());
    s->appendSlipRow = [this](PageSide side, const QString& serial) { appended.emplace_back(side, serial); };
    choose(PageSide::Upper);
    choose(PageSide::Customer);  // the customer page is shown
  }
  // Picks the first party of a side's list (C01 張一, U01 上組甲).
  void choose(PageSide side) {
    auto* list = side == PageSide::Customer ? s->VSFlexGrid1 : s->VSFlexGrid2;
    list->setRowCol(1, 1);
    s->pickParty(side);
  }
  // A bet typed earlier: the text as it stands and one customer amount.
  void enter(int tab, const char* text, int row, const char* amount) {
    s->SSTab1->setCurrentIndex(tab);
    s->betText->model.loadText(u8(text));
    s->betText->setAmount(row, Side::Customer, u8(amount));
    s->betText->refresh();
  }
  std::vector<StoredRow> rows() {
    std::vector<StoredRow> out;
    auto q = db::exec(m->main(),
                      QStringLiteral("SELECT \"編號\", \"資料\", \"客戶編號\", \"頁碼\", \"台號\" FROM \"下注資料\" "
                                     "WHERE \"編號\" IS NOT NULL ORDER BY \"序號\""));
    while (q && q->next())
      out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toInt(),
                     q->value(4).toDouble()});
    return out;
  }
  std::unique_ptr<test::MaintContext> m;
  std::unique_ptr<frm下注> s;
  widgets::MessageRecorder* rec = nullptr;
  std::vector<std::pair<PageSide, QString>> appended;
};

TEST_P(PlaceBetScreen, F12PostsBothRowsAndMakesThePanelReady) {
  enter(Tai, "01,02,3", box::TaiNumber, "10");
  s->Text4->setText(QStringLiteral("12"));  // above the list's highest page 5
  QAction* f12 = nullptr;
  for (QAction* a : s->menu->actions())
    if (a->shortcut() == QKeySequence(Qt::Key_F12)) f12 = a;
  ASSERT_TRUE(f12);
  f12->trigger();

  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  const QString serial = r[0].serial.left(12);
  EXPECT_EQ(serial, QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("A00001"));
  EXPECT_EQ(r[0].serial, serial + QStringLiteral("D"));
  EXPECT_EQ(r[1].serial, serial + QStringLiteral("U"));
  EXPECT_EQ(r[0].text, u8("01,02,03"));
  EXPECT_EQ(r[0].code, u8("C01"));
  EXPECT_EQ(r[0].page, 12);
  EXPECT_EQ(r[1].code, u8("U01"));
  EXPECT_DOUBLE_EQ(r[1].tai, 10);

  // The panel after the post.
  EXPECT_EQ(s->Text5->text(), QString());
  EXPECT_FALSE(s->betText->model.SuppressBetTextEdit);
  for (int i = 0; i < AmountBoxCount; ++i) {
    EXPECT_EQ(s->Text10[i]->text(), QString()) << i;
    EXPECT_EQ(s->Text14[i]->text(), QString()) << i;
  }
  EXPECT_EQ(s->Label11[5]->text(), u8("(0)"));
  for (int i : {0, 1, 2, 7, 8, 9}) {
    EXPECT_FALSE(s->Text10[i]->isEnabled()) << i;
    EXPECT_EQ(s->Text10[i]->palette().color(QPalette::Base), QColor(128, 128, 255)) << i;
    EXPECT_FALSE(s->Text14[i]->isEnabled()) << i;
    EXPECT_EQ(s->Text14[i]->palette().color(QPalette::Base), QColor(128, 128, 255)) << i;  // both sides blue
  }
  EXPECT_EQ(s->Text5->palette().color(QPalette::Base), QColor(255, 192, 192));  // 今彩539
  // The customer's highest page rises to 12; the upper list keeps its 3 above page 1.
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 3), u8("12"));
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), u8("3"));
  // The customer page is shown: its new row goes onto the sheet, once.
  ASSERT_EQ(appended.size(), 1u);
  EXPECT_EQ(appended[0], std::make_pair(PageSide::Customer, serial + QStringLiteral("D")));

  // The next bet takes the next serial; 天天樂 colours the text box after the post.
  s->Option1[1]->click();
  choose(PageSide::Upper);
  enter(Tai, "07", box::TaiNumber, "5");
  s->Command11->click();
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  ASSERT_EQ(rows().size(), 4u);
  EXPECT_EQ(rows()[2].serial, serial.left(7) + QStringLiteral("00002D"));
  EXPECT_EQ(s->Text5->palette().color(QPalette::Base), QColor(255, 255, 192));
  ASSERT_EQ(appended.size(), 2u);
  EXPECT_EQ(appended[1], std::make_pair(PageSide::Upper, serial.left(7) + QStringLiteral("00002U")));
}

// The bet text box takes one colour per game after a post and another after the clear.
TEST_P(PlaceBetScreen, BetTextColourAfterThePostAndAfterTheClear) {
  struct Case {
    int game;
    QColor posted, cleared;
  };
  const Case cases[] = {
      {0, {255, 192, 192}, {255, 192, 192}},
      {1, {255, 255, 192}, {255, 255, 192}},
      {2, {128, 128, 255}, {192, 255, 255}},
      {3, {0, 255, 0}, {192, 255, 192}},
  };
  for (const Case& c : cases) {
    s->Option1[c.game]->click();
    s->ResetEntryAfterPost({});
    EXPECT_EQ(s->Text5->palette().color(QPalette::Base), c.posted) << c.game;
    s->Command2_Click();
    EXPECT_EQ(s->Text5->palette().color(QPalette::Base), c.cleared) << c.game;
  }
}

// The highest page of the list is raised only above the number it shows (a page box of 012
// writes 12).
TEST_P(PlaceBetScreen, HighestPageCellRisesOnlyAboveItsNumber) {
  struct Case {
    const char* pageBox;
    const char* cell;
    const char* after;
  };
  const Case cases[] = {{"12", "9", "12"}, {"5", "9", "9"}, {"9", "9", "9"}, {"012", "9", "12"}, {"3", "", "3"}};
  for (const Case& c : cases) {
    s->VSFlexGrid1->setTextMatrix(1, 3, u8(c.cell));
    enter(Tai, "07", box::TaiNumber, "10");
    s->Text4->setText(u8(c.pageBox));
    s->Command11->click();
    EXPECT_TRUE(rec->shown.empty()) << c.pageBox << " " << rec->lastText().toStdString();
    EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 3), u8(c.after)) << c.pageBox << " over " << c.cell;
  }
}

// Refusals show the command's message once in a stop box captioned 訊息 and store nothing.
// Those found before the sides keep the text; a side's refusal still resets the panel.
TEST_P(PlaceBetScreen, RefusalsShowTheirMessageAndStoreNothing) {
  struct Case {
    const char* what;
    int tab;
    const char* text;
    int row;
    std::function<void(PlaceBetScreen&)> setup;
    const char* message;
    const char* textAfter;
  };
  const Case cases[] = {
      {"slash on 全車", FullCar, "01,05*", box::FullCarTab, {}, "格式錯誤,本畫面輸入全車不需要斜線", "01,05*"},
      {"both signs", Tai, "01+02-03", box::TaiNumber, {}, "格式錯誤,不可同時有減號(連柱碰)與加號(柱碰)", "01+02-03"},
      {"zero number", Stars, "01,02,0", 0, {}, "號碼不能為0", "01,02,0"},
      {"no period", Tai, "07", box::TaiNumber, [](PlaceBetScreen& f) { f.s->Label10->clear(); }, "尚未選擇輸入期別",
       "07"},
      {"no station", Tai, "07", box::TaiNumber, [](PlaceBetScreen& f) { f.m->ctx.login.StationCode.clear(); },
       "客戶資料未建立好,賠率或索引表不可空白", "07"},
      {"draw closed", Tai, "07", box::TaiNumber,
       [](PlaceBetScreen& f) {
         test::BettingData{f.m->main()}.run(QStringLiteral("UPDATE \"開獎號碼\" SET \"開通\" = ?"), {false});
       },
       "尚未開通下注!", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    enter(c.tab, c.text, c.row, "10");
    if (c.setup) c.setup(*this);
    s->Command11->click();
    ASSERT_EQ(rec->shown.size(), 1u) << c.what;
    EXPECT_EQ(rec->lastText(), u8(c.message)) << c.what;
    EXPECT_EQ(rec->lastCaption(), u8("訊息")) << c.what;
    EXPECT_EQ(rec->shown[0].icon, Icon::Stop) << c.what;
    EXPECT_TRUE(rows().empty()) << c.what;
    EXPECT_TRUE(appended.empty()) << c.what;
    EXPECT_EQ(s->Text5->text(), u8(c.textAfter)) << c.what;
    EXPECT_FALSE(s->betText->model.SuppressBetTextEdit) << c.what;
  }
}

// A name that is not among the login's parties asks OK/Cancel without an icon: Cancel
// empties code, name and text; OK posts under the party found by its code.
TEST_P(PlaceBetScreen, UnknownNameAsksToGoOn) {
  s->Text8->setText(u8("陌生"));
  enter(Tai, "07", box::TaiNumber, "10");
  rec->yesAnswers = {false};
  s->Command11->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), u8("無此客戶,繼續作業?"));
  EXPECT_EQ(rec->lastCaption(), u8("訊息"));
  EXPECT_EQ(rec->shown[0].icon, Icon::None);
  EXPECT_EQ(s->Text7->text(), QString());
  EXPECT_EQ(s->Text8->text(), QString());
  EXPECT_EQ(s->Text5->text(), QString());
  EXPECT_TRUE(rows().empty());

  s->Text7->setText(u8("C01"));
  s->Text8->setText(u8("陌生"));
  enter(Tai, "07", box::TaiNumber, "10");
  rec->yesAnswers = {true};
  s->Command11->click();
  EXPECT_EQ(rows().size(), 2u);
}

// 核對下注資料 asks Yes/No under 確認 for each row; No stores neither row and the panel is reset.
TEST_P(PlaceBetScreen, ConfirmationNoStoresNothing) {
  s->Check3->setChecked(true);
  enter(Tai, "07", box::TaiNumber, "5");
  rec->yesAnswers = {true, false};
  s->Command11->click();
  ASSERT_EQ(rec->shown.size(), 2u);
  EXPECT_EQ(rec->shown[0].caption, u8("確認"));
  EXPECT_EQ(rec->shown[0].icon, Icon::Question);
  EXPECT_EQ(rec->shown[0].text, u8("--台號輸入--\r\n07\r\n台號=5"));
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(appended.empty());
  EXPECT_EQ(s->Text5->text(), QString());
}

// 下注保留: the amounts are held for the text box to put back, yet the boxes are empty after
// the post.
TEST_P(PlaceBetScreen, KeptAmountsSurviveTheReset) {
  s->Check5->setChecked(true);
  enter(Tai, "07", box::TaiNumber, "10");
  s->betText->setAmount(box::TaiNumber, Side::Upper, u8("4"));
  s->Command11->click();
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(s->Text10[box::TaiNumber]->text(), QString());
  EXPECT_DOUBLE_EQ(s->betText->model.keptCustomer[box::TaiNumber], 10);
  EXPECT_DOUBLE_EQ(s->betText->model.keptUpper[box::TaiNumber], 4);
}

// With the upper page shown and no upper level chosen, the sheet gets no line (the newest
// row of that page is an earlier bet) and the upper list keeps its highest page.
TEST_P(PlaceBetScreen, NoSheetLineForASideNotWritten) {
  choose(PageSide::Upper);
  s->Text12->clear();
  s->Text13->setText(u8("8"));  // above the upper list's 3, yet nothing is stored on that page
  enter(Tai, "07", box::TaiNumber, "10");
  s->Command11->click();
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_TRUE(appended.empty());
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 3), u8("3"));
}

// A real click on a party list picks the clicked party and loads its page 1, whatever the code
// box held before, on both lists, sorted by code and by page, after a post and after the screen
// is reopened.
void clickRow(widgets::FlexGrid* list, int row) {
  list->scrollTo(list->model().index(row, 1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model().index(row, 1)).center());
}

TEST_P(PlaceBetScreen, AClickOnAListPicksTheClickedParty) {
  test::BettingData{m->main()}.party(u8("U02"), u8("上組乙"), u8("上組"), u8("B"));
  s->LoadCustomerLists();
  s->show();
  // The row clicked is the party in the code, name and page boxes and on the page shown.
  auto picked = [&](PageSide side, int row, const QString& code) {
    const bool customer = side == PageSide::Customer;
    widgets::FlexGrid* list = customer ? s->VSFlexGrid1 : s->VSFlexGrid2;
    const QString name = list->TextMatrix(row, 2);
    clickRow(list, row);
    EXPECT_EQ((customer ? s->Text7 : s->Text11)->text(), code);
    EXPECT_EQ((customer ? s->Text8 : s->Text12)->text(), name);
    EXPECT_EQ((customer ? s->Text4 : s->Text13)->text(), u8("1"));
    EXPECT_EQ(s->state().pageSide, side);
  };
  auto typeCode = [&](QLineEdit* box, const char* code, QLineEdit* page) {
    box->setText(u8(code));
    QTest::keyClick(box, Qt::Key_Return);
    page->setText(u8("3"));
    QTest::keyClick(page, Qt::Key_Return);
    ASSERT_EQ(page->text(), u8("3"));
  };
  typeCode(s->Text7, "C01", s->Text4);
  ASSERT_EQ(s->Text8->text(), u8("張一"));
  typeCode(s->Text11, "U01", s->Text13);
  ASSERT_EQ(s->Text12->text(), u8("上組甲"));

  {
    SCOPED_TRACE("with a code typed first");
    picked(PageSide::Customer, 2, u8("C02"));
    picked(PageSide::Customer, 3, u8("C03"));
    picked(PageSide::Upper, 2, u8("U02"));
    picked(PageSide::Upper, 1, u8("U01"));
    picked(PageSide::Upper, 2, u8("U02"));
  }
  enter(Tai, "07", box::TaiNumber, "10");
  s->Command11->click();
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows()[0].code, u8("C03"));
  EXPECT_EQ(rows()[1].code, u8("U02"));
  test::saveScreenshot(s->grab().toImage(), "frm下注-clicked-C03.png");

  {
    SCOPED_TRACE("after the post, sorted by page and by code");
    picked(PageSide::Customer, 4, u8("D01"));
    picked(PageSide::Upper, 1, u8("U01"));
    for (int byPage : {1, 0}) {
      QTest::mouseClick(s->Option4[byPage], Qt::LeftButton);
      QTest::mouseClick(s->Option5[byPage], Qt::LeftButton);
      picked(PageSide::Customer, 2, s->VSFlexGrid1->TextMatrix(2, 1));
      picked(PageSide::Customer, 1, s->VSFlexGrid1->TextMatrix(1, 1));
      picked(PageSide::Upper, 2, s->VSFlexGrid2->TextMatrix(2, 1));
      picked(PageSide::Upper, 1, s->VSFlexGrid2->TextMatrix(1, 1));
    }
    // By page the highest pages come first: C01 (5), then C03 and U02 (1) ahead of those without.
    QTest::mouseClick(s->Option4[1], Qt::LeftButton);
    QTest::mouseClick(s->Option5[1], Qt::LeftButton);
    picked(PageSide::Customer, 1, u8("C01"));
    picked(PageSide::Customer, 2, u8("C03"));
    picked(PageSide::Upper, 1, u8("U01"));
    picked(PageSide::Upper, 2, u8("U02"));
  }

  {
    SCOPED_TRACE("reopened, with codes typed first");
    s = test::openEntry(*m);
    rec = new widgets::MessageRecorder(s.get());
    s->show();
    typeCode(s->Text7, "C01", s->Text4);
    typeCode(s->Text11, "U01", s->Text13);
    picked(PageSide::Customer, 2, u8("C02"));
    picked(PageSide::Customer, 3, u8("C03"));
    picked(PageSide::Upper, 2, u8("U02"));
    picked(PageSide::Upper, 1, u8("U01"));
  }
}

// Tab into a page box selects its "1": a 5 typed replaces it, and F12 stores the bet on page 5.
TEST_P(PlaceBetScreen, AKeyTypedOverTheSelectedPageReplacesIt) {
  s->show();
  QApplication::setActiveWindow(s.get());
  for (QLineEdit* box : {s->Text4, s->Text13}) {
    ASSERT_EQ(box->text(), u8("1"));
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(box->selectedText(), u8("1"));
    QTest::keyClick(box, Qt::Key_5);
    EXPECT_EQ(box->text(), u8("5"));
  }
  // Above 9999 the box still turns into 9999 at the next key.
  s->Text13->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(s->Text13, u8("12345"));
  QTest::keyClick(s->Text13, Qt::Key_Left);
  EXPECT_EQ(s->Text13->text(), u8("9999"));
  QTest::keyClick(s->Text13, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(s->Text13, Qt::Key_5);
  enter(Tai, "07", box::TaiNumber, "10");
  QTest::keyClick(s->Text5, Qt::Key_F12);
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].page, 5);
  EXPECT_EQ(r[1].page, 5);
}

double storedTake(db::Database& db, const char* column, const char* code) {
  return test::value(db, QStringLiteral("SELECT \"%1\" FROM \"客戶資料\" WHERE \"編號\" = ?").arg(u8(column)),
                     {u8(code)})
      .toDouble();
}

void keyIn(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

// C01 台號 "01,02" at 10 with 50 typed into the 台號 吃單% box and F12 pressed in the box: the
// bet is priced at the 50 the box shows, and the 50 is stored.
TEST_P(PlaceBetScreen, F12InATakeBoxPostsAtThePercentShown) {
  s->show();
  QApplication::setActiveWindow(s.get());
  ASSERT_EQ(s->Text7->text(), u8("C01"));
  enter(Tai, "01,02", box::TaiNumber, "10");
  keyIn(s->Text6[7], u8("50"));
  QTest::keyClick(s->Text6[7], Qt::Key_F12);
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_DOUBLE_EQ(r[0].tai, 5);
  EXPECT_DOUBLE_EQ(r[1].tai, 5);  // the upper's 100 % of the customer's 5
  EXPECT_EQ(storedTake(m->main(), "台號", "C01"), 50);
  EXPECT_EQ(s->Text6[7]->text(), u8("50"));
}

// 台號 07 typed with "1e308" pasted into its amount box (its keys take digits only) and F12
// pressed there: refused in words naming the box, no row stored (never a bet of 1), and the
// amount stays as pasted.
TEST_P(PlaceBetScreen, AnExponentAmountIsRefusedInWords) {
  s->show();
  QApplication::setActiveWindow(s.get());
  s->SSTab1->setCurrentIndex(Tai);
  QTest::mouseClick(s->Text5, Qt::LeftButton);
  QTest::keyClicks(s->Text5, u8("07"), Qt::KeypadModifier);  // bets are typed on the keypad
  QLineEdit* amount = s->Text10[box::TaiNumber];
  QApplication::clipboard()->setText(u8("1e308"));
  QTest::mouseClick(amount, Qt::LeftButton);
  amount->selectAll();
  amount->paste();  // the box's own menu: its keys would refuse the "e"
  QTest::keyClick(amount, Qt::Key_F12);
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), u8("「台號金額」須為數字,只可輸入數字、正負號及小數點"));
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(amount->text(), u8("1e308"));
}

// F2 with a take edit pending asks first: No keeps the game and the edit, Yes switches and
// stores nothing.
TEST_P(PlaceBetScreen, AGameSwitchAsksBeforeDroppingATakeEdit) {
  s->show();
  QApplication::setActiveWindow(s.get());
  keyIn(s->Text6[0], u8("80"));
  rec->answerYes = false;
  QTest::keyClick(s->Text6[0], Qt::Key_F2);
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), u8("尚有吃單%修改未按「儲存」存入,確定放棄這些修改?"));
  EXPECT_TRUE(s->Option1[0]->isChecked());
  EXPECT_EQ(s->Text6[0]->text(), u8("80"));
  rec->answerYes = true;
  QTest::keyClick(s->Text6[0], Qt::Key_F2);
  EXPECT_EQ(rec->shown.size(), 2u);
  EXPECT_TRUE(s->Option1[1]->isChecked());
  EXPECT_EQ(storedTake(m->main(), "二星", "C01"), 100);
  EXPECT_EQ(s->Text6[0]->text(), u8("100"));
  // Nothing pending: no question.
  QTest::keyClick(s->Text5, Qt::Key_F1);
  EXPECT_EQ(rec->shown.size(), 2u);
}

// Real message boxes, as the operator meets them (the box takes the focus): each one shown is
// noted and answered at once, Yes or OK unless a No is queued.
struct RealBoxes {
  std::vector<QString> texts;
  std::deque<bool> answers;
  QTimer timer;
  RealBoxes() {
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts.push_back(QTextDocumentFragment::fromHtml(box->text()).toPlainText());
      bool yes = true;
      if (!answers.empty()) {
        yes = answers.front();
        answers.pop_front();
      }
      QAbstractButton* b = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
      if (!b) b = box->button(QMessageBox::Ok);
      QTest::mouseClick(b, Qt::LeftButton);
    });
    timer.start();
  }
  bool saw(const char* text) const {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& t) { return t.contains(QString::fromUtf8(text)); });
  }
};

// 60 typed into 三星 吃單%, F2 in the box and Yes to the question: the box shows the stored 100
// at once, nothing is stored, F1 asks nothing, and a post charges the upper 10 x 100% x 100%.
TEST_P(PlaceBetScreen, ATakeEditAgreedToBeDroppedIsNeverStoredOrCharged) {
  delete rec;  // the real question, as the operator meets it: the box takes the focus
  rec = nullptr;
  s->show();
  QApplication::setActiveWindow(s.get());
  RealBoxes boxes;
  for (const auto& [code, side] : {std::pair{"C01", PageSide::Customer}, std::pair{"U01", PageSide::Upper}}) {
    choose(side);
    ASSERT_EQ(s->Text6[1]->text(), u8("100")) << code;
    keyIn(s->Text6[1], u8("60"));
    boxes.texts.clear();
    QTest::keyClick(s->Text6[1], Qt::Key_F2);
    QApplication::setActiveWindow(s.get());  // back from the box, as the window manager does
    ASSERT_EQ(boxes.texts.size(), 1u) << code;
    EXPECT_TRUE(boxes.saw("確定放棄這些修改?")) << code;
    EXPECT_TRUE(s->Option1[1]->isChecked()) << code;
    EXPECT_EQ(s->Text6[1]->text(), u8("100")) << code;
    EXPECT_EQ(storedTake(m->main(), "三星", code), 100) << code;
    QTest::keyClick(s->Text6[1], Qt::Key_F1);
    EXPECT_EQ(boxes.texts.size(), 1u) << code;  // nothing pending: no question
    EXPECT_TRUE(s->Option1[0]->isChecked()) << code;
    EXPECT_EQ(s->Text6[1]->text(), u8("100")) << code;
    EXPECT_EQ(storedTake(m->main(), "三星", code), 100) << code;
  }
  choose(PageSide::Upper);
  choose(PageSide::Customer);
  enter(Stars, "11,12,13", box::ThreeStar, "10");
  QTest::keyClick(s->Text5, Qt::Key_F12);
  const QVariant upper = test::value(
      m->main(),
      QStringLiteral("SELECT \"三星\" FROM \"下注資料\" WHERE \"客戶編號\" = 'U01' AND \"編號\" IS NOT NULL"));
  EXPECT_DOUBLE_EQ(upper.toDouble(), 10);
}

// A customer dropped by 清除客戶 or by an unknown code (555, Enter: one box) leaves no party on
// the screen: the page grid and the take boxes are empty, and 儲存, 刪除本頁 and 明細表 act on
// nobody's rows.
TEST_P(PlaceBetScreen, ADroppedCustomerLeavesNothingToActOn) {
  struct Case {
    const char* name;
    std::function<void()> drop;
    std::vector<QString> boxes;
  };
  const Case cases[] = {
      {"清除客戶", [this] { QTest::mouseClick(s->Command16, Qt::LeftButton); }, {}},
      {"unknown code",
       [this] {
         keyIn(s->Text7, u8("555"));
         QTest::keyClick(s->Text7, Qt::Key_Return);
       },
       {u8("無此客戶d")}},
  };
  delete rec;
  rec = nullptr;
  s->show();
  QApplication::setActiveWindow(s.get());
  int statements = 0;
  s->openStatement = [&](QWidget*, const ReportParameters&) { ++statements; };
  enter(Tai, "01,02", box::TaiNumber, "10");
  QTest::keyClick(s->Text5, Qt::Key_F12);
  ASSERT_EQ(rows().size(), 2u);
  for (const Case& c : cases) {
    RealBoxes boxes;
    clickRow(s->VSFlexGrid1, 1);  // C01's page 1, with the bet just posted
    ASSERT_EQ(s->Text7->text(), u8("C01")) << c.name;
    ASSERT_GT(s->VSFlexGrid3->Rows(), 1) << c.name;
    ASSERT_EQ(s->Text6[7]->text(), u8("100")) << c.name;
    c.drop();
    EXPECT_EQ(boxes.texts, c.boxes) << c.name;
    EXPECT_EQ(s->Text7->text(), QString()) << c.name;
    EXPECT_EQ(s->Text8->text(), QString()) << c.name;
    EXPECT_EQ(s->VSFlexGrid3->Rows(), 1) << c.name;
    for (auto* b : s->Text6) EXPECT_EQ(b->text(), QString()) << c.name;
    keyIn(s->Text6[7], u8("60"));
    QTest::mouseClick(s->Command14, Qt::LeftButton);
    EXPECT_EQ(storedTake(m->main(), "台號", "C01"), 100) << c.name;
    EXPECT_EQ(storedTake(m->main(), "台號", "U01"), 100) << c.name;
    QTest::mouseClick(s->Command12, Qt::LeftButton);
    EXPECT_EQ(rows().size(), 2u) << c.name;
    QTest::mouseClick(s->Command10, Qt::LeftButton);
    EXPECT_EQ(statements, 0) << c.name;
    QApplication::setActiveWindow(s.get());  // back from the boxes, as the window manager does
    QTest::keyClick(s->Text5, Qt::Key_F2);   // the lists read again: still nobody's percentages
    ASSERT_TRUE(s->Option1[1]->isChecked()) << c.name;
    for (auto* b : s->Text6) EXPECT_EQ(b->text(), QString()) << c.name;
    QTest::keyClick(s->Text5, Qt::Key_F1);
  }
}

// The keys the screen names reach their boxes from every box of it, the bet text too, whatever
// the box would do with them itself (on a Linux desktop a line box takes Ctrl+U as "delete the
// line"); F11 clears and puts the cursor into the bet text.
TEST_P(PlaceBetScreen, TheScreensKeysWorkFromEveryBox) {
  s->show();
  QApplication::setActiveWindow(s.get());
  const std::vector<std::pair<QKeySequence, QWidget*>> keys{{QKeySequence(Qt::CTRL | Qt::Key_D), s->Text7},
                                                            {QKeySequence(Qt::CTRL | Qt::Key_N), s->Text8},
                                                            {QKeySequence(Qt::CTRL | Qt::Key_U), s->Text11},
                                                            {QKeySequence(Qt::CTRL | Qt::Key_P), s->Text12},
                                                            {QKeySequence(Qt::Key_F11), s->Text5}};
  const std::vector<QWidget*> boxes{s->Text5,  s->Text7,  s->Text8,    s->Text4,     s->Text11,
                                    s->Text12, s->Text13, s->Text6[0], s->DataCombo1};
  for (QWidget* from : boxes)
    for (const auto& [key, to] : keys) {
      keyIn(s->Text5, u8("01"));
      from->setFocus(Qt::MouseFocusReason);
      ASSERT_TRUE(from->hasFocus()) << from->objectName().toStdString();
      const QKeyCombination k = key[0];
      QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
      EXPECT_TRUE(to->hasFocus()) << from->objectName().toStdString() << " " << key.toString().toStdString();
      if (auto* box = qobject_cast<QLineEdit*>(to); box && to != s->Text5) {
        EXPECT_EQ(box->selectedText(), box->text()) << key.toString().toStdString();
      }
    }
}

// After a game switch the take boxes and the list highlights show the parties in the code boxes,
// and a percentage typed then is stored for the party shown.
TEST_P(PlaceBetScreen, AfterAGameSwitchTheBoxesAndListsShowThePartiesChosen) {
  test::BettingData{m->main()}.party(u8("U02"), u8("上組乙"), u8("上組"), u8("B"));
  test::BettingData{m->main()}.run(QStringLiteral("UPDATE \"客戶資料\" SET \"樂翻天\" = 90 WHERE \"編號\" = 'C02'"));
  s->LoadCustomerLists();
  s->show();
  QApplication::setActiveWindow(s.get());
  for (auto [box, code] : {std::pair{s->Text11, "U02"}, std::pair{s->Text7, "C02"}}) {
    keyIn(box, u8(code));
    QTest::keyClick(box, Qt::Key_Return);
  }
  ASSERT_EQ(s->Text6[9]->text(), u8("90"));
  QTest::keyClick(s->Text5, Qt::Key_F2);
  EXPECT_EQ(s->Text7->text(), u8("C02"));
  EXPECT_EQ(s->Text6[9]->text(), u8("90"));
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(s->VSFlexGrid1->Row(), 1), u8("C02"));
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(s->VSFlexGrid2->Row(), 1), u8("U02"));
  keyIn(s->Text6[9], u8("55"));
  QTest::keyClick(s->Text6[9], Qt::Key_Return);
  EXPECT_EQ(storedTake(m->main(), "樂翻天", "C02"), 55);
  EXPECT_EQ(storedTake(m->main(), "樂翻天", "C01"), 100);
}

// Down, PageDown and Home in a party list choose the row they move to: the code box, the
// page and the party charged follow the highlight. The lists carry their headings.
TEST_P(PlaceBetScreen, KeysInAPartyListChooseTheRowShown) {
  test::BettingData{m->main()}.party(u8("U02"), u8("上組乙"), u8("上組"), u8("B"));
  s->LoadCustomerLists();
  s->show();
  QApplication::setActiveWindow(s.get());
  for (auto* list : {s->VSFlexGrid1, s->VSFlexGrid2})
    EXPECT_EQ((QStringList{list->TextMatrix(0, 1), list->TextMatrix(0, 2), list->TextMatrix(0, 3)}),
              (QStringList{u8("代號"), u8("姓名"), u8("頁")}));
  clickRow(s->VSFlexGrid1, 1);
  s->VSFlexGrid1->setFocus();
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
  EXPECT_EQ(s->Text7->text(), u8("C02"));
  EXPECT_EQ(s->Text8->text(), u8("李二"));
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(s->Text7->text(), u8("D01"));
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_PageUp);  // up to the first party, not the heading
  EXPECT_EQ(s->VSFlexGrid1->Row(), 1);
  EXPECT_EQ(s->Text7->text(), u8("C01"));
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
  QTest::keyClick(s->VSFlexGrid1, Qt::Key_Down);
  ASSERT_EQ(s->Text7->text(), u8("C03"));
  clickRow(s->VSFlexGrid2, 1);
  s->VSFlexGrid2->setFocus();
  QTest::keyClick(s->VSFlexGrid2, Qt::Key_Down);
  EXPECT_EQ(s->Text11->text(), u8("U02"));
  enter(Tai, "07", box::TaiNumber, "10");
  QTest::keyClick(s->Text5, Qt::Key_F12);
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows()[0].code, u8("C03"));
  EXPECT_EQ(rows()[1].code, u8("U02"));
  // The highest page goes on the rows of the parties charged.
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(3, 3), u8("1"));
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 3), u8("5"));
}

// A look-up of a party far down the list scrolls the list to it; the heading stays in view.
TEST_P(PlaceBetScreen, TheListsHeadingStaysInViewAfterALookUp) {
  for (int i = 10; i < 40; ++i)
    test::BettingData{m->main()}.party(u8("C%1").arg(i), u8("客%1").arg(i), u8("客戶"), u8("A"));
  s->LoadCustomerLists();
  s->show();
  QApplication::setActiveWindow(s.get());
  keyIn(s->Text7, u8("C39"));
  QTest::keyClick(s->Text7, Qt::Key_Return);
  ASSERT_EQ(s->Text8->text(), u8("客39"));
  widgets::FlexGrid* list = s->VSFlexGrid1;
  const QModelIndex chosen = list->model().index(list->Row(), 1);
  ASSERT_TRUE(list->viewport()->rect().intersects(list->visualRect(chosen)));
  // The heading's captions are painted above the rows shown.
  QStringList shown;
  for (int c = 1; c <= 3; ++c) shown << list->model().headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(shown, (QStringList{u8("代號"), u8("姓名"), u8("頁")}));
  EXPECT_TRUE(list->horizontalHeader()->isVisible());
  EXPECT_GT(list->viewport()->geometry().top(), list->horizontalHeader()->geometry().top());
  EXPECT_FALSE(list->viewport()->rect().intersects(list->visualRect(list->model().index(0, 1))));
}

// A customer login's post on the server shows the server's time as the caption.
TEST_P(PlaceBetScreen, ACustomerLoginsPostShowsTheServersTime) {
  if (GetParam() != db::Profile::Server) GTEST_SKIP() << "the server's clock belongs to the server profile";
  m->ctx.login.UserLevel = CustomerUserLevel;
  m->ctx.login.LoginCustomerCode = u8("C01");
  m->ctx.login.LoginCustomerName = u8("張一");
  s = test::openEntry(*m);
  rec = new widgets::MessageRecorder(s.get());
  s->appendSlipRow = [](PageSide, const QString&) {};
  const QString opening = s->windowTitle();
  enter(Tai, "07", box::TaiNumber, "10");
  const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
  s->Command11->click();
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_NE(s->windowTitle(), opening);
  const QDateTime shown = QDateTime::fromString(s->windowTitle(), u8("yyyy/MM/dd HH:mm:ss"));
  ASSERT_TRUE(shown.isValid()) << s->windowTitle().toStdString();
  EXPECT_GE(shown, before);
  EXPECT_LE(shown, QDateTime::currentDateTime().addSecs(60));
}

INSTANTIATE_TEST_SUITE_P(Profiles, PlaceBetScreen, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::betting::ui
