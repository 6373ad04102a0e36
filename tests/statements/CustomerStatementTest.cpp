/*
 * Renders customer statements from parties, draws, bets and ledger rows written by the fixture,
 * and checks labels, bet lines, boxes, summary and totals for each test profile. Every case goes
 * through the render helper, which loads the party list for the game and period and passes it on
 * in the request. Bets decide the stake and wins, the draw supplies the number labels and boxes,
 * and the ledger supplies the balance brought forward. Several cases add rows of another page,
 * period, game or date that must stay out of the result.
 */
#include <gtest/gtest.h>

#include "statements/CustomerStatement.h"
#include "statements/CustomerStatementFixture.h"

namespace tovak::statements {
namespace {

const QString J539 = QStringLiteral("今彩539");
const QString DLT = QStringLiteral("大樂透");

class CustomerStatementRenderTest : public test::CustomerStatementTest {
 protected:
  // The same game, period and login go to the party list and to the request, so the two cannot
  // disagree. Page and sheet are passed as text, which lets a case try input that is not a number.
  CustomerStatementSheet render(const QString& name, GameKind game, const QString& period, const QString& page = "1",
                                const QString& sheet = "1", std::optional<QString> login = std::nullopt) {
    CustomerStatementRequest r;
    r.name = name;
    r.game = game;
    r.period = period;
    r.page = page;
    r.sheet = sheet;
    auto listed = LoadStatementCustomers(db(), game, period, "全部", login);
    EXPECT_TRUE(listed.ok());
    r.listed = *listed;
    r.loginCustomerCode = login;
    return RenderCustomerStatement(db(), r);
  }
};

TEST_P(CustomerStatementRenderTest, DrawLabelsOfBothGameSizes) {
  addCustomer("A", "甲");
  // The 539 draw is stored with seven numbers although its label shows five; the seventh still
  // reaches numberLabels. The other game shows six numbers and the special one after a plus sign.
  addDraw(J539, "130503", {"03", "11", "25", "30", "38", "44", "09"});
  addDraw(DLT, "130503", {"01", "02", "03", "04", "05", "06", "07"});
  addStatementBet("A", J539, "130503");
  addStatementBet("A", DLT, "130503");
  const auto j = render("甲", GameKind::Jin539, "130503");
  EXPECT_EQ(j.drawLabel, QStringLiteral("今彩539:03,11,25,30,38"));
  EXPECT_EQ(j.drawDateLabel, QStringLiteral("開獎日期:113/05/03星期(五)"));
  EXPECT_EQ(j.numberLabels[6], QStringLiteral("09"));
  EXPECT_EQ(j.title, QStringLiteral("客戶對帳單"));
  // The label reads page, then sheet / number of sheets.
  EXPECT_EQ(j.pageLabel, QStringLiteral("頁次:1-1/1"));
  const auto d = render("甲", GameKind::DaLeTou, "130503");
  EXPECT_EQ(d.drawLabel, QStringLiteral("大樂透01,02,03,04,05,06 + 07"));
}

// Tail numbers of the draw 03 12 25 31 38 box a 台號 and a 特尾 bet.
TEST_P(CustomerStatementRenderTest, TailNumbersBoxed) {
  addCustomer("A", "甲");
  addDraw(J539, "130503", {"03", "12", "25", "31", "38"});
  // The tails are 3 2 5 1 8, and neighbours form the pairs 32, 25, 51 and 18; 99 is no such pair
  // and gets no box. A slot is the one-based position of the entry's first character, so entries
  // of two digits and a comma start at 1, 4, 7 and 10.
  addStatementBet("A", J539, "130503", {{"連碰柱碰", "台號"}, {"資料", "32,25,51,18,99"}});
  addStatementBet("A", J539, "130503", {{"連碰柱碰", "特尾"}, {"資料", "250,251,252"}});
  const auto s = render("甲", GameKind::Jin539, "130503");
  ASSERT_EQ(s.lines.size(), 2u);
  std::vector<int> boxSlots;
  for (const auto& b : s.lines[0].boxes) boxSlots.push_back(b.slot);
  EXPECT_EQ(boxSlots, (std::vector<int>{1, 4, 7, 10}));
  boxSlots.clear();
  for (const auto& b : s.lines[1].boxes) boxSlots.push_back(b.slot);
  // 251 is made of the neighbouring tails 2, 5 and 1 and its box comes first, at character 5. The
  // entries one below and one above it, 250 and 252, follow at 1 and 9. The order of the boxes is
  // part of the check.
  EXPECT_EQ(boxSlots, (std::vector<int>{5, 1, 9}));
  EXPECT_EQ(s.lines[1].boxes[0].widthTwips, 345);
  EXPECT_EQ(s.lines[1].boxes[0].color, 0xC0E0FFu);
}

// The set-up stops: a rate-table message clears the sheet; the title still follows the party.
TEST_P(CustomerStatementRenderTest, RateTableStopClearsTheSheet) {
  // Null overrides the table choice 1 that addCustomer sets. Two choices are missing, but the
  // message names only the first of them.
  addCustomer("A", "甲", "上組", {{"台539_台號賠率表", QVariant()}, {"台539_台三賠率表", QVariant()}});
  addDraw(J539, "130503", {"03", "11", "25", "30", "38"});
  addStatementBet("A", J539, "130503", {{"下注金額", 100}});
  const auto s = render("甲", GameKind::Jin539, "130503");
  EXPECT_FALSE(s.rendered);
  ASSERT_TRUE(s.message.has_value());
  EXPECT_EQ(s.message->message, QStringLiteral("客戶資料裡面,台號賠率表未設定好"));
  EXPECT_EQ(s.title, QStringLiteral("上組對帳單"));
  EXPECT_TRUE(s.lines.empty());
  EXPECT_TRUE(s.drawLabel.isEmpty());
  EXPECT_EQ(s.totals.previous.text, QStringLiteral("0"));
  // The trailing space makes this a name that matches no party. That also leaves the sheet
  // unrendered, but without a message, unlike the rate-table stop.
  const auto missing = render("甲 ", GameKind::Jin539, "130503");
  EXPECT_FALSE(missing.rendered);
  EXPECT_FALSE(missing.message.has_value());
}

// Each render starts clean: a second party never shows the first one's title or figures.
TEST_P(CustomerStatementRenderTest, SecondPartyStartsClean) {
  addCustomer("A", "甲", "上組");
  addCustomer("C", "丙", "代理");
  addDraw(J539, "130503", {"03", "11", "25", "30", "38"});
  // The first party gets wins and the second none, so a figure left over from the first render
  // would show as 700 in the second.
  addStatementBet("A", J539, "130503", {{"下注金額", 100}, {"中獎金額", 700}});
  addStatementBet("C", J539, "130503", {{"下注金額", 50}});
  const auto a = render("甲", GameKind::Jin539, "130503");
  EXPECT_EQ(a.title, QStringLiteral("上組對帳單"));
  EXPECT_EQ(a.totals.wins.text, QStringLiteral("700"));
  const auto c = render("丙", GameKind::Jin539, "130503");
  // The party type picks the title: 上組 gets its own wording, while 代理 gets the plain one without a
  // prefix.
  EXPECT_EQ(c.title, QStringLiteral("對帳單"));
  EXPECT_EQ(c.totals.wins.text, QStringLiteral("0"));
  EXPECT_EQ(c.totals.due.text, QStringLiteral("50收"));  // stake less wins, as a customer
}

// 45 bets on page 7: three sheets, the third with bets 41-45; every sheet one summary.
TEST_P(CustomerStatementRenderTest, SheetsOfAPageShareOneSummary) {
  addCustomer("A", "甲");
  addDraw(J539, "130503", {"03", "11", "25", "30", "38"});
  // A sheet holds 20 bets, so 45 make sheets of 20, 20 and 5.
  for (int i = 0; i < 45; ++i) {
    QVariantMap v{{"頁碼", 7}, {"二星", 1}, {"二星碰數", 1}, {"下注金額", 10}};
    if (i == 0) v["二星降碰"] = 3;  // a reduction without a win, on sheet 1
    addStatementBet("A", J539, "130503", v);
  }
  // These three bets differ from the 45 in page, period or game alone. Counting one of them would
  // move the summary off 45.
  addStatementBet("A", J539, "130503");  // page 1
  addStatementBet("A", J539, "130504", {{"頁碼", 7}});
  addStatementBet("A", DLT, "130503", {{"頁碼", 7}});
  const auto third = render("甲", GameKind::Jin539, "130503", "7", "3");
  EXPECT_EQ(third.pageLabel, QStringLiteral("頁次:7-3/3"));
  EXPECT_EQ(third.sheetCount, 3);
  ASSERT_EQ(third.lines.size(), 5u);
  // The fixture numbers its bets from 1 and the cell shows the end of the bet code, so 0041D is
  // the 41st bet, the first after two full sheets.
  EXPECT_EQ(third.lines[0].cells[1], QStringLiteral("0041D"));
  // "07" is read as page 7 and finds the same bets.
  const auto first = render("甲", GameKind::Jin539, "130503", "07", "1");
  EXPECT_EQ(first.lines.size(), 20u);
  EXPECT_EQ(first.summary.rows, third.summary.rows);
  EXPECT_EQ(first.summary.rows[0][1], QStringLiteral("45"));
  EXPECT_EQ(first.summary.rows[3][0], QStringLiteral("降倍碰數"));
  // The reduction of 3 on the first bet has no win with it, so the cell stays blank instead of
  // showing 3.
  EXPECT_EQ(first.summary.rows[3][1], QString());
  // A sheet past the last: no bet rows, the page's full totals, the sheet as typed.
  const auto beyond = render("甲", GameKind::Jin539, "130503", "7", "9");
  EXPECT_EQ(beyond.sheet, 9);
  EXPECT_EQ(beyond.pageLabel, QStringLiteral("頁次:7-9/3"));
  EXPECT_TRUE(beyond.lines.empty());
  EXPECT_EQ(beyond.summary.rows, first.summary.rows);
  EXPECT_EQ(beyond.totals.stake.text, first.totals.stake.text);
  EXPECT_FALSE(first.totals.stake.text.isEmpty());
  // A page that is not a number matches no bets, yet the label repeats it as typed and still
  // counts one sheet.
  const auto notNumber = render("甲", GameKind::Jin539, "130503", "abc");
  EXPECT_TRUE(notNumber.lines.empty());
  EXPECT_EQ(notNumber.pageLabel, QStringLiteral("頁次:abc-1/1"));
}

// 上期未付 of the party's last ledger row of the draw date, by 彩券別, whatever the game.
TEST_P(CustomerStatementRenderTest, PreviousBalanceOfTheDrawDate) {
  addCustomer("A", "甲");
  addDraw(J539, "130503", {"03", "11", "25", "30", "38"}, "113/05/03");
  addStatementBet("A", J539, "130503", {{"下注金額", 1000}});
  // None of these rows names a period, so no row belongs to the draw itself and the last row of
  // the date decides. The 900 of the day before must not be used.
  addPosting({QStringLiteral("六合彩"), "A", "甲", "113/05/03", 0, 0, 0, 0, 300, 0});
  addPosting({J539, "A", "甲", "113/05/03", 0, 0, 0, 0, 200, 0});
  addPosting({J539, "A", "甲", "113/05/02", 0, 0, 0, 0, 900, 0});
  const auto s = render("甲", GameKind::Jin539, "130503");
  // "六合彩" sorts after "今彩539" by code point.
  EXPECT_EQ(s.totals.previous.text, QStringLiteral("300"));
  EXPECT_EQ(s.totals.due.text, QStringLiteral("1000收"));
  // Brought forward 300 plus the 1000 due makes 1300.
  EXPECT_EQ(s.totals.total.text, QStringLiteral("1300收"));
}

// Once the draw is carried into the ledger, the balance brought forward is the 上期未付 of
// the draw's own row, whatever other rows of the date sort after it.
TEST_P(CustomerStatementRenderTest, PreviousBalanceOfTheDrawsOwnLedgerRow) {
  struct Case {
    const char* name;
    std::vector<Posting> postings;
    QString previous, total;
  };
  // Stakes 1000, wins 51310: 應收應付 -50310.
  const Posting carried{J539, "A", "甲", "113/05/03", 1000, 51310, -50310, 0, 0, -50310, "113/05/03", "五", "130503"};
  // In both cases a row that sorts after the draw's own row holds a different 上期未付, -50310 or
  // -50230, so taking the last row of the date would fail. The totals are 0 - 50310 = -50310 and
  // 80 - 50310 = -50230.
  const Case cases[] = {
      {"a receipt of the draw date after the carried draw",
       {carried, {"收款", "A", "甲", "113/05/03", {}, {}, {}, -1000, -50310, -51310}},
       "0",
       "-50310付"},
      {"another game of the date sorting after the draw",
       {{J539, "A", "甲", "113/05/03", 1000, 51310, -50310, 0, 80, -50230, "113/05/03", "五", "130503"},
        {QStringLiteral("六合彩"), "A", "甲", "113/05/03", 0, 0, 40, 0, -50230, -50190, "113/05/03", "五", "130503"}},
       "80",
       "-50230付"},
  };
  addCustomer("A", "甲");
  addDraw(J539, "130503", {"03", "11", "25", "30", "38"}, "113/05/03");
  addStatementBet("A", J539, "130503", {{"下注金額", 1000}, {"中獎金額", 51310}});
  for (const Case& c : cases) {
    // Both cases use the same party and date, so rows left from the first would take part in the
    // second.
    ASSERT_TRUE(db::execute(db(), QStringLiteral("DELETE FROM \"收付累計\"")));
    for (const Posting& p : c.postings) addPosting(p);
    const auto s = render("甲", GameKind::Jin539, "130503");
    // The amount due is the same in both cases because the bets do not change between them; only
    // the ledger rows do.
    EXPECT_EQ(s.totals.due.text, QStringLiteral("-50310付")) << c.name;
    EXPECT_EQ(s.totals.previous.text, c.previous) << c.name;
    EXPECT_EQ(s.totals.total.text, c.total) << c.name;
  }
}

// A period without a draw: "xx" labels, no draw labels, no boxes, no balance; bets listed.
TEST_P(CustomerStatementRenderTest, PeriodWithoutDraw) {
  addCustomer("A", "甲");
  // The bet data contains the same "xx" that the number labels show without a draw, so a plain
  // text match would box it.
  addStatementBet("A", J539, "130509", {{"資料", "xx,01"}});
  // The 300 on this row must not appear as the balance, which is expected to be 0 without a draw.
  addPosting({J539, "A", "甲", "", 0, 0, 0, 0, 300, 0});
  const auto s = render("甲", GameKind::Jin539, "130509");
  EXPECT_TRUE(s.rendered);
  for (const QString& l : s.numberLabels) EXPECT_EQ(l, QStringLiteral("xx"));
  EXPECT_TRUE(s.drawLabel.isEmpty());
  EXPECT_TRUE(s.drawDateLabel.isEmpty());
  ASSERT_EQ(s.lines.size(), 1u);
  EXPECT_TRUE(s.lines[0].boxes.empty());
  EXPECT_EQ(s.totals.previous.text, QStringLiteral("0"));
}

// A customer login renders its own statement alone, whatever name is asked for.
TEST_P(CustomerStatementRenderTest, CustomerLoginSeesItsOwnOnly) {
  addCustomer("A", "甲");
  addCustomer("B", "乙");
  // Both parties have a bet in the period, so the refusal below comes from the login and not from
  // a lack of bets.
  addStatementBet("A", J539, "130503");
  addStatementBet("B", J539, "130503");
  EXPECT_FALSE(render("甲", GameKind::Jin539, "130503", "1", "1", QStringLiteral("B")).rendered);
  EXPECT_TRUE(render("乙", GameKind::Jin539, "130503", "1", "1", QStringLiteral("B")).rendered);
}

// Runs every case above once per test profile; without it they would not run at all.
INSTANTIATE_TEST_SUITE_P(Profiles, CustomerStatementRenderTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements
