/*
 * Fixes the rules for rounding numbers, writing them as text and reading them back. Round and
 * WholeNumber send halves to the even digit, money units do the same but on the decimal amount,
 * and the formatting functions send halves away from zero, so one cannot stand in for another. The
 * readers differ in strictness: NumericValue takes what it can from the start of a text,
 * TextAmount needs the whole text to be a number, and TypedNumber also refuses exponents. Where an
 * exact value or the sign of zero matters, the tests compare with EXPECT_EQ or signbit instead of
 * EXPECT_DOUBLE_EQ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/AmountFormats.h"
#include "core/Numbers.h"

using namespace tovak;

TEST(Round, HalvesGoToEvenOnTheBinaryValue) {
  struct Case {
    double x;
    int n;
    double want;
  };
  // 1.0625, 0.125 and 0.375 are exact in binary, so they are true halves: 0.125 goes down to the
  // even 2, 0.375 up to the even 8.
  const Case cases[] = {
      {0.5, 0, 0},        {1.5, 0, 2},        {2.5, 0, 2},          {-2.5, 0, -2},
      {1.0625, 3, 1.062}, {1.0635, 3, 1.063},  // 1.0635 is stored just below the half
      {2.675, 2, 2.67},                        // binary 2.67499999...
      {0.125, 2, 0.12},   {0.375, 2, 0.38},   {12.3456, 3, 12.346}, {7, 3, 7},
  };
  // The wanted decimals are mostly not exact in binary, so this allows a few units in the last
  // place.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.x, c.n), c.want) << c.x << " " << c.n;
}

// Money sums kept in ten-thousandths: a half is decided on the decimal amount, to the even
// digit, where Round sees the binary value (2.675 just below its half).
// A typed number taken as a whole number: an exact half goes to the even one.
TEST(WholeNumber, HalvesGoToEven) {
  // Negative halves mirror the positive ones, so -1.5 and -2.5 both give -2. 2.49 and 2.51 are no
  // halves and go to the nearest.
  const struct {
    double x;
    qint64 whole;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.49, 2}, {2.51, 3}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(WholeNumber(c.x), c.whole) << c.x;
}

TEST(MoneyUnits, SumsRoundHalvesToEvenOnTheDecimalAmount) {
  struct Case {
    double a, b;
    int places;
    double want;
  };
  // 12.34 + 0.005 is 123400 + 50 = 123450 units, a half that stays at the even 4; 12.35 + 0.005 is
  // 123550 and goes up to 12.36. 2.67 + 0.005 gives 2.68, where Round(2.675, 2) gives 2.67.
  const Case cases[] = {
      {12.34, 0.005, 2, 12.34}, {12.35, 0.005, 2, 12.36},    {2.67, 0.005, 2, 2.68},
      {0.1, 0.025, 2, 0.12},    {-12.34, -0.005, 2, -12.34}, {1.2345, 0, 3, 1.234},
      {1.2355, 0, 3, 1.236},    {0.1, 0.2, 4, 0.3},          {2.5, 0, 0, 2},
      {3.5, 0, 0, 4},
  };
  // Each amount becomes units before the addition and only the sum is rounded; rounding the parts
  // first would lose the 0.005.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(MoneyFromUnits(RoundMoneyUnits(MoneyUnits(c.a) + MoneyUnits(c.b), c.places)), c.want)
        << c.a << " + " << c.b << " to " << c.places;
  // The fourth decimal is the last one a unit can hold.
  EXPECT_EQ(MoneyUnits(12.3456), 123456);
}

TEST(FormatNumber, HalvesGoAwayFromZero) {
  struct Case {
    double x;
    const char* pattern;
    const char* want;
  };
  // 2.675 gives "2.68" although its binary value lies just below the half. 9.995 carries into a
  // new digit. 0.049 stays "0.0", where rounding in stages through 0.05 would give "0.1". -0.04
  // loses its sign along with its digits.
  const Case cases[] = {
      {0.25, "0.0", "0.3"},     {0.25, "0.000", "0.250"}, {2.5, "0", "3"},
      {-2.5, "0", "-3"},        {2.675, "0.00", "2.68"},  {1.0625, "0.000", "1.063"},
      {0, "0.00", "0.00"},      {-0.04, "0.0", "0.0"},    {1234567.891, "0.00", "1234567.89"},
      {9.995, "0.00", "10.00"}, {99.95, "0.0", "100.0"},  {0.5, "0", "1"},
      {0.049, "0.0", "0.0"},    {123, "0", "123"},        {-1.25, "0.0", "-1.3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.x, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.want))
        << c.x << " " << c.pattern;
}

TEST(FormatNumber, TheTwoProfilesFormats) {
  // The flag picks the wide profile, whose three formats each have two decimals more than the
  // standard ones.
  const AmountFormats standard = AmountFormats::forProfile(false);
  const AmountFormats wide = AmountFormats::forProfile(true);
  EXPECT_EQ(standard.AmountFormat, "0");
  EXPECT_EQ(standard.AmountFormatFine, "0.0");
  EXPECT_EQ(standard.AmountFormatFiner, "0.00");
  EXPECT_EQ(wide.AmountFormat, "0.00");
  EXPECT_EQ(wide.AmountFormatFine, "0.000");
  EXPECT_EQ(wide.AmountFormatFiner, "0.0000");
  // The same 0.25 becomes "0.3" under the standard format, and reads back changed; the wide format
  // has room for it.
  EXPECT_DOUBLE_EQ(ThroughFormat(0.25, standard.AmountFormatFine), 0.3);
  EXPECT_DOUBLE_EQ(ThroughFormat(0.25, wide.AmountFormatFine), 0.25);
}

// A value through a format and back: 15 significant digits, then the format's decimals, a half
// away from zero; what the text says is the value read back, bit for bit.
TEST(ThroughFormat, ReadsBackTheFormattedText) {
  struct Case {
    double x;
    const char* pattern;
    double want;
  };
  // 1234567890123456.7 keeps 15 digits and so ends in 460. 123456789.125 fits within 15 digits, so
  // its half is seen and goes up to .13.
  const Case cases[] = {
      {2.675, "0.00", 2.68},
      {9.995, "0.00", 10},
      {-1.25, "0.0", -1.3},
      {-3.8000000000000007, "0.00", -3.8},
      {0.1 + 0.2, "0.000", 0.3},
      {123456789.125, "0.00", 123456789.13},
      {1234567890123456.7, "0", 1234567890123460},
      {-0.04, "0.0", 0},
      {1e-7, "0.0000", 0},
      {1e20, "0.00", 1e20},
      {-1e300, "0.00", -1e300},
      // 15 digits of the largest double are past it: the text reads back as infinite.
      {std::numeric_limits<double>::max(), "0", std::numeric_limits<double>::infinity()},
      {std::numeric_limits<double>::infinity(), "0.0", std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    const double got = ThroughFormat(c.x, QString::fromLatin1(c.pattern));
    // Exact comparison, because the value has to equal what the text reads as, not merely come
    // near it.
    EXPECT_EQ(got, c.want) << c.x << " " << c.pattern;
    // -0.0 equals 0.0 under ==, so only the sign bit shows that -0.04 comes back as a positive
    // zero.
    EXPECT_EQ(std::signbit(got), std::signbit(c.want)) << c.x << " " << c.pattern;
  }
}

TEST(NumericValue, LeadingDecimalNumberOfOddTexts) {
  struct Case {
    const char* text;
    double want;
  };
  // Blanks are skipped even between digits, so " 1 2.5abc" reads as 12.5. Reading stops at the
  // first character that cannot continue the number: "1.2.3" gives 1.2. A text without a number
  // gives 0, so a caller cannot tell "abc" from "0".
  const Case cases[] = {
      {"12", 12},
      {" 1 2.5abc", 12.5},
      {"abc", 0},
      {"", 0},
      {".5", 0.5},
      {"-3.25", -3.25},
      {"7,其餘", 7},
      {"1.2.3", 1.2},
      {"  ", 0},
      {"0.0100", 0.01},
      {"+4", 4},
      {"-", 0},
      {"5元", 5},
      {"007", 7},
      {"-1 000", -1000},
      {"999999999999999", 999999999999999.0},
      {"1234567890123456", 1234567890123456.0},
      {"12345678901234567890", 12345678901234567890.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(QString::fromUtf8(c.text)), c.want) << c.text;
  // The sign of "-0" survives, which the comparison above could not show.
  EXPECT_TRUE(std::signbit(NumericValue(QStringLiteral("-0"))));
}

TEST(NumberText, ShortDecimalForm) {
  struct Case {
    double x;
    const char* want;
  };
  // The zero before the point is dropped, also after a minus sign. 0.1 + 0.2 is slightly more than
  // 0.3 in binary but shows as ".3", and neither 1e15 nor 1.25e-5 turns to exponent form.
  const Case cases[] = {
      {0.5, ".5"},
      {-0.5, "-.5"},
      {60, "60"},
      {1.5, "1.5"},
      {0, "0"},
      {-15, "-15"},
      {0.1 + 0.2, ".3"},
      {123456789012345.0, "123456789012345"},
      {-999999999999999.0, "-999999999999999"},
      {1e15, "1000000000000000"},
      {-2800, "-2800"},
      {170692, "170692"},
      {1.25e-5, ".0000125"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.x), QString::fromLatin1(c.want)) << c.x;
}

TEST(DecimalText, ZeroBeforeThePoint) {
  struct Case {
    double x;
    const char* want;
  };
  // 0.5 and -0.5 keep the zero that NumberText drops; binary noise is cut in the same way.
  const Case cases[] = {{0.5, "0.5"}, {-0.5, "-0.5"}, {3, "3"}, {0, "0"}, {2.25, "2.25"}, {0.1 + 0.2, "0.3"}};
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.x), QString::fromLatin1(c.want)) << c.x;
}

// Grid amounts "#,###" and "#,###.##": the bet page's 2450 shows "2,450", 2450.5 "2,450.5".
TEST(GroupedNumber, ThousandsGroupedNoTrailingZeros) {
  struct Case {
    double x;
    int decimals;
    const char* number;
    const char* text;
  };
  // Rounding comes before grouping, so 999.5 gains a digit and a comma: "1,000". Halves go away
  // from zero, as in FormatNumber, and 1234567890123456 keeps 15 digits.
  const Case cases[] = {
      {2450, 0, "2,450", "2,450"},
      {2450.5, 2, "2,450.5", "2,450.5"},
      {2450.25, 0, "2,450", "2,450"},
      {1234567.125, 2, "1,234,567.13", "1,234,567.13"},
      {999.5, 0, "1,000", "1,000"},
      {-1500, 2, "-1,500", "-1,500"},
      {-123456.78, 2, "-123,456.78", "-123,456.78"},
      {100, 0, "100", "100"},
      {-999, 0, "-999", "-999"},
      {1000, 2, "1,000", "1,000"},
      {-1234567, 0, "-1,234,567", "-1,234,567"},
      {999999999999999, 2, "999,999,999,999,999", "999,999,999,999,999"},
      {1234567890123456.0, 0, "1,234,567,890,123,460", "1,234,567,890,123,460"},
      {0, 2, "0", ""},
      {-0.004, 2, "0", ""},
      {0.4, 0, "0", ""},
      {0.5, 0, "1", "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GroupedNumber(c.x, c.decimals), QString::fromLatin1(c.number)) << c.x << " " << c.decimals;
    // Differs from GroupedNumber only where that shows "0". The rounded value decides: 0.4 without
    // decimals is blank, while 0.5 becomes "1" and shows.
    EXPECT_EQ(GroupedText(c.x, c.decimals), QString::fromLatin1(c.text)) << c.x << " " << c.decimals;
  }
}

// A cell as its column's display format shows it. Labels, marked balances ("收1200",
// "-300付", "付:-350") and dates are not numbers and stay as they are.
TEST(DisplayedAmount, NumbersGroupedOtherTextsAsWritten) {
  struct Case {
    const char* text;
    const char* format;
    const char* shown;
  };
  // A zero shows as "0" here, not blank as in GroupedText. "#,####" still groups by threes,
  // "#,###" rounds -1200.5 to "-1,201", and an empty format leaves the text alone.
  const Case cases[] = {
      {"1200", "#,###.##", "1,200"},
      {"1234.5", "#,###.##", "1,234.5"},
      {"1234567.125", "#,###.##", "1,234,567.13"},
      {"-350", "#,###.##", "-350"},
      {"-1200.5", "#,###", "-1,201"},
      {"0", "#,###", "0"},
      {"1234567", "#,###", "1,234,567"},
      {"-1500.5", "#,###.##", "-1,500.5"},
      {"12.6", "#,###.##", "12.6"},
      {"1200.0", "#,####", "1,200"},
      {"收1200", "#,###.##", "收1200"},
      {"-300付", "#,###.##", "-300付"},
      {"付:-350", "#,####", "付:-350"},
      {"A", "#,###.##", "A"},
      {"", "#,###.##", ""},
      {"115_12_10", "#,###", "115_12_10"},
      {"1500", "", "1500"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayedAmount(QString::fromUtf8(c.text), QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
        << c.text << " " << c.format;
}

// The price-rise difference of the customer statement: " 12.5", " .5", " 0", "-3".
// The number a cell's text holds is the number toDouble reads from it, blanks around it
// allowed; any other text holds none.
TEST(TextAmount, ReadsWhatTheTextHoldsAndNothingElse) {
  // Exponents count, so "1e3" is 1000. A grouping comma does not, so "1,200" as DisplayedAmount
  // shows it is not read back. "12 3" holds no number here, though NumericValue skips such inner
  // blanks.
  const struct {
    const char* text;
    std::optional<double> want;
  } cases[] = {
      {"1200", 1200},
      {" -350 ", -350},
      {"0", 0},
      {"-0", 0},
      {"123456789012345", 123456789012345.0},
      {"-999999999999999", -999999999999999.0},
      {"1234567890123456", 1234567890123456.0},
      {"12.5", 12.5},
      {"+5", 5},
      {"1e3", 1000},
      {"-.5", -0.5},
      {"1,200", std::nullopt},
      {"收1200", std::nullopt},
      {"-300付", std::nullopt},
      {"12 3", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"--5", std::nullopt},
      {"115_12_10", std::nullopt},
      {"１２", std::nullopt},
  };
  // An empty optional differs from 0, so a text without a number is told apart from "0".
  for (const auto& c : cases) EXPECT_EQ(TextAmount(QString::fromUtf8(c.text)), c.want) << c.text;
}

TEST(SignedNumberText, BlankBeforeValuesNotNegative) {
  struct Case {
    double x;
    const char* want;
  };
  // The blank stands where a minus sign would; the rest is NumberText's form, without a zero
  // before the point.
  const Case cases[] = {{12.5, " 12.5"}, {0.5, " .5"}, {0, " 0"}, {-3, "-3"}, {-0.5, "-.5"}, {50, " 50"}};
  for (const auto& c : cases) EXPECT_EQ(SignedNumberText(c.x), QString::fromLatin1(c.want)) << c.x;
}

// A number typed into a box is digits with an optional sign and decimal point; nothing else.
TEST(TypedNumber, DigitsSignAndPointOnly) {
  struct Case {
    const char* text;
    std::optional<double> want;
  };
  // At least one digit is needed, so "." and "-" fail while ".5" and "5." pass. "1E3" is refused
  // here though TextAmount accepts exponents. Blanks may stand around the number but not inside
  // it.
  const Case cases[] = {
      {"0.95", 0.95},
      {"-5", -5.0},
      {"+2", 2.0},
      {".5", 0.5},
      {"5.", 5.0},
      {" 12 ", 12.0},
      {"0", 0.0},
      {"inf", std::nullopt},
      {"-inf", std::nullopt},
      {"nan", std::nullopt},
      {"NaN", std::nullopt},
      {"infinity", std::nullopt},
      {"1e308", std::nullopt},
      {"1E3", std::nullopt},
      {"0x10", std::nullopt},
      {"1,000", std::nullopt},
      {"1.2.3", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"1 2", std::nullopt},
      {"--1", std::nullopt},
      {"１２", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedNumber(QString::fromUtf8(c.text)), c.want) << c.text;
}

// Digits beyond what a double holds are no number either.
TEST(TypedNumber, TooManyDigitsForADoubleAreRefused) {
  // A 1 and 309 zeros is 1e309, beyond the largest double of about 1.8e308. Each character is
  // allowed, so it is the value that gets it refused.
  EXPECT_EQ(TypedNumber(QStringLiteral("1") + QString(309, QLatin1Char('0'))), std::nullopt);
}
