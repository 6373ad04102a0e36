#include "widgets/ReportPage.h"

#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "widgets/FlexGrid.h"
#include "widgets/PrintableArea.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PageScrolling.h"
#include "widgets/ProposedFileName.h"
#include "widgets/Twips.h"

namespace tovak::widgets {

namespace {
constexpr double kTwipsPerInch = 1440.0;
// Bitmaps are written at 96 dots an inch, 15 twips a pixel.
constexpr int kDotsPerMeter = 3780;
const QString kPrinterError = QStringLiteral("Printer Error!");
constexpr int kSheetSlackTwips = 20;
}  // namespace

ReportPage::ReportPage(QWidget* parent, int widthTwips, int heightTwips) : QWidget(parent) {
  setAutoFillBackground(false);
  setSizeTwips(widthTwips, heightTwips);
}

void ReportPage::setSizeTwips(int widthTwips, int heightTwips) {
  sizeTwips_ = QSize(widthTwips, heightTwips);
  fitWidget();
  update();
}

void ReportPage::setDrawing(Drawing drawing) {
  drawing_ = std::move(drawing);
  update();
}

QFont ReportPage::twipsFont(const QString& family, double points, bool bold) {
  QFont f(family);
  // A point is 20 twips; in a painter whose unit is the twip the size is given in units.
  f.setPixelSize(qRound(points * 20));
  f.setBold(bold);
  return f;
}

QFont ReportPage::fittedTwipsFont(QFont f, const QString& text, int roomTwips, int roomHeightTwips) {
  constexpr int halfPoint = 10, smallest = int(FlexGrid::HeadingMinPoints * 20);
  const QStringList lines = text.split(QLatin1Char('\n'));
  const auto fits = [&](const QFont& font) {
    const QFontMetricsF m(font);
    if (roomHeightTwips > 0 && m.lineSpacing() * static_cast<double>(lines.size()) > roomHeightTwips) return false;
    for (const QString& line : lines)
      if (m.horizontalAdvance(line) > roomTwips) return false;
    return true;
  };
  while (!fits(f) && f.pixelSize() - halfPoint >= smallest) f.setPixelSize(f.pixelSize() - halfPoint);
  return f;
}

void ReportPage::addGrid(GridCapture capture) {
  // On screen too the page is as long as its grids.
  if (capture.grid) capture.grid->installEventFilter(this);
  grids_.push_back(std::move(capture));
  fitWidget();
}

QRect ReportPage::captureArea(const GridCapture& g, Output output) const {
  if (!g.grid) return {};
  const bool shown = g.shown ? g.shown() : g.grid->isVisibleTo(this);
  if (!shown) return {};
  QSize cap = output == Output::Print ? g.printTwips : g.saveTwips;
  if (cap.height() <= 0) cap.setHeight(g.grid->height() * TwipsPerPixel);
  const int left = g.grid->x() * TwipsPerPixel + g.offsetTwips;
  // Sideways a grid stays within the page; it is the report that fits its table across.
  return QRect(left, g.grid->y() * TwipsPerPixel, std::min(cap.width(), sizeTwips_.width() - left), cap.height());
}

namespace {
// Controls of the page other than its captured grids.
template <typename F>
void eachOtherControl(const QWidget& page, const std::vector<ReportPage::GridCapture>& grids, F f) {
  for (QObject* o : page.children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isVisibleTo(&page)) continue;
    if (std::any_of(grids.begin(), grids.end(), [w](const auto& g) { return g.grid == w; })) continue;
    f(*w);
  }
}
}  // namespace

