/*
 * Fills the draw list's grid from draws already in memory. The column table gives headings and
 * starting widths, each draw becomes one row of texts, colours and check box pictures, and last
 * the columns are hidden and sized for the game and profile. Column positions tie these steps
 * together: the same numbers appear in the table, the cell list, the colours, the hiding and the
 * width rules, so a column that moves must move in all of them.
 */
#include "draws/ui/DrawScreenParts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "widgets/FlexGrid.h"

namespace tovak::draws::ui {

namespace {
struct GridColumn {
  const char* header;
  int width;
};
// Entry c describes grid column c, widths in twips; column 0 is the blank one before the data.
const GridColumn kColumns[] = {{"", 165},         {"序號", 705},     {"期別", 945},      {"星期", 360},
                               {"開通", 495},     {"停止", 480},     {"開獎日期", 1170}, {"號碼一", 420},
                               {"號碼二", 420},   {"號碼三", 450},   {"號碼四", 405},    {"號碼五", 420},
                               {"號碼六", 465},   {"特別號", 435},   {"種類", 1140},     {"外部開通", 495},
                               {"外部停止", 495}, {"停止小時", 495}, {"停止分鐘", 495}};
// Must equal the number of entries above: a larger value would read past the table, a smaller one
// would drop the last columns.
constexpr int kGridCols = 19;

QString flagText(bool on) { return on ? QStringLiteral("V") : QString(); }

// A switch column shows a check box, ticked or not, in the middle of its cell.
QImage checkBoxPicture(bool on, int width, int height) {
  // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
  QImage img(QSize(std::max(width, 1), std::max(height, 1)), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before the box is drawn.
  img.fill(Qt::transparent);
  QStyleOptionButton box;
  box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
  const QStyle* style = QApplication::style();
  const int w = style->pixelMetric(QStyle::PM_IndicatorWidth), h = style->pixelMetric(QStyle::PM_IndicatorHeight);
  box.rect = QRect((img.width() - w) / 2, (img.height() - h) / 2, w, h);
  QPainter p(&img);
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p);
  return img;
}
QString orEmpty(const std::optional<QString>& v) { return v.value_or(QString()); }
QString orEmpty(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }
}  // namespace

void fillDrawGrid(widgets::FlexGrid& g, const std::vector<Draw>& draws, GameKind game, bool server) {
  g.setCols(kGridCols);
  g.setRows(1 + static_cast<int>(draws.size()));
  for (int c = 0; c < kGridCols; ++c) {
    g.setTextMatrix(0, c, QString::fromUtf8(kColumns[c].header));
    g.setColWidthTwips(c, kColumns[c].width);
  }
  for (size_t i = 0; i < draws.size(); ++i) {
    const Draw& d = draws[i];
    const int r = static_cast<int>(i) + 1;
    const QStringList cells{QString::number(d.serial),
                            d.period,
                            d.weekday,
                            flagText(d.open),
                            flagText(d.stopped),
                            d.date,
                            orEmpty(d.numbers[0]),
                            orEmpty(d.numbers[1]),
                            orEmpty(d.numbers[2]),
                            orEmpty(d.numbers[3]),
                            orEmpty(d.numbers[4]),
                            orEmpty(d.numbers[5]),
                            orEmpty(d.special),
                            d.game,
                            flagText(d.externalOpen),
                            flagText(d.externalStopped),
                            orEmpty(d.stopHour),
                            orEmpty(d.stopMinute)};
    // The cell list starts at grid column 1, so the period, cells[1], lands in column 2.
    for (int c = 1; c < kGridCols; ++c) g.setTextMatrix(r, c, cells[c - 1]);
    for (int c = 7; c <= 12; ++c) g.setCellBackColor(r, c, QColor(0, 255, 0));
    g.setCellBackColor(r, 13, QColor(255, 255, 0));
    // The two arrays run in step: flags[2], the external open switch, goes to column 15.
    const bool flags[] = {d.open, d.stopped, d.externalOpen, d.externalStopped};
    const int flagColumns[] = {4, 5, 15, 16};
    for (int k = 0; k < 4; ++k)
      g.setCellPicture(r, flagColumns[k], checkBoxPicture(flags[k], g.columnWidth(flagColumns[k]), 18));
  }
  const bool sixBall = gameHasSpecialNumber(game);
  for (int c : {1, 14, 17, 18}) g.setColumnHidden(c, true);
  g.setColumnHidden(12, !sixBall);
  g.setColumnHidden(13, !sixBall);
  g.setColumnHidden(15, !server);
  g.setColumnHidden(16, !server);
  // The period and date columns as wide as their texts, so that the 特別號 column, its
  // heading whole, still stands inside the list's window.
  const QFontMetrics face(g.font());
  constexpr int margin = 2 * widgets::FlexGrid::CellTextInset + 2;
  // These two columns may only shrink: one 63 wide whose longest text and margin need 50 becomes
  // 50, one that needs 70 stays 63. A list without draws keeps the table's widths.
  for (int c : {2, 6}) {
    int need = face.horizontalAdvance(g.TextMatrix(0, c));
    for (int r = 1; r < g.Rows(); ++r) need = std::max(need, face.horizontalAdvance(g.TextMatrix(r, c)));
    if (g.Rows() > 1) g.setColumnWidth(c, std::min(g.columnWidth(c), need + margin));
  }
  // This column may only grow, so that its heading is never cut.
  g.setColumnWidth(13, std::max(g.columnWidth(13), face.horizontalAdvance(g.TextMatrix(0, 13)) + margin));
  // Comes last because the height of wrapped text depends on the final column widths.
  g.resizeRowsToContents();
}

}  // namespace tovak::draws::ui
