/*
 * Exercises the list of signed-in workstations and the serial that identifies each of them. The
 * per-profile test writes through recordStation and removeStation, then reads the table back
 * through onlineRows, which keys the rows by 本機序號. The transaction test needs SQLite alone, so it
 * names the Embedded profile itself. The serial tests use no database.
 */
#include <gtest/gtest.h>

#include <QSysInfo>

#include <map>

#include "app/Online.h"
#include "support/TestDb.h"

using namespace tovak;

namespace {
// 本機序號 -> (帳號, 電腦編號) of every stored row.
std::map<QString, std::pair<QString, QString>> onlineRows(db::Database& main) {
  std::map<QString, std::pair<QString, QString>> out;
  auto q = app::queryOnline(main);
  EXPECT_TRUE(q);
  // EXPECT_TRUE records a failure but lets the function run on, so q is tested again before it is
  // dereferenced. A failed query gives an empty map.
  while (q && q->next())
    out[q->value("本機序號").toString()] = {q->value("帳號").toString(), q->value("電腦編號").toString()};
  return out;
}
}  // namespace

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
  // The serial stays host-a, so the third call must replace amy/1 with bob/7 instead of adding a
  // row, and host-b must keep amy/1.
  a.CurrentUserName = QStringLiteral("bob");
  a.StationCode = QStringLiteral("7");
  ASSERT_TRUE(app::recordStation(**main, a));
  using Row = std::pair<QString, QString>;
  EXPECT_EQ(onlineRows(**main), (std::map<QString, Row>{{"host-a", {"bob", "7"}}, {"host-b", {"amy", "1"}}}));
  ASSERT_TRUE(app::removeStation(**main, QStringLiteral("host-a")));
  EXPECT_EQ(onlineRows(**main), (std::map<QString, Row>{{"host-b", {"amy", "1"}}}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, OnlineOnEachProfile, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

// SQLite refuses a transaction inside an open one: the sign-on's own cannot start.
TEST(Online, SignOnThatCannotStartItsTransactionWritesNothing) {
  auto main = test::makeTestDb(db::Profile::Embedded);
  LoginState a;
  a.CurrentUserName = QStringLiteral("amy");
  a.LocalMachineSerial = QStringLiteral("host-a");
  ASSERT_TRUE((*main)->handle().transaction());
  EXPECT_FALSE(app::recordStation(**main, a).ok());
  // Commit, not rollback: a row written by the refused sign-on would survive it and show up in the
  // check below.
  ASSERT_TRUE((*main)->handle().commit());
  EXPECT_TRUE(onlineRows(**main).empty());
}

TEST(Online, WorkstationSerialIsAKeyedHashOfTheMachineId) {
  // Made with Python: hmac.new(machine_id, app_id, sha256).digest()[:16].hex().
  EXPECT_EQ(app::machineSerialFor("0123456789abcdef0123456789abcdef"), "53af027155e4c70b4f6e43d7967ee338");
  const QByteArray raw = QSysInfo::machineUniqueId();
  // Qt returns an empty id where the system offers none; there is then nothing to compare.
  if (!raw.isEmpty()) {
    EXPECT_EQ(app::localMachineSerial(), app::machineSerialFor(raw));
    EXPECT_FALSE(app::localMachineSerial().contains(QString::fromLatin1(raw)));
  }
}

TEST(Online, WorkstationSerialIsStableAndFitsItsColumn) {
  const QString s = app::localMachineSerial();
  // Sixteen bytes written as hex give 32 characters.
  EXPECT_EQ(s.size(), 32);
  EXPECT_LE(s.size(), 100);
  EXPECT_EQ(s, app::localMachineSerial());
}
