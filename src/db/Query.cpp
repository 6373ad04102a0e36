#include "db/Query.h"

#include <QSqlError>

#include "db/Prepared.h"

namespace tovak::db {

QString errorText(const QSqlError& e) {
  const QString code = e.nativeErrorCode();
  bool numeric = false;
  const int sqlite = code.toInt(&numeric) & 0xff;
  // SQLite: SQLITE_BUSY, SQLITE_LOCKED (extended codes keep them in the low byte). Server:
  // a deadlock, a refused lock or a serialization failure between two stations.
  const bool busy = numeric ? (sqlite == 5 || sqlite == 6)
                            : (code == QLatin1String("40P01") || code == QLatin1String("55P03") ||
                               code == QLatin1String("40001"));
  return busy ? StationBusy : e.text();
}

namespace {
// SQLite's begin that takes the write lock at once, waiting out the busy timeout. It and the
// commit stay prepared: posting begins and commits once a bet.
bool beginWriting(Database& db, QString& failure) {
  const Status begun = executePrepared(db, QStringLiteral("BEGIN IMMEDIATE"), {});
  if (!begun) failure = begun.error().message;
  return begun.ok();
}
}  // namespace

Result<QSqlQuery> exec(Database& db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db.handle());
  if (values.isEmpty()) {
    // PostgreSQL cannot prepare DDL; statements without values run as they are.
    if (!q.exec(sql)) return Error{errorText(q.lastError())};
    return q;
  }
  if (!q.prepare(sql)) return Error{errorText(q.lastError())};
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) return Error{errorText(q.lastError())};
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

Transaction::Transaction(Database& db) : db_(db) {
  if (db_.isEmbedded()) {
    started_ = beginWriting(db_, failure_);
  } else {
    started_ = db_.handle().transaction();
    if (!started_) failure_ = errorText(db_.handle().lastError());
  }
}

Transaction::Transaction(Database& db, const QStringList& statements) : db_(db) {
  if (db_.isEmbedded()) {
    if (!beginWriting(db_, failure_)) return;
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
    if (!started_) failure_ = errorText(q.lastError());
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
  const QString why = failure_.isEmpty() ? errorText(db_.handle().lastError()) : failure_;
  if (why == StationBusy) return Error{why};
  return Error{QStringLiteral("無法開始交易: %1").arg(why)};
}

Error Transaction::startRefusal(const QString& message) const {
  if (const Status s = startStatus(); !s && s.error().message == StationBusy) return s.error();
  return Error{message};
}

Status Transaction::commit() {
  if (!started_) return startStatus();
  done_ = true;
  if (db_.isEmbedded()) {
    const Status committed = executePrepared(db_, QStringLiteral("COMMIT"), {});
    if (!committed) db_.handle().rollback();
    return committed;
  }
  if (!db_.handle().commit()) {
    const QString reason = errorText(db_.handle().lastError());
    db_.handle().rollback();
    return Error{reason};
  }
  return {};
}

}  // namespace tovak::db
