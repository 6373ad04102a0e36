/*
 * Reads draws, customers, groups and bet rows from the database and runs the exposure query over
 * the chosen customers. Values go into the SQL as bound parameters, while column names come from
 * the fixed kind table. A failed read is returned to the caller as an error, and a draw that is
 * not found is an empty optional instead. RunExposureQuery fetches one customer at a time, hands
 * the rows to SumKind and replaces the caller's book only at the end.
 */
#include "exposure/ExposureQuery.h"

#include <QSqlRecord>

#include "db/Dialect.h"
#include "db/DrawParties.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "exposure/Summing.h"

namespace tovak::exposure {

namespace {
const QString All = QStringLiteral("全部");

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }
}  // namespace

Result<QStringList> LoadRecentDraws(db::Database& db, GameKind game) {
  // The limit applies after the descending sort on the period text, so the ten kept are the
  // highest periods of this game.
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"期別\" FROM \"開獎號碼\" WHERE \"種類\" = ? "
                                   "ORDER BY ") +
                        db.dialect().byCodePoint(QStringLiteral("\"期別\"")) + QStringLiteral(" DESC") +
                        db.dialect().limit(10),
                    {gameName(game)});
  if (!q) return q.error();
  QStringList periods;
  while (q->next()) periods << q->value(0).toString().trimmed();
  return periods;
}

Status checkDrawFilters(const QString& period, const QString& group) {
  // The period is checked first and its failure is returned without looking at the group.
  if (auto s = db::checkTypedFilter(QStringLiteral("開獎號碼"), {QStringLiteral("期別"), period}); !s) return s;
  return db::checkTypedFilter(QStringLiteral("客戶資料"), {QStringLiteral("群組"), group});
}

Result<std::optional<DrawDisplay>> ShowDrawOfPeriod(db::Database& db, GameKind game, const QString& period) {
  if (auto s = checkDrawFilters(period); !s) return s.error();
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"開獎日期\", \"星期\", \"號碼一\", \"號碼二\", \"號碼三\", "
                                   "\"號碼四\", \"號碼五\", \"號碼六\", \"特別號\" FROM \"開獎號碼\" "
                                   "WHERE \"種類\" = ? AND \"期別\" = ? ORDER BY \"期別\" DESC"),
                    {gameName(game), period});
  if (!q) return q.error();
  // No matching draw is a successful result holding nothing, so callers must test the optional as
  // well as the error.
  if (!q->next()) return std::optional<DrawDisplay>();
  DrawDisplay d;
  d.dateLine = QStringLiteral("開獎日期:") + q->value(0).toString() + QStringLiteral("星期(") + q->value(1).toString() +
               QLatin1Char(')');
  const int drawn = gameDrawCount(game);
  // All seven start as "xx" and only drawn positions are overwritten. A game drawing five numbers
  // without a special one keeps "xx" in slots 5 and 6; the special number always goes to slot 6.
  for (int i = 0; i < 7; ++i) d.numbers[static_cast<size_t>(i)] = QStringLiteral("xx");
  for (int i = 0; i < drawn; ++i) d.numbers[static_cast<size_t>(i)] = q->value(2 + i).toString();
  if (gameHasSpecialNumber(game)) d.numbers[6] = q->value(8).toString();
  return std::optional<DrawDisplay>(d);
}

Result<CustomerGrid> LoadDrawCustomers(db::Database& db, GameKind game, const QString& period, const QString& group) {
  if (auto s = checkDrawFilters(period, group); !s) return s.error();
  // Only the exact text 全部 lifts the group filter; any other text is passed on as the group to
  // match.
  const db::DrawPartiesQuery parties =
      db::drawPartiesQuery(db, gameName(game), period, db::GroupsColumn::AfterPage, db::PartyOrder::ByRecord,
                           group == All ? std::nullopt : std::optional(group));
  auto q = db::exec(db, parties.sql, parties.values);
  if (!q) return q.error();
  CustomerGrid grid;
  // Headings are taken from the result itself, so the grid follows the columns the query selects
  // and their order.
  const QSqlRecord record = q->record();
  for (int i = 0; i < record.count(); ++i) grid.columns << record.fieldName(i);
  while (q->next()) {
    QVariantList row;
    for (int i = 0; i < record.count(); ++i) row << q->value(i);
    grid.rows.push_back(row);
  }
  return grid;
}

