/*
 * Runs the whole prize check against a test database, once for each database profile. A test adds
 * draws, customers and bets through the fixture, calls the run, and reads the bet table 下注資料 and
 * the totals table 應收應付 back to compare them. A draw needs its period row before a run can post
 * totals, which is why addDraw writes both. The engine state lives as long as the test, so a
 * second run in the same test also shows whether the first left anything behind. Some tests call
 * PostPeriodTotals directly to check the adding and rounding alone.
 */
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "db/Query.h"
#include "prizecheck/CustomerPricing.h"
#include "prizecheck/PostTotals.h"
#include "prizecheck/PricedParty.h"
#include "prizecheck/PrizeCheckRun.h"
#include "RuleFixture.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

using namespace tovak;
using namespace tovak::prizecheck;
using tovak::test::u8;

namespace {

const QString kPeriod = QStringLiteral("115001");
const QString kDate = QStringLiteral("115/01/02");

// One row for addBet. The units and counts are pairs of a kind index and a value; the text
// pointers are borrowed and must stay valid until addBet returns.
struct Bet {
  const char* serial;
  const char* customer;
  const char* kind;
  const char* text;
  std::vector<std::pair<int, double>> units;
  std::vector<std::pair<int, double>> counts;
  const char* side = "客戶";
  const char* game = "今彩539";
};

// Sets up rate set 1 and two customers, and keeps what the progress callback reported for the
// tests to look at.
class PrizeCheckRunTest : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    // Rate set 1 of every game.
    exec(
        "UPDATE \"賠倍率表\" SET \"二星\" = 57, \"三星\" = 570, \"四星\" = 6000, \"全車\" = 1.2, \"特號\" = 45, "
        "\"天二\" = 20, \"天三\" = 150, \"四星超碰\" = 0, \"四星超碰倍數\" = 0");
    exec("UPDATE \"樂翻天賠率表\" SET \"5選不中\" = 2");
    // Payouts are per 100: one unit on 35 wins 9.5 x 100 = 950, and one 反轉 unit wins 2 x 100 =
    // 200.
    exec("UPDATE \"台號賠率表\" SET \"35\" = 9.5");
    addCustomer("A01", "甲");
    addCustomer("A02", "乙");
  }

  // A failed ASSERT here ends this helper but not the test that called it, so later steps still
  // run.
  void exec(const char* sql, const QVariantList& values = {}) {
    auto s = db::execute(**t, u8(sql), values);
    ASSERT_TRUE(s) << s.error().message.toStdString();
  }
  // Column and table names become part of the SQL text while the values are bound, so cols and
  // vals must have the same length and order.
  void insert(const char* table, const QStringList& cols, const QVariantList& vals) {
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i) marks << u8("?");
    auto s = db::execute(
        **t, u8("INSERT INTO \"%1\" (\"%2\") VALUES (%3)").arg(u8(table), cols.join(u8("\",\"")), marks.join(u8(","))),
        vals);
    ASSERT_TRUE(s) << s.error().message.toStdString();
  }
  void addCustomer(const char* code, const char* name) {
    test::addPricedParty(**t, {u8("編號"), u8("姓名")}, {u8(code), u8(name)}, 0.8);
  }
  // Writes the draw and its empty period row. Missing numbers become typed nulls, so a five-number
  // draw leaves 號碼六 null and a draw without a special number leaves 特別號 null.
  void addDraw(const char* game, const QString& period, std::vector<const char*> numbers,
               const char* special = nullptr) {
    QVariantList v{period, kDate, u8(game)};
    for (size_t i = 0; i < 6; ++i)
      v << (i < numbers.size() ? QVariant(u8(numbers[i])) : QVariant(QMetaType(QMetaType::QString)));
    v << (special ? QVariant(u8(special)) : QVariant(QMetaType(QMetaType::QString)));
    exec(
        "INSERT INTO \"開獎號碼\" (\"期別\", \"開獎日期\", \"種類\", \"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", "
        "\"號碼五\", \"號碼六\", \"特別號\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        v);
    exec("INSERT INTO \"應收應付\" (\"期別\", \"開獎日期\", \"種類\") VALUES (?, ?, ?)", {period, kDate, u8(game)});
  }
  void addBet(const Bet& b) {
    QStringList cols{u8("編號"),   u8("期別"),     u8("時間"), u8("種類"), u8("客戶編號"), u8("客戶姓名"),
                     u8("上下組"), u8("連碰柱碰"), u8("資料"), u8("頁碼"), u8("備註"),     u8("車漲")};
    // Any customer other than A01 gets the name 乙 on the bet, also those a test adds under another
    // name.
    const QString name = b.customer == QByteArray("A01") ? u8("甲") : u8("乙");
    // The old note and mark are there to be overwritten: a run that left either column alone would
    // show them.
    QVariantList vals{u8(b.serial), kPeriod,    kDate,      u8(b.game), u8(b.customer), name,
                      u8(b.side),   u8(b.kind), u8(b.text), 1,          u8("old note"), u8("old mark")};
    for (auto [k, v] : b.units) {
      cols << kindColumn(k);
      vals << v;
    }
    // The count of a kind stands in the column of that kind's name followed by 碰數.
    for (auto [k, v] : b.counts) {
      cols << kindColumn(k) + u8("碰數");
      vals << v;
    }
    insert("下注資料", cols, vals);
  }
  PrizeCheckResult run(const char* customer = "", const char* game = "今彩539", AmountFormats formats = {}) {
    PrizeCheckInput in;
    // The name must be one that gameFromName knows, as the result is used unchecked.
    in.game = *gameFromName(u8(game));
    in.period = kPeriod;
    in.drawDate = kDate;
    in.customerCode = u8(customer);
    in.formats = formats;
    // Labels pile up over the runs of a test, while the index and count keep the last call's
    // values.
    return RunPrizeCheck(in, **t, engine, [this](int i, int n, const QString& label) {
      labels << label;
      lastIndex = i;
      lastCount = n;
    });
  }
  // Every column of a table, row by row, as text.
  QStringList dump(const char* table) {
    // A NULL and an empty text both read as empty here, so equal dumps do not prove that a row was
    // left unwritten; the write log in later tests shows that.
    QStringList rows;
    auto q = db::exec(**t, u8("SELECT * FROM \"%1\" ORDER BY \"序號\"").arg(u8(table)));
    EXPECT_TRUE(q);
    while (q->next()) {
      QStringList cells;
      for (int i = 0; i < q->record().count(); ++i) cells << q->value(i).toString();
      rows << cells.join(u8("|"));
    }
    return rows;
  }
  // Looks a bet up by 編號, so the bets of a test need distinct serials.
  QVariant cell(const char* column, const char* serial) {
    auto v = db::scalar(**t, u8("SELECT \"%1\" FROM \"下注資料\" WHERE \"編號\" = ?").arg(u8(column)), {u8(serial)});
    EXPECT_TRUE(v);
    return *v;
  }
  QVariant posted(const char* column, const char* game = "今彩539") {
    auto v = db::scalar(**t, u8("SELECT \"%1\" FROM \"應收應付\" WHERE \"期別\" = ? AND \"種類\" = ?").arg(u8(column)),
                        {kPeriod, u8(game)});
    EXPECT_TRUE(v);
    return *v;
  }

  std::unique_ptr<test::TestDb> t;
  // Shared by the runs of one test on purpose, so that values left over from an earlier draw would
  // show.
  engine::EngineState engine;
  QStringList labels;
  int lastIndex = 0;
  int lastCount = 0;
};

}  // namespace