namespace {
// A label of the page as it looks enabled, drawn as itself: its text as text (it can be
// searched on paper and prints sharp), its picture and its box. A point-size font is
// resolved at the device's resolution, so it is scaled back as the grids' fonts are.
void paintLabel(QPainter& p, QLabel& l, double pointScale) {
  l.ensurePolished();
  const QPalette& pal = l.palette();
  if (l.autoFillBackground()) p.fillRect(l.rect(), pal.color(QPalette::Active, l.backgroundRole()));
  if (l.frameShape() == QFrame::Box && l.frameWidth() > 0) {
    p.setPen(pal.color(QPalette::Active, QPalette::WindowText));
    p.setBrush(Qt::NoBrush);
    p.drawRect(l.rect().adjusted(0, 0, -1, -1));
  }
  const QRect area = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
  const QPixmap picture = l.pixmap();
  if (!picture.isNull()) {
    const QRect target = l.hasScaledContents() ? area
                                               : QStyle::alignedRect(l.layoutDirection(), l.alignment(),
                                                                     picture.deviceIndependentSize().toSize(), area);
    p.drawPixmap(target, picture);
    return;
  }
  QFont f = l.font();
  if (pointScale != 1.0 && f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * pointScale);
  p.setFont(f);
  p.setPen(pal.color(QPalette::Active, l.foregroundRole()));
  // A framed label keeps half an "x" clear of its frame, as it does on screen.
  int indent = l.indent();
  if (indent < 0) indent = l.frameWidth() > 0 ? l.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
  QRect text = area;
  if (l.alignment() & Qt::AlignLeft) text.setLeft(text.left() + indent);
  if (l.alignment() & Qt::AlignRight) text.setRight(text.right() - indent);
  p.drawText(text, int(l.alignment()) | (l.wordWrap() ? int(Qt::TextWordWrap) : 0), l.text());
}

// While it lives the page's disabled colours are its normal ones: a batch disables the
// screen, and its pages still print and save as they look when enabled.
class NormalColours {
 public:
  explicit NormalColours(QWidget& page)
      : page_(page), own_(page.testAttribute(Qt::WA_SetPalette)), before_(page.palette()) {
    QPalette normal = before_;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
      normal.setColor(QPalette::Disabled, QPalette::ColorRole(role),
                      normal.color(QPalette::Active, QPalette::ColorRole(role)));
    page_.setPalette(normal);
  }
  ~NormalColours() { page_.setPalette(own_ ? before_ : QPalette()); }
  NormalColours(const NormalColours&) = delete;
  NormalColours& operator=(const NormalColours&) = delete;

 private:
  QWidget& page_;
  bool own_;
  QPalette before_;
};
}  // namespace

void ReportPage::render(QPainter& p, Output output) const {
  p.fillRect(QRect(QPoint(0, 0), fullSizeTwips(output)), Qt::white);
  if (drawing_) {
    p.save();
    drawing_(p);
    p.restore();
  }
  for (const GridCapture& g : grids_) {
    const QRect area = captureArea(g, output);
    if (area.isEmpty()) continue;
    p.save();
    p.setClipRect(area, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);  // within a sheet's clip
    p.translate(area.topLeft());
    p.scale(TwipsPerPixel, TwipsPerPixel);
    g.grid->paintGrid(p);
    p.restore();
  }
  // Other controls on the page (labels, lists) are drawn as they look when enabled.
  const QPaintDevice* device = p.device();
  const double pointScale = device && device->logicalDpiY() > 0 ? double(logicalDpiY()) / device->logicalDpiY() : 1.0;
  NormalColours normal(const_cast<ReportPage&>(*this));
  eachOtherControl(*this, grids_, [&](QWidget& w) {
    p.save();
    p.translate(w.x() * TwipsPerPixel, w.y() * TwipsPerPixel);
    p.scale(TwipsPerPixel, TwipsPerPixel);
    if (auto* label = qobject_cast<QLabel*>(&w))
      paintLabel(p, *label, pointScale);
    else
      w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.restore();
  });
}

QSize ReportPage::fullSizeTwips(Output output) const {
  int bottom = sizeTwips_.height();
  for (const GridCapture& g : grids_) {
    const QRect area = captureArea(g, output);
    if (!area.isEmpty()) bottom = std::max(bottom, area.y() + area.height());
  }
  eachOtherControl(*this, grids_, [&](QWidget& w) { bottom = std::max(bottom, (w.y() + w.height()) * TwipsPerPixel); });
  return QSize(sizeTwips_.width(), bottom);
}

void ReportPage::fitWidget() {
  const QSize whole = fullSizeTwips(Output::Save);
  resize(twipsSize(whole.width(), whole.height()));
  emit fitted();
}

bool ReportPage::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
      fitWidget();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

int ReportPage::nextSheetTop(int top, int sheetTwips) const {
  const int end = top + sheetTwips;
  int next = end;
  for (const GridCapture& g : grids_) {
    const QRect area = captureArea(g, Output::Print);
    if (area.isEmpty() || area.top() > end) continue;
    // Grid rows are whole pixels of 15 twips from the grid's top.
    const int cut = g.grid->sheetBreakRow((end - area.top()) / TwipsPerPixel, sheetTwips / TwipsPerPixel);
    if (cut < 0) continue;
    const int cutTop = area.top() + g.grid->rowTop(cut) * TwipsPerPixel;
    if (cutTop > top) next = std::min(next, cutTop);
  }
  return next;
}

