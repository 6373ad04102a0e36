// The landscape summary screen: opening, page box, batches and their files, offscreen.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "../../widgets/PdfTools.h"
#include "statements/ui/CustomerScreenFixture.h"
#include "statements/ui/prn對帳彙總.h"
#include "statements/ui/prn對帳彙總h.h"
#include "support/Screenshots.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {
namespace {
using widgets::FlexGrid;
// The landscape page places its labels in its own units, this many to the twip across.
constexpr double Across = 0.9624665;

class LandscapeScreenTest : public test::SummaryDrawTest {
 protected:
  std::unique_ptr<prn對帳彙總> open(const QString& code, int gameIndex = 2) {
    return openScreen<prn對帳彙總>(code, gameIndex, Period, QStringLiteral("landscape.pdf"));
  }
  // 0002's bet page with the same large figures in every kind, opened on its first page with
  // 帳款調整 notes, and its table.
  std::unique_ptr<prn對帳彙總> openWithFigures(double counts, double wins) {
    QVariantMap bet{{"頁碼", 1}, {"資料", "01,02,03"}};
    for (const char* kind : {"二星", "三星", "四星", "全車", "特別號", "天二", "天三", "台號", "台三", "反轉"}) {
      bet[QString::fromUtf8(kind) + QStringLiteral("碰數")] = counts;
      bet[QString::fromUtf8(kind) + QStringLiteral("中獎")] = wins;
    }
    addStatementBet(QStringLiteral("0002"), DLT, Period, bet);
    auto s = open(QStringLiteral("0002"));
    for (auto* box : s->Text6) box->setText(QStringLiteral("12.34"));
    s->Text1->setText(QStringLiteral("2"));
    s->Text1->setText(QStringLiteral("1"));
    return s;
  }
};

TEST_P(LandscapeScreenTest, OpeningShowsTheCallersCustomerWithRows) {
  auto s = open(QStringLiteral("0002"));
  EXPECT_EQ(s->windowTitle(), QStringLiteral("對帳彙總"));
  EXPECT_TRUE(s->Option1[2]->isChecked());
  ASSERT_EQ(s->VSFlexGrid7->Rows(), 3);
  EXPECT_EQ(s->Label11->text(), QStringLiteral("總頁數:2"));
  EXPECT_EQ(s->Label9->text(), QStringLiteral("頁:1/2"));
  EXPECT_EQ(s->Label12->text(), QStringLiteral(" 1- 21"));
  FlexGrid* table = s->VSFlexGrid1[0];
  ASSERT_EQ(table->Rows(), 2 + 21 + 1);
  EXPECT_EQ(table->TextMatrix(2, 0), QStringLiteral("01"));
  EXPECT_EQ(table->TextMatrix(2, 3), QStringLiteral("1"));  // 二星 支數
  EXPECT_EQ(table->TextMatrix(23, 0), QStringLiteral("支數"));
  EXPECT_EQ(table->TextMatrix(23, 3), QStringLiteral("21"));
  EXPECT_EQ(table->mergedRange(0, 3), (widgets::MergeBlock{0, 3, 1, 2}));  // 二星 over its pair
  EXPECT_EQ(table->mergedRange(1, 0), (widgets::MergeBlock{0, 0, 2, 1}));  // 頁碼 over both rows
  EXPECT_FALSE(table->isColumnHidden(9));                                  // 大樂透 shows 特別號
  EXPECT_FALSE(s->VSFlexGrid1[2]->isVisibleTo(s->Picture1));               // not the last page
  EXPECT_EQ(s->report().ReportCustomerName, QStringLiteral("乙"));
  EXPECT_TRUE(rec->shown.empty());
}

TEST_P(LandscapeScreenTest, PageBoxSpinnerAndBadInput) {
  auto s = open(QStringLiteral("0002"));
  s->VScroll1->setValue(-2);  // the spinner writes the page box, which renders
  EXPECT_EQ(s->Text1->text(), QStringLiteral("2"));
  EXPECT_EQ(s->Label12->text(), QStringLiteral(" 22- 22"));
  EXPECT_TRUE(s->VSFlexGrid1[2]->isVisibleTo(s->Picture1));  // the last page settles
  struct Case {
    QString text, rangeLabel;
    int rows;
    bool settled;
  };
  const std::vector<Case> cases = {
      {"abc", " 0- 0", 3, false}, {"2.5", " 22- 22", 4, true}, {"60", " 0- 0", 3, true}, {"", " 0- 0", 3, false}};
  for (const Case& c : cases) {
    s->Text1->setText(c.text);
    EXPECT_EQ(s->Label12->text(), c.rangeLabel) << c.text.toStdString();
    EXPECT_EQ(s->VSFlexGrid1[0]->Rows(), c.rows) << c.text.toStdString();
    EXPECT_EQ(s->VSFlexGrid1[2]->isVisibleTo(s->Picture1), c.settled) << c.text.toStdString();
  }
  s->Text6[0]->setText(QStringLiteral("50abc"));  // 二星 at 50
  s->Text1->setText(QStringLiteral("1"));
  EXPECT_EQ(s->VSFlexGrid1[0]->TextMatrix(2, 3), QStringLiteral("0.5"));
  s->report().ReportCustomerCode = QStringLiteral("9999");
  s->Check[5]->click();  // renders for the list's current row, none here
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("沒有資料!"));
  EXPECT_EQ(rec->shown.back().caption, QStringLiteral("提示"));
  EXPECT_EQ(s->VSFlexGrid1[0]->Rows(), 2);
}

