#pragma once
#include <type_traits>

#include "masterdata/ui/FRM台三賠率表.h"
#include "masterdata/ui/FRM台號賠率表.h"
#include "support/AppContextFixture.h"

namespace tovak::test {

// A 台號 or 台三 rate screen over the pieces of a test's application context, as the launcher
// hands them.
template <class Screen>
Screen openRateScreen(MaintContext& m, QWidget* parent = nullptr) {
  app::AppContext& c = m.ctx;
  if constexpr (std::is_same_v<Screen, masterdata::ui::FRM台號賠率表>)
    return Screen(m.main(), m.station(), c.login, c.dataDir, c.SameNumberLimit, c.PairLimit, parent);
  else
    return Screen(m.main(), m.station(), c.dataDir, parent);
}

}  // namespace tovak::test
