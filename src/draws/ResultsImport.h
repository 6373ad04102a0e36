#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "draws/HtmlPage.h"

namespace tovak::draws {

// The operator's results-history pages, below the site address setting.
enum class ResultsPageKind { General, Jin539, DaLeTou };
// Empty when the site address is not set.
QUrl resultsPageAddress(const QString& site, ResultsPageKind kind);
// The games the import reads: 今彩539 and 大樂透.
bool importable(GameKind game);

struct YearMonth {
  int year = 0;  // ROC
  int month = 0;
  bool operator==(const YearMonth&) const = default;
};
QString monthLabel(const YearMonth& ym);  // "112年11月"

enum class MonthStep { Next, EndQuietly, EndDone };
// Moves `current` on to the next month of the range, or says how the run ends.
MonthStep stepMonth(YearMonth& current, const YearMonth& to);

// The month view of the game's history form on a page: every field of the form, the
// month view chosen, the year and month set (and forma = 0 on 今彩539), sent by its
// submit button. An error when the page lacks the form's elements.
struct FormRequest {
  QUrl address;
  QByteArray body;  // application/x-www-form-urlencoded
};
Result<FormRequest> monthRequest(const HtmlPage& page, GameKind game, const YearMonth& ym);

// One draw read from a results page.
struct ResultRow {
  int row = 0;
  QString date;         // 開獎日期 as read (a RocDate)
  QString period;       // 期別
  QString weekday;      // 星期
  QStringList numbers;  // 5 or 6, in the page's order
  QString special;      // 大樂透
};

// Reads the rows of a month's answer, greatest row number first, and checks them. Any
// fault refuses the whole month with a message naming it and the rows.
Result<std::vector<ResultRow>> readResultRows(const HtmlPage& page, GameKind game, const YearMonth& ym);

// Stores a month's rows in one transaction: new draws closed for betting, existing ones
// get only their numbers.
Status storeResultRows(db::Database& db, GameKind game, const std::vector<ResultRow>& rows);

}  // namespace tovak::draws
