// The four combination writers, input to row: totals, stakes, rise notes, refusals and
// the "確認" questions, with the day's rules given in code.
#include <gtest/gtest.h>

#include <optional>

#include "betting/BetTextGrammar.h"
#include "betting/CombinationWriters.h"
#include "core/BetKinds.h"
#include "support/TestDb.h"

namespace tovak::betting {
namespace {

// A missing column gives an invalid QVariant, which reads as 0, false or empty text. An
// expectation of 0 or "" therefore also holds when the writer left the column out; where the
// difference matters, the tests ask hasColumn.
QVariant column(const BetRowValues& row, const char* name) {
  for (const auto& [c, v] : row)
    if (c == QString::fromUtf8(name)) return v;
  return {};
}
// Tells an absent column from one written with an empty value, which column() cannot do. A full
// car row, for example, must have no 碰漲備註 at all.
bool hasColumn(const BetRowValues& row, const char* name) {
  for (const auto& [c, v] : row)
    if (c == QString::fromUtf8(name)) return true;
  return false;
}

// A tab, a text and the amounts by row, e.g. {{box::TwoStar, "10"}}.
struct Bet {
  // The tab matters as much as the text: 01,02 is a Chained bet on Special but a FullCar bet on
  // the FullCar tab.
  int tab;
  const char* text;
  // Pairs of box index and typed amount. The amounts stay text, as the user would type them, so
  // 12.345, 0 and -1 can all be given.
  std::vector<std::pair<int, const char*>> amounts;
};

// Holds one customer side and one rule set that a test may change before it writes a bet.
// GoogleTest builds a new fixture object for each test, so a changed price, game or rule ends with
// its test; within a test it stays until it is set again.
class CombinationWriters : public ::testing::Test {
 protected:
  void SetUp() override {
    t = test::makeTestDb(db::Profile::Embedded);
    side.serial = QStringLiteral("240105A00001D");
    side.drawDate = QStringLiteral("113/01/05");
    side.period = QStringLiteral("113001");
    // The rules below name this customer as ";C001,王", so code and name have to agree with that
    // entry for a rise to apply.
    side.code = QStringLiteral("C001");
    side.name = QStringLiteral("王");
    side.otherName = QStringLiteral("上");
    side.page = 3;
    side.otherPage = 7;
    // A stake is the sum of total times price over the kinds, so these numbers are the basis of
    // the expected stakes below. 二星 and 全車 share 0.8; the special number gets no price here.
    side.rates.prices[box::TwoStar] = 0.8;
    side.rates.prices[box::ThreeStar] = 0.75;
    side.rates.prices[box::FourStar] = 0.7;
    side.rates.prices[box::FullCar] = 0.8;
    side.rates.prices[box::SkyTwo] = 0.9;
    side.rates.prices[box::SkyThree] = 0.85;
    side.rates.group = QStringLiteral("G");
    side.rates.type = QStringLiteral("客戶");
  }
  // The result points at the fixture's rules instead of copying them. It must not outlive the
  // fixture, and a rule changed after this call still counts at the write.
  CombinationInput input(const Bet& b) const {
    CombinationInput in;
    in.tab = b.tab;
    in.text = QString::fromUtf8(b.text);
    // The box constant is used directly as the position, so it has to be a valid index. A box that
    // is not listed keeps its default.
    for (const auto& [box, amount] : b.amounts) in.amounts[static_cast<size_t>(box)] = QString::fromUtf8(amount);
    in.rules = &rules;
    return in;
  }
  // Hands back the refusal as well as the row, for the tests that expect an error.
  Result<BetRowValues> write(const Bet& b) { return PostCombinationBet(engine, **t, AmountFormats{}, side, input(b)); }
  // For bets that must be accepted. A refusal fails the test but does not stop it: the empty row
  // returned makes later lookups give 0 or empty text, so the first failure reported is the one to
  // read.
  BetRowValues row(const Bet& b) {
    auto r = write(b);
    EXPECT_TRUE(r.ok()) << b.text << ": " << (r.ok() ? "" : r.error().message.toStdString());
    return r.ok() ? *r : BetRowValues{};
  }
  // Takes the same Bet as write() but needs no database, so one bet can be checked on both paths.
  Result<QString> question(const Bet& b) { return combinationQuestion(engine, side, input(b)); }

