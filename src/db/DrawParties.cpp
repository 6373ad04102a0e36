/*
 * Builds the SQL text and the values to bind for one SELECT, and leaves running it to the caller.
 * The column list is put together first, then the grouped bets joined to the party records, then
 * the optional filter and the sort. Only the filter and the sort by code go through the
 * connection's dialect; the connection is used for nothing else here.
 */
#include "db/DrawParties.h"

#include "db/Dialect.h"

namespace tovak::db {

DrawPartiesQuery drawPartiesQuery(const Database& db, const QString& game, const QString& period, GroupsColumn groups,
                                  PartyOrder order, const std::optional<QString>& groupFilter) {
  // These names fix both what is selected and its position, so a change here shifts the columns
  // after it for a reader that goes by index.
  static const QStringList Record{"台539_港號賠率表",
                                  "台539_台號賠率表",
                                  "台539_台三賠率表",
                                  "台649_港號賠率表",
                                  "台649_台號賠率表",
                                  "台649_台三賠率表",
                                  "港649_港號賠率表",
                                  "港649_台號賠率表",
                                  "港649_台三賠率表",
                                  "類型",
                                  "歸屬代理",
                                  "降倍",
                                  "車漲",
                                  "二星",
                                  "三星",
                                  "四星",
                                  "全車",
                                  "特號",
                                  "台號",
                                  "特尾",
                                  "天二",
                                  "天三"};
  const QString groupsColumn = QStringLiteral("群組");
  QStringList columns{QStringLiteral("編號"), QStringLiteral("姓名")};
  if (groups == GroupsColumn::AfterPage) columns << groupsColumn;
  columns << Record;
  if (groups == GroupsColumn::Last) columns << groupsColumn;

  QStringList select;
  for (const QString& c : columns) select << QStringLiteral("c.") + Dialect::quote(c);
  // Position 2 follows 編號 and 姓名 in both layouts. With AfterPage, 群組 is then column 3 and the
  // record's fields start at 4; with Last, they start at 3 and 群組 is column 25.
  select.insert(2, QStringLiteral("b.\"頁碼\""));
  // The draw's bets are brought down to a party each (its highest page) before the join: read
  // from the index of game, draw, party and page alone, rather than every bet row joined to
  // its party and the whole set grouped again.
  DrawPartiesQuery q;
  // The inner join drops a code that has bets but no 客戶資料 record.
  q.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
          QStringLiteral(
              " FROM (SELECT \"客戶編號\", MAX(\"頁碼\") AS \"頁碼\" FROM \"下注資料\" "
              "WHERE \"種類\" = ? AND \"期別\" = ? GROUP BY \"客戶編號\") b "
              "INNER JOIN \"客戶資料\" c ON b.\"客戶編號\" = c.\"編號\"");
  // Same order as the question marks: 種類, 期別, then the filter's value if there is one.
  q.values = {game, period};
  // An empty string still counts as a filter; only nullopt leaves the condition out.
  if (groupFilter) {
    q.sql += QStringLiteral(" WHERE ") + db.dialect().containsValue(QStringLiteral("c.\"群組\""));
    q.values << *groupFilter;
  }
  q.sql += QStringLiteral(" ORDER BY ") + (order == PartyOrder::ByRecord
                                               ? QStringLiteral("c.\"序號\"")
                                               : db.dialect().byCodePoint(QStringLiteral("c.\"編號\"")));
  return q;
}

}  // namespace tovak::db
