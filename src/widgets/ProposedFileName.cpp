/*
 * Each part is made safe before joining, so the separators and extension are added as they are; an
 * empty extension adds no dot.
 */
#include "widgets/ProposedFileName.h"

#include "core/FileNames.h"

namespace tovak::widgets {

QString proposedFileName(const QStringList& parts, const QString& extension) {
  QStringList safe;
  for (const QString& p : parts) safe << safeFileNamePart(p);
  QString name = safe.join(QLatin1Char('_'));
  if (!extension.isEmpty()) name += QLatin1Char('.') + extension;
  return name;
}

}  // namespace tovak::widgets
