/*
 * Turns one loaded bet into the texts, back colours and hit boxes of a grid line. statementLine
 * drives the work: betTextCell builds column 3, expanding the remark through notePairs, and
 * writeKindCells fills columns 4 to 7 according to the bet's kind. Both write into the same line,
 * including its map of back colours. Several kinds can share one column, so the order in which
 * writeKindCells calls its helpers is the order of the text in the cell.
 */
#include "statements/StatementLines.h"

#include <QStringList>

#include "core/Numbers.h"

namespace tovak::statements {
namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int MaxNotes = 10;

bool isZero(const Amount& a) { return !a || *a == 0; }

bool isOneOf(const std::optional<QString>& kind, const QStringList& kinds) { return kind && kinds.contains(*kind); }
const QStringList ChainedKinds{"連碰", "天連碰", "特號", "連柱碰"};
const QStringList ColumnKinds{"柱碰", "全車", "天柱碰"};

// A member cell joins what an earlier member of the same bet left in the shared column.
void putCell(QString& column, const QString& cell) {
  // An empty cell must not add a line break. A star cell without a win or reduction already ends
  // in one, so a joined member then starts after a blank line.
  if (cell.isEmpty()) return;
  column = column.isEmpty() ? cell : column + CrLf + cell;
}

// 二星, 三星 and 四星: units(combinations↑risen), then the win and the reduction.
void starMember(const StatementBet& bet, size_t k, const QStringList& rises, StatementLine& line) {
  if (isZero(bet.units[k])) return;
  // 二星, 三星 and 四星 are positions 0 to 2 and land in columns 4 to 6.
  const int column = 4 + static_cast<int>(k);
  const bool roundTwo = k == kindcol::二星;
  auto text = [&](double v) { return DecimalText(roundTwo ? Round(v, 2) : v); };
  QString cell;
  const auto& combos = bet.combinations[k];
  // The note holds three rise values followed by three values to show, so kind k tests entry k and
  // prints entry k + 3. For 二星 with units 2, combinations 10 and the note "1,0,0,12,0,0", entry 0
  // is not zero and entry 3 is printed: 2(10↑12).
  const bool rise = static_cast<qsizetype>(k) < rises.size() && NumericValue(rises[static_cast<qsizetype>(k)]) != 0;
  const qsizetype shown = static_cast<qsizetype>(k) + 3;
  // Null combinations leave this part out, and so does a rise whose value to show is absent from a
  // short note; the win and the reduction are still written.
  if (combos && (!rise || shown < rises.size())) {
    cell = DecimalText(*bet.units[k]) + QLatin1Char('(') + DecimalText(*combos) +
           (rise ? QStringLiteral("↑") + rises[shown] : QString()) + QLatin1Char(')') + CrLf;
  }
  if (!isZero(bet.hits[k])) cell += text(*bet.hits[k]);
  const double reduced = bet.reduced[k].value_or(0);
  if (reduced != 0) {
    cell += QStringLiteral("↓") + text(reduced);
    line.back[column] = ReducedCellColor;
  }
  putCell(line.cells[static_cast<size_t>(column)], cell);
}

void plainMember(const StatementBet& bet, size_t k, int column, StatementLine& line) {
  QString cell;
  if (engine::writePlainKindCell(cell, bet.units[k], bet.combinations[k], bet.hits[k]))
    putCell(line.cells[static_cast<size_t>(column)], cell);
}

}  // namespace

NotePairs notePairs(const QString& remark) {
  NotePairs notes;
  QString r = remark;
  // Without this, a closing comma would add a pair with an empty key and the value 0.
  if (r.endsWith(QLatin1Char(','))) r.chop(1);
  const QStringList pieces = r.split(QLatin1Char(','));
  for (qsizetype i = 0; i < pieces.size(); i += 2) {
    const QString& key = pieces[i];
    const QString value = i + 1 < pieces.size() ? pieces[i + 1] : QStringLiteral("0");
    // "A,1,B,2,A,3" gives A 4 and B 2. Once ten keys are held a new key is dropped, but a repeated
    // one still adds to its value.
    auto held = std::find_if(notes.begin(), notes.end(), [&](const auto& n) { return n.first == key; });
    if (held != notes.end())
      held->second = DecimalText(NumericValue(held->second) + NumericValue(value));
    else if (static_cast<int>(notes.size()) < MaxNotes)
      notes.emplace_back(key, value);
  }
  return notes;
}

