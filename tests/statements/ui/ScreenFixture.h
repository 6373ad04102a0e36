#pragma once
#include <memory>

#include "app/AppContext.h"
#include "statements/StatementsFixture.h"
#include "widgets/MessageBoxes.h"

namespace tovak::test {

// A screen test: the fixture's database becomes the application's main database while
// screens are open, and goes back to the fixture to be dropped.
class StatementsScreenTest : public StatementsTest {
 protected:
  void TearDown() override {
    if (ctx.main) t->db = std::move(ctx.main);
  }
  void useContext() {
    if (!ctx.main) ctx.main = std::move(t->db);
  }
  // Opens the screen `make` builds from the context's pieces, with a message recorder
  // attached. Rows are written through the fixture before the first screen opens.
  template <class Make>
  auto open(Make make) {
    useContext();
    auto s = make();
    rec = new widgets::MessageRecorder(s.get());
    return s;
  }
  app::AppContext ctx;
  widgets::MessageRecorder* rec = nullptr;
};

}  // namespace tovak::test
