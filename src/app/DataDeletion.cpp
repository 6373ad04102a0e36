#include "app/DataDeletion.h"

#include <QDate>
#include <QHash>

#include <algorithm>

#include "core/RocDate.h"
#include "db/Query.h"

namespace tovak::app {
namespace {

constexpr int DeleteChunk = 500;

// Deletes the rows of table whose 序號 is listed, a bounded number of values per statement.
Status deleteBySerial(db::Database& db, const QString& table, const QVariantList& serials) {
  for (qsizetype from = 0; from < serials.size(); from += DeleteChunk) {
    const QVariantList chunk = serials.mid(from, DeleteChunk);
    QStringList marks;
    marks.reserve(chunk.size());
    for (qsizetype i = 0; i < chunk.size(); ++i) marks << QStringLiteral("?");
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE \"序號\" IN (%2)").arg(table, marks.join(QLatin1Char(',')));
    if (auto s = db::execute(db, sql, chunk); !s) return s;
  }
  return {};
}

Result<DeletionCounts> deleteUpToDate(db::Database& db, GameKind game, const QDate& cutoff) {
  const QString g = gameName(game);
  DeletionCounts counts;

  // Draw dates by period, also used for bets whose own date cannot be read.
  QHash<QString, QDate> drawDates;
  QVariantList draws;
  {
    auto q = db::exec(db,
                      QStringLiteral("SELECT \"序號\", \"期別\", \"開獎日期\" FROM \"開獎號碼\" "
                                     "WHERE \"種類\" = ?"),
                      {g});
    if (!q) return q.error();
    while (q->next()) {
      const auto date = fromRocDate(q->value(2).toString());
      if (!date) continue;  // an undated draw is kept: it cannot be shown to be older
      drawDates.insert(q->value(1).toString().trimmed(), *date);
      if (*date <= cutoff) draws << q->value(0);
    }
  }
  // The game's bets by draw and day: a day's bets go together, by its date, or by their
  // draw's date where the day cannot be read.
  QVariantList days;
  std::vector<std::pair<QVariant, QVariant>> undated;  // 期別, 時間 (maybe NULL)
  {
    // The distinct 期別 and 時間 of a game's bets, each found by one seek down the game's index
    // from the one before: a DISTINCT would read every bet of the game.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE p(v) AS ("
        "SELECT MIN(\"期別\") FROM \"下注資料\" WHERE \"種類\" = ? "
        "UNION ALL SELECT (SELECT MIN(\"期別\") FROM \"下注資料\" WHERE \"種類\" = ? AND \"期別\" > p.v) "
        "FROM p WHERE p.v IS NOT NULL), "
        "d(v, t) AS ("
        "SELECT v, (SELECT MIN(\"時間\") FROM \"下注資料\" WHERE \"種類\" = ? AND \"期別\" = p.v) "
        "FROM p WHERE v IS NOT NULL "
        "UNION ALL SELECT v, (SELECT MIN(\"時間\") FROM \"下注資料\" WHERE \"種類\" = ? AND \"期別\" = d.v "
        "AND \"時間\" > d.t) FROM d WHERE t IS NOT NULL) "
        "SELECT v, t FROM d WHERE t IS NOT NULL "
        "UNION ALL SELECT v, NULL FROM p WHERE v IS NOT NULL AND EXISTS (SELECT 1 FROM \"下注資料\" "
        "WHERE \"種類\" = ? AND \"期別\" = p.v AND \"時間\" IS NULL) "
        "UNION ALL SELECT DISTINCT \"期別\", \"時間\" FROM \"下注資料\" WHERE \"種類\" = ? AND \"期別\" IS NULL");
    auto q = db::exec(db, sql, QVariantList(6, g));
    if (!q) return q.error();
    while (q->next()) {
      const QVariant period = q->value(0), day = q->value(1);
      if (const auto date = fromRocDate(day.toString())) {
        if (*date <= cutoff && !days.contains(day)) days << day;
        continue;
      }
      const auto it = drawDates.constFind(period.toString().trimmed());
      if (it != drawDates.constEnd() && *it <= cutoff) undated.emplace_back(period, day);
    }
  }
  const auto deleted = [&](const QString& sql, const QVariantList& values) -> Result<int> {
    auto q = db::exec(db, sql, values);
    if (!q) return q.error();
    return q->numRowsAffected();
  };
  // On the server a day at a time: to its planner a list of days is a share of the table
  // worth reading whole, and each game's deletion would read all of it again.
  if (!db.isEmbedded()) {
    for (const QVariant& day : days) {
      auto n = deleted(QStringLiteral("DELETE FROM \"下注資料\" WHERE \"時間\" = ? AND \"種類\" = ?"), {day, g});
      if (!n) return n.error();
      counts.bets += *n;
    }
  } else {
    for (qsizetype from = 0; from < days.size(); from += DeleteChunk) {
      const QVariantList chunk = days.mid(from, DeleteChunk);
      QStringList marks;
      for (qsizetype i = 0; i < chunk.size(); ++i) marks << QStringLiteral("?");
      // The days find the rows by the index that leads with the day; the game is only checked
      // ("|| ''" keeps SQLite from reading every bet of the game through the game's index).
      auto n = deleted(QStringLiteral("DELETE FROM \"下注資料\" WHERE \"時間\" IN (%1) AND \"種類\" || '' = ?")
                           .arg(marks.join(QLatin1Char(','))),
                       chunk + QVariantList{g});
      if (!n) return n.error();
      counts.bets += *n;
    }
  }
  for (const auto& [period, day] : undated) {
    auto n =
        day.isNull()
            ? deleted(
                  QStringLiteral("DELETE FROM \"下注資料\" WHERE \"種類\" = ? AND \"期別\" = ? AND \"時間\" IS NULL"),
                  {g, period})
            : deleted(QStringLiteral("DELETE FROM \"下注資料\" WHERE \"種類\" = ? AND \"期別\" = ? AND \"時間\" = ?"),
                      {g, period, day});
    if (!n) return n.error();
    counts.bets += *n;
  }
  if (auto s = deleteBySerial(db, QStringLiteral("\"開獎號碼\""), draws); !s) return s.error();
  counts.draws = static_cast<int>(draws.size());
  return counts;
}

}  // namespace

