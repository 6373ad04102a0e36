/*
 * Checks what bet entry reads from and stores in a test database: open periods, parties, highest
 * pages, name searches, take percents and the rules of a day. The tests work on rows the fixture
 * provides, add their own where needed, and run once per database profile. What a search or list
 * returns depends on the login, which staff() and customer() build. Refusals are checked for their
 * wording, and failed stores also for leaving the stored values as they were.
 */
#include <QSqlField>

#include "BettingFixture.h"
#include "betting/EntryParties.h"
#include "betting/EntryPeriods.h"
#include "betting/EntryRules.h"
#include "betting/TakeEdits.h"

namespace tovak::test {
namespace {

using namespace tovak::betting;

// An empty group puts no limit on the parties seen; a named group narrows them, as
// PartiesOfEachLogin shows.
LoginState staff(const QString& group = QString()) {
  LoginState l;
  l.UserGroup = group;
  return l;
}
// Code and name must both fit the stored party: C02 with the name of C01 sees no party at all.
LoginState customer(const QString& code, const QString& name) {
  LoginState l;
  l.UserLevel = CustomerUserLevel;
  l.LoginCustomerCode = code;
  l.LoginCustomerName = name;
  return l;
}

// Keeps the loaded order, so a comparison checks the sorting as well as the content.
QStringList periodsOf(const std::vector<OpenPeriod>& v) {
  QStringList out;
  for (const auto& p : v) out << p.period;
  return out;
}
QStringList codesOf(const std::vector<Party>& v) {
  QStringList out;
  for (const auto& p : v) out << p.take.code;
  return out;
}

using EntryLogic = BettingTest;

// The periods come newest first, and staff get the same two in either kind of profile. A customer
// login follows the staff list on the embedded profile; elsewhere a separate column decides, which
// adds 130106 and drops 130104.
TEST_P(EntryLogic, OpenPeriodsFollowProfileAndLogin) {
  auto s = LoadOpenPeriods(db(), GameKind::Jin539, staff());
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(periodsOf(*s), (QStringList{"130105", "130104"}));
  EXPECT_EQ(s->front().drawDate, "113/01/05");
  auto c = LoadOpenPeriods(db(), GameKind::Jin539, customer("C01", "張一"));
  ASSERT_TRUE(c.ok());
  if (db().isEmbedded())
    EXPECT_EQ(periodsOf(*c), (QStringList{"130105", "130104"}));  // 開通 decides
  else
    EXPECT_EQ(periodsOf(*c), (QStringList{"130106", "130105"}));  // 外部開通 even with 開通 0
  // A game without open periods is a success with an empty list, not an error.
  auto none = LoadOpenPeriods(db(), GameKind::LiuHeCai, staff());
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->empty());
}

// Group A loses C03 and X01 but keeps C02, which belongs to both groups, while the upper and the
// agent stay visible to either group. A customer login that fits no row gives success with an
// empty list, so callers have to cope with having no parties.
TEST_P(EntryLogic, PartiesOfEachLogin) {
  struct Case {
    const char* what;
    LoginState login;
    QStringList codes;
  } cases[] = {
      {"staff", staff(), {"C01", "C02", "C03", "D01", "U01", "X01"}},
      {"group A: members of A and A,B plus every upper and agent", staff("A"), {"C01", "C02", "D01", "U01"}},
      {"group B", staff("B"), {"C02", "C03", "D01", "U01"}},
      {"customer login: its own row", customer("C02", "李二"), {"C02"}},
      {"customer login whose name does not match", customer("C02", "張一"), {}},
  };
  for (const auto& c : cases) {
    auto p = LoadEntryParties(db(), c.login);
    ASSERT_TRUE(p.ok()) << c.what;
    EXPECT_EQ(codesOf(*p), c.codes) << c.what;
  }
}

TEST_P(EntryLogic, PartyListsCarryTheHighestPageOfTheGameAndPeriod) {
  auto parties = LoadEntryParties(db(), staff());
  ASSERT_TRUE(parties.ok());
  auto pages = LoadHighestPages(db(), GameKind::Jin539, "130105");
  ASSERT_TRUE(pages.ok());
  // Joins two separate reads: the parties by login and the highest pages by game and period. A
  // party without a page keeps its row with an empty text, as C02 does, and the agent D01 stands
  // among the customers.
  const PartyLists lists = BuildPartyLists(*parties, *pages);
  ASSERT_EQ(lists.customers.size(), 4u);  // C01, C02, C03, D01; X01 in neither list
  EXPECT_EQ(lists.customers[0].code, "C01");
  EXPECT_EQ(lists.customers[0].name, "張一");
  EXPECT_EQ(lists.customers[0].page, "5");
  EXPECT_EQ(lists.customers[1].page, "");
  EXPECT_EQ(lists.customers[3].code, "D01");
  ASSERT_EQ(lists.uppers.size(), 1u);
  EXPECT_EQ(lists.uppers[0].code, "U01");
  EXPECT_EQ(lists.uppers[0].page, "3");
  auto other = LoadHighestPages(db(), GameKind::TianTianLe, "130104");
  ASSERT_TRUE(other.ok());
  EXPECT_TRUE(other->isEmpty());
}

// The period box's text reaches no statement with a control character in it: refused in words.
TEST_P(EntryLogic, APeriodWithAControlCharacterIsRefusedInWords) {
  // If the NUL were quietly dropped, the text would become the harmless looking period 13010.
  auto pages = LoadHighestPages(db(), GameKind::Jin539, QStringLiteral("13010") + QChar(0));
  ASSERT_FALSE(pages.ok());
  EXPECT_EQ(pages.error().message, QStringLiteral("「期別」不可含控制字元"));
}

TEST_P(EntryLogic, NameSearchListsOnlyTheSidesTypeTheLoginMaySee) {
  // The Chinese names have no upper and lower case, so Amy is added for the two case checks.
  test::BettingData{db()}.party(QStringLiteral("C09"), QStringLiteral("Amy"), QStringLiteral("客戶"));
  struct Case {
    const char* what;
    QString text;
    PageSide side;
    LoginState login;
    // True when the text is the complete stored name of a party this login may see, whatever its
    // type. The list of names is then empty, even for a customer's own name.
    bool exact;
    QStringList names;
  } cases[] = {
      {"a stored name of any type opens no list", "上組甲", PageSide::Customer, staff(), true, {}},
      {"an agent is never offered", "代理", PageSide::Customer, staff(), false, {}},
      {"part of a name", "二", PageSide::Customer, staff(), false, {"李二"}},
      {"uppers on the upper side", "上組", PageSide::Upper, staff(), false, {"上組甲"}},
      {"group A does not see group B's customer", "三", PageSide::Customer, staff("A"), false, {}},
      {"group B sees A,B", "二", PageSide::Customer, staff("B"), false, {"李二"}},
      {"a customer login sees only itself", "張", PageSide::Customer, customer("C02", "李二"), false, {}},
      {"a customer login learns nothing of another's exact name",
       "張一",
       PageSide::Customer,
       customer("C02", "李二"),
       false,
       {}},
      {"a customer login's own exact name", "李二", PageSide::Customer, customer("C02", "李二"), true, {}},
      {"group A learns nothing of group B's exact name", "王三", PageSide::Customer, staff("A"), false, {}},
      {"a percent sign is a character", "%", PageSide::Customer, staff(), false, {}},
      {"an underscore is a character", "李_", PageSide::Customer, staff(), false, {}},
      {"a backslash is a character", "\\", PageSide::Customer, staff(), false, {}},
      {"case counts", "amy", PageSide::Customer, staff(), false, {}},
      {"the same case finds", "Am", PageSide::Customer, staff(), false, {"Amy"}},
  };
  for (const auto& c : cases) {
    auto r = SearchPartyNames(db(), c.text, c.side, c.login);
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(r->exactName, c.exact) << c.what;
    EXPECT_EQ(r->names, c.names) << c.what;
  }
}

// A name box holding a control character, or longer than a name can be, is refused before the
// search reaches the server.
TEST_P(EntryLogic, NameSearchRefusesControlCharactersAndOverLongText) {
  const QString texts[] = {QStringLiteral("李") + QChar(0) + "二", QStringLiteral("李\t"), QString(51, QChar(0x674E))};
  for (const QString& text : texts) {
    auto r = SearchPartyNames(db(), text, PageSide::Customer, staff());
    ASSERT_FALSE(r.ok()) << text.size();
    EXPECT_TRUE(r.error().message.contains(QStringLiteral("姓名"))) << r.error().message.toStdString();
    // The word ERROR would point to a message passed on from the server instead of one worded by
    // the program.
    EXPECT_FALSE(r.error().message.contains(QStringLiteral("ERROR"))) << r.error().message.toStdString();
  }
}

TEST_P(EntryLogic, EditsOfTwoPartiesAreStoredTogetherAndBadTextStoresNothing) {
  auto parties = LoadEntryParties(db(), staff());
  ASSERT_TRUE(parties.ok());
  const Party readA = (*parties)[0], readB = (*parties)[1];
  Party a = readA, b = readB;
  a.take.percents[0] = "80";
  b.take.percents[9] = "55.5";
  // Each pair holds the party as read and as edited. The position in percents stands for a column:
  // 0 is 二星, 1 is 三星 and 9 is 樂翻天.
  ASSERT_TRUE(masterdata::storeTakePercents(db(), {{readA.take, a.take}, {readB.take, b.take}}).ok());
  auto read = [&](const char* col, const char* code) {
    return db::scalar(db(), QStringLiteral("SELECT \"%1\" FROM \"客戶資料\" WHERE \"編號\" = ?").arg(col), {code})
        ->toDouble();
  };
  EXPECT_EQ(read("二星", "C01"), 80);
  EXPECT_EQ(read("樂翻天", "C02"), 55.5);
  a.take.percents[1] = "abc";
  b.take.percents[1] = "70";
  // The valid edit of C02 comes first. If the parties were stored one by one, its 70 would already
  // be written when abc is refused; reading 100 afterwards shows that both succeed or neither
  // does.
  auto s = masterdata::storeTakePercents(db(), {{readB.take, b.take}, {readA.take, a.take}});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().message, QStringLiteral("「三星」須為數字,只可輸入數字、正負號及小數點"));
  EXPECT_EQ(read("三星", "C02"), 100);
}

