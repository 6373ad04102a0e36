#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

#include "core/Ask.h"
#include "core/Result.h"
#include "db/Database.h"
#include "masterdata/CustomerColumns.h"

namespace tovak::masterdata {

// One party's take percentages as the take-percentage screen edits them (text, as typed).
struct TakePercentRow {
  QVariant serial;  // 序號
  QString code;
  QString name;
  std::array<QString, TakePercentCount> percents;  // takePercentColumns() order
};

inline const QString ResetQuestion = QStringLiteral("確定所有客戶的吃單%都填為100?");
inline const QString ResetCaption = QStringLiteral("確認");

// Every party ordered by 編號.
Result<std::vector<TakePercentRow>> loadTakePercents(db::Database& db);
// Stores the rows (every pending one) in one transaction; a percentage that is not a number,
// or is negative, refuses the whole batch.
Status storeTakePercents(db::Database& db, const std::vector<TakePercentRow>& rows);
// 全部修正: the value into the ten percentages of one row.
Status ApplyTakePercentToCustomer(TakePercentRow& row, const QString& value);
// 所有客戶填為100: asks, then sets every party's ten percentages to 100. false: answered no.
Result<bool> ResetAllTakePercents(db::Database& db, const Ask& ask);

}  // namespace tovak::masterdata
