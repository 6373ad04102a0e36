#include "core/CodePointOrder.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "db/Dialect.h"
#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Pairs in code-point order: A (U+0041) < a (U+0061) < 今 (U+4ECA) < 收 (U+6536) < ｘ (U+FF58)
// < 𠀀 (U+20000); a prefix sorts first. UTF-16 units would put 𠀀 (D840 DC00) before ｘ.
TEST(CodePointOrder, ComparesCodePointsNotUnits) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {{"A", "a"},     {"a", "今"},   {"今", "收"}, {"收", "ｘ"}, {"ｘ", "𠀀"},
               {"ｘ1", "𠀀0"}, {"A0", "A00"}, {"", "A"},    {"𠀀", "𠀁"}, {"130105", "130108"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(codePointLess(u8(c.before), u8(c.after))) << c.before << " < " << c.after;
    EXPECT_FALSE(codePointLess(u8(c.after), u8(c.before))) << c.after << " < " << c.before;
    EXPECT_EQ(compareByCodePoint(u8(c.before), u8(c.before)), 0) << c.before;
  }
}

class CodePointOrderProfiles : public test::ProfileTest {};

// The program's order is the database's, on both profiles (the server collates zh-Hant-TW
// unless told otherwise).
TEST_P(CodePointOrderProfiles, AgreesWithTheDatabasesOrder) {
  auto t = test::makeTestDb(GetParam());
  const QStringList texts{u8("𠀀"),  u8("ｘ"), u8("收"), u8("今"), u8("a"),   u8("A"),
                          u8("A00"), u8("A0"), u8("乙"), u8("甲"), u8("U01"), u8("u01")};
  for (const QString& s : texts) ASSERT_TRUE(db::execute(**t, u8("INSERT INTO \"群組\" (\"名稱\") VALUES (?)"), {s}));
  auto q =
      db::exec(**t, u8("SELECT \"名稱\" FROM \"群組\" ORDER BY %1").arg((*t)->dialect().byCodePoint(u8("\"名稱\""))));
  ASSERT_TRUE(q.ok());
  QStringList byDatabase;
  while (q->next()) byDatabase << q->value(0).toString();
  QStringList byProgram = texts;
  std::sort(byProgram.begin(), byProgram.end(), [](const QString& a, const QString& b) { return codePointLess(a, b); });
  EXPECT_EQ(byProgram, byDatabase);
}

INSTANTIATE_TEST_SUITE_P(Profiles, CodePointOrderProfiles, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak
