/*
 * Checks the table that ties an amount box to its column names, from box to names and from a
 * stored unit column back to its kind, and how a price column is built from a kind and a game
 * suffix.
 */
#include <gtest/gtest.h>

#include "core/BetKinds.h"
#include "core/GameKind.h"

namespace tovak {
namespace {

// Amount box -> take-percentage column -> stored unit column, as the posting tables list them.
TEST(BetKinds, EachAmountRowNamesItsColumns) {
  struct Case {
    int box;
    const char* take;
    const char* unit;
    const char* combo;
  };
  // Boxes 4, 6 and 9 have different take and unit names, so one cannot stand in for the other.
  const Case cases[] = {
      {0, "二星", "二星", "二星碰數"},   {1, "三星", "三星", "三星碰數"},     {2, "四星", "四星", "四星碰數"},
      {3, "全車", "全車", "全車碰數"},   {4, "特號", "特別號", "特別號碰數"}, {5, "台號", "台號", "台號碰數"},
      {6, "特尾", "台三", "台三碰數"},   {7, "天二", "天二", "天二碰數"},     {8, "天三", "天三", "天三碰數"},
      {9, "樂翻天", "反轉", "反轉碰數"}, {10, "全車", "全車", "全車碰數"},
  };
  for (const Case& c : cases) {
    const BetKind& k = betKindAt(c.box);
    EXPECT_EQ(k.box, c.box);
    EXPECT_STREQ(k.takeColumn, c.take) << c.box;
    EXPECT_STREQ(k.unitColumn, c.unit) << c.box;
    EXPECT_STREQ(k.comboColumn, c.combo) << c.box;
  }
}

TEST(BetKinds, PriceColumnTakesTheGameSuffix) {
  EXPECT_EQ(priceColumn(betKindAt(box::TwoStar), GameColumnSuffix(GameKind::TianTianLe)), QStringLiteral("二星D"));
  // The prefix matches the take name, not the unit name 反轉.
  EXPECT_EQ(priceColumn(betKindAt(box::Reverse), GameColumnSuffix(GameKind::Jin539)), QStringLiteral("樂翻天A"));
  EXPECT_EQ(priceColumn(betKindAt(box::SpecialTail), GameColumnSuffix(GameKind::DaLeTou)), QStringLiteral("特尾B"));
}

TEST(BetKinds, UnitColumnFindsTheKind) {
  EXPECT_EQ(betKindByUnitColumn(QStringLiteral("台三"))->box, box::SpecialTail);
  // Boxes 3 and 10 share this unit column, so the name alone is ambiguous; the lookup must settle
  // on FullCar.
  EXPECT_EQ(betKindByUnitColumn(QStringLiteral("全車"))->box, box::FullCar);
  EXPECT_FALSE(betKindByUnitColumn(QStringLiteral("備註")));
}

}  // namespace
}  // namespace tovak
