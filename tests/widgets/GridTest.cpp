#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

#include "db/Query.h"
#include "PdfTools.h"
#include "support/TestDb.h"
#include "support/TextRecorder.h"
#include "support/XlsxSheet.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

using namespace tovak;
using namespace tovak::widgets;
using tovak::test::cellRef;
using tovak::test::readSheet;
using tovak::test::Sheet;
using tovak::test::TextRecorder;
using tovak::test::unzipMember;

namespace {

TEST(FlexGrid, SavedSpreadsheetReadsBackWithTheSameCells) {
  FlexGrid grid;
  grid.setRows(4);
  grid.setCols(3);
  grid.setTextMatrix(0, 0, QStringLiteral("客戶對帳單 113/05/31"));
  grid.mergeCells(0, 0, 1, 3);
  const QString texts[3][3] = {
      {QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("金額")},
      {QStringLiteral("A01"), QStringLiteral("王小明"), QStringLiteral("1,234")},
      {QStringLiteral("A02"), QStringLiteral("<&\"'>"), QStringLiteral("0.50")},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) grid.setTextMatrix(r + 1, c, texts[r][c]);
  // A text under the merged block is not a cell of its own in the file.
  grid.setTextMatrix(0, 1, QStringLiteral("hidden"));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.xlsx"));
  ASSERT_TRUE(grid.saveXlsx(path).ok());
  const Sheet sheet = readSheet(path);
  EXPECT_EQ(sheet.cells.value(QStringLiteral("A1")), QStringLiteral("客戶對帳單 113/05/31"));
  EXPECT_FALSE(sheet.cells.contains(QStringLiteral("B1")));
  EXPECT_EQ(sheet.merges, QStringList{QStringLiteral("A1:C1")});
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      if (r == 0 || c < 2) {
        EXPECT_EQ(sheet.cells.value(cellRef(r + 1, c)), texts[r][c]) << r << "," << c;
      }
  EXPECT_EQ(sheet.cells.value(QStringLiteral("A4")), texts[2][0]);
  EXPECT_EQ(sheet.cells.value(QStringLiteral("B4")), texts[2][1]);
  // The amounts are numbers in the screen's form.
  EXPECT_EQ(sheet.cells.value(QStringLiteral("C3")), QStringLiteral("1234"));
  EXPECT_EQ(sheet.numberFormats.value(QStringLiteral("C3")), QStringLiteral("#,##0"));
  EXPECT_EQ(sheet.cells.value(QStringLiteral("C4")).toDouble(), 0.5);
  EXPECT_EQ(sheet.numberFormats.value(QStringLiteral("C4")), QStringLiteral("0.00"));
  EXPECT_EQ(sheet.cells.size(), 10);
}

// A cell whose text the screen shows as a number is a number in the workbook, formatted as
// the screen shows it, so that a sum adds it; codes and other texts stay texts.
TEST(FlexGrid, SpreadsheetCellsThatHoldNumbersAreNumbers) {
  struct Case {
    QString text;
    bool number;
    double value;
    QString format;
  };
  const Case cases[] = {
      {QStringLiteral("420"), true, 420, QStringLiteral("0")},
      {QStringLiteral("-2230"), true, -2230, QStringLiteral("0")},
      {QStringLiteral("0"), true, 0, QStringLiteral("0")},
      {QStringLiteral("1,329,773"), true, 1329773, QStringLiteral("#,##0")},
      {QStringLiteral("-1,329,773"), true, -1329773, QStringLiteral("#,##0")},
      {QStringLiteral("1.50"), true, 1.5, QStringLiteral("0.00")},
      {QStringLiteral("-2,862.575"), true, -2862.575, QStringLiteral("#,##0.000")},
      {QStringLiteral("0.5"), true, 0.5, QStringLiteral("0.0")},
      {QStringLiteral("01"), false, 0, {}},    // a number of the draw, kept as typed
      {QStringLiteral("0001"), false, 0, {}},  // a customer code
      {QStringLiteral("115/12/16"), false, 0, {}},
      {QStringLiteral("(二 5.5)X1"), false, 0, {}},
      {QStringLiteral("1,23"), false, 0, {}},
      {QStringLiteral("12-40"), false, 0, {}},
  };
  FlexGrid grid;
  grid.setRows(int(std::size(cases)) + 1);
  grid.setCols(2);
  for (int r = 0; r < int(std::size(cases)); ++r) grid.setTextMatrix(r + 1, 1, cases[r].text);
  grid.mergeCells(1, 0, 2, 1);
  grid.setTextMatrix(1, 0, QStringLiteral("1,000"));  // a joined block's number: in its own cell
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("numbers.xlsx"));
  ASSERT_TRUE(grid.saveXlsx(path).ok());
  const Sheet sheet = readSheet(path);
  for (int r = 0; r < int(std::size(cases)); ++r) {
    const Case& c = cases[r];
    const QString ref = cellRef(r + 1, 1);
    EXPECT_EQ(sheet.isNumber(ref), c.number) << c.text.toStdString();
    if (c.number) {
      EXPECT_DOUBLE_EQ(sheet.cells.value(ref).toDouble(), c.value) << c.text.toStdString();
      EXPECT_EQ(sheet.numberFormats.value(ref), c.format) << c.text.toStdString();
    } else {
      EXPECT_EQ(sheet.cells.value(ref), c.text);
    }
  }
  EXPECT_TRUE(sheet.isNumber(QStringLiteral("A2")));
  EXPECT_EQ(sheet.cells.value(QStringLiteral("A2")), QStringLiteral("1000"));
  EXPECT_FALSE(sheet.cells.contains(QStringLiteral("A3")));
  EXPECT_TRUE(sheet.merges.isEmpty());  // no merged range of numbers

