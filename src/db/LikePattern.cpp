/*
 * Escapes text for a substring LIKE.
 */
#include "db/LikePattern.h"

namespace tovak::db {

QString containsPattern(const QString& text) {
  QString t = text;
  // Backslashes go first, or the escapes added below would be doubled.
  t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  t.replace(QLatin1Char('%'), QLatin1String("\\%"));
  t.replace(QLatin1Char('_'), QLatin1String("\\_"));
  return QLatin1Char('%') + t + QLatin1Char('%');
}

}  // namespace tovak::db
