#pragma once
#include <QString>
#include <QVariant>

#include <memory>

#include "app/AppContext.h"
#include "engine/EngineState.h"
#include "support/TestDb.h"

namespace tovak::test {

// An application context over a fresh main database (of the given profile) and station
// database; the test databases get their connections back before they are dropped.
struct MaintContext {
  explicit MaintContext(db::Profile profile);
  ~MaintContext();
  std::unique_ptr<TestDb> mainDb;
  std::unique_ptr<TestDb> stationDb;
  app::AppContext ctx;
  engine::EngineState engine;  // the scratch of the screen a test opens, as each screen has its own
  db::Database& main() { return *ctx.main; }
  db::Database& station() { return *ctx.station; }
};

void insertDraw(db::Database& db, const QString& game, const QString& period, const QString& date);
void insertBet(db::Database& db, const QString& game, const QString& period, const QString& date,
               const QString& serial);
qint64 countRows(db::Database& db, const QString& sql, const QVariantList& values = {});
QVariant value(db::Database& db, const QString& sql, const QVariantList& values = {});

}  // namespace tovak::test
