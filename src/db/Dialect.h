#pragma once
#include <QString>

#include "db/Database.h"

namespace tovak::db {

struct ColumnDef;

// The few places where SQLite and PostgreSQL need different SQL text.
class Dialect {
 public:
  explicit Dialect(Profile p) : profile_(p) {}
  QString boolLiteral(bool v) const;
  // The database server's clock, local time, as a timestamp expression.
  QString nowExpression() const;
  // "top N": appended to a SELECT.
  QString limit(int n) const { return QStringLiteral(" LIMIT %1").arg(n); }
  QString columnDefinition(const ColumnDef& c) const;
  // A text expression that orders by code point in both profiles.
  QString byCodePoint(const QString& expression) const;
  // A condition that holds when the text expression contains the bound value literally:
  // case counts, and "%" and "_" are plain characters, in both profiles.
  QString containsValue(const QString& expression) const;
  // A text expression no index serves, for a term checked on each entry another index gives:
  // SQLite's unary plus makes no new text a row; the server, without one for texts, "|| ''".
  QString unindexed(const QString& expression) const;
  static QString quote(const QString& identifier);

 private:
  Profile profile_;
};

}  // namespace tovak::db
