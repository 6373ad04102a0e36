#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support/AppContextFixture.h"
#include "support/FailedReads.h"
#include "db/Query.h"
#include "draws/FixturePages.h"
#include "draws/FixtureServer.h"
#include "draws/ui/frm列印開獎號碼.h"
#include "draws/ui/frm開獎號碼填入.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "support/Screenshots.h"
#include "widgets/PdfTools.h"

namespace tovak::draws::ui {
namespace {

class DrawListPrintScreen : public ::testing::Test {
 protected:
  void SetUp() override { m = std::make_unique<test::MaintContext>(db::Profile::Embedded); }
  // n draws of 今彩539, periods 130001 .. in order.
  void draws(int n) {
    for (int i = 1; i <= n; ++i) {
      test::insertDraw(m->main(), "今彩539", QStringLiteral("13%1").arg(i, 4, 10, QLatin1Char('0')), "113/01/01");
      ASSERT_TRUE(db::execute(m->main(),
                              "UPDATE \"開獎號碼\" SET \"號碼一\" = '01', \"號碼二\" = '12', "
                              "\"號碼三\" = '23', \"號碼四\" = '34', \"號碼五\" = '39'"));
    }
  }
  // Prints the boxes' range; the page count of the PDF, or -1 when none was written.
  int print(frm列印開獎號碼& s) {
    widgets::MessageRecorder rec(&s);
    s.pdfPath = dir.filePath("list.pdf");
    QFile::remove(s.pdfPath);
    s.Command1->click();
    shown = rec.shown;
    return QFile::exists(s.pdfPath) ? test::pdfPageCount(s.pdfPath) : -1;
  }
  std::vector<widgets::ShownMessage> shown;  // by the last print
  QTemporaryDir dir;
  std::unique_ptr<test::MaintContext> m;
};

TEST_F(DrawListPrintScreen, DefaultRangeAndPageCounts) {
  draws(101);
  frm列印開獎號碼 s(m->main(), m->ctx.dataDir);
  EXPECT_EQ(s.windowTitle(), "列印台539開獎號碼");
  EXPECT_EQ(s.Text1->text(), "130001");
  EXPECT_EQ(s.Text2->text(), "130051");
  const struct {
    const char* end;
    int pages;
  } cases[] = {{"130025", 1}, {"130050", 1}, {"130051", 2}, {"130100", 2}, {"130101", 3}};
  for (const auto& c : cases) {
    s.Text1->setText("130001");
    s.Text2->setText(c.end);
    EXPECT_EQ(print(s), c.pages) << c.end;
  }
}

TEST_F(DrawListPrintScreen, RefusedRangePrintsNothing) {
  draws(3);
  frm列印開獎號碼 s(m->main(), m->ctx.dataDir);
  const std::pair<const char*, const char*> cases[] = {{"", "130003"}, {"130001", ""}, {"130003", "130001"}};
  for (auto [from, to] : cases) {
    s.Text1->setText(from);
    s.Text2->setText(to);
    EXPECT_EQ(print(s), -1);
    EXPECT_EQ(s.result(), 0);  // the window stays open
  }
}

TEST_F(DrawListPrintScreen, RangeOfOneDrawPrintsThatDraw) {
  draws(3);
  frm列印開獎號碼 s(m->main(), m->ctx.dataDir);
  s.Text1->setText("130002");
  s.Text2->setText("130002");
  ASSERT_EQ(print(s), 1);
  EXPECT_EQ(s.result(), QDialog::Accepted);
  ASSERT_EQ(shown.size(), 1u);  // names the file
  EXPECT_TRUE(shown[0].text.contains(s.pdfPath));
  QProcess p;
  p.start("pdftotext", {s.pdfPath, "-"});
  ASSERT_TRUE(p.waitForFinished());
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains("130002"));
  EXPECT_FALSE(text.contains("130001"));
  EXPECT_FALSE(text.contains("130003"));
}

TEST_F(DrawListPrintScreen, FirstRowStandsInTheFirstBox) {
  draws(2);
  frm列印開獎號碼 s(m->main(), m->ctx.dataDir);
  ASSERT_EQ(print(s), 1);
  QProcess p;
  p.start("pdftoppm", {"-r", "72", "-png", "-f", "1", "-l", "1", s.pdfPath, dir.filePath("page")});
  ASSERT_TRUE(p.waitForFinished());
  QImage page(dir.filePath("page-1.png"));
  ASSERT_FALSE(page.isNull());
  test::saveScreenshot(page, "tovak-draw-list.png");
  // Dark pixels in a stretch of the page (72 dpi: a pixel is a point). A PDF keeps 5 mm of
  // paper clear on every side, so the A4 page is scaled to the width between the margins.
  const double margin = 5 / 25.4 * 72, scale = (595.276 - 2 * margin) / 595.3;
  auto sheet = [&](int twips) { return int(margin + scale * twips / 20); };
  auto ink = [&](int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = sheet(y1); y < sheet(y2); ++y)
      for (int x = sheet(x1); x < sheet(x2); ++x)
        if (qGray(page.pixel(x, y)) < 128) ++n;
    return n;
  };
  // Inside the cells (clear of the rules): row 1 holds its period and 號碼一, row 3 nothing.
  EXPECT_GT(ink(450, 1100, 1400, 1500), 0);
  EXPECT_GT(ink(1700, 1100, 2150, 1500), 0);
  EXPECT_EQ(ink(450, 2230, 1400, 2630), 0);
  // The top rule of the first box at 18 mm.
  EXPECT_GT(ink(2000, 1000, 2200, 1040), 0);
}

// A six-digit period stands inside its 20 mm column, between the rules at 7 and 27 mm, in
// both columns of the sheet (the right one from 107 mm).
TEST_F(DrawListPrintScreen, SixDigitPeriodStaysInsideItsColumn) {
  draws(30);
  frm列印開獎號碼 s(m->main(), m->ctx.dataDir);
  ASSERT_EQ(print(s), 1);
  const double margin = 5 / 25.4 * 72, scale = (595.276 - 2 * margin) / 595.3;
  const auto mm = [&](double v) { return margin + scale * v / 25.4 * 72; };
  const auto words = test::pdfWords(s.pdfPath);
  int periods = 0;
  for (const auto& w : words) {
    if (w.text.size() != 6 || !w.text.startsWith(QStringLiteral("13"))) continue;
    ++periods;
    const double left = w.xMin < mm(100) ? 7 : 107;
    EXPECT_GT(w.xMin, mm(left)) << w.text.toStdString();
    EXPECT_LT(w.xMax, mm(left + 20)) << w.text.toStdString();
  }
  EXPECT_EQ(periods, 30);
}

class DrawListPrintOnProfiles : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
    for (const char* period : {"130001", "130002"}) test::insertDraw(m->main(), "今彩539", period, "113/01/01");
  }
  QTemporaryDir dir;
  std::unique_ptr<test::MaintContext> m;
};

// A game whose draws cannot be read leaves the game, its range and its draws shown, so the
// print that follows names the game its draws belong to.
TEST_P(DrawListPrintOnProfiles, AGameThatCannotBeReadKeepsTheGameShown) {
  frm列印開獎號碼 s(m->main(), m->ctx.dataDir);
  auto* rec = new widgets::MessageRecorder(&s);  // owned by the screen
  s.show();
  test::expectFailedReadTold(m->main(), "開獎號碼", *rec,
                             [&] { QTest::mouseClick(s.Option1[2], Qt::LeftButton); });  // 大樂透
  EXPECT_TRUE(s.Option1[0]->isChecked());
  EXPECT_FALSE(s.Option1[2]->isChecked());
  EXPECT_EQ(s.Text1->text(), "130001");
  EXPECT_EQ(s.Text2->text(), "130002");
  s.pdfPath = dir.filePath("list.pdf");
  QTest::mouseClick(s.Command1, Qt::LeftButton);
  ASSERT_TRUE(QFile::exists(s.pdfPath));
  const QStringList words = [&] {
    QStringList out;
    for (const auto& w : test::pdfWords(s.pdfPath)) out << w.text;
    return out;
  }();
  EXPECT_TRUE(words.contains("130001") && words.contains("130002")) << words.join(' ').toStdString();
}

// The import screen likewise: the game shown keeps its draws, so months are filled into the
// game whose draws are listed.
TEST_P(DrawListPrintOnProfiles, ImportOfAGameThatCannotBeReadKeepsTheGameShown) {
  test::insertDraw(m->main(), "大樂透", "113001", "113/01/02");
  frm開獎號碼填入 s(m->main(), m->ctx.settings);
  auto* rec = new widgets::MessageRecorder(&s);  // owned by the screen
  s.show();
  ASSERT_TRUE(s.Option1[2]->isChecked());
  ASSERT_EQ(s.VSFlexGrid1->Rows(), 2);
  const QString address = s.Text3->text();
  test::expectFailedReadTold(m->main(), "開獎號碼", *rec,
                             [&] { QTest::mouseClick(s.Option1[0], Qt::LeftButton); });  // 今彩539
  EXPECT_TRUE(s.Option1[2]->isChecked());
  EXPECT_FALSE(s.Option1[0]->isChecked());
  EXPECT_EQ(s.VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(s.Text3->text(), address);
  QTest::mouseClick(s.Option1[0], Qt::LeftButton);
  EXPECT_TRUE(s.Option1[0]->isChecked());
  EXPECT_EQ(s.VSFlexGrid1->Rows(), 3);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DrawListPrintOnProfiles, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

class ImportScreen : public ::testing::Test {
 protected:
  void SetUp() override { m = std::make_unique<test::MaintContext>(db::Profile::Embedded); }
  std::unique_ptr<test::MaintContext> m;
};

TEST_F(ImportScreen, RunsTheMonthsAndSaysWhenDone) {
  test::FixtureServer server([](const test::FixtureServer::Request& r) -> std::optional<QByteArray> {
    if (r.method == "GET") return test::fixturePage(GameKind::Jin539, {});
    const bool feb = r.body.contains("dropMonth=2");
    return test::fixturePage(GameKind::Jin539, test::month(GameKind::Jin539, 113, feb ? 2 : 1, 3));
  });
  m->ctx.settings.ResultsSiteAddress = server.site();
  frm開獎號碼填入 s(m->main(), m->ctx.settings);
  auto* rec = new widgets::MessageRecorder(&s);
  s.setToday(QDate(2024, 2, 20));
  EXPECT_TRUE(s.Option1[2]->isChecked());
  EXPECT_FALSE(s.Option1[1]->isEnabled());
  EXPECT_EQ(s.Text3->text(), server.site() + "/lotto/history/history_result/");
  EXPECT_EQ(s.Combo[0]->count(), 113 - 103 + 1);
  s.Option1[0]->click();
  s.Option1[2]->click();
  s.Option1[0]->click();
  EXPECT_EQ(s.Combo[0]->count(), 11);  // each year once after switching
  EXPECT_EQ(s.Combo[1]->count(), 12);
  s.Combo[1]->setCurrentText("1");
  s.Command1->click();
  EXPECT_FALSE(s.Command1->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(!s.running(), 10000);
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), "填入完成");
  EXPECT_EQ(rec->lastCaption(), "訊息");
  EXPECT_TRUE(s.Command1->isEnabled());
  EXPECT_EQ(s.Combo[1]->currentText(), "2");
  EXPECT_EQ(test::countRows(m->main(), "SELECT COUNT(*) FROM \"開獎號碼\""), 6);

  // A to-year before the from-year: one month, no message.
  s.Combo[0]->setCurrentText("113");
  s.Combo[1]->setCurrentText("1");
  s.Combo[2]->setCurrentText("112");
  s.Command1->click();
  QTRY_VERIFY_WITH_TIMEOUT(!s.running(), 10000);
  EXPECT_EQ(rec->shown.size(), 1u);
}

TEST_F(ImportScreen, WithoutASiteAddressNothingIsFetched) {
  frm開獎號碼填入 s(m->main(), m->ctx.settings);
  auto* rec = new widgets::MessageRecorder(&s);
  EXPECT_TRUE(s.Text3->text().isEmpty());
  s.Command1->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_TRUE(rec->lastText().contains("ResultsSiteAddress"));
  EXPECT_FALSE(s.running());
}

// "中華民國 年 月" around the month boxes: every word of the labels shows beside the boxes,
// none under one of them.
TEST_F(ImportScreen, YearAndMonthWordsShowBesideTheirBoxes) {
  frm開獎號碼填入 s(m->main(), m->ctx.settings);
  s.show();
  QStringList words;
  for (QLabel* l : s.findChildren<QLabel*>()) {
    const QString text = l->text();
    if (!text.contains(QStringLiteral("年")) && !text.contains(QStringLiteral("月")) &&
        !text.contains(QStringLiteral("中華民國")))
      continue;
    const QFontMetrics fm(l->font());
    int x = l->geometry().left() + l->contentsRect().left();
    for (const QString& word : text.split(QLatin1Char(' '))) {
      const int width = fm.horizontalAdvance(word);
      if (!word.isEmpty()) {
        words << word;
        const QRect ink(x, l->geometry().top(), width, l->height());
        for (QComboBox* box : s.findChildren<QComboBox*>())
          if (box->parentWidget() == l->parentWidget() && box->isVisible()) {
            EXPECT_FALSE(ink.intersects(box->geometry())) << word.toStdString() << " under a box";
          }
      }
      x += width + fm.horizontalAdvance(QLatin1Char(' '));
    }
  }
  EXPECT_EQ(words.count(QStringLiteral("年")), 2);
  EXPECT_EQ(words.count(QStringLiteral("中華民國")), 2);
  EXPECT_TRUE(words.contains(QStringLiteral("月~")) && words.contains(QStringLiteral("月")));
}

}  // namespace
}  // namespace tovak::draws::ui
