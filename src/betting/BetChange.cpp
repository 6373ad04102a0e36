/*
 * Loads one stored bet for changing and writes the new amounts back, along with those of its twin
 * row. LoadBetChange fills the boxes and labels, retallyLabel works out a label from a box's text,
 * and SaveBetChange checks the boxes, the bet's owner and whether betting is open before it starts
 * a transaction. Loading and saving both go through ownRow, so a customer login reaches only bets
 * under its own code. The combos figure is the tally already multiplied by the amount.
 */
#include "betting/BetChange.h"

#include <QStringList>

#include "betting/BettingOpen.h"
#include "core/GameKind.h"
#include "core/Numbers.h"
#include "db/Query.h"
#include "db/TypedText.h"
#include "engine/Tallies.h"

namespace tovak::betting {
namespace {

Error message(const QString& text) { return Error{text, QStringLiteral("訊息"), Icon::Stop}; }

// Has three outcomes: an error when the query fails, an empty optional when no row has the serial,
// else the row. The twin lookup relies on the empty case, as a bet may have no twin.
Result<std::optional<StoredBet>> readRow(db::Database& db, const QString& serial) {
  auto q =
      db::exec(db, QStringLiteral("SELECT %1 FROM \"下注資料\" WHERE \"編號\" = ?").arg(storedBetColumns()), {serial});
  if (!q) return q.error();
  if (!q->next()) return std::optional<StoredBet>();
  return std::optional<StoredBet>(readStoredBet(*q));
}

Result<StoredBet> ownRow(db::Database& db, const LoginState& login, const QString& serial) {
  auto row = readRow(db, serial);
  if (!row) return row.error();
  if (!*row) return message(QStringLiteral("無此下注資料"));
  if (login.isCustomer() && (*row)->code != login.LoginCustomerCode)
    return message(QStringLiteral("無權限修改此筆資料"));
  return **row;
}

// For a 連柱碰 bet, 01X02 becomes 01+02, and 01-02 in the split form. The X has to be replaced first,
// or it would miss the second step.
QString shownText(const StoredBet& row, bool splitForm) {
  QString t = row.text;
  t.replace(QLatin1Char('X'), QLatin1Char('+'));
  if (splitForm && row.kindWord == QStringLiteral("連柱碰")) t.replace(QLatin1Char('+'), QLatin1Char('-'));
  return t;
}

Result<std::int64_t> tally(int k, QString text, int q) {
  using namespace engine;
  switch (k) {
    case stored::TwoStar:
      return TallyTwoStarCombinations(text, q).combinations;
    case stored::ThreeStar:
      return TallyThreeStarCombinations(text, q).combinations;
    case stored::FourStar:
      return TallyFourStarCombinations(text, q).combinations;
    case stored::FullCar:
      return TallyFullCarCombinations(text, q);
    case stored::SpecialNumber:
      return std::int64_t{TallySpecialNumberTokens(text)};
    case stored::SkyTwo:
      return TallySkyTwoCombinations(text, q).combinations;
    case stored::SkyThree:
      return TallySkyThreeCombinations(text, q).combinations;
    case stored::TaiNumber:
      return std::int64_t{TallyTaiNumberTokens(text)};
    case stored::SpecialTail:
      return std::int64_t{TallySpecialTailTokens(text)};
  }
  return std::int64_t{0};
}

// A box read as every number box: a whole number, not below 0, that an amount column keeps;
// an empty box is 0.
Result<double> boxAmount(const QString& text) {
  auto v = db::checkTypedNumber(
      {QStringLiteral("下注資料"), QStringLiteral("下注金額"), QStringLiteral("下注金額"), true}, text);
  if (!v) return v.error();
  return v->value_or(0.0);
}

}  // namespace

Result<BetChangeView> LoadBetChange(db::Database& db, const LoginState& login, const QString& serial) {
  auto row = ownRow(db, login, serial);
  if (!row) return row.error();
  BetChangeView v;
  v.row = *row;
  // Filling the 三星 box retallies 三星, which turns a 連柱碰 text into its split form.
  v.shownText = shownText(v.row, v.row.amounts[stored::ThreeStar] > 0);
  // A kind with no stored amount gets a disabled, empty box and the label (0). The others show the
  // stored combos, without a new tally.
  for (size_t k = 0; k < StoredKindCount; ++k) {
    v.enabled[k] = v.row.amounts[k] > 0;
    v.boxes[k] = v.enabled[k] ? DecimalText(v.row.amounts[k]) : QString();
    v.labels[k] =
        QLatin1Char('(') + (v.enabled[k] ? DecimalText(v.row.combos[k]) : QStringLiteral("0")) + QLatin1Char(')');
  }
  return v;
}

// Gives tally times amount: 10 combinations at 5 give 50. Reverse has no tally and gives the
// amount itself. A negative amount or a failed tally gives nullopt, on which SaveBetChange keeps
// the stored figure.
std::optional<double> kindCombos(int k, const StoredBet& row, double amount, int q) {
  if (amount < 0) return std::nullopt;
  if (k == stored::Reverse) return amount;
  QString text = shownText(row, k == stored::ThreeStar);
  // The text handed to the two sky tallies has to end in a star when the bet is mutual; the test
  // keeps it from being doubled.
  if (row.mutual && (k == stored::SkyTwo || k == stored::SkyThree) && !text.endsWith(QLatin1Char('*')))
    text += QLatin1Char('*');
  auto n = tally(k, text, q);
  if (!n) return std::nullopt;
  return static_cast<double>(*n) * amount;
}

std::optional<QString> retallyLabel(int k, const StoredBet& row, const QString& boxText, int q) {
  const double amount = NumericValue(boxText);
  if (amount < 0) return std::nullopt;
  if (k == stored::Reverse) return QLatin1Char('(') + boxText + QLatin1Char(')');
  auto combos = kindCombos(k, row, amount, q);
  if (!combos) return std::nullopt;
  return QLatin1Char('(') + DecimalText(*combos) + QLatin1Char(')');
}

Status SaveBetChange(BetChangeContext& ctx, const QString& serial, const BetChangeEdit& edit, int q) {
  // The boxes are checked before the database is read, so a bad number in an enabled box ends the
  // save before anything is written.
  std::array<double, StoredKindCount> amounts{};
  for (size_t k = 0; k < StoredKindCount; ++k) {
    if (!edit.enabled[k]) continue;
    auto a = boxAmount(edit.boxes[k]);
    if (!a) return a.error();
    amounts[k] = *a;
  }
  auto row = ownRow(ctx.db, ctx.login, serial);
  if (!row) return row.error();
  const auto game = gameFromName(row->game);
  if (!game) return message(QStringLiteral("請先建立開獎資料,並開通下注!"));
  if (auto s = checkBettingOpen(ctx.db, ctx.login, *game, row->period); !s) return s;
  auto twin = readRow(ctx.db, twinSerial(serial));
  if (!twin) return twin.error();

  // (序號, the columns and values to set) of each row written.
  struct Update {
    qint64 key;
    QStringList sets;
    QVariantList values;
  };
  std::vector<Update> updates(1);
  updates[0].key = row->key;
  auto set = [](Update& u, size_t k, double amount, double combos) {
    u.sets << QStringLiteral("\"%1\" = ?").arg(QString::fromUtf8(StoredKinds[k].amountColumn))
           << QStringLiteral("\"%1\" = ?").arg(QString::fromUtf8(StoredKinds[k].comboColumn));
    u.values << amount << combos;
  };
  // Key 0 only fills the place when there is no twin: the update then gets no columns and is not
  // added to the list.
  Update twinUpdate{*twin ? (*twin)->key : 0, {}, {}};
  for (size_t k = 0; k < StoredKindCount; ++k) {
    if (!edit.enabled[k]) continue;
    const double old = row->amounts[k];
    const bool changed = edit.changed[k];
    // An unchanged kind keeps its stored combos. A changed one is tallied again, and falls back to
    // the stored figure when that fails.
    const auto combos = changed ? kindCombos(static_cast<int>(k), *row, amounts[k], q) : row->combos[k];
    set(updates[0], k, amounts[k], combos.value_or(row->combos[k]));
    if (!changed || !*twin || old == 0) continue;
    const StoredBet& t = **twin;
    // The twin moves in the same proportion: old 100, new 50 and a twin of 80 give 40. The test
    // above keeps an old amount of 0 from becoming the divisor.
    const double twinAmount = Round(t.amounts[k] * amounts[k] / old, 4);
    set(twinUpdate, k, twinAmount, kindCombos(static_cast<int>(k), t, twinAmount, q).value_or(t.combos[k]));
  }
  if (!twinUpdate.sets.isEmpty()) updates.push_back(twinUpdate);

  db::Transaction tx(ctx.db);
  if (!tx.started()) return tx.startStatus();
  for (size_t i = 0; i < updates.size(); ++i) {
    if (updates[i].sets.isEmpty()) continue;
    QVariantList values = updates[i].values;
    values << updates[i].key;
    if (auto s = db::execute(ctx.db,
                             QStringLiteral("UPDATE \"下注資料\" SET %1 WHERE \"序號\" = ?")
                                 .arg(updates[i].sets.join(QStringLiteral(", "))),
                             values);
        !s)
      return s;
    // Gets 0 after the bet's own row and 1 after the twin. A failure here leaves before the
    // commit, just as a failed update does.
    if (ctx.afterWrite)
      if (auto s = ctx.afterWrite(static_cast<int>(i)); !s) return s;
  }
  return tx.commit();
}

}  // namespace tovak::betting
