#pragma once
#include <QString>

#include <optional>

#include "core/LoginState.h"
#include "prizecheck/QueryRows.h"

namespace tovak::prizecheck {

// The five statements the prize check screen opens.
enum class Statement { CustomerDetail, Daily, SummaryPortrait, SummaryLandscape, PeriodCombinations };

// What a launcher could read from the screen; nullopt: no chosen row to read it from.
struct LaunchChoices {
  int gameIndex = 0;
  std::optional<QString> customerCode{};
  std::optional<QString> period{};
  std::optional<QString> page{};      // tab 1 page text ("01")
  std::optional<QString> drawDate{};  // 開獎日期 of the tab 1 draw
};

// The parameters the statement reads; one that cannot be read is left empty, never taken
// from an earlier launch.
ReportParameters reportParameters(Statement statement, const LaunchChoices& choices);

// The customer search of tab "下注查詢": the first row whose 編號 equals code exactly,
// else (empty code) whose 姓名 equals name, else (both empty) the current row. nullopt
// when no row is found or the list is empty.
std::optional<int> findCustomer(const Rows& customers, int currentRow, const QString& code, const QString& name);

}  // namespace tovak::prizecheck
