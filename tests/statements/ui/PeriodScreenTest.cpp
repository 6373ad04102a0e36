// The period combination report screen: opening, picks, the game switch, printing and
// saving singly and in batches, offscreen.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "../../widgets/PdfTools.h"
#include "statements/ui/CustomerScreenFixture.h"
#include "statements/ui/prn期間碰數.h"
#include "support/FailedReads.h"
#include "support/Screenshots.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"

namespace tovak::statements::ui {
namespace {

const QString DLT = QStringLiteral("大樂透");
const QString J539 = QStringLiteral("今彩539");

class PeriodScreenTest : public test::CustomerListScreenTest {
 protected:
  void SetUp() override {
    CustomerListScreenTest::SetUp();
    if (IsSkipped()) return;
    ctx.login.Formats = {};
    addCustomer("0001", "甲/..", "客戶", {{"二星B", 1.5}, {"群組", "AB"}});  // a name that is no safe file name
    addCustomer("0002", "乙", "客戶", {{"二星B", 2}, {"群組", "B"}});
    addCustomer("0003", "丙", "客戶", {{"二星A", 1}});
    for (int d = 1; d <= 10; ++d) addDraw(DLT, period(d), {"01", "02", "03", "04", "05", "06", "07"});
    addDraw(J539, "130502", {"01", "02", "03", "04", "05"});
    bet("0001", period(3), 3);
    bet("0001", period(5), 1);
    for (int d = 1; d <= 10; ++d) bet("0002", period(d), 1);  // ten draws: taller than a sheet
    addStatementBet("0003", J539, "130502", {{"二星碰數", 2}});
  }
  // 丁: no group, one bet in the sixth draw.
  void addUngrouped() {
    addCustomer("0004", "丁", "客戶", {{"二星B", 1}});
    bet("0004", period(6), 2);
  }
  static QStringList listed(const prn期間碰數& s) {
    QStringList codes;
    for (int r = 1; r < s.VSFlexGrid7->Rows(); ++r) codes << s.VSFlexGrid7->TextMatrix(r, 1);
    return codes;
  }
  static void pick(widgets::DataCombo* combo, const QString& text) {
    combo->setEditText(text);
    emit combo->textActivated(text);
  }
  static QString period(int d) { return QStringLiteral("1305%1").arg(d, 2, 10, QLatin1Char('0')); }
  void bet(const QString& code, const QString& p, double twoStar) {
    addStatementBet(code, DLT, p, {{"二星碰數", twoStar}, {"二星中獎", 1}, {"二星金額", 50}});
  }
  std::unique_ptr<prn期間碰數> open(const QString& code, int gameIndex = 2, const QString& p = "130503") {
    return openScreen<prn期間碰數>(code, gameIndex, p, QStringLiteral("period.pdf"));
  }
  void range(prn期間碰數& s, const QString& start, const QString& end) {
    s.DataCombo2->setEditText(start);
    s.DataCombo3->setEditText(end);
    s.LoadRangeCustomers();
  }
};

TEST_P(PeriodScreenTest, OpeningOn539ListsTheCallersPeriodAndDrawsTheParty) {
  auto s = open("0003", 0, "130502");
  EXPECT_EQ(s->windowTitle(), QStringLiteral("期間碰數查詢"));
  EXPECT_TRUE(s->Option1[0]->isChecked());
  EXPECT_EQ(s->DataCombo2->currentText(), "130502");
  EXPECT_EQ(s->DataCombo3->currentText(), "130502");
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(1, 1), "0003");
  EXPECT_EQ(s->renders(), 1);
  EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:丙"));
}

// Opened from the prize check for a party, the page shows that party's figures at once and
// 查詢(&3) shows them again: the party is the list's chosen row.
TEST_P(PeriodScreenTest, OpenedForAPartyShowsItsFigures) {
  struct Case {
    const char* code;
    int game;
    QString period;
    QString name;
    QString twoStar;  // the 下注 row's 二星
  };
  const Case cases[] = {
      {"0002", 2, period(10), QStringLiteral("乙"), "1"},
      {"0003", 0, "130502", QStringLiteral("丙"), "2"},
  };
  // 甲 is listed first in both draws, above the party the report is opened for.
  bet("0001", period(10), 4);
  addStatementBet("0001", J539, "130502", {{"二星碰數", 5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto s = open(c.code, c.game, c.period);
    s->show();
    auto figures = [&] {
      EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:") + c.name);
      ASSERT_GE(s->DrawGrid->Rows(), 4);
      EXPECT_EQ(s->DrawGrid->TextMatrix(1, 1), c.period);
      EXPECT_EQ(s->DrawGrid->TextMatrix(1, 3), c.twoStar);
      EXPECT_NE(s->AmountGrid->TextMatrix(1, 1), "");
    };
    figures();
    test::saveScreenshot(s->grab().toImage(),
                         QStringLiteral("period-opened-for-%1.png").arg(QString::fromUtf8(c.code)));
    ASSERT_EQ(listed(*s).size(), 2);
    EXPECT_EQ(s->VSFlexGrid7->TextMatrix(s->VSFlexGrid7->Row(), 1), c.code);
    QTest::mouseClick(s->Command7, Qt::LeftButton);
    figures();
    EXPECT_EQ(s->report().ReportCustomerCode, c.code);
    EXPECT_TRUE(rec->shown.empty());
  }
}

TEST_P(PeriodScreenTest, PicksRangesAndOptionsRedrawThePage) {
  auto s = open("0001");
  range(*s, period(1), period(5));
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 3);
  click(*s, 1);
  EXPECT_EQ(s->report().ReportCustomerCode, "0001");
  EXPECT_EQ(s->report().ReportCustomerName, QStringLiteral("甲/.."));
  EXPECT_EQ(s->Label10->text(), QStringLiteral("開始期別:") + period(1));
  ASSERT_EQ(s->DrawGrid->Rows(), 1 + 6 + 3);
  EXPECT_EQ(s->DrawGrid->TextMatrix(1, 1), period(3));
  EXPECT_EQ(s->DrawGrid->TextMatrix(4, 1), period(5));
  EXPECT_EQ(s->DrawGrid->TextMatrix(1, 3), "3");
  // The period shows as one cell over its trio; the doubled total label as one cell.
  EXPECT_EQ(s->DrawGrid->mergedRange(2, 1), (widgets::MergeBlock{1, 1, 3, 1}));
  EXPECT_EQ(s->DrawGrid->mergedRange(7, 2).colSpan, 2);
  // Stake (3 + 1) x 1.5, wins 2 x 50.
  EXPECT_EQ(s->AmountGrid->TextMatrix(1, 1), "6");
  EXPECT_EQ(s->AmountGrid->TextMatrix(1, 3), "100");
  EXPECT_EQ(s->AmountGrid->TextMatrix(1, 4), "-94");
  EXPECT_EQ(s->Picture1->sizeTwips().height(), 1260 * 2 + 4695);
  EXPECT_EQ(s->view->VScroll2()->maximum(), (1260 * 2 + 4695) / 15);
  // 顯示單價 renders with the unit-price row.
  s->Check1->click();
  ASSERT_EQ(s->DrawGrid->Rows(), 11);
  EXPECT_EQ(s->DrawGrid->TextMatrix(10, 3), "1.50");
  // 二星全車合併 hides 全車.
  s->Check4->click();
  EXPECT_TRUE(s->DrawGrid->isColumnHidden(6));
  // 顯示列印時間 shows the label without a render.
  const int renders = s->renders();
  s->Check5->click();
  EXPECT_TRUE(s->Label2->isVisibleTo(s->Picture1));
  EXPECT_EQ(s->renders(), renders);
  // Typing in a period box does not reload the list; Enter does.
  s->DataCombo2->setEditText(period(5));
  s->DataCombo3->setEditText(period(1));
  EXPECT_EQ(s->VSFlexGrid7->Rows(), 3);
  emit s->DataCombo3->lineEdit()->returnPressed();
  // A start after the end lists nobody.
  EXPECT_EQ(s->VSFlexGrid7->Rows(), 1);
  s->Command7->click();  // no row to take: the party chosen, over the range shown
  EXPECT_EQ(s->renders(), renders + 1);
  EXPECT_EQ(s->Label10->text(), QStringLiteral("開始期別:") + period(5));
  EXPECT_TRUE(rec->shown.empty());
}

TEST_P(PeriodScreenTest, AnUnknownCustomerLeavesNothingOfTheLastOne) {
  auto s = open("0001");
  range(*s, period(1), period(5));
  click(*s, 1);
  s->report().ReportCustomerCode = "9999";
  s->Check1->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("沒有資料!"));
  EXPECT_EQ(rec->lastCaption(), QStringLiteral("提示"));
  EXPECT_EQ(s->DrawGrid->Rows(), 1);
  EXPECT_EQ(s->Label5->text(), QStringLiteral("客戶:"));
  EXPECT_EQ(s->AmountGrid->TextMatrix(1, 1), "");
  EXPECT_EQ(s->Label10->text(), QStringLiteral("開始期別:") + period(1));
}

TEST_P(PeriodScreenTest, GameSwitchKeepsTheEndPeriod) {
  auto s = open("0001");
  range(*s, period(1), period(5));
  s->Option1[0]->click();
  EXPECT_EQ(s->report().ReportGameIndex, 0);
  EXPECT_EQ(s->report().ReportPeriod, "130502");
  EXPECT_EQ(s->DataCombo2->currentText(), "130502");
  EXPECT_EQ(s->DataCombo3->currentText(), period(5));
  EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:130502"));
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(1, 2), QStringLiteral("丙"));
  // The customer last chosen, for the new game: no 今彩539 bets, 特別號 天二 天三 hidden.
  EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:甲/.."));
  EXPECT_EQ(s->DrawGrid->TextMatrix(1, 1), "");
  for (int c : {7, 8, 9}) EXPECT_TRUE(s->DrawGrid->isColumnHidden(c)) << c;
}