  // Equal figures joined on screen by the free merge each stand in their own cell, so that a
  // column's sum counts every one; equal labels stay one merged range.
  FlexGrid free;
  free.setRows(3);
  free.setCols(4);
  free.setFreeMerge(true);
  for (int r = 0; r < 3; ++r) free.setMergeRow(r, true);
  for (int c = 0; c < 4; ++c) free.setMergeCol(c, true);
  const QString rows[3][4] = {
      {"a", "週", "週", ""}, {"b", "-15,642,697", "-15,642,697", "28,477"}, {"c", "28,477", "-15,642,697", "28,477"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) free.setTextMatrix(r, c, rows[r][c]);
  ASSERT_GT(free.mergedRange(1, 1).colSpan + free.mergedRange(1, 2).rowSpan, 2);  // joined on screen
  const QString freePath = dir.filePath(QStringLiteral("free.xlsx"));
  ASSERT_TRUE(free.saveXlsx(freePath).ok());
  const Sheet joined = readSheet(freePath);
  for (int r = 1; r < 3; ++r)
    for (int c = 1; c < 4; ++c) {
      const QString ref = cellRef(r, c);
      EXPECT_TRUE(joined.isNumber(ref)) << ref.toStdString();
      EXPECT_DOUBLE_EQ(joined.cells.value(ref).toDouble(), QString(rows[r][c]).remove(QLatin1Char(',')).toDouble())
          << ref.toStdString();
    }
  EXPECT_EQ(joined.merges, QStringList{QStringLiteral("B1:C1")});
}

// A cell right of or below a joined block is a block of its own, never read as part of the
// block from one of the block's covered cells.
// Painted cells keep their background in the workbook, an empty painted cell too (a header
// row painted one column wider than its texts), a figure with its number form.
TEST(FlexGrid, SpreadsheetCellsKeepTheirBackground) {
  struct Case {
    QString text;
    QColor colour;
    QString fill;  // empty: no fill in the workbook
  };
  const Case cases[] = {
      {QStringLiteral("今彩539"), QColor(255, 0, 0), QStringLiteral("FF0000")},
      {QStringLiteral("二星"), QColor(192, 255, 255), QStringLiteral("C0FFFF")},
      {QStringLiteral("1,234"), QColor(192, 192, 255), QStringLiteral("C0C0FF")},
      {QString(), QColor(0, 255, 0), QStringLiteral("00FF00")},
      {QStringLiteral("下注金額"), QColor(), QString()},
  };
  FlexGrid grid;
  grid.setRows(int(std::size(cases)));
  grid.setCols(1);
  for (int r = 0; r < int(std::size(cases)); ++r) {
    grid.setTextMatrix(r, 0, cases[r].text);
    if (cases[r].colour.isValid()) grid.setCellBackColor(r, 0, cases[r].colour);
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("painted.xlsx"));
  ASSERT_TRUE(grid.saveXlsx(path).ok());
  const Sheet sheet = readSheet(path);
  for (int r = 0; r < int(std::size(cases)); ++r) {
    const QString ref = cellRef(r, 0);
    EXPECT_EQ(sheet.fills.value(ref), cases[r].fill) << ref.toStdString();
  }
  EXPECT_EQ(sheet.numberFormats.value(QStringLiteral("A3")), QStringLiteral("#,##0"));
}

TEST(FlexGrid, MergedRangeOfACellNamesItsOwnBlock) {
  FlexGrid grid;
  grid.setRows(4);
  grid.setCols(5);
  grid.mergeCells(0, 1, 2, 2);  // rows 0-1, columns 1-2
  struct Case {
    int row, col;
    MergeBlock want;
  };
  const Case cases[] = {
      {0, 1, {0, 1, 2, 2}}, {1, 2, {0, 1, 2, 2}},  // the block from its top and a covered cell
      {1, 3, {1, 3, 1, 1}}, {0, 3, {0, 3, 1, 1}},  // right of it
      {2, 2, {2, 2, 1, 1}}, {2, 1, {2, 1, 1, 1}},  // below it
      {1, 0, {1, 0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(grid.mergedRange(c.row, c.col), c.want) << c.row << "," << c.col;
}

// Rows grow to their wrapped texts in the columns named, a joined block measured at its whole
// width from its first cell (a covered cell's own text is not shown); a block over two rows
// sets neither row's height; other rows keep the minimum height.
TEST(FlexGrid, RowsFitTheirWrappedTextsInTheColumnsNamed) {
  FlexGrid grid;
  grid.setRows(6);
  grid.setCols(3);
  for (int c = 0; c < 3; ++c) grid.setColWidthTwips(c, 900);
  grid.setTextMatrix(0, 1, QStringLiteral("A"));
  grid.setTextMatrix(1, 1, QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
  grid.setTextMatrix(2, 0, QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));  // column 0 is not measured
  grid.setTextMatrix(3, 1, QStringLiteral("ABCDEFGHIJK"));
  grid.setTextMatrix(3, 2, QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));  // under the block
  grid.mergeCells(3, 1, 1, 2);
  grid.setTextMatrix(4, 1, QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
  grid.mergeCells(4, 1, 2, 1);
  const int oneLine = QFontMetrics(grid.font()).boundingRect(QStringLiteral("ABCDEFGHIJK")).width();
  ASSERT_GT(oneLine, px(900) - 4);      // too wide for one column ...
  ASSERT_LT(oneLine, 2 * px(900) - 4);  // ... not for the joined two
  grid.autoSizeRows(1, 2, 240);
  EXPECT_TRUE(grid.wrapsCells());
  const int lines = QFontMetrics(grid.font()).lineSpacing();
  EXPECT_GE(grid.rowHeight(0), px(240));
  EXPECT_LT(grid.rowHeight(0), 2 * lines);
  EXPECT_GE(grid.rowHeight(1), 3 * lines);
  EXPECT_EQ(grid.rowHeight(2), px(240));
  EXPECT_LT(grid.rowHeight(3), 2 * lines);
  EXPECT_EQ(grid.rowHeight(4), px(240));
  EXPECT_EQ(grid.rowHeight(5), px(240));
}

// A column fitted to its contents is as wide as the view's own fit makes it, wherever its
// widest text stands: the text of the most characters is not always the widest (a name's
// characters are twice a figure's width), and cells with no item or text count as empty.
TEST(FlexGrid, AColumnFitsItsWidestTextWhateverItsLength) {
  const struct {
    const char* name;
    std::vector<const char*> texts;  // row 0 first; nullptr leaves the cell without an item
    bool kerningFont = false;
  } cases[] = {
      {"few wide characters against many narrow ones", {"123456789012", "一二三四五六七", "1"}},
      {"narrow letters against wide ones", {"iiiiiiiiiiii", "WWWWWWW", "1"}},
      {"figures of one length", {"-1,111", "8,888", "-8,888", "1,111,111", "7,777,777"}},
      {"names and labels", {"日期", "115_12_10", "每周合計", "一個很長的客戶名稱", "ABC"}},
      {"the widest in the last row", {"1", "22", "333", "WWWWWWWWWW"}},
      {"cells without a text among others", {nullptr, "", "12", nullptr}},
      {"one wide character among narrow ones", {"|||||||||||||||", "M|||||||||||||"}},
      // In a font that kerns, pairs drawn closer make a long text narrower than its letters
      // one by one; a long row of figures comes out wider than its rounded advances.
      {"a long kerned text against a plain one", {"AVAVAVAVAVAVAVAVAVAVAVAV", "HHHHHHHHHHHHHHHHHHHH"}, true},
      {"long figures against a kerned text",
       {"AVAVAVAVAVAVAVAVAVAVAVAVAVAVAVAVHHHHHHH", "0000000000000000000000000000000000000000"},
       true},
  };
  for (const auto& c : cases) {
    FlexGrid grid;
    if (c.kerningFont) grid.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    grid.setRows(int(c.texts.size()));
    grid.setCols(2);
    for (size_t r = 0; r < c.texts.size(); ++r)
      if (c.texts[r]) grid.setTextMatrix(int(r), 1, QString::fromUtf8(c.texts[r]));
    grid.fitColumnToContents(1);
    const int fitted = grid.columnWidth(1);
    grid.resizeColumnToContents(1);
    EXPECT_EQ(fitted, grid.columnWidth(1)) << c.name;
  }
}

// A figure or a status wider than its column is drawn in a font that shows it whole, as the
// operator sees the grid: seven-digit amounts with sign and decimals, combinations with their
// count, the longest status.
TEST(FlexGrid, FiguresWiderThanTheirColumnAreDrawnWhole) {
  struct Case {
    QString text;
    int widthTwips;
  };
  const Case cases[] = {
      {QStringLiteral("-9,876,543.89"), 900},
      {QStringLiteral("0.8(21924)"), 700},
      {QStringLiteral("連柱碰"), 450},
  };
  FlexGrid grid;
  grid.setRows(2);
  grid.setCols(int(std::size(cases)));
  grid.setFixedCols(0);
  for (int c = 0; c < grid.Cols(); ++c) {
    grid.setColWidthTwips(c, cases[c].widthTwips);
    grid.setTextMatrix(1, c, cases[c].text);
  }
  grid.resize(800, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  TextRecorder seen(*grid.viewport());
  grid.viewport()->render(&seen);
  for (int c = 0; c < grid.Cols(); ++c) {
    const Case& k = cases[c];
    SCOPED_TRACE(k.text.toStdString());
    const int room = grid.columnWidth(c) - 2 * FlexGrid::CellTextInset;
    ASSERT_GT(QFontMetrics(grid.font()).horizontalAdvance(k.text), room);  // too wide at the grid's size
    const auto drawn =
        std::find_if(seen.drawn.begin(), seen.drawn.end(), [&](const auto& d) { return d.text == k.text; });
    ASSERT_NE(drawn, seen.drawn.end());
    EXPECT_LE(QFontMetrics(drawn->font).horizontalAdvance(k.text), room);
  }
}

// The name of the first sheet in the workbook.
QString sheetName(const QString& path) {
  QXmlStreamReader x(unzipMember(path, QStringLiteral("xl/workbook.xml")));
  while (!x.atEnd())
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
      return x.attributes().value(QLatin1String("name")).toString();
  return {};
}

TEST(FlexGrid, SheetNamesTheSpreadsheetRefusesAreMadeValid) {
  struct Case {
    QString given;
    QString stored;
  };
  const Case cases[] = {
      {QStringLiteral("113/05/31"), QStringLiteral("113-05-31")},
      {QStringLiteral("a\\b?c*d[e]f:g"), QStringLiteral("a-b-c-d-e-f-g")},
      {QString(40, QLatin1Char('x')), QString(31, QLatin1Char('x'))},
      {QStringLiteral("客戶對帳單客戶對帳單客戶對帳單客戶對帳單客戶對帳單客戶對帳單客戶對帳單"),
       QStringLiteral("客戶對帳單客戶對帳單客戶對帳單客戶對帳單客戶對帳單客戶對帳單客")},
      {QString(), QStringLiteral("Sheet1")},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    FlexGrid grid;
    MessageRecorder rec(&grid);
    grid.setTextMatrix(1, 1, QStringLiteral("x"));
    const QString path = dir.filePath(QStringLiteral("named.xlsx"));
    ASSERT_TRUE(grid.saveXlsx(path, c.given).ok()) << c.given.toStdString();
    EXPECT_EQ(sheetName(path), c.stored);
    EXPECT_EQ(readSheet(path).cells.value(QStringLiteral("B2")), QStringLiteral("x"));
    EXPECT_TRUE(rec.shown.empty());
  }
}

TEST(FlexGrid, ACellTheSpreadsheetRefusesFailsTheSave) {
  QTemporaryDir dir;
  FlexGrid grid;
  MessageRecorder rec(&grid);
  grid.setTextMatrix(1, 1, QString(40000, QLatin1Char('x')));  // past 32767 characters
  const QString path = dir.filePath(QStringLiteral("long.xlsx"));
  const Status s = grid.saveXlsx(path);
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.error().message.contains(QStringLiteral("long.xlsx")));
  EXPECT_TRUE(rec.shown.empty());  // the screen shows it
  EXPECT_FALSE(QFile::exists(path));
}

TEST(FlexGrid, SaveToAFolderThatCannotBeWrittenReturnsTheFailure) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  FlexGrid grid;
  MessageRecorder rec(&grid);
  grid.setTextMatrix(1, 1, QStringLiteral("x"));
  const Status s = grid.saveXlsx(dir.filePath(QStringLiteral("not-a-folder/list.xlsx")));
  ASSERT_FALSE(s.ok());
  EXPECT_TRUE(s.error().message.contains(QStringLiteral("list.xlsx")));
  EXPECT_TRUE(rec.shown.empty());  // the screen shows it
}

TEST(FlexGrid, BoundQueryKeepsOneFixedColumnInFront) {
  auto t = test::makeTestDb(db::Profile::Embedded, false);
  ASSERT_TRUE(db::execute(**t, QStringLiteral("CREATE TABLE g (\"編號\" TEXT, \"名稱\" TEXT)")).ok());
  ASSERT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO g VALUES ('1','甲'),('2','乙')")).ok());
  auto q = db::exec(**t, QStringLiteral("SELECT * FROM g ORDER BY 1"));
  ASSERT_TRUE(q.ok());
  FlexGrid grid;
  ASSERT_TRUE(grid.bindQuery(*q).ok());
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.Cols(), 3);
  EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("編號"));
  EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("名稱"));
  EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("乙"));
  EXPECT_TRUE(grid.TextMatrix(1, 0).isEmpty());
}

