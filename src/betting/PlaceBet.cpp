#include "betting/PlaceBet.h"

#include "betting/BetTextEditor.h"
#include "betting/BettingOpen.h"
#include "betting/CustomerRates.h"
#include "betting/EntryPages.h"
#include "betting/PostedText.h"
#include "core/Numbers.h"
#include "core/Serials.h"
#include "db/Query.h"
#include "db/TypedText.h"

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

// HH:mm:ss, written out here: the locale's time formatter costs more than the rest of a side.
QString clockText(const QTime& t) {
  if (!t.isValid()) return {};
  const int fields[] = {t.hour(), t.minute(), t.second()};
  QString out(8, QLatin1Char(':'));
  QChar* c = out.data();
  for (const int f : fields) {
    c[0] = QChar(u'0' + f / 10);
    c[1] = QChar(u'0' + f % 10);
    c += 3;
  }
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

namespace {

// Why the command ended before storing: a message to show, or none (a silent stop).
struct Halt {
  std::optional<Error> message;
  PlaceBetEnd end = PlaceBetEnd::Stopped;
};
Halt halt(const QString& text, PlaceBetEnd end = PlaceBetEnd::Stopped) { return {message(text), end}; }

// The bet as the checks leave it.
struct CheckedBet {
  QString text;     // the bet text box afterwards
  QString posting;  // the text the sides post: without one trailing ","
  int customerPage = 1, upperPage = 1;
};

// The amount boxes a side takes read as every number box: not below 0 and kept by an amount
// column; an empty box is none. The boxes and their names are made once: every bet checks them.
Status checkAmountBoxes(const AmountBoxes& boxes, bool upper) {
  using SideBoxes = std::array<db::NumberBox, BetKindCount>;
  static const std::array<SideBoxes, 2> sides = [] {
    std::array<SideBoxes, 2> out;
    for (size_t s = 0; s < out.size(); ++s)
      for (int i = 0; i < BetKindCount; ++i)
        out[s][static_cast<size_t>(i)] = {
            QStringLiteral("下注資料"), QStringLiteral("下注金額"),
            (s ? QStringLiteral("上組") : QString()) + QString::fromUtf8(betKindAt(i).name) + QStringLiteral("金額"),
            true};
    return out;
  }();
  const SideBoxes& side = sides[upper ? 1 : 0];
  for (size_t i = 0; i < side.size(); ++i)
    if (auto v = db::checkTypedNumber(side[i], boxes[i]); !v) return v.error();
  return {};
}

// Steps 2 to 9 and the page boxes: nothing is read but the draw of a customer login.
std::optional<Halt> checkBet(PlaceBetContext& ctx, const PlaceBetInput& in, CheckedBet& bet) {
  bet.text = in.text;
  const QString code = QStringLiteral("客戶編號");
  if (auto s = db::checkTypedTexts(QStringLiteral("下注資料"), {{code, in.customerCode},
                                                                {QStringLiteral("客戶姓名"), in.customerName},
                                                                {code, in.upperCode, QStringLiteral("上組編號")},
                                                                {QStringLiteral("上組姓名"), in.upperName},
                                                                {QStringLiteral("期別"), in.period}});
      !s)
    return Halt{s.error()};
  if (auto s = checkAmountBoxes(in.customerAmounts, false); !s) return Halt{s.error()};
  if (in.separateUpperAmounts)
    if (auto s = checkAmountBoxes(in.upperAmounts, true); !s) return Halt{s.error()};
  if (ctx.login.isCustomer() && !in.period.isEmpty())
    if (auto s = checkBettingOpen(ctx.db, ctx.login, in.game, in.period, in.serverClock); !s) return Halt{s.error()};
  bet.text = bet.text.trimmed();
  const FinalCheckReport check = 最後檢查(bet.text, in.tab, gameMaxNumber(in.game) == 39);
  bet.text = check.text;
  if (check.result == -1)
    return halt(check.ownMessages.isEmpty() ? QStringLiteral("格式錯誤") : check.ownMessages.front());
  if (in.drawDate.isEmpty()) return halt(QStringLiteral("尚未選擇輸入期別"));
  if (bet.text.contains(QLatin1Char('-')) && bet.text.contains(QLatin1Char('+')))
    return halt(QStringLiteral("格式錯誤,不可同時有減號(連柱碰)與加號(柱碰)"));
  if (bet.text.isEmpty()) return Halt{};
  if ((in.tab == Stars || in.tab == Special || in.tab == Sky || in.tab == Reverse) && lastNumberIsZero(bet.text))
    return halt(QStringLiteral("號碼不能為0"));
  auto normal = normalisePostedText(bet.text, in.tab);
  if (!normal) return Halt{normal.error()};
  bet.text = *normal;
  bet.posting = PostingText(bet.text);
  // The items are checked as they will be posted: the editor's closing "," is not one.
  if (auto s = checkPostedItems(bet.posting, in.tab, gameMaxNumber(in.game)); !s) return Halt{s.error()};
  const auto customerPage = pageOfBox(in.customerPage), upperPage = pageOfBox(in.upperPage);
  if (!customerPage) return halt(QStringLiteral("客戶頁碼需為1至10000的整數"));
  if (!upperPage) return halt(QStringLiteral("上組頁碼需為1至10000的整數"));
  bet.customerPage = *customerPage;
  bet.upperPage = *upperPage;
  return std::nullopt;
}

// Step 10: both parties' prices, and the customer's name among the rows the login may post
// for; a name not found is asked about.
std::optional<Halt> findParties(PlaceBetContext& ctx, const PlaceBetInput& in, BetParties& parties) {
  std::vector<QString> codes;
  if (!in.customerCode.isEmpty()) codes.push_back(in.customerCode);
  if (!in.upperName.isEmpty()) codes.push_back(in.upperCode);
  parties = LoadBetParties(ctx.db, ctx.login, in.game, codes, in.customerName);
  if (!parties.nameVisible) return Halt{parties.nameVisible.error()};
  if (!*parties.nameVisible) {
    if (!(ctx.ask && ctx.ask(QStringLiteral("無此客戶,繼續作業?"), QStringLiteral("訊息"), QuestionKind::OkCancel)))
      return Halt{std::nullopt, PlaceBetEnd::PartiesCleared};
    // The question may have stood open a while: the prices are read again.
    parties = LoadBetParties(ctx.db, ctx.login, in.game, codes, in.customerName);
  }
  if (!isValidStationCode(ctx.login.StationCode)) return halt(QStringLiteral("客戶資料未建立好,賠率或索引表不可空白"));
  return std::nullopt;
}

// The day's rules the tab's writer prices with, read once for both sides.
struct DayRules {
  std::vector<ReductionRuleRow> reductions;  // tab 0
  std::optional<CombinationRules> combination;
};
std::optional<Halt> loadDayRules(PlaceBetContext& ctx, const PlaceBetInput& in, const QString& posting,
                                 DayRules& rules) {
  if (in.tab == Stars) {
    auto loaded = loadReductionRules(ctx.db, in.drawDate, gameName(in.game));
    if (!loaded) return Halt{loaded.error(), PlaceBetEnd::SidesRun};
    rules.reductions = std::move(*loaded);
  }
  if (!specialTab(in.tab)) {
    auto loaded = loadCombinationRules(ctx.db, in.drawDate, in.game, combinationForm(posting, in.tab));
    if (!loaded) return Halt{loaded.error(), PlaceBetEnd::SidesRun};
    rules.combination = std::move(*loaded);
  }
  return std::nullopt;
}

// Steps 12 and 13 for one side: its amounts scaled by the party's take percentages, the
// rate reductions, the writer's checks and the confirmation. shared carries the amounts
// the customer side left to an upper side without amounts of its own.
std::optional<Halt> priceSide(PlaceBetContext& ctx, const PlaceBetInput& in, const CheckedBet& bet,
                              const CustomerRates& rates, bool upper, AmountBoxes& shared, const DayRules& rules,
                              SidePlan& plan) {
  const bool ownAmounts = upper && in.separateUpperAmounts;
  plan.sideLetter = upper ? UpperSide : CustomerSide;
  auto scaled = scaleByTakes(ownAmounts ? in.upperAmounts : shared, rates);
  if (!scaled) return Halt{scaled.error(), PlaceBetEnd::SidesRun};
  plan.amounts = *scaled;
  if (!ownAmounts) shared = *scaled;
  const SpecialTab* special = specialTab(in.tab);
  if (special && NumericValue(plan.amounts[static_cast<size_t>(special->box)]) == 0)
    return halt(QString::fromUtf8(special->zeroMessage), PlaceBetEnd::SidesRun);
  if (in.tab == Stars) {
    const auto a = numbers(plan.amounts);
    plan.rateReduced =
        檢查降倍(rules.reductions, bet.posting, bet.posting, rates.code, {a[0], a[1], a[2]}, gameMaxNumber(in.game));
  }
  SidePosting& side = plan.side;
  side.drawDate = in.drawDate;
  side.period = in.period;
  side.game = in.game;
  side.code = rates.code;
  side.name = rates.name;  // the party found by its code, under its own name
  side.otherName = upper ? in.customerName : in.upperName;
  side.page = upper ? bet.upperPage : bet.customerPage;
  side.otherPage = upper ? bet.customerPage : bet.upperPage;
  side.betTime = clockText(in.workstationClock.time());
  side.rates = rates;
  QString question;
  if (special) {
    // Only a question asked is worded.
    if (in.confirmRows) {
      const AmountBoxes& typed = ownAmounts ? in.upperAmounts : in.customerAmounts;
      question = specialConfirmation(special->box, in.text, typed[static_cast<size_t>(special->box)],
                                     NumericValue(plan.amounts[static_cast<size_t>(special->box)]));
    }
  } else {
    plan.combination = CombinationInput{in.tab, bet.posting, plan.amounts, plan.rateReduced, &*rules.combination};
    // The writer's checks and question come before the transaction and its serial lock.
    auto asked = combinationQuestion(ctx.engine, side, plan.combination);
    if (!asked) return Halt{asked.error(), PlaceBetEnd::SidesRun};
    question = *asked;
  }
  // A No stores neither row and shows nothing more.
  if (in.confirmRows && !(ctx.ask && ctx.ask(question, QStringLiteral("確認"), QuestionKind::YesNo)))
    return Halt{std::nullopt, PlaceBetEnd::SidesRun};
  return std::nullopt;
}

// Step 11: one serial, both rows, one transaction; a serial stored meanwhile by a writer
// that took no lock is retried with the next number.
Result<std::vector<QString>> storeUnderSerial(PlaceBetContext& ctx, const PlaceBetInput& in,
                                              std::vector<SidePlan>& plans, const QString& posting) {
  for (int attempt = 0; attempt < SerialAttempts; ++attempt) {
    QString serial;
    Status stored;
    std::vector<QString> written;
    {
      db::Transaction tx(ctx.db, betSerialStart(ctx.db));  // the lock and the newest serial ride with the begin
      if (auto s = tx.startStatus(); !s) return s.error();
      auto next = NextBetSerial(ctx.db, in.workstationClock.date(), ctx.login.StationCode, ctx.serials, tx);
      if (!next) return next.error();
      serial = *next;
      std::vector<BetRowValues> rows;
      for (SidePlan& plan : plans) {
        plan.side.serial = serial + plan.sideLetter;
        auto row = buildRow(ctx, in, plan, posting);
        if (!row) return row.error();
        rows.push_back(std::move(*row));
        written.push_back(plan.side.serial);
      }
      stored = storeBetRows(ctx.db, rows);
      if (stored) stored = tx.commit();
    }
    if (stored) return written;
    auto taken = betSerialTaken(ctx.db, serial);
    if (!taken || !*taken) return stored.error();
  }
  return message(QStringLiteral("下注編號重複,請再按一次下注"));
}

}  // namespace

PlaceBetOutcome PlaceBet(PlaceBetContext& ctx, const PlaceBetInput& in) {
  PlaceBetOutcome out;
  out.text = in.text;
  // Amounts are kept before any check, so a refused bet keeps them too.
  if (in.keepAmounts) {
    out.keptCustomer = numbers(in.customerAmounts);
    out.keptUpper = numbers(in.upperAmounts);
  }
  auto ended = [&out](Halt h) {
    out.message = std::move(h.message);
    out.end = h.end;
    if (h.end == PlaceBetEnd::PartiesCleared) out.text.clear();
    return out;
  };
  CheckedBet bet;
  const auto checked = checkBet(ctx, in, bet);
  if (!bet.text.isNull()) out.text = bet.text;
  if (checked) return ended(*checked);
  BetParties parties;
  if (auto h = findParties(ctx, in, parties)) return ended(*h);
  out.end = PlaceBetEnd::SidesRun;
  if (bet.posting.contains(QLatin1Char('*')) && bet.posting.contains(QLatin1Char('/')))
    return ended(halt(QStringLiteral("格式錯誤!"), PlaceBetEnd::SidesRun));
  const bool postCustomer = !in.customerCode.isEmpty(), postUpper = !in.upperName.isEmpty();
  if (!postCustomer && !postUpper) return out;
  if (auto s = checkBettingOpen(ctx.db, ctx.login, in.game, in.period, in.serverClock); !s)
    return ended({s.error(), PlaceBetEnd::SidesRun});
  DayRules rules;
  if (auto h = loadDayRules(ctx, in, bet.posting, rules)) return ended(*h);
  std::vector<SidePlan> plans;
  AmountBoxes shared = in.customerAmounts;  // without 上組下注分開 both sides scale these in turn
  size_t nextParty = 0;                     // each side takes its own party's answer in turn
  for (const bool upper : {false, true}) {
    if (upper ? !postUpper : !postCustomer) continue;
    const Result<CustomerRates>& rates = parties.rates[nextParty++];
    if (!rates) return ended({rates.error(), PlaceBetEnd::SidesRun});
    SidePlan plan;
    if (auto h = priceSide(ctx, in, bet, *rates, upper, shared, rules, plan)) return ended(*h);
    plans.push_back(std::move(plan));
  }
  auto written = storeUnderSerial(ctx, in, plans, bet.posting);
  // Nothing stored (a lock held elsewhere, the connection cut): the typed bet stays for the
  // next press.
  if (!written) return ended({written.error(), PlaceBetEnd::Stopped});
  out.written = std::move(*written);
  return out;
}

}  // namespace tovak::betting
