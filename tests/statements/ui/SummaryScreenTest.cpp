// The portrait summary screen: opening, picks, batches and their files, offscreen.
#include <QCheckBox>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "../../widgets/PdfTools.h"
#include "statements/ui/CustomerScreenFixture.h"
#include "support/GridText.h"
#include "statements/ui/prn對帳彙總h.h"
#include "support/FailedReads.h"
#include "support/Screenshots.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {
namespace {

class SummaryScreenTest : public test::SummaryDrawTest {
 protected:
  std::unique_ptr<prn對帳彙總h> open(const QString& code, int gameIndex = 2) {
    return openScreen<prn對帳彙總h>(code, gameIndex, Period, QStringLiteral("summary.pdf"));
  }
};

TEST_P(SummaryScreenTest, OpensOnTheCallersGameDrawAndCustomer) {
  auto s = open(QStringLiteral("0002"));
  EXPECT_EQ(s->windowTitle(), QStringLiteral("對帳彙總"));
  EXPECT_TRUE(s->Option1[2]->isChecked());
  EXPECT_EQ(s->DataCombo2->count(), 2);
  EXPECT_EQ(s->DataCombo2->itemText(0), Period);
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 3);  // 甲 and 乙 bet in the draw, 丙 did not
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(2, 2), QStringLiteral("乙"));
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(2, 3), QStringLiteral("22"));
  EXPECT_EQ(s->Label11->text(), QStringLiteral("總頁數:2"));
  EXPECT_EQ(s->Label9->text(), QStringLiteral("頁:1/2"));
  EXPECT_EQ(s->Label12->text(), QStringLiteral(" 1- 21"));
  EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:") + Period);
  EXPECT_EQ(s->Label10->text(), QStringLiteral("號碼:01,02,03,04,05,06,07"));
  EXPECT_EQ(s->VSFlexGrid1[0]->TextMatrix(1, 1), QStringLiteral("01"));
  EXPECT_FALSE(s->VSFlexGrid1[1]->isVisibleTo(s->Picture1));  // not the last page
  EXPECT_EQ(s->report().ReportCustomerName, QStringLiteral("乙"));
  EXPECT_EQ(ctx.CurrentGame, GameKind::DaLeTou);
  EXPECT_TRUE(rec->shown.empty());
  // The 帳款調整 boxes on &H00C0E0FF.
  const QImage box = s->Text6[0]->grab().toImage();
  EXPECT_EQ(box.pixelColor(box.width() - 4, box.height() / 2), QColor(255, 224, 192));
}

