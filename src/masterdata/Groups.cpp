/*
 * Maintains the rows of 群組 and the copies of a group's name held elsewhere. 客戶資料 and 帳號管理 refer to
 * a group by its name, not by its 序號, so a rename rewrites them together with the group row. A
 * typed name passes checkGroupName before it is written, whether it is added or renamed. The
 * operations with several writes run in a db::Transaction and return at the first error, so the
 * commit is reached only when every step succeeded.
 */
#include "masterdata/Groups.h"

#include "core/CustomerGroupList.h"
#include "db/Query.h"
#include "db/RowChanges.h"
#include "db/TypedText.h"
#include "masterdata/Customers.h"

namespace tovak::masterdata {

Result<std::vector<Group>> loadGroups(db::Database& db) {
  auto q = db::exec(db, QStringLiteral("SELECT \"序號\", \"名稱\" FROM \"群組\" ORDER BY \"序號\""));
  if (!q) return q.error();
  std::vector<Group> out;
  while (q->next()) out.push_back({q->value(0), q->value(1).toString()});
  return out;
}

Status checkGroupName(db::Database& db, const QString& name, const QVariant& exceptSerial) {
  // The trim serves this test only; the name is compared and stored with its outer blanks as
  // typed.
  if (name.trimmed().isEmpty()) return Error{QStringLiteral("群組名稱不可空白"), MessageCaption, Icon::Stop};
  // A customer's groups are one list text, so a separator inside a name would be read back as two
  // groups.
  if (holdsListSeparator(name))
    return Error{QStringLiteral("群組名稱不可以有「,」或「;」"), MessageCaption, Icon::Stop};
  if (auto s =
          db::checkTypedTexts(QStringLiteral("群組"), {{QStringLiteral("名稱"), name, QStringLiteral("群組名稱")}});
      !s)
    return s;
  // In SQL a comparison with NULL is never true, so a null exceptSerial would let every duplicate
  // through; -1 takes its place.
  auto n = db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"群組\" WHERE \"名稱\" = ? AND \"序號\" <> ?"),
                      {name, exceptSerial.isNull() ? QVariant(-1) : exceptSerial});
  if (!n) return n.status();
  if (n->toInt() > 0) return Error{QStringLiteral("群組名稱重複"), MessageCaption, Icon::Stop};
  return {};
}

Result<QVariant> addGroup(db::Database& db, const QString& name) {
  if (auto s = checkGroupName(db, name); !s) return s.error();
  if (auto s = db::execute(db, QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES (?)"), {name}); !s)
    return s.error();
  // The new row is found by its name, which works because checkGroupName has just refused a name
  // already present.
  return db::scalar(db, QStringLiteral("SELECT \"序號\" FROM \"群組\" WHERE \"名稱\" = ?"), {name});
}

Status storeGroupBatch(db::Database& db, const std::vector<QVariant>& deleted, const QStringList& added) {
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,群組未存入"));
  // Deletes go first so that a name freed here can be added again in the same batch; the other
  // order would refuse it as a duplicate.
  for (const QVariant& serial : deleted)
    if (auto s = deleteGroup(db, serial); !s) return s;
  for (const QString& name : added)
    if (auto s = addGroup(db, name); !s) return s.status();
  return tx.commit();
}

// Removes the group row only; the name stays in customers' lists and staff accounts.
Status deleteGroup(db::Database& db, const QVariant& serial) {
  return db::execute(db, QStringLiteral("DELETE FROM \"群組\" WHERE \"序號\" = ?"), {serial});
}

Status RenameGroup(db::Database& db, const QVariant& serial, const QString& readName, const QString& newName,
                   const std::function<void(int, int)>& progress) {
  if (auto s = checkGroupName(db, newName, serial); !s) return s;
  // Appended to both SELECTs below; the embedded database gets the plain statements.
  const QString lock = db.isEmbedded() ? QString() : QStringLiteral(" FOR UPDATE");

  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,群組未更新"));
  auto old = db::scalar(db, QStringLiteral("SELECT \"名稱\" FROM \"群組\" WHERE \"序號\" = ?%1").arg(lock), {serial});
  if (!old) return old.status();
  if (!old->isValid()) return Error{QStringLiteral("找不到這個群組"), MessageCaption, Icon::Stop};
  const QString oldName = old->toString();
  // The stored name, not the one on the screen, decides: if they differ, nothing has been written
  // yet and the rename stops here.
  if (oldName != readName)
    return Error{db::skippedRowsMessage(QStringLiteral("群組"), {readName}), MessageCaption, Icon::Exclamation};
  if (auto s =
          db::execute(db, QStringLiteral("UPDATE \"群組\" SET \"名稱\" = ? WHERE \"序號\" = ?"), {newName, serial});
      !s)
    return s;
  // The lists are held until the commit, so that one another station stores meanwhile is read
  // before it is written over.
  auto q = db::exec(db, QStringLiteral("SELECT \"序號\", \"群組\" FROM \"客戶資料\" ORDER BY \"序號\"%1").arg(lock));
  if (!q) return q.status();
  struct Row {
    QVariant serial;
    CustomerGroupList groups;
  };
  // All rows are read before the first update, which gives progress its total and keeps the
  // updates out of the running query.
  std::vector<Row> rows;
  while (q->next()) rows.push_back({q->value(0), CustomerGroupList::parse(q->value(1).toString())});
  const int total = static_cast<int>(rows.size());
  int done = 0;
  for (Row& r : rows) {
    // Only customers whose list held the old name are written, yet progress counts each row: three
    // customers give (1,3), (2,3), (3,3).
    if (r.groups.replace(oldName, newName) > 0)
      if (auto s = db::execute(db, QStringLiteral("UPDATE \"客戶資料\" SET \"群組\" = ? WHERE \"序號\" = ?"),
                               {r.groups.text(), r.serial});
          !s)
        return s;
    if (progress) progress(++done, total);
  }
  // A clerk of the group keeps it: the clerk's bet entry lists the group's customers by name.
  if (auto s = db::execute(db, QStringLiteral("UPDATE \"帳號管理\" SET \"群組\" = ? WHERE \"群組\" = ?"),
                           {newName, oldName});
      !s)
    return s;
  return tx.commit();
}

Status SwapGroupNames(db::Database& db, const QVariant& serialA, const QVariant& serialB) {
  auto a = db::scalar(db, QStringLiteral("SELECT \"名稱\" FROM \"群組\" WHERE \"序號\" = ?"), {serialA});
  if (!a) return a.status();
  auto b = db::scalar(db, QStringLiteral("SELECT \"名稱\" FROM \"群組\" WHERE \"序號\" = ?"), {serialB});
  if (!b) return b.status();
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,群組未更新"));
  const QString sql = QStringLiteral("UPDATE \"群組\" SET \"名稱\" = ? WHERE \"序號\" = ?");
  // Both names were read beforehand, so overwriting the first row does not lose the name the
  // second one needs.
  if (auto s = db::execute(db, sql, {*b, serialA}); !s) return s;
  if (auto s = db::execute(db, sql, {*a, serialB}); !s) return s;
  return tx.commit();
}

}  // namespace tovak::masterdata
