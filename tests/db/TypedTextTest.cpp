/*
 * Typed values are judged against the column they are meant for, before anything is stored:
 * checkTypedTexts looks at a text's characters and length, checkTypedNumber reads the text of a
 * number box and returns its value or a refusal. The tests open no database and pass table and
 * column by name, so the verdicts rest on what the checks know of those columns. Each test walks a
 * table of cases and compares the refusals word for word, so a change of wording or of a column's
 * bounds has to be made here too.
 */
#include "db/TypedText.h"

#include <gtest/gtest.h>

namespace tovak::db {
namespace {

// Control characters are refused in every typed text, DEL among them; memo columns alone
// take line breaks and tabs.
TEST(TypedText, ControlCharactersAreRefusedDelIncluded) {
  // DEL is U+007F, one above the ~ (U+007E) that the plain name below ends in. The C1 controls end
  // at U+009F and the no-break space U+00A0 is the first character past them, so the cases hold
  // that edge from both sides.
  const QString del(QChar(0x7F));
  struct Case {
    const char* name;
    QString table, column, text;
    bool refused;
  } cases[] = {
      {"DEL in a name", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王") + del, true},
      {"DEL in a memo", QStringLiteral("客戶資料"), QStringLiteral("群組"), QStringLiteral("A") + del, true},
      {"C1 control in a name", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王") + QChar(0x9B),
       true},
      {"tab in a name", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王\t"), true},
      {"tab in a memo", QStringLiteral("客戶資料"), QStringLiteral("群組"), QStringLiteral("A\tB"), false},
      {"plain name", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王~"), false},
      {"last C1 control", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王") + QChar(0x9F), true},
      {"no-break space", QStringLiteral("客戶資料"), QStringLiteral("姓名"), QStringLiteral("王") + QChar(0xA0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A tab is refused for 姓名 and taken for 群組, so the answer depends on the table and column
    // handed in with the text.
    const Status s = checkTypedTexts(c.table, {{c.column, c.text}});
    EXPECT_EQ(!s.ok(), c.refused);
    if (!s.ok()) {
      EXPECT_EQ(s.error().message, QStringLiteral("「%1」不可含控制字元,未儲存任何資料").arg(c.column));
    }
  }
}

// A text's length is counted in characters as the servers count them: a character outside the
// BMP is one, and so is a surrogate standing alone.
TEST(TypedText, LengthCountsCharactersNotUnits) {
  // 50 of these are 100 QChar units, so a limit measured with QString::size() would refuse a text
  // that fits.
  const QString wide = QStringLiteral("𠀀");  // U+20000, two UTF-16 units
  // 0xD840 is the first half of that same character. Repeated, the halves do not pair up, as a
  // high surrogate needs a low one after it, so 51 of them count as 51. 49 whole characters and
  // one half make 50 characters in 99 units, which still fits.
  const QString lone(QChar(0xD840));
  const QString refused = QStringLiteral("「姓名」最多 50 個字,未儲存任何資料");
  const struct {
    const char* name;
    QString text;
    bool refused;
  } cases[] = {
      {"50 wide characters", wide.repeated(50), false},
      {"51 wide characters", wide.repeated(51), true},
      {"51 lone surrogates", lone.repeated(51), true},
      {"49 wide and a lone surrogate", wide.repeated(49) + lone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Status s = checkTypedTexts(QStringLiteral("客戶資料"), {{QStringLiteral("姓名"), c.text}});
    EXPECT_EQ(!s.ok(), c.refused);
    if (!s.ok()) {
      EXPECT_EQ(s.error().message, refused);
    }
  }
}

// A number box is read for its column: the column's type decides what it holds, and each
// refusal names the field in words.
TEST(TypedNumberBox, RefusedInWordsForItsColumn) {
  struct Case {
    const char* name;
    NumberBox box;
    QString text;
    // Empty in two situations: a refused text, and an empty box, which is accepted and yields no
    // value.
    std::optional<double> value;  // when taken
    // An empty text marks a case that must be taken; the loop chooses its branch by it.
    QString refusal;              // when refused
  };
  // The third member is the name the user reads: column 二星A is reported as 「二星」.
  const NumberBox price{QStringLiteral("客戶資料"), QStringLiteral("二星A"), QStringLiteral("二星")};
  const NumberBox limit{QStringLiteral("台號設定"), QStringLiteral("同號"), QStringLiteral("同號")};
  const NumberBox rise{QStringLiteral("賠倍率表"), QStringLiteral("四星超碰"), QStringLiteral("四星超碰")};
  const NumberBox rate{QStringLiteral("降倍"), QStringLiteral("二星"), QStringLiteral("二星"), true};
  const QString notNumber = QStringLiteral("「%1」須為數字,只可輸入數字、正負號及小數點");
  // Bounds are tried at their edges: 32767 is the largest smallint and is taken, 1000000000000000
  // is one more than the 15-digit limit, 2147483648 one more than a signed 32-bit integer holds.
  // Whole-number columns judge the value and not the spelling, so 3.0 is taken as 3 and 2.5 is
  // refused.
  const Case cases[] = {
      {"price", price, QStringLiteral("0.95"), 0.95, {}},
      {"price inf", price, QStringLiteral("inf"), {}, notNumber.arg(QStringLiteral("二星"))},
      {"price nan", price, QStringLiteral("nan"), {}, notNumber.arg(QStringLiteral("二星"))},
      {"price exponent", price, QStringLiteral("1e308"), {}, notNumber.arg(QStringLiteral("二星"))},
      {"price past 15 digits",
       price,
       QStringLiteral("1000000000000000"),
       {},
       QStringLiteral("「二星」須在 0 到 999999999999999 之間")},
      {"limit", limit, QStringLiteral("32767"), 32767.0, {}},
      {"limit past smallint", limit, QStringLiteral("40000"), {}, QStringLiteral("「同號」須在 0 到 32767 之間")},
      {"limit fraction", limit, QStringLiteral("2.5"), {}, QStringLiteral("「同號」須為整數")},
      {"limit whole with point", limit, QStringLiteral("3.0"), 3.0, {}},
      {"rise fraction", rise, QStringLiteral("2.5"), {}, QStringLiteral("「四星超碰」須為整數")},
      {"rise past 32 bits",
       rise,
       QStringLiteral("2147483648"),
       {},
       QStringLiteral("「四星超碰」須在 0 到 2147483647 之間")},
      {"rate negative", rate, QStringLiteral("-5"), {}, QStringLiteral("「二星」須在 0 到 999999999999999 之間")},
      {"empty", price, QString(), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<std::optional<double>> r = checkTypedNumber(c.box, c.text);
    if (c.refusal.isEmpty()) {
      // ASSERT leaves the test here, before *r could be read from a failed result.
      ASSERT_TRUE(r.ok()) << r.error().message.toStdString();
      // Both sides are optionals: for the empty box this compares no value with no value.
      EXPECT_EQ(*r, c.value);
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().message, c.refusal);
      EXPECT_EQ(r.error().caption, QStringLiteral("訊息"));
    }
  }
}

// The book's bounds hold for every box of a column, whatever the caller asks: a rate, rise,
// limit, prize amount or price is never below 0, and a take percentage lies in 0 to 100.
TEST(TypedNumberBox, RatesRisesLimitsAndPricesAreNeverNegativeAndPercentagesAtMostHundred) {
  // 二星 and 二星A of 客戶資料 sit in one table yet differ: the first is refused above 100, the second has
  // the 15-digit bound. The refusals for 碰漲 and 車漲 name just the lower bound.
  const struct {
    const char* table;
    const char* column;
    const char* text;
    QString refusal;  // empty: taken
  } cases[] = {
      {"台號設定", "同號", "-5", QStringLiteral("「同號」須在 0 到 32767 之間")},
      {"台號設定", "對對", "0", {}},
      {"賠倍率表", "二星", "-3", QStringLiteral("「二星」須在 0 到 999999999999999 之間")},
      {"賠倍率表", "四星超碰", "-5", QStringLiteral("「四星超碰」須在 0 到 2147483647 之間")},
      {"樂翻天賠率表", "5選不中", "-5", QStringLiteral("「5選不中」須在 0 到 999999999999999 之間")},
      {"收倍率表", "台號", "-0.5", QStringLiteral("「台號」須在 0 到 999999999999999 之間")},
      {"特三倍數表", "2線", "-5", QStringLiteral("「2線」須在 0 到 999999999999999 之間")},
      {"附獎金額", "附獎金額1", "-5", QStringLiteral("「附獎金額1」須在 0 到 999999999999999 之間")},
      {"台三賠率暫存表", "3", "-5", QStringLiteral("「3」須在 0 到 999999999999999 之間")},
      {"碰漲", "漲價2", "-5", QStringLiteral("「漲價2」不可小於 0")},
      {"車漲", "固定價", "-1", QStringLiteral("「固定價」不可小於 0")},
      {"客戶資料", "二星A", "-1", QStringLiteral("「二星A」須在 0 到 999999999999999 之間")},
      {"客戶資料", "二星", "40000", QStringLiteral("「二星」須在 0 到 100 之間")},
      {"客戶資料", "樂翻天", "100.5", QStringLiteral("「樂翻天」須在 0 到 100 之間")},
      {"客戶資料", "特尾", "-1", QStringLiteral("「特尾」須在 0 到 100 之間")},
      {"客戶資料", "特號", "100", {}},
      {"收付累計", "累計", "-5", {}},  // a balance may be owed either way
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.text);
    const QString column = QString::fromUtf8(c.column);
    // The column doubles as the shown name, and the fourth member, set to true for the rate box of
    // the test before, is left out: the bounds hold without it.
    const auto r = checkTypedNumber({QString::fromUtf8(c.table), column, column}, QString::fromUtf8(c.text));
    if (c.refusal.isEmpty()) {
      ASSERT_TRUE(r.ok()) << r.error().message.toStdString();
      EXPECT_EQ(*r, QString::fromUtf8(c.text).toDouble());
    } else {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().message, c.refusal);
    }
  }
}

}  // namespace
}  // namespace tovak::db
