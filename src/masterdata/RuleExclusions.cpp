#include "masterdata/RuleExclusions.h"

#include <QStringList>

#include "core/RuleCustomerList.h"
#include "db/Query.h"

namespace tovak::masterdata {
namespace {

// The rule tables that list customers, in the order the rules are registered.
const QStringList& registeringTables() {
  static const QStringList t{QStringLiteral("車漲"), QStringLiteral("降倍"), QStringLiteral("碰漲")};
  return t;
}

struct RuleRow {
  QVariant serial;
  QString excluded;  // 無效
  QString included;  // 有效
};

Result<std::vector<RuleRow>> readRules(db::Database& db, const QString& table) {
  auto q = db::exec(db, QStringLiteral("SELECT \"序號\", \"無效\", \"有效\" FROM \"%1\" ORDER BY \"序號\"")
                            .arg(table));
  if (!q) return q.error();
  std::vector<RuleRow> rows;
  while (q->next()) rows.push_back({q->value(0), q->value(1).toString(), q->value(2).toString()});
  return rows;
}

Status writeRule(db::Database& db, const QString& table, const RuleRow& r) {
  return db::execute(db,
                     QStringLiteral("UPDATE \"%1\" SET \"無效\" = ?, \"有效\" = ? WHERE \"序號\" = ?")
                         .arg(table),
                     {r.excluded, r.included, r.serial});
}

}  // namespace

Status AppendToRuleExclusions(db::Database& db, const QString& code, const QString& name) {
  const QString entry = RuleCustomerList::entryText(code, name);
  for (const QString& table : registeringTables()) {
    auto rows = readRules(db, table);
    if (!rows) return rows.status();
    for (RuleRow& r : *rows) {
      r.excluded += entry;
      if (auto s = writeRule(db, table, r); !s) return s;
    }
  }
  return {};
}

Status RenameInRuleLists(db::Database& db, const QString& code, const QString& name) {
  const QStringList tables = registeringTables() + QStringList{QStringLiteral("特別號漲")};
  for (const QString& table : tables) {
    const bool registers = registeringTables().contains(table);
    auto rows = readRules(db, table);
    if (!rows) return rows.status();
    for (RuleRow& r : *rows) {
      auto excluded = RuleCustomerList::parse(r.excluded);
      auto included = RuleCustomerList::parse(r.included);
      const bool named = excluded.findByCode(code) || included.findByCode(code);
      bool changed = false;
      if (excluded.renameCode(code, name) > 0) {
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
        if (auto s = writeRule(db, table, r); !s) return s;
    }
  }
  return {};
}

}  // namespace tovak::masterdata
