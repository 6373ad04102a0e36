#pragma once
#include <memory>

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

}  // namespace tovak::test
