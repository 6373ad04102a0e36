#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "statements/ReportGrid.h"

namespace tovak::statements {

inline const QString WeekTotal = QStringLiteral("每周合計");
inline const QString GrandTotal = QStringLiteral("總合計");
inline const QString DayTotal = QStringLiteral("每日輸贏");

struct WinLossQuery {
  QStringList customers{};         // the 已選 names, in list order
  QString from{}, to{};            // "yyy/mm/dd"
  std::optional<GameKind> game{};  // none = every game
  bool colourReversed = true;      // "顏色相反": a customer's winnings count positive
  QString amountFormat = QStringLiteral("0");
};

struct WinLossGrid {
  ReportGrid grid;       // column 0 empty, 1 日期, 2 星期, customers, then 每日輸贏
  QString numberFormat;  // of columns 1 to the last
};

// No customer: "尚未選擇客戶" / "訊息" (stop icon). A failed query: its error, no grid.
Result<WinLossGrid> BuildWinLossGrid(db::Database& db, const WinLossQuery& query);

// Last two digits of the ROC year, month and day, ".xlsx": 2026-12-16 gives 151216.xlsx.
QString winLossWorkbookName(const QDate& today);

}  // namespace tovak::statements
