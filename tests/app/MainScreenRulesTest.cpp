/*
 * Checks the main screen's rules on test logins: who is recorded as signed on, who must type the
 * access code, and who may download updates. The logins are built by hand in loginOf, without
 * app::login. Only the sign-on test needs a database and runs once per profile; the other rules
 * are decided from the login and the settings alone.
 */
#include <gtest/gtest.h>

#include "app/MainScreenRules.h"
#include "db/Query.h"
#include "support/TestDb.h"

using namespace tovak;

namespace {
// The kind doubles as the user name. "staff" matches neither test below, so it keeps the default
// level and engineer flag.
LoginState loginOf(const char* kind) {
  LoginState s;
  s.CurrentUserName = QString::fromUtf8(kind);
  s.LocalMachineSerial = QStringLiteral("host-a");
  s.StationCode = QStringLiteral("3");
  if (QByteArray(kind) == "engineer") s.IsEngineer = true;
  if (QByteArray(kind) == "customer") s.UserLevel = CustomerUserLevel;
  return s;
}
}  // namespace

class MainScreenRulesOnEachProfile : public test::ProfileTest {};

TEST_P(MainScreenRulesOnEachProfile, OnlyServerLoginsButTheEngineerSignOn) {
  struct Case {
    const char* kind;
    int rowsOnServer;
  };
  for (const Case c : {Case{"engineer", 0}, Case{"staff", 1}, Case{"customer", 1}}) {
    auto main = test::makeTestDb(GetParam());
    ASSERT_TRUE(app::signOnStation(**main, loginOf(c.kind)));
    ASSERT_TRUE(app::signOnStation(**main, loginOf(c.kind)));  // again: still one row
    // On the embedded profile the sign-on still succeeds but leaves no row, whoever logs in.
    const int expected = GetParam() == db::Profile::Server ? c.rowsOnServer : 0;
    EXPECT_EQ(db::scalar(**main, QStringLiteral("SELECT count(*) FROM \"上線\""))->toInt(), expected) << c.kind;
    EXPECT_EQ(app::showsSignedOnStations(**main), GetParam() == db::Profile::Server);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, MainScreenRulesOnEachProfile, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(MainScreenRules, CustomerNeedsTheAccessCodeForTheStationScreen) {
  EXPECT_TRUE(app::needsAccessCode(5, loginOf("customer")));
  EXPECT_FALSE(app::needsAccessCode(5, loginOf("staff")));
  EXPECT_FALSE(app::needsAccessCode(4, loginOf("customer")));
  struct Case {
    const char* setting;
    std::optional<QString> typed;
    bool opens;
  };
  // The typed code must equal the setting exactly, so a trailing blank fails and nullopt never
  // opens. With an empty setting, an equal empty code doesn't open the screen either.
  const Case cases[] = {
      {"9876", QStringLiteral("9876"), true},  {"9876", QStringLiteral("9876 "), false},
      {"9876", QStringLiteral("1234"), false}, {"9876", std::nullopt, false},
      {"", QStringLiteral(""), false},
  };
  for (const Case& c : cases) {
    Settings s;
    s.StationAccessCode = QString::fromUtf8(c.setting);
    EXPECT_EQ(app::accessCodeAccepted(s, c.typed), c.opens) << c.setting;
  }
}

TEST(MainScreenRules, CustomersCannotDownloadUpdates) {
  EXPECT_FALSE(app::mayDownloadUpdate(loginOf("customer")));
  EXPECT_TRUE(app::mayDownloadUpdate(loginOf("staff")));
  EXPECT_TRUE(app::mayDownloadUpdate(loginOf("engineer")));
}
