#include <QFile>
#include <QItemSelectionModel>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support/HomeFolder.h"

#include "statements/ui/ScreenFixture.h"
#include "statements/ui/frm期間輸贏查詢.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "statements/WinLossGrid.h"
#include "widgets/PdfTools.h"
#include "widgets/VbColor.h"
#include "support/XlsxSheet.h"
#include "support/RedText.h"
#include "support/Screenshots.h"

namespace tovak::statements::ui {
namespace {

class WinLossScreenTest : public test::StatementsScreenTest {
 protected:
  std::unique_ptr<frm期間輸贏查詢> open() {
    return StatementsScreenTest::open([this] {
      return std::make_unique<frm期間輸贏查詢>(*ctx.main, ctx.login, ctx.dataDir, nullptr, QDate(2026, 12, 16));
    });
  }
};

TEST_P(WinLossScreenTest, MoveBuildAndSave) {
  addParty("0001", "甲", "A");
  addParty("0002", "乙", "B");
  addBet("甲", "115/12/10", "今彩539", 100, 300);
  auto s = open();
  EXPECT_EQ(s->windowTitle(), QStringLiteral("期間輸贏查詢"));
  EXPECT_EQ(s->Text1->text(), QStringLiteral("115/12/09"));
  EXPECT_EQ(s->Text2->text(), QStringLiteral("115/12/16"));
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 3);
  const int designed = s->VSFlexGrid3->Rows();
  s->Command5->click();
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("尚未選擇客戶"));
  EXPECT_EQ(s->VSFlexGrid3->Rows(), designed);

  s->VSFlexGrid1->clearSelection();
  s->VSFlexGrid1->selectionModel()->select(s->VSFlexGrid1->model().index(1, 2),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
  s->Command1->click();
  ASSERT_EQ(s->VSFlexGrid2->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 2), QStringLiteral("甲"));
  s.reset();
  s = open();  // the choice is kept
  ASSERT_EQ(s->VSFlexGrid2->Rows(), 2);
  s->Command5->click();
  // Caption, 8 days with Sunday's total, the closing week total, 總合計.
  ASSERT_EQ(s->VSFlexGrid3->Rows(), 12);
  EXPECT_EQ(s->VSFlexGrid3->TextMatrix(2, 1), QStringLiteral("115_12_10"));
  EXPECT_EQ(s->VSFlexGrid3->TextMatrix(2, 3), QStringLiteral("200"));
  EXPECT_EQ(s->VSFlexGrid3->TextMatrix(11, 4), QStringLiteral("200"));

  QTemporaryDir dir;
  QString proposed;
  s->askSavePath = [&](const QString& p) {
    proposed = p;
    return QString();
  };
  const auto before = rec->shown.size();
  s->Command3->click();
  EXPECT_EQ(proposed, QStringLiteral("151216.xlsx"));
  EXPECT_EQ(rec->shown.size(), before);  // cancelled: nothing
  s->askSavePath = [&](const QString& p) { return dir.filePath(p); };
  s->Command3->click();
  EXPECT_EQ(rec->lastText(), QStringLiteral("存為xls完成"));
  // Read back: captions, the day's net, the totals, and the labels of the total rows
  // spanning 日期 and 星期.
  const auto sheet = test::readSheet(dir.filePath("151216.xlsx"));
  const struct {
    const char* cell;
    const char* text;
  } cells[] = {{"B1", "日期"}, {"C1", "星期"},    {"D1", "甲"},  {"E1", "每日輸贏"}, {"B3", "115_12_10"},
               {"C3", "四"},   {"D3", "200"},     {"E3", "200"}, {"E2", "0"},        {"B7", "每周合計"},
               {"D7", "200"},  {"B12", "總合計"}, {"D12", "200"}};
  for (const auto& c : cells)
    EXPECT_EQ(sheet.cells.value(QString::fromUtf8(c.cell)), QString::fromUtf8(c.text)) << c.cell;
  // Equal labels along a row merge; every figure stands in its own cell, so that a column's
  // sum holds it: no merged range of numbers.
  for (const char* merged : {"B7:C7", "B11:C11", "B12:C12"})
    EXPECT_TRUE(sheet.merges.contains(QString::fromUtf8(merged))) << merged;
  for (const QString& merged : sheet.merges)
    EXPECT_FALSE(sheet.isNumber(merged.section(QLatin1Char(':'), 0, 0))) << merged.toStdString();
  for (const char* cell : {"D3", "E3", "D7", "E7", "D12", "E12"})
    EXPECT_TRUE(sheet.isNumber(QString::fromUtf8(cell))) << cell;
  s->askSavePath = [&](const QString& p) { return dir.filePath("missing/" + p); };
  const auto beforeFailure = rec->shown.size();
  s->Command3->click();
  ASSERT_EQ(rec->shown.size(), beforeFailure + 1);  // the failure, once
  EXPECT_EQ(rec->lastCaption(), QStringLiteral("錯誤"));
  EXPECT_TRUE(rec->lastText().contains(QStringLiteral("151216.xlsx")));

