#include "statements/CollectionsPage.h"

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
  static const QStringList h{"",       "客戶名稱", "",         "今彩539",  "天天樂", "大樂透",
                             "六合彩", "本期金額", "前期未結", "應收應付", "實收付"};
  return h;
}

struct LedgerRow {
  QString date, game;
  QVariant stake, win, due, before, total;
};

QString ledgerSelect() {
  return QStringLiteral(
      "SELECT \"轉帳日期\", \"彩券別\", \"下注金額\", \"中獎金額\", \"應收應付\", \"上期未付\", "
      "\"累計\" FROM \"收付累計\" WHERE \"原客戶\" = ? AND ");
}

Result<std::vector<LedgerRow>> readRows(db::Database& db, const QString& sql,
                                        const QVariantList& values) {
  auto q = db::exec(db, sql, values);
  if (!q) return q.error();
  std::vector<LedgerRow> rows;
  while (q->next())
    rows.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2), q->value(3),
                    q->value(4), q->value(5), q->value(6)});
  return rows;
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

}  // namespace

CollectionsPage emptyCollectionsPage(const QString& ledgerDate, const QString& pageText) {
  CollectionsPage page;
  page.dateLabel = QStringLiteral("帳款日期:") + ledgerDate;
  page.weekdayLabel = QStringLiteral("星期(") + 星期(ledgerDate) + QStringLiteral(")");
  page.pageLabel = QStringLiteral("頁:") + pageText;
  page.grid.rows.push_back(header());
  return page;
}

Result<CollectionsPage> RenderCollectionsPage(db::Database& db, const QString& ledgerDate,
                                              const QString& pageText,
                                              const QString& amountFormat,
                                              const std::function<void(int)>& progress) {
  CollectionsPage page = emptyCollectionsPage(ledgerDate, pageText);

  const double p = NumericValue(pageText);
  if (p < 1 || p > 1e6) return page;
  const int pageNo = int(p);
  const auto& d = db.dialect();
  auto parties = db::exec(db,
                          QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\" ORDER BY ") +
                              d.byCodePoint(QStringLiteral("\"編號\"")) +
                              QStringLiteral(", \"序號\"") + d.limit(PartiesPerPage) +
                              QStringLiteral(" OFFSET ?"),
                          {(pageNo - 1) * PartiesPerPage});
  if (!parties) return parties.error();
  QStringList names;
  while (parties->next()) names << parties->value(0).toString();

  const QString dayOrder = QStringLiteral(" ORDER BY ") + d.byCodePoint("\"轉帳日期\"") +
                           QStringLiteral(", ") + d.byCodePoint("\"彩券別\"") +
                           QStringLiteral(", \"序號\"");
  const QString carriedOrder = QStringLiteral(" ORDER BY ") + d.byCodePoint("\"轉帳日期\"") +
                               QStringLiteral(" DESC, ") + d.byCodePoint("\"彩券別\"") +
                               QStringLiteral(" DESC, \"序號\" DESC") + d.limit(1);
  const QString dateCol = d.byCodePoint(QStringLiteral("\"轉帳日期\""));

  auto& g = page.grid;
  for (int k = 0; k < names.size(); ++k) {
    if (progress) progress(k + 1);
    const QString& name = names[k];
    auto day = readRows(db, ledgerSelect() + dateCol + QStringLiteral(" = ?") + dayOrder, {name, ledgerDate});
    if (!day) return day.error();
    bool carried = false;
    if (day->empty()) {
      auto last = readRows(db, ledgerSelect() + dateCol + QStringLiteral(" <= ?") + carriedOrder, {name, ledgerDate});
      if (!last) return last.error();
      *day = std::move(*last);
      carried = true;
    }
    // The party's pair, with zero balances and empty game cells.
    const int r = g.rowCount();
    QStringList bet(Columns), win(Columns);
    bet[1] = win[1] = name;
    bet[2] = QStringLiteral("下注");
    win[2] = QStringLiteral("中獎");
    for (int c = 本期金額; c <= 實收付; ++c) bet[c] = win[c] = QStringLiteral("0");
    g.rows.push_back(bet);
    g.rows.push_back(win);

    bool first = true;
    for (const auto& row : *day) {
      if (!carried) {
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
      if (!row.total.isNull())
        setPair(g, r, 實收付, FormatNumber(due - row.total.toDouble(), amountFormat));
    }
  }

  // Zero balances get a white letter so that equal neighbours of different parties stay apart.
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
  // A name and its balances span the pair; only the last pair merges sideways.
  g.mergeColumns = {1, 本期金額, 前期未結, 應收應付, 實收付};
  if (g.rowCount() > 1) g.mergeRows = {g.rowCount() - 2, g.rowCount() - 1};
  for (int c = 本期金額; c <= 實收付; ++c) g.formats[c] = QStringLiteral("#,###.##");
  return page;
}

QString collectionsBitmapName(const QString& ledgerDate, const QString& pageText) {
  return QStringLiteral("收款總表") + safeFileNamePart(dateDigits(ledgerDate)) +
         QStringLiteral("_") + safeFileNamePart(pageText) + QStringLiteral(".BMP");
}

}  // namespace tovak::statements
