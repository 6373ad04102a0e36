// The road of a draw: bets posted through the place-bet command and the combination
// writers, both sides, under rules of the day; then the numbers; then the prize check.
// Stakes and wins are worked by hand from the pricing and prize rules.
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "betting/BetTextGrammar.h"
#include "betting/PlaceBet.h"
#include "core/BetKinds.h"
#include "db/Query.h"
#include "prizecheck/PricedParty.h"
#include "prizecheck/PrizeCheckRun.h"
#include "support/TestDb.h"

namespace tovak {
namespace {

using betting::PlaceBetInput;
QString u8(const char* s) { return QString::fromUtf8(s); }

const QString kGame = QStringLiteral("大樂透");
const QString kPeriod = QStringLiteral("113001");
const QString kDate = QStringLiteral("113/01/05");

class PostingToPrizeCheck : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    login.StationCode = QStringLiteral("A");
    // Rate set 1 of every table; every party chooses it.
    exec(
        "UPDATE \"賠倍率表\" SET \"二星\" = 57, \"三星\" = 570, \"四星\" = 6000, \"全車\" = 1.2, \"特號\" = 45, "
        "\"天二\" = 20, \"天三\" = 150, \"四星超碰\" = 0, \"四星超碰倍數\" = 0");
    exec("UPDATE \"樂翻天賠率表\" SET \"5選不中\" = 2");
    exec("UPDATE \"台號賠率表\" SET \"23\" = 9.5");
    // 特三尾: ending 12 of the hundreds-3 row pays 5.5; the other rows keep their own 12.
    // One consolation amount per game, so that the game's own is seen to be taken.
    exec("UPDATE \"台三賠率表\" SET \"12\" = 5.5 WHERE \"編號\" = '1' AND \"百位數\" = '3'");
    exec("UPDATE \"附獎金額\" SET \"附獎金額1\" = 10, \"附獎金額2\" = 20, \"附獎金額3\" = 30, \"附獎金額4\" = 40");
    addParty("C001", "王", "客戶", 0.8);
    addParty("U01", "上", "上組", 0.9);
    exec(
        "INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\", \"外部開通\", \"外部停止\") "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {kGame, kPeriod, kDate, true, false, true, false});
    exec("INSERT INTO \"應收應付\" (\"期別\", \"開獎日期\", \"種類\") VALUES (?, ?, ?)", {kPeriod, kDate, kGame});
    // Rules of the day, for the customer only: 29 rises 0.1 as a special number, 03 rises
    // 0.2 in a 全車 bet.
    exec(
        "INSERT INTO \"特別號漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價\") VALUES (?, ?, '29', "
        "';C001,王', '0.1')",
        {kDate, kGame});
    exec(
        "INSERT INTO \"車漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價\") VALUES (?, ?, '03', ';C001,王', "
        "'0.2')",
        {kDate, kGame});
  }
  void exec(const char* sql, const QVariantList& values = {}) {
    auto s = db::execute(**t, u8(sql), values);
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString() << " in " << sql;
  }
  // Every take 100; rate tables of set 1 and one unit price for every kind of every game.
  void addParty(const char* code, const char* name, const char* type, double price) {
    QStringList cols{u8("編號"), u8("姓名"), u8("類型"), u8("群組")};
    QVariantList vals{u8(code), u8(name), u8(type), u8("G")};
    for (const BetKind& k : BetKinds)
      if (!cols.contains(u8(k.takeColumn))) {
        cols << u8(k.takeColumn);
        vals << 100;
      }
    test::addPricedParty(**t, cols, vals, price);
  }
  void post(int tab, const char* text, std::vector<std::pair<int, const char*>> amounts) {
    PlaceBetInput in;
    in.game = GameKind::DaLeTou;
    in.tab = tab;
    in.text = u8(text);
    in.period = kPeriod;
    in.drawDate = kDate;
    in.customerCode = QStringLiteral("C001");
    in.customerName = u8("王");
    in.upperCode = QStringLiteral("U01");
    in.upperName = u8("上");
    in.customerPage = QStringLiteral("3");
    in.upperPage = QStringLiteral("7");
    in.workstationClock = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
    for (auto [box, amount] : amounts) in.customerAmounts[static_cast<size_t>(box)] = u8(amount);
    betting::PlaceBetContext ctx{**t, login, engine, serials,
                                 [](const QString&, const QString&, betting::QuestionKind) { return true; }};
    const betting::PlaceBetOutcome out = betting::PlaceBet(ctx, in);
    ASSERT_FALSE(out.message) << text << ": " << out.message->message.toStdString();
    ASSERT_EQ(out.written.size(), 2u) << text;
  }
  prizecheck::PrizeCheckResult check() {
    prizecheck::PrizeCheckInput in;
    in.game = GameKind::DaLeTou;
    in.period = kPeriod;
    in.drawDate = kDate;
    return prizecheck::RunPrizeCheck(in, **t, engine, {});
  }
  // The rows of one side (D or U) by bet text.
  std::map<QString, QSqlRecord> side(char mark) {
    std::map<QString, QSqlRecord> out;
    auto q = db::exec(**t, QStringLiteral("SELECT * FROM \"下注資料\" ORDER BY \"序號\""));
    EXPECT_TRUE(q);
    while (q && q->next())
      if (q->value(QStringLiteral("編號")).toString().endsWith(QLatin1Char(mark)))
        out[q->value(QStringLiteral("資料")).toString()] = q->record();
    return out;
  }
  QStringList dump(const char* table) {
    QStringList rows;
    auto q = db::exec(**t, u8("SELECT * FROM \"%1\" ORDER BY \"序號\"").arg(u8(table)));
    EXPECT_TRUE(q);
    while (q && q->next()) {
      QStringList cells;
      for (int i = 0; i < q->record().count(); ++i) cells << q->value(i).toString();
      rows << cells.join(u8("|"));
    }
    return rows;
  }
  double posted(const char* column) {
    auto v = db::scalar(**t, u8("SELECT \"%1\" FROM \"應收應付\" WHERE \"期別\" = ? AND \"種類\" = ?").arg(u8(column)),
                        {kPeriod, kGame});
    EXPECT_TRUE(v);
    return v ? v->toDouble() : -1;
  }

