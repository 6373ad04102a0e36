/*
 * Fills a test database with a few draws, customers and bets whose sums can be checked by hand.
 * The add helpers each build one INSERT with bound values and pass its status to must, so a failed
 * write shows up as a test failure. addExposureFixture calls them in turn, and the query and
 * screen tests take their expected keys, totals and pages from its rows, so a changed amount or
 * number here changes expectations there.
 */
#include "exposure/ExposureFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "db/Query.h"

namespace tovak::test {

namespace {
// ASSERT_TRUE returns from this function only, so after a failed insert the test is marked failed
// but the caller goes on to its next row.
void must(const Status& s) { ASSERT_TRUE(s.ok()) << s.error().message.toStdString(); }
}  // namespace

void addGroup(db::Database& db, const QString& name) {
  must(db::execute(db, QStringLiteral("INSERT INTO \"群組\" (\"名稱\") VALUES (?)"), {name}));
}

void addCustomer(db::Database& db, const QString& code, const QString& name, const QString& groups,
                 const QString& type) {
  must(db::execute(db,
                   QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"群組\", \"類型\") "
                                  "VALUES (?, ?, ?, ?)"),
                   {code, name, groups, type}));
}

void addDraw(db::Database& db, const QString& game, const QString& period, const QString& date, const QString& weekday,
             const QStringList& numbers) {
  QVariantList values{period, date, weekday, game};
  // The seven number columns are always filled: a draw of five numbers gets two empty strings,
  // which the draw display shows as xx, and an eighth number would be dropped.
  for (int i = 0; i < 7; ++i) values << (i < numbers.size() ? QVariant(numbers[i]) : QVariant(QString()));
  must(db::execute(db,
                   QStringLiteral("INSERT INTO \"開獎號碼\" (\"期別\", \"開獎日期\", \"星期\", \"種類\", "
                                  "\"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", "
                                  "\"特別號\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values));
}

void addBet(db::Database& db, const QString& game, const QString& period, const QString& serial, const QString& code,
            const QString& name, int page, const QString& text, const QString& column, double amount,
            const QString& style) {
  // column is one of the fixed kind names given by the tests.
  QString sql = QStringLiteral(
                    "INSERT INTO \"下注資料\" (\"編號\", \"期別\", \"種類\", \"客戶編號\", "
                    "\"客戶姓名\", \"頁碼\", \"資料\", \"連碰柱碰\", \"") +
                column + QStringLiteral("\"");
  QVariantList values{serial, period, game, code, name, page, text, style, amount};
  // A 反轉 bet stores its amount a second time in 反轉碰數, so the column list, the values and the
  // placeholders below must grow together, from nine to ten.
  if (column == QStringLiteral("反轉")) {
    sql += QStringLiteral(", \"反轉碰數\"");
    values << amount;
  }
  sql += QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?") +
         (column == QStringLiteral("反轉") ? QStringLiteral(", ?)") : QStringLiteral(")"));
  must(db::execute(db, sql, values));
}

void addExposureFixture(db::Database& db) {
  const QString g = QStringLiteral("今彩539");
  addGroup(db, QStringLiteral("北區"));
  addGroup(db, QStringLiteral("南區"));
  addCustomer(db, QStringLiteral("001"), QStringLiteral("甲"), QStringLiteral("北區"));
  // 北區二 is not added as a group of its own; 乙 is there to be found by the filter 北區, which matches
  // inside the longer name.
  addCustomer(db, QStringLiteral("002"), QStringLiteral("乙"), QStringLiteral("北區二"));
  addCustomer(db, QStringLiteral("003"), QStringLiteral("丙"), QStringLiteral("南區"));
  addDraw(db, g, QStringLiteral("150102"), QStringLiteral("104/01/02"), QStringLiteral("五"),
          {"01", "02", "03", "04", "05"});
  addDraw(db, g, QStringLiteral("150105"), QStringLiteral("104/01/05"), QStringLiteral("一"),
          {"03", "11", "17", "25", "38"});
  const QString p = QStringLiteral("150105");
  const QString two = QStringLiteral("二星"), car = QStringLiteral("全車");
  // Serials out of insertion order: the query reads them by 編號.
  addBet(db, g, p, QStringLiteral("150105100002D"), QStringLiteral("001"), QStringLiteral("甲"), 1,
         QStringLiteral("03,01,02"), two, 2);
  addBet(db, g, p, QStringLiteral("150105100001D"), QStringLiteral("001"), QStringLiteral("甲"), 1,
         QStringLiteral("07,05"), two, 1);
  // Page 2 becomes 甲's highest page, and 05 with 車 meets the pair 05-07 when 二星 and 全車 are merged.
  addBet(db, g, p, QStringLiteral("150105100003D"), QStringLiteral("001"), QStringLiteral("甲"), 2,
         QStringLiteral("05,車"), car, 1);
  // Meets 甲's 01-02 at 2, so that key has two sources and sums to 2.3333.
  addBet(db, g, p, QStringLiteral("150105100004D"), QStringLiteral("002"), QStringLiteral("乙"), 1,
         QStringLiteral("01,02"), two, 0.3333);
  addBet(db, g, p, QStringLiteral("150105100005D"), QStringLiteral("003"), QStringLiteral("丙"), 4,
         QStringLiteral("07,15,88"), QStringLiteral("台號"), 10);
  addBet(db, g, p, QStringLiteral("150105100006D"), QStringLiteral("003"), QStringLiteral("丙"), 4,
         QStringLiteral("01,02,03"), QStringLiteral("三星"), 1);
  // Another game's bet on the same period stays out.
  addBet(db, QStringLiteral("天天樂"), p, QStringLiteral("150105100007D"), QStringLiteral("001"), QStringLiteral("甲"),
         1, QStringLiteral("01,02"), two, 50);
}

}  // namespace tovak::test
