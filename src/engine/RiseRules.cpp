/*
 * Reads a customer's price and a draw date's rise rules, then works out what each bet number costs
 * under them. A rule takes effect only when it covers the page and the customer and names the
 * number. costOfNumber keeps the dearest offer with its note, and costOfNumbers adds those results
 * up. The notes it builds hold the marks that isNumberRiseNote later looks for.
 */
#include "engine/RiseRules.h"

#include <utility>

#include "core/Numbers.h"
#include "core/RuleCustomerList.h"
#include "db/Dialect.h"
#include "db/Prepared.h"

namespace tovak::engine {

Result<RuleCustomer> readRuleCustomer(db::Database& db, const QString& name, const QString& priceColumn) {
  // The column name comes from the fixed game table, never from data.
  const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 = ? ORDER BY %5")
                          .arg(db::Dialect::quote(QStringLiteral("編號")), db::Dialect::quote(QStringLiteral("姓名")),
                               db::Dialect::quote(priceColumn), db::Dialect::quote(QStringLiteral("客戶資料")),
                               db::Dialect::quote(QStringLiteral("序號")));
  auto rows = db::runPrepared(db, sql, {name}, 1);
  if (!rows) return rows.error();
  RuleCustomer c;
  // An unknown name is no error: found stays false and the price 0, so no rule covers the customer
  // and the base cost is 0.
  if (!rows->empty()) {
    const QSqlRecord& q = rows->front();
    c.found = true;
    c.code = q.value(0).toString();
    c.name = q.value(1).toString();
    c.price = q.value(2).toDouble();
  }
  return c;
}

Result<std::vector<RiseRule>> readRiseRules(db::Database& db, const QString& table, const QString& drawDate,
                                            const QString& game) {
  auto quote = [](const char* s) { return db::Dialect::quote(QString::fromUtf8(s)); };
  // The selected columns follow the field order of RiseRule, which is filled by position; 有效
  // becomes the customer list. One arg call takes nine strings at most, so the tenth placeholder
  // needs its own. The sort order also decides which rule's note wins a tie.
  const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %8 = ? AND %9 = ? ORDER BY %10")
                          .arg(quote("開始頁"), quote("結束頁"), quote("號碼"), quote("有效"), quote("漲價"),
                               quote("固定價"), db::Dialect::quote(table), quote("生效日期"), quote("種類"))
                          .arg(quote("序號"));
  auto rows = db::runPrepared(db, sql, {drawDate, game});
  if (!rows) return rows.error();
  std::vector<RiseRule> rules;
  for (const QSqlRecord& q : *rows)
    rules.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString()});
  return rules;
}

bool ruleCoversPage(const RiseRule& rule, int page) {
  // One missing bound is enough to make the rule cover every page. Bounds are inclusive and may be
  // stored in reverse: 9 to 3 covers pages 3 to 9.
  if (rule.firstPage.isEmpty() || rule.lastPage.isEmpty()) return true;
  double first = Round(NumericValue(rule.firstPage), 0);
  double last = Round(NumericValue(rule.lastPage), 0);
  if (last < first) std::swap(first, last);
  return first <= page && page <= last;
}

bool ruleCoversCustomer(const RiseRule& rule, const RuleCustomer& customer) {
  return customer.found && RuleCustomerList::parse(rule.customers).hasEntry(customer.code, customer.name);
}

NumberCost costOfNumber(const QString& number, const std::vector<RiseRule>& rules, const RuleCustomer& customer,
                        int page, const CostTerms& terms) {
  const double base = Round(terms.units * terms.rate, 3);
  NumberCost c{base, {}};
  auto offer = [&](double candidate, const QString* note) {
    // The strict comparison keeps the earlier note when two rules give the same cost. A cost of 0
    // gives way to whatever is offered, even an equal or lower amount.
    if (c.cost < candidate || c.cost == 0) {
      c.cost = candidate;
      if (note) c.note = *note;
    }
  };
  const double value = NumericValue(number);
  for (const RiseRule& rule : rules) {
    if (!ruleCoversPage(rule, page)) continue;
    const bool covered = ruleCoversCustomer(rule, customer);
    // A filled rise shuts out the fixed price of the same rule, and a rise of blanks alone counts
    // as filled.
    const bool byRise = covered && !rule.rise.isEmpty();
    const bool byFixed = covered && !byRise && terms.fixedPrice && !rule.fixedPrice.isEmpty();
    if (!byRise && !byFixed) {
      offer(base, nullptr);
      continue;
    }
    const QString riseText = terms.trimRise ? rule.rise.trimmed() : rule.rise;
    const QStringList items = rule.numbers.isEmpty() ? QStringList() : rule.numbers.split(QLatin1Char(','));
    for (const QString& item : items) {
      // Compared by value, so a leading zero makes no difference.
      if (NumericValue(item) != value) continue;
      if (byRise) {
        const QString note = item + QStringLiteral("漲 ") + riseText + QLatin1Char(',');
        // The rise is added to the rate: 48 units at 0.7 with a rise of 0.2 cost 48 * 0.9 = 43.2
        // against a base of 33.6.
        offer(Round(terms.units * (terms.rate + NumericValue(rule.rise)), 3), &note);
      } else {
        const QString note = item + QStringLiteral("固 ") + rule.fixedPrice + QLatin1Char(',');
        // The fixed price replaces the rate, yet it cannot lower the cost: 48 units at 0.5 make
        // 24, so a base of 33.6 stands and no note is set.
        offer(Round(terms.units * NumericValue(rule.fixedPrice), 3), &note);
      }
    }
  }
  return c;
}

NumberCost costOfNumbers(const std::vector<QStringView>& numbers, const std::vector<RiseRule>& rules,
                         const RuleCustomer& customer, int page, const CostTerms& terms) {
  NumberCost total;
  for (QStringView number : numbers) {
    const NumberCost c = costOfNumber(number.toString(), rules, customer, page, terms);
    // Each cost is already rounded to three places, so the total is a sum of rounded amounts.
    total.cost += c.cost;
    total.note += c.note;
  }
  if (total.note.endsWith(QLatin1Char(','))) total.note.chop(1);
  return total;
}

bool isNumberRiseNote(const QString& note) {
  // The blank after the mark is part of the test, so these strings must match the ones
  // costOfNumber writes.
  return note.contains(QStringLiteral("漲 ")) || note.contains(QStringLiteral("固 "));
}

}  // namespace tovak::engine
