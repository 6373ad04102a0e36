#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"
#include "db/Query.h"

namespace tovak::masterdata {

// The two scratch tables of the station database share one layout: `編號` orders the rows,
// columns "0" to "9" hold the rates of the units digits.
inline const QString TaiNumberScratch = QStringLiteral("台號賠率暫存表");
inline const QString TaiThreeScratch = QStringLiteral("台三賠率暫存表");

using ScratchRow = std::array<QVariant, 10>;

// The scratch rows in `編號` order, each with its 序號 for writing back.
struct ScratchRows {
  std::vector<QVariant> serials;
  std::vector<ScratchRow> rates;
};
Result<ScratchRows> readScratch(db::Database& station, const QString& table);
// Writes row `row` (in `編號` order) of the scratch; rows past the end are not written.
Status writeScratchRow(db::Database& station, const QString& table, const ScratchRows& rows, size_t row,
                       const ScratchRow& values);

// A rate as typed: empty text is an empty value, a number its value, anything else nullopt.
std::optional<QVariant> rateFromText(const QString& text);
inline const QString NotANumberCaption = QStringLiteral("確認資料");
Error notANumber(const QString& what, const QString& text);
// A store whose transaction could not begin.
Error noTransaction(const db::Transaction& tx);

// One typed cell of a scratch grid, refused when it is not a number.
Status writeScratchCell(db::Database& station, const QString& table, int row, int unit, const QString& text);

}  // namespace tovak::masterdata
