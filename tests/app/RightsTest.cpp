/*
 * Checks which launcher buttons, and whether the simulators, are open to each kind of login. Each
 * case feeds startRights and a login built by who into computeRights, once per combination of
 * flags, level and profile. The helper enabled turns the button flags into a set of indices, so
 * that a failure prints the numbers that differ.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Rights.h"

using namespace tovak;
using namespace tovak::app;

namespace {
std::set<int> enabled(const MainRights& r) {
  std::set<int> out;
  for (int i = 0; i < LauncherButtonCount; ++i)
    if (r.buttons[i]) out.insert(i);
  return out;
}
// Inclusive at both ends. Buttons 12 and 18 are left out of every range, so no case built with it
// expects them: range(0, 22, {5}) holds 20 of the 23 indices.
std::set<int> range(int from, int to, std::set<int> except = {}) {
  std::set<int> out;
  for (int i = from; i <= to; ++i)
    if (i != 12 && i != 18 && !except.count(i)) out.insert(i);
  return out;
}
LoginState who(bool admin, bool engineer, int level) {
  LoginState s;
  s.IsAdmin = admin;
  s.IsEngineer = engineer;
  s.UserLevel = level;
  return s;
}
}  // namespace

TEST(Rights, EachKindOfLoginInBothProfiles) {
  struct Case {
    const char* name;
    LoginState login;
    bool embedded;
    std::set<int> buttons;
    bool simulators;
  };
  // The last value of a case is the expected simulators flag. Level matters along with the flags:
  // an embedded engineer at level 0 loses buttons 6 and 21 and the simulators, while the same
  // login on the server keeps them.
  const Case cases[] = {
      {"engineer embedded L2", who(true, true, 2), true, range(0, 22, {5}), true},
      {"engineer embedded L0", who(true, true, 0), true, range(0, 22, {5, 6, 21}), false},
      {"admin embedded L1", who(true, false, 1), true, range(0, 22, {5}), false},
      {"staff embedded L0", who(false, false, 0), true, {10}, false},
      {"staff embedded L2", who(false, false, 2), true, {6, 10, 21}, true},
      {"customer embedded", who(false, false, 9), true, {10}, false},
      {"engineer server L0", who(true, true, 0), false, range(0, 22), true},
      {"admin server L0", who(true, false, 0), false, range(0, 22, {6, 21}), false},
      {"admin server L2", who(true, false, 2), false, range(0, 22), true},
      {"staff server L0", who(false, false, 0), false, {10}, false},
      {"staff server L1", who(false, false, 1), false, {6, 10, 21}, false},
      {"customer server", who(false, false, 9), false, {10}, false},
  };
  for (const auto& c : cases) {
    // Starts from startRights, where several buttons are already on, so the staff cases also prove
    // that buttons are switched off: of the eleven in the start state, level 0 staff keep only 10.
    const MainRights r = computeRights(startRights(), c.embedded, c.login);
    EXPECT_EQ(enabled(r), c.buttons) << c.name;
    EXPECT_EQ(r.simulators, c.simulators) << c.name;
    // Activating again changes nothing.
    EXPECT_EQ(computeRights(r, c.embedded, c.login), r) << c.name;
  }
}

TEST(Rights, StartState) {
  EXPECT_EQ(enabled(startRights()), (std::set<int>{0, 1, 2, 3, 7, 8, 9, 10, 13, 14, 22}));
  EXPECT_FALSE(startRights().simulators);
}
