#include "statements/CollectionsPage.h"

#include <QHash>

#include "core/FileNames.h"
#include "core/GameKind.h"
#include "core/Numbers.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "statements/StatementDates.h"

namespace tovak::statements {
namespace {

constexpr int Columns = 11;
constexpr int 本期金額 = 7, 前期未結 = 8, 應收應付 = 9, 實收付 = 10;

const QStringList& header() {
  static const QStringList h = [] {
    QStringList titles{QString(), QStringLiteral("客戶名稱"), QString()};
    for (GameKind g : AllGames) titles << gameName(g);
    return titles << QStringLiteral("本期金額") << QStringLiteral("前期未結") << QStringLiteral("應收應付")
                  << QStringLiteral("實收付");
  }();
  return h;
}

struct LedgerRow {
  QString date, game;
  QVariant stake, win, due, before, total, offset;
};

// What a party's pair is built from: the rows of the ledger date, or else the party's last row
// before it, carried.
struct PartyLedger {
  std::vector<LedgerRow> rows;
  bool carried = false;
};

// The names of the parties on page `pageNo`, as stored (a missing name stays null).
Result<QVariantList> readPageParties(db::Database& db, int pageNo) {
  const auto& d = db.dialect();
  auto parties = db::exec(db,
                          QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\" ORDER BY ") +
                              d.byCodePoint(QStringLiteral("\"編號\"")) + QStringLiteral(", \"序號\"") +
                              d.limit(PartiesPerPage) + QStringLiteral(" OFFSET ?"),
                          {(pageNo - 1) * PartiesPerPage});
  if (!parties) return parties.error();
  QVariantList names;
  while (parties->next()) names << parties->value(0);
  return names;
}

QString ledgerColumns() {
  return QStringLiteral(
      "\"原客戶\", \"轉帳日期\", \"彩券別\", \"下注金額\", \"中獎金額\", \"應收應付\", \"上期未付\", \"累計\", "
      "\"沖銷金額\"");
}

QString ofParties(qsizetype parties) {
  return QStringLiteral(" FROM \"收付累計\" WHERE \"原客戶\" IN (") +
         QStringList(parties, QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(") AND ");
}

// The rows of the parties on the date (bound last), in posting order.
QString dateRowsSql(const db::Dialect& d, qsizetype parties) {
  const QString date = d.byCodePoint(QStringLiteral("\"轉帳日期\""));
  return QStringLiteral("SELECT ") + ledgerColumns() + ofParties(parties) + date + QStringLiteral(" = ? ORDER BY ") +
         date + QStringLiteral(", ") + d.byCodePoint(QStringLiteral("\"彩券別\"")) + QStringLiteral(", \"序號\"");
}

// Each party's last row up to the date (bound last).
QString lastRowsSql(const db::Dialect& d, qsizetype parties) {
  const QString date = d.byCodePoint(QStringLiteral("\"轉帳日期\""));
  const QString latestFirst = date + QStringLiteral(" DESC, ") + d.byCodePoint(QStringLiteral("\"彩券別\"")) +
                              QStringLiteral(" DESC, \"序號\" DESC");
  return QStringLiteral("SELECT ") + ledgerColumns() + QStringLiteral(" FROM (SELECT ") + ledgerColumns() +
         QStringLiteral(", ROW_NUMBER() OVER (PARTITION BY \"原客戶\" ORDER BY ") + latestFirst +
         QStringLiteral(") AS \"新近\"") + ofParties(parties) + date +
         QStringLiteral(" <= ?) AS \"前期\" WHERE \"新近\" = 1");
}

// Rows of ledgerColumns(), each filed under its party in the order the query gives them.
Status readRowsByParty(db::Database& db, const QString& sql, const QVariantList& values,
                       QHash<QString, std::vector<LedgerRow>>& byParty) {
  auto q = db::exec(db, sql, values);
  if (!q) return q.error();
  while (q->next())
    byParty[q->value(0).toString()].push_back({q->value(1).toString(), q->value(2).toString(), q->value(3), q->value(4),
                                               q->value(5), q->value(6), q->value(7), q->value(8)});
  return Status();
}

// The ledger of each party of the page, in the page's order: one query for the rows of the
// date, one for the last earlier row of the parties that have none on the date.
Result<std::vector<PartyLedger>> readPartyLedgers(db::Database& db, const QVariantList& names,
                                                  const QString& ledgerDate) {
  std::vector<PartyLedger> ledgers(size_t(names.size()));
  if (names.isEmpty()) return ledgers;
  QHash<QString, std::vector<LedgerRow>> onDate;
  if (Status s = readRowsByParty(db, dateRowsSql(db.dialect(), names.size()), names + QVariantList{ledgerDate}, onDate);
      !s)
    return s.error();

  // A null name matches no ledger row.
  auto rowsOf = [&names](const QHash<QString, std::vector<LedgerRow>>& byParty, qsizetype k) {
    return names[k].isNull() ? std::vector<LedgerRow>() : byParty.value(names[k].toString());
  };
  QVariantList without;
  for (qsizetype k = 0; k < names.size(); ++k) {
    ledgers[size_t(k)].rows = rowsOf(onDate, k);
    if (ledgers[size_t(k)].rows.empty()) without << names[k];
  }
  if (without.isEmpty()) return ledgers;

  QHash<QString, std::vector<LedgerRow>> last;
  if (Status s =
          readRowsByParty(db, lastRowsSql(db.dialect(), without.size()), without + QVariantList{ledgerDate}, last);
      !s)
    return s.error();
  for (qsizetype k = 0; k < names.size(); ++k)
    if (ledgers[size_t(k)].rows.empty()) ledgers[size_t(k)] = {rowsOf(last, k), true};
  return ledgers;
}

// The cell plus a stored value, written back through the amount format; an empty value
// leaves the cell as it was.
void addTo(QString& cell, const QVariant& v, const QString& fmt) {
  if (v.isNull() || v.toString().isEmpty()) return;
  cell = FormatNumber(NumericValue(cell) + v.toDouble(), fmt);
}

void setPair(ReportGrid& g, int row, int col, const QString& text) {
  g.cell(row, col) = text;
  g.cell(row + 1, col) = text;
}

// The party's pair, with zero balances and empty game cells, then its ledger rows added in:
// the date's stakes, wins and dues by game, the balance brought forward and what is still due.
void addPartyPair(ReportGrid& g, const QString& name, const PartyLedger& ledger, const QString& ledgerDate,
                  const QString& amountFormat) {
  const int r = g.rowCount();
  QStringList bet(Columns), win(Columns);
  bet[1] = win[1] = name;
  bet[2] = QStringLiteral("下注");
  win[2] = QStringLiteral("中獎");
  for (int c = 本期金額; c <= 實收付; ++c) bet[c] = win[c] = QStringLiteral("0");
  g.rows.push_back(bet);
  g.rows.push_back(win);

  bool first = true;
  double paid = 0;
  for (const auto& row : ledger.rows) {
    if (!ledger.carried) {
      if (const auto game = gameFromName(row.game)) {
        const int c = 3 + gameIndex(*game);
        addTo(g.cell(r, c), row.stake, amountFormat);
        addTo(g.cell(r + 1, c), row.win, amountFormat);
      }
      addTo(g.cell(r, 本期金額), row.due, amountFormat);
      g.cell(r + 1, 本期金額) = g.text(r, 本期金額);
    }
    if (first) {
      const QVariant& opening = row.date == ledgerDate ? row.before : row.total;
      if (!opening.isNull()) setPair(g, r, 前期未結, FormatNumber(opening.toDouble(), amountFormat));
      first = false;
    }
    const double due = NumericValue(g.text(r, 本期金額)) + NumericValue(g.text(r, 前期未結));
    setPair(g, r, 應收應付, FormatNumber(due, amountFormat));
    // What the day received or paid is its offsets' own sum, free of the rounding above.
    if (!ledger.carried) paid -= row.offset.toDouble();
  }
  setPair(g, r, 實收付, FormatNumber(paid, amountFormat));
}

// Zero balances get a white letter so that equal neighbours of different parties stay apart;
// negative figures are red.
void colourFigures(ReportGrid& g) {
  for (int i = 1; i + 1 < g.rowCount(); i += 2) {
    const bool lower = (i / 2) % 2 == 1;
    for (int c = 本期金額; c <= 實收付; ++c) {
      if (NumericValue(g.text(i, c)) != 0) continue;
      const QChar letter = QChar(char16_t((lower ? u'a' : u'A') + (c - 本期金額)));
      setPair(g, i, c, QString(letter));
      g.fore[{i, c}] = g.fore[{i + 1, c}] = White;
    }
  }
  for (int i = 1; i < g.rowCount(); ++i)
    for (int c = 3; c <= 實收付; ++c)
      if (NumericValue(g.text(i, c)) < 0) g.fore[{i, c}] = Red;
}

// A name and its balances span the pair, never further; only the last pair merges sideways.
void setMergesAndFormats(ReportGrid& g) {
  g.mergeColumns = {1, 本期金額, 前期未結, 應收應付, 實收付};
  if (g.rowCount() > 1) g.mergeRows = {g.rowCount() - 2, g.rowCount() - 1};
  // Each pair is its party's own: equal figures of neighbouring parties stay apart.
  g.rowOwners.assign(size_t(g.rowCount()), 0);
  for (int r = 1; r < g.rowCount(); ++r) g.rowOwners[size_t(r)] = (r + 1) / 2;
  for (int c = 本期金額; c <= 實收付; ++c) g.formats[c] = QStringLiteral("#,###.##");
}

}  // namespace

CollectionsPage emptyCollectionsPage(const QString& ledgerDate, const QString& pageText) {
  CollectionsPage page;
  page.dateLabel = QStringLiteral("帳款日期:") + ledgerDate;
  page.weekdayLabel = QStringLiteral("星期(") + 星期(ledgerDate) + QStringLiteral(")");
  page.pageLabel = QStringLiteral("頁:") + pageText;
  page.grid.rows.push_back(header());
  return page;
}

Result<CollectionsPage> RenderCollectionsPage(db::Database& db, const QString& ledgerDate, const QString& pageText,
                                              const QString& amountFormat, const std::function<void(int)>& progress) {
  CollectionsPage page = emptyCollectionsPage(ledgerDate, pageText);
  const double p = NumericValue(pageText);
  if (p < 1 || p > 1e6) return page;

  auto names = readPageParties(db, int(p));
  if (!names) return names.error();
  auto ledgers = readPartyLedgers(db, *names, ledgerDate);
  if (!ledgers) return ledgers.error();
  for (qsizetype k = 0; k < names->size(); ++k) {
    if (progress) progress(int(k) + 1);
    addPartyPair(page.grid, (*names)[k].toString(), (*ledgers)[size_t(k)], ledgerDate, amountFormat);
  }
  colourFigures(page.grid);
  setMergesAndFormats(page.grid);
  return page;
}

QString collectionsBitmapName(const QString& ledgerDate, const QString& pageText) {
  return QStringLiteral("收款總表") + safeFileNamePart(dateDigits(ledgerDate)) + QStringLiteral("_") +
         safeFileNamePart(pageText) + QStringLiteral(".BMP");
}

}  // namespace tovak::statements
