#include "betting/CustomerRates.h"

#include <QStringList>

#include "betting/EntryParties.h"
#include "db/Dialect.h"
#include "db/Prepared.h"
#include "db/Query.h"

namespace tovak::betting {

namespace {

Error notFound(const QString& code) {
  return Error{QStringLiteral("找不到客戶編號:") + code, QStringLiteral("訊息"), Icon::Stop};
}

// The party of a row read by the columns below, when the login may post for it.
std::optional<CustomerRates> ratesOf(const QSqlRecord& q, const LoginState& login) {
  if (!loginMaySee(login, q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(2).toString()))
    return std::nullopt;
  CustomerRates r;
  r.code = q.value(0).toString();
  r.name = q.value(1).toString();
  r.group = q.value(2).toString();
  r.type = q.value(3).toString();
  for (int i = 0; i < BetKindCount; ++i) {
    const QVariant price = q.value(4 + i);
    r.prices[static_cast<size_t>(i)] = price.isNull() ? 0.0 : price.toDouble();
    const QVariant take = q.value(4 + BetKindCount + i);
    if (!take.isNull() && !take.toString().trimmed().isEmpty())
      r.takes[static_cast<size_t>(i)] = take.toDouble();
  }
  return r;
}

}  // namespace

BetParties LoadBetParties(db::Database& db, const LoginState& login, GameKind game,
                          const std::vector<QString>& codes, const QString& customerName) {
  QStringList cols{QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("群組"), QStringLiteral("類型")};
  for (const BetKind& k : BetKinds) cols << priceColumn(k, GameColumnSuffix(game));
  for (const BetKind& k : BetKinds) cols << QString::fromUtf8(k.takeColumn);
  for (QString& c : cols) c = db::Dialect::quote(c);
  QStringList marks;
  QVariantList values;
  for (const QString& code : codes) {
    marks << QStringLiteral("?");
    values << code;
  }
  values << customerName;
  const QString byCode = marks.isEmpty() ? QString() : QStringLiteral("\"編號\" IN (%1) OR ").arg(marks.join(QLatin1Char(',')));
  auto rows = db::runPrepared(
      db, QStringLiteral("SELECT %1 FROM \"客戶資料\" WHERE %2\"姓名\" = ?").arg(cols.join(QLatin1Char(',')), byCode), values);
  BetParties out;
  if (!rows) {
    out.nameVisible = rows.error();
    for (size_t i = 0; i < codes.size(); ++i) out.rates.emplace_back(rows.error());
    return out;
  }
  for (const QString& code : codes) {
    std::optional<CustomerRates> found;
    for (const QSqlRecord& r : *rows)
      if (!code.isEmpty() && r.value(0).toString() == code) found = ratesOf(r, login);
    if (found) out.rates.emplace_back(std::move(*found));
    else out.rates.emplace_back(notFound(code));
  }
  bool visible = false;
  for (const QSqlRecord& r : *rows)
    visible = visible || (r.value(1).toString() == customerName &&
                          loginMaySee(login, r.value(0).toString(), customerName, r.value(3).toString(),
                                      r.value(2).toString()));
  out.nameVisible = visible;
  return out;
}

Result<CustomerRates> LoadCustomerRates(db::Database& db, const LoginState& login, GameKind game,
                                        const QString& code) {
  return std::move(LoadBetParties(db, login, game, {code}, QString()).rates.front());
}

}  // namespace tovak::betting
