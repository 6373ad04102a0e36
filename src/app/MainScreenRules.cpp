/*
 * Decides from the login, settings and database kind what the main screen allows; only
 * signOnStation goes on to record anything.
 */
#include "app/MainScreenRules.h"

#include "app/Online.h"

namespace tovak::app {

Status signOnStation(db::Database& main, const LoginState& login) {
  // A skipped sign-on counts as success.
  if (main.isEmbedded() || login.IsEngineer) return {};
  return recordStation(main, login);
}

bool showsSignedOnStations(const db::Database& main) { return !main.isEmbedded(); }

bool needsAccessCode(int button, const LoginState& login) { return button == StationButton && login.isCustomer(); }

bool accessCodeAccepted(const Settings& settings, const std::optional<QString>& typed) {
  // Without the emptiness test, an unset code would match an empty entry.
  return !settings.StationAccessCode.isEmpty() && typed && *typed == settings.StationAccessCode;
}

bool mayDownloadUpdate(const LoginState& login) { return !login.isCustomer(); }

}  // namespace tovak::app
