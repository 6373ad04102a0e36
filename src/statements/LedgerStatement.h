#pragma once
#include <QString>

#include <optional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"
#include "statements/ReportGrid.h"

namespace tovak::statements {

struct LedgerParty {
  QString code;
  QString name;
};

// One party's ledger statement over a range of ledger dates.
struct LedgerStatement {
  QString customerName;
  QString customerLabel;  // "客戶:" + name
  ReportGrid grid;        // 10 columns: postings, then the closing row
};

// The grid of a statement before any render: its header row alone.
ReportGrid emptyLedgerStatementGrid();
inline const QString NoLedgerData = QStringLiteral("沒有資料!");
inline const QString ReversedLedgerRange = QStringLiteral("起始日期在結束日期之後!");
// The from date after the to date (compared as text, as the statement compares them): the
// statement can hold no posting.
bool ledgerRangeReversed(const QString& from, const QString& to);

// The parties of 客戶資料, loaded once when the statement screen opens.
Result<std::vector<LedgerParty>> loadParties(db::Database& db);

// The statement of `code` between `from` and `to` (both included, compared as text).
// An Error "沒有資料!" / "提示" when the code is not among `parties`.
Result<LedgerStatement> RenderLedgerStatement(db::Database& db, const std::vector<LedgerParty>& parties,
                                              const QString& code, const QString& from, const QString& to,
                                              const QString& amountFormat);

// A party of the statement screen's list: its code, name and number of postings.
struct LedgerListItem {
  QString code;
  QString name;
  int postings = 0;
};
// The parties with ledger rows; `onlyCode` (a customer login) lists that party alone,
// otherwise the group text filters ("全部" = no filter; "%" and "_" are literal).
Result<std::vector<LedgerListItem>> LoadLedgerCustomers(db::Database& db, const QString& group,
                                                        const std::optional<QString>& onlyCode);

// from digits "~" to digits "_" customer "_對帳單.BMP", the pieces made safe.
QString statementBitmapName(const QString& from, const QString& to, const QString& customer);

}  // namespace tovak::statements
