/*
 * Turns a date into a list of drawing steps for a month pad and interprets pointer moves and
 * clicks on it, without touching a widget. drawMonth lays out the month of CalendarDate and in the
 * same pass fills CalendarHitTable and CalendarDays, which share their index for the day cells.
 * mouseMove keeps the row under the pointer in CalendarHoverIndex, and click, which takes no
 * coordinates, acts on that index alone. A click can change CalendarDate but leaves the tables as
 * they are, so drawMonth has to run again before the next move is tested.
 */
#include "widgets/CalendarPad.h"
#include "core/Numbers.h"

#include <cmath>

namespace tovak::widgets {

namespace {

// Dates the pad will step to; past these a month step leaves the date where it is.
const QDate kFirstDate(1, 1, 1);
const QDate kLastDate(9999, 12, 31);

PadOp box(int x1, int y1, int x2, int y2, std::uint32_t color, int penWidth) {
  PadOp op;
  op.kind = PadOp::FillBox;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.color = color;
  op.penWidth = penWidth;
  return op;
}

PadOp text(const QString& s, int pointSize, bool bold, std::uint32_t color, double left, double top,
           double spanWidth = -1) {
  PadOp op;
  op.kind = PadOp::Text;
  op.text = s;
  op.pointSize = pointSize;
  op.bold = bold;
  op.color = color;
  op.left = left;
  op.top = top;
  op.spanWidth = spanWidth;
  return op;
}

}  // namespace

int CalendarPad::roundEven(double v) { return static_cast<int>(WholeNumber(v)); }

// A step that would leave the years 1 to 9999 returns the date unchanged, so the caller needs no
// error path.
QDate CalendarPad::addMonths(const QDate& date, int months) {
  // QDate::addMonths already clamps the day to the target month's length.
  const QDate moved = date.addMonths(months);
  if (!moved.isValid() || moved < kFirstDate || moved > kLastDate) return date;
  return moved;
}

// Adds the weekday offset of 1 January to the days elapsed. 1 January 2023 was a Sunday, so it
// gives (0 + 6) / 7 + 1 = 1, and the Monday after it (1 + 6) / 7 + 1 = 2.
int CalendarPad::weekNumber(const QDate& date) {
  const QDate jan1(date.year(), 1, 1);
  return ((date.dayOfYear() - 1) + (jan1.dayOfWeek() - 1)) / 7 + 1;
}

QString CalendarPad::headerText(const QDate& date) {
  return date.toString(QStringLiteral("yyyy年MM月dd日")) + QStringLiteral("   第") + QString::number(weekNumber(date)) +
         QStringLiteral("周");
}

void CalendarPad::open(const QDateTime& now) { CalendarDate = now; }

std::vector<PadOp> CalendarPad::drawMonth(double digitHeight) {
  std::vector<PadOp> ops;
  PadOp clear;
  clear.kind = PadOp::Clear;
  clear.color = PadBackColor;
  ops.push_back(clear);

  const QDate shown = CalendarDate.date();
  // The time of day is dropped here, so after a draw CalendarDate is midnight of the shown day.
  CalendarDate = QDateTime(shown, QTime(0, 0));

  const QDate first(shown.year(), shown.month(), 1);
  // Goes back to the Monday on or before the 1st; lastShown goes forward to a Sunday, so the grid
  // holds whole weeks only.
  const QDate firstShown = first.addDays(-(first.dayOfWeek() - 1));
  const QDate last(shown.year(), shown.month(), shown.daysInMonth());
  const QDate lastShown = last.addDays(7 - last.dayOfWeek());

  ops.push_back(text(headerText(shown), 10, true, PadWhite, 10, 7));
  ops.push_back(box(3, 25, PadWidth - 3, 25, PadWhite, 2));

  // 194 / 7 rounds to 28, the column pitch shared by the headings, the day numbers and the hit
  // rows.
  const int c = roundEven((PadWidth - 6) / 7.0);
  static const QString kDays = QStringLiteral("一二三四五六日");
  for (int k = 1; k <= 7; ++k)
    ops.push_back(text(QStringLiteral("周") + kDays[k - 1], 8, true, PadWhite, c * (k - 1) + 3, 30, c));

  const int span = static_cast<int>(firstShown.daysTo(lastShown));
  const int weeks = (span + 1) / 7;
  // The row pitch shrinks as weeks are added: 5 weeks give 17 and 6 give 14, so a sixth row starts
  // at 47 + 5 * 14 = 117, still above the rule at 135.
  const int h = roundEven(85.0 / weeks);

  CalendarLastIndex = static_cast<std::int16_t>(span);
  // Three rows more than there are days, for the buttons. Five weeks give a span of 34, hence 35
  // days and 38 hit rows.
  CalendarHitTable.assign(CalendarLastIndex + 4, CalendarHitRow{});
  CalendarDays.assign(CalendarLastIndex + 1, QDate());

  int y = 47;
  for (int i = 0; i <= CalendarLastIndex; ++i) {
    const QDate d = firstShown.addDays(i);
    const int w = d.dayOfWeek();
    CalendarHitRow& row = CalendarHitTable[i];
    row.x1 = static_cast<std::int16_t>(c * (w - 1) + 5);
    row.y1 = static_cast<std::int16_t>(y - 1);
    row.x2 = static_cast<std::int16_t>(row.x1 + c - 4);
    row.y2 = static_cast<std::int16_t>(roundEven(row.y1 + digitHeight + 2));
    row.kind = static_cast<std::int16_t>(PadRegion::Day);
    // Pushed before the day number because steps are painted in order and the fill would otherwise
    // cover it.
    if (d == shown) ops.push_back(box(row.x1, row.y1, row.x2, row.y2, PadMarked, 1));
    const std::uint32_t color = d.month() == shown.month() ? PadWhite : PadDimmed;
    ops.push_back(text(QString::number(d.day()), 8, false, color, c * (w - 1) + 3, y, c));
    CalendarDays[i] = d;
    if (w == 7) y += h;
  }

  ops.push_back(box(3, 135, PadWidth - 3, 135, PadWhite, 1));
  ops.push_back(box(3, 160, PadWidth - 3, 160, PadWhite, 2));

  CalendarHitTable[CalendarLastIndex + 1] = {10, 140, 60, 155, static_cast<std::int16_t>(PadRegion::Today)};
  ops.push_back(box(10, 140, 60, 155, PadTodayFill, 1));
  ops.push_back(text(QStringLiteral("今天"), 10, true, PadWhite, 10, 141, 50));
  CalendarHitTable[CalendarLastIndex + 2] = {105, 140, 135, 155, static_cast<std::int16_t>(PadRegion::PrevMonth)};
  ops.push_back(text(QStringLiteral("<<<"), 10, true, PadWhite, 105, 141, 30));
  CalendarHitTable[CalendarLastIndex + 3] = {160, 140, 190, 155, static_cast<std::int16_t>(PadRegion::NextMonth)};
  ops.push_back(text(QStringLiteral(">>>"), 10, true, PadWhite, 160, 141, 30));
  ops.push_back(text(QStringLiteral("月"), 10, true, PadWhite, 140, 141));
  return ops;
}

bool CalendarPad::hoverInTable() const {
  return CalendarHoverIndex >= 0 && CalendarHoverIndex < static_cast<int>(CalendarHitTable.size());
}

// Steps through the table seven rows at a time and tests y against the first row of each band
// only. This relies on the cells of a week sharing y1 and y2, and on the day rows being a multiple
// of seven, so that the three buttons, equal in height, form the last, shorter band. Edges count
// as inside; the gaps between columns give -1.
int CalendarPad::hitTest(double x, double y) const {
  const int rows = static_cast<int>(CalendarHitTable.size());
  for (int i = 0; i < rows; i += 7) {
    const CalendarHitRow& band = CalendarHitTable[i];
    if (y < band.y1 || y > band.y2) continue;
    for (int k = i; k < i + 7 && k < rows; ++k) {
      const CalendarHitRow& r = CalendarHitTable[k];
      if (x >= r.x1 && x <= r.x2) return k;
    }
  }
  return -1;
}

PadOp CalendarPad::outline(int row, std::uint32_t color) const {
  const CalendarHitRow& r = CalendarHitTable[row];
  PadOp op = box(r.x1, r.y1, r.x2, r.y2, color, 1);
  op.kind = PadOp::OutlineBox;
  return op;
}

// The old outline is erased before the new one is drawn, so a move within one cell still ends with
// a white outline.
std::vector<PadOp> CalendarPad::mouseMove(double x, double y) {
  std::vector<PadOp> ops;
  // An index kept from a larger table of an earlier opening names no region here.
  if (hoverInTable()) ops.push_back(outline(CalendarHoverIndex, PadBackColor));
  const int hit = hitTest(x, y);
  if (hit >= 0) {
    CalendarHoverIndex = static_cast<std::int16_t>(hit);
    ops.push_back(outline(hit, PadWhite));
  } else {
    CalendarHoverIndex = -1;
  }
  return ops;
}

PadClickResult CalendarPad::click(const QDate& today, TodayRule rule) {
  PadClickResult result;
  // Before the first draw the table is empty, so even the initial index 0 does nothing.
  if (!hoverInTable()) return result;
  const int row = CalendarHoverIndex;
  switch (static_cast<PadRegion>(CalendarHitTable[row].kind)) {
    case PadRegion::Day:
      CalendarDate = QDateTime(CalendarDays[row], QTime(0, 0));
      result = {PadClickResult::Picked, CalendarDays[row]};
      break;
    case PadRegion::Today:
      // Under PickShownDate the date stays as it is, and the shown date is what gets reported as
      // picked.
      if (rule == TodayRule::PickToday) CalendarDate = QDateTime(today, QTime(0, 0));
      result = {PadClickResult::Picked, CalendarDate.date()};
      break;
    case PadRegion::PrevMonth:
      CalendarDate = QDateTime(addMonths(CalendarDate.date(), -1), QTime(0, 0));
      result.action = PadClickResult::MonthStepped;
      break;
    case PadRegion::NextMonth:
      CalendarDate = QDateTime(addMonths(CalendarDate.date(), 1), QTime(0, 0));
      result.action = PadClickResult::MonthStepped;
      break;
  }
  // The index belongs to the table that was clicked, so a further click does nothing until a mouse
  // move sets it again.
  CalendarHoverIndex = -1;
  return result;
}

}  // namespace tovak::widgets
