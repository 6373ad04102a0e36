#include <gtest/gtest.h>

#include "BetTextFixture.h"
#include "support/QtPrinters.h"

#include <QThread>

#include <memory>

using namespace tovak;
using namespace tovak::betting;
using tovak::test::Box;
using tovak::test::u8;

TEST(BetTextEditor, ProgramChangesRunNoPassWhileSuppressedUntilOneCharacterIsTyped) {
  Box b(Stars, true);
  b.type("0102");
  ASSERT_EQ(b.open({0}), u8("0"));
  b.ed.SuppressBetTextEdit = true;
  b.ed.assign(QString());
  EXPECT_EQ(b.open({0}), u8("0"));  // no pass: the rows were not closed
  b.type("5");
  EXPECT_FALSE(b.ed.SuppressBetTextEdit);
  EXPECT_EQ(b.open({0}), QString());
  EXPECT_EQ(b.text(), u8("5"));
}

// The fold's rewrite and the pass itself both refuse the "*": one edit, one message.
TEST(BetTextEditor, FoldedStarIsRefusedOnce) {
  Box b(Stars, true);
  b.paste("01,02,*");
  EXPECT_EQ(b.text(), u8("01,02*"));
  EXPECT_EQ(b.count(QStringLiteral("二三四星不需有(*)號!")), 1);
}

TEST(BetTextEditor, SingleDigitBeforePlus) {
  struct Case {
    const char* text;
    int messages;
    bool passGoesOn;
  };
  const Case cases[] = {{"5+", 1, false}, {"01,5+", 1, true}, {"01,05+", 0, true}};
  for (const auto& c : cases) {
    Box b(Stars, true);
    b.paste("01,02,03");  // rows 0 and 1 open
    b.ed.messages.clear();
    b.paste(c.text);
    EXPECT_EQ(b.count(QStringLiteral("數字必須為2位數")), c.messages) << c.text;
    EXPECT_EQ(b.text(), u8(c.text));
    // A pass that goes on lays the rows out again from the text (two items: 二星 only).
    EXPECT_EQ(b.open({0, 1}), c.passGoesOn ? u8("0") : u8("01")) << c.text;
  }
}

TEST(BetTextEditor, OneRepeatMessagePerEdit) {
  struct Case {
    const char* text;
    int messages;
  };
  const Case cases[] = {{"01,02,01", 1}, {"01,01,01", 1}, {"01,02,01/", 1}, {"01,02-01", 0}};
  for (const auto& c : cases) {
    Box b(Stars, false);
    b.paste(c.text);
    EXPECT_EQ(b.count(QStringLiteral("號碼重複")), c.messages) << c.text;
  }
}

TEST(BetTextEditor, TooLargeOrZeroPairStopsTheKeyBeforeTheTabSwitch) {
  struct Case {
    bool fiveBall;
    const char* typed;
    QString message;
  };
  const Case cases[] = {{true, "45", QStringLiteral("539最大為39")},
                        {true, "40", QStringLiteral("539最大為39")},
                        {false, "50", QStringLiteral("最大為49")},
                        {true, "00", QStringLiteral("最小為1")}};
  for (const auto& c : cases) {
    Box b(Stars, c.fiveBall);
    b.paste(c.typed);
    b.ed.messages.clear();
    b.ed.keyDown(51);  // main-keyboard 3
    EXPECT_EQ(b.ed.messages, std::vector<QString>{c.message}) << c.typed;
    EXPECT_EQ(b.ed.tab, Stars);
    EXPECT_EQ(b.text(), u8(c.typed));
  }
}

TEST(BetTextEditor, KeyClosesAGroup) {
  struct Case {
    int tab;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {0, "雙", "雙,"},   {0, "單", "單,"}, {0, "01,雙", "01,雙"}, {0, "01", "01,"},
      {3, "012", "012,"}, {3, "01", "01"},  {2, "12", "12,"},      {5, "1", "1"},
  };
  for (const auto& c : cases) {
    Box b(c.tab, false);
    b.paste(c.before);
    b.ed.keyDown(97);  // keypad 1
    EXPECT_EQ(b.text(), u8(c.after)) << c.before;
  }
  Box plus(Stars, true);
  plus.paste("雙");
  plus.ed.keyDown(107);  // keypad "+" closes nothing
  EXPECT_EQ(plus.text(), u8("雙"));
  Box tail(SpecialTail, true);
  tail.type("0123");
  EXPECT_EQ(tail.text(), u8("012,3"));
}

