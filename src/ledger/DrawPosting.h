#pragma once
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::ledger {

// One row of a draw's party totals, amounts with the ledger's sign.
struct PartyTotal {
  QString code;      // 客戶編號
  QString name;      // 客戶姓名
  double due = 0;    // 應收應付
  double stake = 0;  // 下注金額
  double wins = 0;   // 中獎金額
};

struct DrawPartyTotals {
  std::vector<PartyTotal> upper;      // 上組
  std::vector<PartyTotal> customers;  // 客戶 and 代理
};

// The chosen draw: a row of the draw list.
struct DrawChoice {
  GameKind game = GameKind::Jin539;
  QString period;    // 期別
  QString drawDate;  // 開獎日期
};

// The grouped party totals of one side of a draw, in code order, for a list.
Result<QSqlQuery> partyTotalsQuery(db::Database& db, GameKind game, const QString& period, bool upperSide);
// Both sides read into rows.
Result<DrawPartyTotals> LoadDrawPartyTotals(db::Database& db, GameKind game, const QString& period);

struct PostingCounts {
  int added = 0;
  int updated = 0;
};

// Carries the chosen draw into 收付累計 in one transaction: the totals are loaded for this
// draw here, one row per party code (a code in both lists or under two names is added up
// under its first name). A new row takes the previous balance of its place in the chain;
// an existing row keeps its 上期未付. No rechain. afterParty runs after each party.
Result<PostingCounts> PostDrawToLedger(db::Database& db, const DrawChoice& draw, const AmountFormats& formats,
                                       const std::function<void()>& afterParty = {});

}  // namespace tovak::ledger
