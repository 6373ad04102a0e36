#include "core/CodePointOrder.h"

#include <algorithm>

namespace tovak {

int compareByCodePoint(QStringView a, QStringView b) {
  // UTF-16 units compare in code-point order but for surrogates (supplementary planes)
  // against the units above them (U+E000 to U+FFFF): move the surrogates above those.
  const auto rank = [](char16_t c) -> char16_t {
    if (c < 0xD800) return c;
    return c >= 0xE000 ? static_cast<char16_t>(c - 0x800) : static_cast<char16_t>(c + 0x2000);
  };
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x != y) return rank(x) < rank(y) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace tovak
