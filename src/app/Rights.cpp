/*
 * Turns a login into launcher button and simulator rights. computeRights works on the state passed
 * in: the login's flags set the buttons first, then the user level has the last word on buttons 6
 * and 21.
 */
#include "app/Rights.h"

namespace tovak::app {
namespace {
void setRange(MainRights& r, int from, int to, bool on) {
  for (int i = from; i <= to; ++i)
    if (i != 12 && i != 18) r.buttons[i] = on;  // no button there
}
void onlyBetEntry(MainRights& r) {
  setRange(r, 0, 22, false);
  r.buttons[10] = true;
}
}  // namespace

MainRights startRights() {
  MainRights r;
  for (int i : {0, 1, 2, 3, 7, 8, 9, 10, 13, 14, 22}) r.buttons[i] = true;
  return r;
}

MainRights computeRights(MainRights r, bool embeddedProfile, const LoginState& login) {
  if (embeddedProfile) {
    if (login.IsAdmin)
      setRange(r, 0, 21, true);
    else
      onlyBetEntry(r);
    r.buttons[5] = false;
  } else {
    if (login.IsEngineer) {
      // Button 22 lies outside this range and keeps its incoming state; the early return also
      // skips the level rules below.
      setRange(r, 0, 21, true);
      r.simulators = true;
      return r;
    }
    if (login.IsAdmin)
      setRange(r, 0, 22, true);
    else
      onlyBetEntry(r);
  }
  r.simulators = false;
  // Level 0 closes 6 and 21 even for an administrator.
  switch (login.UserLevel) {
    case 0:
      r.buttons[6] = r.buttons[21] = false;
      break;
    case 1:
      r.buttons[6] = r.buttons[21] = true;
      break;
    case 2:
      r.buttons[6] = r.buttons[21] = true;
      r.simulators = true;
      break;
    default:
      break;
  }
  return r;
}

}  // namespace tovak::app
