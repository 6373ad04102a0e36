#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "core/RuleCustomerList.h"
#include "db/Database.h"
#include "engine/EngineState.h"
#include "prizecheck/BetRow.h"
#include "prizecheck/DrawValues.h"

namespace tovak::prizecheck {

// How a failure message box looks; the screen maps it onto its own icons.
enum class MessageIcon { None, Information, Exclamation, Stop };

// The customer's 賠倍率表 row of the game.
struct PayoutRates {
  QString code;
  Num 二星, 三星, 四星, 全車, 特號, 天二, 天三, 四星超碰, 四星超碰倍數;
};
struct TaiRates {
  QString code;
  std::array<Num, 100> rates{};  // by ending 00..99
};
struct ReverseRates {
  Num code;
  std::array<Num, 8> rates{};  // 5選不中 .. 12選不中
};
struct TaiThreeRow {
  QString hundreds;  // 百位數
  std::array<Num, 100> rates{};
};
struct CustomerPricingRow {
  QString code;
  std::array<QString, 4> choices;  // 港號, 台號, 台三, 反轉 of the game; empty when not set
  std::array<Num, 10> prices{};    // UnitPrices order
};
// A 降倍 row of the draw date, its numbers read once.
struct ReductionRule {
  RuleCustomerCover customers;        // 有效
  std::array<double, 3> rates{};      // 二星, 三星, 四星
  std::array<double, 3> limits{};     // 二碰, 三碰, 四碰
  std::array<bool, 3> columnFlags{};  // 二柱, 三柱, 四柱
  QStringList numbers;                // the pooled rule numbers
  bool otherNumbers = false;          // 號碼 holds 其餘
};
// A 碰漲 row of the draw date.
struct ComboRiseRule {
  RuleCustomerCover customers;  // 有效
  QString numbers, rise2, rise3, rise4;
};

// Everything a run holds while it walks the bets. Built fresh by every run.
struct RunContext {
  db::Database* db = nullptr;
  engine::EngineState* engine = nullptr;
  GameKind game = GameKind::Jin539;
  QString period;    // 期別 of the draw
  QString drawDate;  // 開獎日期 of the draw
  AmountFormats formats;
  bool oneCustomer = false;
  DrawValues draw;

  // Loaded once per run.
  QHash<QString, CustomerPricingRow> customers;             // by 編號, the first row of a code
  std::vector<PayoutRates> payoutTables;                    // the game's 賠倍率表 rows
  std::vector<TaiRates> taiTables;                          // 台號賠率表, by 編號
  std::vector<ReverseRates> reverseTables;                  // the game's 樂翻天賠率表 rows
  std::vector<ReductionRule> reductions;                    // 降倍 of the draw date
  std::vector<ComboRiseRule> comboRises;                    // 碰漲 of the draw date
  int sameNumberShares = 0;                                 // 台號設定.同號
  int doubleLimit = 0;                                      // 台號設定.對對
  std::array<Num, 4> consolation{};                         // 附獎金額1..4
  QHash<QString, std::vector<TaiThreeRow>> taiThreeTables;  // by table code, read when first needed

  // Pricing of the customer in hand.
  QString CheckedCustomerCode;
  bool pricingLoaded = false;
  QString PayoutTableCode, TaiTableCode, TaiThreeTableCode;
  std::array<double, 10> UnitPrices{};
  const PayoutRates* payout = nullptr;
  const TaiRates* tai = nullptr;
  const ReverseRates* reverse = nullptr;

  // Per bet.
  std::array<double, 7> ComboRiseMaxima{};
  std::array<double, KindCount> stakeTerms{};  // rounded terms, by kind
  double BetStake = 0;
  double BetWinTotal = 0;
  QString BetCheckNote;
};

// Failure of a step that stops the run, with the box it is shown in.
struct RunFailure {
  QString message;
  QString caption = QStringLiteral("訊息");
  MessageIcon icon = MessageIcon::Exclamation;
};

}  // namespace tovak::prizecheck