// Each list event reloads the customers of the range and never renders.
TEST_P(PeriodScreenTest, ListEventsReloadTheCustomersOfTheRangeOnly) {
  struct Case {
    const char* what;
    std::function<void(prn期間碰數&)> act;
    QStringList codes;
    QString group;
  };
  const Case cases[] = {
      {"group picked", [](prn期間碰數& s) { pick(s.DataCombo1, "A"); }, {"0001"}, "A"},
      {"group and Enter",
       [](prn期間碰數& s) {
         s.DataCombo1->setEditText("A");
         emit s.DataCombo1->lineEdit()->returnPressed();
       },
       {"0001"},
       "A"},
      {"group inside a longer name", [](prn期間碰數& s) { pick(s.DataCombo1, "B"); }, {"0001", "0002"}, "B"},
      {"group box emptied: grouped customers only",
       [](prn期間碰數& s) { pick(s.DataCombo1, ""); },
       {"0001", "0002"},
       ""},
      {"全部 after a group",
       [](prn期間碰數& s) {
         pick(s.DataCombo1, "A");
         s.Command2->click();
       },
       {"0001", "0002", "0004"},
       QStringLiteral("全部")},
      {"start period picked",
       [](prn期間碰數& s) { pick(s.DataCombo2, period(6)); },
       {"0002", "0004"},
       QStringLiteral("全部")},
      {"end period picked", [](prn期間碰數& s) { pick(s.DataCombo3, period(2)); }, {"0002"}, QStringLiteral("全部")},
      {"start after end",
       [](prn期間碰數& s) {
         s.DataCombo2->setEditText(period(6));
         pick(s.DataCombo3, period(2));
       },
       {},
       QStringLiteral("全部")},
  };
  addUngrouped();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = open("0001");
    range(*s, period(1), period(10));
    ASSERT_EQ(listed(*s), (QStringList{"0001", "0002", "0004"}));
    const int renders = s->renders();
    c.act(*s);
    EXPECT_EQ(listed(*s), c.codes);
    EXPECT_EQ(s->DataCombo1->currentText(), c.group);
    EXPECT_EQ(s->renders(), renders);
    EXPECT_TRUE(rec->shown.empty());
  }
}

