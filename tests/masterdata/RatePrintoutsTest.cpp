/*
 * Checks the rate printouts as data, without a printer or PDF: the page builders return a
 * PrintPage whose texts carry wording, position, size and weight. The number format is checked
 * first, since both pages print their rates in it. The order of the texts is part of what is
 * tested, because the entries are picked by index.
 */
#include <gtest/gtest.h>

#include "masterdata/RatePrintouts.h"

namespace tovak {
namespace {
using namespace masterdata;
// Page units in one millimetre: 15 mm is 850.5 units.
constexpr double Mm = 56.7;

// A number that is not negative has a space where the minus sign would stand, and a zero before
// the decimal point is dropped: 0.96 gives " .96" and -0.5 gives "-.5", while 0 itself stays " 0".
TEST(masterdataPrintouts, DisplayNumberForms) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{5, " 5"}, {5.5, " 5.5"}, {-2, "-2"},      {-0.5, "-.5"},        {0.96, " .96"},
               {0, " 0"}, {95, " 95"},   {95.5, " 95.5"}, {1234.25, " 1234.25"}};
  for (const Case& c : cases) EXPECT_EQ(DisplayNumber(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(masterdataPrintouts, TaiThreeLinesFrom15To195Millimetres) {
  std::array<QVariant, 19> m;
  for (int k = 0; k < 19; ++k) m[k] = k + 2;
  m[0] = 5;
  m[1] = 5.5;
  m[2] = -3;
  const PrintPage page = taiThreePrintPage(m);
  EXPECT_TRUE(page.landscape);
  EXPECT_EQ(page.font, QStringLiteral("細明體"));
  ASSERT_EQ(page.texts.size(), 20u);
  EXPECT_EQ(page.texts[0], (PrintText{QStringLiteral("特三倍數"), 1200, 300, 16, true}));
  EXPECT_EQ(page.texts[1].text, QStringLiteral(" 2線       5倍"));
  EXPECT_DOUBLE_EQ(page.texts[1].x, 500);
  EXPECT_DOUBLE_EQ(page.texts[1].y, 15 * Mm);
  EXPECT_EQ(page.texts[2].text, QStringLiteral(" 3線       5.5倍"));
  EXPECT_EQ(page.texts[3].text, QStringLiteral(" 4線      -3倍"));
  EXPECT_EQ(page.texts[19].text, QStringLiteral(" 20線       20倍"));
  EXPECT_DOUBLE_EQ(page.texts[19].y, 195 * Mm);
  for (const PrintText& t : page.texts) {
    EXPECT_DOUBLE_EQ(t.points, 16);
    EXPECT_TRUE(t.bold);
  }
}

TEST(masterdataPrintouts, TaiNumberCellsTitleAndLimits) {
  std::vector<QVariant> rates(100, 95);
  rates[7] = 95.5;
  rates[99] = 0.96;
  const PrintPage page =
      taiNumberPrintPage(rates, QStringLiteral("2026/12/17"), QStringLiteral("2"), QStringLiteral("1"));
  EXPECT_FALSE(page.landscape);
  EXPECT_EQ(page.font, QStringLiteral("新細明體"));
  // One title, a number and a rate for each of 100 cells, and the closing line of limits: 1 + 200
  // + 1.
  ASSERT_EQ(page.texts.size(), 202u);
  EXPECT_EQ(page.texts[0], (PrintText{QStringLiteral("互助會 2026/12/17 起"), 500, 300, 12, false}));
  // cell (0, 7): texts 1 + 2*7 and the rate after it
  const PrintText& n7 = page.texts[1 + 2 * 7];
  EXPECT_EQ(n7.text, QStringLiteral(" 7"));
  EXPECT_DOUBLE_EQ(n7.x, 133 * Mm);
  EXPECT_DOUBLE_EQ(n7.y, 13 * Mm);
  EXPECT_DOUBLE_EQ(n7.points, 10);
  const PrintText& r7 = page.texts[2 + 2 * 7];
  EXPECT_EQ(r7.text, QStringLiteral(" 95.5"));
  EXPECT_DOUBLE_EQ(r7.x, 138 * Mm);
  EXPECT_DOUBLE_EQ(r7.y, 18 * Mm);
  EXPECT_DOUBLE_EQ(r7.points, 16);
  const PrintText& n0 = page.texts[1];
  EXPECT_EQ(n0.text, QStringLiteral(" 0"));
  EXPECT_EQ(page.texts[2].text, QStringLiteral(" 95"));
  const PrintText& n99 = page.texts[1 + 2 * 99];
  EXPECT_EQ(n99.text, QStringLiteral(" 99"));
  // Together with cell 7 this fixes the grid. Columns are 18 mm apart (133 = 7 + 7 * 18, 169 = 7 +
  // 9 * 18), rows 13 mm (130 = 13 + 9 * 13), and a rate sits 5 mm right of and below its number.
  EXPECT_DOUBLE_EQ(n99.x, 169 * Mm);
  EXPECT_DOUBLE_EQ(n99.y, 130 * Mm);
  EXPECT_EQ(page.texts[2 + 2 * 99].text, QStringLiteral(" .96"));
  EXPECT_DOUBLE_EQ(page.texts[2 + 2 * 99].x, 174 * Mm);
  EXPECT_DOUBLE_EQ(page.texts[2 + 2 * 99].y, 135 * Mm);
  EXPECT_EQ(page.texts.back(), (PrintText{QStringLiteral("同號最多 2 份,對對 1 份"), 567, 8221.5, 16, false}));
}

}  // namespace
}  // namespace tovak
