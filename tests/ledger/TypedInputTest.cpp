// Typed texts too long for their column or holding control characters are refused before
// any SQL, alike on both profiles, with a message naming the field.
#include <gtest/gtest.h>

#include "ledger/LedgerFixture.h"
#include "ledger/Vouchers.h"

namespace tovak::ledger {
namespace {

class TypedInputTest : public test::LedgerTest {};

TEST_P(TypedInputTest, VoucherTextsAreCheckedBeforeStoring) {
  struct Case {
    const char* what;
    VoucherInput in;
    const char* field;  // empty: stored
  } cases[] = {
      {"code of 20", {"113/05/16", QString(20, 'C'), "甲", true, "10", "0", ""}, ""},
      {"code of 21", {"113/05/16", QString(21, 'C'), "甲", true, "10", "0", ""}, "客戶代號"},
      {"name of 51", {"113/05/16", "A", QString(51, QChar(0x7532)), true, "10", "0", ""}, "客戶名稱"},
      {"handler of 51", {"113/05/16", "A", "甲", true, "10", "0", QString(51, 'h')}, "承辦人"},
      {"NUL in name", {"113/05/16", "A", QStringLiteral("甲") + QChar(0) + "x", true, "10", "0", ""}, "客戶名稱"},
      {"line break in code", {"113/05/16", "A\nB", "甲", true, "10", "0", ""}, "客戶代號"},
  };
  for (const Case& c : cases) {
    const qint64 before = count("\"收付記錄\"");
    auto r = PostReceiptOrPayment(db(), c.in, plain, QDate(2024, 5, 16), "1");
    if (*c.field == '\0') {
      EXPECT_TRUE(r.ok()) << c.what << ": " << r.error().message.toStdString();
      continue;
    }
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_TRUE(r.error().message.contains(QString::fromUtf8(c.field)))
        << c.what << ": " << r.error().message.toStdString();
    EXPECT_FALSE(r.error().message.contains(QStringLiteral("ERROR"))) << c.what;
    EXPECT_FALSE(r.error().message.contains(QStringLiteral("INSERT"))) << c.what;
    EXPECT_EQ(count("\"收付記錄\""), before) << c.what;
  }
  EXPECT_EQ(count("\"收付累計\""), count("\"收付記錄\""));
}

// The amount boxes read as every number box does: "1e308" is no 1, a value past what the
// column keeps is refused, both in words naming the box, and nothing is stored.
TEST_P(TypedInputTest, VoucherAmountsAreWholeNumbers) {
  struct Case {
    const char* amount;
    const char* allowance;
    const char* field;  // empty: stored
  } cases[] =
      {
          {"1e308", "0", "金額"},
          {"1e309", "0", "金額"},
          {"10", "1e308", "折讓"},
          {"12abc", "0", "金額"},
          {"inf", "0", "金額"},
          {"10", "nan", "折讓"},
          {"1000000000000000", "0", "金額"},  // 16 digits: a double no longer keeps it as typed
          {"999999999999999", "0", ""},
          {" 25 ", "", ""},  // an empty allowance is none
      };
  for (const Case& c : cases) {
    const qint64 before = count("\"收付記錄\"");
    const VoucherInput in{"113/05/16", "A", "甲", true, c.amount, c.allowance, ""};
    auto r = PostReceiptOrPayment(db(), in, plain, QDate(2024, 5, 16), "1");
    if (*c.field == '\0') {
      EXPECT_TRUE(r.ok()) << c.amount << ": " << r.error().message.toStdString();
      continue;
    }
    ASSERT_FALSE(r.ok()) << c.amount << "/" << c.allowance;
    EXPECT_TRUE(r.error().message.contains(QStringLiteral("「%1」").arg(QString::fromUtf8(c.field))))
        << c.amount << ": " << r.error().message.toStdString();
    EXPECT_EQ(count("\"收付記錄\""), before) << c.amount;
  }
  EXPECT_EQ(count("\"收付累計\""), count("\"收付記錄\""));
}

INSTANTIATE_TEST_SUITE_P(Profiles, TypedInputTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::ledger
