#pragma once
#include <QPointF>
#include <QPointer>
#include <QScrollBar>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "core/Result.h"

class QPainter;
class QPrinter;

namespace tovak::widgets {

class FlexGrid;

// The page of a report screen (the page picture): white, the size of the sheet, drawn
// once by the report in twips. The same drawing goes to the screen, the printer and
// bitmap files. Grids and other controls are children of the page; on paper and in
// bitmaps they are drawn from their cells, not grabbed from the screen.
class ReportPage : public QWidget {
  Q_OBJECT
 public:
  using Drawing = std::function<void(QPainter& twips)>;

  ReportPage(QWidget* parent, int widthTwips, int heightTwips);

  // The sheet the page stands for; the page grows below it where its grids run longer.
  QSize sizeTwips() const { return sizeTwips_; }
  void setSizeTwips(int widthTwips, int heightTwips);
  // The report's drawing; the painter's unit is the twip. Fonts for it: twipsFont().
  void setDrawing(Drawing drawing);
  static QFont twipsFont(const QString& family, double points, bool bold = false);
  // A text of the page wider than its room drawn smaller, half a point at a time, as the
  // grids draw their figures, so that it ends before the next label. A text of several lines
  // ('\n') with a room height given fits that height too.
  static QFont fittedTwipsFont(QFont twipsFont, const QString& text, int roomTwips, int roomHeightTwips = 0);

  // How a grid of the page reaches paper and bitmaps: from its place (moved right by
  // offsetTwips), clipped to the capture size; a height of 0 takes the grid's height.
  struct GridCapture {
    FlexGrid* grid = nullptr;
    QSize printTwips;
    QSize saveTwips;
    int offsetTwips = 0;
    // Whether the grid shows on paper; by default, when it is visible on the page.
    std::function<bool()> shown;
  };
  void addGrid(GridCapture capture);

  enum class Output { Print, Save };
  // Paints the whole page for an output; the painter's unit is the twip.
  void render(QPainter& twips, Output output) const;
  // The whole page for an output: the sheet size, grown to hold every grid and control
  // shown on it, so that paper and bitmaps cut nothing.
  QSize fullSizeTwips(Output output) const;
  // Where the sheet after one starting at top begins: sheetTwips further down, or higher,
  // at the top of a grid row that would be cut there, or of the joined block it is part of.
  int nextSheetTop(int top, int sheetTwips) const;

 signals:
  // The page took a new height (its sheet or a grid on it changed).
  void fitted();

 public:
  // A sheet that begins at top inside a grid, below its heading rows, starts with those rows
  // again: their height in twips (0 where no grid runs on there), and their drawing at the
  // page's place just above top.
  int repeatedHeadingTwips(int top) const;
  void renderRepeatedHeadings(QPainter& twips, int top) const;
  // Every sheet after the page's first begins with this band (whose page it is: the party,
  // the draw and the page), heightTwips tall, above any repeated grid headings. 0: none.
  void setSheetHeading(int heightTwips, Drawing drawing);
  int sheetHeadingTwips() const { return sheetHeading_ ? sheetHeadingTwips_ : 0; }
  void renderSheetHeading(QPainter& twips, int top) const;
  // Whether the page from top down holds nothing but white paper (no sheet is spent on it).
  bool blankFrom(int top, Output output) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitWidget();
  // Where a grid shows for an output, in twips; empty when it does not show.
  QRect captureArea(const GridCapture& g, Output output) const;

  QSize sizeTwips_;
  Drawing drawing_;
  std::vector<GridCapture> grids_;
  int sheetHeadingTwips_ = 0;
  Drawing sheetHeading_;
};

// The frame that shows part of the page, with the scroll bar VScroll2 at its right
// edge. The scroll bar's value is the page's movement in screen pixels; it reaches the
// foot of a page taller than the frame.
class PageView : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QSize frameTwips{12735, 8655};
    QPoint pageTwips{600, 240};  // the page's place in the frame until the first scroll
    int largeChange = 10;
    bool followThumb = false;  // move while the thumb is dragged
    bool wheel = true;         // the mouse wheel steps the scroll bar
  };
  PageView(QWidget* parent, ReportPage* page, const Options& options);

  QWidget* Picture2() const { return frame_; }
  ReportPage* Picture1() const { return page_; }
  QScrollBar* VScroll2() const { return scroll_; }

  // A wheel message of the given distance (+120 a notch away from the user) steps the
  // scroll bar, unless the scroll bar is disabled.
  void SubclassProc(int wheelDelta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placePage(int value);
  void fitRange();

  QWidget* frame_;
  ReportPage* page_;
  QScrollBar* scroll_;
  Options options_;
};

// A printer for report pages: the workstation's default printer, or, where no printer
// is set up, a PDF file at pdfPath (A4, no margins).
std::unique_ptr<QPrinter> makeReportPrinter(const QString& pdfPath);
// The same where the PDF file is named for the report: in the documents folder (made when
// missing; the data folder where it cannot be), named from the parts (report, party or
// period) and the time. A pdfPath that is not empty is taken as it is.
std::unique_ptr<QPrinter> makeReportPrinter(const QStringList& nameParts, const QString& dataFolder,
                                            const QString& pdfPath = QString());
// The PDF file of a report where no printer is set up (above); the folder is made here.
QString reportPdfPath(const QStringList& nameParts, const QString& dataFolder);
// Where the printer wrote a PDF file (no printer set up), a message names the file.
void announcePdf(QWidget* owner, const QPrinter& printer);

// One print job. Each PrintPictureBox prints one sheet with the page's top-left corner
// at (X, Y) twips on the sheet; the printer's own paper settings apply. A failure is
// shown under "Printer Error!" and returned, and the job prints nothing further.
class PrintJob {
 public:
  // Messages go to owner, or, without one, to the last page printed.
  explicit PrintJob(QPrinter& printer, QWidget* owner = nullptr);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  Status PrintPictureBox(ReportPage& Box, double X, double Y);
  // Prints the whole page on as many sheets as it needs; a sheet ends above a grid row or
  // joined block that would be cut and the next sheet starts with it.
  Status printPage(ReportPage& page);
  // Sends the job to the printer. Where the job went to a PDF file (no printer set up),
  // a message names the file.
  Status finish();

 private:
  // Where a sheet takes the page: the page's corner on the paper and the scale that keeps
  // its sheet whole inside the printable area, and how much of the page one sheet holds.
  struct Placement {
    QPointF originTwips;
    double scale = 1;
    int sheetTwips = 0;
  };
  Placement placement(const ReportPage& page) const;
  // One sheet: the page's part from top down to bottom twips (bottom < 0: as far as the sheet holds).
  // A sheet that goes on with a grid begins with its heading rows, heading twips tall.
  Status printSheet(ReportPage& page, double X, double top, int bottom, int heading = 0);
  Status fail(const QString& description);
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  int sheets_ = 0;
  bool failed_ = false;
  QPointer<QWidget> owner_;
  QPointer<QWidget> lastPage_;  // the messages' parent without an owner
};

// A job of one sheet.
Status PrintPictureBox(ReportPage& Box, double X, double Y, QPrinter& printer);

// Writes the page as a bitmap (BMP whatever the name's extension) to TG, replacing a
// file that is there. X and Y are not used. A failure is shown and returned.
Status SAVEBox(ReportPage& Box, double X, double Y, const QString& TG);
// The same write without a message, for batches that name their failures at the end.
Status writePageBitmap(ReportPage& Box, const QString& path);

}  // namespace tovak::widgets