  std::unique_ptr<test::TestDb> t;
  engine::EngineState engine;
  SidePosting side;
  CombinationRules rules;
};

// On the chained bet 01,02,03 this makes 3 pairs x 10 x 0.8 = 24, the plain stake in the rise
// tests below.
const std::vector<std::pair<int, const char*>> TwoStarTen{{box::TwoStar, "10"}};

// The separators outrank the tab: + gives Column even on the FullCar tab, and a closing / gives
// FullCar on Stars. Without a separator the tab decides.
TEST_F(CombinationWriters, WhichWriterATextGoesTo) {
  struct Case {
    const char* text;
    int tab;
    CombinationForm form;
  };
  const Case cases[] = {
      {"01,02+03", Stars, CombinationForm::Column},   {"01,02-03", Stars, CombinationForm::ChainedColumn},
      {"01,02/", Stars, CombinationForm::FullCar},    {"01,02", FullCar, CombinationForm::FullCar},
      {"01,02,03*", Sky, CombinationForm::Chained},   {"01,02", Special, CombinationForm::Chained},
      {"01,02+03", FullCar, CombinationForm::Column},
  };
  for (const Case& c : cases) EXPECT_EQ(combinationForm(QString::fromUtf8(c.text), c.tab), c.form) << c.text;
}

TEST_F(CombinationWriters, ChainedTotalsAndStake) {
  // Three numbers make 3 pairs and 1 triple, so the totals are 3 x 10 = 30 and 1 x 5 = 5. The 碰數
  // columns hold combinations times units, while 二星 and 三星 hold the units as typed.
  const auto r = row({Stars, "01,02,03", {{box::TwoStar, "10"}, {box::ThreeStar, "5"}}});
  EXPECT_EQ(column(r, "連碰柱碰").toString(), QStringLiteral("連碰"));
  EXPECT_DOUBLE_EQ(column(r, "二星碰數").toDouble(), 30);
  EXPECT_DOUBLE_EQ(column(r, "三星碰數").toDouble(), 5);
  EXPECT_DOUBLE_EQ(column(r, "四星碰數").toDouble(), 0);
  EXPECT_DOUBLE_EQ(column(r, "下注金額").toDouble(), 27.75);  // 30 x 0.8 + 5 x 0.75
  EXPECT_DOUBLE_EQ(column(r, "二星").toDouble(), 10);
  EXPECT_DOUBLE_EQ(column(r, "三星").toDouble(), 5);
  EXPECT_EQ(column(r, "資料").toString(), QStringLiteral("01,02,03"));
  EXPECT_EQ(column(r, "碰漲備註").toString(), QString());
  // A chained row gets this column when the rate is reduced, which ChainedReductionMark checks.
  EXPECT_FALSE(hasColumn(r, "車漲"));
  EXPECT_FALSE(column(r, "互碰").toBool());
  EXPECT_EQ(question({Stars, "01,02,03", {{box::TwoStar, "10"}, {box::ThreeStar, "5"}}}).value(),
            QStringLiteral("--連碰輸入--\r\n01,02,03\r\n二星=10三星=5\r\n"));
}

TEST_F(CombinationWriters, ChainedRiseOfACoveringRule) {
  // The three texts after the customer are the rises of 二星, 三星 and 四星. All 3 pairs are covered, so
  // 30 units x 5 = 150 is added to the plain 24. The note lists the three charges first, then the
  // three covered totals in the same order.
  rules.comboRises.push_back({QStringLiteral("01,02,03"), QStringLiteral(";C001,王"), QStringLiteral("5"),
                              QStringLiteral("0"), QStringLiteral("0")});
  const auto r = row({Stars, "01,02,03", TwoStarTen});
  EXPECT_EQ(column(r, "碰漲備註").toString(), QStringLiteral("150,0,0,30,0,0"));
  EXPECT_DOUBLE_EQ(column(r, "下注金額").toDouble(), 24 + 150);

  // A rule for another customer, or one whose numbers miss the bet: no rise.
  rules.comboRises = {{QStringLiteral("01,02,03"), QStringLiteral(";C0011,王"), QStringLiteral("5"), {}, {}},
                      {QStringLiteral("07,08"), QStringLiteral(";C001,王"), QStringLiteral("5"), {}, {}}};
  // C0011 begins with C001, so a search for the bare code would match it by mistake. The second
  // rule names the right customer but shares no number with the bet.
  const auto none = row({Stars, "01,02,03", TwoStarTen});
  EXPECT_EQ(column(none, "碰漲備註").toString(), QString());
  EXPECT_DOUBLE_EQ(column(none, "下注金額").toDouble(), 24);
}

// Two covering rules, one with the bet's numbers and one without: the rise holds in
// either order.
TEST_F(CombinationWriters, ChainedRiseWhateverTheRuleOrder) {
  // Of the bet's three pairs this rule covers 01,02 alone: 1 x 10 units x 5 = 50. The other rule
  // has the larger rise, 9, but covers no pair, so it must neither win nor wipe out the 50.
  const ComboRiseRule hit{QStringLiteral("01,02"), QStringLiteral(";C001,王"), QStringLiteral("5"), {}, {}};
  const ComboRiseRule miss{QStringLiteral("30,31"), QStringLiteral(";C001,王"), QStringLiteral("9"), {}, {}};
  for (const auto& order : {std::vector<ComboRiseRule>{hit, miss}, std::vector<ComboRiseRule>{miss, hit}}) {
    rules.comboRises = order;
    const auto r = row({Stars, "01,02,03", TwoStarTen});
    EXPECT_EQ(column(r, "碰漲備註").toString(), QStringLiteral("50,0,0,10,0,0"));
    EXPECT_DOUBLE_EQ(column(r, "下注金額").toDouble(), 24 + 50);
  }
}

TEST_F(CombinationWriters, ChainedMutualSkyTwo) {
  // The closing * is not stored with the numbers; it survives as 互碰. Without it there is one head,
  // so the same three numbers give 1 x 2 partners x 2 units = 4.
  const auto r = row({Sky, "01,02,03*", {{box::SkyTwo, "2"}}});
  EXPECT_TRUE(column(r, "互碰").toBool());
  EXPECT_DOUBLE_EQ(column(r, "天二碰數").toDouble(), 12);  // 3 x 2 heads and partners, x 2
  EXPECT_EQ(column(r, "連碰柱碰").toString(), QStringLiteral("天連碰"));
  EXPECT_EQ(column(r, "資料").toString(), QStringLiteral("01,02,03"));
  EXPECT_DOUBLE_EQ(column(r, "下注金額").toDouble(), 10.8);  // 12 x 0.9
  const auto plain = row({Sky, "01,02,03", {{box::SkyTwo, "2"}}});
  EXPECT_FALSE(column(plain, "互碰").toBool());
  EXPECT_DOUBLE_EQ(column(plain, "天二碰數").toDouble(), 4);
}

// When several kinds lack numbers, one of them is named, which fixes the order of the checks: 天二
// and 天三 come before 三星, and 三星 before 四星. The question has to refuse the same bets, or the user
// would be asked to confirm a bet that the writer then turns down.
TEST_F(CombinationWriters, ChainedRefusals) {
  struct Case {
    Bet bet;
    const char* message;
  };
  const Case cases[] = {
      {{Stars, "", TwoStarTen}, "沒選取號碼,無法輸入!"},
      {{Stars, "01,02", {{box::TwoStar, "0"}}}, "下注金額為0,無法輸入!"},
      {{Stars, "01", TwoStarTen}, "選擇球數太少,二星無法組合"},
      {{Stars, "01,02,03", {{box::FourStar, "1"}}}, "選擇球數太少,四星無法組合"},
      {{Sky, "01,02", {{box::ThreeStar, "1"}, {box::SkyThree, "1"}}}, "選擇球數太少,天三無法組合"},
      {{Sky, "01", {{box::SkyTwo, "1"}, {box::ThreeStar, "1"}}}, "選擇球數太少,天二無法組合"},
      {{Stars, "01,02", {{box::ThreeStar, "1"}, {box::FourStar, "1"}}}, "選擇球數太少,三星無法組合"},
  };
  for (const Case& c : cases) {
    const auto r = write(c.bet);
    ASSERT_FALSE(r.ok()) << c.bet.text;
    EXPECT_EQ(r.error().message, QString::fromUtf8(c.message)) << c.bet.text;
    EXPECT_EQ(r.error().caption, QStringLiteral("錯誤"));
    EXPECT_EQ(r.error().icon, Icon::Stop);
    EXPECT_FALSE(question(c.bet).ok()) << c.bet.text;
  }
}

// Bet has no field for the reduction, so the input is changed by hand and the writer called
// directly.
TEST_F(CombinationWriters, ChainedReductionMark) {
  auto in = input({Stars, "01,02", TwoStarTen});
  in.rateReduced = true;
  const auto r = PostCombinationBet(engine, **t, AmountFormats{}, side, in);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(column(*r, "車漲").toString(), QStringLiteral("降 倍"));
}

// The columns stand side by side, with one number of each per line. The second column is shorter,
// so spaces fill its place next to 02; those spaces and the empty lines are part of the
// comparison.
TEST_F(CombinationWriters, ColumnQuestionPicture) {
  EXPECT_EQ(question({Stars, "01,02+03", TwoStarTen}).value(),
            QStringLiteral("--柱碰輸入--\r\n01   03   \r\n\r\n02          \r\n\r\n二星=10"));
}

TEST_F(CombinationWriters, ColumnRows) {
  struct Case {
    Bet bet;
    const char* kind;
    // In order: the 二星, 三星, 四星 and 天三 totals, then 下注金額.
    double two, three, four, skyThree, stake;
    const char* text;
  };
  // A combination takes at most one number from a column, so 01,02+03,04 has 2 x 2 = 4 pairs, not
  // the 6 that four free numbers would give. In the stored text + becomes X. The last two bets are
  // accepted with these totals and the stake at 0, and the Sky tab changes the word to 天柱碰.
  const Case cases[] = {
      {{Stars, "01,02+03,04", {{box::TwoStar, "1"}}}, "柱碰", 4, 0, 0, 0, 3.2, "01,02X03,04"},
      // The label reads (45): nine pairs times 5 units.
      {{Stars, "01,02,03+04,05,06", {{box::TwoStar, "5"}}}, "柱碰", 45, 0, 0, 0, 36, "01,02,03X04,05,06"},
      // Three columns of two: 8 triples times 2 units.
      {{Stars, "01,02+03,04+05,06", {{box::ThreeStar, "2"}}}, "柱碰", 0, 16, 0, 0, 12, "01,02X03,04X05,06"},
      // 二星 and 三星 terms keep 2 places, 四星 3.
      {{Stars, "01+02", {{box::TwoStar, "12.345"}}}, "柱碰", 12.345, 0, 0, 0, 9.88, "01X02"},
      {{Stars, "01+02+03+04", {{box::FourStar, "2"}}}, "柱碰", 0, 0, 2, 0, 1.4, "01X02X03X04"},
      {{Special, "01+02", {{box::SpecialNumber, "3"}}}, "柱碰", 0, 0, 0, 0, 0, "01X02"},
      {{Sky, "01+02", {{box::SkyThree, "3"}}}, "天柱碰", 0, 0, 0, 0, 0, "01X02"},
  };
  for (const Case& c : cases) {
    const auto r = row(c.bet);
    EXPECT_EQ(column(r, "連碰柱碰").toString(), QString::fromUtf8(c.kind)) << c.bet.text;
    EXPECT_DOUBLE_EQ(column(r, "二星碰數").toDouble(), c.two) << c.bet.text;
    EXPECT_DOUBLE_EQ(column(r, "三星碰數").toDouble(), c.three) << c.bet.text;
    EXPECT_DOUBLE_EQ(column(r, "四星碰數").toDouble(), c.four) << c.bet.text;
    EXPECT_DOUBLE_EQ(column(r, "天三碰數").toDouble(), c.skyThree) << c.bet.text;
    // Rounding applies to the money, not to the total: 12.345 x 0.8 = 9.876 is kept as 9.88, while
    // 二星碰數 stays 12.345.
    EXPECT_NEAR(column(r, "下注金額").toDouble(), c.stake, 1e-9) << c.bet.text;
    EXPECT_EQ(column(r, "資料").toString(), QString::fromUtf8(c.text)) << c.bet.text;
  }
  // The 二星 term that brings the stake to 12.345 keeps 2 places.
  side.rates.prices[box::TwoStar] = 1;
  // At price 1 the term is 12.345 itself. The expected 12.34 settles which way the last half goes,
  // as rounding half up would give 12.35. The 四星 term below has room for its third place and stays
  // whole.
  EXPECT_DOUBLE_EQ(column(row({Stars, "01+02", {{box::TwoStar, "12.345"}}}), "下注金額").toDouble(), 12.34);
  side.rates.prices[box::FourStar] = 1;
  EXPECT_DOUBLE_EQ(column(row({Stars, "01+02+03+04", {{box::FourStar, "12.345"}}}), "下注金額").toDouble(), 12.345);
}

TEST_F(CombinationWriters, ColumnMutualSkyAndRiseOnEveryKind) {
  const auto sky = row({Sky, "01,02+03,04*", {{box::SkyTwo, "1"}}});
  EXPECT_TRUE(column(sky, "互碰").toBool());
  EXPECT_DOUBLE_EQ(column(sky, "天二碰數").toDouble(), 8);  // 2 x 2 per head column, both columns
  EXPECT_EQ(column(sky, "資料").toString(), QStringLiteral("01,02X03,04"));

  // A rise on all three kinds; each is charged with its own amount.
  rules.comboRises.push_back({QStringLiteral("01,02,03,04"), QStringLiteral(";C001,王"), QStringLiteral("1"),
                              QStringLiteral("2"), QStringLiteral("3")});
  // A charge is the covered total times the rise: 6 x 1 = 6, 8 x 2 = 16 and 4 x 3 = 12. The totals
  // 6, 8 and 4 follow them in the note.
  const auto r = row({Stars, "01+02+03+04", {{box::TwoStar, "1"}, {box::ThreeStar, "2"}, {box::FourStar, "4"}}});
  // 6 pairs, 4 triples, 1 quadruple: rises 6, 8, 3 per unit.
  EXPECT_EQ(column(r, "碰漲備註").toString(), QStringLiteral("6,16,12,6,8,4"));
  // Plain terms and charges alternate here: 6 x 0.8 and 6, 8 x 0.75 and 16, 4 x 0.7 and 12.
  EXPECT_NEAR(column(r, "下注金額").toDouble(), 4.8 + 6 + 6 + 16 + 2.8 + 12, 1e-9);
}

// Columns are counted, not numbers: 01,02+03,04 holds four numbers in two columns, too few for 三星,
// and three columns are too few for 四星. The caption is 訊息 here, where the chained writer uses 錯誤.
TEST_F(CombinationWriters, ColumnRefusals) {
  struct Case {
    Bet bet;
    const char* message;
  };
  const Case cases[] = {
      {{Stars, "01,02+03,04", {{box::ThreeStar, "1"}}}, "柱數不足,無法下注!"},
      {{Stars, "01,02+03,04+05", {{box::FourStar, "1"}}}, "柱數不足,無法下注!"},
      {{Stars, "01,02+03", {}}, "下注金額為零為零,無法下注!"},
  };
  for (const Case& c : cases) {
    const auto r = write(c.bet);
    ASSERT_FALSE(r.ok()) << c.bet.text;
    EXPECT_EQ(r.error().message, QString::fromUtf8(c.message)) << c.bet.text;
    EXPECT_EQ(r.error().caption, QStringLiteral("訊息"));
  }
}

TEST_F(CombinationWriters, ChainedColumnRow) {
  // With 0.8 in place of the fixture's 0.75 the plain stake below is 30 x 0.8 = 24.
  side.rates.prices[box::ThreeStar] = 0.8;
  // Two numbers of the first column join one of the second. Three numbers give 3 pairs, times one
  // partner, times 10 units = 30.
  const Bet bet{Stars, "01,02,03-04", {{box::ThreeStar, "10"}}};
  const auto r = row(bet);
  EXPECT_EQ(column(r, "連碰柱碰").toString(), QStringLiteral("連柱碰"));
  EXPECT_DOUBLE_EQ(column(r, "三星").toDouble(), 10);
  EXPECT_DOUBLE_EQ(column(r, "三星碰數").toDouble(), 30);
  EXPECT_DOUBLE_EQ(column(r, "二星碰數").toDouble(), 0);
  EXPECT_DOUBLE_EQ(column(r, "下注金額").toDouble(), 24);
  EXPECT_EQ(column(r, "資料").toString(), QStringLiteral("01,02,03X04"));
  EXPECT_EQ(column(r, "碰漲備註").toString(), QString());
  EXPECT_FALSE(column(r, "互碰").toBool());
  EXPECT_EQ(question(bet).value(), QStringLiteral("--連柱碰輸入--\r\n01   04   \r\n\r\n02          \r\n\r\n"
                                                  "03          \r\n\r\n三星=10"));

  const ComboRiseRule rise{QStringLiteral("01,02,03,04"), QStringLiteral(";C001,王"), QStringLiteral("0"),
                           QStringLiteral("5"), QStringLiteral("0")};
  const ComboRiseRule none{QStringLiteral("01,02,03,04"), QStringLiteral(";C001,王"), QStringLiteral("7"),
                           QStringLiteral("0"), QStringLiteral("0")};
  // All 3 triples lie within the rules' numbers, so 30 units x 5 = 150 joins the plain 24. The
  // other rule fits customer and numbers too but has no 三星 rise, so it must not displace the first
  // from either position.
  for (const auto& order : {std::vector<ComboRiseRule>{rise, none}, std::vector<ComboRiseRule>{none, rise}}) {
    rules.comboRises = order;
    const auto raised = row(bet);
    EXPECT_EQ(column(raised, "碰漲備註").toString(), QStringLiteral("0,150,0,0,30,0"));
    EXPECT_DOUBLE_EQ(column(raised, "下注金額").toDouble(), 174);
  }
  // A rule without a 三星 rise changes no maximum, not even its combination counts.
  rules.comboRises = {{QStringLiteral("01,02,04"), QStringLiteral(";C001,王"), {}, QStringLiteral("5"), {}}, none};
  // The first rule covers the triple 01,02,04 alone: 10 units x 5 = 50. The other one spans all 30
  // units; had its count been taken, the note would show 30 where it shows 10.
  const auto partly = row(bet);
  EXPECT_EQ(column(partly, "碰漲備註").toString(), QStringLiteral("0,50,0,0,10,0"));
  EXPECT_DOUBLE_EQ(column(partly, "下注金額").toDouble(), 74);
  // A rule with a 二星 rise only does not count here, and a negative 三星 rise gives none.
  for (const char* r3 : {"0", "-5"}) {
    rules.comboRises = {{QStringLiteral("01,02,03,04"), QStringLiteral(";C001,王"), QStringLiteral("7"),
                         QString::fromUtf8(r3), QStringLiteral("0")}};
    const auto flat = row(bet);
    EXPECT_EQ(column(flat, "碰漲備註").toString(), QString()) << r3;
    EXPECT_DOUBLE_EQ(column(flat, "下注金額").toDouble(), 24) << r3;
  }
}

// The first column has to supply two numbers: 05 is refused, 全 is enough, and 單 is refused in the
// same words as a lone number. A second - is a format error instead.
TEST_F(CombinationWriters, ChainedColumnFirstColumnAndParts) {
  struct Case {
    const char* text;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"05-06", "第一柱號碼不夠,無法下注!"},       {"全-06", nullptr},    {"單-06", "第一柱號碼不夠,無法下注!"},
      {"01,02-03-04", "連柱碰格式錯誤,無法下注!"}, {"01,02-03", nullptr},
  };
  for (const Case& c : cases) {
    const auto r = write({Stars, c.text, {{box::ThreeStar, "1"}}});
    if (!c.message) {
      EXPECT_TRUE(r.ok()) << c.text;
      continue;
    }
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error().message, QString::fromUtf8(c.message)) << c.text;
  }
  const auto zero = write({Stars, "01,02-03", {}});
  ASSERT_FALSE(zero.ok());
  EXPECT_EQ(zero.error().message, QStringLiteral("下注金額為零為零,無法下注!"));
}

