#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "app/AppContext.h"
#include "core/Result.h"

namespace tovak::app {

// --data-dir DIR, else $TOVAK_DATA_DIR, else ~/.local/share/tovak.
QString resolveDataDir(const QStringList& arguments);

// The server's bounds the settings give.
db::ServerBounds serverBounds(const Settings& settings);

// Opens the main database a connection setting names (empty: TOVAK.db in the data folder,
// created when new; "postgresql://...": the server; else an existing SQLite file) and gives
// it the full schema.
Result<std::unique_ptr<db::Database>> openMainDatabase(const QString& connection, const QString& dataDir,
                                                       const Settings& settings);

// Loads the settings, opens (creating when new) the main and station databases with their
// full schema. A database that cannot be opened is an error naming the file or server.
// tryingServer, when given, is called before the program waits for a server to answer.
Result<std::unique_ptr<AppContext>> openApplication(
    const QString& dataDir, const std::function<void(const QString& server)>& tryingServer = {});

}  // namespace tovak::app
