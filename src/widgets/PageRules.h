#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tovak::widgets {

// Arithmetic of the report page kit that needs no widget.

// Page scrolling: the scroll bar's value is the page's movement in screen pixels.
inline constexpr int PageScrollMaximum = 700;
// The value after one wheel message of the given distance (+120 a notch away from the
// user): the distance / 12, truncated toward zero, taken off and held within 0..maximum.
int wheelScrolledValue(int value, int wheelDelta, int maximum);

// A proposed file name made of texts (dates, customer names, games), each made safe for
// a file name, joined by "_" and given the extension ("BMP", "xlsx").
QString proposedFileName(const QStringList& parts, const QString& extension);

// Bet-text cell slots (twips). Slot cou is 1-based; the canvas wraps the left edge at
// wrapWidth while the line advances every slotsPerLine slots.
struct SlotGeometry {
  double slotWidth = 0;   // TW: width of "T"
  double lineHeight = 0;  // TH: height of "T"
  int wrapWidth = 0;      // M
  int slotsPerLine = 0;   // N
};
// Left and top edge of slot cou; nullopt when the wrap width is 0 (nothing can be drawn).
std::optional<std::pair<int, int>> slotPosition(const SlotGeometry& g, int cou);
int slotLine(const SlotGeometry& g, int cou);
// Width in twips of the box behind a text of n characters.
inline constexpr int BoxTwipsPerCharacter = 115;

// Printer ruled tables, in millimetres from the top-left of the surface.
inline constexpr double TwipsPerMillimetre = 56.7;
inline constexpr double BarThickness = 0.5;

enum class StrokeStyle {
  RuleEachBarFirstLast,    // a rule each; the first and last also a bar
  Bars,                    // a bar each
  BarFirstLastRuleOthers,  // the first and last a bar, the others rules
  BarFirstAndEven,         // a bar for 1 and every even stroke, a rule for odd ones from 3
  Boxes,                   // an outline box each, boxHeight high
  Rules,                   // a rule each
};

struct StrokePass {
  int count = 0;
  double step = 0;
  double length = 0;
  StrokeStyle style = StrokeStyle::Rules;
  double boxHeight = 0;
  // When given, the strokes stand at these distances from the origin instead of by step.
  std::vector<double> offsets;
};

struct RuledLayout {
  double x0 = 0, y0 = 0;
  StrokePass horizontal;
  StrokePass vertical;
};

struct Stroke {
  enum Kind { Bar, Rule, Box } kind = Rule;
  // Bar and Box: the rectangle's corners; Rule: the line's two ends.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Stroke&) const = default;
};

// The strokes in drawing order: horizontal ones top to bottom, then vertical ones left
// to right; where a stroke is both a rule and a bar, the rule comes first.
std::vector<Stroke> ruledStrokes(const RuledLayout& layout);

// The layouts of the screens that print straight to the printer.
namespace layouts {
RuledLayout taiThreeRateTable();       // FRM台三賠率表, landscape
RuledLayout taiNumberRateTable();      // FRM台號賠率表, portrait
RuledLayout exposureListFrame();       // FRM總碰數, portrait
RuledLayout winningNumbersSheet();     // frm列印開獎號碼
RuledLayout exposurePreviewFrame();    // prn總碰數, on the page picture
RuledLayout collectionsTable();        // prn收款總表 DRBOX
RuledLayout collectionsTableNarrow();  // prn收款總表 DRBOX1
}  // namespace layouts

// Emphasis of the draw's numbers in a statement text: each mark is a run of characters
// (offset from 0) to set bold and underlined, and italic when asked.
struct TextMark {
  int offset = 0;
  int length = 0;
  bool italic = false;
  bool operator==(const TextMark&) const = default;
};
// labels: the seven captions (six numbers, then the special number; "xx" for none);
// taiPairs: entries 0 to 5, of which 1 to 5 are used.
std::vector<TextMark> winningNumberMarks(const QString& text, const QStringList& labels,
                                         const QStringList& taiPairs);

}  // namespace tovak::widgets
