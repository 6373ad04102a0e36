/*
 * Runs the customer functions against a real database and reads the tables back with plain SQL, so
 * that the stored rows are checked and not just the returned status. Inserts are checked together
 * with the rule entries they add. Updates pass a pair of records, the one read and the one edited,
 * because the store works from the difference between them. The remaining tests cover the filter,
 * the list cells, deletion, the collection prices and two connections editing one party. Tests
 * branch on the profile where account and password columns matter.
 */
#include "masterdata/Customers.h"

#include "core/PasswordHash.h"
#include "masterdata/MasterdataFixture.h"
#include "support/SecondConnection.h"

namespace tovak::masterdata {
namespace {

using test::MasterdataTest;
// Passed to rule and rules as the rule to seed or read back. The texts must match the schema: 車漲
// and 降倍 are also columns of 客戶資料, and 碰漲 is also a table name.
const QString Rise = QStringLiteral("車漲");
const QString Reduce = QStringLiteral("降倍");
const QString Pair = QStringLiteral("碰漲");
const QString Special = QStringLiteral("特別號漲");

class CustomersTest : public MasterdataTest {};

// Starts from newCustomerRecord, so a test that sets just a code and a name still inserts with the
// defaults of a new party.
CustomerRecord named(const QString& code, const QString& name) {
  CustomerRecord r = newCustomerRecord();
  r.code = code;
  r.name = name;
  return r;
}

TEST_P(CustomersTest, NewCustomerOnDaLeTouGetsDefaultsAndRuleEntries) {
  // The seeded rows cover an empty list and one that already holds a party, since the new entry
  // must be appended in both: an empty text becomes ";K7,王" and ";1,甲" becomes ";1,甲;K7,王".
  rule(Rise, QString());
  rule(Rise, QStringLiteral(";1,甲"));
  rule(Reduce, QString());
  rule(Pair, QStringLiteral(";2,乙"));
  rule(Special, QString());
  auto serial = insertCustomer(db(), GameKind::DaLeTou, named(QStringLiteral("K7"), QStringLiteral("王")));
  ASSERT_TRUE(serial.ok()) << serial.error().message.toStdString();

  const QString prefixes[] = {"台539", "加539", "台649", "港649"};
  const QString tables[] = {"港號賠率表", "台號賠率表", "台三賠率表", "反轉賠率表"};
  for (const QString& p : prefixes)
    for (const QString& table : tables) {
      // The column name joins prefix and table, for example 台649_港號賠率表.
      const QVariant v = one(QStringLiteral("SELECT \"%1_%2\" FROM \"客戶資料\"").arg(p, table));
      // A party entered on 大樂透 gets rate table 1 for the 台649 columns; those of the other three
      // prefixes stay NULL, which is not the same as 0.
      if (p == QStringLiteral("台649"))
        EXPECT_EQ(v.toInt(), 1) << (p + table).toStdString();
      else
        EXPECT_TRUE(v.isNull()) << (p + table).toStdString();
    }
  // These are the columns without a game letter, separate from 二星B and the others that
  // priceColumns gives for 大樂透.
  for (const char* c : {"二星", "三星", "四星", "全車", "特號", "天二", "天三", "台號", "特尾", "樂翻天"})
    EXPECT_EQ(one(QStringLiteral("SELECT \"%1\" FROM \"客戶資料\"").arg(QString::fromUtf8(c))).toDouble(), 100.0) << c;
  EXPECT_TRUE(one(QStringLiteral("SELECT \"降倍\" FROM \"客戶資料\"")).toBool());
  EXPECT_TRUE(one(QStringLiteral("SELECT \"車漲\" FROM \"客戶資料\"")).toBool());
  EXPECT_EQ(one(QStringLiteral("SELECT \"類型\" FROM \"客戶資料\"")).toString(), QStringLiteral("客戶"));
  EXPECT_EQ(one(QStringLiteral("SELECT \"姓名\" FROM \"客戶資料\" WHERE \"編號\" = 'K7'")).toString(),
            QStringLiteral("王"));

  EXPECT_EQ(rules(Rise), (QStringList{";K7,王", ";1,甲;K7,王"}));
  EXPECT_EQ(rules(Reduce), (QStringList{";K7,王"}));
  EXPECT_EQ(rules(Pair), (QStringList{";2,乙;K7,王"}));
  // 特別號漲 has a row too, yet it stays empty: on this game the new party is not entered there.
  EXPECT_EQ(rules(Special), (QStringList{""}));
  // The entry goes into the rule's list alone; the 有效 text of both 車漲 rows is left as it was.
  EXPECT_EQ(rules(Rise, "有效"), (QStringList{"", ""}));
}

TEST_P(CustomersTest, BadInputStoresNothing) {
  party(QStringLiteral("A1"), QStringLiteral("甲"));
  // Gives the one existing party an account, so that the insert with the same account further down
  // has something to clash with.
  if (GetParam() == db::Profile::Server) run(QStringLiteral("UPDATE \"客戶資料\" SET \"帳號\" = 'jia'"));
  rule(Rise, QString());
  struct Case {
    const char* what;
    QString code, name;
    QString price;
    QString account;
    QString message;
  };
  const Case cases[] = {
      {"empty name", "B1", "", "", "", NameMissing},
      {"duplicate name", "B1", "甲", "", "", NameTaken},
      {"duplicate code", "A1", "乙", "", "", "編號 A1 已有客戶使用"},
      {"comma in name", "B1", "乙,丙", "", "", "姓名不可以有「,」或「;」"},
      {"semicolon in code", "B;1", "乙", "", "", "編號不可以有「,」或「;」"},
      {"price not a number", "B1", "乙", "1.2x", "", "「二星」須為數字,只可輸入數字、正負號及小數點"},
  };
  for (const auto& c : cases) {
    // A case with an empty price is meant to fail for its code or name, so the valid parts of a
    // record must stay valid when a case is added; otherwise another check could answer first and
    // change the message.
    CustomerRecord r = named(c.code, c.name);
    r.prices[0] = c.price;
    auto done = insertCustomer(db(), GameKind::Jin539, r);
    ASSERT_FALSE(done.ok()) << c.what;
    EXPECT_EQ(done.error().message, c.message) << c.what;
    EXPECT_EQ(done.error().caption, QStringLiteral("訊息")) << c.what;
  }
  if (GetParam() == db::Profile::Server) {
    CustomerRecord r = named(QStringLiteral("B1"), QStringLiteral("乙"));
    r.account = QStringLiteral("jia");
    EXPECT_FALSE(insertCustomer(db(), GameKind::Jin539, r).ok());
  }
  // Checked once after all the refusals: the party seeded at the start is still alone, and the
  // empty 車漲 row has gained no entry from any of them.
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 1);
  EXPECT_EQ(rules(Rise), QStringList{""});
}

TEST_P(CustomersTest, FailedInsertRegistersNothing) {
  rule(Rise, QStringLiteral(";1,甲"));
  rule(Reduce, QString());
  // Takes away a table that registering the party needs, so the insert fails in the database and
  // not in the input checks. The party row and the entries in the other rules must then be absent,
  // which holds only if they share one transaction.
  run(QStringLiteral("ALTER TABLE \"碰漲\" RENAME TO \"碰漲舊\""));
  auto done = insertCustomer(db(), GameKind::Jin539, named(QStringLiteral("K1"), QStringLiteral("王")));
  EXPECT_FALSE(done.ok());
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 0);
  EXPECT_EQ(rules(Rise), QStringList{";1,甲"});
  EXPECT_EQ(rules(Reduce), QStringList{""});
}

