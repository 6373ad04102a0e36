#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantList>

#include "core/GameKind.h"
#include "db/Query.h"
#include "prizecheck/CustomerPricing.h"

namespace tovak::test {

// Adds a 客戶資料 row: the columns given, then rate set 1 of every table and `price` as
// every unit price, for every game.
inline void addPricedParty(db::Database& db, QStringList cols, QVariantList vals, double price) {
  for (GameKind g : AllGames) {
    for (const QString& c : prizecheck::rateChoiceColumns(g)) {
      cols << c;
      vals << 1;
    }
    for (const QString& c : prizecheck::unitPriceColumns(g)) {
      cols << c;
      vals << price;
    }
  }
  const QStringList marks(cols.size(), QStringLiteral("?"));
  auto s = db::execute(db,
                       QStringLiteral("INSERT INTO \"客戶資料\" (\"%1\") VALUES (%2)")
                           .arg(cols.join(QStringLiteral("\",\"")), marks.join(QLatin1Char(','))),
                       vals);
  ASSERT_TRUE(s) << s.error().message.toStdString();
}

}  // namespace tovak::test
