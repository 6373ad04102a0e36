#pragma once
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// A 降倍 row as the entry check reads it. An empty cell is nullopt.
struct ReductionRuleRow {
  QString numbers;                                    // 號碼
  QString customers;                                  // 有效
  std::array<std::optional<double>, 3> rates{};       // 二星, 三星, 四星
  std::array<std::optional<double>, 3> thresholds{};  // 二碰, 三碰, 四碰
  std::array<bool, 3> columnFlags{};                  // 二柱, 三柱, 四柱
};

// 檢查降倍: whether one of the day's rules covers the bet for the party with this code.
// text is the bet text, postingText the whole posted text (the words 全, 單, 雙 stand for
// the numbers it does not name), amounts the side's 二星, 三星 and 四星 amounts, q 39 or 49.
// A rule value that holds nothing switches its kind off.
bool 檢查降倍(const std::vector<ReductionRuleRow>& rules, const QString& text, const QString& postingText,
              const QString& code, const std::array<double, 3>& amounts, int q);

// The 降倍 rows of a draw date and game, in stored order.
Result<std::vector<ReductionRuleRow>> loadReductionRules(db::Database& db, const QString& drawDate,
                                                         const QString& game);

}  // namespace tovak::betting
