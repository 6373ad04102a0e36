#pragma once
#include <memory>

#include "core/Result.h"
#include "db/Database.h"
#include "support/TestDb.h"

namespace tovak::test {

// Another connection to a test database, as a second station has (same file, or same server
// schema). Qt ties a connection to the thread that opens it: open it where it is used.
Result<std::unique_ptr<db::Database>> openAnotherConnection(const TestDb& t);

}  // namespace tovak::test
