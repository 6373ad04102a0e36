#pragma once
#include <QString>

#include <array>

#include "exposure/ExposureKind.h"

namespace tovak::exposure {

// The columns of one 下注資料 row that the summing procedures read.
struct BetRow {
  QString text;                                     // 資料
  QString style;                                    // 連碰柱碰: the bet's kind word (連柱碰 ...)
  QString name;                                     // 客戶姓名
  int page = 0;                                     // 頁碼
  std::array<double, ExposureKindCount> amounts{};  // 二星 ... 反轉, in kind order
  double reverseCount = 0;                          // 反轉碰數

  double amount(ExposureKind k) const { return amounts[static_cast<size_t>(k)]; }
};

}  // namespace tovak::exposure
