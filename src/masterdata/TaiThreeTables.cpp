/*
 * Keeps rate tables for the thousand three-digit numbers, each table being ten database rows (one
 * per hundreds digit) of one hundred ending columns. The station's scratch holds the same rates as
 * one hundred rows of ten units, and cellOf maps between the two shapes. Tables are located by
 * tableRows, which gives row serials in hundreds order, and written through insertTable or
 * writeRates. updateTaiThree ties it together: it reads the boxes and the scratch, then in one
 * transaction stores multipliers, the table and the consolation amounts, collecting the names of
 * values skipped because another station changed them.
 */
#include "masterdata/TaiThreeTables.h"

#include "core/GameKind.h"
#include "core/Numbers.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/RowChanges.h"
#include "db/TypedText.h"
#include "masterdata/RateScratch.h"
#include "masterdata/TableNumbers.h"

namespace tovak::masterdata::taithree {
namespace {

const QString Table = QStringLiteral("\"台三賠率表\"");

// The distance forward from digit a to digit b on a ring of ten, from 1 to 10. Equal digits count
// as a full turn: 3 to 5 is 2, 5 to 3 is 8, and 5 to 5 is 10.
int step(int a, int b) { return a < b ? b - a : b + 10 - a; }

QString rateColumnList() {
  QStringList cols;
  for (int e = 0; e < 100; ++e) cols << QStringLiteral("\"%1\"").arg(rateColumn(e));
  return cols.join(QStringLiteral(", "));
}

// The 序號 of the table's ten rows from its first row on, in 序號 order.
Result<std::vector<QVariant>> tableRows(db::Database& main, const QString& number) {
  // The rows carry no filter on 編號 because a table is defined by position: its first row and the
  // nine that follow.
  auto q = db::exec(main, QStringLiteral("SELECT \"序號\", \"編號\" FROM %1 ORDER BY \"序號\"").arg(Table));
  if (!q) return q.error();
  std::vector<QVariant> rows;
  while (q->next()) {
    // Rows are passed over only until the first match. After that the number is no longer
    // compared, so the index in the result stands for the hundreds digit.
    if (rows.empty() && q->value(1).toString() != number) continue;
    rows.push_back(q->value(0));
    if (rows.size() == 10) break;
  }
  return rows;
}

Status insertTable(db::Database& main, const QString& number, const QString& name,
                   const std::vector<std::array<QVariant, 100>>& rates) {
  QStringList marks;
  // Three leading columns and one hundred rates make 103 placeholders.
  for (int i = 0; i < 103; ++i) marks << QStringLiteral("?");
  const QString sql = QStringLiteral("INSERT INTO %1 (\"編號\", \"百位數\", \"名稱\", %2) VALUES (%3)")
                          .arg(Table, rateColumnList(), marks.join(QLatin1Char(',')));
  // One row for each hundreds digit, all with the same number and name. The caller must pass ten
  // rate rows and hold the transaction, since a failure midway returns with part of the table
  // inserted.
  for (int h = 0; h < 10; ++h) {
    QVariantList vals{number, QString::number(h), name};
    // An invalid value is bound too; unlike writeRates, an insert has no stored rate to keep.
    for (const QVariant& v : rates[h]) vals << v;
    if (auto s = db::execute(main, sql, vals); !s) return s;
  }
  return {};
}

std::vector<std::array<QVariant, 100>> placeholderRates() {
  std::vector<std::array<QVariant, 100>> rates(10);
  // Every row gets its ending as the rate, so column "37" holds 37 in all ten rows.
  for (auto& row : rates)
    for (int e = 0; e < 100; ++e) row[e] = double(e);
  return rates;
}

Status writeRates(db::Database& main, const std::vector<QVariant>& rows,
                  const std::vector<std::array<QVariant, 100>>& rates, const QString* name) {
  // rows[h] and rates[h] belong together, so rates needs at least as many entries as rows. A null
  // name pointer leaves the stored names alone.
  for (size_t h = 0; h < rows.size(); ++h) {
    QStringList sets;
    QVariantList vals;
    if (name) {
      sets << QStringLiteral("\"名稱\" = ?");
      vals << *name;
    }
    for (int e = 0; e < 100; ++e) {
      const QVariant& v = rates[h][e];
      // Invalid and null differ here: an invalid value means the cell was not supplied and its
      // column is left out, while a valid null clears the stored rate.
      if (!v.isValid()) continue;
      sets << QStringLiteral("\"%1\" = ?").arg(rateColumn(e));
      vals << (v.isNull() ? QVariant(QMetaType(QMetaType::Double)) : v);
    }
    // With no name and no supplied cell the SET list would be empty, which is not valid SQL.
    if (sets.isEmpty()) continue;
    vals << rows[h];
    if (auto s = db::execute(
            main, QStringLiteral("UPDATE %1 SET %2 WHERE \"序號\" = ?").arg(Table, sets.join(QStringLiteral(", "))),
            vals);
        !s)
      return s;
  }
  return {};
}

}  // namespace

// The thousand rates of the scratch as ten table rows; cells past the scratch's end stay
// invalid (not written).
Result<std::vector<std::array<QVariant, 100>>> scratchAsTable(db::Database& station) {
  auto scratch = readScratch(station, TaiThreeScratch);
  if (!scratch) return scratch.error();
  std::vector<std::array<QVariant, 100>> rates(10);
  for (int n = 0; n < 1000; ++n) {
    const Cell c = cellOf(n);
    // Table position 3 is the first rate column, so subtracting 3 gives the ending again.
    if (static_cast<size_t>(c.scratchRow) < scratch->rates.size())
      rates[c.tableRow][c.tablePosition - 3] = scratch->rates[c.scratchRow][c.scratchUnit];
  }
  return rates;
}

// Sum of the two ring steps, from 2 to 20: 123 gives 1 + 1 = 2, 533 gives 8 + 10 = 18, and 000
// gives 20.
int LineSum(int h, int t, int u) { return step(h, t) + step(t, u); }
int LineSum(int number) { return LineSum(number / 100, number / 10 % 10, number % 10); }

// Number 457 lies in table row 4 at position 60, and in scratch row 45 at unit 7. The number must
// lie in 0 to 999.
Cell cellOf(int number) {
  const int h = number / 100, e = number % 100;
  return {h, 3 + e, 10 * h + e / 10, e % 10};
}

QString rateColumn(int ending) { return QStringLiteral("%1").arg(ending, 2, 10, QLatin1Char('0')); }
QString lineColumn(int n) { return QStringLiteral("%1線").arg(n); }

Result<std::vector<ListRow>> ListTaiThreeTables(db::Database& main) {
  auto q = db::exec(main, QStringLiteral("SELECT \"編號\", \"名稱\" FROM %1 ORDER BY \"序號\", \"編號\"").arg(Table));
  if (!q) return q.error();
  std::vector<ListRow> out;
  while (q->next()) {
    const QString number = q->value(0).toString();
    // Compares with the last entry only, which is enough to fold a table's adjacent rows into one;
    // the name comes from the first of them.
    if (!out.empty() && out.back().number == number) continue;
    out.push_back({number, q->value(1).toString()});
  }
  return out;
}

Status CreateEmptyTaiThreeTable(db::Database& main) {
  db::Transaction tx(main);
  if (!tx.started()) return noTransaction(tx);
  // Another station opening the screen on the empty table at the same moment made it already.
  if (auto s = lockTableNumbers(main, QStringLiteral("台三賠率表")); !s) return s;
  auto newest = newestTable(main);
  if (!newest) return newest.error();
  // Looked up after the lock is held, so a table committed by the other station is seen. Nothing
  // has been written yet, hence no commit.
  if (!newest->isNull()) return {};
  if (auto s = insertTable(main, QStringLiteral("1"), QString(), placeholderRates()); !s) return s;
  return tx.commit();
}

Status CopyTableToScratch(db::Database& main, db::Database& station, const QString& number) {
  auto rows = tableRows(main, number);
  if (!rows) return rows.error();
  // An unknown number leaves the scratch as it is.
  if (rows->empty()) return {};
  std::vector<std::array<QVariant, 100>> rates;
  // Rates are fetched serial by serial, so rates[h] keeps the order of tableRows.
  for (const QVariant& serial : *rows) {
    auto q =
        db::exec(main, QStringLiteral("SELECT %1 FROM %2 WHERE \"序號\" = ?").arg(rateColumnList(), Table), {serial});
    if (!q) return q.error();
    std::array<QVariant, 100> r;
    if (q->next())
      for (int e = 0; e < 100; ++e) r[e] = q->value(e);
    rates.push_back(r);
  }
  auto scratch = readScratch(station, TaiThreeScratch);
  if (!scratch) return scratch.error();
  db::Transaction tx(station);
  if (!tx.started()) return noTransaction(tx);
  for (size_t h = 0; h < rates.size(); ++h)
    for (int t = 0; t < 10; ++t) {
      ScratchRow sr;
      for (int u = 0; u < 10; ++u) sr[u] = rates[h][10 * t + u];
      // Hundreds digit 4 and tens digit 5 go to scratch row 45. A table with fewer than ten rows
      // overwrites just the matching part of the scratch.
      if (auto s = writeScratchRow(station, TaiThreeScratch, *scratch, 10 * h + t, sr); !s) return s;
    }
  return tx.commit();
}

Status CopyScratchToTable(db::Database& main, db::Database& station, const QString& number, const QString& name) {
  auto rows = tableRows(main, number);
  if (!rows) return rows.error();
  if (rows->empty()) return {};
  auto rates = scratchAsTable(station);
  if (!rates) return rates.error();
  db::Transaction tx(main);
  if (!tx.started()) return noTransaction(tx);
  // The name is repeated in each row of the table, so it is written to all of them.
  if (auto s = writeRates(main, *rows, *rates, &name); !s) return s;
  return tx.commit();
}

Status FillRatesByLineSum(db::Database& main, const QString& number, const Multipliers& m) {
  auto rows = tableRows(main, number);
  if (!rows) return rows.error();
  if (rows->empty()) return {};
  std::vector<std::array<QVariant, 100>> rates(10);
  for (int h = 0; h < 10; ++h)
    for (int e = 0; e < 100; ++e) rates[h][e] = m[LineSum(h, e / 10, e % 10) - 2];
  db::Transaction tx(main);
  if (!tx.started()) return noTransaction(tx);
  // The null name keeps the table's name while its rates are replaced.
  if (auto s = writeRates(main, *rows, rates, nullptr); !s) return s;
  return tx.commit();
}

Status deleteTaiThreeTable(db::Database& main, const QString& number) {
  auto rows = tableRows(main, number);
  if (!rows) return rows.error();
  if (rows->empty()) return {};
  db::Transaction tx(main);
  if (!tx.started()) return noTransaction(tx);
  // From the table's first row on, every row carrying its number.
  if (auto s = db::execute(main, QStringLiteral("DELETE FROM %1 WHERE \"編號\" = ? AND \"序號\" >= ?").arg(Table),
                           {number, rows->front()});
      !s)
    return s;
  return tx.commit();
}

Result<QString> newestTable(db::Database& main) {
  // Newest means the highest 序號, not the highest 編號. A null result means there is no table, which
  // CreateEmptyTaiThreeTable and nextTableNumber both test for.
  auto v = db::scalar(main, QStringLiteral("SELECT \"編號\" FROM %1 ORDER BY \"序號\" DESC").arg(Table));
  if (!v) return v.error();
  return v->isValid() ? v->toString() : QString();
}

QString nextTableNumber(const QString& newest) {
  if (newest.isNull()) return QStringLiteral("1");
  // The number is kept as text, so it is read as a value, raised by one and turned back: "12"
  // gives "13".
  return QString::number(static_cast<qint64>(NumericValue(newest)) + 1);
}

Result<Boxes> loadBoxes(db::Database& main) {
  Boxes b;
  QStringList lines;
  for (int n = 2; n <= 20; ++n) lines << QStringLiteral("\"%1\"").arg(lineColumn(n));
  // Only the first row in this order is used. When there is none, multiplierNumber stays null, and
  // storeMultipliers takes that as nothing to update.
  auto q = db::exec(main,
                    QStringLiteral("SELECT \"編號\", %1 FROM \"特三倍數表\" ORDER BY %2, \"序號\"")
                        .arg(lines.join(QStringLiteral(", ")), main.dialect().byCodePoint(QStringLiteral("\"編號\""))));
  if (!q) return q.error();
  if (q->next()) {
    b.multiplierNumber = q->value(0).toString();
    // Field 0 is the number, so index k is read from field k + 1 and belongs to line k + 2.
    for (int k = 0; k < LineCount; ++k) b.multipliers[k] = q->value(1 + k);
  }
  auto c = db::exec(main, QStringLiteral("SELECT \"附獎金額1\", \"附獎金額2\", \"附獎金額3\", \"附獎金額4\" "
                                         "FROM \"附獎金額\""));
  if (!c) return c.error();
  if (c->next())
    for (int i = 0; i < 4; ++i) b.consolation[i] = c->value(i);
  return b;
}

QString consolationName(int i) { return gameShortName(gameAt(i)) + QStringLiteral("附獎金額"); }

Result<double> multiplierFromText(int n, const QString& text) {
  // Grouping commas are dropped from a copy just for this test. Text that is no number counts as 0
  // without an error; text that passes can still be refused by typedRate.
  if (!TypedNumber(QString(text).remove(QLatin1Char(',')))) return 0.0;
  auto v = typedRate(QStringLiteral("特三倍數表"), lineColumn(n), lineColumn(n), text);
  if (!v) return v.error();
  return v->isNull() ? 0.0 : v->toDouble();
}

namespace {

// The boxes of an update read as numbers: nine multipliers and four consolation amounts.
struct BoxValues {
  QVariantList multipliers, consolation;
};

Result<BoxValues> readBoxValues(const Update& input) {
  if (auto s = db::checkTypedTexts(QStringLiteral("台三賠率表"), {{QStringLiteral("名稱"), input.name}}); !s)
    return s.error();
  BoxValues v;
  // Box k belongs to line k + 2. The first text that is refused ends the reading, before
  // updateTaiThree has opened its transaction.
  for (int k = 0; k < LineCount; ++k) {
    const QString line = lineColumn(k + 2);
    auto m = typedRate(QStringLiteral("特三倍數表"), line, line, input.multipliers[k]);
    if (!m) return m.error();
    v.multipliers << *m;
  }
  for (int i = 0; i < 4; ++i) {
    auto c = typedRate(QStringLiteral("附獎金額"), QStringLiteral("附獎金額%1").arg(i + 1), consolationName(i),
                       input.consolation[i]);
    if (!c) return c.error();
    v.consolation << *c;
  }
  return v;
}

Result<Boxes> boxesAsRead(db::Database& main, const Update& input) {
  // Without an earlier reading the boxes as stored now serve as the base, so the typed values are
  // compared with current ones.
  if (input.readBoxes) return *input.readBoxes;
  return loadBoxes(main);
}

// The multipliers this station changed; gives the ones skipped.
Result<QStringList> storeMultipliers(db::Database& main, const Boxes& read, const QVariantList& multipliers) {
  if (read.multiplierNumber.isNull()) return QStringList();
  // wanted is filled at once with the multipliers in box order; the loop adds columns and read
  // values in that same order, because the three lists are matched by position.
  db::RowChange change{{QStringLiteral("編號")}, {read.multiplierNumber}, {}, {}, multipliers};
  for (int k = 0; k < LineCount; ++k) {
    change.columns << lineColumn(k + 2);
    change.read << read.multipliers[k];
  }
  return db::storeChangedValues(main, QStringLiteral("特三倍數表"), change, change.columns);
}

// The consolation amounts this station changed; gives the ones skipped.
Result<QStringList> storeConsolation(db::Database& main, const Boxes& read, const QVariantList& consolation) {
  // No key is given, matching loadBoxes, which reads this table without one.
  db::RowChange amounts{{}, {}, {}, {}, consolation};
  QStringList names;
  for (int i = 0; i < 4; ++i) {
    amounts.columns << QStringLiteral("附獎金額%1").arg(i + 1);
    amounts.read << read.consolation[i];
    // Skipped amounts are reported under the name built from the game, not under the column name.
    names << consolationName(i);
  }
  return db::storeChangedValues(main, QStringLiteral("附獎金額"), amounts, names);
}

// Each of the ten rows with its rates and name as read and as the scratch has them.
std::vector<db::RowChange> rateChanges(const std::vector<QVariant>& rows, const Update& input,
                                       const std::vector<std::array<QVariant, 100>>& rates) {
  std::vector<db::RowChange> changes;
  // input.read must be set; storeTable calls this path only then. The shorter of the two row lists
  // ends the loop.
  for (size_t h = 0; h < rows.size() && h < input.read->size(); ++h) {
    db::RowChange change{
        {QStringLiteral("序號")}, {rows.at(h)}, {QStringLiteral("名稱")}, {input.readName}, {input.name}};
    for (int e = 0; e < 100; ++e) {
      // A cell the scratch does not have is left out of all three lists together, so they stay
      // aligned.
      if (!rates[h][e].isValid()) continue;
      change.columns << rateColumn(e);
      change.read << (*input.read)[h][e];
      change.wanted << rates[h][e];
    }
    changes.push_back(std::move(change));
  }
  return changes;
}

// Only what this station changed. The ten rows are one table: when another station changed
// one of them there, none is written (false).
Result<bool> storeChangedRates(db::Database& main, const std::vector<QVariant>& rows, const Update& input,
                               const std::vector<std::array<QVariant, 100>>& rates) {
  const std::vector<db::RowChange> changes = rateChanges(rows, input, rates);
  bool kept = true;
  // The check covers every row before the first write. Testing and writing row by row could leave
  // a table half from this station and half from another.
  for (const db::RowChange& change : changes) {
    auto untouched = db::unchangedElsewhere(main, QStringLiteral("台三賠率表"), change);
    if (!untouched) return untouched.error();
    kept = kept && *untouched;
  }
  if (!kept) return false;
  for (const db::RowChange& change : changes)
    if (auto stored = db::storeChangedColumns(main, QStringLiteral("台三賠率表"), change); !stored)
      return stored.error();
  return true;
}

// What became of the table: its number, whether another station deleted it since it was
// shown, and the table named when it was skipped.
struct TableStore {
  QString number;
  QStringList notStored;
  bool deleted = false;
};

Result<TableStore> storeTable(db::Database& main, const Update& input,
                              const std::vector<std::array<QVariant, 100>>& rates) {
  // Three cases follow: no number means a new table, an empty number means none is chosen, and any
  // other must be found among the stored rows.
  if (!input.number) {
    // Numbered by one station at a time: two stations storing a new table get two numbers.
    if (auto s = lockTableNumbers(main, QStringLiteral("台三賠率表")); !s) return s.error();
    // Read after the lock, so a number another station has just committed is counted. If the
    // newest table is "7", this one becomes "8".
    auto newest = newestTable(main);
    if (!newest) return newest.error();
    const QString number = nextTableNumber(*newest);
    if (auto s = insertTable(main, number, input.name, rates); !s) return s.error();
    return TableStore{number, {}};
  }
  const QString number = *input.number;
  // No table chosen (an empty list): the multipliers alone.
  if (number.isEmpty()) return TableStore{QString(), {}, true};
  const QString named = QStringLiteral("編號 %1").arg(number);
  auto rows = tableRows(main, number);
  if (!rows) return rows.error();
  // The table is gone: it is named as not stored, and deleted tells updateTaiThree to leave the
  // consolation amounts alone.
  if (rows->empty()) return TableStore{QString(), {named}, true};
  // With no reading to compare against, rates and name replace what is stored.
  if (!input.read) {
    if (auto s = writeRates(main, *rows, rates, &input.name); !s) return s.error();
    return TableStore{number, {}};
  }
  auto kept = storeChangedRates(main, *rows, input, rates);
  if (!kept) return kept.error();
  return TableStore{number, *kept ? QStringList() : QStringList{named}};
}

}  // namespace

Result<QString> updateTaiThree(db::Database& main, db::Database& station, const Update& input, QStringList* skipped) {
  // Boxes and scratch are both read before the transaction begins, so a refused text or a scratch
  // error ends the update with nothing written.
  auto values = readBoxValues(input);
  if (!values) return values.error();
  auto rates = scratchAsTable(station);
  if (!rates) return rates.error();

  db::Transaction tx(main);
  if (!tx.started()) return noTransaction(tx);
  auto read = boxesAsRead(main, input);
  if (!read) return read.error();
  // Only the values this station changed from what it read; one another station changed since
  // is left as that station stored it, and named.
  auto notStored = storeMultipliers(main, *read, values->multipliers);
  if (!notStored) return notStored.error();
  auto table = storeTable(main, input, *rates);
  if (!table) return table.error();
  *notStored << table->notStored;
  // A table deleted meanwhile: only the multipliers were stored.
  if (!table->deleted) {
    // Also reached when the table was skipped because of another station's change; the amounts are
    // then still stored.
    auto amounts = storeConsolation(main, *read, values->consolation);
    if (!amounts) return amounts.error();
    *notStored << *amounts;
  }
  if (skipped) *skipped << *notStored;
  if (auto s = tx.commit(); !s) return s.error();
  // Empty when no table was chosen or it was deleted; for a new table, the number it was given.
  return table->number;
}

}  // namespace tovak::masterdata::taithree