// Arrows, Home and End close a full group as any key does; Shift, alone or held with a caret
// key, is making a selection and closes none.
TEST(BetTextEditor, CaretKeysCloseAGroupUnlessShiftIsHeld) {
  struct Case {
    int key;
    bool shift;
    const char* after;
  };
  const Case cases[] = {{37, false, "01,02,"}, {36, false, "01,02,"}, {35, false, "01,02,"},
                        {16, true, "01,02"},   {37, true, "01,02"},   {36, true, "01,02"}};
  for (const auto& c : cases) {
    Box b(Stars, true);
    b.paste("01,02");
    b.ed.keyDown(c.key, c.shift);
    EXPECT_EQ(b.text(), u8(c.after)) << c.key << (c.shift ? " with Shift" : "");
  }
}

TEST(BetTextEditor, MainKeyboardDigitsChooseTabs) {
  Box b(Stars, true);
  b.type("0102");
  b.ed.pressKey(51, QStringLiteral("3"));  // switches to 台號, clears, then types 3
  EXPECT_EQ(b.ed.tab, Tai);
  EXPECT_EQ(b.text(), u8("3"));

  b.ed.pressKey(50, QStringLiteral("2"));  // 特別號 is off in a 5-ball game: the digit types
  b.ed.pressKey(53, QStringLiteral("5"));
  EXPECT_EQ(b.ed.tab, Tai);
  EXPECT_EQ(b.text(), u8("32,5"));

  b.ed.pressKey(51, QString());  // Ctrl+3: switches and clears, types nothing
  EXPECT_EQ(b.ed.tab, Tai);
  EXPECT_EQ(b.text(), QString());

  b.ed.pressKey(56, QStringLiteral("8"));  // 8, 9 and 0 always type
  b.ed.pressKey(57, QStringLiteral("9"));
  EXPECT_EQ(b.text(), u8("89"));

  Box six(Stars, false);
  six.ed.pressKey(53, QString());
  EXPECT_EQ(six.ed.tab, Sky);
}

TEST(BetTextEditor, TabKeyRunsTheScreensClear) {
  Box b(Stars, true);
  int chosen = -1;
  b.ed.chooseTab = [&](int t) {
    chosen = t;
    b.ed.tab = t;
    b.ed.clearPanel();
  };
  b.type("0102");
  b.ed.pressKey(55, QString());
  EXPECT_EQ(chosen, FullCar);
  EXPECT_EQ(b.text(), QString());
}

TEST(BetTextEditor, EnterFocusesTheFirstAmountBoxOfTheText) {
  struct Case {
    int tab;
    const char* keys;
    Focus want;
  };
  const Case cases[] = {
      {0, "0102-03", {Focus::Customer, 1}}, {0, "01/", {Focus::Customer, 3}},   {0, "0102", {Focus::Customer, 0}},
      {2, "0102", {Focus::Customer, 5}},    {5, "05-09", {Focus::Customer, 9}}, {6, "0102", {Focus::Customer, 10}},
  };
  for (const auto& c : cases) {
    Box b(c.tab, true);
    b.type(c.keys);
    b.type("\r");
    EXPECT_EQ(b.ed.focus, c.want) << c.keys;
  }
}

TEST(BetTextEditor, EnterWithKeptAmountsFillsOnlyOpenRows) {
  Box b(Stars, true);
  b.ed.keepAmounts = true;
  for (int i = 0; i < AmountRowCount; ++i) {
    b.ed.keptCustomer[static_cast<size_t>(i)] = 10 + i;
    b.ed.keptUpper[static_cast<size_t>(i)] = 0.5;
  }
  b.type("010203\r");
  EXPECT_EQ(b.ed.rows[0].customer.text, u8("10"));
  EXPECT_EQ(b.ed.rows[1].customer.text, u8("11"));
  EXPECT_EQ(b.ed.rows[1].upper.text, u8("0.5"));
  EXPECT_EQ(b.ed.rows[2].customer.text, QString());  // 四星 closed for three numbers
  EXPECT_EQ(b.ed.rows[3].customer.text, QString());
  EXPECT_EQ(b.ed.rows[0].customer.label, u8("(30)"));  // the label follows the written amount
  EXPECT_EQ(b.ed.focus, (Focus{Focus::Customer, 0}));
}

