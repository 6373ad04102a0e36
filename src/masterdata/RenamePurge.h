#pragma once
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "core/Ask.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::masterdata {

// An input box asked in the middle of a procedure; nullopt when cancelled.
using AskText = std::function<std::optional<QString>(const QString& prompt, const QString& title, bool masked)>;

struct PartyKey {
  QVariant serial;  // 序號 of the 客戶資料 row
  QString code;     // 編號
  QString name;     // 姓名
};

inline const QString RenamePrompt = QStringLiteral("更改姓名");
inline const QString RenameTitle = QStringLiteral("更改");
inline const QString PurgeQuestion = QStringLiteral("確定清除本帳號所有[下注資料],[收付款資料],[收付記錄]?");
inline const QString PurgeCodePrompt = QStringLiteral("輸入密碼");
inline const QString PurgeCodeTitle = QStringLiteral("輸入");
inline const QString PurgeWrongCode = QStringLiteral("密碼錯誤,電腦即將故障.....");
inline const QString PurgeDone = QStringLiteral("清空完成");

// The party as stored under its 序號; the screen's boxes may hold unsaved edits.
Result<PartyKey> storedParty(db::Database& db, const QVariant& serial);
// A question or prompt headed by the code and name of the party it acts on.
QString namingParty(const PartyKey& party, const QString& text);

// Asks the new name and gives it to the party stored under serial everywhere its name is
// copied: 下注資料 (客戶姓名, 上組姓名), 收付記錄, 收付累計 (by code), 歸屬代理 of its
// customers, the row itself and its entries in the rule lists. One transaction. nullopt:
// nothing was asked for.
Result<std::optional<QString>> RenameCustomer(db::Database& db, const QVariant& serial, const AskText& askText);

// Asks yes/no and the access code, then deletes the rows of 收付累計, 下注資料 and 收付記錄
// of the party stored under serial, in one transaction. false: answered no or cancelled.
Result<bool> PurgeCustomerRecords(db::Database& db, const QVariant& serial, const QString& PurgeAccessCode,
                                  const Ask& ask, const AskText& askText);

}  // namespace tovak::masterdata