  std::unique_ptr<test::TestDb> t;
  LoginState login;
  engine::EngineState engine;
  betting::BetSerialState serials;
};

TEST_P(PostingToPrizeCheck, EveryTabBothSidesPaidAsTheRulesSayAndASecondRunChangesNothing) {
  post(betting::Stars, "01,02,03", {{box::TwoStar, "10"}, {box::ThreeStar, "5"}});
  post(betting::Stars, "01,02+03,04", {{box::TwoStar, "1"}});
  post(betting::Sky, "29,01,02,05", {{box::SkyTwo, "1"}, {box::SkyThree, "1"}});
  post(betting::Special, "29,30", {{box::SpecialNumber, "2"}});
  post(betting::Tai, "23", {{box::TaiNumber, "10"}});
  post(betting::SpecialTail, "311,312,313,500", {{box::SpecialTail, "2"}});
  post(betting::FullCar, "03", {{box::FullCarTab, "1"}});
  post(betting::Reverse, "04,06,07,08,09", {{box::Reverse, "1"}});

  // The numbers: pairs 12 23 31 12 20 for 台號, 312 (from 03 11 12) for 特三尾, 29 the
  // special number.
  exec(
      "UPDATE \"開獎號碼\" SET \"號碼一\" = '01', \"號碼二\" = '02', \"號碼三\" = '03', \"號碼四\" = '11', "
      "\"號碼五\" = '12', \"號碼六\" = '20', \"特別號\" = '29'");
  ASSERT_EQ(check().end, prizecheck::RunEnd::Done);

  struct Want {
    const char* text;
    const char* kind;
    double customerStake, upperStake;
    std::vector<std::pair<const char*, double>> won;  // the same on both sides
    double win;
  };
  const Want wants[] = {
      // Three pairs at 57 x 100 x 10 and one triple at 570 x 100 x 5; 35 combinations priced.
      {"01,02,03",
       "連碰",
       28,
       31.5,
       {{"二星中獎", 30}, {"二星金額", 171000}, {"三星中獎", 5}, {"三星金額", 285000}},
       456000},
      // 01 and 02 of the first column each with 03 of the second; 04 missed.
      {"01,02X03,04", "柱碰", 3.2, 3.6, {{"二星中獎", 2}, {"二星金額", 11400}}, 11400},
      // Sky 29 is the special number; 01 and 02 drawn: two pairs, one triple.
      {"29,01,02,05",
       "天連碰",
       4.8,
       5.4,
       {{"天二中獎", 2}, {"天二金額", 4000}, {"天三中獎", 1}, {"天三金額", 15000}},
       19000},
      // 29 raised to 0.9 for the customer: 2 x 0.9 + 2 x 0.8.
      {"29,30", "特號", 3.4, 3.6, {{"特別號中獎", 2}, {"特別號金額", 9000}}, 9000},
      // 23 is one pair of the draw: 9.5 x 100 per unit.
      {"23", "台號", 8, 9, {{"台號中獎", 10}, {"台號金額", 9500}}, 9500},
      // Four numbers at 2 units: 8 priced. 312 is drawn: 5.5 x 100 per unit; 311 and 313
      // are its neighbours: the 大樂透 consolation 30 per unit each.
      {"311,312,313,500", "特尾", 6.4, 7.2, {{"台三碰數", 8}, {"台三中獎", 6}, {"台三金額", 1220}}, 1220},
      // 03 drawn: 5 pairs; 48 pairs priced, at 1.0 for the customer under the 車漲 rule.
      {"03,車", "全車", 48, 43.2, {{"全車中獎", 5}, {"全車金額", 600}}, 600},
      // None of the five drawn, the special number included.
      {"04,06,07,08,09", "反轉", 0.8, 0.9, {{"反轉中獎", 1}, {"反轉金額", 200}}, 200},
  };
  const auto customer = side('D'), upper = side('U');
  ASSERT_EQ(customer.size(), std::size(wants));
  ASSERT_EQ(upper.size(), std::size(wants));
  for (const Want& w : wants) {
    ASSERT_TRUE(customer.count(u8(w.text)) && upper.count(u8(w.text))) << w.text;
    const QSqlRecord& d = customer.at(u8(w.text));
    const QSqlRecord& u = upper.at(u8(w.text));
    EXPECT_EQ(d.value(u8("連碰柱碰")).toString(), u8(w.kind)) << w.text;
    EXPECT_NEAR(d.value(u8("下注金額")).toDouble(), w.customerStake, 1e-9) << w.text;
    EXPECT_NEAR(u.value(u8("下注金額")).toDouble(), w.upperStake, 1e-9) << w.text;
    for (auto [column, value] : w.won) {
      EXPECT_NEAR(d.value(u8(column)).toDouble(), value, 1e-9) << w.text << " " << column;
      EXPECT_NEAR(u.value(u8(column)).toDouble(), value, 1e-9) << w.text << " upper " << column;
    }
    EXPECT_NEAR(d.value(u8("中獎金額")).toDouble(), w.win, 1e-9) << w.text;
    EXPECT_NEAR(u.value(u8("中獎金額")).toDouble(), w.win, 1e-9) << w.text;
  }
  // The notes the rules of the day leave on the customer's rows only.
  EXPECT_EQ(customer.at(u8("29,30")).value(u8("碰漲備註")).toString(), u8("29漲 0.1"));
  EXPECT_EQ(upper.at(u8("29,30")).value(u8("碰漲備註")).toString(), QString());
  EXPECT_EQ(customer.at(u8("03,車")).value(u8("車漲")).toString(), u8("03漲 0.2"));
  EXPECT_EQ(upper.at(u8("03,車")).value(u8("車漲")).toString(), QString());
  EXPECT_EQ(customer.at(u8("23")).value(u8("備註")).toString(), u8("23 950, 10,"));
  // No rule of the day prices or marks a 特三尾 bet, the customer's included.
  for (const auto* rows : {&customer, &upper}) {
    const QSqlRecord& tail = rows->at(u8("311,312,313,500"));
    EXPECT_EQ(tail.value(u8("備註")).toString(), u8("312 550, 2,311附獎,2,313附獎,4,"));
    EXPECT_EQ(tail.value(u8("碰漲備註")).toString(), QString());
    EXPECT_EQ(tail.value(u8("車漲")).toString(), QString());
  }

  // The draw's totals: eight bets a side, every win a whole number.
  EXPECT_EQ(posted("下單量"), 8);
  EXPECT_EQ(posted("上單量"), 8);
  EXPECT_EQ(posted("下_中獎金額"), 506920);
  EXPECT_EQ(posted("上_中獎金額"), 506920);

  const QStringList bets = dump("下注資料"), totals = dump("應收應付");
  ASSERT_EQ(check().end, prizecheck::RunEnd::Done);
  EXPECT_EQ(dump("下注資料"), bets);
  EXPECT_EQ(dump("應收應付"), totals);
}

