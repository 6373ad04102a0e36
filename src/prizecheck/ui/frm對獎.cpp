#include "prizecheck/ui/frm對獎.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdint>

#include "app/AppContext.h"
#include "core/Numbers.h"
#include "core/RocDate.h"
#include "prizecheck/BetQueries.h"
#include "prizecheck/DrawBalls.h"
#include "prizecheck/PairingCheck.h"
#include "prizecheck/PeriodLists.h"
#include "prizecheck/ResultViews.h"
#include "prizecheck/ui/BallPictures.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/CalendarPicker.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::prizecheck::ui {
namespace {

using widgets::FlexGrid;
using widgets::twipsRect;

const QStringList kKindCaptions{"2星", "3星", "4星", "全車", "特別號", "台號", "特三尾", "天二", "天三", "反轉"};
const QStringList kTakeHeadings{"二星", "三星", "四星", "全車", "特別號", "台號", "特三尾", "天二", "天三"};
// The 應收應付 amount columns of the period grid (grid column = table position + 1).
const std::vector<int> kPeriodAmountCols{6, 7, 8, 10, 11, 12, 13};

QString cellText(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::Double) return DecimalText(v.toDouble());
  return v.toString();
}

// A grid holding only its heading row, with these headings from column 0.
void resetGrid(FlexGrid* g, const QStringList& headings) {
  g->clearSpans();
  g->setRows(1);
  g->setCols(static_cast<int>(headings.size()));
  for (int c = 0; c < headings.size(); ++c) g->setTextMatrix(0, c, headings[c]);
}

// Rows of a list in a grid: field f in column f + 1, the field names as headings.
void showRows(FlexGrid* g, const Rows& rows) {
  resetGrid(g, QStringList{QString()} + rows.columns);
  g->setRows(rows.count() + 1);
  for (int r = 0; r < rows.count(); ++r)
    for (int c = 0; c < rows.columns.size(); ++c)
      g->setTextMatrix(r + 1, c + 1, cellText(rows.values[static_cast<size_t>(r)].value(c)));
}

int chosenRow(const FlexGrid* g) { return g->Row() >= 1 && g->Row() < g->Rows() ? g->Row() : -1; }

std::optional<QString> chosenText(const FlexGrid* g, int col) {
  const int r = chosenRow(g);
  if (r < 0) return std::nullopt;
  return g->TextMatrix(r, col);
}

void makeCurrent(FlexGrid* g, int row) {
  if (row >= 1 && row < g->Rows()) g->setRowCol(row, std::min(1, g->Cols() - 1));
}

Icon iconOf(MessageIcon i) {
  switch (i) {
    case MessageIcon::Information: return Icon::Information;
    case MessageIcon::Exclamation: return Icon::Exclamation;
    case MessageIcon::Stop: return Icon::Stop;
    case MessageIcon::None: break;
  }
  return Icon::None;
}

// Equal neighbouring cells of a column shown as one.
void mergeEqual(FlexGrid* g, int col) {
  for (int r = 1; r < g->Rows();) {
    int end = r + 1;
    while (end < g->Rows() && g->TextMatrix(end, col) == g->TextMatrix(r, col)) ++end;
    if (end - r > 1) g->mergeCells(r, col, end - r, 1);
    r = end;
  }
}

// The colour legend of the bet sheets: four boxes with their captions, then two notes.
void addLegend(QWidget* tab, int left, int top, const QStringList& notes) {
  const std::array<std::pair<std::uint32_t, const char*>, 4> entries{
      {{0xFFFFC0, "車漲降倍"}, {0xC0FFFF, "同號最多領2份"}, {0xC0E0FF, "對對最多領2份"}, {0xC0FFC0, "附獎"}}};
  for (size_t i = 0; i < entries.size(); ++i) {
    const int x = left + static_cast<int>(i) * 2100;
    auto* box = new QLabel(tab);
    box->setGeometry(twipsRect(x, top, 615, 255));
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("background-color: %1;").arg(widgets::vbColor(entries[i].first).name()));
    auto* caption = new QLabel(QString::fromUtf8(entries[i].second), tab);
    caption->setGeometry(twipsRect(x + 660, top, 1400, 255));
  }
  for (int i = 0; i < notes.size(); ++i) {
    auto* note = new QLabel(notes[i], tab);
    note->setGeometry(twipsRect(left + 8400 + i * 2400, top, 2400, 255));
  }
}

// Calls back on every mouse move over a widget.
class MouseMoves : public QObject {
 public:
  MouseMoves(QWidget* w, std::function<void(const QPoint&)> onMove) : QObject(w), onMove_(std::move(onMove)) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) onMove_(static_cast<QMouseEvent*>(e)->position().toPoint());
    return false;
  }

 private:
  std::function<void(const QPoint&)> onMove_;
};

// The ten-column bet sheet with its headings and widths, holding only its heading row.
void resetSheet(FlexGrid* g) {
  resetGrid(g, {QString(), "編號", "狀態", "下注內容", "2星天2", "3星天3", "4星", "下注", "下注金額", "中獎金額"});
  const std::array<int, 10> widths{15, 1395, 705, 5250, 900, 900, 900, 900, 900, 1095};
  for (int c = 0; c < 10; ++c) g->setColWidthTwips(c, widths[static_cast<size_t>(c)]);
  g->setWordWrap(true);
}

const QStringList kSummaryHeadings{QString(), "合計", "二星", "三星", "四星", "全車", "特別號", "台號", "特三尾", "天二", "天三", "反轉"};

void resetSummary(FlexGrid* g) {
  resetGrid(g, kSummaryHeadings);
  g->setColWidthTwips(0, 210);
  g->setColWidthTwips(1, 900);
  for (int c = 2; c < 12; ++c) g->setColWidthTwips(c, 855);
  g->setRowHeightTwips(0, 240);
}

void resetPageList(FlexGrid* g) {
  resetGrid(g, {QString(), "頁", "下注金額", "中獎金額", "應收應付"});
  const std::array<int, 5> widths{180, 435, 855, 855, 900};
  for (int c = 0; c < 5; ++c) g->setColWidthTwips(c, widths[static_cast<size_t>(c)]);
}

QTreeWidget* listView(QWidget* parent, const QStringList& captions, const std::vector<int>& widths) {
  auto* v = new QTreeWidget(parent);
  v->setRootIsDecorated(false);
  v->setHeaderLabels(captions);
  for (int c = 0; c < captions.size(); ++c) v->setColumnWidth(c, widgets::px(widths[static_cast<size_t>(c)]));
  return v;
}

QPushButton* toolButton(QWidget* parent, const QString& caption, int left) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(twipsRect(left, 120, 975, 975));
  return b;
}

}  // namespace

