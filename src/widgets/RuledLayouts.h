#pragma once
#include <vector>

namespace tovak::widgets {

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

}  // namespace tovak::widgets
