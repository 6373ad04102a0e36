/*
 * Runs one statement for many rows of bound values, with three ways behind one interface: SQLite's
 * own API, a Qt query, and a gatherer that sends server updates in batches. The caller binds the
 * places, calls run() per row and finish() at the end, after which changedRows() is complete.
 * Whichever way is chosen sits inside a Reported wrapper, so binds, runs and errors pass through
 * it. Text checks are kept per place and looked at in run(), before the row goes any further.
 */
#include "db/BulkStatement.h"

#include <QSqlError>
#include <QSqlQuery>

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "db/Dialect.h"
#include "db/SqliteHandle.h"
#include "db/TypedText.h"

namespace tovak::db {

// The value is bound even when its check fails; run() is what refuses it. Binding the place again
// replaces the check, so one refused row does not block the next.
void BulkStatement::bindText(int i, const QString& value) {
  // Places never bound as text get a default Status, which counts as success.
  if (static_cast<int>(textChecks_.size()) <= i) textChecks_.resize(static_cast<size_t>(i) + 1);
  textChecks_[static_cast<size_t>(i)] = checkBoundTexts({value});
  bindTextValue(i, value);
}

Status BulkStatement::run() {
  for (const Status& s : textChecks_)
    if (!s) return s;
  return runBound();
}

namespace {

class QtStatement final : public BulkStatement {
 public:
  explicit QtStatement(Database& db) : q_(db.handle()) {}
  bool prepare(const QString& sql) { return q_.prepare(sql); }
  QString error() const { return errorText(q_.lastError()); }

  void bindNumber(int i, const std::optional<double>& v) override {
    q_.bindValue(i, v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)));
  }
  void bindInteger(int i, qint64 v) override { q_.bindValue(i, v); }
  void bindTextValue(int i, const QString& v) override { q_.bindValue(i, v); }
  Status runBound() override {
    if (!q_.exec()) return databaseError(errorText(q_.lastError()));
    // Qt answers -1 when the count is not known, which must not lower the sum.
    changed_ += std::max(0, q_.numRowsAffected());
    return {};
  }
  qint64 changedRows() const override { return changed_; }

 private:
  QSqlQuery q_;
  qint64 changed_ = 0;
};