frm對獎::frm對獎(app::AppContext& ctx, StatementOpeners openers, QWidget* parent)
    : QDialog(parent), ctx_(ctx), openers_(std::move(openers)) {
  setWindowTitle(QStringLiteral("對獎                  (對獎中請勿按任何按鍵)"));
  setFixedSize(widgets::twipsSize(16920, 10680));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  today = [] { return QDate::currentDate(); };

  SSTab1 = new QTabWidget(this);
  SSTab1->setGeometry(twipsRect(0, 0, 16815, 9015));
  std::array<QWidget*, 4> tabs{};
  const QStringList names{"兌獎作業", "下注查詢", "匯總查詢", "代理"};
  for (int i = 0; i < 4; ++i) {
    tabs[static_cast<size_t>(i)] = new QWidget;
    SSTab1->addTab(tabs[static_cast<size_t>(i)], names[i]);
  }
  buildToolbar();
  buildCheckTab(tabs[0]);
  buildQueryTab(tabs[1]);
  buildSummaryTab(tabs[2]);
  buildAgentTab(tabs[3]);

  for (auto* o : Option1) QObject::connect(o, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  for (auto* o : Option4) QObject::connect(o, &QRadioButton::clicked, this, [this] { Option4_Click(); });
  for (auto* o : Option2) QObject::connect(o, &QRadioButton::clicked, this, [this] { ShowAllCustomerResults(); });
  QObject::connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  QObject::connect(Command5, &QPushButton::clicked, this, [this] { reject(); });
  QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  QObject::connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  QObject::connect(Command8, &QPushButton::clicked, this, [this] { ShowAllCustomerResults(); });
  QObject::connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  QObject::connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  QObject::connect(Command6, &QPushButton::clicked, this, [this] { launch(Statement::CustomerDetail); });
  QObject::connect(Command3, &QPushButton::clicked, this, [this] { launch(Statement::Daily); });
  QObject::connect(Command7, &QPushButton::clicked, this, [this] { launch(Statement::SummaryPortrait); });
  QObject::connect(Command12, &QPushButton::clicked, this, [this] { launch(Statement::SummaryLandscape); });
  QObject::connect(Command11, &QPushButton::clicked, this, [this] { launch(Statement::PeriodCombinations); });
  const auto onRow = [](FlexGrid* g, std::function<void()> handler) {
    QObject::connect(g, &FlexGrid::clicked, g, [g, handler](const QModelIndex& i) {
      if (i.row() < g->FixedRows()) return;  // the heading row chooses nothing
      g->setRowCol(i.row(), i.column());
      handler();
    });
  };
  onRow(VSFlexGrid5, [this] { OnPeriodRowChosen(); });
  onRow(VSFlexGrid6, [this] { OnResultCustomerChosen(); });
  onRow(DataGrid5, [this] { OnSummaryPeriodChosen(); });
  onRow(VSFlexGrid7, [this] { OnQueryPeriodChosen(); });
  onRow(VSFlexGrid11, [this] { OnQueryCustomerChosen(); });
  onRow(VSFlexGrid8, [this] { OnQueryPageChosen(); });
  onRow(VSFlexGrid12, [this] { OnAgentDrawChosen(); });
  // A click on empty space of a list selects nothing and so does nothing.
  QObject::connect(ListView10, &QTreeWidget::itemClicked, this, [this] { ListView10_Click(); });
  QObject::connect(ListView11, &QTreeWidget::itemClicked, this, [this] { RenderAgentBetSheetHits(); });
  new MouseMoves(VSFlexGrid2->viewport(), [this](const QPoint& at) { ShowBetRowTooltip(VSFlexGrid2->rowAt(at.y())); });
  onRow(VSFlexGrid4, [] {});

  Form_Load();
}

frm對獎::~frm對獎() = default;

void frm對獎::reject() {
  if (!checkRunning_) QDialog::reject();  // no leaving in the middle of a run
}

void frm對獎::buildToolbar() {
  Toolbar1 = new QWidget(this);
  Toolbar1->setGeometry(twipsRect(0, 10680 - 1485, 16920, 1485));
  Frame2 = new QGroupBox(QStringLiteral("輸入種類"), Toolbar1);
  Frame2->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
  Frame2->setGeometry(twipsRect(60, 0, 4200, 1400));
  const QStringList games{"539", "天天樂", "大樂透", "六合"};
  for (int i = 0; i < 4; ++i) {
    Option1[static_cast<size_t>(i)] = new QRadioButton(games[i], Frame2);
    Option1[static_cast<size_t>(i)]->setGeometry(twipsRect(120 + i * 1020, 300, 975, 975));
  }
  Option1[0]->setChecked(true);
  Command9 = new QPushButton(QStringLiteral("上下組下注核對"), Toolbar1);
  Command9->setGeometry(twipsRect(4320, 120, 1300, 975));
  Command9->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
  Command9->setEnabled(false);
  Frame5 = new QGroupBox(QStringLiteral("顯示設定"), Toolbar1);
  Frame5->setGeometry(twipsRect(5700, 0, 2400, 700));
  Option4[0] = new QRadioButton(QStringLiteral("顯示最後10期"), Frame5);
  Option4[0]->setGeometry(twipsRect(60, 240, 1260, 360));
  Option4[1] = new QRadioButton(QStringLiteral("顯示全部"), Frame5);
  Option4[1]->setGeometry(twipsRect(1320, 240, 1020, 360));
  Option4[0]->setChecked(true);
  Text4 = new QLineEdit(Toolbar1);
  Text4->setGeometry(twipsRect(5700, 750, 1200, 300));
  Text4->setEnabled(false);
  Text5 = new QLineEdit(Toolbar1);
  Text5->setGeometry(twipsRect(6900, 750, 1200, 300));
  Text5->setEnabled(false);
  ProgressBar2 = new QProgressBar(Toolbar1);
  ProgressBar2->setGeometry(twipsRect(5700, 1080, 2400, 300));
  ProgressBar2->setTextVisible(false);
  Command7 = toolButton(Toolbar1, QStringLiteral("彙總表-直(&A)"), 10440);
  Command12 = toolButton(Toolbar1, QStringLiteral("彙總表-橫(&o)"), 11400);
  Command3 = toolButton(Toolbar1, QStringLiteral("列印日對帳單(&B)"), 12600);
  Command6 = toolButton(Toolbar1, QStringLiteral("列印下注明細(&S)"), 13560);
  Command11 = toolButton(Toolbar1, QStringLiteral("列印期間碰數(&U)"), 14520);
  Command5 = toolButton(Toolbar1, QStringLiteral("離開(&X)"), 15720);
  for (auto* b : {Command7, Command12, Command3, Command6, Command11}) b->hide();
}

void frm對獎::buildCheckTab(QWidget* tab) {
  VSFlexGrid5 = new FlexGrid(tab);
  VSFlexGrid5->setGeometry(twipsRect(120, 120, 16500, 3720));
  Label9 = new QLabel(QStringLiteral("期別:"), tab);
  Label9->setGeometry(twipsRect(13200, 4140, 1800, 300));
  Label1[0] = new QLabel(QStringLiteral("開獎號碼:"), tab);
  Label1[0]->setGeometry(twipsRect(360, 4140, 1080, 300));
  for (int i = 0; i < 7; ++i) {
    auto* box = new QLabel(tab);
    box->setScaledContents(true);
    box->setGeometry(twipsRect(i < 6 ? 1440 + i * 480 : 4560, 4020, 420, 420));
    Image1[static_cast<size_t>(i)] = box;
  }
  Label2 = new QLabel(QStringLiteral("+"), tab);
  Label2->setGeometry(twipsRect(4320, 4140, 240, 300));
  Label1[1] = new QLabel(QStringLiteral("吃單%:"), tab);
  Label1[1]->setGeometry(twipsRect(5160, 4140, 700, 300));
  ListView1 = new QTreeWidget(tab);
  ListView1->setGeometry(twipsRect(5880, 3900, 6600, 720));
  ListView1->setRootIsDecorated(false);
  ListView1->setHeaderLabels(kTakeHeadings);
  Label7 = new QLabel(QStringLiteral("0/0"), tab);
  Label7->setGeometry(twipsRect(120, 4620, 2400, 600));
  Label7->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 12pt;"));
  VSFlexGrid6 = new FlexGrid(tab);
  VSFlexGrid6->setGeometry(twipsRect(2640, 4620, 14000, 3960));
  ProgressBar1 = new QProgressBar(tab);
  ProgressBar1->setGeometry(twipsRect(120, 5280, 2400, 300));
  Command1 = new QPushButton(QStringLiteral("開始兌獎(&S)"), tab);
  Command1->setGeometry(twipsRect(120, 5700, 1160, 600));
  Command10 = new QPushButton(QStringLiteral("單人兌獎(&D)"), tab);
  Command10->setGeometry(twipsRect(1360, 5700, 1160, 600));
  Frame3 = new QGroupBox(QStringLiteral("注意事項"), tab);
  Frame3->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
  Frame3->setGeometry(twipsRect(120, 6420, 2400, 1000));
  auto* label8 = new QLabel(QStringLiteral("如果 [車漲] [降倍] 資料已經不再,不可按對獎"), Frame3);
  label8->setWordWrap(true);
  label8->setStyleSheet(QStringLiteral("color: blue;"));
  label8->setGeometry(twipsRect(60, 240, 2280, 700));
  Frame4 = new QGroupBox(QStringLiteral("查詢方式"), tab);
  Frame4->setGeometry(twipsRect(120, 7500, 2400, 1100));
  const QStringList modes{"下注碰數", "中獎碰數", "中獎金額"};
  for (int i = 0; i < 3; ++i) {
    Option2[static_cast<size_t>(i)] = new QRadioButton(modes[i], Frame4);
    Option2[static_cast<size_t>(i)]->setGeometry(twipsRect(120, 240 + i * 270, 2000, 270));
  }
  Option2[2]->setChecked(true);
  Command8 = new QPushButton(QStringLiteral("顯示所有客戶下注輸贏"), tab);
  Command8->hide();

  resetGrid(VSFlexGrid6, QStringList{QString(), "編號", "姓名", "頁", "下注總金額"} + kKindCaptions.mid(0, 5) +
                             QStringList{"天二", "天三", "台號", "特三尾", "反轉", "應收應付", "上下組"});
  const std::array<int, 17> widths{300, 1095, 1500, 435, 1410, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 1500, 1005};
  for (int c = 0; c < 17; ++c) VSFlexGrid6->setColWidthTwips(c, widths[static_cast<size_t>(c)]);
  VSFlexGrid6->setColumnHidden(16, true);
}

void frm對獎::buildQueryTab(QWidget* tab) {
  VSFlexGrid7 = new FlexGrid(tab);
  VSFlexGrid7->setGeometry(twipsRect(120, 120, 16500, 1500));
  Text1 = new QLineEdit(tab);
  Text1->setGeometry(twipsRect(120, 1700, 615, 255));
  Text2 = new QLineEdit(tab);
  Text2->setGeometry(twipsRect(780, 1700, 975, 255));
  Command2 = new QPushButton(QStringLiteral("搜尋"), tab);
  Command2->setGeometry(twipsRect(1800, 1700, 735, 255));
  VSFlexGrid11 = new FlexGrid(tab);
  VSFlexGrid11->setGeometry(twipsRect(120, 2040, 2640, 6140));
  VSFlexGrid8 = new FlexGrid(tab);
  VSFlexGrid8->setGeometry(twipsRect(2820, 1700, 3300, 3220));
  VSFlexGrid9 = new FlexGrid(tab);
  VSFlexGrid9->setGeometry(twipsRect(6180, 1700, 10500, 1600));
  VSFlexGrid10 = new FlexGrid(tab);
  VSFlexGrid10->setGeometry(twipsRect(6180, 3320, 10500, 1600));
  for (FlexGrid* g : {VSFlexGrid9, VSFlexGrid10}) {
    g->setFont(QFont(QStringLiteral("新細明體"), 9));
    resetSummary(g);
  }
  VSFlexGrid9->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
  VSFlexGrid10->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255);"));
  VSFlexGrid2 = new FlexGrid(tab);
  VSFlexGrid2->setGeometry(twipsRect(2820, 4960, 13860, 3220));
  resetSheet(VSFlexGrid2);
  Picture5 = std::make_unique<widgets::BetTextCanvas>(VSFlexGrid2, widgets::BetTextCanvas::Host{});
  resetPageList(VSFlexGrid8);
  resetGrid(VSFlexGrid11, {QString(), "編號", "姓名", "頁量"});
  addLegend(tab, 2820, 8240, {QStringLiteral("下注(碰數↑漲價碰數)"), QStringLiteral("中獎碰數↓降倍碰數")});
}

