// The summary screens' controls: building them, the page heading, and their places on a resize.
#include "statements/ui/SummaryScreen.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

#include "statements/StatementCustomer.h"
#include "statements/ui/ReportDialog.h"
#include "statements/ui/StatementPageParts.h"
#include "statements/ui/SummaryPageKit.h"
#include "widgets/SaveFileDialog.h"
#include "widgets/ColumnLimit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/GameSwitch.h"
#include "widgets/PageText.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"
#include "widgets/VbColor.h"

namespace tovak::statements::ui {
using widgets::FlexGrid;
using widgets::px;
using widgets::twipsRect;

// Only stores its arguments. The page cannot be built here, because buildPage and layOut are pure
// virtual and the derived part does not exist yet; the derived constructor calls build instead.
// currentGame is held by reference, so the caller's variable must outlive the screen, while look
// is copied.
SummaryScreen::SummaryScreen(db::Database& main, const LoginState& login, const QString& dataDir, GameKind& currentGame,
                             const ReportParameters& report, QWidget* parent, const SummaryScreenLook& look)
    : CustomerListScreen(main, login, dataDir, report, parent), currentGame_(currentGame), look_(look) {}

SummaryScreen::~SummaryScreen() = default;

// The order matters: connectControls dereferences the controls made before it, and
// openOnCallersChoice renders, which needs the page, the options and the page box all in place.
void SummaryScreen::build() {
  setObjectName(QString::fromUtf8(look_.name));
  setWindowTitle(QStringLiteral("對帳彙總"));
  // Qt holds back the resize event of a hidden window until it is shown, so resizeEvent runs when
  // the controls it moves already exist.
  resize(widgets::twipsSize(look_.widthTwips, 10995));
  // SavePage asks for its path through this function, which can therefore be replaced; an empty
  // answer saves nothing.
  saveDialog = [this](const QString& proposed) {
    return widgets::askSaveFileName(this, proposed, QStringLiteral("BMP檔案 (*.BMP)"), QStringLiteral("BMP"));
  };

  // The customer list and its group filter.
  place(buildCustomerList(), 120, 150, 480, 300);
  place(DataCombo1, 600, 120, 1700, 360);
  place(Command2, 2400, 120, 735, 360);

  buildPageView();
  buildPageControls();
  buildBottomBar();
  connectControls();
  openOnCallersChoice();
}

// The page in its viewport.
void SummaryScreen::buildPageView() {
  Picture1 = new widgets::ReportPage(nullptr, look_.pageTwips.width(), look_.pageTwips.height());
  view = new widgets::PageView(this, Picture1, {QSize(look_.viewWidthTwips, 8295), QPoint(0, 0), 100, false, true});
  // A plain child widget does not paint its palette's window colour unless this is on, and the
  // dark surround would not appear.
  view->Picture2()->setAutoFillBackground(true);
  QPalette dark = view->Picture2()->palette();
  dark.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
  view->Picture2()->setPalette(dark);
  buildPage();
}

// The choices of what the page shows, the drawn numbers and the page box beside the page.
void SummaryScreen::buildPageControls() {
  for (int i = 0; i < 7; ++i) {
    Check[size_t(i)] = new QCheckBox(QString::fromUtf8(CheckCaptions[size_t(i)]), this);
    Check[size_t(i)]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
  }
  for (int i = 0; i < 7; ++i) {
    Label4[size_t(i)] = new QLabel(QStringLiteral("xx"), this);
    Label4[size_t(i)]->setAlignment(Qt::AlignCenter);
  }
  Label4[6]->setStyleSheet(QStringLiteral("color: red; background: #000080;"));
  Text1 = new QLineEdit(QStringLiteral("1"), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  // Pages are stored negated because a vertical bar's value falls towards its top: the up arrow
  // takes -3 to -4, which is page 4. The range covers pages 1 to 1000.
  VScroll1->setRange(-1000, -1);
  VScroll1->setValue(-1);
  Label11 = new QLabel(QStringLiteral("總頁數:1"), this);
  Label12 = new QLabel(QStringLiteral("0"), this);
}

// The bar along the bottom: the adjustments, the game switch, the period and the commands.
void SummaryScreen::buildBottomBar() {
  auto* frame5 = new QGroupBox(QStringLiteral("帳款調整(不影響內部資料)"), this);
  // The names given to local widgets in this method are what resizeEvent looks them up by.
  // Changing one here alone makes findChild return null there, and place dereferences what it
  // gets.
  frame5->setObjectName(QStringLiteral("Frame5"));
  frame5->setGeometry(twipsRect(120, 0, 5400, 1080));
  // Text6 has ten elements, so SummaryKindCount must not exceed ten. At 525 twips apiece, the
  // tenth box runs from 4805 to 5285 and still fits the 5400 wide frame.
  for (int i = 0; i < SummaryKindCount; ++i) {
    auto* caption = new QLabel(summaryKindCaptions()[size_t(i)], frame5);
    caption->setGeometry(twipsRect(80 + i * 525, 240, 525, 300));
    // connectControls ties no signal to these boxes; a changed percentage is picked up by the next
    // render, which reads their texts.
    Text6[size_t(i)] = new QLineEdit(QStringLiteral("100"), frame5);
    Text6[size_t(i)]->setObjectName(QStringLiteral("Text6_%1").arg(i));
    Text6[size_t(i)]->setStyleSheet(QStringLiteral("background: %1;").arg(widgets::vbColor(0xC0E0FF).name()));
    Text6[size_t(i)]->setGeometry(twipsRect(80 + i * 525, 560, 480, 330));
  }
  auto* frame1 = widgets::gameSwitchFrame(this, QRect(5640, 0, 3000, 1080), widgets::FrameCaption::Plain);
  frame1->setObjectName(QStringLiteral("Frame1"));
  buildGameSwitch(frame1, {120, 280, 1350, 330}, {1400, 360});
  auto* periodCaption = new QLabel(QStringLiteral("期別:"), this);
  periodCaption->setObjectName(QStringLiteral("Text3"));
  DataCombo2 = new widgets::DataCombo(this);
  DataCombo2->setObjectName(QStringLiteral("DataCombo2"));
  widgets::limitToColumn(DataCombo2, QStringLiteral("開獎號碼"), QStringLiteral("期別"));
  Command3 = commandButton(this, "Command3", QStringLiteral("列印本頁(&4)"));
  Command5 = commandButton(this, "Command5", QStringLiteral("存為圖檔(&S)"));
  Command1 = commandButton(this, "Command1", QStringLiteral("離開(&X)"));
  auto* label3 = new QLabel(QStringLiteral("獎碼:"), this);
  label3->setObjectName(QStringLiteral("Label3"));
  auto* label6 = new QLabel(QStringLiteral("目前頁碼:"), this);
  label6->setObjectName(QStringLiteral("Label6"));
  auto* label13 = new QLabel(QStringLiteral("Shift按柱,可多選"), this);
  label13->setObjectName(QStringLiteral("Label13"));
  auto* label14 = new QLabel(QStringLiteral("Ctrl按柱,可複選"), this);
  label14->setObjectName(QStringLiteral("Label14"));
}

void SummaryScreen::connectControls() {
  connectListEvents();
  // The period box takes a pick from its list or a typed period with Enter.
  connect(DataCombo2, &QComboBox::textActivated, this, [this](const QString& t) { pickPeriod(t); });
  connect(DataCombo2->lineEdit(), &QLineEdit::returnPressed, this, [this] { pickPeriod(DataCombo2->currentText()); });
  // The bar never renders by itself: it writes the page box, whose text change renders. A spin and
  // a typed page thus take the same path, and one spin draws the page once.
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Text1->setText(QString::number(-v)); });
  connect(Text1, &QLineEdit::textChanged, this, [this] { render(false); });
  connect(Check[0], &QCheckBox::clicked, this, [this] { render(false); });
  // The settlement stands on the customer's last page only.
  connect(Check[1], &QCheckBox::clicked, this, [this](bool on) { VSFlexGrid1[4]->setVisible(on && facts_.lastPage); });
  connect(Check[2], &QCheckBox::clicked, this, [this](bool on) { VSFlexGrid1[5]->setVisible(on && facts_.lastPage); });
  // On the other screen this box is only read, at the next render.
  if (look_.mergeRedraws) connect(Check[3], &QCheckBox::clicked, this, [this] { render(false); });
  connect(Check[4], &QCheckBox::clicked, this, [this](bool on) { Label2->setVisible(on); });
  // Check6 and Check7 lay the customer's pages out afresh, unlike the other boxes, which redraw
  // within the existing layout or just toggle a widget.
  for (int i : {5, 6})
    connect(Check[size_t(i)], &QCheckBox::clicked, this, [this] {
      const int row = VSFlexGrid7->currentIndex().row();
      // Row 0 is the header and -1 means no current row; in both cases the customer already in
      // report_ stays.
      if (row >= 1) report_.ReportCustomerCode = rowCode(row);
      render(true);
    });
  connect(Command3, &QPushButton::clicked, this, [this] { (void)PrintPage(); });
  connect(Command5, &QPushButton::clicked, this, [this] { (void)SavePage(); });
  connect(Command1, &QPushButton::clicked, this, [this] { reject(); });
}

