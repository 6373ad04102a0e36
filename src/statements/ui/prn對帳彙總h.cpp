/*
 * Shows one customer's summary as a portrait page of six grids, with a heading and a note.
 * buildPage creates the grids, layOut stores the rendered page in shown_, and applyShown fills and
 * sizes the grids from it before placeGrids stacks them by their resulting heights. The page grid
 * is shown throughout, while the totals and settlement grids appear on the customer's last page.
 */
#include "statements/ui/prn對帳彙總h.h"

#include <QCheckBox>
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

constexpr int PageWidth = 11907;
constexpr int PageHeight = 16840;
constexpr int KindGridColumns = 14;
// One width per column of the page and totals grids. They add up to 11250, inside the 11415 that
// GridDesign gives both grids.
const std::array<int, KindGridColumns> KindWidths{15, 630, 600, 945, 945, 945, 945, 945, 795, 795, 945, 945, 1005, 795};
// Design places of the page grids: left, top, width, height (twips).
const std::array<QRect, 6> GridDesign{QRect(120, 1320, 11415, 375),  QRect(120, 12120, 11415, 1575),
                                      QRect(120, 13680, 4695, 735),  QRect(120, 14520, 1575, 735),
                                      QRect(1680, 14520, 1575, 615), QRect(3240, 14520, 1575, 615)};

// The width follows the content, so hidden columns narrow the grid. The extra is added to the
// content before the minimum is compared, not on top of the minimum.
void fitHeight(FlexGrid* g, int minTwips, int extraTwips = 0) {
  const QSize content = g->contentSize();
  g->resize(content.width(), std::max(px(minTwips), content.height() + px(extraTwips)));
}

}  // namespace

prn對帳彙總h::prn對帳彙總h(db::Database& main, const LoginState& login, const QString& dataDir, GameKind& currentGame,
                           const ReportParameters& report, QWidget* parent)
    : SummaryScreen(main, login, dataDir, currentGame, report, parent,
                    {"prn對帳彙總h", 16770, "對帳彙總表", QSize(PageWidth, PageHeight), 12735, false, true}) {
  // Called from this constructor because virtual calls made while the base is still being
  // constructed would not reach this class's overrides.
  build();
}

prn對帳彙總h::~prn對帳彙總h() = default;

void prn對帳彙總h::buildPage() {
  buildHeading({{4440, 240, 3000, 420},
                {2040, 0, 1245, 990},
                {120, 600, 3200, 330},
                {120, 960, 3200, 330},
                {3360, 600, 4500, 330},
                {3360, 960, 4500, 330},
                {7920, 360, 3900, 330},
                {7920, 840, 2200, 300},
                {10080, 840, 1700, 330},
                {4920, 13800, 6800, 1000}});
  QWidget* page = Picture1;
  // Three leading columns and one closing total leave ten of the 14 columns for the kind captions.
  QStringList kinds{QString(), QStringLiteral("頁"), QStringLiteral("--")};
  for (const QString& k : summaryKindCaptions()) kinds << k;
  const std::vector<int> kindWidths(KindWidths.begin(), KindWidths.end());
  VSFlexGrid1[0] = summaryGrid(page, kinds + QStringList{QStringLiteral("總碰")}, kindWidths);
  VSFlexGrid1[1] = summaryGrid(page, kinds + QStringList{QStringLiteral("總碰數")}, kindWidths);
  buildSettlementGrids();
  for (int i = 0; i < 6; ++i) {
    FlexGrid* g = VSFlexGrid1[size_t(i)];
    g->setObjectName(QStringLiteral("VSFlexGrid1_%1").arg(i));
    const QRect d = GridDesign[size_t(i)];
    place(g, d.x(), d.y(), d.width(), d.height());
    if (i > 0) g->hide();
    Picture1->addGrid({g, QSize(PageWidth, 0), QSize(PageWidth, 0), 0, {}});
  }
}

// The whole model stays in shown_ for applyShown; the caller gets just the four facts.
SummaryPageFacts prn對帳彙總h::layOut(const SummarySource& source, const SummaryRequest& request) {
  shown_ = RenderSummaryPage(source, request, plan_);
  return {shown_.customerFound, shown_.hasRows, shown_.pageNumber, shown_.lastPage};
}