// Percentages other than 100 give four-decimal figures; the table then still fits the
// page across (16215 twips), on paper and in the bitmap, at no less than 6 points.
TEST_P(LandscapeScreenTest, FourDecimalFiguresFitThePageAcross) {
  // A bet page with large figures in every kind.
  auto s = openWithFigures(98765, 87654);
  FlexGrid* table = s->VSFlexGrid1[0];
  ASSERT_TRUE(table->TextMatrix(2, 3).contains(QLatin1Char('.'))) << table->TextMatrix(2, 3).toStdString();
  int lastCol = 0, across = 0;
  for (int c = 0; c < table->Cols(); ++c)
    if (!table->isColumnHidden(c)) {
      lastCol = c;
      across += table->columnWidth(c);
    }
  EXPECT_LE((table->x() + across) * widgets::TwipsPerPixel, 16215);
  const QFontInfo font(table->font());
  EXPECT_GE(font.pointSizeF(), 6 - 0.01);
  // No figure is cut by its column.
  const QFontMetrics metrics(table->font());
  for (int r = table->FixedRows(); r < table->Rows(); ++r)
    for (int c = 1; c < table->Cols(); ++c)
      if (!table->isColumnHidden(c)) {
        EXPECT_LE(metrics.horizontalAdvance(table->TextMatrix(r, c)) + 4, table->columnWidth(c))
            << table->TextMatrix(r, c).toStdString();
      }

  ASSERT_TRUE(s->PrintPage().ok());
  const auto words = test::pdfWords(s->pdfPath);
  ASSERT_FALSE(words.empty());
  // The totals row's last figure stands on the sheet inside the page's width.
  QString lastTotal;
  for (int r = table->Rows() - 1; r >= 0 && lastTotal.isEmpty(); --r) lastTotal = table->TextMatrix(r, lastCol);
  ASSERT_FALSE(lastTotal.isEmpty());
  bool found = false;
  for (const auto& w : words) {
    EXPECT_LE(w.xMax, 16215 / 20.0) << w.text.toStdString();
    found = found || w.text == lastTotal;
  }
  EXPECT_TRUE(found) << lastTotal.toStdString();
  const QString path = dir.filePath(QStringLiteral("wide.BMP"));
  ASSERT_TRUE(widgets::writePageBitmap(*s->Picture1, path).ok());
  test::saveScreenshot(QImage(path, "BMP"), QStringLiteral("summary-landscape-four-decimals.png"));
}

