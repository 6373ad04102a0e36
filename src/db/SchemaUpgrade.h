#pragma once
#include <QStringList>

#include <vector>

#include "db/Database.h"

namespace tovak::db {

// Brings an older main database up to the tables and columns the screens use: eight
// fixed steps in the order of the profile, then the unique key of bet serials (下注資料
// 編號); each one all or nothing, each failure ignored. A step already done (or one that
// would fail) is found by reading the catalogue and not run: a current database sends no
// failing statement and nothing changes.
// Returns, per step, whether it changed the database.
std::vector<bool> SchemaUpgrade(Database& db);

// Gives every existing table whose catalogue entry has a unique key (whole or partial) and
// whose database lacks it that key as a unique index (older databases, made before the key). A table
// that already holds duplicates keeps them and stays without the key.
// Returns the tables that got their key.
QStringList UniqueKeyUpgrade(Database& db);

// Widens the bet page columns of an older server database (16-bit) to 32 bits, keeping
// their rows, in one transaction. SQLite stores any whole number there and needs none.
// Returns whether it changed the database.
bool PageNumberUpgrade(Database& db);

// Gives an older book the indexes of mainIndexes() it lacks, and drops those replaced, one
// transaction each; an index already there is found by name and left alone. Returns the
// indexes made or dropped.
QStringList IndexUpgrade(Database& db);

// Gives an older server book's tables the page fill of their catalogue entry (the rows stored
// stay where they are; pages filled from now on keep the room). Returns the tables changed;
// SQLite has no such setting and is left alone.
QStringList StorageUpgrade(Database& db);

// Whether the book holds an index of this name (false too when the catalogue cannot be read).
bool hasIndex(Database& db, const QString& name);

// What the login screen runs, once, before anybody logs in: every upgrade above.
void upgradeAtLogin(Database& db);

}  // namespace tovak::db
