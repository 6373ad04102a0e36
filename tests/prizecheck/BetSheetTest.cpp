// The bet sheet model of both tabs: rows, notes, tallied remarks, boxes, kind cells,
// amounts, the closing pass and the tooltip.
#include <gtest/gtest.h>

#include <functional>

#include "prizecheck/BetSheet.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::prizecheck;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
const QString CrLf = QStringLiteral("\r\n");
constexpr std::uint32_t Cyan = MarkedCellColor;

// A bet of a kind and text; the test fills the rest.
SheetBet bet(const char* kind, const char* text = "01,02,03", std::function<void(BetRow&)> fill = {}) {
  SheetBet s;
  s.bet.code = QStringLiteral("2601021000001D");
  s.bet.kind = u8(kind);
  s.bet.text = u8(text);
  s.bet.stake = 100;
  s.bet.win = 0;
  // The fill runs last, so a test can replace any default, including the stake of 100 and the win
  // of 0.
  if (fill) fill(s.bet);
  return s;
}
// The reduced hits are stored only for kinds up to K四星. For a later kind the argument is dropped
// without a message, so a test can't set a reduction there.
void star(BetRow& b, int kind, Num units, Num combos, Num won = 0, Num reduced = 0) {
  b.units[static_cast<size_t>(kind)] = units;
  b.comboCounts[static_cast<size_t>(kind)] = combos;
  b.hits[static_cast<size_t>(kind)] = won;
  if (kind <= K四星) b.reducedHits[static_cast<size_t>(kind)] = reduced;
}

// The defaults stand for a plain sheet: a five-number draw, both limits 0 and the narrow formats.
// The special number is 07 in every test, so a bet on 07 can be boxed only where the game looks at
// it.
BetSheet render(SheetTab tab, std::vector<SheetBet> bets, const char* drawn = "05 12 23 34 38",
                GameKind game = GameKind::Jin539, int same = 0, int pair = 0, bool wide = false) {
  SheetInput in;
  in.tab = tab;
  in.game = game;
  // Empty parts are skipped, so an empty draw text gives an empty list and not a list with one
  // blank number.
  in.drawn = u8(drawn).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  in.special = QStringLiteral("07");
  in.bets = std::move(bets);
  in.sameLimit = same;
  in.pairLimit = pair;
  in.formats = AmountFormats::forProfile(wide);
  return RenderSheet(in);
}
SheetRow one(SheetTab tab, SheetBet b, const char* drawn = "05 12 23 34 38", GameKind game = GameKind::Jin539) {
  auto s = render(tab, {std::move(b)}, drawn, game);
  EXPECT_EQ(s.rows.size(), 1u);
  // The row count is checked without stopping the test. The empty row returned for an empty sheet
  // keeps the index from going out of range, and the caller's own checks then fail as well.
  return s.rows.empty() ? SheetRow{} : s.rows[0];
}
}  // namespace

// Column 1 holds the bet's code, 2 its kind, 3 its text, 8 the stake and 9 the win. Three bets of
// different kinds must keep their places, because the tooltip finds its bet by row number.
TEST(BetSheetFrame, OneGridRowPerBetInOrderAndTheClosingPass) {
  auto first = bet("連碰", "01,02");
  auto second = bet("柱碰", "03X04", [](BetRow& b) { b.win = 0.5; });
  auto third = bet("台號", "52");
  first.bet.code = QStringLiteral("A1");
  second.bet.code = QStringLiteral("A2");
  third.bet.code = QStringLiteral("A3");
  const BetSheet s = render(SheetTab::Query, {first, second, third});
  ASSERT_EQ(s.rows.size(), 3u);
  EXPECT_EQ(s.rows[0].cells[1], QStringLiteral("A1"));
  EXPECT_EQ(s.rows[1].cells[2], u8("柱碰"));
  EXPECT_EQ(s.rows[1].cells[3], u8("03X04"));
  EXPECT_EQ(s.rows[2].cells[1], QStringLiteral("A3"));
  EXPECT_TRUE(s.rows[0].cells[0].isEmpty());
  EXPECT_EQ(s.rows[0].cells[9], QString());                // a win of 0 is blanked
  EXPECT_EQ(s.rows[1].cells[9], QStringLiteral("0.5"));    // 0.5 stays
  EXPECT_EQ(s.rows[0].cells[8], QStringLiteral("100.0"));  // stake through AmountFormatFine
  // Whole amounts are flagged for the narrow formats alone. The flag is set only when there are
  // rows, so an empty sheet leaves it false in the same format.
  EXPECT_TRUE(s.wholeAmounts);
  EXPECT_FALSE(render(SheetTab::Query, {first}, "05 12 23 34 38", GameKind::Jin539, 0, 0, true).wholeAmounts);
  // No bet rows: nothing but the header, no format change.
  const BetSheet empty = render(SheetTab::Query, {});
  EXPECT_TRUE(empty.rows.empty());
  EXPECT_FALSE(empty.wholeAmounts);
}