TEST(FlexGrid, CurrentCellOutsideTheGridIsRefused) {
  FlexGrid grid;
  grid.setRows(3);
  grid.setCols(4);
  EXPECT_TRUE(grid.setRowCol(2, 3).ok());
  EXPECT_FALSE(grid.setRowCol(3, 0).ok());
  EXPECT_FALSE(grid.setRowCol(0, -1).ok());
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 3);
}

// The current cell follows the operator: a click on a row or an arrow key moves Row() and
// Col() as setRowCol does, so a screen that reads Row() reads the row the operator chose.
// The heading row stays in sight however far the grid is scrolled: to its last row by key,
// by the scroll bar, and back up by arrow keys, where the current row never hides under it.
TEST(FlexGrid, HeadingRowStaysInSightWhenScrolled) {
  FlexGrid grid;
  grid.setRows(41);
  grid.setCols(3);
  grid.setTextMatrix(0, 1, QStringLiteral("姓名"));
  for (int r = 1; r < 41; ++r) grid.setTextMatrix(r, 1, QString::number(100 + r));
  grid.resize(300, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  grid.setFocus();
  ASSERT_TRUE(grid.setRowCol(1, 1).ok());
  const QColor heading(0xe0, 0xe0, 0xe0);
  // A point inside the heading of column 1, where a data cell is white.
  const auto topOfColumn1 = [&] {
    const QPoint at = grid.viewport()->mapTo(&grid, QPoint(grid.columnViewportPosition(1) + 8, 3));
    return grid.grab().toImage().pixelColor(at);
  };
  ASSERT_EQ(topOfColumn1(), heading);
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  ASSERT_EQ(grid.Row(), 40);
  EXPECT_GT(grid.verticalScrollBar()->value(), 0);
  EXPECT_EQ(topOfColumn1(), heading);
  const int headingBottom = grid.rowHeight(0);
  for (int up = 0; up < 39; ++up) {
    QTest::keyClick(&grid, Qt::Key_Up);
    const QRect current = grid.visualRect(grid.model().index(grid.Row(), 1));
    ASSERT_GE(current.top(), headingBottom) << "row " << grid.Row();
    EXPECT_EQ(topOfColumn1(), heading) << "row " << grid.Row();
  }
  EXPECT_EQ(grid.Row(), 1);
  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
  EXPECT_EQ(topOfColumn1(), heading);
}

TEST(FlexGrid, CurrentCellFollowsClicksAndArrowKeys) {
  FlexGrid grid;
  grid.setRows(5);
  grid.setCols(3);
  for (int r = 1; r < 5; ++r) grid.setTextMatrix(r, 1, QString::number(100 + r));
  grid.resize(300, 200);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  ASSERT_TRUE(grid.setRowCol(1, 1).ok());

  const struct { int row, col; } clicks[] = {{3, 1}, {2, 2}, {4, 1}};
  for (const auto& c : clicks) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model().index(c.row, c.col)).center());
    EXPECT_EQ(grid.Row(), c.row);
    EXPECT_EQ(grid.Col(), c.col);
  }
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 1);
}

