// Combination bets through the place-bet command on both profiles: both rows as stored,
// column by column, with the day's rules read from the database.
#include <gtest/gtest.h>

#include <algorithm>

#include <QRegularExpression>
#include <QSqlRecord>

#include "betting/BetTextGrammar.h"
#include "betting/PlaceBet.h"
#include "db/Query.h"
#include "support/TestDb.h"
#include "BettingFixture.h"

namespace tovak::betting {
namespace {

// Each test adjusts the prepared input, adds the rules it needs, calls post() and reads the table
// back through rows(). The customer's row comes first and the upper's second. Both parties have
// different prices, so a stake worked out with the wrong side's price shows up in the sums.
class CombinationPosting : public test::ProfileTest {
 public:
  // Some tests call this again inside a loop to start a case afresh. That replaces the database
  // and the whole input, but leaves engine, serials, asked and ask as they were.
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    login.StationCode = QStringLiteral("A");
    // Every take 100; the customer's and the upper's own prices.
    addParty("C001", "王", "客戶", "G", {0.8, 0.75, 0.7, 0.8, 0.9, 0.9});
    // In the order of addParty: 二星 0.9, 三星 0.85, 四星 0.8, 全車 0.7, 特號 0.95, 天二 1.0.
    addParty("U01", "上", "上組", "G2", {0.9, 0.85, 0.8, 0.7, 0.95, 1.0});
    // Both games get an open draw under the same period, so a test can switch in.game without
    // touching the period.
    for (const char* game : {"今彩539", "大樂透"})
      run("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\", \"外部開通\", \"外部停止\") "
          "VALUES (?, '113001', '113/01/05', ?, ?, ?, ?)",
          {QString::fromUtf8(game), true, false, true, false});
    in = test::twoPartyInput();
    in.tab = Stars;
  }
  void run(const char* sql, const QVariantList& values = {}) {
    auto s = db::execute(**t, QString::fromUtf8(sql), values);
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString() << " in " << sql;
  }
  // Prices of 二星, 三星, 四星, 全車, 特號 and 天二, the same in 539 (A) and 大樂透 (B).
  void addParty(const char* code, const char* name, const char* type, const char* group,
                const std::array<double, 6>& p) {
    // The six prices fill eight columns: 二星 and 天二 go to both A and B, 三星, 四星 and 全車 to A only,
    // and 特號 to B only. A test that needs another game and price pair has to add its column here.
    run("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"群組\", \"二星\", \"三星\", \"四星\", \"全車\", "
        "\"特號\", \"天二\", \"天三\", \"台號\", \"特尾\", \"樂翻天\", \"二星A\", \"三星A\", \"四星A\", \"全車A\", "
        "\"天二A\", \"二星B\", \"特號B\", \"天二B\") VALUES (?, ?, ?, ?, 100, 100, 100, 100, 100, 100, 100, 100, 100, "
        "100, ?, ?, ?, ?, ?, ?, ?, ?)",
        {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(group), p[0],
         p[1], p[2], p[3], p[5], p[0], p[4], p[5]});
  }
  // The rule is filed under the game held in in.game at the time of the call, so a test that
  // changes the game must do so first. The rise for four stars is fixed at 0.
  void comboRise(const char* numbers, const char* customers, const char* r2, const char* r3) {
    run("INSERT INTO \"碰漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價2\", \"漲價3\", \"漲價4\") "
        "VALUES ('113/01/05', ?, ?, ?, ?, ?, '0')",
        {gameName(in.game), QString::fromUtf8(numbers), QString::fromUtf8(customers), QString::fromUtf8(r2),
         QString::fromUtf8(r3)});
  }
  // The context is rebuilt for each call around the same members, so a second post in one test
  // continues with the serial state of the first.
  PlaceBetOutcome post() {
    PlaceBetContext ctx{**t, login, engine, serials, ask};
    return PlaceBet(ctx, in);
  }
  // Ordered by 序號, which the tests rely on when they take r[0] as the "D" row and r[1] as the "U"
  // row. A failed query gives an empty vector, so check the size before indexing.
  std::vector<QSqlRecord> rows() {
    std::vector<QSqlRecord> out;
    auto q = db::exec(**t, QStringLiteral("SELECT * FROM \"下注資料\" ORDER BY \"序號\""));
    while (q && q->next()) out.push_back(q->record());
    return out;
  }
  // Amounts are text, as typed into a box, and stay in the input for later posts until
  // overwritten; "" empties a box.
  void amount(int box, const char* text) { in.customerAmounts[static_cast<size_t>(box)] = QString::fromUtf8(text); }

