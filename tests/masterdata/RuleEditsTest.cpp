/*
 * Exercises the in-memory edits of a rule screen: rows are loaded, changed by index, and reported
 * as pending until the caller says they were stored. One extra row can be under construction as
 * the new rule, and it is kept apart from the pending edits. The model writes nothing itself, so
 * the caller stores what pending() or newRule() returns and then calls pendingStored(),
 * newStored() or removed() to settle the state.
 */
#include "masterdata/numberrules/RuleEdits.h"

#include <gtest/gtest.h>

namespace tovak::masterdata {
namespace {

// 漲價 starts out null, so a value found there later can only come from an edit.
std::vector<RuleRow> stored(std::initializer_list<int> serials) {
  std::vector<RuleRow> out;
  for (int s : serials) out.push_back(RuleRow{{QStringLiteral("序號"), s}, {QStringLiteral("漲價"), QString()}});
  return out;
}

QList<int> serialsOf(const std::vector<RuleRow>& rows) {
  QList<int> out;
  for (const RuleRow& r : rows) out << r.value(QStringLiteral("序號")).toInt();
  return out;
}

QList<int> serialsOf(const std::vector<RuleChange>& rows) {
  QList<int> out;
  for (const RuleChange& r : rows) out << r.now.value(QStringLiteral("序號")).toInt();
  return out;
}

TEST(RuleEdits, EditsStayPendingAcrossRowsUntilAStore) {
  RuleEdits m;
  m.load(stored({11, 12, 13}));
  m.set(2, QStringLiteral("漲價"), QStringLiteral("5"));
  m.set(0, QStringLiteral("漲價"), QStringLiteral("1"));
  // The edits were made to row 2 and then row 0, yet they come back in row order.
  EXPECT_EQ(serialsOf(m.pending()), (QList<int>{11, 13}));
  // The argument is a row index to leave out, not a serial: index 2 is serial 13.
  EXPECT_EQ(serialsOf(m.pending(2)), QList<int>{11});
  EXPECT_EQ(m.pending()[1].now.value(QStringLiteral("漲價")).toString(), "5");
  // Each change carries the row as loaded next to the row as edited, so the caller can still tell
  // what was there before.
  EXPECT_EQ(m.pending()[1].read.value(QStringLiteral("漲價")).toString(), "");
  // Settling clears the pending marks but keeps the edited values in the rows.
  m.pendingStored();
  EXPECT_TRUE(m.pending().empty());
  EXPECT_EQ(m.row(2).value(QStringLiteral("漲價")).toString(), "5");
}

TEST(RuleEdits, TheNewRuleIsNoPendingEditAndTakesTheOthersAlong) {
  RuleEdits m;
  m.load(stored({11, 12}));
  m.set(1, QStringLiteral("漲價"), QStringLiteral("2"));
  const int added = m.startNew(RuleRow{{QStringLiteral("序號"), QVariant()}});
  EXPECT_EQ(added, 2);
  EXPECT_TRUE(m.adding());
  m.set(added, QStringLiteral("漲價"), QStringLiteral("9"));
  EXPECT_EQ(serialsOf(m.pending()), QList<int>{12});  // the new rule is written by 確定
  RuleRow asStored = m.newRule();
  asStored[QStringLiteral("序號")] = 40;
  // Takes the row back with the serial it got on storing, and settles the waiting edit of 12 too.
  // The caller must therefore have stored pending() together with the new rule.
  m.newStored(asStored);
  EXPECT_FALSE(m.adding());
  EXPECT_TRUE(m.pending().empty());
  EXPECT_EQ(serialsOf(m.rows()), (QList<int>{11, 12, 40}));
}

TEST(RuleEdits, CancelDropsOnlyTheNewRule) {
  RuleEdits m;
  m.load(stored({11}));
  m.set(0, QStringLiteral("漲價"), QStringLiteral("3"));
  m.startNew(RuleRow{});
  // The new row goes, but the edit of 11 stays pending, unlike after newStored().
  m.dropNew();
  EXPECT_EQ(m.count(), 1);
  EXPECT_EQ(serialsOf(m.pending()), QList<int>{11});
  m.dropNew();  // nothing more to drop
  EXPECT_EQ(m.count(), 1);
}

TEST(RuleEdits, ADeleteTakesTheOtherEditsAlong) {
  RuleEdits m;
  m.load(stored({11, 12, 13}));
  m.set(0, QStringLiteral("漲價"), QStringLiteral("1"));
  m.set(1, QStringLiteral("漲價"), QStringLiteral("2"));
  EXPECT_EQ(serialsOf(m.pending(1)), QList<int>{11});  // what 刪除 of 12 stores with it
  // Dropping row 1 also settles the edit of row 0, which keeps its value. The edits from
  // pending(1) must be stored before this call or they are no longer reported.
  m.removed(1);
  EXPECT_EQ(serialsOf(m.rows()), (QList<int>{11, 13}));
  EXPECT_TRUE(m.pending().empty());
  EXPECT_EQ(m.row(0).value(QStringLiteral("漲價")).toString(), "1");
}

TEST(RuleEdits, ALoadDropsEverythingPending) {
  RuleEdits m;
  m.load(stored({11}));
  m.set(0, QStringLiteral("漲價"), QStringLiteral("1"));
  m.startNew(RuleRow{});
  m.load(stored({11}));
  EXPECT_FALSE(m.adding());
  EXPECT_TRUE(m.pending().empty());
  m.set(5, QStringLiteral("漲價"), QStringLiteral("1"));  // no such row: nothing
  EXPECT_TRUE(m.pending().empty());
}

}  // namespace
}  // namespace tovak::masterdata
