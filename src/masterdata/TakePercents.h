#pragma once
#include <QString>
#include <QStringList>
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

// One party's row as the station read it and as it would now store it.
struct TakePercentChange {
  TakePercentRow read;
  TakePercentRow now;
};

inline const QString ResetQuestion = QStringLiteral("確定所有客戶的吃單%都填為100?");
inline const QString ResetCaption = QStringLiteral("確認");

// Every party ordered by 編號.
Result<std::vector<TakePercentRow>> loadTakePercents(db::Database& db);
// Stores the percentages each station changed (every pending row) in one transaction; a
// percentage that is not a number, or is negative, refuses the whole batch. A party another
// station changed in one of the same percentages since it was read is skipped; gives the
// skipped parties as "編號 姓名" (db::skippedRowsMessage names them).
Result<QStringList> storeTakePercents(db::Database& db, const std::vector<TakePercentChange>& changes);
// 全部修正: the value into the ten percentages of one row.
Status ApplyTakePercentToCustomer(TakePercentRow& row, const QString& value);
// 所有客戶填為100: asks, then sets every party's ten percentages to 100. false: answered no.
Result<bool> ResetAllTakePercents(db::Database& db, const Ask& ask);

}  // namespace tovak::masterdata