TEST_P(CustomersTest, UpdateStoresEditsAndCopiesGroups) {
  const QVariant serial = party(QStringLiteral("C1"), QStringLiteral("陳"));
  bet(QStringLiteral("C1"), QStringLiteral("陳"), QString());
  voucher(QStringLiteral("C1"), QStringLiteral("陳"));
  ledger(QStringLiteral("C1"), QStringLiteral("陳"));
  // A bet of another party, which must keep its group "old" when the groups of C1 are copied to
  // its bets.
  bet(QStringLiteral("X"), QStringLiteral("別人"), QString());
  run(QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('A'), ('B')"));
  run(QStringLiteral("INSERT INTO \"賠倍率表\" (\"編號\", \"種類\") VALUES (3, '六合彩')"));

  auto list = loadCustomers(db(), GameKind::LiuHeCai);
  ASSERT_TRUE(list.ok());
  // read stays as loaded and is the baseline for the store, while r takes the edits. Changing both
  // would leave no difference to write.
  CustomerRecord r = list->at(0), read = r;
  r.groups = QStringLiteral("A,B");
  // boxField turns the number 5 into the index of the 台號 price; the letter C in the column belongs
  // to 六合彩.
  r.prices[boxField(5)] = QStringLiteral("2500.5");  // 台號C
  r.rateChoices[0] = QStringLiteral("3");
  r.agent = QStringLiteral("代理甲");
  ASSERT_TRUE(StoreCustomerGroups(db(), GameKind::LiuHeCai, {read, r}).ok());
  // The baseline moves on to what was just stored. With the old one, the next call would compare
  // against values the database no longer holds.
  read = r;
  EXPECT_EQ(one(QStringLiteral("SELECT \"台號C\" FROM \"客戶資料\"")).toDouble(), 2500.5);
  EXPECT_EQ(one(QStringLiteral("SELECT \"港649_港號賠率表\" FROM \"客戶資料\"")).toInt(), 3);
  EXPECT_EQ(one(QStringLiteral("SELECT \"歸屬代理\" FROM \"客戶資料\"")).toString(), QStringLiteral("代理甲"));
  EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"下注資料\" ORDER BY \"序號\"")), (QStringList{"A,B", "old"}));
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"收付記錄\"")).toString(), QStringLiteral("A,B"));
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"收付累計\"")).toString(), QStringLiteral("A,B"));

  // An emptied list empties the party's row only.
  r.groups.clear();
  ASSERT_TRUE(StoreCustomerGroups(db(), GameKind::LiuHeCai, {read, r}).ok());
  read = r;
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\"")).toString(), QString());
  // The voucher keeps "A,B" although the party's own groups are now empty: clearing is not copied.
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"收付記錄\"")).toString(), QStringLiteral("A,B"));

  // A price that is no number stores nothing.
  r.prices[0] = QStringLiteral("abc");
  EXPECT_FALSE(StoreCustomerGroups(db(), GameKind::LiuHeCai, {read, r}).ok());
  // Still the value from before the call, so the refused text was not stored as some number.
  EXPECT_EQ(one(QStringLiteral("SELECT \"二星C\" FROM \"客戶資料\"")).toDouble(), 0.0);
  (void)serial;
}