  std::unique_ptr<test::TestDb> t;
  LoginState login;
  engine::EngineState engine;
  BetSerialState serials;
  PlaceBetInput in;
  QStringList asked;
  // Answers yes to every question and records it as "caption|text". A test can assign another
  // function here before it posts.
  BetAsk ask = [this](const QString& text, const QString& caption, QuestionKind) {
    asked << caption + QLatin1Char('|') + text;
    return true;
  };
};

// NULL reads as 0 here and as an empty string in str() below. Where NULL itself matters, test the
// QVariant with isNull().
double num(const QSqlRecord& r, const char* column) { return r.value(QString::fromUtf8(column)).toDouble(); }
QString str(const QSqlRecord& r, const char* column) { return r.value(QString::fromUtf8(column)).toString(); }

// Three numbers make three pairs and one triple: 3 x 10 = 30 units of 二星 and 1 x 5 = 5 units of
// 三星.
TEST_P(CombinationPosting, ChainedBetStoresBothRows) {
  in.text = QStringLiteral("01,02,03");
  amount(box::TwoStar, "10");
  amount(box::ThreeStar, "5");
  in.confirmRows = true;
  const auto out = post();
  ASSERT_FALSE(out.message) << out.message->message.toStdString();
  const QString question = QStringLiteral("確認|--連碰輸入--\r\n01,02,03\r\n二星=10三星=5\r\n");
  // One question for each side, with the same wording, as both sides bet the same text and
  // amounts.
  EXPECT_EQ(asked, QStringList({question, question}));
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  struct Side {
    const char *serial, *code, *name, *other, *group, *type;
    int page, otherPage;
    double stake;
  };
  // The serial is the date 240105, station A, a five-digit number and D for the customer or U for
  // the upper. The two rows share the number and mirror each other's names and pages.
  const Side sides[] = {{"240105A00001D", "C001", "王", "上", "G", "客戶", 3, 7, 27.75},   // 30 x 0.8 + 5 x 0.75
                        {"240105A00001U", "U01", "上", "王", "G2", "上組", 7, 3, 31.25}};  // 30 x 0.9 + 5 x 0.85
  for (size_t i = 0; i < 2; ++i) {
    const QSqlRecord& row = r[i];
    const Side& s = sides[i];
    EXPECT_EQ(str(row, "編號"), QString::fromUtf8(s.serial));
    EXPECT_EQ(str(row, "時間"), QStringLiteral("113/01/05"));
    EXPECT_EQ(str(row, "期別"), QStringLiteral("113001"));
    EXPECT_EQ(str(row, "連碰柱碰"), QStringLiteral("連碰"));
    EXPECT_DOUBLE_EQ(num(row, "二星"), 10);
    EXPECT_DOUBLE_EQ(num(row, "三星"), 5);
    for (const char* zero : {"四星", "全車", "特別號", "天二", "天三", "台號", "台三", "反轉", "中獎金額", "四星碰數",
                             "全車碰數", "特別號碰數", "天二碰數", "天三碰數", "台號碰數", "台三碰數", "反轉碰數"})
      EXPECT_DOUBLE_EQ(num(row, zero), 0) << zero;
    EXPECT_EQ(str(row, "資料"), QStringLiteral("01,02,03"));
    // Compared with a tolerance because prices such as 0.8 have no exact binary form.
    EXPECT_NEAR(num(row, "下注金額"), s.stake, 1e-9);
    EXPECT_FALSE(row.value(QStringLiteral("收付款與否")).toBool());
    EXPECT_EQ(str(row, "客戶編號"), QString::fromUtf8(s.code));
    EXPECT_EQ(str(row, "客戶姓名"), QString::fromUtf8(s.name));
    // The column holds the name of the other party on both rows, so the upper's own row carries
    // the customer's name here.
    EXPECT_EQ(str(row, "上組姓名"), QString::fromUtf8(s.other));
    EXPECT_EQ(row.value(QStringLiteral("頁碼")).toInt(), s.page);
    EXPECT_EQ(row.value(QStringLiteral("後頁碼")).toInt(), s.otherPage);
    EXPECT_FALSE(row.value(QStringLiteral("互碰")).toBool());
    EXPECT_EQ(str(row, "群組"), QString::fromUtf8(s.group));
    EXPECT_DOUBLE_EQ(num(row, "二星碰數"), 30);
    EXPECT_DOUBLE_EQ(num(row, "三星碰數"), 5);
    EXPECT_EQ(str(row, "碰漲備註"), QString());
    EXPECT_EQ(str(row, "下注時間"), QStringLiteral("10:00:00"));
    EXPECT_EQ(str(row, "種類"), QStringLiteral("今彩539"));
    EXPECT_EQ(str(row, "上下組"), QString::fromUtf8(s.type));
    EXPECT_EQ(str(row, "車漲"), QString());
  }
}

// The rule names only the customer: the "D" row rises, the "U" row does not.
TEST_P(CombinationPosting, RiseOfARuleNamingTheCustomerOnly) {
  comboRise("01,02,03", ";C001,王", "5", "0");
  in.text = QStringLiteral("01,02,03");
  amount(box::TwoStar, "10");
  ASSERT_FALSE(post().message);
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  // The rise of 5 on 30 units gives the 150 in the first field; the stake below is the plain 30 x
  // 0.8 = 24 plus that 150.
  EXPECT_EQ(str(r[0], "碰漲備註"), QStringLiteral("150,0,0,30,0,0"));
  EXPECT_NEAR(num(r[0], "下注金額"), 24 + 150, 1e-9);
  EXPECT_EQ(str(r[1], "碰漲備註"), QString());
  EXPECT_NEAR(num(r[1], "下注金額"), 27, 1e-9);
}

// A rate reduction covers the customer only: the "D" row carries the mark, the "U" row
// stores none, as a row written without it.
TEST_P(CombinationPosting, ReductionMarkOnTheCustomerRowOnly) {
  // The rule lists 02, one of the two numbers bet, and 有效 names C001 only. Just the two-star
  // fields carry values other than zero.
  run("INSERT INTO \"降倍\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"二星\", \"三星\", \"四星\", \"二碰\", "
      "\"三碰\", \"四碰\", \"二柱\", \"三柱\", \"四柱\") "
      "VALUES ('113/01/05', '今彩539', '02,05,其餘', ';C001,王', 50, 0, 0, 48, 0, 0, ?, ?, ?)",
      {false, false, false});
  in.text = QStringLiteral("01,02");
  amount(box::TwoStar, "10");
  const auto out = post();
  ASSERT_FALSE(out.message) << out.message->message.toStdString();
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(str(r[0], "編號"), QStringLiteral("240105A00001D"));
  EXPECT_EQ(str(r[0], "車漲"), QStringLiteral("降 倍"));
  EXPECT_EQ(str(r[1], "編號"), QStringLiteral("240105A00001U"));
  // Checked with isNull() because str() would turn both NULL and an empty text into "".
  EXPECT_TRUE(r[1].value(QStringLiteral("車漲")).isNull());
  for (const QSqlRecord& row : r) {
    // One pair at 10: the tally is the same on both rows, with or without the mark.
    EXPECT_DOUBLE_EQ(num(row, "二星碰數"), 10);
    EXPECT_EQ(str(row, "下注時間"), QStringLiteral("10:00:00"));
  }
}

// Two rows naming different columns: each stores what it would alone; a column one row
// leaves out holds its default there (0 for 頁碼), or NULL where it has none.
TEST_P(CombinationPosting, RowsNamingDifferentColumnsStoreWhatEachWouldAlone) {
  struct Case {
    BetRowValues first, second;
  };
  const QString serial = QStringLiteral("編號"), page = QStringLiteral("頁碼"), car = QStringLiteral("車漲"),
                note = QStringLiteral("碰漲備註");
  // The second case swaps the columns between the rows and gives 頁碼 to the second row alone, so a
  // value that slips into the neighbouring row or column is noticed in either direction.
  const Case cases[] = {
      {{{serial, QStringLiteral("S1")}, {note, QStringLiteral("150,0,0,30,0,0")}},
       {{serial, QStringLiteral("S2")}, {car, QStringLiteral("降 倍")}}},
      {{{serial, QStringLiteral("S1")}, {car, QStringLiteral("降 倍")}},
       {{serial, QStringLiteral("S2")}, {page, 7}, {note, QStringLiteral("0,30,0,0,0,0")}}},
  };
  for (const Case& c : cases) {
    // Empties the table so that the two rows read back belong to this case.
    run("DELETE FROM \"下注資料\"");
    // Both rows go in with one call, although their column lists differ.
    auto s = storeBetRows(**t, {c.first, c.second});
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const BetRowValues& written = i == 0 ? c.first : c.second;
      for (const QString& column : {page, car, note}) {
        // Looks the column up by name in what was handed in; not finding it means the row left it
        // out and must show the default or NULL.
        const auto given =
            std::find_if(written.begin(), written.end(), [&](const auto& cv) { return cv.first == column; });
        const QVariant stored = r[i].value(column);
        if (given != written.end())
          EXPECT_EQ(stored.toString(), given->second.toString()) << i << column.toStdString();
        else if (column == page)
          EXPECT_TRUE(!stored.isNull() && stored.toInt() == 0) << i;
        else
          EXPECT_TRUE(stored.isNull()) << i << column.toStdString();
      }
    }
  }
}