// A4 upright without margins, into a PDF file.
void toPdf(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setOutputFileName(path);
}

TEST(FlexGrid, LongGridPrintsOnSeveralSheets) {
  FlexGrid grid;
  grid.setRows(200);
  grid.setCols(3);
  for (int r = 0; r < 200; ++r) {
    grid.setRowHeight(r, 20);
    grid.setTextMatrix(r, 1, QString::number(r));
  }
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  toPdf(printer, dir.filePath(QStringLiteral("grid.pdf")));
  ASSERT_TRUE(grid.PrintGrid(printer).ok());
  // 4000 pixels of rows, 1084 a sheet at 96 dots an inch inside 5 mm margins: four sheets.
  EXPECT_EQ(test::pdfPageCount(printer.outputFileName()), 4);
}

TEST(FlexGrid, WideGridPrintsItsColumnsOnFurtherSheets) {
  FlexGrid grid;
  grid.setRows(3);
  grid.setCols(5);
  for (int c = 0; c < 5; ++c) grid.setColumnWidth(c, 300);
  for (int r = 0; r < 3; ++r) grid.setTextMatrix(r, 0, QStringLiteral("head%1").arg(r));
  for (int c = 1; c < 5; ++c) grid.setTextMatrix(1, c, QStringLiteral("col%1").arg(c));
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  toPdf(printer, dir.filePath(QStringLiteral("wide.pdf")));
  ASSERT_TRUE(grid.PrintGrid(printer).ok());
  // 1500 pixels of columns, 755 a sheet across inside 5 mm margins; the fixed column (300)
  // heads every sheet, which leaves room for one more column: four sheets.
  const QString pdf = printer.outputFileName();
  ASSERT_EQ(test::pdfPageCount(pdf), 4);
  const auto words = test::pdfWords(pdf);
  for (int sheet = 1; sheet <= 4; ++sheet) {
    QStringList texts;
    for (const auto& w : words)
      if (w.sheet == sheet) texts << w.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("head1"))) << sheet;
    EXPECT_TRUE(texts.contains(QStringLiteral("col%1").arg(sheet))) << sheet;
  }
  // Leading columns beyond the fixed ones head every sheet when the grid asks for them.
  grid.setPrintHeadingCols(2);
  grid.setColumnWidth(0, 100);
  grid.setColumnWidth(1, 100);  // 200 of heading leave one 300 column a sheet: three sheets
  grid.setTextMatrix(2, 1, QStringLiteral("date"));
  QPrinter second(QPrinter::HighResolution);
  toPdf(second, dir.filePath(QStringLiteral("wide2.pdf")));
  ASSERT_TRUE(grid.PrintGrid(second).ok());
  ASSERT_EQ(test::pdfPageCount(second.outputFileName()), 3);
  const auto again = test::pdfWords(second.outputFileName());
  for (int sheet = 1; sheet <= 3; ++sheet) {
    int dates = 0;
    for (const auto& w : again) dates += w.sheet == sheet && w.text == QLatin1String("date");
    EXPECT_EQ(dates, 1) << sheet;
  }
}

