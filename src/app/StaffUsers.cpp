/*
 * Loads staff users and group names for editing and writes a batch of edits back. saveStaffUsers
 * checks the texts, then opens one transaction and takes the edits in order, each passing the
 * admin lock before it is written. An error returns before the commit, while a row that another
 * station changed is only noted by name and the rest of the batch goes on.
 */
#include "app/StaffUsers.h"

#include "core/PasswordHash.h"
#include "db/Query.h"
#include "db/RowChanges.h"
#include "db/TypedText.h"

namespace tovak::app {

Result<std::vector<StaffUser>> loadStaffUsers(db::Database& db) {
  auto q = db::exec(db, QStringLiteral("SELECT \"序號\", \"帳號\", \"管理者\", \"群組\" "
                                       "FROM \"帳號管理\" ORDER BY \"序號\""));
  if (!q) return q.error();
  std::vector<StaffUser> out;
  while (q->next()) out.push_back({q->value(0), q->value(1).toString(), q->value(2).toBool(), q->value(3).toString()});
  return out;
}

Result<QStringList> loadGroupNames(db::Database& db) {
  auto q = db::exec(db, QStringLiteral("SELECT \"名稱\" FROM \"群組\" ORDER BY \"序號\""));
  if (!q) return q.error();
  QStringList out;
  while (q->next()) out << q->value(0).toString();
  return out;
}

namespace {
// The admin row keeps its name and its flag, and stays.
Status checkAdminLock(db::Database& db, const StaffUserEdit& e) {
  // An added row has no stored counterpart to protect.
  if (e.kind == StaffUserEdit::Add) return {};
  auto stored =
      db::exec(db, QStringLiteral("SELECT \"帳號\", \"管理者\" FROM \"帳號管理\" WHERE \"序號\" = ?"), {e.user.serial});
  if (!stored) return stored.error();
  // The lock goes by the name stored now, not the one in the edit, so an outdated edit cannot slip
  // past it. A row that is gone passes here.
  if (!stored->next() || stored->value(0).toString() != AdminUserName) return {};
  // The flag counts as set whether it reads as a nonzero number or as true. An admin row stored
  // without it may be saved without it.
  const bool wasFlagged = stored->value(1).toInt() != 0 || stored->value(1).toBool();
  if (e.kind == StaffUserEdit::Remove || e.user.name != AdminUserName || (wasFlagged && !e.user.admin))
    return Error{AdminLocked, QStringLiteral("錯誤"), Icon::Stop};
  return {};
}
}  // namespace

namespace {
// A changed row: its changed name, flag and group, then a typed password; false when another
// station changed or removed it first.
Result<bool> storeChange(db::Database& db, const StaffUserEdit& e, bool typed) {
  const StaffUser &u = e.user, &r = e.read;
  auto stored = db::storeChangedColumns(db, QStringLiteral("帳號管理"),
                                        {{QStringLiteral("序號")},
                                         {u.serial},
                                         {QStringLiteral("帳號"), QStringLiteral("管理者"), QStringLiteral("群組")},
                                         {r.name, r.admin, r.group},
                                         {u.name, u.admin, u.group}});
  // Stops on an error or a skipped row, so a typed password is never written to a row whose other
  // changes were refused.
  if (!stored || !*stored || !typed) return stored;
  // When only the password was typed, name, flag and group equal what was read, so the row's
  // presence is checked here; a missing row gives false and is reported as skipped.
  auto present = db::scalar(db, QStringLiteral("SELECT count(*) FROM \"帳號管理\" WHERE \"序號\" = ?"), {u.serial});
  if (!present) return present.error();
  if (present->toInt() == 0) return false;
  if (auto s = db::execute(db, QStringLiteral("UPDATE \"帳號管理\" SET \"密碼\" = ? WHERE \"序號\" = ?"),
                           {hashPassword(*e.typedPassword), u.serial});
      !s)
    return s.error();
  return true;
}
}  // namespace

Result<QStringList> saveStaffUsers(db::Database& db, const std::vector<StaffUserEdit>& edits) {
  // Texts are checked for the whole batch before the transaction starts. Removals carry no text to
  // store.
  for (const StaffUserEdit& e : edits)
    if (e.kind != StaffUserEdit::Remove)
      if (auto s = db::checkTypedTexts(QStringLiteral("帳號管理"),
                                       {{QStringLiteral("帳號"), e.user.name}, {QStringLiteral("群組"), e.user.group}});
          !s)
        return s.error();
  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未儲存任何資料"));
  QStringList skipped;
  for (const StaffUserEdit& e : edits) {
    const StaffUser& u = e.user;
    if (Status s = checkAdminLock(db, e); !s) return s.error();
    // A user without a password would be taken by whoever logs in first with its name.
    const bool typed = e.typedPassword && !e.typedPassword->isEmpty();
    if (e.kind == StaffUserEdit::Add && !typed)
      return Error{QStringLiteral("帳號 %1 尚未輸入密碼,未儲存任何資料").arg(u.name), QStringLiteral("錯誤"),
                   Icon::Stop};
    // Add and Remove put their outcome here for the check after the switch; Change returns its own
    // errors and leaves this at its default, which is success.
    Status s;
    switch (e.kind) {
      case StaffUserEdit::Add:
        s = db::execute(db,
                        QStringLiteral("INSERT INTO \"帳號管理\" (\"帳號\", \"密碼\", \"管理者\", "
                                       "\"群組\") VALUES (?, ?, ?, ?)"),
                        {u.name, hashPassword(*e.typedPassword), u.admin, u.group});
        break;
      case StaffUserEdit::Change: {
        auto stored = storeChange(db, e, typed);
        if (!stored) return stored.error();
        // Reports the name as the station read it: a skipped rename from A1 to B1 is listed as A1.
        // The new name serves only when the read one is empty.
        if (!*stored) skipped << (e.read.name.isEmpty() ? u.name : e.read.name);
        break;
      }
      case StaffUserEdit::Remove:
        s = db::execute(db, QStringLiteral("DELETE FROM \"帳號管理\" WHERE \"序號\" = ?"), {u.serial});
        break;
    }
    if (!s) return s.error();
  }
  if (auto s = tx.commit(); !s) return s.error();
  return skipped;
}

}  // namespace tovak::app
