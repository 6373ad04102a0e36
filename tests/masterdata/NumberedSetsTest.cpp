/*
 * Exercises the numbered rate sets of the three variants, first the numbering rule and the column
 * lists without a database, then saving and loading over the databases the fixture makes afresh
 * for each test. A database test picks a variant's config, builds rows with the fixture's helper,
 * hands a list of changes to saveNumberedSets and reads the outcome back through loadNumberedSets
 * or plain SQL. An edit or delete carries the row as it was loaded, so a load has to come before
 * it. The two-station tests open a second connection to the same main database and depend on which
 * side reads and stores first.
 */
#include <gtest/gtest.h>

#include "masterdata/RateFixtures.h"
#include "masterdata/RateTables.h"
#include "support/SecondConnection.h"

namespace tovak {
namespace {
using namespace masterdata;
using test::run;
using test::valueOf;

// The largest number counts, not the last one or the first gap: {5, 2} and {1, 2, 5} both give 6.
// Entries that are no number are passed over, so a list of an empty string and "x" starts at 1
// like an empty list.
TEST(masterdataNumberedSets, NewNumberIsTheLargestPlusOne) {
  struct Case {
    QVariantList numbers;
    int next;
  } cases[] = {
      {{1, 2, 5}, 6}, {{}, 1}, {{5, 2}, 6}, {{QString(), QStringLiteral("x")}, 1}, {{1, 2, 3, 4}, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(nextSetNumber(c.numbers), c.next);
}

// The positions matter as well as the names: a loaded row holds 編號 and 種類 first, so boxColumns[i]
// is found at index i + 2 of the row. Moving a column here shifts what the other tests read.
TEST(masterdataNumberedSets, VariantsKeepTheirColumnsAndBoxes) {
  const auto& payout = numberedSetConfig(NumberedVariant::Payout);
  EXPECT_EQ(payout.table, QStringLiteral("賠倍率表"));
  EXPECT_EQ(payout.boxColumns.size(), 9);
  EXPECT_EQ(payout.boxColumns[7], QStringLiteral("四星超碰"));
  const auto& reverse = numberedSetConfig(NumberedVariant::Reverse);
  EXPECT_EQ(reverse.boxColumns.size(), 8);
  EXPECT_TRUE(reverse.fiveBallGrid.empty());
  const auto& collect = numberedSetConfig(NumberedVariant::Collection);
  EXPECT_EQ(collect.boxColumns.size(), 10);
  EXPECT_EQ(collect.boxColumns[0], QStringLiteral("全車"));
  EXPECT_EQ(collect.boxColumns[9], QStringLiteral("反轉"));
  EXPECT_EQ(collect.sixBallGrid.back().caption, QStringLiteral("反轉樂"));
}

class NumberedSetsDbTest : public test::RateDbTest {
 protected:
  int count(const QString& table, GameKind g) {
    return valueOf(main(), QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"種類\" = ?").arg(table), {gameName(g)})
        .toInt();
  }
  // Builds a row in the layout the store expects: 編號, 種類, then one value per box. 種類 stays empty
  // because the save fills it from its game argument. The first box takes the given text and the
  // others 100, with the length taken from the config since the variants have 9, 8 and 10 boxes.
  QVariantList row(const NumberedSetConfig& c, int number, const QString& first) {
    QVariantList r{number, QString()};
    for (int i = 0; i < c.boxColumns.size(); ++i) r << (i == 0 ? first : QStringLiteral("100"));
    return r;
  }
  // Answers yes to whatever is asked, despite its name. It suits tests that expect no question; it
  // does not make a test fail if one comes.
  Ask never = [](const QString&, const QString&) { return true; };
};

TEST_P(NumberedSetsDbTest, TwoAddsStoreTwoSetsOfTheGame) {
  const auto& c = numberedSetConfig(NumberedVariant::Payout);
  // An insert has no earlier row, so its second member is empty; updates and deletes put the
  // loaded row there.
  std::vector<SetChange> changes{{SetChange::Insert, {}, row(c, 2, QStringLiteral("80.5"))},
                                 {SetChange::Insert, {}, row(c, 3, QString())}};
  test::must(saveNumberedSets(main(), c, GameKind::TianTianLe, changes, never).status());
  // One set is there from the start, so two inserts make 3, while 今彩539 in the same table keeps
  // its single set.
  EXPECT_EQ(count(c.table, GameKind::TianTianLe), 3);
  EXPECT_EQ(count(c.table, GameKind::Jin539), 1);
  auto rows = loadNumberedSets(main(), c, GameKind::TianTianLe);
  ASSERT_TRUE(rows);
  // Stops here on a wrong size, since the lines below index up to row 2.
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ(rows->at(1).at(0).toInt(), 2);
  EXPECT_EQ(rows->at(1).at(1).toString(), QStringLiteral("天天樂"));
  EXPECT_DOUBLE_EQ(rows->at(1).at(2).toDouble(), 80.5);
  EXPECT_DOUBLE_EQ(rows->at(2).at(2).toDouble(), 0);  // an empty box stores 0
}

TEST_P(NumberedSetsDbTest, EditAndDeleteReachTheLoadedSet) {
  const auto& c = numberedSetConfig(NumberedVariant::Collection);
  // This game has no set in the collection table beforehand, so the two inserts load back as rows
  // 0 and 1.
  test::must(saveNumberedSets(main(), c, GameKind::DaLeTou,
                              {{SetChange::Insert, {}, row(c, 1, QStringLiteral("1"))},
                               {SetChange::Insert, {}, row(c, 2, QStringLiteral("2"))}},
                              never)
                 .status());
  auto rows = loadNumberedSets(main(), c, GameKind::DaLeTou);
  QVariantList edited = rows->at(0);
  edited[2] = QStringLiteral("9");
  // Both changes go in one call and carry the rows as loaded, not as built by the helper: the
  // stored 種類 and rates are the state the edit started from.
  test::must(saveNumberedSets(main(), c, GameKind::DaLeTou,
                              {{SetChange::Update, rows->at(0), edited}, {SetChange::Delete, rows->at(1), rows->at(1)}},
                              never)
                 .status());
  rows = loadNumberedSets(main(), c, GameKind::DaLeTou);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_DOUBLE_EQ(rows->at(0).at(2).toDouble(), 9);  // 全車, the first box
  // The query has no WHERE and relies on the remaining set being the sole row of the table.
  EXPECT_DOUBLE_EQ(valueOf(main(), QStringLiteral("SELECT \"全車\" FROM \"收倍率表\"")).toDouble(), 9);
}

TEST_P(NumberedSetsDbTest, ARateThatIsNotANumberStoresNothing) {
  const auto& c = numberedSetConfig(NumberedVariant::Reverse);
  // The first insert is valid and the second is not. The count staying at 1 shows that the save is
  // all or nothing: set 2 is not left behind when set 3 fails.
  auto r = saveNumberedSets(main(), c, GameKind::Jin539,
                            {{SetChange::Insert, {}, row(c, 2, QStringLiteral("5"))},
                             {SetChange::Insert, {}, row(c, 3, QStringLiteral("五"))}},
                            never);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().caption, QStringLiteral("確認資料"));
  EXPECT_EQ(count(c.table, GameKind::Jin539), 1);
  // The rates are valid here, so the empty 編號 alone causes the refusal.
  QVariantList noNumber = row(c, 2, QStringLiteral("5"));
  noNumber[0] = QString();
  EXPECT_FALSE(saveNumberedSets(main(), c, GameKind::Jin539, {{SetChange::Insert, {}, noNumber}}, never));
  EXPECT_EQ(count(c.table, GameKind::Jin539), 1);
}

TEST_P(NumberedSetsDbTest, DeletingAChosenSetAsksAndNoKeepsIt) {
  const auto& c = numberedSetConfig(NumberedVariant::Payout);
  // Both customers point at set 1 of 今彩539 through their 台539_港號賠率表 column, which makes that set a
  // chosen one. The question is then expected to contain a 2.
  run(main(),
      QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"台539_港號賠率表\") VALUES ('A1', '甲', 1)"));
  run(main(),
      QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"台539_港號賠率表\") VALUES ('A2', '乙', 1)"));
  auto rows = loadNumberedSets(main(), c, GameKind::Jin539);
  QString asked, caption;
  Ask no = [&](const QString& m, const QString& cap) {
    asked = m;
    caption = cap;
    return false;
  };
  // Answering no drops the delete alone, not the whole save: set 1 stays and the insert beside it
  // is stored, giving 2 sets.
  test::must(
      saveNumberedSets(
          main(), c, GameKind::Jin539,
          {{SetChange::Delete, rows->at(0), rows->at(0)}, {SetChange::Insert, {}, row(c, 2, QStringLiteral("1"))}}, no)
          .status());
  EXPECT_TRUE(asked.contains(QStringLiteral("2"))) << asked.toStdString();
  EXPECT_EQ(caption, QStringLiteral("刪除"));
  EXPECT_EQ(count(c.table, GameKind::Jin539), 2);
  // The same set of another game is not chosen by anybody: no question.
  asked.clear();
  // The callback still answers no, so a count of 0 afterwards also proves that the delete went
  // through without asking.
  rows = loadNumberedSets(main(), c, GameKind::LiuHeCai);
  test::must(
      saveNumberedSets(main(), c, GameKind::LiuHeCai, {{SetChange::Delete, rows->at(0), rows->at(0)}}, no).status());
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(count(c.table, GameKind::LiuHeCai), 0);
}

