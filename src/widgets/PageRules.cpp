/*
 * Works out page positions and a few screen values as plain data, without drawing anything or
 * keeping state between calls. A ruled table starts as a RuledLayout built under layouts;
 * ruledStrokes hands its two sets of strokes to pass, which turns them into rules, bars or boxes
 * with absolute coordinates. Text marks are found separately, by searching the finished text for
 * labels between blanks and commas.
 */
#include "widgets/PageRules.h"

#include <algorithm>
#include <cmath>

#include "core/FileNames.h"

namespace tovak::widgets {

int wheelScrolledValue(int value, int wheelDelta, int maximum) {
  // A delta of 120 moves the value by 10, and a positive delta lowers it: from 5 it would reach -5
  // and is clamped to 0. A delta under 12 either way moves nothing. maximum must not be negative,
  // since clamp needs its bounds in order.
  const int step = wheelDelta / 12;  // C++ division truncates toward zero
  return std::clamp(value - step, 0, maximum);
}

QString proposedFileName(const QStringList& parts, const QString& extension) {
  QStringList safe;
  for (const QString& p : parts) safe << safeFileNamePart(p);
  QString name = safe.join(QLatin1Char('_'));
  if (!extension.isEmpty()) name += QLatin1Char('.') + extension;
  return name;
}

int slotLine(const SlotGeometry& g, int cou) {
  return g.slotsPerLine > 0 ? (cou - 1) / g.slotsPerLine : 0;
}

std::optional<std::pair<int, int>> slotPosition(const SlotGeometry& g, int cou) {
  if (g.wrapWidth <= 0) return std::nullopt;
  const long long left = std::llrint((cou - 1) * g.slotWidth);  // halves to even
  // x wraps by width but y by slot count, so wrapWidth has to match a full line. With slotWidth 30
  // and wrapWidth 300, cou 12 gives 330 % 300 + 10 = 40.
  const int x = int(left % g.wrapWidth) + 10;
  const int y = int(std::llrint(slotLine(g, cou) * g.lineHeight));
  return std::make_pair(x, y);
}

namespace {

void pass(std::vector<Stroke>& out, const StrokePass& p, double x0, double y0, bool horizontal) {
  // Offsets, when given, replace both count and step.
  const int n = p.offsets.empty() ? p.count : int(p.offsets.size());
  for (int i = 1; i <= n; ++i) {
    const double off = p.offsets.empty() ? p.step * (i - 1) : p.offsets[i - 1];
    const double x = horizontal ? x0 : x0 + off;
    const double y = horizontal ? y0 + off : y0;
    const double x2 = horizontal ? x + p.length : x;
    const double y2 = horizontal ? y : y + p.length;
    const Stroke rule{Stroke::Rule, x, y, x2, y2};
    // A bar starts at the stroke's position and thickens downwards or to the right; it is not
    // centred on the rule.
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
        // Of five strokes, 1, 2 and 4 are bars, 3 and 5 rules.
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
StrokePass strokes(int count, double step, double length, StrokeStyle style) {
  StrokePass p;
  p.count = count;
  p.step = step;
  p.length = length;
  p.style = style;
  return p;
}
}  // namespace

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
  // Leaves 17 offsets, 20 to 100 and 120 to 190; with x0 at 7 the last rule stands at 197.
  for (int i = 2; i <= 19; ++i)
    if (i != 11) offsets.push_back(10.0 * i);
  RuledLayout l{7, 18, strokes(25, 10, 190, StrokeStyle::Boxes),
                strokes(0, 0, 250, StrokeStyle::Rules)};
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

RuledLayout collectionsTableNarrow() {
  return {6, 14, strokes(26, 7.1, 270, StrokeStyle::RuleEachBarFirstLast),
          strokes(18, 15.9, 178, StrokeStyle::BarFirstAndEven)};
}

}  // namespace layouts

std::vector<TextMark> winningNumberMarks(const QString& text, const QStringList& labels,
                                         const QStringList& taiPairs) {
  std::vector<TextMark> marks;
  // One marking step: search from character position p + 3 (positions from 1), so a key
  // at position 1 or 2 is never found; select from offset p, the character after the
  // key's first one.
  auto mark = [&](const QString& key, int length, bool italic) {
    int p = 0;
    // Each hit moves p on by at least 3, so the loop ends. For a two-character label the next
    // search begins on the key's closing character, which can open another match: past the first
    // two positions, ",05,05," yields both.
    for (;;) {
      const int from = p + 3;  // 1-based
      const int found = text.indexOf(key, from - 1);
      if (found < 0) return;
      p = found + 1;
      marks.push_back({p, length, italic});
    }
  };
  const QString xx = QStringLiteral("xx");
  const QLatin1Char blank(' '), comma(',');
  for (int i = 0; i <= 6 && i < labels.size(); ++i)
    if (labels[i] != xx) mark(blank + labels[i] + comma, 2, i == 6);
  for (int i = 0; i <= 6 && i < labels.size(); ++i)
    if (labels[i] != xx) mark(comma + labels[i] + comma, 2, i == 6);
  for (int i = 0; i <= 6 && i < labels.size(); ++i)
    if (labels[i] != xx) mark(blank + labels[i] + blank, 2, i == 6);
  // The pair at index 0 is not used, and a first label of "xx" skips this whole step.
  if (!labels.isEmpty() && labels[0] != xx) {
    for (int i = 1; i <= 5 && i < taiPairs.size(); ++i) mark(blank + taiPairs[i] + comma, 2, false);
    // The last step's key holds a value that is never set: a blank, then the comma.
    mark(QStringLiteral(" ,"), 3, false);
  }
  return marks;
}

}  // namespace tovak::widgets
