#pragma once
#include <QColor>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

#include "core/Result.h"
#include "widgets/FreeMerge.h"

class QPainter;
class QPrinter;
class QSqlQuery;

namespace tovak::widgets {

// Our grid: a table view whose cells carry text, colours, a bold flag and a picture.
// Row 0 .. FixedRows-1 and column 0 .. FixedCols-1 are the grey fixed cells, drawn as
// cells like the others. Sizes are pixels unless a name says twips.
// A cell drawn as boxes and characters (a bet text with its winning numbers boxed), in the
// cell's pixels from its top-left corner, in the order drawn: paper and PDFs get its text as
// text, as the headings are.
struct CellDrawing {
  struct Step {
    QRect box;  // a filled box where text is empty
    QColor color;
    QPointF baseline;  // a character's place
    QString text;
  };
  QFont font;
  QSize size;  // what of it shows, as the cell's picture
  std::vector<Step> steps;
};

class FlexGrid : public QTableView {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  // Pixels a cell keeps clear of its text at each side.
  static constexpr int CellTextInset = 2;
  // A heading wider than its cell is drawn smaller, down to this size, so that it shows whole
  // (a face sized in pixels a pixel at a time).
  static constexpr double HeadingMinPoints = 5;
  static QFont fittedFont(const QFont& font, const QString& text, int width);
  // The steps of that fitting: the font made smaller half a point at a time (a pixel for a
  // face sized in pixels) until `fits` holds or the next step would go below minPoints.
  static QFont shrunkFont(QFont font, double minPoints, const std::function<bool(const QFont&)>& fits);
  // A data cell's font: a line wider than its cell (a long figure, a status) is drawn smaller
  // in the same way, so that it shows whole. In a wrapping grid only a line that then fits
  // at a readable size (WrapMinPoints) is fitted; a longer text wraps at the cell's size.
  static constexpr double WrapMinPoints = 7;
  static QFont fittedCellFont(QFont font, const QString& text, int width, bool wrap);
  // The font a cell's text is drawn in, on screen and paper alike: a heading and a data
  // cell's figures fitted as above (in a wrapping grid a heading as a data line).
  static QFont shownFont(const QFont& font, const QString& text, int room, bool heading, bool wrap);

  int Rows() const { return model_.rowCount(); }
  int Cols() const { return model_.columnCount(); }
  void setRows(int rows);
  void setCols(int cols);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void setFixedRows(int n);
  void setFixedCols(int n);

  // Runs writes of many cells' texts, colours and fonts with one notice of the change at the
  // end, not one a cell: the views' handling of each cell's notice was most of the time a
  // large grid took to fill. The writes keep the grid's rows and columns as they are.
  void writeCells(const std::function<void()>& writes);
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  QColor cellForeColor(int row, int col) const;
  void setCellForeColor(int row, int col, const QColor& color);
  QColor cellBackColor(int row, int col) const;
  void setCellBackColor(int row, int col, const QColor& color);
  bool cellFontBold(int row, int col) const;
  void setCellFontBold(int row, int col, bool bold);
  // The picture is shown in place of the text, from the cell's top-left corner; the
  // cell keeps its text. The row grows to the picture's height.
  QImage cellPicture(int row, int col) const;
  void setCellPicture(int row, int col, const QImage& picture);
  // The picture's drawing, which paper, bitmaps and the screen draw in its place.
  void setCellDrawing(int row, int col, const CellDrawing& drawing);

  // The current cell; a row or column outside the grid is refused.
  Status setRowCol(int row, int col);
  int Row() const { return row_; }
  int Col() const { return col_; }

  void setColWidthTwips(int col, int twips);
  void setRowHeightTwips(int row, int twips);
  // Joins a block of cells; the top-left cell's text and look show for all of them.
  void mergeCells(int row, int col, int rowSpan, int colSpan);

