#include <gtest/gtest.h>

#include "app/Online.h"
#include "support/TestDb.h"

using namespace tovak;

class OnlineOnEachProfile : public test::ProfileTest {};

TEST_P(OnlineOnEachProfile, OneRowPerWorkstationHoldingTheLatestLogin) {
  auto main = test::makeTestDb(GetParam());
  LoginState a;
  a.CurrentUserName = QStringLiteral("amy");
  a.StationCode = QStringLiteral("1");
  a.LocalMachineSerial = QStringLiteral("host-a");
  LoginState b = a;
  b.LocalMachineSerial = QStringLiteral("host-b");
  ASSERT_TRUE(app::recordStation(**main, a));
  ASSERT_TRUE(app::recordStation(**main, b));
  a.CurrentUserName = QStringLiteral("bob");
  a.StationCode = QStringLiteral("7");
  ASSERT_TRUE(app::recordStation(**main, a));
  auto rows = app::loadOnline(**main);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2);
  for (const auto& r : *rows)
    if (r.本機序號 == "host-a") {
      EXPECT_EQ(r.帳號, "bob");
      EXPECT_EQ(r.電腦編號, "7");
    }
  ASSERT_TRUE(app::removeStation(**main, QStringLiteral("host-a")));
  rows = app::loadOnline(**main);
  ASSERT_EQ(rows->size(), 1);
  EXPECT_EQ(rows->at(0).本機序號, "host-b");
}

INSTANTIATE_TEST_SUITE_P(Profiles, OnlineOnEachProfile, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(Online, WorkstationSerialIsStableAndFitsItsColumn) {
  const QString s = app::localMachineSerial();
  EXPECT_FALSE(s.isEmpty());
  EXPECT_LE(s.size(), 100);
  EXPECT_EQ(s, app::localMachineSerial());
}