// Reorders its arguments into the field order of RiseRule: first page, last page, numbers,
// customers, rise, fixed price. All six are strings, so a swapped pair would compile unnoticed.
// The defaults set no page range and name the fixture's customer.
engine::RiseRule carRule(const char* numbers, const char* rise, const char* fixed, const char* first = "",
                         const char* last = "", const char* customers = ";C001,王") {
  return {QString::fromUtf8(first),     QString::fromUtf8(last), QString::fromUtf8(numbers),
          QString::fromUtf8(customers), QString::fromUtf8(rise), QString::fromUtf8(fixed)};
}

TEST_F(CombinationWriters, FullCarWorkedExample) {
  // Each number is paired with the 38 others of the game: 2 x 38 = 76 units, at 0.8 a stake of
  // 60.8.
  const Bet bet{FullCar, "05,12", {{box::FullCarTab, "1"}}};
  const auto plain = row(bet);
  EXPECT_NEAR(column(plain, "下注金額").toDouble(), 60.8, 1e-9);
  EXPECT_EQ(column(plain, "車漲").toString(), QString());

  // A rise is added to the price and a fixed price replaces it: 05 costs 38 x (0.8 + 0.2) = 38 and
  // 12 costs 38 x 1.2 = 45.6, together 83.6. The note marks them 漲 and 固.
  rules.carRises = {carRule("05", "0.2", ""), carRule("12", "", "1.2")};
  const auto r = row(bet);
  EXPECT_EQ(column(r, "連碰柱碰").toString(), QStringLiteral("全車"));
  EXPECT_NEAR(column(r, "下注金額").toDouble(), 83.6, 1e-9);
  EXPECT_DOUBLE_EQ(column(r, "全車碰數").toDouble(), 76);
  EXPECT_DOUBLE_EQ(column(r, "全車").toDouble(), 1);
  EXPECT_DOUBLE_EQ(column(r, "二星碰數").toDouble(), 0);
  EXPECT_EQ(column(r, "資料").toString(), QStringLiteral("05,12,車"));
  EXPECT_EQ(column(r, "車漲").toString(), QStringLiteral("05漲 0.2,12固 1.2"));
  EXPECT_FALSE(column(r, "互碰").toBool());
  EXPECT_FALSE(hasColumn(r, "碰漲備註"));
}

