/*
 * Checks that renaming a customer carries the new name into bets, vouchers, ledger, party records
 * and rule lists, and that purging removes that customer's bets, vouchers and ledger rows but
 * keeps the party record. SetUp seeds two linked customers, K1 and K2, so each test can see both
 * what must change and what must stay. The dialogs are replaced by callbacks that return prepared
 * answers, so a case is driven entirely by what the user would have typed. Refusals and failures
 * are proved by comparing table contents before and after the call.
 */
#include "masterdata/RenamePurge.h"

#include "masterdata/Customers.h"
#include "masterdata/MasterdataFixture.h"

namespace tovak::masterdata {
namespace {

class RenamePurgeTest : public test::MasterdataTest {
 protected:
  // K2 names 王 as its agent and as the upline of its bet, so a rename of K1 must also reach rows
  // that belong to another customer.
  void SetUp() override {
    test::MasterdataTest::SetUp();
    // A skip inside the base SetUp only returns from that function, so without this check the
    // seeding below would still run on a skipped profile.
    if (IsSkipped()) return;
    serial = party(QStringLiteral("K1"), QStringLiteral("王"), QStringLiteral("代理"));
    party(QStringLiteral("K2"), QStringLiteral("李"), QStringLiteral("客戶"), QString(), QStringLiteral("王"));
    bet(QStringLiteral("K1"), QStringLiteral("王"), QStringLiteral("別人"));
    bet(QStringLiteral("K2"), QStringLiteral("李"), QStringLiteral("王"));
    voucher(QStringLiteral("K1"), QStringLiteral("王"));
    voucher(QStringLiteral("K2"), QStringLiteral("李"));
    // The ledger row holds a name that differs from the party's. Only an update keyed on the code
    // K1 can find it; one that searched for 王 would miss it.
    ledger(QStringLiteral("K1"), QStringLiteral("舊名"));
    ledger(QStringLiteral("K2"), QStringLiteral("李"));
  }
  const QVariant& key() const { return serial; }
  // Ignores the prompt and gives the same answer however often it is asked. std::nullopt stands
  // for a cancelled dialog, which differs from a text that was confirmed empty.
  static AskText answer(std::optional<QString> a) {
    return [a](const QString&, const QString&, bool) { return a; };
  }
  // Every text the rename or purge may touch, to compare before and after.
  QStringList snapshot() {
    QStringList s;
    s << column(QStringLiteral("SELECT \"客戶姓名\" || '/' || \"上組姓名\" FROM \"下注資料\" ORDER BY \"序號\""));
    s << column(QStringLiteral("SELECT \"客戶名稱\" FROM \"收付記錄\" ORDER BY \"序號\""));
    s << column(QStringLiteral("SELECT \"原客戶\" FROM \"收付累計\" ORDER BY \"序號\""));
    // COALESCE is needed because in SQL a NULL agent would turn the whole concatenation into NULL
    // and hide the name as well.
    s << column(
        QStringLiteral("SELECT \"姓名\" || '/' || COALESCE(\"歸屬代理\", '') FROM \"客戶資料\" ORDER BY \"序號\""));
    for (const char* table : {"車漲", "降倍", "碰漲", "特別號漲"}) {
      s << rules(QString::fromUtf8(table)) << rules(QString::fromUtf8(table), "有效");
    }
    return s;
  }
  QVariant serial;
};

TEST_P(RenamePurgeTest, RenameMovesTheNameEverywhere) {
  // Rule rows: named in 無效, in 有效, in neither; 特別號漲 named and not.
  rule(QStringLiteral("車漲"), QStringLiteral(";K2,李;K1,王"));
  // The second argument fills 無效 and the third 有效, the column that rules() reads only when it is
  // named.
  rule(QStringLiteral("車漲"), QString(), QStringLiteral(";K1,王"));
  rule(QStringLiteral("降倍"), QStringLiteral(";K2,李"));
  rule(QStringLiteral("碰漲"), QString());
  rule(QStringLiteral("特別號漲"), QStringLiteral(";K1,王"));
  rule(QStringLiteral("特別號漲"), QStringLiteral(";K2,李"));

  // The rename is addressed by the serial of the party row; the old name is not passed in.
  auto done = RenameCustomer(db(), key(), answer(QStringLiteral("張")));
  ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
  EXPECT_EQ(**done, QStringLiteral("張"));

  // K1's bet changes in the customer column and K2's in the upline column, while 別人 and 李 stay as
  // they were.
  EXPECT_EQ(column(QStringLiteral("SELECT \"客戶姓名\" || '/' || \"上組姓名\" FROM \"下注資料\" ORDER BY \"序號\"")),
            (QStringList{"張/別人", "李/張"}));
  EXPECT_EQ(column(QStringLiteral("SELECT \"客戶名稱\" FROM \"收付記錄\" ORDER BY \"序號\"")),
            (QStringList{"張", "李"}));
  // 收付累計 follows the code, whatever name it held.
  EXPECT_EQ(column(QStringLiteral("SELECT \"原客戶\" FROM \"收付累計\" ORDER BY \"序號\"")), (QStringList{"張", "李"}));
  EXPECT_EQ(column(QStringLiteral(
                "SELECT \"姓名\" || '/' || COALESCE(\"歸屬代理\", '') FROM \"客戶資料\" ORDER BY \"序號\"")),
            (QStringList{"張/", "李/張"}));
  // A listed K1 is renamed in place, in whichever list held it, so the second row keeps its empty
  // 無效 and is not given a second entry.
  EXPECT_EQ(rules(QStringLiteral("車漲")), (QStringList{";K2,李;K1,張", ""}));
  EXPECT_EQ(rules(QStringLiteral("車漲"), "有效"), (QStringList{"", ";K1,張"}));
  // Neither list of this 降倍 rule named K1, so the rename appends it to 無效: ";K2,李" becomes
  // ";K2,李;K1,張". The blank 碰漲 rule gains its first entry the same way.
  EXPECT_EQ(rules(QStringLiteral("降倍")), (QStringList{";K2,李;K1,張"}));
  EXPECT_EQ(rules(QStringLiteral("碰漲")), (QStringList{";K1,張"}));
  // 特別號漲 gets no such addition: the rule naming only K2 stays as it was.
  EXPECT_EQ(rules(QStringLiteral("特別號漲")), (QStringList{";K1,張", ";K2,李"}));
}

TEST_P(RenamePurgeTest, RenameRefusalsChangeNothing) {
  // A rule naming nobody is the most sensitive probe here, since a rename that got as far as the
  // rule pass would add K1 to it.
  rule(QStringLiteral("車漲"), QString());
  const QStringList before = snapshot();
  struct Case {
    const char* what;
    std::optional<QString> answer;
    QString message;  // empty: ends quietly
  };
  // Cancelling or giving no name is a success without a value, while a name in use is an error,
  // even when it is the customer's own. Comma and semicolon are refused because they delimit the
  // ";code,name" entries in the rule lists.
  const Case cases[] = {
      {"cancelled", std::nullopt, ""},
      {"empty", QString(), ""},
      {"own name", QStringLiteral("王"), NameTaken},
      {"another's name", QStringLiteral("李"), NameTaken},
      {"separator", QStringLiteral("張,三"), QStringLiteral("姓名不可以有「,」或「;」")},
  };
  for (const auto& c : cases) {
    auto done = RenameCustomer(db(), key(), answer(c.answer));
    if (c.message.isEmpty()) {
      ASSERT_TRUE(done.ok()) << c.what;
      EXPECT_FALSE(done->has_value()) << c.what;
    } else {
      ASSERT_FALSE(done.ok()) << c.what;
      EXPECT_EQ(done.error().message, c.message) << c.what;
      EXPECT_EQ(done.error().caption, QStringLiteral("訊息")) << c.what;
    }
    // The cases share one database, so a change leaked by one of them would also show up in those
    // after it.
    EXPECT_EQ(snapshot(), before) << c.what;
  }
}

TEST_P(RenamePurgeTest, RenameFailingHalfWayLeavesEveryTableAsBefore) {
  rule(QStringLiteral("車漲"), QString());
  // The last step, the 特別號漲 pass, cannot read its table.
  run(QStringLiteral("ALTER TABLE \"特別號漲\" RENAME TO \"特別號漲舊\""));
  const QStringList tables{"車漲", "降倍", "碰漲"};
  // snapshot() cannot serve here because it also reads 特別號漲, which no longer exists under that
  // name.
  QStringList before =
      column(QStringLiteral("SELECT \"客戶姓名\" || '/' || \"上組姓名\" FROM \"下注資料\" ORDER BY \"序號\""));
  before << column(QStringLiteral("SELECT \"原客戶\" FROM \"收付累計\" ORDER BY \"序號\""));
  before << column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\" ORDER BY \"序號\""));
  before << rules(QStringLiteral("車漲"));
  auto done = RenameCustomer(db(), key(), answer(QStringLiteral("張")));
  // By the time the last pass fails the earlier tables have been written, so equal texts below
  // mean that the whole rename was rolled back.
  EXPECT_FALSE(done.ok());
  QStringList after =
      column(QStringLiteral("SELECT \"客戶姓名\" || '/' || \"上組姓名\" FROM \"下注資料\" ORDER BY \"序號\""));
  after << column(QStringLiteral("SELECT \"原客戶\" FROM \"收付累計\" ORDER BY \"序號\""));
  after << column(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\" ORDER BY \"序號\""));
  after << rules(QStringLiteral("車漲"));
  EXPECT_EQ(after, before);
  // The vouchers are not part of the before and after lists; this count covers them, with K1's
  // single voucher still under 王.
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"收付記錄\" WHERE \"客戶名稱\" = '王'")).toInt(), 1);
}

