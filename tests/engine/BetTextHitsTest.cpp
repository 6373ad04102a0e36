// Draw strings, boxed hits, share-limit marks and plain kind cells of a bet sheet row.
#include <gtest/gtest.h>

#include "engine/BetTextHits.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::engine;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
// Skipping empty parts turns "" into an empty list rather than a list holding one empty string,
// which is how the tests build a draw without numbers.
QStringList split(const char* s) { return u8(s).split(QLatin1Char(' '), Qt::SkipEmptyParts); }
// A 5-ball draw is given an empty special number, so only the five drawn numbers can produce hits.
SheetDrawStrings draw5(const char* numbers) { return sheetDrawStrings(false, split(numbers), QString()); }
SheetDrawStrings draw6(const char* numbers, const char* special) {
  return sheetDrawStrings(true, split(numbers), u8(special));
}
const QString CrLf = QStringLiteral("\r\n");
}  // namespace

// The pairs join the last digits of neighbouring numbers: 05 12 23 34 38 ends in 5 2 3 4 8, giving
// 52, 23, 34 and 48. The three-digit string takes the last digits of the three numbers before the
// final one, here 234, or 345 for the 6-ball row.
TEST(SheetDrawStrings, PairsTaiThreeAndNeighboursOfEachGameSize) {
  struct Case {
    bool six;
    const char* numbers;
    // A 5-ball draw has four pairs and a 6-ball draw five. The empty draw still yields four
    // entries, each an empty string.
    QStringList pairs;
    const char* three;
    const char* below;
    const char* above;
  };
  const Case cases[] = {
      {false, "05 12 23 34 38", {"52", "23", "34", "48"}, "234", "233", "235"},
      {true, "01 12 23 34 45 46", {"12", "23", "34", "45", "56"}, "345", "344", "346"},
      {false, "01 10 20 37 05", {"10", "00", "07", "75"}, "007", "006", "008"},
      {false, "01 10 20 30 05", {"10", "00", "00", "05"}, "000", "0-1", "001"},   // no wrap below 000
      {false, "01 19 29 39 05", {"19", "99", "99", "95"}, "999", "998", "1000"},  // nor above 999
      {false, "", {"", "", "", ""}, "", "0-1", "001"},                            // a draw without numbers
  };
  for (const Case& c : cases) {
    // Every 6-ball row uses the special number 07, and none of the expected pairs draws on it.
    const SheetDrawStrings d = c.six ? draw6(c.numbers, "07") : draw5(c.numbers);
    EXPECT_EQ(d.taiPairs, c.pairs) << c.numbers;
    EXPECT_EQ(d.taiThree, u8(c.three)) << c.numbers;
    EXPECT_EQ(d.taiThreeBelow, u8(c.below)) << c.numbers;
    EXPECT_EQ(d.taiThreeAbove, u8(c.above)) << c.numbers;
  }
}

// A box holds a 1-based position in the text, the matched string, a width of 115 twips per
// character (two give 230, three 345) and a colour. In "52,23,52" the 23 therefore starts at 4.
TEST(BoxedHits, EachKindBoxesItsOwnStringsAtTheirFirstOccurrence) {
  const SheetDrawStrings five = draw5("05 12 23 34 38");          // pairs 52 23 34 48, 台三 234
  const SheetDrawStrings six = draw6("01 12 23 34 45 46", "07");  // pairs 12 23 34 45 56, 台三 345
  struct Case {
    const char* what;
    // Points at the draws above, which must outlive the table.
    const SheetDrawStrings* draw;
    const char* kind;
    const char* text;
    std::vector<HitBox> want;
  };
  const Case cases[] = {
      {"a pair twice: one box, the first",
       &five,
       "台號",
       "52,23,52",
       {{1, "52", 230, HighlightCellColor}, {4, "23", 230, HighlightCellColor}}},
      {"台號 rows box pairs, never the drawn numbers", &five, "台號", "05,12,48", {{7, "48", 230, HighlightCellColor}}},
      {"特尾 rows box the 台三 number and its neighbours",
       &five,
       "特尾",
       "233,234,235,012",
       {{5, "234", 345, HighlightCellColor}, {1, "233", 345, HighlightCellColor}, {9, "235", 345, HighlightCellColor}}},
      {"other kinds: the drawn numbers, 5-ball without the special",
       &five,
       "連碰",
       "05,07,38",
       {{1, "05", 230, DrawnNumberBoxColor}, {7, "38", 230, DrawnNumberBoxColor}}},
      {"6-ball: the special number in lavender",
       &six,
       "柱碰",
       "07X12",
       {{4, "12", 230, DrawnNumberBoxColor}, {1, "07", 230, SpecialNumberBoxColor}}},
      {"found inside a longer number and in a note",
       &five,
       "連碰",
       "01,02(二 23.00)X1",
       {{9, "23", 230, DrawnNumberBoxColor}}},
      {"an empty text boxes nothing", &five, "連碰", "", {}},
  };
  // The vector comparison also fixes the order of the boxes, which follows the draw's strings and
  // not the text: 234 at position 5 comes before 233 at position 1, and the special number comes
  // last.
  for (const Case& c : cases) EXPECT_EQ(boxedHits(u8(c.kind), u8(c.text), *c.draw), c.want) << c.what;
}

