/*
 * Runs the group functions against a real database and reads the tables back with plain SQL. A
 * test adds groups first, because the serial that addGroup returns is the handle for the later
 * rename, swap or delete. It then inserts customers, clerks or bets that carry group names as
 * text, makes the change, and compares both the group table and those copies. Customers hold their
 * groups as one comma-separated text, so much of the checking is about which parts of such a text
 * may change. The instantiation at the end repeats the tests per database profile.
 */
#include "masterdata/Groups.h"

#include "masterdata/Customers.h"
#include "masterdata/MasterdataFixture.h"

namespace tovak::masterdata {
namespace {

class GroupsTest : public test::MasterdataTest {
 protected:
  // Sorted by serial, so a renamed group keeps its place in the list and a comparison also shows
  // which row got which name.
  QStringList names() { return column(QStringLiteral("SELECT \"名稱\" FROM \"群組\" ORDER BY \"序號\"")); }
};

TEST_P(GroupsTest, RenameReplacesWholeItemsOnly) {
  const QVariant a = *addGroup(db(), QStringLiteral("A"));
  addGroup(db(), QStringLiteral("B"));
  party(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("客戶"), QStringLiteral("A,B"));
  // The four customers cover the item matching: the repeated A must change twice, giving "B,C,C",
  // "AB" must stay because A is just part of an item there, and the empty list must stay empty.
  party(QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("客戶"), QStringLiteral("B,A,A"));
  party(QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("客戶"), QStringLiteral("AB"));
  party(QStringLiteral("4"), QStringLiteral("d"), QStringLiteral("客戶"), QString());
  // bet() writes 'old' as the row's group, and the last check finds it unchanged: a rename leaves
  // the group text of bets alone.
  bet(QStringLiteral("1"), QStringLiteral("a"), QString());
  int last = 0, total = 0;
  // The callback receives rows done and rows in total. The last call must report 4 of 4, so
  // customers without the group count as well, not just the two that hold A.
  ASSERT_TRUE(RenameGroup(db(), a, QStringLiteral("A"), QStringLiteral("C"), [&](int d, int of) {
                last = d;
                total = of;
              }).ok());
  EXPECT_EQ(names(), (QStringList{"C", "B"}));
  EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\" ORDER BY \"序號\"")),
            (QStringList{"C,B", "B,C,C", "AB", ""}));
  EXPECT_EQ(last, 4);
  EXPECT_EQ(total, 4);
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"下注資料\"")).toString(), QStringLiteral("old"));
}

// A clerk's own group is renamed with the group: the clerk's list of customers, which filters
// on it, keeps showing the group's customers. A clerk of another group, or of a group whose
// name only begins alike, keeps its own.
TEST_P(GroupsTest, RenameCarriesIntoTheStaffUsersGroup) {
  const QVariant b = *addGroup(db(), QStringLiteral("乙組"));
  addGroup(db(), QStringLiteral("甲組"));
  party(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("客戶"), QStringLiteral("乙組"));
  // 乙組二 begins with the renamed name and would be damaged by a prefix match; the empty text stands
  // for a clerk without a group.
  for (const char* group : {"乙組", "甲組", "乙組二", ""})
    ASSERT_TRUE(
        db::execute(db(),
                    QStringLiteral("INSERT INTO \"帳號管理\" (\"帳號\", \"密碼\", \"管理者\", \"群組\") "
                                   "VALUES (?, '', ?, ?)"),
                    {QStringLiteral("clerk%1").arg(QString::fromUtf8(group)), false, QString::fromUtf8(group)}));
  ASSERT_TRUE(RenameGroup(db(), b, QStringLiteral("乙組"), QStringLiteral("乙一")).ok());
  EXPECT_EQ(column(QStringLiteral("SELECT \"群組\" FROM \"帳號管理\" WHERE \"帳號\" LIKE 'clerk%' ORDER BY \"序號\"")),
            (QStringList{"乙一", "甲組", "乙組二", ""}));
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\"")).toString(), QStringLiteral("乙一"));
}

TEST_P(GroupsTest, NamesThatBreakTheListsAreRefused) {
  const QVariant a = *addGroup(db(), QStringLiteral("A"));
  addGroup(db(), QStringLiteral("B"));
  party(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("客戶"), QStringLiteral("A"));
  struct Case {
    const char* name;
    const char* message;
  };
  // Two spaces give the same message as an empty name, so blanks do not count as a name. The comma
  // and semicolon are refused because group names are stored inside separated lists.
  const Case cases[] = {
      {"", "群組名稱不可空白"},
      {"  ", "群組名稱不可空白"},
      {"B", "群組名稱重複"},
      {"C,D", "群組名稱不可以有「,」或「;」"},
      {"C;D", "群組名稱不可以有「,」或「;」"},
  };
  for (const auto& c : cases) {
    auto added = addGroup(db(), QString::fromUtf8(c.name));
    ASSERT_FALSE(added.ok()) << c.name;
    EXPECT_EQ(added.error().message, QString::fromUtf8(c.message)) << c.name;
    // Renaming A runs through the same cases as adding. A refused rename leaves the name at A,
    // which lets the next case start from the same state.
    auto renamed = RenameGroup(db(), a, QStringLiteral("A"), QString::fromUtf8(c.name));
    ASSERT_FALSE(renamed.ok()) << c.name;
    EXPECT_EQ(renamed.error().message, QString::fromUtf8(c.message)) << c.name;
  }
  EXPECT_EQ(names(), (QStringList{"A", "B"}));
  EXPECT_EQ(one(QStringLiteral("SELECT \"群組\" FROM \"客戶資料\"")).toString(), QStringLiteral("A"));
  // Keeping its own name is no duplicate.
  EXPECT_TRUE(RenameGroup(db(), a, QStringLiteral("A"), QStringLiteral("A")).ok());
}

TEST_P(GroupsTest, SwapMovesNamesNotSerials) {
  const QVariant a = *addGroup(db(), QStringLiteral("A"));
  const QVariant b = *addGroup(db(), QStringLiteral("B"));
  ASSERT_TRUE(SwapGroupNames(db(), a, b).ok());
  auto groups = *loadGroups(db());
  ASSERT_EQ(groups.size(), 2u);
  // The serials stay in place and the names change sides, so serial a now carries B. Deleting a
  // must therefore remove the name B and leave A.
  EXPECT_EQ(groups[0].serial, a);
  EXPECT_EQ(groups[0].name, QStringLiteral("B"));
  EXPECT_EQ(groups[1].serial, b);
  EXPECT_EQ(groups[1].name, QStringLiteral("A"));
  ASSERT_TRUE(deleteGroup(db(), a).ok());
  EXPECT_EQ(names(), QStringList{"A"});
}

// A group name longer than its column, or with a control character, is refused by name.
TEST_P(GroupsTest, OverLongAndControlCharacterNamesAreRefused) {
  struct Case {
    QString name;
    bool stored;
  } cases[] = {
      {QString(50, 'G'), true},
      {QString(51, 'G'), false},
      {QStringLiteral("G") + QChar(0) + "1", false},
      {QStringLiteral("G\t2"), false},
  };
  for (const Case& c : cases) {
    auto r = addGroup(db(), c.name);
    EXPECT_EQ(r.ok(), c.stored) << c.name.toStdString();
    if (!r.ok()) {
      EXPECT_TRUE(r.error().message.contains(QStringLiteral("名稱"))) << r.error().message.toStdString();
      EXPECT_FALSE(r.error().message.contains(QStringLiteral("ERROR"))) << r.error().message.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, GroupsTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::masterdata