// A sheet of a PDF as an image at 72 dots an inch (a pixel a point).
QImage pdfSheet(const QString& pdf, int sheet) {
  const QString prefix = QFileInfo(pdf).absolutePath() + QStringLiteral("/sheet");
  QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                                 QString::number(sheet), QStringLiteral("-l"), QString::number(sheet),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

// A printed grid keeps inside the printer's printable area, and on a PDF at least 5 mm from
// the paper's edge, as report pages do.
TEST(FlexGrid, PrintedGridStaysInsideThePrintableArea) {
  const struct {
    const char* name;
    bool fullPage;
    double marginMm;
    double inkFromMm;  // the least distance of ink from the left and top edges
  } cases[] = {
      {"full page, no margins", true, 0, 5},
      {"printer margins 12 mm", false, 12, 12},
      {"printer margins 2 mm", false, 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 3; ++col) grid.setTextMatrix(r, col, QStringLiteral("88"));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, dir.filePath(QStringLiteral("grid.pdf")));
    printer.setFullPage(c.fullPage);
    printer.setPageMargins(QMarginsF(c.marginMm, c.marginMm, c.marginMm, c.marginMm), QPageLayout::Millimeter);
    ASSERT_TRUE(grid.PrintGrid(printer).ok());
    const QImage sheet = pdfSheet(printer.outputFileName(), 1);
    ASSERT_FALSE(sheet.isNull());
    int left = sheet.width(), top = sheet.height();
    for (int y = 0; y < sheet.height(); ++y)
      for (int x = 0; x < sheet.width(); ++x)
        if (qGray(sheet.pixel(x, y)) < 250) {
          left = std::min(left, x);
          top = std::min(top, y);
        }
    const double least = c.inkFromMm / 25.4 * 72 - 1;
    EXPECT_GE(left, least);
    EXPECT_GE(top, least);
    EXPECT_LT(left, sheet.width() / 2);  // the grid is there
  }
}

