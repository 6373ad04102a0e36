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

Transaction::Transaction(Database& db, const QStringList& statements) : db_(db) {
  if (db_.isEmbedded()) {
    if (!db_.handle().transaction()) return;
    started_ = true;
    for (const QString& sql : statements) {
      auto rows = runPrepared(db_, sql, {});
      if (!rows) {
        started_ = false;
        failure_ = rows.error().message;
        break;
      }
      lastRows_ = std::move(*rows);
    }
  } else {
    QStringList calls{QStringLiteral("BEGIN")};
    for (const QString& sql : statements) {
      auto call = keptStatementCall(db_, sql);
      if (!call) {
        failure_ = call.error().message;
        return;
      }
      calls << *call;
    }
    // The server answers each statement of the text in turn, the begin first.
    QSqlQuery q(db_.handle());
    started_ = q.exec(calls.join(QStringLiteral("; ")));
    for (qsizetype i = 0; started_ && i < statements.size(); ++i) started_ = q.nextResult();
    if (!started_) failure_ = q.lastError().text();
    while (started_ && q.next()) lastRows_.push_back(q.record());
  }
  if (!started_) {
    lastRows_.clear();
    db_.handle().rollback();
  }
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
