// The texts the rule screens store and the customer lists they show, without a database.
#include <gtest/gtest.h>

#include "masterdata/numberrules/NumberRules.h"
#include "masterdata/numberrules/RuleCustomers.h"

using namespace tovak;
using namespace tovak::masterdata;

namespace {

// Short names for the four rule kinds, to keep the case tables below readable.
const RuleKind kReduction = RuleKind::Reduction, kCombo = RuleKind::ComboRise, kSpecial = RuleKind::SpecialRise,
               kCar = RuleKind::CarRise;

// Covers two ways to build the stored number text: confirming a new rule from the pad alone, and
// updating a rule from the pad, the 其餘 choice and the text already stored.
TEST(RuleNumbers, ConfirmAndUpdateTexts) {
  struct Case {
    RuleKind kind;
    const char* pad;
    const char* confirmed;
  };
  // Confirming adds 其餘 for the combo and reduction kinds but not for car or special. One closing
  // comma is cut first, so "01,02," becomes "01,02,其餘" without a doubled comma.
  const Case confirm[] = {
      {kCar, "01,02,", "01,02"},           {kSpecial, "01,02,", "01,02"}, {kCombo, "01,02,", "01,02,其餘"},
      {kReduction, "07,08", "07,08,其餘"}, {kCar, "01,02,,", "01,02,"},  // only one closing comma goes
  };
  for (const auto& c : confirm)
    EXPECT_EQ(confirmedNumbers(c.kind, QString::fromUtf8(c.pad)), QString::fromUtf8(c.confirmed)) << c.pad;

  struct Update {
    RuleKind kind;
    const char* pad;
    bool others;
    const char* stored;
    const char* result;
  };
  // The pad replaces the plain numbers that were stored, while "+" groups survive from the stored
  // text. With pad "05" and stored "01+02,05,其餘" the result is the pad, then the kept group, then
  // 其餘 once: "05,01+02,其餘". An empty pad with 其餘 chosen keeps the leading comma.
  const Update update[] = {
      {kReduction, "03,17", true, "03,17,其餘", "03,17,其餘"},  // 其餘 once
      {kReduction, "03,17", false, "03,17,其餘", "03,17"},
      {kCombo, "03,17", true, "", "03,17,其餘"},
      {kCombo, "", true, "", ",其餘"},
      {kCombo, "", false, "03", ""},
      {kReduction, "05", true, "01+02,05,其餘", "05,01+02,其餘"},  // "+" groups kept whole
      {kSpecial, "05,22,", false, "", "05,22"},
      {kCar, "", false, "05", ""},
  };
  for (const auto& c : update)
    EXPECT_EQ(updatedNumbers(c.kind, QString::fromUtf8(c.pad), c.others, QString::fromUtf8(c.stored)),
              QString::fromUtf8(c.result))
        << c.pad << " / " << c.stored;
}

// checkAmounts both validates and completes the row it is given: blank combo rises are filled in,
// so the row must be passed on for storing after the call, not a copy made before it.
TEST(RuleNumbers, AmountsMustReadAsNumbers) {
  RuleRow combo{{QStringLiteral("漲價2"), QStringLiteral("0.5")}};
  EXPECT_TRUE(checkAmounts(kCombo, combo).ok());
  EXPECT_EQ(combo[QStringLiteral("漲價3")].toString(), QStringLiteral("0"));  // empty rise stored as 0
  EXPECT_EQ(combo[QStringLiteral("漲價4")].toString(), QStringLiteral("0"));

  RuleRow empty;
  // A combo rule with no rise at all is refused instead of being filled with zeros.
  const Status none = checkAmounts(kCombo, empty);
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().message, QStringLiteral("未輸入漲價金額"));
  EXPECT_EQ(none.error().caption, QStringLiteral("確認資料"));

  struct Case {
    RuleKind kind;
    const char* column;
    const char* value;
    const char* label;  // empty: accepted
  };
  // A blank car amount is accepted, but text that is not entirely a number is not, such as "1x" or
  // "5 2". 順序 must also be whole, so "1.5" fails.
  const Case cases[] = {
      {kCar, "漲價", "abc", "漲價"},      {kCar, "固定價", "1x", "固定價"},        {kCar, "漲價", "", ""},
      {kSpecial, "漲價", "0.3", ""},      {kReduction, "二星", "5 2", "二星賠率"}, {kReduction, "三碰", "x", "三碰"},
      {kCombo, "漲價3", "-", "三星漲價"}, {kCar, "順序", "1.5", "順序"},
  };
  for (const auto& c : cases) {
    // 漲價2 is preset so that the combo case gets past the check for a missing rise and fails on the
    // column under test.
    RuleRow row{{QStringLiteral("漲價2"), QStringLiteral("1")},
                {QString::fromUtf8(c.column), QString::fromUtf8(c.value)}};
    const Status s = checkAmounts(c.kind, row);
    EXPECT_EQ(s.ok(), *c.label == 0) << c.column << "=" << c.value;
    if (!s.ok()) {
      EXPECT_TRUE(s.error().message.contains(QString::fromUtf8(c.label))) << c.column;
    }  // the field named
  }
}