// The "吃單%" edits: edits of two parties are stored together; a refused store puts the stored
// values back; nothing stays pending either way; a fresh read drops edits not yet stored.
TEST_P(EntryLogic, TakeEditsStoreTogetherAndARefusalPutsTheStoredValuesBack) {
  auto read = [&](const char* col, const char* code) {
    return db::scalar(db(), QStringLiteral("SELECT \"%1\" FROM \"客戶資料\" WHERE \"編號\" = ?").arg(col), {code})
        ->toDouble();
  };
  // load() shows the first party, showCode() switches to another, and edit() changes the one
  // shown. Edits stay pending across a switch until store() or load() ends them.
  TakeEdits takes;
  takes.load(*LoadEntryParties(db(), staff()));
  EXPECT_EQ(takes.current(), 0);
  EXPECT_EQ(takes.shown()[0], "100");
  takes.showCode("C01");
  takes.edit(0, " 80 ");
  takes.showCode("C02");
  takes.edit(9, "55.5");
  // An unknown code leaves no party shown: the position is -1 and the texts are empty, while the
  // edits of C01 and C02 stay pending.
  takes.showCode("無");
  EXPECT_EQ(takes.current(), -1);
  EXPECT_EQ(takes.shown()[0], "");
  takes.edit(1, "1");  // no party shown: nothing changes
  ASSERT_TRUE(takes.pending());
  ASSERT_TRUE(takes.store(db()));
  EXPECT_FALSE(takes.pending());
  EXPECT_EQ(read("二星", "C01"), 80);
  EXPECT_EQ(read("樂翻天", "C02"), 55.5);
  EXPECT_EQ(read("三星", "C01"), 100);

  takes.showCode("C01");
  takes.edit(1, "abc");
  takes.showCode("C02");
  takes.edit(1, "70");
  EXPECT_EQ(takes.shown()[1], "70");
  // The abc of C01 refuses the whole store, so the valid 70 of C02 falls back to 100 as well. The
  // 80 stored earlier remains, because it has become the stored value to go back to.
  EXPECT_FALSE(takes.store(db()));
  EXPECT_FALSE(takes.pending());
  EXPECT_EQ(takes.shown()[1], "100");
  EXPECT_EQ(read("三星", "C02"), 100);
  takes.showCode("C01");
  EXPECT_EQ(takes.shown()[0], "80");
  EXPECT_EQ(takes.shown()[1], "100");

  takes.edit(2, "60");
  takes.load(*LoadEntryParties(db(), staff()));
  EXPECT_FALSE(takes.pending());
  takes.showCode("C01");
  EXPECT_EQ(takes.shown()[2], "100");
}

