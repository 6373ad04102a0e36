/*
 * Looks up table and column names in a JSON file whose path is compiled in, parsed once on first
 * use and shared by both functions.
 */
#include "support/ReferenceSchema.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace tovak::test {
namespace {
const QJsonObject& layouts() {
  static const QJsonObject all = [] {
    QFile f(QStringLiteral(TOVAK_REFERENCE_SCHEMA));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " TOVAK_REFERENCE_SCHEMA);
    return QJsonDocument::fromJson(f.readAll()).object();
  }();
  return all;
}
}  // namespace

QStringList referenceColumns(const QString& database, const QString& table) {
  QStringList out;
  // Each column is an array with its name first; an unknown database or table yields an empty
  // array, so nothing is added.
  for (const QJsonValue& c : layouts().value(database).toObject().value(table).toArray())
    out << c.toArray().at(0).toString();
  return out;
}

QStringList referenceTables(const QString& database) { return layouts().value(database).toObject().keys(); }

}  // namespace tovak::test
