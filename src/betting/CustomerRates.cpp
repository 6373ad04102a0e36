#include "betting/CustomerRates.h"

#include <QStringList>

#include <array>

#include "betting/EntryParties.h"
#include "db/Dialect.h"
#include "db/Prepared.h"
#include "db/Query.h"

namespace tovak::betting {

namespace {

Error notFound(const QString& code) {
  return Error{QStringLiteral("找不到客戶編號:") + code, QStringLiteral("訊息"), Icon::Stop};
}

// A take left blank; a number never is, and is not turned into text to tell.
bool blank(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
      return false;
    default:
      return v.toString().trimmed().isEmpty();
  }
}

// The party of a row read by the columns below, when the login may post for it.
std::optional<CustomerRates> ratesOf(const QVariantList& q, const LoginState& login) {
  if (!loginMaySee(login, q[0].toString(), q[1].toString(), q[3].toString(), q[2].toString())) return std::nullopt;
  CustomerRates r;
  r.code = q[0].toString();
  r.name = q[1].toString();
  r.group = q[2].toString();
  r.type = q[3].toString();
  for (int i = 0; i < BetKindCount; ++i) {
    const QVariant& price = q[4 + i];
    r.prices[static_cast<size_t>(i)] = price.isNull() ? 0.0 : price.toDouble();
    const QVariant& take = q[4 + BetKindCount + i];
    if (!take.isNull() && !blank(take)) r.takes[static_cast<size_t>(i)] = take.toDouble();
  }
  return r;
}

// The SELECT of ratesOf's columns of the parties by codeCount codes or by name.
QString partiesSelect(GameKind game, size_t codeCount) {
  QStringList cols{QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("群組"), QStringLiteral("類型")};
  for (const BetKind& k : BetKinds) cols << priceColumn(k, GameColumnSuffix(game));
  for (const BetKind& k : BetKinds) cols << QString::fromUtf8(k.takeColumn);
  for (QString& c : cols) c = db::Dialect::quote(c);
  const QStringList marks(static_cast<qsizetype>(codeCount), QStringLiteral("?"));
  const QString byCode =
      marks.isEmpty() ? QString() : QStringLiteral("\"編號\" IN (%1) OR ").arg(marks.join(QLatin1Char(',')));
  return QStringLiteral("SELECT %1 FROM \"客戶資料\" WHERE %2\"姓名\" = ?").arg(cols.join(QLatin1Char(',')), byCode);
}

// Posting reads a customer and an upper for every bet: their texts are made once.
QString keptPartiesSelect(GameKind game, size_t codeCount) {
  constexpr size_t Kept = 3;  // none, a customer, a customer and an upper
  static const auto byGame = [] {
    std::array<std::array<QString, Kept>, GameCount> out;
    for (GameKind g : AllGames)
      for (size_t n = 0; n < Kept; ++n) out[static_cast<size_t>(gameIndex(g))][n] = partiesSelect(g, n);
    return out;
  }();
  return codeCount < Kept ? byGame[static_cast<size_t>(gameIndex(game))][codeCount] : partiesSelect(game, codeCount);
}

}  // namespace

BetParties LoadBetParties(db::Database& db, const LoginState& login, GameKind game, const std::vector<QString>& codes,
                          const QString& customerName) {
  QVariantList values(codes.begin(), codes.end());
  values << customerName;
  auto rows = db::runPreparedValues(db, keptPartiesSelect(game, codes.size()), values);
  BetParties out;
  if (!rows) {
    out.nameVisible = rows.error();
    for (size_t i = 0; i < codes.size(); ++i) out.rates.emplace_back(rows.error());
    return out;
  }
  for (const QString& code : codes) {
    std::optional<CustomerRates> found;
    for (const QVariantList& r : *rows)
      if (!code.isEmpty() && r[0].toString() == code) found = ratesOf(r, login);
    if (found)
      out.rates.emplace_back(std::move(*found));
    else
      out.rates.emplace_back(notFound(code));
  }
  bool visible = false;
  for (const QVariantList& r : *rows)
    visible = visible || (r[1].toString() == customerName &&
                          loginMaySee(login, r[0].toString(), customerName, r[3].toString(), r[2].toString()));
  out.nameVisible = visible;
  return out;
}

Result<CustomerRates> LoadCustomerRates(db::Database& db, const LoginState& login, GameKind game, const QString& code) {
  return std::move(LoadBetParties(db, login, game, {code}, QString()).rates.front());
}

}  // namespace tovak::betting
