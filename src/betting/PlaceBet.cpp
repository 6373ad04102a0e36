#include "betting/PlaceBet.h"

#include "betting/BetTextEditor.h"
#include "betting/BettingOpen.h"
#include "betting/CustomerRates.h"
#include "betting/EntryPages.h"
#include "betting/PostedText.h"
#include "core/Numbers.h"
#include "core/Serials.h"
#include "db/Query.h"

namespace tovak::betting {
namespace {

constexpr int SerialAttempts = 5;

Error message(const QString& text, Icon icon = Icon::Stop) { return Error{text, QStringLiteral("訊息"), icon}; }

// One side ready to be written once the serial is known.
struct SidePlan {
  SidePosting side;
  QString sideLetter;
  AmountBoxes amounts;
  bool rateReduced = false;
  CombinationInput combination;  // the 2.3.4星, 特別號, 天地碰 and 全車 tabs
};

std::array<double, BetKindCount> numbers(const AmountBoxes& boxes) {
  std::array<double, BetKindCount> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = NumericValue(boxes[i]);
  return out;
}

bool lastNumberIsZero(const QString& t) { return t == QStringLiteral("0") || t.endsWith(QStringLiteral(",0")); }

// The writer's own box of the special tabs and its zero-amount refusal.
struct SpecialTab {
  int tab;
  int box;
  const char* zeroMessage;
};
constexpr SpecialTab SpecialTabs[] = {
    {Tai, box::TaiNumber, "台號下注金額為0!"},
    {SpecialTail, box::SpecialTail, "特三尾下注金額為0!"},
    {Reverse, box::Reverse, "反轉樂下注金額為0!"},
};
const SpecialTab* specialTab(int t) {
  for (const SpecialTab& s : SpecialTabs)
    if (s.tab == t) return &s;
  return nullptr;
}

Result<BetRowValues> buildRow(PlaceBetContext& ctx, const PlaceBetInput& in, const SidePlan& plan,
                              const QString& text) {
  if (const SpecialTab* s = specialTab(in.tab)) {
    const double a = NumericValue(plan.amounts[static_cast<size_t>(s->box)]);
    if (s->box == box::TaiNumber) return PostTaiNumberBet(plan.side, text, a);
    if (s->box == box::SpecialTail) return PostSpecialTailBet(plan.side, text, a);
    return PostReverseBet(plan.side, text, a);
  }
  if (ctx.combination) return ctx.combination(CombinationSide{plan.side, text, plan.amounts, plan.rateReduced});
  return PostCombinationBet(ctx.engine, ctx.db, ctx.login.Formats, plan.side, plan.combination);
}

}  // namespace

Result<AmountBoxes> scaleByTakes(const AmountBoxes& amounts, const CustomerRates& party) {
  AmountBoxes out;
  for (int i = 0; i < BetKindCount; ++i) {
    const double a = NumericValue(amounts[static_cast<size_t>(i)]);
    const auto& take = party.takes[static_cast<size_t>(i)];
    if (!take) {
      if (a != 0)
        return message(QStringLiteral("%1(%2)的%3吃單%未設定,無法下注!")
                           .arg(party.code, party.name, QString::fromUtf8(betKindAt(i).name)));
      out[static_cast<size_t>(i)] = QStringLiteral("0");
      continue;
    }
    out[static_cast<size_t>(i)] = NumberText(Round(a * *take / 100.0, 4));
  }
  return out;
}

PlaceBetOutcome PlaceBet(PlaceBetContext& ctx, const PlaceBetInput& in) {
  PlaceBetOutcome out;
  out.text = in.text;
  // 1. Amounts are kept before any check, so a refused bet keeps them too.
  if (in.keepAmounts) {
    out.keptCustomer = numbers(in.customerAmounts);
    out.keptUpper = numbers(in.upperAmounts);
  }
  // Whatever stops the command without posting hands the text box its editing back.
  auto refuse = [&out](Error e) {
    out.message = std::move(e);
    out.suppressBetTextEdit = false;
    return out;
  };
  // 2. A customer login past its stop time.
  if (ctx.login.isCustomer() && !in.period.isEmpty())
    if (auto s = checkBettingOpen(ctx.db, ctx.login, in.game, in.period, in.serverClock); !s) return refuse(s.error());
  // 3, 4.
  out.text = out.text.trimmed();
  {
    const FinalCheckReport check = 最後檢查(out.text, in.tab, gameMaxNumber(in.game) == 39);
    out.text = check.text;
    if (check.result == -1)
      return refuse(message(check.ownMessages.isEmpty() ? QStringLiteral("格式錯誤") : check.ownMessages.front()));
  }
  // 5, 6.
  if (in.drawDate.isEmpty()) return refuse(message(QStringLiteral("尚未選擇輸入期別")));
  if (out.text.contains(QLatin1Char('-')) && out.text.contains(QLatin1Char('+')))
    return refuse(message(QStringLiteral("格式錯誤,不可同時有減號(連柱碰)與加號(柱碰)")));
  // 7, 8.
  out.suppressBetTextEdit = true;
  if (out.text.isEmpty()) {
    out.suppressBetTextEdit = false;
    out.silentStop = true;
    return out;
  }
  if ((in.tab == Stars || in.tab == Special || in.tab == Sky || in.tab == Reverse) &&
      lastNumberIsZero(out.text)) {
    return refuse(message(QStringLiteral("號碼不能為0")));
  }
  // 9.
  auto normal = normalisePostedText(out.text, in.tab);
  if (!normal) return refuse(normal.error());
  out.text = *normal;
  const int q = gameMaxNumber(in.game);
  // The items are checked as they will be posted: the editor's closing "," is not one.
  if (auto s = checkPostedItems(PostingText(out.text), in.tab, q); !s) return refuse(s.error());
  const auto customerPage = pageOfBox(in.customerPage), upperPage = pageOfBox(in.upperPage);
  if (!customerPage) return refuse(message(QStringLiteral("客戶頁碼需為1至10000的整數")));
  if (!upperPage) return refuse(message(QStringLiteral("上組頁碼需為1至10000的整數")));

  // 10. The customer's name among the rows the login may post for, read with both parties'
  // prices.
  const bool postCustomer = !in.customerCode.isEmpty();
  const bool postUpper = !in.upperName.isEmpty();
  std::vector<QString> codes;
  if (postCustomer) codes.push_back(in.customerCode);
  if (postUpper) codes.push_back(in.upperCode);
  BetParties parties = LoadBetParties(ctx.db, ctx.login, in.game, codes, in.customerName);
  if (!parties.nameVisible) return refuse(parties.nameVisible.error());
  if (!*parties.nameVisible) {
    if (!(ctx.ask && ctx.ask(QStringLiteral("無此客戶,繼續作業?"), QStringLiteral("訊息")))) {
      out.partiesCleared = true;
      out.text.clear();
      out.suppressBetTextEdit = false;
      return out;
    }
    // The question may have stood open a while: the prices are read again.
    parties = LoadBetParties(ctx.db, ctx.login, in.game, codes, in.customerName);
  }
  if (!isValidStationCode(ctx.login.StationCode))
    return refuse(message(QStringLiteral("客戶資料未建立好,賠率或索引表不可空白")));
  out.sidesRun = true;

  const QString postingText = PostingText(out.text);
  if (postingText.contains(QLatin1Char('*')) && postingText.contains(QLatin1Char('/')))
    return refuse(message(QStringLiteral("格式錯誤!")));

  // 12, 13. Each side: the draw, the party's prices, its amounts, the rate reductions.
  std::vector<SidePlan> plans;
  if (postCustomer || postUpper)
    if (auto s = checkBettingOpen(ctx.db, ctx.login, in.game, in.period, in.serverClock); !s) return refuse(s.error());
  std::optional<std::vector<ReductionRuleRow>> rules;
  std::optional<CombinationRules> comboRules;
  AmountBoxes shared = in.customerAmounts;  // without 上組下注分開 both sides scale these in turn
  size_t nextParty = 0;  // each side takes its own party's answer in turn
  for (int s = 0; s < 2; ++s) {
    const bool upper = s == 1;
    if (upper ? !postUpper : !postCustomer) continue;
    const Result<CustomerRates>& rates = parties.rates[nextParty++];
    if (!rates) return refuse(rates.error());
    SidePlan plan;
    plan.sideLetter = upper ? UpperSide : CustomerSide;
    auto scaled = scaleByTakes(upper && in.separateUpperAmounts ? in.upperAmounts : shared, *rates);
    if (!scaled) return refuse(scaled.error());
    plan.amounts = *scaled;
    if (!(upper && in.separateUpperAmounts)) shared = *scaled;
    if (const SpecialTab* st = specialTab(in.tab); st && NumericValue(plan.amounts[static_cast<size_t>(st->box)]) == 0)
      return refuse(message(QString::fromUtf8(st->zeroMessage)));
    if (in.tab == Stars) {
      if (!rules) {
        auto loaded = loadReductionRules(ctx.db, in.drawDate, gameName(in.game));
        if (!loaded) return refuse(loaded.error());
        rules = *loaded;
      }
      const auto a = numbers(plan.amounts);
      plan.rateReduced = 檢查降倍(ctx.engine, *rules, postingText, postingText, rates->code, {a[0], a[1], a[2]}, q);
    }
    SidePosting& side = plan.side;
    side.drawDate = in.drawDate;
    side.period = in.period;
    side.game = in.game;
    side.code = rates->code;
    side.name = rates->name;  // the party found by its code, under its own name
    side.otherName = upper ? in.customerName : in.upperName;
    side.page = upper ? *upperPage : *customerPage;
    side.otherPage = upper ? *customerPage : *upperPage;
    side.betTime = in.workstationClock.time().toString(QStringLiteral("HH:mm:ss"));
    side.rates = *rates;
    if (in.confirmRows && specialTab(in.tab)) {
      const int b = specialTab(in.tab)->box;
      const AmountBoxes& typed = upper && in.separateUpperAmounts ? in.upperAmounts : in.customerAmounts;
      const QString question = specialConfirmation(b, in.text, typed[static_cast<size_t>(b)],
                                                   NumericValue(plan.amounts[static_cast<size_t>(b)]));
      if (!ctx.ask || !ctx.ask(question, QStringLiteral("確認"))) {
        out.silentStop = true;  // answered No: neither row, nothing more to show
        out.suppressBetTextEdit = false;
        return out;
      }
    }
    if (!specialTab(in.tab) && !ctx.combination) {
      if (!comboRules) {
        auto loaded = loadCombinationRules(ctx.db, in.drawDate, in.game, combinationForm(postingText, in.tab));
        if (!loaded) return refuse(loaded.error());
        comboRules = std::move(*loaded);
      }
      plan.combination = CombinationInput{in.tab, postingText, plan.amounts, plan.rateReduced, &*comboRules};
      // The writer's checks and question come before the transaction and its serial lock.
      auto question = combinationQuestion(ctx.engine, side, plan.combination);
      if (!question) return refuse(question.error());
      if (in.confirmRows && (!ctx.ask || !ctx.ask(*question, QStringLiteral("確認")))) {
        out.silentStop = true;
        return out;
      }
    }
    plans.push_back(std::move(plan));
  }
  if (plans.empty()) {
    out.suppressBetTextEdit = false;
    return out;
  }

  // 11. One serial, both rows, one transaction; a serial stored meanwhile by a writer that
  // took no lock is retried with the next number.
  for (int attempt = 0; attempt < SerialAttempts; ++attempt) {
    QString serial;
    Status stored;
    std::vector<QString> written;
    {
      db::Transaction tx(ctx.db, betSerialStart(ctx.db));  // the lock and the newest serial ride with the begin
      if (auto s = tx.startStatus(); !s) return refuse(s.error());
      auto next = NextBetSerial(ctx.db, in.workstationClock.date(), ctx.login.StationCode, ctx.serials, tx);
      if (!next) return refuse(next.error());
      serial = *next;
      std::vector<BetRowValues> rows;
      for (SidePlan& plan : plans) {
        plan.side.serial = serial + plan.sideLetter;
        auto row = buildRow(ctx, in, plan, postingText);
        if (!row) return refuse(row.error());
        rows.push_back(std::move(*row));
        written.push_back(plan.side.serial);
      }
      stored = storeBetRows(ctx.db, rows);
      for (size_t i = 0; i < rows.size() && stored && ctx.afterRowStored; ++i)
        stored = ctx.afterRowStored(static_cast<int>(i));
      if (stored) stored = tx.commit();
    }
    if (stored) {
      out.written = written;
      out.suppressBetTextEdit = false;
      return out;
    }
    auto taken = betSerialTaken(ctx.db, serial);
    if (!taken || !*taken) return refuse(stored.error());
  }
  return refuse(message(QStringLiteral("下注編號重複,請再按一次下注")));
}

}  // namespace tovak::betting
