#pragma once
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/GameKind.h"
#include "db/Database.h"

namespace tovak::betting {

// The rules of one draw date and game that the bet writers and the bet page read.
struct EntryRules {
  std::vector<QSqlRecord> reductions;    // 降倍
  std::vector<QSqlRecord> comboRises;    // 碰漲
  std::vector<QSqlRecord> fullCarRises;  // 車漲
  std::vector<QSqlRecord> specialRises;  // 特別號漲
  QStringList failures;                  // tables that could not be read (their set stays empty)
};

// The four loads are independent: a table that cannot be read leaves its set empty.
EntryRules LoadEntryRules(db::Database& db, const QString& drawDate, GameKind game);

}  // namespace tovak::betting
