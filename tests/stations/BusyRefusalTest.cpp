/*
 * Holds a write transaction open on one connection to an embedded database and runs commands from
 * several modules on a second connection to the same file, expecting each to be refused with
 * db::StationBusy. The rows some commands act on go in first, because the transaction then stays
 * open to the end of the test. The commands sit in a table of labelled callables returning Status,
 * so one loop checks them alike.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/MoneyRescale.h"
#include "app/StaffUsers.h"
#include "db/Query.h"
#include "draws/Draws.h"
#include "draws/ResultsImport.h"
#include "masterdata/Customers.h"
#include "masterdata/Groups.h"
#include "masterdata/RenamePurge.h"
#include "masterdata/TakePercents.h"
#include "masterdata/numberrules/NumberRules.h"
#include "support/TestDb.h"
#include "tools/NumberStatistics.h"

namespace tovak {
namespace {

// A command that cannot start because another station is writing says so in words, whatever
// the command (the server's begin never waits, so this is the embedded file's case).
TEST(BusyRefusal, EveryCommandSaysAnotherStationIsWriting) {
  auto t = test::makeTestDb(db::Profile::Embedded);
  // Opened on t's own location, so both connections compete for one file; declared after t, it is
  // also closed before t removes the folder.
  auto impatient = db::Database::openSqlite(t->db->location(), false, 100);
  ASSERT_TRUE(impatient);
  db::Database& db = **impatient;
  std::vector<masterdata::RuleChange> noRules;
  // Rows the commands act on, stored before the other station begins.
  ASSERT_TRUE(db::execute(**t, QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES ('乙')")));
  const QVariant group = *db::scalar(**t, QStringLiteral("SELECT \"序號\" FROM \"群組\" WHERE \"名稱\" = '乙'"));
  masterdata::CustomerRecord customer;
  customer.code = QStringLiteral("C01");
  customer.name = QStringLiteral("甲");
  auto stored = masterdata::insertCustomer(**t, GameKind::Jin539, customer);
  ASSERT_TRUE(stored) << stored.error().message.toStdString();
  customer.serial = *stored;
  const auto newName = [](const QString&, const QString&, bool) {
    return std::optional<QString>(QStringLiteral("丙"));
  };
  // The callables capture by reference and run only in the loop below, while db, group and
  // customer are still alive. Where a command returns a value, status() drops it and keeps the
  // success or error.
  const struct {
    const char* command;
    std::function<Status()> run;
  } cases[] = {
      {"群組存入", [&] { return masterdata::storeGroupBatch(db, {}, {QStringLiteral("甲")}); }},
      {"群組對調", [&] { return masterdata::SwapGroupNames(db, 1, 2); }},
      {"群組改名", [&] { return masterdata::RenameGroup(db, group, QStringLiteral("乙"), QStringLiteral("丁")); }},
      {"客戶新增",
       [&] {
         masterdata::CustomerRecord other;
         other.code = QStringLiteral("C02");
         other.name = QStringLiteral("戊");
         return masterdata::insertCustomer(db, GameKind::Jin539, other).status();
       }},
      {"客戶更新",
       [&] {
         return masterdata::StoreCustomerGroups(db, GameKind::Jin539, {customer, customer}).status();
       }},
      {"客戶改名", [&] { return masterdata::RenameCustomer(db, customer.serial, newName).status(); }},
      {"規則儲存", [&] { return masterdata::storeRules(db, masterdata::RuleKind::Reduction, noRules).status(); }},
      {"吃單%", [&] { return masterdata::storeTakePercents(db, {}).status(); }},
      {"降倍刪除", [&] { return masterdata::deleteRule(db, masterdata::RuleKind::Reduction, 1, {}).status(); }},
      {"帳號管理", [&] { return app::saveStaffUsers(db, {}).status(); }},
      {"金額換算", [&] { return app::rescaleTable(db, app::rescaleButtons().front().index).status(); }},
      {"清除不完整開獎", [&] { return draws::PurgeIncompleteDraws(db).status(); }},
      {"開獎填入", [&] { return draws::storeResultRows(db, GameKind::Jin539, {}); }},
      {"次數歸零", [&] { return tools::resetTallies(db, QStringLiteral("0"), QStringLiteral("0")).status(); }},
  };
  // Declared outside the loop so that it outlives every command; ending it earlier would let the
  // later ones write.
  db::Transaction other(**t);
  ASSERT_TRUE(other.started());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const Status s = c.run();
    // A command that succeeds ends the test here, since error() is read next; a wrong message is
    // only recorded and the loop goes on.
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, db::StationBusy);
  }
}

}  // namespace
}  // namespace tovak
