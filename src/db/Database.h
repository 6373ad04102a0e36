#pragma once
#include <QSqlDatabase>
#include <QString>

#include <memory>

#include "core/Result.h"

namespace tovak::db {

enum class Profile { Embedded, Server };

class Dialect;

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
  static Result<std::unique_ptr<Database>> openPostgres(const QString& url,
                                                        const QString& password);

  QSqlDatabase& handle() { return db_; }
  Profile profile() const { return profile_; }
  bool isEmbedded() const { return profile_ == Profile::Embedded; }
  const Dialect& dialect() const;
  // The file path or server address, never a password.
  const QString& location() const { return location_; }

 private:
  Database(QSqlDatabase db, Profile profile, QString location);
  QSqlDatabase db_;
  Profile profile_;
  QString location_;
};

// A connection setting of the server profile.
bool isServerConnection(const QString& connection);

// The connection text as it may be shown: "postgresql://clerk:pw@host/db" gives
// "postgresql://host/db". Every message that names a connection shows it this way.
QString withoutUserInfo(const QString& connection);
// A password written into the connection text (user:password@, or a password= item).
bool connectionHasPassword(const QString& connection);
inline const QString PasswordInConnection = QStringLiteral(
    "連線設定不可含密碼。密碼請寫在設定 MainDatabasePassword,或寫在 PostgreSQL 的密碼檔 (~/.pgpass)");

}  // namespace tovak::db