// A02's bet is added first but checked last, which shows the order comes from the customer codes
// and not from the order of entry.
TEST_P(PrizeCheckRunTest, AllCustomersCheckedPostedAndTheSameOnASecondRun) {
  // Pairs 31 35 57 75.
  addDraw("今彩539", kPeriod, {"03", "13", "25", "27", "35"});
  addBet({"240104100012D", "A02", "連碰", "03,13,40", {{K二星, 1}}, {{K二星, 3}}});
  addBet({"240104100013D", "A01", "反轉", "01,02,04,05,06", {{K反轉, 1}}, {{K反轉, 1}}});
  addBet({"240104100014U", "A01", "台號", "35", {{K台號, 2}}, {{K台號, 2}}, "上組"});
  const PrizeCheckResult r = run();
  EXPECT_EQ(r.end, RunEnd::Done);
  EXPECT_EQ(r.message, u8("對獎已經完成"));
  EXPECT_EQ(r.caption, u8("訊息"));
  EXPECT_EQ(r.icon, MessageIcon::Information);
  // Bets in customer order; the label numbers them from 1.
  EXPECT_EQ(labels,
            (QStringList{u8(" 1/ 3\r\n客戶編號:A01"), u8(" 2/ 3\r\n客戶編號:A01"), u8(" 3/ 3\r\n客戶編號:A02")}));

  // Three pairs at 0.8. Of them 03,13 alone is drawn in full, which wins 57 x 100 = 5700.
  EXPECT_DOUBLE_EQ(cell("下注金額", "240104100012D").toDouble(), 2.4);
  EXPECT_EQ(cell("中獎金額", "240104100012D").toDouble(), 5700.0);
  EXPECT_EQ(cell("備註", "240104100012D").toString(), u8(""));
  EXPECT_EQ(cell("車漲", "240104100012D").toString(), u8(""));
  // None of the five numbers was drawn, so the bet wins 2 x 100.
  EXPECT_EQ(cell("中獎金額", "240104100013D").toDouble(), 200.0);
  // Two units on the pair 35: 2 x 9.5 x 100 = 1900. The note gives the pair, the 950 for one unit
  // and the units.
  EXPECT_EQ(cell("台號金額", "240104100014U").toDouble(), 1900.0);
  EXPECT_EQ(cell("備註", "240104100014U").toString(), u8("35 950, 2,"));

  // Lower side: 2.4 + 0.8 stakes, 5700 + 200 wins; upper: 1.6 staked, 1900 won.
  EXPECT_EQ(posted("下單量").toInt(), 2);
  EXPECT_EQ(posted("上單量").toInt(), 1);
  const QStringList bets = dump("下注資料");
  const QStringList totals = dump("應收應付");
  // A second run starts from rows that already hold stakes, wins and totals, and must not add to
  // them.
  EXPECT_EQ(run().end, RunEnd::Done);
  EXPECT_EQ(dump("下注資料"), bets);
  EXPECT_EQ(dump("應收應付"), totals);
}

// Customers in code-point order on both profiles, also past the basic plane, where UTF-16
// order would put U+20000 before U+FF21.
TEST_P(PrizeCheckRunTest, CustomersAreCheckedInCodePointOrder) {
  addCustomer("\xF0\xA0\x80\x80", "丙");
  addCustomer("\xEF\xBC\xA1", "丁");
  addDraw("今彩539", kPeriod, {"03", "13", "25", "27", "35"});
  // The bets go in the reverse of the expected order, so neither the order of entry nor the row
  // number can give the right labels.
  addBet({"240104100011D", "\xF0\xA0\x80\x80", "連碰", "03,40", {{K二星, 1}}, {{K二星, 1}}});
  addBet({"240104100012D", "\xEF\xBC\xA1", "連碰", "03,40", {{K二星, 1}}, {{K二星, 1}}});
  addBet({"240104100013D", "A01", "連碰", "03,40", {{K二星, 1}}, {{K二星, 1}}});
  ASSERT_EQ(run().end, RunEnd::Done);
  EXPECT_EQ(labels, (QStringList{u8(" 1/ 3\r\n客戶編號:A01"), u8(" 2/ 3\r\n客戶編號:\xEF\xBC\xA1"),
                                 u8(" 3/ 3\r\n客戶編號:\xF0\xA0\x80\x80")}));
  // A bet of no customer comes where each database puts a null: first on SQLite, last on the
  // server. Unpriced, it ends the run there.
  exec("UPDATE \"下注資料\" SET \"客戶編號\" = NULL WHERE \"編號\" = '240104100011D'");
  // Without this the three labels of the first run would be counted too.
  labels.clear();
  EXPECT_EQ(run().end, RunEnd::Failed);
  // The label is reported before the bet fails, so the failing bet is counted: it is the 1st on
  // SQLite and the 3rd on the server.
  EXPECT_EQ(labels.size(), (*t)->isEmbedded() ? 1 : 3) << labels.join(u8(" | ")).toStdString();
}

