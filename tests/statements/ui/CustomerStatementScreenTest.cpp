#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "statements/CustomerStatementFixture.h"
#include "statements/ui/prn對帳單.h"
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
    ctx.report.ReportPresetFlag = true;
    ctx.report.ReportGameIndex = gameIndex;
    ctx.report.ReportCustomerCode = code;
    ctx.report.ReportPeriod = period;
    ctx.report.ReportPageNumber = page;
    auto s = std::make_unique<prn對帳單>(ctx);
    rec = new widgets::MessageRecorder(s.get());
    s->show();
    return s;
  }
  void bets(const QString& code, int page, int count) {
    for (int i = 0; i < count; ++i)
      addStatementBet(code, DLT, "130503",
                      {{"頁碼", page}, {"資料", "01,12,23"}, {"二星", 1}, {"二星碰數", 3}, {"下注金額", 240},
                       {"二星中獎", 1}, {"中獎金額", 500}});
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
  bets("A", 1, 20);  // two sheets, the second empty
  bets("A", 2, 3);
  bets("B", 1, 21);
  auto s = open(2, "A", "130503", 1);
  QTemporaryDir dir;
  s->pdfPath = dir.filePath("batch.pdf");
  choose(*s, {"A", "B"});
  s->BatchPrint();
  // Five statement sheets; the two full ones pass 10000 twips of grid and go on over a
  // further paper sheet each.
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 7);
  ASSERT_EQ(rec->shown.size(), 1u);  // the file is named
  EXPECT_TRUE(rec->lastText().contains(s->pdfPath));
  rec->shown.clear();

  QTemporaryDir out;
  s->askBatchPath = [&](const QString&) { return QString(); };
  s->BatchSave();
  EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());  // cancelled: nothing
  QString proposed;
  s->askBatchPath = [&](const QString& p) { proposed = p; return out.filePath("whatever.BMP"); };
  s->BatchSave();
  QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
  QStringList want{"甲__大樂透130503_1_1(日)對帳單.BMP", "甲__大樂透130503_1_2(日)對帳單.BMP",
                   "甲__大樂透130503_2_1(日)對帳單.BMP", "乙大樂透130503_1_1(日)對帳單.BMP",
                   "乙大樂透130503_1_2(日)對帳單.BMP"};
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
  s->askSavePath = [&](const QString& p) { single = p; return QString(); };
  s->Command5->click();
  EXPECT_EQ(single, QStringLiteral("乙大樂透130503_1(日)對帳單.bmp"));
  s->askPrinter = [](QPrinter&) { return false; };
  s->pdfPath = dir.filePath("single.pdf");
  s->Command3->click();
  EXPECT_FALSE(QFile::exists(s->pdfPath));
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
  ASSERT_FALSE(rec->shown.empty());
  EXPECT_EQ(rec->lastText().split('\n').mid(1), QStringList{"乙大樂透130503_1_2(日)對帳單.BMP"})
      << rec->lastText().toStdString();
  EXPECT_TRUE(s->isEnabled());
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
  s->askPrinter = [](QPrinter&) { return true; };
  s->pdfPath = dir.filePath("tall.pdf");
  s->PrintSheet();
  const int paper = 16837;  // A4 in twips
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), (height + paper - 1) / paper);
}

INSTANTIATE_TEST_SUITE_P(Profiles, CustomerStatementScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