Result<QStringList> periodList(db::Database& db, GameKind game) {
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"期別\", \"開獎日期\" FROM \"開獎號碼\" "
                                   "WHERE \"種類\" = ? ORDER BY \"期別\" DESC"),
                    {gameName(game)});
  if (!q) return q.error();
  struct Draw {
    QString period;
    QDate date;  // invalid when unreadable
  };
  std::vector<Draw> draws;
  while (q->next())
    draws.push_back({q->value(0).toString().trimmed(), fromRocDate(q->value(1).toString()).value_or(QDate())});
  // Newest draw first by its date: period texts of ROC years before and after 100 do not sort.
  std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
    if (a.date.isValid() != b.date.isValid()) return a.date.isValid();
    return a.date > b.date;
  });
  QStringList out;
  for (const Draw& d : draws) out << d.period;
  return out;
}

Result<std::vector<PeriodTally>> betTally(db::Database& db, GameKind game) {
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"期別\", \"時間\", COUNT(*) AS \"單量\" FROM \"下注資料\" "
                                   "WHERE \"種類\" = ? GROUP BY \"期別\", \"時間\" "
                                   "ORDER BY \"期別\" DESC"),
                    {gameName(game)});
  if (!q) return q.error();
  std::vector<PeriodTally> out;
  while (q->next()) out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toLongLong()});
  return out;
}

Result<std::optional<DeletionCounts>> deleteData(db::Database& db, const DeletionInput& input, const Ask& ask,
                                                 const std::function<void()>& working) {
  const QString g = gameName(input.game);
  std::optional<QDate> cutoff;
  if (input.mode == DeletionMode::Period) {
    const QString period = input.period.trimmed();
    const QString noMatch = QStringLiteral("%1沒有期數 %2 的開獎資料,未刪除任何資料").arg(g, period);
    if (period.isEmpty()) return Error{QStringLiteral("請選擇期數"), QStringLiteral("訊息")};
    auto date = db::scalar(db,
                           QStringLiteral("SELECT \"開獎日期\" FROM \"開獎號碼\" "
                                          "WHERE \"種類\" = ? AND \"期別\" = ?"),
                           {g, period});
    if (!date) return date.error();
    if (!date->isValid()) return Error{noMatch, QStringLiteral("訊息")};
    cutoff = fromRocDate(date->toString());
    if (!cutoff)
      return Error{QStringLiteral("期數 %1 的開獎日期「%2」無法辨認,未刪除任何資料").arg(period, date->toString()),
                   QStringLiteral("訊息")};
  }

  if (!ask(DeleteConfirm1, DeleteConfirmCaption)) return std::optional<DeletionCounts>();
  if (!ask(DeleteConfirm2, DeleteConfirmCaption)) return std::optional<DeletionCounts>();
  if (working) working();

  // Deleting a book's old draws may take longer than a short command's statement.
  const db::LongJob job(db);
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未刪除任何資料"));
  DeletionCounts counts;
  if (input.mode == DeletionMode::Period) {
    auto done = deleteUpToDate(db, input.game, *cutoff);
    if (!done) return done.error();
    counts = *done;
  } else {
    auto n = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"種類\" = ?"), {g});
    if (!n) return n.error();
    if (auto s = db::execute(db, QStringLiteral("DELETE FROM \"下注資料\" WHERE \"種類\" = ?"), {g}); !s)
      return s.error();
    counts.bets = n->toInt();
  }
  if (auto s = tx.commit(); !s) return s.error();
  return std::optional<DeletionCounts>(counts);
}

}  // namespace tovak::app