namespace {
// The grid a sheet starting at top goes on with, below its heading rows; nullptr where none.
template <typename Area>
const ReportPage::GridCapture* gridRunningOn(const std::vector<ReportPage::GridCapture>& grids, int top, Area area) {
  for (const ReportPage::GridCapture& g : grids) {
    const QRect a = area(g);
    if (a.isEmpty() || g.grid->FixedRows() <= 0 || g.grid->FixedRows() >= g.grid->Rows()) continue;
    const int heading = g.grid->rowTop(g.grid->FixedRows()) * TwipsPerPixel;
    const int rowsEnd = a.top() + g.grid->rowTop(g.grid->Rows()) * TwipsPerPixel;
    if (heading > 0 && top >= a.top() + heading && top < std::min(rowsEnd, a.bottom())) return &g;
  }
  return nullptr;
}
}  // namespace

int ReportPage::repeatedHeadingTwips(int top) const {
  const GridCapture* g =
      gridRunningOn(grids_, top, [this](const GridCapture& c) { return captureArea(c, Output::Print); });
  return g ? g->grid->rowTop(g->grid->FixedRows()) * TwipsPerPixel : 0;
}

void ReportPage::renderRepeatedHeadings(QPainter& p, int top) const {
  const GridCapture* g =
      gridRunningOn(grids_, top, [this](const GridCapture& c) { return captureArea(c, Output::Print); });
  if (!g) return;
  const QRect area = captureArea(*g, Output::Print);
  const int heading = g->grid->rowTop(g->grid->FixedRows()) * TwipsPerPixel;
  p.save();
  p.setClipRect(QRect(area.left(), top - heading, area.width(), heading));
  p.fillRect(QRect(0, top - heading, sizeTwips_.width(), heading), Qt::white);
  p.translate(area.left(), top - heading);
  p.scale(TwipsPerPixel, TwipsPerPixel);
  g->grid->paintGrid(p, 0, g->grid->FixedRows() - 1);
  p.restore();
}

void ReportPage::setSheetHeading(int heightTwips, Drawing drawing) {
  sheetHeadingTwips_ = heightTwips;
  sheetHeading_ = heightTwips > 0 ? std::move(drawing) : Drawing();
}

void ReportPage::renderSheetHeading(QPainter& p, int top) const {
  if (!sheetHeading_) return;
  p.save();
  p.translate(0, top);
  p.setClipRect(QRect(0, 0, sizeTwips_.width(), sheetHeadingTwips_));
  p.fillRect(QRect(0, 0, sizeTwips_.width(), sheetHeadingTwips_), Qt::white);
  sheetHeading_(p);
  p.restore();
}

bool ReportPage::blankFrom(int top, Output output) const {
  const QSize whole = fullSizeTwips(output);
  if (top >= whole.height()) return true;
  QImage rest(twipsSize(whole.width(), whole.height() - top), QImage::Format_RGB32);
  rest.fill(Qt::white);
  {
    QPainter p(&rest);
    p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    p.translate(0, -top);
    p.setClipRect(QRect(0, top, whole.width(), whole.height() - top));
    render(p, output);
  }
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < rest.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rest.constScanLine(y));
    for (int x = 0; x < rest.width(); ++x)
      if ((line[x] | 0xFF000000u) != white) return false;
  }
  return true;
}

void ReportPage::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setClipRegion(e->region());
  p.fillRect(rect(), Qt::white);
  p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
  if (drawing_) drawing_(p);
}

PageView::PageView(QWidget* parent, ReportPage* page, const Options& options)
    : QWidget(parent), page_(page), options_(options) {
  const QSize frame = twipsSize(options.frameTwips.width(), options.frameTwips.height());
  frame_ = new QWidget(this);
  frame_->setObjectName(QStringLiteral("Picture2"));
  frame_->setFocusPolicy(Qt::StrongFocus);
  frame_->setGeometry(QRect(QPoint(0, 0), frame));
  page_->setParent(frame_);
  page_->setObjectName(QStringLiteral("Picture1"));
  page_->move(px(options.pageTwips.x()), px(options.pageTwips.y()));
  page_->show();

  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName(QStringLiteral("VScroll2"));
  scroll_->setGeometry(frame.width(), 0, px(375), frame.height());
  scroll_->setRange(0, PageScrollMaximum);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(options.largeChange);
  // The value changes when the thumb is let go; a screen that follows the thumb moves
  // the page while it is dragged, without taking the focus.
  scroll_->setTracking(false);
  connect(scroll_, &QScrollBar::valueChanged, this, &PageView::placePage);
  if (options.followThumb)
    connect(scroll_, &QScrollBar::sliderMoved, this, [this](int v) { page_->move(page_->x(), -v); });
  resize(frame.width() + px(375), frame.height());

  // Wheel messages are taken where the screen asks for them.
  frame_->installEventFilter(this);
  page_->installEventFilter(this);
  connect(page_, &ReportPage::fitted, this, &PageView::fitRange);
  fitRange();
}

void PageView::fitRange() {
  // A page taller than the frame scrolls over its whole height; a larger maximum a screen
  // set stays.
  const int overflow = page_->height() - frame_->height();
  if (overflow > scroll_->maximum()) scroll_->setMaximum(overflow);
}

void PageView::placePage(int value) {
  // The value counts screen pixels; the page's top is its negative.
  page_->move(page_->x(), -value);
  frame_->setFocus();
}

void PageView::SubclassProc(int wheelDelta) {
  if (!scroll_->isEnabled()) return;
  scroll_->setValue(wheelScrolledValue(scroll_->value(), wheelDelta, scroll_->maximum()));
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && options_.wheel) {
    SubclassProc(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

std::unique_ptr<QPrinter> makeReportPrinter(const QString& pdfPath) {
  if (!QPrinterInfo::availablePrinters().isEmpty())
    return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(QPageLayout::Portrait);
  printer->setFullPage(true);
  printer->setPageMargins(QMarginsF(0, 0, 0, 0));
  printer->setOutputFileName(pdfPath);
  return printer;
}

std::unique_ptr<QPrinter> makeReportPrinter(const QStringList& nameParts, const QString& dataFolder,
                                            const QString& pdfPath) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) return makeReportPrinter(QString());
  return makeReportPrinter(pdfPath.isEmpty() ? reportPdfPath(nameParts, dataFolder) : pdfPath);
}

QString reportPdfPath(const QStringList& nameParts, const QString& dataFolder) {
  // The folder XDG_DOCUMENTS_DIR names, as the README says; else the user's documents folder.
  QString folder = qEnvironmentVariable("XDG_DOCUMENTS_DIR");
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    folder = dataFolder;
    QDir().mkpath(folder);
  }
  // The time keeps the prints of one report and party apart; a second print within the
  // same second gets a number.
  QStringList parts;
  for (const QString& part : nameParts)
    if (!part.trimmed().isEmpty()) parts << part.trimmed();
  parts << QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QDir dir(folder);
  QString path = dir.filePath(proposedFileName(parts, QStringLiteral("pdf")));
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = dir.filePath(proposedFileName(QStringList(parts) << QString::number(n), QStringLiteral("pdf")));
  return path;
}

PrintJob::PrintJob(QPrinter& printer, QWidget* owner) : printer_(printer), owner_(owner) {}

PrintJob::~PrintJob() {
  if (painter_ && painter_->isActive()) painter_->end();
}

Status PrintJob::fail(const QString& description) {
  failed_ = true;
  if (painter_ && painter_->isActive()) {
    printer_.abort();
    painter_->end();
  }
  const Error e{description, kPrinterError};
  showError(owner_ ? owner_ : lastPage_, e);
  return e;
}

Status PrintJob::PrintPictureBox(ReportPage& Box, double X, double Y) { return printSheet(Box, X, -Y, -1); }

PrintJob::Placement PrintJob::placement(const ReportPage& page) const {
  const QRectF paper = printer_.pageLayout().fullRect(QPageLayout::Point);
  const QRectF area = printableArea(printer_);
  const QPointF origin = area.topLeft();
  // The page is scaled down to the area's width, and a page no taller than the paper to its
  // height too, so that it stays whole on its sheet; a taller page goes on over further sheets.
  const QSize sheet = page.sizeTwips();
  const double widthTwips = area.width() * 20, heightTwips = area.height() * 20;
  double scale = 1;
  if (sheet.width() > 0) scale = std::min(scale, widthTwips / sheet.width());
  if (sheet.height() > 0 && sheet.height() <= paper.height() * 20 + kSheetSlackTwips)
    scale = std::min(scale, heightTwips / sheet.height());
  return {origin * 20, scale, std::max(1, int(std::floor(heightTwips / scale)))};
}

