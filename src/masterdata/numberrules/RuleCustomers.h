#pragma once
#include <QString>

#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::masterdata {

// A row of 客戶資料 as the rule screens read it, in 編號 order.
struct RuleParty {
  QString code, name, groups;
};
Result<std::vector<RuleParty>> readRuleParties(db::Database& db);
// 無效 of a new rule: every party, as list entries.
QString everyPartyList(const std::vector<RuleParty>& parties);

// A row of the 未選 or 已選 list.
struct ListedCustomer {
  QString code, name;
  bool hidden = false;
};

inline const QString kEveryGroup = QStringLiteral("全部");

// The rows of one list: the entries of the stored text; with a group chosen, an entry whose
// party is gone is left out and one outside the group is hidden.
std::vector<ListedCustomer> listedCustomers(const QString& stored, const QString& group,
                                            const std::vector<RuleParty>& parties);
// Parties that stand in neither stored list, as 未選 rows under the group filter.
std::vector<ListedCustomer> unlistedParties(const QString& excluded, const QString& included, const QString& group,
                                            const std::vector<RuleParty>& parties);
// The stored text of a list, hidden rows included.
QString customerListText(const std::vector<ListedCustomer>& rows);

// Codes in list order: two numbers by value, two texts as text, numbers before texts.
bool codeBefore(const QString& a, const QString& b);
// Moves the rows marked in selected (or every shown row) to the end of to, then sorts to by code.
void moveSelectedCustomers(std::vector<ListedCustomer>& from, std::vector<ListedCustomer>& to,
                           const std::vector<bool>& selected);
void moveShownCustomers(std::vector<ListedCustomer>& from, std::vector<ListedCustomer>& to);

}  // namespace tovak::masterdata