TEST_P(PrizeCheckRunTest, OneCustomerRunPostsTheWholeDraw) {
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  addBet({"240104100012D", "A01", "連碰", "03,11", {{K二星, 1}}, {{K二星, 1}}});
  addBet({"240104100013D", "A02", "連碰", "03,11", {{K二星, 1}}, {{K二星, 1}}});
  // Figures the check would not produce itself: A02's bet would come out at 0.8 and 5700. They
  // show that the run left this bet alone yet posted it.
  exec("UPDATE \"下注資料\" SET \"下注金額\" = 100, \"中獎金額\" = 40 WHERE \"客戶編號\" = 'A02'");
  const PrizeCheckResult r = run("A01");
  EXPECT_EQ(r.end, RunEnd::Done);
  EXPECT_EQ(labels, QStringList{u8(" 1/ 1\r\n客戶編號:A01")});
  EXPECT_EQ(cell("中獎金額", "240104100013D").toDouble(), 40.0);  // not checked, but posted
  EXPECT_EQ(posted("下單量").toInt(), 2);
  EXPECT_EQ(posted("下_下注金額").toDouble(), 101.0);  // 0.8 then 100.8, each through "0"
  // 5700 won by the checked bet plus the 40 standing on the other.
  EXPECT_EQ(posted("下_中獎金額").toDouble(), 5740.0);
  EXPECT_EQ(posted("應收應付").toDouble(), 101.0 - 5740.0);
}

TEST_P(PrizeCheckRunTest, NoBetsDeletesThePeriodRowOnlyForAllCustomers) {
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  // The bet belongs to another game, so the 今彩539 run finds nothing although the table is not
  // empty.
  addBet({"240104100012D", "A01", "連碰", "03,11", {{K二星, 1}}, {{K二星, 1}}, "客戶", "天天樂"});
  PrizeCheckResult r = run("A02");
  EXPECT_EQ(r.end, RunEnd::NoBets);
  EXPECT_EQ(r.message, u8("本期無任何資料"));
  EXPECT_EQ(r.icon, MessageIcon::Exclamation);
  // Finding no bets for one customer says nothing about the others, so the period row must stay; a
  // run over all customers may delete it.
  EXPECT_FALSE(r.periodRowDeleted);
  EXPECT_EQ(dump("應收應付").size(), 1);

  r = run();
  EXPECT_EQ(r.end, RunEnd::NoBets);
  EXPECT_TRUE(r.periodRowDeleted);
  EXPECT_TRUE(dump("應收應付").isEmpty());
  EXPECT_EQ(cell("備註", "240104100012D").toString(), u8("old note"));  // another game's bet
}

// A run that cannot start because another station is writing says so in words (the server's
// begin never waits, so this is the embedded file's case).
TEST_P(PrizeCheckRunTest, ARunWhileAnotherStationWritesIsRefusedInWords) {
  if (!(*t)->isEmbedded()) GTEST_SKIP() << "the server's begin never waits";
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  addBet({"240104100012D", "A01", "連碰", "03,11", {{K二星, 1}}, {{K二星, 1}}});
  // The run needs a connection of its own, since the fixture's is the one that holds the write.
  auto impatient = db::Database::openSqlite(t->db->location(), false, 100);
  ASSERT_TRUE(impatient);
  // Stays open to the end of the test, so the run below cannot begin its own write. Closing it
  // earlier would let the run go through.
  db::Transaction other(**t);
  ASSERT_TRUE(other.started());
  PrizeCheckInput in;
  in.game = GameKind::Jin539;
  in.period = kPeriod;
  in.drawDate = kDate;
  const PrizeCheckResult r = RunPrizeCheck(in, **impatient, engine);
  EXPECT_EQ(r.end, RunEnd::Failed);
  EXPECT_EQ(r.message, db::StationBusy);
}

TEST_P(PrizeCheckRunTest, UndrawnOrUnlistedDrawsTouchNothing) {
  // No draw of the game at all: nothing to say.
  PrizeCheckResult r = run();
  EXPECT_EQ(r.end, RunEnd::NoDraws);
  EXPECT_TRUE(r.message.isEmpty());

  // A number of 00 marks a draw that is not complete: the run ends as NotDrawn and keeps both the
  // bets and the period row.
  addDraw("今彩539", kPeriod, {"03", "11", "00", "27", "35"});
  addBet({"240104100012D", "A01", "連碰", "03,11", {{K二星, 1}}, {{K二星, 1}}});
  const QStringList before = dump("下注資料");
  r = run();
  EXPECT_EQ(r.end, RunEnd::NotDrawn);
  EXPECT_EQ(r.message, u8("本期尚未開獎"));
  EXPECT_EQ(r.caption, u8("訊息"));
  EXPECT_EQ(dump("下注資料"), before);
  EXPECT_EQ(dump("應收應付").size(), 1);

  // Ten newer draws push the chosen one out of the last ten.
  exec("UPDATE \"開獎號碼\" SET \"號碼三\" = '18'");
  // Adds periods 115002 to 115011, which makes 115001 the eleventh newest.
  for (int i = 2; i <= 11; ++i)
    addDraw("今彩539", QStringLiteral("1150%1").arg(i, 2, 10, QLatin1Char('0')), {"01", "02", "03", "04", "05"});
  // The draw has 18 in place of 00 by now, so its place outside the last ten is the reason for the
  // refusal.
  EXPECT_EQ(run().end, RunEnd::NotDrawn);
  PrizeCheckInput all;
  all.period = kPeriod;
  all.drawDate = kDate;
  // With the limit off the same old period is checked and posted.
  all.lastTenOnly = false;
  EXPECT_EQ(RunPrizeCheck(all, **t, engine).end, RunEnd::Done);
}

