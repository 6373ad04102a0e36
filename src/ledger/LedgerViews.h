#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::ledger {

// The recent window: today minus 30 days to today, as RocDate texts.
struct RecentWindow {
  QString start;
  QString end;
  static RecentWindow forDay(const QDate& today);
  QString label() const { return start + QLatin1Char('~') + end; }
};

// The rows of one list of the ledger screen, read whole as the grid shows them: the field
// names and each row's values as text.
struct ListRows {
  QStringList fields;
  std::vector<QStringList> rows;
};

// The draws of the game with bets (下單量 not 0), newest 期別 first; its columns.
Result<ListRows> drawList(db::Database& db, GameKind game);
const QStringList& drawListFields();
// The ledger rows of the draw: 原編號, 原客戶, 應收應付, in 原編號 order.
Result<ListRows> postedList(db::Database& db, GameKind game, const QString& period);
// The draw's totals per party of one side, as the carry into the ledger reads them.
Result<ListRows> partyTotals(db::Database& db, GameKind game, const QString& period, bool upper);

// Which vouchers the voucher list holds: the window, or the first limit vouchers by date
// (no limit: all of them); of every customer or of one.
struct VoucherFilter {
  std::optional<RecentWindow> window;
  std::optional<int> limit;
  QString customerCode;  // empty: every customer
};
// Every column of 收付記錄 in table order, by 收款日期.
Result<ListRows> voucherList(db::Database& db, const VoucherFilter& filter);
// The limit box: a positive whole number, or nullopt (the list then keeps its rows).
std::optional<int> voucherLimit(const QString& text);

struct Customer {
  QString code;  // 編號
  QString name;  // 姓名
};
// 客戶資料 in 編號 order: the customer source and the customer pick list.
Result<std::vector<Customer>> customers(db::Database& db);
// The customer pick list: 編號 and 姓名 of every customer, in 編號 order.
Result<ListRows> customerPick(db::Database& db);
// The first customer whose code (or name) equals the text; nullopt when none.
std::optional<Customer> LookUpCustomerByCode(const std::vector<Customer>& source, const QString& code);
std::optional<Customer> LookUpCustomerByName(const std::vector<Customer>& source, const QString& name);
inline const QString NoSuchCode = QStringLiteral("無此客戶編號!");
inline const QString NoSuchName = QStringLiteral("無此客戶姓名!");

// One row per 原客戶 and 原編號 of 收付累計: 原編號, 原客戶, 應收應付, 累計, 筆數.
Result<ListRows> partyList(db::Database& db);

// The party's ledger rows in chain order: 彩券別, 期別, 原客戶, 上期未付, 轉帳日期, 開獎日期,
// 星期, 應收應付, 沖銷金額, 累計, 來源序號, then 序號 and 原編號 (hidden, to act on the row).
struct LedgerDetailFilter {
  QString partyCode;
  std::optional<RecentWindow> window;
};
Result<ListRows> ledgerDetail(db::Database& db, const LedgerDetailFilter& filter);
inline constexpr int DetailSerialColumn = 11;
inline constexpr int DetailPartyColumn = 12;

}  // namespace tovak::ledger
