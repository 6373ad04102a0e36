#pragma once
#include <QList>
#include <QString>

#include <memory>

#include "core/Result.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "tools/SimList.h"

namespace tovak::tools {

// The statistics database named by StatisticsConnection: a SQLite file or a server address.
// Unset or unreachable is an error that names the place, never the password.
Result<std::unique_ptr<db::Database>> openStatisticsDatabase(const Settings& settings);

// The tallies of ct in id order, as stored texts.
Result<QList<QString>> fetchTallies(db::Database& db);

// A tally shown in the list: trimmed, "0" in front up to three characters.
QString shownTally(const QString& tally);
// The list rows of a fetch: ordinal from 1, unpadded; the tally padded; image 1.
std::vector<ListRow> statisticsRows(const QList<QString>& tallies);

// Every tally of ct set to 0, in one transaction, when typed is exactly the reset code
// (an empty code never matches). Returns the new fetch, or nullopt when the code did not
// match and nothing was done.
Result<std::optional<QList<QString>>> resetTallies(db::Database& db, const QString& typed, const QString& resetCode);

}  // namespace tovak::tools
