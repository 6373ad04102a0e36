/*
 * Renames a customer or wipes its betting and payment records, both after asking the user. Each
 * operation first reads the party as stored, so prompts and WHERE clauses use database values,
 * then collects and checks every answer before it opens a transaction. All writes run inside that
 * transaction, and an early return on an error leaves before commit. A rename hands its last step
 * to the rule lists, which rely on the same open transaction.
 */
#include "masterdata/RenamePurge.h"

#include "core/CustomerGroupList.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "masterdata/Customers.h"
#include "masterdata/RuleExclusions.h"

namespace tovak::masterdata {

Result<PartyKey> storedParty(db::Database& db, const QVariant& serial) {
  auto q = db::exec(db, QStringLiteral("SELECT \"編號\", \"姓名\" FROM \"客戶資料\" WHERE \"序號\" = ?"), {serial});
  if (!q) return q.error();
  if (!q->next()) return Error{QStringLiteral("這個客戶已不在客戶資料中"), MessageCaption, Icon::Stop};
  return PartyKey{serial, q->value(0).toString(), q->value(1).toString()};
}

QString namingParty(const PartyKey& party, const QString& text) {
  // The three-text form of arg substitutes in one pass, so a "%1" inside a name or code is shown
  // as typed and not filled in.
  return QStringLiteral("編號: %1  姓名: %2\n%3").arg(party.code, party.name, text);
}

Result<std::optional<QString>> RenameCustomer(db::Database& db, const QVariant& serial, const AskText& askText) {
  if (serial.isNull()) return std::optional<QString>();
  auto stored = storedParty(db, serial);
  if (!stored) return stored.error();
  const PartyKey& party = *stored;
  const std::optional<QString> answer = askText(namingParty(party, RenamePrompt), RenameTitle, false);
  // Cancel and an empty answer both end as nothing asked for, not as an error.
  if (!answer || answer->isEmpty()) return std::optional<QString>();
  const QString& newName = *answer;
  if (auto s = db::checkTypedTexts(QStringLiteral("客戶資料"), {{QStringLiteral("姓名"), newName}}); !s)
    return s.error();
  // Rule lists store a party as ";code,name", so either character in a name would split its entry
  // when the list is parsed.
  if (holdsListSeparator(newName)) return Error{QStringLiteral("姓名不可以有「,」或「;」"), MessageCaption, Icon::Stop};

  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未改名"));
  // Any row's name, the party's own included, and rows a deleted party left under it.
  auto taken = nameInUse(db, newName, QVariant());
  if (!taken) return taken.error();
  if (*taken) return Error{NameTaken, MessageCaption, Icon::Stop};
  struct Step {
    const char* sql;
    QVariantList values;
  };
  // The old name in party was read before any update, so each WHERE still matches it whatever the
  // order of steps. Copies without a code beside them are found by name alone, which is why the
  // new name must not be in use: afterwards the two parties' rows could not be told apart.
  const Step steps[] = {
      {"UPDATE \"下注資料\" SET \"客戶姓名\" = ? WHERE \"客戶姓名\" = ?", {newName, party.name}},
      {"UPDATE \"下注資料\" SET \"上組姓名\" = ? WHERE \"上組姓名\" = ?", {newName, party.name}},
      {"UPDATE \"收付記錄\" SET \"客戶名稱\" = ? WHERE \"客戶名稱\" = ?", {newName, party.name}},
      {"UPDATE \"收付累計\" SET \"原客戶\" = ? WHERE \"原編號\" = ?", {newName, party.code}},
      {"UPDATE \"客戶資料\" SET \"歸屬代理\" = ? WHERE \"歸屬代理\" = ?", {newName, party.name}},
      {"UPDATE \"客戶資料\" SET \"姓名\" = ? WHERE \"序號\" = ?", {newName, party.serial}},
  };
  for (const Step& s : steps)
    if (auto st = db::execute(db, QString::fromUtf8(s.sql), s.values); !st) return st.error();
  if (auto s = RenameInRuleLists(db, party.code, newName); !s) return s.error();
  if (auto s = tx.commit(); !s) return s.error();
  return std::optional<QString>(newName);
}

Result<bool> PurgeCustomerRecords(db::Database& db, const QVariant& serial, const QString& PurgeAccessCode,
                                  const Ask& ask, const AskText& askText) {
  if (serial.isNull()) return false;
  auto party = storedParty(db, serial);
  if (!party) return party.error();
  const QString code = party->code;
  if (!ask(namingParty(*party, PurgeQuestion), DeleteCaption)) return false;
  // Checked before the prompt, since an empty answer would equal an unset code.
  if (PurgeAccessCode.isEmpty())
    return Error{QStringLiteral("清除資料的密碼尚未設定,無法清除"), MessageCaption, Icon::Stop};
  const std::optional<QString> typed = askText(PurgeCodePrompt, PurgeCodeTitle, true);
  if (!typed) return false;
  if (*typed != PurgeAccessCode) return Error{PurgeWrongCode, MessageCaption, Icon::Information};

  db::Transaction tx(db);
  if (!tx.started()) return tx.startRefusal(QStringLiteral("無法開始交易,未清除任何資料"));
  // Three tables hold the party's code under three column names. The 客戶資料 row itself is not
  // deleted.
  const char* const steps[] = {
      "DELETE FROM \"收付累計\" WHERE \"原編號\" = ?",
      "DELETE FROM \"下注資料\" WHERE \"客戶編號\" = ?",
      "DELETE FROM \"收付記錄\" WHERE \"客戶代號\" = ?",
  };
  for (const char* sql : steps)
    if (auto s = db::execute(db, QString::fromUtf8(sql), {code}); !s) return s.error();
  if (auto s = tx.commit(); !s) return s.error();
  return true;
}

}  // namespace tovak::masterdata