TEST_P(CustomersTest, AccountsAndPasswordsInTheServerProfile) {
  if (GetParam() != db::Profile::Server) GTEST_SKIP() << "帳號 and 密碼 belong to the server profile";
  party(QStringLiteral("C1"), QStringLiteral("陳"));
  CustomerRecord r = loadCustomers(db(), GameKind::Jin539)->at(0);
  const CustomerRecord read = r;
  r.account = QStringLiteral("chen");
  r.typedPassword = QStringLiteral("secret");
  ASSERT_TRUE(StoreCustomerGroups(db(), GameKind::Jin539, {read, r}).ok());
  const QString stored = one(QStringLiteral("SELECT \"密碼\" FROM \"客戶資料\"")).toString();
  // The stored text is a hash, so it is compared through passwordMatches and must differ from what
  // was typed.
  EXPECT_TRUE(passwordMatches(stored, QStringLiteral("secret")));
  EXPECT_NE(stored, QStringLiteral("secret"));

  r = loadCustomers(db(), GameKind::Jin539)->at(0);
  // Loading never brings the password back as typed text. Without a typed value the next store
  // leaves the hash alone, which is why clearing just the account keeps the same stored password.
  EXPECT_FALSE(r.typedPassword.has_value());
  const CustomerRecord again = r;
  r.account.clear();
  ASSERT_TRUE(StoreCustomerGroups(db(), GameKind::Jin539, {again, r}).ok());
  EXPECT_EQ(one(QStringLiteral("SELECT \"密碼\" FROM \"客戶資料\"")).toString(), stored);
  // An emptied account is stored as NULL, not as an empty text.
  EXPECT_TRUE(one(QStringLiteral("SELECT \"帳號\" FROM \"客戶資料\"")).isNull());
}

