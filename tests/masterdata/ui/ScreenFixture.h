#pragma once
#include <memory>

#include "app/AppContext.h"
#include "masterdata/MasterdataFixture.h"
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
  template <class Screen>
  std::unique_ptr<Screen> openScreen() {
    auto s = std::make_unique<Screen>(context());
    rec = new widgets::MessageRecorder(s.get());
    return s;
  }
  std::vector<widgets::ShownMessage>& shown() { return rec->shown; }
  app::AppContext ctx;
  widgets::MessageRecorder* rec = nullptr;  // owned by the screen
};

}  // namespace tovak::test
