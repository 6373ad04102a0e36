/*
 * Drives the bet entry box tab by tab and checks how it rewrites the text after an edit, which
 * amount rows open and which messages appear. A Box is made for a tab and for the five-ball or
 * other game, gets text through type() or paste(), and is then read back. Pure rewriting cases are
 * tables of Rewrite run through check(); tests on rows, labels, colours and focus use a Box
 * directly. Edits to one Box build on its state, so the order of calls within such a test matters.
 */
#include <gtest/gtest.h>

#include "BetTextFixture.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::betting;
using tovak::test::Box;
using tovak::test::u8;

namespace {
// Typed or pasted text and the text afterwards, with the count of one message.
struct Rewrite {
  int tab;
  // Selects the number range, 1 to 39 when set and 1 to 49 otherwise, on the tabs where the game
  // matters.
  bool fiveBall;
  bool typed;  // keys one by one, else one change
  const char* input;
  const char* after;
  QString message = {};
  // Also the total allowed, so a case that leaves the default demands no message at all.
  int messages = 0;
};

// Typing runs the rules after each key and pasting once, so the same characters can pass through
// different steps on their way to the final text.
void check(const Rewrite& c) {
  Box b(c.tab, c.fiveBall);
  if (c.typed)
    b.type(c.input);
  else
    b.paste(c.input);
  const QString where = QStringLiteral("tab %1 %2 %3").arg(c.tab).arg(c.fiveBall ? "5" : "6").arg(u8(c.input));
  EXPECT_EQ(b.text(), u8(c.after)) << where;
  if (!c.message.isEmpty()) {
    EXPECT_EQ(b.count(c.message), c.messages) << where;
  }
  // Compared besides the count of the named message, so that a second, different message fails the
  // case.
  const int total = static_cast<int>(b.ed.messages.size());
  EXPECT_EQ(total, c.messages) << where << " first: " << (total ? b.ed.messages.front() : QString());
}

// Both ends are included and padded to the given width: numbersFrom(0, 99, 2) runs from 00 to 99.
QString numbersFrom(int first, int last, int digits) {
  QStringList l;
  for (int i = first; i <= last; ++i) l << paddedNumber(i, digits);
  return l.join(QLatin1Char(','));
}
}  // namespace

TEST(StarsTabRules, WordCodesAidsAndRange) {
  // Typed digits get a comma after each pair, and the codes 51 and 52 turn into 單 and 雙. A dot
  // before a digit lists the numbers ending in it, a dot after it the numbers starting with it, up
  // to the game's range: .5 stops at 35 for 39 numbers and at 45 for 49. 00 is no number, so .0
  // starts at 10 and 0. at 01. A range message leaves the text as it is.
  const Rewrite cases[] = {
      {0, true, true, "0151", "01,單"},
      {0, false, true, "0152", "01,雙"},
      {0, true, true, "01..", "01,全"},
      {0, true, true, "01.5", "01,05,15,25,35"},
      {0, false, true, "01.5", "01,05,15,25,35,45"},
      {0, true, true, "01.0", "01,10,20,30"},
      {0, false, true, "01.0", "01,10,20,30,40"},
      {0, true, true, "0.", "01,02,03,04,05,06,07,08,09"},
      {0, true, true, "3.", "30,31,32,33,34,35,36,37,38,39"},
      // Every append from 40 on is out of range; the key is one edit, so one box.
      {0, true, true, "4.", "40,41,42,43,44,45,46,47,48,49", QStringLiteral("539範圍為1~39"), 1},
      {0, true, false, "01,02+45", "01,02+45", QStringLiteral("539範圍為1~39"), 1},
      {0, true, false, "01,02-45", "01,02-45", QStringLiteral("539範圍為1~39"), 1},
      {0, true, false, "00", "00", QStringLiteral("539範圍為1~39"), 1},
  };
  for (const auto& c : cases) check(c);
}

TEST(StarsTabRules, RowsOpenByShape) {
  struct Case {
    const char* text;
    const char* open;
  };
  // Rows 0, 1 and 2 open from two, three and four plain numbers. A dash or a slash selects one row
  // alone, 1 or 3, and 單 on its own opens none.
  const Case cases[] = {
      {"01,02", "0"},    {"01,02,03", "01"}, {"01,02,03,04", "012"},
      {"01,02-03", "1"}, {"01+02", "0"},     {"01,02+03,04+05", "01"},
      {"01,單", "0"},    {"單", ""},         {"01,02/", "3"},
  };
  for (const auto& c : cases) {
    Box b(Stars, true);
    b.paste(c.text);
    EXPECT_EQ(b.open({0, 1, 2, 3}), u8(c.open)) << c.text;
  }
  Box b(Stars, true);
  b.paste("01,02/");
  EXPECT_EQ(b.shown({0, 1, 2, 3}), u8("3"));
  b.paste("01,02");
  // Being shown is not being open: all three star rows return once the slash is gone, though two
  // numbers open row 0 alone.
  EXPECT_EQ(b.shown({0, 1, 2, 3}), u8("012"));
  b.ed.setAmount(0, Side::Customer, u8("10"));
  b.paste("01,02,03");
  EXPECT_EQ(b.ed.rows[0].customer.text, QString());  // every edit empties the rows
  EXPECT_EQ(b.ed.rows[0].customer.label, u8("(0)"));
}