void frm對獎::buildSummaryTab(QWidget* tab) {
  DataGrid5 = new FlexGrid(tab);
  DataGrid5->setGeometry(twipsRect(120, 120, 2400, 8400));
  DataGrid5->setFixedCols(0);
  resetGrid(DataGrid5, {"期別", "開獎日期", "單量"});
  Label1[2] = new QLabel(QStringLiteral("開獎號碼:"), tab);
  Label1[2]->setGeometry(twipsRect(2640 + 240, 780, 1080, 300));
  for (int i = 0; i < 7; ++i) {
    auto* box = new QLabel(tab);
    box->setScaledContents(true);
    box->setGeometry(twipsRect(2640 + (i < 6 ? 1320 + i * 480 : 4440), 660, 420, 420));
    Image2[static_cast<size_t>(i)] = box;
  }
  Label4 = new QLabel(QStringLiteral("+"), tab);
  Label4->setGeometry(twipsRect(2640 + 4200, 780, 240, 300));
  Label3[0] = new QLabel(QStringLiteral("下注碰數"), tab);
  Label3[0]->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0); font-size: 24pt; font-family: 標楷體;"));
  Label3[0]->setGeometry(twipsRect(2640 + 2900, 1150, 4000, 500));
  Label3[1] = new QLabel(QStringLiteral("中獎碰數"), tab);
  Label3[1]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-size: 24pt; font-family: 標楷體;"));
  Label3[1]->setGeometry(twipsRect(2640 + 8900, 1150, 4000, 500));
  VSFlexGrid3 = new FlexGrid(tab);
  VSFlexGrid3->setGeometry(twipsRect(2640, 1700, 14055, 1700));
  resetGrid(VSFlexGrid3, QStringList{QString(), QString()} + kKindCaptions + kKindCaptions);
  VSFlexGrid3->setColWidthTwips(0, 300);
  VSFlexGrid3->setColWidthTwips(1, 1395);
  for (int c = 2; c < 22; ++c) VSFlexGrid3->setColWidthTwips(c, 600);
  VSFlexGrid4 = new FlexGrid(tab);
  VSFlexGrid4->setGeometry(twipsRect(2640, 3480, 14055, 5100));
  resetGrid(VSFlexGrid4, QStringList{QString(), "編號", "姓名", "類型", "頁"} + kKindCaptions + kKindCaptions +
                             QStringList{QString(), QString(), QString()});
  VSFlexGrid13 = new FlexGrid(tab);
  VSFlexGrid13->setGeometry(twipsRect(2640, 1320, 14055, 4575));
  VSFlexGrid14 = new FlexGrid(tab);
  VSFlexGrid14->setGeometry(twipsRect(2640, 5640, 14055, 3375));
  VSFlexGrid13->hide();
  VSFlexGrid14->hide();
}

