#pragma once
#include <QMap>
#include <QString>
#include <QVariant>

#include "BettingFixture.h"
#include "db/Query.h"

namespace tovak::test {

// A 下注資料 row: its serial and whatever columns a test names.
inline void storeBet(db::Database& db, const QString& serial, const QMap<QString, QVariant>& columns) {
  QStringList names{QStringLiteral("\"編號\"")}, marks{QStringLiteral("?")};
  QVariantList values{serial};
  for (auto it = columns.begin(); it != columns.end(); ++it) {
    names << QLatin1Char('"') + it.key() + QLatin1Char('"');
    marks << QStringLiteral("?");
    values << it.value();
  }
  auto s = db::execute(
      db, QStringLiteral("INSERT INTO \"下注資料\" (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), values);
  ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
}

// A bet of 今彩539 period 130105 on a page of a party.
inline QMap<QString, QVariant> onPage(const QString& code, int page, QMap<QString, QVariant> more = {}) {
  more.insert(QStringLiteral("種類"), QStringLiteral("今彩539"));
  more.insert(QStringLiteral("期別"), QStringLiteral("130105"));
  more.insert(QStringLiteral("時間"), QStringLiteral("113/01/05"));
  more.insert(QStringLiteral("客戶編號"), code);
  more.insert(QStringLiteral("頁碼"), page);
  return more;
}

}  // namespace tovak::test