// 更新 stores the other edited parties with the current one, all or nothing.
TEST_P(CustomersTest, UpdateStoresOtherEditedPartiesInOneBatch) {
  party(QStringLiteral("C1"), QStringLiteral("陳"));
  party(QStringLiteral("C2"), QStringLiteral("林"));
  auto list = loadCustomers(db(), GameKind::Jin539);
  ASSERT_TRUE(list.ok());
  CustomerRecord first = list->at(0), second = list->at(1);
  first.prices[0] = QStringLiteral("abc");
  second.prices[0] = QStringLiteral("3");
  const CustomerRecord firstRead = list->at(0), secondRead = list->at(1);
  // The first pair is the current party, the list after it holds the other edited ones. Here the
  // current party C2 is valid and C1 has the price "abc", so the refusal must also hold back the 3
  // typed for C2, leaving 0 and 0.
  const Status refused =
      StoreCustomerGroups(db(), GameKind::Jin539, {secondRead, second}, {{firstRead, first}}).status();
  ASSERT_FALSE(refused.ok());
  // The message begins with code and name, since the faulty party is not the current one.
  EXPECT_TRUE(refused.error().message.startsWith(QStringLiteral("C1 陳")));
  EXPECT_EQ(column(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\" ORDER BY \"序號\"")), (QStringList{"0", "0"}));
  first.prices[0] = QStringLiteral("1.5");
  ASSERT_TRUE(StoreCustomerGroups(db(), GameKind::Jin539, {secondRead, second}, {{firstRead, first}}).ok());
  EXPECT_EQ(column(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\" ORDER BY \"序號\"")), (QStringList{"1.5", "3"}));
}

// A cleared password leaves the party with none, so that its 帳號 cannot log in with an
// empty one; a hash of the empty text would let anyone in.
TEST_P(CustomersTest, AClearedPasswordStoresNone) {
  if (GetParam() != db::Profile::Server) GTEST_SKIP() << "帳號 and 密碼 belong to the server profile";
  party(QStringLiteral("C1"), QStringLiteral("陳"));
  CustomerRecord r = loadCustomers(db(), GameKind::Jin539)->at(0);
  const CustomerRecord read = r;
  r.account = QStringLiteral("chen");
  r.typedPassword = QStringLiteral("secret");
  ASSERT_TRUE(StoreCustomerGroups(db(), GameKind::Jin539, {read, r}).ok());
  r = loadCustomers(db(), GameKind::Jin539)->at(0);
  EXPECT_TRUE(r.hasPassword);
  const CustomerRecord again = r;
  // An empty QString counts as typed; resetting the optional instead would keep the old password.
  r.typedPassword = QString();
  ASSERT_TRUE(StoreCustomerGroups(db(), GameKind::Jin539, {again, r}).ok());
  const QVariant stored = one(QStringLiteral("SELECT \"密碼\" FROM \"客戶資料\""));
  EXPECT_TRUE(stored.isNull() || stored.toString().isEmpty());
  EXPECT_FALSE(loadCustomers(db(), GameKind::Jin539)->at(0).hasPassword);
}

TEST_P(CustomersTest, GroupFilterIsALiteralSubstringTest) {
  party(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("客戶"), QStringLiteral("AB"));
  party(QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("客戶"), QStringLiteral("B,CA"));
  party(QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("客戶"), QStringLiteral("B"));
  party(QStringLiteral("4"), QStringLiteral("d"), QStringLiteral("客戶"), QStringLiteral("x%y"));
  party(QStringLiteral("5"), QStringLiteral("e"), QStringLiteral("客戶"), QStringLiteral("a"));
  struct Case {
    const char* filter;
    QStringList codes;
  };
  // "A" finds "AB" and also "B,CA", because it is matched anywhere in the text and not against
  // whole group names, but it does not find "a", as case counts. "%" and "_" are ordinary
  // characters, not LIKE wildcards: "%" finds just "x%y" and "_" finds nothing. 全部 lifts the
  // filter.
  const Case cases[] = {
      {"A", {"1", "2"}}, {"全部", {"1", "2", "3", "4", "5"}}, {"%", {"4"}}, {"_", {}}, {"B", {"1", "2", "3"}},
  };
  for (const auto& c : cases) {
    auto list = loadCustomers(db(), GameKind::Jin539, QString::fromUtf8(c.filter));
    ASSERT_TRUE(list.ok());
    QStringList codes;
    for (const auto& r : *list) codes << r.code;
    EXPECT_EQ(codes, c.codes) << c.filter;
  }
}