// Opening: the caller's game, period and customer, with a fresh page plan.
void SummaryScreen::openOnCallersChoice() {
  loadGroups();
  Label7->setText(QStringLiteral("期別:") + report_.ReportPeriod);
  Option1[size_t(gameIndex(game()))]->setChecked(true);
  // The time is taken at opening; Check5 only shows or hides the label.
  Label2->setText(QStringLiteral("列印時間:") + printTime());
  showLogo();
  auto found = LoadStatementCustomer(main_, CustomerKey::Code, customerCode());
  // Without a known customer the screen opens with its controls but no period list, customer list
  // or page.
  if (!found || !*found) return;
  loadPeriods();
  // Set after the list is filled, so that filling cannot replace it, and before
  // LoadSummaryCustomers, which reads the period from this box. The caller's period may be older
  // than the ten listed.
  DataCombo2->setEditText(report_.ReportPeriod);
  LoadSummaryCustomers();
  render(true);
}

// Creates the labels that showHeading, clearHeading and render write to, so a screen's buildPage
// has to call it before anything is rendered. The correction line is fixed text and is not kept in
// a member.
void SummaryScreen::buildHeading(const SummaryHeadingPlaces& at) {
  QWidget* page = Picture1;
  auto* title = pageLabel(page, QStringLiteral("對帳彙總表"), at.title);
  QFont titleFont(QStringLiteral("標楷體"));
  // At 96 dots per inch, 15.75 points times 96 / 72 gives 21 pixels.
  titleFont.setPixelSize(21);  // 15.75 points
  title->setFont(titleFont);
  // The game's logo: the game's name in a box.
  Image1 = pageLabel(page, gameName(game()), at.logo);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setFrameShape(QFrame::Box);
  Label5 = pageLabel(page, QStringLiteral("客戶:"), at.name);
  Label7 = pageLabel(page, QStringLiteral("期別:"), at.period);
  Label10 = pageLabel(page, QStringLiteral("開獎號碼:"), at.numbers);
  Label8 = pageLabel(page, QStringLiteral("開獎日期:"), at.drawDate);
  Label2 = pageLabel(page, QStringLiteral("列印時間:"), at.printTime);
  Label2->hide();
  pageLabel(page, QStringLiteral("如有錯誤,請訂正回傳:"), at.correction, 9.75);
  Label9 = pageLabel(page, QStringLiteral("頁"), at.page);
  Label15 = pageLabel(page, QStringLiteral("帳款調整:"), at.note);
  Label15->hide();
}

