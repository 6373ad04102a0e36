#include "db/Query.h"

#include <QSqlError>

#include "db/Prepared.h"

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

Transaction::Transaction(Database& db, const QString& firstStatement) : db_(db) {
  if (db_.isEmbedded()) {
    if (!db_.handle().transaction()) return;
    auto s = executePrepared(db_, firstStatement, {});
    started_ = s.ok();
    if (!started_) failure_ = s.error().message;
  } else {
    // The server answers each statement of the text in turn; the second answer is the
    // first statement's.
    QSqlQuery q(db_.handle());
    started_ = q.exec(QStringLiteral("BEGIN; ") + firstStatement) && q.nextResult();
    if (!started_) failure_ = q.lastError().text();
  }
  if (!started_) db_.handle().rollback();
}

Transaction::~Transaction() {
  if (started_ && !done_) db_.handle().rollback();
}

Status Transaction::startStatus() const {
  if (started_) return {};
  return Error{QStringLiteral("無法開始交易: %1").arg(failure_.isEmpty() ? db_.handle().lastError().text() : failure_)};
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
