#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "engine/EngineState.h"
#include "exposure/BetRow.h"
#include "exposure/ExposureBook.h"

namespace tovak::exposure {

// The 期別 of the game's 10 newest draws, newest first, blanks trimmed.
Result<QStringList> LoadRecentDraws(db::Database& db, GameKind game);

// The date line and the seven number labels of a draw.
struct DrawDisplay {
  QString dateLine;  // 開獎日期:yyy/mm/dd星期(x)
  std::array<QString, 7> numbers;
};
// nullopt when the period names no draw of the game (the labels then show "xx").
// The period and group typed into the screen's combos, checked before any SQL: a control
// character or a text longer than its column is refused in words.
Status checkDrawFilters(const QString& period, const QString& group = QString());
Result<std::optional<DrawDisplay>> ShowDrawOfPeriod(db::Database& db, GameKind game, const QString& period);

// The customer grid: one row per party with bets in the draw, filtered by group ("全部":
// no filter; otherwise the group text is a literal substring of 群組).
struct CustomerGrid {
  QStringList columns;
  std::vector<QVariantList> rows;
};
Result<CustomerGrid> LoadDrawCustomers(db::Database& db, GameKind game, const QString& period, const QString& group);
// The group names in 序號 order.
Result<QStringList> LoadGroups(db::Database& db);

// One customer's rows of the kind, in 編號 order. mergeFullCar is "二星全車合併".
Result<std::vector<BetRow>> FetchKindBetRows(db::Database& db, GameKind game, const QString& period,
                                             const QString& customerCode, ExposureKind kind, bool mergeFullCar);

struct QueryInput {
  GameKind game = GameKind::Jin539;
  QString period;
  QString kindText;
  bool mergeFullCar = false;  // 二星全車合併
  bool perNumber = false;     // 全車不拆碰
  QStringList customers;      // the chosen 編號, in grid order
};

// The query: sums every chosen customer's rows of the kind into a new book. afterFetch runs
// once per customer (progress and pending events). A fetch that fails ends the query with its
// error and leaves the book as it was.
Status RunExposureQuery(db::Database& db, const QueryInput& input, engine::EngineState& engine, ExposureBook& book,
                        const std::function<void(int done)>& afterFetch = {});

}  // namespace tovak::exposure