TEST_F(CombinationWriters, FullCarPartnersPerGame) {
  struct Case {
    GameKind game;
    double total;
  };
  // The number of partners follows the game: 3 numbers x 5 units x 38 = 570, and with 48 partners
  // 720.
  for (const Case& c : {Case{GameKind::TianTianLe, 570}, Case{GameKind::DaLeTou, 720}}) {
    side.game = c.game;
    const auto r = row({FullCar, "01,02,03", {{box::FullCarTab, "5"}}});
    EXPECT_DOUBLE_EQ(column(r, "全車碰數").toDouble(), c.total);
    EXPECT_NEAR(column(r, "下注金額").toDouble(), 0.8 * c.total, 1e-9);
    EXPECT_EQ(column(r, "資料").toString(), QStringLiteral("01,02,03,車"));
  }
  // On tab 0 the 全車 row carries the amount and the "/" is gone.
  side.game = GameKind::Jin539;
  const auto tab0 = row({Stars, "01,02/", {{box::FullCar, "1"}}});
  EXPECT_EQ(column(tab0, "資料").toString(), QStringLiteral("01,02,車"));
  EXPECT_DOUBLE_EQ(column(tab0, "全車碰數").toDouble(), 76);
}

// One number at one unit makes the stake 38 times the price: 30.4 plain, 38 with the rise, 45.6 at
// the fixed 1.2. A fixed price below the plain one has no effect. Page limits include both ends
// and work in either order; an empty last page lifts them, so a range from 9 to nothing still
// covers page 2.
TEST_F(CombinationWriters, FullCarRulePricing) {
  struct Case {
    const char* what;
    std::vector<engine::RiseRule> rules;
    int page;
    double stake;
    const char* note;
  };
  const Case cases[] = {
      {"fixed beats rise", {carRule("05", "0.2", ""), carRule("05", "", "1.2")}, 3, 45.6, "05固 1.2"},
      {"fixed beats rise, reversed", {carRule("05", "", "1.2"), carRule("05", "0.2", "")}, 3, 45.6, "05固 1.2"},
      {"fixed below plain", {carRule("05", "", "0.5")}, 3, 30.4, ""},
      {"other customers", {carRule("05", "0.2", "", "", "", ";C002,李")}, 3, 30.4, ""},
      {"pages 3-5 on 3", {carRule("05", "0.2", "", "3", "5")}, 3, 38, "05漲 0.2"},
      {"pages 3-5 on 5", {carRule("05", "0.2", "", "3", "5")}, 5, 38, "05漲 0.2"},
      {"pages 3-5 on 6", {carRule("05", "0.2", "", "3", "5")}, 6, 30.4, ""},
      {"pages 5-3 on 4", {carRule("05", "0.2", "", "5", "3")}, 4, 38, "05漲 0.2"},
      {"pages 5-3 on 2", {carRule("05", "0.2", "", "5", "3")}, 2, 30.4, ""},
      {"empty last page", {carRule("05", "0.2", "", "9", "")}, 2, 38, "05漲 0.2"},
      {"rise trimmed", {carRule("05", " 0.2 ", "")}, 3, 38, "05漲 0.2"},
  };
  for (const Case& c : cases) {
    // Both values are set in each round, because the fixture keeps what the round before left.
    rules.carRises = c.rules;
    side.page = c.page;
    const auto r = row({FullCar, "05", {{box::FullCarTab, "1"}}});
    EXPECT_NEAR(column(r, "下注金額").toDouble(), c.stake, 1e-9) << c.what;
    EXPECT_EQ(column(r, "車漲").toString(), QString::fromUtf8(c.note)) << c.what;
  }
}