TEST(BoxedHits, EdgesOfTheTaiThreeAndEmptyDraws) {
  // Above 999 the neighbour has four characters and a box 460 twips wide.
  EXPECT_EQ(boxedHits(u8("特尾"), u8("1000"), draw5("01 19 29 39 05")),
            (std::vector<HitBox>{{1, "1000", 460, HighlightCellColor}}));
  // Below 000 the neighbour "0-1" matches no three-digit number.
  EXPECT_TRUE(boxedHits(u8("特尾"), u8("999,001"), draw5("01 10 20 30 05")).size() == 1);
  // A draw without numbers boxes nothing in any kind, its padded neighbours included.
  const SheetDrawStrings none = draw5("");
  // The text holds 001 and 0-1 on purpose: both are neighbour strings of an empty draw, so a plain
  // search for them would find a match.
  for (const char* kind : {"台號", "特尾", "連碰"})
    EXPECT_TRUE(boxedHits(u8(kind), u8("001,0-1,05"), none).empty()) << kind;
}

// The first two characters of the text are counted among the draw's pairs, and the count is held
// against the 同號 limit before the 對對 limit. With 33 occurring twice, limits 2 and 2 give the 同號
// colour, while 3 and 2 give the 對對 colour.
TEST(TaiShareMark, FirstNumberCountedOverThePairs) {
  const SheetDrawStrings d = draw5("03 13 23 38 09");  // pairs 33 33 38 89
  struct Case {
    const char* text;
    int same;
    int pair;
    // An empty optional means that no limit was reached and the cell gets no mark.
    std::optional<std::uint32_t> want;
  };
  const Case cases[] = {
      {"33,38", 2, 2, SameNumberMarkColor},  // second hit reaches 同號 2
      {"38,33", 2, 2, std::nullopt},         // only the first number counts: 38 once
      {"33", 3, 2, PairMarkColor},           // a double below 同號 reaches 對對
      {"33", 3, 3, std::nullopt},
      {"89", 1, 1, SameNumberMarkColor},  // a limit of 1 marks the first hit
      {"3", 0, 0, std::nullopt},          // shorter than a number: no pair
  };
  for (const Case& c : cases) EXPECT_EQ(taiShareMark(u8(c.text), d, c.same, c.pair), c.want) << c.text;
  // A 6-ball draw examines its fifth pair too.
  EXPECT_EQ(taiShareMark(u8("56"), draw6("01 12 23 34 45 46", "07"), 1, 1), SameNumberMarkColor);
  // The same last digits 1 to 5 without a sixth number end at pair 45, so 56 is counted zero times
  // and misses even a limit of 1.
  EXPECT_EQ(taiShareMark(u8("56"), draw5("01 12 23 34 45"), 1, 1), std::nullopt);
  // An undrawn draw reaches no limit, even with an empty bet text.
  EXPECT_EQ(taiShareMark(QString(), draw5(""), 0, 0), std::nullopt);
}

// Units and combinations print as "2(15)" with a line break after them, and a win follows only
// when it is not zero. The 台號 cell adds another break after the win.
TEST(KindCells, PlainTaiTailAndReverseCells) {
  using A = Amount;
  struct Case {
    const char* what;
    int which;  // 0 plain, 1 台號, 2 反轉
    A units, combos, won;
    // Text already in the cell, which shows whether a writer replaces, extends or leaves it: with
    // null combinations "old" becomes "old3", with no break in between.
    const char* before;
    QString want;
  };
  const Case cases[] = {
      {"plain with a win", 0, 2, 15, 4, "", "2(15)" + CrLf + "4"},
      {"plain without a win", 0, 0.5, 1, 0, "", "0.5(1)" + CrLf},
      {"wins shown unrounded", 0, 3, 4, 2.5, "", "3(4)" + CrLf + "2.5"},
      {"zero units leave the cell", 0, 0, 10, 3, "old", "old"},
      {"null combinations keep the text, the win follows", 0, 2, std::nullopt, 3, "old", "old3"},
      {"特尾 2(6)", 0, 2, 6, 0, "", "2(6)" + CrLf},
      {"特尾 with a hit", 0, 2, 6, 2, "", "2(6)" + CrLf + "2"},
      {"特尾 fractions", 0, 0.5, 1.5, 0, "", "0.5(1.5)" + CrLf},
      {"台號 with a win", 1, 10, 20, 20, "", "10(20)" + CrLf + "20" + CrLf},
      {"台號 without a win", 1, 10, 20, 0, "", "10(20)" + CrLf},
      {"台號 without units", 1, 0, 20, 20, "", ""},
      {"反轉 won", 2, 10, 10, 10, "", "10(10)" + CrLf + "10"},
      {"反轉 lost", 2, 10, 10, 0, "", "10(10)" + CrLf},
      {"反轉 without units shows the win alone", 2, 0, 0, 10, "", "10"},
  };
  // Each writer changes the cell in place, so every case starts from a fresh copy of its earlier
  // text.
  for (const Case& c : cases) {
    QString cell = u8(c.before);
    if (c.which == 0) writePlainKindCell(cell, c.units, c.combos, c.won);
    if (c.which == 1) writeTaiNumberCell(cell, c.units, c.combos, c.won);
    if (c.which == 2) writeReverseCell(cell, c.units, c.combos, c.won);
    EXPECT_EQ(cell, c.want) << c.what;
  }
}
