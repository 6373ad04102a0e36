/*
 * Loads the four rule tables of one draw date and game through one shared query helper, noting
 * failed tables by name instead of giving up.
 */
#include "betting/EntryRules.h"

#include "masterdata/numberrules/RuleTables.h"

namespace tovak::betting {

EntryRules LoadEntryRules(db::Database& db, const QString& drawDate, GameKind game) {
  using masterdata::RuleKind;
  EntryRules out;
  // Each kind is paired with the set it fills; a further rule table needs only its own pair here
  // and a set in EntryRules.
  const std::pair<RuleKind, std::vector<QSqlRecord>*> tables[] = {{RuleKind::Reduction, &out.reductions},
                                                                  {RuleKind::ComboRise, &out.comboRises},
                                                                  {RuleKind::CarRise, &out.fullCarRises},
                                                                  {RuleKind::SpecialRise, &out.specialRises}};
  for (const auto& [kind, rows] : tables) {
    auto q = masterdata::selectDayRules(db, kind, masterdata::ruleColumns(kind), drawDate, gameName(game));
    if (!q) {
      out.failures << masterdata::ruleTableName(kind);
      continue;
    }
    *rows = std::move(*q);
  }
  return out;
}

}  // namespace tovak::betting
