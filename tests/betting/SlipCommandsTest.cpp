// The bet page read from the database, its delete and copy commands, and copy serials.
#include <gtest/gtest.h>

#include "SlipFixture.h"
#include "betting/BetSerials.h"
#include "betting/SlipCommands.h"
#include "betting/SlipPage.h"
#include "support/AppContextFixture.h"

namespace tovak::betting {
namespace {

using test::onPage;

// With this flag an upper row's stake loses its decimals: 1250.25 is expected as 1250 further
// down, while the customer append keeps them.
const AmountFormats Whole = AmountFormats::forProfile(false);

// Tests assign login and afterWrite first and call context() after that, then pass the result to
// the command. Rows go in through bet() or pair() and are read back with count() and serials(), so
// a test checks what the command left in the table as well as its answer.
class SlipDb : public test::BettingTest {
 protected:
  // Only the serial and the named columns are in the INSERT; the others are left to the table.
  void bet(const QString& serial, const QMap<QString, QVariant>& columns) { test::storeBet(db(), serial, columns); }
  // The condition is joined into the SQL as it stands; values bind to its ? marks in order.
  qint64 count(const QString& where, const QVariantList& values = {}) {
    return test::countRows(db(), QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE ") + where, values);
  }
  // Rows come back in 序號 order, not sorted by serial, so expected lists must follow that order. A
  // failed query gives an empty list, the same as no match.
  QStringList serials(const QString& where, const QVariantList& values = {}) {
    auto q = db::exec(db(), QStringLiteral("SELECT \"編號\" FROM \"下注資料\" WHERE %1 ORDER BY \"序號\"").arg(where),
                      values);
    QStringList out;
    while (q && q->next()) out << q->value(0).toString();
    return out;
  }
  // A bet pair of customer C01 page 1 and upper U01 page 3.
  void pair(const QString& serial, int customerPage = 1, int upperPage = 3) {
    // The two rows point at each other: the 後頁碼 of one is the 頁碼 of the other. pair(s, 2, 3)
    // stores C01 on page 2 with 後頁碼 3 and U01 on page 3 with 後頁碼 2. Their serials differ in the
    // last letter alone, D for the customer row and U for the upper row.
    bet(serial + "D", onPage("C01", customerPage, {{"上組姓名", "上組甲"}, {"後頁碼", upperPage}}));
    bet(serial + "U", onPage("U01", upperPage, {{"上組姓名", "張一"}, {"後頁碼", customerPage}}));
  }
  SlipCommandContext context() {
    // The callback captures this and reads yes at the moment the command asks, so a change of yes
    // after context() still counts. The context must not outlive the fixture.
    return {db(), login,
            [this](const QString& q, const QString&) {
              // Logged before the answer is given, so declined questions are in the list too, and
              // its size tells how often a command got as far as asking.
              asked << q;
              return yes;
            },
            afterWrite};
  }

  // Without a customer code this serves as the staff login. The station code reappears in copied
  // serials: 240104, then 3, then five digits.
  LoginState login{.StationCode = "3"};
  bool yes = true;
  QStringList asked;
  // Receives a counter that starts at 0; an Error returned from it makes the running command fail
  // with that message. It is empty by default, so nothing fails.
  std::function<Status(int)> afterWrite;
};

TEST_P(SlipDb, PageLoadListsThePageInStoredOrder) {
  bet("240115100012D", onPage("C01", 7,
                              {{"連碰柱碰", "連碰"},
                               {"資料", "01,02,03,04"},
                               {"碰漲備註", "03漲 5"},
                               {"二星", 10},
                               {"二星碰數", 60},
                               {"三星", 5},
                               {"三星碰數", 20},
                               {"下注金額", 2450},
                               {"上組姓名", "甲組"},
                               {"後頁碼", 3}}));
  bet("240115100013D", onPage("C01", 7, {{"連碰柱碰", "特號"}, {"資料", "15"}, {"特別號", 2}, {"特別號碰數", 2}}));
  // This row and the next differ from the page asked for in page or customer alone. If either
  // slipped in, its 99 units would turn the first subtotal from 60 into 159.
  bet("240115100014D", onPage("C01", 8, {{"二星碰數", 99}}));
  bet("240115100015D", onPage("C02", 7, {{"二星碰數", 99}}));
  SlipRuleLists rules;
  // 03 is among the numbers of the first bet, which also has a rise note, so that line gets the
  // one drawing expected below. The second line has no note and no match.
  rules.comboRises = {QStringLiteral("03")};
  auto page = LoadSlipPage(db(), {GameKind::Jin539, "130105", "C01", "7"}, rules, Whole);
  ASSERT_TRUE(page) << page.error().message.toStdString();
  ASSERT_EQ(page->lines.size(), 2u);
  EXPECT_EQ(page->lines[0].cells[5], "01,02,03,04(碰 漲 )");
  EXPECT_EQ(page->lines[0].cells[10], "2,450");
  EXPECT_EQ(page->lines[1].cells[9], "2(2)");
  EXPECT_EQ(page->subtotals[0], "60");
  EXPECT_EQ(page->subtotals[4], "2");
  // The last box sums the units of both lines: 60 + 20 + 2 = 82.
  EXPECT_EQ(page->subtotals[10], "82");
  ASSERT_EQ(page->drawings.size(), 1u);
  EXPECT_EQ(page->drawings[0].line, 0);
  // An empty page, a page that is no number and a page without bets give an empty result, not an
  // error.
  for (const char* pageText : {"", "七", "9"}) {
    auto none = LoadSlipPage(db(), {GameKind::Jin539, "130105", "C01", pageText}, rules, Whole);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->lines.empty()) << pageText;
  }
}

TEST_P(SlipDb, AppendsTheSidesNewestRow) {
  const SlipPageKey customer{GameKind::Jin539, "130105", "C01", "4"};
  SubtotalBoxes boxes = emptySubtotals();
  // 45 units are added to this text later: 12.3456 + 45 = 57.3456, shown as 57.346. The total box
  // starts from zero and gets just the new units, so it reads 45 and is not the sum of the boxes.
  boxes[0] = "12.3456";
  // No row on the page yet is a success holding an empty optional, hence the two separate checks.
  auto none = AppendCustomerSlipRow(db(), customer, {}, boxes, {}, Whole);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  // An older row of the same page. Its single unit must not reach the boxes, since the append
  // takes the newest row alone.
  bet("240115100001D", onPage("C01", 4, {{"二星", 1}, {"二星碰數", 1}}));
  bet("240115100002D", onPage("C01", 4,
                              {{"連碰柱碰", "連碰"},
                               {"資料", "01,02,03,04,05,06,07,08,09,10"},
                               {"二星", 10},
                               {"二星碰數", 45},
                               {"下注金額", 1250.25}}));
  // Stored last and on the same page number, but under U01: the customer append must still find
  // 240115100002D.
  bet("240115100002U", onPage("U01", 4, {{"二星", 4}, {"二星碰數", 18}, {"下注金額", 1250.25}}));
  auto added = AppendCustomerSlipRow(db(), customer, {}, boxes, {}, Whole);
  ASSERT_TRUE(added && *added);
  EXPECT_EQ((*added)->line.cells[1], "240115100002D");
  EXPECT_EQ((*added)->line.cells[6], "10(45)");
  EXPECT_EQ((*added)->line.stakeText, "1250.25");
  EXPECT_EQ((*added)->subtotals[0], "57.346");
  EXPECT_EQ((*added)->subtotals[10], "45");

  // The two flags get different values so that mixed-up columns would show.
  test::BettingData{db()}.run("UPDATE \"客戶資料\" SET \"降倍\" = ?, \"車漲\" = ? WHERE \"編號\" = 'U01'",
                              {true, false});
  auto flags = readPartyRuleFlags(db(), "U01");
  ASSERT_TRUE(flags);
  EXPECT_TRUE(flags->reductions);
  EXPECT_FALSE(flags->carRises);
  // The flags come from the upper's 客戶資料 row and have to be read before this call.
  auto upper =
      AppendUpperSlipRow(db(), {GameKind::Jin539, "130105", "U01", "4"}, {}, emptySubtotals(), {}, Whole, *flags);
  ASSERT_TRUE(upper && *upper);
  EXPECT_EQ((*upper)->line.cells[1], "240115100002U");
  EXPECT_EQ((*upper)->line.stakeText, "1250");
  EXPECT_EQ((*upper)->subtotals[0], "18");
}

TEST_P(SlipDb, DeleteTakesBothRowsOfEachBet) {
  pair("240104100001");
  pair("240104100002");
  // The customer row lies on page 2, away from the page of the first two bets, yet must go with
  // its upper row.
  pair("240104100003", 2, 3);
  bet("240104100004D", onPage("C01", 1));  // posted without an upper
  auto ctx = context();
  // From the upper page: the customer rows go too, whatever their page.
  auto out = DeleteSlipBets(ctx, {GameKind::Jin539, "130105", {"240104100001U", "240104100003U"}, false});
  EXPECT_FALSE(out.message);
  EXPECT_TRUE(out.reload);
  // The count is rows, not bets: two bets with two rows each. The whole-page delete below counts
  // 3, two rows of one bet and the lone customer row of the other. One question covers the whole
  // batch.
  EXPECT_EQ(out.deleted, 4);
  EXPECT_EQ(asked, QStringList{"確定刪除一筆資料(客戶,上組會同時刪除)"});
  EXPECT_EQ(serials("\"編號\" LIKE '2401041%'"), (QStringList{"240104100002D", "240104100002U", "240104100004D"}));
  // The whole customer page, one bet of it without an upper row; an empty line deletes nothing.
  out = DeleteSlipBets(ctx, {GameKind::Jin539, "130105", {"240104100002D", "240104100004D", ""}, true});
  EXPECT_EQ(out.deleted, 3);
  EXPECT_EQ(asked.last(), "確定刪除整頁資料(客戶,上組會同時刪除)");
  EXPECT_EQ(count("\"編號\" LIKE '2401041%'"), 0);
  // Nothing selected: nothing deleted, the page still reloads.
  out = DeleteSlipBets(ctx, {GameKind::Jin539, "130105", {}, false});
  EXPECT_TRUE(out.reload);
  EXPECT_EQ(out.deleted, 0);
}

TEST_P(SlipDb, DeleteRefusedOrFailingLeavesEveryRow) {
  pair("240104100001");
  const DeleteSlipInput in{GameKind::Jin539, "130105", {"240104100001D"}, false};
  yes = false;
  auto ctx = context();
  // A declined question ends the command without a reload, whereas a failed delete further down
  // does ask for one.
  EXPECT_FALSE(DeleteSlipBets(ctx, in).reload);
  yes = true;
  // The error comes at the first write, yet both rows must still be there afterwards: a bet is
  // deleted completely or not at all.
  afterWrite = [](int n) { return n == 0 ? Status(Error{"斷線"}) : Status(); };
  auto failing = context();
  auto failed = DeleteSlipBets(failing, in);
  ASSERT_TRUE(failed.message);
  EXPECT_EQ(failed.message->message, "斷線");
  EXPECT_TRUE(failed.reload);
  EXPECT_EQ(count("\"編號\" LIKE '240104100001%'"), 2);

  run("UPDATE \"開獎號碼\" SET \"停止\" = ? WHERE \"期別\" = '130105'", {true});
  struct Case {
    const char* period;
    const char* message;
  };
  const Case cases[] = {{"130105", "停止下注,請稍候!"}, {"130101", "請先建立開獎資料,並開通下注!"}};
  for (const Case& c : cases) {
    auto out = DeleteSlipBets(ctx, {GameKind::Jin539, c.period, {"240104100001D"}, true});
    ASSERT_TRUE(out.message) << c.period;
    EXPECT_EQ(out.message->message, QString::fromUtf8(c.message));
    EXPECT_EQ(out.message->caption, "訊息");
    EXPECT_FALSE(out.reload);
  }
  EXPECT_EQ(count("\"編號\" LIKE '240104100001%'"), 2);
  // A game without any open period: nothing, silently.
  auto none = DeleteSlipBets(ctx, {GameKind::DaLeTou, "130105", {"240104100001D"}, true});
  EXPECT_FALSE(none.message);
  EXPECT_FALSE(none.reload);
  // The two questions are the declined delete and the failed one. The calls refused for their
  // period and the one for the game without a period ended before asking.
  EXPECT_EQ(asked.size(), 2);
}

TEST_P(SlipDb, CustomerLoginDeletesOnlyItsOwnBets) {
  pair("240104100001");
  bet("240104100002D", onPage("C02", 1));
  login = LoginState{.StationCode = "3", .UserLevel = 9, .LoginCustomerCode = "C01", .LoginCustomerName = "張一"};
  auto ctx = context();
  // The bet of C02 is passed over without a message. The C01 bet loses its upper row as well,
  // although that row belongs to U01.
  auto out = DeleteSlipBets(ctx, {GameKind::Jin539, "130105", {"240104100001D", "240104100002D"}, true});
  EXPECT_FALSE(out.message);
  EXPECT_EQ(serials("\"編號\" LIKE '2401041%'"), QStringList{"240104100002D"});
}

// Adds a second open period, 130112, as the target, and a source: upper page 3 of U01 holds two
// bets, customer page 1 of C01 holds one of them.
class CopyDb : public SlipDb {
 protected:
  void SetUp() override {
    SlipDb::SetUp();
    // A skip in the base SetUp returns from that function alone, so without this check the inserts
    // below would still run.
    if (IsSkipped()) return;
    run("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\", \"外部開通\", \"外部停止\") "
        "VALUES ('今彩539', '130112', '113/01/12', ?, ?, ?, ?)",
        {true, false, true, false});
    // The winnings of 99 are there to be lost: a copy must start with 0 in both columns, while the
    // note and 下注時間 are carried over.
    bet("240104100040D", onPage("C01", 1,
                                {{"連碰柱碰", "連碰"},
                                 {"資料", "01,02,03"},
                                 {"二星", 2},
                                 {"二星碰數", 6},
                                 {"下注金額", 300},
                                 {"中獎金額", 99},
                                 {"二星金額", 99},
                                 {"上組姓名", "上組甲"},
                                 {"後頁碼", 3},
                                 {"碰漲備註", "01漲 5"},
                                 {"下注時間", "10:11:12"},
                                 {"客戶姓名", "張一"}}));
    bet("240104100040U",
        onPage("U01", 3,
               {{"連碰柱碰", "連碰"}, {"資料", "01,02,03"}, {"二星", 0.8}, {"二星碰數", 2.4}, {"後頁碼", 1}}));
    bet("240104100041U", onPage("U01", 3, {{"連碰柱碰", "特號"}, {"資料", "15"}}));  // no customer row
  }
  // Only the source party and page vary. The copies go to period 130112, customer rows to page 7
  // and upper rows to page 2; the date is the day the new serials are numbered under.
  CopySlipInput input(const QString& code, const QString& page) {
    return {GameKind::Jin539, "130105", code, page, "130112", "7", "2", QDate(2024, 1, 4)};
  }
};

TEST_P(CopyDb, CopiesBothRowsOfEveryBetOntoTheTargetPages) {
  auto ctx = context();
  auto copied = CopySlipPage(ctx, input("U01", "3"));
  ASSERT_TRUE(copied) << copied.error().message.toStdString();
  // Rows again, not bets: both rows of the first bet and the single upper row of the second.
  EXPECT_EQ(*copied, 3);
  auto q = db::exec(db(),
                    "SELECT \"編號\", \"頁碼\", \"後頁碼\", \"時間\", \"期別\", \"二星\", \"二星碰數\", \"下注金額\", "
                    "\"中獎金額\", \"二星金額\", \"碰漲備註\", \"下注時間\", \"客戶編號\", \"客戶姓名\", \"種類\" "
                    "FROM \"下注資料\" WHERE \"期別\" = '130112' ORDER BY \"編號\"");
  ASSERT_TRUE(q);
  QStringList rows;
  while (q->next()) {
    QStringList r;
    // The limit must match the number of columns in the SELECT above.
    for (int i = 0; i < 15; ++i) r << q->value(i).toString();
    rows << r.join('|');
  }
  // The highest number stored for that day is 00041, so the copies start at 00042 with station
  // digit 3, and both rows of a bet share the number. 頁碼 and 後頁碼 hold the target pages, swapped
  // between D and U, even for the bet without a customer row. 時間 is the 開獎日期 of the target draw,
  // not the 113/01/05 of the source.
  EXPECT_EQ(rows, (QStringList{
                      "240104300042D|7|2|113/01/12|130112|2|6|300|0|0|01漲 5|10:11:12|C01|張一|今彩539",
                      "240104300042U|2|7|113/01/12|130112|0.8|2.4|0|0|0|||U01||今彩539",
                      "240104300043U|2|7|113/01/12|130112|0|0|0|0|0|||U01||今彩539",
                  }));
  // The source rows stay as they were.
  EXPECT_EQ(count("\"期別\" = '130105' AND \"編號\" LIKE '2401041%'"), 3);
}

// A customer login names another party's page: its own page of that number is the source.
TEST_P(CopyDb, CustomerLoginCopiesOnlyItsOwnPage) {
  login = LoginState{.StationCode = "3", .UserLevel = 9, .LoginCustomerCode = "C01", .LoginCustomerName = "張一"};
  auto ctx = context();
  // C01 has nothing on page 3, so there is no source although U01 has two bets there. Page 1 works
  // below with U01 still in the input.
  auto refused = CopySlipPage(ctx, input("U01", "3"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "無下注資料無法複製");
  EXPECT_EQ(count("\"期別\" = '130112'"), 0);
  auto copied = CopySlipPage(ctx, input("U01", "1"));
  ASSERT_TRUE(copied) << copied.error().message.toStdString();
  EXPECT_EQ(count("\"期別\" = '130112' AND \"客戶編號\" = 'C01'"), 1);
}

// Once the winning numbers of a draw are entered a customer login deletes none of its bets and
// copies none into it; staff keep both commands.
TEST_P(CopyDb, CustomerLoginCannotDeleteOrCopyOnADrawWithItsNumbers) {
  run("UPDATE \"開獎號碼\" SET \"號碼一\" = '01' WHERE \"期別\" IN ('130105', '130112')");
  login = LoginState{.StationCode = "3", .UserLevel = 9, .LoginCustomerCode = "C01", .LoginCustomerName = "張一"};
  auto ctx = context();
  auto deleted = DeleteSlipBets(ctx, {GameKind::Jin539, "130105", {"240104100040D"}, true});
  ASSERT_TRUE(deleted.message);
  EXPECT_EQ(deleted.message->message, "已開獎,不可再下注或修改!");
  auto copied = CopySlipPage(ctx, input("C01", "1"));
  ASSERT_FALSE(copied);
  EXPECT_EQ(copied.error().message, "已開獎,不可再下注或修改!");
  EXPECT_EQ(count("\"期別\" = '130112'"), 0);
  EXPECT_EQ(count("\"編號\" = '240104100040D'"), 1);

  // The staff login needs a context of its own, built after the change.
  login = LoginState{.StationCode = "3"};
  auto staff = context();
  // The copy has to run before the delete, which removes the only bet of the source page.
  EXPECT_TRUE(CopySlipPage(staff, input("C01", "1")));
  EXPECT_FALSE(DeleteSlipBets(staff, {GameKind::Jin539, "130105", {"240104100040D"}, true}).message);
  EXPECT_EQ(count("\"編號\" = '240104100040D'"), 0);
}

// A customer login copies neither out of a drawn draw into an open one, nor into a drawn one.
TEST_P(CopyDb, CustomerLoginCopiesNeitherFromNorIntoADrawnDraw) {
  struct Case {
    const char* drawn;
    bool customer, refused;
  } cases[] = {{"130105", true, true}, {"130112", true, true}, {"130105", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.drawn) + (c.customer ? " customer" : " staff"));
    // Clears the number set in the round before, so that just the draw named by the case gets 07.
    run("UPDATE \"開獎號碼\" SET \"號碼一\" = '00'");
    // The row count at the end of the round decides, so no copies of an earlier round may remain.
    run("DELETE FROM \"下注資料\" WHERE \"期別\" = '130112'");
    run("UPDATE \"開獎號碼\" SET \"號碼一\" = '07' WHERE \"期別\" = ?", {QString(c.drawn)});
    login =
        c.customer
            ? LoginState{.StationCode = "3", .UserLevel = 9, .LoginCustomerCode = "C01", .LoginCustomerName = "張一"}
            : LoginState{.StationCode = "3"};
    auto ctx = context();
    auto copied = CopySlipPage(ctx, input("C01", "1"));
    EXPECT_EQ(!copied.ok(), c.refused);
    if (c.refused) {
      EXPECT_EQ(copied.error().message, "已開獎,不可再下注或修改!");
    }
    EXPECT_EQ(count("\"期別\" = '130112'") == 0, c.refused);
  }
}

TEST_P(CopyDb, RefusalsComeBeforeAnyWrite) {
  // Open and stopped at once: the stop has to win and give its own message.
  run("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\", \"外部開通\", \"外部停止\") "
      "VALUES ('今彩539', '130113', '113/01/13', ?, ?, ?, ?)",
      {true, true, true, true});
  struct Case {
    const char* target;
    const char* customerPage;
    const char* upperPage;
    const char* page;
    const char* message;
  };
  // Each case spoils one field of an otherwise good input. Pages 0 and 10001 lie just outside the
  // range, and the period with a trailing blank is not trimmed into a match.
  const Case cases[] = {
      {"", "7", "2", "3", "需輸入期別"},
      {"130112", "", "2", "3", "需輸入客戶頁碼"},
      {"130112", "7", "", "3", "需輸上組頁碼"},
      {"130112", "0", "2", "3", "複製目的頁碼需為1至10000的整數"},
      {"130112", "7", "10001", "3", "複製目的頁碼需為1至10000的整數"},
      {"130112 ", "7", "2", "3", "無此期別,請先建立"},
      {"130101", "7", "2", "3", "無此期別,請先建立"},  // exists, not open
      {"130113", "7", "2", "3", "停止下注,請稍候!"},
      {"130112", "7", "2", "9", "無下注資料無法複製"},
  };
  auto ctx = context();
  for (const Case& c : cases) {
    CopySlipInput in = input("U01", QString::fromUtf8(c.page));
    in.targetPeriod = QString::fromUtf8(c.target);
    in.customerPage = QString::fromUtf8(c.customerPage);
    in.upperPage = QString::fromUtf8(c.upperPage);
    auto r = CopySlipPage(ctx, in);
    ASSERT_FALSE(r) << c.message;
    EXPECT_EQ(r.error().message, QString::fromUtf8(c.message));
    EXPECT_EQ(r.error().caption, "訊息");
  }
  EXPECT_EQ(count("\"期別\" <> '130105'"), 1);  // the bet of the fixture in 130104
}

TEST_P(CopyDb, AFailingBetStoresNothing) {
  afterWrite = [](int n) { return n == 1 ? Status(Error{"斷線"}) : Status(); };  // the second bet
  auto ctx = context();
  auto r = CopySlipPage(ctx, input("U01", "3"));
  ASSERT_FALSE(r);
  // The first bet was already written when the second failed; its rows must be gone too.
  EXPECT_EQ(count("\"期別\" = '130112'"), 0);
}

TEST_P(SlipDb, CopySerialsFollowTheHighestOfTheDay) {
  const QDate day(2024, 1, 4);
  struct Case {
    const char* stored;  // empty: none
    const char* next;
  };
  // Rows are not cleared between cases, so each one adds to those before. The number is the last
  // five digits before the letter, whatever station stands ahead of it: A09999 leads to 310000,
  // that is station 3 and 10000.
  const Case cases[] = {
      {"", "240104300001"},
      {"240103900077D", "240104300001"},  // another day
      {"240104100041U", "240104300042"},  // another station's upper row
      {"240104A09999D", "240104310000"},
  };
  for (const Case& c : cases) {
    if (*c.stored) bet(QString::fromUtf8(c.stored), {});
    auto s = NextCopySerial(db(), day, "3");
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, QString::fromUtf8(c.next));
  }
  // 99999 is the last number five digits can hold, so the call fails and does not wrap or grow
  // longer.
  bet("240104399999D", {});
  EXPECT_FALSE(NextCopySerial(db(), day, "3"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlipDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());
// Tests of a derived fixture form a suite of their own and run only if it is instantiated as well.
INSTANTIATE_TEST_SUITE_P(Profiles, CopyDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::betting
