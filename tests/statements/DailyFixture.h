/*
 * Stores parties, bets, draws and ledger rows directly in the tables and renders the daily
 * statement from them. Dates default to the shared Day constant, which render also asks for, so
 * rows written with the defaults belong to the rendered date. A test adds a party first, adjusts
 * single columns if needed, adds its rows and then renders.
 */
#pragma once
#include "StatementsFixture.h"
#include "core/GameKind.h"
#include "masterdata/CustomerColumns.h"
#include "statements/DailyStatement.h"

namespace tovak::test {

using statements::DailySettings;
using statements::DailyStatement;

// The statement date of the daily statement tests.
inline const QString Day = QStringLiteral("113/05/07");

class DailyTest : public StatementsTest {
 protected:
  // A party with every rate table of every game set to 1 and every price at `price`.
  void addCustomer(const QString& code, const QString& name, const QString& type = "客戶", double price = 80) {
    QStringList cols{"\"編號\"", "\"姓名\"", "\"類型\""};
    QVariantList vals{code, name, type};
    // Names and values are appended in pairs by the comma operator, which keeps both lists the
    // same length and order for the placeholders.
    for (GameKind g : AllGames) {
      for (const QString& c : masterdata::priceColumns(g)) cols << '"' + c + '"', vals << price;
      for (const QString& c : masterdata::rateChoiceColumns(g)) cols << '"' + c + '"', vals << 1;
    }
    QStringList marks(cols.size(), "?");
    ASSERT_TRUE(db::execute(
        db(), "INSERT INTO \"客戶資料\" (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", vals));
  }
  // The column name becomes part of the SQL text, because an identifier cannot be bound; pass it
  // without quotes. The party must exist already, as the UPDATE adds no row.
  void set(const QString& code, const QString& column, const QVariant& v) {
    ASSERT_TRUE(db::execute(db(), "UPDATE \"客戶資料\" SET \"" + column + "\" = ? WHERE \"編號\" = ?", {v, code}));
  }
  // The period is 130507 whatever day is given, and the name is stored as passed, not looked up
  // from the code.
  void bet(const QString& code, const QString& name, GameKind g, double stake, double wins, double twoStarCombos = 0,
           const QString& groups = {}, const QString& day = Day) {
    ASSERT_TRUE(db::execute(db(),
                            "INSERT INTO \"下注資料\" (\"客戶編號\", \"客戶姓名\", \"時間\", \"期別\", "
                            "\"種類\", \"下注金額\", \"中獎金額\", \"二星碰數\", \"群組\") VALUES (?, ?, "
                            "?, ?, ?, ?, ?, ?, ?)",
                            {code, name, day, "130507", gameName(g), stake, wins, twoStarCombos, groups}));
  }
  // Takes at most seven numbers, one per column name; fewer leave the remaining columns out of the
  // insert.
  void draw(GameKind g, const QString& period, const QStringList& numbers) {
    QStringList cols{"\"期別\"", "\"星期\"", "\"開獎日期\"", "\"種類\""};
    QVariantList vals{period, "二", Day, gameName(g)};
    const QStringList names{"號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六", "特別號"};
    for (int i = 0; i < numbers.size(); ++i) cols << '"' + names[i] + '"', vals << numbers[i];
    QStringList marks(cols.size(), "?");
    ASSERT_TRUE(db::execute(
        db(), "INSERT INTO \"開獎號碼\" (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", vals));
  }
  // The party code is fixed to "C", so rows differ by name. Only the balance brought forward is
  // set, and as a QVariant it may be null; the other amounts are 0.
  void ledgerRow(const QString& name, const QString& game, const QString& transfer, const QVariant& before,
                 const QString& drawDate = Day) {
    addPosting({game, "C", name, transfer, 0, 0, 0, 0, before, 0, drawDate, "二"});
  }
  DailyStatement render(const QString& code, DailySettings s = {}) {
    auto st = statements::RenderDailyStatement(db(), code, Day, s);
    EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message.toStdString());
    return st.ok() ? *st : DailyStatement{};
  }
};

}  // namespace tovak::test
