// The daily statement read from the database: the party list, the balance brought in, the
// sections of a party's day, the rate-table refusal, the workbook sheet and the file names.
#include <gtest/gtest.h>

#include "DailyFixture.h"
#include "statements/DailyOutput.h"
#include "statements/DailyStatement.h"

namespace tovak::statements {
namespace {

using test::DailyTest;
using test::Day;

// The list has one entry for each pair of code and name, so C001 appears twice, with 2 bets and 1
// bet. The bets are added out of code order to show that the list sorts them.
TEST_P(DailyTest, PartyListByCodeWithCountsGroupsAndLogin) {
  addCustomer("C002", "李四");
  bet("C002", "李四", GameKind::Jin539, 10, 0, 0, "VIP");
  bet("C001", "王大明", GameKind::Jin539, 10, 0, 0, "A%B");
  bet("C001", "王大明", GameKind::DaLeTou, 10, 0, 0, "A%B");
  bet("C001", "王小明", GameKind::TianTianLe, 10, 0, 0, "A%B");         // a second name of C001
  bet("C003", "張三", GameKind::Jin539, 10, 0, 0, "AxB", "113/05/08");  // another day
  const auto rows = [&](const QString& group, std::optional<QString> only = std::nullopt) {
    auto list = LoadDailyCustomers(db(), Day, group, only);
    EXPECT_TRUE(list.ok());
    QStringList out;
    for (const auto& i : *list) out << i.code + "/" + i.name + "/" + QString::number(i.bets);
    return out;
  };
  EXPECT_EQ(rows("全部"), (QStringList{"C001/王大明/2", "C001/王小明/1", "C002/李四/1"}));
  EXPECT_EQ(rows("A%B"), (QStringList{"C001/王大明/2", "C001/王小明/1"}));
  // As a pattern the underscore would match the percent sign in "A%B"; taken literally it matches
  // nothing. "IP" below is found inside "VIP", so the filter looks for a part of the group text.
  EXPECT_EQ(rows("A_B"), QStringList{});
  EXPECT_EQ(rows("IP"), QStringList{"C002/李四/1"});
  // The last argument narrows the list to one party's code, as for a login. A code without bets
  // gives an empty list and not an error.
  EXPECT_EQ(rows("全部", QString("C002")), QStringList{"C002/李四/1"});
  EXPECT_EQ(rows("全部", QString("C009")), QStringList{});
}

TEST_P(DailyTest, PreviousBalanceIsTheFirstLedgerRowOfTheDrawDate) {
  // This row is added first but has the latest transfer date, so taking rows in the order of
  // insertion would give 999.
  ledgerRow("王大明", "大樂透", "113/05/08", 999);
  ledgerRow("王大明", "六合彩", "113/05/07", 12.6);
  ledgerRow("王大明", "今彩539", "113/05/07", 888, "113/05/06");  // another draw date
  ledgerRow("王大明", "天天樂", "113/05/07", 777);                // same transfer date, later game name by code point
  // A failed lookup returns -1, which none of the expected balances equals.
  const auto balance = [&](const QString& name, const QString& format) {
    auto b = LookupDailyPreviousBalance(db(), name, Day, format);
    EXPECT_TRUE(b.ok());
    return b.ok() ? *b : -1;
  };
  // 六合彩 (U+516D) sorts before 天天樂 (U+5929).
  EXPECT_DOUBLE_EQ(balance("王大明", "0"), 13);
  // The balance is rounded by the format it is asked for: 12.6 becomes 13 under "0" and stays 12.6
  // under "0.00".
  EXPECT_DOUBLE_EQ(balance("王大明", "0.00"), 12.6);
  EXPECT_DOUBLE_EQ(balance("李四", "0"), 0);
  // A ledger row with an empty amount reads as 0, the same as having no row at all.
  ledgerRow("李四", "今彩539", "113/05/07", QVariant());
  EXPECT_DOUBLE_EQ(balance("李四", "0"), 0);
}

TEST_P(DailyTest, SectionsFollowTheGamesWithBets) {
  addCustomer("C001", "王大明");
  // The bets are added with 六合彩 first, yet its section comes second: sections go by the order of
  // the games and not by that of the bets.
  bet("C001", "王大明", GameKind::LiuHeCai, 100, 0, 1);
  bet("C001", "王大明", GameKind::TianTianLe, 60, 0, 1);
  draw(GameKind::TianTianLe, "130507", {"03", "11", "17", "25", "38"});
  draw(GameKind::LiuHeCai, "130506", {"01", "02", "03", "04", "05", "06", "07"});
  draw(GameKind::LiuHeCai, "130507", {"11", "12", "13", "14", "15", "16", "17"});
  const auto st = render("C001");
  ASSERT_EQ(st.sections.size(), 2u);
  EXPECT_EQ(st.sections[0].game, GameKind::TianTianLe);
  EXPECT_EQ(st.sections[1].game, GameKind::LiuHeCai);
  EXPECT_EQ(st.sections[0].numbersLabel, "開獎號碼:03,11,17,25,38");
  EXPECT_EQ(st.sections[1].numbersLabel, "開獎號碼:11,12,13,14,15,16,17");  // the newer draw
  EXPECT_EQ(st.customerLabel, "客戶:王大明");
  EXPECT_EQ(st.dayTotals.text(1, 1), "160");
}

TEST_P(DailyTest, SecondPartyStartsClean) {
  addCustomer("C001", "王大明");
  addCustomer("C002", "李四");
  for (GameKind g : {GameKind::Jin539, GameKind::TianTianLe, GameKind::DaLeTou}) bet("C001", "王大明", g, 100, 500, 2);
  bet("C002", "李四", GameKind::DaLeTou, 30, 0, 1);
  // The party with three sections is rendered first, so that a section, label or total left over
  // from it would show up in the second statement.
  ASSERT_EQ(render("C001").sections.size(), 3u);
  const auto b = render("C002");
  ASSERT_EQ(b.sections.size(), 1u);
  EXPECT_EQ(b.customerName, "李四");
  EXPECT_EQ(b.dayTotals.text(1, 1), "30");
  EXPECT_EQ(b.dayTotals.text(1, 2), "0");
  // One section ends at 3120 twips and the day grid sits 615 below it, so the place does not
  // remember the three sections before.
  EXPECT_EQ(dailyDayGridTop(b), 3120 + 615);

  const auto none = render("C404");
  // An unknown code is a successful result with found false. A known party without bets, as C005
  // below, has found true; in both cases there are no sections and no day grid, so only found
  // tells them apart.
  EXPECT_FALSE(none.found);
  EXPECT_TRUE(none.sections.empty());
  EXPECT_TRUE(none.dayTotals.rows.empty());
  addCustomer("C005", "趙六");
  const auto idle = render("C005");
  EXPECT_TRUE(idle.found);
  EXPECT_TRUE(idle.sections.empty());
  EXPECT_TRUE(idle.dayTotals.rows.empty());
}

TEST_P(DailyTest, MissingRateTableRefusesTheStatement) {
  struct Case {
    QString column;
    QVariant choice;
    QString message;
  } cases[] = {
      {"台649_港號賠率表", 7, "客戶資料裡面,賠率表未設定好"},
      {"台649_台號賠率表", QVariant(), "客戶資料裡面,台號賠率表未設定好"},
      {"台649_台三賠率表", 9, "客戶資料裡面,台三賠率表未設定好"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case has its own party, so one wrong column cannot cause the message expected of
    // another. A choice can fail by being empty or by naming a table number that does not exist.
    const QString code = "C" + QString::number(++n);
    addCustomer(code, "客" + code);
    set(code, c.column, c.choice);
    // This bet is on a game whose tables were not touched. The statement is still refused as a
    // whole, and not shown with the 大樂透 section left out.
    bet(code, "客" + code, GameKind::Jin539, 10, 0, 1);
    bet(code, "客" + code, GameKind::DaLeTou, 10, 0, 1);
    auto st = RenderDailyStatement(db(), code, Day, {});
    // This has to stop the test, because the lines below read error(), which has meaning only for
    // a failed result.
    ASSERT_FALSE(st.ok()) << c.message.toStdString();
    EXPECT_EQ(st.error().message, c.message);
    EXPECT_EQ(st.error().caption, "訊息");
    EXPECT_EQ(st.error().icon, Icon::Stop);
  }
  // A table of another game does not count.
  addCustomer("C9", "客C9");
  set("C9", "加539_港號賠率表", 2);
  ASSERT_TRUE(db::execute(db(), "INSERT INTO \"賠倍率表\" (\"編號\", \"種類\") VALUES (?, ?)", {2, "今彩539"}));
  bet("C9", "客C9", GameKind::TianTianLe, 10, 0, 1);
  EXPECT_FALSE(RenderDailyStatement(db(), "C9", Day, {}).ok());
}

TEST_P(DailyTest, BetsOfTwoDrawsOfOneGameAddUp) {
  addCustomer("C001", "王大明", "上組");
  bet("C001", "王大明", GameKind::Jin539, 800, 300, 10);
  // The update has no WHERE and must run between the two bets: it moves the first one to draw
  // 130506 and leaves the second in its own draw. Moved below the second bet, it would put both in
  // one draw.
  ASSERT_TRUE(db::execute(db(), "UPDATE \"下注資料\" SET \"期別\" = '130506'"));
  bet("C001", "王大明", GameKind::Jin539, 480, 0, 6);
  ledgerRow("王大明", "今彩539", "113/05/07", 200);
  const auto st = render("C001");
  ASSERT_EQ(st.sections.size(), 1u);
  EXPECT_EQ(st.sections[0].summary.rows[0][1], "16");
  EXPECT_EQ(st.sections[0].totals.text(1, 2), "0");     // 16 x 80 as charged
  EXPECT_EQ(st.sections[0].totals.text(1, 4), "-980");  // the upper: wins less stake
  // Stakes add up to 800 + 480 = 1280 against wins of 300, so the upper side has 300 - 1280 =
  // -980. With the 200 brought in this makes -780, marked 付.
  EXPECT_EQ(st.dayTotals.text(1, 5), "-780付");
}

// "客戶" and "代理" owe stake less wins; every other type, the upper book, wins less stake.
TEST_P(DailyTest, BalanceSideFollowsThePartyType) {
  const struct {
    const char *code, *type, *due;
  } cases[] = {{"C1", "客戶", "500"}, {"C2", "代理", "500"}, {"C3", "上組", "-500"}};
  // The same bet, staked 800 and won 300, is used for the three types, so the sign of the 500
  // depends on the type alone.
  for (const auto& c : cases) {
    addCustomer(c.code, c.code, c.type);
    bet(c.code, c.code, GameKind::Jin539, 800, 300, 10);
    const auto st = render(c.code);
    ASSERT_EQ(st.sections.size(), 1u) << c.type;
    EXPECT_EQ(st.sections[0].totals.text(1, 4), c.due) << c.type;
  }
}

TEST_P(DailyTest, WorkbookSheetRowsAndColours) {
  addCustomer("C001", "王大明");
  bet("C001", "王大明", GameKind::TianTianLe, 80, 0, 1);
  draw(GameKind::TianTianLe, "130507", {"03", "11", "17", "25", "38"});
  const auto g = dailyExportSheet(render("C001"), QStringLiteral("0"));
  // Rows run from a blank row 0 through title, customer, game, draw date and numbers to the
  // summary at 6 to 11, the section totals at 12 and 13 and the day totals at 14 and 15. All rows
  // are padded to 20 cells.
  ASSERT_EQ(g.rowCount(), 16);
  for (const auto& row : g.rows) EXPECT_EQ(row.size(), 20);
  EXPECT_EQ(g.rows[0].join(""), "");
  EXPECT_EQ(g.text(1, 4), "日對帳單");
  EXPECT_EQ(g.text(2, 1), "客戶:王大明");
  EXPECT_EQ(g.text(3, 1), "天天樂");
  EXPECT_EQ(g.back.at({3, 1}), 0x0000FFu);
  EXPECT_EQ(g.text(4, 1), "開獎日期:113/05/07星期(二)");
  EXPECT_EQ(g.text(5, 1), "開獎號碼:03,11,17,25,38");
  EXPECT_EQ(g.rows[6].mid(1, 11), BetKindSummary::headers());
  EXPECT_EQ(g.back.at({6, 11}), 0xFFFFC0u);
  QStringList labels;
  for (int r = 7; r <= 11; ++r) labels << g.text(r, 1);
  // Five rows, so the sheet has no price row here and the totals header falls on row 12. A price
  // row would move the rows after it.
  EXPECT_EQ(labels, (QStringList{"合計碰數", "下注金額", "中獎碰數", "降倍碰數", "中獎金額"}));
  EXPECT_EQ(g.text(7, 2), "1");
  EXPECT_EQ(g.text(8, 2), "80.0");
  EXPECT_EQ(g.rows[12].mid(1, 4), (QStringList{"下注金額", "漲價差額", "中獎金額", "應收應付"}));
  EXPECT_EQ(g.back.at({12, 4}), 0xFFC0C0u);
  EXPECT_EQ(g.rows[13].mid(1, 4), (QStringList{"80", "0", "0", "80"}));
  // The day totals carry three figures in the sheet, without the previous balance and the total
  // due of the page. The fourth cell is blank but still coloured, to match the width of the
  // section totals above.
  EXPECT_EQ(g.rows[14].mid(1, 4), (QStringList{"下注總金額", "中獎總金額", "本日合計", ""}));
  EXPECT_EQ(g.back.at({14, 4}), 0x00FF00u);
  EXPECT_EQ(g.rows[15].mid(1, 4), (QStringList{"80", "0", "80", ""}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, DailyTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

TEST(DailyNames, BitmapAndWorkbookNames) {
  // The slashes of the date become dashes in the single name and are dropped in the batch names.
  // The batch file name also starts with the party's code, which keeps two parties of one name
  // apart.
  EXPECT_EQ(dailyBitmapName("王大明", "113/05/07"), "王大明113-05-07(日)對帳單.BMP");
  EXPECT_EQ(dailyBatchProposal("王大明", "113/05/07"), "王大明1130507(日)全對帳單.BMP");
  EXPECT_EQ(dailyBatchFileName("C001", "王大明", "113/05/07"), "C001王大明1130507(日)對帳單.BMP");
  // The workbook name takes a calendar date: 2024 is year 113 of the Republic calendar, and its
  // last two digits with month and day give 130507.
  EXPECT_EQ(dailyWorkbookName("王大明", QDate(2024, 5, 7)), "130507王大明日對帳單.xlsx");
  for (const QString& n : {dailyBitmapName("../x/y", "113/05/07"), dailyBatchFileName("a/..", "b\\c", "113/05/07"),
                           dailyWorkbookName("../../etc", QDate(2024, 5, 7))}) {
    EXPECT_FALSE(n.contains('/')) << n.toStdString();
    EXPECT_FALSE(n.contains("..")) << n.toStdString();
  }
}

}  // namespace
}  // namespace tovak::statements
