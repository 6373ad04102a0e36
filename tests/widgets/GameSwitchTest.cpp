/*
 * Checks GameSwitch, a titled frame with a radio button for each of four games and optional extra
 * choices after them. A click reports the button's index to the callback; the checked button is
 * then read as a game or, for an extra choice, as the caller's fallback.
 */
#include "widgets/GameSwitch.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

#include "widgets/Twips.h"

using namespace tovak;
using namespace tovak::widgets;

TEST(GameSwitch, FrameAndTheFourGamesInOrderPlacedFromTwips) {
  QWidget screen;
  // optionRow takes left, top, step, width and height in twips, so button 3 starts at 240 + 3 *
  // 2100 = 6540 inside the frame.
  const GameSwitch games(&screen, QRect(120, 1480, 8760, 700), optionRow(240, 280, 2100, 1900, 360),
                         {QStringLiteral("Option1_%1")});
  EXPECT_EQ(games.frame()->title(), QStringLiteral("輸入種類"));
  EXPECT_EQ(games.frame()->geometry(), twipsRect(120, 1480, 8760, 700));
  const QStringList captions{"539", "天天樂", "大樂透", "六合"};
  ASSERT_EQ(games.options().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    QRadioButton* o = games.option(i);
    EXPECT_EQ(o->text(), captions[i]);
    EXPECT_EQ(o->parentWidget(), games.frame());
    EXPECT_EQ(o->objectName(), QStringLiteral("Option1_%1").arg(i));
    EXPECT_EQ(o->geometry(), twipsRect(240 + i * 2100, 280, 1900, 360));
  }
}

TEST(GameSwitch, AClickTellsItsIndexAndTheCheckedGame) {
  QWidget screen;
  std::vector<int> clicked;
  const GameSwitch games(&screen, QRect(0, 0, 6255, 1335), optionRow(120, 240, 1200, 1095, 975),
                         {QStringLiteral("Option2_%1"), FrameCaption::Red, {QStringLiteral("合併")}},
                         [&](int i) { clicked.push_back(i); });
  screen.show();
  ASSERT_EQ(games.options().size(), 5u);
  EXPECT_EQ(games.option(4)->text(), QStringLiteral("合併"));
  // The click goes near the left edge, onto the radio mark, because a radio button wider than its
  // caption may ignore a click on its empty part.
  QTest::mouseClick(games.option(2), Qt::LeftButton, {}, QPoint(8, games.option(2)->height() / 2));
  EXPECT_EQ(games.game(), GameKind::DaLeTou);
  QTest::mouseClick(games.option(4), Qt::LeftButton, {}, QPoint(8, games.option(4)->height() / 2));
  EXPECT_EQ(clicked, (std::vector<int>{2, 4}));
  // The extra choice is no game: the fallback stands.
  EXPECT_EQ(checkedGame(games.options(), GameKind::LiuHeCai), GameKind::LiuHeCai);
}
