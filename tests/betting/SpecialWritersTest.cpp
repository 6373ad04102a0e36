/*
 * Checks the rows built for 台號, 特尾 and 反轉 bets and the text that confirms them, without a
 * database. sideWithPrice() prepares one side of a posting with a single price, a writer turns it
 * with the numbers and amount into column and value pairs, and column() picks single values out of
 * them. The tests follow the arithmetic from amount to units to stake, then its rounding.
 */
#include <gtest/gtest.h>

#include "betting/SpecialWriters.h"
#include "core/BetKinds.h"

namespace tovak::betting {
namespace {

// A name not in the row gives an invalid QVariant, which reads as 0, false or an empty string.
QVariant column(const BetRowValues& row, const char* name) {
  for (const auto& [c, v] : row)
    if (c == QString::fromUtf8(name)) return v;
  return {};
}

SidePosting sideWithPrice(int box, double price) {
  SidePosting s;
  s.serial = QStringLiteral("240105A00001D");
  // Only this box gets a price, so a writer that reads another one would miss the expected stake.
  s.rates.prices[static_cast<size_t>(box)] = price;
  s.rates.group = QStringLiteral("G1");
  s.rates.type = QStringLiteral("客戶");
  return s;
}

TEST(SpecialWriters, WorkedRows) {
  // Three numbers at 10 make 30 units, and 30 × 0.8 = 24.
  const auto tai = PostTaiNumberBet(sideWithPrice(box::TaiNumber, 0.8), QStringLiteral("07,18,29"), 10);
  EXPECT_EQ(column(tai, "連碰柱碰").toString(), QStringLiteral("台號"));
  EXPECT_DOUBLE_EQ(column(tai, "台號").toDouble(), 10);
  EXPECT_DOUBLE_EQ(column(tai, "台號碰數").toDouble(), 30);
  EXPECT_DOUBLE_EQ(column(tai, "下注金額").toDouble(), 24);
  EXPECT_DOUBLE_EQ(column(tai, "二星").toDouble(), 0);
  EXPECT_DOUBLE_EQ(column(tai, "反轉").toDouble(), 0);

  // Two numbers at 5 make 10 units, and 10 × 0.75 = 7.5. The amount goes to 台三, not 台號.
  const auto tail = PostSpecialTailBet(sideWithPrice(box::SpecialTail, 0.75), QStringLiteral("357,802"), 5);
  EXPECT_EQ(column(tail, "連碰柱碰").toString(), QStringLiteral("特尾"));
  EXPECT_DOUBLE_EQ(column(tail, "台三").toDouble(), 5);
  EXPECT_DOUBLE_EQ(column(tail, "台三碰數").toDouble(), 10);
  EXPECT_DOUBLE_EQ(column(tail, "下注金額").toDouble(), 7.5);
  EXPECT_DOUBLE_EQ(column(tail, "台號").toDouble(), 0);

  // Here the eight numbers do not multiply: the units equal the amount, and 20 × 0.9 = 18.
  const auto rev = PostReverseBet(sideWithPrice(box::Reverse, 0.9), QStringLiteral("01,02,03,04,05,06,07,08"), 20);
  EXPECT_EQ(column(rev, "連碰柱碰").toString(), QStringLiteral("反轉"));
  EXPECT_DOUBLE_EQ(column(rev, "反轉").toDouble(), 20);
  EXPECT_DOUBLE_EQ(column(rev, "反轉碰數").toDouble(), 20);
  EXPECT_DOUBLE_EQ(column(rev, "下注金額").toDouble(), 18);
  EXPECT_EQ(column(rev, "群組").toString(), QStringLiteral("G1"));
  EXPECT_EQ(column(rev, "上下組").toString(), QStringLiteral("客戶"));
  EXPECT_FALSE(column(rev, "互碰").toBool());
}

// The stake is price times units, kept to three places (halves to the even digit).
TEST(SpecialWriters, StakeKeepsThreePlaces) {
  struct Case {
    double price;
    const char* text;
    double amount;
    double stake;
  };
  // 0.8125 is exact in binary, so the first case is a true tie and tells half-to-even from
  // half-up, which would give 0.813.
  const Case cases[] = {
      {0.8125, "07", 1, 0.812},  // a half to the even digit
      {0.1234, "07", 1, 0.123},
      {0.3337, "07,18", 1, 0.667},  // 0.6674
      {0.8, "07,18,29", 10, 24},
  };
  for (const Case& c : cases) {
    const auto row = PostTaiNumberBet(sideWithPrice(box::TaiNumber, c.price), QString::fromUtf8(c.text), c.amount);
    EXPECT_DOUBLE_EQ(column(row, "下注金額").toDouble(), c.stake) << c.price << " " << c.text;
  }
}

TEST(SpecialWriters, EmptyPieceCounts) {
  // The text splits into three pieces, the middle one empty, and it counts: 3 × 2 = 6.
  const auto tai = PostTaiNumberBet(sideWithPrice(box::TaiNumber, 1), QStringLiteral("17,,58"), 2);
  EXPECT_DOUBLE_EQ(column(tai, "台號碰數").toDouble(), 6);
}

TEST(SpecialWriters, ConfirmationLines) {
  EXPECT_EQ(specialConfirmation(box::TaiNumber, QStringLiteral("17,58,"), QStringLiteral("5"), 5),
            QStringLiteral("--台號輸入--\r\n17,58,\r\n台號=5"));
  // The amount shown is the number 5, not the typed 5.0, and a blank precedes it for this kind
  // alone. The numbers appear as typed, so the case above keeps its trailing comma.
  EXPECT_EQ(specialConfirmation(box::SpecialTail, QStringLiteral("357"), QStringLiteral("5.0"), 5),
            QStringLiteral("--特尾輸入--\r\n357\r\n特尾= 5"));
  EXPECT_EQ(specialConfirmation(box::Reverse, QStringLiteral("01,02,03,04,05"), QStringLiteral("20"), 20),
            QStringLiteral("--反轉樂輸入--\r\n01,02,03,04,05\r\n反轉樂=20"));
}

}  // namespace
}  // namespace tovak::betting
