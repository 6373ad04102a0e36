#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <vector>

#include "core/Result.h"
#include "db/Database.h"
#include "masterdata/numberrules/RuleTables.h"

namespace tovak::masterdata {

// One rule row as a rule screen holds it: its columns by name; "序號" is empty until stored.
using RuleRow = QVariantMap;

// A stored rule as the screen read it and as it stands after the operator's edits.
struct RuleChange {
  RuleRow read;
  RuleRow now;
};

enum class RuleOrder { BySerial, BySequence };

// Every rule of a game, whatever its dates.
Result<std::vector<RuleRow>> loadRules(db::Database& db, RuleKind kind, const QString& game, RuleOrder order);

// The default 二星, 三星, 四星 of a new 降倍 rule: whole numbers in the embedded profile and
// on servers whose host name holds one of wholeRateHosts (case-sensitive), else hundredths.
QStringList defaultReductionRates(db::Database& db, const QStringList& wholeRateHosts);

// The row 新增 starts: both dates today; on 降倍 the rates, thresholds and column flags.
RuleRow newRule(RuleKind kind, const QDate& today, const QStringList& reductionRates);

// 號碼 as 確定 stores it from the pad's text.
QString confirmedNumbers(RuleKind kind, const QString& numberText);
// 號碼 as 更新 stores it: on 降倍 and 碰漲 with ",其餘" when asked; the "+" items of a stored
// 降倍 list, which the pad cannot show, are kept.
QString updatedNumbers(RuleKind kind, const QString& numberText, bool addOthers, const QString& stored);

// The amount boxes of a table and the label that names each: rates or rises first, then
// (降倍) the thresholds.
struct AmountBox {
  QString column;
  QString label;
};
std::vector<AmountBox> ruleAmountBoxes(RuleKind kind);

// On 碰漲 an empty rise becomes "0" and three empty rises are refused; other tables pass.
Status fillEmptyRises(RuleKind kind, RuleRow& row);
// fillEmptyRises, then rises, prices, rates, thresholds and 順序 must read as numbers.
Status checkAmounts(RuleKind kind, RuleRow& row);

// Every store of pending edits writes only the columns a row's edits changed; a row another
// station changed in one of those columns since it was read (or removed) is skipped, and
// named as "序號 n" in `skipped`.

// 確定: checks the entry, fills 號碼, 種類, 無效 (every customer as 客戶資料 now stands) and
// 有效, and inserts the row with the pending edits of other rows, in one transaction; gives
// the row as stored, with the 序號 its insert was given.
Result<RuleRow> createRule(db::Database& db, RuleKind kind, RuleRow row, const QString& numberText, const QString& game,
                           std::vector<RuleChange> otherEdits = {}, QStringList* skipped = nullptr);
// 更新 and 儲存: stores every row given (each by its 序號), in one transaction; gives the
// skipped rows.
Result<QStringList> storeRules(db::Database& db, RuleKind kind, std::vector<RuleChange>& rows);
// 刪除: the rule and its companion rows, with the pending edits of other rows, in one
// transaction; a missing companion table is no failure. Gives the skipped rows.
Result<QStringList> deleteRule(db::Database& db, RuleKind kind, const QVariant& serial,
                               std::vector<RuleChange> otherEdits = {});

}  // namespace tovak::masterdata