  QImage shot(s->VSFlexGrid3->contentSize(), QImage::Format_RGB32);
  shot.fill(Qt::white);
  QPainter painter(&shot);
  s->VSFlexGrid3->paintGrid(painter);
  painter.end();
  test::saveScreenshot(shot, QStringLiteral("frm期間輸贏查詢.png"));
}

// After a query each column is as wide as the grid's own fit to its contents makes it: the
// widest figure of a column, wherever it stands, is shown whole.
TEST_P(WinLossScreenTest, ColumnsAreAsWideAsTheirWidestCell) {
  addParty("0001", "甲", "A", true);
  addParty("0002", "乙", "A", true);
  addParty("0003", "一個很長的客戶名稱", "A", true);
  addBet("甲", "115/12/10", "今彩539", 100, 300);
  addBet("甲", "115/12/11", "今彩539", 1, 1234567.5);
  addBet("乙", "115/12/15", "今彩539", 11111, 0);
  auto s = open();
  s->show();
  s->Command5->click();
  widgets::FlexGrid& g = *s->VSFlexGrid3;
  ASSERT_EQ(g.Cols(), 7);
  std::vector<int> fitted;
  for (int c = 0; c < g.Cols(); ++c) fitted.push_back(g.columnWidth(c));
  for (int c = 1; c < g.Cols(); ++c) {
    g.resizeColumnToContents(c);
    EXPECT_EQ(fitted[size_t(c)], g.columnWidth(c)) << c;
  }
}

// The two calendar buttons beside the dates show their caption, as every calendar button
// does, and a click opens the calendar.
TEST_P(WinLossScreenTest, CalendarButtonsShowTheirCaption) {
  auto s = open();
  s->show();
  for (QPushButton* b : {s->Command7, s->Command8}) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_EQ(b->text(), QStringLiteral("..."));
    QTest::mouseClick(b, Qt::LeftButton);
    auto* pad = s->findChild<QWidget*>(QStringLiteral("Picture4"));
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
  }
}

// Nothing is selected when the screen opens: a click on one customer and ">" move that
// customer alone.
TEST_P(WinLossScreenTest, ArrowMovesOnlyTheClickedCustomer) {
  addParty("0001", "甲", "A");
  addParty("0002", "乙", "B");
  auto s = open();
  s->show();
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 3);
  EXPECT_FALSE(s->VSFlexGrid1->selectionModel()->hasSelection());
  EXPECT_FALSE(s->VSFlexGrid2->selectionModel()->hasSelection());
  const QRect cell = s->VSFlexGrid1->visualRect(s->VSFlexGrid1->model().index(2, 2));
  QTest::mouseClick(s->VSFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  s->Command1->click();
  ASSERT_EQ(s->VSFlexGrid2->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid2->TextMatrix(1, 2), QStringLiteral("乙"));
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 2), QStringLiteral("甲"));
  // After a move nothing stays selected either.
  EXPECT_FALSE(s->VSFlexGrid1->selectionModel()->hasSelection());
  EXPECT_FALSE(s->VSFlexGrid2->selectionModel()->hasSelection());
}