TEST_P(CombinationPosting, RefusalOrNoStoresNeitherRow) {
  // One number cannot form a pair, so the two-star amount is refused with a message before
  // anything is stored.
  in.text = QStringLiteral("01");
  amount(box::TwoStar, "10");
  auto out = post();
  ASSERT_TRUE(out.message);
  EXPECT_EQ(out.message->message, QStringLiteral("選擇球數太少,二星無法組合"));
  EXPECT_TRUE(rows().empty());

  // Yes on the customer side, No on the upper side.
  in.text = QStringLiteral("01,02+03,04");
  in.confirmRows = true;
  ask = [this](const QString& text, const QString& caption, QuestionKind) {
    asked << caption + QLatin1Char('|') + text;
    // The question is recorded first, so the size is 1 at the customer's question (yes) and 2 at
    // the upper's (no).
    return asked.size() < 2;
  };
  out = post();
  // A No is not an error: no message comes back, and the written list is simply empty. The yes
  // already given for the customer stores nothing by itself.
  EXPECT_FALSE(out.message);
  EXPECT_TRUE(out.written.empty());
  EXPECT_TRUE(rows().empty());
  ASSERT_EQ(asked.size(), 2);
  // Each group is printed as a column, so 01,02+03,04 reads 01 03 on the first line and 02 04 on
  // the second. The amount of 10 is still the one set in the first half.
  EXPECT_EQ(asked[0], QStringLiteral("確認|--柱碰輸入--\r\n01   03   \r\n\r\n02   04   \r\n\r\n二星=10"));
}

