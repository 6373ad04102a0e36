#pragma once
#include <memory>

#include "betting/ui/frm下注.h"
#include "support/AppContextFixture.h"

namespace tovak::test {

// The bet entry screen over the pieces of a test's application context, as the launcher
// hands them.
inline betting::ui::frm下注 entryScreen(MaintContext& m, QWidget* parent = nullptr) {
  return {m.main(), m.ctx.login, m.ctx.CurrentGame, m.engine, parent};
}

inline std::unique_ptr<betting::ui::frm下注> openEntry(MaintContext& m, QWidget* parent = nullptr) {
  return std::make_unique<betting::ui::frm下注>(m.main(), m.ctx.login, m.ctx.CurrentGame, m.engine, parent);
}

}  // namespace tovak::test
