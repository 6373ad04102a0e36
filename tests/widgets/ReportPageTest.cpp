#include "widgets/ReportPage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "support/HomeFolder.h"

#include "PdfTools.h"
#include "support/QtPrinters.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RuledTables.h"

using namespace tovak;
using namespace tovak::widgets;

namespace {

class PageKit : public ::testing::Test {
 protected:
  std::vector<ShownMessage>& shown() { return rec.shown; }

  std::unique_ptr<QPrinter> pdfPrinter(const QString& name) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setFullPage(true);
    p->setPageMargins(QMarginsF(0, 0, 0, 0));
    p->setOutputFileName(dir.filePath(name));
    return p;
  }
  // A sheet of a PDF as an image, by default at 36 dots an inch (1 pixel = 40 twips).
  QImage sheetImage(const QString& pdf, int sheet, int dpi = 36) {
    const QString prefix = dir.filePath(QStringLiteral("sheet"));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                                   QString::number(sheet), QStringLiteral("-l"), QString::number(sheet),
                                                   QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
  }

  QTemporaryDir dir;
  QWidget screen;
  MessageRecorder rec{&screen};
};

// Where a page of the given width lands on a PDF's A4 sheet, in points: 5 mm in from the
// paper's edge, scaled down so that the page's width fits between the margins.
constexpr double kPdfMargin = 5 / 25.4 * 72;
double pdfScale(int pageWidthTwips) { return std::min(1.0, (595.276 - 2 * kPdfMargin) * 20 / pageWidthTwips); }
double onSheet(int twips, int pageWidthTwips) { return kPdfMargin + pdfScale(pageWidthTwips) * twips / 20; }

// A black block on the page from (1500, y) to (3000, y + 600) twips.
ReportPage::Drawing blockAt(int y) {
  return [y](QPainter& p) { p.fillRect(QRect(1500, y, 1500, 600), Qt::black); };
}

TEST_F(PageKit, SavedBitmapHasThePagesSizeInPixels) {
  ReportPage page(&screen, 11907, 16837);
  page.setDrawing(blockAt(1500));
  const QString path = dir.filePath(QStringLiteral("page.png"));  // the name is kept as given
  ASSERT_TRUE(SAVEBox(page, 0, 0, path).ok());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.read(2), QByteArray("BM"));
  f.close();
  const QImage img(path, "BMP");
  EXPECT_EQ(img.size(), QSize(794, 1122));
  EXPECT_EQ(img.pixel(150, 120), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(90, 90), qRgb(255, 255, 255));

  // A second save replaces the file.
  page.setSizeTwips(11535, 14000);
  ASSERT_TRUE(SAVEBox(page, 0, 0, path).ok());
  EXPECT_EQ(QImage(path, "BMP").size(), QSize(769, 933));
  EXPECT_TRUE(shown().empty());
}

TEST_F(PageKit, SaveToAFolderThatCannotBeWrittenReportsIt) {
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ReportPage page(&screen, 11907, 16840);
  const Status s = SAVEBox(page, 0, 0, dir.filePath(QStringLiteral("file/page.BMP")));
  EXPECT_FALSE(s.ok());
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].caption, QStringLiteral("錯誤"));
  EXPECT_TRUE(shown()[0].text.contains(QStringLiteral("page.BMP")));
}

