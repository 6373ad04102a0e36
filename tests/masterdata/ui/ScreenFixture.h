#pragma once
#include <memory>

#include "app/AppContext.h"
#include "masterdata/MasterdataFixture.h"
#include "widgets/MessageBoxes.h"

namespace tovak::test {

// A fresh database of the profile held by an application context, message boxes recorded.
class MasterdataScreenTest : public MasterdataTest {
 protected:
  void SetUp() override {
    MasterdataTest::SetUp();
    if (IsSkipped()) return;
    auto& mode = widgets::messageBoxTestMode();
    mode = {};
    mode.enabled = true;
  }
  void TearDown() override {
    if (ctx.main) t->db = std::move(ctx.main);
    widgets::messageBoxTestMode() = {};
  }
  // Hands the database to the context; call after the fixture rows are written.
  app::AppContext& context() {
    if (!ctx.main) ctx.main = std::move(t->db);
    return ctx;
  }
  db::Database& db() override { return ctx.main ? *ctx.main : MasterdataTest::db(); }
  std::vector<widgets::ShownMessage>& shown() { return widgets::messageBoxTestMode().shown; }
  app::AppContext ctx;
};

}  // namespace tovak::test