TEST(BetSheetText, NotesOfEachTab) {
  struct Case {
    const char* what;
    SheetBet b;
    const char* queryPicture;
    const char* agentPicture;
    const char* queryCell;  // after the row end: the 車漲 note is named once
  };
  // The picture text is what the row draws, and the query cell is the text left once the row is
  // finished. On the query tab a car rise note follows a blank, on the agent tab it follows
  // directly. A combination rise note appears on the query tab alone.
  const Case cases[] = {
      {"no notes", bet("連碰"), "01,02,03", "01,02,03", "01,02,03"},
      {"車漲 reduction mark", bet("連碰", "01,02,03", [](BetRow& b) { b.carRise = u8("降 倍 "); }),
       "01,02,03 (降 倍  )", "01,02,03(降 倍  )", "01,02,03 (降 倍  )"},
      {"a combination rise note is named, not shown",
       bet("柱碰", "01X02", [](BetRow& b) { b.riseNote = QStringLiteral("12,0,0,6,0,0"); }), "01X02(碰 漲 )", "01X02",
       "01X02(碰 漲 )(碰 漲 )"},
      {"a special-number rise note is shown whole", bet("特號", "05", [](BetRow& b) { b.riseNote = u8("05漲 10"); }),
       "05(05漲 10 )", "05", "05(05漲 10 )(碰 漲 )"},
      {"互碰 comes after the notes and the markers",
       bet("連碰", "01,02",
           [](BetRow& b) {
             // All three parts are set at once to fix their order: the car rise note, then the
             // tallied remark with its quantity, then the 互碰 mark.
             b.carRise = u8("降 倍 ");
             b.mutual = true;
             b.note = u8("二 53.00,1,");
           }),
       "01,02 (降 倍  )(二 53.00)X1(互 碰 )", "01,02(降 倍  )(二 53.00)X1(互 碰 )",
       "01,02 (降 倍  )(二 53.00)X1(互 碰 )"},
      {"a 全車 rise note in full", bet("全車", "05", [](BetRow& b) { b.carRise = u8("05漲 10,07固 50"); }),
       "05 (05漲 10,07固 50 )", "05(05漲 10,07固 50 )", "05 (05漲 10,07固 50 )"},
  };
  // The same bet is rendered on both tabs. The row end adds the (碰 漲 ) mark to the query cell but
  // not to the picture, so a row whose picture already names the rise has the mark twice in its
  // cell.
  for (const Case& c : cases) {
    const SheetRow q = one(SheetTab::Query, c.b);
    const SheetRow a = one(SheetTab::Agent, c.b);
    EXPECT_EQ(q.pictureText, u8(c.queryPicture)) << c.what;
    EXPECT_EQ(a.pictureText, u8(c.agentPicture)) << c.what;
    EXPECT_EQ(q.cells[3], u8(c.queryCell)) << c.what;
    // The agent tab adds nothing at the row end, so its cell must equal its picture text in every
    // case.
    EXPECT_EQ(a.cells[3], u8(c.agentPicture)) << c.what;
  }
  // The kind cell turns light cyan with either note.
  EXPECT_EQ(one(SheetTab::Query, cases[1].b).back[2], Cyan);
  // These checks pick cases by index: 0 has no note, 1 a car rise note, 2 a combination rise note.
  // A case put in ahead of them would shift what is tested. On the agent tab the combination note
  // is not shown, so it must not colour the cell either.
  EXPECT_EQ(one(SheetTab::Query, cases[2].b).back[2], Cyan);
  EXPECT_EQ(one(SheetTab::Agent, cases[2].b).back[2], std::nullopt);
  EXPECT_EQ(one(SheetTab::Query, cases[0].b).back[2], std::nullopt);
}

