#pragma once
#include <vector>

#include "statements/SummaryPortrait.h"

namespace tovak::test {

// Bet rows as both summaries' page plans read them: a page number and whatever a case marks.

inline statements::SummaryBet bet(int page) {
  statements::SummaryBet b;
  b.page = page;
  return b;
}

// Bet pages from..to with `rows` bet rows each; `markFirst`, when given, marks every page's
// first row.
inline std::vector<statements::SummaryBet> pages(int from, int to, int rows = 1,
                                                 void (*markFirst)(statements::SummaryBet&) = nullptr) {
  std::vector<statements::SummaryBet> bets;
  for (int p = from; p <= to; ++p)
    for (int r = 0; r < rows; ++r) {
      statements::SummaryBet b = bet(p);
      if (markFirst && r == 0) markFirst(b);
      bets.push_back(b);
    }
  return bets;
}

inline std::vector<statements::SummaryBet> join(std::vector<statements::SummaryBet> a,
                                                const std::vector<statements::SummaryBet>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace tovak::test