// The print time reads in the general date form under the zh_TW locale too, never with
// the locale's day-period letter ("B12:10").
TEST_P(SummaryScreenTest, PrintTimeReadsAsAGeneralDate) {
  auto s = open(QStringLiteral("0002"));
  const QRegularExpression general(QStringLiteral("^列印時間:\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
  EXPECT_TRUE(general.match(s->Label2->text()).hasMatch()) << s->Label2->text().toStdString();
  s->Option1[0]->click();  // a game switch writes it afresh
  EXPECT_TRUE(general.match(s->Label2->text()).hasMatch()) << s->Label2->text().toStdString();
}

TEST_P(SummaryScreenTest, PicksLayOutTheChosenCustomerAfresh) {
  auto s = open(QStringLiteral("0002"));
  // After the spinner moved to page 2, a pick returns to page 1 of the picked customer.
  s->VScroll1->setValue(-2);
  EXPECT_EQ(s->Text1->text(), QStringLiteral("2"));
  EXPECT_EQ(s->Label12->text(), QStringLiteral(" 22- 22"));
  click(*s, 1);
  EXPECT_EQ(s->Text1->text(), QStringLiteral("1"));
  EXPECT_EQ(s->Label11->text(), QStringLiteral("總頁數:1"));
  EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:甲/.."));
  EXPECT_TRUE(s->VSFlexGrid1[1]->isVisibleTo(s->Picture1));  // its only page is the last
  // With the spinner on page 1 a typed page goes too: page 1 of the picked customer.
  s->Text1->setText(QStringLiteral("2"));
  click(*s, 2);
  EXPECT_EQ(s->Text1->text(), QStringLiteral("1"));
  EXPECT_EQ(s->Label12->text(), QStringLiteral(" 1- 21"));
  EXPECT_EQ(s->VSFlexGrid1[0]->TextMatrix(1, 1), QStringLiteral("01"));
  // A later opening for another customer shows that customer's own plan.
  s.reset();
  auto again = open(QStringLiteral("0001"));
  EXPECT_EQ(again->Label11->text(), QStringLiteral("總頁數:1"));
  EXPECT_EQ(again->VSFlexGrid1[0]->TextMatrix(1, 1), QStringLiteral("04"));
}

TEST_P(SummaryScreenTest, BadPageBoxesAndAnUnknownCustomer) {
  auto s = open(QStringLiteral("0002"));
  struct Case {
    QString text, rangeLabel;
    bool totals;
  };
  const std::vector<Case> cases = {
      {"0", " 0- 0", false}, {"2.5", " 22- 22", true}, {"9", " 0- 0", true}, {"", " 0- 0", false}};
  for (const Case& c : cases) {
    s->Text1->setText(c.text);
    EXPECT_EQ(s->Label12->text(), c.rangeLabel) << c.text.toStdString();
    EXPECT_EQ(s->VSFlexGrid1[1]->isVisibleTo(s->Picture1), c.totals) << c.text.toStdString();
  }
  // Percent boxes that are no numbers show the kind as 0; no crash.
  s->Text6[0]->setText(QStringLiteral("50abc"));
  s->Text1->setText(QStringLiteral("1"));
  EXPECT_EQ(s->VSFlexGrid1[0]->TextMatrix(1, 3), QStringLiteral("0.5"));
  s->report().ReportCustomerCode = QStringLiteral("9999");
  s->Check[5]->click();  // renders for the list's current row, none here
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("沒有資料!"));
  EXPECT_EQ(rec->shown.back().caption, QStringLiteral("提示"));
  EXPECT_EQ(s->VSFlexGrid1[0]->Rows(), 1);
}

TEST_P(SummaryScreenTest, BatchPrintIsOneJobOfEveryPageInOrder) {
  auto s = open(QStringLiteral("0001"));
  select(*s, {1, 2});
  ASSERT_TRUE(s->BatchPrint().ok());
  const QString pdf = s->pdfPath;
  ASSERT_EQ(test::pdfPageCount(pdf), 3);
  EXPECT_NEAR(test::pdfPageSize(pdf).height(), 842, 1);  // the whole A4 page
  // The grids print as text: 甲's bet page 04, then 乙's bet pages 01-21 and 22; the
  // settlement stands on each customer's last page only.
  const QString first = pdfPageText(pdf, 1), second = pdfPageText(pdf, 2), third = pdfPageText(pdf, 3);
  const QString settled = QStringLiteral("今日應收");
  EXPECT_TRUE(first.contains(QStringLiteral("04"))) << first.toStdString();
  EXPECT_TRUE(first.contains(settled));
  EXPECT_TRUE(second.contains(QStringLiteral("01")) && second.contains(QStringLiteral("21")));
  EXPECT_FALSE(second.contains(QStringLiteral("22")));
  EXPECT_FALSE(second.contains(settled));
  EXPECT_TRUE(third.contains(QStringLiteral("22")));
  EXPECT_TRUE(third.contains(settled));
  ASSERT_EQ(rec->shown.size(), 1u);  // the file is named
  EXPECT_TRUE(rec->lastText().contains(pdf));
  EXPECT_TRUE(s->isEnabled());
}

TEST_P(SummaryScreenTest, BatchSaveWritesSafeNamesIntoTheChosenFolder) {
  auto s = open(QStringLiteral("0001"));
  s->VSFlexGrid7->setCurrentIndex(s->VSFlexGrid7->model().index(1, 1));
  select(*s, {1, 2});
  QString offered;
  s->saveDialog = [&](const QString& proposed) {
    offered = proposed;
    return QString();
  };
  ASSERT_TRUE(s->BatchSave().ok());  // a cancel writes nothing
  EXPECT_EQ(offered, QStringLiteral("大樂透_甲___130507@1_彙總1.BMP"));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  const QString folder = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(folder));
  s->saveDialog = [&](const QString&) { return QDir(folder).filePath(QStringLiteral("typed.BMP")); };
  const Status saved = s->BatchSave();
  ASSERT_TRUE(saved.ok()) << saved.error().message.toStdString();
  QStringList files = QDir(folder).entryList(QDir::Files);
  files.sort();
  EXPECT_EQ(files, (QStringList{QStringLiteral("乙_130507@1_彙總.BMP"), QStringLiteral("乙_130507@2_彙總.BMP"),
                                QStringLiteral("甲___130507@1_彙總.BMP")}));
  for (const QString& f : files) {
    const QImage image(QDir(folder).filePath(f), "BMP");
    EXPECT_EQ(image.size(), QSize(794, 1123)) << f.toStdString();
  }
  // An unwritable folder: a clear message, nothing written.
  s->saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("missing/x.BMP")); };
  EXPECT_FALSE(s->BatchSave().ok());
  EXPECT_EQ(rec->shown.size(), 1u);
}

