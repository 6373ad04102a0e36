/*
 * Works out which numbers of a bet line get a coloured box because a rule of the day names them.
 * The rule rows are first reduced to their number lists; a pass then picks lines by kind word and
 * text and turns the lists into marks, and each drawing is later expanded into box and character
 * calls. Page loads, customer appends and upper appends choose lines by different conditions, so a
 * change to one does not carry over to the others. The two append functions may also rewrite the
 * new line's text, which the caller has to take back from the cells.
 */
#include "betting/SlipMarkers.h"

#include <QVariant>

namespace tovak::betting {
namespace {

const QString Reduced = QStringLiteral("降");
const QString Raised = QStringLiteral("漲");
const QString Combined = QStringLiteral("碰");
const QString SpecialKind = QStringLiteral("特號");

// withMixed decides whether 連柱碰 counts. Only the combination rise pass of an upper append leaves
// it out.
bool comboKind(const QString& kind, bool withMixed = true) {
  return kind == QStringLiteral("連碰") || kind == QStringLiteral("柱碰") ||
         (withMixed && kind == QStringLiteral("連柱碰"));
}

QStringList numberLists(const std::vector<QSqlRecord>& rows) {
  QStringList out;
  for (const QSqlRecord& r : rows) out << r.value(QStringLiteral("號碼")).toString();
  return out;
}

// A pass over one line; nothing when the lists give no item (the cell keeps its picture).
void drawLine(std::vector<CellDrawing>& out, int line, const QString& text, const QStringList& lists,
              BgrColour othersColour) {
  auto marks = ruleMarks(lists, othersColour);
  if (!marks.empty()) out.push_back({line, text, std::move(marks)});
}

}  // namespace

// For the text "降12" and the mark "12" this gives a box at slot 2 and then three characters at
// slots 1 to 3. A number not in the text gives index -1, so slot 0 and no box, but the characters
// are still drawn. The text is repeated after each box because the box would otherwise cover it.
std::vector<DrawCall> drawingCalls(const CellDrawing& d) {
  std::vector<DrawCall> calls;
  for (const RuleMark& m : d.marks) {
    const int at = static_cast<int>(d.text.indexOf(m.number)) + 1;
    if (at > 0) calls.push_back({true, m.number, at, m.colour});
    for (int k = 1; k <= d.text.size(); ++k) calls.push_back({false, d.text.mid(k - 1, 1), k, 0});
  }
  return calls;
}

SlipRuleLists slipRuleLists(const EntryRules& rules) {
  return {numberLists(rules.reductions), numberLists(rules.specialRises), numberLists(rules.comboRises)};
}

std::vector<RuleMark> ruleMarks(const QStringList& lists, BgrColour othersColour) {
  std::vector<RuleMark> marks;
  // Taken by value, since the chop below must not alter the caller's lists. "01,05,其餘" becomes
  // "01,05" and gives two marks in othersColour, while "01,05" as it stands gives two light blue
  // ones. A bare "其餘" is shorter than the three characters cut, ends up empty and gives no mark.
  for (QString list : lists) {
    const bool others = list.contains(QStringLiteral("其餘"));
    if (others) list.chop(3);
    if (list.isEmpty()) continue;
    for (const QString& item : list.split(QLatin1Char(',')))
      marks.push_back({item, others ? othersColour : MarkLightBlue});
  }
  return marks;
}

std::vector<CellDrawing> DrawSlipRuleMarkers(const std::vector<SlipCell>& lines, const SlipRuleLists& rules) {
  // Holds references to the constants and to the caller's lists, so a pass must not outlive this
  // call. The lambdas wrap comboKind because a plain function pointer would lose its default
  // argument.
  struct Pass {
    bool (*kinds)(const QString&);
    const QString& trigger;
    const QStringList& lists;
    BgrColour othersColour;
  };
  const Pass passes[] = {
      {[](const QString& k) { return comboKind(k); }, Reduced, rules.reductions, MarkLightRed},
      {[](const QString& k) { return k == SpecialKind; }, Raised, rules.specialRises, MarkLightRed},
      {[](const QString& k) { return comboKind(k); }, Combined, rules.comboRises, MarkCyan},
  };
  std::vector<CellDrawing> out;
  // Passes are the outer loop, so a line hit by two of them appears twice in the result, with the
  // later pass further back. Swapping the loops would change the order in which drawings are
  // handed over.
  for (const Pass& p : passes)
    for (size_t i = 0; i < lines.size(); ++i)
      if (p.kinds(lines[i].kind) && lines[i].text.contains(p.trigger))
        drawLine(out, static_cast<int>(i), lines[i].text, p.lists, p.othersColour);
  return out;
}

std::vector<CellDrawing> markCustomerSlipRow(std::vector<SlipCell>& lines, const SlipRuleLists& rules) {
  std::vector<CellDrawing> out;
  if (lines.empty()) return out;
  const int line = static_cast<int>(lines.size()) - 1;
  SlipCell& cell = lines.back();
  if (comboKind(cell.kind) && cell.text.contains(Reduced))
    drawLine(out, line, cell.text, rules.reductions, MarkLightRed);
  if (cell.kind == SpecialKind && cell.text.contains(Raised))
    drawLine(out, line, cell.text, rules.specialRises, MarkLightRed);
  if (comboKind(cell.kind) && cell.text.contains(Combined)) {
    // Done before the drawing, so that the drawing carries the spaced text. It depends only on
    // there being a 碰漲 rule, even one whose list gives no mark.
    if (!rules.comboRises.isEmpty()) cell.text.replace(QStringLiteral("碰漲)"), QStringLiteral("碰 漲 )"));
    drawLine(out, line, cell.text, rules.comboRises, MarkLightRed);
  }
  return out;
}

UpperMarking markUpperSlipRow(std::vector<SlipCell>& lines, const SlipRuleLists& rules, bool partyReductions,
                              bool partyCarRises) {
  UpperMarking out;
  if (lines.empty()) return out;
  // Unlike the customer side, this does not ask for 降 in the text: the party's flag stands in for
  // it. refitRows is set whenever the gate holds, even if the new line is of another kind.
  if (!rules.reductions.isEmpty() && partyReductions) {
    SlipCell& cell = lines.back();
    if (comboKind(cell.kind)) {
      cell.text.replace(QStringLiteral("降倍)"), QStringLiteral("降 倍 )"));
      drawLine(out.drawings, static_cast<int>(lines.size()) - 1, cell.text, rules.reductions, MarkLightRed);
    }
    out.refitRows = true;
  }
  // Goes over the lines already shown as well, and tests the kind but not the text. The
  // special-number pass below has no party flag and goes by the text instead.
  if (!rules.comboRises.isEmpty() && partyCarRises)
    for (size_t i = 0; i < lines.size(); ++i)
      if (comboKind(lines[i].kind, false))
        drawLine(out.drawings, static_cast<int>(i), lines[i].text, rules.comboRises, MarkLightRed);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == SpecialKind && lines[i].text.contains(Raised))
      drawLine(out.drawings, static_cast<int>(i), lines[i].text, rules.specialRises, MarkLightRed);
  return out;
}

}  // namespace tovak::betting