// A long name shows whole in both customer lists, on more lines in a taller row.
TEST_P(WinLossScreenTest, LongNamesShowWholeInTheCustomerLists) {
  const QString name = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑");
  addParty("0001", name, "A");
  auto s = open();
  s->show();
  const auto shownWhole = [&](widgets::FlexGrid* g) {
    SCOPED_TRACE(g->objectName().toStdString());
    ASSERT_EQ(g->Rows(), 2);
    ASSERT_EQ(g->TextMatrix(1, 2), name);
    const QRect cell = g->visualRect(g->model().index(1, 2));
    const int room = cell.width() - 2 * widgets::FlexGrid::CellTextInset;
    const QFont shown = widgets::FlexGrid::shownFont(g->font(), name, room, false, g->wrapsCells());
    const QRect need =
        QFontMetrics(shown).boundingRect(QRect(0, 0, room, 1 << 20), g->wrapsCells() ? Qt::TextWrapAnywhere : 0, name);
    EXPECT_LE(need.width(), room);
    EXPECT_LE(need.height(), cell.height());
    EXPECT_GE(shown.pointSizeF(), 7);  // legible, not shrunk to a few points
  };
  shownWhole(s->VSFlexGrid1);
  QTest::mouseClick(s->VSFlexGrid1->viewport(), Qt::LeftButton, {},
                    s->VSFlexGrid1->visualRect(s->VSFlexGrid1->model().index(1, 2)).center());
  s->Command1->click();
  shownWhole(s->VSFlexGrid2);
}

TEST_P(WinLossScreenTest, WideGridShrinksAndPrintsOnFurtherSheets) {
  for (int i = 1; i <= 40; ++i)
    addParty(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("名稱相當長的第%1位客戶").arg(i), {},
             true);
  auto s = open();
  s->Command5->click();
  ASSERT_EQ(s->VSFlexGrid3->Cols(), 44);
  const double designed = s->VSFlexGrid3->font().pointSizeF();
  if (!QPrinterInfo::availablePrinters().isEmpty()) {
    s->askPrinter = [](QPrinter&) { return false; };
    s->Command4->click();
    EXPECT_EQ(s->VSFlexGrid3->font().pointSizeF(), designed);  // cancelled: nothing changes
    GTEST_SKIP() << "a printer is set up here";
  }

  // Without a printer no dialog asks: the grid goes to a PDF and a message names the file.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
  s->pdfPath = pdf;
  s->askPrinter = [](QPrinter&) {
    ADD_FAILURE() << "no print dialog without a printer";
    return false;
  };
  s->Command4->click();
  // Even at 6 points forty customers do not fit across one landscape sheet.
  const int sheets = test::pdfPageCount(pdf);
  EXPECT_GE(sheets, 2);
  EXPECT_EQ(s->VSFlexGrid3->font().pointSizeF(), 10);
  // Every sheet leads with the heading columns: 日期 and 星期 over each day's date, so that
  // its rows can be told apart.
  const auto words = test::pdfWords(pdf);
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    QStringList texts;
    for (const auto& w : words)
      if (w.sheet == sheet) texts << w.text;
    for (const QString& heading : {QStringLiteral("日期"), QStringLiteral("星期"), QStringLiteral("115_12_10")})
      EXPECT_TRUE(texts.contains(heading)) << sheet << " " << heading.toStdString();
  }
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_TRUE(rec->lastText().contains(pdf));
}

// Forty parties over fifteen weeks run across and down over several sheets: each sheet says
// whose figures it holds, with the names over their columns, and which days, in the 日期 column.
TEST_P(WinLossScreenTest, EverySheetNamesItsPartiesAndDays) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  QStringList names;
  for (int i = 1; i <= 40; ++i) {
    names << QStringLiteral("名稱相當長的第%1位客戶").arg(i);
    addParty(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), names.back(), {}, true);
    addBet(names.back(), "115/12/10", "今彩539", 1000 + i, 0);
  }
  auto s = open();
  s->Text1->setText(QStringLiteral("115/09/01"));
  s->Command5->click();
  ASSERT_GT(s->VSFlexGrid3->Rows(), 100);
  QTemporaryDir dir;
  s->pdfPath = dir.filePath(QStringLiteral("grid.pdf"));
  s->Command4->click();
  test::keepPdf(s->pdfPath);
  const int sheets = test::pdfPageCount(s->pdfPath);
  ASSERT_GE(sheets, 4);
  const auto words = test::pdfWords(s->pdfPath);
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    int named = 0, days = 0;
    bool heading = false;
    for (const auto& w : words) {
      if (w.sheet != sheet) continue;
      named += names.contains(w.text);
      days += w.text.startsWith(QStringLiteral("115_"));
      heading = heading || w.text == QStringLiteral("日期");
    }
    EXPECT_GT(named, 0) << sheet;
    EXPECT_GT(days, 0) << sheet;
    EXPECT_TRUE(heading) << sheet;
  }
}