TEST_P(SummaryScreenTest, BatchSaveNamesThePageItCouldNotWrite) {
  auto s = open(QStringLiteral("0001"));
  select(*s, {1, 2});
  const QString folder = dir.filePath(QStringLiteral("out"));
  // 乙's second page's file name is taken by a folder: only that bitmap cannot be written.
  ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("乙_130507@2_彙總.BMP"))));
  s->saveDialog = [&](const QString&) { return QDir(folder).filePath(QStringLiteral("typed.BMP")); };
  EXPECT_FALSE(s->BatchSave().ok());
  QStringList files = QDir(folder).entryList(QDir::Files);
  files.sort();
  EXPECT_EQ(files, (QStringList{QStringLiteral("乙_130507@1_彙總.BMP"), QStringLiteral("甲___130507@1_彙總.BMP")}));
  ASSERT_EQ(rec->shown.size(), 1u);  // the closing list alone, no message per sheet
  const QStringList lines = rec->lastText().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2) << rec->lastText().toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("乙")) && lines[1].contains(QLatin1Char('2')))
      << rec->lastText().toStdString();
  EXPECT_TRUE(s->isEnabled());
}

TEST_P(SummaryScreenTest, SavedPageIsNamedForTheCustomerShown) {
  auto s = open(QStringLiteral("0002"));
  s->VScroll1->setValue(-2);
  s->Check[0]->click();  // 顯示單價
  s->Check[6]->click();  // 顯示帳款百分比: lays the list's current row out again (none: 乙 stays)
  s->VScroll1->setValue(-2);
  // The list's current row is 甲, the page shows 乙: the name is 乙's.
  s->VSFlexGrid7->setCurrentIndex(s->VSFlexGrid7->model().index(1, 1));
  QString offered;
  const QString path = dir.filePath(QStringLiteral("page.BMP"));
  s->saveDialog = [&](const QString& proposed) {
    offered = proposed;
    return path;
  };
  ASSERT_TRUE(s->SavePage().ok());
  EXPECT_EQ(offered, QStringLiteral("大樂透_乙_130507@2_彙總.BMP"));
  const QImage image(path, "BMP");
  EXPECT_EQ(image.size(), QSize(794, 1123));
  EXPECT_TRUE(s->Label15->isVisibleTo(s->Picture1));
  EXPECT_EQ(s->VSFlexGrid1[1]->Rows(), 5);  // with the 單價 row
  test::saveScreenshot(image, QStringLiteral("summary-portrait-last-page.png"));
  s->saveDialog = [&](const QString&) { return QString(); };
  const auto before = QDir(dir.path()).entryList(QDir::Files).size();
  ASSERT_TRUE(s->SavePage().ok());  // cancelled: nothing
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), before);

  // 甲's page with its amount and 降中 rows, for a person to look at.
  click(*s, 1);
  s->Check[5]->click();
  ASSERT_EQ(s->VSFlexGrid1[0]->Rows(), 5);
  EXPECT_EQ(s->VSFlexGrid1[0]->TextMatrix(4, 10), QStringLiteral("(二 5.5)X1"));
  EXPECT_EQ(s->VSFlexGrid1[0]->mergedRange(4, 12), (widgets::MergeBlock{4, 10, 1, 4}));
  EXPECT_EQ(s->VSFlexGrid1[0]->mergedRange(3, 1), (widgets::MergeBlock{1, 1, 4, 1}));
  const QString blocks = dir.filePath(QStringLiteral("blocks.BMP"));
  ASSERT_TRUE(widgets::SAVEBox(*s->Picture1, 0, 0, blocks).ok());
  test::saveScreenshot(QImage(blocks, "BMP"), QStringLiteral("summary-portrait-blocks.png"));
}

