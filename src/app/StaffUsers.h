#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::app {

struct StaffUser {
  QVariant serial;     // 序號; null for a row not yet stored
  QString name;        // 帳號
  bool admin = false;  // 管理者
  QString group;       // 群組
};

// One pending change of the staff users screen.
struct StaffUserEdit {
  enum Kind { Add, Change, Remove };
  Kind kind;
  StaffUser user;
  // Text typed into the password box; nullopt when the box was left untouched.
  std::optional<QString> typedPassword{};
  // A Change: the row as this station read it, so that only what it changed is written.
  StaffUser read{};
};

inline const QString AdminUserName = QStringLiteral("admin");
inline const QString AdminLocked = QStringLiteral("admin 帳號不能改名、取消管理者或刪除,未儲存任何資料");

// Every row of 帳號管理 in 序號 order. The stored password is not read: nothing shows it.
Result<std::vector<StaffUser>> loadStaffUsers(db::Database& db);
// 群組.名稱 in 序號 order.
Result<QStringList> loadGroupNames(db::Database& db);

// Stores a batch in one transaction; a batch that renames, unflags or deletes the admin
// row, or adds a user without a password, is refused whole. A typed password is stored as
// its salted hash; an untouched or erased one keeps the stored value. A change writes only
// the values the station changed; a row whose changed values another station changed since
// (or removed) is skipped whole, and the answer names its user.
Result<QStringList> saveStaffUsers(db::Database& db, const std::vector<StaffUserEdit>& edits);

}  // namespace tovak::app
