#include <gtest/gtest.h>

#include "statements/ReportGrid.h"

namespace tovak::statements {
namespace {

// "#,###.##": digit grouping and at most two decimals; "#,###" whole numbers. Labels,
// "收1200" and the white zero letters are not numbers and stay as they are.
TEST(ReportGridTest, ColumnFormatsGroupNumbersOnly) {
  const struct {
    const char* text;
    const char* format;
    const char* shown;
  } cases[] = {{"1200", "#,###.##", "1,200"},         {"1234.5", "#,###.##", "1,234.5"},
               {"1234567.125", "#,###.##", "1,234,567.13"}, {"-350", "#,###.##", "-350"},
               {"-1200.5", "#,###", "-1,201"},        {"0", "#,###", "0"},
               {"收1200", "#,###.##", "收1200"},     {"A", "#,###.##", "A"},
               {"", "#,###.##", ""},                  {"115_12_10", "#,###", "115_12_10"}};
  for (const auto& c : cases)
    EXPECT_EQ(formattedCell(QString::fromUtf8(c.text), QString::fromUtf8(c.format)),
              QString::fromUtf8(c.shown))
        << c.text << " " << c.format;
  EXPECT_EQ(gridNumberFormat(QStringLiteral("0")), QStringLiteral("#,###"));
  EXPECT_EQ(gridNumberFormat(QStringLiteral("0.00")), QStringLiteral("#,###.##"));
}

}  // namespace
}  // namespace tovak::statements