// Fifteen bet pages with long notes and 每頁顯示合計 make the page taller than A4 from its own
// rows: it prints on two sheets, each bet page whole on one of them, and its bitmap holds all.
TEST_P(SummaryScreenTest, PageTallerThanItsSheetGoesOnOverASecondSheet) {
  addCustomer("0004", "丁", 2);
  for (int p = 1; p <= 15; ++p) {
    addBetRow("0004", p, 1, Period, QStringLiteral("二 4.5,1,三 3.5,2,四 2.5,3,全車 1.5,4,特號 0.5,6,"));
    addBetRow("0004", p, 1, Period, QStringLiteral("二 5.5,1,三 6.5,2,四 7.5,3,天二 8.5,4,天三 9.5,5,"));
  }
  auto s = open(QStringLiteral("0004"));
  s->Check[5]->click();
  const int full = s->Picture1->fullSizeTwips(widgets::ReportPage::Output::Save).height();
  ASSERT_GT(full, 16840);

  ASSERT_TRUE(s->PrintPage().ok());
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 2);
  EXPECT_NEAR(test::pdfPageSize(s->pdfPath).height(), 842, 1);
  // Each bet page's block (its 中獎金額, note and 降中 rows) stands whole on one sheet, every
  // block once; the second sheet holds the last blocks, the page's last row among them.
  const widgets::FlexGrid* table = s->VSFlexGrid1[0];
  const auto holdsNote = [&](int r) {
    for (int c = 0; c < table->Cols(); ++c)
      if (table->TextMatrix(r, c) == QStringLiteral("降中")) return true;
    return false;
  };
  int blocks = 0;
  for (int r = 0; r < table->Rows(); ++r) blocks += holdsNote(r);
  ASSERT_TRUE(holdsNote(table->Rows() - 1));
  ASSERT_GT(blocks, 1);
  std::map<int, std::array<int, 3>> perSheet;  // 中獎金額, note, 降中
  for (const auto& w : test::pdfWords(s->pdfPath)) {
    if (w.text == QStringLiteral("中獎金額")) ++perSheet[w.sheet][0];
    if (w.text.startsWith(QStringLiteral("(二"))) ++perSheet[w.sheet][1];
    if (w.text == QStringLiteral("降中")) ++perSheet[w.sheet][2];
  }
  ASSERT_EQ(perSheet.size(), 2u);
  int printed = 0;
  for (const auto& [sheet, n] : perSheet) {
    EXPECT_GT(n[2], 0) << "sheet " << sheet;
    EXPECT_EQ(n[0], n[2]) << "sheet " << sheet;
    EXPECT_EQ(n[1], n[2]) << "sheet " << sheet;
    printed += n[2];
  }
  EXPECT_EQ(printed, blocks);

  const QString path = dir.filePath(QStringLiteral("tall.BMP"));
  ASSERT_TRUE(widgets::writePageBitmap(*s->Picture1, path).ok());
  const QImage image(path, "BMP");
  EXPECT_EQ(image.height(), widgets::px(full));
  test::saveScreenshot(image, QStringLiteral("summary-portrait-tall-page.png"));
}

