/*
 * Posts bets through PlaceBet against a real test database and checks the rows left in 下注資料, the
 * serials, the end state and the wording of refusals. The fixture holds a database, a login and a
 * filled input; a test alters one or more of these, calls post(), then reads the table back with
 * rows(). A posted bet stores a customer row and, when an upper party is named, an upper row under
 * the same serial; a refused bet must leave neither. The database tests run once per profile, and
 * several expect different results on the embedded and the server one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "betting/BettingOpen.h"
#include "betting/PlaceBet.h"
#include "betting/PostedText.h"
#include "core/Numbers.h"
#include "db/Query.h"
#include "support/SecondConnection.h"
#include "support/TestDb.h"
#include "BettingFixture.h"

namespace tovak::betting {
namespace {

// Shared starting point of the database tests: customer C001 and upper party U01, both taking 100
// percent, and one open 今彩539 draw. Tests change login, in, ask or the tables before post(), which
// reads the members as they stand at that moment.
class PlaceBetDb : public test::ProfileTest {
 public:
  // Tests that loop over a case table call this again for each case, so one case's rows and input
  // don't reach the next. It replaces the database and the input but sets just StationCode in
  // login; the other login fields, engine, serials and ask keep their values.
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so without this check the
    // body would go on to build a database for a skipped profile.
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    login.StationCode = QStringLiteral("A");
    addParty("C001", "王", "客戶", 100, 0.8);
    addParty("U01", "上", "上組", 100, 0.9);
    addDraw("今彩539", "113001", "113/01/05", true, false);
    in = test::twoPartyInput();
    // With the 台號 tab, an amount of 10 and 100 percent takes, a stake is the count of numbers
    // times 10 times the party's price: "07" costs the customer 1 x 10 x 0.8 = 8.
    in.tab = Tai;
    in.customerAmounts[box::TaiNumber] = QStringLiteral("10");
  }
  // C001 logged in posting its own "07", no upper side.
  void postAsCustomer() {
    // Call after SetUp, which rebuilds the input and would bring the upper name back. With that
    // name empty a successful post stores one row, so customer tests expect 1 where staff tests
    // expect 2.
    login.UserLevel = CustomerUserLevel;
    login.LoginCustomerCode = QStringLiteral("C001");
    login.LoginCustomerName = QStringLiteral("王");
    in.upperName.clear();
    in.text = QStringLiteral("07");
  }
  // taiTake is a percentage (100 keeps the whole amount), taiPrice a factor per unit. 台號D gets
  // double the 台號A price so that a stake shows which column it was computed from. The return type
  // has to stay void, because a failing ASSERT_TRUE returns without a value.
  void addParty(const char* code, const char* name, const char* type, double taiTake, double taiPrice) {
    ASSERT_TRUE(
        db::execute(**t,
                    QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"台號\", \"台號A\", "
                                   "\"台號D\", \"群組\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(type), taiTake, taiPrice,
                     taiPrice * 2, QStringLiteral("G")}));
  }
  // Writes open and stopped to both the staff and the external switches, so staff and customer
  // logins start out alike; tests that need them to differ update the row afterwards. The stop
  // time is fixed at 18:30, which the clock tests rely on.
  void addDraw(const char* game, const char* period, const char* date, bool open, bool stopped) {
    ASSERT_TRUE(db::execute(
        **t,
        QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\", "
                       "\"外部開通\", \"外部停止\", \"停止小時\", \"停止分鐘\") "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 18, 30)"),
        {QString::fromUtf8(game), QString::fromUtf8(period), QString::fromUtf8(date), open, stopped, open, stopped}));
  }
  // Builds the context anew on each call, so a test may swap ask or edit login between two posts
  // and the next one sees the change.
  PlaceBetOutcome post() {
    PlaceBetContext ctx{**t, login, engine, serials, ask};
    return PlaceBet(ctx, in);
  }
  // rows() fills this by position, so the order of these fields must match the order of the values
  // it pushes.
  struct Row {
    QString serial, text, name, other;
    int page, otherPage;
    double tai, units, stake;
  };
  // Ordered by 序號, the order of insertion: index 0 is the customer row and 1 the upper row of the
  // first bet, 2 and 3 those of a second bet. Tests index into the result on that basis.
  std::vector<Row> rows() {
    std::vector<Row> out;
    auto q =
        db::exec(**t, QStringLiteral("SELECT \"編號\", \"資料\", \"客戶姓名\", \"上組姓名\", \"頁碼\", \"後頁碼\", "
                                     "\"台號\", \"台號碰數\", \"下注金額\" FROM \"下注資料\" ORDER BY \"序號\""));
    while (q && q->next())
      out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                     q->value(4).toInt(), q->value(5).toInt(), q->value(6).toDouble(), q->value(7).toDouble(),
                     q->value(8).toDouble()});
    return out;
  }
  // **t reaches the database through the TestDb. Assigning a new one in SetUp destroys the
  // previous TestDb after its successor has been made.
  std::unique_ptr<test::TestDb> t;
  LoginState login;
  engine::EngineState engine;
  BetSerialState serials;
  PlaceBetInput in;
  // Answers yes to every question, so tests that don't care about confirmations run through; those
  // that do put in their own function.
  BetAsk ask = [](const QString&, const QString&, QuestionKind) { return true; };
};

// The serial is the date, the station letter, a five-digit count and a side letter. 113/01/05 is
// 2024-01-05 (113 + 1911), which gives 240105, A, 00001, then D for the customer row and U for the
// upper row.
TEST_P(PlaceBetDb, BothRowsShareTheSerialWithNamesAndPagesSwapped) {
  in.text = QStringLiteral("01,02,3");
  const auto out = post();
  // The streamed text is evaluated just when the assertion fails, that is when message holds a
  // value, so dereferencing it here is valid. The same pattern recurs below.
  ASSERT_FALSE(out.message) << out.message->message.toStdString();
  EXPECT_EQ(out.text, QStringLiteral("01,02,03"));
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].serial, QStringLiteral("240105A00001D"));
  EXPECT_EQ(r[1].serial, QStringLiteral("240105A00001U"));
  EXPECT_EQ(r[0].text, QStringLiteral("01,02,03"));
  EXPECT_EQ(r[0].name, QStringLiteral("王"));
  EXPECT_EQ(r[0].other, QStringLiteral("上"));
  EXPECT_EQ(r[1].name, QStringLiteral("上"));
  EXPECT_EQ(r[1].other, QStringLiteral("王"));
  EXPECT_EQ(r[0].page, 3);
  EXPECT_EQ(r[0].otherPage, 7);
  EXPECT_EQ(r[1].page, 7);
  EXPECT_EQ(r[1].otherPage, 3);
  EXPECT_DOUBLE_EQ(r[0].stake, 24);  // 3 x 10 at 0.8
  EXPECT_DOUBLE_EQ(r[1].stake, 27);  // 3 x 10 at 0.9
  // written lists the serials in the order of insertion, customer side first.
  EXPECT_EQ(out.written, (std::vector<QString>{r[0].serial, r[1].serial}));
  EXPECT_EQ(out.end, PlaceBetEnd::SidesRun);
}

// Without 上組下注分開 the upper side scales what the customer side left.
TEST_P(PlaceBetDb, UpperAmountsTakeBothPercentages) {
  // Customer: 10 at 80 percent leaves 8. Upper: 8 at 40 percent leaves 3.2. Once the upper side
  // has its own amount, the customer's percentage drops out and 10 at 40 percent gives 4.
  ASSERT_TRUE(db::execute(**t, QStringLiteral("UPDATE \"客戶資料\" SET \"台號\" = 80 WHERE \"編號\" = 'C001'")));
  ASSERT_TRUE(db::execute(**t, QStringLiteral("UPDATE \"客戶資料\" SET \"台號\" = 40 WHERE \"編號\" = 'U01'")));
  in.text = QStringLiteral("07");
  ASSERT_FALSE(post().message);
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_DOUBLE_EQ(r[0].tai, 8);
  EXPECT_DOUBLE_EQ(r[1].tai, 3.2);
  in.separateUpperAmounts = true;
  in.upperAmounts[box::TaiNumber] = QStringLiteral("10");
  ASSERT_FALSE(post().message);
  // The second post added rows 2 and 3, so index 3 is its upper row.
  EXPECT_DOUBLE_EQ(rows()[3].tai, 4);
}

TEST_P(PlaceBetDb, TianTianLeReadsTheDColumns) {
  // SetUp's draw belongs to 今彩539, so this game gets a draw of its own. Priced from 台號A at 0.8 the
  // stake would be 8 instead of 16.
  addDraw("天天樂", "113001", "113/01/05", true, false);
  in.game = GameKind::TianTianLe;
  in.text = QStringLiteral("07");
  in.upperName.clear();
  ASSERT_FALSE(post().message);
  EXPECT_DOUBLE_EQ(rows()[0].stake, 16);  // 10 at 台號D 1.6
}

TEST_P(PlaceBetDb, EmptyUpperNamePostsTheCustomerRowOnly) {
  in.text = QStringLiteral("07");
  in.upperName.clear();
  ASSERT_FALSE(post().message);
  const auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].serial.endsWith(QLatin1Char('D')));
  EXPECT_TRUE(r[0].other.isEmpty());
}

// Each case spoils one thing in an otherwise valid bet and expects the exact message, no row and
// no serial reported. The amount limits are tested just outside the range: 1000000000000000 is one
// more than the largest amount allowed.
TEST_P(PlaceBetDb, RefusalsStoreNothing) {
  struct Case {
    const char* what;
    std::function<void(PlaceBetDb&)> setup;
    const char* message;
  };
  const Case cases[] = {
      {"no station", [](PlaceBetDb& f) { f.login.StationCode.clear(); }, "客戶資料未建立好,賠率或索引表不可空白"},
      {"no period", [](PlaceBetDb& f) { f.in.drawDate.clear(); }, "尚未選擇輸入期別"},
      {"zero amount", [](PlaceBetDb& f) { f.in.customerAmounts[box::TaiNumber].clear(); }, "台號下注金額為0!"},
      {"draw not open",
       [](PlaceBetDb& f) { db::execute(**f.t, QStringLiteral("UPDATE \"開獎號碼\" SET \"開通\" = ?"), {false}); },
       "尚未開通下注!"},
      {"draw stopped",
       [](PlaceBetDb& f) { db::execute(**f.t, QStringLiteral("UPDATE \"開獎號碼\" SET \"停止\" = ?"), {true}); },
       "停止下注,請稍候!"},
      {"no such draw", [](PlaceBetDb& f) { f.in.period = QStringLiteral("113999"); }, "請先建立開獎資料,並開通下注!"},
      {"upper code without a party", [](PlaceBetDb& f) { f.in.upperCode = QStringLiteral("ZZ"); }, "找不到客戶編號:ZZ"},
      {"both signs", [](PlaceBetDb& f) { f.in.text = QStringLiteral("01+02-03"); },
       "格式錯誤,不可同時有減號(連柱碰)與加號(柱碰)"},
      {"empty take percentage",
       [](PlaceBetDb& f) {
         db::execute(**f.t, QStringLiteral("UPDATE \"客戶資料\" SET \"台號\" = NULL WHERE \"編號\" = 'U01'"));
       },
       "U01(上)的台號吃單%未設定,無法下注!"},
      // The amount boxes read as every number box: no leading number of "1e308".
      {"exponent amount", [](PlaceBetDb& f) { f.in.customerAmounts[box::TaiNumber] = QStringLiteral("1e308"); },
       "「台號金額」須為數字,只可輸入數字、正負號及小數點"},
      {"amount past 15 digits",
       [](PlaceBetDb& f) { f.in.customerAmounts[box::TaiNumber] = QStringLiteral("1000000000000000"); },
       "「台號金額」須在 0 到 999999999999999 之間"},
      {"negative amount", [](PlaceBetDb& f) { f.in.customerAmounts[box::TaiNumber] = QStringLiteral("-10"); },
       "「台號金額」須在 0 到 999999999999999 之間"},
      {"upper amount of its own",
       [](PlaceBetDb& f) {
         f.in.separateUpperAmounts = true;
         f.in.upperAmounts[box::TaiNumber] = QStringLiteral("1e309");
       },
       "「上組台號金額」須為數字,只可輸入數字、正負號及小數點"},
  };
  for (const Case& c : cases) {
    // Gives the case a new database and input, and puts back the station code that the first case
    // clears.
    SetUp();
    in.text = QStringLiteral("07");
    // Runs after the text is set, because the case with both signs replaces that text with its
    // own.
    c.setup(*this);
    const auto out = post();
    ASSERT_TRUE(out.message) << c.what;
    EXPECT_EQ(out.message->message, QString::fromUtf8(c.message)) << c.what;
    EXPECT_TRUE(rows().empty()) << c.what;
    EXPECT_TRUE(out.written.empty()) << c.what;
  }
}

// The party and period boxes feed limited columns of 下注資料: a longer text, or one holding a
// control character, is refused by name before any SQL.
TEST_P(PlaceBetDb, OverLongAndControlCharacterTextsAreRefusedByName) {
  struct Case {
    const char* what;
    std::function<void(PlaceBetInput&)> setup;
    const char* field;
  };
  const Case cases[] = {
      {"customer code of 21", [](PlaceBetInput& i) { i.customerCode = QString(21, 'C'); }, "客戶編號"},
      {"NUL in the customer code", [](PlaceBetInput& i) { i.customerCode = QStringLiteral("C0") + QChar(0) + "01"; },
       "客戶編號"},
      {"customer name of 51", [](PlaceBetInput& i) { i.customerName = QString(51, QChar(0x738B)); }, "客戶姓名"},
      {"upper code with a line break", [](PlaceBetInput& i) { i.upperCode = QStringLiteral("U01\n"); }, "上組編號"},
      {"upper name of 51", [](PlaceBetInput& i) { i.upperName = QString(51, QChar(0x4E0A)); }, "上組姓名"},
      {"period of 7", [](PlaceBetInput& i) { i.period = QStringLiteral("1130011"); }, "期別"},
  };
  for (const Case& c : cases) {
    for (const bool customerLogin : {false, true}) {
      SetUp();
      if (customerLogin) postAsCustomer();
      in.text = QStringLiteral("07");
      // Has to follow postAsCustomer, which clears the upper name and would wipe out the overlong
      // one a case puts there.
      c.setup(in);
      const auto out = post();
      ASSERT_TRUE(out.message) << c.what;
      EXPECT_TRUE(out.message->message.contains(QString::fromUtf8(c.field)))
          << c.what << ": " << out.message->message.toStdString();
      // PostgreSQL starts its error texts with ERROR, so finding that word would mean the value
      // had reached the database instead of being stopped beforehand.
      EXPECT_FALSE(out.message->message.contains(QStringLiteral("ERROR"))) << c.what;
      EXPECT_TRUE(rows().empty()) << c.what;
    }
  }
  SetUp();
  in.text = QStringLiteral("07");
  in.customerCode = QString(20, 'C');  // as long as the column: looked up, not refused for its length
  const auto out = post();
  ASSERT_TRUE(out.message);
  EXPECT_FALSE(out.message->message.contains(QStringLiteral("最多"))) << out.message->message.toStdString();
}

// The database refuses the upper row (a trigger): the customer row goes too.
TEST_P(PlaceBetDb, FailureAfterTheFirstRowLeavesNoRow) {
  in.text = QStringLiteral("07");
  const bool embedded = GetParam() == db::Profile::Embedded;
  // SQLite takes the trigger body inline, while PostgreSQL needs a function created first, hence
  // one statement against two, run in order.
  const QStringList refuseUpperRow =
      embedded ? QStringList{QStringLiteral("CREATE TRIGGER refuse_upper BEFORE INSERT ON \"下注資料\" "
                                            "WHEN NEW.\"編號\" LIKE '%U' BEGIN SELECT RAISE(ABORT, 'injected'); END")}
               : QStringList{QStringLiteral("CREATE FUNCTION refuse_upper() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                            "BEGIN IF NEW.\"編號\" LIKE '%U' THEN RAISE EXCEPTION 'injected'; END IF; "
                                            "RETURN NEW; END $$"),
                             QStringLiteral("CREATE TRIGGER refuse_upper BEFORE INSERT ON \"下注資料\" "
                                            "FOR EACH ROW EXECUTE FUNCTION refuse_upper()")};
  for (const QString& sql : refuseUpperRow) ASSERT_TRUE(db::execute(**t, sql)) << sql.toStdString();
  const auto out = post();
  ASSERT_TRUE(out.message);
  EXPECT_TRUE(out.written.empty());
  EXPECT_TRUE(rows().empty());
}

// The customer row's question is answered yes and the upper row's no. Nothing may be stored after
// the first yes alone, since the second answer still decides over the whole bet.
TEST_P(PlaceBetDb, NoOnTheUpperConfirmationStoresNeitherRow) {
  in.text = QStringLiteral("07");
  in.confirmRows = true;
  QStringList asked;
  ask = [&asked](const QString& text, const QString& caption, QuestionKind) {
    asked << caption + QLatin1Char('|') + text;
    // The text was appended just above, so the size is 1 at the first question (yes) and 2 at the
    // second (no).
    return asked.size() < 2;
  };
  const auto out = post();
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(out.written.empty());
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0], QStringLiteral("確認|--台號輸入--\r\n07\r\n台號=10"));
}

// The name 陌生 doesn't match the party of code C001, so PlaceBet asks. No ends with the parties and
// text cleared; yes goes on with the party the code finds.
TEST_P(PlaceBetDb, UnknownNameAsksAndCancelClearsTheParties) {
  in.text = QStringLiteral("07");
  in.customerName = QStringLiteral("陌生");
  ask = [](const QString&, const QString&, QuestionKind) { return false; };
  auto out = post();
  EXPECT_EQ(out.end, PlaceBetEnd::PartiesCleared);
  EXPECT_TRUE(out.text.isEmpty());
  EXPECT_TRUE(rows().empty());
  ask = [](const QString&, const QString&, QuestionKind) { return true; };
  out = post();
  ASSERT_FALSE(out.message);
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].name, QStringLiteral("王"));  // the party found by its code, under its own name
}

// The amounts to keep are handed back even though the bet is refused. "5*" is kept as its leading
// number 5, while the strict check of the same box rejects it, and the 台號 amount of 10 is kept too
// although another tab is active.
TEST_P(PlaceBetDb, KeepsAmountsEvenWhenRefused) {
  in.keepAmounts = true;
  in.text = QStringLiteral("0");
  in.tab = Reverse;
  in.customerAmounts[box::Reverse] = QStringLiteral("5*");
  const auto out = post();
  ASSERT_TRUE(out.message);
  // The amount box is no number, refused before the text is read.
  EXPECT_EQ(out.message->message, QStringLiteral("「反轉樂金額」須為數字,只可輸入數字、正負號及小數點"));
  ASSERT_TRUE(out.keptCustomer);
  EXPECT_DOUBLE_EQ((*out.keptCustomer)[box::Reverse], 5);
  EXPECT_DOUBLE_EQ((*out.keptCustomer)[box::TaiNumber], 10);
  EXPECT_EQ(out.end, PlaceBetEnd::Stopped);
}

// The stop time counts in whole minutes: with 18:30 set, 18:30:59 still posts and 18:31 is
// refused.
TEST_P(PlaceBetDb, CustomerLoginStopsAfterTheStopTime) {
  if (GetParam() == db::Profile::Embedded) GTEST_SKIP() << "no customer stop time in the embedded profile";
  postAsCustomer();
  in.serverClock = QDateTime(QDate(2024, 1, 5), QTime(18, 30, 59));
  ASSERT_FALSE(post().message);
  in.serverClock = QDateTime(QDate(2024, 1, 5), QTime(18, 31));
  auto out = post();
  ASSERT_TRUE(out.message);
  EXPECT_EQ(out.message->message, QStringLiteral("停止下注,請稍候!"));
  // The late post is refused, yet it leaves the external stop switched on in the draw.
  EXPECT_TRUE(db::scalar(**t, QStringLiteral("SELECT \"外部停止\" FROM \"開獎號碼\""))->toBool());
  // Switched off again, or the next refusal could come from this flag and prove nothing about the
  // date.
  db::execute(**t, QStringLiteral("UPDATE \"開獎號碼\" SET \"外部停止\" = ?"), {false});
  // 00:01 is earlier in the day than 18:30, so this is refused only if the date counts along with
  // the time. The single row at the end is the one from 18:30:59.
  in.serverClock = QDateTime(QDate(2024, 1, 6), QTime(0, 1));
  EXPECT_TRUE(post().message);
  EXPECT_EQ(rows().size(), 1u);
}

// Without a clock of the caller's the server's own clock decides: the draw's day is long past.
TEST_P(PlaceBetDb, CustomerLoginStopsByTheServersClock) {
  if (GetParam() == db::Profile::Embedded) GTEST_SKIP() << "no customer stop time in the embedded profile";
  postAsCustomer();
  // A null QDateTime stands for no clock given by the caller.
  in.serverClock = QDateTime();
  const auto out = post();
  ASSERT_TRUE(out.message);
  EXPECT_EQ(out.message->message, QStringLiteral("停止下注,請稍候!"));
  EXPECT_TRUE(rows().empty());
}

// Each amount times the party's take percentage, kept to four places.
TEST(ScaleByTakes, KeepsFourPlaces) {
  struct Case {
    const char* amount;
    double take;
    double scaled;
  };
  const Case cases[] = {
      {"1", 12.34, 0.1234}, {"10", 33.333, 3.3333}, {"3", 33.33333, 1}, {"10", 80, 8}, {"", 80, 0},
  };
  for (const Case& c : cases) {
    CustomerRates party;
    party.takes[box::TaiNumber] = c.take;
    AmountBoxes amounts;
    amounts[box::TaiNumber] = QString::fromUtf8(c.amount);
    const auto scaled = scaleByTakes(amounts, party);
    ASSERT_TRUE(scaled) << c.amount;
    EXPECT_DOUBLE_EQ(NumericValue((*scaled)[box::TaiNumber]), c.scaled) << c.amount << " at " << c.take;
  }
}

// The editor closes a complete group with ","; the bet posts without that one ",".
TEST_P(PlaceBetDb, TextEndingInACommaPostsWithoutIt) {
  struct Case {
    int tab;
    int box;
    const char* text;
    const char* stored;
    const char* unitsColumn;
    double units;
  };
  const Case cases[] = {
      {Tai, box::TaiNumber, "17,58,", "17,58", "台號碰數", 20},  // N = 2 at 10
      {SpecialTail, box::SpecialTail, "123,456,", "123,456", "台三碰數", 20},
  };
  for (const Case& c : cases) {
    SetUp();
    in.tab = c.tab;
    in.customerAmounts[static_cast<size_t>(c.box)] = QStringLiteral("10");
    in.text = QString::fromUtf8(c.text);
    const auto out = post();
    ASSERT_FALSE(out.message) << c.text << ": " << out.message->message.toStdString();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u) << c.text;
    EXPECT_EQ(r[0].text, QString::fromUtf8(c.stored));
    // The column name is inserted with arg() because a ? placeholder can stand for a value but not
    // for an identifier. It comes from the table above; the serial is bound as usual.
    auto units = db::scalar(
        **t, QStringLiteral("SELECT \"%1\" FROM \"下注資料\" WHERE \"編號\" = ?").arg(QString::fromUtf8(c.unitsColumn)),
        {r[0].serial});
    ASSERT_TRUE(units);
    EXPECT_DOUBLE_EQ(units->toDouble(), c.units) << c.text;
  }
}

// A page box that holds no whole number from 1 to 10000 stops the bet before anything is
// stored, on either side.
TEST_P(PlaceBetDb, PageBoxesMustHoldAWholePage) {
  struct Case {
    const char* customerPage;
    const char* upperPage;
    const char* message;  // nullptr: posted on these pages
    int stored;
  };
  const Case cases[] = {
      {"abc", "7", "客戶頁碼需為1至10000的整數", 0},
      {"-3", "7", "客戶頁碼需為1至10000的整數", 0},
      {"0", "7", "客戶頁碼需為1至10000的整數", 0},
      {"2.5", "7", "客戶頁碼需為1至10000的整數", 0},
      {"70000", "7", "客戶頁碼需為1至10000的整數", 0},
      {"3", "10001", "上組頁碼需為1至10000的整數", 0},
      {"3", "", "上組頁碼需為1至10000的整數", 0},
      {"10000", "1", nullptr, 10000},
      {" 12 ", "1", nullptr, 12},
  };
  for (const Case& c : cases) {
    SetUp();
    in.text = QStringLiteral("07");
    in.customerPage = QString::fromUtf8(c.customerPage);
    in.upperPage = QString::fromUtf8(c.upperPage);
    const auto out = post();
    const auto r = rows();
    if (c.message) {
      ASSERT_TRUE(out.message) << c.customerPage << "/" << c.upperPage;
      EXPECT_EQ(out.message->message, QString::fromUtf8(c.message)) << c.customerPage << "/" << c.upperPage;
      EXPECT_TRUE(r.empty()) << c.customerPage << "/" << c.upperPage;
    } else {
      ASSERT_FALSE(out.message) << c.customerPage << ": " << out.message->message.toStdString();
      ASSERT_EQ(r.size(), 2u);
      EXPECT_EQ(r[0].page, c.stored);
    }
  }
}

// Nothing sets the external switches on the embedded profile: there a customer login
// follows 開通 and 停止, on the server 外部開通 and 外部停止.
TEST_P(PlaceBetDb, CustomerLoginFollowsTheSwitchesOfItsProfile) {
  const bool embedded = GetParam() == db::Profile::Embedded;
  struct Case {
    const char* what;
    bool open, stopped, externalOpen, externalStopped;
    const char* embeddedMessage;  // nullptr: posted
    const char* serverMessage;
  };
  const Case cases[] = {
      {"open for staff only", true, false, false, false, nullptr, "尚未開通下注!"},
      {"open for customers only", false, false, true, false, "尚未開通下注!", nullptr},
      {"stopped for staff only", true, true, true, false, "停止下注,請稍候!", nullptr},
      {"stopped for customers only", true, false, true, true, nullptr, "停止下注,請稍候!"},
  };
  for (const Case& c : cases) {
    SetUp();
    postAsCustomer();
    // 10:00 on the draw's day is well before the 18:30 stop, which leaves the switches alone to
    // decide.
    in.serverClock = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
    ASSERT_TRUE(db::execute(**t,
                            QStringLiteral("UPDATE \"開獎號碼\" SET \"開通\" = ?, \"停止\" = ?, \"外部開通\" = ?, "
                                           "\"外部停止\" = ?"),
                            {c.open, c.stopped, c.externalOpen, c.externalStopped}));
    const char* expected = embedded ? c.embeddedMessage : c.serverMessage;
    // The check on its own and the full post must agree, with the same message. It runs before
    // post(), so it sees the draw as the case set it up.
    const Status open = checkBettingOpen(**t, login, in.game, in.period, in.serverClock);
    const auto out = post();
    if (expected) {
      ASSERT_FALSE(open) << c.what;
      EXPECT_EQ(open.error().message, QString::fromUtf8(expected)) << c.what;
      ASSERT_TRUE(out.message) << c.what;
      EXPECT_EQ(out.message->message, QString::fromUtf8(expected)) << c.what;
      EXPECT_TRUE(rows().empty()) << c.what;
    } else {
      EXPECT_TRUE(open) << c.what;
      ASSERT_FALSE(out.message) << c.what << ": " << out.message->message.toStdString();
      EXPECT_EQ(rows().size(), 1u) << c.what;
    }
  }
}

// Once winning numbers of a draw are entered a customer login posts nothing on it, on both
// profiles; staff still post. A draw made on the draw screen holds "00" for every number not
// entered yet, and stays open to customers.
TEST_P(PlaceBetDb, CustomerLoginCannotPostOnADrawWithItsNumbers) {
  struct Case {
    const char* what;
    const char* numbers[5];
    bool customerPosts;
  };
  const Case cases[] = {
      {"no number entered", {"00", "00", "00", "00", "00"}, true},
      {"every number entered", {"03", "07", "12", "21", "30"}, false},
      {"three numbers entered", {"00", "00", "05", "17", "38"}, false},
  };
  for (const Case& c : cases) {
    for (bool customer : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (customer ? ", customer" : ", staff"));
      // The customer pass sets the user level and login names, which SetUp leaves alone; without
      // this reset the staff pass would still run as a customer.
      login = LoginState{};
      SetUp();
      in.text = QStringLiteral("07");
      if (customer) postAsCustomer();
      in.serverClock = QDateTime(QDate(2024, 1, 5), QTime(10, 0));
      ASSERT_TRUE(db::execute(**t,
                              QStringLiteral("UPDATE \"開獎號碼\" SET \"號碼一\" = ?, \"號碼二\" = ?, \"號碼三\" = ?, "
                                             "\"號碼四\" = ?, \"號碼五\" = ?"),
                              {c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3], c.numbers[4]}));
      const auto out = post();
      if (!customer || c.customerPosts) {
        EXPECT_FALSE(out.message) << out.message->message.toStdString();
        EXPECT_EQ(rows().size(), customer ? 1u : 2u);
      } else {
        ASSERT_TRUE(out.message);
        EXPECT_EQ(out.message->message, QStringLiteral("已開獎,不可再下注或修改!"));
        EXPECT_TRUE(rows().empty());
      }
    }
  }
}

// Two stations with one station character post at once, each on its own connection: every
// bet gets a serial of its own and both of its rows.
TEST_P(PlaceBetDb, TwoConnectionsPostingAtOnceShareNoSerial) {
  const int perConnection = 500;
  // Threads only count failures, and the assertions wait until both have joined. An ASSERT inside
  // the lambda would leave just the lambda, not the test.
  std::atomic<int> failures{0};
  auto station = [&]() {
    auto opened = test::openAnotherConnection(*t);
    if (!opened) {
      ++failures;
      return;
    }
    db::Database& d = **opened;
    // Each thread has its own connection, engine, serial state and input copy. login and ask are
    // shared, which works because neither changes while the threads run and the default ask holds
    // no state.
    engine::EngineState e;
    BetSerialState st;
    PlaceBetContext c{d, login, e, st, ask};
    PlaceBetInput mine = in;
    mine.text = QStringLiteral("07");
    for (int i = 0; i < perConnection; ++i)
      if (const auto out = PlaceBet(c, mine); out.message || out.written.size() != 2) ++failures;
  };
  std::thread a(station);
  std::thread b(station);
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  std::map<QString, QString> sides;  // serial -> its side letters
  const auto r = rows();
  // The first 12 characters (6 for the date, 1 for the station, 5 for the count) identify the bet;
  // what follows is the side letter.
  for (const Row& row : r) sides[row.serial.left(12)] += row.serial.mid(12);
  // Two stations with 500 bets each make 1000 serials and 2000 rows. Two bets sharing a serial
  // would lower the serial count and give a letter string longer than "DU"; the D comes first
  // because rows() follows insertion order.
  EXPECT_EQ(r.size(), 4u * perConnection);
  EXPECT_EQ(sides.size(), 2u * perConnection);
  for (const auto& [serial, letters] : sides) EXPECT_EQ(letters, QStringLiteral("DU")) << serial.toStdString();
}

// Runs each TEST_P once for every profile that testProfiles() returns, with the profile in the
// test name. ScaleByTakes is a plain TEST without a database and runs once.
INSTANTIATE_TEST_SUITE_P(Profiles, PlaceBetDb, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::betting
