/*
 * Builds one party's ledger statement over a date range, the lists of parties to choose from and
 * the bitmap name. loadParties reads the code and name pairs that the caller keeps and hands to
 * RenderLedgerStatement, which looks the code up there before it queries 收付累計. The grid grows from
 * the header through the postings to one closing row, and the colouring relies on that order. A
 * failed query comes back as the Result's error.
 */
#include "statements/LedgerStatement.h"

#include "core/FileNames.h"
#include "core/GameKind.h"
#include "core/Numbers.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "statements/StatementDates.h"
#include "statements/TypedFilters.h"

namespace tovak::statements {
namespace {

constexpr int Columns = 10;

const QStringList& header() {
  static const QStringList h{"",           "帳款日期",   "開獎日期", "星期",     "彩券別",
                             "下注總金額", "中獎總金額", "當日合計", "沖銷調整", "累計"};
  return h;
}

QString stored(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// NULL and empty text both give an empty cell instead of a number.
QString storedAmount(const QVariant& v) {
  return v.isNull() || v.toString().isEmpty() ? QString() : DecimalText(v.toDouble());
}

}  // namespace

ReportGrid emptyLedgerStatementGrid() {
  ReportGrid g;
  g.rows.push_back(header());
  return g;
}

// The order by 編號, then 序號, settles duplicate codes: the render takes the first entry that
// matches.
Result<std::vector<LedgerParty>> loadParties(db::Database& db) {
  auto q = db::exec(db, QStringLiteral("SELECT \"編號\", \"姓名\" FROM \"客戶資料\" ORDER BY ") +
                            db.dialect().byCodePoint(QStringLiteral("\"編號\"")) + QStringLiteral(", \"序號\""));
  if (!q) return q.error();
  std::vector<LedgerParty> out;
  while (q->next()) out.push_back({q->value(0).toString(), q->value(1).toString()});
  return out;
}

Result<LedgerStatement> RenderLedgerStatement(db::Database& db, const std::vector<LedgerParty>& parties,
                                              const QString& code, const QString& from, const QString& to,
                                              const QString& amountFormat) {
  // Searches the list passed in, not the database, so a party added after loadParties ran gives
  // the no-data error.
  const auto party = std::find_if(parties.begin(), parties.end(), [&](const LedgerParty& p) { return p.code == code; });
  if (party == parties.end()) return Error{NoLedgerData, QStringLiteral("提示")};
  LedgerStatement s;
  s.customerName = party->name;
  s.customerLabel = QStringLiteral("客戶:") + party->name;
  auto& g = s.grid;
  g = emptyLedgerStatementGrid();

  const auto& d = db.dialect();
  // Dates compare as text, so they need one fixed-width form: 2024/10/1 would sort before
  // 2024/9/1.
  const QString dateCol = d.byCodePoint(QStringLiteral("\"轉帳日期\""));
  auto q =
      db::exec(db,
               QStringLiteral("SELECT \"轉帳日期\", \"開獎日期\", \"星期\", \"彩券別\", \"下注金額\", "
                              "\"中獎金額\", \"應收應付\", \"沖銷金額\", \"累計\", \"上期未付\" "
                              "FROM \"收付累計\" WHERE \"原編號\" = ? AND ") +
                   dateCol + QStringLiteral(" >= ? AND ") + dateCol + QStringLiteral(" <= ? ORDER BY ") + dateCol +
                   QStringLiteral(", ") + d.byCodePoint(QStringLiteral("\"彩券別\"")) + QStringLiteral(", \"序號\""),
               {code, from, to});
  if (!q) return q.error();
  QVariant opening, closing;
  while (q->next()) {
    QStringList row(Columns);
    for (int c = 1; c <= 4; ++c) row[c] = stored(q->value(c - 1));
    for (int c = 5; c <= 9; ++c) row[c] = storedAmount(q->value(c - 1));
    // At the first posting the grid holds only its header, so opening keeps that row's 上期未付, while
    // closing is overwritten until it holds the last row's 累計.
    if (g.rowCount() == 1) opening = q->value(9);
    closing = q->value(8);
    g.rows.push_back(row);
  }
  const int postings = g.rowCount() - 1;
  QStringList last(Columns);
  // Without postings the closing row still shows both labels, but no amounts and no colour.
  last[6] = QStringLiteral("上期結轉");
  last[8] = QStringLiteral("本周應收");
  if (postings > 0) {
    last[7] = storedAmount(opening);
    // A NULL or empty 累計 converts to 0 and so reads 收; only a balance below zero reads 付.
    const double b = closing.toDouble();
    last[9] = (b < 0 ? QStringLiteral("付") : QStringLiteral("收")) + FormatNumber(b, amountFormat);
  }
  g.rows.push_back(last);
  const int closingRow = g.rowCount() - 1;
  if (postings > 0) {
    g.fore[{closingRow, 9}] = last[9].startsWith(QStringLiteral("付")) ? Red : Blue;
    g.bold.insert({closingRow, 9});
  }

  for (int r = 1; r <= closingRow; ++r) {
    const auto game = gameFromName(g.text(r, 4));
    if (game == GameKind::Jin539)
      g.back[{r, 4}] = 0xC0E0FF;
    else if (game == GameKind::DaLeTou)
      g.back[{r, 4}] = 0xC0FFFF;
    else if (game == GameKind::LiuHeCai)
      g.back[{r, 4}] = 0xC0FFC0;
  }
  // Stops before the closing row, whose 累計 cell already has its colour from the 收 or 付 prefix.
  for (int r = 1; r < closingRow; ++r)
    for (int c = 5; c <= 9; ++c) g.fore[{r, c}] = NumericValue(g.text(r, c)) < 0 ? Red : Black;
  // Postings of one day show their dates and weekday once.
  g.mergeColumns = {1, 2, 3};
  for (int c = 5; c <= 9; ++c) g.formats[c] = QStringLiteral("#,###.##");
  return s;
}

Result<std::vector<LedgerListItem>> LoadLedgerCustomers(db::Database& db, const QString& group,
                                                        const std::optional<QString>& onlyCode) {
  // Checked even when onlyCode is given and the group goes unused.
  if (auto s = checkGroupFilter(group); !s) return s.error();
  QString where;
  QVariantList values;
  if (onlyCode) {
    where = QStringLiteral(" WHERE \"原編號\" = ?");
    values << *onlyCode;
  } else if (group != QStringLiteral("全部")) {
    where = QStringLiteral(" WHERE ") + db.dialect().containsValue(QStringLiteral("\"群組\""));
    values << group;
  }
  // COUNT skips NULL, so a row without 應收應付 is not counted, though its party is still listed. A
  // code stored under two names gives two entries.
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"原編號\", \"原客戶\", COUNT(\"應收應付\") FROM "
                                   "\"收付累計\"") +
                        where + QStringLiteral(" GROUP BY \"原客戶\", \"原編號\" ORDER BY ") +
                        db.dialect().byCodePoint(QStringLiteral("\"原編號\"")) + QStringLiteral(", ") +
                        db.dialect().byCodePoint(QStringLiteral("\"原客戶\"")),
                    values);
  if (!q) return q.error();
  std::vector<LedgerListItem> out;
  while (q->next()) out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toInt()});
  return out;
}

// An empty customer leaves two underscores in a row: from~to__對帳單.BMP.
QString statementBitmapName(const QString& from, const QString& to, const QString& customer) {
  return safeFileNamePart(dateDigits(from)) + QLatin1Char('~') + safeFileNamePart(dateDigits(to)) + QLatin1Char('_') +
         (customer.isEmpty() ? QString() : safeFileNamePart(customer)) + QStringLiteral("_對帳單.BMP");
}

// UTF-8 bytes sort by code point, which comparing the UTF-16 units of a QString does not
// guarantee. Equal dates are not reversed.
bool ledgerRangeReversed(const QString& from, const QString& to) { return from.toUtf8() > to.toUtf8(); }

}  // namespace tovak::statements
