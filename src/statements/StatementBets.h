#pragma once
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "statements/StatementCustomer.h"

namespace tovak::statements {

using Amount = std::optional<double>;  // a stored number; nullopt for Null

// Positions of the per-kind arrays (the summary's column order).
namespace kindcol {
enum : size_t { 二星, 三星, 四星, 全車, 特別號, 天二, 天三, 台號, 特尾, 反轉 };
}

// One bet row of the page as the statement reads it: a working copy, never written back.
struct StatementBet {
  QString serial;               // 編號
  std::optional<QString> kind;  // 連碰柱碰
  QString text;                 // 資料
  QString carRise;              // 車漲
  QString riseNote;             // 碰漲備註
  QString remark;               // 備註
  bool mutual = false;          // 互碰
  std::array<Amount, KindCount> units, combinations, hits, winAmounts;
  std::array<Amount, 3> reduced;  // 二星降碰, 三星降碰, 四星降碰
  Amount stake;                   // 下注金額
  Amount win;                     // 中獎金額
};

// The bets of one customer's bet page of a draw, by 編號 in code-point order. A page that
// is not a number selects nothing.
Result<std::vector<StatementBet>> LoadStatementBets(db::Database& db, const QString& customerCode, const QString& page,
                                                    const QString& period, GameKind game);

// The kinds whose cells show 二星-四星 reductions.
bool showsReductions(const std::optional<QString>& kind);
// A stored reduction without a win counts 0 on the statement, on every sheet of the page.
void settleReductions(StatementBet& bet);

}  // namespace tovak::statements
