#include "statements/ui/prn對帳彙總.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>

#include <algorithm>

#include "statements/ui/StatementPageParts.h"
#include "statements/ui/SummaryPageKit.h"
#include "widgets/FlexGrid.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {
using widgets::FlexGrid;
using widgets::px;

namespace {

constexpr int PageWidth = 16215;
constexpr int PageHeight = 11850;
// The page's own units: positions on the page are given in them, widths and heights of grid
// columns and rows in twips.
constexpr double UnitsAcross = 0.9624665;
constexpr double UnitsDown = 1.416456;
constexpr int TableMarginUnits = 200;
// Design places of the page grids in page units: left, top, width, height (no element 1).
const std::array<QRect, 6> GridDesign{QRect(120, 1800, 15000, 600), QRect(),
                                      QRect(120, 13800, 4695, 735), QRect(120, 14520, 1575, 735),
                                      QRect(120, 15120, 1575, 615), QRect(120, 15720, 1575, 615)};

// Under the design's 14.25 points, so that all 21 columns fit across.
constexpr int TablePixels = 13;
// The smallest table font: 6 points.
constexpr int FloorPixels = 8;

int widthAcross(const FlexGrid& t) {
  int w = 0;
  for (int c = 0; c < t.Cols(); ++c)
    if (!t.isColumnHidden(c)) w += t.columnWidth(c);
  return w;
}

// Columns as wide as their texts; where the table is wider than the page (long figures),
// a smaller font down to the floor, then narrower columns: the page cuts nothing.
void fitAcross(FlexGrid& t, int widthTwips) {
  const int room = widthTwips / widgets::TwipsPerPixel;
  QFont f = t.font();
  for (int pixels = TablePixels;; --pixels) {
    f.setPixelSize(pixels);
    t.setFont(f);
    t.setColWidthTwips(0, 700);
    for (int c = 1; c < LandscapeColumns; ++c) t.resizeColumnToContents(c);
    if (widthAcross(t) <= room || pixels == FloorPixels) break;
  }
  const int first = t.columnWidth(0);
  const int rest = widthAcross(t) - first;
  if (rest <= 0 || first + rest <= room) return;
  const double scale = double(room - first) / rest;
  for (int c = 1; c < t.Cols(); ++c)
    if (!t.isColumnHidden(c)) t.setColumnWidth(c, int(t.columnWidth(c) * scale));
}

// A place on the page in its units, as twips.
QRect unitsRect(const QRect& u) {
  return QRect(qRound(u.x() / UnitsAcross), qRound(u.y() / UnitsDown), qRound(u.width() / UnitsAcross),
               qRound(u.height() / UnitsDown));
}

}  // namespace

prn對帳彙總::prn對帳彙總(db::Database& main, const LoginState& login, const QString& dataDir, GameKind& currentGame,
                         const ReportParameters& report, QWidget* parent)
    : SummaryScreen(main, login, dataDir, currentGame, report, parent,
                    {"prn對帳彙總", 20475, "對帳彙總表-橫", QSize(PageWidth, PageHeight), 16475, true, false}) {
  build();
}

prn對帳彙總::~prn對帳彙總() = default;

void prn對帳彙總::buildPage() {
  buildHeading({unitsRect({6600, 240, 3000, 600}), unitsRect({3000, 0, 1245, 1300}), unitsRect({120, 700, 2800, 470}),
                unitsRect({120, 1200, 2800, 470}), unitsRect({4500, 700, 5000, 470}),
                unitsRect({4500, 1200, 5000, 470}), unitsRect({10200, 300, 4200, 470}),
                unitsRect({10200, 1200, 2600, 430}), unitsRect({12900, 1200, 2400, 470}),
                unitsRect({4920, 13800, 8000, 1400})});
  QWidget* page = Picture1;
  auto* table = new FlexGrid(page);
  QFont f = pageFont();
  f.setPixelSize(TablePixels);
  table->setFont(f);
  table->setCols(LandscapeColumns);
  table->setRows(LandscapeHeaderRows);
  table->setFixedRows(LandscapeHeaderRows);
  table->setFixedCols(1);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setFrameShape(QFrame::NoFrame);
  table->horizontalHeader()->setMinimumSectionSize(0);
  table->verticalHeader()->setMinimumSectionSize(0);
  VSFlexGrid1[0] = table;
  VSFlexGrid1[1] = nullptr;
  buildSettlementGrids();
  for (int i = 0; i < 6; ++i) {
    FlexGrid* g = VSFlexGrid1[size_t(i)];
    if (!g) continue;
    g->setObjectName(QStringLiteral("VSFlexGrid1_%1").arg(i));
    g->setGeometry(widgets::twipsRect(unitsRect(GridDesign[size_t(i)]).x(), unitsRect(GridDesign[size_t(i)]).y(),
                                      unitsRect(GridDesign[size_t(i)]).width(),
                                      unitsRect(GridDesign[size_t(i)]).height()));
    if (i > 0) g->hide();
    Picture1->addGrid({g, QSize(PageWidth, 0), QSize(PageWidth, 0), 0, {}});
  }
}

