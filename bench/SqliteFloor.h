#pragma once
// The storage floor of a job: the same statements written straight on SQLite's C API, on a
// file opened as the program opens it (write-ahead journal, synchronous NORMAL), with no
// layer between the values and the library.
#include <sqlite3.h>

#include <QFile>
#include <QString>

#include <stdexcept>
#include <string>

namespace tovak::bench {

class SqliteFile {
 public:
  explicit SqliteFile(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail("open");
    sqlite3_busy_timeout(db_, 5000);
    exec("PRAGMA foreign_keys = OFF");
    exec("PRAGMA journal_mode = WAL");
    exec("PRAGMA synchronous = NORMAL");
  }
  ~SqliteFile() { sqlite3_close_v2(db_); }
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  sqlite3* handle() const { return db_; }
  void exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
  }
  [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(what + ": " + sqlite3_errmsg(db_)); }

 private:
  sqlite3* db_ = nullptr;
};

// A statement prepared once and finalized when it goes.
class SqliteStatement {
 public:
  SqliteStatement(SqliteFile& db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v3(db.handle(), text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &s_,
                           nullptr) != SQLITE_OK)
      db.fail(text.toStdString());
  }
  ~SqliteStatement() { sqlite3_finalize(s_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  sqlite3_stmt* get() const { return s_; }
  void bindText(int i, const QString& s) {
    sqlite3_bind_text16(s_, i, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_STATIC);
  }
  // Runs a statement that returns no rows and makes it ready for the next values.
  void run() {
    if (sqlite3_step(s_) != SQLITE_DONE) db_.fail("step");
    sqlite3_reset(s_);
  }

 private:
  SqliteFile& db_;
  sqlite3_stmt* s_ = nullptr;
};

// A text column as a QString: what the program holds of it.
inline QString columnText(sqlite3_stmt* s, int i) {
  const void* p = sqlite3_column_text16(s, i);
  if (!p) return {};
  return QString(static_cast<const QChar*>(p), sqlite3_column_bytes16(s, i) / 2);
}

// A cell as the C API reads it, and binds it again.
struct Cell {
  int type = SQLITE_NULL;
  double number = 0;
  QString text;
};
inline Cell readCell(sqlite3_stmt* s, int i) {
  Cell c;
  c.type = sqlite3_column_type(s, i);
  if (c.type == SQLITE_TEXT)
    c.text = columnText(s, i);
  else if (c.type != SQLITE_NULL)
    c.number = sqlite3_column_double(s, i);
  return c;
}
inline void bindCell(SqliteStatement& st, int i, const Cell& c) {
  if (c.type == SQLITE_NULL)
    sqlite3_bind_null(st.get(), i);
  else if (c.type == SQLITE_TEXT)
    st.bindText(i, c.text);
  else if (c.type == SQLITE_INTEGER)
    sqlite3_bind_int64(st.get(), i, static_cast<sqlite3_int64>(c.number));
  else
    sqlite3_bind_double(st.get(), i, c.number);
}

// A fresh copy of a database file that has no journal beside it.
inline void copyDatabase(const QString& from, const QString& to) {
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(to + QLatin1String(suffix));
  if (!QFile::copy(from, to)) throw std::runtime_error("cannot copy the fixture");
}

}  // namespace tovak::bench