TEST_P(PrizeCheckRunTest, AFailureAtTheFiftiethBetKeepsEverythingAsBefore) {
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  // Customers C000 to C099 have one bet each, and codes padded to three digits keep the bets in
  // counting order.
  for (int i = 0; i < 100; ++i) {
    // The arrays are named variables because the Bet keeps bare pointers into them until addBet
    // returns.
    const QByteArray code = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
    const QByteArray serial = QStringLiteral("2401041%1D").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
    // C049 gets a bet but no customer row, so the check stops at the 50th bet.
    if (i != 49) addCustomer(code.constData(), code.constData());
    addBet({serial.constData(), code.constData(), "連碰", "03,11", {{K二星, 1}}, {{K二星, 1}}});
  }
  const QStringList bets = dump("下注資料");
  const QStringList totals = dump("應收應付");
  const PrizeCheckResult r = run();
  EXPECT_EQ(r.end, RunEnd::Failed);
  EXPECT_EQ(r.message, u8("找不到此客戶編號:C049"));
  EXPECT_EQ(r.caption, u8("訊息"));
  EXPECT_EQ(r.icon, MessageIcon::Exclamation);
  // 49 bets were finished, while the progress callback had already been told of number 50.
  EXPECT_EQ(r.betsChecked, 49);
  EXPECT_EQ(lastIndex, 50);
  EXPECT_EQ(lastCount, 100);
  // The 49 finished bets must not be left in the table either: a failed run writes all or nothing.
  EXPECT_EQ(dump("下注資料"), bets);
  EXPECT_EQ(dump("應收應付"), totals);
}

// Each case breaks one lookup and runs once over all customers and once for A01. The texts may
// differ: the run over all names the customer, while the run for one usually leaves the code out.
TEST_P(PrizeCheckRunTest, PricingFailuresInBothModes) {
  struct Case {
    const char* name;
    const char* change;
    const char* undo;
    const char* all;
    const char* one;
    MessageIcon icon;
  };
  // A choice of 9 or 5 points at a rate set that does not exist. The payout case renumbers 今彩539
  // alone, so set 1 of the other games is still there and must not be taken instead. The customer
  // case stays last, because its undo does not bring the deleted rows back.
  const Case cases[] = {
      {"reverse table", "UPDATE \"客戶資料\" SET \"台539_反轉賠率表\" = 9, \"台539_港號賠率表\" = 9",
       "UPDATE \"客戶資料\" SET \"台539_反轉賠率表\" = 1, \"台539_港號賠率表\" = 1",
       "找不到客戶編號:A01樂翻天賠率表,檢查客戶選取的賠率錶是否存在", "找不到樂翻天賠率表,檢查客戶選取的賠率錶是否存在",
       MessageIcon::Exclamation},
      {"empty reverse choice", "UPDATE \"客戶資料\" SET \"台539_反轉賠率表\" = NULL",
       "UPDATE \"客戶資料\" SET \"台539_反轉賠率表\" = 1",
       "找不到客戶編號:A01樂翻天賠率表,檢查客戶選取的賠率錶是否存在", "找不到樂翻天賠率表,檢查客戶選取的賠率錶是否存在",
       MessageIcon::Exclamation},
      {"payout table of another game only", "UPDATE \"賠倍率表\" SET \"編號\" = 2 WHERE \"種類\" = '今彩539'",
       "UPDATE \"賠倍率表\" SET \"編號\" = 1", "找不到港號賠率表", "找不到港號賠率表", MessageIcon::Exclamation},
      {"tai table", "UPDATE \"客戶資料\" SET \"台539_台號賠率表\" = 5",
       "UPDATE \"客戶資料\" SET \"台539_台號賠率表\" = 1", "找不到台號賠率表5", "找不到賠率表5", MessageIcon::Stop},
      {"customer", "DELETE FROM \"客戶資料\"", "SELECT 1", "找不到此客戶編號:A01", "找不到此客戶",
       MessageIcon::Exclamation},
  };
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  addBet({"240104100012D", "A01", "連碰", "03,11", {{K二星, 1}}, {{K二星, 1}}});
  for (const Case& c : cases) {
    exec(c.change);
    PrizeCheckResult all = run();
    PrizeCheckResult one = run("A01");
    // Undone before the next case, so that each failure has a single cause.
    exec(c.undo);
    EXPECT_EQ(all.end, RunEnd::Failed) << c.name;
    EXPECT_EQ(all.message, u8(c.all)) << c.name;
    EXPECT_EQ(one.message, u8(c.one)) << c.name;
    EXPECT_EQ(all.icon, c.icon) << c.name;
    EXPECT_EQ(one.caption, u8("訊息")) << c.name;
  }
}

TEST_P(PrizeCheckRunTest, MissingPeriodRowOrTaiThreeTableRollsBack) {
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  addBet({"240104100012D", "A01", "連碰", "03,11", {{K二星, 1}}, {{K二星, 1}}});
  addBet({"240104100013D", "A02", "特尾", "045", {{K台三, 1}}, {{K台三, 1}}});
  // A01's bet comes first and passes, and A02's then fails on a table that does not exist, so the
  // comparison below also covers a bet already checked.
  exec("UPDATE \"客戶資料\" SET \"台539_台三賠率表\" = 4 WHERE \"編號\" = 'A02'");
  const QStringList bets = dump("下注資料");
  PrizeCheckResult r = run();
  EXPECT_EQ(r.end, RunEnd::Failed);
  EXPECT_EQ(r.message, u8("找不到台三賠率表"));
  EXPECT_EQ(r.icon, MessageIcon::Stop);
  EXPECT_EQ(dump("下注資料"), bets);

  exec("UPDATE \"客戶資料\" SET \"台539_台三賠率表\" = 1");
  // All lookups succeed this time, but the totals have no row to go to. That must fail the run and
  // leave the bets as they were.
  exec("DELETE FROM \"應收應付\"");
  r = run();
  EXPECT_EQ(r.end, RunEnd::Failed);
  EXPECT_EQ(r.caption, u8("錯誤"));
  EXPECT_NE(r.message, u8("對獎已經完成"));
  EXPECT_EQ(dump("下注資料"), bets);
}