SummaryPageFacts prn對帳彙總::layOut(const SummarySource& source, const SummaryRequest& request) {
  shown_ = RenderStatementSummaryLandscape(source, request, plan_);
  return {shown_.customerFound, shown_.hasRows, shown_.pageNumber, shown_.lastPage};
}

void prn對帳彙總::applyShown() {
  const LandscapePageModel& m = shown_;
  // The settlement of the customer shown before goes with its page.
  for (int i = 2; i < 6; ++i) {
    VSFlexGrid1[size_t(i)]->hide();
    VSFlexGrid1[size_t(i)]->setRows(1);
  }
  FlexGrid* table = VSFlexGrid1[0];
  table->setFreeMerge(false);
  fill(table, m.table);
  if (m.customerFound)
    showHeading(m);
  else
    clearHeading();
  // Equal kind names join over their two columns and "頁碼" over both header rows.
  table->setFreeMerge(true);
  for (int r = 0; r < table->Rows(); ++r) table->setMergeRow(r, r == 0);
  for (int c = 0; c < LandscapeColumns; ++c) {
    table->setMergeCol(c, c == 0);
    table->setColumnHidden(c, m.hiddenCols[size_t(c)]);
  }
  fitAcross(*table, PageWidth - 2 * table->x() * widgets::TwipsPerPixel);
  for (int r = 0; r < table->Rows(); ++r) table->setRowHeightTwips(r, 330);
  // The table's height holds every row, its "支數" row included.
  table->resize(table->contentSize());
  Picture1->update();
  if (!m.customerFound) return;

  const QString format = m.amountDisplayFormat;
  const SettlementGrids& s = m.settlement;
  if (m.lastPage) {
    VSFlexGrid1[2]->setRows(2);
    for (int c = 0; c < 3; ++c) setValueCell(VSFlexGrid1[2], c + 1, s.amounts[size_t(c)], format);
    const std::array<const MarkedCell*, 3> values{&s.today, &s.previous, &s.total};
    for (int i = 0; i < 3; ++i) {
      VSFlexGrid1[3 + size_t(i)]->setRows(2);
      setValueCell(VSFlexGrid1[3 + size_t(i)], 1, *values[size_t(i)], format);
    }
    // Each totals grid as tall as its two rows: nothing is cut.
    for (int i = 2; i < 6; ++i) VSFlexGrid1[size_t(i)]->resize(VSFlexGrid1[size_t(i)]->contentSize());
    VSFlexGrid1[2]->show();
    VSFlexGrid1[3]->show();
    VSFlexGrid1[4]->setVisible(Check[1]->isChecked());
    VSFlexGrid1[5]->setVisible(Check[2]->isChecked());
  }
  placeGrids();
  Label15->setVisible(!m.noteText.isEmpty());
  Label15->setText(m.noteText);
  Label15->adjustSize();
  Picture1->update();
}

void prn對帳彙總::placeGrids() {
  // In page units: the totals stand under the table, 今日應收, 前期未收 and 合計應收 side by
  // side under the amounts; a hidden 前期未收 leaves its gap.
  const int tableTopUnits = GridDesign[0].y();
  const int tableUnits = TableMarginUnits + qRound(VSFlexGrid1[0]->height() * widgets::TwipsPerPixel * UnitsDown);
  const int under = tableTopUnits + tableUnits;
  std::array<QRect, 6> u = GridDesign;
  u[0].moveTop(tableTopUnits);
  u[2].moveTop(under);
  const auto heightUnits = [this](int i) {
    return qRound(VSFlexGrid1[size_t(i)]->height() * widgets::TwipsPerPixel * UnitsDown);
  };
  u[2].setHeight(std::max(u[2].height(), heightUnits(2)));
  for (int i = 3; i < 6; ++i) u[size_t(i)].setHeight(std::max(u[size_t(i)].height(), heightUnits(i)));
  u[3].moveTop(under + u[2].height());
  u[4].moveTo(u[3].x() + u[3].width(), u[3].y());
  u[5].moveTo(u[4].x() + u[4].width(), u[3].y());
  for (int i = 2; i < 6; ++i) {
    const QRect t = unitsRect(u[size_t(i)]);
    VSFlexGrid1[size_t(i)]->setGeometry(widgets::twipsRect(t.x(), t.y(), t.width(), t.height()));
  }
  const QRect note = unitsRect(QRect(4920, under, 0, 0));
  Label15->move(px(note.x()), px(note.y()));
}

}  // namespace tovak::statements::ui
