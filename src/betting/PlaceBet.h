#pragma once
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "betting/BetSerials.h"
#include "betting/CombinationWriters.h"
#include "betting/RateReductionCheck.h"
#include "betting/SpecialWriters.h"
#include "core/Ask.h"
#include "core/BetKinds.h"
#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"
#include "engine/EngineState.h"

namespace tovak::betting {

// What F12 reads off the entry screen (typed entry).
struct PlaceBetInput {
  QString text;  // the bet text box
  int tab = 0;
  GameKind game = GameKind::Jin539;
  QString period;    // the chosen period
  QString drawDate;  // its draw date; empty while no period is chosen
  QString customerCode, customerName, upperCode, upperName;
  QString customerPage = QStringLiteral("1"), upperPage = QStringLiteral("1");
  AmountBoxes customerAmounts, upperAmounts;
  bool separateUpperAmounts = false;  // 上組下注分開
  bool keepAmounts = false;           // 下注保留
  bool confirmRows = false;           // 核對下注資料
  QDateTime workstationClock;         // the entry day of the serial and 下注時間
  QDateTime serverClock;              // invalid: the database server's clock
};

// The command's questions: "無此客戶,繼續作業?" is an OK/Cancel question, the row
// confirmations are Yes/No questions; the screen shows each kind in its own box.
enum class QuestionKind { OkCancel, YesNo };
using BetAsk = std::function<bool(const QString& message, const QString& caption, QuestionKind kind)>;

struct PlaceBetContext {
  db::Database& db;
  const LoginState& login;
  engine::EngineState& engine;
  BetSerialState& serials;
  BetAsk ask;
};

// How the command ended, for the screen.
enum class PlaceBetEnd {
  Stopped,         // before the sides, or a store that failed: the entry panel stays as it is
  PartiesCleared,  // "無此客戶,繼續作業?" not answered OK: code, name and text are emptied
  SidesRun,        // the sides were tried: the entry panel is reset, stored or not
};

struct PlaceBetOutcome {
  PlaceBetEnd end = PlaceBetEnd::Stopped;
  std::optional<Error> message;  // shown once; nothing was stored
  QString text;                  // the bet text box afterwards
  std::vector<QString> written;  // 編號 of the rows stored, customer row first
  std::optional<std::array<double, BetKindCount>> keptCustomer, keptUpper;
};

// The place-bet command: checks the bet, finds the parties, prices each side, and stores
// the customer row ("D") and the upper row ("U") in one transaction under one new serial.
// A refusal or a No on either side stores neither row.
PlaceBetOutcome PlaceBet(PlaceBetContext& ctx, const PlaceBetInput& in);

// A side's amounts times the party's take percentages, 4 places; an empty percentage for
// a kind that carries an amount is refused.
Result<AmountBoxes> scaleByTakes(const AmountBoxes& amounts, const CustomerRates& party);

}  // namespace tovak::betting