void frm對獎::buildAgentTab(QWidget* tab) {
  auto* label5 = new QLabel(QStringLiteral("計算日期"), tab);
  label5->setGeometry(twipsRect(120, 180, 1000, 360));
  Text3 = new QLineEdit(tab);
  Text3->setGeometry(twipsRect(1140, 120, 1700, 420));
  Text3->setEnabled(false);
  Text3->setFont(QFont(QStringLiteral("新細明體"), 14));
  Text3->setToolTip(QStringLiteral("請點選右邊日曆"));
  Command4 = new QPushButton(QStringLiteral("..."), tab);
  Command4->setGeometry(twipsRect(2880, 120, 420, 420));
  auto* frame1 = new QGroupBox(QStringLiteral("說明"), tab);
  frame1->setGeometry(twipsRect(3400, 60, 3000, 600));
  auto* label6 = new QLabel(QStringLiteral("先選日期,在選下方彩券別"), frame1);
  label6->setStyleSheet(QStringLiteral("color: red;"));
  label6->setGeometry(twipsRect(120, 240, 2800, 300));
  VSFlexGrid12 = new FlexGrid(tab);
  VSFlexGrid12->setGeometry(twipsRect(120, 780, 3200, 7400));
  resetGrid(VSFlexGrid12, {QString(), "彩券別", "期別", "星期"});
  ListView10 = listView(tab, {"代理", "姓名", "差價"}, {800, 1200, 1000});
  ListView10->setGeometry(twipsRect(3400, 780, 3300, 2300));
  ListView11 = listView(tab, {"代號", "會員", "頁次", "下注金額", "差價"}, {900, 1200, 800, 1000, 900});
  ListView11->setGeometry(twipsRect(6800, 780, 5100, 2300));
  VSFlexGrid1 = new FlexGrid(tab);
  VSFlexGrid1->setGeometry(twipsRect(3400, 3180, 13300, 5000));
  resetSheet(VSFlexGrid1);
  Picture2 = std::make_unique<widgets::BetTextCanvas>(VSFlexGrid1, widgets::BetTextCanvas::Host{});
  addLegend(tab, 3400, 8240, {QStringLiteral("下注(碰數)"), QStringLiteral("中獎碰數↓降倍碰數")});
  calendar_ = new widgets::CalendarPicker(this);
  calendar_->setTargetBox(Text3);
  calendar_->addOpener(Command4, 0, QPoint(250, 20));
  calendar_->setClock([this] { return QDateTime(today(), QTime(12, 0)); });
  calendar_->setFollowUp([this] {
    showAgentDraws();
    if (auto d = readDrawsOnDate(*ctx_.main, Text3->text())) showDrawList(*d);
  });
}

GameKind frm對獎::game() const {
  for (int i = 0; i < 4; ++i)
    if (Option1[static_cast<size_t>(i)]->isChecked()) return gameAt(i);
  return GameKind::Jin539;
}

bool frm對獎::lastTenOnly() const { return Option4[0]->isChecked(); }

QString frm對獎::chosenPeriod() const { return chosenText(VSFlexGrid5, 2).value_or(QString()); }

void frm對獎::Form_Load() {
  RefreshPeriodLists();
  ShowDrawBalls();
  PaintPeriodGrid();
  ShowAllCustomerResults();
}

void frm對獎::showPeriodList(const Rows& periods) {
  periods_ = periods;
  const bool whole = ctx_.login.Formats.AmountFormat == QStringLiteral("0");
  resetGrid(VSFlexGrid5, QStringList{QString()} + periods.columns);
  VSFlexGrid5->setRows(periods.count() + 1);
  for (int r = 0; r < periods.count(); ++r)
    for (int c = 0; c < periods.columns.size(); ++c) {
      const QVariant v = periods.values[static_cast<size_t>(r)].value(c);
      const bool amount = std::find(kPeriodAmountCols.begin(), kPeriodAmountCols.end(), c + 1) != kPeriodAmountCols.end();
      VSFlexGrid5->setTextMatrix(r + 1, c + 1, amount ? groupedAmount(v.toDouble(), whole) : cellText(v));
    }
  const std::array<int, 15> widths{345, 525, 1005, 1095, 660, 750, 1455, 1410, 1365, 735, 1440, 1410, 1485, 1500, 1200};
  for (int c = 0; c < std::min(15, VSFlexGrid5->Cols()); ++c) VSFlexGrid5->setColWidthTwips(c, widths[static_cast<size_t>(c)]);
  if (VSFlexGrid5->Cols() > 14) {
    VSFlexGrid5->setColumnHidden(1, true);
    VSFlexGrid5->setColumnHidden(14, true);
  }
  makeCurrent(VSFlexGrid5, 1);

  resetGrid(DataGrid5, {"期別", "開獎日期", "單量"});
  DataGrid5->setRows(periods.count() + 1);
  for (int r = 0; r < periods.count(); ++r) {
    DataGrid5->setTextMatrix(r + 1, 0, periods.text(r, QStringLiteral("期別")));
    DataGrid5->setTextMatrix(r + 1, 1, periods.text(r, QStringLiteral("開獎日期")));
    DataGrid5->setTextMatrix(r + 1, 2, periods.text(r, QStringLiteral("下單量")));
  }
  if (DataGrid5->Rows() > 1) DataGrid5->setRowCol(1, 0);
}

void frm對獎::showDrawList(const Rows& draws) {
  draws_ = draws;
  showRows(VSFlexGrid7, draws);
  const QStringList headings{"序號", "期別", "星期", "開通", "停止", "開獎日期", "一", "二", "三", "四", "五", "六",
                             "特別號", "種類", "外部開通", "外部停止", "停止小時", "停止分鐘"};
  for (int c = 0; c < headings.size() && c + 1 < VSFlexGrid7->Cols(); ++c) VSFlexGrid7->setTextMatrix(0, c + 1, headings[c]);
  makeCurrent(VSFlexGrid7, 1);
}

void frm對獎::RefreshPeriodLists() {
  auto lists = prizecheck::RefreshPeriodLists(*ctx_.main, game(), lastTenOnly());
  if (!lists) return;  // the lists keep what they hold
  showPeriodList(lists->periods);
  showDrawList(lists->draws);
}

