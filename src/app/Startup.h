#pragma once
#include <QString>
#include <QStringList>

#include <memory>

#include "app/AppContext.h"
#include "core/Result.h"

namespace tovak::app {

// --data-dir DIR, else $TOVAK_DATA_DIR, else ~/.local/share/tovak.
QString resolveDataDir(const QStringList& arguments);

// Loads the settings, opens (creating when new) the main and station databases with their
// full schema. A database that cannot be opened is an error naming the file or server.
Result<std::unique_ptr<AppContext>> openApplication(const QString& dataDir);

}  // namespace tovak::app