void prn對帳彙總h::applyShown() {
  const SummaryPageModel& m = shown_;
  // Hidden first, so that neither an unknown customer nor a page before the last keeps totals from
  // the page shown earlier.
  for (int i = 1; i < 6; ++i) VSFlexGrid1[size_t(i)]->hide();
  FlexGrid* page = VSFlexGrid1[0];
  FlexGrid* totals = VSFlexGrid1[1];
  fill(page, m.pageGrid);
  fill(totals, m.totalsGrid);
  if (!m.customerFound) {
    clearHeading();
    fitHeight(page, 0, 200);
    Picture1->update();
    return;
  }
  showHeading(m);
  page->setFreeMerge(true);
  // Rows past the end of mergeRows are left alone. The columns have no such check: mergeCols and
  // hiddenCols must hold 14 entries.
  for (int r = 0; r < page->Rows() && size_t(r) < m.mergeRows.size(); ++r) page->setMergeRow(r, m.mergeRows[size_t(r)]);
  for (int c = 0; c < KindGridColumns; ++c) {
    page->setMergeCol(c, m.mergeCols[size_t(c)]);
    page->setColumnHidden(c, m.hiddenCols[size_t(c)]);
    // The totals hide the same columns, which keeps their figures under those of the page grid.
    totals->setColumnHidden(c, m.hiddenCols[size_t(c)]);
  }
  // Row heights must be settled before fitHeight reads the content size.
  page->autoSizeRows(1, KindGridColumns - 1, SummaryRowTwips);
  totals->autoSizeRows(1, KindGridColumns - 1, SummaryRowTwips);
  fitHeight(page, 0, 200);
  fitHeight(totals, GridDesign[1].height());

  const QString format = m.amountDisplayFormat;
  const SettlementGrids& s = m.settlement;
  for (int c = 0; c < 3; ++c) {
    VSFlexGrid1[2]->setRows(2);
    setValueCell(VSFlexGrid1[2], c + 1, s.amounts[size_t(c)], format);
  }
  // Order matters: today goes to grid 3, previous to grid 4 and total to grid 5.
  const std::array<const MarkedCell*, 3> values{&s.today, &s.previous, &s.total};
  for (int i = 0; i < 3; ++i) {
    VSFlexGrid1[3 + size_t(i)]->setRows(2);
    setValueCell(VSFlexGrid1[3 + size_t(i)], 1, *values[size_t(i)], format);
  }
  for (int i = 2; i < 6; ++i) {
    FlexGrid* g = VSFlexGrid1[size_t(i)];
    // Two rows of 345 make 690 twips against a design height of 735, and two of 285 make 570
    // against 615, so the design height acts as the floor.
    for (int r = 0; r < 2; ++r) g->setRowHeightTwips(r, i == 2 || i == 3 ? 345 : 285);
    fitHeight(g, GridDesign[size_t(i)].height());
  }
  if (m.lastPage) {
    for (int i = 1; i < 4; ++i) VSFlexGrid1[size_t(i)]->show();
    VSFlexGrid1[4]->setVisible(Check[1]->isChecked());
    VSFlexGrid1[5]->setVisible(Check[2]->isChecked());
  }
  placeGrids();
  Label15->setVisible(!m.noteText.isEmpty());
  Label15->setText(m.noteText);
  Label15->adjustSize();
  Picture1->update();
}

// Works in twips from the grids' current pixel sizes, so it must run after they are resized. Only
// positions change. With a page grid 3000 twips high, the totals start at 1320 + 3000 = 4320.
void prn對帳彙總h::placeGrids() {
  const auto twips = [](int pixels) { return pixels * widgets::TwipsPerPixel; };
  std::array<QRect, 6> r;
  for (int i = 0; i < 6; ++i) {
    FlexGrid* g = VSFlexGrid1[size_t(i)];
    r[size_t(i)] = QRect(twips(g->x()), twips(g->y()), twips(g->width()), twips(g->height()));
  }
  r[0].moveTo(GridDesign[0].x(), GridDesign[0].y());
  r[1].moveTo(GridDesign[1].x(), r[0].y() + r[0].height());
  r[2].moveTo(GridDesign[2].x(), r[1].y() + r[1].height());
  r[3].moveTo(GridDesign[3].x(), r[2].y() + r[2].height());
  // Steps by design widths, not actual ones: grid 4 lands at 120 + 1575 = 1695 and grid 5 at 3270,
  // whether or not grid 4 is visible.
  r[4].moveTo(r[3].x() + GridDesign[3].width(), r[2].y() + r[2].height());
  r[5].moveTo(r[4].x() + GridDesign[4].width(), r[4].y());
  for (int i = 0; i < 6; ++i) VSFlexGrid1[size_t(i)]->move(px(r[size_t(i)].x()), px(r[size_t(i)].y()));
  // The note starts level with the amounts grid, below the place of the totals even while they are
  // hidden.
  Label15->move(px(4920), px(r[1].y() + r[1].height()));
}

}  // namespace tovak::statements::ui