// Figures too long for the page even at the smallest font (6 points): the columns narrow so
// that the table still ends inside the page's width.
TEST_P(LandscapeScreenTest, FiguresTooLongAtTheSmallestFontNarrowTheColumns) {
  auto s = openWithFigures(987654321987.0, 876543219876.0);
  FlexGrid* table = s->VSFlexGrid1[0];
  EXPECT_LE(QFontInfo(table->font()).pointSizeF(), 6 + 0.01);  // the font is at its floor
  int across = 0;
  for (int c = 0; c < table->Cols(); ++c)
    if (!table->isColumnHidden(c)) across += table->columnWidth(c);
  EXPECT_LE((table->x() + across) * widgets::TwipsPerPixel, 16215);
}

// Its rows keep one height: the fullest printed pages (21 bet pages of one bet, then the last
// one with its totals, 前帳, 合計 and 帳款調整), under a 50-character name, in both amount
// profiles, each print on one sheet, so no sheet of it goes without its party's name.
TEST_P(LandscapeScreenTest, TheFullestPagesPrintOnOneSheetEach) {
  addCustomer(QStringLiteral("N050"), test::LongNames[2], 2);
  for (int p = 1; p <= 41; ++p) addBetRow(QStringLiteral("N050"), p, 99999999);
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    ctx.login.Formats = AmountFormats::forProfile(wide);
    auto s = open(QStringLiteral("N050"));
    s->Check[1]->click();
    s->Check[2]->click();
    for (auto* box : s->Text6) box->setText(QStringLiteral("12.34"));
    ASSERT_EQ(s->Label11->text(), QStringLiteral("總頁數:2"));
    select(*s, {s->VSFlexGrid7->Rows() - 1});
    s->pdfPath = dir.filePath(QStringLiteral("fullest%1.pdf").arg(wide));
    ASSERT_TRUE(s->BatchPrint().ok());
    test::keepPdf(s->pdfPath);
    EXPECT_EQ(test::pdfPageCount(s->pdfPath), 2);
  }
}

TEST_P(LandscapeScreenTest, BatchPrintIsOneLandscapeJob) {
  auto s = open(QStringLiteral("0001"));
  select(*s, {1, 2});
  ASSERT_TRUE(s->BatchPrint().ok());
  const QString pdf = s->pdfPath;
  ASSERT_EQ(test::pdfPageCount(pdf), 3);
  EXPECT_NEAR(test::pdfPageSize(pdf).height(), 595, 1);  // A4 across
  const QString first = pdfPageText(pdf, 1), third = pdfPageText(pdf, 3);
  EXPECT_TRUE(first.contains(QStringLiteral("04"))) << first.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("今日應收")));
  EXPECT_TRUE(third.contains(QStringLiteral("22")));
  ASSERT_EQ(rec->shown.size(), 1u);  // the file is named
  EXPECT_TRUE(rec->lastText().contains(pdf));
  EXPECT_TRUE(s->isEnabled());
}