Result<QStringList> LoadGroups(db::Database& db) {
  auto q = db::exec(db, QStringLiteral("SELECT \"名稱\" FROM \"群組\" ORDER BY \"序號\""));
  if (!q) return q.error();
  QStringList names;
  while (q->next()) names << q->value(0).toString();
  return names;
}

Result<std::vector<BetRow>> FetchKindBetRows(db::Database& db, GameKind game, const QString& period,
                                             const QString& customerCode, ExposureKind kind, bool mergeFullCar) {
  QString filter;
  // With merging on, 二星 and 全車 fetch the same rows: one with 二星 0 and 全車 5 is read for either
  // kind. Without it, each kind needs its own column to be nonzero.
  if (mergeFullCar && (kind == ExposureKind::TwoStar || kind == ExposureKind::FullCar))
    filter = QStringLiteral("(\"二星\" <> 0 OR \"全車\" <> 0)");
  else
    filter = quoted(kindName(kind)) + QStringLiteral(" <> 0");  // one of the ten fixed names
  // The kind columns are appended in enum order behind five fixed fields, so kind k is read back
  // from field 5 + k; 反轉, k = 9, is field 14. Adding a fixed field means moving that offset too.
  QString columns;
  for (int k = 0; k < ExposureKindCount; ++k)
    columns += QStringLiteral(", ") + quoted(kindName(static_cast<ExposureKind>(k)));
  auto q = db::exec(db,
                    QStringLiteral("SELECT \"資料\", \"連碰柱碰\", \"客戶姓名\", \"頁碼\", \"反轉碰數\"") + columns +
                        QStringLiteral(" FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ? AND "
                                       "\"客戶編號\" = ? AND ") +
                        filter + QStringLiteral(" ORDER BY ") + db.dialect().byCodePoint(QStringLiteral("\"編號\"")) +
                        QStringLiteral(", \"序號\""),
                    {period, gameName(game), customerCode});
  if (!q) return q.error();
  std::vector<BetRow> rows;
  while (q->next()) {
    BetRow r;
    r.text = q->value(0).toString();
    r.style = q->value(1).toString();
    r.name = q->value(2).toString();
    r.page = q->value(3).toInt();
    r.reverseCount = q->value(4).toDouble();
    for (int k = 0; k < ExposureKindCount; ++k) r.amounts[static_cast<size_t>(k)] = q->value(5 + k).toDouble();
    rows.push_back(std::move(r));
  }
  return rows;
}

Status RunExposureQuery(db::Database& db, const QueryInput& input, engine::EngineState& engine, ExposureBook& book,
                        const std::function<void(int done)>& afterFetch) {
  // Summed apart: a read that fails leaves the book of the query before as it was.
  ExposureBook summed;
  // Set even if no rows turn up, so an empty result still counts as a query that has run.
  summed.queried = true;
  // An unknown kind text is not an error: nothing is fetched, afterFetch still runs for each
  // customer, and the book ends up empty.
  const auto kind = kindFromName(input.kindText);
  const int q = gameMaxNumber(input.game);
  int done = 0;
  for (const QString& code : input.customers) {
    std::vector<BetRow> rows;
    if (kind) {
      auto fetched = FetchKindBetRows(db, input.game, input.period, code, *kind, input.mergeFullCar);
      if (!fetched) return fetched.error();
      rows = std::move(*fetched);
    }
    // Called before the empty check, so customers without rows advance the progress as well.
    if (afterFetch) afterFetch(++done);
    // Rows exist only when kind holds a value, so this check also guards the *kind below.
    if (rows.empty()) continue;
    SumKind(*kind, rows, q, input.perNumber, engine, summed);
  }
  // Reached only after every fetch succeeded; an early return drops the partial sums instead.
  book = std::move(summed);
  return {};
}

}  // namespace tovak::exposure