TEST_P(EntryLogic, RulesOfTheDrawDateAndGame) {
  // The rows differ in game, date or table. A loader that ignored the date, or one that ignored
  // the game, would find two 降倍 rows for 今彩539 where one is expected.
  run(QStringLiteral(
      "INSERT INTO \"降倍\" (\"種類\", \"生效日期\", \"號碼\") VALUES ('今彩539', '113/01/05', '03,17')"));
  run(QStringLiteral(
      "INSERT INTO \"降倍\" (\"種類\", \"生效日期\", \"號碼\") VALUES ('天天樂', '113/01/05', '04,18')"));
  run(QStringLiteral("INSERT INTO \"降倍\" (\"種類\", \"生效日期\", \"號碼\") VALUES ('今彩539', '113/01/04', '05')"));
  run(QStringLiteral("INSERT INTO \"車漲\" (\"種類\", \"生效日期\", \"號碼\") VALUES ('天天樂', '113/01/05', '07')"));
  // The loader returns no Result but a list of failures, so that list is checked before an empty
  // rule list is believed.
  const EntryRules r539 = LoadEntryRules(db(), "113/01/05", GameKind::Jin539);
  EXPECT_TRUE(r539.failures.isEmpty()) << r539.failures.join(",").toStdString();
  ASSERT_EQ(r539.reductions.size(), 1u);
  EXPECT_EQ(r539.reductions[0].value("號碼").toString(), "03,17");
  EXPECT_TRUE(r539.fullCarRises.empty());
  const EntryRules rTtl = LoadEntryRules(db(), "113/01/05", GameKind::TianTianLe);
  ASSERT_EQ(rTtl.reductions.size(), 1u);
  EXPECT_EQ(rTtl.reductions[0].value("號碼").toString(), "04,18");
  EXPECT_EQ(rTtl.fullCarRises.size(), 1u);
  EXPECT_TRUE(rTtl.comboRises.empty());
  EXPECT_TRUE(rTtl.specialRises.empty());
}

// Runs each TEST_P above once per profile; without it none of them would be instantiated.
INSTANTIATE_TEST_SUITE_P(Profiles, EntryLogic, ::testing::ValuesIn(testProfiles()), ProfileParamName());

}  // namespace
}  // namespace tovak::test
