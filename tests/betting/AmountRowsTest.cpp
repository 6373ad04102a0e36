/*
 * Checks the amount rows of the bet text editor: the label beside each amount, and the keys that
 * filter input and move the focus. Text is pasted first, because it decides how many combinations
 * a row counts and which rows are open. Setting an amount then multiplies that tally into the
 * label of the same side. Rows are numbered across all tabs, so a row number has an effect only on
 * a tab that uses it.
 */
#include <gtest/gtest.h>

#include "BetTextFixture.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::betting;
using tovak::test::Box;
using tovak::test::u8;

TEST(AmountRows, LabelShowsTallyTimesAmount) {
  struct Case {
    int tab;
    bool fiveBall;
    const char* text;
    int row;
    const char* amount;
    const char* label;
  };
  // Four numbers hold 6 pairs, 4 triples and 1 set of four, so an amount of 10 gives 60, 40 and
  // 10. A "+" pairs only across the groups: 2 x 2 = 4, giving 40. Row 3 counts 38 pairs for each
  // number: 2 x 38 x 5 = 380. Row 9 multiplies nothing and repeats the amount as typed, leading
  // zero included. A result below one drops its zero: 5 x 0.1 shows as .5.
  const Case cases[] = {
      {0, true, "01,02,03,04", 0, "10", "(60)"},
      {0, true, "01,02,03,04", 1, "10", "(40)"},
      {0, true, "01,02,03,04", 2, "10", "(10)"},
      {0, true, "01,02+03,04", 0, "10", "(40)"},
      {0, true, "01,02/", 3, "5", "(380)"},
      {0, true, "01,02,03", 0, "0.5", "(1.5)"},
      {0, true, "01,02,03,", 1, "2", "(2)"},  // the trailing "," is not an item
      {2, true, "00,23,99", 5, "2", "(6)"},
      {2, true, "01,02,03,04,05", 5, "0.1", "(.5)"},
      {1, true, "05,07", 4, "3", "(6)"},
      {3, true, "012,234", 6, "4", "(8)"},
      {4, false, "01,02,03", 7, "1", "(2)"},
      {4, false, "01,02,03", 8, "1", "(1)"},
      {5, true, "01,02,03,04,05", 9, "05", "(05)"},
      {6, true, "01,02", 10, "5", "(380)"},
  };
  for (const auto& c : cases) {
    Box b(c.tab, c.fiveBall);
    b.paste(c.text);
    b.ed.setAmount(c.row, Side::Customer, u8(c.amount));
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(c.row)].customer.label, u8(c.label)) << c.text << " row " << c.row;
    // Only the customer side was set, so the upper label must keep its starting value.
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(c.row)].upper.label, u8("(0)")) << c.text;
    EXPECT_EQ(b.text(), u8(c.text));  // the tallies run on copies
  }
}

TEST(AmountRows, EmptiedAmounts) {
  Box reverse(Reverse, true);
  reverse.paste("01,02,03,04,05");
  reverse.ed.setAmount(9, Side::Upper, u8("05"));
  EXPECT_EQ(reverse.ed.rows[9].upper.label, u8("(05)"));
  reverse.ed.setAmount(9, Side::Upper, QString());
  // This row's label is the typed text in brackets, so emptying it leaves bare brackets and not a
  // zero.
  EXPECT_EQ(reverse.ed.rows[9].upper.label, u8("()"));

  Box sky(Sky, false);
  sky.paste("01,02,03");
  sky.ed.setAmount(7, Side::Customer, u8("2"));
  sky.ed.setAmount(8, Side::Customer, u8("2"));
  sky.ed.setAmount(7, Side::Customer, QString());
  sky.ed.setAmount(8, Side::Customer, QString());
  EXPECT_EQ(sky.ed.rows[7].customer.label, u8("(0)"));
  EXPECT_EQ(sky.ed.rows[8].customer.label, u8("(2)"));  // 天三 keeps its last product

  Box stars(Stars, true);
  stars.paste("01,02");
  stars.ed.setAmount(0, Side::Customer, u8("3"));
  stars.ed.setAmount(0, Side::Customer, u8("-1"));  // pasted negative: label unchanged
  // One pair times 3 gave (3), and the negative amount neither recalculates nor clears it.
  EXPECT_EQ(stars.ed.rows[0].customer.label, u8("(3)"));
  stars.ed.setAmount(5, Side::Customer, u8("3"));  // not a row of this tab
  EXPECT_EQ(stars.ed.rows[5].customer.label, u8("(0)"));
}

TEST(AmountRows, KeyFilter) {
  Box b(Stars, true);
  b.paste("01,02");
  // The backspace character has to pass the filter too, or a typed amount could not be corrected.
  for (char c : std::string("0123456789.\b")) EXPECT_TRUE(b.ed.amountKeyPress(0, Side::Customer, c));
  EXPECT_TRUE(b.ed.messages.empty());
  EXPECT_FALSE(b.ed.amountKeyPress(0, Side::Customer, 'a'));
  EXPECT_EQ(b.ed.messages, std::vector<QString>{QStringLiteral("只能輸入數字!")});
  EXPECT_EQ(b.ed.focus, Focus{Focus::PlaceBet});
  // A minus sign is refused at the keyboard, so a negative amount can arrive only by another way,
  // such as a paste.
  EXPECT_FALSE(b.ed.amountKeyPress(0, Side::Upper, '-'));
}

TEST(AmountRows, EnterChain) {
  using F = Focus;
  struct Case {
    const char* text;
    bool upper;
    std::vector<F> chain;
  };
  const Case cases[] = {
      {"01,02,03,04",
       true,
       {{F::Customer, 0},
        {F::Upper, 0},
        {F::Customer, 1},
        {F::Upper, 1},
        {F::Customer, 2},
        {F::Upper, 2},
        {F::PlaceBet}}},
      {"01,02,03,04", false, {{F::Customer, 0}, {F::Customer, 1}, {F::Customer, 2}, {F::PlaceBet}}},
      {"01,02,03", false, {{F::Customer, 0}, {F::Customer, 1}, {F::PlaceBet}}},
  };
  for (const auto& c : cases) {
    Box b(Stars, true);
    b.ed.upperEntry = c.upper;
    b.paste(c.text);
    // Enter in the text box moves the focus to the first open amount box, where the chain starts.
    b.type("\r");
    std::vector<F> seen{b.ed.focus};
    // The limit of ten steps makes a chain that never reaches the bet button fail the comparison
    // instead of hanging the test.
    while (b.ed.focus.where != F::PlaceBet && seen.size() < 10) {
      const Side side = b.ed.focus.where == F::Upper ? Side::Upper : Side::Customer;
      // 13 is the carriage return. With upper entry on, it goes from customer to upper in one row
      // and then to the next open row; three numbers leave row 2 closed, so it is passed over.
      b.ed.amountKeyPress(b.ed.focus.row, side, 13);
      seen.push_back(b.ed.focus);
    }
    EXPECT_EQ(seen, c.chain) << c.text;
  }
  Box sky(Sky, false);
  sky.paste("01,02,03");
  sky.ed.amountKeyPress(7, Side::Customer, 13);
  EXPECT_EQ(sky.ed.focus, (F{F::Customer, 8}));
  sky.ed.amountKeyPress(8, Side::Customer, 13);
  EXPECT_EQ(sky.ed.focus, F{F::PlaceBet});
}