// The game switch: the new game's newest draw as start, the end kept, the customer last chosen
// rendered; the first listed name stands until a render finds its customer.
TEST_P(PeriodScreenTest, GameSwitchTable) {
  struct Case {
    const char* what;
    int game;
    QString code;
    QString period;  // ReportPeriod, the start text and Label7 after the switch
    QStringList codes;
    QString name;  // ReportCustomerName after the switch
    bool missing;  // the render reports 沒有資料!
  };
  const Case cases[] = {
      {"to 今彩539", 0, "0001", "130502", {"0003"}, QStringLiteral("甲/.."), false},
      {"to a game without draws: the period stays", 1, "0001", period(3), {}, QStringLiteral("甲/.."), false},
      {"to the same game: its newest draw after the end", 2, "0002", period(10), {}, QStringLiteral("乙"), false},
      {"an unknown customer: the first listed name", 0, "9999", "130502", {"0003"}, QStringLiteral("丙"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = open("0001");
    range(*s, period(1), period(5));
    s->report().ReportCustomerCode = c.code;
    const int renders = s->renders();
    s->Option1[size_t(c.game)]->click();
    EXPECT_EQ(s->report().ReportGameIndex, c.game);
    EXPECT_TRUE(s->Option1[size_t(c.game)]->isChecked());
    EXPECT_EQ(s->report().ReportPeriod, c.period);
    EXPECT_EQ(s->DataCombo2->currentText(), c.period);
    EXPECT_EQ(s->DataCombo3->currentText(), period(5));
    EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:") + c.period);
    EXPECT_EQ(listed(*s), c.codes);
    EXPECT_EQ(s->report().ReportCustomerName, c.name);
    EXPECT_EQ(s->renders(), renders + 1);
    EXPECT_EQ(rec->shown.size(), c.missing ? 1u : 0u);
    if (c.missing) {
      EXPECT_EQ(rec->lastText(), QStringLiteral("沒有資料!"));
    }
  }
}

// A batch print takes the selected rows in list order, one job, and ends on the last of them.
TEST_P(PeriodScreenTest, BatchPrintTable) {
  struct Case {
    const char* what;
    std::vector<int> rows;
    std::vector<int> sheets;  // per customer printed, in order: its first draw and its sheets
    QString shown;            // Label5 afterwards
  };
  // 甲's first draw is the third, 乙's the first (two sheets), 丁's the sixth.
  const Case cases[] = {
      {"nothing selected", {}, {}, QStringLiteral("客戶:")},
      {"three rows", {1, 2, 3}, {3, 1, 1, 2, 6, 1}, QStringLiteral("姓名:丁")},
      {"selected bottom up: still list order", {3, 1}, {3, 1, 6, 1}, QStringLiteral("姓名:丁")},
  };
  // The first draw in the table; the headings (開始期別:..., 期別:...) give theirs after a colon.
  const QRegularExpression firstDraw(QStringLiteral("(?<!:)1305\\d\\d"));
  addUngrouped();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = open("0001", 0, "130502");  // nothing rendered on opening
    s->Option1[2]->click();
    s->report().ReportCustomerCode = "9999";
    range(*s, period(1), period(10));
    s->Check1->click();  // clears the page: 沒有資料!
    rec->shown.clear();
    const int renders = s->renders();
    select(*s, c.rows);
    ASSERT_TRUE(s->BatchPrint().ok());
    EXPECT_EQ(s->renders(), renders + int(c.rows.size()));
    EXPECT_EQ(s->Label5->text(), c.shown);
    EXPECT_TRUE(s->isEnabled());
    if (c.sheets.empty()) {
      EXPECT_FALSE(QFile::exists(s->pdfPath));
      EXPECT_TRUE(rec->shown.empty());
      continue;
    }
    int sheet = 1;
    for (size_t i = 0; i < c.sheets.size(); i += 2) {
      const QString text = pdfPageText(s->pdfPath, sheet);
      EXPECT_EQ(firstDraw.match(text).captured(), period(c.sheets[i])) << sheet;
      sheet += c.sheets[i + 1];
    }
    EXPECT_EQ(test::pdfPageCount(s->pdfPath), sheet - 1);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->lastText().contains(s->pdfPath));
    QFile::remove(s->pdfPath);
  }
}

