#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace tovak::widgets {

// The month pad's state and arithmetic, kept apart from any widget so that the
// layout numbers, the hit tests and the month steps can be checked headless.
// One instance per host screen; instances share nothing.

enum class PadRegion : std::int16_t { Day = 1, Today = 2, PrevMonth = 3, NextMonth = 4 };

struct CalendarHitRow {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int16_t kind = 0;
  bool operator==(const CalendarHitRow&) const = default;
};

// One drawing step of the pad, in pad pixels. Boxes run from corner to corner, both
// corners included. A text with spanWidth >= 0 is centred in [left, left + spanWidth]
// by its own width; otherwise its top-left corner is (left, top).
struct PadOp {
  enum Kind { Clear, FillBox, OutlineBox, Text } kind = Clear;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int penWidth = 1;
  std::uint32_t color = 0;  // &HBBGGRR
  QString text;
  int pointSize = 0;
  bool bold = false;
  double left = 0, top = 0, spanWidth = -1;
};

inline constexpr int PadWidth = 200;
inline constexpr int PadHeight = 165;
// Colours &HBBGGRR, as the platform's RGB() gives them.
inline constexpr std::uint32_t PadBackColor = 0x4F4F4F;  // RGB(79, 79, 79)
inline constexpr std::uint32_t PadWhite = 0xFFFFFF;
inline constexpr std::uint32_t PadDimmed = 0xC8C864;     // RGB(100, 200, 200)
inline constexpr std::uint32_t PadMarked = 0x2832C8;     // RGB(200, 50, 40)
inline constexpr std::uint32_t PadTodayFill = 0x71B33C;  // RGB(60, 179, 113)

// What a click asks of the host after the pad state has been updated.
struct PadClickResult {
  enum Action { Nothing, Picked, MonthStepped } action = Nothing;
  QDate written;  // Picked: the date whose RocDate goes into the box
};

// What "今天" picks on a host.
enum class TodayRule { PickToday, PickShownDate };

class CalendarPad {
 public:
  // The same arithmetic as the drawing: the nearest integer, halves to even.
  static int roundEven(double v);
  // Adds calendar months, keeping the day or taking the last day of a shorter month.
  static QDate addMonths(const QDate& date, int months);
  // Weeks begin on Monday; week 1 holds 1 January (1 to 54).
  static int weekNumber(const QDate& date);
  static QString headerText(const QDate& date);

  // Init_Class without the widget side: the date and time the pad opens on.
  void open(const QDateTime& now);
  // DrawMonthCalendar: rebuilds the tables for the month of CalendarDate and returns
  // the drawing. digitHeight is the height of "9" in the day font, in pixels.
  std::vector<PadOp> drawMonth(double digitHeight);

  // PAD_MouseMove: the outline steps to draw (erase in the back colour, then white).
  std::vector<PadOp> mouseMove(double x, double y);
  // The band search alone: the hit row under (x, y), or -1.
  int hitTest(double x, double y) const;
  // PAD_Click before the redraw: acts on the outlined region and clears the hover
  // index; the caller redraws unless nothing happened.
  PadClickResult click(const QDate& today, TodayRule rule);
  // Whether the hover index names a row of the current table.
  bool hoverInTable() const;

  QDateTime CalendarDate;
  std::vector<CalendarHitRow> CalendarHitTable;
  std::vector<QDate> CalendarDays;
  std::int16_t CalendarLastIndex = 0;
  std::int16_t CalendarHoverIndex = 0;
  std::int16_t CalendarTarget = 0;

 private:
  PadOp outline(int row, std::uint32_t color) const;
};

}  // namespace tovak::widgets
