#pragma once
#include <QString>
#include <QStringList>

#include <optional>

#include "core/Settings.h"
#include "db/Database.h"

namespace tovak::app {

// The update archive that belongs to the connection: 6 in the embedded profile; in the server
// profile the number of the first entry of servers ("name=number", tested in order) whose
// name the connection setting contains (letter case matters); none when no entry matches.
std::optional<int> updateArchiveNumber(db::Profile profile, const QString& connection, const QStringList& servers);

// UpdateSiteAddress, "/" and "tovak<number>upd.rar"; none without an archive or a site.
std::optional<QString> updateArchiveAddress(db::Profile profile, const QString& connection, const Settings& settings);

// The release notes, one line each, in the order they are shown.
const QStringList& releaseNotes();

}  // namespace tovak::app