TEST_P(PeriodScreenTest, PrintsTallPagesOnFurtherSheetsAndBatchesInOneJob) {
  auto s = open("0001");
  range(*s, period(1), period(10));
  click(*s, 2);  // 乙: ten trios, 17295 twips
  EXPECT_EQ(s->Picture1->sizeTwips().height(), 17295);
  ASSERT_TRUE(s->PrintPage().ok());
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 2);
  // The totals grids go on to sheet 2 whole: under the combinations' last row the foot of
  // sheet 1 is blank paper, without even the top rule of the grid moved on.
  const auto words = test::pdfWords(s->pdfPath);
  const test::PdfWord* last = test::findWord(words, QStringLiteral("降中合計"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->sheet, 1);
  const QImage foot = test::pdfSheetImage(s->pdfPath, 1);
  ASSERT_FALSE(foot.isNull());
  int marks = 0;
  for (int y = int(last->yMax) + 10; y < foot.height(); ++y)
    for (int x = 0; x < foot.width(); ++x) marks += qGray(foot.pixel(x, y)) < 250;
  EXPECT_EQ(marks, 0) << "under " << last->yMax << " pt";

  select(*s, {1, 2});
  ASSERT_TRUE(s->BatchPrint().ok());
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 3);  // 甲 on one sheet, 乙 on two
  EXPECT_EQ(s->report().ReportCustomerName, QStringLiteral("乙"));
  EXPECT_TRUE(s->isEnabled());
  ASSERT_EQ(rec->shown.size(), 2u);  // each job names its file
  EXPECT_TRUE(rec->lastText().contains(s->pdfPath));
}

