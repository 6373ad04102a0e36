#pragma once
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "db/BulkStatement.h"
#include "db/ForwardRows.h"

namespace tovak::prizecheck {

// A nullable numeric cell.
using Num = std::optional<double>;
inline double orZero(const Num& n) { return n.value_or(0.0); }
inline bool nonZero(const Num& n) { return n && *n != 0; }

// The ten kinds of a bet row, in the column order of 下注資料.
enum Kind { K二星, K三星, K四星, K全車, K特別號, K天二, K天三, K台號, K台三, K反轉, KindCount };
const QString& kindColumn(int kind);  // 二星 .. 反轉

// The columns the check writes, as one value: what a row holds and what it is given. A null
// text is not the empty one; numbers are the same only bit for bit.
struct CheckedValues {
  std::optional<QString> note, riseNote, carRise;  // 備註, 碰漲備註, 車漲
  Num stake, win;                                  // 下注金額, 中獎金額
  std::array<Num, KindCount> hits{}, amounts{};
  std::array<Num, 3> reducedHits{};
  friend bool operator==(const CheckedValues& a, const CheckedValues& b);
};
// Whether two hold the same stake and win, bit for bit.
bool sameAmounts(const CheckedValues& a, const CheckedValues& b);

// One 下注資料 row as the prize check reads and writes it.
struct BetRow {
  // Read.
  qint64 serial = 0;  // 序號
  QString code;       // 編號
  QString kind;       // 連碰柱碰
  QString text;       // 資料
  QString customerCode;
  QString customerName;
  QString side;                // 上下組
  std::optional<bool> mutual;  // 互碰
  Num page;                    // 頁碼
  std::array<Num, KindCount> units{};
  std::array<Num, KindCount> comboCounts{};  // 碰數

  // Written back by the check.
  Num stake;                             // 下注金額
  Num win;                               // 中獎金額
  std::array<Num, KindCount> hits{};     // 中獎
  std::array<Num, KindCount> amounts{};  // 金額
  std::array<Num, 3> reducedHits{};      // 二星降碰 .. 四星降碰
  QString note;                          // 備註
  QString carRise;                       // 車漲
  QString riseNote;                      // 碰漲備註

  // The written columns as read; none when one holds a value of another type, which the
  // check always replaces.
  std::optional<CheckedValues> stored;
};

// Columns selected for a BetRow, in the order readBetRow expects them.
QString betRowColumns();
BetRow readBetRow(const QSqlQuery& q);
BetRow readBetRow(const db::ForwardRows& q);
// One cell of a forward read, as readBetRow reads a text or a number.
QString textIn(const db::ForwardRows& q, int i);
Num numberIn(const db::ForwardRows& q, int i);
// Statement that writes the checked columns of one row, and its values.
QString betRowUpdate();
// The columns the check writes, in the order bindBetRow binds them (the key 序號 last).
QStringList writtenColumns();
// The values the check writes: notes are never null, an empty one is "".
CheckedValues checkedValues(const BetRow& bet);
void bindBetRow(db::BulkStatement& q, const CheckedValues& values, qint64 serial);

}  // namespace tovak::prizecheck
