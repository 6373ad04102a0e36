#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "db/Dialect.h"
#include "db/Query.h"
#include "statements/StatementsFixture.h"

namespace tovak::test {

// Parties with rate-table choices and prices, draws and bets, as the customer statement reads them.
class CustomerStatementTest : public StatementsTest {
 protected:
  void insert(const QString& table, const QVariantMap& values) {
    QStringList cols, marks;
    QVariantList vals;
    for (auto it = values.begin(); it != values.end(); ++it) {
      cols << db::Dialect::quote(it.key());
      marks << QStringLiteral("?");
      vals << it.value();
    }
    ASSERT_TRUE(db::execute(db(),
                            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(db::Dialect::quote(table), cols.join(", "), marks.join(", ")),
                            vals));
  }
  // A party choosing table 1 of every kind for every game; `more` overrides or adds columns.
  void addCustomer(const QString& code, const QString& name, const QString& type = "客戶",
                   const QVariantMap& more = {}) {
    QVariantMap v{{"編號", code}, {"姓名", name}, {"類型", type}};
    for (const char* p : {"台539", "加539", "台649", "港649"})
      for (const char* table : {"_港號賠率表", "_台號賠率表", "_台三賠率表"})
        v[QString::fromUtf8(p) + QString::fromUtf8(table)] = 1;
    for (auto it = more.begin(); it != more.end(); ++it) v[it.key()] = it.value();
    insert("客戶資料", v);
  }
  void addDraw(const QString& game, const QString& period, const QStringList& numbers,
               const QString& date = "113/05/03", const QString& weekday = "五") {
    static const char* cols[] = {"號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六", "特別號"};
    QVariantMap v{{"種類", game}, {"期別", period}, {"開獎日期", date}, {"星期", weekday}};
    for (int i = 0; i < numbers.size(); ++i) v[QString::fromUtf8(cols[i])] = numbers[i];
    insert("開獎號碼", v);
  }
  // A bet row of `code` on page 1 of the period and game; `more` sets further columns.
  int serial_ = 0;
  void addStatementBet(const QString& code, const QString& game, const QString& period, const QVariantMap& more = {}) {
    QVariantMap v{{"編號", QStringLiteral("1305031%1D").arg(++serial_, 5, 10, QLatin1Char('0'))},
                  {"客戶編號", code},
                  {"種類", game},
                  {"期別", period},
                  {"頁碼", 1},
                  {"連碰柱碰", "連碰"},
                  {"資料", "01,02"}};
    for (auto it = more.begin(); it != more.end(); ++it) v[it.key()] = it.value();
    insert("下注資料", v);
  }
};

}  // namespace tovak::test
