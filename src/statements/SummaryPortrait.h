#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "statements/ReportGrid.h"
#include "statements/SummarySettlement.h"

namespace tovak::statements {

// The portrait statement summary (對帳彙總表): one customer's bets of one draw, a block of
// grid rows per bet page, laid out over A4 portrait printed pages.

inline constexpr int SummaryKindCount = 10;  // 二星 三星 四星 全車 特別號 天二 天三 台號 特三尾 反轉
using KindValues = std::array<double, SummaryKindCount>;
using PercentTexts = std::array<QString, SummaryKindCount>;

// One 下注資料 row as the summary reads it; empty values read 0 or empty text.
struct SummaryBet {
  int page = 0;                     // 頁碼
  QString kindWord;                 // 連碰柱碰 ("特號" on a special-number bet)
  QString text;                     // 資料
  double stake = 0;                 // 下注金額
  double specialUnits = 0;          // 特別號 units
  QString riseNote;                 // 碰漲備註
  QString note;                     // 備註: win details "label,quantity,..."
  KindValues combos{};              // 碰數
  KindValues hits{};                // 中獎
  KindValues wins{};                // 金額
  std::array<double, 3> reduced{};  // 二星降碰 三星降碰 四星降碰

  // A 降中 line: a reduced win or win details.
  bool hasNote() const;
};

// The ten adjustment percentages: the number at the start of each box's text, 0 without one.
KindValues percentValues(const PercentTexts& texts);
PercentTexts defaultPercentTexts();  // "100" each

// The display options of the screen.
struct SummaryOptions {
  bool unitPrices = false;    // 顯示單價
  bool previous = false;      // 顯示前帳
  bool total = false;         // 顯示合計
  bool mergeFullCar = false;  // 二星全車合併 (display only)
  bool pageTotals = false;    // 每頁顯示合計
  bool percents = false;      // 顯示帳款百分比
  PercentTexts percentTexts = defaultPercentTexts();
};

// The page plan: printed page p (from 1) shows the bet pages first..last.
struct SummaryPageRange {
  int first = 0;
  int last = 0;
  bool operator==(const SummaryPageRange&) const = default;
};
struct SummaryPagePlan {
  bool laidOut = false;  // no plan before the first layout
  std::vector<SummaryPageRange> pages;
  int total() const { return int(pages.size()); }
  // The range of printed page n; 0 to 0 outside the plan.
  SummaryPageRange range(long long n) const;
};

// Lines a printed page takes before its page grid breaks: 375 twips a line, the header
// line included, up to 15749 twips.
inline constexpr int SummaryLineTwips = 375;
inline constexpr int SummaryPageGridLimitTwips = 15749;
// The height a grid row is drawn with: a full page of 44 lines and its header fits the sheet.
inline constexpr int SummaryRowTwips = 330;

// Lays the customer's bet pages (bets in 頁碼 order) out into printed pages. A printed
// page closes after the block that takes it to 41 lines; the last page gets a page of
// its own for the totals when they would not fit under its blocks (rows drawn
// SummaryRowTwips high, the totals grid with its unit price row).
SummaryPagePlan LayoutSummaryPages(const std::vector<SummaryBet>& bets, bool pageTotals);

// The bet pages alone: the lines rule and the dropped empty last page; `lastPageLines`
// receives the lines of the last page.
SummaryPagePlan PlanSummaryBetPages(const std::vector<SummaryBet>& bets, bool pageTotals, int* lastPageLines = nullptr);

// A price-rise note's first three items (二星, 三星, 四星); a missing item is 0.
std::array<double, 3> comboRises(const QString& note);
// A "特號" bet's rise: each "NN漲 X" item of its note gives X per special unit.
double specialRise(const SummaryBet& bet);
bool isSpecialNumberBet(const SummaryBet& bet);

// The draw's figures over every bet of the customer (ScanSummaryBets).
struct SummaryDrawTotals {
  double betAmount = 0;  // SummaryBetAmount
  double winAmount = 0;  // SummaryWinAmount
  // Rows 下注, 中獎, 降中 of the totals grid: per kind, then the row total (index 10).
  std::array<std::array<double, SummaryKindCount + 1>, 3> rows{};
  // The 下注 row before 二星全車合併 moves 全車 into 二星: the settlement prices it.
  std::array<double, SummaryKindCount> plainCombos{};
};
SummaryDrawTotals ScanSummaryBets(const std::vector<SummaryBet>& bets, const KindValues& unitPrices,
                                  const KindValues& percents, bool mergeFullCar);

// Unit prices as the layout reads them: 3 places, halves to even.
KindValues LoadSummaryUnitPrices(const KindValues& stored);

// One rendering's input from the database.
struct SummaryCustomer {
  QString code;
  QString name;
  QString type;         // 類型
  KindValues prices{};  // the game's unit prices as stored
};
struct SummaryDraw {
  QString drawDate;                // 開獎日期
  QString weekday;                 // 星期
  std::array<QString, 7> numbers;  // 號碼一..六, 特別號
};
struct SummarySource {
  std::optional<SummaryCustomer> customer;  // nullopt: "沒有資料!"
  std::optional<SummaryDraw> draw;
  std::vector<SummaryBet> bets;  // every bet page, by 頁碼
  double previousBalance = 0;    // LookupPreviousBalance of the draw date
};
struct SummaryRequest {
  GameKind game = GameKind::Jin539;
  QString period;
  QString pageText = QStringLiteral("1");  // the page box
  bool relayout = false;
  SummaryOptions options;
  AmountFormats formats;
};

// The page's heading: customer, draw date and the draw's numbers ("xx" where the draw has
// none, or when it is missing).
struct SummaryHeading {
  QString nameLabel;      // "姓名:" + 姓名
  QString drawDateLabel;  // "開獎日期:" when the draw is missing
  QString numbersLabel;   // "開獎號碼:" when the draw is missing
  std::array<QString, 7> balls;
};
SummaryHeading summaryHeading(const SummarySource& source, GameKind game);
// The heading and amount format of either summary page's model; false when the customer is
// missing, and nothing else is drawn then.
template <class Model>
bool headSummaryPage(Model& m, const SummarySource& source, const SummaryRequest& request) {
  const SummaryHeading heading = summaryHeading(source, request.game);
  m.nameLabel = heading.nameLabel;
  m.drawDateLabel = heading.drawDateLabel;
  m.numbersLabel = heading.numbersLabel;
  m.balls = heading.balls;
  m.amountDisplayFormat = settlementDisplayFormat(request.formats.AmountFormat);
  m.customerFound = source.customer.has_value();
  return m.customerFound;
}

// What one rendering leaves on the page and beside it.
struct SummaryPageModel {
  bool customerFound = false;
  QString nameLabel;             // "姓名:" + 姓名
  QString drawDateLabel;         // "開獎日期:" when the draw is missing
  QString numbersLabel;          // "開獎號碼:" when the draw is missing
  std::array<QString, 7> balls;  // the screen's number labels; "xx" when missing
  QString pageLabel;             // 頁:n/t
  QString totalPagesLabel;       // 總頁數:t
  QString rangeLabel;            // " first- last"
  QString pageNumber;            // ReportPageNumber: the last block's page text
  bool hasRows = false;          // SummaryHasRows