// Seven-digit losses show whole in their columns, 每日輸贏 included, on the screen and on
// paper: the minus sign in front and the last digit at the end.
TEST_P(WinLossScreenTest, SevenDigitLossesShowWholeOnScreenAndPaper) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  addParty("0001", "甲", {}, true);
  addParty("0002", "乙", {}, true);
  addBet("甲", "115/12/10", "今彩539", 2000000, 0);
  addBet("乙", "115/12/10", "今彩539", 862570, 0);
  auto s = open();
  s->Command5->click();
  widgets::FlexGrid* g = s->VSFlexGrid3;
  const int day = 2, total = g->Cols() - 1;
  ASSERT_EQ(g->TextMatrix(day, 1), QStringLiteral("115_12_10"));
  const QString loss = QStringLiteral("-2,862,570");
  ASSERT_EQ(g->model().index(day, total).data(Qt::DisplayRole).toString(), loss);

  // On the screen: each figure begins with its minus sign, not a digit cut at the cell's edge.
  const QImage screen = g->viewport()->grab().toImage();
  test::saveScreenshot(screen, QStringLiteral("frm期間輸贏查詢-losses.png"));
  const qreal ratio = screen.devicePixelRatio();
  for (const int c : {3, 4, total}) {
    SCOPED_TRACE(g->model().index(day, c).data(Qt::DisplayRole).toString().toStdString());
    const QRect cell = g->visualRect(g->model().index(day, c));
    const QRect band(int(cell.left() * ratio), int(cell.top() * ratio), int(cell.width() * ratio),
                     int(cell.height() * ratio));
    EXPECT_TRUE(test::redTextStart(screen, band).dash);
  }

  // On paper: the figure's place begins with the dash and ends in ink.
  QTemporaryDir dir;
  s->pdfPath = dir.filePath(QStringLiteral("losses.pdf"));
  s->Command4->click();
  test::keepPdf(s->pdfPath);
  const auto words = test::pdfWords(s->pdfPath);
  const int dpi = 144;
  const QImage sheet = test::pdfSheetImage(s->pdfPath, 1, dpi);
  ASSERT_FALSE(sheet.isNull());
  const double px = dpi / 72.0;
  int seen = 0;
  for (const auto& w : words) {
    if (w.text != loss) continue;
    ++seen;
    SCOPED_TRACE(QStringLiteral("at %1,%2").arg(w.xMin).arg(w.yMin).toStdString());
    const QRect place(int(w.xMin * px) - 1, int(w.yMin * px), int(w.xMax * px) - int(w.xMin * px) + 3,
                      int(w.height() * px) + 1);
    EXPECT_TRUE(test::redTextStart(sheet, place).dash);
    // The last digit's place holds ink.
    const int digit = int((w.xMax - w.xMin) / static_cast<double>(loss.size()) * px);
    EXPECT_GE(test::redTextStart(sheet, place.adjusted(place.width() - digit, 0, 0, 0)).column, 0);
  }
  EXPECT_EQ(seen, 3);  // the day, its week and 總合計
}

