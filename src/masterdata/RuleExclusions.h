#pragma once
#include <QString>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::masterdata {

// Appends ";code,name" to 無效 of every row of 車漲, 降倍 and 碰漲, table by table in 序號
// order. 有效 and 特別號漲 are left alone. Runs inside the caller's transaction.
Status AppendToRuleExclusions(db::Database& db, const QString& code, const QString& name);

// After a rename: entries of code in 無效 and 有效 of every rule of 車漲, 降倍, 碰漲 and
// 特別號漲 get the new name; a 車漲, 降倍 or 碰漲 row that names the code in neither list
// gets the entry appended to 無效. Runs inside the caller's transaction.
Status RenameInRuleLists(db::Database& db, const QString& code, const QString& name);

// After a party's 編號 changed: its entries in 無效 and 有效 of every rule of the four tables
// take the new code. Runs inside the caller's transaction.
Status RecodeInRuleLists(db::Database& db, const QString& code, const QString& newCode);

}  // namespace tovak::masterdata
