#pragma once
#include <QVariant>

#include <optional>

#include "prizecheck/RunContext.h"

namespace tovak::prizecheck {

using Stop = std::optional<RunFailure>;

// A database failure as the run shows it.
RunFailure databaseFailure(const QString& text);

// A cell as a number: null stays null, a text gives the number it begins with.
Num cellNumber(const QVariant& v);

// The rule numbers of a 降倍 號碼 text, pooled from its columns.
QStringList reductionNumbers(const QString& numbers);

// Reads the tables the run searches in memory: customers, the game's rate tables,
// 台號設定, 附獎金額 and the draw date's 降倍 and 碰漲 rows.
Stop loadRunTables(RunContext& ctx);

// The customer's 台三賠率表 rows, ordered by 百位數; read once per run and code.
Stop loadTaiThreeTable(RunContext& ctx, const QString& code, const std::vector<TaiThreeRow>** rows);

}  // namespace tovak::prizecheck
