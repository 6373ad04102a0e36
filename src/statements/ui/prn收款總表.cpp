/*
 * Shows, prints and saves a collections report one page at a time. The page box Text2 holds the
 * current page number: RefreshCollectionsPage renders that page into page_, and showPage puts it
 * into the grid and repaints the labels. The batch commands walk the report by writing the next
 * number into Text2 and refreshing, until a page has no parties. The first rendering waits until
 * the dialog has been shown.
 */
#include "statements/ui/prn收款總表.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "core/Numbers.h"
#include "core/ProgressPace.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PageText.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {

using widgets::ReportPage;
using widgets::twipsRect;

namespace {

constexpr int PageWidth = 11535, PageHeight = 16837;
constexpr int GridWidth = 11175;
// The widths add up to 11085, inside GridWidth. Column 1, 1500 wide, holds the names that fitNames
// wraps.
const std::vector<int> ColumnWidths = {15, 1500, 600, 1095, 1095, 1095, 1095, 1095, 1095, 1200, 1200};

void drawLabels(QPainter& p, const CollectionsPage& page) {
  p.setPen(Qt::black);
  p.setFont(ReportPage::twipsFont(QStringLiteral("新細明體"), 12));
  drawPageLabel(p, 240, 480, page.dateLabel);
  drawPageLabel(p, 240, 840, page.weekdayLabel);
  // The grey box goes down before the page label, which would otherwise be painted over.
  p.fillRect(QRect(9840, 480, 495, 255), QColor(0xF0, 0xF0, 0xF0));
  drawPageLabel(p, 9840, 480, page.pageLabel);
  p.setFont(ReportPage::twipsFont(QStringLiteral("標楷體"), 15.75));
  drawPageLabel(p, 5280, 480, QStringLiteral("收款總表"));
}

}  // namespace

// The database, login state and data folder are kept as references and must outlive the dialog;
// the report parameters are copied.
prn收款總表::prn收款總表(db::Database& main, const LoginState& login, const QString& dataDir,
                         const ReportParameters& report, QWidget* parent)
    : ReportDialog(parent), main_(main), login_(login), dataDir_(dataDir), report_(report) {
  setObjectName(QStringLiteral("prn收款總表"));
  setWindowTitle(QStringLiteral("客戶下注查詢"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(widgets::twipsSize(13245, 10995));
  saveDialog = [this](const QString& proposed) {
    return widgets::askSaveFileName(this, proposed, QStringLiteral("BMP檔案 (*.BMP)"), QStringLiteral("BMP"));
  };

  Picture1 = new ReportPage(nullptr, PageWidth, PageHeight);
  view = new widgets::PageView(this, Picture1, {QSize(12735, 8655), QPoint(600, 240), 10, false, true});
  view->move(widgets::px(120), widgets::px(120));
  VSFlexGrid1 = addPageGrid(*Picture1, 120, 1320, GridWidth);
  // Reads page_ at each drawing, so a new page needs a repaint but no new callback.
  Picture1->setDrawing([this](QPainter& p) { drawLabels(p, page_); });

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(twipsRect(720, 8880, 11415, 255));
  // Matches the party number that the rendering callback passes as the bar's value.
  ProgressBar1->setRange(0, PartiesPerPage);
  ProgressBar1->hide();

  auto* bar = new QWidget(this);
  bar->setGeometry(twipsRect(0, 9000, 13245, 1590));
  Command5 = commandButton(bar, "Command5", QStringLiteral("存為圖檔(&S)"), twipsRect(240, 360, 975, 975));
  Command6 = commandButton(bar, "Command6", QStringLiteral("批次存圖(&P)"), twipsRect(1320, 360, 975, 975));
  Text1 = new QLineEdit(bar);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twipsRect(7440, 120, 2055, 270));
  Text1->setEnabled(false);
  auto* pageLabel = new QLabel(QStringLiteral("頁碼:"), bar);
  pageLabel->setGeometry(twipsRect(7920, 960, 615, 270));
  Text2 = new QLineEdit(QStringLiteral("1"), bar);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setGeometry(twipsRect(8640, 960, 615, 270));
  VScroll1 = new QScrollBar(Qt::Vertical, bar);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->setGeometry(twipsRect(9240, 960, 255, 255));
  // Pages are stored negated because a vertical scroll bar's up arrow lowers the value: from -1 to
  // -2 is page 1 to page 2. The maximum of -1 keeps the spinner from going below page 1. The value
  // is set before the signal is connected, so nothing is rendered here.
  VScroll1->setRange(-32768, -1);
  VScroll1->setValue(-1);
  Command2 = commandButton(bar, "Command2", QStringLiteral("列印本頁(&4)"), twipsRect(9840, 360, 975, 975));
  Command3 = commandButton(bar, "Command3", QStringLiteral("列印全部(&A)"), twipsRect(11040, 360, 975, 975));
  Command1 = commandButton(bar, "Command1", QStringLiteral("離開(&X)"), twipsRect(12120, 360, 975, 975));
  Command1->setEnabled(false);
  addCommands({Command5, Command6, Text2, VScroll1, Command2, Command3, Command1});

  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
    // The box must be written first, since the refresh takes its page number from it.
    Text2->setText(QString::number(-v));
    view->VScroll2()->setValue(0);
    RefreshCollectionsPage();
  });
  connect(Command2, &QPushButton::clicked, this, [this] { (void)PrintPage(); });
  connect(Command3, &QPushButton::clicked, this, [this] { (void)PrintAll(); });
  connect(Command5, &QPushButton::clicked, this, [this] { (void)SavePage(); });
  connect(Command6, &QPushButton::clicked, this, [this] { (void)SaveAll(); });
  connect(Command1, &QPushButton::clicked, this, [this] { reject(); });

  // Gives the labels and grid an empty page to show until the first activation, without reading
  // the database in the constructor.
  page_ = emptyCollectionsPage(report_.ReportLedgerDate, Text2->text());
  showPage();
}