TEST(RemarkTally, KeysSummedInOrderOfFirstAppearance) {
  using Tally = std::vector<std::pair<QString, QString>>;
  // A note is read as alternating keys and quantities split at commas. The result keeps the first
  // place of each key, and a repeated key adds to the quantity already there.
  struct Case {
    const char* note;
    Tally want;
  };
  // Two quantities of " 5" are added as numbers and written anew as 10, while a lone one keeps its
  // text with the blank. Empty keys make no entry, so a single comma gives an empty tally. A key
  // at the end without a quantity gets an empty text, unless it was seen before.
  const Case cases[] = {
      {"12 8000, 5,12 8000, 5,", {{u8("12 8000"), u8("10")}}},  // a sum loses the blank
      {"12 8000, 5,", {{u8("12 8000"), u8(" 5")}}},             // a single quantity stays as it came
      {"二 53.00,1,三 80.00,2", {{u8("二 53.00"), u8("1")}, {u8("三 80.00"), u8("2")}}},
      {",", {}},
      {"", {}},
      {"11 950, 1,11 850, 1,11(2)", {{u8("11 950"), u8(" 1")}, {u8("11 850"), u8(" 1")}, {u8("11(2)"), QString()}}},
      {"A,2,A", {{u8("A"), u8("2")}}},  // a repeated key without quantity keeps its sum
  };
  for (const Case& c : cases) EXPECT_EQ(RemarkTally(u8(c.note)), c.want) << c.note;
  // Every key is kept, also past ten.
  QString many;
  // The twelve keys differ and none can merge, so a fixed limit on the number of keys would show
  // up in the count.
  for (int i = 1; i <= 12; ++i) many += QStringLiteral("K%1,1,").arg(i);
  EXPECT_EQ(RemarkTally(many).size(), 12u);
}

TEST(BetSheetRemarks, PiecesBracketsAndTheConsolationMark) {
  struct Case {
    const char* kind;
    const char* note;
    const char* picture;
    bool green;
  };
  // 特尾 and 台號 remarks stand in square brackets, the 柱碰 one in round brackets. Each is followed by
  // X and its quantity, so 5 + 5 for 12 8000 appears as X10. A key with 附獎 gets blanks inside the
  // word and also colours the cell.
  const Case cases[] = {
      {"特尾", "A,2,B,1,", "012[A]X2[B]X1", false},
      {"台號", "12 8000, 5,12 8000, 5,", "012[12 8000]X10", false},
      {"柱碰", "二 53.00,1,", "012(二 53.00)X1", false},
      {"特尾", "235附獎,1,", "012[235附 獎 ]X1", true},
  };
  for (const Case& c : cases) {
    const SheetRow r = one(SheetTab::Query, bet(c.kind, "012", [&](BetRow& b) { b.note = u8(c.note); }));
    EXPECT_EQ(r.pictureText, u8(c.picture)) << c.note;
    // The mark lands in column 7, the same column that later takes the 特尾 amounts. Rows without
    // such a remark must leave it uncoloured.
    EXPECT_EQ(r.back[7], c.green ? std::optional<std::uint32_t>(engine::ConsolationMarkColor) : std::nullopt) << c.note;
  }
}

TEST(BetSheetBoxes, PictureOfTheTextWithItsHitsBoxedAlikeOnBothTabs) {
  // 6-ball draw 01 12 23 34 45 46, special 07.
  auto b = bet("連碰", "07,12,40", [](BetRow& r) { r.mutual = true; });
  // The text holds a drawn number, the special number and a number that was not drawn, so 40 must
  // stay without a box. The 互碰 mark is appended after the numbers and leaves their slots
  // unchanged.
  const SheetRow q = one(SheetTab::Query, b, "01 12 23 34 45 46", GameKind::DaLeTou);
  ASSERT_EQ(q.boxes.size(), 2u);
  // Slots count characters from 1: in 07,12,40 the 12 begins at character 4. The drawn number
  // comes first in the list although 07 stands before it in the text, so boxes don't follow text
  // order. The width of 230 is 115 for each of the two characters.
  EXPECT_EQ(q.boxes[0], (engine::HitBox{4, QStringLiteral("12"), 230, engine::DrawnNumberBoxColor}));
  EXPECT_EQ(q.boxes[1], (engine::HitBox{1, QStringLiteral("07"), 230, engine::SpecialNumberBoxColor}));
  EXPECT_EQ(q.pictureText, u8("07,12,40(互 碰 )"));
  // The second six-ball game and the other tab must give the same boxes, since neither changes
  // where the numbers stand.
  EXPECT_EQ(one(SheetTab::Agent, b, "01 12 23 34 45 46", GameKind::LiuHeCai).boxes, q.boxes);
  // A 5-ball game neither boxes the special number nor looks at a sixth number.
  EXPECT_TRUE(one(SheetTab::Query, bet("連碰", "07,46"), "01 12 23 34 45 46").boxes.empty());
  // A 台號 row boxes the pair 52 of draw 05 12 23 34 38; a 特尾 row 234 and 233 (345 twips).
  EXPECT_EQ(one(SheetTab::Query, bet("台號", "05,52")).boxes,
            (std::vector<engine::HitBox>{{4, QStringLiteral("52"), 230, engine::HighlightCellColor}}));
  // Three characters make the box 345 wide. In 233,234 the second number begins at character 5,
  // yet its box is listed first.
  EXPECT_EQ(one(SheetTab::Query, bet("特尾", "233,234")).boxes,
            (std::vector<engine::HitBox>{{5, QStringLiteral("234"), 345, engine::HighlightCellColor},
                                         {1, QStringLiteral("233"), 345, engine::HighlightCellColor}}));
  // Notes of the row end are in the text, never in the picture.
  const SheetRow noted = one(SheetTab::Query, bet("連碰", "01", [](BetRow& r) { r.carRise = QStringLiteral("38"); }));
  EXPECT_EQ(noted.boxes.size(), 1u);  // 38 of the first note only
  // The note is added as a blank and an opening bracket after 01, so the 38 inside it begins at
  // character 5. Digits in this note are searched like the bet's own numbers, which is why a box
  // appears at all.
  EXPECT_EQ(noted.boxes[0].slot, 5);
}

TEST(BetSheetStars, ChainedCellsMarksAndRounding) {
  struct Case {
    const char* what;
    SheetTab tab;
    SheetBet b;
    int col;
    const char* want;
    bool cyan;
  };
  // The capture is by value because the returned bet is built from copies of these arguments. Each
  // case has 2 units and 20 combinations, so only the note, the win and the reduction change the
  // cell.
  auto twoStar = [](const char* note, Num won, Num reduced) {
    return bet("連碰", "01,02,03", [=](BetRow& b) {
      star(b, K二星, 2, 20, won, reduced);
      b.riseNote = u8(note);
    });
  };
  // A cell is units, combinations in brackets, a line end, then the win and its reduction after ↓.
  // In a six-number rise note the first three fields switch the mark for 二星, 三星 and 四星, and the
  // next three hold the number shown after ↑. So 12,0,0,6,0,0 marks 二星 with 6. The colour needs
  // both a win and a reduction.
  const Case cases[] = {
      {"units, combinations, win and reduction", SheetTab::Query, twoStar("", 4, 2), 4, "2(20)\r\n4↓2", true},
      {"with a rise", SheetTab::Query, twoStar("12,0,0,6,0,0", 4, 2), 4, "2(20↑6)\r\n4↓2", true},
      {"no rise mark on the agent tab", SheetTab::Agent, twoStar("12,0,0,6,0,0", 4, 2), 4, "2(20)\r\n4↓2", true},
      {"a fractional rise flag", SheetTab::Query, twoStar("1.5,0,0,3,0,0", 0, 0), 4, "2(20↑3)\r\n", false},
      {"二星 rounds its win", SheetTab::Query, twoStar("", 2.456, 0), 4, "2(20)\r\n2.46", false},
      {"a half goes to the even digit", SheetTab::Query, twoStar("", 1, 0.125), 4, "2(20)\r\n1↓0.12", true},
      {"no win hides the stored reduction", SheetTab::Query, twoStar("", 0, 3), 4, "2(20)\r\n", false},
      {"a win without reduction", SheetTab::Query, twoStar("", 5, 0), 4, "2(20)\r\n5", false},
      {"三星 as stored, with its own rise", SheetTab::Query,
       bet("連碰", "01,02,03",
           [](BetRow& b) {
             star(b, K二星, 1, 3);
             star(b, K三星, 1, 1, 2.456);
             // The second and fifth fields belong to 三星, so its cell gets ↑6. Its win of 2.456
             // stays as stored, while 二星 would show 2.46.
             b.riseNote = QStringLiteral("0,3,0,0,6,0");
           }),
       5, "1(1↑6)\r\n2.456", false},
      {"no units, no cell", SheetTab::Query, bet("連碰", "01", [](BetRow& b) { star(b, K二星, 0, 10); }), 4, "", false},
      {"a trailing blank is another kind", SheetTab::Query,
       bet("連碰 ", "01", [](BetRow& b) { star(b, K二星, 2, 20, 4, 2); }), 4, "", false},
      {"a 特號 rise note keeps the units line, unmarked", SheetTab::Query,
       bet("特號", "05,07",
           [](BetRow& b) {
             // This note lists numbers with their rises and is no set of six fields. Reading it as
             // one must not produce an ↑ or suppress the line with the units.
             star(b, K二星, 2, 1, 3);
             b.riseNote = u8("05漲 10,07漲 10");
           }),
       4, "2(1)\r\n3", false},
      {"a 特號 note of four items shows no item after ↑", SheetTab::Query,
       bet("特號", "05,07",
           [](BetRow& b) {
             star(b, K二星, 2, 1);
             // With four items there is something in the fourth place, where a combination rise
             // note keeps the 二星 number. It must not be taken for that number.
             b.riseNote = u8("05漲 10,07漲 10,09漲 10,11漲 10");
           }),
       4, "2(1)\r\n", false},
  };
  // The column comes from the case, so one loop covers 二星 in column 4 and 三星 in column 5. The
  // colour is checked in the same column as the text.
  for (const Case& c : cases) {
    const SheetRow r = one(c.tab, c.b);
    EXPECT_EQ(r.cells[static_cast<size_t>(c.col)], u8(c.want)) << c.what;
    EXPECT_EQ(r.back[static_cast<size_t>(c.col)], c.cyan ? std::optional<std::uint32_t>(Cyan) : std::nullopt) << c.what;
  }
  // The note 0,3,0,0,6,0 gives 二星 no mark.
  EXPECT_EQ(one(SheetTab::Query, cases[8].b).cells[4], u8("1(3)\r\n"));
}

// The prize check leaves the special-number rise note on every chained row with 特別號
// units, not only on 特號 rows: such a row reads it as the same bet shown as 特號 does.
TEST(BetSheetStars, ASpecialNumberRiseNoteReadsAlikeOnEveryChainedKind) {
  // Both 二星 and 特別號 units are set, so one row can show that the note disturbs neither cell. The
  // kind is the only thing that varies between rows compared for the same note.
  auto chained = [](const char* kind, const char* note) {
    return bet(kind, "05,07,09", [=](BetRow& b) {
      star(b, K二星, 2, 3, 1);
      star(b, K特別號, 3, 3);
      b.riseNote = u8(note);
    });
  };
  struct Case {
    const char* note;
    const char* picture;
    const char* cell;  // after the row end
  };
  // The second note has four items, so a reader that only looked at the number of fields could
  // take one as a rise. The picture shows either note in full, and the row end still adds the (碰 漲
  // ) mark.
  const Case notes[] = {
      {"05漲 10,07漲 10", "05,07,09(05漲 10,07漲 10 )", "05,07,09(05漲 10,07漲 10 )(碰 漲 )"},
      {"05固 50,07固 50,09固 50,11固 50", "05,07,09(05固 50,07固 50,09固 50,11固 50 )",
       "05,07,09(05固 50,07固 50,09固 50,11固 50 )(碰 漲 )"},
  };
  for (const Case& n : notes)
    for (const char* kind : {"特號", "天連碰", "連碰", "連柱碰"}) {
      const SheetRow q = one(SheetTab::Query, chained(kind, n.note));
      EXPECT_EQ(q.pictureText, u8(n.picture)) << kind << " " << n.note;
      EXPECT_EQ(q.cells[3], u8(n.cell)) << kind << " " << n.note;
      // The 二星 and 特別號 cells carry no ↑ whatever the kind, because this note names single numbers
      // and gives no rise per star.
      EXPECT_EQ(q.cells[4], u8("2(3)\r\n1")) << kind << " " << n.note;
      EXPECT_EQ(q.cells[7], u8("3(3)\r\n")) << kind << " " << n.note;
      EXPECT_EQ(one(SheetTab::Agent, chained(kind, n.note)).cells[4], u8("2(3)\r\n1")) << kind;
    }
  // A six-number note on the same kinds is still the combination rise: named, and its marks read.
  const SheetRow six = one(SheetTab::Query, chained("天連碰", "12,0,0,6,0,0"));
  // Here the note has six plain numbers, so the picture names the rise without its figures and the
  // 二星 cell shows the 6 from the fourth field.
  EXPECT_EQ(six.pictureText, u8("05,07,09(碰 漲 )"));
  EXPECT_EQ(six.cells[4], u8("2(3↑6)\r\n1"));
}

