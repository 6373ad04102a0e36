#pragma once
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::test {

// A main database of the profile and a station database, with helpers to read them.
struct RateDbs {
  explicit RateDbs(db::Profile p) : mainDb(makeTestDb(p)), stationDb(makeStationDb()) {}
  std::unique_ptr<TestDb> mainDb;
  std::unique_ptr<TestDb> stationDb;
  db::Database& main() { return **mainDb; }
  db::Database& station() { return **stationDb; }
};

// Base of the tests that run on both profiles over a fresh pair of databases.
class RateDbTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    if (IsSkipped()) return;
    dbs = std::make_unique<RateDbs>(GetParam());
  }
  db::Database& main() { return dbs->main(); }
  db::Database& station() { return dbs->station(); }
  std::unique_ptr<RateDbs> dbs;
};

inline void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}
inline QVariant valueOf(db::Database& db, const QString& sql, const QVariantList& values = {}) {
  auto v = db::scalar(db, sql, values);
  if (!v) throw std::runtime_error(v.error().message.toStdString());
  return *v;
}
inline void run(db::Database& db, const QString& sql, const QVariantList& values = {}) {
  must(db::execute(db, sql, values));
}

}  // namespace tovak::test
