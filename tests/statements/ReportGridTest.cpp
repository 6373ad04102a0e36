#include <gtest/gtest.h>

#include "statements/ReportGrid.h"

namespace tovak::statements {
namespace {

// Amount columns: grouped with two decimals at most, whole numbers in a whole-number book.
TEST(ReportGridTest, AmountColumnFormats) {
  EXPECT_EQ(gridNumberFormat(QStringLiteral("0")), QStringLiteral("#,###"));
  EXPECT_EQ(gridNumberFormat(QStringLiteral("0.00")), QStringLiteral("#,###.##"));
}

}  // namespace
}  // namespace tovak::statements