class SqliteStatement final : public BulkStatement {
 public:
  explicit SqliteStatement(sqlite3* db) : db_(db) {}
  ~SqliteStatement() override { sqlite3_finalize(s_); }
  bool prepare(const QString& sql) {
    return sqlite3_prepare16_v3(db_, sql.utf16(), static_cast<int>(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &s_,
                                nullptr) == SQLITE_OK;
  }
  QString error() const { return sqliteErrorText(db_, sqlite3_extended_errcode(db_)); }

  void bindNumber(int i, const std::optional<double>& v) override {
    // SQLite counts places from 1, the interface from 0.
    if (v)
      sqlite3_bind_double(s_, i + 1, *v);
    else
      sqlite3_bind_null(s_, i + 1);
  }
  void bindInteger(int i, qint64 v) override { sqlite3_bind_int64(s_, i + 1, v); }
  void bindTextValue(int i, const QString& v) override {
    // utf16() of a null text still gives a pointer, so without this test "" would be stored in
    // place of NULL. SQLITE_TRANSIENT makes SQLite copy the text, which may be gone by the time of
    // the step.
    if (v.isNull())
      sqlite3_bind_null(s_, i + 1);
    else
      sqlite3_bind_text16(s_, i + 1, v.utf16(), static_cast<int>(v.size() * 2), SQLITE_TRANSIENT);
  }
  Status runBound() override {
    const int rc = sqlite3_step(s_);
    // Reset keeps the bound values and must come before the next bind, after a failure too.
    sqlite3_reset(s_);
    if (rc != SQLITE_DONE) return databaseError(error());
    changed_ += sqlite3_changes(db_);
    return {};
  }
  qint64 changedRows() const override { return changed_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
  qint64 changed_ = 0;
};

// Rows gathered and sent on the server a batch at a time as one UPDATE ... FROM unnest(...),
// each column's values bound as one array: Qt's driver writes every bound value into the
// statement's text, and the server's reading of thousands of values costs more than the
// update itself.
class GatheredUpdate final : public BulkStatement {
 public:
  static constexpr int Batch = 1000;
  // There is one place more than the columns: the key is bound last, at index columns.size().
  GatheredUpdate(Database& db, const QString& table, const QStringList& columns, const QString& key,
                 const QString& keyType)
      : db_(db),
        table_(table),
        columns_(columns),
        key_(key),
        keyType_(keyType),
        row_(columns.size() + 1),
        types_(columns.size() + 1, QStringLiteral("TEXT")),
        arrays_(columns.size() + 1) {}

  void bindNumber(int i, const std::optional<double>& v) override {
    set(i, v ? numberElement(*v) : QString(), "DOUBLE PRECISION");
  }
  void bindInteger(int i, qint64 v) override { set(i, QString::number(v), "BIGINT"); }
  void bindTextValue(int i, const QString& v) override { set(i, v.isNull() ? QString() : textElement(v), "TEXT"); }
  // Rows 1.5 and NULL of one column leave the array text "{1.5,NULL"; finish() adds the closing
  // brace. An error returned here may concern any row of the batch, not just this one.
  Status runBound() override {
    for (size_t c = 0; c < row_.size(); ++c) {
      QString& a = arrays_[c];
      a += rows_ == 0 ? QLatin1Char('{') : QLatin1Char(',');
      a += row_[c].isNull() ? QStringLiteral("NULL") : row_[c];
    }
    if (++rows_ >= Batch) return finish();
    return {};
  }
  Status finish() override {
    if (rows_ == 0) return {};
    // Prepared at the first send because the casts need the types that binding has recorded; later
    // batches reuse it.
    if (!prepared_) {
      if (!q_.prepare(statement())) return databaseError(errorText(q_.lastError()));
      prepared_ = true;
    }
    for (size_t c = 0; c < arrays_.size(); ++c) {
      q_.bindValue(static_cast<int>(c), arrays_[c] + QLatin1Char('}'));
      arrays_[c].clear();
    }
    // Reset before the send: rows of a batch that fails to run are dropped, and the next run
    // starts a new one.
    rows_ = 0;
    if (!q_.exec()) return databaseError(errorText(q_.lastError()));
    changed_ += std::max(0, q_.numRowsAffected());
    return {};
  }
  qint64 changedRows() const override { return changed_; }

 private:
  // An element of an array's text: the number as it reads back, a text quoted.
  static QString numberElement(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // The fewest digits that read back as the same double, so 0.1 goes out as "0.1".
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
  }
  static QString textElement(const QString& v) {
    QString out(QLatin1Char('"'));
    for (QChar ch : v) {
      // The text a"b becomes "a\"b"; inside the quotes commas, braces and the word NULL are plain
      // text.
      if (ch == QLatin1Char('"') || ch == QLatin1Char('\\')) out += QLatin1Char('\\');
      out += ch;
    }
    return out + QLatin1Char('"');
  }
  void set(int i, const QString& element, const char* type) {
    row_[static_cast<size_t>(i)] = element;
    types_[static_cast<size_t>(i)] = QString::fromLatin1(type);
  }
  // Each place is bound the same way every row: its type is the one its values were bound as.
  QString statement() const {
    // With columns a and b the key is c2: SET a = v.c0, b = v.c1 FROM unnest(...) AS v(c0,c1,c2),
    // joined where the key equals v.c2.
    QStringList sets, names, arrays;
    for (int c = 0; c < columns_.size(); ++c)
      sets << QStringLiteral("%1 = v.c%2").arg(Dialect::quote(columns_[c])).arg(c);
    for (size_t c = 0; c < types_.size(); ++c) {
      names << QStringLiteral("c%1").arg(c);
      arrays << QStringLiteral("CAST(? AS %1[])").arg(types_[c]);
    }
    const QString keyValue = QStringLiteral("v.c%1").arg(columns_.size());
    return QStringLiteral("UPDATE %1 AS t SET %2 FROM unnest(%3) AS v(%4) WHERE t.%5 = %6")
        .arg(Dialect::quote(table_), sets.join(QStringLiteral(", ")), arrays.join(QLatin1Char(',')),
             names.join(QLatin1Char(',')), key_ == QLatin1String("ctid") ? key_ : Dialect::quote(key_),
             keyType_.isEmpty() ? keyValue : QStringLiteral("CAST(%1 AS %2)").arg(keyValue, keyType_));
  }

  Database& db_;
  QString table_;
  QStringList columns_;
  QString key_;
  QString keyType_;
  std::vector<QString> row_;     // the bound values as array elements; null for NULL
  std::vector<QString> types_;   // by place: the server type of the values bound there
  std::vector<QString> arrays_;  // by place: the gathered rows' elements, opened by "{"
  int rows_ = 0;
  // Built from db_, so it must stay declared after it.
  QSqlQuery q_{db_.handle()};
  bool prepared_ = false;
  qint64 changed_ = 0;
};

// A failure of the connection itself is told in words, as for every other statement.
class Reported final : public BulkStatement {
 public:
  Reported(Database& db, std::unique_ptr<BulkStatement> s) : db_(db), s_(std::move(s)) {}
  void bindNumber(int i, const std::optional<double>& v) override { s_->bindNumber(i, v); }
  void bindInteger(int i, qint64 v) override { s_->bindInteger(i, v); }
  // bindText and run are used since their protected counterparts cannot be reached through a base
  // pointer; the inner statement thus keeps its own text checks as well.
  void bindTextValue(int i, const QString& v) override { s_->bindText(i, v); }
  qint64 changedRows() const override { return s_->changedRows(); }
  Status runBound() override {
    const AnswerWait wait(db_);
    // failed() swaps the error for the lost-connection one when the connection proves gone.
    if (Status s = s_->run(); !s) return db_.failed(s.error());
    return {};
  }
  Status finish() override {
    if (Status s = s_->finish(); !s) return db_.failed(s.error());
    return {};
  }

 private:
  Database& db_;
  std::unique_ptr<BulkStatement> s_;
};

// Handle is the SQLite handle or the Database itself, whichever S is built from. The error text is
// read while the statement still exists.
template <typename S, typename Handle>
Result<std::unique_ptr<BulkStatement>> prepared(Database& db, Handle& h, const QString& sql) {
  auto s = std::make_unique<S>(h);
  if (!s->prepare(sql)) return db.failed(databaseError(s->error()));
  return std::unique_ptr<BulkStatement>(std::make_unique<Reported>(db, std::move(s)));
}

}  // namespace

Result<std::unique_ptr<BulkStatement>> BulkStatement::prepareUpdate(Database& db, const QString& table,
                                                                    const QStringList& columns, const QString& key,
                                                                    const QString& keyType) {
  if (sqliteHandle(db)) {
    QStringList sets;
    for (const QString& c : columns) sets << Dialect::quote(c) + QStringLiteral(" = ?");
    // The row's own identity is named as it stands.
    const QString k = key == QLatin1String("rowid") ? key : Dialect::quote(key);
    return prepare(
        db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(Dialect::quote(table), sets.join(QLatin1Char(',')), k));
  }
  // Nothing is prepared here, so a wrong table or column shows only at the first send, from run()
  // or finish().
  if (Status s = db.ready(); !s) return s.error();
  return std::unique_ptr<BulkStatement>(
      std::make_unique<Reported>(db, std::make_unique<GatheredUpdate>(db, table, columns, key, keyType)));
}

Result<std::unique_ptr<BulkStatement>> BulkStatement::prepare(Database& db, const QString& sql) {
  // ready() may reopen the connection, so the handle is fetched only afterwards.
  if (Status s = db.ready(); !s) return s.error();
  if (sqlite3* h = sqliteHandle(db)) return prepared<SqliteStatement>(db, h, sql);
  return prepared<QtStatement>(db, db, sql);
}

}  // namespace tovak::db