TEST_F(PageKit, GridsReachTheBitmapAsCapturedOnly) {
  ReportPage page(&screen, 11907, 16837);
  auto* shownGrid = new FlexGrid(&page);
  shownGrid->setGeometry(8, 64, 300, 100);  // 120, 960 twips
  shownGrid->setRows(10);
  shownGrid->setCols(2);
  for (int r = 0; r < 10; ++r) {
    shownGrid->setRowHeight(r, 20);
    shownGrid->setCellBackColor(r, 1, Qt::red);
  }
  shownGrid->setColumnWidth(0, 50);
  shownGrid->setColumnWidth(1, 100);
  auto* hiddenGrid = new FlexGrid(&page);
  hiddenGrid->setGeometry(8, 500, 300, 100);
  hiddenGrid->setCellBackColor(1, 1, Qt::blue);
  hiddenGrid->hide();
  // The grid is 200 pixels of rows in a 100-pixel control; the print capture follows the
  // control, the save capture is 12000 twips tall. The capture stands 120 twips right.
  page.addGrid({shownGrid, QSize(11535, 0), QSize(11535, 12000), 120, {}});
  page.addGrid({hiddenGrid, QSize(11535, 0), QSize(11535, 12000), 0, {}});

  const QString path = dir.filePath(QStringLiteral("grids.BMP"));
  ASSERT_TRUE(SAVEBox(page, 0, 0, path).ok());
  const QImage img(path, "BMP");
  EXPECT_EQ(img.pixel(8 + 8 + 60, 64 + 10), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(8 + 8 + 60, 64 + 190), qRgb(255, 0, 0));  // below the control's height
  int blue = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) blue += img.pixel(x, y) == qRgb(0, 0, 255);
  EXPECT_EQ(blue, 0);

  // On paper the same grid stops at the control's height.
  auto printer = pdfPrinter(QStringLiteral("grids.pdf"));
  ASSERT_TRUE(PrintPictureBox(page, 0, 0, *printer).ok());
  const QImage sheet = sheetImage(printer->outputFileName(), 1);
  ASSERT_FALSE(sheet.isNull());
  // A screen pixel is 15 twips; a sheet pixel at 36 dots an inch is 2 points.
  auto at = [&](int x, int y) {
    return QColor(sheet.pixel(int(onSheet(x * 15, 11907) / 2), int(onSheet(y * 15, 11907) / 2)));
  };
  EXPECT_GT(at(16 + 60, 64 + 50).red(), 200);
  EXPECT_LT(at(16 + 60, 64 + 50).green(), 60);
  EXPECT_EQ(at(16 + 60, 64 + 150), QColor(Qt::white));
}

// A grid's texts on paper have the size and place they have in the bitmap: a 12-point
// grid font is 12 points on the sheet, each cell text inside its cell.
TEST_F(PageKit, GridTextsPrintAtTheirBitmapSize) {
  ReportPage page(&screen, 11907, 16837);
  auto* grid = new FlexGrid(&page);
  grid->setGeometry(8, 64, 400, 200);  // 120, 960 twips
  grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
  grid->setRows(4);
  grid->setCols(3);
  for (int c = 0; c < 3; ++c) grid->setColWidthTwips(c, 1800);
  for (int r = 0; r < 4; ++r) {
    grid->setRowHeightTwips(r, 360);
    for (int c = 0; c < 3; ++c) grid->setTextMatrix(r, c, QStringLiteral("R%1C%2").arg(r).arg(c));
  }
  page.addGrid({grid, QSize(11535, 0), QSize(11535, 0), 0, {}});

  // The ink of the first cell's text, top and bottom row, in 96-dpi pixels.
  const auto ink = [](const QImage& img) {
    int top = img.height(), bottom = -1;
    for (int y = 64 + 2; y < 64 + 22; ++y)  // inside the cell's lines
      for (int x = 8 + 3; x < 8 + 116; ++x)
        if (qGray(img.pixel(x, y)) < 100) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return std::pair(top, bottom);
  };
  const QString bmp = dir.filePath(QStringLiteral("grid.BMP"));
  ASSERT_TRUE(SAVEBox(page, 0, 0, bmp).ok());
  const auto [bitmapTop, bitmapBottom] = ink(QImage(bmp, "BMP"));
  ASSERT_GT(bitmapBottom, bitmapTop + 5);

  auto printer = pdfPrinter(QStringLiteral("grid.pdf"));
  ASSERT_TRUE(PrintPictureBox(page, 0, 0, *printer).ok());
  const auto words = test::pdfWords(printer->outputFileName());
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      const QString text = QStringLiteral("R%1C%2").arg(r).arg(c);
      const test::PdfWord* w = test::findWord(words, text);
      ASSERT_NE(w, nullptr) << text.toStdString();
      // The cell: from 120 + 1800c twips across, 960 + 360r down, as the page lands on the sheet.
      EXPECT_GE(w->xMin, onSheet(120 + 1800 * c, 11907)) << text.toStdString();
      EXPECT_LE(w->xMax, onSheet(120 + 1800 * (c + 1), 11907)) << text.toStdString();
      EXPECT_GE(w->yMin, onSheet(960 + 360 * r, 11907) - 1) << text.toStdString();
      EXPECT_LE(w->yMax, onSheet(960 + 360 * (r + 1), 11907) + 1) << text.toStdString();
      EXPECT_NEAR(w->height(), 12 * pdfScale(11907), 4) << text.toStdString();
    }
  // The sheet at 96 dots an inch shows the text as the bitmap does, moved in by the margin
  // and scaled as the page is.
  const QImage sheet96 = sheetImage(printer->outputFileName(), 1, 96);
  const auto sheetPixel = [](int bitmapPixel) { return onSheet(bitmapPixel * 15, 11907) * 96 / 72; };
  int sheetTop = sheet96.height(), sheetBottom = -1;
  for (int y = int(sheetPixel(64 + 2)); y < int(sheetPixel(64 + 22)); ++y)
    for (int x = int(sheetPixel(8 + 3)); x < int(sheetPixel(8 + 116)); ++x)
      if (qGray(sheet96.pixel(x, y)) < 100) {
        sheetTop = std::min(sheetTop, y);
        sheetBottom = std::max(sheetBottom, y);
      }
  EXPECT_NEAR(sheetTop, sheetPixel(bitmapTop), 1.5);
  EXPECT_NEAR(sheetBottom + 1, sheetPixel(bitmapBottom + 1), 1.5);
}

