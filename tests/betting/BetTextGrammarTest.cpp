/*
 * Table-driven tests of the functions that judge and convert a bet text. 最後檢查 takes the text with
 * a tab and a game flag and gives back a result, the rewritten text and two message lists.
 * StoredForm, PostingText and HasMutualMark then cover the way from a posted text to the data,
 * kind and mutual flag of a stored bet. The calls here share no state, so cases can be added or
 * reordered freely.
 */
#include <gtest/gtest.h>

#include "BetTextFixture.h"
#include "betting/BetTextGrammar.h"
#include "support/QtPrinters.h"

using namespace tovak;
using namespace tovak::betting;
using tovak::test::u8;

namespace {
// Counts entries equal to the whole of m; a longer message that merely contains it is not counted.
int count(const QStringList& l, const QString& m) { return static_cast<int>(l.count(m)); }
}  // namespace

TEST(BetTextFinalCheck, ExamplesOfEachTab) {
  struct Case {
    int tab;
    bool fiveBall;
    const char* typed;
    // The text as the check leaves it, which can differ from the typed one: "01,5,+" comes back as
    // "01,05+".
    const char* after;
    // 0 lets the text through, -1 refuses it. A refused text can still come back rewritten, as
    // "01,01,51" does.
    int result;
    QString message;  // the check's own message, or empty
  };
  const QString none;
  // Neighbouring rows differ in one thing to pin down a limit: "01,02,40" is refused with fiveBall
  // set and passes without it, and a repeated 01 is refused before 單 but accepted before 雙.
  const Case cases[] = {
      {0, true, "01,02,03,04", "01,02,03,04", 0, none},
      {0, true, "01,02,40", "01,02,40", -1, QStringLiteral("539範圍為1~39")},
      {0, false, "01,02,40", "01,02,40", 0, none},
      {0, true, "00,01", "00,01", -1, QStringLiteral("539範圍為1~39")},
      {0, true, "01,02+45", "01,02+45", -1, QStringLiteral("539範圍為1~39")},
      {0, true, "01,02-45", "01,02-45", -1, QStringLiteral("539範圍為1~39")},
      {0, true, "01,5,+", "01,05+", 0, none},
      {0, true, "5+", "5+", 0, none},
      {0, true, "01,02,*", "01,02*", -1, QStringLiteral("二三四星不需有(*)號!")},
      {0, true, "01,01,51", "01,01,單", -1, QStringLiteral("號碼重複")},
      {0, true, "01,01,52", "01,01,雙", 0, none},
      {0, true, "01,01,..", "01,01,全", 0, none},
      {0, true, "01,02,01/", "01,02,01/", -1, QStringLiteral("號碼重複")},
      {0, true, "01,02-01", "01,02-01", 0, none},
      {0, false, "01,02,01,", "01,02,01,", -1, QStringLiteral("號碼重複")},
      {1, true, "01,02+03", "01,02+03", -1, QStringLiteral("不需有(*)(+)(/)")},
      {1, true, "01,00", "01,00", -1, QStringLiteral("539範圍為1~39")},
      {1, true, "01,011", "01,011", 0, none},
      {1, false, "05,單", "05,單", 0, none},
      {2, true, "00,99", "00,99", 0, none},
      {2, true, "05,100", "05,100", -1, QStringLiteral("台號範圍為0~99")},
      {3, true, "012,999", "012,999", 0, none},
      {3, true, "012,1000", "012,1000", -1, QStringLiteral("特三位範圍為0~999")},
      {3, true, "1000", "1000", 0, none},
      {4, true, "01,02,03,*", "01,02,03*", 0, none},
      {4, true, "01,單*", "01,單*", -1, QStringLiteral("539範圍為1~39")},
      {4, false, "01,單*", "01,單*", 0, none},
      {4, true, "01+02,03", "01+02,03", 0, none},
      {5, true, "01,02,03,04,40", "01,02,03,04,40", -1, QStringLiteral("範圍為1~39")},
      {5, false, "01,02,03,04,50", "01,02,03,04,50", -1, QStringLiteral("範圍為1~49")},
      {6, true, "01,45", "01,45", 0, none},
      {6, true, "01,02,01", "01,02,01", -1, QStringLiteral("號碼重複")},
  };
  for (const auto& c : cases) {
    const auto r = 最後檢查(u8(c.typed), c.tab, c.fiveBall);
    // Names the case in each failure, since the loop itself would not tell which row of the table
    // broke.
    const QString where = QStringLiteral("tab %1 %2").arg(c.tab).arg(u8(c.typed));
    EXPECT_EQ(r.result, c.result) << where;
    EXPECT_EQ(r.text, u8(c.after)) << where;
    // The whole list is compared, so a case without a message also fails if the check adds one.
    EXPECT_EQ(r.ownMessages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << where;
  }
}

// However many pairs repeat, the check shows "號碼重複" once and refuses.
TEST(BetTextFinalCheck, RepeatedNumbersOnEveryTabGiveOneMessage) {
  for (int tab = 0; tab <= 6; ++tab) {
    EXPECT_EQ(count(最後檢查(u8("01,02,01"), tab, false).ownMessages, QStringLiteral("號碼重複")), 1) << tab;
    // Three equal numbers form three equal pairs, against the single pair of "01,02,01" above.
    const auto three = 最後檢查(u8("01,01,01"), tab, false);
    EXPECT_EQ(count(three.ownMessages, QStringLiteral("號碼重複")), 1) << tab;
    EXPECT_EQ(count(three.messages, QStringLiteral("號碼重複")), 1) << tab;
    EXPECT_EQ(three.result, -1) << tab;
  }
}

TEST(BetTextFinalCheck, RewritesRunTheEditPassWhoseWarningsShowDuringTheCheck) {
  const auto r = 最後檢查(u8("01,5,+"), Stars, true);
  EXPECT_EQ(r.text, u8("01,05+"));
  // The padding of 5 to 05 leaves its warning in messages, while ownMessages stays empty for this
  // same text in the table of examples.
  EXPECT_EQ(count(r.messages, QStringLiteral("數字必須為2位數")), 1);
  EXPECT_EQ(r.result, 0);
  // The 互碰 mark after a closed group folds before the range test of the 天地碰 tab.
  EXPECT_EQ(最後檢查(u8("01,02,03,*"), Sky, false).text, u8("01,02,03*"));
}

TEST(BetTextStoredForm, TableOfTheStoredTexts) {
  struct Case {
    int tab;
    const char* posted;
    const char* data;
    const char* kind;
    bool mutual;
  };
  // Both "+" and "-" turn into X, so only the kind still tells 柱碰 from 連柱碰. A closing "*" leaves
  // the data and survives as the mutual flag. On tab 6 the ",車" is added without any "/" in the
  // text.
  const Case cases[] = {
      {0, "01,02,03,04", "01,02,03,04", "連碰", false},
      {0, "01,02+03,04", "01,02X03,04", "柱碰", false},
      {0, "01,02,03-04", "01,02,03X04", "連柱碰", false},
      {0, "01,02/", "01,02,車", "全車", false},
      {0, "01,單", "01,單", "連碰", false},
      {1, "05,單", "05,單", "特號", false},
      {2, "00,23,99", "00,23,99", "台號", false},
      {3, "012,234", "012,234", "特尾", false},
      {4, "01,02,03*", "01,02,03", "天連碰", true},
      {4, "01,02+03,04*", "01,02X03,04", "天柱碰", true},
      {5, "01,02,03,04,05", "01,02,03,04,05", "反轉", false},
      {6, "01,02", "01,02,車", "全車", false},
  };
  for (const auto& c : cases) {
    const auto s = StoredForm(u8(c.posted), c.tab);
    EXPECT_EQ(s.data, u8(c.data)) << c.posted;
    EXPECT_EQ(s.kind, u8(c.kind)) << c.posted;
    EXPECT_EQ(s.mutual, c.mutual) << c.posted;
  }
}

TEST(BetTextStoredForm, PostingTextAndMutualMarkComeFromTheText) {
  EXPECT_EQ(PostingText(u8("01,02,")), u8("01,02"));
  // Just one closing comma is taken off, not the whole run of them.
  EXPECT_EQ(PostingText(u8("01,02,,")), u8("01,02,"));
  EXPECT_TRUE(HasMutualMark(u8("01,02*")));
  EXPECT_TRUE(HasMutualMark(u8("01,02*,")));
  EXPECT_FALSE(HasMutualMark(u8("01,02")));
}
