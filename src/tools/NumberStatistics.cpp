/*
 * Reads, shows and resets the tallies kept in table ct of a separate statistics database.
 * openStatisticsDatabase gives the connection that fetchTallies and resetTallies work on, and
 * statisticsRows turns the fetched texts into list rows. A refused connection, query or commit
 * comes back to the caller as an Error.
 */
#include "tools/NumberStatistics.h"

#include <QUrl>

#include "db/Query.h"
#include "core/Numbers.h"

namespace tovak::tools {
namespace {
// ct lies outside the book; its tally column has this fixed name.
const QString SelectTallies = QStringLiteral("SELECT id, \"次數\" FROM ct ORDER BY id");
}  // namespace

Result<std::unique_ptr<db::Database>> openStatisticsDatabase(const Settings& settings) {
  const QString connection = settings.StatisticsConnection.trimmed();
  if (connection.isEmpty())
    return Error{QStringLiteral("未設定統計資料庫的連線 (StatisticsConnection)。"), QStringLiteral("訊息"),
                 Icon::Exclamation};
  if (!db::isServerConnection(connection)) return db::Database::openSqlite(connection, false);
  QUrl url(connection);
  QString password = settings.StatisticsDatabasePassword;
  // The password from the settings wins over one written in the address; either way it is handed
  // over apart from the address.
  if (password.isEmpty()) password = url.password();
  url.setPassword(QString());
  return db::Database::openPostgres(url.toString(QUrl::RemovePassword), password);
}

Result<QList<QString>> fetchTallies(db::Database& db) {
  auto q = db::exec(db, SelectTallies);
  if (!q) return q.error();
  QList<QString> out;
  while (q->next()) out.append(q->value(1).toString());
  return out;
}

// "7" gives "007"; a text longer than three characters stays whole.
QString shownTally(const QString& tally) { return tally.trimmed().rightJustified(3, QLatin1Char('0')); }

std::vector<ListRow> statisticsRows(const QList<QString>& tallies) {
  std::vector<ListRow> rows;
  qint64 ordinal = 0;
  for (const QString& t : tallies) {
    ListRow row;
    row.text = QString::number(++ordinal);
    row.setSub(1, shownTally(t), WholeNumber(boxValue(t)));
    rows.push_back(std::move(row));
  }
  return rows;
}

Result<std::optional<QList<QString>>> resetTallies(db::Database& db, const QString& typed, const QString& resetCode) {
  // No match is a success holding nullopt, so a caller can tell it from a database error.
  if (resetCode.isEmpty() || typed != resetCode) return std::optional<QList<QString>>();
  {
    db::Transaction tx(db);
    if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易。"));
    auto q = db::exec(db, SelectTallies);
    if (!q) return q.error();
    // The ids are all read before the first UPDATE, so no row changes while the select is still
    // being stepped through.
    QVariantList ids;
    while (q->next()) ids.append(q->value(0));
    for (const QVariant& id : ids)
      if (auto s = db::execute(db, QStringLiteral("UPDATE ct SET \"次數\" = ? WHERE id = ?"), {0, id}); !s)
        return s.error();
    if (auto s = tx.commit(); !s) return s.error();
  }
  // Read after the transaction's block has closed, so the list shows the table as it stands after
  // the commit.
  auto fetched = fetchTallies(db);
  if (!fetched) return fetched.error();
  return std::optional<QList<QString>>(fetched.value());
}

}  // namespace tovak::tools
