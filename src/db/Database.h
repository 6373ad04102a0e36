#pragma once
#include <QSqlDatabase>
#include <QString>

#include <QStringList>

#include <memory>

#include "core/Result.h"

class QObject;
struct sqlite3;

namespace tovak::db {

enum class Profile { Embedded, Server };

class Dialect;
class SilenceWatch;

// How long a server connection waits before the command is told in words (milliseconds).
struct ServerBounds {
  int lockWaitMs = 5000;   // a lock another station holds (as SQLite's busy wait)
  int statementMs = 8000;  // one statement of a short command
  int silenceMs = 9000;    // no answer at all (server process stopped, network gone): cut off
  int longJobMs = 600000;  // one statement of a long job (LongJob), and its silence
};

// One open connection (main or station). Owns its Qt connection name.
class Database {
 public:
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // SQLite file; created when createIfMissing, else a missing file is an error.
  static Result<std::unique_ptr<Database>> openSqlite(const QString& path, bool createIfMissing,
                                                      int busyTimeoutMs = 5000);
  // "postgresql://user@host:port/dbname"; an empty password lets libpq use its password file.
  static Result<std::unique_ptr<Database>> openPostgres(const QString& url, const QString& password,
                                                        const ServerBounds& bounds = {});

  QSqlDatabase& handle() { return db_; }
  Profile profile() const { return profile_; }
  bool isEmbedded() const { return profile_ == Profile::Embedded; }
  const Dialect& dialect() const;
  // The SQLite connection under an embedded connection, asked of the driver once while it
  // stays open; null when there is none.
  sqlite3* sqlite();
  // The file path or server address, never a password.
  const QString& location() const { return location_; }

  // Called before each statement. A connection found lost is opened again, once a command
  // and never inside a transaction (what it wrote is gone with it; the rest must not be
  // written on its own); its kept statements are then prepared afresh. While it cannot be
  // reached: the words that say so.
  Status ready();
  // Called with the error of a failed statement: when the connection itself is gone (the
  // server or its process stopped, the data file's folder vanished) the connection is marked
  // lost and the error is the words that say so, without the driver's text.
  // serverCode: the server's code of the failure, where the caller has it.
  Error failed(Error error, const QString& serverCode = QString());
  bool lost() const { return lost_; }
  // The words shown for a lost connection: the server's address or the data file, never the
  // user-info part of the connection text.
  Error lostError() const;
  // A session setting (run now, and again whenever the connection is opened again).
  Status keepSessionSetting(const QString& sql);
  // The server's bounds, from now on and whenever the connection is opened again.
  Status setBounds(const ServerBounds& bounds);
  const ServerBounds& bounds() const { return bounds_; }

 private:
  friend class Transaction;
  friend class AnswerWait;
  friend class LongJob;
  Database(const QSqlDatabase& db, Profile profile, QString location);
  Status applyBounds();
  void classifyLoss();
  int socket();
  bool goneNow();
  void markLost();
  bool reopen();
  bool fileThere() const;
  QSqlDatabase db_;
  Profile profile_;
  QString location_;
  QByteArray file_;  // location_ as the file system names it: checked before every statement
  sqlite3* sqlite_ = nullptr;
  bool sqliteAsked_ = false;
  QStringList session_;
  bool lost_ = false;
  bool held_ = false;               // this command already met the loss: no new attempt before the next
  int transactions_ = 0;            // open db::Transaction guards
  std::unique_ptr<QObject> turns_;  // context of the wait for the next command
  ServerBounds bounds_;
  std::unique_ptr<SilenceWatch> watch_;  // server connections only
  int waits_ = 0;                        // nested AnswerWait guards
  qint64 waitStarted_ = 0;
  int longJobs_ = 0;
  enum class Loss { Unreachable, Ended, Silent };
  Loss loss_ = Loss::Unreachable;
};

// A data file that is damaged or no database at all, named in the program's words (the
// library's own detail means nothing to the operator).
Error damagedDataFile(const QString& path);

// Held while a statement waits for the database's answer. On the server a wait past the
// silence bound cuts the connection, so that the wait ends in words; a wait long enough for
// the operator to notice drops the input made meanwhile.
class AnswerWait {
 public:
  explicit AnswerWait(Database& db);
  ~AnswerWait();
  AnswerWait(const AnswerWait&) = delete;
  AnswerWait& operator=(const AnswerWait&) = delete;

 private:
  Database& db_;
};

// Held by a long job (the prize check, a carry, a deletion): its statements may run up to the
// long bound instead of a short command's. The job says on screen that it is working.
class LongJob {
 public:
  explicit LongJob(Database& db);
  ~LongJob();
  LongJob(const LongJob&) = delete;
  LongJob& operator=(const LongJob&) = delete;

 private:
  Database& db_;
};

// The words at start-up for a server that cannot be reached: the program ends after them.
Error unreachableAtStart(const QString& url);

// A connection setting of the server profile.
bool isServerConnection(const QString& connection);

// The connection text as it may be shown: "postgresql://clerk:pw@host/db" gives
// "postgresql://host/db". Every message that names a connection shows it this way.
QString withoutUserInfo(const QString& connection);
// A password written into the connection text (user:password@, or a password= item).
bool connectionHasPassword(const QString& connection);
inline const QString PasswordInConnection =
    QStringLiteral("連線設定不可含密碼。密碼請寫在設定 MainDatabasePassword,或寫在 PostgreSQL 的密碼檔 (~/.pgpass)");

}  // namespace tovak::db
