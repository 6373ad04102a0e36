// The daily statement screen offscreen: opening, list clicks, batches, bitmaps, the workbook,
// refusals and the customer login.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/AppContext.h"
#include "statements/DailyFixture.h"
#include "statements/ui/PrintedNames.h"
#include "statements/ui/prn日對帳單.h"
#include "support/Screenshots.h"
#include "support/XlsxSheet.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PdfTools.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {
namespace {

using test::Day;

// Runs pdftotext with -f and -l on the same page, so the text of that one page, counted from 1,
// goes to standard output through the final "-". If the tool cannot start or the page does not
// exist, the result is an empty string, and a contains() check on it fails rather than crashes.
QString pdfPageText(const QString& path, int page) {
  QProcess p;
  p.start("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), path, "-"});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture for a screen that borrows the test database. SetUp fills t->db, open() moves it into
// ctx.main and builds the screen on it, and TearDown moves it back. Bets and customers must
// therefore be added before the first open(), while the inherited helpers still have their
// database.
class DailyScreenTest : public test::DailyTest {
 protected:
  void SetUp() override {
    DailyTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it writes to a database that may not be there.
    if (IsSkipped()) return;
    // Five parties with bets: C001 on all four games, the others on one each.
    addCustomer("C001", "王大明");
    for (GameKind g : AllGames) bet("C001", "王大明", g, 800, 300, 10);
    const QStringList others{"C002", "李四", "C003", "張三", "C004", "陳五", "C005", "林六"};
    // The list is flat, code then name, hence the step of two: i = 2 gives C003 and 張三. Each of
    // these parties gets a single 大樂透 bet of 80, the figure later tests look for.
    for (int i = 0; i < others.size(); i += 2) {
      addCustomer(others[i], others[i + 1]);
      bet(others[i], others[i + 1], GameKind::DaLeTou, 80, 0, 1);
    }
    draw(GameKind::Jin539, "130507", {"03", "11", "17", "25", "38"});
    draw(GameKind::TianTianLe, "130507", {"01", "02", "03", "04", "05"});
    draw(GameKind::DaLeTou, "130507", {"01", "12", "23", "34", "45", "46", "07"});
    draw(GameKind::LiuHeCai, "130507", {"02", "13", "24", "35", "46", "47", "08"});
  }
  void TearDown() override {
    // The screen was built on a reference to *ctx.main, so it has to go before the database is
    // handed back. ctx.main is null when the test was skipped or never called open(), and then
    // t->db stays as it is.
    s.reset();
    if (ctx.main) t->db = std::move(ctx.main);
  }
  // Builds a fresh screen for the given party and loads it. It may be called more than once in a
  // test: the database moves only the first time, and the previous screen is destroyed, so
  // references from an earlier open() and the old rec must not be used afterwards. Changes to
  // ctx.login belong before the call.
  prn日對帳單& open(const QString& code) {
    if (!ctx.main) ctx.main = std::move(t->db);
    ReportParameters report;
    report.ReportCustomerCode = code;
    report.ReportDrawDate = Day;
    // The date is fixed at 7 May 2024, a Tuesday and year 113 in the local calendar, which is
    // where 113-05-07 and 星期(二) in the expected texts come from.
    s = std::make_unique<prn日對帳單>(*ctx.main, ctx.login, ctx.dataDir, report, nullptr, QDate(2024, 5, 7));
    // The recorder has to exist before Form_Load, because loading can already raise a message, as
    // the test with the missing rate table expects.
    rec = new widgets::MessageRecorder(s.get());
    s->pdfPath = dir.filePath("print.pdf");
    s->Form_Load();
    return *s;
  }
  // Makes the row current and calls the click handler directly, so it works without a visible
  // window. The row must exist, as topLevelItem gives null for one out of range.
  void click(int row) {
    s->ListView3->clearSelection();
    s->ListView3->setCurrentItem(s->ListView3->topLevelItem(row));
    s->ListView3_Click();
  }
  // Replaces the selection with the given rows without calling ListView3_Click; the batch tests
  // use it to mark their parties.
  void select(std::initializer_list<int> rows) {
    s->ListView3->clearSelection();
    for (int r : rows) s->ListView3->topLevelItem(r)->setSelected(true);
  }
  app::AppContext ctx;
  // Declared after ctx, so even without TearDown the screen would be destroyed before the database
  // it refers to.
  std::unique_ptr<prn日對帳單> s;
  widgets::MessageRecorder* rec = nullptr;
  QTemporaryDir dir;
};

TEST_P(DailyScreenTest, OpensOnTheCallersPartyAndAListClickSwitches) {
  auto& screen = open("C003");
  EXPECT_EQ(screen.windowTitle(), "合併所有當日對帳單");
  EXPECT_EQ(screen.shown().customerName, "張三");
  EXPECT_EQ(screen.report().ReportCustomerName, "張三");
  ASSERT_EQ(screen.ListView3->topLevelItemCount(), 5);
  EXPECT_EQ(screen.ListView3->topLevelItem(0)->text(2), "4");
  // isVisibleTo asks whether the grid would show if Picture1 did. Plain isVisible would be false
  // throughout, since this test never shows the window.
  EXPECT_TRUE(screen.ListView1[0]->isVisibleTo(screen.Picture1));
  EXPECT_FALSE(screen.ListView1[1]->isVisibleTo(screen.Picture1));
  // The opening leaves the day grid's hidden columns and no 單價 row.
  EXPECT_TRUE(screen.VSFlexGrid2[4]->isColumnHidden(4));
  EXPECT_EQ(screen.ListView1[0]->Rows(), 6);

  screen.Check2->setChecked(true);
  screen.Check4->setChecked(true);
  EXPECT_TRUE(screen.VSFlexGrid2[4]->isColumnHidden(4));  // not before the next click
  click(0);
  EXPECT_EQ(screen.shown().customerCode, "C001");
  EXPECT_EQ(screen.report().ReportCustomerCode, "C001");
  EXPECT_FALSE(screen.VSFlexGrid2[4]->isColumnHidden(4));
  EXPECT_TRUE(screen.VSFlexGrid2[4]->isColumnHidden(5));
  EXPECT_EQ(screen.ListView1[0]->columnWidth(4), 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(screen.ListView1[size_t(i)]->isVisibleTo(screen.Picture1)) << i;
  // The day grid sits directly under the last filled section's totals grid.
  EXPECT_EQ(screen.VSFlexGrid2[4]->y(), screen.VSFlexGrid2[3]->geometry().bottom() + 1);
  EXPECT_EQ(screen.ListView1[0]->TextMatrix(1, 1), "10");  // merged with an empty 全車

  click(2);  // back to a one-game party: nothing of C001 stays
  EXPECT_FALSE(screen.ListView1[1]->isVisibleTo(screen.Picture1));
  EXPECT_EQ(screen.VSFlexGrid2[4]->y(), screen.VSFlexGrid2[0]->geometry().bottom() + 1);
  EXPECT_EQ(screen.VSFlexGrid2[4]->TextMatrix(1, 1), "80");
  EXPECT_TRUE(rec->shown.empty());
}

// Down in the party list shows the next party's statement, as a click on it does.
TEST_P(DailyScreenTest, ThePartyReachedByAnArrowKeyIsShown) {
  auto& screen = open("C003");
  // Real mouse and key events need a shown window, unlike the direct handler calls elsewhere. The
  // qualified call picks QWidget's own show(), whatever the screen class declares under that name.
  screen.QWidget::show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
  // tree itself. It also makes row 0 current, the starting point for the Down key.
  QTest::mouseClick(screen.ListView3->viewport(), Qt::LeftButton, {},
                    screen.ListView3->visualItemRect(screen.ListView3->topLevelItem(0)).center());
  ASSERT_EQ(screen.shown().customerCode, "C001");
  QTest::keyClick(screen.ListView3, Qt::Key_Down);
  EXPECT_EQ(screen.shown().customerCode, screen.ListView3->topLevelItem(1)->text(0));
  EXPECT_EQ(screen.report().ReportCustomerCode, screen.ListView3->topLevelItem(1)->text(0));
}

TEST_P(DailyScreenTest, BatchPrintIsOneJobInListOrder) {
  auto& screen = open("C001");
  // Rows 1 and 4 are C002 and C005. Their pages must come in that order in a single PDF, and the
  // screen is left showing the last one printed, enabled again.
  select({1, 4});
  ASSERT_TRUE(screen.PrintBatch().ok());
  const QString pdf = dir.filePath("print.pdf");
  ASSERT_EQ(test::pdfPageCount(pdf), 2);
  EXPECT_TRUE(pdfPageText(pdf, 1).contains("李四"));
  EXPECT_TRUE(pdfPageText(pdf, 2).contains("林六"));
  EXPECT_EQ(screen.shown().customerCode, "C005");
  EXPECT_TRUE(screen.isEnabled());
}

TEST_P(DailyScreenTest, SavedBitmapsAndBatchNames) {
  auto& screen = open("C001");
  QString proposed;
  // An empty path from saveDialog stands for a cancelled dialog. SavePage still reports ok then,
  // but writes no file.
  screen.saveDialog = [&](const QString& p, const QString&) {
    proposed = p;
    return QString();
  };
  ASSERT_TRUE(screen.SavePage().ok());
  EXPECT_EQ(proposed, "王大明113-05-07(日)對帳單.BMP");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());  // cancelled: nothing

  screen.saveDialog = [&](const QString& p, const QString&) { return dir.filePath(p); };
  ASSERT_TRUE(screen.SavePage().ok());
  const QImage page(dir.filePath("王大明113-05-07(日)對帳單.BMP"));
  EXPECT_EQ(page.size(), QSize(769, 1122));

  QTemporaryDir batchDir;
  screen.saveDialog = [&](const QString& p, const QString&) {
    proposed = p;
    return batchDir.filePath(p);
  };
  select({0, 2});
  ASSERT_TRUE(screen.SaveBatch().ok());
  // The proposed batch name carries the party on show, 王大明, although rows 0 and 2 are selected.
  // The files themselves are named by code and name of each party, in the folder of the chosen
  // path.
  EXPECT_EQ(proposed, "王大明1130507(日)全對帳單.BMP");
  EXPECT_EQ(QDir(batchDir.path()).entryList(QDir::Files),
            (QStringList{"C001王大明1130507(日)對帳單.BMP", "C003張三1130507(日)對帳單.BMP"}));

  // The folder "missing" is never created, so each sheet fails to save. Clearing the recorder
  // first makes the count below cover this batch alone.
  screen.saveDialog = [&](const QString& p, const QString&) { return dir.filePath("missing/" + p); };
  rec->shown.clear();
  EXPECT_FALSE(screen.SaveBatch().ok());
  EXPECT_EQ(rec->shown.size(), 1u);  // the closing list alone, no message per sheet
  EXPECT_TRUE(rec->lastText().contains("C003 張三")) << rec->lastText().toStdString();
}

TEST_P(DailyScreenTest, APartyUnderTwoNamesIsSavedUnderBoth) {
  // A second name under an existing code gives the list a row of its own, so there are six rows
  // and C002 fills rows 1 and 2.
  bet("C002", "李小四", GameKind::Jin539, 80, 0, 1);
  auto& screen = open("C001");
  ASSERT_EQ(screen.ListView3->topLevelItemCount(), 6);
  EXPECT_EQ(screen.ListView3->topLevelItem(2)->text(1), "李小四");
  screen.saveDialog = [&](const QString& p, const QString&) { return dir.filePath(p); };
  select({1, 2});
  ASSERT_TRUE(screen.SaveBatch().ok());
  // entryList sorts by name, and 四 (U+56DB) comes before 小 (U+5C0F), so the expected order is
  // fixed. The name in the file keeps the two sheets of C002 from overwriting each other.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            (QStringList{"C002李四1130507(日)對帳單.BMP", "C002李小四1130507(日)對帳單.BMP"}));
  // The bets are found by code: both pages hold both games.
  EXPECT_EQ(screen.shown().sections.size(), 2u);
}

TEST_P(DailyScreenTest, WorkbookReadsBackWithTheStatementShown) {
  auto& screen = open("C002");
  QString proposed;
  screen.saveDialog = [&](const QString& p, const QString&) {
    proposed = p;
    return QString();
  };
  ASSERT_TRUE(screen.Export().ok());
  EXPECT_EQ(proposed, "130507李四日對帳單.xlsx");
  EXPECT_TRUE(rec->shown.empty());  // cancelled: no file, no success
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  select({4});  // the list's selection does not name the sheet
  screen.saveDialog = [&](const QString& p, const QString&) { return dir.filePath(p); };
  ASSERT_TRUE(screen.Export().ok());
  EXPECT_EQ(rec->lastText(), "存為xls完成");
  const auto sheet = test::readSheet(dir.filePath("130507李四日對帳單.xlsx"));
  EXPECT_EQ(sheet.cells.value("E2"), "日對帳單");
  EXPECT_EQ(sheet.cells.value("B3"), "客戶:李四");
  EXPECT_EQ(sheet.cells.value("B4"), "大樂透");
  EXPECT_EQ(sheet.cells.value("B5"), "開獎日期:113/05/07星期(二)");
  EXPECT_EQ(sheet.cells.value("B6"), "開獎號碼:01,12,23,34,45,46,07");
  EXPECT_EQ(sheet.cells.value("L7"), "反轉");
  EXPECT_EQ(sheet.cells.value("B8"), "合計碰數");
  EXPECT_EQ(sheet.cells.value("B12"), "中獎金額");
  EXPECT_EQ(sheet.cells.value("E13"), "應收應付");
  EXPECT_EQ(sheet.cells.value("B14"), "80");
  EXPECT_EQ(sheet.cells.value("D15"), "本日合計");
  EXPECT_EQ(sheet.cells.value("D16"), "80");
  EXPECT_FALSE(sheet.cells.contains("A17"));
  // The painted cells keep their fills: game red, kind headers cyan, section blue, day green.
  const QString styles = QString::fromUtf8(test::unzipMember(dir.filePath("130507李四日對帳單.xlsx"), "xl/styles.xml"));
  for (const char* argb : {"FFFF0000", "FFC0FFFF", "FFC0C0FF", "FF00FF00"})
    EXPECT_TRUE(styles.contains(argb, Qt::CaseInsensitive)) << argb;

  screen.saveDialog = [&](const QString& p, const QString&) { return dir.filePath("missing/" + p); };
  // Messages from the earlier exports are still recorded, so the failed one is measured as exactly
  // one more than before.
  const auto before = rec->shown.size();
  EXPECT_FALSE(screen.Export().ok());
  ASSERT_EQ(rec->shown.size(), before + 1);
  EXPECT_NE(rec->lastText(), "存為xls完成");
}

// The workbook's figures are numbers in the form the screen shows them: 28,477 on the page
// is a number formatted #,##0 in its cell, the day's totals too.
TEST_P(DailyScreenTest, WorkbookFiguresTakeTheScreensFormat) {
  addCustomer("C009", "臺北市信義區王大明0123");
  bet("C009", "臺北市信義區王大明0123", GameKind::DaLeTou, 28477, 0, 1);
  auto& screen = open("C009");
  ASSERT_EQ(screen.VSFlexGrid2[0]->TextMatrix(1, 1), QStringLiteral("28,477"));
  screen.saveDialog = [&](const QString& p, const QString&) { return dir.filePath(p); };
  ASSERT_TRUE(screen.Export().ok());
  const auto sheet = test::readSheet(dir.filePath("130507臺北市信義區王大明0123日對帳單.xlsx"));
  int found = 0;
  // The cells are searched by value, so the test does not depend on where the figures stand. The
  // stored value is the bare 28477; the comma comes only from the number format.
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
    if (it.value() != QLatin1String("28477")) continue;
    ++found;
    EXPECT_EQ(sheet.numberFormats.value(it.key()), QStringLiteral("#,##0")) << it.key().toStdString();
  }
  EXPECT_GE(found, 2);  // the section's 下注金額 and the day's 下注總金額
}

// Names up to the 50 characters 姓名 holds print whole, alone and in a batch: before the title
// 日對帳單, above the 開獎日期 line, at 7 points at least, under nothing.
TEST_P(DailyScreenTest, NamesUpToFiftyCharactersPrintWhole) {
  for (int i = 0; i < test::LongNames.size(); ++i) {
    addCustomer(QStringLiteral("N%1").arg(i), test::LongNames[i]);
    bet(QStringLiteral("N%1").arg(i), test::LongNames[i], GameKind::DaLeTou, 80, 0, 1);
  }
  auto& screen = open("C001");
  for (int i = 0; i < test::LongNames.size(); ++i) {
    SCOPED_TRACE(test::LongNames[i].size());
    int row = 0;
    // Finds the row by code, since the list's order is not assumed here. If the code is absent,
    // row ends at the item count and the ASSERT_LT stops the test before a null item is used.
    while (row < screen.ListView3->topLevelItemCount() &&
           screen.ListView3->topLevelItem(row)->text(0) != QStringLiteral("N%1").arg(i))
      ++row;
    ASSERT_LT(row, screen.ListView3->topLevelItemCount());
    click(row);
    screen.pdfPath = dir.filePath(QStringLiteral("single%1.pdf").arg(i));
    ASSERT_TRUE(screen.PrintPage().ok());
    select({row});
    screen.pdfPath = dir.filePath(QStringLiteral("batch%1.pdf").arg(i));
    ASSERT_TRUE(screen.PrintBatch().ok());
    for (const QString& pdf : {dir.filePath(QStringLiteral("single%1.pdf").arg(i)), screen.pdfPath}) {
      test::keepPdf(pdf);
      const auto words = test::pdfWords(pdf);
      const auto* date = test::findReading(words, QStringLiteral("開獎日期:"), true);
      const auto* title = test::findReading(words, QStringLiteral("日對帳單"));
      ASSERT_TRUE(date && title);
      test::expectNameWhole(words, QStringLiteral("客戶:") + test::LongNames[i], *date, 12, title->xMin);
    }
  }
}

// The bitmaps of a 50-character name, saved alone and in a batch, hold it whole before the
// title 日對帳單 (4440 twips) and above the 開獎日期 line (480), clear of the logo.
TEST_P(DailyScreenTest, FiftyCharacterNamesSaveWholeInTheirRoom) {
  const QString& longest = test::LongNames.back();
  // Three pictures are compared: the longest name, a one-character name and a variant of the
  // longest made by otherEnd. The order matters, as expectNameInkInRoom receives them by position.
  const QStringList names{longest, QStringLiteral("甲"), test::otherEnd(longest)};
  for (int i = 0; i < names.size(); ++i) {
    addCustomer(QStringLiteral("N%1").arg(i), names[i]);
    bet(QStringLiteral("N%1").arg(i), names[i], GameKind::DaLeTou, 80, 0, 1);
  }
  auto& screen = open("N0");
  std::vector<int> rows;
  std::vector<QImage> alone;
  for (int i = 0; i < names.size(); ++i) {
    int row = 0;
    while (row < screen.ListView3->topLevelItemCount() &&
           screen.ListView3->topLevelItem(row)->text(0) != QStringLiteral("N%1").arg(i))
      ++row;
    ASSERT_LT(row, screen.ListView3->topLevelItemCount());
    rows.push_back(row);
    click(row);
    const QString path = dir.filePath(QStringLiteral("%1.BMP").arg(i));
    // The lambda refers to this iteration's path, so the save must happen before the iteration
    // ends. It is replaced on the next pass, and after the loop by the batch dialog, before any
    // further save.
    screen.saveDialog = [&](const QString&, const QString&) { return path; };
    QTest::mouseClick(screen.Command5, Qt::LeftButton);
    alone.emplace_back(path, "bmp");
  }
  test::saveScreenshot(alone[0], QStringLiteral("prn日對帳單-50.png"));
  // Fifteen twips make one pixel: the band is 1200 / 15 = 80 pixels high, and the room for the
  // name is 4440 / 15 = 296 wide and 480 / 15 = 32 high.
  const QRect band(0, 0, alone[0].width(), 1200 / 15);
  const QRect room(0, 0, 4440 / 15, 480 / 15);
  test::expectNameInkInRoom(alone[0], alone[1], alone[2], room, band);

  QTemporaryDir batchDir;
  screen.ListView3->clearSelection();
  for (int r : rows) screen.ListView3->topLevelItem(r)->setSelected(true);
  screen.saveDialog = [&](const QString& p, const QString&) { return batchDir.filePath(p); };
  QTest::mouseClick(screen.Command6, Qt::LeftButton);
  std::vector<QImage> inBatch;
  for (int i = 0; i < names.size(); ++i) {
    // The pattern is code and name followed by a wildcard, such as N1甲*, so the date part of the
    // file name is left open. Exactly one file must match each party.
    const QStringList files =
        QDir(batchDir.path()).entryList({QStringLiteral("N%1").arg(i) + names[i] + QLatin1Char('*')}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << i;
    inBatch.emplace_back(batchDir.filePath(files[0]), "bmp");
  }
  test::saveScreenshot(inBatch[0], QStringLiteral("prn日對帳單-50-batch.png"));
  test::expectNameInkInRoom(inBatch[0], inBatch[1], inBatch[2], room, band);
}

TEST_P(DailyScreenTest, MissingRateTableDrawsNothingAndBatchesNameTheParty) {
  set("C003", "台649_台三賠率表", 5);
  // C003 is drawn while loading, so its rate table number has to be changed before this call for
  // the refusal to appear at opening.
  auto& screen = open("C003");
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), "客戶資料裡面,台三賠率表未設定好");
  EXPECT_EQ(rec->lastCaption(), "訊息");
  EXPECT_FALSE(screen.hasStatement());
  EXPECT_FALSE(screen.ListView1[0]->isVisibleTo(screen.Picture1));
  EXPECT_FALSE(screen.VSFlexGrid2[4]->isVisibleTo(screen.Picture1));
  EXPECT_FALSE(screen.PrintPage().ok());
  EXPECT_FALSE(QFile::exists(dir.filePath("print.pdf")));

  // Rows 1 to 3 are C002, C003 and C004. The refused party in the middle does not stop the batch:
  // the other two still print, giving two pages, while the result is not ok and the message names
  // C003 alone.
  select({1, 2, 3});
  EXPECT_FALSE(screen.PrintBatch().ok());
  EXPECT_TRUE(rec->lastText().contains("C003 張三")) << rec->lastText().toStdString();
  EXPECT_FALSE(rec->lastText().contains("李四"));
  EXPECT_EQ(test::pdfPageCount(dir.filePath("print.pdf")), 2);
}

TEST_P(DailyScreenTest, CustomerLoginSeesOnlyItsOwnStatement) {
  // The login is set before open(), which passes it to the screen. Both ways to another party are
  // then tried, the report parameter C001 and a direct render of C004, and the screen stays on
  // C002.
  ctx.login.UserLevel = CustomerUserLevel;
  ctx.login.LoginCustomerCode = "C002";
  auto& screen = open("C001");
  EXPECT_EQ(screen.shown().customerCode, "C002");
  ASSERT_EQ(screen.ListView3->topLevelItemCount(), 1);
  screen.RenderDailyStatement("C004");
  EXPECT_EQ(screen.shown().customerCode, "C002");
}

TEST_P(DailyScreenTest, UnknownPartyOpensEmpty) {
  auto& screen = open("C404");
  EXPECT_EQ(screen.ListView3->topLevelItemCount(), 0);
  EXPECT_FALSE(screen.hasStatement());
  EXPECT_TRUE(rec->shown.empty());
  screen.Command2->click();  // 全部 still loads the list
  EXPECT_EQ(screen.ListView3->topLevelItemCount(), 5);
}

// The page has a place of its own for each game: with all four games, every option shown, a
// 50-character name and 8-digit figures in both amount profiles it still prints on one sheet,
// so no sheet of it goes without its party's name.
TEST_P(DailyScreenTest, TheFullestPagePrintsOnOneSheet) {
  const QString name = test::LongNames[2];
  addCustomer("N050", name);
  for (GameKind g : AllGames) bet("N050", name, g, 12345678.5, 87654321.5, 99999999);
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    // The formats are changed before each open(), so every pass gets a new screen built with them,
    // on the same database and bets.
    ctx.login.Formats = AmountFormats::forProfile(wide);
    auto& screen = open("N050");
    for (QCheckBox* c : {screen.Check1, screen.Check2, screen.Check3}) c->setChecked(true);
    ASSERT_EQ(screen.shown().sections.size(), 4u);
    screen.pdfPath = dir.filePath(QStringLiteral("fullest%1.pdf").arg(wide));
    ASSERT_TRUE(screen.PrintPage().ok());
    test::keepPdf(screen.pdfPath);
    EXPECT_EQ(test::pdfPageCount(screen.pdfPath), 1);
  }
}

