/*
 * Checks the tallies that turn typed bet text into counts: how many numbers a text holds, how it
 * splits into columns, and how many combinations it gives. Each test runs texts against expected
 * counts. The combination tests share one path: check copies a ComboCase's text, run calls the
 * tally for its Kind, and check then compares the sum or failure, the column tallies and the text
 * as the call left it. Several tallies edit the caller's text in place, so the text after the call
 * is part of the expected result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/BetTextReading.h"
#include "engine/Failures.h"
#include "engine/Tallies.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::engine;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

// Non-empty cells of a table as "row,col=text", row by row.
QStringList cellsOf(const TextTable& t) {
  QStringList out;
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 60; ++c)
      if (!t.cell(r, c).isEmpty()) out << QStringLiteral("%1,%2=%3").arg(r).arg(c).arg(t.cell(r, c));
  return out;
}

// n comma-joined numbers from first, two digits each.
QString numbers(int first, int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << twoDigitText(first + i);
  return l.join(QLatin1Char(','));
}
}  // namespace

// Typed tokens and words add up differently. With 39 numbers 單 stands for the 20 odd ones and
// skips odd numbers typed before it, so 01,單 is 1 + 19 = 20 while 單,01 is 20 + 1 = 21. 全 does not
// grow this way: 05,全,07 stays at 49. 車 adds nothing to the two numbers before it.
TEST(TallyBetNumbers, CountsNumbersWithWordsAndStrayTokens) {
  struct Case {
    const char* text;
    int q;
    int want;
  };
  const Case cases[] = {
      {"01,02,03", 39, 3},  {"01,單", 39, 20},  // 01 and the 19 other odd numbers
      {"單,01", 39, 21},                        // a number after a word is held twice
      {"單,雙", 49, 49},    {"01,02,車", 39, 2},
      {"05,全,07", 49, 49}, {"01,02/", 39, 2},  // 02/ does not read as a number but still counts
      {"01,02,", 39, 3},                        // the empty token counts as 0
      {"", 39, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TallyBetNumbers(u8(c.text), c.q), c.want) << c.text;
}

TEST(TallyBetNumbers, EveryNumberTakesPartInTheWordTest) {
  // Fifty tokens, then five odd numbers: the word must still skip those five.
  QStringList tokens;
  for (int i = 0; i < 50; ++i) tokens << QStringLiteral("02");
  tokens << QStringLiteral("41") << QStringLiteral("43") << QStringLiteral("45") << QStringLiteral("47")
         << QStringLiteral("49") << u8("單");
  // The fifty 02 tokens count one by one although they repeat, giving 50 + 5 typed numbers. Of the
  // 25 odd numbers up to 49 five are typed, so the word adds 20.
  EXPECT_EQ(TallyBetNumbers(tokens.join(QLatin1Char(',')), 49), 55 + 20);
}

// Cell 0,0 holds the number of columns, and row r holds the size of column r in cell r,0 and its
// tokens from cell r,1 on. In 01++02 the middle column is empty, so row 2 has no cells at all, yet
// it counts toward the 3. In 01,02,03-04 the return value is 3 while cell 0,0 is 2, so the two
// need not agree.
TEST(TallyBetColumns, TrimsMarksAndFillsBetColumnTable) {
  struct Case {
    const char* text;
    const char* after;
    int want;
    QStringList table;
  };
  const Case cases[] = {
      {"01,02+03,04,05,",
       "01,02+03,04,05",
       2,
       {"0,0=2", "1,0=2", "1,1=01", "1,2=02", "2,0=3", "2,1=03", "2,2=04", "2,3=05"}},
      {"01,02,03-04", "01,02,03-04", 3, {"0,0=2", "1,0=3", "1,1=01", "1,2=02", "1,3=03", "2,0=1", "2,1=04"}},
      {"01,02,03,04", "01,02,03,04", 4, {}},
      {"01,單+03", "01,單+03", 2, {"0,0=2", "1,0=2", "1,1=01", u8("1,2=單"), "2,0=1", "2,1=03"}},
      {"01,02*", "01,02", 2, {}},
      {"01,*", "01,", 2, {}},  // the comma is tested before the star
      {"5", "5", 0, {}},
      {"01,02+03/", "01,02+03", 2, {"0,0=2", "1,0=2", "1,1=01", "1,2=02", "2,0=1", "2,1=03"}},
      {"01++02", "01++02", 3, {"0,0=3", "1,0=1", "1,1=01", "3,0=1", "3,1=02"}},
  };
  for (const auto& c : cases) {
    EngineState s;
    // The stale cell proves that the call clears the table: no expected list holds 7,7=old, not
    // even for flat texts such as 01,02,03,04, which leave the table empty.
    s.BetColumnTable.set(7, 7, QStringLiteral("old"));
    QString text = u8(c.text);
    EXPECT_EQ(TallyBetColumns(s, text), c.want) << c.text;
    // The text is passed by reference and comes back without its final mark. 01,* loses just the
    // star and keeps its comma, so the empty second token still makes the count 2.
    EXPECT_EQ(text, u8(c.after)) << c.text;
    EXPECT_EQ(cellsOf(s.BetColumnTable), c.table) << c.text;
  }
}

TEST(TallyBetColumns, MoreThanFiftyColumnsFit) {
  EngineState s;
  QStringList cols;
  // The remainder keeps the values within 1 to 49 while the column count runs past them; column 60
  // holds 60 % 49 + 1 = 12.
  for (int i = 1; i <= 60; ++i) cols << twoDigitText(i % 49 + 1);
  QString text = cols.join(QLatin1Char('+'));
  EXPECT_EQ(TallyBetColumns(s, text), 60);
  EXPECT_EQ(s.BetColumnTable.cell(0, 0), QStringLiteral("60"));
  EXPECT_EQ(s.BetColumnTable.cell(60, 1), twoDigitText(60 % 49 + 1));
}

// A word counts what is left after the numbers typed so far: 01,02+全 gives 39 - 2 = 37 for its
// second column, but 全+01,02 gives 39 for its first because nothing was typed before the word. A
// column that adds nothing has no size rather than 0, as when all 20 odd numbers are typed before
// +單.
TEST(SizeTallyColumns, WordsAndAllInColumns) {
  struct Case {
    const char* text;
    QChar sep;
    std::vector<std::optional<std::int64_t>> sizes;
  };
  const Case cases[] = {
      {"01,02+全", '+', {2, 37}},
      {"全+01,02", '+', {39, 2}},
      {"01+單", '+', {1, 19}},             // 01 is typed
      {"01,02+03,單", '+', {2, 19}},       // 1 + 18
      {"01,02+", '+', {2, std::nullopt}},  // nothing was added to the last part
      {"01,03,05,07,09,11,13,15,17,19,21,23,25,27,29,31,33,35,37,39+單", '+', {20, std::nullopt}},
      {"01,02-03", '-', {2, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeTallyColumns(u8(c.text), c.sep, 39), c.sizes) << c.text;
}

namespace {
enum class Kind { Pairs, Triples, Quads, FullCar, SkyTwo, SkyThree };
constexpr std::int64_t kKeep = -777;  // the caller's value before the call

// The defaults stand for "untouched": a tally left at kKeep must not be set by the call, and an
// absent after means the text must come back as it went in.
struct ComboCase {
  Kind kind;
  QString text;
  int q;
  std::int64_t want;  // ignored when failure is set
  std::optional<EngineFailure> failure = std::nullopt;
  std::int64_t columnTally = kKeep;
  std::int64_t comboTally = kKeep;
  std::optional<QString> after = std::nullopt;  // the caller's text after the call
};

// The full car tally gives a combination count alone, so it is wrapped with empty column tallies
// to let check treat the kinds alike; its cases therefore expect kKeep in both.
ComboTally run(Kind k, QString& text, int q) {
  switch (k) {
    case Kind::Pairs:
      return TallyTwoStarCombinations(text, q);
    case Kind::Triples:
      return TallyThreeStarCombinations(text, q);
    case Kind::Quads:
      return TallyFourStarCombinations(text, q);
    case Kind::FullCar:
      return {TallyFullCarCombinations(text, q), {}};
    case Kind::SkyTwo:
      return TallySkyTwoCombinations(text, q);
    case Kind::SkyThree:
      return TallySkyThreeCombinations(text, q);
  }
  return {std::int64_t{0}, {}};
}

void check(const ComboCase& c) {
  // A copy, because a tally may shorten the text it is given and the case must keep the original
  // for the comparison at the end.
  QString text = c.text;
  const ComboTally t = run(c.kind, text, c.q);
  const auto& r = t.combinations;
  const std::string label = c.text.toStdString();
  if (c.failure) {
    // A failed ASSERT leaves check but not the caller's loop, so later cases still run; it also
    // keeps error() and value() from being read on the wrong kind of result.
    ASSERT_FALSE(r.ok()) << label;
    EXPECT_EQ(failureOf(r.error()), c.failure) << label;
  } else {
    ASSERT_TRUE(r.ok()) << label << " " << r.error().message.toStdString();
    EXPECT_EQ(r.value(), c.want) << label;
  }
  // A column tally the call did not set keeps the caller's earlier value.
  EXPECT_EQ(t.columns.ColumnTally.value_or(static_cast<int>(kKeep)), c.columnTally) << label;
  // The tallies are compared for failed calls too, since a call may set them before it fails.
  EXPECT_EQ(t.columns.ColumnComboTally.value_or(kKeep), c.comboTally) << label;
  EXPECT_EQ(text, c.after.value_or(c.text)) << label;
}

// Columns of the given sizes, numbered on from 01, joined by "+".
QString columnsOfSizes(std::initializer_list<int> sizes) {
  QStringList cols;
  // Runs on across the columns so that no number repeats: sizes 2 and 1 give 01,02+03.
  int next = 1;
  for (int n : sizes) {
    cols << numbers(next, n);
    next += n;
  }
  return cols.join(QLatin1Char('+'));
}
}  // namespace

TEST(StarTallies, FlatColumnAndSplitForms) {
  // The failure for a piece that cannot be read as a number, such as 車 or the empty piece after a
  // final comma.
  const auto F = EngineFailure::Type;
  // Flat texts choose freely: 單 is 20 * 19 / 2 = 190 pairs. Plus columns give at most one number
  // each, so 01,02+03,04,05+06 is 2*3 + 2*1 + 3*1 = 11 pairs. With one dash, triples take two
  // numbers from the left part and one from the right: 01,02,03,04-05,06 is 6 * 2 = 12; a second
  // dash gives 0. Full car pairs each typed number with the 38 others, repeats included, so 01,01
  // is 76.
  const ComboCase cases[] = {
      {Kind::Pairs, "01,02,03", 39, 3},
      {Kind::Pairs, "01", 39, 0},
      {Kind::Pairs, u8("單"), 39, 190},
      {Kind::Pairs, u8("01,全,05"), 39, 741},
      {Kind::Pairs, "01,02+03,04", 39, 4, {}, 2, 4},
      {Kind::Pairs, "01,02+03,04,05+06", 39, 11, {}, 3, 11},
      {Kind::Pairs, "01,02+", 39, 0, F, 2, 0},
      {Kind::Pairs, "01,02,03,04", 39, 6},  // flat: the column globals keep their values
      {Kind::Pairs, "01,02,", 39, 0, F},
      {Kind::Pairs, u8("01,02,車"), 39, 0, F},
      {Kind::Triples, "01,02,03,04,05", 39, 10},
      {Kind::Triples, u8("全"), 49, 18424},
      {Kind::Triples, "01,02+03,04+05", 39, 4, {}, 3, 4},
      {Kind::Triples, "01+02", 39, 0, {}, 2, kKeep},
      {Kind::Triples, "01,02,03-04", 39, 3, {}, 2, 3},
      {Kind::Triples, "01,02,03,04-05,06", 39, 12, {}, 2, 12},
      {Kind::Triples, "01,02-03-04", 39, 0, {}, 3, kKeep},
      {Kind::Triples, u8("01,02+全"), 39, 0, {}, 2, kKeep},
      {Kind::Triples, u8("01+02+全"), 39, 37, {}, 3, 37},
      {Kind::Triples, "01,02-", 39, 0, F, 2, kKeep},
      {Kind::Quads, "01,02,03,04,05", 39, 5},
      {Kind::Quads, u8("全"), 39, 82251},
      {Kind::Quads, u8("全"), 49, 211876},
      {Kind::Quads, "01,02+03+04+05,06", 39, 4, {}, 4, 4},
      {Kind::Quads, columnsOfSizes({12, 12, 12, 12}), 49, 20736, {}, 4, 20736},
      // Sums above 32767 are ordinary sums: 10000 + 4 * 9000.
      {Kind::Quads, columnsOfSizes({10, 10, 10, 10, 9}), 49, 46000, {}, 5, 46000},
      {Kind::FullCar, "01,02/", 39, 76, {}, kKeep, kKeep, "01,02"},
      {Kind::FullCar, u8("01,02,車"), 39, 76, {}, kKeep, kKeep, "01,02"},
      {Kind::FullCar, u8("單"), 39, 760},
      {Kind::FullCar, u8("全/"), 39, 1482, {}, kKeep, kKeep, u8("全")},
      {Kind::FullCar, u8("全/"), 49, 2352, {}, kKeep, kKeep, u8("全")},
      {Kind::FullCar, "01,01", 39, 76},
      {Kind::FullCar, "", 39, 0},
      {Kind::Pairs, "01,02", 0, 0, EngineFailure::OutOfRange},
  };
  for (const auto& c : cases) check(c);
}

TEST(StarTallies, ASumPastSixtyFourBitsIsAnOverflow) {
  // "全" after 60,000 typed numbers stands for a negative count; four of them multiply
  // past 64 bits. The sum must fail, not wrap.
  QStringList typed;
  for (int i = 0; i < 60000; ++i) typed << QStringLiteral("01");
  const QString text = typed.join(QLatin1Char(',')) + u8("+全+全+全+全");
  // The first 全 counts 39 - 60000 = -59961. With that count for each word, the first four columns
  // alone multiply to about -1.29e19, past the 64-bit limit of about -9.22e18. The combo tally is
  // therefore expected at 0, while the column tally has already been set to 5.
  check({Kind::Quads, text, 39, 0, EngineFailure::Overflow, 5, 0});
}

// The three tallies split at commas and count the pieces, whatever a piece holds: 全 is 1 here, not
// 39, and 01,02, is 3 because of the empty last piece. An empty text gives 0 rather than one empty
// piece.
TEST(ItemTallies, CountPiecesWithoutReadingThem) {
  struct Case {
    const char* text;
    int want;
  };
  const Case cases[] = {{"01,02,03", 3}, {"00,11", 2}, {"135,246,370", 3}, {"全", 1}, {"01,02,", 3}, {"", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(TallySpecialNumberTokens(u8(c.text)), c.want) << c.text;
    EXPECT_EQ(TallyTaiNumberTokens(u8(c.text)), c.want) << c.text;
    EXPECT_EQ(TallySpecialTailTokens(u8(c.text)), c.want) << c.text;
  }
}

TEST(SkyTallies, FlatMutualAndColumnForms) {
  // An empty column fails when it is read: 01,02+ fails for SkyTwo but gives 0 for SkyThree, where
  // two columns are too few to form a product.
  const auto F = EngineFailure::Type;
  // With typed numbers in flat form the first is fixed: SkyTwo gives n - 1, SkyThree the pairs
  // among the rest, so four numbers give 3 * 2 / 2 = 3. A final star lets each number take the
  // first place, which multiplies by n: 01,02,03* is 3 * 2 = 6. In column form the first column is
  // fixed and the star multiplies by the number of columns: 01,02+03+04,05,06* is 2 * (1 + 3) = 8,
  // times 3 = 24, while the combo tally keeps the 8.
  const ComboCase cases[] = {
      {Kind::SkyTwo, "01,02,03", 39, 2},
      {Kind::SkyTwo, "01,02,03*", 39, 6, {}, kKeep, 6, "01,02,03"},
      {Kind::SkyTwo, "01", 39, 0},
      {Kind::SkyTwo, u8("01,單"), 39, 19},
      {Kind::SkyTwo, u8("01,單*"), 39, 380, {}, kKeep, 380, u8("01,單")},
      {Kind::SkyTwo, u8("01,全"), 39, 38},
      {Kind::SkyTwo, u8("單,01"), 39, 1},
      {Kind::SkyTwo, "01,02,", 39, 2},
      {Kind::SkyTwo, "", 39, 0},
      {Kind::SkyTwo, "01,02+03,04", 39, 4, {}, 2, 4},
      {Kind::SkyTwo, "01+02,03+04", 39, 3, {}, 3, 3},
      {Kind::SkyTwo, "01,02+03,04*", 39, 8, {}, 2, 4, "01,02+03,04"},
      {Kind::SkyTwo, "01,02+03+04,05,06*", 39, 24, {}, 3, 8, "01,02+03+04,05,06"},
      {Kind::SkyTwo, "01,02+03*", 39, 4, {}, 2, 2, "01,02+03"},
      {Kind::SkyTwo, "01+02,03*", 39, 4, {}, 2, 2, "01+02,03"},
      {Kind::SkyTwo, "01,02+", 39, 0, F, 2, 0},
      {Kind::SkyThree, "01,02+", 39, 0, {}, 2, kKeep},
      {Kind::SkyThree, "01,02,03", 39, 1, {}, kKeep, 1},
      {Kind::SkyThree, "01,02,03,04", 39, 3, {}, kKeep, 3},
      {Kind::SkyThree, "01,02,03,04*", 39, 12, {}, kKeep, 12, "01,02,03,04"},
      {Kind::SkyThree, "01,02", 39, 0},
      {Kind::SkyThree, u8("01,全"), 39, 703, {}, kKeep, 703},
      {Kind::SkyThree, "01+02+03", 39, 1, {}, 3, 1},
      {Kind::SkyThree, "01+02+03+04", 39, 3, {}, 4, 3},
      {Kind::SkyThree, "01,02+03+04", 39, 2, {}, 3, 2},
      {Kind::SkyThree, "01+02+03*", 39, 3, {}, 3, 1, "01+02+03"},
      {Kind::SkyThree, "01+02", 39, 0, {}, 2, kKeep},
      {Kind::SkyThree, "01+02+03+", 39, 0, F, 4, 1},  // (2,3) adds 1, (2,4) reads the empty column
      // Above 32767 too: 49 * 48 * 47 / 2.
      {Kind::SkyThree, u8("全*"), 49, 55272, {}, kKeep, 55272, u8("全")},
  };
  for (const auto& c : cases) check(c);
}
