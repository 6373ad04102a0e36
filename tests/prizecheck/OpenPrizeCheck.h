#pragma once
#include <utility>

#include "prizecheck/ui/frm對獎.h"
#include "support/AppContextFixture.h"

namespace tovak::test {

// The prize check screen over the pieces of a test's application context, as the launcher
// hands them.
inline prizecheck::ui::frm對獎 openPrizeCheck(MaintContext& m, prizecheck::ui::StatementOpeners openers = {},
                                              QWidget* parent = nullptr) {
  return {m.main(), m.ctx.login, m.ctx.CurrentGame, m.engine, std::move(openers), parent};
}

}  // namespace tovak::test
