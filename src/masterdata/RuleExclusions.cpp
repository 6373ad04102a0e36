/*
 * Keeps the customer lists of the rule tables in step when a party is added, renamed or recoded.
 * Appending is a single UPDATE per table done by the database; renaming and recoding read rows,
 * parse both lists, change the entries and write back through writeRule. None of the functions
 * opens or commits a transaction, so the caller must have one open, and an error return leaves the
 * tables already handled for the caller to abandon.
 */
#include "masterdata/RuleExclusions.h"

#include <QStringList>

#include "core/RuleCustomerList.h"
#include "db/Dialect.h"
#include "db/Query.h"

namespace tovak::masterdata {
namespace {

// The rule tables that list customers, in the order the rules are registered.
const QStringList& registeringTables() {
  static const QStringList t{QStringLiteral("車漲"), QStringLiteral("降倍"), QStringLiteral("碰漲")};
  return t;
}

// One rule's two lists as raw stored text; the same struct serves as the before and the after
// picture for writeRule.
struct RuleRow {
  QVariant serial;
  QString excluded;  // 無效
  QString included;  // 有效
};

// The rows are held until the caller's transaction ends (on SQLite it holds the write lock),
// so that another station's change of either list is read before it is written over.
Result<std::vector<RuleRow>> readRules(db::Database& db, const QString& table) {
  auto q = db::exec(db, QStringLiteral("SELECT \"序號\", \"無效\", \"有效\" FROM \"%1\" ORDER BY \"序號\"%2")
                            .arg(table, db.isEmbedded() ? QString() : QStringLiteral(" FOR UPDATE")));
  if (!q) return q.error();
  std::vector<RuleRow> rows;
  while (q->next()) rows.push_back({q->value(0), q->value(1).toString(), q->value(2).toString()});
  return rows;
}

// Writes only the lists that changed.
Status writeRule(db::Database& db, const QString& table, const RuleRow& before, const RuleRow& after) {
  // sets and values grow together, and the serial goes in last because its placeholder stands in
  // the WHERE clause. With no list changed, no statement is sent.
  QStringList sets;
  QVariantList values;
  if (after.excluded != before.excluded) {
    sets << QStringLiteral("\"無效\" = ?");
    values << after.excluded;
  }
  if (after.included != before.included) {
    sets << QStringLiteral("\"有效\" = ?");
    values << after.included;
  }
  if (sets.isEmpty()) return {};
  return db::execute(
      db, QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"序號\" = ?").arg(table, sets.join(QStringLiteral(", "))),
      values << after.serial);
}

}  // namespace

Status AppendToRuleExclusions(db::Database& db, const QString& code, const QString& name) {
  // The server appends to the list as it stands when the row is written: nothing read before.
  for (const QString& table : registeringTables())
    if (auto s = db::execute(db, QStringLiteral("UPDATE \"%1\" SET \"無效\" = COALESCE(\"無效\", '') || ?").arg(table),
                             {RuleCustomerList::entryText(code, name)});
        !s)
      return s;
  return {};
}

Status RenameInRuleLists(db::Database& db, const QString& code, const QString& name) {
  const QStringList tables = registeringTables() + QStringList{QStringLiteral("特別號漲")};
  for (const QString& table : tables) {
    // False just for 特別號漲: its rows get renamed entries but never a new one.
    const bool registers = registeringTables().contains(table);
    auto rows = readRules(db, table);
    if (!rows) return rows.status();
    for (RuleRow& r : *rows) {
      const RuleRow before = r;
      auto excluded = RuleCustomerList::parse(r.excluded);
      auto included = RuleCustomerList::parse(r.included);
      // Both lists count, so a party named in 有效 is not also added to 無效.
      const bool named = excluded.findByCode(code) || included.findByCode(code);
      bool changed = false;
      if (excluded.renameCode(code, name) > 0) {
        // A list is rebuilt from its parsed form only when an entry was renamed; otherwise the
        // stored text stays as it was, character for character.
        r.excluded = excluded.text();
        changed = true;
      }
      if (included.renameCode(code, name) > 0) {
        r.included = included.text();
        changed = true;
      }
      if (!named && registers) {
        r.excluded += RuleCustomerList::entryText(code, name);
        changed = true;
      }
      if (changed)
        if (auto s = writeRule(db, table, before, r); !s) return s;
    }
  }
  return {};
}

Status RecodeInRuleLists(db::Database& db, const QString& code, const QString& newCode) {
  for (const QString& table : registeringTables() + QStringList{QStringLiteral("特別號漲")}) {
    // The search text is the code with its delimiters. For code 12 it is ";12,", which finds
    // ";12,甲" but neither ";112,甲" nor ";123,甲". The same text is bound twice, once for each list.
    auto rows = db::exec(db,
                         QStringLiteral("SELECT \"序號\", \"無效\", \"有效\" FROM \"%1\" WHERE %2 OR %3%4")
                             .arg(table, db.dialect().containsValue(QStringLiteral("\"無效\"")),
                                  db.dialect().containsValue(QStringLiteral("\"有效\"")),
                                  db.isEmbedded() ? QString() : QStringLiteral(" FOR UPDATE")),
                         {QLatin1Char(';') + code + QLatin1Char(','), QLatin1Char(';') + code + QLatin1Char(',')});
    if (!rows) return rows.status();
    // The result is read to its end before the first UPDATE, so rows are not changed while they
    // are still being fetched.
    std::vector<RuleRow> found;
    while (rows->next()) found.push_back({rows->value(0), rows->value(1).toString(), rows->value(2).toString()});
    for (const RuleRow& before : found) {
      RuleRow after = before;
      auto excluded = RuleCustomerList::parse(before.excluded);
      auto included = RuleCustomerList::parse(before.included);
      if (excluded.recode(code, newCode) > 0) after.excluded = excluded.text();
      if (included.recode(code, newCode) > 0) after.included = included.text();
      // When neither recode call changed an entry, before and after are equal and writeRule sends
      // nothing.
      if (auto s = writeRule(db, table, before, after); !s) return s;
    }
  }
  return {};
}

}  // namespace tovak::masterdata
