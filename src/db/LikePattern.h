#pragma once
#include <QString>

namespace tovak::db {

// `LIKE ?` pattern that finds text anywhere, "%", "_" and "\" taken literally; the query
// adds LikeEscape after the placeholder.
QString containsPattern(const QString& text);
inline const QString LikeEscape = QStringLiteral(" ESCAPE '\\'");

}  // namespace tovak::db
