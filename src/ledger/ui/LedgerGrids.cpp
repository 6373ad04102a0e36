#include "ledger/ui/LedgerGrids.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <cmath>

namespace tovak::ledger::ui {

namespace {
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor ReceiptBack(192, 255, 192);
const QColor PaymentBack(255, 192, 255);

QString groupedAmount(double v, int decimals) {
  QString text = QLocale(QLocale::English).toString(v, 'f', decimals);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}
}  // namespace

int dataRows(const widgets::FlexGrid& grid) { return std::max(0, grid.Rows() - grid.FixedRows()); }

bool bindList(widgets::FlexGrid& grid, Result<QSqlQuery> query) {
  if (!query) return false;
  return grid.bindQuery(*query).ok();
}

double cellAmount(const widgets::FlexGrid& grid, int row, int col) {
  QString text = grid.TextMatrix(row, col);
  text.remove(QLatin1Char(','));
  return text.toDouble();
}

void MarkNegativeAmounts(widgets::FlexGrid& grid, const std::vector<int>& columns, bool blue) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    for (int c : columns) {
      if (c >= grid.Cols()) continue;
      if (cellAmount(grid, r, c) < 0)
        grid.setCellForeColor(r, c, Red);
      else if (blue)
        grid.setCellForeColor(r, c, Blue);
    }
    grid.setRowCol(r, 1);
  }
}

void formatAmounts(widgets::FlexGrid& grid, const std::vector<int>& columns, int decimals) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
    for (int c : columns)
      if (c < grid.Cols()) grid.setTextMatrix(r, c, groupedAmount(cellAmount(grid, r, c), decimals));
}

void hideColumns(widgets::FlexGrid& grid, const std::vector<int>& columns) {
  for (int c = 0; c < grid.Cols(); ++c)
    grid.setColumnHidden(c, std::find(columns.begin(), columns.end(), c) != columns.end());
}

void ColourVoucherRows(widgets::FlexGrid& grid) {
  constexpr int KindColumn = 6;  // 類別
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    const QColor back =
        grid.TextMatrix(r, KindColumn).contains(QStringLiteral("收款")) ? ReceiptBack : PaymentBack;
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) grid.setCellBackColor(r, c, back);
    grid.setRowCol(r, 1);
  }
}

QWidget* makeNavigator(QWidget* parent, widgets::FlexGrid* grid, const QString& caption) {
  auto* bar = new QWidget(parent);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto move = [grid](int to) {
    if (dataRows(*grid) == 0) return;
    const int first = grid->FixedRows(), last = grid->Rows() - 1;
    grid->setRowCol(std::clamp(to, first, last), 1);
  };
  struct Step {
    const char* text;
    std::function<int()> target;
  };
  const Step steps[] = {
      {"|<", [grid] { return grid->FixedRows(); }},
      {"<", [grid] { return grid->Row() - 1; }},
      {nullptr, nullptr},
      {">", [grid] { return grid->Row() + 1; }},
      {">|", [grid] { return grid->Rows() - 1; }},
  };
  for (const Step& s : steps) {
    if (!s.text) {
      layout->addWidget(new QLabel(caption, bar), 1, Qt::AlignCenter);
      continue;
    }
    auto* b = new QPushButton(QString::fromLatin1(s.text), bar);
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    QObject::connect(b, &QPushButton::clicked, bar, [move, t = s.target] { move(t()); });
    layout->addWidget(b);
  }
  return bar;
}

}  // namespace tovak::ledger::ui