TEST(BetSheetStars, ColumnRowsResetTheirRiseFields) {
  // The rise note is on the first row alone. Both rows are rendered in one sheet, since rise
  // values kept from one row to the next can show only there.
  auto first = bet("柱碰", "01X02", [](BetRow& b) {
    star(b, K二星, 2, 12);
    b.riseNote = QStringLiteral("24,0,0,4,0,0");
  });
  auto second = bet("柱碰", "03X04", [](BetRow& b) { star(b, K二星, 1, 6); });
  const BetSheet q = render(SheetTab::Query, {first, second});
  EXPECT_EQ(q.rows[0].cells[4], u8("2(12↑4)\r\n"));
  // This row has no note, so it must not repeat the ↑4 of the row before.
  EXPECT_EQ(q.rows[1].cells[4], u8("1(6)\r\n"));
  EXPECT_EQ(one(SheetTab::Agent, first).cells[4], u8("2(12)\r\n"));
  // A 柱碰 row with 0,18,0,0,3,0: only 三星 is marked.
  const SheetRow r = one(SheetTab::Query, bet("柱碰", "01X02", [](BetRow& b) {
                           star(b, K二星, 1, 6);
                           star(b, K三星, 1, 4);
                           b.riseNote = QStringLiteral("0,18,0,0,3,0");
                         }));
  // The 0 in the first field leaves 二星 unmarked, while 18 in the second turns on the mark for 三星
  // with the fifth field, 3.
  EXPECT_EQ(r.cells[4], u8("1(6)\r\n"));
  EXPECT_EQ(r.cells[5], u8("1(4↑3)\r\n"));
  // No win, stored reduction 1: no mark and no colour.
  const SheetRow n = one(SheetTab::Query, bet("柱碰", "01X02", [](BetRow& b) { star(b, K二星, 1, 6, 0, 1); }));
  // A reduction counts only together with a win. The stored 1 is ignored, and the second line
  // stays empty and uncoloured.
  EXPECT_EQ(n.cells[4], u8("1(6)\r\n"));
  EXPECT_EQ(n.back[4], std::nullopt);
  // The kind is matched exactly: with a blank behind it 柱碰 is not recognised, and the cell stays
  // empty although units are stored.
  EXPECT_EQ(one(SheetTab::Query, bet("柱碰 ", "01X02", [](BetRow& b) { star(b, K二星, 1, 6); })).cells[4], QString());
}

TEST(BetSheetPlainCells, SpecialSkyFullCarCellsAndTheAmounts) {
  struct Case {
    const char* what;
    SheetBet b;
    int col;
    const char* want;
    bool cyan;
  };
  // Several kinds share a column, and a later write replaces the text of an earlier one. Column 4
  // takes 二星, 天二 and 全車, column 5 takes 三星 and 天三, and column 7 the special number.
  const Case cases[] = {
      {"special number without a win", bet("特號", "05", [](BetRow& b) { star(b, K特別號, 3, 4); }), 7, "3(4)\r\n",
       false},
      {"special number with a win", bet("特號", "05", [](BetRow& b) { star(b, K特別號, 3, 4, 3); }), 7, "3(4)\r\n3",
       false},
      {"no special units", bet("柱碰", "05X06", [](BetRow& b) { star(b, K特別號, 0, 4, 3); }), 7, "", false},
      {"天二 over 二星, the colour stays",
       bet("天連碰", "05,06",
           [](BetRow& b) {
             // The 二星 win and reduction colour the cell first. 天二 then replaces the text but not
             // the colour, so the row ends up cyan although no ↓ is visible in it.
             star(b, K二星, 5, 10, 5, 5);
             star(b, K天二, 2, 4);
           }),
       4, "2(4)\r\n", true},
      {"天二 over 二星 of a 天柱碰 row",
       bet("天柱碰", "05X06",
           [](BetRow& b) {
             star(b, K二星, 5, 10, 5, 5);
             star(b, K天二, 2, 4);
           }),
       4, "2(4)\r\n", true},
      {"全車 over 二星",
       bet("全車", "05",
           [](BetRow& b) {
             // With units in both, the 全車 text is the one that remains. The 2.5 is its own win and
             // not the one of 二星.
             star(b, K二星, 1, 1);
             star(b, K全車, 2, 76, 2.5);
           }),
       4, "2(76)\r\n2.5", false},
      {"天三 in column 5", bet("天連碰", "05,06,07", [](BetRow& b) { star(b, K天三, 1, 1, 1); }), 5, "1(1)\r\n1",
       false},
      {"a chained row writes no 全車 cell", bet("連碰", "05", [](BetRow& b) { star(b, K全車, 2, 76); }), 4, "", false},
      {"台號 kind gets none of these", bet("台號", "05", [](BetRow& b) { star(b, K特別號, 3, 4); }), 7, "", false},
  };
  for (const Case& c : cases) {
    const SheetRow r = one(SheetTab::Query, c.b);
    EXPECT_EQ(r.cells[static_cast<size_t>(c.col)], u8(c.want)) << c.what;
    EXPECT_EQ(r.back[static_cast<size_t>(c.col)], c.cyan ? std::optional<std::uint32_t>(Cyan) : std::nullopt) << c.what;
  }
  // Stakes and wins: AmountFormatFine on tab 下注查詢, three decimals as plain numbers on tab 代理.
  struct Amounts {
    SheetTab tab;
    bool wide;
    double stake, win;
    const char* stakeText;
    const char* winText;
  };
  // The query tab follows the profile, so 100 is 100.0 or 100.000. The agent tab cuts 36.9871 to
  // three decimals and adds no zeros to 100. A win of 0 is blank on both tabs, but a stake is
  // still shown.
  const Amounts amounts[] = {
      {SheetTab::Query, false, 100, 12.5, "100.0", "12.5"},
      {SheetTab::Query, true, 100, 12.5, "100.000", "12.500"},
      {SheetTab::Agent, false, 100.25, 36.9871, "100.25", "36.987"},
      {SheetTab::Agent, false, 100, 0, "100", ""},
      {SheetTab::Query, false, 100, 0, "100.0", ""},
  };
  for (const Amounts& a : amounts) {
    auto b = bet("連碰", "01", [&](BetRow& r) {
      r.stake = a.stake;
      r.win = a.win;
    });
    const BetSheet s = render(a.tab, {b}, "05 12 23 34 38", GameKind::Jin539, 0, 0, a.wide);
    EXPECT_EQ(s.rows[0].cells[8], u8(a.stakeText)) << a.stakeText;
    EXPECT_EQ(s.rows[0].cells[9], u8(a.winText)) << a.winText;
  }
  // A null stake leaves its cell empty.
  EXPECT_EQ(one(SheetTab::Query, bet("連碰", "01", [](BetRow& b) { b.stake.reset(); })).cells[8], QString());
}