TEST_P(DailyScreenTest, FourSectionPagePicture) {
  auto& screen = open("C001");
  screen.Check1->setChecked(true);
  screen.Check2->setChecked(true);
  screen.Check3->setChecked(true);
  // The options reach the grids only with the next click on the list, so the party is clicked
  // again after the boxes are set.
  click(0);
  ASSERT_EQ(screen.shown().sections.size(), 4u);
  QImage image(769, 1122, QImage::Format_RGB32);
  // A new QImage has undefined contents. The white fill matters twice: for the picture itself and
  // for the search below, which takes any pixel that is not white as a rule.
  image.fill(Qt::white);
  {
    // The page is drawn in twips, so the painter is scaled by 1/15 to pixels. The block ends the
    // painter before the image is saved and read.
    QPainter p(&image);
    p.scale(1.0 / 15, 1.0 / 15);
    screen.Picture1->render(p, widgets::ReportPage::Output::Save);
  }
  test::saveScreenshot(image, "prn日對帳單.png");
  // The figure agrees with the bets from SetUp: 800 less 300 leaves 500 for each game, and four
  // games make 2000.
  EXPECT_EQ(screen.VSFlexGrid2[4]->TextMatrix(1, 5), "2000收");
  // Each game's list ends inside the page with its right rule: the 反轉 column is whole.
  for (const auto* list : screen.ListView1) {
    const QRect r = list->geometry();
    const int y = r.top() + list->rowViewportPosition(2) + list->rowHeight(2) / 2;
    // Walks left from the right edge at mid-height of row 2, over four pixels at most. With the
    // edge at 700 it looks at 700 to 697; if all are white, x ends at 696 and the check fails.
    int x = r.right();
    while (x > r.right() - 4 && image.pixelColor(x, y) == Qt::white) --x;
    EXPECT_GT(x, r.right() - 4) << list->objectName().toStdString() << ": no rule at the list's right edge";
  }
}

// Runs every test above once for each profile that testProfiles() returns, so expected values must
// hold under all of them.
INSTANTIATE_TEST_SUITE_P(Profiles, DailyScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