// Label7 is left alone because the period belongs to the screen's choice, not to the customer
// shown. The call without texts or rectangle takes the repeated headings off the later sheets.
void SummaryScreen::clearHeading() {
  setFittedText(Label5, QStringLiteral("客戶:"), Image1);
  Label8->setText(QStringLiteral("開獎日期:"));
  Label10->setText(QStringLiteral("開獎號碼:"));
  Label9->setText(QStringLiteral("頁"));
  Label15->hide();
  widgets::headLaterSheets(*Picture1, QStringLiteral("新細明體"), 12, {}, {});
}

// Reads the name and page from their labels, so it has to run after they are set; showHeading
// calls it last. The period comes from report_ and not from Label7, because pickPeriod updates
// that label only after the render. The strip leaves 120 twips free on either side of the page.
void SummaryScreen::headLaterSheets() {
  widgets::headLaterSheets(*Picture1, QStringLiteral("新細明體"), 12,
                           {Label5->text(), QStringLiteral("期別:") + report_.ReportPeriod, Label9->text()},
                           QRect(120, 60, Picture1->sizeTwips().width() - 240, 720));
}

// Each grid has a 15 twip fixed column with an empty heading, so values start at column 1. 前期未收
// and 合計應收 are grids of their own so that Check2 and Check3 can hide them separately.
void SummaryScreen::buildSettlementGrids() {
  QWidget* page = Picture1;
  VSFlexGrid1[2] =
      summaryGrid(page, {QString(), QStringLiteral("下注金額"), QStringLiteral("漲價差額"), QStringLiteral("中獎金額")},
                  {15, 1500, 1500, 1500});
  VSFlexGrid1[3] = summaryGrid(page, {QString(), QStringLiteral("今日應收")}, {15, 1500});
  VSFlexGrid1[4] = summaryGrid(page, {QString(), QStringLiteral("前期未收")}, {15, 1500});
  VSFlexGrid1[5] = summaryGrid(page, {QString(), QStringLiteral("合計應收")}, {15, 1500});
}

