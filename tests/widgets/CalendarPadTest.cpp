/*
 * Checks CalendarPad without a window: the month it lays out, its week numbers and month steps,
 * and how moves and clicks act on it. open sets the date; drawMonth then fills the day list and
 * the hit table and returns the drawing operations as a list that the tests search. mouseMove
 * turns a point into a hover index into that table, and click takes no position but acts on that
 * index. Hence the order the tests keep: open, draw, move, click, and draw again after an action,
 * since the table describes the month last drawn.
 */
#include "widgets/CalendarPad.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/QtPrinters.h"

using namespace tovak::widgets;

namespace {

// Height of "9" used by the headless tests; the widget measures its own face.
constexpr double kDigit = 13.0;

// Opens at 22:30 so that the layout test can tell that the time of day is dropped. The pad comes
// back drawn, with its tables filled; ops, when given, receives the operations of that draw.
CalendarPad drawn(const QDate& date, std::vector<PadOp>* ops = nullptr) {
  CalendarPad pad;
  pad.open(QDateTime(date, QTime(22, 30)));
  auto o = pad.drawMonth(kDigit);
  if (ops) *ops = o;
  return pad;
}

struct MonthCase {
  QDate date;
  QDate firstShown, lastShown;
  int lastIndex, pitch;
};

class MonthLayout : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthLayout, WholeWeeksWithRowsAtTheirPitch) {
  const MonthCase& c = GetParam();
  const CalendarPad pad = drawn(c.date);
  EXPECT_EQ(pad.CalendarLastIndex, c.lastIndex);
  // Three button rows follow the day cells in the table. A four-week month has cells 0 to 27 and
  // buttons 28 to 30, so 31 rows, while the day list holds just the 28 dates.
  ASSERT_EQ(pad.CalendarHitTable.size(), size_t(c.lastIndex + 4));
  ASSERT_EQ(pad.CalendarDays.size(), size_t(c.lastIndex + 1));
  EXPECT_EQ(pad.CalendarDays.front(), c.firstShown);
  EXPECT_EQ(pad.CalendarDays.back(), c.lastShown);
  for (int i = 0; i <= c.lastIndex; ++i) {
    EXPECT_EQ(pad.CalendarDays[i], c.firstShown.addDays(i));
    const CalendarHitRow& r = pad.CalendarHitTable[i];
    const int week = i / 7, col = i % 7;
    // A box starts every 28 and both its edges count as inside: column 0 covers 5 to 29 and column
    // 1 starts at 33, which leaves 30 to 32 as a gap.
    EXPECT_EQ(r.x1, 5 + 28 * col) << i;
    EXPECT_EQ(r.x2, r.x1 + 24) << i;
    // At pitch 14 the first week covers 46 to 61 and the second starts at 60, so two pixel rows
    // belong to both; at pitch 17 the second starts at 63 and nothing overlaps.
    EXPECT_EQ(r.y1, 47 + c.pitch * week - 1) << i;
    EXPECT_EQ(r.y2, r.y1 + 15) << i;
    EXPECT_EQ(r.kind, 1) << i;
  }
  const auto& t = pad.CalendarHitTable;
  EXPECT_EQ(t[c.lastIndex + 1], (CalendarHitRow{10, 140, 60, 155, 2}));
  EXPECT_EQ(t[c.lastIndex + 2], (CalendarHitRow{105, 140, 135, 155, 3}));
  EXPECT_EQ(t[c.lastIndex + 3], (CalendarHitRow{160, 140, 190, 155, 4}));
  // The time of day is gone and the date is one of the shown cells.
  EXPECT_EQ(pad.CalendarDate, QDateTime(c.date, QTime(0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Months, MonthLayout,
                         ::testing::Values(
                             // 28 days from a Monday: four weeks, nothing of another month.
                             MonthCase{QDate(2021, 2, 10), QDate(2021, 2, 1), QDate(2021, 2, 28), 27, 21},
                             // 31 days from a Sunday: six weeks.
                             MonthCase{QDate(2020, 3, 31), QDate(2020, 2, 24), QDate(2020, 4, 5), 41, 14},
                             MonthCase{QDate(2023, 10, 1), QDate(2023, 9, 25), QDate(2023, 11, 5), 41, 14},
                             // 30 days from a Monday: five weeks.
                             MonthCase{QDate(2020, 6, 1), QDate(2020, 6, 1), QDate(2020, 7, 5), 34, 17},
                             MonthCase{QDate(2024, 1, 5), QDate(2024, 1, 1), QDate(2024, 2, 4), 34, 17}));

TEST(CalendarPad, WeekNumbersAndHeader) {
  struct {
    QDate date;
    int week;
  } cases[] = {
      {QDate(2024, 1, 5), 1},    {QDate(2024, 3, 5), 10}, {QDate(2023, 1, 1), 1}, {QDate(2023, 1, 2), 2},
      {QDate(2012, 12, 31), 54}, {QDate(2021, 1, 3), 1},  {QDate(2021, 1, 4), 2},
  };
  // Weeks start on Monday and the one holding 1 January is week 1, however short, unlike ISO 8601.
  // 1 January 2023 is a Sunday, so Monday the 2nd already opens week 2; 2012 starts on a Sunday
  // too, and its last day, a Monday, reaches week 54.
  for (const auto& c : cases) EXPECT_EQ(CalendarPad::weekNumber(c.date), c.week) << c.date.toString().toStdString();
  EXPECT_EQ(CalendarPad::headerText(QDate(2024, 3, 5)), QStringLiteral("2024年03月05日   第10周"));
  EXPECT_EQ(CalendarPad::headerText(QDate(2012, 12, 31)), QStringLiteral("2012年12月31日   第54周"));
}

// Colours of the day numbers, and the order of fills and their texts.
TEST(CalendarPad, DimmedDaysAndFillsBeforeTheirText) {
  std::vector<PadOp> ops;
  drawn(QDate(2020, 3, 31), &ops);
  int dimmed = 0, white = 0;
  std::vector<QString> dimmedTexts;
  for (const PadOp& op : ops)
    if (op.kind == PadOp::Text && op.pointSize == 8 && !op.bold) {
      (op.color == PadDimmed ? dimmed : white)++;
      if (op.color == PadDimmed) dimmedTexts.push_back(op.text);
    }
  // The six weeks run from 24 February to 5 April 2020: 6 days before March and 5 after it make
  // the 11 dimmed numbers.
  EXPECT_EQ(dimmed, 11);
  EXPECT_EQ(white, 31);
  EXPECT_EQ(dimmedTexts.front(), QStringLiteral("24"));
  EXPECT_EQ(dimmedTexts.back(), QStringLiteral("5"));

  // Gives the position of the first match, or ops.size() when there is none; for that reason
  // redFill is asserted to be below the size before it serves as an index.
  auto indexOf = [&](auto pred) { return std::find_if(ops.begin(), ops.end(), pred) - ops.begin(); };
  const auto redFill = indexOf([](const PadOp& o) { return o.kind == PadOp::FillBox && o.color == PadMarked; });
  const auto day31 = indexOf([](const PadOp& o) { return o.kind == PadOp::Text && o.text == QStringLiteral("31"); });
  ASSERT_LT(redFill, ptrdiff_t(ops.size()));
  EXPECT_LT(redFill, day31);
  EXPECT_EQ(ops[redFill].x1, 33);  // Tuesday 31 March 2020, sixth week
  EXPECT_EQ(ops[redFill].y1, 47 + 5 * 14 - 1);
  const auto green = indexOf([](const PadOp& o) { return o.color == PadTodayFill; });
  const auto todayText = indexOf([](const PadOp& o) { return o.text == QStringLiteral("今天"); });
  EXPECT_LT(green, todayText);
  EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const PadOp& o) { return o.color == PadMarked; }), 1);

