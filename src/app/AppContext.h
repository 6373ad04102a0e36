#pragma once
#include <QString>

#include <memory>

#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Settings.h"
#include "db/Database.h"

namespace tovak::app {

// What the application owns for the whole run and hands to the screens that use it.
struct AppContext {
  QString dataDir;
  Settings settings;
  // The connection setting the main database was opened with (empty: TOVAK.db in the data
  // folder); the calculator may switch it before the login.
  QString MainConnectionString;
  std::unique_ptr<db::Database> main;
  std::unique_ptr<db::Database> station;
  LoginState login;
  // The game of a screen a test opens by hand; the program's screens each keep their own.
  GameKind CurrentGame = GameKind::Jin539;
  // The share limits of 台號設定 (同號, 對對): read at login, set again by the 台號 screen.
  int SameNumberLimit = 0;
  int PairLimit = 0;
};

}  // namespace tovak::app
