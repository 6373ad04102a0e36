/*
 * Fills a RunContext with the database tables a run searches in memory. loadRunTables runs four
 * loaders in turn and hands back the first failure as a Stop; an empty Stop means success. Numeric
 * cells pass through cellNumber, which keeps null apart from zero, and most table codes through
 * choiceText. The loaders append without clearing, so they need a freshly built context. The 台三
 * tables come later, one code at a time, through loadTaiThreeTable.
 */
#include "prizecheck/RunTables.h"

#include "core/Numbers.h"
#include "prizecheck/CustomerPricing.h"
#include "db/Dialect.h"
#include "db/Query.h"

namespace tovak::prizecheck {
namespace {

QString q(const QString& name) { return db::Dialect::quote(name); }

// Two-digit column names "00" to "99" in ending order, so ending e stands in field 1 + e when the
// list follows one leading column; ending 7 is column "07" in field 8.
QString endingColumns() {
  QStringList cols;
  for (int e = 0; e < 100; ++e) cols << q(QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')));
  return cols.join(QLatin1Char(','));
}

// Gives a code one text form whether its column holds numbers or text. Null and blank text both
// end up empty, which stands for "not set".
QString choiceText(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Double) return NumberText(v.toDouble());
  return v.toString().trimmed();
}

// Field 0 is the code, 1 to 4 the table choices and 5 to 14 the unit prices. The offsets hold only
// while rateChoiceColumns yields four names and unitPriceColumns ten.
Stop loadCustomers(RunContext& ctx) {
  QStringList cols{q(QStringLiteral("編號"))};
  for (const QString& c : rateChoiceColumns(ctx.game)) cols << q(c);
  for (const QString& c : unitPriceColumns(ctx.game)) cols << q(c);
  auto r = db::exec(*ctx.db,
                    QStringLiteral("SELECT %1 FROM \"客戶資料\" ORDER BY %2, \"序號\"")
                        .arg(cols.join(QLatin1Char(',')), ctx.db->dialect().byCodePoint(QStringLiteral("\"編號\""))));
  if (!r) return databaseFailure(r.error().message);
  while (r->next()) {
    CustomerPricingRow row;
    row.code = r->value(0).toString();
    // The query orders equal codes by 序號, so the row kept for a repeated code is the one with the
    // lowest 序號.
    if (ctx.customers.contains(row.code)) continue;
    for (int i = 0; i < 4; ++i) row.choices[static_cast<size_t>(i)] = choiceText(r->value(1 + i));
    for (int i = 0; i < 10; ++i) row.prices[static_cast<size_t>(i)] = cellNumber(r->value(5 + i));
    ctx.customers.insert(row.code, row);
  }
  return std::nullopt;
}

Stop loadRateTables(RunContext& ctx) {
  const QString game = gameName(ctx.game);
  {
    auto r = db::exec(*ctx.db,
                      QStringLiteral("SELECT \"編號\", \"二星\", \"三星\", \"四星\", \"全車\", \"特號\", \"天二\", "
                                     "\"天三\", \"四星超碰\", \"四星超碰倍數\" FROM \"賠倍率表\" WHERE \"種類\" = ?"),
                      {game});
    if (!r) return databaseFailure(r.error().message);
    while (r->next()) {
      PayoutRates p;
      p.code = choiceText(r->value(0));
      // Must stay in the order of the SELECT list, since field 1 + i is written through pointer i.
      Num* cells[] = {&p.二星, &p.三星, &p.四星, &p.全車, &p.特號, &p.天二, &p.天三, &p.四星超碰, &p.四星超碰倍數};
      for (int i = 0; i < 9; ++i) *cells[i] = cellNumber(r->value(1 + i));
      ctx.payoutTables.push_back(p);
    }
  }
  {
    // Unlike the other two rate tables this one is not filtered by game.
    auto r = db::exec(*ctx.db,
                      QStringLiteral("SELECT \"編號\", %1 FROM \"台號賠率表\" ORDER BY \"編號\"").arg(endingColumns()));
    if (!r) return databaseFailure(r.error().message);
    while (r->next()) {
      TaiRates t;
      t.code = choiceText(r->value(0));
      for (int e = 0; e < 100; ++e) t.rates[static_cast<size_t>(e)] = cellNumber(r->value(1 + e));
      ctx.taiTables.push_back(t);
    }
  }
  {
    QStringList cols;
    // Column n選不中 lands in rates[n - 5]: 7選不中 is field 3 and rates[2].
    for (int n = 5; n <= 12; ++n) cols << q(QStringLiteral("%1選不中").arg(n));
    auto r = db::exec(
        *ctx.db,
        QStringLiteral("SELECT \"編號\", %1 FROM \"樂翻天賠率表\" WHERE \"種類\" = ?").arg(cols.join(QLatin1Char(','))),
        {game});
    if (!r) return databaseFailure(r.error().message);
    while (r->next()) {
      ReverseRates t;
      // This code is held as a number, so a null or blank one stays empty and does not become 0.
      t.code = cellNumber(r->value(0));
      for (int i = 0; i < 8; ++i) t.rates[static_cast<size_t>(i)] = cellNumber(r->value(1 + i));
      ctx.reverseTables.push_back(t);
    }
  }
  return std::nullopt;
}

Stop loadRules(RunContext& ctx) {
  const QVariantList when{ctx.drawDate, gameName(ctx.game)};
  {
    auto r = db::exec(*ctx.db,
                      QStringLiteral("SELECT \"有效\", \"二星\", \"三星\", \"四星\", \"二碰\", \"三碰\", \"四碰\", "
                                     "\"二柱\", \"三柱\", \"四柱\", \"號碼\" FROM \"降倍\" "
                                     "WHERE \"生效日期\" = ? AND \"種類\" = ? ORDER BY \"序號\""),
                      when);
    if (!r) return databaseFailure(r.error().message);
    while (r->next()) {
      ReductionRule rule;
      rule.customers = r->value(0).toString();
      // Three blocks of three fields: k = 1 takes 三星 from field 2, 三碰 from field 5 and 三柱 from
      // field 8.
      for (int k = 0; k < 3; ++k) {
        rule.rates[static_cast<size_t>(k)] = orZero(cellNumber(r->value(1 + k)));
        rule.limits[static_cast<size_t>(k)] = orZero(cellNumber(r->value(4 + k)));
        rule.columnFlags[static_cast<size_t>(k)] = r->value(7 + k).toBool();
      }
      const QString numbers = r->value(10).toString();
      rule.numbers = reductionNumbers(numbers);
      // Tested on the raw text, because reductionNumbers leaves the 其餘 entry out of its list.
      rule.otherNumbers = numbers.contains(QStringLiteral("其餘"));
      ctx.reductions.push_back(rule);
    }
  }
  {
    auto r = db::exec(*ctx.db,
                      QStringLiteral("SELECT \"有效\", \"號碼\", \"漲價2\", \"漲價3\", \"漲價4\" FROM \"碰漲\" "
                                     "WHERE \"生效日期\" = ? AND \"種類\" = ? ORDER BY \"序號\""),
                      when);
    if (!r) return databaseFailure(r.error().message);
    while (r->next())
      ctx.comboRises.push_back({r->value(0).toString(), r->value(1).toString(), r->value(2).toString(),
                                r->value(3).toString(), r->value(4).toString()});
  }
  return std::nullopt;
}

Stop loadSettings(RunContext& ctx) {
  {
    auto r = db::exec(*ctx.db, QStringLiteral("SELECT \"同號\", \"對對\" FROM \"台號設定\""));
    if (!r) return databaseFailure(r.error().message);
    // One row is read. Without a row the context keeps its zeros, and fractions are cut off by the
    // cast, 2.9 becoming 2.
    if (r->next()) {
      ctx.sameNumberShares = static_cast<int>(orZero(cellNumber(r->value(0))));
      ctx.doubleLimit = static_cast<int>(orZero(cellNumber(r->value(1))));
    }
  }
  auto r = db::exec(*ctx.db, QStringLiteral("SELECT \"附獎金額1\", \"附獎金額2\", \"附獎金額3\", \"附獎金額4\" "
                                            "FROM \"附獎金額\""));
  if (!r) return databaseFailure(r.error().message);
  if (r->next())
    for (int i = 0; i < 4; ++i) ctx.consolation[static_cast<size_t>(i)] = cellNumber(r->value(i));
  return std::nullopt;
}

}  // namespace

RunFailure databaseFailure(const QString& text) { return RunFailure{text, QStringLiteral("錯誤"), MessageIcon::Stop}; }

Num cellNumber(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return std::nullopt;
  switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      const QString s = v.toString();
      // Blank text counts as missing, not as zero.
      if (s.trimmed().isEmpty()) return std::nullopt;
      return NumericValue(s);
    }
    case QMetaType::Bool:
      // True counts as -1, not 1.
      return v.toBool() ? -1.0 : 0.0;
    default:
      return v.toDouble();
  }
}

