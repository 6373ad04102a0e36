#pragma once
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

#include "core/Ask.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "masterdata/CustomerColumns.h"

namespace tovak::masterdata {

inline const QString MessageCaption = QStringLiteral("訊息");
inline const QString NameMissing = QStringLiteral("尚未輸入姓名");
inline const QString NameTaken = QStringLiteral("名稱重複");
inline const QString AllGroups = QStringLiteral("全部");
inline const QString DeleteCaption = QStringLiteral("刪除");
inline const QString DeleteQuestion =
    QStringLiteral("確定刪除一筆資料(請先以「清除資料」清除此客戶的下注資料及收付款資料,再刪除)");
// 密碼 is never shown: a stored value shows as this mask, whatever its length.
inline const QString PasswordMask = QStringLiteral("******");

// One party as the customer screen edits it, with the chosen game's columns.
struct CustomerRecord {
  QVariant serial;  // 序號; null until stored
  QString code = QStringLiteral("0");
  QString name;
  QString type = QStringLiteral("客戶");
  QString agent;                           // 歸屬代理
  QString groups;                          // 群組, a CustomerGroupList text
  bool rateReduction = true;               // 降倍
  bool fullCarRise = true;                 // 車漲
  std::array<QString, 4> rateChoices;      // the game's 港號, 台號, 台三, 反轉 choices
  std::array<QString, PriceCount> prices;  // the game's prices in list order
  std::array<double, TakePercentCount> takePercents{100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
  QString account;                       // 帳號, server profile only
  bool hasPassword = false;              // 密碼 holds a value
  std::optional<QString> typedPassword;  // nullopt: the stored password stays
};

// A listed party as the screen read it and as it stands after the operator's edits.
struct CustomerChange {
  CustomerRecord read;
  CustomerRecord now;
};

// A new party as 新增 makes it: the game's four choices 1, the rest defaults.
CustomerRecord newCustomerRecord();

// The customer list of the game, ordered by 編號. groupFilter: rows whose 群組 holds the
// text literally anywhere; AllGroups or empty lists every row.
Result<std::vector<CustomerRecord>> loadCustomers(db::Database& db, GameKind game,
                                                  const QString& groupFilter = QString());

// The 23 fields the list shows after its fixed column, as text: 帳號 and the masked 密碼
// in the server profile, the take percentages 二星 and 三星 in the embedded one.
QStringList customerListHeaders(db::Profile profile);
// The same headings as the list's workbook gives them, each once: the rate-table choices
// named by their tables and the embedded profile's take percentages as such.
QStringList customerExportHeaders(db::Profile profile);
QStringList customerListCells(const CustomerRecord& r, db::Profile profile);

// 確定 of a new party: checks, inserts and registers it in the rule lists, all or nothing.
// Returns the new 序號.
Result<QVariant> insertCustomer(db::Database& db, GameKind game, const CustomerRecord& r);
// 更新: stores the edits of the current party and of every other edited one and, when a
// stored party's group list is not empty and the party is current or its list was edited,
// copies the list as stored into its rows of 下注資料, 收付記錄 and 收付累計 by its code, all or
// nothing. A list that is stored drops the groups no longer in 群組. Only the fields a party's
// edits changed are written; a party another station changed in one of those fields since it
// was read is skipped. A changed 編號 takes the party's rows and rule entries along. Gives the
// skipped parties as "編號 姓名".
Result<QStringList> StoreCustomerGroups(db::Database& db, GameKind game, const CustomerChange& current,
                                        const std::vector<CustomerChange>& otherEdits = {});
// A party as a skipped store names it: "編號 姓名".
QString partyName(const QString& code, const QString& name);
// Whether a name is in use by another party (self: the 序號 of the one asking, or null) or by
// rows of a deleted party, which a party given the name would take over.
Result<bool> nameInUse(db::Database& db, const QString& name, const QVariant& self);
// 刪除: asks, then deletes the row only. false: answered no.
Result<bool> deleteCustomer(db::Database& db, const QVariant& serial, const Ask& ask);

// Names of the 代理 rows (the agent list).
Result<QStringList> loadAgentNames(db::Database& db);

// One 收倍率表 row of the game: its 編號 and its ten prices in list order.
struct CollectionPriceRow {
  QString number;
  std::array<QString, PriceCount> prices;
};
Result<std::vector<CollectionPriceRow>> loadCollectionPriceRows(db::Database& db, GameKind game);

// "" reads 0; anything else must be a number.
std::optional<double> readNumber(const QString& text);

}  // namespace tovak::masterdata

namespace tovak::masterdata {
// The codes each rate-table choice combo offers for the game: 賠倍率表 and 樂翻天賠率表 of
// the game, every 台號賠率表 code and each 台三賠率表 code once, all in 編號 order.
Result<std::array<QStringList, 4>> loadRateChoiceCodes(db::Database& db, GameKind game);
}  // namespace tovak::masterdata

namespace tovak::masterdata {
// The game's payout rates (編號, 二星, 三星, 四星, 全車, 特號, 天二, 天三) and reversal rates
// (編號, 5選不中 … 12選不中), each in 編號 order, for the screen's rate grids.
Result<QSqlQuery> payoutRateRows(db::Database& db, GameKind game);
Result<QSqlQuery> reversalRateRows(db::Database& db, GameKind game);
}  // namespace tovak::masterdata
