/*
 * Supplies the party lists and name searches of bet entry. The parties the login may see and the
 * highest page per code are loaded separately, then BuildPartyLists joins them by code and splits
 * them into customers and uppers, which the two sorts can reorder. loginMaySee is the one
 * visibility rule, applied to each party row read here; the page totals are not filtered, but only
 * pages of parties handed to BuildPartyLists reach a list.
 */
#include "betting/EntryParties.h"

#include <algorithm>

#include "core/CodePointOrder.h"
#include "core/CustomerGroupList.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "masterdata/CustomerColumns.h"

namespace tovak::betting {
namespace {

// readParty reads by position: these five columns are 0 to 4 and the take percentages start at 5,
// so a column added here shifts them all.
const QString PartyColumns = QStringLiteral("\"序號\", \"編號\", \"姓名\", \"類型\", \"群組\", ");

Party readParty(const QSqlQuery& q) {
  Party p;
  p.take.serial = q.value(0);
  p.take.code = q.value(1).toString();
  p.take.name = q.value(2).toString();
  p.type = q.value(3).toString();
  p.group = q.value(4).toString();
  // An empty cell becomes "0"; fifteen digits keep a stored 0.1 from showing binary noise.
  for (int i = 0; i < masterdata::TakePercentCount; ++i)
    p.take.percents[static_cast<size_t>(i)] = QString::number(q.value(5 + i).toDouble(), 'g', 15);
  return p;
}

}  // namespace

bool loginMaySee(const LoginState& login, const QString& code, const QString& name, const QString& type,
                 const QString& group) {
  // The group test comes first and decides alone: a login with a group never reaches the customer
  // test below. A login that is neither sees every party.
  if (!login.UserGroup.isEmpty())
    return type == UpperType || type == AgentType || CustomerGroupList::parse(group).contains(login.UserGroup);
  if (login.isCustomer()) return code == login.LoginCustomerCode && name == login.LoginCustomerName;
  return true;
}

Result<std::vector<Party>> LoadEntryParties(db::Database& db, const LoginState& login) {
  QString sql = QStringLiteral("SELECT ") + PartyColumns + masterdata::quotedList(masterdata::takePercentColumns()) +
                QStringLiteral(" FROM \"客戶資料\"");
  QVariantList values;
  // A customer login reads its own row only; the group test needs the parsed list.
  if (login.UserGroup.isEmpty() && login.isCustomer()) {
    // This only narrows the read. The rows still pass loginMaySee below, whose exact comparison
    // has the last word if the database compares text more loosely.
    sql += QStringLiteral(" WHERE \"編號\" = ? AND \"姓名\" = ?");
    values << login.LoginCustomerCode << login.LoginCustomerName;
  }
  // 序號 settles the order of rows sharing a code, so the list comes out the same on each load.
  sql += QStringLiteral(" ORDER BY ") + db.dialect().byCodePoint(QStringLiteral("\"編號\"")) +
         QStringLiteral(", \"序號\"");
  auto q = db::exec(db, sql, values);
  if (!q) return q.error();
  std::vector<Party> out;
  while (q->next()) {
    Party p = readParty(*q);
    if (loginMaySee(login, p.take.code, p.take.name, p.type, p.group)) out.push_back(std::move(p));
  }
  return out;
}

Result<QHash<QString, int>> LoadHighestPages(db::Database& db, GameKind game, const QString& period) {
  if (auto s = db::checkTypedFilter(QStringLiteral("下注資料"), {QStringLiteral("期別"), period}); !s) return s.error();
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"客戶編號\", MAX(\"頁碼\") FROM \"下注資料\" "
                                   "WHERE \"種類\" = ? AND \"期別\" = ? GROUP BY \"客戶編號\""),
                    {gameName(game), period});
  if (!q) return q.error();
  // Grouping gives one row per customer code, so no insert replaces another. Customers without
  // bets in the period have no entry at all.
  QHash<QString, int> out;
  while (q->next()) out.insert(q->value(0).toString(), q->value(1).toInt());
  return out;
}

PartyLists BuildPartyLists(const std::vector<Party>& parties, const QHash<QString, int>& pages) {
  PartyLists out;
  for (const auto& p : parties) {
    std::vector<PartyListRow>* list = nullptr;
    if (p.type == CustomerType || p.type == AgentType)
      list = &out.customers;
    else if (p.type == UpperType)
      list = &out.uppers;
    // A party of any other type appears in neither list.
    if (!list) continue;
    const auto page = pages.constFind(p.take.code);
    // A party without bets gets an empty text rather than "0", which lets sortByPage put it last.
    list->push_back({p.take.code, p.take.name, page == pages.cend() ? QString() : QString::number(*page)});
  }
  return out;
}

int findMatchingRow(const QStringList& cells, const QString& text) {
  for (int i = 0; i < cells.size(); ++i)
    if (cells[i] == text) return i;
  return -1;
}

// Pages "2", "", "x", "10" come out as "10", "2", "x", "". Numbers compare by value, since as
// texts "2" would come before "10" in descending order.
void sortByPage(std::vector<PartyListRow>& rows) {
  // Rank: 0 numbers, 1 other texts, 2 empty.
  auto rank = [](const QString& s, double& n) {
    if (s.isEmpty()) return 2;
    bool ok = false;
    n = s.toDouble(&ok);
    return ok ? 0 : 1;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const PartyListRow& a, const PartyListRow& b) {
    double na = 0, nb = 0;
    const int ra = rank(a.page, na), rb = rank(b.page, nb);
    if (ra != rb) return ra < rb;
    if (ra == 0) return na > nb;
    // Two empty pages compare as equal here, so the stable sort leaves them in their earlier
    // order.
    return ra == 1 && a.page > b.page;
  });
}

void sortByCode(std::vector<PartyListRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const PartyListRow& a, const PartyListRow& b) { return codePointLess(a.code, b.code); });
}

// Works in two reads: first an exact match among parties of every type, then, only if none is
// visible, the names of the side's type that contain the text. An exact match returns early with
// names still empty, so callers must test exactName before using the list.
Result<NameSearch> SearchPartyNames(db::Database& db, const QString& text, PageSide side, const LoginState& login) {
  if (auto s = db::checkTypedFilter(QStringLiteral("客戶資料"), {QStringLiteral("姓名"), text}); !s) return s.error();
  NameSearch out;
  // Only a party the login may see counts: a customer login learns nothing of another's name.
  auto exact = db::exec(db,
                        QStringLiteral("SELECT \"編號\", \"姓名\", \"類型\", \"群組\" FROM \"客戶資料\" "
                                       "WHERE \"姓名\" = ?"),
                        {text});
  if (!exact) return exact.error();
  while (exact->next())
    if (loginMaySee(login, exact->value(0).toString(), exact->value(1).toString(), exact->value(2).toString(),
                    exact->value(3).toString()))
      out.exactName = true;
  if (out.exactName) return out;
  // The values follow the order of the marks, type first and then the text. No order is asked for,
  // and parties sharing a name each add an entry.
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"編號\", \"姓名\", \"類型\", \"群組\" FROM \"客戶資料\" "
                                   "WHERE \"類型\" = ? AND ") +
                        db.dialect().containsValue(QStringLiteral("\"姓名\"")),
                    {side == PageSide::Customer ? CustomerType : UpperType, text});
  if (!q) return q.error();
  while (q->next())
    if (loginMaySee(login, q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                    q->value(3).toString()))
      out.names << q->value(1).toString();
  return out;
}

}  // namespace tovak::betting