// A bet can hold pairs and a special number part together. The engine's cost takes the place of
// the special term, and the pair term must stay in the sum.
TEST_P(PrizeCheckRunTest, SpecialNumberCostReplacesOnlyItsOwnTerm) {
  addDraw("大樂透", kPeriod, {"04", "11", "19", "26", "33", "45"}, "17");
  // Three pairs at 0.8 plus the special cost of 3 numbers x 2 units at 0.8.
  addBet({"240104100012D",
          "A01",
          "特號",
          "03,17,28",
          {{K二星, 1}, {K特別號, 2}},
          {{K二星, 3}, {K特別號, 6}},
          "客戶",
          "大樂透"});
  addBet({"240104100013D", "A01", "特號", "03,17,28", {{K特別號, 2}}, {{K特別號, 6}}, "客戶", "大樂透"});
  EXPECT_EQ(run("", "大樂透").end, RunEnd::Done);
  EXPECT_DOUBLE_EQ(cell("下注金額", "240104100012D").toDouble(), 2.4 + 4.8);
  EXPECT_DOUBLE_EQ(cell("下注金額", "240104100013D").toDouble(), 4.8);
  // The special number 17 is among the three numbers, so its 2 units hit: 2 x 45 x 100 = 9000.
  EXPECT_EQ(cell("特別號中獎", "240104100013D").toDouble(), 2.0);
  EXPECT_EQ(cell("特別號金額", "240104100013D").toDouble(), 9000.0);
  EXPECT_EQ(cell("中獎金額", "240104100013D").toDouble(), 9000.0);
  EXPECT_EQ(cell("碰漲備註", "240104100013D").toString(), u8(""));
}

TEST_P(PrizeCheckRunTest, FullCarStakeAndWin) {
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  // Five units against the 38 other numbers give the count of 190. With 03 drawn, the four other
  // drawn numbers at 5 units each make 20 hits, worth 1.2 x 20 x 100 = 2400.
  addBet({"240104100012D", "A01", "全車", "03,車", {{K全車, 5}}, {{K全車, 190}}});
  // Neither units nor a drawn number: the hits must come out as 0.
  addBet({"240104100013D", "A01", "全車", "04,車", {{K全車, 0}}, {{K全車, 0}}});
  EXPECT_EQ(run().end, RunEnd::Done);
  EXPECT_DOUBLE_EQ(cell("下注金額", "240104100012D").toDouble(), 0.8 * 190);
  EXPECT_EQ(cell("全車中獎", "240104100012D").toDouble(), 20.0);
  EXPECT_DOUBLE_EQ(cell("全車金額", "240104100012D").toDouble(), 1.2 * 20 * 100);
  EXPECT_EQ(cell("車漲", "240104100012D").toString(), u8(""));
  EXPECT_EQ(cell("全車中獎", "240104100013D").toDouble(), 0.0);
}

// Both runs use the same engine state. The six-number game has to run first, so that its sixth
// number, special number and last pair could be left over.
TEST_P(PrizeCheckRunTest, AFiveBallRunAfterASixBallRunUsesNothingOfIt) {
  addDraw("大樂透", kPeriod, {"04", "11", "19", "26", "33", "45"}, "08");
  addDraw("今彩539", kPeriod, {"01", "12", "21", "32", "35"});
  // 35 is the fifth pair of the 大樂透 draw and none of the 539 draw.
  addBet({"240104100012D", "A01", "台號", "35", {{K台號, 1}}, {{K台號, 1}}, "客戶", "大樂透"});
  // The last digits 1, 2, 1, 2, 5 give the pairs 12, 21, 12 and 25, so a win here could only come
  // from the draw before.
  addBet({"240104100013D", "A01", "台號", "35", {{K台號, 1}}, {{K台號, 1}}});
  // None of these numbers is in the 539 draw, which is what this bet wins on; a leftover 08 would
  // count as drawn and take the win away.
  addBet({"240104100014D", "A01", "反轉", "08,02,03,04,06", {{K反轉, 1}}, {{K反轉, 1}}});
  EXPECT_EQ(run("", "大樂透").end, RunEnd::Done);
  EXPECT_EQ(cell("台號金額", "240104100012D").toDouble(), 950.0);
  EXPECT_EQ(run().end, RunEnd::Done);
  EXPECT_EQ(cell("台號金額", "240104100013D").toDouble(), 0.0);
  EXPECT_EQ(cell("反轉金額", "240104100014D").toDouble(), 200.0);  // 08 was the other game's special
}

TEST_P(PrizeCheckRunTest, PostingRoundsEachRunningTotal) {
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  struct Row {
    const char* serial;
    const char* side;
    double stake, win;
  };
  // Taken by 編號 the lower stakes are 10.4 three times. Through "0" they grow as 10, 20.4 to 20 and
  // 30.4 to 30, where rounding once at the end would give 31. The row with an empty side counts on
  // neither side.
  const Row rows[] = {{"240104100014D", "客戶", 10.4, 0},  {"240104100012U", "上組", 8.3, 0},
                      {"240104100013D", "代理", 10.4, 35}, {"240104100013U", "上組", 8.3, 28},
                      {"240104100012D", "客戶", 10.4, 0},  {"240104100015D", "", 99, 99}};
  for (const Row& r : rows) {
    // No check runs here; stake and win are set directly, so the posting is tested alone.
    addBet({r.serial, "A01", "連碰", "", {}, {}, r.side});
    exec("UPDATE \"下注資料\" SET \"下注金額\" = ?, \"中獎金額\" = ? WHERE \"編號\" = ?",
         {r.stake, r.win, u8(r.serial)});
  }
  struct Case {
    const char* format;
    std::array<double, 9> want;
  };
  // The lower balance is stake less win, 30 - 35 = -5, the upper one is win less stake, 28 - 16 =
  // 12, and the last figure is their sum, 7.
  const Case cases[] = {{"0", {3, 30, 35, -5, 2, 16, 28, 12, 7}},
                        {"0.00", {3, 31.2, 35, -3.8, 2, 16.6, 28, 11.4, 7.6}}};
  for (const Case& c : cases) {
    AmountFormats f;
    f.AmountFormat = u8(c.format);
    ASSERT_FALSE(PostPeriodTotals(**t, GameKind::Jin539, kPeriod, f));
    // In the same order as the nine wanted values of a case.
    const char* columns[] = {"下單量",      "下_下注金額", "下_中獎金額", "下_應收應付", "上單量",
                             "上_下注金額", "上_中獎金額", "上_應收應付", "應收應付"};
    for (size_t i = 0; i < 9; ++i)
      EXPECT_NEAR(posted(columns[i]).toDouble(), c.want[i], 1e-9) << c.format << columns[i];
  }
}

