// The period combination report: row trios per draw, totals, unit prices, amounts and page size.
#include <gtest/gtest.h>

#include "statements/PeriodCombinations.h"

namespace tovak::statements {
namespace {

// Kind indexes in column order.
enum Kind { TwoStar, ThreeStar, FourStar, FullCar, Special, SkyTwo, SkyThree, Tai, Tail, Reverse };

// A plain bet of two numbers. Its text has no 車, unlike the 全車 bet further down, which is charged
// at its stored amount.
PeriodBet bet(const QString& period) {
  PeriodBet b;
  b.period = period;
  b.text = QStringLiteral("01,02");
  return b;
}
PeriodBet combos(const QString& period, Kind k, double n) {
  PeriodBet b = bet(period);
  b.combos[k] = n;
  return b;
}

// 大樂透 is the default because it shows all kind columns, and the unit-price row is switched on.
// Tests of hidden columns or of a missing price row change these settings.
PeriodOptions options(GameKind game = GameKind::DaLeTou) {
  PeriodOptions o;
  o.game = game;
  o.unitPrices = true;
  return o;
}

// Row and column of a kind in the draw grid.
int col(Kind k) { return 3 + k; }

// The row whose columns 1 and 2 read `first` and `label`.
int rowOf(const PeriodReportModel& m, const QString& first, const QString& label) {
  // Starts below the header. The period is repeated on the three rows of its trio, so period and
  // label together name one row. The first match is returned, or -1.
  for (int r = 1; r < m.drawGrid.rowCount(); ++r)
    if (m.drawGrid.text(r, 1) == first && m.drawGrid.text(r, 2) == label) return r;
  return -1;
}
// A missing row gives a text of its own, so that it cannot pass for a cell expected to be blank.
QString cell(const PeriodReportModel& m, const QString& first, const QString& label, int column) {
  const int r = rowOf(m, first, label);
  return r < 0 ? QStringLiteral("<no row>") : m.drawGrid.text(r, column);
}

TEST(PeriodReport, OneDrawLaysThePageOut) {
  KindValues prices{};
  prices[TwoStar] = 0.8;
  const auto m = RenderPeriodCombinationReport({combos("130507", TwoStar, 3)}, prices, options());
  // Header, one trio, three totals rows, the unit-price row.
  ASSERT_EQ(m.drawGrid.rowCount(), 8);
  EXPECT_EQ(m.drawGrid.rows[0], periodGridHeader());
  EXPECT_EQ(m.drawGridHeightTwips, 3780);
  // The amounts start 1440 twips below the 3780 of the draw grid and the page ends 735 further
  // down, at 5955. At 15 twips a pixel this is 397 for the scroll maximum.
  EXPECT_EQ(m.amountGridTopTwips, 5220);
  EXPECT_EQ(m.pageHeightTwips, 5955);
  EXPECT_EQ(m.scrollMaximum, 397);
  const QStringList labels{"下注", "中獎", "降中", "下注合計", "中獎合計", "降中合計", "單價"};
  for (int r = 1; r < 8; ++r) EXPECT_EQ(m.drawGrid.text(r, 2), labels[r - 1]) << r;
  EXPECT_EQ(m.drawGrid.text(1, 1), "130507");
  EXPECT_EQ(m.drawGrid.text(4, 1), "下注合計");
  EXPECT_EQ(m.drawGrid.text(7, 1), "單價");
  EXPECT_EQ(cell(m, "下注合計", "下注合計", col(TwoStar)), "3");
  EXPECT_EQ(cell(m, "單價", "單價", col(TwoStar)), "0.80");
}

TEST(PeriodReport, PageGrowsByATrioPerDraw) {
  struct Case {
    int draws;
    int pageHeight;
    long long scroll;
  };
  // 1260 twips a draw over 4695; the scroll maximum is the height in pixels, halves to even.
  for (const Case& c : std::vector<Case>{{1, 5955, 397}, {2, 7215, 481}, {10, 17295, 1153}, {30, 42495, 2833}}) {
    std::vector<PeriodBet> bets;
    // Adding 10 keeps the suffix at two digits, so the periods run 130510, 130511 and so on. They
    // must differ, since bets of one period share a trio and would not make the page longer.
    for (int d = 0; d < c.draws; ++d) bets.push_back(combos(QStringLiteral("1305%1").arg(d + 10), TwoStar, 1));
    const auto m = RenderPeriodCombinationReport(bets, {}, options());
    EXPECT_EQ(m.drawGrid.rowCount(), 1 + 3 * c.draws + 4) << c.draws;
    EXPECT_EQ(m.pageHeightTwips, c.pageHeight) << c.draws;
    EXPECT_EQ(m.scrollMaximum, c.scroll) << c.draws;
  }
  // Past 16 bits of pixels the maximum still covers the page.
  std::vector<PeriodBet> many;
  // 400 draws need 508695 twips, or 33913 pixels, which is above the 32767 that a signed 16-bit
  // number can hold.
  for (int d = 0; d < 400; ++d) many.push_back(combos(QString::number(100000 + d), TwoStar, 1));
  EXPECT_EQ(RenderPeriodCombinationReport(many, {}, options()).scrollMaximum, (1260LL * 400 + 4695) / 15);
}

TEST(PeriodReport, RowsPerDrawAddUpTheBets) {
  struct Case {
    const char* name;
    std::vector<PeriodBet> bets;
    std::vector<std::tuple<QString, QString, int, QString>> cells;  // period, label, column, text
  };
  PeriodBet threeHits = bet("130507");
  threeHits.hits[ThreeStar] = 2;
  // The reduced counts have their own index, with 0 for 二星 and 1 for 三星, and are shown in the
  // column of the same kind as the hits.
  threeHits.reduced[1] = 1;
  threeHits.combos[ThreeStar] = 6;
  PeriodBet fourStar = bet("130507");
  fourStar.reduced[0] = 4.5678;
  fourStar.combos[TwoStar] = 4.5678;
  PeriodBet plusOne = bet("130507");
  plusOne.reduced[0] = 1;
  plusOne.combos[TwoStar] = 1;
  // Columns 3 to 12 are the ten kinds and column 13 is the sum over them for a draw row. In the
  // totals rows column 13 stays blank. The order of the bets matters in the rounding case: 4.5678
  // is brought to 4.568 before 1 is added, giving 5.568; with the bets swapped the larger figure
  // would be added last and keep its fourth place.
  const std::vector<Case> cases = {
      {"two rows of one period: 7 under 二星",
       {combos("130507", TwoStar, 3), combos("130507", TwoStar, 4)},
       {{"130507", "下注", col(TwoStar), "7"},
        {"130507", "下注", 13, "7"},
        {"下注合計", "下注合計", col(TwoStar), "7"}}},
      {"one trio per period, none for a period without bets",
       {combos("130103", TwoStar, 1), combos("130105", TwoStar, 2)},
       {{"130103", "下注", col(TwoStar), "1"},
        {"130105", "下注", col(TwoStar), "2"},
        {"下注合計", "下注合計", col(TwoStar), "3"}}},
      {"hits and reduced hits",
       {threeHits},
       {{"130507", "中獎", col(ThreeStar), "2"},
        {"130507", "降中", col(ThreeStar), "1"},
        {"130507", "降中", 13, "1"},
        {"中獎合計", "中獎合計", col(ThreeStar), "2"},
        {"降中合計", "降中合計", col(ThreeStar), "1"}}},
      {"降中 總碰數 is cut to 3 places before an addition, 下注 總碰數 is not",
       {fourStar, plusOne},
       {{"130507", "降中", 13, "5.568"}, {"130507", "下注", 13, "5.5678"}}},
      {"totals round to 2 places, halves to even: 0.125",
       {combos("130507", Tail, 0.125)},
       {{"130507", "下注", col(Tail), "0.125"}, {"下注合計", "下注合計", col(Tail), "0.12"}}},
      {"totals round to 2 places, halves to even: 0.375",
       {combos("130507", Reverse, 0.375)},
       {{"下注合計", "下注合計", col(Reverse), "0.38"}}},
      {"kinds without bets show blank",
       {combos("130507", TwoStar, 3)},
       {{"130507", "下注", col(ThreeStar), ""}, {"130507", "中獎", 13, ""}, {"下注合計", "下注合計", 13, ""}}},
  };
  for (const Case& c : cases) {
    const auto m = RenderPeriodCombinationReport(c.bets, {}, options());
    for (const auto& [period, label, column, text] : c.cells)
      EXPECT_EQ(cell(m, period, label, column), text)
          << c.name << ": " << period.toStdString() << " " << label.toStdString() << " col " << column;
  }
  // One trio per period, in order.
  const auto two = RenderPeriodCombinationReport(cases[1].bets, {}, options());
  EXPECT_EQ(rowOf(two, "130103", "下注"), 1);
  EXPECT_EQ(rowOf(two, "130105", "下注"), 4);
  EXPECT_EQ(rowOf(two, "130104", "下注"), -1);
}

TEST(PeriodReport, NoBetsGiveOneEmptyTrio) {
  KindValues prices{};
  prices[TwoStar] = 0.8;
  const auto m = RenderPeriodCombinationReport({}, prices, options());
  // The size is the same as for one draw: an empty trio stands in for the missing draws, so the
  // page keeps its shape.
  ASSERT_EQ(m.drawGrid.rowCount(), 8);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c < PeriodGridColumns; ++c)
      if (c != 2) {
        // Column 2 is left out of the check because it holds the row labels, which are there
        // without any bets.
        EXPECT_EQ(m.drawGrid.text(r, c), "") << r << "," << c;
      }
  EXPECT_EQ(m.stakeTotal, 0);
  EXPECT_EQ(m.winTotal, 0);
  // The amounts show 0 where the cells of the grid are blank. The unit prices below are still
  // printed, as they do not depend on bets.
  EXPECT_EQ(m.amounts[0].text, "0");
  EXPECT_EQ(cell(m, "單價", "單價", col(TwoStar)), "0.80");
}

TEST(PeriodReport, PercentagesScaleEveryKindFigure) {
  KindValues prices{};
  prices[ThreeStar] = 10;
  prices[TwoStar] = 1;
  PeriodBet b = bet("130507");
  b.combos[ThreeStar] = 8;
  b.hits[ThreeStar] = 4;
  b.reduced[1] = 2;
  b.wins[ThreeStar] = 1000;
  b.combos[TwoStar] = 5;
  struct Case {
    QString threeStar;
    QString placed, hit, reduced;
    double stake, wins;
  };
  // At 50 the 8 combinations of 三星 become 4, so the stake is 4 x 10 + 5 x 1 = 45 and the wins are
  // 500. 二星 has no percentage set and keeps its 5. An empty text counts as 0, and "50abc" is read
  // up to the first letter, as 50.
  for (const Case& c : std::vector<Case>{{"100", "8", "4", "2", 85, 1000},
                                         {"50", "4", "2", "1", 45, 500},
                                         {"0", "", "", "", 5, 0},
                                         {"", "", "", "", 5, 0},
                                         {"50abc", "4", "2", "1", 45, 500}}) {
    PeriodOptions o = options();
    o.percentTexts[ThreeStar] = c.threeStar;
    const auto m = RenderPeriodCombinationReport({b}, prices, o);
    const QString name = QStringLiteral("三星 at \"%1\"").arg(c.threeStar);
    EXPECT_EQ(cell(m, "130507", "下注", col(ThreeStar)), c.placed) << name.toStdString();
    EXPECT_EQ(cell(m, "130507", "中獎", col(ThreeStar)), c.hit) << name.toStdString();
    EXPECT_EQ(cell(m, "130507", "降中", col(ThreeStar)), c.reduced) << name.toStdString();
    EXPECT_DOUBLE_EQ(m.stakeTotal, c.stake) << name.toStdString();
    EXPECT_DOUBLE_EQ(m.winTotal, c.wins) << name.toStdString();
  }
}

TEST(PeriodReport, StakeAndAmounts) {
  KindValues prices{};
  prices[TwoStar] = 2;
  prices[FullCar] = 30;
  prices[Tail] = 1;
  prices[Reverse] = 5;
  PeriodBet fullCar = bet("130507");
  fullCar.text = QStringLiteral("01,車");
  fullCar.stake = 1200;
  fullCar.combos[FullCar] = 48;
  fullCar.combos[TwoStar] = 3;  // a 全車 bet's stake is its amount, whatever its 碰數
  fullCar.wins[FullCar] = 700;
  PeriodBet endings = bet("130507");
  endings.combos[Tail] = 10;
  endings.combos[Reverse] = 2;
  struct Case {
    const char* name;
    std::vector<PeriodBet> bets;
    QString fullCarPercent;
    std::array<QString, 4> amounts;
    std::array<std::uint32_t, 3> colours;
  };
  // The four amounts are the stake at list prices, the rise, the wins and the amount due. The due
  // is the list stake less the wins: 1446 - 700 = 746 in the first case and 726 - 350 = 376 in the
  // second. The rise is the stake charged less the list stake, so 1200 - 1446 = -246.
  const std::vector<Case> cases = {
      // List stake 3 x 2 + 48 x 30 = 1446; stake 1200, so the rise is -246.
      {"全車 bet at its stored amount", {fullCar}, "100", {"1446", "-246", "700", "746"}, {Blue, Red, Blue}},
      // 全車 at 50%: stake 600, 全車 combinations 24: 6 + 720.
      {"全車 percent halves the 全車 figures", {fullCar}, "50", {"726", "-126", "350", "376"}, {Blue, Red, Blue}},
      // 特三尾 and 反轉 are part of the stake: 10 x 1 + 2 x 5.
      {"特三尾 and 反轉 priced", {endings}, "100", {"20", "0", "0", "20"}, {Blue, Blue, Blue}},
  };
  for (const Case& c : cases) {
    PeriodOptions o = options();
    o.percentTexts[FullCar] = c.fullCarPercent;
    const auto m = RenderPeriodCombinationReport(c.bets, prices, o);
    // The loops differ in length because the first three amounts have a colour and the fourth has
    // none. A rise of 0 is blue; red is for a negative one.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.amounts[size_t(i)].text, c.amounts[size_t(i)]) << c.name << " " << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.amounts[size_t(i)].colour, c.colours[size_t(i)]) << c.name << " " << i;
    EXPECT_FALSE(m.amounts[3].colour.has_value()) << c.name;
  }
}

TEST(PeriodReport, RoundedTotalsCanGiveANegativeRiseInRed) {
  KindValues prices{};
  prices[TwoStar] = 100;
  // Stake 0.375 x 100 = 37.5; the total shows 0.38, priced 38.
  const auto m = RenderPeriodCombinationReport({combos("130507", TwoStar, 0.375)}, prices, options());
  // The list stake is priced from the rounded column total, while the stake is added up from the
  // bets as they are. This alone gives 37.5 - 38 = -0.5, without any change of price.
  EXPECT_DOUBLE_EQ(m.listStake, 38);
  EXPECT_DOUBLE_EQ(m.rise, -0.5);
  EXPECT_EQ(m.amounts[1].colour, Red);
  EXPECT_EQ(m.amounts[0].text, "38");
}

TEST(PeriodReport, WinsAboveTheStakeGiveANegativeDueWithoutColour) {
  KindValues prices{};
  prices[TwoStar] = 1;
  PeriodBet b = combos("130507", TwoStar, 10);
  b.wins[TwoStar] = 250;
  const auto m = RenderPeriodCombinationReport({b}, prices, options());
  // 10 combinations at 1 less wins of 250. The minus sign is the only mark of a negative due here,
  // as the colour is left unset.
  EXPECT_EQ(m.amounts[3].text, "-240");
  EXPECT_FALSE(m.amounts[3].colour.has_value());
}

TEST(PeriodReport, FullCarMergeIsDisplayOnly) {
  KindValues prices{};
  prices[TwoStar] = 1;
  prices[FullCar] = 30;
  PeriodBet b = bet("130507");
  b.combos[TwoStar] = 3;
  b.combos[FullCar] = 4;
  b.hits[FullCar] = 1;
  b.reduced[0] = 1;
  PeriodOptions merged = options();
  merged.mergeFullCar = true;
  const auto plain = RenderPeriodCombinationReport({b}, prices, options());
  const auto m = RenderPeriodCombinationReport({b}, prices, merged);
  // The 4 of 全車 are added to the 3 of 二星 and their own cell is blanked, so the sum in column 13
  // stays 7 and does not count them twice. Hits move over in the same way, while the reduced count
  // of 二星 stays at 1.
  EXPECT_EQ(cell(m, "130507", "下注", col(TwoStar)), "7");
  EXPECT_EQ(cell(m, "130507", "下注", col(FullCar)), "");
  EXPECT_EQ(cell(m, "130507", "中獎", col(TwoStar)), "1");
  EXPECT_EQ(cell(m, "130507", "下注", 13), "7");
  EXPECT_EQ(cell(m, "130507", "降中", col(TwoStar)), "1");
  EXPECT_EQ(cell(m, "下注合計", "下注合計", col(TwoStar)), "7");
  EXPECT_TRUE(m.hiddenCols[PeriodFullCarColumn]);
  EXPECT_FALSE(plain.hiddenCols[PeriodFullCarColumn]);
  // 全車 combinations keep the 全車 price: 3 x 1 + 4 x 30.
  EXPECT_DOUBLE_EQ(m.listStake, 123);
  EXPECT_DOUBLE_EQ(plain.listStake, 123);
  // Pricing comes from the figures before the merge. Seven combinations at the 二星 price would come
  // to 7 instead of 123.
  EXPECT_EQ(m.amounts, plain.amounts);
}

TEST(PeriodReport, GameColumnsAndTheUnitPriceRow) {
  KindValues prices{};
  prices[Special] = 3;
  prices[SkyTwo] = 2;
  struct Case {
    GameKind game;
    bool hidden;
  };
  for (const Case& c : std::vector<Case>{{GameKind::Jin539, true},
                                         {GameKind::TianTianLe, true},
                                         {GameKind::DaLeTou, false},
                                         {GameKind::LiuHeCai, false}}) {
    PeriodBet b = combos("130507", Special, 2);
    b.combos[SkyTwo] = 1;
    const auto m = RenderPeriodCombinationReport({b}, prices, options(c.game));
    // These are the columns of Special, SkyTwo and SkyThree, 3 + 4 to 3 + 6. Two of them have bets
    // here, so the list stake is 2 x 3 + 1 x 2 = 8 whether or not the columns can be seen.
    for (int column : {7, 8, 9}) EXPECT_EQ(m.hiddenCols[size_t(column)], c.hidden) << gameName(c.game).toStdString();
    // Hidden kinds still count in the stake at unit prices.
    EXPECT_DOUBLE_EQ(m.listStake, 8) << gameName(c.game).toStdString();
  }
  PeriodOptions noPrices = options();
  noPrices.unitPrices = false;
  const auto m = RenderPeriodCombinationReport({combos("130507", TwoStar, 1)}, prices, noPrices);
  EXPECT_EQ(m.drawGrid.rowCount(), 7);
  EXPECT_EQ(rowOf(m, "單價", "單價"), -1);
  // Leaving out the price row makes the grid one row shorter but changes neither its height nor
  // that of the page, so the amounts stay where they are.
  EXPECT_EQ(m.drawGridHeightTwips, 3780);
  EXPECT_EQ(m.pageHeightTwips, 5955);
  // Zero prices blank in both profiles; stored prices show at 3 places.
  PeriodOptions wide = options();
  wide.formats = AmountFormats::forProfile(true);
  KindValues odd{};
  odd[Tai] = 0.12345;
  const auto w = RenderPeriodCombinationReport({}, odd, wide);
  EXPECT_EQ(cell(w, "單價", "單價", col(TwoStar)), "");
  // The price is first brought to three places, 0.123, and then written with the four decimals of
  // the wide format, which gives 0.1230. The plain format below writes two, 0.12.
  EXPECT_EQ(cell(w, "單價", "單價", col(Tai)), "0.1230");
  EXPECT_EQ(cell(RenderPeriodCombinationReport({}, odd, options()), "單價", "單價", col(Tai)), "0.12");
}

TEST(PeriodReport, FileNamesAreSafe) {
  EXPECT_EQ(periodPageFileName("甲", "130501", "130530"), "甲@130501~130530_期間碰數查詢.BMP");
  // Slashes and double dots are tried in the name and in both periods, since all three go into the
  // file name. The fixed ending must survive the clean-up.
  const QString risky = periodPageFileName("../甲/乙", "13/05", "..");
  EXPECT_FALSE(risky.contains('/'));
  EXPECT_FALSE(risky.contains(".."));
  EXPECT_TRUE(risky.endsWith("_期間碰數查詢.BMP"));
}

}  // namespace
}  // namespace tovak::statements