// A sheet break of a printed grid never cuts a joined block: the block and its rows go whole
// to the next sheet. Rows are 20 pixels; an A4 sheet inside 5 mm margins holds 54 of them.
TEST(FlexGrid, PrintedGridKeepsJoinedBlocksWholeOnOneSheet) {
  const struct {
    int first, last;  // the joined rows
    int sheet;        // where the block prints
  } cases[] = {{53, 56, 2}, {50, 53, 1}, {54, 57, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    FlexGrid grid;
    grid.setRows(120);
    grid.setCols(3);
    for (int r = 0; r < 120; ++r) {
      grid.setRowHeight(r, 20);
      grid.setTextMatrix(r, 1, QStringLiteral("r%1").arg(r));
    }
    grid.setTextMatrix(c.first, 2, QStringLiteral("BLOCK"));
    grid.mergeCells(c.first, 2, c.last - c.first + 1, 1);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, dir.filePath(QStringLiteral("joined.pdf")));
    printer.setFullPage(true);
    ASSERT_TRUE(grid.PrintGrid(printer).ok());
    const auto words = test::pdfWords(printer.outputFileName());
    const auto sheetOf = [&](const QString& text) {
      const test::PdfWord* w = test::findWord(words, text);
      return w ? w->sheet : 0;
    };
    EXPECT_EQ(sheetOf(QStringLiteral("BLOCK")), c.sheet);
    EXPECT_EQ(sheetOf(QStringLiteral("r%1").arg(c.first)), c.sheet);
    EXPECT_EQ(sheetOf(QStringLiteral("r%1").arg(c.last)), c.sheet);
    EXPECT_EQ(sheetOf(QStringLiteral("r%1").arg(c.first - 1)), 1);
    // Every row prints once; the heading row heads every sheet.
    int sheets = 0;
    for (const auto& w : words) sheets = std::max(sheets, w.sheet);
    for (int r = 0; r < 120; ++r) {
      int n = 0;
      for (const auto& w : words) n += w.text == QStringLiteral("r%1").arg(r);
      EXPECT_EQ(n, r == 0 ? sheets : 1) << r;
    }
  }
}

