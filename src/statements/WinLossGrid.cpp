#include "statements/WinLossGrid.h"

#include <QHash>

#include <cmath>
#include <optional>
#include <vector>

#include "core/Numbers.h"
#include "core/RocDate.h"
#include "db/Dialect.h"
#include "db/ForwardRows.h"
#include "db/Query.h"
#include "statements/StatementDates.h"

namespace tovak::statements {
namespace {

constexpr std::uint32_t DayBack = 0xC0C0FF, CaptionBack = 0xC0E0FF, WeekBack = 0xC0FFC0;

void addRow(ReportGrid& g, const QString& a, const QString& b) { g.rows.push_back(QStringList{QString(), a, b}); }

// The amounts the grid's cells read, kept beside their texts as each is written: the totals
// and colours of a year's grid need not read every text again.
struct Amounts {
  int cols = 0;
  std::vector<double> values;
  Amounts(int rows, int columns) : cols(columns), values(size_t(rows) * size_t(columns), 0.0) {}
  double& at(int r, int c) { return values[size_t(r) * size_t(cols) + size_t(c)]; }
};

// Writes an amount's text and keeps the amount the text reads: a whole number reads as itself.
void put(ReportGrid& g, Amounts& a, int r, int c, double amount) {
  QString text = DecimalText(amount);
  a.at(r, c) = amount == std::trunc(amount) && std::abs(amount) < 1e15 ? amount : NumericValue(text);
  g.cell(r, c) = std::move(text);
}

// Adds a column for each customer, in list order: its net result per day row (column 1 holds
// "yyy/mm/dd").
Status fillColumns(db::Database& db, ReportGrid& g, Amounts& amounts, const WinLossQuery& query) {
  const auto& d = db.dialect();
  const QString day = d.byCodePoint(QStringLiteral("\"時間\""));
  // Summed a day at a time by the database, every customer in one query read in the index's
  // order: a year holds hundreds of thousands of the customers' bets, and a bet not yet
  // checked (no amount) adds nothing to its day's sum.
  QStringList marks;
  QVariantList values;
  for (const QString& name : query.customers) {
    marks << QStringLiteral("?");
    values << name;
  }
  QString sql = QStringLiteral("SELECT \"客戶姓名\", ") + day +
                QStringLiteral(", SUM(\"中獎金額\" - \"下注金額\") FROM \"下注資料\" WHERE \"客戶姓名\" IN (") +
                marks.join(QLatin1Char(',')) + QStringLiteral(") AND ") + day + QStringLiteral(" >= ? AND ") + day +
                QStringLiteral(" <= ?");
  values << query.from << query.to;
  if (query.game) {
    // Checked on each entry read: through the game's own index SQLite would visit every bet
    // of the game.
    sql += QStringLiteral(" AND ") + d.unindexed(QStringLiteral("\"種類\"")) + QStringLiteral(" = ?");
    values << gameName(*query.game);
  }
  sql += QStringLiteral(" GROUP BY \"客戶姓名\", ") + day;
  // The server's planner expects a small part of the rows a year holds and would read them
  // alone: for this read only, workers beside it read the index, each summing its share.
  std::optional<db::Transaction> parallel;
  if (!db.isEmbedded()) {
    parallel.emplace(db, QStringList{QStringLiteral("SELECT set_config('min_parallel_index_scan_size', '8kB', true)")});
    if (!parallel->started()) return parallel->startStatus();
  }
  auto q = db::ForwardRows::open(db, sql, values);
  if (!q) return q.status();

  // A customer's column, in list order; a name chosen twice fills both.
  QHash<QString, std::vector<int>> columnsOf;
  const int first = int(g.rows[0].size());
  for (int r = 0; r < g.rowCount(); ++r) {
    QStringList& row = g.rows[size_t(r)];
    row.reserve(first + query.customers.size() + 1);
    for (const QString& name : query.customers) row.append(r == 0 ? name : QString());
  }
  for (int i = 0; i < query.customers.size(); ++i) columnsOf[query.customers[i]].push_back(first + i);
  QHash<QString, std::vector<int>> rowsOfDay;
  for (int r = 1; r < g.rowCount(); ++r) rowsOfDay[g.text(r, 1)].push_back(r);
  QString name, date;
  std::optional<double> sum;
  while (q->next()) {
    if (!q->numberAt(2, sum)) sum = q->value(2).isNull() ? std::nullopt : std::optional(q->value(2).toDouble());
    // A day none of whose bets is checked sums to nothing.
    if (!sum) continue;
    if (!q->textAt(0, name)) name = q->value(0).toString();
    if (!q->textAt(1, date)) date = q->value(1).toString();
    const auto rows = rowsOfDay.constFind(date);
    const auto cols = columnsOf.constFind(name);
    if (rows == rowsOfDay.constEnd() || cols == columnsOf.constEnd()) continue;
    for (int col : *cols)
      for (int r : *rows) put(g, amounts, r, col, query.colourReversed ? *sum : -*sum);
  }
  if (q->failure()) return *q->failure();
  return parallel ? parallel->commit() : Status{};
}

}  // namespace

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
  addRow(g, GrandTotal, GrandTotal);

  const int last = int(g.rows[0].size()) + int(query.customers.size());
  const int rows = g.rowCount();
  Amounts amounts(rows, last + 1);
  if (auto s = fillColumns(db, g, amounts, query); !s) return s.error();
  for (auto& row : g.rows) row.append(QString());
  g.cell(0, last) = DayTotal;

  std::vector<char> weekRow(size_t(rows), 0);
  for (int r = 1; r < rows; ++r) weekRow[size_t(r)] = g.text(r, 1) == WeekTotal;
  for (int c = 3; c < last; ++c) {
    double week = 0, total = 0;
    for (int r = 1; r < rows - 1; ++r) {
      if (weekRow[size_t(r)]) {
        put(g, amounts, r, c, week);
        total += week;
        week = 0;
      } else {
        week += amounts.at(r, c);
      }
    }
    put(g, amounts, rows - 1, c, total);
  }
  for (int r = 1; r < rows; ++r) {
    double sum = 0;
    for (int c = 3; c < last; ++c) sum += amounts.at(r, c);
    put(g, amounts, r, last, sum);
  }

  // Each map is filled in its own order, every entry at its end.
  for (int r = 1; r < rows; ++r)
    for (int c = 3; c <= last; ++c)
      g.fore.emplace_hint(g.fore.end(), ReportGrid::Cell{r, c}, amounts.at(r, c) < 0 ? Red : Blue);
  for (int r = 0; r < rows; ++r) {
    const QString& label = g.text(r, 1);
    const bool caption = r == 0 || label == GrandTotal;
    if (caption || label == WeekTotal) {
      for (int c = 1; c <= last; ++c)
        g.back.emplace_hint(g.back.end(), ReportGrid::Cell{r, c}, caption ? CaptionBack : WeekBack);
    } else {
      for (int c : {1, 2, last}) g.back.emplace_hint(g.back.end(), ReportGrid::Cell{r, c}, DayBack);
    }
  }
  for (int r = 1; r < rows; ++r) g.cell(r, 1).replace(QLatin1Char('/'), QLatin1Char('_'));
  out.numberFormat = gridNumberFormat(query.amountFormat);
  for (int r = 1; r < rows; ++r) g.mergeRows.insert(g.mergeRows.end(), r);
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
