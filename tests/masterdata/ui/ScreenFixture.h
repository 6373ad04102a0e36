#pragma once
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <utility>

#include "app/AppContext.h"
#include "masterdata/MasterdataFixture.h"
#include "support/SecondConnection.h"
#include "widgets/MessageBoxes.h"

namespace tovak::test {

// A fresh database of the profile held by an application context; each screen opened
// gets a message recorder.
class MasterdataScreenTest : public MasterdataTest {
 protected:
  void TearDown() override {
    if (ctx.main) t->db = std::move(ctx.main);
  }
  // Hands the database to the context; call after the fixture rows are written.
  app::AppContext& context() {
    if (!ctx.main) ctx.main = std::move(t->db);
    return ctx;
  }
  db::Database& db() override { return ctx.main ? *ctx.main : MasterdataTest::db(); }
  // The main database, once the context holds it.
  db::Database& main() { return *context().main; }
  // A screen over the pieces of the context it takes, as the launcher hands them (none named:
  // the main database only).
  template <class Screen, class... Pieces>
  std::unique_ptr<Screen> openScreen(Pieces&&... pieces) {
    std::unique_ptr<Screen> s;
    if constexpr (sizeof...(Pieces) == 0)
      s = std::make_unique<Screen>(main());
    else
      s = std::make_unique<Screen>(std::forward<Pieces>(pieces)...);
    rec = new widgets::MessageRecorder(s.get());
    return s;
  }
  std::vector<widgets::ShownMessage>& shown() { return rec->shown; }
  // Another station's connection, also once the screen holds the database (open it in the
  // thread that uses it).
  Result<std::unique_ptr<db::Database>> anotherStation(const QString& sqliteFile) {
    if (t->schema.isEmpty()) return db::Database::openSqlite(sqliteFile, false, 30000);
    return test::openAnotherConnection(*t);
  }
  // Another station writes in a transaction and holds it (and its row locks) while the screen's
  // command runs: until the command waits for it on the server, a while on SQLite.
  void whileAnotherStationWrites(const QString& sql, const QVariantList& values, const std::function<void()>& command) {
    const bool server = GetParam() == db::Profile::Server;
    QVariant me;
    if (server) me = one(QStringLiteral("SELECT pg_backend_pid()"));
    std::latch written(1);
    const QString file = db().location();
    std::thread other([&] {
      auto c = anotherStation(file);
      if (!c.ok()) {
        written.count_down();
        ADD_FAILURE() << c.error().message.toStdString();
        return;
      }
      db::Transaction tx(**c);
      EXPECT_TRUE(tx.started());
      EXPECT_TRUE(db::execute(**c, sql, values).ok());
      written.count_down();
      if (server) {
        for (int i = 0; i < 200; ++i) {
          auto waiting =
              db::scalar(**c, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {me});
          if (waiting.ok() && waiting->toInt() > 0) break;
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      EXPECT_TRUE(tx.commit().ok());
    });
    written.wait();
    command();
    other.join();
  }
  app::AppContext ctx;
  widgets::MessageRecorder* rec = nullptr;  // owned by the screen
};

}  // namespace tovak::test