// A word on the 特別號 tab stands for every number it covers, each priced with its own rises;
// posting and the prize check give the same stake. 10 units: the upper (price 0.9, a rule
// raising 05 by 0.1) pays for "全" 48 x Round(10 x 0.9, 3) + Round(10 x (0.9 + 0.1), 3) = 432 +
// 10 = 442; the customer (price 0.8, 29 raised by 0.1) 48 x 8 + 9 = 393. "單" holds the 25 odd
// numbers, 05 and 29 among them, "雙" the 24 even ones. On a day without rules "全" is the plain
// 49 x 10 x 0.9 = 441 and 49 x 10 x 0.8 = 392.
TEST_P(PostingToPrizeCheck, SpecialNumberWordIsPricedAsEveryNumberItCovers) {
  struct Case {
    const char* text;
    bool rules;
    double customerStake, upperStake;
    const char* customerNote;
    const char* upperNote;
  };
  const Case cases[] = {
      {"全", true, 393, 442, "29漲 0.1", "05漲 0.1"},
      {"單", true, 24 * 8 + 9, 24 * 9 + 10, "29漲 0.1", "05漲 0.1"},
      {"雙", true, 24 * 8, 24 * 9, "", ""},
      {"全", false, 392, 441, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.rules ? " with rules" : " without rules"));
    SetUp();
    if (c.rules)
      exec(
          "INSERT INTO \"特別號漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價\") VALUES (?, ?, '05', "
          "';U01,上', '0.1')",
          {kDate, kGame});
    else
      exec("DELETE FROM \"特別號漲\"");
    post(betting::Special, c.text, {{box::SpecialNumber, "10"}});
    auto expectStakes = [&](const char* when) {
      SCOPED_TRACE(when);
      auto d = side('D'), u = side('U');
      ASSERT_EQ(d.size(), 1u);
      ASSERT_EQ(u.size(), 1u);
      EXPECT_DOUBLE_EQ(d.begin()->second.value(u8("下注金額")).toDouble(), c.customerStake);
      EXPECT_DOUBLE_EQ(u.begin()->second.value(u8("下注金額")).toDouble(), c.upperStake);
      EXPECT_EQ(d.begin()->second.value(u8("碰漲備註")).toString(), u8(c.customerNote));
      EXPECT_EQ(u.begin()->second.value(u8("碰漲備註")).toString(), u8(c.upperNote));
    };
    expectStakes("posted");
    exec(
        "UPDATE \"開獎號碼\" SET \"號碼一\" = '01', \"號碼二\" = '02', \"號碼三\" = '03', \"號碼四\" = '11', "
        "\"號碼五\" = '12', \"號碼六\" = '20', \"特別號\" = '29'");
    ASSERT_EQ(check().end, prizecheck::RunEnd::Done);
    expectStakes("prize-checked");
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, PostingToPrizeCheck, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak
