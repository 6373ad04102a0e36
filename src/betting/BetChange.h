#pragma once
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "betting/StoredBets.h"
#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// The bet change screen as loaded: the row, its text as shown, and per kind whether its
// amount can be changed, the box text and the 碰數 label.
struct BetChangeView {
  StoredBet row;
  QString shownText;  // 資料 with "+" for "X"; a 連柱碰 bet in its split form ("-")
  std::array<bool, StoredKindCount> enabled{};
  std::array<QString, StoredKindCount> boxes;
  std::array<QString, StoredKindCount> labels;
};

// Reads the row of the serial. Refused when there is none, and for a customer login when
// the row is not its own.
Result<BetChangeView> LoadBetChange(db::Database& db, const LoginState& login, const QString& serial);

// 碰數 of kind k for a row's text and an amount: the kind's combinations times the amount
// (反轉樂: the amount). The text is the stored one; 三星 of a 連柱碰 bet is tallied in the
// split form, 天二 and 天三 with "*" when the row is 互碰. None for a negative amount or a
// text the tally refuses.
std::optional<double> kindCombos(int k, const StoredBet& row, double amount, int q);

// The label of a box: "(" + the 碰數 + ")"; 反轉樂 shows the box text as typed. None: the
// label stays as it was.
std::optional<QString> retallyLabel(int k, const StoredBet& row, const QString& boxText, int q);

struct BetChangeContext {
  db::Database& db;
  const LoginState& login;
  std::function<Status(int write)> afterWrite;  // tests: a failure after a row
};

// The amount boxes as the screen holds them.
struct BetChangeEdit {
  std::array<bool, StoredKindCount> enabled{};
  std::array<QString, StoredKindCount> boxes;
  std::array<bool, StoredKindCount> changed{};  // typed in since loading or the last save
};

// Stores the enabled boxes on the row, the changed kinds with their 碰數 tallied again, and
// the changed kinds on its twin (the other side): the twin's amount keeps its ratio to the
// row's (4 places) and its 碰數 is tallied from its own text. Refused for a negative or
// non-numeric amount and while the period is not open or stopped for the login; one
// transaction.
Status SaveBetChange(BetChangeContext& ctx, const QString& serial, const BetChangeEdit& edit, int q);

}  // namespace tovak::betting
