/*
 * Checks the two steps that turn typed bet text into the form that is posted, without a database.
 * normalisePostedText pads the last number to the tab's width and refuses a final mark the tab
 * doesn't take; checkPostedItems then judges width, range and count of the items. Both depend on
 * the tab, and the second also on the highest ball number, 39 or 49.
 */
#include <gtest/gtest.h>

#include "betting/PostedText.h"

namespace tovak::betting {
namespace {

// The width is three digits on SpecialTail and two on the other tabs here, so "5" becomes "005" or
// "05". A closing "/" or "*" stays behind the padded number, and a word such as 單 is left as it
// is.
TEST(PostedText, PaddingByTab) {
  struct Case {
    const char* text;
    int tab;
    const char* posted;
  };
  const Case cases[] = {
      {"01,02,3", Stars, "01,02,03"}, {"01,02,3", Tai, "01,02,03"}, {"5", Stars, "05"},
      {"5", SpecialTail, "005"},      {"12", SpecialTail, "012"},   {"456,7", SpecialTail, "456,007"},
      {"01,0", Tai, "01,00"},         {"5/", Stars, "05/"},         {"01,5/", Stars, "01,05/"},
      {"01+5/", Stars, "01+05/"},     {"01+5", Stars, "01+05"},     {"單", Stars, "單"},
      {"01,5*", Sky, "01,05*"},       {"5*", Sky, "05*"},           {"01,5", FullCar, "01,05"},
      {"01,5/", FullCar, "01,05/"},
  };
  for (const Case& c : cases) {
    auto r = normalisePostedText(QString::fromUtf8(c.text), c.tab);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(*r, QString::fromUtf8(c.posted)) << c.text << " tab " << c.tab;
  }
}

// Whether a final mark is allowed depends on the tab: "*" passes on Sky above but not on FullCar,
// and "/" passes on Stars but not on Special.
TEST(PostedText, RefusedLastCharacters) {
  struct Case {
    const char* text;
    int tab;
    const char* message;
  };
  const Case cases[] = {
      {"01,02+", Stars, "格式錯誤"},
      {"01,05*", FullCar, "格式錯誤,本畫面輸入全車不需要斜線"},
      {"01/", Special, "格式錯誤"},
      {"01-", Reverse, "格式錯誤"},
  };
  for (const Case& c : cases) {
    auto r = normalisePostedText(QString::fromUtf8(c.text), c.tab);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error().message, QString::fromUtf8(c.message));
  }
}

// q is the highest ball: 45 fails at 39 and passes at 49. Tai ignores it and takes 00 to 99.
// Reverse needs 5 to 12 numbers, so 4 and 13 are refused while 5 pass.
TEST(PostedText, ItemsOfTheTabsWidthAndRange) {
  struct Case {
    const char* text;
    int tab;
    int q;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"01,45", FullCar, 39, "539範圍為1~39"},
      {"01,45", FullCar, 49, nullptr},
      {"011", Special, 49, "格式錯誤"},
      {"1000", SpecialTail, 39, "特三位範圍為0~999"},
      {"456,007", SpecialTail, 39, nullptr},
      {"00,01", Stars, 39, "539範圍為1~39"},
      {"00,99", Tai, 39, nullptr},
      {"01,02,03,04", Reverse, 39, "反轉樂選擇球數必須為5~12"},
      {"01,02,03,04,05", Reverse, 39, nullptr},
      {"01,02,03,04,05,06,07,08,09,10,11,12,13", Reverse, 39, "反轉樂選擇球數必須為5~12"},
      {"01,02,03,04,05*", Reverse, 39, "格式錯誤"},
      {"01,02,03,04,45", Reverse, 39, "範圍為1~39"},
      {"單,01+02", Stars, 39, nullptr},
      {"05,單", Special, 49, nullptr},
      {"全", Special, 49, nullptr},
      {"01,02,", Tai, 39, "格式錯誤"},
      {"01,02*", Sky, 49, nullptr},
      {"01-02-03", Stars, 39, nullptr},
      {"01,0a", Tai, 39, "格式錯誤"},
      {"01,,02", Tai, 39, "格式錯誤"},
  };
  for (const Case& c : cases) {
    const Status s = checkPostedItems(QString::fromUtf8(c.text), c.tab, c.q);
    if (!c.message) {
      EXPECT_TRUE(s) << c.text << ": " << s.error().message.toStdString();
    } else {
      ASSERT_FALSE(s) << c.text;
      EXPECT_EQ(s.error().message, QString::fromUtf8(c.message)) << c.text;
    }
  }
}

}  // namespace
}  // namespace tovak::betting