QString betTextCell(const StatementBet& bet, std::map<int, std::uint32_t>& back) {
  QString cell = bet.text;
  if (!bet.carRise.isEmpty()) cell += QStringLiteral(" (") + bet.carRise + QLatin1Char(')');
  const bool special = bet.kind == QStringLiteral("特號");
  if (!bet.riseNote.isEmpty())
    cell += special ? QLatin1Char('(') + bet.riseNote + QStringLiteral(" )") : QStringLiteral("(碰 漲 )");
  // These replacements run before the remark's pairs are appended, so keys holding the same words
  // keep their spelling.
  cell.replace(QStringLiteral("漲"), QStringLiteral("漲 "));
  cell.replace(QStringLiteral("降倍"), QStringLiteral("降 倍 "));
  // The test is needed because splitting an empty remark still yields one piece, which would print
  // as an empty key with 0.
  if (!bet.remark.isEmpty()) {
    const bool bracketed = isOneOf(bet.kind, {"台號", "特尾"});
    for (const auto& [key, value] : notePairs(bet.remark)) {
      cell += bracketed ? QLatin1Char('[') + key + QStringLiteral("]X") + value
                        : QLatin1Char('(') + key + QStringLiteral(")X") + value;
      // The search covers the whole cell, not just the pair added. The replacement splits the two
      // characters, so the next pass does not match the same text again. The colour goes to column
      // 7, not to the text's own column.
      if (cell.contains(QStringLiteral("附獎"))) {
        back[7] = ConsolationCellColor;
        cell.replace(QStringLiteral("附獎"), QStringLiteral("附 獎 "));
      }
    }
  }
  if (bet.mutual) cell += QStringLiteral("(互 碰 )");
  return cell;
}

void writeKindCells(const StatementBet& bet, StatementLine& line) {
  const bool chained = isOneOf(bet.kind, ChainedKinds);
  if (chained || isOneOf(bet.kind, ColumnKinds)) {
    // A 特號 bet's note is its special-number rise note, not the six rise values.
    const QStringList rises = bet.riseNote.isEmpty() || bet.kind == QStringLiteral("特號")
                                  ? QStringList()
                                  : bet.riseNote.split(QLatin1Char(','));
    // Column 4 can receive 二星, 全車 and 天二, and column 5 三星 and 天三, joined in this order.
    for (size_t k : {kindcol::二星, kindcol::三星, kindcol::四星}) starMember(bet, k, rises, line);
    plainMember(bet, kindcol::特別號, 7, line);
    if (!chained) plainMember(bet, kindcol::全車, 4, line);
    plainMember(bet, kindcol::天二, 4, line);
    plainMember(bet, kindcol::天三, 5, line);
    return;
  }
  // The remaining kinds have a single member, so they write column 7 directly without putCell; a
  // kind not named here leaves the cell as it was.
  QString& cell = line.cells[7];
  if (bet.kind == QStringLiteral("台號"))
    engine::writePlainKindCell(cell, bet.units[kindcol::台號], bet.combinations[kindcol::台號],
                               bet.hits[kindcol::台號]);
  else if (bet.kind == QStringLiteral("特尾"))
    engine::writePlainKindCell(cell, bet.units[kindcol::特尾], bet.combinations[kindcol::特尾],
                               bet.hits[kindcol::特尾]);
  else if (bet.kind == QStringLiteral("反轉"))
    engine::writeReverseCell(cell, bet.units[kindcol::反轉], bet.combinations[kindcol::反轉], bet.hits[kindcol::反轉]);
}

StatementLine statementLine(const StatementBet& bet, const engine::SheetDrawStrings& draw,
                            const AmountFormats& formats) {
  StatementLine line;
  line.cells[1] = bet.serial.right(5);
  line.cells[2] = bet.kind.value_or(QString());
  line.cells[3] = betTextCell(bet, line.back);
  // Hits are searched in the bet text only; its notes may name numbers too.
  line.boxes = engine::boxedHits(line.cells[2], bet.text, draw);
  writeKindCells(bet, line);
  if (!bet.carRise.isEmpty()) line.back[2] = ReducedCellColor;
  if (bet.stake) line.cells[8] = FormatNumber(*bet.stake, formats.AmountFormatFine);
  if (bet.win) line.cells[9] = FormatNumber(*bet.win, formats.AmountFormatFine);
  // Tested after formatting, so a win that the format reduces to zero is blanked as well. A zero
  // stake stays visible.
  if (NumericValue(line.cells[9]) == 0) line.cells[9].clear();
  return line;
}

}  // namespace tovak::statements