// Each running total is rounded as it grows, so the order the rows are added in shows where
// signs mix: a missing 編號 comes first on SQLite and last on the server, and codes compare by
// code point (U+FF38 before U+20000, which UTF-16 units would put first). The whole-draw run
// (rows in hand) and the one-customer run (rows read back) add them alike.
TEST_P(PrizeCheckRunTest, RunningTotalsFollowThePostingOrder) {
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  const bool embedded = (*t)->isEmbedded();
  struct Row {
    const char* serial;  // nullptr: no 編號
    double stake;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
    double want;  // 下_下注金額 through "0"
  };
  // In the second case the row with 1 comes first by code point: 1, then 0.5 rounded to 1. The
  // UTF-16 order would give -1 and then 0. The trailing "1" of each code is a literal of its own,
  // because a hex escape would otherwise take it in as another digit.
  const Case cases[] = {
      // [-0.5, 1]: -1 then 0; [1, -0.5]: 1 then 1.
      {"missing 編號", {{"240104100012D", 1}, {nullptr, -0.5}}, embedded ? 0.0 : 1.0},
      {"codes outside the basic plane",
       {{"\xF0\xA0\x80\x80"
         "1",
         -0.5},
        {"\xEF\xBC\xB8"
         "1",
         1}},
       1.0},
  };
  AmountFormats f;
  f.AmountFormat = u8("0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("DELETE FROM \"下注資料\"");
    std::vector<BetRow> inHand;
    // Numbers the rows of the table and the rows in hand alike, so both ways of posting see the
    // same 序號.
    qint64 serial = 0;
    for (const Row& r : c.rows) {
      const QVariant code = r.serial ? QVariant(u8(r.serial)) : QVariant(QMetaType(QMetaType::QString));
      exec(
          "INSERT INTO \"下注資料\" (\"序號\", \"編號\", \"期別\", \"時間\", \"種類\", \"客戶編號\", "
          "\"客戶姓名\", \"上下組\", \"連碰柱碰\", \"資料\", \"下注金額\", \"中獎金額\") "
          "VALUES (?, ?, ?, ?, '今彩539', 'A01', '甲', '客戶', '連碰', '03,11', ?, 0)",
          {++serial, code, kPeriod, kDate, r.stake});
      // Carries the fields that correspond to the inserted row's place, side and amounts. The rows
      // are handed over in order of entry, so the posting has to sort them itself.
      BetRow b;
      b.serial = serial;
      b.code = r.serial ? u8(r.serial) : QString();
      b.side = u8("客戶");
      b.stake = r.stake;
      b.win = 0.0;
      inHand.push_back(b);
    }
    ASSERT_FALSE(PostPeriodTotals(**t, GameKind::Jin539, kPeriod, f, inHand));
    EXPECT_DOUBLE_EQ(posted("下_下注金額").toDouble(), c.want) << "rows in hand";
    // Without rows in hand the posting reads them from the table, and must arrive at the same
    // rounded total.
    ASSERT_FALSE(PostPeriodTotals(**t, GameKind::Jin539, kPeriod, f));
    EXPECT_DOUBLE_EQ(posted("下_下注金額").toDouble(), c.want) << "rows read back";
  }
}

TEST_P(PrizeCheckRunTest, PricesComeFromTheGamesOwnColumns) {
  // Each game has its own letter at the end of the price columns: 天天樂 reads the D columns, while
  // the 今彩539 prices in these tests stand in the A columns.
  EXPECT_EQ(unitPriceColumns(GameKind::TianTianLe),
            (QStringList{u8("二星D"), u8("三星D"), u8("四星D"), u8("特號D"), u8("全車D"), u8("天二D"), u8("天三D"),
                         u8("台號D"), u8("特尾D"), u8("樂翻天D")}));
  EXPECT_EQ(rateChoiceColumns(GameKind::LiuHeCai).first(), u8("港649_港號賠率表"));
  // A customer priced in 天天樂 only: its 今彩539 prices read 0, never the customer before's.
  addDraw("今彩539", kPeriod, {"03", "11", "18", "27", "35"});
  exec("UPDATE \"客戶資料\" SET \"二星A\" = NULL, \"二星D\" = 5 WHERE \"編號\" = 'A02'");
  addBet({"240104100012D", "A01", "連碰", "03,40", {{K二星, 1}}, {{K二星, 1}}});
  addBet({"240104100013D", "A02", "連碰", "03,40", {{K二星, 1}}, {{K二星, 1}}});
  EXPECT_EQ(run().end, RunEnd::Done);
  EXPECT_DOUBLE_EQ(cell("下注金額", "240104100012D").toDouble(), 0.8);
  // A01 is checked first at 0.8. A price kept from that customer would give 0.8 here, and one from
  // the wrong game 5.
  EXPECT_EQ(cell("下注金額", "240104100013D").toDouble(), 0.0);
}

