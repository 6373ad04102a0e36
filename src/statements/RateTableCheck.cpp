/*
 * Checks the three table choices in array order by counting the rows each one names, and stops at
 * the first that fails. A failed query returns its own error instead of the "not set up" message.
 */
#include "statements/RateTableCheck.h"

#include "db/Query.h"

namespace tovak::statements {

Status checkRateTables(db::Database& db, GameKind game, const RateChoices& choices) {
  struct Table {
    const char* sql;
    const char* message;
  };
  static const Table tables[] = {
      {"SELECT COUNT(*) FROM \"賠倍率表\" WHERE \"編號\" = ? AND \"種類\" = ?", "客戶資料裡面,賠率表未設定好"},
      {"SELECT COUNT(*) FROM \"台號賠率表\" WHERE \"編號\" = ?", "客戶資料裡面,台號賠率表未設定好"},
      {"SELECT COUNT(*) FROM \"台三賠率表\" WHERE \"編號\" = ?", "客戶資料裡面,台三賠率表未設定好"},
  };
  for (size_t t = 0; t < 3; ++t) {
    const Error missing{QString::fromUtf8(tables[t].message), QStringLiteral("訊息"), Icon::Stop};
    bool whole = false;
    // Only integer text converts: "3" passes, while "3.5", "3.0" and empty text leave whole false.
    const qlonglong choice = choices[t].toString().trimmed().toLongLong(&whole);
    if (choices[t].isNull() || !whole) return missing;
    // 台三賠率表 keeps its numbers as text.
    const QVariant key = t == 2 ? QVariant(QString::number(choice)) : QVariant(choice);
    QVariantList values{key};
    // The first query has a second placeholder, so the game name must follow the number.
    if (t == 0) values << gameName(game);
    auto rows = db::scalar(db, QString::fromUtf8(tables[t].sql), values);
    if (!rows) return rows.error();
    if (rows->toLongLong() == 0) return missing;
  }
  return {};
}

}  // namespace tovak::statements