TEST(SpecialAndTaiTabRules, Rewrites) {
  // Tab 2 runs from 00 to 99, so 0. starts at 00 and .3 reaches 93, while tab 1 starts at 01. Tab
  // 2 expands a dash range only when it is the whole text with two-digit ends, in either order;
  // 01,12-15 and 1-2 stay as typed, as does 05-09 on tab 1.
  const Rewrite cases[] = {
      {1, true, false, "51", "單"},
      {1, true, false, "05,51", "05,單"},
      {1, true, false, "05,52", "05,雙"},
      {1, true, false, "05,..", "05,全"},
      {1, true, false, ".3", "03,13,23,33"},
      {1, false, false, ".3", "03,13,23,33,43"},
      {1, true, false, "12,2.", "12,20,21,22,23,24,25,26,27,28,29"},
      {1, true, false, ".0", "10,20,30"},
      {1, true, false, "0.", "01,02,03,04,05,06,07,08,09"},
      {1, false, false, "4.", "40,41,42,43,44,45,46,47,48,49"},
      {1, true, false, "50", "50", QStringLiteral("539範圍為1~39"), 1},
      {1, false, false, "50", "50", QStringLiteral("範圍為1~49"), 1},
      {1, true, false, "5", "5"},
      {1, true, false, "01+", "01+", QStringLiteral("不需有(*)(+)(/)"), 1},
      {1, true, false, "05-09", "05-09"},
      {2, true, false, "12-15", "12,13,14,15"},
      {2, true, false, "15-12", "12,13,14,15"},
      {2, true, true, "15-12", "12,13,14,15"},
      {2, true, false, "07-07", "07"},
      {2, true, false, ".3", "03,13,23,33,43,53,63,73,83,93"},
      {2, true, false, "2.", "20,21,22,23,24,25,26,27,28,29"},
      {2, true, false, "01,.5", "01,05,15,25,35,45,55,65,75,85,95"},
      {2, true, false, "0.", "00,01,02,03,04,05,06,07,08,09"},
      {2, true, false, ".0", "00,10,20,30,40,50,60,70,80,90"},
      {2, true, false, "100", "100", QStringLiteral("台號範圍為0~99"), 1},
      {2, true, false, "1-2", "1-2"},
      {2, true, false, "01,12-15", "01,12-15"},
      {2, true, false, "01+", "01+", QStringLiteral("台號不需有(+)號!"), 1},
  };
  for (const auto& c : cases) check(c);
  // The temporary byte array lives until the end of the full expression, so the pointer stays
  // valid throughout check().
  check({2, true, true, "00-99", numbersFrom(0, 99, 2).toUtf8().constData()});
}

TEST(SpecialAndTaiTabRules, HeadAidFourWarnsOnce) {
  Box b(Special, true);
  b.paste("4.");
  // The message does not take the edit back: all ten numbers remain, unlike on the Reverse tab,
  // where the same input is cut to 40.
  EXPECT_EQ(b.text(), numbersFrom(40, 49, 2));
  EXPECT_EQ(b.count(QStringLiteral("539範圍為1~39")), 1);  // every append from 40 on is out of range: one edit, one box
}