// A page of ten draws runs onto a second sheet: in both amount profiles that sheet says whose
// figures it holds, with the party's whole name (30 and 50 characters) and the range drawn.
TEST_P(PeriodScreenTest, EverySheetNamesItsParty) {
  const auto& cases = test::LongNamesInBothProfiles;
  for (size_t i = 0; i < cases.size(); ++i) {
    const QString code = QStringLiteral("L%1").arg(i);
    addCustomer(code, cases[i].name, "客戶", {{"二星B", 2}});
    for (int d = 1; d <= 10; ++d) bet(code, period(d), 1);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name.size());
    ctx.login.Formats = AmountFormats::forProfile(cases[i].wideDecimal);
    auto s = open(QStringLiteral("L%1").arg(i));
    range(*s, period(1), period(10));
    s->Check1->click();
    ASSERT_EQ(s->Label5->text(), QStringLiteral("姓名:") + cases[i].name);
    s->pdfPath = dir.filePath(QStringLiteral("sheets%1.pdf").arg(i));
    ASSERT_TRUE(s->PrintPage().ok());
    test::keepPdf(s->pdfPath);
    test::expectEverySheetReads(s->pdfPath,
                                {QStringLiteral("姓名:") + cases[i].name, QStringLiteral("開始期別:") + period(1),
                                 QStringLiteral("結束期別:") + period(10)});
  }
}

TEST_P(PeriodScreenTest, SavesAreNamedForTheCustomerShown) {
  auto s = open("0001");
  range(*s, period(1), period(10));
  click(*s, 1);
  s->Check1->click();
  // The list's current row moves to 乙; the page still shows 甲.
  s->VSFlexGrid7->setCurrentIndex(s->VSFlexGrid7->model().index(2, 1));
  QString offered;
  const QString path = dir.filePath(QStringLiteral("page.BMP"));
  s->saveDialog = [&](const QString& proposed) {
    offered = proposed;
    return path;
  };
  ASSERT_TRUE(s->SavePage().ok());
  EXPECT_EQ(offered, QStringLiteral("甲__@130501~130510_期間碰數查詢.BMP"));
  const QImage image(path, "BMP");
  EXPECT_EQ(image.size(), QSize(794, 481));  // 7215 twips: the whole page
  test::saveScreenshot(image, QStringLiteral("period-combinations-page.png"));
  test::saveScreenshot(s->grab().toImage(), QStringLiteral("period-combinations-screen.png"));
  s->saveDialog = [&](const QString&) { return QString(); };
  const auto before = QDir(dir.path()).entryList(QDir::Files).size();
  ASSERT_TRUE(s->SavePage().ok());  // cancelled: nothing
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), before);
  EXPECT_TRUE(rec->shown.empty());
  // A file that cannot be written is reported.
  s->saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("missing/page.BMP")); };
  EXPECT_FALSE(s->SavePage().ok());
  EXPECT_EQ(rec->shown.size(), 1u);
}

