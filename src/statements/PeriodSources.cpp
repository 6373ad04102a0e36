/*
 * Loads what the period combination report needs for one customer and game: the customer record,
 * then the bets between two periods, both included. The customer lookup comes first and ends the
 * load when it finds nobody. Rows become PeriodBet values by column position, so the SELECT list
 * and the read offsets must change together.
 */
#include "statements/PeriodSources.h"

#include <QSqlQuery>
#include <QStringList>

#include "db/Dialect.h"
#include "db/Query.h"
#include "statements/SummarySources.h"

namespace tovak::statements {

namespace {
// Column stems of the ten kinds in 下注資料 (…碰數, …中獎, …金額), in report column order.
const std::array<const char*, SummaryKindCount> BetStems{"二星", "三星", "四星", "全車", "特別號",
                                                         "天二", "天三", "台號", "台三", "反轉"};
double number(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
}  // namespace

Result<PeriodSource> LoadPeriodSource(db::Database& db, const QString& code, GameKind game, const QString& start,
                                      const QString& end) {
  PeriodSource source;
  auto customer = LoadSummaryCustomer(db, code, game);
  if (!customer) return customer.error();
  // An unknown customer is not an Error: the source goes back without bets.
  if (!*customer) return source;
  source.customer = *customer;

  QStringList kindColumns;
  for (const char* ending : {"碰數", "中獎", "金額"})
    for (const char* stem : BetStems)
      kindColumns << db::Dialect::quote(QString::fromUtf8(stem) + QString::fromUtf8(ending));
  const QString period = db.dialect().byCodePoint(QStringLiteral("\"期別\""));
  // The report starts a new row trio whenever 期別 changes, so the bets of one period must be
  // adjacent.
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"期別\", \"資料\", \"下注金額\", \"二星降碰\", \"三星降碰\", "
                                   "\"四星降碰\", %1 FROM \"下注資料\" WHERE \"客戶編號\" = ? AND %2 >= ? "
                                   "AND %2 <= ? AND \"種類\" = ? ORDER BY %2, \"序號\"")
                        .arg(kindColumns.join(QStringLiteral(", ")), period),
                    {code, start, end, gameName(game)});
  if (!q) return q.error();
  while (q->next()) {
    PeriodBet bet;
    bet.period = q->value(0).toString();
    bet.text = q->value(1).toString();
    bet.stake = number(q->value(2));
    // NULL stays unset instead of 0, so the report skips the rounding of 總碰數 for it.
    for (int i = 0; i < 3; ++i)
      if (!q->value(3 + i).isNull()) bet.reduced[size_t(i)] = q->value(3 + i).toDouble();
    // Six fixed columns precede three blocks of ten, so 三星 (k = 1) reads columns 7, 17 and 27.
    for (int k = 0; k < SummaryKindCount; ++k) {
      bet.combos[size_t(k)] = number(q->value(6 + k));
      bet.hits[size_t(k)] = number(q->value(16 + k));
      bet.wins[size_t(k)] = number(q->value(26 + k));
    }
    source.bets.push_back(bet);
  }
  return source;
}

}  // namespace tovak::statements
