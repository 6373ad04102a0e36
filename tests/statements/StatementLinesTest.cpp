/*
 * Checks how one bet becomes a printed statement line and how a page of bets becomes its summary
 * and totals. Bets are built in memory, their reductions settled where a case needs it, and then
 * turned into cell texts, background colours and boxes by statementLine. BuildKindSummary adds the
 * same kind of bets up per kind, and ShowStatementTotals derives the amounts, words and inks of
 * the closing block from that summary. Number formats come from AmountFormats, whose default and
 * wide-decimal forms are both tried. The sheet count and height rules are checked on plain
 * numbers.
 */
#include <gtest/gtest.h>

#include "statements/KindSummary.h"
#include "statements/StatementLines.h"
#include "statements/StatementTotals.h"

namespace tovak::statements {
namespace {

using namespace kindcol;

// Starts every per-kind amount at 0 rather than null, because the two print differently: null
// combinations drop the units part of a cell, while 0 is a number like others. A case that needs
// null sets it itself.
StatementBet bet(const QString& kind, const QString& text = QStringLiteral("01,02")) {
  StatementBet b;
  b.serial = QStringLiteral("1305031000123D");
  b.kind = kind;
  b.text = text;
  for (auto* g : {&b.units, &b.combinations, &b.hits, &b.winAmounts})
    for (auto& v : *g) v = 0.0;
  for (auto& v : b.reduced) v = 0.0;
  return b;
}

// One kind's amounts within a bet. Only reduced has a default, so a row with four values, such as
// {二星, 1, 10, 0}, means no reduction.
struct Member {
  size_t kind;
  Amount units, combos, hits, reduced = 0.0;
};

StatementLine lineOf(const QString& kind, const QString& riseNote, const std::vector<Member>& members) {
  StatementBet b = bet(kind);
  b.riseNote = riseNote;
  for (const Member& m : members) {
    b.units[m.kind] = m.units;
    b.combinations[m.kind] = m.combos;
    b.hits[m.kind] = m.hits;
    // Reductions are stored only for kinds 0 to 2; the guard keeps higher kinds from writing to
    // that array.
    if (m.kind < 3) b.reduced[m.kind] = m.reduced;
  }
  // Must run before the line is built. In the plain case a reduction of 3 meets 0 wins and is
  // settled to 0, so the cell shows no arrow down.
  settleReductions(b);
  return statementLine(b, {}, AmountFormats{});
}

// Kind cells of columns 4-7: units(combinations↑risen) CR LF, the win, "↓" and the reduction.
TEST(StatementKindCells, CellsByKind) {
  struct Case {
    const char* name;
    QString kind, note;
    std::vector<Member> members;
    std::array<QString, 4> want;  // columns 4-7
    // Covers columns 4 to 6 only. It is set in the cases where a reduction is printed next to a
    // win.
    std::array<bool, 3> coloured{};
  };
  // In the note 20,0,0,4,0,0 the first three fields decide whether a kind has risen and the last
  // three give the counts: 20 and 4 print ↑4 for 二星, while 0,0,0,4,5,6 prints no arrow. A win of 0
  // leaves the line break at the end of the cell. Null combinations drop the units part with its
  // break and keep the win. 台號 without units hides even a win, but 反轉 still shows one. The kind
  // text must match exactly, so a trailing blank empties all four cells.
  const Case cases[] = {
      {"plain", "連碰", "", {{二星, 1, 10, 0, 3}}, {"1(10)\r\n", "", "", ""}},
      {"rise", "連碰", "20,0,0,4,0,0", {{二星, 1, 10, 0}, {三星, 1, 10, 0}}, {"1(10↑4)\r\n", "1(10)\r\n", "", ""}},
      {"rise, win, reduction",
       "柱碰",
       "20,0,0,4,0,0",
       {{二星, 1, 10, 2, 1}},
       {"1(10↑4)\r\n2↓1", "", "", ""},
       {true, false, false}},
      {"rise counts not deciding",
       "連碰",
       "0,0,0,4,5,6",
       {{二星, 1, 10, 0}, {四星, 1, 5, 0}},
       {"1(10)\r\n", "", "1(5)\r\n", ""}},
      {"only 二星 rounded",
       "柱碰",
       "",
       {{二星, 1, 10, 2.125}, {三星, 1, 10, 2.125}},
       {"1(10)\r\n2.12", "1(10)\r\n2.125", "", ""}},
      {"three-star reduction",
       "連碰",
       "",
       {{三星, 1, 10, 2, 0.5}},
       {"", "1(10)\r\n2↓0.5", "", ""},
       {false, true, false}},
      {"sky kinds, no rise",
       "天連碰",
       "20,30,0,4,5,0",
       {{天二, 1, 6, 0}, {天三, 2, 4, 1}},
       {"1(6)\r\n", "2(4)\r\n1", "", ""}},
      {"special number", "特號", "", {{特別號, 2, 1, 1}}, {"", "", "", "2(1)\r\n1"}},
      {"special rise note gives no arrow", "特號", "05漲3", {{二星, 1, 10, 0}}, {"1(10)\r\n", "", "", ""}},
      {"full car", "全車", "", {{全車, 1, 38, 0}}, {"1(38)\r\n", "", "", ""}},
      {"full car win", "全車", "", {{全車, 1, 38, 4}}, {"1(38)\r\n4", "", "", ""}},
      {"二星 and 天二 both shown",
       "天連碰",
       "",
       {{二星, 1, 10, 2, 1}, {天二, 1, 5, 0}},
       {"1(10)\r\n2↓1\r\n1(5)\r\n", "", "", ""},
       {true, false, false}},
      {"all units 0", "連碰", "", {}, {"", "", "", ""}},
      {"null combinations keep the cell", "連碰", "", {{二星, 1, std::nullopt, 2}}, {"2", "", "", ""}},
      {"台號", "台號", "", {{台號, 5, 3, 0}}, {"", "", "", "5(3)\r\n"}},
      {"台號 win", "台號", "", {{台號, 5, 3, 2}}, {"", "", "", "5(3)\r\n2"}},
      {"台號 without units", "台號", "", {{台號, 0, 3, 1}}, {"", "", "", ""}},
      {"特尾", "特尾", "", {{特尾, 10, 4, 1}}, {"", "", "", "10(4)\r\n1"}},
      {"特尾 null combinations", "特尾", "", {{特尾, 10, std::nullopt, 2}}, {"", "", "", "2"}},
      {"反轉 win without units", "反轉", "", {{反轉, 0, 1, 1}}, {"", "", "", "1"}},
      {"反轉 half unit", "反轉", "", {{反轉, 0.5, 1, 0}, {二星, 1, 10, 0}}, {"", "", "", "0.5(1)\r\n"}},
      {"kind with a trailing blank", "連碰 ", "", {{二星, 1, 10, 0}}, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    const StatementLine l = lineOf(c.kind, c.note, c.members);
    for (int col = 4; col <= 7; ++col) EXPECT_EQ(l.cells[col], c.want[col - 4]) << c.name << " column " << col;
    // Column 7 is left out: its background serves another mark, the 附獎 colour checked with the bet
    // text.
    for (int col = 4; col <= 6; ++col)
      EXPECT_EQ(l.back.count(col) == 1 && l.back.at(col) == 0xFFFF80, c.coloured[col - 4])
          << c.name << " column " << col;
  }
}

// A reduction without a win counts 0 in the working copy, so the summary reads 0.
TEST(StatementKindCells, ReductionWithoutWinSettlesToZero) {
  StatementBet b = bet("柱碰");
  b.units[三星] = 1;
  b.combinations[三星] = 4;
  b.reduced[三星] = 2;
  settleReductions(b);
  EXPECT_EQ(b.reduced[三星], 0.0);
  // 台號 is not settled: its reduction stays 2 although it has no win, so the rule depends on the
  // bet's kind and not on the amounts alone.
  StatementBet tai = bet("台號");
  tai.reduced[二星] = 2;
  tai.units[二星] = 1;
  settleReductions(tai);
  EXPECT_EQ(tai.reduced[二星], 2.0);
}

// Column 3: bet text, 車漲 note, rise mark, win notes, 互碰 mark; and the cell colours.
TEST(StatementBetTextCell, NotesAndMarks) {
  struct Case {
    QString kind, carRise, riseNote, remark;
    bool mutual;
    QString want;
    bool kindColoured, consolation;
  };
  // The remark is read as pairs of note and count. Equal notes are merged and their counts added,
  // so 12,5,12,5, gives X10, and a note without a count gives X0. 台號 and 特尾 use square brackets,
  // the other kinds round ones. At most ten different notes are printed: in the last case k and l
  // are dropped, yet the final a,1 still raises a to X2.
  const Case cases[] = {
      {"全車", "05漲3,12漲3", "", "", false, "01,02 (05漲 3,12漲 3)", true, false},
      {"全車", "降 倍", "", "", false, "01,02 (降 倍)", true, false},
      {"連碰", "降倍", "", "", false, "01,02 (降 倍 )", true, false},
      {"特號", "", "05漲3", "", false, "01,02(05漲 3 )", false, false},
      {"柱碰", "", "20,0,0,4,0,0", "", false, "01,02(碰 漲  )", false, false},
      {"台號", "", "", "12,5,12,5,", false, "01,02[12]X10", false, false},
      {"連碰", "", "", "01 02,1,03 04,2", false, "01,02(01 02)X1(03 04)X2", false, false},
      {"特尾", "", "", "456附獎,3,", false, "01,02[456附 獎 ]X3", false, true},
      {"連碰", "", "", "a,1,b", false, "01,02(a)X1(b)X0", false, false},
      {"連碰", "", "", "", true, "01,02(互 碰 )", false, false},
      {"連碰", "", "", "a,1,b,2,c,3,d,4,e,5,f,6,g,7,h,8,i,9,j,10,k,11,l,12,a,1", false,
       "01,02(a)X2(b)X2(c)X3(d)X4(e)X5(f)X6(g)X7(h)X8(i)X9(j)X10", false, false},
  };
  for (const Case& c : cases) {
    StatementBet b = bet(c.kind);
    b.carRise = c.carRise;
    b.riseNote = c.riseNote;
    b.remark = c.remark;
    b.mutual = c.mutual;
    const StatementLine l = statementLine(b, {}, AmountFormats{});
    EXPECT_EQ(l.cells[3], c.want);
    // Column 2 is coloured when carRise has text, whatever the kind: 連碰 with 降倍 counts as well.
    EXPECT_EQ(l.back.count(2) == 1 && l.back.at(2) == 0xFFFF80, c.kindColoured) << c.want.toStdString();
    EXPECT_EQ(l.back.count(7) == 1 && l.back.at(7) == 0xC0FFC0, c.consolation) << c.want.toStdString();
    // Only the last five characters of the serial are printed.
    EXPECT_EQ(l.cells[1], QStringLiteral("0123D"));
  }
}

// Boxes behind the bet text: first occurrence only, 115 twips a character, bet text only.
TEST(StatementBetTextCell, BoxesInTheBetTextOnly) {
  // Of the drawn numbers, 05 and 12 stand in the bet text at characters 1 and 4, counted from 1,
  // which are the slots expected below. 08 is drawn too but occurs only in the remark, so it gets
  // no box. Two characters at 115 twips make the width of 230.
  const auto draw = engine::sheetDrawStrings(false, {"05", "08", "12", "30", "33"}, {});
  StatementBet b = bet("連碰", "05,12,23");
  b.remark = QStringLiteral("08,1,");
  const StatementLine l = statementLine(b, draw, AmountFormats{});
  ASSERT_EQ(l.boxes.size(), 2u);
  EXPECT_EQ(l.boxes[0].slot, 1);
  EXPECT_EQ(l.boxes[1].slot, 4);
  EXPECT_EQ(l.boxes[0].widthTwips, 230);
  EXPECT_EQ(l.boxes[0].color, 0xFFFFC0u);
  const StatementLine none = statementLine(b, {}, AmountFormats{});
  EXPECT_TRUE(none.boxes.empty());
}

TEST(StatementAmounts, FineFormatAndBlankZeroWin) {
  StatementBet b = bet("連碰");
  b.stake = 1500;
  b.win = 0;
  EXPECT_EQ(statementLine(b, {}, AmountFormats{}).cells[8], QStringLiteral("1500.0"));
  EXPECT_EQ(statementLine(b, {}, AmountFormats::forProfile(true)).cells[8], QStringLiteral("1500.000"));
  EXPECT_EQ(statementLine(b, {}, AmountFormats{}).cells[9], QString());
  // A missing stake prints an empty cell, not 0.0.
  b.stake.reset();
  EXPECT_EQ(statementLine(b, {}, AmountFormats{}).cells[8], QString());
}

TEST(StatementSheets, CountAndHeldSheet) {
  struct Case {
    int bets, sheets;
  };
  // A sheet holds 20 bets and a started sheet counts: 20 bets need one, 21 need two. No bets still
  // give one sheet. The first element names its type because the element type of the braced list
  // is deduced from it.
  for (const Case c : {Case{0, 1}, {1, 1}, {19, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {45, 3}})
    EXPECT_EQ(sheetCount(c.bets), c.sheets) << c.bets;
  // Text that is 0 or no number falls back to sheet 1. There is no upper limit, since the number
  // of bets is not known here.
  EXPECT_EQ(heldSheet("0"), 1);
  EXPECT_EQ(heldSheet("abc"), 1);
  EXPECT_EQ(heldSheet("9"), 9);  // past the last: a sheet without bet rows
  EXPECT_EQ(heldSheet("2"), 2);
}

TEST(StatementSheets, HeightsFollowTheGrid) {
  // The grid is the given height plus 500. Once it exceeds 10000 the page becomes the grid plus
  // 5000, so one twip more, 9501 instead of 9500, lifts the page from 14000 to 15001.
  EXPECT_EQ(fitSheetHeights(9600).grid, 10100);
  EXPECT_EQ(fitSheetHeights(9600).page, 15100);
  EXPECT_EQ(fitSheetHeights(9400).grid, 9900);
  EXPECT_EQ(fitSheetHeights(9400).page, 14000);
  // A grid of exactly 10000 twips does not exceed it: the page keeps its height.
  EXPECT_EQ(fitSheetHeights(9500).grid, 10000);
  EXPECT_EQ(fitSheetHeights(9500).page, 14000);
  EXPECT_EQ(fitSheetHeights(9501).page, 15001);
}

// Running values round or format at every bet row.
TEST(StatementKindSummary, RoundsEveryRow) {
  StatementBet a = bet("連碰");
  a.combinations[二星] = 0.125;
  a.reduced[二星] = 0.4;
  a.hits[三星] = 1.005;
  a.winAmounts[三星] = 10.333;
  a.stake = 12;
  a.win = 10.333;
  StatementBet b = a;
  b.combinations[二星] = 0.0;
  UnitPrices prices{};
  prices[二星] = 80;
  prices[反轉] = 7.5;
  const KindSummary s = BuildKindSummary({a, b}, prices, AmountFormats{});
  // 0.125 is exact in binary and its tie goes down to 0.12. The stake below still uses the
  // unrounded value: 0.125 times 80 is 10.0, where 0.12 would give 9.6.
  EXPECT_EQ(s.rows[0][1], QStringLiteral("0.12"));
  EXPECT_EQ(s.rows[1][1], QStringLiteral("80.00"));
  EXPECT_EQ(s.rows[1][10], QStringLiteral("7.50"));
  EXPECT_EQ(s.rows[2][1], QStringLiteral("10.0"));
  EXPECT_EQ(s.rows[3][2], QStringLiteral("2"));  // 1.005 -> 1 (binary below the half) twice
  EXPECT_EQ(s.rows[4][1], QStringLiteral("0"));  // 0.4 formatted away on each row
  // Rounding at each row loses the thirds: 10.333 twice gives 20.66, while rounding only the sum
  // would give 20.67. The page win total keeps one decimal and so ends at 20.6 instead of 20.7.
  EXPECT_EQ(s.rows[5][2], QStringLiteral("20.66"));
  EXPECT_EQ(s.PageStakeTotal, 24);
  EXPECT_DOUBLE_EQ(s.PageWinTotal, 20.6);
  EXPECT_DOUBLE_EQ(s.ListStakeTotal, 10);
  KindSummary shown = s;
  // Edits the summary in place. With false the price row is removed, so later rows move up by one
  // and 下注金額 is found at index 1; with true, as for wide below, it stays at 2.
  finishKindSummary(shown, false, AmountFormats{});
  ASSERT_EQ(shown.rows.size(), 5u);
  EXPECT_EQ(shown.rows[1][0], QStringLiteral("下注金額"));
  EXPECT_EQ(shown.rows[1][1], QStringLiteral("10.0"));
  EXPECT_EQ(shown.rows[3][1], QString());  // zero cells empty
  KindSummary wide = BuildKindSummary({a}, prices, AmountFormats::forProfile(true));
  finishKindSummary(wide, true, AmountFormats::forProfile(true));
  EXPECT_EQ(wide.rows[2][1], QStringLiteral("10.00"));
  EXPECT_EQ(wide.rows[1][1], QStringLiteral("80.0000"));
}

TEST(StatementKindSummary, EmptyPageIsZero) {
  // Prices are passed, yet the price row must read 0 as well: without a bet, nothing is written to
  // it.
  const KindSummary s = BuildKindSummary({}, UnitPrices{80, 80}, AmountFormats{});
  for (const QStringList& row : s.rows)
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(row[k], QStringLiteral("0"));
  EXPECT_EQ(s.PageStakeTotal + s.PageWinTotal + s.ListStakeTotal, 0);
}

// A page whose one bet is of a single kind: that kind's stake, whichever kind it is (the last,
// 反轉, too), is the list stake and the totals block's 下注金額, with no rise difference.
TEST(StatementTotalsBlock, EachKindsStakeIsSummed) {
  UnitPrices prices{};
  prices.fill(2.5);
  for (size_t k = 0; k < KindCount; ++k) {
    StatementBet b = bet("連碰");
    // 40 combinations at 2.5 make 100, equal to the stake, so a kind left out of the sum would
    // show up as a rise difference of 100.
    b.combinations[k] = 40;
    b.stake = 100;
    const KindSummary s = BuildKindSummary({b}, prices, AmountFormats{});
    EXPECT_DOUBLE_EQ(s.ListStakeTotal, 100) << KindHeaders[static_cast<qsizetype>(k) + 1].toStdString();
    const StatementTotals t =
        ShowStatementTotals(s, QStringLiteral("客戶對帳單"), QStringLiteral("0"), AmountFormats{});
    EXPECT_EQ(t.stake.text, QStringLiteral("100")) << KindHeaders[static_cast<qsizetype>(k) + 1].toStdString();
    EXPECT_EQ(t.riseDifference.text, QStringLiteral(" 0")) << KindHeaders[static_cast<qsizetype>(k) + 1].toStdString();
  }
}

// Builds a summary by hand in the state before finishKindSummary, with six rows of a label and ten
// kinds. The list stake goes into both the stake row and ListStakeTotal, so the two agree as they
// do in a built summary.
KindSummary summaryOf(double listStake, double pageStake, double wins) {
  KindSummary s;
  for (int r = 0; r < 6; ++r) s.rows.push_back(QStringList(11, QStringLiteral("0")));
  s.rows[StakeRow][1] = QString::number(listStake, 'f', 1);
  s.ListStakeTotal = listStake;
  s.PageStakeTotal = pageStake;
  s.PageWinTotal = wins;
  return s;
}

// The totals block of the worked examples, with words and inks.
TEST(StatementTotalsBlock, WorkedExamples) {
  struct Case {
    const char* name;
    QString title;
    double listStake, pageStake, wins;
    QString previous;
    QString stake, rise, win, due;
    Ink dueInk;
    QString total;
    Ink totalInk, previousInk;
  };
  // The rise is the page stake less the list stake. A customer's due is the page stake less the
  // wins, 1000 - 3000 = -2000付; for 上組對帳單 it is reversed, 1500 - 1000 = 500收. The total adds the
  // previous balance: -2000 + 500 = -1500付. The ink of a customer's due does not follow its sign:
  // 1100 - 1050 leaves 50收, but in red, as the wins exceed the list stake of 1000. The total and
  // the previous balance are red only when negative.
  const Case cases[] = {
      {"rises", "客戶對帳單", 1000, 1050, 0, "200", "1000", " 50", "0", "1050收", Ink::Black, "1250收", Ink::Black,
       Ink::Black},
      {"customer pays out", "客戶對帳單", 1000, 1000, 3000, "500", "1000", " 0", "3000", "-2000付", Ink::Red, "-1500付",
       Ink::Red, Ink::Black},
      {"upper owes", "上組對帳單", 1000, 1000, 1500, "0", "1000", " 0", "1500", "500收", Ink::Blue, "500收", Ink::Black,
       Ink::Black},
      {"upper is owed", "上組對帳單", 1000, 1000, 400, "0", "1000", " 0", "400", "-600付", Ink::Red, "-600付", Ink::Red,
       Ink::Black},
      {"rises cover the wins", "客戶對帳單", 1000, 1100, 1050, "0", "1000", " 100", "1050", "50收", Ink::Red, "50收",
       Ink::Black, Ink::Black},
      {"empty customer page", "客戶對帳單", 0, 0, 0, "-30", "0", " 0", "0", "0收", Ink::Red, "-30付", Ink::Red,
       Ink::Red},
      {"empty upper page", "上組對帳單", 0, 0, 0, "0", "0", " 0", "0", "0收", Ink::Blue, "0收", Ink::Black, Ink::Black},
      {"agent as a customer", "對帳單", 1000, 1050, 0, "0", "1000", " 50", "0", "1050收", Ink::Black, "1050收",
       Ink::Black, Ink::Black},
  };
  for (const Case& c : cases) {
    const StatementTotals t =
        ShowStatementTotals(summaryOf(c.listStake, c.pageStake, c.wins), c.title, c.previous, AmountFormats{});
    EXPECT_EQ(t.stake.text, c.stake) << c.name;
    EXPECT_EQ(t.riseDifference.text, c.rise) << c.name;
    EXPECT_EQ(t.wins.text, c.win) << c.name;
    EXPECT_EQ(t.due.text, c.due) << c.name;
    EXPECT_EQ(t.due.ink, c.dueInk) << c.name;
    EXPECT_EQ(t.total.text, c.total) << c.name;
    EXPECT_EQ(t.total.ink, c.totalInk) << c.name;
    EXPECT_EQ(t.previous.ink, c.previousInk) << c.name;
  }
  // The wide-decimal profile keeps the difference's decimals without trailing zeros.
  const StatementTotals wide =
      ShowStatementTotals(summaryOf(1000, 1012.5, 0), "客戶對帳單", "0", AmountFormats::forProfile(true));
  EXPECT_EQ(wide.riseDifference.text, QStringLiteral(" 12.5"));
  const StatementTotals half =
      ShowStatementTotals(summaryOf(1000, 1000.5, 0), "客戶對帳單", "0", AmountFormats::forProfile(true));
  // Below 1 the zero before the point is dropped too, and the leading blank stays.
  EXPECT_EQ(half.riseDifference.text, QStringLiteral(" .5"));
}

}  // namespace
}  // namespace tovak::statements
