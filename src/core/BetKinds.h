#pragma once
#include <QString>

#include <array>
#include <optional>

namespace tovak {

// One bet kind as the entry screen's amount row, the stored bet row and the customer row
// name it. Posting, bet sheets, the prize check and its screens all go through this table;
// its order (rows 0..9) is the order in which screens list the kinds.
struct BetKind {
  int box;                  // amount row 0..10 of the entry panel
  const char* name;         // the kind as the screen labels it
  const char* unitColumn;   // 下注資料 amount per item; with 碰數, 中獎, 金額 the kind's other columns
  const char* comboColumn;  // 下注資料 碰數
  const char* takeColumn;   // 客戶資料 take percentage (吃單%)
  const char* priceStem;    // 客戶資料 unit price, followed by GameColumnSuffix
  const char* caption;      // heading of the kind's column in the result and summary grids
  const char* tipLabel;     // the kind in a bet row's tooltip
  int rowColumn;            // place among 下注資料's ten amount columns (二星 .. 反轉 as stored)
};

inline constexpr int BetKindCount = 11;
// Rows 3 and 10 are both 全車: the 全車 row of tab 0 and the 全車 tab.
inline constexpr std::array<BetKind, BetKindCount> BetKinds{{
    {0, "二星", "二星", "二星碰數", "二星", "二星", "2星", "二星", 0},
    {1, "三星", "三星", "三星碰數", "三星", "三星", "3星", "三星", 1},
    {2, "四星", "四星", "四星碰數", "四星", "四星", "4星", "四星", 2},
    {3, "全車", "全車", "全車碰數", "全車", "全車", "全車", "全車", 3},
    {4, "特別號", "特別號", "特別號碰數", "特號", "特號", "特別號", "特別號", 4},
    {5, "台號", "台號", "台號碰數", "台號", "台號", "台號", "台號", 7},
    {6, "特三尾", "台三", "台三碰數", "特尾", "特尾", "特三尾", "特尾", 8},
    {7, "天二", "天二", "天二碰數", "天二", "天二", "天二", "天二", 5},
    {8, "天三", "天三", "天三碰數", "天三", "天三", "天三", "天三", 6},
    {9, "反轉樂", "反轉", "反轉碰數", "樂翻天", "樂翻天", "反轉", "反轉", 9},
    {10, "全車", "全車", "全車碰數", "全車", "全車", "全車", "全車", 3},
}};
// The ten kinds of a bet row (rows 0..9; row 10 is 全車 once more).
inline constexpr int BetRowKindCount = 10;
// The kinds whose take percentages the screens list: rows 0..8, all but 反轉樂.
inline constexpr int TakeKindCount = 9;

// Amount-row numbers the writers name.
namespace box {
inline constexpr int TwoStar = 0, ThreeStar = 1, FourStar = 2, FullCar = 3, SpecialNumber = 4, TaiNumber = 5,
                     SpecialTail = 6, SkyTwo = 7, SkyThree = 8, Reverse = 9, FullCarTab = 10;
}

inline const BetKind& betKindAt(int box) { return BetKinds.at(static_cast<size_t>(box)); }
// The kind stored at a place among 下注資料's amount columns.
const BetKind& betKindAtRowColumn(int rowColumn);
// The kind whose stored unit column is the given one (全車: the tab-0 row).
std::optional<BetKind> betKindByUnitColumn(const QString& column);
// The price column of a kind for a game suffix ("二星" + "A").
QString priceColumn(const BetKind& k, const QString& gameSuffix);

}  // namespace tovak