void frm對獎::PaintPeriodGrid() {
  for (int r = 1; r < VSFlexGrid5->Rows(); ++r)
    for (int c = 5; c <= 13 && c < VSFlexGrid5->Cols(); ++c) {
      const CellColours colours = periodCellColours(c, VSFlexGrid5->TextMatrix(r, c));
      if (colours.back) VSFlexGrid5->setCellBackColor(r, c, widgets::vbColor(*colours.back));
      if (colours.fore) VSFlexGrid5->setCellForeColor(r, c, widgets::vbColor(*colours.fore));
    }
  makeCurrent(VSFlexGrid5, 1);
}

void frm對獎::ShowDrawBalls() {
  const DrawBalls balls = drawBalls(draws_, chosenPeriod(), game());
  for (size_t i = 0; i < 7; ++i) Image1[i]->setPixmap(ballPicture(balls.pictures[i]));
  if (balls.drawRow >= 0) makeCurrent(VSFlexGrid7, balls.drawRow + 1);
}

void frm對獎::ShowSummaryDrawBalls() {
  const DrawBalls balls = summaryDrawBalls(draws_, chosenText(DataGrid5, 0).value_or(QString()), game());
  for (size_t i = 0; i < 7; ++i) Image2[i]->setPixmap(ballPicture(balls.pictures[i]));
  if (balls.specialTooltip) Image2[6]->setToolTip(*balls.specialTooltip);
  if (balls.drawRow >= 0) makeCurrent(VSFlexGrid7, balls.drawRow + 1);
}

void frm對獎::ShowAllCustomerResults() {
  ctx_.CurrentGame = game();
  auto rows = readCustomerResults(*ctx_.main, game(), chosenPeriod());
  if (rows) {
    const bool whole = ctx_.login.Formats.AmountFormat == QStringLiteral("0");
    VSFlexGrid6->clearSpans();
    VSFlexGrid6->setRows(1);
    VSFlexGrid6->setRows(rows->count() + 1);
    for (int r = 0; r < rows->count(); ++r) {
      const QVariantList& row = rows->values[static_cast<size_t>(r)];
      for (int c = 0; c < 16; ++c)
        VSFlexGrid6->setTextMatrix(r + 1, c + 1, c >= 3 && c <= 14 ? groupedAmount(row.value(c).toDouble(), whole)
                                                                   : cellText(row.value(c)));
      const QColor back = widgets::vbColor(resultRowBack(row.value(15).toString()));
      for (int c = 5; c <= 15; ++c) {
        if (c <= 14) VSFlexGrid6->setCellBackColor(r + 1, c, back);
        if (row.value(c - 1).toDouble() < 0) VSFlexGrid6->setCellForeColor(r + 1, c, widgets::vbColor(kRed));
      }
    }
    mergeEqual(VSFlexGrid6, 1);
    mergeEqual(VSFlexGrid6, 2);
    VSFlexGrid6->resizeRowsToContents();
    makeCurrent(VSFlexGrid6, 1);
  }
  ShowDrawBalls();
}

void frm對獎::OnPeriodRowChosen() {
  ShowAllCustomerResults();
  Label9->setText(chosenPeriod());
}

void frm對獎::showTakePercentages(const Rows& customers, int row) {
  ListView1->clear();
  ListView1->addTopLevelItem(new QTreeWidgetItem(takePercentages(customers, row)));
}

void frm對獎::OnResultCustomerChosen() {
  if (customers_.empty()) return;
  const QString code = chosenText(VSFlexGrid6, 1).value_or(QString());
  for (int r = 0; r < customers_.count(); ++r)
    if (customers_.text(r, QStringLiteral("編號")) == code) return showTakePercentages(customers_, r);
}

void frm對獎::showCustomers(const Rows& customers) {
  customers_ = customers;
  showRows(VSFlexGrid11, customers);
  if (VSFlexGrid11->Cols() > 3) VSFlexGrid11->setTextMatrix(0, 3, QStringLiteral("單量"));
  const std::array<int, 4> widths{330, 600, 1140, 495};
  for (int c = 0; c < 4 && c < VSFlexGrid11->Cols(); ++c) VSFlexGrid11->setColWidthTwips(c, widths[static_cast<size_t>(c)]);
  for (int c = 4; c < VSFlexGrid11->Cols(); ++c) VSFlexGrid11->setColumnHidden(c, true);
  makeCurrent(VSFlexGrid11, 1);
}

void frm對獎::LoadPeriodCustomers() {
  if (auto c = prizecheck::LoadPeriodCustomers(*ctx_.main, game())) {
    showCustomers(c->customers);
    if (!customers_.empty()) showTakePercentages(customers_, 0);
  }
  RefreshPeriodLists();
  ShowDrawBalls();
}

void frm對獎::clearQueryLists() {
  resetPageList(VSFlexGrid8);
  pages_ = {};
  resetSummary(VSFlexGrid9);
  resetSummary(VSFlexGrid10);
  resetSheet(VSFlexGrid2);
  querySheet_ = {};
  pageBets_.clear();
}

void frm對獎::OnQueryPeriodChosen() {
  resetSheet(VSFlexGrid2);
  querySheet_ = {};
  const int r = chosenRow(VSFlexGrid7);
  if (r >= 1) {
    if (auto c = readPeriodCustomers(*ctx_.main, game(), draws_.text(r - 1, QStringLiteral("期別")))) showCustomers(*c);
  } else {
    showCustomers(Rows{});
  }
  if (customers_.empty()) {
    clearQueryLists();  // nothing of the period before stays
  } else {
    ListCustomerPages(customers_.text(0, QStringLiteral("編號")));
    FillCustomerPeriodSummary();
    if (VSFlexGrid8->Rows() > 1) OnQueryPageChosen();
  }
  paintQueryLists();
}

void frm對獎::paintQueryLists() {
  const bool sixBall = gameDrawCount(game()) == 6;
  for (int r = 1; r < VSFlexGrid7->Rows(); ++r) {
    if (VSFlexGrid7->Cols() > 2) VSFlexGrid7->setCellForeColor(r, 2, widgets::vbColor(0xFF0000));
    for (int c = 7; c <= 12 && c < VSFlexGrid7->Cols(); ++c) {
      VSFlexGrid7->setCellForeColor(r, c, widgets::vbColor(0xFF0000));
      VSFlexGrid7->setCellBackColor(r, c, widgets::vbColor(0xC0FFFF));
    }
    if (sixBall && VSFlexGrid7->Cols() > 13) VSFlexGrid7->setCellForeColor(r, 13, widgets::vbColor(kRed));
  }
  for (int c : {12, 13})
    if (c < VSFlexGrid7->Cols()) VSFlexGrid7->setColumnHidden(c, !sixBall);
  for (int r = 1; r < VSFlexGrid11->Rows(); ++r) {
    const bool upper = r - 1 < customers_.count() && customers_.text(r - 1, QStringLiteral("類型")) == QStringLiteral("上組");
    for (int c : {1, 2}) VSFlexGrid11->setCellBackColor(r, c, widgets::vbColor(upper ? kRed : 0xFFFFC0));
    if (VSFlexGrid11->Cols() > 3) VSFlexGrid11->setCellBackColor(r, 3, widgets::vbColor(0x00FF00));
  }
  makeCurrent(VSFlexGrid11, 1);
}