prn收款總表::~prn收款總表() = default;

void prn收款總表::showEvent(QShowEvent* e) {
  ReportDialog::showEvent(e);
  // The zero timer lets showEvent return before the page is rendered. Several show events may
  // queue several calls, which is why Form_Activate checks the flag again.
  if (!activated_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void prn收款總表::keyPressEvent(QKeyEvent* e) {
  // Esc leaves only once 離開(&X) works.
  if (e->key() == Qt::Key_Escape && !Command1->isEnabled()) return;
  ReportDialog::keyPressEvent(e);
}

void prn收款總表::Form_Activate() {
  if (activated_) return;
  // Set before the refresh, which processes events and could otherwise let a second queued
  // activation in.
  activated_ = true;
  RefreshCollectionsPage();
  Command1->setEnabled(true);
}

int prn收款總表::pageNumber() const { return int(NumericValue(Text2->text())); }

// Renders the page named in Text2 and shows it. On failure an empty page with the same date and
// page number replaces the old one, so old figures never stand under a new page number.
void prn收款總表::RefreshCollectionsPage() {
  Busy busy(*this);
  ProgressBar1->setValue(0);
  ProgressPace pace;
  auto built = RenderCollectionsPage(main_, report_.ReportLedgerDate, Text2->text(), login_.Formats.AmountFormat,
                                     [this, &pace](int party) {
                                       // The pace decides which parties update the bar, and the
                                       // bar stays hidden until the first such update. Processing
                                       // events lets it repaint while the rendering is still
                                       // running.
                                       if (!pace.due(party, 0)) return;
                                       ProgressBar1->show();
                                       ProgressBar1->setValue(party);
                                       QApplication::processEvents();
                                     });
  ProgressBar1->hide();
  if (built) {
    page_ = std::move(*built);
  } else {
    page_ = emptyCollectionsPage(report_.ReportLedgerDate, Text2->text());
    widgets::showError(this, built.error());
  }
  showPage();
}

namespace {
// A long name wraps in its cell at the grid's face, its lines set apart as the page sets them:
// its pair of rows grows to hold it whole, the name in the middle.
void fitNames(widgets::FlexGrid& g) {
  g.autoSizeRows(1, 1, g.rowHeight(0) * widgets::TwipsPerPixel);
  constexpr int Inset = widgets::FlexGrid::CellTextInset;
  const int room = g.columnWidth(1) - 2 * Inset;  // as the cell draws its text
  // Row 0 is the header and each party takes two rows: 1 and 2, 3 and 4, and so on. A last row
  // without a partner is skipped.
  for (int r = 1; r + 1 < g.Rows(); r += 2) {
    widgets::CellDrawing name = widgets::wrappedCellText(g.font(), g.TextMatrix(r, 1), room);
    const int need = name.size.height() + 4;
    int top = g.rowHeight(r), bottom = g.rowHeight(r + 1);
    if (need > top + bottom) {
      // Rounded up so the pair is never a pixel short: for a need of 61 over two rows of 20, half
      // is (61 - 40 + 1) / 2 = 11, giving 31 + 31 = 62.
      const int half = (need - top - bottom + 1) / 2;
      top += half;
      bottom += half;
    }
    const int down = (top + bottom - name.size.height()) / 2;
    // Moves the lines from the text's own origin to their place in the cell, inset from the left
    // and centred over both rows.
    for (auto& line : name.steps) line.baseline += QPointF(Inset, down);
    name.size = QSize(g.columnWidth(1), top + bottom);
    // The picture is fully transparent and as large as the pair; the name itself is carried by the
    // drawing steps.
    QImage picture(name.size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    g.setCellPicture(r, 1, picture);
    g.setCellDrawing(r, 1, name);
    g.setRowHeight(r, top);
    g.setRowHeight(r + 1, bottom);
  }
  // Follows the row growth, so the grid's height includes the enlarged pairs.
  g.resize(g.width(), g.contentSize().height() + widgets::px(500));
}
}  // namespace

void prn收款總表::showPage() {
  Text1->setText(page_.dateLabel);
  // Fills in the texts and column widths that fitNames then measures, so the two calls cannot be
  // swapped.
  showPageGrid(*VSFlexGrid1, page_.grid, ColumnWidths, 500);
  fitNames(*VSFlexGrid1);
  // A page of many parties goes on over further sheets: each says which report, day and page.
  widgets::headLaterSheets(*Picture1, QStringLiteral("新細明體"), 12,
                           {QStringLiteral("收款總表"), page_.dateLabel, page_.pageLabel},
                           QRect(240, 60, PageWidth - 480, 720));
  (void)VSFlexGrid1->setRowCol(0, 0);
  Picture1->update();
}

std::unique_ptr<QPrinter> prn收款總表::printer() const {
  return widgets::makeReportPrinter({QStringLiteral("收款總表"), report_.ReportLedgerDate}, dataDir_, pdfPath);
}

Status prn收款總表::PrintPage() {
  Busy busy(*this);
  // Declared before the job, which works on it, so that it is destroyed after the job.
  auto printer = this->printer();
  widgets::PrintJob job(*printer);
  // Prints the page as it stands, without rendering it again; the job is finished only if this
  // succeeds.
  Status s = job.printPage(*Picture1);
  if (s) s = job.finish();
  view->VScroll2()->setValue(0);
  return s;
}

// Prints the pages from 1 on as a single job, stopping at the first failure or the first page
// without parties. After three printed pages the box and the screen stand on the empty page 4.
Status prn收款總表::PrintAll() {
  Busy busy(*this);
  auto printer = this->printer();
  widgets::PrintJob job(*printer);
  // A default Status counts as success, which is what lets the loop start.
  Status s;
  Text2->setText(QStringLiteral("1"));
  while (s) {
    RefreshCollectionsPage();
    if (!pageHasParties()) break;
    s = job.printPage(*Picture1);
    Text2->setText(QString::number(pageNumber() + 1));
  }
  if (s) s = job.finish();
  view->VScroll2()->setValue(0);
  return s;
}

Status prn收款總表::SavePage() {
  const QString path = saveDialog(collectionsBitmapName(report_.ReportLedgerDate, Text2->text()));
  // Cancelling is reported as success. Busy starts only once the dialog has closed.
  if (path.isEmpty()) return {};
  Busy busy(*this);
  return widgets::SAVEBox(*Picture1, 0, 0, path);
}

Status prn收款總表::SaveAll() {
  const QString path = saveDialog(collectionsBitmapName(report_.ReportLedgerDate, Text2->text()));
  if (path.isEmpty()) return {};
  // Only the folder of the chosen path is used; the file names are made anew for each page from
  // the ledger date and page number.
  const QDir folder = QFileInfo(path).absoluteDir();
  Busy busy(*this);
  QStringList failed;
  Text2->setText(QStringLiteral("1"));
  while (true) {
    RefreshCollectionsPage();
    if (!pageHasParties()) break;
    // Taken before the box moves on, so the name carries the number of the page being written.
    const QString name = collectionsBitmapName(report_.ReportLedgerDate, Text2->text());
    // A page that cannot be written does not stop the batch; its name is kept for the report at
    // the end.
    if (!widgets::writePageBitmap(*Picture1, folder.filePath(name))) failed << name;
    Text2->setText(QString::number(pageNumber() + 1));
  }
  view->VScroll2()->setValue(0);
  return reportBatchFailures(this, failed);
}

}  // namespace tovak::statements::ui
