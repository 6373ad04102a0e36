// The landscape summary screen: opening, page box, batches and their files, offscreen.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../widgets/PdfTools.h"
#include "statements/CustomerStatementFixture.h"
#include "statements/ui/prn對帳彙總.h"
#include "support/Screenshots.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"

namespace tovak::statements::ui {
namespace {
using widgets::FlexGrid;

const QString DLT = QStringLiteral("大樂透");
const QString Period = QStringLiteral("130507");

class LandscapeScreenTest : public test::CustomerStatementTest {
 protected:
  void SetUp() override {
    CustomerStatementTest::SetUp();
    if (IsSkipped()) return;
    ctx.login.Formats = {};
    addCustomer("0001", "甲/..", 1.5);  // a name that is no safe file name
    addCustomer("0002", "乙", 2);
    addCustomer("0003", "丙", 1);
    addDraw(QStringLiteral("130503"), QStringLiteral("113/05/03"));
    addDraw(Period, QStringLiteral("113/05/07"));
    addBetRow("0001", 4, 3, Period, QStringLiteral("二 5.5,1,"));  // one printed page
    for (int p = 1; p <= 22; ++p) addBetRow("0002", p, 1);  // two printed pages
    addBetRow("0003", 1, 2, QStringLiteral("130503"));      // another draw only
  }
  void TearDown() override {
    if (ctx.main) t->db = std::move(ctx.main);
  }
  void addCustomer(const QString& code, const QString& name, double twoStarPrice) {
    CustomerStatementTest::addCustomer(code, name, QStringLiteral("客戶"),
                                       {{"群組", "A"}, {"二星B", twoStarPrice}});
  }
  void addDraw(const QString& period, const QString& date) {
    CustomerStatementTest::addDraw(DLT, period, {"01", "02", "03", "04", "05", "06", "07"}, date,
                                   QStringLiteral("二"));
  }
  void addBetRow(const QString& code, int page, double twoStar, const QString& period = Period,
                 const QString& note = {}) {
    addStatementBet(code, DLT, period,
                    {{"頁碼", page}, {"資料", "01,02,03"}, {"二星碰數", twoStar}, {"二星中獎", 1},
                     {"二星金額", 50}, {"備註", note}});
  }
  std::unique_ptr<prn對帳彙總> open(const QString& code, int gameIndex = 2) {
    if (!ctx.main) ctx.main = std::move(t->db);
    ctx.report.ReportGameIndex = gameIndex;
    ctx.report.ReportPeriod = Period;
    ctx.report.ReportCustomerCode = code;
    auto s = std::make_unique<prn對帳彙總>(ctx);
    rec = new widgets::MessageRecorder(s.get());
    s->pdfPath = dir.filePath(QStringLiteral("landscape.pdf"));
    return s;
  }
  void select(prn對帳彙總& s, const std::vector<int>& rows) {
    s.VSFlexGrid7->clearSelection();
    for (int r : rows)
      s.VSFlexGrid7->selectionModel()->select(s.VSFlexGrid7->model().index(r, 1),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  void click(prn對帳彙總& s, int row) {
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
  app::AppContext ctx;
  widgets::MessageRecorder* rec = nullptr;
  QTemporaryDir dir;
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
  EXPECT_FALSE(table->isColumnHidden(9));  // 大樂透 shows 特別號
  EXPECT_FALSE(s->VSFlexGrid1[2]->isVisibleTo(s->Picture1));  // not the last page
  EXPECT_EQ(ctx.report.ReportCustomerName, QStringLiteral("乙"));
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
  const std::vector<Case> cases = {{"abc", " 0- 0", 3, false},
                                   {"2.5", " 22- 22", 4, true},
                                   {"60", " 0- 0", 3, true},
                                   {"", " 0- 0", 3, false}};
  for (const Case& c : cases) {
    s->Text1->setText(c.text);
    EXPECT_EQ(s->Label12->text(), c.rangeLabel) << c.text.toStdString();
    EXPECT_EQ(s->VSFlexGrid1[0]->Rows(), c.rows) << c.text.toStdString();
    EXPECT_EQ(s->VSFlexGrid1[2]->isVisibleTo(s->Picture1), c.settled) << c.text.toStdString();
  }
  s->Text6[0]->setText(QStringLiteral("50abc"));  // 二星 at 50
  s->Text1->setText(QStringLiteral("1"));
  EXPECT_EQ(s->VSFlexGrid1[0]->TextMatrix(2, 3), QStringLiteral("0.5"));
  ctx.report.ReportCustomerCode = QStringLiteral("9999");
  s->Check[5]->click();  // renders for the list's current row, none here
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("沒有資料!"));
  EXPECT_EQ(rec->shown.back().caption, QStringLiteral("提示"));
  EXPECT_EQ(s->VSFlexGrid1[0]->Rows(), 2);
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
  EXPECT_TRUE(rec->shown.empty());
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
  EXPECT_EQ(files, (QStringList{QStringLiteral("乙_130507@1_彙總.BMP"), QStringLiteral("乙_130507@2_彙總.BMP"),
                                QStringLiteral("甲___130507@1_彙總.BMP")}));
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
  EXPECT_EQ(offered, QStringLiteral("大樂透_乙_130507@2_彙總.BMP"));
  EXPECT_TRUE(s->Label15->isVisibleTo(s->Picture1));
  test::saveScreenshot(QImage(path, "BMP"), QStringLiteral("summary-landscape-last-page.png"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, LandscapeScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
