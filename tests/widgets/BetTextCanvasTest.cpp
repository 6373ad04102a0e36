#include "widgets/BetTextCanvas.h"

#include <gtest/gtest.h>

#include "support/Screenshots.h"

#include <cmath>

#include "support/QtPrinters.h"
#include "widgets/FlexGrid.h"

using namespace tovak;
using namespace tovak::widgets;

namespace {

constexpr std::uint32_t kWinning = 0xFFFFC0;  // &HFFFFC0, RGB(192, 255, 255)
constexpr std::uint32_t kSpecial = 0xFFC0C0;  // &HFFC0C0, RGB(192, 192, 255)

// The prize-check sheet's column 3: 39 slots a line in 5250 twips.
const BetTextCanvas::Host kPrizeCheck{12, 5250, 5250, 39, Qt::white, false};

struct BetTextCell : ::testing::Test {
  BetTextCell() {
    grid.setRows(4);
    grid.setCols(5);
  }
  // Pixel rectangle where the box of an n-character number at slot cou lies.
  QRect boxRect(const BetTextCanvas& c, int cou, int n) {
    const SlotGeometry g{c.TW(), c.TH(), kPrizeCheck.wrapWidth, kPrizeCheck.slotsPerLine};
    const auto at = *slotPosition(g, cou);
    auto toPx = [](double t) { return int(std::lround(t / 15)); };
    return QRect(QPoint(toPx(at.first), toPx(at.second)), QPoint(toPx(at.first + n * 115.0), toPx(at.second + c.TH())));
  }
  // Pixels of the colour inside and outside the given rectangles.
  static std::pair<int, int> count(const QImage& img, const QColor& colour, const std::vector<QRect>& rects) {
    int in = 0, out = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        if (QColor(img.pixel(x, y)) != colour) continue;
        const bool inside = std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(x, y); });
        (inside ? in : out)++;
      }
    return {in, out};
  }
  static int darkPixels(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom() && y < img.height(); ++y)
      for (int x = r.left(); x <= r.right() && x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 100;
    return n;
  }
  FlexGrid grid;
};

TEST_F(BetTextCell, BoxesExactlyTheWinningNumbersAtTheirFirstPlace) {
  BetTextCanvas canvas(&grid, kPrizeCheck);
  // Slots: 0 1 , 0 5 , 1 2 , 0 5 , 2 3 , 3 3
  const QString bet = QStringLiteral("01,05,12,05,23,33");
  grid.setTextMatrix(2, 3, QStringLiteral("原文"));
  ASSERT_TRUE(canvas
                  .drawCell(3, 2, bet,
                            {{QStringLiteral("05"), kWinning},
                             {QStringLiteral("23"), kWinning},
                             {QStringLiteral("41"), kWinning},
                             {QStringLiteral("33"), kSpecial}})
                  .ok());
  const QImage pic = grid.cellPicture(2, 3);
  ASSERT_FALSE(pic.isNull());
  EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("原文"));  // the canvas sets only the picture
  EXPECT_EQ(pic.width(), 350);                               // 5250 twips
  EXPECT_EQ(pic.height(), int(std::lround(canvas.TH() / 15)));

  const std::vector<QRect> winning{boxRect(canvas, 4, 2), boxRect(canvas, 13, 2)};
  const auto [in, out] = count(pic, vbColor(kWinning), winning);
  EXPECT_EQ(out, 0) << "a winning box where no winning number stands";
  for (const QRect& r : winning) {
    const auto [inOne, _] = count(pic, vbColor(kWinning), {r});
    EXPECT_GT(inOne, r.width() * r.height() / 3);
    EXPECT_GT(darkPixels(pic, r), 0) << "the digits lie on top of the box";
  }
  const QRect special = boxRect(canvas, 16, 2);
  const auto [sIn, sOut] = count(pic, vbColor(kSpecial), {special});
  EXPECT_EQ(sOut, 0);
  EXPECT_GT(sIn, special.width() * special.height() / 3);
  // The second 05 (slot 10) has no box.
  const auto [second, __] = count(pic, vbColor(kWinning), {boxRect(canvas, 10, 2)});
  EXPECT_EQ(second, 0);

  QImage big = pic.scaled(pic.size() * 3);
  tovak::test::saveScreenshot(big, QStringLiteral("tovak_bet_cell.png"));
}