void frm對獎::OnQueryCustomerChosen() {
  resetSheet(VSFlexGrid2);
  querySheet_ = {};
  resetSummary(VSFlexGrid10);
  resetPageList(VSFlexGrid8);
  pages_ = {};
  const std::optional<QString> code = chosenText(VSFlexGrid11, 1);
  if (!code) return;
  ListCustomerPages(*code);
  FillCustomerPeriodSummary();
  OnQueryPageChosen();
  VSFlexGrid11->setFocus();
}

void frm對獎::OnQueryPageChosen() {
  const std::optional<QString> label = chosenText(VSFlexGrid8, 1);
  if (!label) {  // no page chosen: no sheet
    resetSheet(VSFlexGrid2);
    querySheet_ = {};
    pageBets_.clear();
    return;
  }
  FillPageSummary(pageNumberOfLabel(*label));
  RenderBetSheetHits();
}

void frm對獎::ListCustomerPages(const QString& code) {
  resetPageList(VSFlexGrid8);
  pages_ = {};
  resetSummary(VSFlexGrid9);
  resetSummary(VSFlexGrid10);
  ctx_.report.ReportCustomerCode = code;
  const int current = chosenRow(VSFlexGrid11);
  const QString type = current >= 1 ? customers_.text(current - 1, QStringLiteral("類型")) : QString();
  const int r = chosenRow(VSFlexGrid7);
  if (r < 1) return;
  auto pages = prizecheck::ListCustomerPages(*ctx_.main, code, type, draws_.text(r - 1, QStringLiteral("期別")), game());
  if (!pages) return;
  pages_ = std::move(*pages);
  if (pages_.rows.empty()) return;
  ctx_.report.ReportPageNumber = static_cast<int>(NumericValue(pages_.ReportPageNumber));
  VSFlexGrid8->setRows(static_cast<int>(pages_.rows.size()) + 1);
  for (int i = 0; i < static_cast<int>(pages_.rows.size()); ++i) {
    const PageRow& p = pages_.rows[static_cast<size_t>(i)];
    const QStringList cells{p.label, p.stake, p.win, p.balance};
    for (int c = 0; c < 4; ++c) VSFlexGrid8->setTextMatrix(i + 1, c + 1, cells[c]);
    for (int c = 0; c < 3; ++c)
      if (p.negative[static_cast<size_t>(c)]) VSFlexGrid8->setCellForeColor(i + 1, c + 2, widgets::vbColor(kRed));
  }
  makeCurrent(VSFlexGrid8, 1);
  VSFlexGrid8->setFocus();
}

SummaryChoice frm對獎::summaryChoice() const {
  SummaryChoice c;
  const int customer = chosenRow(VSFlexGrid11);
  if (customer >= 1) {
    c.code = customers_.text(customer - 1, QStringLiteral("編號"));
    c.type = customers_.text(customer - 1, QStringLiteral("類型"));
  }
  const int draw = chosenRow(VSFlexGrid7);
  if (draw >= 1) c.period = draws_.text(draw - 1, QStringLiteral("期別"));
  c.game = game();
  c.formats = ctx_.login.Formats;
  return c;
}

