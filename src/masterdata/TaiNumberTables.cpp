/*
 * Stores rate tables of one hundred two-digit numbers, one database row per table, and moves them
 * to and from a station's scratch grid of ten rows by ten units. cellOf and rateColumn tie a
 * number to its scratch cell and its column, and the other functions build their SQL and copies
 * from them. updateTaiNumber checks the typed values and reads the scratch first, then writes the
 * table and the two limits in one transaction on the main database. Values another station changed
 * meanwhile are reported back by name and not treated as errors, provided the caller passes what
 * it read earlier.
 */
#include "masterdata/TaiNumberTables.h"

#include "core/Numbers.h"
#include "db/Query.h"
#include "db/RowChanges.h"
#include "db/TypedText.h"
#include "masterdata/RateScratch.h"
#include "masterdata/TableNumbers.h"

namespace tovak::masterdata::tainumber {
namespace {

const QString Table = QStringLiteral("\"台號賠率表\"");

// Columns come in number order, so field n of a SELECT built from this list is the rate of number
// n; tableRates depends on that.
QString rateColumnList() {
  QStringList cols;
  for (int n = 0; n < 100; ++n) cols << QStringLiteral("\"%1\"").arg(rateColumn(n));
  return cols.join(QStringLiteral(", "));
}

// The table's rate columns and their values in a scratch.
void rateValues(const ScratchRows& scratch, QStringList& columns, QVariantList& values) {
  for (int n = 0; n < 100; ++n) {
    const Cell c = cellOf(n);
    // Scratch rows rise with n, so once one is missing the later ones are too. A scratch of three
    // rows yields the columns 00 to 29, and the rest are left out of the update.
    if (static_cast<size_t>(c.scratchRow) >= scratch.rates.size()) break;
    const QVariant& v = scratch.rates[c.scratchRow][c.scratchUnit];
    columns << rateColumn(n);
    // An empty cell is bound as a null of type double, which clears the stored rate.
    values << (v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : v);
  }
}

Status writeRates(db::Database& main, int number, const ScratchRows& scratch) {
  QStringList columns, sets;
  QVariantList vals;
  rateValues(scratch, columns, vals);
  if (columns.isEmpty()) return {};
  for (const QString& c : columns) sets << QStringLiteral("\"%1\" = ?").arg(c);
  // Bound after the rates because the WHERE placeholder comes last.
  vals << number;
  return db::execute(
      main, QStringLiteral("UPDATE %1 SET %2 WHERE \"編號\" = ?").arg(Table, sets.join(QStringLiteral(", "))), vals);
}

}  // namespace

// Number 37 gives table position 39, scratch row 3 and unit 7. The number must lie in 0 to 99.
Cell cellOf(int number) { return {2 + number, number / 10, number % 10}; }
// Padded to two digits: 7 names the column "07".
QString rateColumn(int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); }

Result<std::vector<ListRow>> listTables(db::Database& main) {
  auto q = db::exec(main, QStringLiteral("SELECT \"編號\", \"名稱\" FROM %1 ORDER BY \"編號\"").arg(Table));
  if (!q) return q.error();
  std::vector<ListRow> out;
  while (q->next()) out.push_back({q->value(0).toInt(), q->value(1).toString()});
  return out;
}

Result<int> nextTableNumber(db::Database& main) {
  // The first row in descending order holds the largest number. Gaps are not refilled: with tables
  // 1, 2 and 5 the answer is 6.
  auto v = db::scalar(main, QStringLiteral("SELECT \"編號\" FROM %1 ORDER BY \"編號\" DESC").arg(Table));
  if (!v) return v.error();
  return v->isValid() ? v->toInt() + 1 : 1;
}

Result<std::vector<QVariant>> tableRates(db::Database& main, int number) {
  auto q =
      db::exec(main, QStringLiteral("SELECT %1 FROM %2 WHERE \"編號\" = ?").arg(rateColumnList(), Table), {number});
  if (!q) return q.error();
  std::vector<QVariant> rates(100);
  if (q->next())
    for (int n = 0; n < 100; ++n) rates[n] = q->value(n);
  return rates;
}

