#pragma once
#include <QString>

#include <memory>

#include "core/LoginState.h"
#include "core/Settings.h"
#include "db/Database.h"
#include "engine/EngineState.h"

namespace tovak::app {

// What the application owns for the whole run and hands to the screens that use it.
struct AppContext {
  QString dataDir;
  Settings settings;
  QString MainConnectionString;  // the main database's location; the calculator may switch it
  std::unique_ptr<db::Database> main;
  std::unique_ptr<db::Database> station;
  LoginState login;
  ReportParameters report;
  engine::EngineState engine;
};

}  // namespace tovak::app