TEST_P(CombinationPosting, ColumnAndChainedColumnBets) {
  in.text = QStringLiteral("01,02+03,04");
  amount(box::TwoStar, "1");
  ASSERT_FALSE(post().message);
  in.text = QStringLiteral("01,02,03-04");
  // Clears the amount of the first bet, which would otherwise be posted again with this one.
  amount(box::TwoStar, "");
  amount(box::ThreeStar, "10");
  ASSERT_FALSE(post().message);
  const auto r = rows();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(str(r[0], "連碰柱碰"), QStringLiteral("柱碰"));
  EXPECT_EQ(str(r[0], "資料"), QStringLiteral("01,02X03,04"));
  // One number from each group: 2 x 2 = 4 pairs at amount 1, hence 4 x 0.8 and 4 x 0.9 below.
  EXPECT_DOUBLE_EQ(num(r[0], "二星碰數"), 4);
  EXPECT_NEAR(num(r[0], "下注金額"), 3.2, 1e-9);
  EXPECT_NEAR(num(r[1], "下注金額"), 3.6, 1e-9);
  EXPECT_EQ(str(r[2], "連碰柱碰"), QStringLiteral("連柱碰"));
  EXPECT_EQ(str(r[2], "資料"), QStringLiteral("01,02,03X04"));
  // Two of 01,02,03 together with 04 give 3 triples, and 3 x 10 = 30 units.
  EXPECT_DOUBLE_EQ(num(r[2], "三星碰數"), 30);
  EXPECT_NEAR(num(r[2], "下注金額"), 22.5, 1e-9);  // 30 x 0.75
  EXPECT_NEAR(num(r[3], "下注金額"), 25.5, 1e-9);  // 30 x 0.85
  // The second post takes the next number, and its two rows share it as the first two did.
  EXPECT_EQ(str(r[3], "編號"), QStringLiteral("240105A00002U"));
}

