#pragma once
#include <QString>

#include <optional>

#include "core/LoginState.h"
#include "core/Result.h"
#include "core/Settings.h"
#include "db/Database.h"

namespace tovak::app {

// What the main screen decides beside the rights of its buttons.

// Each time the main screen becomes active: in the server profile every login but the
// engineer's holds this workstation's row of 上線. Nothing is written otherwise.
Status signOnStation(db::Database& main, const LoginState& login);
// Whether the screen lists the signed-on stations (server profile only).
bool showsSignedOnStations(const db::Database& main);

// Button 5 (電腦編號設定) under a customer login opens only with the access code.
inline constexpr int StationButton = 5;
inline const QString AccessCodePrompt = QStringLiteral("輸入密碼");
inline const QString AccessCodeTitle = QStringLiteral("輸入");
inline const QString AccessCodeRefused = QStringLiteral("密碼錯誤,電腦即將故障.....");
bool needsAccessCode(int button, const LoginState& login);
// The typed text (nullopt: cancelled) opens the screen only when the setting
// StationAccessCode is not empty and the text equals it exactly.
bool accessCodeAccepted(const Settings& settings, const std::optional<QString>& typed);

// Customers never reach the update download.
bool mayDownloadUpdate(const LoginState& login);

}  // namespace tovak::app