TEST_P(PrizeCheckRunTest, ARunWritesOnlyTheRowsWhoseValuesDiffer) {
  // Pairs 31 35 57 75.
  addDraw("今彩539", kPeriod, {"03", "13", "25", "27", "35"});
  addBet({"240104100012D", "A02", "連碰", "03,13,40", {{K二星, 1}}, {{K二星, 3}}});
  addBet({"240104100013D", "A01", "反轉", "01,02,04,05,06", {{K反轉, 1}}, {{K反轉, 1}}});
  addBet({"240104100014U", "A01", "台號", "35", {{K台號, 2}}, {{K台號, 2}}, "上組"});
  // Brings every row to its checked state, so that later runs have nothing to write except what a
  // case changes.
  ASSERT_EQ(run().end, RunEnd::Done);
  const QStringList checked = dump("下注資料");
  const QStringList totals = dump("應收應付");
  // Every row written from here on is logged.
  exec("CREATE TABLE \"寫入紀錄\" (\"編號\" TEXT)");
  // SQLite takes the trigger body inline, while the server needs a function that the trigger
  // calls.
  if (GetParam() == db::Profile::Embedded) {
    exec(
        "CREATE TRIGGER \"記寫入\" AFTER UPDATE ON \"下注資料\" BEGIN "
        "INSERT INTO \"寫入紀錄\" VALUES (NEW.\"編號\"); END");
  } else {
    exec(
        "CREATE FUNCTION \"記寫入\"() RETURNS trigger AS $$ BEGIN "
        "INSERT INTO \"寫入紀錄\" VALUES (NEW.\"編號\"); RETURN NEW; END $$ LANGUAGE plpgsql");
    exec("CREATE TRIGGER \"記寫入\" AFTER UPDATE ON \"下注資料\" FOR EACH ROW EXECUTE FUNCTION \"記寫入\"()");
  }
  // The written serials are listed in 編號 order. sameAsChecked is false where the change alters an
  // input of the check, so the outcome rightly differs from the first run.
  struct Case {
    const char* name;
    const char* change;
    QStringList written;
    bool sameAsChecked = true;
  };
  // The cases build on each other without an undo. Those that change a computed column are put
  // right by the run itself; the two that change an input come last, since their effect stays. The
  // new 樂翻天 price concerns A01's 反轉 bet but not the same customer's 台號 bet, so one row is written.
  const Case cases[] = {
      {"nothing changed", "SELECT 1", {}},
      {"NULL note where the check writes ''",
       "UPDATE \"下注資料\" SET \"備註\" = NULL WHERE \"編號\" = '240104100012D'",
       {"240104100012D"}},
      {"NULL rise note",
       "UPDATE \"下注資料\" SET \"碰漲備註\" = NULL WHERE \"編號\" = '240104100013D'",
       {"240104100013D"}},
      {"NULL car mark", "UPDATE \"下注資料\" SET \"車漲\" = NULL WHERE \"編號\" = '240104100013D'", {"240104100013D"}},
      {"'' where the check writes a note",
       "UPDATE \"下注資料\" SET \"備註\" = '' WHERE \"編號\" = '240104100014U'",
       {"240104100014U"}},
      {"a stake", "UPDATE \"下注資料\" SET \"下注金額\" = 0 WHERE \"編號\" = '240104100013D'", {"240104100013D"}},
      {"NULL stake", "UPDATE \"下注資料\" SET \"下注金額\" = NULL WHERE \"編號\" = '240104100014U'", {"240104100014U"}},
      {"a reduced count",
       "UPDATE \"下注資料\" SET \"四星降碰\" = 1 WHERE \"編號\" = '240104100012D'",
       {"240104100012D"}},
      {"a win",
       "UPDATE \"下注資料\" SET \"台號中獎\" = 3, \"中獎金額\" = 1 WHERE \"編號\" = '240104100014U'",
       {"240104100014U"}},
      {"a bet text",
       "UPDATE \"下注資料\" SET \"資料\" = '03,40' WHERE \"編號\" = '240104100012D'",
       {"240104100012D"},
       false},
      {"a customer's price",
       "UPDATE \"客戶資料\" SET \"樂翻天A\" = 0.9 WHERE \"編號\" = 'A01'",
       {"240104100013D"},
       false},
  };
  for (const Case& c : cases) {
    exec(c.change);
    // The change itself fires the trigger, so the log is emptied after it and before the run.
    exec("DELETE FROM \"寫入紀錄\"");
    ASSERT_EQ(run().end, RunEnd::Done) << c.name;
    QStringList written;
    auto q = db::exec(**t, u8("SELECT \"編號\" FROM \"寫入紀錄\" ORDER BY \"編號\""));
    ASSERT_TRUE(q);
    while (q->next()) written << q->value(0).toString();
    EXPECT_EQ(written, c.written) << c.name;
    // After a changed bet text or price the earlier dumps no longer apply; the list of written
    // rows is then the whole check.
    if (!c.sameAsChecked) continue;
    EXPECT_EQ(dump("下注資料"), checked) << c.name;
    EXPECT_EQ(dump("應收應付"), totals) << c.name;
  }
}

