#include "betting/EntryRules.h"

#include "db/Query.h"

namespace tovak::betting {

EntryRules LoadEntryRules(db::Database& db, const QString& drawDate, GameKind game) {
  EntryRules out;
  const std::pair<const char*, std::vector<QSqlRecord>*> tables[] = {
      {"降倍", &out.reductions}, {"碰漲", &out.comboRises}, {"車漲", &out.fullCarRises}, {"特別號漲", &out.specialRises}};
  for (const auto& [table, rows] : tables) {
    auto q = db::exec(db, QStringLiteral("SELECT * FROM \"%1\" WHERE \"生效日期\" = ? AND \"種類\" = ?").arg(QString::fromUtf8(table)),
                      {drawDate, gameName(game)});
    if (!q) {
      out.failures << QString::fromUtf8(table);
      continue;
    }
    while (q->next()) rows->push_back(q->record());
  }
  return out;
}

}  // namespace tovak::betting
