#pragma once
#include <QString>

#include <functional>
#include <optional>

#include "core/LoginState.h"
#include "core/Result.h"
#include "core/Settings.h"
#include "db/Database.h"

namespace tovak::app {

inline const QString EngineerUserName = QStringLiteral("工程師");

// What loading the login screen sets: the amount formats and the staff level.
void applyLoginScreenLoad(const Settings& settings, LoginState& state);

// Reads this workstation's station character; a failure or an empty table keeps the old one.
void readStationCode(db::Database& station, LoginState& state);

// A new password typed twice; nullopt when either prompt was cancelled.
struct NewPasswordEntry {
  QString first;
  QString second;
};
using AskNewPassword = std::function<std::optional<NewPasswordEntry>()>;
inline const QString NewPasswordTitle = QStringLiteral("設定密碼");
inline const QString NewPasswordPrompt = QStringLiteral("這個帳號還沒有密碼,請輸入新密碼");
inline const QString NewPasswordAgainPrompt = QStringLiteral("請再輸入一次新密碼");
inline const QString NewPasswordEmpty = QStringLiteral("新密碼不可空白");
inline const QString NewPasswordDiffers = QStringLiteral("兩次輸入的新密碼不同");
inline const QString NewPasswordCancelled = QStringLiteral("沒有設定新密碼,不能登入");

// One press of the login button: the engineer, a staff user or a customer. On refusal the
// error carries the message and the caption "確認資料" and the state is unchanged.
// The admin of a new database, whose stored password is the empty text, logs in only once
// a new one is given twice through askNewPassword, not empty and both the same; its hash is
// stored. Every other empty password is refused.
// A stored plain-text or older-form password that matches is replaced by the current hash.
Status login(db::Database& main, db::Database& station, const Settings& settings, LoginState& state,
             const QString& userName, const QString& password, const AskNewPassword& askNewPassword = {});

}  // namespace tovak::app
