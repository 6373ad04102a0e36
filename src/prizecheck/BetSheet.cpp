/*
 * Turns stored bets into the rows of a ten-column grid and answers the tooltip over a row. Bets
 * read with the column list and reader here go into a SheetInput together with the share limits;
 * RenderSheet derives the draw's match strings once, then renders the bets in order. Within a row
 * the bet text is built first, because the picture and its boxes are taken from it, and the kind
 * cells and amounts follow. The tooltip relies on rows and bets sharing one index.
 */
#include "prizecheck/BetSheet.h"

#include <QStringList>

#include "core/BetKinds.h"
#include "core/Numbers.h"
#include "db/Query.h"
#include "engine/RiseRules.h"

namespace tovak::prizecheck {
namespace {

const QString CrLf = QStringLiteral("\r\n");

QString textOf(const QVariant& v) {
  if (v.isNull()) return {};
  // Floating values take the same number format as the grid cells instead of QVariant's own text
  // form.
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return DecimalText(v.toDouble());
  return v.toString();
}

// One star cell (二星, 三星 or 四星): the first line with its rise mark, the won units and
// the reduction mark. rise holds the six fields of a combination rise note, or nothing.
void writeStarKindCell(SheetRow& row, int star, const BetRow& b, const QStringList& rise, bool withRise) {
  // Without units the whole cell stays blank, even when the row holds a win for this star.
  const Num& units = b.units[static_cast<size_t>(star)];
  if (!nonZero(units)) return;
  // Stars 0 to 2 land in columns 4 to 6.
  const int col = 4 + star;
  const bool rounded = star == K二星;
  QString& cell = row.cells[static_cast<size_t>(col)];
  const Num& combos = b.comboCounts[static_cast<size_t>(star)];
  // Fields 0 to 2 of the rise note are the flags of the three stars and fields 3 to 5 their
  // values. With "1,0,0,5,0,0", 10 units and 3 combinations, 二星 reads "10(3↑5)". value() gives an
  // empty text when there is no note, so the plain form is used.
  const double flag = withRise ? NumericValue(rise.value(star)) : 0;
  if (combos) {
    if (flag == 0)
      cell = DecimalText(*units) + QLatin1Char('(') + DecimalText(*combos) + QLatin1Char(')') + CrLf;
    else if (rise.size() > star + 3)
      cell = DecimalText(*units) + QLatin1Char('(') + DecimalText(*combos) + QStringLiteral("↑") + rise[star + 3] +
             QLatin1Char(')') + CrLf;
  }
  const double won = orZero(b.hits[static_cast<size_t>(star)]);
  if (won == 0) return;  // no win: a stored reduction is never shown
  auto shown = [rounded](double x) { return DecimalText(rounded ? Round(x, 2) : x); };
  // Appended, not assigned: the first line ends in CR LF, so the win stands on the second. Without
  // a combination count there is no first line and the win stands alone.
  cell += shown(won);
  const double reduced = orZero(b.reducedHits[static_cast<size_t>(star)]);
  if (reduced != 0) {
    // A win of 4 reduced to 2 reads "4↓2".
    cell += QStringLiteral("↓") + shown(reduced);
    row.back[static_cast<size_t>(col)] = MarkedCellColor;
  }
}

void writePlain(SheetRow& row, int col, const BetRow& b, int kind) {
  const auto k = static_cast<size_t>(kind);
  engine::writePlainKindCell(row.cells[static_cast<size_t>(col)], b.units[k], b.comboCounts[k], b.hits[k]);
}

// The bet's kind text picks the branch, and a kind that matches none leaves columns 4 to 7 blank.
void writeKindCells(SheetRow& row, const BetRow& b, const SheetInput& in, const engine::SheetDrawStrings& draw) {
  const bool withRise = in.tab == SheetTab::Query;
  if (isChained(b.kind) || isColumn(b.kind)) {
    // A row with 特別號 units may carry the special-number rise note there, not six rise fields.
    QStringList rise;
    if (withRise && !b.riseNote.isEmpty() && !engine::isNumberRiseNote(b.riseNote))
      rise = b.riseNote.split(QLatin1Char(','));
    // The star cells must come first: they assign their first line, which would wipe out text that
    // the calls below had already put in the shared columns 4 and 5.
    for (int star = K二星; star <= K四星; ++star) writeStarKindCell(row, star, b, rise, withRise);
    writePlain(row, 7, b, K特別號);
    if (isColumn(b.kind)) writePlain(row, 4, b, K全車);
    writePlain(row, 4, b, K天二);
    writePlain(row, 5, b, K天三);
  } else if (b.kind == QStringLiteral("台號")) {
    if (auto mark = engine::taiShareMark(b.text, draw, in.sameLimit, in.pairLimit)) row.back[7] = *mark;
    engine::writeTaiNumberCell(row.cells[7], b.units[K台號], b.comboCounts[K台號], b.hits[K台號]);
  } else if (b.kind == QStringLiteral("特尾")) {
    writePlain(row, 7, b, K台三);
  } else if (b.kind == QStringLiteral("反轉")) {
    engine::writeReverseCell(row.cells[7], b.units[K反轉], b.comboCounts[K反轉], b.hits[K反轉]);
  }
}

// A null amount is blank, while a stored zero is formatted like other numbers; RenderSheet later
// blanks a zero win but not a zero stake.
QString amountText(const Num& v, const SheetInput& in) {
  if (!v) return {};
  return in.tab == SheetTab::Query ? FormatNumber(*v, in.formats.AmountFormatFine) : DecimalText(Round(*v, 3));
}

SheetRow renderRow(const SheetBet& sb, const SheetInput& in, const engine::SheetDrawStrings& draw) {
  const BetRow& b = sb.bet;
  const bool query = in.tab == SheetTab::Query;
  SheetRow row;
  row.cells[1] = b.code;
  row.cells[2] = b.kind;
  // A reference into the cell: each append below changes column 3 directly.
  QString& text = row.cells[3];
  text = b.text;
  if (!b.carRise.isEmpty())
    text += (query ? QStringLiteral(" (") : QStringLiteral("(")) + b.carRise + QStringLiteral(" )");
  if (query && !b.riseNote.isEmpty())
    text += engine::isNumberRiseNote(b.riseNote) ? QLatin1Char('(') + b.riseNote + QStringLiteral(" )")
                                                 : QStringLiteral("(碰 漲 )");
  const bool bracketed = b.kind == QStringLiteral("台號") || b.kind == QStringLiteral("特尾");
  for (const auto& [key, sum] : RemarkTally(b.note)) {
    text += bracketed ? QLatin1Char('[') + key + QStringLiteral("]X") + sum
                      : QLatin1Char('(') + key + QStringLiteral(")X") + sum;
    // The whole text is searched, not just the remark added in this pass. The replacement puts
    // spaces inside the word, so a later pass does not match it again. For a 台號 bet, a share mark
    // found in writeKindCells replaces this colour.
    if (text.contains(QStringLiteral("附獎"))) {
      row.back[7] = engine::ConsolationMarkColor;
      text.replace(QStringLiteral("附獎"), QStringLiteral("附 獎 "));
    }
  }
  if (b.mutual.value_or(false)) text += QStringLiteral("(互 碰 )");
  row.pictureText = text;
  // The boxes come from the same text as pictureText. Keep both lines together and after the last
  // change to the drawn text, or the boxes no longer belong to what is drawn.
  row.boxes = engine::boxedHits(b.kind, text, draw);

  writeKindCells(row, b, in, draw);

  // The row end: its notes come after the picture, so they are in the text only. The 車漲
  // note is named once, at the bet text.
  if (!b.carRise.isEmpty()) row.back[2] = MarkedCellColor;
  if (query && !b.riseNote.isEmpty()) {
    text += QStringLiteral("(碰 漲 )");
    row.back[2] = MarkedCellColor;
  }
  row.cells[8] = amountText(b.stake, in);
  row.cells[9] = amountText(b.win, in);
  return row;
}

}  // namespace

bool isChained(const QString& kind) {
  return kind == QStringLiteral("連碰") || kind == QStringLiteral("天連碰") || kind == QStringLiteral("特號") ||
         kind == QStringLiteral("連柱碰");
}
bool isColumn(const QString& kind) {
  return kind == QStringLiteral("柱碰") || kind == QStringLiteral("全車") || kind == QStringLiteral("天柱碰");
}

QString sheetBetColumns() { return betRowColumns() + QStringLiteral(",\"下注時間\",\"上組姓名\",\"後頁碼\""); }

SheetBet readSheetBet(const QSqlQuery& q) {
  SheetBet s;
  s.bet = readBetRow(q);
  // The three extra columns follow those of the BetRow; a list of n names has n - 1 commas, so the
  // count plus one is the first extra index. This holds only while no selected column contains a
  // comma itself.
  static const int extra = static_cast<int>(betRowColumns().count(QLatin1Char(','))) + 1;
  s.betTime = textOf(q.value(extra));
  s.upperName = textOf(q.value(extra + 1));
  s.otherPage = textOf(q.value(extra + 2));
  return s;
}

std::vector<std::pair<QString, QString>> RemarkTally(const QString& note) {
  std::vector<std::pair<QString, QString>> tally;
  QString rest = note;
  // One closing comma is dropped, so "A,2,B,3," gives two pairs and not a third with an empty key.
  if (rest.endsWith(QLatin1Char(','))) rest.chop(1);
  if (rest.isEmpty()) return tally;
  const QStringList items = rest.split(QLatin1Char(','));
  for (int i = 0; i < items.size(); i += 2) {
    const bool hasQuantity = i + 1 < items.size();
    const QString quantity = hasQuantity ? items[i + 1] : QString();
    auto it = std::find_if(tally.begin(), tally.end(), [&](const auto& e) { return e.first == items[i]; });
    // A first quantity is kept as the text it was, and only a repeated key turns it into a number:
    // "A,2,A,3" gives A with 5. A repeat without a quantity changes nothing.
    if (it == tally.end())
      tally.emplace_back(items[i], quantity);
    else if (hasQuantity)
      it->second = DecimalText(NumericValue(it->second) + NumericValue(quantity));
  }
  return tally;
}

BetSheet RenderSheet(const SheetInput& in) {
  BetSheet sheet;
  const bool six = gameDrawCount(in.game) == 6;
  const engine::SheetDrawStrings draw = engine::sheetDrawStrings(six, in.drawn, in.special);
  sheet.bets = in.bets;
  for (const SheetBet& b : in.bets) sheet.rows.push_back(renderRow(b, in, draw));
  // An empty sheet returns here with wholeAmounts still false, whatever the format.
  if (sheet.rows.empty()) return sheet;
  // The closing pass: a win of zero shows as a blank cell.
  for (SheetRow& row : sheet.rows)
    if (NumericValue(row.cells[9]) == 0) row.cells[9].clear();
  sheet.wholeAmounts = in.formats.AmountFormat == QStringLiteral("0");
  return sheet;
}

QString ShowBetRowTooltip(const BetSheet& sheet, int row, const AmountFormats& formats) {
  // Both lists are checked because the win is read from rows and the details from bets.
  if (row < 1 || row > static_cast<int>(sheet.rows.size()) || row > static_cast<int>(sheet.bets.size())) return {};
  // The shown text decides, not the stored win, so a win whose cell was blanked or formatted as
  // zero has no tooltip.
  if (NumericValue(sheet.rows[static_cast<size_t>(row - 1)].cells[9]) == 0) return {};
  const SheetBet& s = sheet.bets[static_cast<size_t>(row - 1)];
  QString tip = s.betTime + QStringLiteral("上組姓名:") + s.upperName + QStringLiteral("頁碼:") + s.otherPage;
  // The kinds in their stored order; the total is a whole number, rounded after each
  // addition (50.5 + 50.5 gives 100).
  double total = 0;
  for (int kind = 0; kind < KindCount; ++kind) {
    const double amount = orZero(s.bet.amounts[static_cast<size_t>(kind)]);
    if (amount == 0) continue;
    tip += QString::fromUtf8(betKindAtRowColumn(kind).tipLabel) + QLatin1Char('=') +
           FormatNumber(amount, formats.AmountFormat);
    total = Round(total + amount, 0);
  }
  return tip + QStringLiteral("合計=") + FormatNumber(total, formats.AmountFormat);
}

Result<ShareLimits> readSheetShareLimits(db::Database& db) {
  auto q = db::exec(db, QStringLiteral("SELECT \"同號\", \"對對\" FROM \"台號設定\""));
  if (!q) return q.error();
  ShareLimits limits;
  if (q->next()) {
    // Rounded before the cast, which alone would cut 2.9999 down to 2. A null cell converts to 0.
    limits.same = static_cast<int>(Round(q->value(0).toDouble(), 0));
    limits.pair = static_cast<int>(Round(q->value(1).toDouble(), 0));
  }
  return limits;
}

}  // namespace tovak::prizecheck