TEST_F(BetTextCell, BoxAtSlotSevenIsTwoCharactersWideAndOneLineHigh) {
  BetTextCanvas canvas(&grid, kPrizeCheck);
  canvas.clear();
  ASSERT_TRUE(canvas.DRBOX(QStringLiteral("17"), 3, 1, 7, kWinning).ok());
  const QImage pic = grid.cellPicture(1, 3);
  const QRect r = boxRect(canvas, 7, 2);
  EXPECT_GE(r.width(), 16);  // 230 twips, both edges included
  EXPECT_LE(r.width(), 17);
  const auto [in, out] = count(pic, vbColor(kWinning), {r});
  EXPECT_EQ(out, 0);
  EXPECT_EQ(in, r.intersected(pic.rect()).width() * r.intersected(pic.rect()).height());
}

TEST_F(BetTextCell, LongTextTakesASecondLineAndTheNextCellStartsClean) {
  BetTextCanvas canvas(&grid, kPrizeCheck);
  QString longBet;
  for (int i = 1; i <= 15; ++i) longBet += QStringLiteral("%1,").arg(i, 2, 10, QLatin1Char('0'));
  ASSERT_EQ(longBet.size(), 45);
  ASSERT_TRUE(canvas.drawCell(3, 1, longBet, {{QStringLiteral("14"), kWinning}}).ok());
  const int line = int(std::lround(canvas.TH() / 15));
  EXPECT_EQ(grid.cellPicture(1, 3).height(), int(std::lround(2 * canvas.TH() / 15)));
  EXPECT_GE(grid.rowHeight(1), 2 * line - 1);

  ASSERT_TRUE(canvas.drawCell(3, 2, QStringLiteral("02,03"), {}).ok());
  const QImage second = grid.cellPicture(2, 3);
  EXPECT_EQ(second.height(), line);
  EXPECT_EQ(count(second, vbColor(kWinning), {}).second, 0);
  // Nothing of the first text beyond the new one's five slots.
  EXPECT_EQ(darkPixels(second, QRect(int(6 * canvas.TW() / 15) + 2, 0, 200, line)), 0);
}

TEST_F(BetTextCell, BetPageRedrawsTheTextAfterEveryBox) {
  BetTextCanvas::Host betPage{12, 4000, 4000, 43, QColor(0xff, 0xff, 0xc0), true};
  BetTextCanvas canvas(&grid, betPage);
  // The box of 12 is filled over the text drawn after the box of 05; the text drawn
  // again after it shows on top.
  const QString bet = QStringLiteral("05,12x");
  ASSERT_TRUE(
      canvas.drawCell(4, 1, bet, {{QStringLiteral("05"), 0x8080FF}, {QStringLiteral("12"), 0xFFC0C0}}, true).ok());
  const QImage pic = grid.cellPicture(1, 4);
  EXPECT_EQ(pic.pixel(0, 0), vbColor(0x8080FF).rgb());  // the 3-pixel pen reaches the edge
  EXPECT_GT(darkPixels(pic, boxRect(canvas, 1, 2)), 0);
  EXPECT_GT(darkPixels(pic, boxRect(canvas, 4, 2)), 0);
}

TEST_F(BetTextCell, FailuresLeaveTheCellAlone) {
  BetTextCanvas::Host zeroWidth{12, 0, 0, 43, Qt::white, true};
  BetTextCanvas canvas(&grid, zeroWidth);
  EXPECT_FALSE(canvas.DRTEXT(QStringLiteral("1"), 4, 1, 1).ok());
  EXPECT_TRUE(grid.cellPicture(1, 4).isNull());

  BetTextCanvas ok(&grid, kPrizeCheck);
  EXPECT_FALSE(ok.DRTEXT(QStringLiteral("1"), 3, 9, 1).ok());  // no row 9
  EXPECT_TRUE(ok.DRTEXT(QStringLiteral("1"), 3, 1, 1).ok());
  EXPECT_FALSE(grid.cellPicture(1, 3).isNull());
}

}  // namespace