TEST(SpecialTailTabRules, Rewrites) {
  // Ten runs of three consecutive digits, going on past 9 to 0: 890 and 901 close the list.
  const QString runs = u8("012,123,234,345,456,567,678,789,890,901");
  // A pattern works on the last piece, so 456 stays in front of the list made from 0*0. One star
  // runs through 1 to 9; two outer stars share a digit and leave out 111. A plus lists the orders
  // of the digits, six for 012 and three for 011, where the repeated digit saves half. A number
  // over 999 is reported once a comma ends it, so 1000 alone is quiet. In the last case the plus
  // expands first and the repeated 012 is then reported.
  const Rewrite cases[] = {
      {3, true, false, "*00", "100,200,300,400,500,600,700,800,900"},
      {3, true, false, "0*0", "010,020,030,040,050,060,070,080,090"},
      {3, true, false, "00*", "001,002,003,004,005,006,007,008,009"},
      {3, true, false, "*1*", "010,212,313,414,515,616,717,818,919"},
      {3, true, false, "456,0*0", "456,010,020,030,040,050,060,070,080,090"},
      {3, true, false, "012+", "012,021,102,120,201,210"},
      {3, true, false, "011+", "011,101,110"},
      {3, true, false, "112+", "112,211,121"},
      {3, true, false, "121+", "121,112,211"},
      {3, true, false, "101+", "101,110,011"},
      {3, true, false, "110+", "110,011,101"},
      {3, true, false, "111+", "111+"},
      {3, true, false, "12+", "12+"},
      {3, true, false, "012-015", "012,013,014,015"},
      {3, true, false, "015-012", "012,013,014,015"},
      {3, true, false, "007-007", "007"},
      {3, true, false, "0**", "0"},
      {3, true, false, "**", ""},
      {3, true, false, "12*4", "12*4"},
      {3, true, false, "1234*5", "1234*5"},  // no pattern: the pass ends before the range test
      {3, true, false, "1000+", "1000+"},    // three equal digits: the pass ends all the same
      {3, true, false, "1*2", "1*2"},
      {3, true, false, "456*", "456*"},
      {3, true, false, "345/", "345/"},
      {3, true, false, "1000,", "1000,", QStringLiteral("特三位範圍為0~999"), 1},
      {3, true, false, "1000", "1000"},
      {3, true, false, "456,456", "456,456", QStringLiteral("號碼重複"), 1},
      {3, true, false, "012,012+", "012,012,021,102,120,201,210", QStringLiteral("號碼重複"), 1},
  };
  for (const auto& c : cases) check(c);
  check({3, true, false, "012/", runs.toUtf8().constData()});
  check({3, true, false, "555,012/", (u8("555,") + runs).toUtf8().constData()});
  // The widest range: one thousand numbers, without a range or duplicate message.
  check({3, true, true, "000-999", numbersFrom(0, 999, 3).toUtf8().constData()});
}

TEST(SkyTabRules, RewritesAndRows) {
  // The same code 51 and dot aids as on the stars tab, also behind a plus: 01+.7 expands after the
  // sign and keeps 01+. A word before a star is out of range for the five-ball game but accepted
  // in the other.
  const Rewrite cases[] = {
      {4, false, false, "01,02,51", "01,02,單"},
      {4, false, false, "..", "全"},
      {4, true, false, ".5", "05,15,25,35"},
      {4, false, false, ".5", "05,15,25,35,45"},
      {4, false, false, "0.", "01,02,03,04,05,06,07,08,09"},
      {4, true, false, ".0", "10,20,30"},
      {4, false, false, ".0", "10,20,30,40"},
      {4, false, false, "3.", "30,31,32,33,34,35,36,37,38,39"},
      {4, true, false, "01+.7", "01+07,17,27,37"},
      {4, false, false, "4.", "40,41,42,43,44,45,46,47,48,49"},
      {4, true, false, "01,40", "01,40", QStringLiteral("539範圍為1~39"), 1},
      {4, false, false, "01,50", "01,50", QStringLiteral("範圍為1~49"), 1},
      {4, true, false, "01,單*", "01,單*", QStringLiteral("539範圍為1~39"), 1},
      {4, false, false, "01,單*", "01,單*"},
      {4, true, false, "01,02,03*", "01,02,03*"},
      {4, false, true, "010203*", "01,02,03*"},
  };
  for (const auto& c : cases) check(c);

  struct RowCase {
    bool fiveBall;
    const char* keys;
    const char* open;
  };
  // Two plain numbers open row 7 and three open row 8 too. With plus signs the groups count:
  // 0102+0304 has four numbers but two groups and opens row 7 alone, while 01+02+03 opens both.
  const RowCase rows[] = {
      {false, "0102", "7"},     {false, "01", ""},         {false, "", ""},         {true, "010203*", "78"},
      {false, "010203*", "78"}, {false, "0102+0304", "7"}, {true, "0102+03+", "7"}, {false, "01+02+03", "78"},
  };
  for (const auto& r : rows) {
    Box b(Sky, r.fiveBall);
    // For the empty key string there is no edit to set the rows, so their state comes from this
    // call.
    b.ed.clearPanel();
    b.type(r.keys);
    EXPECT_EQ(b.open({7, 8}), u8(r.open)) << r.keys;
  }
  Box b(Sky, false);
  b.paste("01,02,51");
  // The 51 has become 單 and counts as the third piece. The caret must end up behind the rewritten
  // text, not where the pasted one ended.
  EXPECT_EQ(b.open({7, 8}), u8("78"));
  EXPECT_EQ(b.ed.caret(), b.text().size());
  b.paste("01,單*");
  EXPECT_EQ(b.open({7, 8}), u8("7"));
}