TEST(BetSheetTaiCells, ShareLimitColoursAndCellTexts) {
  // Draw 03 13 23 38 09: pairs 33, 33, 38, 89.
  struct Case {
    const char* text;
    // These are the two limits handed to the sheet. They affect only the colour of column 7, never
    // its text.
    int same, pair;
    double units;
    std::optional<std::uint32_t> back;
    const char* cell;
  };
  // 33 is drawn twice. With both limits at 2 the same-number colour is used, so it goes before the
  // pair colour. Raising the first limit to 3 leaves the pair colour, and raising both leaves
  // none. The text 38,33 gets no colour under the limits that paint 33,38, so the order of the
  // numbers in the bet matters.
  const Case cases[] = {
      {"33,38", 2, 2, 10, engine::SameNumberMarkColor, "10(20)\r\n20\r\n"},
      {"38,33", 2, 2, 10, std::nullopt, "10(20)\r\n20\r\n"},
      {"33", 3, 2, 10, engine::PairMarkColor, "10(20)\r\n20\r\n"},
      {"33", 3, 3, 10, std::nullopt, "10(20)\r\n20\r\n"},
      {"33", 2, 2, 0, engine::SameNumberMarkColor, ""},  // painted, but no text without units
  };
  for (const Case& c : cases) {
    // The colour is decided from the draw and the limits, the text from the units. The case with 0
    // units therefore keeps its colour over an empty cell.
    auto b = bet("台號", c.text, [&](BetRow& r) { star(r, K台號, c.units, 20, 20); });
    const BetSheet s = render(SheetTab::Agent, {b}, "03 13 23 38 09", GameKind::Jin539, c.same, c.pair);
    EXPECT_EQ(s.rows[0].back[7], c.back) << c.text << " " << c.same << c.pair;
    EXPECT_EQ(s.rows[0].cells[7], u8(c.cell)) << c.text;
  }
  // Without a win the cell ends after the combinations line. A winning 台號 cell has a further line
  // end after the win, unlike the star cells.
  auto lost = bet("台號", "77", [](BetRow& r) { star(r, K台號, 10, 20, 0); });
  EXPECT_EQ(one(SheetTab::Query, lost).cells[7], u8("10(20)\r\n"));
}

