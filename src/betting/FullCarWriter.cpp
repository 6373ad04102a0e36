// 全車: each number with every other number of the game, priced with the day's 車漲 rules.
#include "betting/BetTextGrammar.h"
#include "betting/CombinationFrame.h"
#include "core/RuleCustomerList.h"
#include "engine/Tallies.h"

namespace tovak::betting::frame {
namespace {

// The 全車 box of the tab: its own box on the 全車 tab, the 全車 row of tab 0 otherwise.
int fullCarBox(const WriterCall& c) { return c.in.tab == FullCar ? box::FullCarTab : box::FullCar; }

QString fullCarText(const WriterCall& c) { return c.betText() + QStringLiteral(",車"); }

// One item's price: the plain price of one number, raised by the dearest rule that applies
// to this side and names the item; the first rule to reach it names the note entry.
struct ItemPrice {
  double price;
  QString entry;
};
ItemPrice priceOfItem(const WriterCall& c, const QString& item, double units, double plain) {
  ItemPrice p{plain, {}};
  auto offer = [&p](double candidate, const QString* entry) {
    if (p.price < candidate || p.price == 0) {
      p.price = candidate;
      if (entry) p.entry = *entry;
    }
  };
  const double value = NumericValue(item);
  for (const engine::RiseRule& rule : c.in.rules->carRises) {
    if (!engine::ruleCoversPage(rule, c.side.page)) continue;
    const bool applies = RuleCustomerList::covers(rule.customers, c.side.code);
    const bool byRise = applies && !rule.rise.isEmpty();
    const bool byFixed = applies && !byRise && !rule.fixedPrice.isEmpty();
    if (!byRise && !byFixed) {
      offer(plain, nullptr);
      continue;
    }
    if (rule.numbers.isEmpty()) continue;
    for (const QString& number : rule.numbers.split(QLatin1Char(','))) {
      if (NumericValue(number) != value) continue;
      const QString entry = byRise ? number + QStringLiteral("漲 ") + rule.rise.trimmed() + QLatin1Char(',')
                                   : number + QStringLiteral("固 ") + rule.fixedPrice + QLatin1Char(',');
      const double unitPrice = byRise ? c.price(box::FullCar) + NumericValue(rule.rise) : NumericValue(rule.fixedPrice);
      offer(Round(units * unitPrice, 3), &entry);
    }
  }
  return p;
}

}  // namespace

Status fullCarChecks(const WriterCall& c) {
  if (auto s = checkTokenCount(c); !s) return s;
  if (engine::TallyBetNumbers(c.betText(), c.q) == 0) return refusal("沒選取號碼,無法輸入!", "錯誤");
  if (!(c.amount(fullCarBox(c)) > 0)) return refusal("下注金額為0,無法輸入!", "錯誤");
  return {};
}

QString fullCarQuestion(const WriterCall& c) {
  return QStringLiteral("--全車輸入--\r\n") + fullCarText(c) + QStringLiteral("\r\n全車=") +
         c.in.amounts[static_cast<size_t>(fullCarBox(c))] + QStringLiteral("\r\n");
}

BetRowValues fullCarRow(const WriterCall& c) {
  const QString text = c.betText();
  const double amount = c.amount(fullCarBox(c));
  const int partners = c.q - 1;
  const double price = c.price(box::FullCar);
  BetRowFields r;
  r.totals[box::FullCar] = Round(amount * partners, 4) * engine::TallyBetNumbers(text, c.q);

  QString note;
  if (c.in.rules->carRises.empty() || text.startsWith(QStringLiteral("單")) || text.startsWith(QStringLiteral("雙"))) {
    r.stake = Round(price * r.totals[box::FullCar], 3);
  } else {
    const double units = amount * partners;
    const double plain = Round(units * price, 3);
    // A word item names no rule number and costs one plain price.
    for (const QString& item : text.split(QLatin1Char(','))) {
      const ItemPrice p = priceOfItem(c, item, units, plain);
      r.stake = Round(r.stake + Round(p.price, 4), 4);
      note += p.entry;
    }
    if (note.endsWith(QLatin1Char(','))) note.chop(1);
  }
  r.kind = QStringLiteral("全車");
  r.units[box::FullCar] = amount;
  r.text = fullCarText(c);
  r.carNote = note;
  return betRow(c.side, r);
}

}  // namespace tovak::betting::frame