// "01,02+03+其餘" gives 01, 02, 03, and so does "01,02,03,其餘". Repeated numbers are kept.
QStringList reductionNumbers(const QString& numbers) {
  QStringList pooled;
  if (numbers.contains(QLatin1Char('+'))) {
    const QStringList columns = numbers.split(QLatin1Char('+'));
    // The piece after the last "+" is not a column.
    for (qsizetype i = 0; i + 1 < columns.size(); ++i) pooled << columns[i].split(QLatin1Char(','));
    return pooled;
  }
  // Splitting an empty text would yield one empty entry instead of an empty list.
  if (numbers.isEmpty()) return pooled;
  pooled = numbers.split(QLatin1Char(','));
  if (numbers.contains(QStringLiteral("其餘"))) pooled.removeLast();
  return pooled;
}

// The database, game and draw date must be set in the context beforehand. After a failure the
// tables read so far remain in it.
Stop loadRunTables(RunContext& ctx) {
  if (auto s = loadCustomers(ctx)) return s;
  if (auto s = loadRateTables(ctx)) return s;
  if (auto s = loadRules(ctx)) return s;
  return loadSettings(ctx);
}

// An empty code gets an empty table without a query. A failed read is not stored, so a later call
// tries again, and rows is then left untouched. On success rows points into the hash; a later call
// that adds another code may move the tables, so fetch the pointer again after such a call.
Stop loadTaiThreeTable(RunContext& ctx, const QString& code, const std::vector<TaiThreeRow>** rows) {
  auto it = ctx.taiThreeTables.find(code);
  if (it == ctx.taiThreeTables.end()) {
    std::vector<TaiThreeRow> table;
    if (!code.isEmpty()) {
      auto r = db::exec(*ctx.db,
                        QStringLiteral("SELECT \"百位數\", %1 FROM \"台三賠率表\" WHERE \"編號\" = ? "
                                       "ORDER BY \"百位數\", \"序號\"")
                            .arg(endingColumns()),
                        {code});
      if (!r) return databaseFailure(r.error().message);
      while (r->next()) {
        TaiThreeRow row;
        row.hundreds = r->value(0).toString();
        for (int e = 0; e < 100; ++e) row.rates[static_cast<size_t>(e)] = cellNumber(r->value(1 + e));
        table.push_back(row);
      }
    }
    it = ctx.taiThreeTables.insert(code, table);
  }
  *rows = &*it;
  return std::nullopt;
}

}  // namespace tovak::prizecheck
