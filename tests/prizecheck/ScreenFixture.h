/*
 * Fills a fresh test database with the rows a prize check test needs. The row helpers of
 * ScreenData build parallel lists of columns and values and hand them to insert, which runs one
 * INSERT. ScreenDbTest creates the database in SetUp and binds ScreenData to it by reference, so
 * data is usable once SetUp has run without a skip.
 */
#pragma once
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "db/Query.h"
#include "support/TestDb.h"

namespace tovak::test {

// Rows of the prize check screen's tables, written field by field.
struct ScreenData {
  db::Database& db;

  // Values are bound to the question marks by position, so cols and vals must be equally long and
  // in the same order.
  void insert(const char* table, const QStringList& cols, const QVariantList& vals) {
    QStringList quoted, marks;
    for (const QString& c : cols) {
      quoted << QStringLiteral("\"%1\"").arg(c);
      marks << QStringLiteral("?");
    }
    auto s = db::execute(
        db,
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(QString::fromUtf8(table), quoted.join(QStringLiteral(",")), marks.join(QStringLiteral(","))),
        vals);
    // A fatal assertion leaves just this function; the helper and the test that called it carry
    // on.
    ASSERT_TRUE(s) << s.error().message.toStdString();
  }
  void draw(const QString& game, const QString& period, const QString& date = QStringLiteral("115/01/02"),
            const QStringList& numbers = {}, const QString& special = {}) {
    QStringList cols{"種類", "期別", "開獎日期", "星期"};
    QVariantList vals{game, period, date, QStringLiteral("五")};
    const QStringList fields{"號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六"};
    for (int i = 0; i < numbers.size(); ++i) {
      cols << fields[i];
      vals << numbers[i];
    }
    // Null, the default, leaves the column out of the INSERT, while an empty but non-null text
    // would be written.
    if (!special.isNull()) {
      cols << QStringLiteral("特別號");
      vals << special;
    }
    insert("開獎號碼", cols, vals);
  }
  void periodRow(const QString& game, const QString& period, double balance = 0,
                 const QString& date = QStringLiteral("115/01/02")) {
    insert("應收應付", {"種類", "期別", "開獎日期", "應收應付"}, {game, period, date, balance});
  }
  void customer(const QString& code, const QString& name, const QString& type = QStringLiteral("客戶"),
                double twoStarTake = 0) {
    insert("客戶資料", {"編號", "姓名", "類型", "二星", "天三"}, {code, name, type, twoStarTake, twoStarTake + 1});
  }
  // One bet row; extra holds further column/value pairs.
  void bet(const QString& serial, const QString& customer, const QString& period, const QString& game, int page,
           const QString& side, const QVariantList& extra = {}) {
    QStringList cols{"編號", "客戶編號", "客戶姓名", "期別", "種類", "頁碼", "上下組"};
    QVariantList vals{serial, customer, customer + QStringLiteral("名"), period, game, page, side};
    // Reads name and value in steps of two; a last name without a value is dropped.
    for (int i = 0; i + 1 < extra.size(); i += 2) {
      cols << extra[i].toString();
      vals << extra[i + 1];
    }
    insert("下注資料", cols, vals);
  }
  int count(const QString& sql, const QVariantList& values = {}) {
    auto v = db::scalar(db, sql, values);
    EXPECT_TRUE(v) << v.error().message.toStdString();
    return v ? v->toInt() : -1;
  }
};

// Base of the tests that run on both profiles over a fresh main database.
class ScreenDbTest : public ProfileTest {
 public:
  void SetUp() override {
    ProfileTest::SetUp();
    // A skip in the base SetUp returns only from there, so it has to be checked here before a
    // database is made.
    if (IsSkipped()) return;
    t = makeTestDb(GetParam());
    // Must follow the line above, because the reference inside ScreenData points into what t owns.
    // A repeated SetUp replaces both.
    data.emplace(ScreenData{**t});
  }
  std::unique_ptr<TestDb> t;
  std::optional<ScreenData> data;
};

}  // namespace tovak::test