  ReportGrid pageGrid;                // 14 columns, row 0 the header
  std::vector<bool> mergeRows;        // per page-grid row
  std::array<bool, 14> mergeCols{};   // per page-grid column
  std::array<bool, 14> hiddenCols{};  // both kind grids

  bool lastPage = false;  // totals and settlement shown
  ReportGrid totalsGrid;  // 14 columns: 下注, 中獎, 降中 (, 單價)
  SettlementGrids settlement;
  QString noteText;             // 帳款調整 note; empty when hidden
  QString amountDisplayFormat;  // "#,####" or "#,###.##"
};

// RenderStatementSummaryPortrait as a model: lays the pages out when the request asks
// (or no plan exists yet is kept as the empty plan), then builds printed page Val(page
// box) with its blocks and, on the last page, the totals and settlement.
SummaryPageModel RenderSummaryPage(const SummarySource& source, const SummaryRequest& request, SummaryPagePlan& plan);

// The page text of a bet page: at least two characters, "0" in front (7 -> "07").
QString summaryPageText(int page);

// The 帳款調整 note over three lines.
QString adjustmentNote(const PercentTexts& texts);

// Kind captions of the grids and the note.
const std::array<QString, SummaryKindCount>& summaryKindCaptions();

}  // namespace tovak::statements