TEST(BetTextEditor, SlashShowsTheFullCarRow) {
  Box b(Stars, true);
  b.type("0102/");
  EXPECT_EQ(b.text(), u8("01,02/"));
  EXPECT_EQ(b.shown({0, 1, 2, 3}), u8("3"));
  EXPECT_EQ(b.open({0, 1, 2, 3}), u8("3"));
}

TEST(BetTextEditor, ClearEmptiesTextAndRowsZeroToNine) {
  Box b(FullCar, true);
  b.type("0102");
  b.ed.setAmount(10, Side::Customer, u8("5"));
  b.ed.setAmount(5, Side::Customer, u8("7"));
  b.ed.clearPanel();
  EXPECT_EQ(b.text(), QString());
  EXPECT_EQ(b.ed.rows[5].customer.text, QString());
  EXPECT_EQ(b.ed.rows[5].customer.label, u8("(0)"));
  EXPECT_EQ(b.ed.rows[10].customer.text, u8("5"));  // row 10 is left as it was
  EXPECT_EQ(b.shown({0, 1, 2, 3}), u8("012"));
}

// After a post the panel is empty; the rows typing opens are closed in blue, the rows 3-6 and
// 10 keep their state, and 2.3.4星 shows its three star rows.
TEST(BetTextEditor, ResetAfterPostEmptiesAndClosesTheTypedRows) {
  Box b(Stars, true);
  b.paste("01,02,03");
  b.ed.setAmount(0, Side::Customer, u8("10"));
  b.ed.setAmount(10, Side::Upper, u8("5"));
  b.ed.SuppressBetTextEdit = true;
  const std::pair<bool, BoxColour> kept[] = {{true, BoxColour::Window},
                                             {false, BoxColour::PaleBlue},
                                             {true, BoxColour::PaleBlue},
                                             {false, BoxColour::Blue},
                                             {true, BoxColour::Window}};
  const int keptRows[] = {3, 4, 5, 6, 10};
  for (size_t k = 0; k < std::size(keptRows); ++k) {
    b.ed.rows[static_cast<size_t>(keptRows[k])].enabled = kept[k].first;
    b.ed.rows[static_cast<size_t>(keptRows[k])].customer.colour = kept[k].second;
    b.ed.rows[static_cast<size_t>(keptRows[k])].upper.colour = BoxColour::Pink;
  }
  b.ed.rows[3].shown = true;
  b.ed.rows[0].shown = false;

  b.ed.resetAfterPost();
  EXPECT_FALSE(b.ed.SuppressBetTextEdit);
  EXPECT_EQ(b.text(), QString());
  for (int i : {0, 1, 2, 7, 8, 9}) {
    EXPECT_FALSE(b.ed.rows[static_cast<size_t>(i)].enabled) << i;
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(i)].customer.colour, BoxColour::Blue) << i;
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(i)].upper.colour, BoxColour::Blue) << i;
  }
  for (size_t k = 0; k < std::size(keptRows); ++k) {
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(keptRows[k])].enabled, kept[k].first) << keptRows[k];
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(keptRows[k])].customer.colour, kept[k].second) << keptRows[k];
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(keptRows[k])].upper.colour, BoxColour::Pink) << keptRows[k];
  }
  for (int i = 0; i < AmountRowCount; ++i) {
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(i)].customer.text, QString()) << i;
    EXPECT_EQ(b.ed.rows[static_cast<size_t>(i)].upper.text, QString()) << i;
  }
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(b.ed.rows[static_cast<size_t>(i)].customer.label, u8("(0)")) << i;
  EXPECT_EQ(b.shown({0, 1, 2, 3}), u8("012"));
}

// A key typed over a selection replaces it, as in any text box; the tab's rules then run on
// the result.
TEST(BetTextEditor, TypingReplacesTheSelection) {
  struct Case {
    int tab;
    const char* before;
    int start, length;
    const char* keys;
    const char* after;
  };
  const Case cases[] = {
      {Stars, "01,02", 0, 5, "05", "05"},
      {Tai, "17,58", 0, 5, "2", "2"},
      {Stars, "01,02", 3, 2, "\b", "01,"},
      {Stars, "01,02", 0, 5, "\b", ""},
  };
  for (const auto& c : cases) {
    Box b(c.tab, true);
    b.paste(c.before);
    b.ed.setSelection(c.start, c.length);
    b.type(c.keys);
    EXPECT_EQ(b.text(), u8(c.after)) << c.before << " + " << c.keys;
  }
  // Without a selection the key still goes in at the caret.
  Box plain(Stars, true);
  plain.paste("01,02");
  plain.type("05");
  EXPECT_EQ(plain.text(), u8("01,02,05"));
}