TEST_P(PeriodScreenTest, BatchSaveWritesOneSafeFilePerCustomer) {
  auto s = open("0001");
  range(*s, period(1), period(10));
  select(*s, {1, 2});
  s->saveDialog = [&](const QString&) { return QString(); };
  ASSERT_TRUE(s->BatchSave().ok());  // a cancel writes nothing
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(s->renders(), 1);

  const QString folder = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(folder));
  s->saveDialog = [&](const QString&) { return QDir(folder).filePath(QStringLiteral("typed.BMP")); };
  const Status saved = s->BatchSave();
  ASSERT_TRUE(saved.ok()) << saved.error().message.toStdString();
  QStringList files = QDir(folder).entryList(QDir::Files);
  files.sort();
  EXPECT_EQ(files, (QStringList{QStringLiteral("乙@130501~130510_期間碰數查詢.BMP"),
                                QStringLiteral("甲__@130501~130510_期間碰數查詢.BMP")}));
  EXPECT_EQ(QImage(QDir(folder).filePath(files[0]), "BMP").size(), QSize(794, 1153));
  EXPECT_EQ(QImage(QDir(folder).filePath(files[1]), "BMP").size(), QSize(794, 481));
  // An unwritable folder: a clear message, nothing written.
  s->saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("missing/x.BMP")); };
  EXPECT_FALSE(s->BatchSave().ok());
  EXPECT_EQ(rec->shown.size(), 1u);
}

TEST_P(PeriodScreenTest, BatchSaveNamesTheCustomerItCouldNotWrite) {
  auto s = open("0001");
  range(*s, period(1), period(10));
  select(*s, {1, 2});
  const QString folder = dir.filePath(QStringLiteral("out"));
  // 乙's file name is taken by a folder: 乙's bitmap cannot be written, 甲's can.
  ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(QStringLiteral("乙@130501~130510_期間碰數查詢.BMP"))));
  s->saveDialog = [&](const QString&) { return QDir(folder).filePath(QStringLiteral("typed.BMP")); };
  EXPECT_FALSE(s->BatchSave().ok());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("甲__@130501~130510_期間碰數查詢.BMP")});
  ASSERT_FALSE(rec->shown.empty());
  const QStringList lines = rec->lastText().split(QLatin1Char('\n'));
  EXPECT_EQ(lines.mid(1), QStringList{QStringLiteral("乙")}) << rec->lastText().toStdString();
  EXPECT_TRUE(s->isEnabled());
}

TEST_P(PeriodScreenTest, ACustomerLoginSeesItsOwnFiguresOnly) {
  ctx.login.UserLevel = CustomerUserLevel;
  ctx.login.LoginCustomerCode = QStringLiteral("0002");
  auto s = open("0001");  // the caller's code is not the login's
  range(*s, period(1), period(10));
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid7->TextMatrix(1, 1), "0002");
  s->Check1->click();
  EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:乙"));
  s->Command1->click();
  EXPECT_EQ(s->result(), QDialog::Rejected);
}

// Opened for a draw of another game than 539, both periods are that draw (not the game's
// newest), and the page shows the party's figures of it.
TEST_P(PeriodScreenTest, OpenedForAnOlderDrawShowsThatDraw) {
  auto s = open("0001", 2, period(3));
  EXPECT_EQ(s->report().ReportPeriod, period(3));
  EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:") + period(3));
  EXPECT_EQ(s->DataCombo2->currentText(), period(3));
  EXPECT_EQ(s->DataCombo3->currentText(), period(3));
  EXPECT_EQ(s->Label10->text(), QStringLiteral("開始期別:") + period(3));
  ASSERT_GE(s->DrawGrid->Rows(), 4);
  EXPECT_EQ(s->DrawGrid->TextMatrix(1, 1), period(3));
  EXPECT_EQ(s->DrawGrid->TextMatrix(1, 3), "3");
}

