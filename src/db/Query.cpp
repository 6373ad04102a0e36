#include "db/Query.h"

#include <QSqlError>

#include "db/Prepared.h"
#include "db/TypedText.h"

namespace tovak::db {

QString errorText(const QSqlError& e) {
  const QString code = e.nativeErrorCode();
  bool numeric = false;
  const int sqlite = code.toInt(&numeric) & 0xff;
  // SQLite: SQLITE_BUSY, SQLITE_LOCKED (extended codes keep them in the low byte). Server:
  // a deadlock, a refused lock or a serialization failure between two stations.
  const bool busy =
      numeric ? (sqlite == 5 || sqlite == 6)
              : (code == QLatin1String("40P01") || code == QLatin1String("55P03") || code == QLatin1String("40001"));
  if (busy) return StationBusy;
  // The statement bound of a short command ran out: the server cancelled it.
  if (code == QLatin1String("57014")) return StatementTooLong;
  return e.text();
}

Error databaseError(const QString& text) {
  Error e{text};
  if (text == StationBusy || text == StatementTooLong) e.icon = Icon::Stop;
  return e;
}

Error queryError(Database& db, const QSqlQuery& q) {
  return db.failed(databaseError(errorText(q.lastError())), q.lastError().nativeErrorCode());
}

namespace {
// SQLite's begin that takes the write lock at once, waiting out the busy timeout. It and the
// commit stay prepared: posting begins and commits once a bet. The transaction's start has
// just checked the connection.
bool beginWriting(Database& db, QString& failure) {
  const Status begun = executePreparedWhenReady(db, QStringLiteral("BEGIN IMMEDIATE"), {});
  if (!begun) failure = begun.error().message;
  return begun.ok();
}
}  // namespace

namespace {
Result<QSqlQuery> run(Database& db, const QString& sql, const QVariantList& values, bool forwardOnly) {
  if (Status s = checkBoundTexts(values); !s) return s.error();
  if (Status s = db.ready(); !s) return s.error();
  const AnswerWait wait(db);
  QSqlQuery q(db.handle());
  q.setForwardOnly(forwardOnly);
  auto failure = [&] { return queryError(db, q); };
  if (values.isEmpty()) {
    // PostgreSQL cannot prepare DDL; statements without values run as they are.
    if (!q.exec(sql)) return failure();
    return q;
  }
  if (!q.prepare(sql)) return failure();
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) return failure();
  return q;
}
}  // namespace

Result<QSqlQuery> exec(Database& db, const QString& sql, const QVariantList& values) {
  return run(db, sql, values, false);
}

Result<QSqlQuery> execForwardOnly(Database& db, const QString& sql, const QVariantList& values) {
  return run(db, sql, values, true);
}

Status execute(Database& db, const QString& sql, const QVariantList& values) { return exec(db, sql, values).status(); }

Result<QVariant> scalar(Database& db, const QString& sql, const QVariantList& values) {
  auto q = exec(db, sql, values);
  if (!q) return q.error();
  if (!q->next()) return QVariant();
  return q->value(0);
}

Transaction::Transaction(Database& db) : db_(db) {
  if (!begin()) return;
  const AnswerWait wait(db_);
  if (db_.isEmbedded()) {
    started_ = beginWriting(db_, failure_);
  } else {
    started_ = db_.handle().transaction();
    if (!started_) {
      failure_ = errorText(db_.handle().lastError());
      failureCode_ = db_.handle().lastError().nativeErrorCode();
    }
  }
  settle();
}

Transaction::Transaction(Database& db, const QStringList& statements) : db_(db) {
  if (!begin()) return;
  const AnswerWait wait(db_);
  if (db_.isEmbedded()) {
    started_ = beginWriting(db_, failure_);
    for (qsizetype i = 0; started_ && i < statements.size(); ++i) {
      auto rows = runPrepared(db_, statements[i], {});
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
        settle();
        return;
      }
      calls << *call;
    }
    // The server answers each statement of the text in turn, the begin first.
    QSqlQuery q(db_.handle());
    started_ = q.exec(calls.join(QStringLiteral("; ")));
    for (qsizetype i = 0; started_ && i < statements.size(); ++i) started_ = q.nextResult();
    if (!started_) {
      failure_ = errorText(q.lastError());
      failureCode_ = q.lastError().nativeErrorCode();
    }
    while (started_ && q.next()) lastRows_.push_back(q.record());
  }
  if (!started_) {
    lastRows_.clear();
    db_.handle().rollback();
  }
  settle();
}

bool Transaction::begin() {
  // A connection lost since the last command is opened again before the begin, never after.
  if (Status s = db_.ready(); !s) {
    lost_ = s.error();
    return false;
  }
  ++db_.transactions_;
  counted_ = true;
  return true;
}

void Transaction::settle() {
  if (!started_ && !lost_) {
    if (Error e = db_.failed(databaseError(failure_), failureCode_); e.connectionLost) lost_ = e;
  }
  if (!started_) release();
}

void Transaction::release() {
  if (counted_) --db_.transactions_;
  counted_ = false;
}

Transaction::~Transaction() {
  if (started_ && !done_) {
    const AnswerWait wait(db_);
    db_.handle().rollback();
  }
  release();
}

Status Transaction::startStatus() const {
  if (started_) return {};
  if (lost_) return *lost_;
  const QString why = failure_.isEmpty() ? errorText(db_.handle().lastError()) : failure_;
  if (why == StationBusy) return databaseError(why);
  return Error{QStringLiteral("無法開始交易: %1").arg(why)};
}

Error Transaction::startRefusal(const QString& message) const {
  if (const Status s = startStatus(); !s && (s.error().message == StationBusy || s.error().connectionLost))
    return s.error();
  return Error{message};
}

Status Transaction::commit() {
  if (!started_) return startStatus();
  done_ = true;
  Status committed = finish();
  release();
  return committed;
}

Status Transaction::finish() {
  const AnswerWait wait(db_);
  if (db_.isEmbedded()) {
    Status committed = executePrepared(db_, QStringLiteral("COMMIT"), {});
    if (!committed) db_.handle().rollback();
    return committed;
  }
  if (!db_.handle().commit()) {
    const QSqlError e = db_.handle().lastError();
    db_.handle().rollback();
    return db_.failed(databaseError(errorText(e)), e.nativeErrorCode());
  }
  return {};
}

}  // namespace tovak::db
