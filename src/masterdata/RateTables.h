#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

#include "core/Ask.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::masterdata {

// The numbered sets of payout multiples and collection prices: one editor, three tables.
enum class NumberedVariant { Payout, Reverse, Collection };

struct GridColumn {
  QString column;
  QString caption;
};

struct NumberedSetConfig {
  NumberedVariant variant;
  QString form;
  QString caption;
  QString table;
  QString frameCaption;
  QStringList boxColumns;  // Text6(i) edits boxColumns[i]
  QStringList boxLabels;
  QString choiceSuffix;                  // the 客戶資料 column after GameColumnPrefix naming a set; empty: none
  bool numberRequired;                   // 確定 only while the 編號 box holds text
  bool sixBallBoxes;                     // 特號, 天二, 天三 shown only for 大樂透 and 六合彩
  std::vector<GridColumn> fiveBallGrid;  // empty: one grid for every game
  std::vector<GridColumn> sixBallGrid;
  int fiveBallDecimals;  // -1: no fixed format
  int sixBallDecimals;
};

const NumberedSetConfig& numberedSetConfig(NumberedVariant v);
// The row columns of the editor: 編號, 種類, then the box columns.
QStringList numberedSetColumns(const NumberedSetConfig& c);

// The game's sets in 編號 order, as rows of numberedSetColumns().
Result<std::vector<QVariantList>> loadNumberedSets(db::Database& main, const NumberedSetConfig& c, GameKind game);
// The largest whole 編號 among the shown sets + 1; 1 when none is a number.
int nextSetNumber(const QVariantList& numbers);

// One pending change of the editor's batch.
struct SetChange {
  enum Kind { Insert, Update, Delete } kind;
  QVariantList original;  // as loaded (Update, Delete)
  QVariantList values;    // as edited
};

// Stores the batch in one transaction. A delete of a set that parties still name asks first
// (caption "刪除"); No keeps that set and the rest is stored. A 編號 or a rate that is not a
// number refuses the whole batch, and so does a 編號 changed to one the game already has. An
// update writes only the columns the station changed; a set another station changed in one of
// them since it was read is skipped. A new set whose 編號 the game already has (another
// station added it meanwhile) takes the game's largest + 1; renumbered gets (typed, stored).
// Gives the skipped sets as "編號 n".
Result<QStringList> saveNumberedSets(db::Database& main, const NumberedSetConfig& c, GameKind game,
                                     const std::vector<SetChange>& changes, const Ask& ask,
                                     std::vector<std::pair<int, int>>* renumbered = nullptr);
// The words that tell the operator which new sets were stored under another number.
QString renumberedSetsMessage(const std::vector<std::pair<int, int>>& renumbered);

}  // namespace tovak::masterdata