// After a new range is picked, 查詢(&3) draws the range shown for the party chosen, whose
// row the refilled list keeps; before a row is chosen it draws the party opened for.
TEST_P(PeriodScreenTest, QueryAfterANewRangeDrawsTheRangeShown) {
  struct Case {
    const char* how;
    std::function<void(prn期間碰數&)> query;
  };
  const Case cases[] = {
      {"the party's row", [](prn期間碰數& s) { QTest::mouseClick(s.Command7, Qt::LeftButton); }},
      {"no row chosen",
       [](prn期間碰數& s) {
         s.VSFlexGrid7->setCurrentIndex({});
         QTest::mouseClick(s.Command7, Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto s = open("0001", 2, period(3));
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    pick(s->DataCombo2, period(1));
    pick(s->DataCombo3, period(5));
    ASSERT_EQ(s->VSFlexGrid7->TextMatrix(s->VSFlexGrid7->currentIndex().row(), 1), "0001");
    c.query(*s);
    EXPECT_EQ(s->Label10->text(), QStringLiteral("開始期別:") + period(1));
    EXPECT_EQ(s->Label3->text(), QStringLiteral("結束期別:") + period(5));
    ASSERT_EQ(s->DrawGrid->Rows(), 1 + 6 + 3);
    EXPECT_EQ(s->DrawGrid->TextMatrix(4, 1), period(5));
    EXPECT_EQ(s->Label5->text(), QStringLiteral("姓名:甲/.."));
    EXPECT_TRUE(rec->shown.empty());
  }
}

// The period line names the draws the page is drawn for: a page drawn for one later draw
// only says so on screen and on paper, never the period the screen was opened on.
TEST_P(PeriodScreenTest, ThePeriodLineNamesTheRangeDrawn) {
  auto s = open("0001", 2, period(3));
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
  ASSERT_EQ(s->Label7->text(), QStringLiteral("期別:") + period(3));
  pick(s->DataCombo2, period(5));
  pick(s->DataCombo3, period(5));
  QTest::mouseClick(s->Command7, Qt::LeftButton);
  ASSERT_EQ(s->DrawGrid->TextMatrix(1, 1), period(5));
  EXPECT_EQ(s->Label7->text(), QStringLiteral("期別:") + period(5));
  ASSERT_TRUE(s->PrintPage().ok());
  const QString printed = pdfPageText(s->pdfPath, 1);
  EXPECT_TRUE(printed.contains(QStringLiteral("期別:") + period(5))) << printed.toStdString();
  EXPECT_FALSE(printed.contains(period(3))) << printed.toStdString();
}

// A read that fails is told in words, without the database's own text, and the page, its
// labels and both period lists stay: the draws unreadable at a game switch, the bets at
// 查詢(&3) after a new range is picked or at a period typed with Enter.
TEST_P(PeriodScreenTest, AFailedReadIsToldAndWhatWasShownStays) {
  struct Case {
    const char* table;
    std::function<void(prn期間碰數&)> act;
  };
  const Case cases[] = {
      {"開獎號碼",
       [](prn期間碰數& s) {  // On its round mark: the button is wider than its caption.
         QTest::mouseClick(s.Option1[0], Qt::LeftButton, {}, QPoint(6, s.Option1[0]->height() / 2));
       }},
      {"下注資料", [](prn期間碰數& s) { QTest::mouseClick(s.Command7, Qt::LeftButton); }},
      {"下注資料",
       [](prn期間碰數& s) {  // an end period typed with Enter: the customer list, told once
         s.DataCombo3->lineEdit()->selectAll();
         QTest::keyClicks(s.DataCombo3->lineEdit(), period(6));
         QTest::keyClick(s.DataCombo3->lineEdit(), Qt::Key_Return);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::number(&c - cases).toStdString() + c.table);
    auto s = open("0001", 2, period(3));
    s->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    ASSERT_TRUE(rec->shown.empty());
    const QStringList labels{s->Label5->text(), s->Label7->text(), s->Label10->text(), s->Label3->text()};
    const int rows = s->DrawGrid->Rows();
    ASSERT_GT(rows, 1);
    const QString drawn = s->DrawGrid->TextMatrix(1, 1);
    const int periods = s->DataCombo2->count();
    ASSERT_EQ(periods, 10);
    pick(s->DataCombo2, period(1));
    pick(s->DataCombo3, period(5));
    test::expectFailedReadTold(*ctx.main, QString::fromUtf8(c.table), *rec, [&] { c.act(*s); });
    EXPECT_TRUE(s->Option1[2]->isChecked());
    EXPECT_EQ(s->DataCombo2->count(), periods);
    EXPECT_EQ(s->DataCombo3->count(), periods);
    EXPECT_EQ((QStringList{s->Label5->text(), s->Label7->text(), s->Label10->text(), s->Label3->text()}), labels);
    EXPECT_EQ(s->DrawGrid->Rows(), rows);
    EXPECT_EQ(s->DrawGrid->TextMatrix(1, 1), drawn);
    s.reset();
  }
}

// A batch takes no input: a customer gone meanwhile is named at the batch's end.
TEST_P(PeriodScreenTest, BatchNamesACustomerGoneMeanwhile) {
  auto s = open("0001");
  range(*s, period(1), period(10));
  expectBatchNamesTheCustomerGone(*s);
}

// Names up to the 50 characters 姓名 holds print whole left of the logo box (2040 twips),
// above the 期別 line, on more lines and at 7 points at least.
TEST_P(PeriodScreenTest, NamesUpToFiftyCharactersPrintWhole) {
  for (int i = 0; i < test::LongNames.size(); ++i) {
    const QString code = QStringLiteral("N%1").arg(i);
    addCustomer(code, test::LongNames[i], "客戶", {{"二星B", 1}});
    bet(code, period(6), 2);
  }
  for (int i = 0; i < test::LongNames.size(); ++i) {
    SCOPED_TRACE(test::LongNames[i].size());
    const QString code = QStringLiteral("N%1").arg(i);
    auto s = open(code);
    range(*s, period(1), period(10));
    s->Check1->click();
    ASSERT_EQ(s->Label5->text(), QStringLiteral("姓名:") + test::LongNames[i]);
    s->pdfPath = dir.filePath(QStringLiteral("name%1.pdf").arg(i));
    ASSERT_TRUE(s->PrintPage().ok());
    expectNameWhole(s->pdfPath, QStringLiteral("姓名:") + test::LongNames[i], QStringLiteral("期別:"), 120,
                    QStringLiteral("結束期別:"), 3960, 2040);
  }
}

// Saved as bitmaps, alone and in a batch, a 50-character name stays left of the logo box
// (2040 twips) and above the 期別 line (960), over the draw grid, its end drawn.
TEST_P(PeriodScreenTest, FiftyCharacterNamesSaveWholeInTheirRoom) {
  const QString& longest = test::LongNames.back();
  const QStringList names{longest, QStringLiteral("甲"), test::otherEnd(longest)};
  for (int i = 0; i < names.size(); ++i) {
    addCustomer(QStringLiteral("N%1").arg(i), names[i], "客戶", {{"二星B", 1}});
    bet(QStringLiteral("N%1").arg(i), period(6), 2);
  }
  std::vector<QImage> alone;
  for (int i = 0; i < names.size(); ++i) {
    auto s = open(QStringLiteral("N%1").arg(i));
    range(*s, period(1), period(10));
    s->Check1->click();
    ASSERT_EQ(s->Label5->text(), QStringLiteral("姓名:") + names[i]);
    const QString path = dir.filePath(QStringLiteral("%1.BMP").arg(i));
    s->saveDialog = [&](const QString&) { return path; };
    QTest::mouseClick(s->Command5, Qt::LeftButton);
    alone.emplace_back(path, "bmp");
  }
  const QRect band(0, 0, alone[0].width(), PeriodGridTop / 15);
  const QRect room(0, 0, 2040 / 15, 960 / 15);
  test::saveScreenshot(alone[0], QStringLiteral("prn期間碰數-50.png"));
  test::expectNameInkInRoom(alone[0], alone[1], alone[2], room, band);

  auto s = open(QStringLiteral("N0"));
  range(*s, period(1), period(10));
  s->Check1->click();
  std::vector<QImage> inBatch;
  batchBitmaps(*s, names, QStringLiteral("@*"), inBatch);
  test::saveScreenshot(inBatch[0], QStringLiteral("prn期間碰數-50-batch.png"));
  test::expectNameInkInRoom(inBatch[0], inBatch[1], inBatch[2], room, band);
}

INSTANTIATE_TEST_SUITE_P(Profiles, PeriodScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
