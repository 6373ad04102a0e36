#include "db/Query.h"

#include <QSqlError>

namespace tovak::db {

Result<QSqlQuery> exec(Database& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db.handle());
  if (values.isEmpty()) {
    // PostgreSQL cannot prepare DDL; statements without values run as they are.
    if (!q.exec(sql)) return Error{q.lastError().text()};
    return q;
  }
  if (!q.prepare(sql)) return Error{q.lastError().text()};
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) return Error{q.lastError().text()};
  return q;
}

Status execute(Database& db, const QString& sql, const QVariantList& values) {
  return exec(db, sql, values).status();
}

Result<QVariant> scalar(Database& db, const QString& sql, const QVariantList& values) {
  auto q = exec(db, sql, values);
  if (!q) return q.error();
  if (!q->next()) return QVariant();
  return q->value(0);
}

Transaction::Transaction(Database& db) : db_(db) { started_ = db_.handle().transaction(); }

Transaction::~Transaction() {
  if (started_ && !done_) db_.handle().rollback();
}

Status Transaction::startStatus() const {
  if (started_) return {};
  return Error{QStringLiteral("無法開始交易: %1").arg(db_.handle().lastError().text())};
}

Status Transaction::commit() {
  if (!started_) return Error{db_.handle().lastError().text()};
  done_ = true;
  if (!db_.handle().commit()) {
    const QString reason = db_.handle().lastError().text();
    db_.handle().rollback();
    return Error{reason};
  }
  return {};
}

}  // namespace tovak::db