Status CopyTableToScratch(db::Database& main, db::Database& station, std::optional<int> number) {
  // These nulls are what empties the scratch when no number is given.
  std::vector<QVariant> rates(100, QVariant(QMetaType(QMetaType::Double)));
  if (number) {
    auto found = db::scalar(main, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"編號\" = ?").arg(Table), {*number});
    if (!found) return found.error();
    // Returns before the station is touched, so the scratch keeps its contents when the table is
    // gone.
    if (found->toInt() == 0) return {};
    auto stored = tableRates(main, *number);
    if (!stored) return stored.error();
    rates = *stored;
  }
  // The rows present now are handed to writeScratchRow for each of the ten tens digits.
  auto scratch = readScratch(station, TaiNumberScratch);
  if (!scratch) return scratch.error();
  db::Transaction tx(station);
  if (!tx.started()) return noTransaction(tx);
  for (int t = 0; t < 10; ++t) {
    ScratchRow row;
    // Row t, unit u takes the rate of number 10 * t + u, the inverse of cellOf.
    for (int u = 0; u < 10; ++u) row[u] = rates[10 * t + u];
    if (auto s = writeScratchRow(station, TaiNumberScratch, *scratch, t, row); !s) return s;
  }
  return tx.commit();
}

Status CopyScratchToTable(db::Database& main, db::Database& station, int number) {
  auto scratch = readScratch(station, TaiNumberScratch);
  if (!scratch) return scratch.error();
  db::Transaction tx(main);
  if (!tx.started()) return noTransaction(tx);
  if (auto s = writeRates(main, number, *scratch); !s) return s;
  return tx.commit();
}

Result<std::optional<int>> deleteTable(db::Database& main, int number) {
  if (auto s = db::execute(main, QStringLiteral("DELETE FROM %1 WHERE \"編號\" = ?").arg(Table), {number}); !s)
    return s.error();
  auto tables = listTables(main);
  if (!tables) return tables.error();
  if (tables->empty()) return std::optional<int>();
  // The list is ascending, so the first larger number is the nearest one. From 1, 3 and 5,
  // deleting 3 gives 5, and deleting 5 gives 3.
  for (const ListRow& r : *tables)
    if (r.number > number) return std::optional<int>(r.number);
  return std::optional<int>(tables->back().number);
}

GridCell nextRateCell(GridCell from) { return masterdata::nextRateCell(GridRates, from); }
GridCell previousRateCell(GridCell from) { return masterdata::previousRateCell(GridRates, from); }

QString rateGridText(const QVariant& v, bool wholeAmounts) {
  if (v.isNull() || !v.isValid()) return QString();
  return GroupedPointNumber(v.toDouble(), wholeAmounts ? 1 : 3);
}

Result<std::pair<QString, QString>> loadLimits(db::Database& main) {
  auto q = db::exec(main, QStringLiteral("SELECT \"同號\", \"對對\" FROM \"台號設定\""));
  if (!q) return q.error();
  if (!q->next()) return std::pair<QString, QString>();
  return std::pair(q->value(0).toString(), q->value(1).toString());
}

std::optional<int> limitFromText(const QString& text) {
  const std::optional<double> v = TypedNumber(text);
  // The bounds are those of a signed 16-bit integer. A fraction is refused and not rounded: "12.5"
  // gives nullopt, as does 40000.
  if (!v || *v != std::trunc(*v) || *v < -32768 || *v > 32767) return std::nullopt;
  return static_cast<int>(*v);
}