void frm對獎::showSummary(FlexGrid* grid, const QuerySummary& summary, std::uint32_t highlight) {
  resetSummary(grid);
  grid->setRows(6);
  for (int r = 1; r < 6; ++r) grid->setRowHeightTwips(r, 240);  // all five rows in sight
  for (int r = 0; r < 5; ++r)
    for (int c = 1; c < 12; ++c) grid->setTextMatrix(r + 1, c, summary.cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  if (summary.highlighted)
    for (int c : {2, 4, 6, 8}) grid->setCellBackColor(5, c, widgets::vbColor(highlight));
}

void frm對獎::FillPageSummary(const QString& page) {
  const SummaryChoice c = summaryChoice();
  ctx_.report.ReportCustomerCode = c.code;
  pageBets_.clear();
  resetSummary(VSFlexGrid9);
  auto s = prizecheck::FillPageSummary(*ctx_.main, c, page);
  if (!s) return;
  showSummary(VSFlexGrid9, *s, 0x00FF00);
  pageBets_ = s->bets;
}

void frm對獎::FillCustomerPeriodSummary() {
  const SummaryChoice c = summaryChoice();
  ctx_.report.ReportCustomerCode = c.code;
  resetSummary(VSFlexGrid10);
  if (auto s = prizecheck::FillCustomerPeriodSummary(*ctx_.main, c)) showSummary(VSFlexGrid10, *s, 0x00FFFF);
}

void frm對獎::showSheet(FlexGrid* grid, widgets::BetTextCanvas& canvas, const BetSheet& sheet) {
  resetSheet(grid);
  grid->setRows(static_cast<int>(sheet.rows.size()) + 1);
  for (int i = 0; i < static_cast<int>(sheet.rows.size()); ++i) {
    const int r = i + 1;
    const SheetRow& row = sheet.rows[static_cast<size_t>(i)];
    for (int c = 1; c < SheetColumns; ++c) {
      const QString& text = row.cells[static_cast<size_t>(c)];
      // Stakes and wins show grouped: whole numbers in the default profile.
      grid->setTextMatrix(r, c, c >= 8 && !text.isEmpty() ? groupedAmount(NumericValue(text), sheet.wholeAmounts) : text);
      if (const auto& back = row.back[static_cast<size_t>(c)]) grid->setCellBackColor(r, c, widgets::vbColor(*back));
    }
    if (row.pictureText.isEmpty()) continue;  // nothing drawn, no picture
    canvas.clear();
    for (const engine::HitBox& box : row.boxes) canvas.DRBOX(box.text, 3, r, box.slot, box.color);
    for (int k = 1; k <= row.pictureText.size(); ++k) canvas.DRTEXT(row.pictureText.mid(k - 1, 1), 3, r, k);
  }
  grid->resizeRowsToContents();
  makeCurrent(grid, 1);
}

void frm對獎::RenderBetSheetHits() {
  SheetInput in;
  in.tab = SheetTab::Query;
  in.game = game();
  in.formats = ctx_.login.Formats;
  in.bets = pageBets_;
  const int draw = chosenRow(VSFlexGrid7);
  if (draw >= 1) {
    const SheetDraw d = sheetDrawOf(draws_, draw - 1);
    in.drawn = d.drawn;
    in.special = d.special;
  }
  if (auto limits = readSheetShareLimits(*ctx_.main)) {
    in.sameLimit = limits->same;
    in.pairLimit = limits->pair;
  }
  querySheet_ = RenderSheet(in);
  showSheet(VSFlexGrid2, *Picture5, querySheet_);
  if (querySheet_.wholeAmounts)
    for (int r = 1; r < VSFlexGrid8->Rows() && r <= static_cast<int>(pages_.rows.size()); ++r) {
      const PageRow& p = pages_.rows[static_cast<size_t>(r - 1)];
      VSFlexGrid8->setTextMatrix(r, 2, groupedAmount(NumericValue(p.stake), true));
      VSFlexGrid8->setTextMatrix(r, 3, groupedAmount(NumericValue(p.win), true));
    }
}

void frm對獎::ShowBetRowTooltip(int row) {
  VSFlexGrid2->setToolTip(prizecheck::ShowBetRowTooltip(querySheet_, row, ctx_.login.Formats));
}

void frm對獎::OnAgentDrawChosen() {
  AgentDrawGame = chosenText(VSFlexGrid12, 1).value_or(QString());
  ListView10->clear();
  if (auto agents = readAgents(*ctx_.main))
    for (int r = 0; r < agents->count(); ++r)
      ListView10->addTopLevelItem(new QTreeWidgetItem(
          {agents->text(r, QStringLiteral("編號")), agents->text(r, QStringLiteral("姓名")), QStringLiteral("0")}));
  for (int i = 0; i < ListView10->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* agent = ListView10->topLevelItem(i);
    ComputeAgentMargins(agent->text(0), agent->text(1));
  }
  if (ListView11->topLevelItemCount() == 0) return;
  ListView11->setCurrentItem(ListView11->topLevelItem(0));
  RenderAgentBetSheetHits();
}

void frm對獎::ComputeAgentMargins(const QString& agentCode, const QString& agentName) {
  ListView11->clear();
  resetSheet(VSFlexGrid1);
  QTreeWidgetItem* agent = nullptr;
  for (int i = 0; i < ListView10->topLevelItemCount() && !agent; ++i)
    if (ListView10->topLevelItem(i)->text(0) == agentCode) agent = ListView10->topLevelItem(i);
  if (agent) agent->setText(2, QStringLiteral("0"));
  auto m = prizecheck::ComputeAgentMargins(*ctx_.main, agentCode, agentName, Text3->text(), AgentDrawGame);
  if (!m) return;
  if (agent) agent->setText(2, m->total);
  for (const AgentPage& p : m->pages)
    ListView11->addTopLevelItem(new QTreeWidgetItem({p.customerCode, p.customerName, p.page, p.stake, p.margin}));
}

void frm對獎::ListView10_Click() {
  const QList<QTreeWidgetItem*> chosen = ListView10->selectedItems();
  if (chosen.isEmpty()) return;
  QTreeWidgetItem* first = chosen.front();
  for (QTreeWidgetItem* i : chosen)
    if (ListView10->indexOfTopLevelItem(i) < ListView10->indexOfTopLevelItem(first)) first = i;
  ComputeAgentMargins(first->text(0), first->text(1));
  if (ListView11->topLevelItemCount() == 0) return;
  ListView11->setCurrentItem(ListView11->topLevelItem(0));
  RenderAgentBetSheetHits();
}

void frm對獎::RenderAgentBetSheetHits() {
  const QList<QTreeWidgetItem*> chosen = ListView11->selectedItems();
  if (chosen.isEmpty()) {  // no page chosen: no sheet
    resetSheet(VSFlexGrid1);
    return;
  }
  const QTreeWidgetItem* page = chosen.front();
  SheetInput in;
  in.tab = SheetTab::Agent;
  in.game = gameFromName(AgentDrawGame).value_or(GameKind::Jin539);
  in.formats = ctx_.login.Formats;
  if (auto bets = readAgentPageBets(*ctx_.main, Text3->text(), AgentDrawGame, page->text(0), page->text(2)))
    in.bets = std::move(*bets);
  if (auto d = readDrawOnDate(*ctx_.main, AgentDrawGame, Text3->text())) {
    in.drawn = d->drawn;
    in.special = d->special;
  }
  if (auto limits = readSheetShareLimits(*ctx_.main)) {
    in.sameLimit = limits->same;
    in.pairLimit = limits->pair;
  }
  showSheet(VSFlexGrid1, *Picture2, RenderSheet(in));
}

void frm對獎::Option1_Click() {
  VSFlexGrid6->clearSpans();
  VSFlexGrid6->setRows(1);
  switch (SSTab1->currentIndex()) {
    case 0:
      RefreshPeriodLists();
      ShowDrawBalls();
      ShowAllCustomerResults();
      PaintPeriodGrid();
      if (auto p = readPeriodList(*ctx_.main, game(), lastTenOnly())) {
        showPeriodList(*p);
        PaintPeriodGrid();
      }
      VSFlexGrid5->scrollToTop();
      break;
    case 1:
      LoadPeriodCustomers();
      makeCurrent(VSFlexGrid7, 1);
      OnQueryPeriodChosen();
      break;
    case 2:
      if (auto p = readPeriodList(*ctx_.main, game(), lastTenOnly())) showPeriodList(*p);
      OnSummaryPeriodChosen();
      break;
    default:
      break;
  }
}

void frm對獎::Option4_Click() { SSTab1_Click(); }

void frm對獎::SSTab1_Click() {
  for (auto* b : {Command3, Command6, Command7, Command12, Command11}) b->hide();
  Command9->setEnabled(false);
  switch (SSTab1->currentIndex()) {
    case 0:
      Frame2->show();
      RefreshPeriodLists();
      ShowDrawBalls();
      PaintPeriodGrid();
      ShowAllCustomerResults();
      break;
    case 1:
      Command6->show();
      Command3->show();
      Frame2->show();
      RefreshPeriodLists();
      makeCurrent(VSFlexGrid7, 1);
      OnQueryPeriodChosen();
      break;
    case 2:
      Frame2->show();
      Command9->setEnabled(true);
      Command11->show();
      if (auto p = readPeriodList(*ctx_.main, game(), lastTenOnly())) showPeriodList(*p);
      OnSummaryPeriodChosen();
      break;
    case 3:
      Frame2->hide();
      showAgentDate();
      break;
    default:
      break;
  }
}

void frm對獎::showAgentDate() {
  Text3->setText(RocDate(today()));
  showAgentDraws();
}

void frm對獎::showAgentDraws() {
  auto p = readPeriodsOnDate(*ctx_.main, Text3->text());
  if (!p) return;
  showRows(VSFlexGrid12, *p);
  VSFlexGrid12->setTextMatrix(0, 1, QStringLiteral("彩券別"));
}

void frm對獎::loadSummary(const QString& period) {
  auto rows = readSummary(*ctx_.main, game(), period);
  if (!rows) return;
  summary_ = *rows;
  VSFlexGrid4->clearSpans();
  VSFlexGrid4->setRows(1);
  VSFlexGrid4->setRows(summary_.count() + 1);
  for (int r = 0; r < summary_.count(); ++r)
    for (int c = 0; c < 27; ++c)
      VSFlexGrid4->setTextMatrix(r + 1, c + 1, cellText(summary_.values[static_cast<size_t>(r)].value(c)));
  VSFlexGrid4->setColWidthTwips(0, 300);
  VSFlexGrid4->setColWidthTwips(1, 705);
  VSFlexGrid4->setColWidthTwips(2, 1095);
  VSFlexGrid4->setColWidthTwips(3, 960);
  VSFlexGrid4->setColWidthTwips(4, 300);
  for (int c = 5; c <= 24; ++c) VSFlexGrid4->setColWidthTwips(c, 600);
  for (int c : {1, 3, 25, 26, 27}) VSFlexGrid4->setColumnHidden(c, true);
}

void frm對獎::OnSummaryPeriodChosen() {
  Command7->hide();
  Command12->hide();
  ctx_.CurrentGame = game();
  loadSummary(chosenText(DataGrid5, 0).value_or(QString()));
  FillSummaryTotals();
  FormatSummaryGrid();
  ShowSummaryDrawBalls();
  Command7->show();
  Command12->show();
}

void frm對獎::FillSummaryTotals() {
  const auto totals = prizecheck::FillSummaryTotals(summary_);
  VSFlexGrid3->setRows(1);
  VSFlexGrid3->setRows(5);
  for (int r = 0; r < 5; ++r) VSFlexGrid3->setRowHeightTwips(r, 300);
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c < 22; ++c)
      VSFlexGrid3->setTextMatrix(r + 1, c, totals[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  if (summary_.empty()) return;
  for (int r = 1; r <= 4; ++r) {
    VSFlexGrid3->setCellBackColor(r, 1, widgets::vbColor(0xFFC0C0));
    for (int c = 2; c < 22; ++c) VSFlexGrid3->setCellBackColor(r, c, widgets::vbColor(c <= 11 ? 0xC0FFFF : 0xFFFFC0));
  }
}

void frm對獎::FormatSummaryGrid() {
  FlexGrid* g = VSFlexGrid4;
  for (int r = 1; r < g->Rows(); ++r) {
    const SummaryRowColours colours = summaryRowColours(g->TextMatrix(r, 3), r);
    for (int c = 1; c <= 4; ++c) g->setCellBackColor(r, c, widgets::vbColor(colours.key));
    for (int c = 5; c <= 14; ++c) g->setCellBackColor(r, c, widgets::vbColor(colours.bet));
    for (int c = 15; c <= 24; ++c) g->setCellBackColor(r, c, widgets::vbColor(colours.won));
  }
  for (int r = 1; r < g->Rows(); ++r)
    for (int c = 3; c < g->Cols(); ++c)
      if (g->TextMatrix(r, c) == QStringLiteral("0")) g->setTextMatrix(r, c, QString());
  g->clearSpans();
  mergeEqual(g, 2);
  g->resizeRowsToContents();
  makeCurrent(g, 1);
}

void frm對獎::setRunControlsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Command1, Command10, Toolbar1, SSTab1, VSFlexGrid5})
    w->setEnabled(on);
}

