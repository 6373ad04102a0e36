#include "statements/ui/SummaryPageKit.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>

#include <algorithm>

#include "statements/SummaryPortrait.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {
using widgets::FlexGrid;
using widgets::px;
using widgets::twipsRect;

const std::array<const char*, 7> CheckCaptions{"顯示單價", "顯示前帳", "顯示合計", "二星全車合併",
                                               "顯示列印時間", "每頁顯示合計", "顯示帳款百分比"};

QFont pageFont(double points) {
  QFont f(QStringLiteral("新細明體"));
  f.setPixelSize(qRound(points * 96 / 72));
  return f;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& twips, double points) {
  auto* l = new QLabel(text, parent);
  l->setFont(pageFont(points));
  l->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

QString now() { return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat); }

void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsRect(left, top, std::max(0, width), std::max(0, height)));
}

// A grid of the page: header row 0, fixed column 0, the design widths.
FlexGrid* pageGrid(QWidget* page, const QStringList& header, const std::vector<int>& widths) {
  auto* g = new FlexGrid(page);
  // A little under the page's 12 points, so that a full page of rows fits the sheet.
  QFont f = pageFont();
  f.setPixelSize(14);
  g->setFont(f);
  g->setRows(1);
  g->setCols(int(header.size()));
  g->setFixedRows(1);
  g->setFixedCols(1);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setFrameShape(QFrame::NoFrame);
  g->horizontalHeader()->setMinimumSectionSize(0);
  g->verticalHeader()->setMinimumSectionSize(0);
  for (int c = 0; c < header.size(); ++c) {
    g->setTextMatrix(0, c, header[c]);
    g->setColWidthTwips(c, widths[size_t(c)]);
  }
  g->setRowHeightTwips(0, SummaryRowTwips);
  return g;
}

void fill(FlexGrid* g, const ReportGrid& rows) {
  g->setRows(1);
  g->setRows(rows.rowCount());
  for (int r = 0; r < rows.rowCount(); ++r)
    for (int c = 0; c < g->Cols() && c < rows.rows[size_t(r)].size(); ++c) g->setTextMatrix(r, c, rows.text(r, c));
  for (const auto& [cell, colour] : rows.back) g->setCellBackColor(cell.first, cell.second, QColor::fromRgb(colour));
  for (const auto& [cell, colour] : rows.fore) g->setCellForeColor(cell.first, cell.second, QColor::fromRgb(colour));
}

void setValueCell(FlexGrid* g, int col, const MarkedCell& cell, const QString& format) {
  g->setTextMatrix(1, col, displayedAmount(cell.text, format));
  g->setCellForeColor(1, col, QColor::fromRgb(cell.colour));
}

}  // namespace tovak::statements::ui