// Long pastes set off long chains of rewrites: none runs the stack out, and a message that
// would come again and again within one edit is shown once.
TEST(BetTextEditor, LongPastesNeitherCrashNorFloodMessages) {
  struct Case {
    int tab;
    QString pasted;
    QString message;  // shown exactly once
  };
  const Case cases[] = {
      {SpecialTail, QString(100000, QLatin1Char('*')), QString()},
      {Stars, QStringLiteral("51").repeated(50000), QString()},
      {FullCar, QStringLiteral("51").repeated(50000), QString()},
      {Tai, QStringLiteral("01,").repeated(300), QStringLiteral("號碼重複")},
  };
  for (const auto& c : cases) {
    Box b(c.tab, true);
    b.ed.userEdit(c.pasted, static_cast<int>(c.pasted.size()));
    if (!c.message.isEmpty()) {
      EXPECT_EQ(b.count(c.message), 1) << c.tab;
    }
    for (const QString& m : b.ed.messages) EXPECT_EQ(b.count(m), 1) << c.tab << " " << m;
  }
}

// The passes of one change are bounded by their work, not by their depth: where the nesting of
// the rewrites ends by itself, its result stands however deep it goes (the sixteenth level is
// no limit); a chain that would take more work stops with a message and leaves the text as
// typed.
TEST(BetTextEditor, PassesAreBoundedByWorkNotDepth) {
  struct Case {
    const char* name;
    int tab;
    QString pasted;
    QString result;  // empty: the text stays as typed, with the message
  };
  const QString longPaste = QStringLiteral("51").repeated(5000);
  const Case cases[] = {
      {"51 x 16", Stars, QStringLiteral("51").repeated(16), u8("單").repeated(16)},
      {"51 x 17", Stars, QStringLiteral("51").repeated(17), u8("單").repeated(17)},
      {",+ x 16", SpecialTail, QStringLiteral(",+").repeated(16), QStringLiteral("+").repeated(16)},
      {",+ x 17", SpecialTail, QStringLiteral(",+").repeated(17), QStringLiteral("+").repeated(17)},
      {",+ x 40", SpecialTail, QStringLiteral(",+").repeated(40), QStringLiteral("+").repeated(40)},
      {"51 x 5000", Stars, longPaste, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box b(c.tab, true);
    b.ed.userEdit(c.pasted, static_cast<int>(c.pasted.size()));
    if (c.result.isEmpty()) {
      EXPECT_EQ(b.text(), c.pasted);
      EXPECT_EQ(b.ed.caret(), c.pasted.size());
      EXPECT_EQ(b.count(QStringLiteral("輸入的內容無法整理,請重新輸入!")), 1);
    } else {
      EXPECT_EQ(b.text(), c.result);
      EXPECT_EQ(b.count(QStringLiteral("輸入的內容無法整理,請重新輸入!")), 0);
    }
  }
}

// The nesting of the passes lives on the heap, not on the machine stack: a paste that nests
// passes as deep as the work budget allows still runs on a thread with a small stack.
TEST(BetTextEditor, DeepNestingRunsOnASmallStack) {
  struct Case {
    const char* name;
    int tab;
    QString pasted;
    QString result;  // empty: the text stays as typed, with the message
  };
  const Case cases[] = {
      {"51 x 900 settles", Stars, QStringLiteral("51").repeated(900), u8("單").repeated(900)},
      {"51 x 5000 does not", Stars, QStringLiteral("51").repeated(5000), QString()},
      {"** x 50000 does not", SpecialTail, QString(100000, QLatin1Char('*')), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box b(c.tab, true);
    std::unique_ptr<QThread> worker(
        QThread::create([&] { b.ed.userEdit(c.pasted, static_cast<int>(c.pasted.size())); }));
    worker->setStackSize(256 * 1024);
    worker->start();
    ASSERT_TRUE(worker->wait(QDeadlineTimer(60000)));
    EXPECT_EQ(b.text(), c.result.isEmpty() ? c.pasted : c.result);
    EXPECT_EQ(b.count(QStringLiteral("輸入的內容無法整理,請重新輸入!")), c.result.isEmpty() ? 1 : 0);
  }
}
