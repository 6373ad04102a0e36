#pragma once
#include <QString>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::app {

inline const QString StationCodeInvalid = QStringLiteral("電腦編號為1-9!A-Z");

// The station character of the first row of 電腦編號 in the station database; empty when
// the value or the row is missing.
Result<QString> loadStationCode(db::Database& station);

// Checks the character (one of 1-9, A-Z) and writes it into the first row, adding the row
// when the table has none.
Status storeStationCode(db::Database& station, const QString& code);

}  // namespace tovak::app
