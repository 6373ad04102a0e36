#pragma once
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::masterdata {

// The four tables of number rules.
enum class RuleKind { Reduction, ComboRise, SpecialRise, CarRise };

QString ruleTableName(RuleKind kind);  // 降倍, 碰漲, 特別號漲, 車漲
// Every column of the table in its fixed order (position 0 is 序號).
const QStringList& ruleColumns(RuleKind kind);
// 檔牌對照表 of 降倍, 碰漲對照表 of 碰漲; empty for the other two.
QString ruleCompanionTable(RuleKind kind);

// The rules of one draw: rows whose 生效日期 equals drawDate (as text) and whose 種類 is the
// game, ordered by 序號. columns must be columns of the table; each record holds them in order.
// Read for every bet posted, so the statement stays prepared on the connection.
Result<std::vector<QSqlRecord>> selectDayRules(db::Database& db, RuleKind kind, const QStringList& columns,
                                               const QString& drawDate, const QString& game);

}  // namespace tovak::masterdata
