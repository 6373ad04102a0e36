/*
 * placeholder
 */
#include "masterdata/numberrules/RuleTables.h"

#include "engine/Costs.h"
#include "masterdata/numberrules/NumberRules.h"

#include "MasterdataFixture.h"
#include "support/SecondConnection.h"

using namespace tovak;
using namespace tovak::masterdata;

namespace {

class DayRules : public test::MasterdataTest {};

TEST_P(DayRules, SelectsByExactDateTextAndGame) {
  for (RuleKind kind : {RuleKind::Reduction, RuleKind::ComboRise, RuleKind::SpecialRise, RuleKind::CarRise}) {
    const QString table = ruleTableName(kind);
    const QString insert =
        QStringLiteral("INSERT INTO \"%1\" (\"生效日期\", \"種類\", \"號碼\") VALUES (?, ?, ?)").arg(table);
    run(insert, {QStringLiteral("113/01/05"), QStringLiteral("今彩539"), QStringLiteral("a")});
    run(insert, {QStringLiteral("113/1/05"), QStringLiteral("今彩539"), QStringLiteral("unpadded")});
    run(insert, {QStringLiteral("113/01/05"), QStringLiteral("大樂透"), QStringLiteral("other game")});
    run(insert, {QStringLiteral("113/01/05"), QStringLiteral("今彩539"), QStringLiteral("b")});
    auto q = selectDayRules(db(), kind, {QStringLiteral("號碼"), QStringLiteral("種類")}, QStringLiteral("113/01/05"),
                            QStringLiteral("今彩539"));
    ASSERT_TRUE(q.ok()) << table.toStdString();
    QStringList got;
    for (const QSqlRecord& r : *q) got << r.value(0).toString();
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

class RuleWrites : public test::MasterdataTest {
 protected:
  RuleRow fresh(RuleKind kind) { return newRule(kind, QDate(2024, 1, 5), defaultReductionRates(db(), {})); }
  QString cell(RuleKind kind, const QVariant& serial, const char* column) {
    return one(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"序號\" = ?")
                   .arg(QString::fromUtf8(column), ruleTableName(kind)),
               {serial})
        .toString();
  }
  int count(const QString& table) { return one(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt(); }
};

TEST_P(RuleWrites, CreateStoresNumbersGameAndEveryPartyAsItStandsNow) {
  struct Case {
    RuleKind kind;
    const char* pad;
    const char* numbers;
  };
  const Case cases[] = {{RuleKind::CarRise, "01,02,", "01,02"},
                        {RuleKind::SpecialRise, "01,02,", "01,02"},
                        {RuleKind::ComboRise, "01,02,", "01,02,其餘"},
                        {RuleKind::Reduction, "07,08", "07,08,其餘"}};
  party(QStringLiteral("C02"), QStringLiteral("李"), QStringLiteral("代理"));
  party(QStringLiteral("A01"), QStringLiteral("王"), QStringLiteral("客戶"));
  party(QStringLiteral("C01"), QStringLiteral("張"), QStringLiteral("上組"));
  for (const auto& c : cases) {
    RuleRow row = fresh(c.kind);
    row[QStringLiteral("漲價2")] = QStringLiteral("1");
    auto made = createRule(db(), c.kind, row, QString::fromUtf8(c.pad), QStringLiteral("大樂透"));
    ASSERT_TRUE(made.ok()) << made.error().message.toStdString();
    const QVariant serial = (*made)[QStringLiteral("序號")];
    EXPECT_EQ(cell(c.kind, serial, "號碼"), QString::fromUtf8(c.numbers));
    EXPECT_EQ(cell(c.kind, serial, "種類"), QStringLiteral("大樂透"));
    EXPECT_EQ(cell(c.kind, serial, "生效日期"), QStringLiteral("113/01/05"));
    EXPECT_EQ(cell(c.kind, serial, "失效日期"), QStringLiteral("113/01/05"));
    EXPECT_EQ(cell(c.kind, serial, "無效"), QStringLiteral(";A01,王;C01,張;C02,李"));
    EXPECT_EQ(cell(c.kind, serial, "有效"), QString());
    EXPECT_TRUE(
        one(QStringLiteral("SELECT \"順序\" FROM \"%1\" WHERE \"序號\" = ?").arg(ruleTableName(c.kind)), {serial})
            .isNull());
  }
  // A fresh 降倍 rule keeps the whole-number defaults of the embedded profile, and its flags.
  auto rows = loadRules(db(), RuleKind::Reduction, QStringLiteral("大樂透"), RuleOrder::BySerial);
  ASSERT_TRUE(rows.ok());
  ASSERT_EQ(rows->size(), 1u);
  const double two = rows->front()[QStringLiteral("二星")].toDouble();
  EXPECT_DOUBLE_EQ(two, GetParam() == db::Profile::Embedded ? 52 : 0.52);
  EXPECT_EQ(rows->front()[QStringLiteral("二碰")].toInt(), 48);
  EXPECT_FALSE(rows->front()[QStringLiteral("單顆降倍")].toBool());
}

TEST_P(RuleWrites, RefusedEntriesStoreNothing) {
  struct Case {
    RuleKind kind;
    const char* rise;
    const char* pad;
    const char* message;
  };
  const Case cases[] = {{RuleKind::ComboRise, "", "", "未輸入漲價金額"},  // before the numbers
                        {RuleKind::ComboRise, "1", "", "未輸入號碼"},
                        {RuleKind::CarRise, "", "", "未輸入號碼"},
                        {RuleKind::CarRise, "x", "05,", "「漲價」須為數字,只可輸入數字、正負號及小數點"}};
  for (const auto& c : cases) {
    RuleRow row = fresh(c.kind);
    row[c.kind == RuleKind::ComboRise ? QStringLiteral("漲價2") : QStringLiteral("漲價")] = QString::fromUtf8(c.rise);
    auto made = createRule(db(), c.kind, row, QString::fromUtf8(c.pad), QStringLiteral("今彩539"));
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().message, QString::fromUtf8(c.message));
    EXPECT_EQ(made.error().caption, QStringLiteral("確認資料"));
    EXPECT_EQ(count(ruleTableName(c.kind)), 0);
  }
}

// A new rule's 無效 lists the parties by code point, whatever the server's collation.
TEST_P(RuleWrites, NewRulePartiesInCodePointOrder) {
  for (const char* code : {"甲", "a1", "乙", "B1"})
    party(QString::fromUtf8(code), QStringLiteral("名") + QString::fromUtf8(code));
  RuleRow row = fresh(RuleKind::CarRise);
  auto made = createRule(db(), RuleKind::CarRise, row, QStringLiteral("01,"), QStringLiteral("今彩539"));
  ASSERT_TRUE(made.ok()) << made.error().message.toStdString();
  EXPECT_EQ(cell(RuleKind::CarRise, (*made)[QStringLiteral("序號")], "無效"),
            QStringLiteral(";B1,名B1;a1,名a1;乙,名乙;甲,名甲"));
}

// The new rule's key is the one its insert was given, not the largest in the table (rows
// copied in with their keys stand above the server's sequence).
TEST_P(RuleWrites, NewRuleKeyComesFromItsInsert) {
  run(QStringLiteral("INSERT INTO \"車漲\" (\"序號\", \"種類\", \"號碼\") VALUES (1000, '今彩539', '09')"));
  RuleRow row = fresh(RuleKind::CarRise);
  auto made = createRule(db(), RuleKind::CarRise, row, QStringLiteral("01,"), QStringLiteral("今彩539"));
  ASSERT_TRUE(made.ok()) << made.error().message.toStdString();
  EXPECT_EQ(cell(RuleKind::CarRise, (*made)[QStringLiteral("序號")], "號碼"), QStringLiteral("01"));
  EXPECT_EQ(cell(RuleKind::CarRise, 1000, "號碼"), QStringLiteral("09"));
}

// 確定 and 刪除 take the other rows' pending edits along, in their own transaction.
TEST_P(RuleWrites, CreateAndDeleteStoreTheOtherPendingEdits) {
  std::vector<RuleRow> rows;
  for (const char* pad : {"03,", "05,", "07,"}) {
    auto made = createRule(db(), RuleKind::CarRise, fresh(RuleKind::CarRise), QString::fromUtf8(pad),
                           QStringLiteral("今彩539"));
    ASSERT_TRUE(made.ok());
    rows.push_back(*made);
  }
  const std::vector<RuleRow> read = rows;
  rows[0][QStringLiteral("漲價")] = QStringLiteral("x");  // refused: nothing is written
  auto refused = createRule(db(), RuleKind::CarRise, fresh(RuleKind::CarRise), QStringLiteral("09,"),
                            QStringLiteral("今彩539"), {{read[0], rows[0]}});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(count(QStringLiteral("車漲")), 3);
  EXPECT_FALSE(deleteRule(db(), RuleKind::CarRise, rows[2][QStringLiteral("序號")], {{read[0], rows[0]}}).ok());
  EXPECT_EQ(count(QStringLiteral("車漲")), 3);

  rows[0][QStringLiteral("漲價")] = QStringLiteral("2");
  ASSERT_TRUE(createRule(db(), RuleKind::CarRise, fresh(RuleKind::CarRise), QStringLiteral("09,"),
                         QStringLiteral("今彩539"), {{read[0], rows[0]}})
                  .ok());
  EXPECT_EQ(cell(RuleKind::CarRise, rows[0][QStringLiteral("序號")], "漲價"), QStringLiteral("2"));
  rows[1][QStringLiteral("漲價")] = QStringLiteral("4");
  ASSERT_TRUE(deleteRule(db(), RuleKind::CarRise, rows[2][QStringLiteral("序號")], {{read[1], rows[1]}}).ok());
  EXPECT_EQ(cell(RuleKind::CarRise, rows[1][QStringLiteral("序號")], "漲價"), QStringLiteral("4"));
  EXPECT_EQ(count(QStringLiteral("車漲")), 3);
}

TEST_P(RuleWrites, DefaultRatesFollowTheProfileAndHostFragments) {
  const QStringList whole = {QStringLiteral("52"), QStringLiteral("520"), QStringLiteral("6000")};
  const QStringList cents = {QStringLiteral("0.52"), QStringLiteral("5.20"), QStringLiteral("60.00")};
  if (GetParam() == db::Profile::Embedded) {
    EXPECT_EQ(defaultReductionRates(db(), {}), whole);
    return;
  }
  const QString host = db().handle().hostName();
  EXPECT_EQ(defaultReductionRates(db(), {}), cents);
  EXPECT_EQ(defaultReductionRates(db(), {host.mid(1)}), whole);
  EXPECT_EQ(defaultReductionRates(db(), {host.toUpper() + QStringLiteral("X")}), cents);
}

TEST_P(RuleWrites, StoreWritesEveryPendingRow) {
  std::vector<RuleRow> rows;
  for (const char* pad : {"03,", "05,"}) {
    RuleRow row = fresh(RuleKind::CarRise);
    row[QStringLiteral("漲價")] = QStringLiteral("1");
    auto made = createRule(db(), RuleKind::CarRise, row, QString::fromUtf8(pad), QStringLiteral("今彩539"));
    ASSERT_TRUE(made.ok());
    rows.push_back(*made);
  }
  std::vector<RuleChange> changes{{rows[0], rows[0]}, {rows[1], rows[1]}};
  changes[0].now[QStringLiteral("漲價")] = QStringLiteral("2");
  changes[1].now[QStringLiteral("有效")] = QStringLiteral(";A01,王");
  changes[1].now[QStringLiteral("順序")] = QStringLiteral("7");
  ASSERT_TRUE(storeRules(db(), RuleKind::CarRise, changes).ok());
  EXPECT_EQ(cell(RuleKind::CarRise, rows[0][QStringLiteral("序號")], "漲價"), QStringLiteral("2"));
  EXPECT_EQ(cell(RuleKind::CarRise, rows[1][QStringLiteral("序號")], "有效"), QStringLiteral(";A01,王"));
  EXPECT_EQ(cell(RuleKind::CarRise, rows[1][QStringLiteral("序號")], "順序"), QStringLiteral("7"));
  // A refused amount stores none of the rows.
  changes = {{changes[0].now, changes[0].now}, {changes[1].now, changes[1].now}};
  changes[0].now[QStringLiteral("漲價")] = QStringLiteral("9");
  changes[1].now[QStringLiteral("漲價")] = QStringLiteral("x");
  EXPECT_FALSE(storeRules(db(), RuleKind::CarRise, changes).ok());
  EXPECT_EQ(cell(RuleKind::CarRise, rows[0][QStringLiteral("序號")], "漲價"), QStringLiteral("2"));
}

// The rule boxes feed limited columns: a longer text, or one holding a control character, is
// refused by name before any SQL, for a new rule and for a stored one.
TEST_P(RuleWrites, OverLongAndControlCharacterTextsAreRefusedByName) {
  RuleRow row = fresh(RuleKind::ComboRise);
  row[QStringLiteral("漲價2")] = QStringLiteral("1");
  auto made = createRule(db(), RuleKind::ComboRise, row, QStringLiteral("03,"), QStringLiteral("今彩539"));
  ASSERT_TRUE(made.ok()) << made.error().message.toStdString();
  const RuleRow stored = *made;
  struct Case {
    const char* what;
    const char* column;
    QString text;
    QString pad;        // null: a stored rule is changed as well
    const char* field;  // empty: stored
  } cases[] = {
      {"rise of 50", "漲價2", QString(50, '1'), {}, ""},
      {"rise of 51", "漲價2", QString(51, '1'), {}, "二星漲價"},
      {"start page of 51", "開始頁", QString(51, '1'), {}, "開始頁"},
      {"NUL in the end page", "結束頁", QStringLiteral("2") + QChar(0), {}, "結束頁"},
      {"NUL in the numbers", "漲價2", QStringLiteral("1"), QStringLiteral("05,") + QChar(0), "號碼"},
  };
  for (const Case& c : cases) {
    for (const bool storedRule : {false, true}) {
      if (storedRule && !c.pad.isNull()) continue;  // the pad only feeds a new rule
      const int before = count(QStringLiteral("碰漲"));
      const QString was = cell(RuleKind::ComboRise, stored[QStringLiteral("序號")], c.column);
      Status s;
      if (storedRule) {
        std::vector<RuleChange> rows{{stored, stored}};
        rows[0].now[QString::fromUtf8(c.column)] = c.text;
        s = storeRules(db(), RuleKind::ComboRise, rows).status();
      } else {
        RuleRow r = fresh(RuleKind::ComboRise);
        r[QStringLiteral("漲價2")] = QStringLiteral("1");
        r[QString::fromUtf8(c.column)] = c.text;
        s = createRule(db(), RuleKind::ComboRise, r, c.pad.isNull() ? QStringLiteral("05,") : c.pad,
                       QStringLiteral("今彩539"))
                .status();
      }
      const std::string what = std::string(c.what) + (storedRule ? " (stored rule)" : " (new rule)");
      if (*c.field == '\0') {
        EXPECT_TRUE(s.ok()) << what << ": " << (s ? "" : s.error().message.toStdString());
        continue;
      }
      ASSERT_FALSE(s.ok()) << what;
      EXPECT_TRUE(s.error().message.contains(QString::fromUtf8(c.field)))
          << what << ": " << s.error().message.toStdString();
      EXPECT_FALSE(s.error().message.contains(QStringLiteral("ERROR"))) << what;
      EXPECT_EQ(count(QStringLiteral("碰漲")), before) << what;
      EXPECT_EQ(cell(RuleKind::ComboRise, stored[QStringLiteral("序號")], c.column), was) << what;
    }
  }
}

TEST_P(RuleWrites, DeleteTakesTheCompanionRowsAlong) {
  for (RuleKind kind : {RuleKind::Reduction, RuleKind::ComboRise}) {
    RuleRow row = fresh(kind);
    row[QStringLiteral("漲價2")] = QStringLiteral("1");
    auto made = createRule(db(), kind, row, QStringLiteral("03"), QStringLiteral("今彩539"));
    ASSERT_TRUE(made.ok());
    const QVariant serial = (*made)[QStringLiteral("序號")];
    const QString companion = ruleCompanionTable(kind);
    run(QStringLiteral("INSERT INTO \"%1\" (\"編號\") VALUES (?)").arg(companion), {serial});
    run(QStringLiteral("INSERT INTO \"%1\" (\"編號\") VALUES (?)").arg(companion), {serial.toInt() + 100});
    ASSERT_TRUE(deleteRule(db(), kind, serial).ok());
    EXPECT_EQ(count(ruleTableName(kind)), 0);
    EXPECT_EQ(count(companion), 1);  // only the other rule's row stays
  }
}

TEST_P(RuleWrites, FailedDeleteLeavesTheRuleAndItsCompanionRows) {
  RuleRow row = fresh(RuleKind::Reduction);
  auto made = createRule(db(), RuleKind::Reduction, row, QStringLiteral("03"), QStringLiteral("今彩539"));
  ASSERT_TRUE(made.ok());
  const QVariant serial = (*made)[QStringLiteral("序號")];
  run(QStringLiteral("INSERT INTO \"檔牌對照表\" (\"編號\") VALUES (?)"), {serial});
  if (GetParam() == db::Profile::Embedded) {
    run(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON \"降倍\" BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  } else {
    run(
        QStringLiteral("CREATE FUNCTION keep_rule() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'kept'; END $$ "
                       "LANGUAGE plpgsql"));
    run(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON \"降倍\" FOR EACH ROW EXECUTE FUNCTION keep_rule()"));
  }
  EXPECT_FALSE(deleteRule(db(), RuleKind::Reduction, serial).ok());
  EXPECT_EQ(count(QStringLiteral("降倍")), 1);
  EXPECT_EQ(count(QStringLiteral("檔牌對照表")), 1);
}

TEST_P(RuleWrites, DeleteWithoutCompanionTableStillDeletes) {
  run(QStringLiteral("DROP TABLE \"碰漲對照表\""));
  RuleRow row = fresh(RuleKind::ComboRise);
  row[QStringLiteral("漲價2")] = QStringLiteral("1");
  auto made = createRule(db(), RuleKind::ComboRise, row, QStringLiteral("03"), QStringLiteral("今彩539"));
  ASSERT_TRUE(made.ok());
  const Status s = deleteRule(db(), RuleKind::ComboRise, (*made)[QStringLiteral("序號")]).status();
  EXPECT_TRUE(s.ok()) << s.error().message.toStdString();
  EXPECT_EQ(count(QStringLiteral("碰漲")), 0);
}

TEST_P(RuleWrites, EngineReadsACarRiseMadeHere) {
  run(QStringLiteral(
      "INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"全車A\", \"全車B\") VALUES ('A01', '甲', 0.8, 0.8)"));
  RuleRow row = newRule(RuleKind::CarRise, QDate(2026, 12, 17), {});
  row[QStringLiteral("漲價")] = QStringLiteral("0.2");
  auto made = createRule(db(), RuleKind::CarRise, row, QStringLiteral("05,07,"), QStringLiteral("今彩539"));
  ASSERT_TRUE(made.ok());
  std::vector<RuleChange> rows{{*made, *made}};
  rows[0].now[QStringLiteral("無效")] = QString();
  rows[0].now[QStringLiteral("有效")] = QStringLiteral(";A01,甲");
  ASSERT_TRUE(storeRules(db(), RuleKind::CarRise, rows).ok());
  // 今彩539, price 0.8: 12 costs 38 * 0.8 = 30.4, 05 raised to 38 * 1.0 = 38.
  auto cost = engine::ComputeFullCarCost(db(), AmountFormats{}, QStringLiteral("甲"), QStringLiteral("今彩539"),
                                         QStringLiteral("1151217"), QStringLiteral("115/12/17"),
                                         QStringLiteral("05,12,車"), 1.0f, 1);
  ASSERT_TRUE(cost.ok());
  EXPECT_DOUBLE_EQ(cost->stake, 68.4);
}

// 擋牌降倍 on two stations: A stores 三星賠率 4 while B holds the rule as it read it. B's store
// writes only what B changed; where A changed the same rate, B's row is skipped and named.
TEST_P(RuleWrites, AnotherStationsRuleChangesAreNeitherUndoneNorOverwritten) {
  struct Case {
    const char* name;
    const char* bColumn;
    const char* two;  // 二星, 三星 afterwards
    const char* three;
    bool skipped;
  } cases[] = {
      {"B edits 二星賠率", "二星", "60", "4", false},
      {"B edits 三星賠率 too", "三星", "52", "4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(QStringLiteral("DELETE FROM \"降倍\""));
    RuleRow row = fresh(RuleKind::Reduction);
    row[QStringLiteral("二星")] = QStringLiteral("52");
    row[QStringLiteral("三星")] = QStringLiteral("520");
    auto made = createRule(db(), RuleKind::Reduction, row, QStringLiteral("03"), QStringLiteral("今彩539"));
    ASSERT_TRUE(made.ok());
    auto stationA = test::openAnotherConnection(*t);
    ASSERT_TRUE(stationA.ok());
    const RuleRow readByA =
        loadRules(**stationA, RuleKind::Reduction, QStringLiteral("今彩539"), RuleOrder::BySerial)->at(0);
    const RuleRow readByB = loadRules(db(), RuleKind::Reduction, QStringLiteral("今彩539"), RuleOrder::BySerial)->at(0);
    std::vector<RuleChange> byA{{readByA, readByA}};
    byA[0].now[QStringLiteral("三星")] = QStringLiteral("4");
    auto a = storeRules(**stationA, RuleKind::Reduction, byA);
    ASSERT_TRUE(a.ok());
    EXPECT_TRUE(a->isEmpty());

    std::vector<RuleChange> byB{{readByB, readByB}};
    byB[0].now[QString::fromUtf8(c.bColumn)] = QStringLiteral("60");
    auto b = storeRules(db(), RuleKind::Reduction, byB);
    ASSERT_TRUE(b.ok());
    const QString serial = (*made)[QStringLiteral("序號")].toString();
    EXPECT_EQ(*b, c.skipped ? QStringList{QStringLiteral("序號 ") + serial} : QStringList{});
    EXPECT_EQ(cell(RuleKind::Reduction, serial, "二星"), QString::fromUtf8(c.two));
    EXPECT_EQ(cell(RuleKind::Reduction, serial, "三星"), QString::fromUtf8(c.three));
  }
}

// A number list is numbers: tabs, line breaks and endless texts are refused in words before
// any SQL, by 確定 and by 更新 alike, and nothing is stored.
TEST_P(RuleWrites, OddNumberListsAreRefused) {
  QString endless;
  while (endless.size() < 10'003) endless += QStringLiteral("01,");
  endless.truncate(10'003);
  const QString charactersRefused = QStringLiteral("「號碼」只可以有號碼、「,」、「+」及「其餘」,未儲存任何資料");
  struct Case {
    const char* name;
    QString numbers;
    QString message;
  } cases[] = {
      {"tab", QStringLiteral("03\t05"), charactersRefused},
      {"line break", QStringLiteral("03\n05"), charactersRefused},
      {"letters", QStringLiteral("03,ab"), charactersRefused},
      {"10,003 characters", endless, QStringLiteral("「號碼」最多 4000 個字,未儲存任何資料")},
  };
  auto made = createRule(
      db(), RuleKind::ComboRise,
      [&] {
        RuleRow r = fresh(RuleKind::ComboRise);
        r[QStringLiteral("漲價2")] = QStringLiteral("1");
        return r;
      }(),
      QStringLiteral("03,05"), QStringLiteral("今彩539"));
  ASSERT_TRUE(made.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuleRow row = fresh(RuleKind::ComboRise);
    row[QStringLiteral("漲價2")] = QStringLiteral("1");
    auto refused = createRule(db(), RuleKind::ComboRise, row, c.numbers, QStringLiteral("今彩539"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, c.message);
    std::vector<RuleChange> edit{{*made, *made}};
    edit[0].now[QStringLiteral("號碼")] = c.numbers;
    auto stored = storeRules(db(), RuleKind::ComboRise, edit);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error().message, c.message);
    EXPECT_EQ(count(QStringLiteral("碰漲")), 1);
    EXPECT_EQ(cell(RuleKind::ComboRise, (*made)[QStringLiteral("序號")], "號碼"), QStringLiteral("03,05,其餘"));
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, RuleWrites, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

INSTANTIATE_TEST_SUITE_P(Profiles, DayRules, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