// Six parties with the same 44 on a day: on screen and on paper each party's figure stands in its
// own column, never one figure across them; the labels 每周合計 still join.
TEST_P(WinLossScreenTest, EqualFiguresOfDifferentPartiesNeverJoin) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  const QStringList names{"甲", "乙", "丙", "丁", "戊", "己"};
  for (int i = 0; i < names.size(); ++i) {
    addParty(QStringLiteral("000%1").arg(i + 1), names[i], {}, true);
    addBet(names[i], "115/12/10", "今彩539", 100, 144);
  }
  auto s = open();
  s->Command5->click();
  widgets::FlexGrid* g = s->VSFlexGrid3;
  const int day = 2;
  ASSERT_EQ(g->TextMatrix(day, 1), QStringLiteral("115_12_10"));
  ASSERT_EQ(g->Cols(), 3 + 6 + 1);
  for (int c = 3; c < 9; ++c) {
    EXPECT_EQ(g->mergedRange(day, c).colSpan, 1) << c;
    EXPECT_EQ(g->mergedRange(day + 1, c).colSpan, 1) << c;
  }
  int week = 1;
  while (week < g->Rows() && g->TextMatrix(week, 1) != WeekTotal) ++week;
  ASSERT_LT(week, g->Rows());
  EXPECT_EQ(g->mergedRange(week, 1).colSpan, 2);

  QTemporaryDir dir;
  s->pdfPath = dir.filePath(QStringLiteral("equal.pdf"));
  s->Command4->click();
  test::keepPdf(s->pdfPath);
  const QString figure = g->model().index(day, 3).data(Qt::DisplayRole).toString();
  ASSERT_TRUE(figure.endsWith(QLatin1String("44"))) << figure.toStdString();
  int seen = 0;
  for (const auto& w : test::pdfWords(s->pdfPath))
    if (w.text == figure) ++seen;
  EXPECT_EQ(seen, 6 * 3);  // each party's day, its week and 總合計
}

// Every cell shows the look the query gave it, whatever the look of the cells beside it: the
// captions and the day and week labels in the grid's black on their own backgrounds, the
// figures in red or blue.
TEST_P(WinLossScreenTest, EachCellShowsItsOwnColours) {
  addParty("0001", "甲", {}, true);
  addParty("0002", "乙", {}, true);
  addBet("甲", "115/12/10", "今彩539", 100, 300);
  addBet("乙", "115/12/11", "今彩539", 100, 0);
  auto s = open();
  s->Command5->click();
  const widgets::FlexGrid& g = *s->VSFlexGrid3;
  WinLossQuery q{{"甲", "乙"}, s->Text1->text(), s->Text2->text(), GameKind::Jin539, true, "0"};
  const auto built = BuildWinLossGrid(*ctx.main, q);
  ASSERT_TRUE(built.ok());
  const ReportGrid& want = built->grid;
  ASSERT_EQ(g.Rows(), want.rowCount());
  int red = 0, blue = 0;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 1; c < g.Cols(); ++c) {
      SCOPED_TRACE(QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(g.TextMatrix(r, c)).toStdString());
      const auto fore = want.fore.find({r, c});
      const auto back = want.back.find({r, c});
      EXPECT_EQ(g.cellForeColor(r, c), fore == want.fore.end() ? QColor(Qt::black) : widgets::vbColor(fore->second));
      if (back != want.back.end()) {
        EXPECT_EQ(g.cellBackColor(r, c), widgets::vbColor(back->second));
      }
      red += fore != want.fore.end() && fore->second == Red;
      blue += fore != want.fore.end() && fore->second == Blue;
    }
  EXPECT_GT(red, 0);
  EXPECT_GT(blue, 0);
}

// Without a printer the PDF goes to the documents folder under a name of the report and its
// period, a new file each time, and the message names it.
TEST_P(WinLossScreenTest, PrintWithoutAPrinterIsAPdfNamedForThePeriod) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  addParty("0001", "甲", {}, true);
  QTemporaryDir home;
  auto set = std::make_unique<test::HomeFolder>(home.path());
  auto s = open();
  s->Command5->click();
  s->Command4->click();
  s->Command4->click();
  set.reset();
  const QDir documents(home.path() + QStringLiteral("/Documents"));
  const QStringList files = documents.entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(',')).toStdString();
  // The period's two dates, their slashes made safe for a file name.
  const QString period =
      QString(s->Text1->text() + QLatin1Char('~') + s->Text2->text()).replace(QLatin1Char('/'), QLatin1Char('_'));
  for (const QString& f : files) {
    EXPECT_TRUE(f.startsWith(QStringLiteral("期間輸贏_") + period + QLatin1Char('_'))) << f.toStdString();
    EXPECT_TRUE(f.endsWith(QStringLiteral(".pdf"))) << f.toStdString();
  }
  ASSERT_EQ(rec->shown.size(), 2u);
  EXPECT_TRUE(rec->shown[0].text.contains(documents.filePath(files[0])) ||
              rec->shown[0].text.contains(documents.filePath(files[1])));
  EXPECT_NE(rec->shown[0].text, rec->shown[1].text);
}

INSTANTIATE_TEST_SUITE_P(Profiles, WinLossScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
