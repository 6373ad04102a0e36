/*
 * Makes text fit for a file name in two passes, first single characters and then double dots.
 */
#include "core/FileNames.h"

namespace tovak {

QString safeFileNamePart(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const bool bad = c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
                     c == QLatin1Char(':') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') ||
                     c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('|');
    // One character gives one "_", so "a/b" becomes "a_b". The dot pass then turns "..." into
    // "_.".
    out.append(bad ? QLatin1Char('_') : c);
  }
  while (out.contains(QLatin1String(".."))) out.replace(QLatin1String(".."), QLatin1String("_"));
  return out;
}

}  // namespace tovak
