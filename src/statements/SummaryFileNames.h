#pragma once
#include <QString>

namespace tovak::statements {

// Bitmap names of a summary's printed pages; every piece taken from stored or typed text is
// made safe for a file name. The landscape summary's names end "_彙總-橫" where the portrait's
// end "_彙總", so that the two pages of one customer never overwrite each other.

// The page shown: game "_" customer "_" period "@" page (trimmed) "_彙總.BMP".
QString summaryPageFileName(const QString& game, const QString& customer, const QString& period,
                            const QString& pageText, bool landscape = false);
// The name a batch save offers: as the page shown, then the page number as typed again.
QString summaryBatchDialogName(const QString& game, const QString& customer, const QString& period,
                               const QString& pageText, bool landscape = false);
// One page of a batch: customer "_" period "@" page "_彙總.BMP".
QString summaryBatchPageName(const QString& customer, const QString& period, const QString& pageText,
                             bool landscape = false);

}  // namespace tovak::statements
