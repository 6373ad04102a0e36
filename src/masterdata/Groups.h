#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::masterdata {

struct Group {
  QVariant serial;  // 序號, the display order
  QString name;     // 名稱
};

// Every 群組 row in 序號 order.
Result<std::vector<Group>> loadGroups(db::Database& db);
// Refuses an empty name, one holding "," or ";", and one another group already has.
Status checkGroupName(db::Database& db, const QString& name, const QVariant& exceptSerial = {});
// One batch of the group screen: the rows deleted, then the names added, one transaction.
Status storeGroupBatch(db::Database& db, const std::vector<QVariant>& deleted, const QStringList& added);
// 確定 after 新增.
Result<QVariant> addGroup(db::Database& db, const QString& name);
Status deleteGroup(db::Database& db, const QVariant& serial);
// 更新: the group's new name, carried into every customer's group list (items equal to the
// old name only) and into the staff users whose group it is, one transaction. readName: the name as the station read
// it; a group another station renamed since is left as stored and the refusal names it. progress(done, total) follows
// the customer rows.
Status RenameGroup(db::Database& db, const QVariant& serial, const QString& readName, const QString& newName,
                   const std::function<void(int, int)>& progress = {});
// ^ and v: the two rows exchange their names; 序號 stays with its row.
Status SwapGroupNames(db::Database& db, const QVariant& serialA, const QVariant& serialB);

}  // namespace tovak::masterdata