// Station B saves a stale table of set 1 after station A stored 三星 600 in it: B writes only
// the rates it changed, and where A changed the same rate the set is skipped and named.
TEST_P(NumberedSetsDbTest, AnotherStationsRatesAreNeitherUndoneNorOverwritten) {
  const auto& c = numberedSetConfig(NumberedVariant::Payout);
  struct Case {
    const char* name;
    int bColumn;  // the box B edits: 2 二星, 3 三星
    QStringList skipped;
    QStringList stored;  // 二星, 三星 afterwards
  } cases[] = {
      {"B edits 二星", 2, {}, {"5500", "600"}},
      {"B edits 三星 too", 3, {"編號 1"}, {"5700", "600"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Puts back the starting rates, because the case before leaves A's 600 in 三星.
    run(main(), QStringLiteral("UPDATE \"賠倍率表\" SET \"二星\" = 5700, \"三星\" = 570 WHERE \"種類\" = '今彩539'"));
    auto stationA = test::openAnotherConnection(*dbs->mainDb);
    ASSERT_TRUE(stationA.ok());
    // Both stations read before either writes. B's loaded row therefore still says 570 for 三星 when
    // B saves, although 600 is stored by then.
    const QVariantList readByB = loadNumberedSets(main(), c, GameKind::Jin539)->at(0);
    const QVariantList readByA = loadNumberedSets(**stationA, c, GameKind::Jin539)->at(0);
    QVariantList byA = readByA;
    byA[3] = QStringLiteral("600");
    test::must(saveNumberedSets(**stationA, c, GameKind::Jin539, {{SetChange::Update, readByA, byA}}, never).status());

    QVariantList byB = readByB;
    // In the first case B's row differs from what B read in 二星 alone, so 5500 is written and 600
    // survives. In the second B turns 570 into 5500, but the stored value is no longer 570, so the
    // set is skipped and 二星 stays 5700.
    byB[static_cast<qsizetype>(k.bColumn)] = QStringLiteral("5500");
    auto saved = saveNumberedSets(main(), c, GameKind::Jin539, {{SetChange::Update, readByB, byB}}, never);
    // A skipped set is not an error: the save succeeds and returns the names of the sets it left
    // out.
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(*saved, k.skipped);
    const QVariantList now = loadNumberedSets(main(), c, GameKind::Jin539)->at(0);
    EXPECT_EQ(QStringList({now[2].toString(), now[3].toString()}), k.stored);
  }
}

// Two stations read the game's set 1 and each adds a set, numbered 2 on both screens. A stores
// first; B's set is stored as 3 and B is told so. Each table holds one set per game and number.
TEST_P(NumberedSetsDbTest, TwoStationsAddingASetGetTwoNumbers) {
  for (NumberedVariant v : {NumberedVariant::Payout, NumberedVariant::Reverse, NumberedVariant::Collection}) {
    const auto& c = numberedSetConfig(v);
    SCOPED_TRACE(c.table.toStdString());
    // Brings each variant's table to the same start, one set numbered 1, so that 2 is the next
    // number on both stations.
    run(main(), QStringLiteral("DELETE FROM \"%1\"").arg(c.table));
    run(main(), QStringLiteral("INSERT INTO \"%1\" (\"編號\", \"種類\") VALUES (1, '今彩539')").arg(c.table));
    auto stationA = test::openAnotherConnection(*dbs->mainDb);
    ASSERT_TRUE(stationA.ok());
    // Filled by the save with pairs of the number asked for and the number stored. A's 2 is free
    // and adds no pair; B's 2 is taken and adds {2, 3}.
    std::vector<std::pair<int, int>> renumbered;
    test::must(saveNumberedSets(**stationA, c, GameKind::Jin539,
                                {{SetChange::Insert, {}, row(c, 2, QStringLiteral("11"))}}, never, &renumbered)
                   .status());
    EXPECT_TRUE(renumbered.empty());
    auto saved = saveNumberedSets(main(), c, GameKind::Jin539,
                                  {{SetChange::Insert, {}, row(c, 2, QStringLiteral("22"))}}, never, &renumbered);
    ASSERT_TRUE(saved.ok()) << saved.error().message.toStdString();
    EXPECT_EQ(renumbered, (std::vector<std::pair<int, int>>{{2, 3}}));
    const QString first = QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"種類\" = '今彩539' AND \"編號\" = ?")
                              .arg(c.boxColumns[0], c.table);
    // A's 11 must still be under 2, showing that B's insert went beside it and did not replace it.
    EXPECT_DOUBLE_EQ(valueOf(main(), first, {2}).toDouble(), 11);
    EXPECT_DOUBLE_EQ(valueOf(main(), first, {3}).toDouble(), 22);
    EXPECT_EQ(count(c.table, GameKind::Jin539), 3);
    // The store itself refuses a second set with a number its game already has.
    EXPECT_FALSE(db::execute(
        **stationA, QStringLiteral("INSERT INTO \"%1\" (\"編號\", \"種類\") VALUES (3, '今彩539')").arg(c.table)));
    // The same number under another game is accepted, so uniqueness covers 種類 and 編號 together.
    EXPECT_TRUE(db::execute(
        **stationA, QStringLiteral("INSERT INTO \"%1\" (\"編號\", \"種類\") VALUES (3, '天天樂')").arg(c.table)));
  }
}

// A set whose number is changed to one its game already has is refused, and nothing is stored.
TEST_P(NumberedSetsDbTest, ANumberChangedToOneInUseIsRefused) {
  const auto& c = numberedSetConfig(NumberedVariant::Payout);
  test::must(
      saveNumberedSets(main(), c, GameKind::Jin539, {{SetChange::Insert, {}, row(c, 2, QStringLiteral("5"))}}, never)
          .status());
  // Set 1 exists from the start, so the set just added is the second row loaded.
  const QVariantList two = loadNumberedSets(main(), c, GameKind::Jin539)->at(1);
  QVariantList one = two;
  one[0] = 1;
  // A rate is changed along with the number, so the check at the end can tell whether part of the
  // refused row was written: 二星 must still be 5, not 9.
  one[2] = QStringLiteral("9");
  auto r = saveNumberedSets(main(), c, GameKind::Jin539, {{SetChange::Update, two, one}}, never);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, QStringLiteral("折數編號「1」已經存在,未儲存"));
  EXPECT_EQ(r.error().caption, QStringLiteral("確認資料"));
  EXPECT_DOUBLE_EQ(
      valueOf(main(), QStringLiteral("SELECT \"二星\" FROM \"賠倍率表\" WHERE \"種類\" = '今彩539' AND \"編號\" = 2"))
          .toDouble(),
      5);
}

// The TEST_P bodies run through this instantiation, once for each profile.
INSTANTIATE_TEST_SUITE_P(Profiles, NumberedSetsDbTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak
