#include "masterdata/numberrules/RuleTables.h"

#include "MasterdataFixture.h"

using namespace tovak;
using namespace tovak::masterdata;

namespace {

class DayRules : public test::MasterdataTest {};

TEST_P(DayRules, SelectsByExactDateTextAndGame) {
  for (RuleKind kind : {RuleKind::Reduction, RuleKind::ComboRise, RuleKind::SpecialRise, RuleKind::CarRise}) {
    const QString table = ruleTableName(kind);
    const QString insert = QStringLiteral("INSERT INTO \"%1\" (\"生效日期\", \"種類\", \"號碼\") VALUES (?, ?, ?)").arg(table);
    run(insert, {QStringLiteral("113/01/05"), QStringLiteral("今彩539"), QStringLiteral("a")});
    run(insert, {QStringLiteral("113/1/05"), QStringLiteral("今彩539"), QStringLiteral("unpadded")});
    run(insert, {QStringLiteral("113/01/05"), QStringLiteral("大樂透"), QStringLiteral("other game")});
    run(insert, {QStringLiteral("113/01/05"), QStringLiteral("今彩539"), QStringLiteral("b")});
    auto q = selectDayRules(db(), kind, {QStringLiteral("號碼"), QStringLiteral("種類")}, QStringLiteral("113/01/05"),
                            QStringLiteral("今彩539"));
    ASSERT_TRUE(q.ok()) << table.toStdString();
    QStringList got;
    while (q->next()) got << q->value(0).toString();
    EXPECT_EQ(got, QStringList({QStringLiteral("a"), QStringLiteral("b")})) << table.toStdString();
  }
  // A column that is not one of the table's is refused, never put into the statement.
  EXPECT_FALSE(selectDayRules(db(), RuleKind::CarRise, {QStringLiteral("二星")}, QString(), QString()).ok());
}

TEST_P(DayRules, ColumnOrderIsFixed) {
  EXPECT_EQ(ruleColumns(RuleKind::Reduction).size(), 18);
  EXPECT_EQ(ruleColumns(RuleKind::Reduction).at(4), QStringLiteral("二星"));
  EXPECT_EQ(ruleColumns(RuleKind::Reduction).at(13), QStringLiteral("號碼"));
  EXPECT_EQ(ruleColumns(RuleKind::ComboRise).at(8), QStringLiteral("號碼"));
  EXPECT_EQ(ruleColumns(RuleKind::CarRise).at(4), QStringLiteral("漲價"));
  EXPECT_EQ(ruleColumns(RuleKind::SpecialRise).at(11), QStringLiteral("有效"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, DayRules, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
