/*
 * Shows a handed-over exposure list one page at a time and sends the same drawing to the printer
 * or to bitmap files. A page change travels from the spinner to the page box, and from there
 * through pageBoxChanged to DrawExposurePage, which records the page and gives Picture1 its
 * drawing. Printing and saving output whatever Picture1 holds at that moment, so a run over all
 * pages has to draw each page before putting it out.
 */
#include "exposure/ui/prn總碰數.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include "core/Numbers.h"
#include "core/RocDate.h"
#include "exposure/ui/ExposureDrawing.h"
#include "widgets/Controls.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::exposure::ui {
using widgets::commandButton;
using widgets::twipsRect;

namespace {
QString now() { return ShortDateTimeText(QDateTime::currentDateTime()); }
}  // namespace

prn總碰數::prn總碰數(ExposureHandOff handOff, QWidget* parent) : QDialog(parent), handOff_(std::move(handOff)) {
  setObjectName(QStringLiteral("prn總碰數"));
  setWindowTitle(QStringLiteral("總碰數預覽列印"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(widgets::twipsSize(15765, 8955));
  // The default can be replaced after construction, because SavePage and SaveAll call it through
  // the member; an empty path means Cancel to both.
  saveDialog = [this](const QString& proposed) {
    return widgets::askSaveFileName(this, proposed, QStringLiteral("BMP檔案 (*.BMP)"), QStringLiteral("BMP"));
  };

  Picture1 = new widgets::ReportPage(nullptr, 11707, 16840);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  view = new widgets::PageView(this, Picture1, {QSize(12735, 8655), QPoint(600, 240), 100, false, true});
  view->setGeometry(twipsRect(0, 120, 12735 + 255, 8655));

  auto* label6 = new QLabel(QStringLiteral("目前頁碼:"), this);
  label6->setGeometry(twipsRect(13080, 240, 1100, 300));
  Text1 = new QLineEdit(QStringLiteral("1"), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twipsRect(13080, 540, 1200, 360));
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->setGeometry(twipsRect(14300, 540, 255, 360));
  // Pages are held as negative values, so the upper arrow, which lowers a scroll bar's value,
  // leads to the next page: from -1 to -2 is from page 1 to page 2. The minimum is provisional
  // until the page count is known.
  VScroll1->setRange(-1000, -1);
  VScroll1->setValue(-1);
  Label11 = new QLabel(QStringLiteral("總頁數:"), this);
  Label11->setGeometry(twipsRect(13080, 960, 2400, 300));
  Check1 = new QCheckBox(QStringLiteral("前面加編號"), this);
  Check1->setGeometry(twipsRect(13080, 1380, 2400, 300));
  Command3 = commandButton(this, QStringLiteral("Command3"), QStringLiteral("列印本頁(&P)"),
                           twipsRect(13080, 1860, 2400, 480));
  Command2 = commandButton(this, QStringLiteral("Command2"), QStringLiteral("列印全部(&A)"),
                           twipsRect(13080, 2460, 2400, 480));
  Command5 =
      commandButton(this, QStringLiteral("Command5"), QStringLiteral("存圖(&S)"), twipsRect(13080, 3060, 2400, 480));
  Command4 = commandButton(this, QStringLiteral("Command4"), QStringLiteral("存全部圖(&O)"),
                           twipsRect(13080, 3660, 2400, 480));
  Command1 =
      commandButton(this, QStringLiteral("Command1"), QStringLiteral("離開(&X)"), twipsRect(13080, 4260, 2400, 480));

  // Only the text is set here; the textChanged connection below does the drawing. It does not work
  // the other way: a number typed into Text1 leaves the spinner where it was.
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Text1->setText(QString::number(-v)); });
  connect(Text1, &QLineEdit::textChanged, this, [this] { pageBoxChanged(); });
  connect(Check1, &QCheckBox::clicked, this, [this] { DrawExposurePage(page_); });
  connect(Command3, &QPushButton::clicked, this, [this] { (void)PrintPage(); });
  connect(Command2, &QPushButton::clicked, this, [this] { (void)PrintAll(); });
  connect(Command5, &QPushButton::clicked, this, [this] { (void)SavePage(); });
  connect(Command4, &QPushButton::clicked, this, [this] { (void)SaveAll(); });
  connect(Command1, &QPushButton::clicked, this, [this] { reject(); });

  // Loading: headings, page count, spinner range, page 1.
  printTime_ = now();
  // The signals are already connected, but nothing fires here: the spinner stands at -1, which
  // stays inside the range when the minimum becomes -pages_.
  pages_ = pageCount(handOff_.lines.size(), handOff_.kind);
  Label11->setText(QStringLiteral("總頁數:") + QString::number(pages_));
  VScroll1->setMinimum(-pages_);
  // Drawn last because it reads Check1, pages_, printTime_ and the view, all of which must be set
  // by now.
  DrawExposurePage(1);
}

prn總碰數::~prn總碰數() = default;

void prn總碰數::pageBoxChanged() {
  // The print time is renewed when the page box changes; ticking Check1 redraws the page with the
  // time it already had.
  printTime_ = now();
  DrawExposurePage(clampPage(NumericValue(Text1->text()), pages_));
}

void prn總碰數::DrawExposurePage(int page) {
  page_ = page;
  // The namespace is spelled out because this method has the same name and would hide the free
  // function.
  shown_ = exposure::DrawExposurePage(handOff_.lines, handOff_.kind, page, Check1->isChecked());
  PageHeadings h{pageTitle(handOff_.kind), QStringLiteral("列印時間:") + printTime_,
                 pageNumberText(QString::number(page), pages_), QStringLiteral("期別:") + handOff_.period,
                 handOff_.drawDate};
  // The headings and the page are captured by value, so a later repaint or print does not depend
  // on members that have changed since.
  Picture1->setDrawing([h, page = shown_](QPainter& p) { drawExposurePage(p, h, page); });
  view->VScroll2()->setValue(0);
}

std::unique_ptr<QPrinter> prn總碰數::printer() {
  // pdfPath and dataFolder are read at each print, so values set after construction still count.
  return widgets::makeReportPrinter({pageTitle(handOff_.kind), handOff_.period}, dataFolder, pdfPath);
}

// Prints first to last as one job and stops at the first page that fails; finish is then skipped
// and that failure is returned. The window is disabled meanwhile so the user cannot change the
// page under the job.
Status prn總碰數::print(int first, int last) {
  setEnabled(false);
  auto target = printer();
  // Declared after target, so the job is destroyed before the printer it works on.
  widgets::PrintJob job(*target);
  Status result;
  for (int p = first; p <= last && result.ok(); ++p) {
    // A single page goes out exactly as it is shown, with its print time, without being redrawn.
    if (first != last) {
      VScroll1->setValue(-p);
      // Moving the spinner is not enough, since an unchanged value emits no signal. With 5 typed
      // into Text1 the spinner still stands at -1, so page 1 would be missed without this call.
      DrawExposurePage(p);
    }
    result = job.printPage(*Picture1);
  }
  if (result.ok()) result = job.finish();
  setEnabled(true);
  return result;
}

Status prn總碰數::PrintPage() { return print(page_, page_); }
Status prn總碰數::PrintAll() { return print(1, pages_); }

Status prn總碰數::SavePage() {
  const QString path = saveDialog(SavedPageName(handOff_.kind, handOff_.period, QString::number(page_), pages_));
  if (path.isEmpty()) return {};
  return widgets::SAVEBox(*Picture1, 0, 0, path);
}

Status prn總碰數::SaveAll() {
  const QString path = saveDialog(SavedPageName(handOff_.kind, handOff_.period, QString::number(page_), pages_));
  if (path.isEmpty()) return {};
  // Only the folder of the chosen path is used; each file gets its own name from SavedPageName,
  // whatever name was typed in the dialog.
  const QDir folder = QFileInfo(path).absoluteDir();
  setEnabled(false);
  QStringList failed;
  for (int p = 1; p <= pages_; ++p) {
    VScroll1->setValue(-p);
    DrawExposurePage(p);
    const QString name = SavedPageName(handOff_.kind, handOff_.period, QString::number(p), pages_);
    // A page that cannot be written does not stop the others; its name is collected for one
    // message at the end.
    if (!widgets::writePageBitmap(*Picture1, folder.filePath(name))) failed << name;
  }
  setEnabled(true);
  if (failed.isEmpty()) return {};
  const Error e{QStringLiteral("無法儲存:\n") + failed.join(QLatin1Char('\n'))};
  widgets::showError(this, e);
  return e;
}

}  // namespace tovak::exposure::ui