TEST(BetSheetTailCells, SpecialTailAndReverseCells) {
  struct Case {
    SheetBet b;
    const char* want;
  };
  // A 特尾 cell needs units, so a win stored with 0 units shows nothing. 反轉 differs: with 0 units
  // its win is still shown, alone and without the line of units.
  const Case cases[] = {
      {bet("特尾", "123,456", [](BetRow& b) { star(b, K台三, 2, 6, 0); }), "2(6)\r\n"},
      {bet("特尾", "123,456", [](BetRow& b) { star(b, K台三, 2, 6, 2); }), "2(6)\r\n2"},
      {bet("特尾", "123", [](BetRow& b) { star(b, K台三, 0, 0, 2); }), ""},
      {bet("特尾", "123", [](BetRow& b) { star(b, K台三, 0.5, 1.5, 0); }), "0.5(1.5)\r\n"},
      {bet("反轉", "01,02,03,04,05", [](BetRow& b) { star(b, K反轉, 10, 10, 10); }), "10(10)\r\n10"},
      {bet("反轉", "01,02,03,04,05", [](BetRow& b) { star(b, K反轉, 10, 10, 0); }), "10(10)\r\n"},
      {bet("反轉", "01,02,03,04,05", [](BetRow& b) { star(b, K反轉, 0, 0, 10); }), "10"},
  };
  // Both tabs must write the same text, since these kinds carry no rise mark that one tab would
  // leave out.
  for (const Case& c : cases)
    for (SheetTab tab : {SheetTab::Query, SheetTab::Agent}) EXPECT_EQ(one(tab, c.b).cells[7], u8(c.want)) << c.want;
  // A consolation hit keeps its light green under the 特尾 cell.
  const SheetRow r = one(SheetTab::Query, bet("特尾", "235", [](BetRow& b) {
                           // The remark colours column 7, and the amounts are written into the
                           // same cell. Writing the text must not clear the colour.
                           star(b, K台三, 2, 2, 2);
                           b.note = u8("235附獎,2,");
                         }));
  EXPECT_EQ(r.back[7], engine::ConsolationMarkColor);
  EXPECT_EQ(r.cells[7], u8("2(2)\r\n2"));
}

TEST(BetRowTooltip, EntryTimeUpperPageAndWinsWithTheirTotal) {
  // The win is set because a bet that won nothing has an empty tooltip. The sheet fields outside
  // the bet row are filled as well, and each case may clear or change them afterwards.
  auto winning = [](std::function<void(SheetBet&)> fill) {
    SheetBet s = bet("連碰", "01", [](BetRow& b) { b.win = 3150; });
    s.betTime = QStringLiteral("10:15:00");
    s.upperName = u8("甲");
    s.otherPage = QStringLiteral("3");
    fill(s);
    return s;
  };
  struct Case {
    const char* what;
    SheetBet b;
    bool wide;
    int row;
    const char* want;
  };
  // The total comes from the listed amounts and not from the bet's win of 3150, as the second case
  // shows. The parts are joined without separators, and the captions for upper level and page stay
  // even if their values are empty.
  const Case cases[] = {
      {"two kinds, 特尾 for 台三", winning([](SheetBet& s) {
         s.bet.amounts[K二星] = 2650;
         s.bet.amounts[K台三] = 500;
       }),
       false, 1, "10:15:00上組姓名:甲頁碼:3二星=2650特尾=500合計=3150"},
      {"the total rounded after each addition", winning([](SheetBet& s) {
         // Added plainly, the amounts make 101. Here the running total is rounded to a whole
         // number after each addition, with halves going to the even digit: 50.5 becomes 50, then
         // 100.5 becomes 100.
         s.bet.amounts[K二星] = 50.5;
         s.bet.amounts[K三星] = 50.5;
       }),
       true, 1, "10:15:00上組姓名:甲頁碼:3二星=50.50三星=50.50合計=100.00"},
      {"no time, no upper level", winning([](SheetBet& s) {
         s.betTime.clear();
         s.upperName.clear();
         s.otherPage.clear();
         s.bet.amounts[K反轉] = 10;
       }),
       false, 1, "上組姓名:頁碼:反轉=10合計=10"},
      {"no win: empty", bet("連碰"), false, 1, ""},
      {"the header row", winning([](SheetBet&) {}), false, 0, ""},
      {"below the last row", winning([](SheetBet&) {}), false, 2, ""},
  };
  // Each sheet has a single bet, so row 1 is that bet, 0 the header and 2 already past the end.
  // The last two must give an empty text and not an access outside the rows.
  for (const Case& c : cases) {
    const BetSheet s = render(SheetTab::Query, {c.b}, "05 12 23 34 38", GameKind::Jin539, 0, 0, c.wide);
    EXPECT_EQ(ShowBetRowTooltip(s, c.row, AmountFormats::forProfile(c.wide)), u8(c.want)) << c.what;
  }
}