  std::vector<PadOp> feb;
  drawn(QDate(2021, 2, 1), &feb);
  EXPECT_EQ(std::count_if(feb.begin(), feb.end(), [](const PadOp& o) { return o.color == PadDimmed; }), 0);
}

struct HitCase {
  const char* what;
  double x, y;
  int row;  // -1: no region
};

TEST(CalendarPad, HitTestBandsAndEdges) {
  // March 2020: six weeks, pitch 14, day boxes 16 high so neighbouring bands share rows.
  const CalendarPad pad = drawn(QDate(2020, 3, 15));
  // Six weeks give cells 0 to 41, so the buttons are rows 42 to 44. The point at y 60 lies in both
  // the first week, 46 to 61, and the second, 60 to 75, and must give row 0; y 62 has left the
  // first and gives row 7.
  const HitCase cases[] = {
      {"top-left corner of the first cell", 5, 46, 0},
      {"bottom-right corner of the first cell", 29, 61, 0},
      {"gap right of the first cell", 30, 50, -1},
      {"gap left of the second cell", 32, 50, -1},
      {"left edge of Sunday", 173, 50, 6},
      {"right of Sunday", 198, 50, -1},
      {"shared row of two weeks: the upper week wins", 10, 60, 0},
      {"just below the shared rows", 10, 62, 7},
      {"in the header", 50, 10, -1},
      {"weekday labels", 50, 35, -1},
      {"today button edge", 10, 140, 42},
      {"today button far corner", 60, 155, 42},
      {"between today and <<<", 80, 148, -1},
      {"<<<", 120, 148, 43},
      {"on the month label", 145, 148, -1},
      {">>>", 190, 148, 44},
      {"right of >>>", 191, 148, -1},
      {"below the button row", 120, 156, -1},
  };
  for (const HitCase& c : cases) EXPECT_EQ(pad.hitTest(c.x, c.y), c.row) << c.what;
}

TEST(CalendarPad, MonthArithmetic) {
  struct {
    QDate from;
    int months;
    QDate to;
  } cases[] = {
      {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},   {QDate(2023, 1, 31), 1, QDate(2023, 2, 28)},
      {QDate(2023, 3, 31), -1, QDate(2023, 2, 28)},  {QDate(2024, 3, 31), -1, QDate(2024, 2, 29)},
      {QDate(2023, 12, 15), 1, QDate(2024, 1, 15)},  {QDate(2024, 1, 15), -1, QDate(2023, 12, 15)},
      {QDate(9999, 12, 15), 1, QDate(9999, 12, 15)}, {QDate(1, 1, 15), -1, QDate(1, 1, 15)},
  };
  // The day is cut to the length of the target month, so 31 January goes to 29 February in a leap
  // year. A step that would leave the years 1 to 9999 returns the date unchanged, though QDate
  // itself could go on.
  for (const auto& c : cases)
    EXPECT_EQ(CalendarPad::addMonths(c.from, c.months), c.to) << c.from.toString(Qt::ISODate).toStdString();
}

// Drives the pad the way the widget does: a move, then a click, then a redraw.
PadClickResult clickAt(CalendarPad& pad, int row, const QDate& today, TodayRule rule) {
  // The reference points into the table that the redraw fills anew, so the corner is read before
  // that. The redraw follows an action because a step may change the number of weeks, and with it
  // the rows of the buttons.
  const CalendarHitRow& r = pad.CalendarHitTable[row];
  pad.mouseMove(r.x1, r.y1);
  const PadClickResult res = pad.click(today, rule);
  if (res.action != PadClickResult::Nothing) pad.drawMonth(kDigit);
  return res;
}

// The kinds equal the last column of the hit table, 2 to 4 for the buttons, so the today button is
// one past the last cell. With six weeks the next-month button is 41 + 4 - 1 = 44, with four weeks
// 27 + 4 - 1 = 30.
int buttonRow(const CalendarPad& pad, PadRegion kind) { return pad.CalendarLastIndex + static_cast<int>(kind) - 1; }

TEST(CalendarPad, MonthStepsDoNotRestoreTheDay) {
  CalendarPad pad = drawn(QDate(2023, 3, 31));
  clickAt(pad, buttonRow(pad, PadRegion::PrevMonth), QDate(2023, 3, 31), TodayRule::PickToday);
  EXPECT_EQ(pad.CalendarDate.date(), QDate(2023, 2, 28));
  clickAt(pad, buttonRow(pad, PadRegion::NextMonth), QDate(2023, 3, 31), TodayRule::PickToday);
  EXPECT_EQ(pad.CalendarDate.date(), QDate(2023, 3, 28));
  EXPECT_EQ(pad.CalendarHoverIndex, -1);
}

