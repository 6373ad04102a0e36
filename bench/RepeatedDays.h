#pragma once
// A posted day of a book written again at another date in SQL: its draw, period row, bets,
// carried ledger rows and vouchers with theirs, each row as posting wrote it but for its dates,
// period and serials, in the order posting wrote them. A year's book then costs the posting of
// a few weeks.
#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/RocDate.h"
#include "core/Serials.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/SchemaCatalog.h"

namespace tovak::bench {

// A column written with an expression of its own; its ? take values.
struct Replaced {
  const char* column;
  QString expression;
  QVariantList values;
};

// Copies the rows of table that where (on alias c) picks, in 序號 order, with the replaced
// columns; the key is the database's. Gives the rows copied.
inline int copyRows(db::Database& db, const char* table, const std::vector<Replaced>& replaced, const QString& where,
                    const QVariantList& whereValues) {
  const db::TableDef* def = nullptr;
  for (const auto& t : db::mainTables())
    if (std::strcmp(t.name, table) == 0) def = &t;
  if (!def) throw std::runtime_error(std::string("no table ") + table);
  QStringList into, from;
  QVariantList values;
  for (const auto& c : def->columns) {
    if (c.type == db::ColumnType::AutoKey) continue;
    const QString name = db::Dialect::quote(QString::fromUtf8(c.name));
    into << name;
    const Replaced* r = nullptr;
    for (const auto& each : replaced)
      if (std::strcmp(each.column, c.name) == 0) r = &each;
    from << (r ? r->expression : QStringLiteral("c.") + name);
    if (r) values << r->values;
  }
  values << whereValues;
  const QString quoted = db::Dialect::quote(def->qname());
  auto q = db::exec(db,
                    QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 c WHERE %4 ORDER BY c.\"序號\"")
                        .arg(quoted, into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), where),
                    values);
  if (!q) throw std::runtime_error(std::string("copy of ") + table + ": " + q.error().message.toStdString());
  return q->numRowsAffected();
}

inline QString boundText() { return QStringLiteral("CAST(? AS TEXT)"); }

// The draw of game on day from, its period row and its bets, written again on day to.
// Gives the bet rows copied.
inline int copyDrawDay(db::Database& db, const QString& game, const QDate& from, const QDate& to) {
  const QString period = DrawPeriod(to), date = RocDate(to);
  const QVariantList source{game, DrawPeriod(from)};
  const QString ofDraw = QStringLiteral("c.\"種類\" = ? AND c.\"期別\" = ?");
  const std::vector<Replaced> drawDay{
      {"期別", boundText(), {period}}, {"開獎日期", boundText(), {date}}, {"星期", boundText(), {WeekdayText(to)}}};
  copyRows(db, "開獎號碼", drawDay, ofDraw, source);
  copyRows(db, "應收應付", drawDay, ofDraw, source);
  // A serial's first six characters are its entry day.
  return copyRows(db, "下注資料",
                  {{"編號", boundText() + QStringLiteral(" || SUBSTR(c.\"編號\", 7)"), {serialDayText(to)}},
                   {"時間", boundText(), {date}},
                   {"期別", boundText(), {period}}},
                  ofDraw, source);
}

// The ledger rows of the carried draw of game on day from, written again on day to. The
// chains' balances are left as copied.
inline void copyCarriedDraw(db::Database& db, const QString& game, const QDate& from, const QDate& to) {
  const QString date = RocDate(to);
  copyRows(
      db, "收付累計",
      {{"期別", boundText(), {DrawPeriod(to)}}, {"轉帳日期", boundText(), {date}}, {"開獎日期", boundText(), {date}}},
      QStringLiteral("c.\"彩券別\" = ? AND c.\"期別\" = ?"), {game, DrawPeriod(from)});
}

// The vouchers of day from and their ledger rows, written again on day to.
inline void copyVouchersDay(db::Database& db, const QDate& from, const QDate& to) {
  const QString date = RocDate(to);
  // A receipt number's first six characters are its day too.
  const QString number = boundText() + QStringLiteral(" || SUBSTR(c.\"收款單號\", 7)");
  copyRows(db, "收付記錄", {{"收款單號", number, {serialDayText(to)}}, {"收款日期", boundText(), {date}}},
           QStringLiteral("c.\"收款日期\" = ?"), {RocDate(from)});
  // Each voucher's row points at the new voucher of the same number.
  copyRows(db, "收付累計",
           {{"轉帳日期", boundText(), {date}},
            {"來源序號",
             QStringLiteral("(SELECT r.\"序號\" FROM \"收付記錄\" r WHERE r.\"收款單號\" = ") + boundText() +
                 QStringLiteral(" || SUBSTR((SELECT o.\"收款單號\" FROM \"收付記錄\" o WHERE o.\"序號\" = "
                                "c.\"來源序號\"), 7))"),
             {serialDayText(to)}}},
           QStringLiteral("c.\"彩券別\" IN ('收款', '付款') AND c.\"轉帳日期\" = ?"), {RocDate(from)});
}

// Removes the draw of game on day (its draw row, period row and bets), once copied elsewhere.
inline void dropDrawDay(db::Database& db, const QString& game, const QDate& day) {
  for (const char* table : {"下注資料", "應收應付", "開獎號碼"})
    if (auto s = db::execute(db,
                             QStringLiteral("DELETE FROM %1 WHERE \"種類\" = ? AND \"期別\" = ?")
                                 .arg(db::Dialect::quote(QString::fromUtf8(table))),
                             {game, DrawPeriod(day)});
        !s)
      throw std::runtime_error(s.error().message.toStdString());
}

}  // namespace tovak::bench