TEST_P(CustomersTest, ListHasTwentyThreeFieldsAndMasksThePassword) {
  party(QStringLiteral("1"), QStringLiteral("a"));
  run(QStringLiteral("UPDATE \"客戶資料\" SET \"帳號\" = 'acc', \"密碼\" = 'pw', \"二星\" = 80, \"三星\" = 70"));
  const auto r = loadCustomers(db(), GameKind::Jin539)->at(0);
  const QStringList cells = customerListCells(r, GetParam());
  ASSERT_EQ(cells.size(), 23);
  EXPECT_EQ(customerListHeaders(GetParam()).size(), 23);
  // The list has 23 fields in both profiles, but the last two differ: account and mask on the
  // server, 二星 and 三星 elsewhere. Code that reads cells 21 and 22 has to know the profile.
  if (GetParam() == db::Profile::Server) {
    EXPECT_EQ(cells[21], QStringLiteral("acc"));
    EXPECT_EQ(cells[22], PasswordMask);
  } else {
    EXPECT_EQ(cells[21], QStringLiteral("80"));
    EXPECT_EQ(cells[22], QStringLiteral("70"));
  }
  EXPECT_EQ(cells[16], QStringLiteral("客戶"));
}

TEST_P(CustomersTest, DeleteAsksAndLeavesEverythingElse) {
  const QVariant serial = party(QStringLiteral("1"), QStringLiteral("a"));
  bet(QStringLiteral("1"), QStringLiteral("a"), QString());
  QString asked;
  auto no = deleteCustomer(db(), serial, [&](const QString& text, const QString& caption) {
    asked = caption;
    EXPECT_TRUE(text.startsWith(QStringLiteral("確定刪除一筆資料")));
    return false;
  });
  // Declining is not an error: the result is ok and holds false, so callers must look at the value
  // as well as the status.
  ASSERT_TRUE(no.ok());
  EXPECT_FALSE(*no);
  EXPECT_EQ(asked, DeleteCaption);
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 1);
  auto yes = deleteCustomer(db(), serial, [](const QString&, const QString&) { return true; });
  ASSERT_TRUE(yes.ok());
  EXPECT_TRUE(*yes);
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\"")).toInt(), 0);
  // The bet outlives its party; deletion touches the customer row alone.
  EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM \"下注資料\"")).toInt(), 1);
}

