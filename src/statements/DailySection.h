#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "statements/ReportGrid.h"
#include "statements/StatementCustomer.h"

namespace tovak::statements {

inline constexpr int DailyKinds = KindCount;

// The kind summary of one game of the daily statement: rows of eleven texts, the row's
// label, then one cell per kind.
struct BetKindSummary {
  enum Row { Combos, Prices, Stakes, WinCombos, Reduced, Wins };
  static const QStringList& headers();  // "項目", "二星" … "反轉"
  static const QStringList& labels();   // the six row labels
  static BetKindSummary zeros();        // six rows of "0"

  std::vector<QStringList> rows;
  double value(int row, int kind) const;  // kind 1..10; the cell's leading number
};

// One bet row as the summary reads it; a value the row does not hold leaves its cell alone.
struct DailyBet {
  std::optional<double> stake, wins;
  std::array<std::optional<double>, DailyKinds> combos, hits, amounts;
  std::array<std::optional<double>, 3> reduced;  // 二星降碰 … 四星降碰
};

// The newest draw of the game on the statement's date.
struct DailyDraw {
  std::optional<QString> date, weekday;
  std::vector<std::optional<QString>> numbers;  // as stored, the special number last
};

struct DailySection {
  GameKind game = GameKind::Jin539;
  QString numbersLabel;  // "開獎號碼:" and the numbers
  BetKindSummary summary;
  ReportGrid totals;  // 下注金額, 漲價差額, 中獎金額, 應收應付 in columns 1-4 of row 1
  double stake = 0;
  double win = 0;
  double rise = 0;  // what the day's price rises added to the stake
};

// How a statement is laid out and counted.
struct DailySettings {
  AmountFormats formats;
  bool showPrices = false;    // 顯示單價
  bool mergeTwoStar = false;  // 二星全車合併
  bool opening = false;       // the page the screen builds when it opens
};

// One party's statement of one draw date.
struct DailyStatement {
  bool found = false;  // the party is in 客戶資料
  QString customerCode, customerName;
  bool stakeSide = true;  // 類型 客戶 or 代理: balances are stake minus wins
  QString customerLabel = QStringLiteral("客戶:");
  QString dateLabel = QStringLiteral("開獎日期:");
  QString weekdayLabel = QStringLiteral("星期:");
  std::vector<DailySection> sections;  // the games with bets, in game order
  ReportGrid dayTotals;                // empty until a section is done
  double dayStake = 0;
  double dayWin = 0;
  double previousBalance = 0;
};

// Adds the next section: draw labels, prices, the bet tallies, the section's and the
// day's totals with their colours and marks.
void RenderDailyStatementSection(DailyStatement& statement, GameKind game, const std::optional<DailyDraw>& draw,
                                 const UnitPrices& prices, const std::vector<DailyBet>& bets,
                                 const DailySettings& settings);
// After the last section: the 下注金額 rows formatted again (not on the opening page) and
// the 單價 rows dropped unless shown.
void finishDailyStatement(DailyStatement& statement, const DailySettings& settings);

// Page places, in twips from the page's top.
inline constexpr int DailySectionStep = 3120;
inline constexpr int DailyTotalsTop = 3120;  // set 0's totals grid
inline constexpr int DailyTotalsHeight = 615;
inline constexpr int DailyDayGridDesignTop = 13680;
int dailySectionTop(int section);  // 0 for set 0
int dailyDayGridTop(const DailyStatement& statement);

// Display formats of the totals grids: columns 1-4 follow the book's amounts, the day
// grid's column 5 keeps "#,###.##".
QString dailyColumnFormat(int column, const QString& amountFormat);

}  // namespace tovak::statements