// Works in twips from the current window size. The lower rows are measured up from the bottom
// edge, and the list and the page frame take the height that remains.
void SummaryScreen::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int H = height() * widgets::TwipsPerPixel;
  const int W = width() * widgets::TwipsPerPixel;
  const auto named = [this](const char* name) { return findChild<QWidget*>(QString::fromUtf8(name)); };
  place(named("Label3"), 120, H - 2400, 600, 330);
  for (int i = 0; i < 7; ++i) place(Label4[size_t(i)], 720 + i * 345, H - 2400, 330, 330);
  // Each check box as wide as its caption; the row ends where it did.
  static constexpr int checkWidths[7] = {1020, 1020, 1020, 1410, 1410, 1410, 1590};
  // The step adds the width of the box just placed before i advances; swapping the two would use
  // the next box's width. The boxes start at 3360, 4410, 5460, 6510, 7950, 9390 and 10830, and the
  // last ends at 12420, just short of Label6 at 12500.
  for (int i = 0, left = 3360; i < 7; left += checkWidths[i] + 30, ++i)
    place(Check[size_t(i)], left, H - 2400, checkWidths[i], 330);
  place(named("Label6"), 12500, H - 2500, 1000, 330);
  place(Text1, 13500, H - 2500, 700, 360);
  place(VScroll1, 14200, H - 2500, 255, 360);
  place(Label11, 14550, H - 2500, 1500, 330);
  place(Label12, 14550, H - 2200, 1500, 330);
  place(named("Label14"), 120, H - 4140, 1500, 300);
  place(named("Label13"), 1680, H - 4140, 1500, 300);
  place(Command6, 120, H - 3760, 1450, 480);
  place(Command4, 1680, H - 3660, 1450, 480);
  place(VSFlexGrid7, 120, 540, 3015, H - 5000);
  // The page frame and its scroll bar.
  const int frameW = std::max(0, W - 4000), frameH = std::max(0, H - 2700);
  // The view holds the frame, a narrow gap and the scroll bar. For a window 15000 wide, the frame
  // takes 11000, the bar runs from 11045 to 11420, and the view is 11420 wide.
  place(view, 3255, 0, W - 700 - 3255 + 375, frameH);
  view->Picture2()->setGeometry(0, 0, px(frameW), px(frameH));
  view->VScroll2()->setGeometry(px(W - 700 - 3255), 0, px(375), px(frameH));
  // Centres the page in the frame, or sets it at the left edge when it is wider. The vertical
  // position is kept, so resizing does not scroll the page.
  Picture1->move(std::max(0, (px(frameW) - Picture1->width()) / 2), Picture1->y());
  // The bar along the bottom, 1590 twips high.
  const int bar = H - 1590;
  place(named("Frame5"), 120, bar, 5400, 1080);
  place(named("Frame1"), 5640, bar, 3000, 1080);
  place(named("Text3"), 8760, bar + 120, 600, 330);
  place(DataCombo2, 9360, bar + 80, 1500, 360);
  place(Command3, 11000, bar + 60, 1300, 540);
  place(Command5, 12400, bar + 60, 1300, 540);
  place(Command1, 13800, bar + 60, 1300, 540);
}

}  // namespace tovak::statements::ui
