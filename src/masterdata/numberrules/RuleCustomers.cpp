/*
 * Turns the customer lists a rule stores as text into rows for the two lists of a rule screen, and
 * turns edited rows back into text. Parties are read from the database in one query; the later
 * steps work on that vector and on the stored text alone. A group filter marks rows outside the
 * group as hidden instead of dropping them, so they still reach the text that customerListText
 * builds. Moves keep the receiving list sorted by codeBefore.
 */
#include "masterdata/numberrules/RuleCustomers.h"

#include <QSet>

#include <algorithm>

#include "core/CustomerGroupList.h"
#include "core/RuleCustomerList.h"
#include "db/Dialect.h"
#include "db/Query.h"

namespace tovak::masterdata {

Result<std::vector<RuleParty>> readRuleParties(db::Database& db) {
  // Code-point order with 序號 breaking ties: both profiles list the parties alike.
  auto q = db::exec(db, QStringLiteral("SELECT \"編號\", \"姓名\", \"群組\" FROM \"客戶資料\" ORDER BY %1, \"序號\"")
                            .arg(db.dialect().byCodePoint(QStringLiteral("\"編號\""))));
  if (!q) return q.error();
  std::vector<RuleParty> out;
  while (q->next()) out.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString()});
  return out;
}

QString everyPartyList(const std::vector<RuleParty>& parties) {
  RuleCustomerList list;
  for (const RuleParty& p : parties) list.append(p.code, p.name);
  return list.text();
}

namespace {
const RuleParty* partyOf(const QString& code, const std::vector<RuleParty>& parties) {
  for (const RuleParty& p : parties)
    if (p.code == code) return &p;
  return nullptr;
}

// Whether a row for this party is listed at all, and hidden, under the group filter.
bool place(const QString& code, const QString& group, const std::vector<RuleParty>& parties, bool* hidden) {
  *hidden = false;
  // Without a group filter no party is looked up, so a stored entry whose party no longer exists
  // still gets a row.
  if (group == kEveryGroup) return true;
  const RuleParty* p = partyOf(code, parties);
  if (!p) return false;
  *hidden = !CustomerGroupList::parse(p->groups).contains(group);
  return true;
}
}  // namespace

std::vector<ListedCustomer> listedCustomers(const QString& stored, const QString& group,
                                            const std::vector<RuleParty>& parties) {
  std::vector<ListedCustomer> out;
  const RuleCustomerList list = RuleCustomerList::parseListed(stored);
  for (const auto& e : list.entries()) {
    bool hidden = false;
    if (place(e.code, group, parties, &hidden)) out.push_back({e.code, e.name, hidden});
  }
  return out;
}

std::vector<ListedCustomer> unlistedParties(const QString& excluded, const QString& included, const QString& group,
                                            const std::vector<RuleParty>& parties) {
  // Codes from both stored texts go into one set, so a party found in either is passed over. The
  // match is exact, unlike the trimmed comparison codeBefore makes.
  QSet<QString> listed;
  for (const QString* text : {&excluded, &included}) {
    const RuleCustomerList list = RuleCustomerList::parseListed(*text);
    for (const auto& e : list.entries()) listed.insert(e.code);
  }
  std::vector<ListedCustomer> out;
  for (const RuleParty& p : parties) {
    if (listed.contains(p.code)) continue;
    bool hidden = false;
    if (place(p.code, group, parties, &hidden)) out.push_back({p.code, p.name, hidden});
  }
  return out;
}

QString customerListText(const std::vector<ListedCustomer>& rows) {
  QString out;
  for (const ListedCustomer& r : rows) out += RuleCustomerList::entryText(r.code, r.name);
  return out;
}

// Compares by value where it can: "9" comes before "10", "10" before "A1", and "A1" before "B2".
// An empty code does not read as a number and so sorts among the texts.
bool codeBefore(const QString& a, const QString& b) {
  bool na = false, nb = false;
  const double va = a.trimmed().toDouble(&na), vb = b.trimmed().toDouble(&nb);
  if (na && nb) return va < vb;
  if (na != nb) return na;
  return a < b;
}

namespace {
// Codes such as "7" and "07" have equal values; the stable sort keeps them in the order they
// already had.
void finish(std::vector<ListedCustomer>& to) {
  std::stable_sort(to.begin(), to.end(),
                   [](const ListedCustomer& x, const ListedCustomer& y) { return codeBefore(x.code, y.code); });
}
template <class Moves>
void moveRows(std::vector<ListedCustomer>& from, std::vector<ListedCustomer>& to, Moves moves) {
  // Rows that stay are gathered apart and replace from after the loop, so moves(i) can test
  // from[i] at its original index throughout.
  std::vector<ListedCustomer> kept;
  for (size_t i = 0; i < from.size(); ++i) {
    if (moves(i)) {
      // A moved row arrives shown, even if it was marked hidden in the list it left.
      to.push_back({from[i].code, from[i].name, false});
    } else {
      kept.push_back(from[i]);
    }
  }
  from = std::move(kept);
  finish(to);
}
}  // namespace

void moveSelectedCustomers(std::vector<ListedCustomer>& from, std::vector<ListedCustomer>& to,
                           const std::vector<bool>& selected) {
  // A selected vector shorter than from is allowed: rows past its end stay where they are.
  moveRows(from, to, [&](size_t i) { return i < selected.size() && selected[i]; });
}

void moveShownCustomers(std::vector<ListedCustomer>& from, std::vector<ListedCustomer>& to) {
  moveRows(from, to, [&](size_t i) { return !from[i].hidden; });
}

}  // namespace tovak::masterdata
