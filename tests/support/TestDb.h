#pragma once
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "support/QtPrinters.h"

namespace tovak::test {

// A fresh database with the full schema and starting rows, owned by the test.
// Server databases live in a schema of their own, dropped when the object goes.
struct TestDb {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<db::Database> db;
  QString schema;  // server profile only
  ~TestDb();
  db::Database& operator*() { return *db; }
  db::Database* operator->() { return db.get(); }
};

// Kinds of database a write-path test runs on: SQLite, and PostgreSQL, which is skipped
// unless TOVAK_TEST_PG names a server (read when the test runs, not when it is listed).
QString profileName(db::Profile p);
std::vector<db::Profile> testProfiles();
bool serverAvailable();
// CI or TOVAK_REQUIRE_PG is set: a server-profile test without a server fails, not skips.
bool serverRequired();

// Opens a server-profile test: without a server it is skipped, or failed where one is required.
#define TOVAK_NEED_SERVER()                                                             \
  if (!::tovak::test::serverAvailable()) {                                              \
    if (::tovak::test::serverRequired()) GTEST_FAIL() << "TOVAK_TEST_PG not set on CI"; \
    GTEST_SKIP() << "TOVAK_TEST_PG not set";                                            \
  }

// Base of tests run once per profile: INSTANTIATE_TEST_SUITE_P(Profiles, X, ::testing::ValuesIn(
// test::testProfiles()), test::ProfileParamName()).
class ProfileTest : public ::testing::TestWithParam<db::Profile> {
 protected:
  void SetUp() override {
    if (GetParam() == db::Profile::Server) TOVAK_NEED_SERVER();
  }
};
struct ProfileParamName {
  std::string operator()(const ::testing::TestParamInfo<db::Profile>& info) const {
    return profileName(info.param).toStdString();
  }
};
// Fresh database; withSchema=false gives an empty one.
std::unique_ptr<TestDb> makeTestDb(db::Profile profile, bool withSchema = true);
std::unique_ptr<TestDb> makeStationDb();

}  // namespace tovak::test