// Dates are stored with the Minguo year, which is the Gregorian year less 1911: 2024 gives 113.
// Both dates of a new rule start on the day passed in.
TEST(RuleNumbers, NewRuleDatesAndReductionDefaults) {
  const RuleRow r =
      newRule(kReduction, QDate(2024, 1, 5), {QStringLiteral("52"), QStringLiteral("520"), QStringLiteral("6000")});
  EXPECT_EQ(r[QStringLiteral("生效日期")].toString(), QStringLiteral("113/01/05"));
  EXPECT_EQ(r[QStringLiteral("失效日期")].toString(), QStringLiteral("113/01/05"));
  // The three texts passed in are the star odds in order, so the third lands in 四星.
  EXPECT_EQ(r[QStringLiteral("四星")].toString(), QStringLiteral("6000"));
  EXPECT_EQ(r[QStringLiteral("二碰")].toString(), QStringLiteral("48"));
  EXPECT_EQ(r[QStringLiteral("三碰")].toString(), QStringLiteral("126"));
  EXPECT_EQ(r[QStringLiteral("四碰")].toString(), QStringLiteral("221"));
  EXPECT_FALSE(r[QStringLiteral("二柱")].toBool());
  // A car rule needs no default odds, and its rise starts blank for the user to fill in.
  const RuleRow car = newRule(kCar, QDate(2024, 1, 5), {});
  EXPECT_EQ(car[QStringLiteral("生效日期")].toString(), QStringLiteral("113/01/05"));
  EXPECT_TRUE(car[QStringLiteral("漲價")].toString().isEmpty());
}

// Each party tests one side of group matching: two groups in one text, a trailing space, a shorter
// name that is only part of 北區, and no group at all.
std::vector<RuleParty> parties() {
  return {{QStringLiteral("A01"), QStringLiteral("王一"), QStringLiteral("南區,北區")},
          {QStringLiteral("A02"), QStringLiteral("李二"), QStringLiteral("北區 ")},
          {QStringLiteral("A03"), QStringLiteral("張三"), QStringLiteral("北")},
          {QStringLiteral("A04"), QStringLiteral("陳四"), QString()}};
}

// Writes hidden rows with a trailing "-", so one list shows both the order and the visibility.
QStringList shown(const std::vector<ListedCustomer>& rows) {
  QStringList out;
  for (const auto& r : rows) out << r.code + (r.hidden ? QStringLiteral("-") : QString());
  return out;
}

TEST(RuleCustomerLists, GroupFilterHidesButKeeps) {
  const QString stored = QStringLiteral(";A01,王一;A02,李二;A03,張三;A04,陳四;Z99,舊");
  // Without a group filter Z99 is still listed although no such party exists, so an old entry is
  // not lost from view.
  EXPECT_EQ(shown(listedCustomers(stored, kEveryGroup, parties())), QStringList({"A01", "A02", "A03", "A04", "Z99"}));
  // Exact group names: "北區 " and "北" are not 北區; a gone party is left out.
  EXPECT_EQ(shown(listedCustomers(stored, QStringLiteral("北區"), parties())),
            QStringList({"A01", "A02-", "A03-", "A04-"}));
}

TEST(RuleCustomerLists, PartiesInNeitherListStandInUnselected) {
  // A01 and A02 are each in one of the two lists, which leaves A03 and A04.
  const auto rows = unlistedParties(QStringLiteral(";A01,王一"), QStringLiteral(";A02,李二"), kEveryGroup, parties());
  EXPECT_EQ(shown(rows), QStringList({"A03", "A04"}));
  // With both lists empty all four parties qualify. The filter then marks those outside 北區 as
  // hidden but does not remove them.
  EXPECT_EQ(shown(unlistedParties(QString(), QString(), QStringLiteral("北區"), parties())),
            QStringList({"A01", "A02-", "A03-", "A04-"}));
}

TEST(RuleCustomerLists, MovesKeepHiddenRowsAndSortTheTarget) {
  std::vector<ListedCustomer> from = {{"10", "a", false}, {"A9", "b", true}, {"9", "c", false}, {"A10", "d", false}};
  std::vector<ListedCustomer> to;
  // Moves the visible rows only, so the hidden A9 stays behind. The target is sorted with 9 ahead
  // of 10, which plain text order would reverse.
  moveShownCustomers(from, to);
  EXPECT_EQ(shown(from), QStringList({"A9-"}));
  EXPECT_EQ(shown(to), QStringList({"9", "10", "A10"}));
  // The selection alone decides; moved rows arrive shown; a code already there is added again.
  std::vector<ListedCustomer> back = {{"9", "c", false}};
  // The flags go by row index. A9 is hidden but selected, so it moves and is shown in the target.
  moveSelectedCustomers(from, back, {true});
  EXPECT_TRUE(from.empty());
  EXPECT_EQ(shown(back), QStringList({"9", "A9"}));
  // Of 9, 10 and A10 only the first is selected. The target holds a 9 already and ends up with
  // two, so the move does not merge equal codes.
  moveSelectedCustomers(to, back, {true, false, false});
  EXPECT_EQ(shown(back), QStringList({"9", "9", "A9"}));
  // Each row is written as ";code,name", the form in which the rule stores its customers, and
  // duplicates are written out too.
  EXPECT_EQ(customerListText(back), QStringLiteral(";9,c;9,c;A9,b"));
}

}  // namespace