Status PrintJob::printPage(ReportPage& page) {
  const int sheet = placement(page).sheetTwips;
  const int height = page.fullSizeTwips(ReportPage::Output::Print).height();
  for (int top = 0;;) {
    // A later sheet says whose it is, and one that goes on with a grid begins with its headings again.
    const int heading = top > 0 ? page.sheetHeadingTwips() + page.repeatedHeadingTwips(top) : 0;
    const int room = std::max(TwipsPerPixel, sheet - heading);
    // A page a point over its sheet (16840 twips for A4's 16838) takes no sheet of its own,
    // nor does white paper below what the page shows.
    int next = top + room + kSheetSlackTwips >= height ? -1 : page.nextSheetTop(top, room);
    if (next >= 0 && page.blankFrom(next, ReportPage::Output::Print)) next = -1;
    if (Status s = printSheet(page, 0, top, next, heading); !s) return s;
    if (next < 0) return {};
    top = next;
  }
}

Status PrintJob::printSheet(ReportPage& Box, double X, double top, int bottom, int heading) {
  if (failed_) return Error{QStringLiteral("列印已中止"), kPrinterError};
  lastPage_ = &Box;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
      const QString where = printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
      return fail(QStringLiteral("無法開始列印: %1").arg(where));
    }
  } else if (!printer_.newPage()) {
    return fail(QStringLiteral("無法換頁: %1").arg(printer_.printerName()));
  }
  const Placement place = placement(Box);
  QPainter& p = *painter_;
  p.save();
  const double scale = printer_.resolution() / kTwipsPerInch;
  p.scale(scale, scale);
  p.translate(place.originTwips);
  p.scale(place.scale, place.scale);
  p.translate(X, heading - top);
  // Nothing reaches past the printable area; a row that goes on the next sheet is left off this one.
  const int width = Box.fullSizeTwips(ReportPage::Output::Print).width();
  // A rule drawn along the break is half a pixel (8 twips) above it: it goes with the row it heads.
  const int end = bottom >= 0 ? bottom - 8 : int(top) + place.sheetTwips - heading;
  p.setClipRect(QRectF(0, top, width, end - top));
  Box.render(p, ReportPage::Output::Print);
  if (heading > 0) {
    p.setClipping(false);
    Box.renderRepeatedHeadings(p, int(top));
    Box.renderSheetHeading(p, int(top) - heading);
  }
  p.restore();
  ++sheets_;
  if (printer_.printerState() == QPrinter::Error)
    return fail(QStringLiteral("印表機錯誤: %1").arg(printer_.printerName()));
  return {};
}

Status PrintJob::finish() {
  if (failed_) return Error{QStringLiteral("列印已中止"), kPrinterError};
  if (painter_ && painter_->isActive() && !painter_->end())
    return fail(QStringLiteral("列印失敗: %1").arg(printer_.printerName()));
  if (printer_.printerState() == QPrinter::Error)
    return fail(QStringLiteral("印表機錯誤: %1").arg(printer_.printerName()));
  if (sheets_ > 0) announcePdf(owner_ ? owner_ : lastPage_, printer_);
  return {};
}

void announcePdf(QWidget* owner, const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat) return;
  showMessage(owner, QStringLiteral("沒有設定印表機，已存為PDF檔:\n%1").arg(printer.outputFileName()),
              QStringLiteral("提示"));
}

Status PrintPictureBox(ReportPage& Box, double X, double Y, QPrinter& printer) {
  PrintJob job(printer);
  if (Status s = job.PrintPictureBox(Box, X, Y); !s) return s;
  return job.finish();
}

Status SAVEBox(ReportPage& Box, double /*X*/, double /*Y*/, const QString& TG) {
  Status s = writePageBitmap(Box, TG);
  if (!s) showError(&Box, s.error());
  return s;
}

Status writePageBitmap(ReportPage& Box, const QString& TG) {
  const QSize whole = Box.fullSizeTwips(ReportPage::Output::Save);
  const QSize size = twipsSize(whole.width(), whole.height());
  QImage image(size, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    Box.render(p, ReportPage::Output::Save);
  }
  QImageWriter writer(TG, "bmp");
  if (!writer.write(image)) return Error{QStringLiteral("無法儲存圖檔: %1\n%2").arg(TG, writer.errorString())};
  return {};
}

}  // namespace tovak::widgets
