/*
 * Builds rows of 下注資料 as lists of column names and values, and stores them. The three special
 * writers work out a number of items and share one path that fills a single kind's figures; betRow
 * then adds the columns common to posted rows. Storing puts rows with the same columns into one
 * insert, and evens out or splits those that differ. Column order matters throughout, because rows
 * are compared, and values bound, by position. No transaction is opened here, so a caller that
 * needs several rows to stand or fall together must hold one.
 */
#include "betting/SpecialWriters.h"

#include <algorithm>
#include <array>

#include <QStringList>

#include "core/BetKinds.h"
#include "core/Numbers.h"
#include "db/Dialect.h"
#include "db/Prepared.h"
#include "db/Query.h"
#include "db/SchemaCatalog.h"
#include "engine/Tallies.h"

namespace tovak::betting {
namespace {

// box indexes the units, totals and prices alike, so one number picks the columns and the price
// together.
struct SpecialKind {
  int box;
  const char* kind;  // 連碰柱碰
};

// Every unit and 碰數 column 0 but the writer's own.
BetRowValues specialRow(const SidePosting& side, const SpecialKind& k, const QString& text, double amount,
                        double items) {
  // The amount is per item: 3 items at 10 store 10 as the unit and 30 as the 碰數, and a price of
  // 0.8 makes the stake 24. With 0 items the row is still built, with a 碰數 and stake of 0.
  const double units = items * amount;
  BetRowFields r;
  r.kind = QString::fromUtf8(k.kind);
  r.units[static_cast<size_t>(k.box)] = amount;
  r.totals[static_cast<size_t>(k.box)] = units;
  r.text = text;
  r.stake = Round(side.rates.prices[static_cast<size_t>(k.box)] * units, 3);
  return betRow(side, r);
}

}  // namespace

BetRowValues betRow(const SidePosting& side, const BetRowFields& r) {
  // Every posted row names them all: made once.
  struct KindColumns {
    QString unit, combo;
  };
  // Initialised on first use and shared afterwards; the loops below rely on its index being the
  // box number.
  static const auto kindColumns = [] {
    std::array<KindColumns, box::Reverse + 1> out;
    for (int b = 0; b <= box::Reverse; ++b)
      out[static_cast<size_t>(b)] = {QString::fromUtf8(betKindAt(b).unitColumn),
                                     QString::fromUtf8(betKindAt(b).comboColumn)};
    return out;
  }();
  BetRowValues row;
  // Two columns for each kind plus room for 18 fixed ones and the 2 optional notes. A new fixed
  // column should raise the 20, though too small a number costs only a reallocation.
  row.reserve(2 * kindColumns.size() + 20);
  row.insert(row.end(), {{QStringLiteral("編號"), side.serial},
                         {QStringLiteral("時間"), side.drawDate},
                         {QStringLiteral("期別"), side.period},
                         {QStringLiteral("連碰柱碰"), r.kind}});
  for (int b = 0; b <= box::Reverse; ++b)
    row.emplace_back(kindColumns[static_cast<size_t>(b)].unit, r.units[static_cast<size_t>(b)]);
  row.insert(row.end(), {{QStringLiteral("資料"), r.text},
                         {QStringLiteral("下注金額"), r.stake},
                         {QStringLiteral("中獎金額"), 0.0},
                         {QStringLiteral("收付款與否"), false},
                         {QStringLiteral("客戶編號"), side.code},
                         {QStringLiteral("客戶姓名"), side.name},
                         {QStringLiteral("上組姓名"), side.otherName},
                         {QStringLiteral("頁碼"), side.page},
                         {QStringLiteral("後頁碼"), side.otherPage},
                         {QStringLiteral("互碰"), r.mutual},
                         {QStringLiteral("群組"), side.rates.group}});
  for (int b = 0; b <= box::Reverse; ++b)
    row.emplace_back(kindColumns[static_cast<size_t>(b)].combo, r.totals[static_cast<size_t>(b)]);
  // An absent note leaves its column out altogether and does not write an empty one. Two sides of
  // a bet can therefore name different columns, which storeBetRows has to even out.
  if (r.riseNote) row.emplace_back(QStringLiteral("碰漲備註"), *r.riseNote);
  row.insert(row.end(), {{QStringLiteral("下注時間"), side.betTime},
                         {QStringLiteral("種類"), gameName(side.game)},
                         {QStringLiteral("上下組"), side.rates.type}});
  if (r.carNote) row.emplace_back(QStringLiteral("車漲"), *r.carNote);
  return row;
}

// The item count comes from the tokens of the text, so the same amount on more tokens raises the
// 碰數 and the stake in proportion.
BetRowValues PostTaiNumberBet(const SidePosting& side, const QString& text, double amount) {
  return specialRow(side, {box::TaiNumber, "台號"}, text, amount, engine::TallyTaiNumberTokens(text));
}

BetRowValues PostSpecialTailBet(const SidePosting& side, const QString& text, double amount) {
  return specialRow(side, {box::SpecialTail, "特尾"}, text, amount, engine::TallySpecialTailTokens(text));
}

// Counts as one item whatever the text holds, so the 碰數 equals the amount.
BetRowValues PostReverseBet(const SidePosting& side, const QString& text, double amount) {
  return specialRow(side, {box::Reverse, "反轉"}, text, amount, 1);
}

QString specialConfirmation(int box, const QString& typedText, const QString& boxText, double amount) {
  QString header, line;
  if (box == box::TaiNumber) {
    header = QStringLiteral("--台號輸入--");
    line = QStringLiteral("台號=") + boxText;
  } else if (box == box::SpecialTail) {
    header = QStringLiteral("--特尾輸入--");
    // Shows the amount where the other two show the box text. The blank stands in the place of a
    // minus sign: 50 reads "特尾= 50" and -50 reads "特尾=-50".
    line = QStringLiteral("特尾=") + (amount < 0 ? QString() : QStringLiteral(" ")) + NumberText(amount);
  } else {
    header = QStringLiteral("--反轉樂輸入--");
    line = QStringLiteral("反轉樂=") + boxText;
  }
  return header + QStringLiteral("\r\n") + typedText + QStringLiteral("\r\n") + line;
}

Status storeBetRow(db::Database& db, const BetRowValues& row) { return storeBetRows(db, {row}); }

namespace {

// Whether a column left out of an insert stores NULL, so that naming it with NULL stores the
// same row. A column the catalog does not know counts as having a default.
bool storesNullWhenLeftOut(const QString& column) {
  static const db::TableDef* table = db::findTable(db::mainTables(), QStringLiteral("下注資料"));
  const db::ColumnDef* c = table ? table->column(column) : nullptr;
  // An unknown column answers false, which sends the rows to separate inserts and avoids writing a
  // NULL that might differ from what the table would store.
  return c && !c->defaultValue;
}

bool sameColumns(const BetRowValues& a, const BetRowValues& b) {
  // The size test comes first because std::equal reads as many entries of b as a has. The same
  // names in another order count as different.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return x.first == y.first; });
}

// Rows that name different columns (a note on one side only) put on the columns of all of
// them, NULL where a row names none; empty when a missing column has a default, which
// leaving it out would store instead.
std::vector<BetRowValues> onCommonColumns(const std::vector<BetRowValues>& rows) {
  QStringList names;
  // Names are kept in the order first met: a row with A, B and one with A, C give A, B, C, the
  // first taking NULL for C and the second NULL for B.
  for (const BetRowValues& r : rows)
    for (const auto& [column, value] : r)
      if (!names.contains(column)) names << column;
  std::vector<BetRowValues> out;
  for (const BetRowValues& r : rows) {
    BetRowValues& full = out.emplace_back();
    for (const QString& name : names) {
      auto found = std::find_if(r.begin(), r.end(), [&name](const auto& cv) { return cv.first == name; });
      // Gives up on the whole set, not just on this row, since one insert has a single column list
      // for its rows.
      if (found == r.end() && !storesNullWhenLeftOut(name)) return {};
      full.emplace_back(name, found == r.end() ? QVariant() : found->second);
    }
  }
  return out;
}

// The insert of rowCount rows naming first's columns. Posting stores rows of the same
// columns bet after bet: the last text made serves again while they stay the same.
const QString& insertText(const BetRowValues& first, size_t rowCount) {
  struct Made {
    QStringList columns;
    size_t rows = 0;
    QString sql;
  };
  // One text per thread, so threads do not share it. The reference returned is good until the next
  // call on the same thread with other columns or another row count.
  thread_local Made last;
  const bool same = last.rows == rowCount && last.columns.size() == static_cast<qsizetype>(first.size()) &&
                    std::equal(first.begin(), first.end(), last.columns.begin(),
                               [](const auto& cv, const QString& c) { return cv.first == c; });
  if (same) return last.sql;
  QStringList cols, marks, tuples;
  last.columns.clear();
  for (const auto& [column, value] : first) {
    last.columns << column;
    cols << db::Dialect::quote(column);
    marks << QStringLiteral("?");
  }
  // Two rows of three columns give (?,?,?),(?,?,?), and the values must arrive row after row in
  // that order.
  for (size_t i = 0; i < rowCount; ++i) tuples << QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
  last.rows = rowCount;
  last.sql = QStringLiteral("INSERT INTO \"下注資料\" (%1) VALUES %2")
                 .arg(cols.join(QLatin1Char(',')), tuples.join(QLatin1Char(',')));
  return last.sql;
}

}  // namespace

// No rows is a success without a statement. Rows that differ are first brought onto common columns
// and, if that cannot be done, stored one at a time.
Status storeBetRows(db::Database& db, const std::vector<BetRowValues>& rows) {
  if (rows.empty()) return {};
  if (!std::all_of(rows.begin(), rows.end(), [&rows](const BetRowValues& r) { return sameColumns(r, rows.front()); })) {
    const std::vector<BetRowValues> common = onCommonColumns(rows);
    // Goes only one level deep, because the rows returned share one column list and pass the test
    // above.
    if (!common.empty()) return storeBetRows(db, common);
    // A row on its own always matches itself, so this ends too. The first failure stops the loop,
    // and rows stored before it stay unless the caller's transaction is rolled back.
    for (const BetRowValues& r : rows)
      if (auto s = storeBetRows(db, {r}); !s) return s;
    return {};
  }
  QVariantList values;
  values.reserve(static_cast<qsizetype>(rows.size()) * static_cast<qsizetype>(rows.front().size()));
  // Flattened in the order of the placeholders. This is correct only because the rows are known
  // here to have the same columns in the same order.
  for (const BetRowValues& r : rows)
    for (const auto& [column, value] : r) values << value;
  const QString& sql = insertText(rows.front(), rows.size());
  return db::executePrepared(db, sql, values);
}

}  // namespace tovak::betting
