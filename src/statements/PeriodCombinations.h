#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "statements/ReportGrid.h"
#include "statements/SummaryPortrait.h"

namespace tovak::statements {

// The period combination report (期間碰數查詢): one customer's combinations bet, hit and
// hit under a rate reduction per kind, a row trio per draw of a range of periods, with
// totals, unit prices and the amounts of the range.

// One 下注資料 row as the report reads it; empty amounts read 0.
struct PeriodBet {
  QString period;       // 期別
  QString text;         // 資料: contains "車" on a 全車 bet
  double stake = 0;     // 下注金額
  KindValues combos{};  // 碰數
  KindValues hits{};    // 中獎
  KindValues wins{};    // 金額
  // 二星降碰 三星降碰 四星降碰; an empty one adds nothing, not even a rounding of 總碰數.
  std::array<std::optional<double>, 3> reduced{};
};

struct PeriodOptions {
  GameKind game = GameKind::Jin539;
  bool unitPrices = false;    // 顯示單價
  bool mergeFullCar = false;  // 二星全車合併 (display only)
  PercentTexts percentTexts = defaultPercentTexts();
  AmountFormats formats;
};

// Draw grid columns: 0 empty, 1 期別, 2 row label, 3..12 the kinds, 13 總碰數.
inline constexpr int PeriodGridColumns = 14;
inline constexpr int PeriodFullCarColumn = 6;
// Page geometry (twips).
inline constexpr int PeriodGridTop = 1440;
inline constexpr int PeriodRowTwips = 420;
inline constexpr int PeriodAmountGridTwips = 735;

struct PeriodAmountCell {
  QString text;
  std::optional<std::uint32_t> colour;  // none: the grid's own text colour
  bool operator==(const PeriodAmountCell&) const = default;
};

struct PeriodReportModel {
  ReportGrid drawGrid;  // row 0 the header
  std::array<bool, PeriodGridColumns> hiddenCols{};
  std::array<PeriodAmountCell, 4> amounts;  // 下注金額, 漲價差額, 中獎金額, 應收應付
  double stakeTotal = 0;                    // PeriodStakeTotal
  double winTotal = 0;                      // PeriodWinTotal
  double listStake = 0;                     // PeriodListStake
  double rise = 0;                          // 漲價差額
  KindValues unitPrices{};                  // PeriodUnitPrices, 3 places
  // The draw grid is as high as with its unit-price row even when that row is left out.
  int drawGridHeightTwips = 0;
  int amountGridTopTwips = 0;
  int pageHeightTwips = 0;
  long long scrollMaximum = 0;  // page height in pixels at 15 twips a pixel
};

// RenderPeriodCombinationReport over the customer's bets of the range (in 期別 order) and
// the game's unit prices as stored.
PeriodReportModel RenderPeriodCombinationReport(const std::vector<PeriodBet>& bets, const KindValues& storedPrices,
                                                const PeriodOptions& options);

// The draw grid's header row.
QStringList periodGridHeader();

// The bitmap name of a customer's page: customer "@" start "~" end "_期間碰數查詢.BMP",
// each piece made safe for a file name.
QString periodPageFileName(const QString& customer, const QString& start, const QString& end);

}  // namespace tovak::statements
