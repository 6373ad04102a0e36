#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/Ask.h"
#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::betting {

// What the bet page's delete and copy commands run against.
struct SlipCommandContext {
  db::Database& db;
  const LoginState& login;
  Ask ask;  // the delete's "確認" question
  // Tests: a failure after the n-th write of the command (0-based).
  std::function<Status(int write)> afterWrite;
};

// 刪除選擇 / 刪除本頁: the bets of the page's lines, both rows of each.
struct DeleteSlipInput {
  GameKind game = GameKind::Jin539;
  QString period;
  QStringList serials;  // 編號 of the lines the command covers (column 1)
  bool wholePage = false;
};
struct DeleteSlipOutcome {
  std::optional<Error> message;
  bool reload = false;  // the lists and the page are rebuilt
  int deleted = 0;      // rows
};
// Refused while the period is not open or stopped for the login; with no open period of
// the game at all it does nothing and says nothing. One transaction: a failure leaves
// every row. A customer login deletes only bets whose customer row is its own.
DeleteSlipOutcome DeleteSlipBets(SlipCommandContext& ctx, const DeleteSlipInput& in);

// 複製本頁至其他期: the bets of the page shown (both rows of each) into another period.
struct CopySlipInput {
  GameKind game = GameKind::Jin539;
  QString period, code, page;                     // the page shown
  QString targetPeriod, customerPage, upperPage;  // as answered
  QDate day;                                      // the day of the new serials
};
// The number of rows stored, or the refusal; nothing is stored unless all are.
Result<int> CopySlipPage(SlipCommandContext& ctx, const CopySlipInput& in);

}  // namespace tovak::betting
