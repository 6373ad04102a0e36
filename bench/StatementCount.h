#pragma once
// The statements SQLite runs on a connection while the counter lives, each with how often it
// ran and its time in SQLite, printed longest first: which reads a screen repeats.
#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "db/SqliteHandle.h"

namespace tovak::bench {

class StatementCount {
 public:
  explicit StatementCount(db::Database& db) : handle_(db::sqliteHandle(db)) {
    if (handle_) sqlite3_trace_v2(handle_, SQLITE_TRACE_PROFILE, &StatementCount::profiled, this);
  }
  ~StatementCount() {
    if (handle_) sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
  }
  StatementCount(const StatementCount&) = delete;
  StatementCount& operator=(const StatementCount&) = delete;

  struct Seen {
    int runs = 0;
    double ms = 0;
  };
  const std::map<QString, Seen>& seen() const { return seen_; }
  // The statements that took at least `minMs` in all, the text cut to `width` characters.
  void print(const char* title, double minMs = 1, int width = 110) const {
    std::vector<std::pair<QString, Seen>> rows(seen_.begin(), seen_.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.ms > b.second.ms; });
    fprintf(stderr, "%s\n", title);
    for (const auto& [sql, s] : rows)
      if (s.ms >= minMs) fprintf(stderr, "  %3d x %8.1f ms  %s\n", s.runs, s.ms, qPrintable(sql.left(width)));
  }

 private:
  static int profiled(unsigned, void* self, void* statement, void* nanoseconds) {
    auto* me = static_cast<StatementCount*>(self);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    Seen& s = me->seen_[QString::fromUtf8(sql ? sql : "")];
    ++s.runs;
    s.ms += static_cast<double>(*static_cast<sqlite3_int64*>(nanoseconds)) / 1e6;
    return 0;
  }
  sqlite3* handle_;
  std::map<QString, Seen> seen_;
};

}  // namespace tovak::bench
