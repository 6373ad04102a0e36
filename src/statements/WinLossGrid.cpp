#include "statements/WinLossGrid.h"

#include <QHash>

#include <vector>

#include "core/Numbers.h"
#include "core/RocDate.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "statements/StatementDates.h"

namespace tovak::statements {
namespace {

constexpr std::uint32_t DayBack = 0xC0C0FF, CaptionBack = 0xC0E0FF, WeekBack = 0xC0FFC0;

void addRow(ReportGrid& g, const QString& a, const QString& b) { g.rows.push_back(QStringList{QString(), a, b}); }

}  // namespace

Status FillWinLossColumns(db::Database& db, ReportGrid& g, const WinLossQuery& query) {
  const auto& d = db.dialect();
  const QString day = d.byCodePoint(QStringLiteral("\"時間\""));
  // Summed a day at a time by the database, every customer in one query read in the index's
  // order: a year holds hundreds of thousands of the customers' bets, and a bet not yet
  // checked counts on no day.
  QStringList marks;
  QVariantList values;
  for (const QString& name : query.customers) {
    marks << QStringLiteral("?");
    values << name;
  }
  QString sql = QStringLiteral("SELECT \"客戶姓名\", ") + day +
                QStringLiteral(", SUM(\"中獎金額\" - \"下注金額\") FROM \"下注資料\" WHERE \"客戶姓名\" IN (") +
                marks.join(QLatin1Char(',')) + QStringLiteral(") AND ") + day + QStringLiteral(" >= ? AND ") + day +
                QStringLiteral(" <= ? AND \"下注金額\" IS NOT NULL AND \"中獎金額\" IS NOT NULL");
  values << query.from << query.to;
  if (query.game) {
    sql += QStringLiteral(" AND \"種類\" = ?");
    values << gameName(*query.game);
  }
  sql += QStringLiteral(" GROUP BY \"客戶姓名\", ") + day;
  auto q = db::execForwardOnly(db, sql, values);
  if (!q) return q.status();

  // A customer's column, in list order; a name chosen twice fills both.
  QHash<QString, std::vector<int>> columnsOf;
  for (const QString& name : query.customers) {
    const int col = int(g.rows[0].size());
    columnsOf[name].push_back(col);
    for (int r = 0; r < g.rowCount(); ++r) g.rows[size_t(r)].append(r == 0 ? name : QString());
  }
  QHash<QString, std::vector<int>> rowsOfDay;
  for (int r = 1; r < g.rowCount(); ++r) rowsOfDay[g.text(r, 1)].push_back(r);
  while (q->next()) {
    const double won = q->value(2).toDouble();
    const QString net = DecimalText(query.colourReversed ? won : -won);
    const std::vector<int> rows = rowsOfDay.value(q->value(1).toString());
    for (int col : columnsOf.value(q->value(0).toString()))
      for (int r : rows) g.cell(r, col) = net;
  }
  return {};
}

Result<WinLossGrid> BuildWinLossGrid(db::Database& db, const WinLossQuery& query) {
  if (query.customers.isEmpty()) return Error{QStringLiteral("尚未選擇客戶"), QStringLiteral("訊息"), Icon::Stop};
  WinLossGrid out;
  auto& g = out.grid;
  addRow(g, QStringLiteral("日期"), QStringLiteral("星期"));
  // Real dates drive the loop, so every range ends whatever its text.
  const auto from = fromRocDate(query.from), to = fromRocDate(query.to);
  if (from && to)
    for (QDate d = *from; d <= *to; d = d.addDays(1)) {
      addRow(g, RocDate(d), WeekdayText(d));
      if (d.dayOfWeek() == Qt::Sunday) addRow(g, WeekTotal, WeekTotal);
    }
  if (g.text(g.rowCount() - 1, 1) != WeekTotal) addRow(g, WeekTotal, WeekTotal);

  if (auto s = FillWinLossColumns(db, g, query); !s) return s.error();
  for (auto& row : g.rows) row.append(QString());
  g.cell(0, int(g.rows[0].size()) - 1) = DayTotal;
  addRow(g, GrandTotal, GrandTotal);
  const int last = int(g.rows[0].size()) - 1;
  g.rows.back().resize(last + 1);

  const int rows = g.rowCount();
  for (int c = 3; c < last; ++c) {
    double week = 0, total = 0;
    for (int r = 1; r < rows - 1; ++r) {
      if (g.text(r, 1) == WeekTotal) {
        g.cell(r, c) = DecimalText(week);
        total += week;
        week = 0;
      } else {
        week += NumericValue(g.text(r, c));
      }
    }
    g.cell(rows - 1, c) = DecimalText(total);
  }
  for (int r = 1; r < rows; ++r) {
    double sum = 0;
    for (int c = 3; c < last; ++c) sum += NumericValue(g.text(r, c));
    g.cell(r, last) = DecimalText(sum);
  }

  for (int r = 1; r < rows; ++r)
    for (int c = 3; c <= last; ++c) g.fore[{r, c}] = NumericValue(g.text(r, c)) < 0 ? Red : Blue;
  for (int r = 0; r < rows; ++r) {
    const QString& label = g.text(r, 1);
    const bool caption = r == 0 || label == GrandTotal;
    if (caption || label == WeekTotal) {
      for (int c = 1; c <= last; ++c) g.back[{r, c}] = caption ? CaptionBack : WeekBack;
    } else {
      g.back[{r, 1}] = g.back[{r, 2}] = g.back[{r, last}] = DayBack;
    }
  }
  for (int r = 1; r < rows; ++r) g.cell(r, 1).replace(QLatin1Char('/'), QLatin1Char('_'));
  out.numberFormat = gridNumberFormat(query.amountFormat);
  for (int r = 1; r < rows; ++r) g.mergeRows.insert(r);
  g.mergeColumns = {1, 2};
  // Only the labels join along a row: each party's column, and the total, is its own.
  g.columnOwners.assign(size_t(last + 1), 0);
  for (int c = 3; c <= last; ++c) g.columnOwners[size_t(c)] = c;
  for (int c = 1; c <= last; ++c) g.formats[c] = out.numberFormat;
  return out;
}

QString winLossWorkbookName(const QDate& today) {
  return RocDate(today).right(8).remove(QLatin1Char('/')) + QStringLiteral(".xlsx");
}

}  // namespace tovak::statements