// On the server an updated row keeps its page, and writes no index entries, only while the
// page has room for it: the rows whose amounts (index columns) stay go first.
TEST_P(PrizeCheckRunTest, RowsGivenAnotherStakeOrWinAreWrittenAfterTheOthers) {
  addDraw("今彩539", kPeriod, {"03", "13", "25", "27", "35"});
  // Five units at 0.75 make 3.75, which the run's amount format turns into 3.8. The row therefore
  // gets another stake although its bet did not change.
  exec("UPDATE \"客戶資料\" SET \"特尾A\" = 0.75 WHERE \"編號\" = 'A01'");
  // In the order the check takes them.
  addBet({"240104100011D", "A01", "特尾", "357", {{K台三, 5}}, {{K台三, 5}}});
  addBet({"240104100012D", "A01", "台號", "35", {{K台號, 2}}, {{K台號, 2}}});
  // 03 is drawn, so this bet wins nothing; like the 03,40 bet below, it keeps its stake and win
  // and has only its notes to be rewritten.
  addBet({"240104100013D", "A01", "反轉", "03,02,04,05,06", {{K反轉, 1}}, {{K反轉, 1}}});
  addBet({"240104100014D", "A02", "連碰", "03,40", {{K二星, 1}}, {{K二星, 1}}});
  ASSERT_EQ(run().end, RunEnd::Done);
  // As posted: no notes; the 特尾 stake priced at entry to 3 places; no win yet. The rows that
  // keep their amounts are changed last, so that the server holds them after the others.
  exec("UPDATE \"下注資料\" SET \"下注金額\" = 3.75 WHERE \"編號\" = '240104100011D'");
  // The pair 35 wins, so the run has to put a win back here and this row belongs to the later
  // part.
  exec("UPDATE \"下注資料\" SET \"中獎金額\" = 0 WHERE \"編號\" = '240104100012D'");
  exec("UPDATE \"下注資料\" SET \"備註\" = NULL, \"碰漲備註\" = NULL, \"車漲\" = NULL");
  exec("UPDATE \"下注資料\" SET \"備註\" = NULL WHERE \"編號\" IN ('240104100013D', '240104100014D')");
  if (GetParam() == db::Profile::Embedded) {
    // The counting key records the order of the writes, which the serials alone would not show.
    exec("CREATE TABLE \"寫入紀錄\" (\"次序\" INTEGER PRIMARY KEY, \"編號\" TEXT)");
    exec(
        "CREATE TRIGGER \"記寫入\" AFTER UPDATE ON \"下注資料\" BEGIN "
        "INSERT INTO \"寫入紀錄\" (\"編號\") VALUES (NEW.\"編號\"); END");
  } else {
    exec("CREATE TABLE \"寫入紀錄\" (\"次序\" SERIAL PRIMARY KEY, \"編號\" TEXT)");
    exec(
        "CREATE FUNCTION \"記寫入\"() RETURNS trigger AS $$ BEGIN "
        "INSERT INTO \"寫入紀錄\" (\"編號\") VALUES (NEW.\"編號\"); RETURN NEW; END $$ LANGUAGE plpgsql");
    exec("CREATE TRIGGER \"記寫入\" AFTER UPDATE ON \"下注資料\" FOR EACH ROW EXECUTE FUNCTION \"記寫入\"()");
  }
  ASSERT_EQ(run().end, RunEnd::Done);
  QStringList written;
  auto q = db::exec(**t, u8("SELECT \"編號\" FROM \"寫入紀錄\" ORDER BY \"次序\""));
  ASSERT_TRUE(q);
  while (q->next()) written << q->value(0).toString();
  // All four rows had their notes set to NULL, so each one is written exactly once.
  ASSERT_EQ(written.size(), 4);
  // Within each part the server's own order.
  QStringList first = written.mid(0, 2), last = written.mid(2);
  // Sorted because the test fixes which two rows come before the other two, not the order within a
  // pair.
  first.sort();
  last.sort();
  EXPECT_EQ(first, QStringList({u8("240104100013D"), u8("240104100014D")})) << written.join(u8(" ")).toStdString();
  EXPECT_EQ(last, QStringList({u8("240104100011D"), u8("240104100012D")})) << written.join(u8(" ")).toStdString();
  // The check's stake goes through the amount format: 3.75 is 3.8.
  EXPECT_DOUBLE_EQ(cell("下注金額", "240104100011D").toDouble(), 3.8);
  EXPECT_GT(cell("中獎金額", "240104100012D").toDouble(), 0.0);
}

// Posting from the rows in hand must equal posting from the table, with rows that are awkward for
// both: mixed sides, a side left empty, a missing 編號 and half units.
TEST_P(PrizeCheckRunTest, AWholeDrawRunPostsWhatItsRowsAddUpTo) {
  addDraw("今彩539", kPeriod, {"03", "13", "25", "27", "35"});
  // Customer order is not 編號 order; one row of no side, one without a 編號.
  addBet({"240104100015D", "A01", "連碰", "03,13,40", {{K二星, 1}}, {{K二星, 3}}});
  // Starts with the lowest 編號 but is an upper bet, so it counts in 上單量.
  addBet({"240104100011U", "A01", "台號", "35", {{K台號, 2}}, {{K台號, 2}}, "上組"});
  addBet({"240104100012D", "A02", "連碰", "03,13", {{K二星, 1}}, {{K二星, 1}}, "代理"});
  // With neither side named, this bet is checked but appears in no total, which leaves three lower
  // and two upper bets out of six.
  addBet({"240104100013D", "A02", "反轉", "01,02,04,05,06", {{K反轉, 1}}, {{K反轉, 1}}, ""});
  // All three pairs are drawn, so it wins 3 x 1.5 x 5700 = 25650 beside the 1900 of the 台號 bet.
  addBet({"240104100014U", "A02", "連碰", "03,25,27", {{K二星, 1.5}}, {{K二星, 3}}, "上組"});
  addBet({"240104100016D", "A02", "連碰", "13,25", {{K二星, 1}}, {{K二星, 1}}});
  // Cleared after the insert, as addBet needs a serial. The bet still counts among the three lower
  // ones.
  exec("UPDATE \"下注資料\" SET \"編號\" = NULL WHERE \"編號\" = '240104100016D'");
  AmountFormats f;
  // One decimal keeps the stakes of 2.4 and 0.8 exact, so the expected sums need no rounding by
  // hand.
  f.AmountFormat = u8("0.0");
  ASSERT_EQ(run("", "今彩539", f).end, RunEnd::Done);
  EXPECT_EQ(posted("下單量").toInt(), 3);
  EXPECT_EQ(posted("上單量").toInt(), 2);
  EXPECT_DOUBLE_EQ(posted("下_下注金額").toDouble(), 2.4 + 0.8 + 0.8);
  EXPECT_DOUBLE_EQ(posted("上_中獎金額").toDouble(), 1900.0 + 3 * 1.5 * 5700);
  // The same as reading the rows back.
  const QStringList inHand = dump("應收應付");
  // Reads the bets back and posts over the totals of the run; any difference in order, rounding or
  // side would change the row.
  ASSERT_FALSE(PostPeriodTotals(**t, GameKind::Jin539, kPeriod, f));
  EXPECT_EQ(dump("應收應付"), inHand);
}

INSTANTIATE_TEST_SUITE_P(Profiles, PrizeCheckRunTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());
