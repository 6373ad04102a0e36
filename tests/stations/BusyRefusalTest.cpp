#include <gtest/gtest.h>

#include <functional>

#include "app/MoneyRescale.h"
#include "app/StaffUsers.h"
#include "db/Query.h"
#include "draws/Draws.h"
#include "draws/ResultsImport.h"
#include "masterdata/Groups.h"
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
  auto impatient = db::Database::openSqlite(t->db->location(), false, 100);
  ASSERT_TRUE(impatient);
  db::Database& db = **impatient;
  std::vector<masterdata::RuleRow> noRules;
  const struct {
    const char* command;
    std::function<Status()> run;
  } cases[] = {
      {"群組存入", [&] { return masterdata::storeGroupBatch(db, {}, {QStringLiteral("甲")}); }},
      {"群組對調", [&] { return masterdata::SwapGroupNames(db, 1, 2); }},
      {"吃單%", [&] { return masterdata::storeTakePercents(db, {}); }},
      {"降倍刪除", [&] { return masterdata::deleteRule(db, masterdata::RuleKind::Reduction, 1, {}); }},
      {"帳號管理", [&] { return app::saveStaffUsers(db, {}); }},
      {"金額換算", [&] { return app::rescaleTable(db, app::rescaleButtons().front().index).status(); }},
      {"清除不完整開獎", [&] { return draws::PurgeIncompleteDraws(db).status(); }},
      {"開獎填入", [&] { return draws::storeResultRows(db, GameKind::Jin539, {}); }},
      {"次數歸零", [&] { return tools::resetTallies(db, QStringLiteral("0"), QStringLiteral("0")).status(); }},
  };
  db::Transaction other(**t);
  ASSERT_TRUE(other.started());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const Status s = c.run();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, db::StationBusy);
  }
}

}  // namespace
}  // namespace tovak