TEST_F(CombinationWriters, FullCarOddWordIsPricedPlainly) {
  rules.carRises = {carRule("05", "0.2", "")};
  // 單 stands for the 20 odd numbers of the game: 20 x 38 = 760 units at 0.8 is 608. The rule for
  // 05 does not reach the word, although 05 is odd.
  const auto r = row({FullCar, "單", {{box::FullCarTab, "1"}}});
  EXPECT_DOUBLE_EQ(column(r, "全車碰數").toDouble(), 760);
  EXPECT_NEAR(column(r, "下注金額").toDouble(), 608, 1e-9);
  EXPECT_EQ(column(r, "車漲").toString(), QString());
  // A word after a number is one plain price among the rules.
  const auto mixed = row({FullCar, "05,雙", {{box::FullCarTab, "1"}}});
  EXPECT_DOUBLE_EQ(column(mixed, "全車碰數").toDouble(), 38 * 20);  // 05 and the 19 even numbers
  EXPECT_NEAR(column(mixed, "下注金額").toDouble(), 38 + 30.4, 1e-9);
}

// The question closes the numbers with 車, just as the stored 資料 does. A negative amount is refused
// in the same words as a missing one.
TEST_F(CombinationWriters, FullCarQuestionAndRefusals) {
  EXPECT_EQ(question({FullCar, "01,02", {{box::FullCarTab, "10"}}}).value(),
            QStringLiteral("--全車輸入--\r\n01,02,車\r\n全車=10\r\n"));
  struct Case {
    Bet bet;
    const char* message;
  };
  const Case cases[] = {
      {{FullCar, "01", {}}, "下注金額為0,無法輸入!"},
      {{FullCar, "01", {{box::FullCarTab, "-1"}}}, "下注金額為0,無法輸入!"},
      {{FullCar, "", {{box::FullCarTab, "1"}}}, "沒選取號碼,無法輸入!"},
  };
  for (const Case& c : cases) {
    const auto r = write(c.bet);
    ASSERT_FALSE(r.ok()) << c.bet.text;
    EXPECT_EQ(r.error().message, QString::fromUtf8(c.message));
    EXPECT_EQ(r.error().caption, QStringLiteral("錯誤"));
  }
}

}  // namespace
}  // namespace tovak::betting