TEST_P(CustomersTest, CollectionPricesOfTheGameInListOrder) {
  // Number 2 is inserted before number 1, and number 1 exists for two games, so the result shows
  // both the ordering and the filter by game. The values 1 to 10 all differ, so two swapped
  // columns would be noticed.
  run(
      QStringLiteral("INSERT INTO \"收倍率表\" (\"編號\", \"種類\", \"二星\", \"三星\", \"四星\", \"全車\", "
                     "\"特號\", \"天二\", \"天三\", \"台號\", \"特尾\", \"反轉\") VALUES "
                     "(2, '大樂透', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), (1, '大樂透', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                     "(1, '今彩539', 9, 9, 9, 9, 9, 9, 9, 9, 9, 9)"));
  auto rows = loadCollectionPriceRows(db(), GameKind::DaLeTou);
  ASSERT_TRUE(rows.ok());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(rows->at(1).number, QStringLiteral("2"));
  const std::array<QString, PriceCount> expected{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  EXPECT_EQ(rows->at(1).prices, expected);
  // The tenth place is 樂翻天B here, while the collection table keeps its tenth price in 反轉.
  EXPECT_EQ(priceColumns(GameKind::DaLeTou),
            (QStringList{"二星B", "三星B", "四星B", "全車B", "特號B", "天二B", "天三B", "台號B", "特尾B", "樂翻天B"}));
}

// Typed texts too long for their column or holding control characters are refused before
// any SQL, alike on both profiles, with a message naming the field.
TEST_P(CustomersTest, OverLongAndControlCharacterTextsAreRefusedByName) {
  struct Case {
    const char* what;
    QString code, name, groups;
    const char* field;  // empty: stored
  } cases[] = {
      {"code of 20", QString(20, 'K'), "甲", "", ""},
      {"code of 22", QString(22, 'K'), "乙", "", "編號"},
      {"name of 51", "K2", QString(51, QChar(0x738B)), "", "姓名"},
      {"NUL in code", QStringLiteral("K") + QChar(0) + "3", "丙", "", "編號"},
      {"escape in name", "K4", QStringLiteral("丁") + QChar(0x1b), "", "姓名"},
  };
  for (const Case& c : cases) {
    CustomerRecord r = named(c.code, c.name);
    r.groups = c.groups;
    auto done = insertCustomer(db(), GameKind::Jin539, r);
    if (*c.field == '\0') {
      EXPECT_TRUE(done.ok()) << c.what << ": " << done.error().message.toStdString();
      continue;
    }
    ASSERT_FALSE(done.ok()) << c.what;
    EXPECT_TRUE(done.error().message.contains(QString::fromUtf8(c.field)))
        << c.what << ": " << done.error().message.toStdString();
    // The word ERROR would point to the database's own message, meaning the text had got as far as
    // SQL.
    EXPECT_FALSE(done.error().message.contains(QStringLiteral("ERROR"))) << c.what;
  }
}

// Two stations on one party: station B read the party before station A stored, then B
// stores its own edit of 二星. B writes only what it changed; where A changed the same field
// since B read it, B's row is skipped and named, never stored over A's.
TEST_P(CustomersTest, AnotherStationsChangesAreNeitherUndoneNorOverwritten) {
  struct Case {
    const char* name;
    const char* aTwo;  // A's 二星, null: A leaves it
    const char* aThree;
    QStringList stored;  // 二星A, 三星A after B's store
    bool skipped;
  } cases[] = {
      {"A changed 二星 too", "0.77", "0.75", {"0.77", "0.75"}, true},
      {"A changed 三星 only", nullptr, "0.75", {"0.7", "0.75"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(QStringLiteral("DELETE FROM \"客戶資料\""));
    party(QStringLiteral("C1"), QStringLiteral("陳"));
    run(QStringLiteral("UPDATE \"客戶資料\" SET \"二星A\" = 0.78, \"三星A\" = 0.78"));
    auto stationA = test::openAnotherConnection(*t);
    ASSERT_TRUE(stationA.ok());
    // B has to read before A stores. Read afterwards, B's baseline would already hold A's values
    // and there would be no conflict to detect.
    const CustomerRecord readByB = loadCustomers(db(), GameKind::Jin539)->at(0);
    CustomerRecord byA = loadCustomers(**stationA, GameKind::Jin539)->at(0);
    const CustomerRecord readByA = byA;
    if (c.aTwo) byA.prices[0] = QString::fromUtf8(c.aTwo);
    byA.prices[1] = QString::fromUtf8(c.aThree);
    auto a = StoreCustomerGroups(**stationA, GameKind::Jin539, {readByA, byA});
    ASSERT_TRUE(a.ok());
    // The result lists the parties that were skipped, so an empty list means the row was written.
    // The status is ok in both situations.
    EXPECT_TRUE(a->isEmpty());

    CustomerRecord byB = readByB;
    // Typed as "0.70" but read back as "0.7", since the column holds a number.
    byB.prices[0] = QStringLiteral("0.70");
    auto b = StoreCustomerGroups(db(), GameKind::Jin539, {readByB, byB});
    ASSERT_TRUE(b.ok());
    // Both start from 0.78. If A stored 0.77 in 二星, B's baseline no longer matches and C1 is
    // skipped, keeping 0.77. If A changed just 三星 to 0.75, B's 0.7 is written and the 0.75
    // survives, because B did not change that field.
    EXPECT_EQ(*b, c.skipped ? QStringList{"C1 陳"} : QStringList{});
    EXPECT_EQ(QStringList({one(QStringLiteral("SELECT \"二星A\" FROM \"客戶資料\"")).toString(),
                           one(QStringLiteral("SELECT \"三星A\" FROM \"客戶資料\"")).toString()}),
              c.stored);
  }
}

// Runs the suite once for each profile in testProfiles; GetParam returns the one in use.
INSTANTIATE_TEST_SUITE_P(Profiles, CustomersTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::masterdata
