#pragma once
#include <QString>

#include "betting/BetTextGrammar.h"
#include "core/Result.h"

namespace tovak::betting {

// Step 9 of the place-bet command: pads a lone last digit to two ("01,02,3" -> "01,02,03",
// on tab 3 a lone last item to three), refuses a tab's forbidden last character, and
// applies the tab's own padding (the slash form of tabs 0 and 6, the 互碰 mark of tab 4).
Result<QString> normalisePostedText(const QString& text, int tab);

// Before anything is stored, over the posted text (one trailing "," dropped): every item has its tab's width (two
// digits, three on tab 3, or a word where the tab takes one) and lies in the tab's range; a 反轉樂 bet holds 5 to 12
// numbers. q is 39 or 49.
Status checkPostedItems(const QString& text, int tab, int q);

}  // namespace tovak::betting