  // Free merging: while on, the joined blocks follow the texts and the switches of the
  // rows and columns (freeMergeBlocks) as they change, in place of mergeCells blocks.
  // A row or column is added with its switch off and takes its switch with it when it
  // is removed.
  void setFreeMerge(bool on);
  bool freeMerge() const { return freeMerge_; }
  void setMergeRow(int row, bool on);
  bool MergeRow(int row) const;
  void setMergeCol(int col, bool on);
  bool MergeCol(int col) const;
  // Whose each row and column is (a party's block; 0 where none is given): cells of different
  // owners never join, whatever their texts. Set once the rows and columns are in place.
  void setMergeOwners(std::vector<int> rowOwners, std::vector<int> colOwners);
  // The block that holds the cell (a block of one cell when it is not joined).
  MergeBlock mergedRange(int row, int col) const;
  // The first and last row of each joined block that spans more than one row.
  std::vector<std::pair<int, int>> joinedRowSpans() const;
  // The top of a row in pixels from the grid's top (hidden rows take none); Rows() gives the
  // grid's height.
  int rowTop(int row) const;
  // The row the next sheet starts with where a sheet ends `end` pixels below the grid's top:
  // the first row that does not end above it, moved up to the top of the joined blocks it is
  // part of (chained; blocks taller than `sheet` pixels cannot be kept whole and do not
  // count). -1 where no row is cut there.
  int sheetBreakRow(int end, int sheet) const;

  // The column as wide as its widest cell, as resizeColumnToContents makes it, but measuring
  // with the view only the few cells the font's metrics find widest: a year's grid holds tens
  // of thousands of cells. A hidden row or a cell in a font of its own: every cell is measured.
  void fitColumnToContents(int col);

  // Rows fit their contents: texts wrap inside their cells (or joined blocks along a row)
  // and each row takes the height its texts in columns firstCol..lastCol need, at least
  // minTwips.
  void autoSizeRows(int firstCol, int lastCol, int minTwips);
  // The same over the columns given, wherever they stand.
  void autoSizeRows(const std::vector<int>& cols, int minTwips);
  bool wrapsCells() const { return wrap_; }

  // A grid bound to a query: row 0 the field names, one fixed column in front, field f
  // in column f + 1.
  Status bindQuery(QSqlQuery& query);
  // The same layout over rows the area's logic read: row 0 the field names.
  void bindRows(const QStringList& fields, const std::vector<QStringList>& rows);

  // Size of the whole grid drawn by paintGrid, in pixels.
  QSize contentSize() const;
  // Draws every cell (not only the visible ones) from (0, 0) in pixels.
  void paintGrid(QPainter& p, int firstRow = 0, int lastRow = -1) const;
  // Prints the grid on as many sheets as it needs, down and across (whole columns a
  // sheet), each sheet led by the heading rows (the fixed rows) and the heading columns;
  // on failure shows "Printer Error!".
  Status PrintGrid(QPrinter& printer);
  // The leading columns that head every sheet of a print across (at least the fixed columns).
  void setPrintHeadingCols(int n) { printHeadingCols_ = n; }
  // Writes the cell texts, merged blocks and the backgrounds set on cells to an .xlsx
  // file; texts shown as numbers go as numbers in their screen form. Row 0 takes the
  // texts of headings where given, column by column. A failure is returned, for the
  // screen to show once.
  Status saveXlsx(const QString& path, const QString& sheetName = QStringLiteral("Sheet1"),
                  const QStringList& headings = {});

  QStandardItemModel& model() { return model_; }
  // A data row is brought into sight below the heading drawn over the view's top.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 signals:
  // The operator chose a data row: a click on it, or a key (arrows, PageUp/PageDown,
  // Home/End) that made it current. A row set by the program is not chosen.
  void rowChosen(int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void updateGeometries() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Brings the free merge up to date with the texts and switches.
  void syncMerges() const;
  QStandardItem* item(int row, int col);
  const QStandardItem* item(int row, int col) const;
  // One flag a cell: inside a merged block but not its top-left cell.
  std::vector<char> coveredCells() const;
  // The heading rows drawn over the top of the view while it is scrolled down, so that they
  // stay in sight (row 0 is a row of the grid and scrolls away with the others).
  void syncHeading();
  int headingHeight() const;
  QTableView* heading_ = nullptr;

  QStandardItemModel model_;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int printHeadingCols_ = 0;
  int row_ = -1;
  int col_ = -1;
  bool freeMerge_ = false;
  bool wrap_ = false;
  std::vector<bool> mergeRows_;
  std::vector<bool> mergeCols_;
  std::vector<int> rowOwners_, colOwners_;
  mutable bool mergesDirty_ = false;
};

}  // namespace tovak::widgets

Q_DECLARE_METATYPE(tovak::widgets::CellDrawing)
