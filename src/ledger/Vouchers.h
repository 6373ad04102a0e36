#pragma once
#include <QDate>
#include <QString>

#include <optional>

#include "core/AmountFormats.h"
#include "core/Ask.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::ledger {

inline const QString DataError = QStringLiteral("資料錯誤!");
inline const QString NotFound = QStringLiteral("找不到資料!");
inline const QString DeleteVoucherAsk = QStringLiteral("確定刪除資料序號:");
inline const QString ConfirmCaption = QStringLiteral("確認");

// The total box: Val(amount) + Val(allowance) as plain decimal text.
QString UpdateVoucherTotal(const QString& amount, const QString& allowance);

// The voucher form as typed.
struct VoucherInput {
  QString date;         // Text1, 收款日期
  QString code;         // DataCombo1
  QString name;         // DataCombo2
  bool receipt = true;  // Option2(0) "收款", else "付款"
  QString amount;       // Text4
  QString allowance;    // Text5
  QString handler;      // DataCombo3, 承辦人
};

struct PostedVoucher {
  qint64 serial = 0;      // the voucher's 序號
  QString receiptNumber;  // the number it was stored under
  QString nextNumber;     // the number for the next voucher
};

// Stores the voucher and its ledger row and rechains the party, in one transaction.
// The receipt number is made inside it, for today and the station. Bad input: "資料錯誤!".
Result<PostedVoucher> PostReceiptOrPayment(db::Database& db, const VoucherInput& input, const AmountFormats& formats,
                                           const QDate& today, const QString& stationCode);

// What a deletion did. LinkMissing: the row asked for is deleted, its partner was not found
// ("找不到資料!" is shown) and the chain is not rebuilt.
enum class DeleteOutcome { Cancelled, Deleted, LinkMissing };

// Deletes the voucher with its ledger row and rechains the party, after asking, in one
// transaction. No voucher chosen (nullopt): nothing happens.
Result<DeleteOutcome> DeleteVoucher(db::Database& db, std::optional<qint64> voucherSerial, const AmountFormats& formats,
                                    const Ask& ask);

}  // namespace tovak::ledger
