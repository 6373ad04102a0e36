/*
 * Builds the bitmap names of summary pages from one shared stem of customer, period, page and
 * orientation, to which the public functions add the game, a repeated page text or just the
 * extension.
 */
#include "statements/SummaryFileNames.h"

#include "core/FileNames.h"

namespace tovak::statements {

namespace {
QString stem(const QString& customer, const QString& period, const QString& pageText, bool landscape) {
  return safeFileNamePart(customer) + QLatin1Char('_') + safeFileNamePart(period) + QLatin1Char('@') +
         safeFileNamePart(pageText.trimmed()) + (landscape ? QStringLiteral("_彙總-橫") : QStringLiteral("_彙總"));
}
}  // namespace

QString summaryPageFileName(const QString& game, const QString& customer, const QString& period,
                            const QString& pageText, bool landscape) {
  return safeFileNamePart(game) + QLatin1Char('_') + stem(customer, period, pageText, landscape) +
         QStringLiteral(".BMP");
}

QString summaryBatchDialogName(const QString& game, const QString& customer, const QString& period,
                               const QString& pageText, bool landscape) {
  // The repeated page text is not trimmed first, unlike the one in the stem; page "3" of a
  // portrait summary ends "@3_彙總3.BMP".
  return safeFileNamePart(game) + QLatin1Char('_') + stem(customer, period, pageText, landscape) +
         safeFileNamePart(pageText) + QStringLiteral(".BMP");
}

QString summaryBatchPageName(const QString& customer, const QString& period, const QString& pageText, bool landscape) {
  return stem(customer, period, pageText, landscape) + QStringLiteral(".BMP");
}

}  // namespace tovak::statements
