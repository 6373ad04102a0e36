// 柱碰港號 (columns joined by "+") and 連碰柱碰 (a first column, "-" and a last column).
#include "betting/CombinationFrame.h"
#include "engine/Tallies.h"

namespace tovak::betting::frame {
namespace {

constexpr int SixBoxes[] = {box::TwoStar,       box::ThreeStar, box::FourStar,
                            box::SpecialNumber, box::SkyTwo,    box::SkyThree};

bool sixAmountsZero(const WriterCall& c) {
  double sum = 0;
  for (int b : SixBoxes) sum += c.amount(b);
  return sum == 0;
}

// The bet text with its trailing marks dropped; fills BetColumnTable and gives the columns
// (split parts plus one for a "-" text).
int columnsOf(const WriterCall& c, QString& text) {
  // The column table lives in the shared engine state and holds the columns of the last text
  // tallied, so each check, question and row calls this again before relying on it.
  text = c.betText();
  return engine::TallyBetColumns(c.engine, text);
}

// Amounts are stored for all six kinds, including those that add nothing to the stake.
void storeSixUnits(const WriterCall& c, BetRowFields& r) {
  for (int b : SixBoxes) r.units[static_cast<size_t>(b)] = c.amount(b);
}

// The title, the columns side by side and the amount line.
QString columnsQuestion(const WriterCall& c, const char* title) {
  QString text;
  // Has to run before columnPicture, which reads the table filled here.
  columnsOf(c, text);
  return QString::fromUtf8(title) + QStringLiteral("\r\n") + columnPicture(c.engine.BetColumnTable) +
         amountLine(c.in.amounts);
}

}  // namespace

Status columnChecks(const WriterCall& c) {
  QString text;
  const int columns = columnsOf(c, text);
  if (columns < 2) return refusal("柱數不足,無法下注!", "訊息");
  if (sixAmountsZero(c)) return refusal("下注金額為零為零,無法下注!", "訊息");
  // Each star kind needs as many columns as it has numbers: a 四星 amount on three columns is
  // refused.
  if ((c.amount(box::TwoStar) != 0 && columns < 2) || (c.amount(box::ThreeStar) != 0 && columns < 3) ||
      (c.amount(box::FourStar) != 0 && columns < 4))
    return refusal("柱數不足,無法下注!", "訊息");
  return {};
}

QString columnQuestion(const WriterCall& c) { return columnsQuestion(c, "--柱碰輸入--"); }

Result<BetRowValues> columnRow(const WriterCall& c) {
  QString text;
  const int columns = columnsOf(c, text);
  const ComboRise rise = comboRiseStep(c, text, false);
  BetRowFields r;
  storeSixUnits(c, r);
  // 二星 and 三星 terms keep 2 places, 四星 3.
  for (int b : {box::TwoStar, box::ThreeStar, box::FourStar}) {
    // Boxes 0, 1 and 2 need 2, 3 and 4 columns. The checks have already refused an amount on a
    // kind with too few, so only kinds without an amount are skipped here.
    if (columns < b + 2) continue;
    const double a = c.amount(b);
    auto tally = kindTally(c, b, text);
    if (!tally) return tally.error();
    const double total = Round(*tally * a, 4);
    r.totals[static_cast<size_t>(b)] = total;
    // The order matters: the whole running stake is rounded to this kind's places, and only then
    // is the rise added at 4 places. A rise charged on 二星 is therefore rounded again when 三星 is
    // added.
    r.stake = addToStake(r.stake, c.price(b) * total, b == box::FourStar ? 3 : 2);
    r.stake = Round(r.stake + rise.charge(b, a), 4);
  }
  const double aT2 = c.amount(box::SkyTwo), aT3 = c.amount(box::SkyThree);
  if (aT2 != 0 || aT3 != 0) {
    // Read from the posted text, because betText has already dropped the "*".
    r.mutual = c.in.text.contains(QLatin1Char('*'));
    for (int b : {box::SkyTwo, box::SkyThree}) {
      const double a = c.amount(b);
      if (a == 0 || columns < (b == box::SkyTwo ? 2 : 3)) continue;
      // The mark is put back, since the sky tallies are given the text with its "*" for 互碰.
      QString sky = r.mutual ? text + QLatin1Char('*') : text;
      const auto tallyOf = b == box::SkyTwo ? &engine::TallySkyTwoCombinations : &engine::TallySkyThreeCombinations;
      const auto tally = tallyOf(sky, c.q).combinations;
      if (!tally) return tally.error();
      const double total = Round(static_cast<double>(*tally) * a, 3);
      r.totals[static_cast<size_t>(b)] = total;
      r.stake = addToStake(r.stake, c.price(b) * total, 3);
    }
  }
  r.kind = aT2 != 0 || aT3 != 0 ? QStringLiteral("天柱碰") : QStringLiteral("柱碰");
  // The stored text joins its columns with "X": "01,02+03" becomes "01,02X03".
  r.text = QString(text).replace(QLatin1Char('+'), QLatin1Char('X'));
  r.riseNote = rise.note;
  r.carNote = reductionMark(c);
  return betRow(c.side, r);
}

Status chainedColumnChecks(const WriterCall& c) {
  QString text;
  const int columns = columnsOf(c, text);
  // Cell (1, 0) is filled by columnsOf just above and is read as the count of numbers in the first
  // column. A text starting with 全 passes without that count.
  if (NumericValue(c.engine.BetColumnTable.cell(1, 0)) < 2 && !text.startsWith(QStringLiteral("全")))
    return refusal("第一柱號碼不夠,無法下注!", "訊息");
  if (columns != 3) return refusal("連柱碰格式錯誤,無法下注!", "訊息");  // exactly two parts
  if (sixAmountsZero(c)) return refusal("下注金額為零為零,無法下注!", "訊息");
  return {};
}

QString chainedColumnQuestion(const WriterCall& c) { return columnsQuestion(c, "--連柱碰輸入--"); }

// Only 三星 is priced; a rule counts by its 三星 rise.
Result<BetRowValues> chainedColumnRow(const WriterCall& c) {
  QString text;
  // Called for the text without its mark and for the table; the column count was already tested by
  // the checks.
  columnsOf(c, text);
  const ComboRise rise = comboRiseStep(c, text, true);
  BetRowFields r;
  storeSixUnits(c, r);
  const double a3 = c.amount(box::ThreeStar);
  if (a3 != 0) {
    auto tally = kindTally(c, box::ThreeStar, text);
    if (!tally) return tally.error();
    r.totals[box::ThreeStar] = Round(*tally * a3, 3);
  }
  // The priced total is rounded to 2 places first and the rise is added afterwards at 4, so the
  // rise keeps its finer places.
  r.stake = addToStake(0, r.totals[box::ThreeStar] * c.price(box::ThreeStar), 2);
  r.stake = Round(r.stake + rise.charge(box::ThreeStar, a3), 4);
  r.kind = QStringLiteral("連柱碰");
  r.text = QString(text).replace(QLatin1Char('-'), QLatin1Char('X'));
  r.riseNote = rise.note;
  r.carNote = reductionMark(c);
  return betRow(c.side, r);
}

}  // namespace tovak::betting::frame