TEST_P(RenamePurgeTest, PurgeNeedsYesAndTheAccessCode) {
  const auto count = [this](const char* table) {
    return one(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(table))).toInt();
  };
  // The expectations sit inside the callback, so the question text and caption are checked in each
  // case that gets as far as asking.
  const Ask yes = [](const QString& text, const QString& caption) {
    EXPECT_EQ(text, QStringLiteral("編號: K1  姓名: 王\n") + PurgeQuestion);
    EXPECT_EQ(caption, DeleteCaption);
    return true;
  };
  const Ask no = [](const QString&, const QString&) { return false; };
  struct Case {
    const char* what;
    Ask ask;
    QString setting;
    std::optional<QString> typed;
    QString message;
  };
  // Answering no or cancelling the code dialog ends as a success holding false. A wrong or
  // unconfigured code is an error with its own message.
  const Case cases[] = {
      {"answered no", no, "123", QStringLiteral("123"), ""},
      {"cancelled code", yes, "123", std::nullopt, ""},
      {"wrong code", yes, "123", QStringLiteral("124"), PurgeWrongCode},
      {"no code configured", yes, "", QString(), "清除資料的密碼尚未設定,無法清除"},
  };
  for (const auto& c : cases) {
    auto done = PurgeCustomerRecords(db(), key(), c.setting, c.ask, answer(c.typed));
    if (c.message.isEmpty()) {
      ASSERT_TRUE(done.ok()) << c.what;
      EXPECT_FALSE(*done) << c.what;
    } else {
      ASSERT_FALSE(done.ok()) << c.what;
      EXPECT_EQ(done.error().message, c.message) << c.what;
    }
    // Two rows in each of three tables make 6, and the sum must hold after each case because they
    // run on the same data.
    EXPECT_EQ(count("下注資料") + count("收付記錄") + count("收付累計"), 6) << c.what;
  }
  // The accepted purge uses its own callback to record the third argument, which asks for the
  // typed code to be masked.
  bool masked = false;
  auto done = PurgeCustomerRecords(db(), key(), QStringLiteral("123"), yes,
                                   [&](const QString& prompt, const QString& title, bool m) {
                                     EXPECT_EQ(prompt, PurgeCodePrompt);
                                     EXPECT_EQ(title, PurgeCodeTitle);
                                     masked = m;
                                     return std::optional<QString>(QStringLiteral("123"));
                                   });
  ASSERT_TRUE(done.ok());
  EXPECT_TRUE(*done);
  EXPECT_TRUE(masked);
  EXPECT_EQ(column(QStringLiteral("SELECT \"客戶編號\" FROM \"下注資料\"")), QStringList{"K2"});
  EXPECT_EQ(column(QStringLiteral("SELECT \"客戶代號\" FROM \"收付記錄\"")), QStringList{"K2"});
  EXPECT_EQ(column(QStringLiteral("SELECT \"原編號\" FROM \"收付累計\"")), QStringList{"K2"});
  // The purge clears the customer's records, not the customer: both party rows remain.
  EXPECT_EQ(count("客戶資料"), 2);
}

// Each TEST_P above runs once for every database profile that testProfiles() returns.
INSTANTIATE_TEST_SUITE_P(Profiles, RenamePurgeTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::masterdata
