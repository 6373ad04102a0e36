#pragma once
#include <functional>
#include <memory>
#include <thread>

#include <QString>

#include "core/Result.h"
#include "db/Database.h"
#include "support/TestDb.h"

namespace tovak::test {

// Another connection to a test database, as a second station has (same file, or same server
// schema). Qt ties a connection to the thread that opens it: open it where it is used.
Result<std::unique_ptr<db::Database>> openAnotherConnection(const TestDb& t);

// The other station ends the program's server process, as a stop or restart of the server
// ends it, and waits until the close has reached the program's connection.
void endServerProcess(db::Database& program, db::Database& other);

// Another station's transaction on a server connection of its own: it takes its lock (sql) now
// and ends after holdMs, whatever the program does meanwhile; 300 ms into the hold,
// `meanwhile` runs on the holder's thread (the operator's hands, the server's administrator).
class HeldLock {
 public:
  HeldLock(const QString& schema, const QString& sql, int holdMs, std::function<void()> meanwhile = {});
  ~HeldLock();
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  void* conn_ = nullptr;  // libpq's connection
  std::thread thread_;
};

}  // namespace tovak::test
