#pragma once
#include <array>

#include "core/LoginState.h"

namespace tovak::app {

inline constexpr int LauncherButtonCount = 23;  // indices 0..22; 12 and 18 have no button

// Which launcher buttons and simulator menu entries the login may use.
struct MainRights {
  std::array<bool, LauncherButtonCount> buttons{};
  bool simulators = false;
  bool operator==(const MainRights&) const = default;
};

// The state of the buttons when the main screen is created.
MainRights startRights();

// The rights pass run each time the main screen becomes active. Customers and staff
// without the administrator flag get the bet-entry button alone in both profiles.
MainRights computeRights(MainRights current, bool embeddedProfile, const LoginState& login);

}  // namespace tovak::app