// 大樂透: the 特別號 part is priced with the 特別號漲 rules; no 碰漲 rise on such a bet.
TEST_P(CombinationPosting, SpecialNumberPartOnDaLeTou) {
  in.game = GameKind::DaLeTou;
  in.tab = Special;
  run("INSERT INTO \"特別號漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價\") "
      "VALUES ('113/01/05', '大樂透', '05', ';C001,王', '0.1')");
  // Names both parties and exactly the numbers bet, so it would match if such rules applied here.
  // The stakes and notes below show no trace of it.
  comboRise("05,12", ";C001,王;U01,上", "5", "0");
  in.text = QStringLiteral("05,12");
  amount(box::SpecialNumber, "10");
  amount(box::TwoStar, "1");
  ASSERT_FALSE(post().message);
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(str(r[0], "連碰柱碰"), QStringLiteral("特號"));
  EXPECT_DOUBLE_EQ(num(r[0], "特別號"), 10);
  // Two numbers at 10 each; the single pair is tallied on its own in 二星碰數.
  EXPECT_DOUBLE_EQ(num(r[0], "特別號碰數"), 20);
  EXPECT_DOUBLE_EQ(num(r[0], "二星碰數"), 1);
  EXPECT_NEAR(num(r[0], "下注金額"), 10 + 9 + 0.8, 1e-9);  // 05 raised to 1.0, 12 at 0.9, one pair
  EXPECT_EQ(str(r[0], "碰漲備註"), QStringLiteral("05漲 0.1"));
  EXPECT_NEAR(num(r[1], "下注金額"), 19 + 0.9, 1e-9);  // 20 x 0.95 and one pair at 0.9
  EXPECT_EQ(str(r[1], "碰漲備註"), QString());
  EXPECT_EQ(str(r[1], "種類"), QStringLiteral("大樂透"));
}

// The special-number tab takes the words the editor writes on it.
TEST_P(CombinationPosting, SpecialNumberTabTakesWords) {
  struct Case {
    const char* text;
    double units;  // the tab's tally: items times the amount, a word one item
  };
  // 05 and 單 are two items, 2 x 10 = 20, and 全 alone is one, 10. The closing comma of the last
  // case adds no item.
  const Case cases[] = {{"05,單", 20}, {"全", 10}, {"05,單,", 20}};
  for (const Case& c : cases) {
    // A fresh database for each case keeps the row count at two and makes r[0] the customer's row
    // of this case.
    SetUp();
    in.game = GameKind::DaLeTou;
    in.tab = Special;
    in.text = QString::fromUtf8(c.text);
    amount(box::SpecialNumber, "10");
    const auto out = post();
    ASSERT_FALSE(out.message) << c.text << ": " << out.message->message.toStdString();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u) << c.text;
    EXPECT_EQ(str(r[0], "連碰柱碰"), QStringLiteral("特號")) << c.text;
    // The expected data is the typed text less one closing comma; the words stay as written.
    EXPECT_EQ(str(r[0], "資料"), QString::fromUtf8(c.text).remove(QRegularExpression(QStringLiteral(",$"))));
    EXPECT_DOUBLE_EQ(num(r[0], "特別號碰數"), c.units) << c.text;
  }
}