TEST(ReverseTabRules, RangesAidsAndRow9) {
  struct Case {
    bool fiveBall;
    bool typed;
    const char* input;
    const char* after;
    const char* label9;
    bool open;
    QString message = {};
  };
  // Row 9 opens for 5 to 12 numbers and its label gives the count; 4 and 13 close it and empty the
  // label. A trailing comma adds no number. Unlike on the stars tab, 51 is not turned into a word
  // but reported, with the label showing dots and the row left open.
  const Case cases[] = {
      {true, true, "05-09", "05,06,07,08,09", "5選不中", true},
      {true, false, "09-05", "05,06,07,08,09", "5選不中", true},
      {true, false, "07-07", "07", "", false},
      {true, false, "01,02,03,04", "01,02,03,04", "", false},
      {true, false, "01,02,03,04,05,", "01,02,03,04,05,", "5選不中", true},
      {true, false, "01,02,03,04,05,06,07,08,09,10,11,12", "01,02,03,04,05,06,07,08,09,10,11,12", "12選不中", true},
      {true, false, "01,02,03,04,05,06,07,08,09,10,11,12,13", "01,02,03,04,05,06,07,08,09,10,11,12,13", "", false},
      {true, false, "01,.7", "01,07,17,27,37", "5選不中", true},
      {true, false, "05,.0", "05,10,20,30", "", false},
      {false, false, "3.", "30,31,32,33,34,35,36,37,38,39", "10選不中", true},
      {false, false, "4.", "40,41,42,43,44,45,46,47,48,49", "10選不中", true},
      {true, false, "4.", "40", "", false, QStringLiteral("範圍為1~39")},  // the pass over the cut text closed it
      {true, false, "01,02,03,04,51", "01,02,03,04,51", "..", true, QStringLiteral("範圍為1~39")},
  };
  for (const auto& c : cases) {
    Box b(Reverse, c.fiveBall);
    if (c.typed)
      b.type(c.input);
    else
      b.paste(c.input);
    EXPECT_EQ(b.text(), u8(c.after)) << c.input;
    EXPECT_EQ(b.ed.label9, u8(c.label9)) << c.input;
    EXPECT_EQ(b.open({9}) == u8("9"), c.open) << c.input;
    // Both sides follow the row: window colour while it is open, pale blue while it is closed.
    for (Side side : {Side::Customer, Side::Upper})
      EXPECT_EQ(b.ed.rows[9].box(side).colour, c.open ? BoxColour::Window : BoxColour::PaleBlue) << c.input;
    if (!c.message.isEmpty()) {
      // The box may appear more than once during the passes of one edit, so the exact number is
      // left free.
      EXPECT_GE(b.count(c.message), 1) << c.input;
    }
  }
}

TEST(FullCarTabRules, StarWordsAidsAndRow10) {
  // The star is refused with a message but stays in the text; 51, 52 and the dots work as on the
  // stars tab.
  const Rewrite cases[] = {
      {6, true, false, "01*", "01*", QStringLiteral("全車不需有(*)號!"), 1},
      {6, true, false, "01,51", "01,單"},
      {6, true, false, "01,52", "01,雙"},
      {6, true, false, "01,..", "01,全"},
      {6, true, false, ".0", "10,20,30"},
      {6, false, false, ".0", "10,20,30,40"},
      {6, true, false, "0.", "01,02,03,04,05,06,07,08,09"},
      {6, false, false, "4.", "40,41,42,43,44,45,46,47,48,49"},
      {6, true, false, "01,02/", "01,02/"},
  };
  for (const auto& c : cases) check(c);

  Box b(FullCar, true);
  // A single digit is not yet a number, so the row stays closed on both sides until 01 is there.
  b.paste("0");
  EXPECT_EQ(b.open({10}), QString());
  EXPECT_EQ(b.ed.rows[10].customer.colour, BoxColour::PaleBlue);
  EXPECT_EQ(b.ed.rows[10].upper.colour, BoxColour::PaleBlue);
  b.paste("01");
  EXPECT_EQ(b.open({10}), u8("10"));
  b.ed.setAmount(10, Side::Customer, u8("5"));
  // Typing continues behind the 01 already in the box and adds the comma. The stars tab empties
  // its rows at an edit, this one does not.
  b.type("02");
  EXPECT_EQ(b.text(), u8("01,02"));
  EXPECT_EQ(b.ed.rows[10].customer.text, u8("5"));  // the amount stays
  Box slash(FullCar, true);
  slash.type("0102/");
  EXPECT_EQ(slash.text(), u8("01,02/"));
  EXPECT_EQ(slash.open({10}), u8("10"));
  // The slash ends the entry by moving the focus to the customer amount of row 10. It stays in the
  // text and causes no message.
  EXPECT_EQ(slash.ed.focus, (Focus{Focus::Customer, 10}));
  EXPECT_TRUE(slash.ed.messages.empty());
}
