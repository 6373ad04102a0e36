/*
 * Routes a posted combination bet to one of four writers and holds the steps they share.
 * combinationForm picks the writer from the marks in the text and the tab; combinationQuestion and
 * PostCombinationBet both run that writer's checks first, then build the question or the stored
 * row. The row functions rely on those checks having passed. Rules are loaded separately by
 * loadCombinationRules and reach the writers through the input, with an empty set standing in when
 * none are given.
 */
#include "betting/CombinationFrame.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "betting/BetTextGrammar.h"
#include "core/RuleCustomerList.h"
#include "engine/PriceRise.h"
#include "engine/Tallies.h"
#include "masterdata/numberrules/RuleTables.h"

namespace tovak::betting {
namespace frame {

QString WriterCall::betText() const {
  // With a "*" or "/" anywhere in the text the last character is cut, so the mark has to stand at
  // the end: "01,02*" gives "01,02".
  QString t = in.text;
  if (t.contains(QLatin1Char('*')) || t.contains(QLatin1Char('/'))) t.chop(1);
  return t;
}

Error refusal(const char* message, const char* caption) {
  return Error{QString::fromUtf8(message), QString::fromUtf8(caption), Icon::Stop};
}

double addToStake(double stake, double product, int places) {
  // For a stake of 10.1234 and a product of 2.34567, the product becomes 2.3457, the sum 12.4691,
  // and at 2 places the result is 12.47.
  return MoneyFromUnits(RoundMoneyUnits(MoneyUnits(stake) + MoneyUnits(Round(product, 4)), places));
}

Status checkTokenCount(const WriterCall& c) {
  // Splitting an empty text gives one empty item, so it passes here; chainedChecks refuses it
  // later by its count of numbers.
  const auto items = c.betText().split(QLatin1Char(',')).size();
  if (items < 1 || items > c.q) return refusal("輸入錯誤", "訊息");
  return {};
}

namespace {
bool isNonZeroNumber(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok && v != 0;
}
}  // namespace

QString amountLine(const AmountBoxes& boxes) {
  QString line;
  for (int k = 0; k <= box::SkyThree; ++k) {
    const QString& text = boxes[static_cast<size_t>(k)];
    // The box's text is shown as typed; the parsed value only decides whether the kind appears.
    if (isNonZeroNumber(text)) line += QString::fromUtf8(betKindAt(k).name) + QLatin1Char('=') + text;
  }
  return line;
}

QString columnPicture(const engine::TextTable& table) {
  // Columns are shown up to the first one without a non-zero number in row 1, so a column after a
  // gap is left out.
  int shown = 0;
  while (isNonZeroNumber(table.cell(shown + 1, 1))) ++shown;
  QString picture;
  // Rows go on until one has no number in any shown column. Columns 1,12 and 7 give a row with 01
  // and 07, then a row with 12 and a blank. With no columns the first row already ends the loop
  // and the picture is empty.
  for (int r = 1;; ++r) {
    QString line;
    bool any = false;
    for (int c = 1; c <= shown; ++c) {
      const QString entry = table.cell(c, r).trimmed();
      if (isNonZeroNumber(entry)) {
        line += entry.rightJustified(2, QLatin1Char('0')) + QStringLiteral("   ");
        any = true;
      } else {
        line += QString(7, QLatin1Char(' '));
      }
    }
    if (!any) return picture;
    picture += line + QStringLiteral("\r\n\r\n");
  }
}

ComboRise comboRiseStep(const WriterCall& c, const QString& text, bool byThreeStarRise) {
  ComboRise rise;
  bool hit = false;
  for (const ComboRiseRule& rule : c.in.rules->comboRises) {
    if (!RuleCustomerList::covers(rule.customers, c.side.code)) continue;
    // The engine rewrites what it is given: copies only.
    QString bet = text, r2 = rule.rise2, r3 = rule.rise3, r4 = rule.rise4;
    const QStringList items =
        engine::ComputeComboPriceRise(c.engine, bet, rule.numbers, r2, r3, r4, c.q).split(QLatin1Char(','));
    // A result with fewer than seven items is ignored: item 0 is the hit mark, items 1 to 3 the
    // rises charged for 二星, 三星 and 四星, and items 4 to 6 a second set for the same kinds.
    if (items.size() < 7) continue;
    if (byThreeStarRise ? items[2].trimmed() == QLatin1String("0") : items[0].trimmed() != QLatin1String("1")) continue;
    hit = true;
    // Each item keeps its own maximum, so the result can mix rules: rises of 3 and 0 from one rule
    // and 2 and 5 from another give 3 and 5. The maxima start at 0, so a negative rise has no
    // effect.
    for (size_t i = 0; i < 7; ++i)
      rise.maxima[i] = std::max(rise.maxima[i], NumericValue(items[static_cast<qsizetype>(i)]));
  }
  rise.on = byThreeStarRise ? rise.maxima[2] != 0 : hit;
  if (!rise.on) return rise;
  const double a2 = c.amount(box::TwoStar), a3 = c.amount(box::ThreeStar), a4 = c.amount(box::FourStar);
  // The note lists both sets of rises times the amounts, while charge uses only the first set.
  // With a 二星 amount of 10 and maxima 1 and 4 equal to 0.5 and 0.2, the first part is 5 and the
  // fourth is 2.
  const double parts[] = {rise.maxima[1] * a2, rise.maxima[2] * a3, rise.maxima[3] * a4,
                          rise.maxima[4] * a2, rise.maxima[5] * a3, rise.maxima[6] * a4};
  QStringList texts;
  for (double p : parts) texts << NumberText(p);
  rise.note = texts.join(QLatin1Char(','));
  return rise;
}

Result<double> kindTally(const WriterCall& c, int box, const QString& text) {
  engine::ComboTally (*tally)(const QString&, int) = nullptr;
  switch (box) {
    case box::TwoStar:
      tally = &engine::TallyTwoStarCombinations;
      break;
    case box::ThreeStar:
      tally = &engine::TallyThreeStarCombinations;
      break;
    case box::FourStar:
      tally = &engine::TallyFourStarCombinations;
      break;
    default:
      // Every box other than the three stars is counted as 特別號 items, without an error for an
      // unexpected box.
      return static_cast<double>(engine::TallySpecialNumberTokens(text));
  }
  const Result<std::int64_t> n = tally(text, c.q).combinations;
  if (!n) return n.error();
  return static_cast<double>(*n);
}

std::optional<QString> reductionMark(const WriterCall& c) {
  if (c.in.rateReduced) return QStringLiteral("降 倍");
  return std::nullopt;
}

}  // namespace frame

Result<CombinationRules> loadCombinationRules(db::Database& db, const QString& drawDate, GameKind game,
                                              std::optional<CombinationForm> form) {
  using masterdata::RuleKind;
  auto text = [](const QSqlRecord& r, int i) { return r.value(i).isNull() ? QString() : r.value(i).toString(); };
  CombinationRules rules;
  // An empty form also differs from FullCar, so a call without a form loads both sets of rules,
  // while a given form loads only the set its writer uses.
  if (form != CombinationForm::FullCar) {
    // The fields are read back by position below, so this column order and the reads have to
    // match.
    auto combo = masterdata::selectDayRules(db, RuleKind::ComboRise,
                                            {QStringLiteral("號碼"), QStringLiteral("有效"), QStringLiteral("漲價2"),
                                             QStringLiteral("漲價3"), QStringLiteral("漲價4")},
                                            drawDate, gameName(game));
    if (!combo) return combo.error();
    for (const QSqlRecord& r : *combo)
      rules.comboRises.push_back({text(r, 0), text(r, 1), text(r, 2), text(r, 3), text(r, 4)});
  }
  if (!form || *form == CombinationForm::FullCar) {
    auto car = engine::readRiseRules(db, masterdata::ruleTableName(RuleKind::CarRise), drawDate, gameName(game));
    if (!car) return car.error();
    rules.carRises = std::move(*car);
  }
  return rules;
}

CombinationForm combinationForm(const QString& postedText, int tab) {
  // The order settles mixed texts: "+" wins over "-", and both win over "/" and the 全車 tab. A text
  // with "+" is therefore a column bet on any tab.
  if (postedText.contains(QLatin1Char('+'))) return CombinationForm::Column;
  if (postedText.contains(QLatin1Char('-'))) return CombinationForm::ChainedColumn;
  if (postedText.contains(QLatin1Char('/')) || tab == FullCar) return CombinationForm::FullCar;
  return CombinationForm::Chained;
}

namespace {

// Rows are not in this table because their signatures differ: only chainedRow takes the database
// and the amount formats.
struct Writer {
  Status (*checks)(const frame::WriterCall&);
  QString (*question)(const frame::WriterCall&);
};

Writer writerOf(CombinationForm form) {
  switch (form) {
    case CombinationForm::Column:
      return {frame::columnChecks, frame::columnQuestion};
    case CombinationForm::ChainedColumn:
      return {frame::chainedColumnChecks, frame::chainedColumnQuestion};
    case CombinationForm::FullCar:
      return {frame::fullCarChecks, frame::fullCarQuestion};
    default:
      return {frame::chainedChecks, frame::chainedQuestion};
  }
}

const CombinationRules NoRules;

}  // namespace

Result<QString> combinationQuestion(engine::EngineState& engine, const SidePosting& side, const CombinationInput& in) {
  // The input is copied so that the missing rules can be filled in. WriterCall keeps a reference
  // to this copy, which has to outlive it.
  CombinationInput withRules = in;
  if (!withRules.rules) withRules.rules = &NoRules;
  const frame::WriterCall c{engine, side, withRules, gameMaxNumber(side.game)};
  const Writer w = writerOf(combinationForm(in.text, in.tab));
  if (auto s = w.checks(c); !s) return s.error();
  return w.question(c);
}

Result<BetRowValues> PostCombinationBet(engine::EngineState& engine, db::Database& db, const AmountFormats& formats,
                                        const SidePosting& side, const CombinationInput& in) {
  CombinationInput withRules = in;
  if (!withRules.rules) withRules.rules = &NoRules;
  const frame::WriterCall c{engine, side, withRules, gameMaxNumber(side.game)};
  const CombinationForm form = combinationForm(in.text, in.tab);
  // The checks run again here, since posting does not depend on the question having been asked.
  if (auto s = writerOf(form).checks(c); !s) return s.error();
  switch (form) {
    case CombinationForm::Column:
      return frame::columnRow(c);
    case CombinationForm::ChainedColumn:
      return frame::chainedColumnRow(c);
    case CombinationForm::FullCar:
      return frame::fullCarRow(c);
    default:
      return frame::chainedRow(c, db, formats);
  }
}

}  // namespace tovak::betting
