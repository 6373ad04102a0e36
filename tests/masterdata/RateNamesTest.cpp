// The name boxes of the rate tables feed limited columns: a longer name or one holding a
// control character is refused by name before any SQL, alike on both profiles.
#include <gtest/gtest.h>

#include <functional>

#include "masterdata/RateFixtures.h"
#include "masterdata/TaiNumberTables.h"
#include "masterdata/TaiThreeTables.h"

namespace tovak {
namespace {
namespace tn = masterdata::tainumber;
namespace t3 = masterdata::taithree;
using test::valueOf;

class RateNamesTest : public test::RateDbTest {};

TEST_P(RateNamesTest, OverLongAndControlCharacterNamesAreRefused) {
  // Numbers the new table one past the row count, which works because a 台號 table takes a single
  // row. The count is read at each call, since the accepted 50-character case adds a row.
  auto taiNumber = [this](const QString& name) {
    tn::Update u;
    u.current = static_cast<int>(valueOf(main(), QStringLiteral("SELECT COUNT(*) FROM \"台號賠率表\"")).toInt()) + 1;
    u.isNew = true;
    u.name = name;
    return tn::updateTaiNumber(main(), station(), u).status();
  };
  // The multipliers and consolation amounts get valid numbers, so the name is the one thing left
  // to refuse.
  auto taiThree = [this](const QString& name) -> Status {
    t3::Update u;
    u.name = name;
    u.multipliers.fill(QStringLiteral("1"));
    u.consolation.fill(QStringLiteral("0"));
    auto r = t3::updateTaiThree(main(), station(), u);
    if (!r) return r.error();
    return {};
  };
  // The 50 and 51 pairs sit on either side of the limit. 0x7532 takes three bytes in UTF-8, so
  // accepting 50 of them (150 bytes) shows that the limit counts characters, not bytes.
  struct Case {
    const char* what;
    std::function<Status(const QString&)> write;
    const char* table;
    QString name;
    bool stored;
  } cases[] = {
      {"台號 name of 50", taiNumber, "台號賠率表", QString(50, QChar(0x7532)), true},
      {"台號 name of 51", taiNumber, "台號賠率表", QString(51, QChar(0x7532)), false},
      {"台號 name with NUL", taiNumber, "台號賠率表", QStringLiteral("甲") + QChar(0) + "乙", false},
      {"台號 name with a line break", taiNumber, "台號賠率表", QStringLiteral("甲\n乙"), false},
      {"台三 name of 50", taiThree, "台三賠率表", QString(50, 'N'), true},
      {"台三 name of 51", taiThree, "台三賠率表", QString(51, 'N'), false},
      {"台三 name with NUL", taiThree, "台三賠率表", QStringLiteral("N") + QChar(0), false},
  };
  for (const Case& c : cases) {
    const QString count = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromUtf8(c.table));
    // Taken anew for each case because stored cases change the count.
    const int before = valueOf(main(), count).toInt();
    const Status s = c.write(c.name);
    EXPECT_EQ(s.ok(), c.stored) << c.what << (s ? std::string() : ": " + s.error().message.toStdString());
    if (c.stored) continue;
    EXPECT_TRUE(s.error().message.contains(QStringLiteral("名稱")))
        << c.what << ": " << s.error().message.toStdString();
    // PostgreSQL starts its own error texts with ERROR, so finding it would mean the name had
    // reached the server and been refused there.
    EXPECT_FALSE(s.error().message.contains(QStringLiteral("ERROR"))) << c.what;
    EXPECT_EQ(valueOf(main(), count).toInt(), before) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, RateNamesTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak
