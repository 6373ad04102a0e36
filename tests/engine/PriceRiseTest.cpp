/*
 * Checks how a price-rise rule is reckoned against a bet: the bet is expanded into pairs, triples
 * and quadruples, and those that hold enough of the rule's numbers are counted. The answer is one
 * text with a leading blank and seven fields: a flag, the three counts times their rises, and the
 * three counts. The call also rewrites texts passed in and refills the lists in EngineState.
 */
#include <gtest/gtest.h>

#include "engine/PriceRise.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::engine;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(ComputeComboPriceRise, TalliesQualifyingCombinationsPerKind) {
  struct Case {
    const char* name;
    const char* bet;
    const char* rule;
    const char* rise2;
    const char* rise3;
    const char* rise4;
    const char* want;
  };
  // Each number of a combination must be listed: 01,02 qualifies the pair 01-02 but not the triple
  // 01-02-03. With 其餘 one listed number is enough, which gives 3 pairs x 10 = 30 and 1 triple x
  // 20. Hits count per rule item, so 01,01 gives 01-02 two hits, enough for a pair and too few for
  // a triple.
  const Case cases[] = {
      {"all listed numbers", "01,02,03", "01,02", "10", "20", "30", " 1,10,0,0,1,0,0"},
      {"any listed number", "01,02,03", "01,02,其餘", "10", "20", "30", " 1,30,20,0,3,1,0"},
      {"nothing qualifies", "01,02,03", "07,08", "10", "20", "30", " 0,0,0,0,0,0,0"},
      {"the word alone", "01,02,03", "其餘", "10", "20", "30", " 0,0,0,0,0,0,0"},
      {"no rule numbers", "01,02,03", "", "10", "20", "30", " 0,0,0,0,0,0,0"},
      {"empty rises", "01,02,03", "01,02", "", "", "", " 1,0,0,0,1,0,0"},
      {"fractional rise", "01,02,03", "01,02,03", "1.5", "2", "3", " 1,4.5,2,0,3,1,0"},
      {"rise below one", "01,02,03", "01,02", "0.5", "", "", " 1,0.5,0,0,1,0,0"},
      {"rise with text after it", "01,02,03", "01,02", "2元", "", "", " 1,2,0,0,1,0,0"},
      // An empty item sits in every entry: one listed number is then enough for a pair.
      {"empty rule item", "01,02,03", "01,,05", "1", "1", "1", " 1,2,0,0,2,0,0"},
      {"item listed twice", "01,02,03", "01,01", "1", "1", "1", " 1,2,0,0,2,0,0"},
      {"quadruples", "01,02,03,04,05", "01,02,03,04", "1", "1", "1", " 1,6,4,1,6,4,1"},
      {"three columns: no quadruple", "01+02+03", "01,02,03", "1", "1", "1", " 1,3,1,0,3,1,0"},
      // Pairs come from the flat worker, which keeps 03-04 as one item.
      {"split form", "01,02,03-04", "01,02,04", "1", "1", "1", " 1,3,1,0,3,1,0"},
  };
  for (const auto& c : cases) {
    EngineState s;
    QString bet = u8(c.bet), r2 = u8(c.rise2), r3 = u8(c.rise3), r4 = u8(c.rise4);
    EXPECT_EQ(ComputeComboPriceRise(s, bet, u8(c.rule), r2, r3, r4, 39), u8(c.want)) << c.name;
  }
}

// The caller's + becomes X and empty rises become 0. The flag is 1 although no rise is paid,
// because it follows the counts.
TEST(ComputeComboPriceRise, ChangesTheCallersTextsAndLeavesTheLists) {
  EngineState s;
  s.FourStarComboList.append({u"old"}, QLatin1Char('-'));
  QString bet = QStringLiteral("01,02+03,04");
  QString r2, r3 = QStringLiteral("5"), r4;
  EXPECT_EQ(ComputeComboPriceRise(s, bet, QStringLiteral("01,03"), r2, r3, r4, 39), QStringLiteral(" 1,0,0,0,1,0,0"));
  EXPECT_EQ(bet, QStringLiteral("01,02X03,04"));
  EXPECT_EQ(r2, QStringLiteral("0"));
  EXPECT_EQ(r3, QStringLiteral("5"));
  EXPECT_EQ(r4, QStringLiteral("0"));
  EXPECT_EQ(s.TwoStarComboList.keys(), QStringList({"01-03", "01-04", "02-03", "02-04"}));
  EXPECT_EQ(s.ThreeStarComboList.count(), 0);
  EXPECT_EQ(s.FourStarComboList.count(), 0);
}

TEST(ComputeComboPriceRise, CountsPastTheOld16BitTally) {
  // Every quadruple of 49 numbers holds 01 or something listed: all 211,876 qualify.
  EngineState s;
  QString bet = u8("全"), r2 = QStringLiteral("0"), r3 = QStringLiteral("0"), r4 = QStringLiteral("1");
  // The empty item before the comma is found in every key, and 其餘 asks for one hit only.
  const QString got = ComputeComboPriceRise(s, bet, u8(",其餘"), r2, r3, r4, 49);
  EXPECT_EQ(got, QStringLiteral(" 1,0,0,211876,1176,18424,211876"));
}

TEST(ComputeComboPriceRise, AnEmptyBetQualifiesNothing) {
  EngineState s;
  QString bet, r2 = QStringLiteral("1"), r3 = QStringLiteral("1"), r4 = QStringLiteral("1");
  EXPECT_EQ(ComputeComboPriceRise(s, bet, QStringLiteral("01,02"), r2, r3, r4, 39), QStringLiteral(" 0,0,0,0,0,0,0"));
}
