#include "app/MoneyRescale.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

#include "core/Numbers.h"
#include "db/BulkStatement.h"
#include "db/Dialect.h"
#include "db/IndexRebuild.h"
#include "db/Query.h"
#include "db/Schema.h"

namespace tovak::app {
namespace {

using K = RescaleColumn::Kind;

std::vector<RescaleColumn> run(int first, const QStringList& names, K kind = K::Amount) {
  std::vector<RescaleColumn> out;
  out.reserve(static_cast<size_t>(names.size()));
  for (int i = 0; i < names.size(); ++i) out.push_back({first + i, names[i], kind});
  return out;
}

QStringList twoDigitNames() {
  QStringList out;
  for (int n = 0; n < 100; ++n) out << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  return out;
}

std::vector<RescaleColumn> join(std::initializer_list<std::vector<RescaleColumn>> parts) {
  std::vector<RescaleColumn> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<RescaleColumn> customerColumns() {
  const QStringList kinds{"二星", "三星", "四星", "全車", "特號", "天二", "天三", "台號", "特尾"};
  std::vector<RescaleColumn> out;
  int pos = 28;
  for (const QString& suffix : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
    for (const QString& k : kinds) out.push_back({pos++, k + suffix, K::Amount});
  out.push_back({64, QStringLiteral("樂翻天"), K::SetHundred});
  for (const auto& c : run(65, {"樂翻天A", "樂翻天B", "樂翻天C", "樂翻天D"})) out.push_back(c);
  return out;
}

std::vector<RescaleButton> makeButtons() {
  QStringList lines;
  for (int n = 2; n <= 20; ++n) lines << QStringLiteral("%1線").arg(n);
  QStringList reverse;
  for (int n = 5; n <= 12; ++n) reverse << QStringLiteral("%1選不中").arg(n);
  return {
      {1, "下注資料", false, "下注資料", 2,
       join(
           {run(17, {"下注金額", "中獎金額"}), run(45, {"二星金額", "三星金額", "四星金額", "全車金額", "特別號金額",
                                                        "天二金額", "天三金額", "台號金額", "台三金額", "反轉金額"})})},
      {2, "客戶資料", true, "客戶資料", 4, customerColumns()},
      {3, "台三", false, "台三賠率表", 2, run(3, twoDigitNames())},
      {4, "特三倍數表", false, "特三倍數表", 2, run(2, lines)},
      {5, "台號賠率表", false, "台號賠率表", 2, run(2, twoDigitNames())},
      {6, "反轉賠率表", false, "樂翻天賠率表", 2, run(2, reverse)},
      {7, "收付記錄", false, "收付記錄", 2, {{6, "金額"}, {7, "折讓"}, {9, "總金額"}}},
      {8,
       "收付累計",
       false,
       "收付累計",
       2,
       {{4, "上期未付"}, {9, "應收應付"}, {10, "沖銷金額"}, {11, "累計"}, {13, "下注金額"}, {14, "中獎金額"}}},
      {9, "收倍率表", true, "收倍率表", 2,
       run(2, {"二星", "三星", "四星", "全車", "特號", "天二", "天三", "台號", "特尾", "反轉"})},
      {10, "車漲", true, "車漲", 2, run(4, {"漲價", "固定價"}, K::AmountText)},
      {11, "降倍", true, "降倍", 3, run(4, {"二星", "三星", "四星"})},
      {12, "賠倍率表", true, "賠倍率表", 2, run(2, {"二星", "三星", "四星", "全車", "特號", "天二", "天三"})},
      {13, "應收應付", true, "應收應付", 2,
       join({run(5, {"下_下注金額", "下_中獎金額", "下_應收應付"}),
             run(9, {"上_下注金額", "上_中獎金額", "上_應收應付", "應收應付"})})},
  };
}

// Rows are addressed by the database's own row identity, since several of these tables
// have no key column.
QString rowIdentity(const db::Database& db) {
  return db.isEmbedded() ? QStringLiteral("rowid") : QStringLiteral("ctid::text");
}

Error changedSince(const RescaleButton& button, int row) {
  return Error{QStringLiteral("資料表 %1 第 %2 筆已被變更,未修改任何資料").arg(button.table).arg(row)};
}

// The columns are found by place; the names at those places must be the expected ones,
// so that a table of another layout is never changed by mistake.
Status checkColumnPlaces(db::Database& db, const RescaleButton& button) {
  const QStringList stored = db::columnNames(db, button.table);
  if (stored.isEmpty()) return Error{QStringLiteral("找不到資料表 %1").arg(button.table)};
  for (const auto& c : button.columns)
    if (c.position >= stored.size() || stored[c.position] != c.name)
      return Error{
          QStringLiteral("資料表 %1 第 %2 欄不是 %3,未修改任何資料").arg(button.table).arg(c.position).arg(c.name)};
  return {};
}

// The update is prepared once (on the server it sends rows a few hundred at a time); the rows
// come a batch at a time, never all held.
Result<std::unique_ptr<db::BulkStatement>> prepareRowUpdate(db::Database& db, const RescaleButton& button) {
  QStringList names;
  for (const auto& c : button.columns) names << c.name;
  if (db.isEmbedded()) return db::BulkStatement::prepareUpdate(db, button.table, names, QStringLiteral("rowid"));
  return db::BulkStatement::prepareUpdate(db, button.table, names, QStringLiteral("ctid"), QStringLiteral("tid"));
}

// The row's identity and the button's columns, of every row (or those of the condition), in no
// order.
QString selectRows(const db::Database& db, const RescaleButton& button, const QString& condition) {
  QStringList selected{rowIdentity(db)};
  for (const auto& c : button.columns) selected << db::Dialect::quote(c.name);
  return QStringLiteral("SELECT %1 FROM %2")
             .arg(selected.join(QStringLiteral(", ")), db::Dialect::quote(button.table)) +
         (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
}

// The server divides a row's numbers in its own statement when they lie where its binary
// arithmetic gives exactly what Round gives (below); other rows, and texts, go row by row.
constexpr const char* OnServerRange = "1e-200";
constexpr const char* OnServerLimit = "1e13";

bool allNumbers(const RescaleButton& button) {
  return std::none_of(button.columns.begin(), button.columns.end(),
                      [](const RescaleColumn& c) { return c.kind == K::AmountText; });
}

// Rows whose every number is null, zero or within the range.
QString inServerRange(const RescaleButton& button) {
  QStringList each;
  for (const auto& c : button.columns) {
    if (c.kind != K::Amount) continue;
    each << QStringLiteral("(%1 IS NULL OR %1 = 0 OR (abs(%1) < %2 AND abs(%1) > %3))")
                .arg(db::Dialect::quote(c.name), QLatin1String(OnServerLimit), QLatin1String(OnServerRange));
  }
  return each.isEmpty() ? QStringLiteral("TRUE") : each.join(QStringLiteral(" AND "));
}

// Round(x / 100, decimals) in the server's double arithmetic, for x in the range. With
// q = x / 100 and p = q * 10^d rounded, p is within half a unit of its last place of the exact
// product, less than 2^52 here: only where p falls exactly on a half does the exact product's
// side decide, and there the product's rounding error (Dekker's split of q, exact) gives its
// sign. The quotient of the rounded whole by 10^d is then the nearest double, as Round's.
QString roundedHundredth(const QString& column, int decimals) {
  qint64 power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  const QString s = QStringLiteral("%1::float8").arg(power);
  const QString q = QStringLiteral("(%1 / 100::float8)").arg(column);
  const QString p = QStringLiteral("(%1 * %2)").arg(q, s);
  const QString whole = QStringLiteral("floor(%1)").arg(p);
  const QString fraction = QStringLiteral("(%1 - %2)").arg(p, whole);
  const QString split = QStringLiteral("(%1 * 134217729::float8)").arg(q);
  const QString high = QStringLiteral("(%1 - (%1 - %2))").arg(split, q);
  const QString error = QStringLiteral("((%1 * %2 - %3) + (%4 - %1) * %2)").arg(high, s, p, q);
  const QString up = QStringLiteral("(%1 + 1) / %2").arg(whole, s), down = QStringLiteral("%1 / %2").arg(whole, s);
  return QStringLiteral(
             "CASE WHEN %1 = 0 THEN %2 WHEN %3 > 0.5::float8 THEN %4 WHEN %3 < 0.5::float8 THEN %5 "
             "WHEN %6 > 0 THEN %4 WHEN %6 < 0 THEN %5 WHEN %7::bigint % 2 = 0 THEN %5 ELSE %4 END")
      .arg(column, q, fraction, up, down, error, whole);
}

// One statement for the rows in the range; returns the rows it changed.
Result<int> rescaleOnServer(db::Database& db, const RescaleButton& button) {
  QStringList set;
  for (const auto& c : button.columns) {
    const QString name = db::Dialect::quote(c.name);
    set << name + QStringLiteral(" = ") +
               (c.kind == K::SetHundred ? QStringLiteral("100") : roundedHundredth(name, button.decimals));
  }
  auto q =
      db::exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(db::Dialect::quote(button.table), set.join(QStringLiteral(", ")), inServerRange(button)));
  if (!q) return q.error();
  return q->numRowsAffected();
}

// One run over a button's table: what every row needs, and the rows stored so far.
struct RowWalk {
  const RescaleButton& button;
  db::BulkStatement& write;
  bool server;
  int total;
  const RescaleProgress& progress;
  int done = 0;
  int before = 0;  // rows changed before the walk, by one statement
};

// The new value of one column of the row being read, bound at its place in the update.
Status bindRescaledValue(const RowWalk& walk, int at, const RescaleColumn& c, const QVariant& v) {
  switch (c.kind) {
    case K::SetHundred:
      walk.write.bindNumber(at, 100.0);
      break;
    case K::AmountText:
      walk.write.bindText(at, v.isNull() ? QString() : rescaleRiseText(v.toString(), walk.button.decimals));
      break;
    case K::Amount: {
      if (v.isNull()) {
        walk.write.bindNumber(at, std::nullopt);
        break;
      }
      bool ok = false;
      const double x = v.toDouble(&ok);
      if (!ok)
        return Error{QStringLiteral("資料表 %1 第 %2 筆的 %3「%4」不是數字,未修改任何資料")
                         .arg(walk.button.table)
                         .arg(walk.done + 1)
                         .arg(c.name, v.toString())};
      walk.write.bindNumber(at, Round(x / 100.0, walk.button.decimals));
      break;
    }
  }
  return {};
}

// One row: its columns in the order of their places, then stored by its identity as read.
Status rescaleRow(RowWalk& walk, const QSqlQuery& q) {
  if (walk.progress) walk.progress(walk.done + 1, walk.total);
  for (size_t i = 0; i < walk.button.columns.size(); ++i) {
    const int at = static_cast<int>(i);
    if (auto s = bindRescaledValue(walk, at, walk.button.columns[i], q.value(at + 1)); !s) return s;
  }
  const int key = static_cast<int>(walk.button.columns.size());
  if (walk.server)
    walk.write.bindText(key, q.value(0).toString());
  else
    walk.write.bindInteger(key, q.value(0).toLongLong());
  if (auto s = walk.write.run(); !s) return s;
  ++walk.done;
  // A row moved or went since it was read (another workstation): stop, change nothing.
  if (!walk.server && walk.write.changedRows() != walk.done - walk.before) return changedSince(walk.button, walk.done);
  return {};
}

// Every row (of the condition), first to last. On the server a second statement would end a
// streamed result: the rows come through a cursor.
Status walkRows(db::Database& db, RowWalk& walk, const QString& condition) {
  const QString select = selectRows(db, walk.button, condition);
  if (walk.server)
    if (auto s = db::execute(db, QStringLiteral("DECLARE rescale_rows NO SCROLL CURSOR FOR ") + select); !s)
      return s.error();
  for (bool more = true; more;) {
    auto q =
        walk.server ? db::exec(db, QStringLiteral("FETCH 1000 FROM rescale_rows")) : db::execForwardOnly(db, select);
    if (!q) return q.error();
    more = walk.server;
    int fetched = 0;
    while (q->next()) {
      ++fetched;
      if (auto s = rescaleRow(walk, *q); !s) return s;
    }
    if (fetched == 0) more = false;
  }
  // An open cursor holds the table: its indexes could not be made again.
  if (walk.server) return db::execute(db, QStringLiteral("CLOSE rescale_rows"));
  return {};
}

}  // namespace

const std::vector<RescaleButton>& rescaleButtons() {
  static const std::vector<RescaleButton> buttons = makeButtons();
  return buttons;
}

const RescaleButton* rescaleButton(int index) {
  for (const auto& b : rescaleButtons())
    if (b.index == index) return &b;
  return nullptr;
}

QString rescaleRiseText(const QString& text, int decimals) {
  if (text.isEmpty()) return text;
  return QString::number(Round(NumericValue(text) / 100.0, decimals), 'g', 15);
}

Result<int> rescaleTable(db::Database& db, int buttonIndex, const RescaleProgress& progress) {
  const RescaleButton* button = rescaleButton(buttonIndex);
  if (!button) return Error{QStringLiteral("沒有這個按鈕")};
  if (auto s = checkColumnPlaces(db, *button); !s) return s.error();

  // Every row of a table: its statements may take longer than a short command's.
  const db::LongJob job(db);
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未修改任何資料"));

  auto counted = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::Dialect::quote(button->table)));
  if (!counted) return counted.error();
  auto write = prepareRowUpdate(db, *button);
  if (!write) return write.error();
  RowWalk walk{*button, **write, !db.isEmbedded(), counted->toInt(), progress};
  // On the server a statement reads and writes each row at once: no other station's change
  // can come between, and no row travels. Every row is written again, so the table's indexes
  // are made anew after it rather than kept up row by row.
  QString rest;
  std::optional<db::IndexesSetAside> aside;
  if (walk.server && allNumbers(*button)) {
    auto dropped = db::IndexesSetAside::drop(db, button->table);
    if (!dropped) return dropped.error();
    aside = std::move(*dropped);
    auto changed = rescaleOnServer(db, *button);
    if (!changed) return changed.error();
    walk.done = walk.before = *changed;
    if (progress && walk.done > 0) progress(walk.done, walk.total);
    rest = QStringLiteral("NOT (%1)").arg(inServerRange(*button));
  }
  if (auto s = walkRows(db, walk, rest); !s) return s.error();
  if (auto s = (*write)->finish(); !s) return s.error();
  // On the server rows are sent in batches: a changed one is found at the end.
  if ((*write)->changedRows() != walk.done - walk.before)
    return changedSince(*button, walk.before + static_cast<int>((*write)->changedRows()) + 1);
  if (aside)
    if (auto s = aside->restore(db); !s) return s.error();
  if (auto s = tx.commit(); !s) return s.error();
  return walk.done;
}

}  // namespace tovak::app
