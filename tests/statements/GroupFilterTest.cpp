// Group filters match the typed text literally on both profiles: case counts, and "%" and
// "_" are plain characters.
#include <gtest/gtest.h>

#include "db/Query.h"
#include "statements/DailyStatement.h"
#include "statements/LedgerStatement.h"
#include "statements/StatementLists.h"
#include "statements/WinLossLists.h"
#include "support/TestDb.h"

namespace tovak::statements {
namespace {

// Holds one party whose group text is stored in the customer, bet and ledger tables alike, so that
// a group filter can be tried on several lists with the same expected count.
class GroupFilterTest : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip in the base SetUp does not end this one, so without the return a database would be
    // opened for a skipped profile.
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    // One party in group "G1,X_Y".
    ASSERT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"群組\") "
                                                "VALUES ('K1', '甲', '客戶', 'G1,X_Y')")));
    // The draw, game and date of this bet have to agree with the arguments used in listed():
    // 今彩539, 113050 and 113/05/16. Otherwise the statement and daily lists would be empty whatever
    // the group.
    ASSERT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO \"下注資料\" (\"編號\", \"期別\", \"種類\", \"上下組\", "
                                                "\"客戶編號\", \"客戶姓名\", \"時間\", \"頁碼\", \"群組\") "
                                                "VALUES ('B1', '113050', '今彩539', '客戶', 'K1', '甲', "
                                                "'113/05/16', 1, 'G1,X_Y')")));
    ASSERT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原編號\", "
                                                "\"原客戶\", \"轉帳日期\", \"群組\") VALUES "
                                                "('今彩539', '113050', 'K1', '甲', '113/05/16', 'G1,X_Y')")));
  }
  // How many parties each list shows for the group text.
  std::vector<size_t> listed(const QString& group) {
    // The counts are filled in only when all four lists load. After a failure the vector stays
    // empty and so differs from the four counts expected, and no failed result is dereferenced.
    std::vector<size_t> n;
    auto statement = LoadStatementCustomers(**t, GameKind::Jin539, QStringLiteral("113050"), group, std::nullopt);
    auto ledger = LoadLedgerCustomers(**t, group, std::nullopt);
    auto daily = LoadDailyCustomers(**t, QStringLiteral("113/05/16"), group, std::nullopt);
    auto winLoss = ReloadUnchosenList(**t, group);
    EXPECT_TRUE(statement.ok() && ledger.ok() && daily.ok() && winLoss.ok());
    if (statement.ok() && ledger.ok() && daily.ok() && winLoss.ok())
      n = {statement->size(), ledger->size(), daily->size(), winLoss->size()};
    return n;
  }
  // Owned by the fixture, which gtest builds anew for each test, so the tests do not share rows.
  std::unique_ptr<test::TestDb> t;
};

TEST_P(GroupFilterTest, GroupTextMatchesLiterally) {
  struct Case {
    const char* group;
    size_t shown;
  } cases[] = {{"G1", 1}, {"g1", 0}, {"x_y", 0}, {"X_Y", 1}, {"X%", 0}, {"G_", 0}};
  // "G1" and "X_Y" are parts of "G1,X_Y" and are found; "g1" and "x_y" differ in case. As patterns
  // "X%" and "G_" would match, so a 1 there would mean the text had been used as a pattern. The
  // round brackets of the vector matter: they make four equal counts, where braces would make two
  // elements.
  for (const Case& c : cases) EXPECT_EQ(listed(QString::fromUtf8(c.group)), std::vector<size_t>(4, c.shown)) << c.group;
}

// A group text with a control character, or longer than a group name can be, is refused by
// name before it reaches the server.
TEST_P(GroupFilterTest, ControlCharactersAndOverLongGroupsAreRefused) {
  // Here listed means that the call succeeds, not that it finds a party: fifty times G matches
  // nobody and is still accepted. The NUL stands between two letters, so code that stopped at it
  // would see a harmless "G".
  struct Case {
    const char* what;
    QString group;
    bool listed;
  } cases[] = {
      {"group of 50", QString(50, 'G'), true},
      {"group of 51", QString(51, 'G'), false},
      {"NUL", QStringLiteral("G") + QChar(0) + "1", false},
      {"line break", QStringLiteral("G1\n"), false},
  };
  for (const Case& c : cases) {
    // Only the status is kept, since the lists have different element types. The chosen list is
    // checked here too, although listed() does not count it.
    const Status results[] = {
        LoadStatementCustomers(**t, GameKind::Jin539, QStringLiteral("113050"), c.group, std::nullopt).status(),
        LoadLedgerCustomers(**t, c.group, std::nullopt).status(),
        LoadDailyCustomers(**t, QStringLiteral("113/05/16"), c.group, std::nullopt).status(),
        ReloadUnchosenList(**t, c.group).status(),
        ReloadChosenList(**t, c.group).status(),
    };
    for (const Status& s : results) {
      EXPECT_EQ(s.ok(), c.listed) << c.what;
      // An accepted text has no error to look at, so the checks on the message are for refusals.
      if (s.ok()) continue;
      EXPECT_TRUE(s.error().message.contains(QStringLiteral("群組")))
          << c.what << ": " << s.error().message.toStdString();
      // A refusal must name the field in its own words. ERROR or SELECT in the message would point
      // to text passed on from the server or to the statement sent.
      EXPECT_FALSE(s.error().message.contains(QStringLiteral("ERROR"))) << c.what;
      EXPECT_FALSE(s.error().message.contains(QStringLiteral("SELECT"))) << c.what;
    }
  }
}

// A typed period with a control character, or longer than a period can be, is refused by name
// before it reaches the server, in the one-period and the range lists.
TEST_P(GroupFilterTest, ControlCharactersAndOverLongPeriodsAreRefused) {
  // Six characters is the longest period accepted. The last period ending in NUL is also six long,
  // so the length rule lets it through and the character rule has to refuse it.
  const QString ok = QStringLiteral("113050");
  struct Case {
    const char* what;
    QString first, last;
    bool oneListed, rangeListed;  // the one-period list reads only the first
  } cases[] = {
      {"periods of 6", ok, ok, true, true},
      {"first of 7", QStringLiteral("1130501"), ok, false, false},
      {"NUL in the last", ok, QStringLiteral("11305") + QChar(0), true, false},
      {"tab in the first", QStringLiteral("\t113050"), ok, false, false},
  };
  for (const Case& c : cases) {
    // The same function is called with one period and with two. The second form must check both
    // ends: a bad last period leaves the one-period list working and refuses the range.
    const std::pair<Status, bool> results[] = {
        {LoadStatementCustomers(**t, GameKind::Jin539, c.first, QStringLiteral("全部"), std::nullopt).status(),
         c.oneListed},
        {LoadStatementCustomers(**t, GameKind::Jin539, c.first, c.last, QStringLiteral("全部"), std::nullopt).status(),
         c.rangeListed},
    };
    for (const auto& [s, listed] : results) {
      EXPECT_EQ(s.ok(), listed) << c.what;
      if (s.ok()) continue;
      EXPECT_TRUE(s.error().message.contains(QStringLiteral("期別")))
          << c.what << ": " << s.error().message.toStdString();
      EXPECT_FALSE(s.error().message.contains(QStringLiteral("ERROR"))) << c.what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, GroupFilterTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements
