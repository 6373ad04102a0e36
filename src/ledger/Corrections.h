#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "core/AmountFormats.h"
#include "core/Ask.h"
#include "core/Result.h"
#include "db/Database.h"
#include "ledger/Vouchers.h"

namespace tovak::ledger {

inline const QString DeleteLedgerRowAsk = QStringLiteral("確定刪除資料,");
inline const QString RecomputeDone = QStringLiteral("計算完成!");

// Deletes one ledger row (by its 序號) with the voucher it came from, then rechains its
// party, after asking, in one transaction. The question names the row: "確定刪除資料," then
// its 轉帳日期, 彩券別 and amount (沖銷金額 of a voucher row, 應收應付 of a draw row). A voucher
// row whose voucher is gone: the row is still deleted and the chain rebuilt, and the outcome
// is LinkMissing.
Result<DeleteOutcome> DeleteLedgerRow(db::Database& db, std::optional<qint64> rowSerial, const AmountFormats& formats,
                                      const Ask& ask);

// One edited cell of the ledger detail: the row's 序號, the column and the typed text.
struct LedgerEdit {
  qint64 rowSerial = 0;
  QString column;
  QString text;
};

// The columns of the detail that can be edited, and which of them hold money or dates.
bool isLedgerMoneyColumn(const QString& column);
bool isLedgerDateColumn(const QString& column);

// The store step of the manual edit: every edit in one transaction, without a rechain.
// Money cells must be numbers and date cells RocDate texts; otherwise nothing is stored
// and the message names the cell.
Status StoreLedgerEdits(db::Database& db, const std::vector<LedgerEdit>& edits);

// Rechains every party of the list in one transaction; progress(done) runs after each.
Status RecomputeAllBalances(db::Database& db, const QStringList& partyCodes, const AmountFormats& formats,
                            const std::function<void(int done)>& progress = {});

}  // namespace tovak::ledger
