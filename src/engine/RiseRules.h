#pragma once
#include <QString>

#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::engine {

// The bet's customer as the cost rules see it.
struct RuleCustomer {
  bool found = false;
  QString code;
  QString name;
  double price = 0;  // the game's unit-price column
};

// One row of 車漲 or 特別號漲; columns that hold no value read as empty text.
struct RiseRule {
  QString firstPage, lastPage, numbers, customers, rise, fixedPrice;
};

// Both read for every bet priced, so their statements stay prepared on the connection; table is
// 車漲 or 特別號漲.
Result<RuleCustomer> readRuleCustomer(db::Database& db, const QString& name, const QString& priceColumn);
Result<std::vector<RiseRule>> readRiseRules(db::Database& db, const QString& table, const QString& drawDate,
                                            const QString& game);

bool ruleCoversPage(const RiseRule& rule, int page);
bool ruleCoversCustomer(const RiseRule& rule, const RuleCustomer& customer);

// Cost of one bet number: its base, raised by every covering rule that names it; the
// dearest wins and the first rule giving it names the note ("05漲 0.2,").
struct NumberCost {
  double cost = 0;
  QString note;
};
struct CostTerms {
  double units = 0;         // amount times pairs per number (the amount alone for 特別號)
  double rate = 0;          // the customer's price
  bool fixedPrice = false;  // 固定價 applies when 漲價 is empty
  bool trimRise = false;    // 漲價 loses its outer blanks in the note
};
NumberCost costOfNumber(const QString& number, const std::vector<RiseRule>& rules, const RuleCustomer& customer,
                        int page, const CostTerms& terms);
// The bet's numbers together: costs added up, notes joined without the last ",".
NumberCost costOfNumbers(const std::vector<QStringView>& numbers, const std::vector<RiseRule>& rules,
                         const RuleCustomer& customer, int page, const CostTerms& terms);
// Whether a stored rise note is of the per-number form above ("05漲 10,07固 50") rather than
// six plain numbers of a combination rise.
bool isNumberRiseNote(const QString& note);

}  // namespace tovak::engine
