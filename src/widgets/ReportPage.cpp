#include "widgets/ReportPage.h"

#include <QImageWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWheelEvent>

#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PageScrolling.h"
#include "widgets/Twips.h"

namespace tovak::widgets {

namespace {
constexpr double kTwipsPerInch = 1440.0;
// Bitmaps are written at 96 dots an inch, 15 twips a pixel.
constexpr int kDotsPerMeter = 3780;
const QString kPrinterError = QStringLiteral("Printer Error!");
}  // namespace

ReportPage::ReportPage(QWidget* parent, int widthTwips, int heightTwips) : QWidget(parent) {
  setAutoFillBackground(false);
  setSizeTwips(widthTwips, heightTwips);
}

void ReportPage::setSizeTwips(int widthTwips, int heightTwips) {
  sizeTwips_ = QSize(widthTwips, heightTwips);
  resize(twipsSize(widthTwips, heightTwips));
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

void ReportPage::addGrid(GridCapture capture) { grids_.push_back(std::move(capture)); }

void ReportPage::render(QPainter& p, Output output) const {
  p.fillRect(QRect(QPoint(0, 0), sizeTwips_), Qt::white);
  if (drawing_) {
    p.save();
    drawing_(p);
    p.restore();
  }
  std::vector<const QWidget*> captured;
  for (const GridCapture& g : grids_) {
    if (!g.grid) continue;
    captured.push_back(g.grid);
    const bool shown = g.shown ? g.shown() : g.grid->isVisibleTo(this);
    if (!shown) continue;
    QSize cap = output == Output::Print ? g.printTwips : g.saveTwips;
    if (cap.height() <= 0) cap.setHeight(g.grid->height() * TwipsPerPixel);
    const QRect area(g.grid->x() * TwipsPerPixel + g.offsetTwips, g.grid->y() * TwipsPerPixel,
                     cap.width(), cap.height());
    p.save();
    p.setClipRect(area);
    p.translate(area.topLeft());
    p.scale(TwipsPerPixel, TwipsPerPixel);
    g.grid->paintGrid(p);
    p.restore();
  }
  // Other controls on the page (labels, lists) are drawn as they look.
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isVisibleTo(this)) continue;
    if (std::find(captured.begin(), captured.end(), w) != captured.end()) continue;
    p.save();
    p.translate(w->x() * TwipsPerPixel, w->y() * TwipsPerPixel);
    p.scale(TwipsPerPixel, TwipsPerPixel);
    w->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.restore();
  }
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

  if (options.wheel) {
    frame_->installEventFilter(this);
    page_->installEventFilter(this);
  }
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
  if (event->type() == QEvent::Wheel) {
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

PrintJob::PrintJob(QPrinter& printer) : printer_(printer) {}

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
  showError(lastPage_, e);
  return e;
}

Status PrintJob::PrintPictureBox(ReportPage& Box, double X, double Y) {
  if (failed_) return Error{QStringLiteral("列印已中止"), kPrinterError};
  lastPage_ = &Box;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
      const QString where = printer_.outputFileName().isEmpty() ? printer_.printerName()
                                                                : printer_.outputFileName();
      return fail(QStringLiteral("無法開始列印: %1").arg(where));
    }
  } else if (!printer_.newPage()) {
    return fail(QStringLiteral("無法換頁: %1").arg(printer_.printerName()));
  }
  QPainter& p = *painter_;
  p.save();
  const double scale = printer_.resolution() / kTwipsPerInch;
  p.scale(scale, scale);
  p.translate(X, Y);
  Box.render(p, ReportPage::Output::Print);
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
  return {};
}

Status PrintPictureBox(ReportPage& Box, double X, double Y, QPrinter& printer) {
  PrintJob job(printer);
  if (Status s = job.PrintPictureBox(Box, X, Y); !s) return s;
  return job.finish();
}

Status SAVEBox(ReportPage& Box, double /*X*/, double /*Y*/, const QString& TG) {
  const Status s = writePageBitmap(Box, TG);
  if (!s) showError(&Box, s.error());
  return s;
}

Status writePageBitmap(ReportPage& Box, const QString& TG) {
  const QSize size = twipsSize(Box.sizeTwips().width(), Box.sizeTwips().height());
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
  if (!writer.write(image))
    return Error{QStringLiteral("無法儲存圖檔: %1\n%2").arg(TG, writer.errorString())};
  return {};
}

}  // namespace tovak::widgets
