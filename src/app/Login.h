#pragma once
#include <QString>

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

// One press of the login button: the engineer, a staff user or a customer. On refusal the
// error carries the message and the caption "確認資料" and the state is unchanged.
// A stored plain-text password that matches is replaced by its hash.
Status login(db::Database& main, db::Database& station, const Settings& settings,
             LoginState& state, const QString& userName, const QString& password);

}  // namespace tovak::app
