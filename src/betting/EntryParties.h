#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"
#include "masterdata/TakePercents.h"

namespace tovak::betting {

inline const QString CustomerType = QStringLiteral("客戶");
inline const QString UpperType = QStringLiteral("上組");
inline const QString AgentType = QStringLiteral("代理");

// A 客戶資料 row the login may use, with its take percentages as the "吃單%" boxes edit them.
struct Party {
  masterdata::TakePercentRow take;  // 序號, 編號, 姓名 and the ten percentages
  QString type;                     // 類型
  QString group;                    // 群組
};

// May the login see this party? A group login sees the parties whose group list holds its
// group, and every upper and agent; a customer login only its own row.
bool loginMaySee(const LoginState& login, const QString& code, const QString& name, const QString& type,
                 const QString& group);

// The parties of the login, ordered by 編號.
Result<std::vector<Party>> LoadEntryParties(db::Database& db, const LoginState& login);

// The highest 頁碼 per 客戶編號 among the game's bets of the period.
Result<QHash<QString, int>> LoadHighestPages(db::Database& db, GameKind game, const QString& period);

// One row of a party list: code, name and highest page (empty when the party has no bet).
struct PartyListRow {
  QString code, name, page;
};
struct PartyLists {
  std::vector<PartyListRow> customers;  // 客戶 and 代理
  std::vector<PartyListRow> uppers;     // 上組
};
PartyLists BuildPartyLists(const std::vector<Party>& parties, const QHash<QString, int>& pages);

// The matching rule of the lookups: the first cell equal to the whole text (exact, no
// trimming); -1 when none.
int findMatchingRow(const QStringList& cells, const QString& text);

// The "頁" sort: pages that read as numbers first, greatest first, then other texts
// descending, empty cells last; equal keys keep their order.
void sortByPage(std::vector<PartyListRow>& rows);
// The "代號" sort: by code as text, by code point.
void sortByCode(std::vector<PartyListRow>& rows);

// Which side a name search serves.
enum class PageSide { Customer = 1, Upper = 2 };

// The name search of a name box. exactName: some stored party of any type bears the name,
// and the search list is left as it is; otherwise names holds the parties of the side's type
// whose name contains the text ("%" and "_" are characters like any other), as far as the login
// may see them.
struct NameSearch {
  bool exactName = false;
  QStringList names;
};
Result<NameSearch> SearchPartyNames(db::Database& db, const QString& text, PageSide side, const LoginState& login);

}  // namespace tovak::betting