void frm對獎::runCheck(const QString& customerCode) {
  PrizeCheckInput in;
  in.game = game();
  in.period = chosenPeriod();
  in.drawDate = chosenText(VSFlexGrid5, 3).value_or(QString());
  in.customerCode = customerCode;
  in.lastTenOnly = lastTenOnly();
  in.formats = ctx_.login.Formats;
  const PrizeCheckProgress progress = [this](int index, int count, const QString& label) {
    ProgressBar1->setRange(0, count);
    ProgressBar1->setValue(index);
    Label7->setText(label);
    QCoreApplication::processEvents();
  };
  checkRunning_ = true;
  setRunControlsEnabled(false);
  const PrizeCheckResult result =
      runner ? runner(in, progress) : RunPrizeCheck(in, *ctx_.main, ctx_.engine, progress);
  checkRunning_ = false;
  if (result.end == RunEnd::Done) {
    LoadPeriodCustomers();
    PaintPeriodGrid();
    // The user's period stays chosen, wherever the reload put its row.
    for (int r = 1; r < VSFlexGrid5->Rows(); ++r)
      if (VSFlexGrid5->TextMatrix(r, 2) == in.period) makeCurrent(VSFlexGrid5, r);
  } else if (result.periodRowDeleted) {
    if (auto p = readPeriodList(*ctx_.main, game(), lastTenOnly())) showPeriodList(*p);
    PaintPeriodGrid();
  }
  if (!result.message.isEmpty()) widgets::showMessage(this, result.message, result.caption, iconOf(result.icon));
  setRunControlsEnabled(true);
}

void frm對獎::Command1_Click() { runCheck(QString()); }

void frm對獎::Command10_Click() {
  const std::optional<QString> code = widgets::askText(this, QStringLiteral("輸入對獎的客戶編號"), QStringLiteral("輸入"));
  ctx_.report.ReportCustomerCode = code.value_or(QString());
  if (!code || code->isEmpty()) return;
  runCheck(*code);
}

void frm對獎::Command9_Click() {
  if (pairingRunning_) return;
  pairingRunning_ = true;
  Command9->setEnabled(false);
  VSFlexGrid13->show();
  VSFlexGrid14->show();
  VSFlexGrid13->raise();
  VSFlexGrid14->raise();
  const std::optional<QString> period = chosenText(DataGrid5, 0);
  if (period) {
    ProgressBar2->setValue(0);
    auto result = PairingCheck(*ctx_.main, game(), *period, [this](int k, int n, const Rows&) {
      ProgressBar2->setRange(0, n);
      ProgressBar2->setValue(k);
      Text4->setText(pairingProgressText(k, n));
      QCoreApplication::processEvents();
    });
    if (result) {
      showRows(VSFlexGrid13, result->checkList);
      showRows(VSFlexGrid14, result->twins);
      if (result->reached > 0) {
        makeCurrent(VSFlexGrid13, result->reached);
        VSFlexGrid13->scrollTo(VSFlexGrid13->model().index(result->reached, 0), QAbstractItemView::PositionAtTop);
      }
    }
  }
  pairingRunning_ = false;
  Command9->setEnabled(SSTab1->currentIndex() == 2);
}

void frm對獎::launch(Statement statement) {
  LaunchChoices c;
  c.gameIndex = gameIndex(game());
  if (statement == Statement::CustomerDetail || statement == Statement::Daily) {
    c.customerCode = chosenText(VSFlexGrid11, 1);
    const int draw = chosenRow(VSFlexGrid7);
    if (draw >= 1) {
      c.period = draws_.text(draw - 1, QStringLiteral("期別"));
      c.drawDate = draws_.text(draw - 1, QStringLiteral("開獎日期"));
    }
    c.page = chosenText(VSFlexGrid8, 1);
  } else {
    c.period = chosenText(DataGrid5, 0);
    c.customerCode = chosenText(VSFlexGrid4, 1);
  }
  fillReportParameters(statement, c, ctx_.report);
  if (auto it = openers_.find(statement); it != openers_.end() && it->second) it->second(this);
}

void frm對獎::Command2_Click() {
  const int current = chosenRow(VSFlexGrid11);
  const std::optional<int> found = findCustomer(customers_, current - 1, Text1->text(), Text2->text());
  if (!found) {
    widgets::showMessage(this, QStringLiteral("找不到此客戶"), QStringLiteral("訊息"), Icon::Stop);
    return;
  }
  makeCurrent(VSFlexGrid11, *found + 1);
  Text1->clear();
  Text2->clear();
  ListCustomerPages(customers_.text(*found, QStringLiteral("編號")));
}

}  // namespace tovak::prizecheck::ui