TEST_F(PageKit, TallPagePrintsInSlicesOnA4Sheets) {
  ReportPage page(&screen, 11907, 18000);
  page.setDrawing([](QPainter& p) {
    p.fillRect(QRect(1500, 1000, 1500, 600), Qt::black);
    p.fillRect(QRect(1500, 16800, 1500, 600), Qt::black);
  });
  auto printer = pdfPrinter(QStringLiteral("slices.pdf"));
  {
    PrintJob job(*printer);
    ASSERT_TRUE(job.PrintPictureBox(page, 0, 0).ok());
    ASSERT_TRUE(job.PrintPictureBox(page, 0, -16000).ok());
    ASSERT_TRUE(job.finish().ok());
  }
  const QString pdf = printer->outputFileName();
  EXPECT_EQ(test::pdfPageCount(pdf), 2);
  const QSizeF size = test::pdfPageSize(pdf);
  EXPECT_NEAR(size.width(), 595.3, 0.5);
  EXPECT_NEAR(size.height(), 841.9, 0.5);
  // The second sheet starts 16000 twips down the page: the block at 16800 stands 800
  // twips from its top, below the margin (about 26 pixels at 36 dots an inch).
  const QImage second = sheetImage(pdf, 2);
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(QColor(second.pixel(55, 27)), QColor(Qt::black));
  EXPECT_EQ(QColor(second.pixel(55, 12)), QColor(Qt::white));

  auto single = pdfPrinter(QStringLiteral("single.pdf"));
  ASSERT_TRUE(PrintPictureBox(page, 0, 0, *single).ok());
  EXPECT_EQ(test::pdfPageCount(single->outputFileName()), 1);
  // Each job to a file names it.
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_TRUE(shown()[0].text.contains(pdf));
  EXPECT_TRUE(shown()[1].text.contains(single->outputFileName()));
}

// A page whose grid runs past its sheet: the bitmap holds the whole grid, and the print
// goes on over a second sheet that begins with the grid's heading row and then the row the
// first one could not hold.
TEST_F(PageKit, PageGrownByItsGridPrintsOverSheetsAndSavesWhole) {
  ReportPage page(&screen, 11907, 16837);
  auto* grid = new FlexGrid(&page);
  grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  grid->setRows(60);
  grid->setCols(2);
  grid->setColWidthTwips(0, 1500);
  grid->setColWidthTwips(1, 3000);
  for (int r = 0; r < 60; ++r) {
    grid->setRowHeightTwips(r, 300);
    grid->setTextMatrix(r, 1, QStringLiteral("Row%1").arg(r));
  }
  // 60 rows of 300 twips from 1320 down: the grid ends at 19320, past the sheet.
  grid->setGeometry(8, 88, 300, 1200);
  page.addGrid({grid, QSize(11535, 0), QSize(11535, 0), 0, {}});
  EXPECT_EQ(page.fullSizeTwips(ReportPage::Output::Save), QSize(11907, 19320));

  const QString bmp = dir.filePath(QStringLiteral("tall.BMP"));
  ASSERT_TRUE(SAVEBox(page, 0, 0, bmp).ok());
  const QImage img(bmp, "BMP");
  EXPECT_EQ(img.size(), QSize(794, 1288));

  auto printer = pdfPrinter(QStringLiteral("tall.pdf"));
  {
    PrintJob job(*printer);
    ASSERT_TRUE(job.printPage(page).ok());
    ASSERT_TRUE(job.finish().ok());
  }
  const QString pdf = printer->outputFileName();
  EXPECT_EQ(test::pdfPageCount(pdf), 2);
  const auto words = test::pdfWords(pdf);
  // Between the margins an A4 sheet holds 16271 twips of paper, 17087 of this page at the
  // scale its width takes: rows 0-51 end by 16920, row 52 (16920-17220) would be cut, so it
  // begins the second sheet at its top.
  // The second sheet begins with the heading row (row 0) again, then row 52.
  for (int r = 1; r < 60; ++r) {
    const QString text = QStringLiteral("Row%1").arg(r);
    int count = 0;
    for (const auto& w : words) count += w.text == text;
    EXPECT_EQ(count, 1) << text.toStdString();
    const test::PdfWord* w = test::findWord(words, text);
    if (!w) continue;
    EXPECT_EQ(w->sheet, r <= 51 ? 1 : 2) << text.toStdString();
  }
  std::vector<const test::PdfWord*> heading;
  for (const auto& w : words)
    if (w.text == QLatin1String("Row0")) heading.push_back(&w);
  ASSERT_EQ(heading.size(), 2u);
  EXPECT_EQ(heading[1]->sheet, 2);
  EXPECT_GT(heading[1]->yMin, kPdfMargin);  // at the top of the second sheet, below its margin
  EXPECT_LT(heading[1]->yMin, kPdfMargin + 6);
  const test::PdfWord* first = test::findWord(words, QStringLiteral("Row52"));
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->yMin - heading[1]->yMin, 300 * pdfScale(11907) / 20, 1);  // right under it
}