Result<QStringList> updateTaiNumber(db::Database& main, db::Database& station, const Update& input, int* storedAs) {
  if (auto s = db::checkTypedTexts(QStringLiteral("台號賠率表"), {{QStringLiteral("名稱"), input.name}}); !s)
    return s.error();
  // Each column name also serves as the label for its own check. Like the name check above, this
  // runs before the transaction, so a refused text leaves the database untouched.
  for (const auto& [column, text] :
       {std::pair{QStringLiteral("同號"), input.sameNumber}, std::pair{QStringLiteral("對對"), input.pair}})
    if (auto v = db::checkTypedNumber({QStringLiteral("台號設定"), column, column}, text); !v) return v.error();
  auto scratch = readScratch(station, TaiNumberScratch);
  if (!scratch) return scratch.error();
  const auto same = limitFromText(input.sameNumber);
  const auto pair = limitFromText(input.pair);

  db::Transaction tx(main);
  if (!tx.started()) return noTransaction(tx);
  QStringList skipped;
  std::optional<int> storedNumber = input.current;
  if (!input.current) {
    // No table: the limits alone.
  } else if (input.isNew) {
    // A number another station took meanwhile: the next one after the largest, numbered by
    // one station at a time.
    if (auto s = lockTableNumbers(main, QStringLiteral("台號賠率表")); !s) return s.error();
    // Counted only once the lock is held. If two stations both show 6 as the new number, the
    // second waits for the first, finds 6 taken and stores its table as 7.
    auto taken =
        db::scalar(main, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"編號\" = ?").arg(Table), {*input.current});
    if (!taken) return taken.error();
    int number = *input.current;
    if (taken->toInt() > 0) {
      auto next = nextTableNumber(main);
      if (!next) return next.error();
      number = *next;
    }
    if (auto s = db::execute(main, QStringLiteral("INSERT INTO %1 (\"編號\", \"名稱\") VALUES (?, ?)").arg(Table),
                             {number, input.name});
        !s)
      return s.error();
    if (auto s = writeRates(main, number, *scratch); !s) return s.error();
    storedNumber = number;
  } else if (input.read) {
    // Only what this station changed; a table another station changed there is skipped.
    db::RowChange change{
        {QStringLiteral("編號")}, {*input.current}, {QStringLiteral("名稱")}, {input.readName}, {input.name}};
    QStringList sameColumns;
    // Both calls walk the numbers in the same order, so read and wanted line up with columns
    // behind the leading 名稱 entry. This needs both scratches to have the same number of rows;
    // sameColumns is discarded.
    rateValues(*input.read, change.columns, change.read);
    rateValues(*scratch, sameColumns, change.wanted);
    auto stored = db::storeChangedColumns(main, QStringLiteral("台號賠率表"), change);
    if (!stored) return stored.error();
    if (!*stored) skipped << QStringLiteral("編號 %1").arg(*input.current);
  } else {
    // Without an earlier reading there is nothing to compare, so name and rates are written over
    // whatever is stored.
    if (auto s = db::execute(main, QStringLiteral("UPDATE %1 SET \"名稱\" = ? WHERE \"編號\" = ?").arg(Table),
                             {input.name, *input.current});
        !s)
      return s.error();
    if (auto s = writeRates(main, *input.current, *scratch); !s) return s.error();
  }
  // Only the limits this station changed from what it read; one another station changed
  // since is left as that station stored it, and named.
  std::pair<QString, QString> read;
  if (input.readLimits) {
    read = *input.readLimits;
  } else {
    // Read inside the transaction, so the typed limits are compared with what is stored at this
    // moment.
    auto stored = loadLimits(main);
    if (!stored) return stored.error();
    read = *stored;
  }
  db::RowChange limits;
  const auto add = [&limits](const QString& column, const QString& was, std::optional<int> now) {
    // A limit without a usable number adds no column, so its stored value stays.
    if (!now) return;
    limits.columns << column;
    limits.read << was;
    limits.wanted << *now;
  };
  add(QStringLiteral("同號"), read.first, same);
  add(QStringLiteral("對對"), read.second, pair);
  // The column names are passed a second time as the names to report for skipped limits. No key is
  // set; loadLimits reads this table without one as well.
  auto kept = db::storeChangedValues(main, QStringLiteral("台號設定"), limits, limits.columns);
  if (!kept) return kept.error();
  skipped << *kept;
  if (auto s = tx.commit(); !s) return s.error();
  // Set only after the commit, and left alone when there was no current table.
  if (storedAs && storedNumber) *storedAs = *storedNumber;
  return skipped;
}

}  // namespace tovak::masterdata::tainumber
