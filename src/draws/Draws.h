#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"

namespace tovak::draws {

// One row of 開獎號碼. Number columns keep null apart from an empty text.
struct Draw {
  qint64 serial = 0;                              // 序號
  QString period;                                 // 期別
  QString weekday;                                // 星期
  bool open = false;                              // 開通
  bool stopped = false;                           // 停止
  QString date;                                   // 開獎日期
  std::array<std::optional<QString>, 6> numbers;  // 號碼一 .. 號碼六
  std::optional<QString> special;                 // 特別號
  QString game;                                   // 種類
  bool externalOpen = false;                      // 外部開通
  bool externalStopped = false;                   // 外部停止
  std::optional<int> stopHour;                    // 停止小時
  std::optional<int> stopMinute;                  // 停止分鐘
};

inline const QString ConfirmCaption = QStringLiteral("確認資料");
inline const QString NoPeriodMessage = QStringLiteral("未輸入期別");
inline const QString NoDateMessage = QStringLiteral("未輸入日期");
inline const QString DeleteQuestion = QStringLiteral("確定刪除資料(不會影響下注資料)");
inline const QString DeleteCaption = QStringLiteral("確認");

// 號碼一 .. 號碼六 for i = 0 .. 5.
QString numberColumn(int i);
// Adds a row of 開獎號碼 with the named columns (names fixed in the code) and values.
Status insertDrawRow(db::Database& db, const QStringList& columns, const QVariantList& values);

// The game's draws, greatest 期別 first (code-point order in both profiles).
Result<std::vector<Draw>> loadDraws(db::Database& db, GameKind game);

// Deletes every row of any game whose 種類, 號碼一 or 期別 is an empty text (a null is
// kept). Returns how many went.
Result<int> PurgeIncompleteDraws(db::Database& db);

// The texts of the first n slots (5 or 6) as numbers, ascending, two digits each; an
// empty slot reads 0 and gives "00".
QStringList ReadDrawnNumbers(const QStringList& slotTexts, int n);

// What the draw's boxes and slots hold when 確定 or 更新 stores it.
struct DrawEntry {
  GameKind game = GameKind::Jin539;
  QString period;     // Text1
  QString date;       // Text2
  QStringList balls;  // Picture3(0..6) number texts
  // Server profile: the stop-time boxes; not stored when unset.
  std::optional<std::pair<QString, QString>> stopTime;
};

// The period or the date box is empty: 確定 refuses it and points at the boxes.
bool lacksPeriodOrDate(const DrawEntry& entry);
// 新增: the period and date boxes for a draw on the given day.
DrawEntry newDrawOn(GameKind game, const QDate& day);

// 確定: stores the new draw, open for betting; on the server profile also open for
// customers with the stop time 19:30. A second draw of the same game and period is
// refused and nothing is stored.
Result<qint64> storeNewDraw(db::Database& db, const DrawEntry& entry);

// 更新: of the draw as the station read it, stores what the boxes and slots now hold. Each value
// is stored only when it changed and whole: the period and date (with the weekday), the numbers
// with the special number, and on the server the stop hour and minute. A value another station
// changed since it was read is left as stored; the answer names those values. A new period is
// refused while bets are stored under the old one.
Result<QStringList> updateDraw(db::Database& db, const Draw& read, const DrawEntry& entry);
// The period and date (a calendar pick) only: what a game switch stores before it leaves the list.
Result<QStringList> storeDrawDate(db::Database& db, const Draw& read, const DrawEntry& entry);
// The seven slot texts that show the draw's numbers: the numbers that name a ball ascending
// from slot 0, and in the 6-ball games the special number's text as stored in slot 6.
QStringList ShownDrawBalls(const Draw& draw, GameKind game);
// A new period for a draw whose bets are stored under the old one is refused: the bets name
// their draw by its period.
Status checkPeriodChange(db::Database& db, GameKind game, const QString& from, const QString& to);
// The name a skipped or refused value of the draw goes by.
inline const QString SkippedWhat = QStringLiteral("開獎資料");

Status deleteDraw(db::Database& db, qint64 serial);

// The betting switches, each stored as soon as it changes.
enum class Switch { Open, Stopped, ExternalOpen, ExternalStopped };
Status setSwitch(db::Database& db, qint64 serial, Switch which, bool on);

// The customer stop time as typed, hour 0-23 and minute 0-59 (else refused), or both boxes
// empty for none, stored as one value when it differs from what the station read; the answer names it when another
// station changed it meanwhile.
Result<QStringList> setStopTime(db::Database& db, const Draw& read, const QString& hour, const QString& minute);

}  // namespace tovak::draws