// Each character of a bet text has a slot of its own: drawn one by one, the ink of each
// digit lies right of the one before it on its line and inside the wrap width, so no digit
// lands on another ("01" over "08").
TEST_F(BetTextCell, EveryCharacterFitsItsOwnSlot) {
  struct Case {
    const char* name;
    BetTextCanvas::Host host;
  };
  const Case cases[] = {
      {"report statement, 24 slots in 3240 twips", {12, 3375, 3240, 24, Qt::white, false}},
      {"prize-check sheet, 39 slots in 5250 twips", kPrizeCheck},
      {"bet page, 43 slots in 4000 twips", {12, 4000, 4000, 43, QColor(0xff, 0xff, 0xc0), true}},
  };
  for (const Case& c : cases) {
    BetTextCanvas canvas(&grid, c.host);
    const int line = int(std::lround(canvas.TH() / 15));
    QRect before;
    for (int cou = 1; cou <= 2 * c.host.slotsPerLine; ++cou) {
      canvas.clear();
      ASSERT_TRUE(canvas.DRTEXT(QStringLiteral("8"), 3, 1, cou).ok());
      const QImage pic = grid.cellPicture(1, 3);
      const int top = (cou - 1) / c.host.slotsPerLine * line;
      QRect ink;
      for (int y = top; y < std::min(top + line, pic.height()); ++y)
        for (int x = 0; x < pic.width(); ++x)
          if (qGray(pic.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
      ASSERT_FALSE(ink.isEmpty()) << c.name << ", slot " << cou;
      EXPECT_LE(ink.right(), int(std::lround((c.host.wrapWidth + 10) / 15.0))) << c.name << ", slot " << cou;
      if ((cou - 1) % c.host.slotsPerLine != 0) {
        EXPECT_GT(ink.left(), before.right()) << c.name << ", slot " << cou;
      }
      before = ink;
    }
  }
}

// A word of full-width characters takes two slots a character: in "全(05漲 0.1 )" the "(" lies
// right of 全, not over it, and the box of 05 stays under its digits.
TEST_F(BetTextCell, AFullWidthCharacterTakesTwoSlots) {
  BetTextCanvas::Host betPage{12, 4000, 4000, 43, QColor(0xff, 0xff, 0xc0), true};
  BetTextCanvas canvas(&grid, betPage);
  auto ink = [&](const QString& text, const std::vector<BetTextCanvas::Mark>& marks = {}) {
    EXPECT_TRUE(canvas.drawCell(4, 1, text, marks).ok());
    return grid.cellPicture(1, 4);
  };
  auto darkColumns = [](const QImage& pic) {
    std::vector<bool> dark(size_t(pic.width()), false);
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x)
        if (qGray(pic.pixel(x, y)) < 100) dark[size_t(x)] = true;
    return dark;
  };
  const auto word = darkColumns(ink(QStringLiteral("全")));
  const auto both = darkColumns(ink(QStringLiteral("全(")));
  int wordRight = -1, parenLeft = -1;
  for (int x = 0; x < int(word.size()); ++x)
    if (word[size_t(x)]) wordRight = x;
  for (int x = 0; x < int(both.size()); ++x)
    if (both[size_t(x)] && !word[size_t(x)] && parenLeft < 0) parenLeft = x;
  ASSERT_GE(wordRight, 0);
  EXPECT_GT(parenLeft, wordRight) << "the ( stands over the word";
  // A blank after a full-width character is its second half: "碰 漲 )" keeps its slots.
  const auto spaced = darkColumns(ink(QStringLiteral("碰 ")));
  const auto spacedParen = darkColumns(ink(QStringLiteral("碰 )")));
  int closeLeft = -1;
  for (int x = 0; x < int(spacedParen.size()); ++x)
    if (spacedParen[size_t(x)] && !spaced[size_t(x)] && closeLeft < 0) closeLeft = x;
  EXPECT_LE(closeLeft, int(std::lround((2 * canvas.TW() + 10) / 15.0)) + 2) << "the ) after a blank moved on";
  // 全 takes slots 1-2 and ( slot 3: 05 starts at slot 4.
  const QImage pic = ink(QStringLiteral("全(05漲 0.1 )"), {{QStringLiteral("05"), kSpecial}});
  const SlotGeometry g{canvas.TW(), canvas.TH(), betPage.wrapWidth, betPage.slotsPerLine};
  const auto at = *slotPosition(g, 4);
  const QRect box(QPoint(int(std::lround(at.first / 15.0)), 0), QPoint(int(std::lround((at.first + 230) / 15.0)), 5));
  const auto [in, out] = count(pic, vbColor(kSpecial), {box.adjusted(-1, -1, 1, 40)});
  EXPECT_GT(in, 0);
  EXPECT_EQ(out, 0);
  EXPECT_GT(darkPixels(pic, box.adjusted(0, 0, 0, int(canvas.TH() / 15) - 5)), 0);
}