// A page made taller than its sheet holds white paper below what it shows: no sheet is
// spent on it. Ink below the first sheet still takes one.
TEST_F(PageKit, WhitePaperBelowThePageTakesNoSheet) {
  ReportPage page(&screen, 11535, 17800);
  page.setDrawing(blockAt(15000));
  auto printer = pdfPrinter(QStringLiteral("tail.pdf"));
  {
    PrintJob job(*printer);
    ASSERT_TRUE(job.printPage(page).ok());
    ASSERT_TRUE(job.finish().ok());
  }
  EXPECT_EQ(test::pdfPageCount(printer->outputFileName()), 1);

  page.setDrawing([](QPainter& p) { p.fillRect(QRect(1500, 17600, 1500, 100), Qt::black); });
  auto inked = pdfPrinter(QStringLiteral("inked.pdf"));
  {
    PrintJob job(*inked);
    ASSERT_TRUE(job.printPage(page).ok());
    ASSERT_TRUE(job.finish().ok());
  }
  EXPECT_EQ(test::pdfPageCount(inked->outputFileName()), 2);
}

// The ink of a sheet (pixels at 72 dots an inch, so a pixel is a point): its bounding box.
QRect inkBox(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

// A page inked from edge to edge prints whole, inside the printer's printable area, and a
// PDF keeps at least 5 mm of paper clear on every side.
TEST_F(PageKit, PageStaysWholeInsideThePrintableArea) {
  struct Case {
    const char* name;
    QSize page;
    QPageLayout::Orientation orientation;
    bool fullPage;
    double marginMm;  // the printer's own margins
    double clearMm;   // the least paper left clear on each side
  };
  const Case cases[] = {
      {"portrait A4 page, no printer margins", QSize(11907, 16840), QPageLayout::Portrait, true, 0, 5},
      {"narrower page", QSize(11535, 16837), QPageLayout::Portrait, true, 0, 5},
      {"printer margins wider than 5 mm", QSize(11907, 16840), QPageLayout::Portrait, false, 12, 12},
      {"printer margins narrower than 5 mm", QSize(11907, 16840), QPageLayout::Portrait, false, 2, 5},
      {"landscape page", QSize(16215, 11850), QPageLayout::Landscape, true, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportPage page(&screen, c.page.width(), c.page.height());
    page.setDrawing([&c](QPainter& p) { p.fillRect(QRect(QPoint(0, 0), c.page), Qt::black); });
    auto printer = pdfPrinter(QStringLiteral("whole.pdf"));
    printer->setPageOrientation(c.orientation);
    printer->setFullPage(c.fullPage);
    printer->setPageMargins(QMarginsF(c.marginMm, c.marginMm, c.marginMm, c.marginMm), QPageLayout::Millimeter);
    {
      PrintJob job(*printer);
      ASSERT_TRUE(job.printPage(page).ok());
      ASSERT_TRUE(job.finish().ok());
    }
    EXPECT_EQ(test::pdfPageCount(printer->outputFileName()), 1);
    const QImage sheet = sheetImage(printer->outputFileName(), 1, 72);
    ASSERT_FALSE(sheet.isNull());
    const QRect ink = inkBox(sheet);
    const double clear = c.clearMm / 25.4 * 72;
    EXPECT_GE(ink.left(), clear - 1);
    EXPECT_GE(ink.top(), clear - 1);
    EXPECT_LE(ink.right(), sheet.width() - clear + 1);
    EXPECT_LE(ink.bottom(), sheet.height() - clear + 1);
    // Whole: the page's own shape, as wide as the area allows or as tall.
    const double widthRoom = sheet.width() - 2 * clear, heightRoom = sheet.height() - 2 * clear;
    const double scale = std::min({1.0, widthRoom * 20 / c.page.width(), heightRoom * 20 / c.page.height()});
    EXPECT_NEAR(ink.width(), c.page.width() / 20.0 * scale, 2);
    EXPECT_NEAR(ink.height(), c.page.height() / 20.0 * scale, 2);
  }
}

// A party's name joined over its two rows is never cut by a sheet break: the block goes
// whole to the next sheet, whether it is joined by hand or by the free merge.
TEST_F(PageKit, SheetBreakMovesAJoinedBlockWholeToTheNextSheet) {
  struct Case {
    const char* name;
    int firstBlockRow;  // blocks of two rows from here on, down column 0
    bool freeMerge;
    int firstOnSecondSheet;
  };
  // 60 rows of 300 twips from 1320 down; a sheet holds 17087 twips of this page, so rows
  // 0-51 fit on the first one and row 52 would be cut.
  const Case cases[] = {
      {"blocks 51-52: the break moves up to row 51", 1, false, 51},
      {"the same blocks by the free merge", 1, true, 51},
      {"blocks 50-51 and 52-53: the break falls between them", 0, false, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportPage page(&screen, 11907, 16837);
    auto* grid = new FlexGrid(&page);
    grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    grid->setRows(60);
    grid->setCols(2);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setColWidthTwips(0, 1500);
    grid->setColWidthTwips(1, 3000);
    grid->setFreeMerge(c.freeMerge);
    grid->setMergeCol(0, true);
    for (int r = 0; r < 60; ++r) {
      grid->setRowHeightTwips(r, 300);
      grid->setTextMatrix(r, 1, QStringLiteral("Row%1").arg(r));
      grid->setMergeRow(r, true);
      const int block = (r - c.firstBlockRow) / 2;
      grid->setTextMatrix(r, 0, r < c.firstBlockRow ? QStringLiteral("Top") : QStringLiteral("P%1").arg(block));
    }
    if (!c.freeMerge)
      for (int r = c.firstBlockRow; r + 1 < 60; r += 2) grid->mergeCells(r, 0, 2, 1);
    grid->setGeometry(8, 88, 300, 1200);
    page.addGrid({grid, QSize(11535, 0), QSize(11535, 0), 0, {}});

    auto printer = pdfPrinter(QStringLiteral("blocks.pdf"));
    {
      PrintJob job(*printer);
      ASSERT_TRUE(job.printPage(page).ok());
      ASSERT_TRUE(job.finish().ok());
    }
    const auto words = test::pdfWords(printer->outputFileName());
    for (int r = 40; r < 60; ++r) {
      const QString text = QStringLiteral("Row%1").arg(r);
      const test::PdfWord* w = test::findWord(words, text);
      ASSERT_NE(w, nullptr) << text.toStdString();
      EXPECT_EQ(w->sheet, r < c.firstOnSecondSheet ? 1 : 2) << text.toStdString();
    }
    // The block's name, drawn in the middle of its two rows, stands once and whole on the
    // sheet that holds them.
    const int block = (c.firstOnSecondSheet - c.firstBlockRow) / 2;
    const QString name = QStringLiteral("P%1").arg(block);
    int count = 0;
    for (const auto& w : words) count += w.text == name;
    EXPECT_EQ(count, 1);
    const test::PdfWord* w = test::findWord(words, name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->sheet, 2);
    EXPECT_LT(w->yMax, onSheet(600, 11907) + 1);
  }
}

// A grid's grey heading row never stands alone at the foot of a sheet: when the break would
// fall right under it, the heading goes on to the next sheet with the grid's first row; a
// sheet the grid goes on over begins with the heading again.
TEST_F(PageKit, SheetBreakKeepsAHeadingRowWithTheRowUnderIt) {
  struct Case {
    const char* name;
    int topTwips;  // the grid's top; a sheet holds 17087 twips of this page
    int headingSheet, firstRowSheet, secondRowSheet;
  };
  const Case cases[] = {
      {"the break falls under the heading: both go on", 16620, 2, 2, 2},
      {"the break falls under the first row: the heading stays, and heads sheet 2 again", 16320, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportPage page(&screen, 11907, 16837);
    auto* grid = new FlexGrid(&page);
    grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    grid->setRows(3);
    grid->setCols(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setColWidthTwips(0, 1500);
    grid->setColWidthTwips(1, 3000);
    const char* texts[3] = {"Heading", "First", "Second"};
    for (int r = 0; r < 3; ++r) {
      grid->setRowHeightTwips(r, 300);
      grid->setTextMatrix(r, 0, QString::fromLatin1(texts[r]));
    }
    grid->setGeometry(8, c.topTwips / 15, 300, 60);
    page.addGrid({grid, QSize(11535, 0), QSize(11535, 0), 0, {}});

    auto printer = pdfPrinter(QString::number(c.topTwips) + QStringLiteral(".pdf"));
    {
      PrintJob job(*printer);
      ASSERT_TRUE(job.printPage(page).ok());
      ASSERT_TRUE(job.finish().ok());
    }
    test::keepPdf(printer->outputFileName());
    const auto words = test::pdfWords(printer->outputFileName());
    const int sheets[3] = {c.headingSheet, c.firstRowSheet, c.secondRowSheet};
    // A text shows where its box on a sheet holds ink (the text layer keeps clipped text too).
    const QImage sheetImages[2] = {sheetImage(printer->outputFileName(), 1, 72),
                                   sheetImage(printer->outputFileName(), 2, 72)};
    for (int r = 0; r < 3; ++r) {
      std::vector<int> shownOn;
      for (const auto& w : words) {
        if (w.text != QString::fromLatin1(texts[r]) || w.sheet < 1 || w.sheet > 2) continue;
        const QImage& img = sheetImages[w.sheet - 1];
        int ink = 0;
        for (int y = int(w.yMin); y <= int(w.yMax) && y < img.height(); ++y)
          for (int x = int(w.xMin); x <= int(w.xMax) && x < img.width(); ++x) ink += qGray(img.pixel(x, y)) < 128;
        if (ink > 0) shownOn.push_back(w.sheet);
      }
      std::vector<int> expected{sheets[r]};
      if (r == 0 && sheets[1] == 1 && sheets[2] == 2) expected.push_back(2);  // the grid goes on there
      EXPECT_EQ(shownOn, expected) << texts[r];
    }
    // Where the whole grid goes on, not even its top rule is left at the foot of sheet 1.
    if (c.headingSheet == 2) {
      int marks = 0;
      const QImage& first = sheetImages[0];
      for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) marks += qGray(first.pixel(x, y)) < 250;
      EXPECT_EQ(marks, 0);
    }
  }
}

// The page's labels print and save black while the screen is disabled (as in a batch),
// and reach a PDF as text, at the place they have on the page.
TEST_F(PageKit, LabelsPrintInTheirNormalColoursAndAsText) {
  for (const bool disabled : {false, true}) {
    SCOPED_TRACE(disabled ? "screen disabled" : "screen enabled");
    ReportPage page(&screen, 11907, 16840);
    auto* title = new QLabel(QStringLiteral("Title"), &page);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(24);
    title->setFont(f);
    title->setGeometry(40, 40, 200, 40);  // 600, 600 twips
    QPixmap logo(30, 30);
    logo.fill(Qt::black);
    auto* image = new QLabel(&page);
    image->setPixmap(logo);
    image->setGeometry(300, 40, 30, 30);
    auto* box = new QLineEdit(QStringLiteral("888"), &page);  // other controls are drawn as they look
    box->setFont(f);
    box->setGeometry(40, 120, 120, 36);
    screen.setEnabled(!disabled);

    const QString bmp = dir.filePath(QStringLiteral("labels.BMP"));
    ASSERT_TRUE(writePageBitmap(page, bmp).ok());
    const QImage img(bmp, "BMP");
    int darkest = 255;
    for (int y = 40; y < 80; ++y)
      for (int x = 40; x < 240; ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
    EXPECT_LT(darkest, 40);
    EXPECT_EQ(img.pixel(315, 55), qRgb(0, 0, 0));
    darkest = 255;
    for (int y = 126; y < 150; ++y)
      for (int x = 46; x < 150; ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
    EXPECT_LT(darkest, 40);

    auto printer = pdfPrinter(QStringLiteral("labels.pdf"));
    {
      PrintJob job(*printer);
      ASSERT_TRUE(job.printPage(page).ok());
      ASSERT_TRUE(job.finish().ok());
    }
    const auto words = test::pdfWords(printer->outputFileName());
    const test::PdfWord* w = test::findWord(words, QStringLiteral("Title"));
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->xMin, onSheet(600, 11907) - 1);
    EXPECT_LE(w->yMax, onSheet(1200, 11907) + 1);
    const QImage sheet = sheetImage(printer->outputFileName(), 1, 72);
    darkest = 255;
    for (int y = int(w->yMin); y < int(w->yMax); ++y)
      for (int x = int(w->xMin); x < int(w->xMax); ++x) darkest = std::min(darkest, qGray(sheet.pixel(x, y)));
    EXPECT_LT(darkest, 40);
    screen.setEnabled(true);
  }
}

TEST_F(PageKit, PrinterFailureIsShownAndReturned) {
  QFile blocker(dir.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  ReportPage page(&screen, 11907, 16840);
  auto printer = pdfPrinter(QStringLiteral("file/out.pdf"));
  const Status s = PrintPictureBox(page, 0, 0, *printer);
  EXPECT_FALSE(s.ok());
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].caption, QStringLiteral("Printer Error!"));
  EXPECT_FALSE(shown()[0].text.isEmpty());
}

TEST_F(PageKit, WithoutAPrinterReportsGoToAPdfFile) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  auto printer = makeReportPrinter(dir.filePath(QStringLiteral("report.pdf")));
  EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
  ReportPage page(&screen, 11907, 16840);
  ASSERT_TRUE(PrintPictureBox(page, 0, 0, *printer).ok());
  EXPECT_EQ(test::pdfPageCount(printer->outputFileName()), 1);
}

using test::HomeFolder;

TEST_F(PageKit, WithoutAPrinterThePdfIsNamedInTheDocumentsFolderAndAnnounced) {
  const QString home = dir.filePath(QStringLiteral("home"));  // no Documents folder yet
  const QString data = dir.filePath(QStringLiteral("data"));
  HomeFolder set(home);
  const QString a = reportPdfPath({QStringLiteral("客戶對帳單"), QStringLiteral("王/小明")}, data);
  const QString b = reportPdfPath({QStringLiteral("客戶明細對帳單"), QStringLiteral("王/小明")}, data);
  EXPECT_EQ(QFileInfo(a).absolutePath(), home + QStringLiteral("/Documents"));
  EXPECT_TRUE(QFileInfo(home + QStringLiteral("/Documents")).isDir());
  EXPECT_TRUE(QFileInfo(a).fileName().startsWith(QStringLiteral("客戶對帳單_王_小明_")));
  EXPECT_TRUE(a.endsWith(QStringLiteral(".pdf")));
  EXPECT_NE(a, b);

  if (QPrinterInfo::availablePrinters().isEmpty()) {
    auto printer = makeReportPrinter({QStringLiteral("收款總表"), QStringLiteral("113/05/31")}, data);
    const QString path = printer->outputFileName();
    EXPECT_EQ(QFileInfo(path).absolutePath(), home + QStringLiteral("/Documents"));
    ReportPage page(&screen, 11907, 16840);
    ASSERT_TRUE(PrintPictureBox(page, 0, 0, *printer).ok());
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.contains(path));
    // The next print of the same report is a file of its own.
    EXPECT_NE(makeReportPrinter({QStringLiteral("收款總表"), QStringLiteral("113/05/31")}, data)->outputFileName(),
              path);
  }

  // The folder XDG_DOCUMENTS_DIR names takes the file, made when missing.
  const QString named = dir.filePath(QStringLiteral("named documents"));
  qputenv("XDG_DOCUMENTS_DIR", named.toUtf8());
  EXPECT_EQ(QFileInfo(reportPdfPath({QStringLiteral("收款總表")}, data)).absolutePath(), named);
  EXPECT_TRUE(QFileInfo(named).isDir());
  qunsetenv("XDG_DOCUMENTS_DIR");  // HomeFolder puts back what the environment had

  // Where the documents folder cannot be made, the data folder takes the file.
  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  QDir().mkpath(blocked);
  QFile file(blocked + QStringLiteral("/Documents"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  HomeFolder other(blocked);
  EXPECT_EQ(QFileInfo(reportPdfPath({QStringLiteral("開獎號碼")}, data)).absolutePath(), data);
}

TEST_F(PageKit, ScrollValueMovesThePageInScreenPixels) {
  auto* page = new ReportPage(nullptr, 11907, 16840);
  PageView view(&screen, page, {QSize(12735, 8655), QPoint(360, 240), 100, false, true});
  EXPECT_EQ(page->parentWidget(), view.Picture2());
  EXPECT_EQ(page->pos(), QPoint(24, 16));  // the design place until the first change
  EXPECT_EQ(view.VScroll2()->maximum(), 700);
  EXPECT_EQ(view.VScroll2()->pageStep(), 100);

  view.VScroll2()->setValue(700);
  EXPECT_EQ(page->pos(), QPoint(24, -700));  // -10500 twips
  view.VScroll2()->setValue(0);
  EXPECT_EQ(page->pos(), QPoint(24, 0));  // not back to the design top

  view.VScroll2()->setValue(5);
  QWheelEvent away(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(page, &away);
  EXPECT_EQ(view.VScroll2()->value(), 0);
  view.VScroll2()->setValue(695);
  QWheelEvent toward(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.Picture2(), &toward);
  EXPECT_EQ(view.VScroll2()->value(), 700);

  view.VScroll2()->setEnabled(false);
  view.SubclassProc(120);
  EXPECT_EQ(view.VScroll2()->value(), 700);

  // A larger maximum set by a batch command converts the same way.
  view.VScroll2()->setEnabled(true);
  view.VScroll2()->setMaximum(16837);
  view.VScroll2()->setValue(16837);
  EXPECT_EQ(page->y(), -16837);
}

// A page taller than its frame scrolls to its end: the ledger statement of 90 postings is
// 2837 pixels tall, and at the scroll bar's end its last line shows at the frame's foot.
TEST_F(PageKit, ScrollBarReachesTheEndOfATallPage) {
  auto* page = new ReportPage(nullptr, 11907, 16840);
  PageView view(&screen, page, {QSize(12735, 8655), QPoint(600, 240), 10, false, true});
  page->setSizeTwips(11907, 2837 * 15);
  ASSERT_EQ(page->height(), 2837);
  QScrollBar& bar = *view.VScroll2();
  EXPECT_GE(bar.maximum(), 2837 - view.Picture2()->height());
  bar.setValue(bar.maximum());
  EXPECT_LE(page->y() + page->height(), view.Picture2()->height());
  EXPECT_GT(page->y() + page->height(), 0);
  // The wheel goes as far too.
  bar.setValue(bar.maximum() - 5);
  view.SubclassProc(-120);
  EXPECT_EQ(bar.value(), bar.maximum());
  // A short page keeps the screens' 700.
  auto* shortPage = new ReportPage(nullptr, 11907, 16840);
  PageView plain(&screen, shortPage, {QSize(12735, 8655), QPoint(600, 240), 10, false, true});
  EXPECT_EQ(plain.VScroll2()->maximum(), 700);
}

TEST_F(PageKit, OnlyTheDailyStatementFollowsTheDraggedThumb) {
  auto* still = new ReportPage(nullptr, 11535, 16837);
  PageView plain(&screen, still, {QSize(12735, 8655), QPoint(600, 240), 10, false, false});
  emit plain.VScroll2()->sliderMoved(300);
  EXPECT_EQ(still->y(), 16);

  auto* page = new ReportPage(nullptr, 11535, 16837);
  PageView daily(&screen, page, {QSize(12735, 8655), QPoint(720, 120), 10, true, true});
  emit daily.VScroll2()->sliderMoved(300);
  EXPECT_EQ(page->y(), -300);
  daily.VScroll2()->setValue(300);  // let go at the same value
  EXPECT_EQ(page->y(), -300);
}

TEST_F(PageKit, RuledTableIsDrawnInMillimetres) {
  QImage img(794, 1123, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.scale(1.0 / 15, 1.0 / 15);
    DRBOX(p, layouts::taiNumberRateTable());
  }
  // The left bar at 7 mm (397 twips, pixel 26) from 12 mm down; nothing left of it.
  EXPECT_EQ(img.pixel(26, 100), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(22, 100), qRgb(255, 255, 255));
  // The inner rule at 25 mm across (pixel 94) and nothing beyond the table's foot.
  EXPECT_NE(img.pixel(94, 200), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(94, 560), qRgb(255, 255, 255));
}

}  // namespace
