/*
 * Prices car bets and special-number bets against a small test database and checks the stake and
 * the note that names the raised numbers. The fixture opens the database for the profile under
 * test and adds two customers; a test then adds rule rows or changes a price and calls fullCar or
 * special, which fill in the date and the amount. Table-driven tests empty the rule table before a
 * case, because their cases share one database. The suites add nothing to the fixture but a name
 * under which they can be instantiated over the test profiles.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/AmountFormats.h"
#include "db/Query.h"
#include "engine/Costs.h"
#include "engine/Failures.h"
#include "support/TestDb.h"

using namespace tovak;
using namespace tovak::engine;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

// The day of the bets in the form that the rule rows use. The cost calls also get it as 1151217,
// so a change here has to be made in both.
const QString kDate = QStringLiteral("115/12/17");

// A rule row; a null field is a column that holds no value.
struct Rule {
  // A comma-separated list, so one row can raise several numbers: "05,12" with rise 0.2 raises
  // both.
  const char* numbers;
  // Text and not a number, so that a case can hold a padded rise such as " 0.2 " and see whether
  // the note keeps the blanks.
  std::optional<const char*> rise;
  std::optional<const char*> fixed = std::nullopt;
  // Code and name must both match before a rule applies: with ";A01,乙" the customer 甲, whose code
  // is A01, still pays the plain 60.8.
  const char* customers = ";A01,甲";
  // The two pages may stand in either order: 5 to 3 holds page 4. With first page 5 and no last
  // page, page 9 is still raised.
  std::optional<const char*> firstPage = std::nullopt;
  std::optional<const char*> lastPage = std::nullopt;
  const char* game = "今彩539";
  const char* date = "115/12/17";
};

// A QVariant made from a type alone is null but still typed as text, so the column gets NULL and
// not the empty text.
QVariant textOrNull(const std::optional<const char*>& v) {
  return v ? QVariant(u8(*v)) : QVariant(QMetaType(QMetaType::QString));
}

class RuleCosts : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip in the base SetUp returns from that function only. Without this check the set-up
    // would go on to open a database for a skipped profile.
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    // The expected stakes rest on these prices: 0.8 for a car bet and 0.9 for a special number. 乙
    // has other prices, so a mix-up of the two customers would show in the stake.
    addCustomer("A01", "甲", 0.8, 0.9);
    addCustomer("A02", "乙", 0.7, 0.7);
  }
  // One full-car price goes into both 全車A and 全車B. ASSERT_TRUE ends this helper alone, so the
  // calling test still runs on after a failed insert.
  void addCustomer(const char* code, const char* name, double fullCar, double special) {
    ASSERT_TRUE(db::execute(**t,
                            u8("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"全車A\", \"全車B\", \"特號B\") "
                               "VALUES (?, ?, ?, ?, ?)"),
                            {u8(code), u8(name), fullCar, fullCar, special}));
  }
  // The column name is spliced into the statement because SQL binds values, not names; the price
  // itself is bound. The change reaches A01 alone.
  void setPrice(const char* column, double v) {
    ASSERT_TRUE(db::execute(**t, u8("UPDATE \"客戶資料\" SET \"%1\" = ? WHERE \"編號\" = 'A01'").arg(u8(column)), {v}));
  }
  void addRule(const char* table, const Rule& r) {
    // 特別號漲 keeps an empty rise as the empty text; its column takes no null.
    const QVariant rise =
        !r.rise && QString::fromUtf8(table) == u8("特別號漲") ? QVariant(QString("")) : textOrNull(r.rise);
    // The table name has to be spliced in, while the eight values are bound in the order of the
    // column list. Two texts swapped here could still be inserted, each into the wrong column.
    ASSERT_TRUE(db::execute(
        **t,
        u8("INSERT INTO \"%1\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價\", \"固定價\", \"開始頁\", "
           "\"結束頁\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(u8(table)),
        {u8(r.date), u8(r.game), u8(r.numbers), u8(r.customers), rise, textOrNull(r.fixed), textOrNull(r.firstPage),
         textOrNull(r.lastPage)}));
  }
  // With amount 1 the stake is just pairs times price, added up over the bet numbers. The result
  // can be a failure, so a test checks ok() before it reads the stake or the note.
  Result<FullCarStake> fullCar(const char* bet, int page = 1, const char* game = "今彩539", const char* customer = "甲",
                               AmountFormats formats = {}) {
    return ComputeFullCarCost(**t, formats, u8(customer), u8(game), QStringLiteral("1151217"), kDate, u8(bet), 1.0f,
                              page);
  }
  // Amount 10 makes a rise of 0.1 show up as 1 in the stake: 9 becomes 10. The game defaults to
  // 大樂透 here but to 今彩539 in Rule, so a rule meant to apply has to name its game.
  Result<SpecialNumberStake> special(const char* bet, int page = 1, const char* game = "大樂透") {
    return ComputeSpecialNumberCost(**t, AmountFormats{}, u8("甲"), u8(game), QStringLiteral("1151217"), kDate, u8(bet),
                                    10.0f, page);
  }

  std::unique_ptr<test::TestDb> t;
};

struct FullCarCase {
  const char* name;
  std::vector<Rule> rules;
  const char* bet;
  int page;
  double stake;
  // The raised numbers in bet order, each with 漲 or 固 and the text of its rule, joined by commas;
  // empty when nothing was raised.
  const char* note;
};

class FullCarCost : public RuleCosts {};

// A rise is added to the price and a fixed price replaces it. Rise 0.2 makes 05 cost 38 x 1.0 =
// 38, and with 30.4 for 12 the stake is 68.4; rise 0.5 makes it 38 x 1.3 = 49.4 and 79.8,
// whichever row comes first. Where one row has both, the rise is used, even against a fixed price
// of 5. A word takes no rises: 單 is 20 numbers x 38 x 0.8 = 608.
TEST_P(FullCarCost, DearestRuleWinsPerBetNumber) {
  // 今彩539, 全車A 0.8, amount 1: a bet number costs Round(38 * 0.8, 3) = 30.4 unless raised.
  const FullCarCase cases[] = {
      {"rise", {{"05,07", "0.2"}}, "05,12,車", 1, 68.4, "05漲 0.2"},
      {"fixed price", {{"05,07", std::nullopt, "1"}}, "05,12,車", 1, 68.4, "05固 1"},
      {"rise before fixed price", {{"05,07", "0.2", "5"}}, "05,12,車", 1, 68.4, "05漲 0.2"},
      {"two rules, small first", {{"05", "0.2"}, {"05", "0.5"}}, "05,12,車", 1, 79.8, "05漲 0.5"},
      {"two rules, large first", {{"05", "0.5"}, {"05", "0.2"}}, "05,12,車", 1, 79.8, "05漲 0.5"},
      {"both numbers raised", {{"05,12", "0.2"}}, "05,12,車", 1, 76, "05漲 0.2,12漲 0.2"},
      {"zero rise writes no note", {{"05", "0"}}, "05,12,車", 1, 60.8, ""},
      {"customer not listed", {{"05", "0.2", std::nullopt, ";A02,乙"}}, "05,12,車", 1, 60.8, ""},
      {"code listed with another name", {{"05", "0.2", std::nullopt, ";A01,乙"}}, "05,12,車", 1, 60.8, ""},
      {"reversed page range holds page 4",
       {{"05", "0.2", std::nullopt, ";A01,甲", "5", "3"}},
       "05,12,車",
       4,
       68.4,
       "05漲 0.2"},
      {"page outside the range", {{"05", "0.2", std::nullopt, ";A01,甲", "1", "5"}}, "05,12,車", 6, 60.8, ""},
      {"only the first page set", {{"05", "0.2", std::nullopt, ";A01,甲", "5"}}, "05,12,車", 9, 68.4, "05漲 0.2"},
      {"odd word: plain reckoning", {{"05", "0.2"}}, "單,車", 1, 608, ""},
      // 19 even numbers up to 39: Round(0.8 * 19 * 38, 3), the rise on 06 not applied.
      {"even word: plain reckoning", {{"06", "0.2"}}, "雙,車", 1, 577.6, ""},
      {"rule of another date and game",
       {{"05", "0.2", std::nullopt, ";A01,甲", {}, {}, "大樂透"},
        {"05", "0.2", std::nullopt, ";A01,甲", {}, {}, "今彩539", "115/12/18"}},
       "05,12,車",
       1,
       60.8,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows of the case before would still match; a leftover rise of 0.5 on 05 would lift an
    // expected 60.8 to 79.8.
    ASSERT_TRUE(db::execute(**t, u8("DELETE FROM \"車漲\"")));
    for (const Rule& r : c.rules) addRule("車漲", r);
    const auto got = fullCar(c.bet, c.page);
    // The streamed text is evaluated only when the assertion fails, which is just when there is an
    // error to read.
    ASSERT_TRUE(got.ok()) << got.error().message.toStdString();
    EXPECT_DOUBLE_EQ(got->stake, c.stake);
    EXPECT_EQ(got->FullCarRiseNote, u8(c.note));
  }
}

TEST_P(FullCarCost, AZeroPriceTakesAnyCandidate) {
  setPrice("全車A", 0);
  addRule("車漲", {"05", "0.2"});
  const auto got = fullCar("05,12,車");
  ASSERT_TRUE(got.ok());
  EXPECT_DOUBLE_EQ(got->stake, 7.6);  // Round(38 * 0.2, 3); 12 stays at 0
  EXPECT_EQ(got->FullCarRiseNote, u8("05漲 0.2"));
}

// The two rows differ only in their game. 大樂透 strips the blanks for the note, while 今彩539 copies
// the rise as stored: two blanks then follow 漲, one from the layout of the note and one from the
// rule.
TEST_P(FullCarCost, FortyNineGamesTrimTheRiseInTheNote) {
  addRule("車漲", {"05", " 0.2 ", std::nullopt, ";A01,甲", {}, {}, "大樂透"});
  addRule("車漲", {"05", " 0.2 "});
  auto got = fullCar("05,12,車", 1, "大樂透");
  ASSERT_TRUE(got.ok());
  EXPECT_DOUBLE_EQ(got->stake, 86.4);  // 48 * 1.0 + 48 * 0.8
  EXPECT_EQ(got->FullCarRiseNote, u8("05漲 0.2"));
  got = fullCar("05,12,車");
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got->FullCarRiseNote, u8("05漲  0.2 "));
}

// The default format brings 0.8125 down to 0.81 before the multiplication. The lost 0.0025 counts
// for 76 pairs, which is the 0.19 between the two stakes.
TEST_P(FullCarCost, PriceGoesThroughTheFinerAmountFormat) {
  setPrice("全車A", 0.8125);
  auto narrow = fullCar("05,12,車");
  auto wide = fullCar("05,12,車", 1, "今彩539", "甲", AmountFormats::forProfile(true));
  ASSERT_TRUE(narrow.ok() && wide.ok());
  EXPECT_DOUBLE_EQ(narrow->stake, 61.56);  // 0.81 * 2 * 38
  EXPECT_DOUBLE_EQ(wide->stake, 61.75);    // 0.8125 * 2 * 38
}

// A customer who is not on file is no failure and costs 0, but a game that the car reckoning does
// not take is one. QString() equals any empty text, so the note check does not tell null from
// empty.
TEST_P(FullCarCost, UnknownCustomerAndGame) {
  addRule("車漲", {"05", "0.2"});
  auto got = fullCar("05,12,車", 1, "今彩539", "無名");
  ASSERT_TRUE(got.ok());
  EXPECT_DOUBLE_EQ(got->stake, 0);
  EXPECT_EQ(got->FullCarRiseNote, QString());

  got = fullCar("05,12,車", 1, "威力彩");
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(failureOf(got.error()), EngineFailure::OutOfRange);
}

struct SpecialCase {
  const char* name;
  std::vector<Rule> rules;
  const char* bet;
  int page;
  double stake;
  const char* note;
};

class SpecialNumberCost : public RuleCosts {};

// The rise is read without its blanks and added to the price: " 3 " gives 10 x (0.9 + 3) = 39 a
// number and 78 for two. A fixed price is passed over here, unlike in a car bet.
TEST_P(SpecialNumberCost, RiseRulesPerBetNumber) {
  // 大樂透, 特號B 0.9, amount 10: a bet number costs Round(10 * 0.9, 3) = 9 unless raised.
  const char* g = "大樂透";
  const SpecialCase cases[] = {
      {"rise", {{"05", "0.1", std::nullopt, ";A01,甲", {}, {}, g}}, "05,12", 1, 19, "05漲 0.1"},
      {"empty rise", {{"05", std::nullopt, std::nullopt, ";A01,甲", {}, {}, g}}, "05,12", 1, 18, ""},
      {"fixed price plays no part", {{"05", std::nullopt, "5", ";A01,甲", {}, {}, g}}, "05,12", 1, 18, ""},
      {"page outside the range", {{"05", "0.1", std::nullopt, ";A01,甲", "3", "5", g}}, "05,12", 2, 18, ""},
      {"no rule of the game", {{"05", "0.1"}}, "05,12", 1, 18, ""},
      {"trimmed rise, two numbers",
       {{"05,12", " 3 ", std::nullopt, ";A01,甲", {}, {}, g}},
       "05,12",
       1,
       78,
       "05漲 3,12漲 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db::execute(**t, u8("DELETE FROM \"特別號漲\"")));
    for (const Rule& r : c.rules) addRule("特別號漲", r);
    const auto got = special(c.bet, c.page);
    ASSERT_TRUE(got.ok()) << got.error().message.toStdString();
    EXPECT_DOUBLE_EQ(got->stake, c.stake);
    EXPECT_EQ(got->SpecialNumberRiseNote, u8(c.note));
    // The total is the amount before any price, 2 numbers x 10, so no rule moves it. One value
    // serves the whole table because each bet in it names two numbers.
    EXPECT_DOUBLE_EQ(got->SpecialNumberComboTotal, 20);
  }
}

// A word stands for every number it covers, each priced with its own rises: with one rule for
// 05 (rise 0.1) "全" costs 48 x Round(10 x 0.9, 3) + Round(10 x (0.9 + 0.1), 3) = 432 + 10 = 442;
// without a rule that covers any of its numbers it costs the plain 49 x 10 x 0.9 = 441.
TEST_P(SpecialNumberCost, WordsStandForTheirNumbers) {
  const char* g = "大樂透";
  const Rule rise05{"05", "0.1", std::nullopt, ";A01,甲", {}, {}, g};
  // A word leaves out the numbers typed before it but not those typed after: 01,單 is 24 x 9 + 10 =
  // 226, while 單,01 adds another 9 and makes 235. 全 takes the place of the typed numbers around
  // it, so 05,全,07 costs the same 442 as 全.
  const SpecialCase cases[] = {
      {"全 without rules", {}, "全", 1, 441, ""},
      {"全 with a rise for 05", {rise05}, "全", 1, 442, "05漲 0.1"},
      {"全 with a rule for someone else", {{"05", "0.1", std::nullopt, ";B01,乙", {}, {}, g}}, "全", 1, 441, ""},
      {"全 after typed numbers", {rise05}, "05,全,07", 1, 442, "05漲 0.1"},
      {"單: 25 odd numbers", {rise05}, "單", 1, 24 * 9 + 10, "05漲 0.1"},
      {"雙: 24 even numbers", {rise05}, "雙", 1, 216, ""},
      {"01,單 counts 01 once", {rise05}, "01,單", 1, 24 * 9 + 10, "05漲 0.1"},
      {"單,01 counts 01 twice", {rise05}, "單,01", 1, 25 * 9 + 10, "05漲 0.1"},
      {"單,雙", {rise05}, "單,雙", 1, 48 * 9 + 10, "05漲 0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db::execute(**t, u8("DELETE FROM \"特別號漲\"")));
    for (const Rule& r : c.rules) addRule("特別號漲", r);
    const auto got = special(c.bet, c.page);
    ASSERT_TRUE(got.ok()) << got.error().message.toStdString();
    EXPECT_DOUBLE_EQ(got->stake, c.stake);
    EXPECT_EQ(got->SpecialNumberRiseNote, u8(c.note));
  }
}

// 六合彩, 特號C 0.85, 0.25 units, on a day whose rules cover only another party: where no rule
// raises any of the numbers the stake is the plain reckoning, as on a day without rules.
TEST_P(SpecialNumberCost, NumbersNoRuleRaisesCostThePlainReckoning) {
  setPrice("特號C", 0.85);
  const Rule forAnother{"05", "0.1", std::nullopt, ";A02,乙", {}, {}, "六合彩"};
  // A single number costs 0.25 x 0.85 = 0.2125, which does not fit three places. Rounding number
  // by number would give 49 x 0.212 = 10.388 for 全, so the whole product, 10.4125, has to be
  // rounded once.
  struct Case {
    const char* bet;
    double plain;  // Round(n x 0.25 x 0.85, 3)
  } cases[] = {{"全", 10.412}, {"雙", 5.1}, {"05,12", 0.425}};
  for (bool rules : {false, true}) {
    ASSERT_TRUE(db::execute(**t, u8("DELETE FROM \"特別號漲\"")));
    if (rules) addRule("特別號漲", forAnother);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.bet) + (rules ? " with a rule for another party" : " without rules"));
      const auto got = ComputeSpecialNumberCost(**t, AmountFormats{}, u8("甲"), u8("六合彩"), QStringLiteral("1151217"),
                                                kDate, u8(c.bet), 0.25f, 1);
      ASSERT_TRUE(got.ok()) << got.error().message.toStdString();
      // The tolerance lies far below the third decimal, so a stake that is 0.001 off through
      // another way of rounding still fails.
      EXPECT_NEAR(got->stake, c.plain, 1e-9);
      EXPECT_EQ(got->SpecialNumberRiseNote, QString());
    }
  }
}

// The first call shows that the bet itself is good, so the zeros after it come from the game. This
// is a success with nothing to pay, not a failure.
TEST_P(SpecialNumberCost, GamesWithoutASpecialNumberCostNothing) {
  ASSERT_TRUE(special("05,12").ok());
  const auto got = special("05,12", 1, "今彩539");
  ASSERT_TRUE(got.ok());
  EXPECT_DOUBLE_EQ(got->stake, 0);
  EXPECT_EQ(got->SpecialNumberRiseNote, QString());
  EXPECT_DOUBLE_EQ(got->SpecialNumberComboTotal, 0);
}

// A TEST_P suite has no runs until it is instantiated, so a new suite on this fixture needs a line
// of its own.
INSTANTIATE_TEST_SUITE_P(Profiles, FullCarCost, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());
INSTANTIATE_TEST_SUITE_P(Profiles, SpecialNumberCost, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace

namespace {
class CostFailures : public RuleCosts {};

// The customers stay and only the rule table goes. The call must then report an error and not fall
// back to the unraised 60.8.
TEST_P(CostFailures, ADatabaseFailureComesBackAsAnError) {
  ASSERT_TRUE(db::execute(**t, u8("DROP TABLE \"車漲\"")));
  const auto got = fullCar("05,12,車");
  EXPECT_FALSE(got.ok());
}

INSTANTIATE_TEST_SUITE_P(Profiles, CostFailures, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());
}  // namespace
