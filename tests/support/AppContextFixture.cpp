/*
 * Builds an application context over two test databases and gives tests short helpers to store a
 * draw or a bet and read values back. The connections move into ctx for the fixture's life and
 * return at its end. A database error in a helper becomes an exception, so a failed query cannot
 * pass for a result.
 */
#include "support/AppContextFixture.h"

#include <stdexcept>

#include "db/Query.h"

namespace tovak::test {

MaintContext::MaintContext(db::Profile profile) : mainDb(makeTestDb(profile)), stationDb(makeStationDb()) {
  ctx.main = std::move(mainDb->db);
  ctx.station = std::move(stationDb->db);
  ctx.MainConnectionString = profile == db::Profile::Embedded ? QStringLiteral("/data/TOVAK.db")
                                                              : QStringLiteral("postgresql://tovak@dbhost:5432/tovak");
}

// TestDb drops its server schema only while it holds a connection; closed from ctx instead, it
// would leave the schema on the server.
MaintContext::~MaintContext() {
  mainDb->db = std::move(ctx.main);
  stationDb->db = std::move(ctx.station);
}

static void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}

void insertDraw(db::Database& db, const QString& game, const QString& period, const QString& date) {
  must(db::execute(db,
                   QStringLiteral("INSERT INTO \"開獎號碼\" (\"期別\", \"開獎日期\", \"種類\") "
                                  "VALUES (?, ?, ?)"),
                   {period, date, game}));
}

void insertBet(db::Database& db, const QString& game, const QString& period, const QString& date,
               const QString& serial) {
  must(db::execute(db,
                   QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", "
                                  "\"下注金額\") VALUES (?, ?, ?, ?, 100)"),
                   {serial, date, period, game}));
}

// A null or non-numeric value counts as 0.
qint64 countRows(db::Database& db, const QString& sql, const QVariantList& values) {
  return value(db, sql, values).toLongLong();
}

QVariant value(db::Database& db, const QString& sql, const QVariantList& values) {
  auto v = db::scalar(db, sql, values);
  if (!v) throw std::runtime_error(v.error().message.toStdString());
  return *v;
}

}  // namespace tovak::test