TEST(CalendarPad, SecondClickWithoutMoveDoesNothing) {
  CalendarPad pad = drawn(QDate(2024, 1, 31));
  clickAt(pad, buttonRow(pad, PadRegion::NextMonth), QDate(2024, 1, 31), TodayRule::PickToday);
  EXPECT_EQ(pad.CalendarDate.date(), QDate(2024, 2, 29));
  EXPECT_EQ(pad.click(QDate(2024, 1, 31), TodayRule::PickToday).action, PadClickResult::Nothing);
  EXPECT_EQ(pad.CalendarDate.date(), QDate(2024, 2, 29));
}

TEST(CalendarPad, PicksDayOfAnotherMonthAndTodayByRule) {
  CalendarPad pad = drawn(QDate(2020, 3, 10));
  // Row 0 is Monday 24 February, dimmed but a day cell.
  PadClickResult r = clickAt(pad, 0, QDate(2020, 3, 10), TodayRule::PickToday);
  EXPECT_EQ(r.action, PadClickResult::Picked);
  EXPECT_EQ(r.written, QDate(2020, 2, 24));
  EXPECT_EQ(pad.CalendarDate.date(), QDate(2020, 2, 24));

  const QDate today(2024, 5, 31);
  for (TodayRule rule : {TodayRule::PickToday, TodayRule::PickShownDate}) {
    // A new pad for each rule, because the steps and the pick change its date. PickToday writes
    // the date passed in by the caller, the other rule the date the pad stands on.
    CalendarPad p = drawn(today);
    clickAt(p, buttonRow(p, PadRegion::PrevMonth), today, rule);
    clickAt(p, buttonRow(p, PadRegion::PrevMonth), today, rule);
    const PadClickResult t = clickAt(p, buttonRow(p, PadRegion::Today), today, rule);
    EXPECT_EQ(t.action, PadClickResult::Picked);
    // 31 May, back to 30 April, back to 30 March: the day is not restored.
    const QDate expected = rule == TodayRule::PickToday ? today : QDate(2024, 3, 30);
    EXPECT_EQ(t.written, expected);
    EXPECT_EQ(p.CalendarDate.date(), expected);
  }
}

TEST(CalendarPad, HoverOutlineIsErasedBeforeTheNextOne) {
  CalendarPad pad = drawn(QDate(2021, 2, 10));
  // The index starts at 0, a row of the table, so the first move erases row 0 too.
  auto ops = pad.mouseMove(10, 50);
  // The erase comes before the white outline. Here both concern row 0, and in the other order the
  // erase would wipe out the outline just drawn.
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].color, PadBackColor);
  EXPECT_EQ(pad.CalendarHoverIndex, 0);

  ops = pad.mouseMove(40, 50);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, PadOp::OutlineBox);
  EXPECT_EQ(ops[0].color, PadBackColor);
  EXPECT_EQ(ops[0].x1, 5);
  EXPECT_EQ(ops[1].color, PadWhite);
  EXPECT_EQ(ops[1].x1, 33);

  ops = pad.mouseMove(31, 50);  // the gap
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].color, PadBackColor);
  EXPECT_EQ(pad.CalendarHoverIndex, -1);
  EXPECT_EQ(pad.click(QDate(2021, 2, 10), TodayRule::PickToday).action, PadClickResult::Nothing);
}

TEST(CalendarPad, HoverKeptFromALargerTableIsNoRegion) {
  CalendarPad pad = drawn(QDate(2020, 3, 10));
  pad.mouseMove(170, 148);  // >>> is row 44 of a six-week month
  ASSERT_EQ(pad.CalendarHoverIndex, 44);
  pad.open(QDateTime(QDate(2021, 2, 10), QTime(9, 0)));  // reopened on a four-week month
  pad.drawMonth(kDigit);
  // Neither open nor drawMonth resets the hover index. The four-week table ends at row 30, so 44
  // points past it: click treats it as no region, and the next move finds no old outline to erase.
  EXPECT_EQ(pad.CalendarHoverIndex, 44);
  EXPECT_EQ(pad.click(QDate(2021, 2, 10), TodayRule::PickToday).action, PadClickResult::Nothing);
  const auto ops = pad.mouseMove(31, 10);
  EXPECT_TRUE(ops.empty());
  EXPECT_EQ(pad.CalendarHoverIndex, -1);
}

}  // namespace