// Every tab of the combination writers posts a text the editor closed with ",".
TEST_P(CombinationPosting, TextEndingInACommaPostsWithoutIt) {
  struct Case {
    GameKind game;
    int tab;
    int box;
    const char* text;
    const char* stored;
  };
  // The full-car case shows that the comma goes before the suffix is added: "05,12,車" and not
  // "05,12,,車".
  const Case cases[] = {
      {GameKind::Jin539, Stars, box::TwoStar, "01,02,03,", "01,02,03"},
      {GameKind::DaLeTou, Sky, box::SkyTwo, "01,02,", "01,02"},
      {GameKind::Jin539, FullCar, box::FullCarTab, "05,12,", "05,12,車"},
  };
  for (const Case& c : cases) {
    // Also resets the amounts, so the box filled for the previous tab does not carry over to this
    // one.
    SetUp();
    in.game = c.game;
    in.tab = c.tab;
    in.text = QString::fromUtf8(c.text);
    amount(c.box, "1");
    const auto out = post();
    ASSERT_FALSE(out.message) << c.text << ": " << out.message->message.toStdString();
    const auto r = rows();
    ASSERT_EQ(r.size(), 2u) << c.text;
    EXPECT_EQ(str(r[0], "資料"), QString::fromUtf8(c.stored)) << c.text;
  }
}

// Each side by its own code in 有效 and its own page.
TEST_P(CombinationPosting, FullCarBothSidesUnderTheDaysRules) {
  run("INSERT INTO \"車漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"漲價\") "
      "VALUES ('113/01/05', '今彩539', '05', ';C001,王', '0.2')");
  // The page bounds are given in reverse, 5 to 1, and still cover 1 to 5: the customer's page 3
  // falls inside and the upper's page 7 outside, although 有效 names both.
  run("INSERT INTO \"車漲\" (\"生效日期\", \"種類\", \"號碼\", \"有效\", \"固定價\", \"開始頁\", \"結束頁\") "
      "VALUES ('113/01/05', '今彩539', '12', ';C001,王;U01,上', '1.2', '5', '1')");
  in.tab = FullCar;
  in.text = QStringLiteral("05,12");
  amount(box::FullCarTab, "1");
  in.confirmRows = true;
  ASSERT_FALSE(post().message);
  // value(0) gives an empty string when nothing was asked, so the test fails here without reading
  // past the end of the list.
  EXPECT_EQ(asked.value(0), QStringLiteral("確認|--全車輸入--\r\n05,12,車\r\n全車=1\r\n"));
  const auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  for (const QSqlRecord& row : r) {
    EXPECT_EQ(str(row, "連碰柱碰"), QStringLiteral("全車"));
    EXPECT_EQ(str(row, "資料"), QStringLiteral("05,12,車"));
    EXPECT_DOUBLE_EQ(num(row, "全車"), 1);
    // Each number pairs with the 38 others of 39, so two numbers at amount 1 make 2 x 38 = 76.
    EXPECT_DOUBLE_EQ(num(row, "全車碰數"), 76);
    EXPECT_DOUBLE_EQ(num(row, "二星碰數"), 0);
    EXPECT_FALSE(row.value(QStringLiteral("互碰")).toBool());
  }
  // 05 costs 0.8 + 0.2 = 1.0 and 12 the fixed 1.2, so 38 x 1.0 + 38 x 1.2 = 83.6.
  EXPECT_NEAR(num(r[0], "下注金額"), 83.6, 1e-9);
  EXPECT_EQ(str(r[0], "車漲"), QStringLiteral("05漲 0.2,12固 1.2"));
  EXPECT_NEAR(num(r[1], "下注金額"), 53.2, 1e-9);  // page 7 lies outside 1-5: 2 x 38 x 0.7
  EXPECT_EQ(str(r[1], "車漲"), QString());
}

// Runs every test above once for each profile that testProfiles() returns, with the profile in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Profiles, CombinationPosting, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::betting
