/*
 * Turns compact descriptions of ruled tables into lists of strokes in millimetres. The layout
 * functions only supply numbers; ruledStrokes expands a layout's horizontal pass and then its
 * vertical pass from one shared origin. Each pass places its strokes by step or by explicit
 * offsets, and its style decides which become rules, bars or boxes. Nothing is drawn here.
 */
#include "widgets/RuledLayouts.h"

#include <algorithm>
#include <cmath>

namespace tovak::widgets {

namespace {

// Offsets, when given, override both count and step. Horizontal strokes advance in y and run along
// x; vertical ones swap the axes. A count of 0 without offsets adds nothing.
void pass(std::vector<Stroke>& out, const StrokePass& p, double x0, double y0, bool horizontal) {
  const int n = p.offsets.empty() ? p.count : int(p.offsets.size());
  // Counting from 1 matters to the styles: BarFirstAndEven gives bars for strokes 1, 2, 4 and 6,
  // and rules for 3 and 5.
  for (int i = 1; i <= n; ++i) {
    const double off = p.offsets.empty() ? p.step * (i - 1) : p.offsets[i - 1];
    const double x = horizontal ? x0 : x0 + off;
    const double y = horizontal ? y0 + off : y0;
    const double x2 = horizontal ? x + p.length : x;
    const double y2 = horizontal ? y : y + p.length;
    const Stroke rule{Stroke::Rule, x, y, x2, y2};
    // A bar thickens down or to the right from its rule's position, so a vertical bar at x 187
    // fills 187 to 187.5.
    const Stroke bar = horizontal ? Stroke{Stroke::Bar, x, y, x + p.length, y + BarThickness}
                                  : Stroke{Stroke::Bar, x, y, x + BarThickness, y + p.length};
    const bool firstOrLast = i == 1 || i == n;
    switch (p.style) {
      case StrokeStyle::RuleEachBarFirstLast:
        out.push_back(rule);
        if (firstOrLast) out.push_back(bar);
        break;
      case StrokeStyle::Bars:
        out.push_back(bar);
        break;
      case StrokeStyle::BarFirstLastRuleOthers:
        out.push_back(firstOrLast ? bar : rule);
        break;
      case StrokeStyle::BarFirstAndEven:
        out.push_back(i == 1 || i % 2 == 0 ? bar : rule);
        break;
      case StrokeStyle::Boxes:
        out.push_back(horizontal ? Stroke{Stroke::Box, x, y, x + p.length, y + p.boxHeight}
                                 : Stroke{Stroke::Box, x, y, x + p.boxHeight, y + p.length});
        break;
      case StrokeStyle::Rules:
        out.push_back(rule);
        break;
    }
  }
}

}  // namespace

std::vector<Stroke> ruledStrokes(const RuledLayout& l) {
  std::vector<Stroke> out;
  pass(out, l.horizontal, l.x0, l.y0, true);
  pass(out, l.vertical, l.x0, l.y0, false);
  return out;
}

namespace layouts {

namespace {
// Leaves boxHeight at 0 and offsets empty; a Boxes pass needs its height set afterwards.
StrokePass strokes(int count, double step, double length, StrokeStyle style) {
  StrokePass p;
  p.count = count;
  p.step = step;
  p.length = length;
  p.style = style;
  return p;
}
}  // namespace

// Count, step and length depend on each other across the passes: 19 gaps of 10 make the vertical
// length 190, and 2 gaps of 28.4 the horizontal length 56.8. Change them together.
RuledLayout taiThreeRateTable() {
  return {7, 12, strokes(20, 10, 56.8, StrokeStyle::RuleEachBarFirstLast),
          strokes(3, 28.4, 190, StrokeStyle::BarFirstLastRuleOthers)};
}

RuledLayout taiNumberRateTable() {
  return {7, 12, strokes(11, 13, 180, StrokeStyle::RuleEachBarFirstLast),
          strokes(11, 18, 130, StrokeStyle::BarFirstLastRuleOthers)};
}

RuledLayout exposureListFrame() {
  return {7, 20, strokes(2, 250, 180, StrokeStyle::Bars), strokes(2, 180, 250, StrokeStyle::Bars)};
}

RuledLayout winningNumbersSheet() {
  // Rules at 10 mm steps from the origin, leaving out 10 and 100 (the two 20 mm period
  // columns); the table ends with the boxes at 197 mm, so no rule stands beyond them.
  std::vector<double> offsets;
  for (int i = 2; i <= 19; ++i)
    if (i != 11) offsets.push_back(10.0 * i);
  RuledLayout l{7, 18, strokes(25, 10, 190, StrokeStyle::Boxes), strokes(0, 0, 250, StrokeStyle::Rules)};
  // Equal to the step, so neighbouring boxes share an edge and 25 of them fill the 250 mm of the
  // vertical rules.
  l.horizontal.boxHeight = 10;
  l.vertical.offsets = offsets;
  return l;
}

RuledLayout exposurePreviewFrame() {
  return {7, 20, strokes(2, 260, 190, StrokeStyle::Bars), strokes(2, 190, 260, StrokeStyle::Bars)};
}

RuledLayout collectionsTable() {
  return {7, 10, strokes(26, 7, 270, StrokeStyle::RuleEachBarFirstLast),
          strokes(20, 14.2, 175, StrokeStyle::BarFirstAndEven)};
}

// 25 gaps of 7.1 put the last horizontal bar at 177.5; its 0.5 thickness ends at 178, the vertical
// length.
RuledLayout collectionsTableNarrow() {
  return {6, 14, strokes(26, 7.1, 270, StrokeStyle::RuleEachBarFirstLast),
          strokes(18, 15.9, 178, StrokeStyle::BarFirstAndEven)};
}

}  // namespace layouts

}  // namespace tovak::widgets