TEST(DataCombo, ListsTheRowsAndGivesTheBoundValue) {
  DataCombo combo;
  combo.setEditText(QStringLiteral("舊"));
  combo.setRows(std::vector<ComboRow>{{QStringLiteral("A1"), QStringLiteral("王")},
                                      {QStringLiteral("B2"), QStringLiteral("李")}});
  EXPECT_EQ(combo.count(), 2);
  EXPECT_TRUE(combo.Text().isEmpty());
  combo.setCurrentIndex(1);
  EXPECT_EQ(combo.Text(), QStringLiteral("李"));
  EXPECT_EQ(combo.BoundText(), QStringLiteral("B2"));
  combo.setBoundText(QStringLiteral("A1"));
  EXPECT_EQ(combo.Text(), QStringLiteral("王"));
  combo.setEditText(QStringLiteral("張"));
  EXPECT_EQ(combo.BoundText(), QStringLiteral("張"));
  combo.setBoundText(QStringLiteral("C3"));
  EXPECT_EQ(combo.Text(), QStringLiteral("C3"));

  combo.setRows(QStringList{QStringLiteral("000105"), QStringLiteral("000104")});
  EXPECT_EQ(combo.count(), 2);
  combo.setCurrentIndex(0);
  EXPECT_EQ(combo.BoundText(), QStringLiteral("000105"));
}

}  // namespace
