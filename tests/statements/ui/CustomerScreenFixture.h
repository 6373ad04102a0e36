#pragma once
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <type_traits>
#include <vector>

#include "../../widgets/PdfTools.h"
#include "app/AppContext.h"
#include "db/Query.h"
#include "statements/CustomerStatementFixture.h"
#include "statements/ui/PrintedNames.h"
#include "statements/ui/SummaryScreen.h"
#include "support/Screenshots.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak::test {

// A test of a screen that lists the customers of a draw: the fixture's database becomes the
// application's main database while screens are open, and goes back to the fixture to be
// dropped; prints and saves go into the test's own folder.
class CustomerListScreenTest : public CustomerStatementTest {
 protected:
  void TearDown() override {
    if (ctx.main) t->db = std::move(ctx.main);
  }
  // The screen opened for the customer on the game and period, with a message recorder attached
  // and printing into `pdfName`.
  template <class Screen>
  std::unique_ptr<Screen> openScreen(const QString& code, int gameIndex, const QString& period,
                                     const QString& pdfName) {
    if (!ctx.main) ctx.main = std::move(t->db);
    ReportParameters report;
    report.ReportGameIndex = gameIndex;
    report.ReportPeriod = period;
    report.ReportCustomerCode = code;
    std::unique_ptr<Screen> s;
    // The summaries keep the game they render as the current one; the period report does not.
    if constexpr (std::is_base_of_v<statements::ui::SummaryScreen, Screen>)
      s = std::make_unique<Screen>(*ctx.main, ctx.login, ctx.dataDir, ctx.CurrentGame, report);
    else
      s = std::make_unique<Screen>(*ctx.main, ctx.login, ctx.dataDir, report);
    rec = new widgets::MessageRecorder(s.get());
    s->pdfPath = dir.filePath(pdfName);
    return s;
  }
  template <class Screen>
  void select(Screen& s, const std::vector<int>& rows) {
    s.VSFlexGrid7->clearSelection();
    for (int r : rows)
      s.VSFlexGrid7->selectionModel()->select(s.VSFlexGrid7->model().index(r, 1),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  template <class Screen>
  void click(Screen& s, int row) {
    s.VSFlexGrid7->setCurrentIndex(s.VSFlexGrid7->model().index(row, 1));
    s.pickCustomer();
  }
  QString pdfPageText(const QString& pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished();
    // The embedded font maps some ideographs to their radicals: read them back unified.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  }
  // A batch takes no input: with rows 1 and 2 chosen and 0002's row gone meanwhile, the
  // batch shows no box; the closing list names it, and the other prints.
  template <class Screen>
  void expectBatchNamesTheCustomerGone(Screen& s) {
    select(s, {1, 2});
    rec->shown.clear();
    ASSERT_TRUE(db::execute(*ctx.main, QStringLiteral("DELETE FROM \"客戶資料\" WHERE \"編號\" = '0002'")));
    EXPECT_FALSE(s.BatchPrint().ok());
    EXPECT_EQ(test::pdfPageCount(s.pdfPath), 1);
    ASSERT_EQ(rec->shown.size(), 2u) << rec->lastText().toStdString();  // the PDF's name, then the list
    EXPECT_EQ(rec->shown[1].text.split('\n').mid(1), QStringList{QStringLiteral("乙:沒有資料!")})
        << rec->shown[1].text.toStdString();
    EXPECT_TRUE(s.isEnabled());
  }
  // The printed name label, whole however wrapped: each line before the logo box at logoX twips,
  // at 7 points at least (the 12-point label leftText the reference), under no other word. Page
  // twips to points come from two labels of the line below (texts starting with leftText at
  // leftX, rightText at rightX).
  void expectNameWhole(const QString& pdf, const QString& nameLabel, const QString& leftText, double leftX,
                       const QString& rightText, double rightX, double logoX) {
    test::keepPdf(pdf);
    const auto words = test::pdfWords(pdf);
    const test::PdfWord *left = nullptr, *right = nullptr;
    for (const auto& w : words) {
      if (w.text.startsWith(leftText)) left = &w;
      if (w.text.startsWith(rightText)) right = &w;
    }
    ASSERT_TRUE(left && right);
    const double perTwip = (right->xMin - left->xMin) / (rightX - leftX);
    test::expectNameWhole(words, nameLabel, *left, 12, left->xMin + (logoX - leftX) * perTwip);
  }
  // The bitmaps a batch (批次存圖) saves of the parties coded N..., in the order of names; each
  // file's name begins with its party's name, then after.
  template <class Screen>
  void batchBitmaps(Screen& s, const QStringList& names, const QString& after, std::vector<QImage>& out) {
    std::vector<int> rows;
    for (int r = 1; r < s.VSFlexGrid7->Rows(); ++r)
      if (s.VSFlexGrid7->TextMatrix(r, 1).startsWith(QLatin1Char('N'))) rows.push_back(r);
    ASSERT_EQ(rows.size(), size_t(names.size()));
    select(s, rows);
    QTemporaryDir batch;
    s.saveDialog = [&](const QString&) { return batch.filePath(QStringLiteral("x.BMP")); };
    QTest::mouseClick(s.Command6, Qt::LeftButton);
    for (const QString& name : names) {
      const QStringList files = QDir(batch.path()).entryList({name + after}, QDir::Files);
      ASSERT_EQ(files.size(), 1) << name.toStdString();
      out.emplace_back(batch.filePath(files[0]), "bmp");
    }
  }
  app::AppContext ctx;
  widgets::MessageRecorder* rec = nullptr;
  QTemporaryDir dir;
};

// The draw both summary screens open on: 甲 with one printed page, 乙 with two, 丙 in another
// draw only.
class SummaryDrawTest : public CustomerListScreenTest {
 protected:
  static inline const QString DLT = QStringLiteral("大樂透");
  static inline const QString Period = QStringLiteral("130507");

  void SetUp() override {
    CustomerListScreenTest::SetUp();
    if (IsSkipped()) return;
    ctx.login.Formats = {};
    addCustomer("0001", "甲/..", 1.5);  // a name that is no safe file name
    addCustomer("0002", "乙", 2);
    addCustomer("0003", "丙", 1);
    addDraw(QStringLiteral("130503"), QStringLiteral("113/05/03"));
    addDraw(Period, QStringLiteral("113/05/07"));
    addBetRow("0001", 4, 3, Period, QStringLiteral("二 5.5,1,"));  // one printed page
    for (int p = 1; p <= 22; ++p) addBetRow("0002", p, 1);         // two printed pages
    addBetRow("0003", 1, 2, QStringLiteral("130503"));             // another draw only
  }
  void addCustomer(const QString& code, const QString& name, double twoStarPrice) {
    CustomerStatementTest::addCustomer(code, name, QStringLiteral("客戶"), {{"群組", "A"}, {"二星B", twoStarPrice}});
  }
  void addDraw(const QString& period, const QString& date) {
    CustomerStatementTest::addDraw(DLT, period, {"01", "02", "03", "04", "05", "06", "07"}, date, QStringLiteral("二"));
  }
  // Every render starts clean: 甲's last page shows its balance brought forward; on 乙's first
  // page, not his last, 顯示前帳 and 顯示合計 show no settlement grid (none of 甲's figures),
  // on screen or on paper, and 乙's own last page shows none of 甲's. A customer not found
  // leaves no name or page label of the one before.
  template <class Screen>
  void expectNoOtherCustomersBalances(Screen& s) {
    s.Check[1]->click();
    s.Check[2]->click();
    ASSERT_TRUE(s.VSFlexGrid1[4]->isVisibleTo(s.Picture1));
    ASSERT_EQ(s.VSFlexGrid1[4]->TextMatrix(1, 1), QStringLiteral("收:500"));
    s.Check[1]->click();
    s.Check[2]->click();
    click(s, 2);  // 乙, page 1 of 2
    ASSERT_EQ(s.Label9->text(), QStringLiteral("頁:1/2"));
    s.Check[1]->click();
    s.Check[2]->click();
    for (int i : {4, 5}) EXPECT_FALSE(s.VSFlexGrid1[size_t(i)]->isVisibleTo(s.Picture1)) << i;
    ASSERT_TRUE(s.PrintPage().ok());
    EXPECT_EQ(test::pdfPageCount(s.pdfPath), 1);
    const QString printed = pdfPageText(s.pdfPath, 1);
    EXPECT_FALSE(printed.contains(QStringLiteral("500"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("前期未收"))) << printed.toStdString();
    s.VScroll1->setValue(-2);
    EXPECT_TRUE(s.VSFlexGrid1[4]->isVisibleTo(s.Picture1));
    EXPECT_FALSE(s.VSFlexGrid1[4]->TextMatrix(1, 1).contains(QStringLiteral("500")));

    click(s, 1);
    ASSERT_TRUE(db::execute(*ctx.main, QStringLiteral("DELETE FROM \"客戶資料\" WHERE \"編號\" = '0001'")));
    rec->shown.clear();
    s.Check[5]->click();  // renders for the list's current row, gone
    ASSERT_EQ(rec->lastText(), QStringLiteral("沒有資料!"));
    EXPECT_FALSE(s.Label5->text().contains(QStringLiteral("甲"))) << s.Label5->text().toStdString();
    EXPECT_FALSE(s.Label9->text().contains(QStringLiteral("1/1"))) << s.Label9->text().toStdString();
  }
  // Names of 13, 30 and 50 characters print whole left of the logo box, above the 期別 line,
  // on more lines and at 7 points at least; page twips to points from the labels 期別: (leftX)
  // and 開獎日期: (rightX), the logo at logoX.
  template <class Screen>
  void expectLongNamesPrintWhole(double leftX, double rightX, double logoX) {
    for (int i = 0; i < test::LongNames.size(); ++i) {
      addCustomer(QStringLiteral("N%1").arg(i), test::LongNames[i], 1);
      addBetRow(QStringLiteral("N%1").arg(i), 1, 1);
    }
    for (int i = 0; i < test::LongNames.size(); ++i) {
      SCOPED_TRACE(test::LongNames[i].size());
      auto s = openScreen<Screen>(QStringLiteral("N%1").arg(i), 2, Period, QStringLiteral("name%1.pdf").arg(i));
      const QString label = QStringLiteral("姓名:") + test::LongNames[i];
      ASSERT_EQ(s->Label5->text(), label);
      ASSERT_TRUE(s->PrintPage().ok());
      expectNameWhole(s->pdfPath, label, QStringLiteral("期別:"), leftX, QStringLiteral("開獎日期:"), rightX, logoX);
    }
  }
  // The bitmaps of a 50-character name, saved alone (存為圖檔) and in a batch (批次存圖): within
  // the band above the page's grid (gridTop twips), its ink lies left of the logo box (logoX)
  // and above the 期別 line (periodY), and its end is drawn.
  template <class Screen>
  void expectLongestNameSavesWhole(int logoX, int periodY, int gridTop, const QString& shotName) {
    const QString& longest = test::LongNames.back();
    const QStringList names{longest, QStringLiteral("甲"), test::otherEnd(longest)};
    for (int i = 0; i < names.size(); ++i) {
      addCustomer(QStringLiteral("N%1").arg(i), names[i], 1);
      addBetRow(QStringLiteral("N%1").arg(i), 1, 1);
    }
    std::vector<QImage> alone;
    for (int i = 0; i < names.size(); ++i) {
      auto s = openScreen<Screen>(QStringLiteral("N%1").arg(i), 2, Period, QStringLiteral("name%1.pdf").arg(i));
      s->show();
      ASSERT_EQ(s->Label5->text(), QStringLiteral("姓名:") + names[i]);
      const QString path = dir.filePath(QStringLiteral("%1.BMP").arg(i));
      s->saveDialog = [&](const QString&) { return path; };
      QTest::mouseClick(s->Command5, Qt::LeftButton);
      alone.emplace_back(path, "bmp");
    }
    const QRect band(0, 0, alone[0].width(), gridTop / 15);
    const QRect room(0, 0, logoX / 15, periodY / 15);
    test::saveScreenshot(alone[0], shotName + QStringLiteral(".png"));
    test::expectNameInkInRoom(alone[0], alone[1], alone[2], room, band);

    auto s = openScreen<Screen>(QStringLiteral("N0"), 2, Period, QStringLiteral("batch.pdf"));
    s->show();
    std::vector<QImage> inBatch;
    batchBitmaps(*s, names, QStringLiteral("_*"), inBatch);
    test::saveScreenshot(inBatch[0], shotName + QStringLiteral("-batch.png"));
    test::expectNameInkInRoom(inBatch[0], inBatch[1], inBatch[2], room, band);
  }
  void addBetRow(const QString& code, int page, double twoStar, const QString& period = Period,
                 const QString& note = {}) {
    addStatementBet(code, DLT, period,
                    {{"頁碼", page},
                     {"資料", "01,02,03"},
                     {"二星碰數", twoStar},
                     {"二星中獎", 1},
                     {"二星金額", 50},
                     {"備註", note}});
  }
};

}  // namespace tovak::test