// A page whose blocks run onto a second sheet: in both amount profiles, each sheet says whose
// rows it holds, with the party's whole name (30 and 50 characters), the draw and the page.
TEST_P(SummaryScreenTest, EverySheetNamesItsParty) {
  const auto& cases = test::LongNamesInBothProfiles;
  for (size_t i = 0; i < cases.size(); ++i) {
    const QString code = QStringLiteral("L%1").arg(i);
    addCustomer(code, cases[i].name, 2);
    for (int p = 1; p <= 15; ++p) {
      addBetRow(code, p, 1, Period, QStringLiteral("二 4.5,1,三 3.5,2,四 2.5,3,全車 1.5,4,特號 0.5,6,"));
      addBetRow(code, p, 1, Period, QStringLiteral("二 5.5,1,三 6.5,2,四 7.5,3,天二 8.5,4,天三 9.5,5,"));
    }
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name.size());
    ctx.login.Formats = AmountFormats::forProfile(cases[i].wideDecimal);
    auto s = open(QStringLiteral("L%1").arg(i));
    s->pdfPath = dir.filePath(QStringLiteral("sheets%1.pdf").arg(i));
    s->Check[5]->click();
    ASSERT_TRUE(s->PrintPage().ok());
    test::keepPdf(s->pdfPath);
    test::expectEverySheetReads(
        s->pdfPath, {QStringLiteral("姓名:") + cases[i].name, QStringLiteral("期別:") + Period, s->Label9->text()});
  }
}

TEST_P(SummaryScreenTest, ACustomerLoginSeesItsOwnFiguresOnly) {
  ctx.login.UserLevel = CustomerUserLevel;
  ctx.login.LoginCustomerCode = QStringLiteral("0001");
  auto s = open(QStringLiteral("0002"));  // the caller's code is not the login's
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(1, 1), QStringLiteral("0001"));
  EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:甲/.."));
  EXPECT_EQ(s->VSFlexGrid1[0]->TextMatrix(1, 1), QStringLiteral("04"));
  s->Command1->click();
  EXPECT_EQ(s->result(), QDialog::Rejected);
}

TEST_P(SummaryScreenTest, GameSwitchShowsTheNewestDrawOfTheGameAndTogglesShowAtOnce) {
  auto s = open(QStringLiteral("0002"));
  s->switchGame(0);
  EXPECT_EQ(s->DataCombo2->count(), 0);  // no 今彩539 draws
  EXPECT_EQ(s->VSFlexGrid7->Rows(), 1);
  s->switchGame(2);
  EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:") + Period);
  EXPECT_EQ(s->DataCombo2->currentText(), Period);
  EXPECT_EQ(s->report().ReportPeriod, Period);
  // The previous draw from the list: its own customers and page plan.
  s->pickPeriod(QStringLiteral(" 130503 "));
  EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:130503"));
  // 顯示前帳 and 顯示合計 show their grids at once, without a rendering.
  s->VScroll1->setValue(-2);
  const int renders = s->renders();
  s->Check[1]->click();
  s->Check[2]->click();
  EXPECT_TRUE(s->VSFlexGrid1[4]->isVisibleTo(s->Picture1));
  EXPECT_TRUE(s->VSFlexGrid1[5]->isVisibleTo(s->Picture1));
  EXPECT_EQ(s->renders(), renders);
  // 二星全車合併 hides the 全車 column of both grids.
  s->Check[3]->click();
  EXPECT_TRUE(s->VSFlexGrid1[0]->isColumnHidden(6));
  EXPECT_TRUE(s->VSFlexGrid1[1]->isColumnHidden(6));
}

