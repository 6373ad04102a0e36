/*
 * Gives a database test its own test database and short helpers that insert rows and read them
 * back as text. SetUp opens the database for the current profile and keeps it in t, and the
 * helpers reach it through db(), so none of them may be used before SetUp has succeeded. Inserts
 * go through run, reads through one and column, and a failing statement is recorded as a test
 * failure together with its SQL.
 */
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::test {

// A fresh database per profile with helpers to write and read the rows this area touches.
class MasterdataTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // A skip in the base class does not leave this function, so without the return a database
    // would be opened for a skipped profile.
    if (IsSkipped()) return;
    t = makeTestDb(GetParam());
    ASSERT_TRUE(t && t->db);
  }
  // The first star gives the TestDb, the second its database. Being virtual, it lets a derived
  // fixture direct the helpers to another one.
  virtual db::Database& db() { return **t; }

  void run(const QString& sql, const QVariantList& values = {}) {
    auto s = db::execute(db(), sql, values);
    // ASSERT_TRUE leaves just this helper: the calling test is marked failed but runs on.
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString() << " in " << sql.toStdString();
  }
  QVariant one(const QString& sql, const QVariantList& values = {}) {
    auto v = db::scalar(db(), sql, values);
    EXPECT_TRUE(v.ok()) << sql.toStdString();
    // A failed query yields a null value, so the caller's comparison can still run.
    return v ? *v : QVariant();
  }
  // The first column of every row, in the query's order.
  QStringList column(const QString& sql, const QVariantList& values = {}) {
    // A NULL cell turns into an empty text, so "" in an expected list matches both. A failed query
    // gives an empty list.
    auto q = db::exec(db(), sql, values);
    EXPECT_TRUE(q.ok()) << sql.toStdString();
    QStringList out;
    while (q && q->next()) out << q->value(0).toString();
    return out;
  }
  QVariant party(const QString& code, const QString& name, const QString& type = QStringLiteral("客戶"),
                 const QString& groups = QString(), const QString& agent = QString()) {
    run(QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"群組\", \"歸屬代理\") "
                       "VALUES (?, ?, ?, ?, ?)"),
        {code, name, type, groups, agent});
    // Looks the serial up by code, so a test should use a code once.
    return one(QStringLiteral("SELECT \"序號\" FROM \"客戶資料\" WHERE \"編號\" = ?"), {code});
  }
  void rule(const QString& table, const QString& excluded, const QString& included = QString()) {
    run(QStringLiteral("INSERT INTO \"%1\" (\"種類\", \"無效\", \"有效\") VALUES ('今彩539', ?, ?)").arg(table),
        {excluded, included});
  }
  QStringList rules(const QString& table, const char* column = "無效") {
    // The parameter hides the method of the same name, hence this->.
    return this->column(
        QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY \"序號\"").arg(QString::fromUtf8(column), table));
  }
  void bet(const QString& code, const QString& name, const QString& upper) {
    // The fixed 'old' is a marker that shows whether a change touched the row.
    run(QStringLiteral("INSERT INTO \"下注資料\" (\"客戶編號\", \"客戶姓名\", \"上組姓名\", \"群組\") "
                       "VALUES (?, ?, ?, 'old')"),
        {code, name, upper});
  }
  void voucher(const QString& code, const QString& name) {
    run(QStringLiteral("INSERT INTO \"收付記錄\" (\"客戶代號\", \"客戶名稱\", \"群組\") VALUES (?, ?, 'old')"),
        {code, name});
  }
  void ledger(const QString& code, const QString& name) {
    run(QStringLiteral("INSERT INTO \"收付累計\" (\"原編號\", \"原客戶\", \"群組\") VALUES (?, ?, 'old')"),
        {code, name});
  }
  // A party's ten take percentages as the positional readers see them: fields 19-27 of a
  // SELECT * row, then 樂翻天 at 64.
  QStringList storedPercents(const QString& code) {
    auto q = db::exec(db(), QStringLiteral("SELECT * FROM \"客戶資料\" WHERE \"編號\" = ?"), {code});
    EXPECT_TRUE(q && q->next());
    QStringList out;
    // SELECT * follows the table's column order, so a column added before field 64 would shift
    // these positions.
    for (int f = 19; f <= 27; ++f) out << q->value(f).toString();
    out << q->value(64).toString();
    return out;
  }
  std::unique_ptr<TestDb> t;
};

}  // namespace tovak::test