TEST_P(LandscapeScreenTest, BatchSaveWritesOneSafeFilePerPrintedPage) {
  auto s = open(QStringLiteral("0001"));
  s->VSFlexGrid7->setCurrentIndex(s->VSFlexGrid7->model().index(1, 1));
  select(*s, {1, 2});
  s->saveDialog = [&](const QString&) { return QString(); };
  ASSERT_TRUE(s->BatchSave().ok());  // a cancel writes nothing
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

  const QString folder = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(folder));
  s->saveDialog = [&](const QString&) { return QDir(folder).filePath(QStringLiteral("typed.BMP")); };
  ASSERT_TRUE(s->BatchSave().ok());
  QStringList files = QDir(folder).entryList(QDir::Files);
  files.sort();
  EXPECT_EQ(files, (QStringList{QStringLiteral("乙_130507@1_彙總-橫.BMP"), QStringLiteral("乙_130507@2_彙總-橫.BMP"),
                                QStringLiteral("甲___130507@1_彙總-橫.BMP")}));
  for (const QString& f : files)
    EXPECT_EQ(QImage(QDir(folder).filePath(f), "BMP").size(), QSize(1081, 790)) << f.toStdString();

  // The single save names the customer shown; its last page for a person to look at.
  click(*s, 2);
  s->Check[1]->click();
  s->Check[2]->click();
  s->Check[6]->click();
  s->VScroll1->setValue(-2);
  QString offered;
  const QString path = dir.filePath(QStringLiteral("page.BMP"));
  s->saveDialog = [&](const QString& proposed) {
    offered = proposed;
    return path;
  };
  ASSERT_TRUE(s->SavePage().ok());
  EXPECT_EQ(offered, QStringLiteral("大樂透_乙_130507@2_彙總-橫.BMP"));
  EXPECT_TRUE(s->Label15->isVisibleTo(s->Picture1));
  test::saveScreenshot(QImage(path, "BMP"), QStringLiteral("summary-landscape-last-page.png"));
}

// A batch takes no input: a customer gone meanwhile is named at the batch's end.
TEST_P(LandscapeScreenTest, BatchNamesACustomerGoneMeanwhile) {
  auto s = open(QStringLiteral("0001"));
  expectBatchNamesTheCustomerGone(*s);
}

// Every render starts clean: no balance or name of another customer shows.
TEST_P(LandscapeScreenTest, AnotherCustomersBalancesNeverShow) {
  addPosting({DLT, "0001", "甲/..", "113/05/07", 0, 0, 0, 0, 500, 500, "113/05/07", "二", Period});
  auto s = open(QStringLiteral("0001"));
  expectNoOtherCustomersBalances(*s);
}

// Names up to the 50 characters 姓名 holds print whole left of the opaque logo box, above the
// 期別 line, on more lines and at 7 points at least.
TEST_P(LandscapeScreenTest, NamesUpToFiftyCharactersPrintWhole) {
  expectLongNamesPrintWhole<prn對帳彙總>(120 / Across, 4500 / Across, 3000 / Across);
}

// Saved as bitmaps, alone and in a batch, a 50-character name stays left of the logo (3000
// units across) and above 期別 (1200 units down), over the table (1800 units down).
TEST_P(LandscapeScreenTest, FiftyCharacterNamesSaveWholeInTheirRoom) {
  constexpr double Down = 1.416456;
  expectLongestNameSavesWhole<prn對帳彙總>(int(3000 / Across), int(1200 / Down), int(1800 / Down),
                                           QStringLiteral("prn對帳彙總-50"));
}

// The landscape and the portrait summary of one page are two files: saved into one folder, page
// by page or in a batch, neither overwrites the other; the portrait keeps the plain name.
TEST_P(LandscapeScreenTest, FileNamesStayApartFromThePortraitSummarys) {
  const QString folder = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(folder));
  QStringList offered;
  const auto saveBoth = [&](auto& screen) {
    screen.saveDialog = [&](const QString& p) {
      offered << p;
      return QDir(folder).filePath(p);
    };
    ASSERT_TRUE(screen.SavePage().ok());
    select(screen, {1});
    ASSERT_TRUE(screen.BatchSave().ok());
  };
  {
    auto s = open(QStringLiteral("0001"));
    saveBoth(*s);
  }
  {
    auto s = openScreen<prn對帳彙總h>(QStringLiteral("0001"), 2, Period, QStringLiteral("portrait.pdf"));
    saveBoth(*s);
  }
  ASSERT_EQ(offered.size(), 4);
  EXPECT_EQ(offered[2], QStringLiteral("大樂透_甲___130507@1_彙總.BMP"));
  EXPECT_NE(offered[0], offered[2]);
  EXPECT_NE(offered[1], offered[3]);
  // Two pages each for the single save and the batch, one name each.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4)
      << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Profiles, LandscapeScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