// A read that fails is told in words, without the database's own text, and the page, its
// period label, the period list and the customer list shown before stay: the customer list
// unreadable at a period typed with Enter, the draws at a game switch, the balance brought
// forward at a click on another customer.
TEST_P(SummaryScreenTest, AFailedReadIsToldAndWhatWasShownStays) {
  struct Case {
    const char* table;
    std::function<void(prn對帳彙總h&)> act;
  };
  const Case cases[] = {
      {"下注資料",
       [](prn對帳彙總h& s) {
         s.DataCombo2->lineEdit()->selectAll();
         QTest::keyClicks(s.DataCombo2->lineEdit(), QStringLiteral("130503"));
         QTest::keyClick(s.DataCombo2->lineEdit(), Qt::Key_Return);
       }},
      {"開獎號碼",
       [](prn對帳彙總h& s) {  // On its round mark: the button is wider than its caption.
         QTest::mouseClick(s.Option1[0], Qt::LeftButton, {}, QPoint(6, s.Option1[0]->height() / 2));
       }},
      {"收付累計",
       [](prn對帳彙總h& s) {
         QTest::mouseClick(s.VSFlexGrid7->viewport(), Qt::LeftButton, {},
                           s.VSFlexGrid7->visualRect(s.VSFlexGrid7->model().index(1, 2)).center());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    auto s = open(QStringLiteral("0002"));
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    ASSERT_TRUE(rec->shown.empty());
    ASSERT_EQ(s->Label5->text(), QStringLiteral("姓名:乙"));
    test::expectFailedReadTold(*ctx.main, QString::fromUtf8(c.table), *rec, [&] { c.act(*s); });
    EXPECT_TRUE(s->Option1[2]->isChecked());
    EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:") + Period);
    EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:乙"));
    EXPECT_EQ(s->Label9->text(), QStringLiteral("頁:1/2"));
    EXPECT_EQ(s->VSFlexGrid1[0]->TextMatrix(1, 1), QStringLiteral("01"));
    EXPECT_EQ(s->DataCombo2->count(), 2);
    ASSERT_EQ(s->VSFlexGrid7->Rows(), 3);
    EXPECT_EQ(s->VSFlexGrid7->TextMatrix(2, 2), QStringLiteral("乙"));
    EXPECT_EQ(s->report().ReportPeriod, Period);
    s.reset();
  }
}

// A screen opens on the parameters its caller hands it.
TEST_P(SummaryScreenTest, OpensOnTheParametersHandedToIt) {
  ctx.main = std::move(t->db);
  ReportParameters handed;
  handed.ReportGameIndex = 2;
  handed.ReportPeriod = Period;
  handed.ReportCustomerCode = QStringLiteral("0002");
  prn對帳彙總h s(*ctx.main, ctx.login, ctx.dataDir, ctx.CurrentGame, handed);
  EXPECT_EQ(s.Label5->text(), QStringLiteral("姓名:乙"));
  EXPECT_EQ(s.Label11->text(), QStringLiteral("總頁數:2"));
}

// Opened for a party that is not the first listed, the boxes that take the list's chosen
// customer (每頁顯示合計, 顯示帳款百分比) keep to that party's figures.
TEST_P(SummaryScreenTest, OpenedForAPartyItsOwnFiguresStayChosen) {
  for (int box : {5, 6}) {
    SCOPED_TRACE(box);
    auto s = open(QStringLiteral("0002"));
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    QTest::mouseClick(s->Check[size_t(box)], Qt::LeftButton);
    EXPECT_EQ(s->report().ReportCustomerCode, QStringLiteral("0002"));
    EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:乙"));
    EXPECT_EQ(s->Label11->text(), QStringLiteral("總頁數:2"));
    EXPECT_TRUE(rec->shown.empty());
  }
}

// The operator's ways into the summary: a page typed, a period or a group typed with Enter,
// a row chosen by the mouse.
TEST_P(SummaryScreenTest, TypedPagePeriodAndGroupAreTakenAndAnotherCustomerStartsOnPageOne) {
  // Ten newer draws: the period list no longer holds 130503.
  for (int d = 10; d < 20; ++d) addDraw(QStringLiteral("1305%1").arg(d), QStringLiteral("113/05/%1").arg(d));
  auto s = open(QStringLiteral("0002"));
  ASSERT_EQ(s->DataCombo2->findText(QStringLiteral("130503")), -1);
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
  s->Text1->selectAll();
  QTest::keyClicks(s->Text1, QStringLiteral("2"));
  EXPECT_EQ(s->Label9->text(), QStringLiteral("頁:2/2"));
  // 甲 has one printed page: the box goes back to 1.
  QTest::mouseClick(s->VSFlexGrid7->viewport(), Qt::LeftButton, {},
                    s->VSFlexGrid7->visualRect(s->VSFlexGrid7->model().index(1, 2)).center());
  EXPECT_EQ(s->report().ReportCustomerCode, QStringLiteral("0001"));
  EXPECT_EQ(s->Text1->text(), QStringLiteral("1"));
  EXPECT_EQ(s->Label9->text(), QStringLiteral("頁:1/1"));

  // A period typed with Enter: an older draw than those listed, where only 丙 bet.
  s->DataCombo2->lineEdit()->selectAll();
  QTest::keyClicks(s->DataCombo2->lineEdit(), QStringLiteral("130503"));
  QTest::keyClick(s->DataCombo2->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(s->report().ReportPeriod, QStringLiteral("130503"));
  EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:130503"));
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(1, 2), QStringLiteral("丙"));

  // A group typed with Enter: nobody is in group X.
  s->DataCombo1->lineEdit()->selectAll();
  QTest::keyClicks(s->DataCombo1->lineEdit(), QStringLiteral("X"));
  QTest::keyClick(s->DataCombo1->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(s->VSFlexGrid7->Rows(), 1);
}

// An arrow key on the customer list chooses the customer as a click does.
TEST_P(SummaryScreenTest, AnArrowKeyOnTheCustomerListChoosesTheCustomer) {
  auto s = open(QStringLiteral("0002"));
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
  QTest::mouseClick(s->VSFlexGrid7->viewport(), Qt::LeftButton, {},
                    s->VSFlexGrid7->visualRect(s->VSFlexGrid7->model().index(2, 2)).center());
  ASSERT_EQ(s->Label5->text(), QStringLiteral("姓名:乙"));
  QTest::keyClick(s->VSFlexGrid7, Qt::Key_Up);
  EXPECT_EQ(s->report().ReportCustomerCode, QStringLiteral("0001"));
  EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:甲/.."));
}

// A batch takes no input: a customer gone meanwhile is named at the batch's end.
TEST_P(SummaryScreenTest, BatchNamesACustomerGoneMeanwhile) {
  auto s = open(QStringLiteral("0001"));
  expectBatchNamesTheCustomerGone(*s);
}

// Every render starts clean: no balance or name of another customer shows.
TEST_P(SummaryScreenTest, AnotherCustomersBalancesNeverShow) {
  addPosting({DLT, "0001", "甲/..", "113/05/07", 0, 0, 0, 0, 500, 500, "113/05/07", "二", Period});
  auto s = open(QStringLiteral("0001"));
  expectNoOtherCustomersBalances(*s);
}

// Names up to the 50 characters 姓名 holds print whole left of the logo box (2040 twips),
// above the 期別 line, on more lines and at 7 points at least.
TEST_P(SummaryScreenTest, NamesUpToFiftyCharactersPrintWhole) {
  expectLongNamesPrintWhole<prn對帳彙總h>(120, 3360, 2040);
}

// Saved as bitmaps, alone and in a batch, a 50-character name stays left of the logo (2040
// twips) and above 期別 (960), over the kinds grid (1320).
TEST_P(SummaryScreenTest, FiftyCharacterNamesSaveWholeInTheirRoom) {
  expectLongestNameSavesWhole<prn對帳彙總h>(2040, 960, 1320, QStringLiteral("prn對帳彙總h-50"));
}

// The customer list shows names of 13, 30 and 50 characters whole at 7 points at least, on
// taller rows, and the codes at the list's face.
TEST_P(SummaryScreenTest, CustomerListShowsLongNamesWhole) {
  for (int i = 0; i < test::LongNames.size(); ++i) {
    addCustomer(QStringLiteral("N%1").arg(i), test::LongNames[i], 1);
    addBetRow(QStringLiteral("N%1").arg(i), 1, 1);
  }
  auto s = open(QStringLiteral("0001"));
  s->show();
  widgets::FlexGrid& list = *s->VSFlexGrid7;
  for (const QString& name : test::LongNames) {
    SCOPED_TRACE(name.size());
    int row = 1;
    while (row < list.Rows() && list.TextMatrix(row, 2) != name) ++row;
    ASSERT_LT(row, list.Rows());
    list.scrollTo(list.model().index(row, 2), QAbstractItemView::PositionAtTop);
    const test::ColumnText names = test::drawnInColumn(list, 2);
    EXPECT_TRUE(names.text.contains(name)) << names.text.toStdString();
    EXPECT_GE(names.smallestPoints, 7.0);
    const test::ColumnText codes = test::drawnInColumn(list, 1);
    EXPECT_TRUE(codes.text.contains(list.TextMatrix(row, 1))) << codes.text.toStdString();
    EXPECT_GE(codes.smallestPoints, test::gridPoints(list) - 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, SummaryScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
