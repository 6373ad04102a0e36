/*
 * Checks a pad of 49 numbered ball buttons: where they sit, how many are shown, which are pressed,
 * what a click signals and the picture for a number. Buttons are addressed by index from 0,
 * pictures by ball number from 1, so ball 45 is index 44.
 */
#include "widgets/NumberPad.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "widgets/Twips.h"

using namespace tovak::widgets;

TEST(NumberPad, TenBallsARowOnTheirPitch) {
  NumberPad pad;
  // Ball 23 is index 22: row 2, column 2.
  EXPECT_EQ(pad.Check1(22)->geometry(), twipsRect(960, 960, 495, 495));
  EXPECT_EQ(pad.Check1(0)->geometry().topLeft(), QPoint(0, 0));
  // Index 48 is row 4, column 8, on a pitch of 480 twips: 8 * 480 = 3840 and 4 * 480 = 1920.
  EXPECT_EQ(pad.Check1(48)->geometry(), twipsRect(3840, 1920, 495, 495));
  EXPECT_TRUE(pad.Check1(48)->isCheckable());
}

TEST(NumberPad, ShowsThirtyNineOrFortyNineAndReleasesAll) {
  NumberPad pad;
  pad.setBallPressed(5, true);
  pad.setBallPressed(44, true);
  // Changing the count releases pressed balls too, both 5, which stays shown, and 44, which gets
  // hidden.
  pad.showBalls(39);
  EXPECT_TRUE(pad.ballShown(38));
  EXPECT_FALSE(pad.ballShown(39));
  EXPECT_FALSE(pad.ballShown(48));
  EXPECT_FALSE(pad.ballPressed(5));
  EXPECT_FALSE(pad.ballPressed(44));
  pad.showBalls(49);
  EXPECT_TRUE(pad.ballShown(48));
  pad.setBallShown(10, false);
  EXPECT_FALSE(pad.ballShown(10));
  EXPECT_TRUE(pad.ballShown(11));
}

TEST(NumberPad, ClickReportsTheIndex) {
  NumberPad pad;
  pad.showBalls(49);
  pad.show();
  QSignalSpy spy(&pad, &NumberPad::ballClicked);
  QTest::mouseClick(pad.Check1(44), Qt::LeftButton);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 44);
}

TEST(NumberPad, OnePictureABall) {
  EXPECT_EQ(NumberPad::ballPicture(1).size(), QSize(25, 25));
  EXPECT_TRUE(NumberPad::ballPicture(0).isNull());
  EXPECT_TRUE(NumberPad::ballPicture(50).isNull());
  EXPECT_NE(NumberPad::ballPicture(7).toImage(), NumberPad::ballPicture(8).toImage());
}
