#include "db/Prepared.h"
#include "db/Query.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tovak::db {
namespace {

// A kept statement and its columns as the driver described them on its first run with rows.
struct Kept {
  std::unique_ptr<QSqlQuery> query;
  std::optional<QSqlRecord> shape;
};
using Statements = std::unordered_map<QString, Kept>;

// The kept statements of one connection: those run through Qt, and those prepared under a
// name of ours for statements sent several at once.
struct ConnectionStatements {
  Statements run;
  std::unordered_map<QString, QString> named;  // sql -> name
};

// The kept statements of every open connection. A connection is used by one thread at a time;
// the lock guards only the table of connections.
struct Connections {
  std::mutex lock;
  std::unordered_map<const Database*, ConnectionStatements> byConnection;
};
Connections& kept() {
  static Connections k;
  return k;
}

ConnectionStatements& statementsOf(const Database& db) {
  Connections& k = kept();
  const std::lock_guard<std::mutex> hold(k.lock);
  return k.byConnection[&db];
}

Result<Kept*> prepared(Database& db, const QString& sql) {
  Statements& statements = statementsOf(db).run;
  if (auto found = statements.find(sql); found != statements.end()) return &found->second;
  auto q = std::make_unique<QSqlQuery>(db.handle());
  q->setForwardOnly(true);
  if (!q->prepare(sql)) return Error{errorText(q->lastError())};
  return &statements.emplace(sql, Kept{std::move(q), std::nullopt}).first->second;
}

}  // namespace

Result<std::vector<QSqlRecord>> runPrepared(Database& db, const QString& sql, const QVariantList& values,
                                            int maxRows) {
  auto p = prepared(db, sql);
  if (!p) return p.error();
  QSqlQuery& q = *(*p)->query;
  for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
  if (!q.exec()) {
    const QString reason = errorText(q.lastError());
    q.finish();
    return Error{reason};
  }
  std::vector<QSqlRecord> rows;
  // The driver describes the columns afresh on every record(); the statement's columns stay
  // the same from run to run.
  std::optional<QSqlRecord>& shape = (*p)->shape;
  while ((maxRows < 0 || static_cast<int>(rows.size()) < maxRows) && q.next()) {
    if (!shape) shape = q.record();
    QSqlRecord& r = rows.emplace_back(*shape);
    for (int i = 0; i < r.count(); ++i) r.setValue(i, q.value(i));
  }
  q.finish();
  return rows;
}

Status executePrepared(Database& db, const QString& sql, const QVariantList& values) {
  return runPrepared(db, sql, values, 0).status();
}

Result<QVariant> scalarPrepared(Database& db, const QString& sql, const QVariantList& values) {
  auto rows = runPrepared(db, sql, values, 1);
  if (!rows) return rows.error();
  if (rows->empty()) return QVariant();
  return rows->front().value(0);
}

Result<QString> keptStatementCall(Database& db, const QString& sql) {
  if (db.isEmbedded()) return sql;
  auto& named = statementsOf(db).named;
  if (auto found = named.find(sql); found != named.end()) return QStringLiteral("EXECUTE ") + found->second;
  const QString name = QStringLiteral("tovak_kept_%1").arg(named.size() + 1);
  QSqlQuery q(db.handle());
  if (!q.exec(QStringLiteral("PREPARE %1 AS %2").arg(name, sql))) return Error{q.lastError().text()};
  named.emplace(sql, name);
  return QStringLiteral("EXECUTE ") + name;
}

void releasePrepared(const Database& db) {
  ConnectionStatements gone;
  {
    Connections& k = kept();
    const std::lock_guard<std::mutex> hold(k.lock);
    auto found = k.byConnection.find(&db);
    if (found == k.byConnection.end()) return;
    gone = std::move(found->second);
    k.byConnection.erase(found);
  }
}

}  // namespace tovak::db
