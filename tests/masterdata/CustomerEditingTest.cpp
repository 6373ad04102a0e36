/*
 * Checks the in-memory model behind customer editing, with no database involved. A test loads
 * records, which makes the first one current, changes the current one through edit, moves on with
 * pick, and then asks which records still differ from what was read. editsStored ends the round by
 * accepting the edited values, while a new load discards them.
 */
#include "masterdata/CustomerEditing.h"

#include <gtest/gtest.h>

namespace tovak::masterdata {
namespace {

std::vector<CustomerRecord> parties(std::initializer_list<const char*> codes) {
  std::vector<CustomerRecord> out;
  int serial = 1;
  for (const char* c : codes) {
    CustomerRecord r;
    r.serial = serial++;
    r.code = QString::fromUtf8(c);
    out.push_back(r);
  }
  return out;
}

void setFirstPrice(CustomerRecord& r) { r.prices[0] = QStringLiteral("9"); }

TEST(CustomerEditing, EditsOfEveryPartyStayUntilStored) {
  CustomerEditing m;
  m.load(parties({"A", "B", "C"}));
  EXPECT_EQ(m.currentIndex(), 0);
  ASSERT_TRUE(m.edit(setFirstPrice));
  ASSERT_TRUE(m.pick(2));
  ASSERT_TRUE(m.edit([](CustomerRecord& r) { r.typedPassword = QStringLiteral("pw"); }));
  // otherEdits leaves out the current party, so standing on B makes both A and C count.
  ASSERT_TRUE(m.pick(1));  // B current, unedited
  EXPECT_TRUE(m.isEdited(0));
  EXPECT_FALSE(m.isEdited(1));
  const auto others = m.otherEdits();
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].now.code, "A");
  EXPECT_EQ(others[0].now.prices[0], "9");
  // read keeps the values as loaded, here an empty price, beside the edited ones in now.
  EXPECT_EQ(others[0].read.prices[0], "");
  EXPECT_EQ(others[1].now.code, "C");
  m.editsStored();
  EXPECT_FALSE(m.hasEdits());
  EXPECT_TRUE(m.rows()[2].hasPassword);
  EXPECT_FALSE(m.rows()[2].typedPassword.has_value());
  EXPECT_EQ(m.rows()[0].prices[0], "9");
}

TEST(CustomerEditing, ACurrentPartyIsNotItsOwnOtherEdit) {
  CustomerEditing m;
  m.load(parties({"A", "B"}));
  m.edit(setFirstPrice);
  EXPECT_TRUE(m.otherEdits().empty());
  m.pick(1);
  EXPECT_EQ(m.otherEdits().size(), 1u);
}

TEST(CustomerEditing, ANewPartyLocksThePickAndTakesTheEdits) {
  CustomerEditing m;
  m.load(parties({"A", "B"}));
  m.startNew(newCustomerRecord());
  EXPECT_FALSE(m.pick(1));
  m.edit(setFirstPrice);
  EXPECT_EQ(m.shown()->prices[0], "9");
  EXPECT_FALSE(m.hasEdits());  // the listed parties are untouched
  m.dropNew();
  EXPECT_EQ(m.shown()->code, "A");
  EXPECT_TRUE(m.shown()->prices[0].isEmpty());
}

TEST(CustomerEditing, AClearedPasswordIsNoPasswordAfterTheStore) {
  CustomerEditing m;
  auto rows = parties({"A"});
  rows[0].hasPassword = true;
  m.load(rows);
  // A present but empty text means the password was cleared; an absent one means it was not
  // touched.
  m.edit([](CustomerRecord& r) { r.typedPassword = QString(); });
  m.editsStored();
  EXPECT_FALSE(m.rows()[0].hasPassword);
}

TEST(CustomerEditing, AReloadDropsEditsAndAnEmptyListShowsNothing) {
  CustomerEditing m;
  m.load(parties({"A"}));
  m.edit(setFirstPrice);
  m.load({});
  EXPECT_FALSE(m.hasEdits());
  EXPECT_EQ(m.shown(), nullptr);
  EXPECT_FALSE(m.edit(setFirstPrice));
  EXPECT_FALSE(m.pick(0));
}

}  // namespace
}  // namespace tovak::masterdata
