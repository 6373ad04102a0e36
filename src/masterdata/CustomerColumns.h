#pragma once
#include <QString>
#include <QStringList>

#include "core/GameKind.h"

namespace tovak::masterdata {

// Column names of 客戶資料 that vary by game; the only source of identifiers in this area.
inline constexpr int PriceCount = 10;
inline constexpr int TakePercentCount = 10;

// The game's ten unit prices in list order: 二星X … 特尾X, then 樂翻天X.
QStringList priceColumns(GameKind g);
// The game's 港號, 台號, 台三 and 反轉 rate-table choices.
QStringList rateChoiceColumns(GameKind g);
// 二星 … 特尾 (positions 19-27), then 樂翻天.
const QStringList& takePercentColumns();
// Box i of a price or percentage frame (二星, 三星, 四星, 全車, 特別號, 台號, 特三尾, 天二,
// 天三, 反轉樂) as an index into priceColumns or takePercentColumns.
int boxField(int box);
// The quoted column list "a", "b", … for SQL text.
QString quotedList(const QStringList& columns);

}  // namespace tovak::masterdata
