/*
 * Checks how SumKind turns bet rows into an exposure list, without a database. The numbers in a
 * row's text are combined into keys by the rules of the kind asked for, each key gathers the
 * amounts credited to it, and the book ends up with the list and its total. The parameterised
 * cases pin down single rules; the SumCombinations tests look at key order, keys credited more
 * than once, merged kinds and a large list.
 */
#include <gtest/gtest.h>

#include "exposure/EntryLists.h"

#include "core/Numbers.h"
#include "exposure/Summing.h"

namespace tovak::exposure {
namespace {

// The amount goes only into the given kind's column, so a case can ask for one kind while its row
// holds another. A 反轉 row carries its amount in reverseCount as well.
BetRow row(const char* text, ExposureKind kind, double amount, const char* name = "A", int page = 1) {
  BetRow r;
  r.text = QString::fromUtf8(text);
  r.name = QString::fromUtf8(name);
  r.page = page;
  r.amounts[static_cast<size_t>(kind)] = amount;
  if (kind == ExposureKind::Reverse) r.reverseCount = amount;
  return r;
}

QStringList entries(const ExposureBook& book) { return entries(book.list); }

// q is how many numbers the game has, and perNumber asks for one key per number instead of pairs.
// expected is in the order the book must hold. name becomes part of the test's name, so it must be
// unique and free of spaces and hyphens.
struct SumCase {
  const char* name;
  ExposureKind kind;
  std::vector<BetRow> rows;
  int q;
  bool perNumber;
  QStringList expected;
  double total;
};

class SummingTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(SummingTest, KeysQuantitiesAndTotal) {
  const SumCase& c = GetParam();
  engine::EngineState engine;
  ExposureBook book;
  SumKind(c.kind, c.rows, c.q, c.perNumber, engine, book);
  EXPECT_EQ(entries(book), c.expected);
  // A difference of a few units in the last place is tolerated, since a sum such as 0.333 + 0.333
  // + 0.333 need not hit the written decimal exactly.
  EXPECT_DOUBLE_EQ(book.total, c.total);
}

const auto TwoStar = ExposureKind::TwoStar;
const auto FullCar = ExposureKind::FullCar;

// TwoStar pairs follow the order of the text but put the smaller number first: 03,01,02 gives
// 01-03, 02-03, 01-02. An unpadded 1 stays as written and still goes before 02, by value. SkyTwo
// keeps the first number in front, so 05-01 and 01-05 are two keys. Three bets of 0.3333 end at
// 0.999 for ThreeStar, which keeps three decimals, and at 0.9999 for TwoStar, which keeps four. 單
// becomes 01, 03 and 05 in the five-number FullCar case but stays one key for Special.
INSTANTIATE_TEST_SUITE_P(
    Parts, SummingTest,
    ::testing::Values(
        SumCase{"FlatPairsAscending",
                TwoStar,
                {row("03,01,02", TwoStar, 2)},
                39,
                false,
                {"01-03=2", "02-03=2", "01-02=2"},
                6},
        SumCase{"SkyTwoHeadFirst",
                ExposureKind::SkyTwo,
                {row("05,01,03", ExposureKind::SkyTwo, 1), row("01,05", ExposureKind::SkyTwo, 1)},
                39,
                false,
                {"05-01=1", "05-03=1", "01-05=1"},
                3},
        SumCase{"FullCarPerNumber", FullCar, {row("05,07,車", FullCar, 1.5)}, 49, true, {"05=1.5", "07=1.5"}, 3},
        SumCase{
            "PerNumberReadsEveryNumber", FullCar, {row("01,02,03", TwoStar, 2)}, 49, true, {"01=0", "02=0", "03=0"}, 0},
        SumCase{"PerNumberWordsAreTheGamesNumbers",
                FullCar,
                {row("單,車", FullCar, 1)},
                5,
                true,
                {"01=1", "03=1", "05=1"},
                3},
        SumCase{"ThreeStarThirds",
                ExposureKind::ThreeStar,
                {row("01,02,03", ExposureKind::ThreeStar, 0.3333), row("01,02,03", ExposureKind::ThreeStar, 0.3333),
                 row("01,02,03", ExposureKind::ThreeStar, 0.3333)},
                39,
                false,
                {"01-02-03=0.999"},
                0.999},
        SumCase{"TwoStarThirds",
                TwoStar,
                {row("01,02", TwoStar, 0.3333), row("01,02", TwoStar, 0.3333), row("01,02", TwoStar, 0.3333)},
                39,
                false,
                {"01-02=0.9999"},
                0.9999},
        SumCase{"KeysOfOtherWidthsKeepTheirPlace",
                TwoStar,
                {row("03,1,02", TwoStar, 1), row("02,1", TwoStar, 2)},
                39,
                false,
                {"1-03=1", "02-03=1", "1-02=3"},
                5},
        SumCase{"FourStarAscending",
                ExposureKind::FourStar,
                {row("09,01,05,03", ExposureKind::FourStar, 1)},
                39,
                false,
                {"01-03-05-09=1"},
                1},
        SumCase{"TaiNumberEveryNumber",
                ExposureKind::TaiNumber,
                {row("07,15,88", ExposureKind::TaiNumber, 10)},
                39,
                false,
                {"07=10", "15=10", "88=10"},
                30},
        SumCase{"TaiNumberTwoCustomers",
                ExposureKind::TaiNumber,
                {row("15", ExposureKind::TaiNumber, 10, "A"), row("15", ExposureKind::TaiNumber, 2.5, "B")},
                39,
                false,
                {"15=12.5"},
                12.5},
        SumCase{"TaiThreeThreeDigits",
                ExposureKind::TaiThree,
                {row("007,120,999", ExposureKind::TaiThree, 1)},
                39,
                false,
                {"007=1", "120=1", "999=1"},
                3},
        SumCase{"SpecialAcrossColumns",
                ExposureKind::Special,
                {row("01,02X03,04", ExposureKind::Special, 1)},
                39,
                false,
                {"01=1", "02=1", "03=1", "04=1"},
                4},
        SumCase{"SpecialWordIsItsOwnKey",
                ExposureKind::Special,
                {row("單", ExposureKind::Special, 2)},
                39,
                false,
                {"單=2"},
                2},
        SumCase{"ReverseWholeTextOrderMatters",
                ExposureKind::Reverse,
                {row("01,05,09,13,17", ExposureKind::Reverse, 5), row("01,05,09,13,17", ExposureKind::Reverse, 3),
                 row("01,05,09,13,18", ExposureKind::Reverse, 1)},
                39,
                false,
                {"01,05,09,13,17=8", "01,05,09,13,18=1"},
                9},
        SumCase{"NumberAmountToFourPlaces",
                ExposureKind::Special,
                {row("07", ExposureKind::Special, 1.23456)},
                39,
                false,
                {"07=1.2346"},
                1.2346}),
    [](const ::testing::TestParamInfo<SumCase>& i) { return std::string(i.param.name); });

TEST(SumCombinations, FullCarOfOneNumberGivesItsFortyEightPairs) {
  engine::EngineState engine;
  ExposureBook book;
  SumKind(FullCar, {row("05,車", FullCar, 1)}, 49, false, engine, book);
  ASSERT_EQ(book.list.size(), 48);
  EXPECT_EQ(book.list.at(0).key, QStringLiteral("01-05"));
  // Partners run from 01 upwards and 05 itself is skipped, so index 3 is 04-05 and index 4 is
  // already 05-06.
  EXPECT_EQ(book.list.at(3).key, QStringLiteral("04-05"));
  EXPECT_EQ(book.list.at(4).key, QStringLiteral("05-06"));
  EXPECT_EQ(book.list.at(47).key, QStringLiteral("05-49"));
  EXPECT_EQ(book.list.find(QStringLiteral("05-05")), -1);
  EXPECT_EQ(book.total, 48);
}

TEST(SumCombinations, FullCarOfTwoNumbersCreditsTheirPairTwice) {
  engine::EngineState engine;
  ExposureBook book;
  SumKind(FullCar, {row("05,07,車", FullCar, 1)}, 39, false, engine, book);
  // 05 is paired with 38 others and so is 07, and both meet on 05-07: it gets 1 twice, and the 76
  // credits leave 75 keys.
  EXPECT_EQ(book.list.at(book.list.find(QStringLiteral("05-07"))).quantity, 2);
  EXPECT_EQ(book.list.at(book.list.find(QStringLiteral("05-08"))).quantity, 1);
  EXPECT_EQ(book.list.size(), 38 + 38 - 1);
}

TEST(SumCombinations, MergedQueryMeetsTwoStarAndFullCarOnOneKey) {
  BetRow pair = row("07,05", TwoStar, 2);
  BetRow car = row("05,車", FullCar, 1);
  // Whichever of the two kinds is asked for, both rows are read from their own columns and give 2
  // + 1. 05-07 comes first because the pair row is read first.
  for (ExposureKind kind : {TwoStar, FullCar}) {
    engine::EngineState engine;
    ExposureBook book;
    SumKind(kind, {pair, car}, 39, false, engine, book);
    EXPECT_EQ(book.list.at(0).key, QStringLiteral("05-07"));
    EXPECT_EQ(book.list.at(0).quantity, 3) << static_cast<int>(kind);
  }
}

TEST(SumCombinations, MixedBetTriplesTakeTwoFromTheFirstPartOneFromTheSecond) {
  engine::EngineState engine;
  ExposureBook book;
  BetRow r = row("01,02,03X04,05", ExposureKind::ThreeStar, 1);
  // With this style the X splits the text into two parts: three pairs from 01,02,03 times two
  // numbers from 04,05 make six triples, those with 04 before those with 05.
  r.style = QStringLiteral("連柱碰");
  SumKind(ExposureKind::ThreeStar, {r}, 39, false, engine, book);
  EXPECT_EQ(entries(book),
            (QStringList{"01-02-04=1", "01-03-04=1", "02-03-04=1", "01-02-05=1", "01-03-05=1", "02-03-05=1"}));
}

TEST(SumCombinations, ListsGrowPastTheOldCapacities) {
  engine::EngineState engine;
  ExposureBook book;
  // 45 numbers with 車 in a 49-number game: more than 2000 pairs.
  QStringList numbers;
  for (int n = 1; n <= 45; ++n) numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
  const QByteArray text = (numbers.join(',') + QStringLiteral(",車")).toUtf8();
  SumKind(FullCar, {row(text.constData(), FullCar, 1)}, 49, false, engine, book);
  // The total counts credits, not keys: each of the 45 numbers pairs with 48 others, and the 990
  // pairs inside the 45 are credited twice, so 2160 credits fall on 1170 keys.
  EXPECT_EQ(book.total, 45 * 48);
}

}  // namespace
}  // namespace tovak::exposure
