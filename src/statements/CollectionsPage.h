#pragma once
#include <QString>

#include <functional>

#include "core/Result.h"
#include "db/Database.h"
#include "statements/ReportGrid.h"

namespace tovak::statements {

inline constexpr int PartiesPerPage = 25;

// One page of the collections summary of one ledger date.
struct CollectionsPage {
  QString dateLabel;     // "帳款日期:" + the ledger date
  QString weekdayLabel;  // "星期(" + weekday + ")"; the weekday is empty when the date is not one
  QString pageLabel;     // "頁:" + the page box text
  ReportGrid grid;       // 11 columns; the k-th party owns rows 2k-1 (下注) and 2k (中獎)
  int parties() const { return (grid.rowCount() - 1) / 2; }
};

// The labels of the page and the grid's header row alone: a page without parties.
CollectionsPage emptyCollectionsPage(const QString& ledgerDate, const QString& pageText);

// Builds page `pageText` (read as the number it begins with) of the summary of `ledgerDate`,
// used verbatim in the ledger queries. `progress` is called once per party (may be empty).
Result<CollectionsPage> RenderCollectionsPage(db::Database& db, const QString& ledgerDate, const QString& pageText,
                                              const QString& amountFormat,
                                              const std::function<void(int)>& progress = {});

// "收款總表" + date digits + "_" + page + ".BMP", the pieces made safe for a file name.
QString collectionsBitmapName(const QString& ledgerDate, const QString& pageText);

}  // namespace tovak::statements
