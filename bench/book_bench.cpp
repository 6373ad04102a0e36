// The everyday actions on a book with history (bench/YearBook.h), on a book of some weeks and
// on the same at twice the weeks, so that growth with history shows: each line's name says the
// profile and the weeks. SQLite always; PostgreSQL when TOVAK_TEST_PG names a server.
// TOVAK_BOOK_WEEKS sets the shorter book (8 unless set), TOVAK_BOOK_BETS the bets of each past
// draw day, shared among its games (150), and TOVAK_BOOK_TODAY today's bets (2,000). The jobs
// that change the whole book (recompute, rescale, deletion of every game's oldest half) run last
// and once. TOVAK_BOOK_CUSTOMERS sets
// the customers (40); the prize check screen and the bet page run on the offscreen platform.
// A prize check of today's draw starts from its rows as posted, as the operator's first check
// does; PrizeCheckTodayRewritten checks rows a check wrote before, each of them changed again.
// TOVAK_BOOK_POSTED posts only so many weeks and repeats them up to each book's length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QFile>

#include <sys/resource.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>

#include "BenchScreens.h"
#include "StatementCount.h"
#include "YearBook.h"
#include "app/DataDeletion.h"
#include "app/MoneyRescale.h"
#include "betting/ui/frm下注.h"
#include "core/ProgressPace.h"
#include "db/SchemaUpgrade.h"
#include "ledger/Corrections.h"
#include "ledger/LedgerViews.h"
#include "prizecheck/BetQueries.h"
#include "prizecheck/PeriodLists.h"
#include "prizecheck/ui/frm對獎.h"
#include "statements/CollectionsPage.h"
#include "statements/DailyStatement.h"
#include "statements/LedgerStatement.h"
#include "statements/WinLossGrid.h"
#include "statements/ui/frm期間輸贏查詢.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

using namespace tovak;
using tovak::bench::YearBook;

namespace {

int envInt(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok && v > 0 ? v : fallback;
}

std::map<std::pair<bool, int>, std::unique_ptr<YearBook>>& books() {
  static std::map<std::pair<bool, int>, std::unique_ptr<YearBook>> b;
  return b;
}

// The book of the profile and length, built on first use; null without a server.
YearBook* book(bool server, int weeks) {
  auto& slot = books()[{server, weeks}];
  if (!slot) {
    bench::YearBookSize size;
    size.weeks = weeks;
    size.betsPerDraw = envInt("TOVAK_BOOK_BETS", size.betsPerDraw);
    size.todayBets = envInt("TOVAK_BOOK_TODAY", size.todayBets);
    size.customers = envInt("TOVAK_BOOK_CUSTOMERS", size.customers);
    size.postedWeeks = envInt("TOVAK_BOOK_POSTED", 0);
    QElapsedTimer t;
    t.start();
    slot = bench::buildYearBook(server, size);
    if (slot)
      fprintf(stderr, "book %s %d weeks built in %.1f s\n", server ? "PostgreSQL" : "SQLite", weeks,
              static_cast<double>(t.elapsed()) / 1000.0);
  }
  return slot.get();
}

template <typename F>
void onBook(benchmark::State& state, bool server, int weeks, F action) {
  YearBook* b = server && qEnvironmentVariableIsEmpty("TOVAK_TEST_PG") ? nullptr : book(server, weeks);
  if (!b) {
    state.SkipWithError("no database (TOVAK_TEST_PG not set?)");
    return;
  }
  try {
    action(state, *b);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}

long peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

// Today's draw with every row to be written again: a rerun of rows another update rewrote.
void unsetToday(YearBook& b) {
  must(db::execute(b.db(),
                   QStringLiteral("UPDATE \"下注資料\" SET \"中獎金額\" = NULL WHERE \"期別\" = ? AND \"種類\" = ?"),
                   {b.todayPeriod, QStringLiteral("今彩539")}));
}

QVariantList todayKey(const YearBook& b) { return {b.todayPeriod, QStringLiteral("今彩539")}; }

// Today's rows as posted, kept aside before the book's first check.
const QString kPostedToday = QStringLiteral("\"今日下注原樣\"");

void keepPostedToday(db::Database& db, const YearBook& b) {
  static std::set<const YearBook*> kept;
  if (!kept.insert(&b).second) return;
  must(db::execute(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(kPostedToday)));
  must(db::execute(db, QStringLiteral("CREATE TABLE %1 AS SELECT * FROM \"下注資料\" WHERE 1 = 0").arg(kPostedToday)));
  must(db::execute(
      db,
      QStringLiteral("INSERT INTO %1 SELECT * FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ?").arg(kPostedToday),
      todayKey(b)));
}

// Today's draw as the operator checks it the first time: its rows put back as they were posted
// (in their order, so on their own pages) and, on the server, the dead rows vacuumed away.
void postedToday(db::Database& db, const YearBook& b) {
  keepPostedToday(db, b);
  const db::LongJob job(db);
  {
    db::Transaction tx(db);
    must(db::execute(db, QStringLiteral("DELETE FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ?"), todayKey(b)));
    must(db::execute(db,
                     QStringLiteral("INSERT INTO \"下注資料\" SELECT * FROM %1 ORDER BY \"序號\"").arg(kPostedToday)));
    must(tx.commit());
  }
  if (!db.isEmbedded()) must(db::execute(db, QStringLiteral("VACUUM \"下注資料\"")));
}

// The server's count of updated rows of 下注資料 and of those that were HOT (no index entry
// written); the own session's counts are flushed first.
std::pair<double, double> serverUpdates(YearBook& b) {
  must(db::execute(b.db(), QStringLiteral("SELECT pg_stat_force_next_flush()")));
  auto q = db::exec(b.db(),
                    QStringLiteral("SELECT n_tup_upd, n_tup_hot_upd FROM pg_stat_user_tables "
                                   "WHERE schemaname = current_schema() AND relname = ?"),
                    {QStringLiteral("下注資料")});
  if (!q || !q->next()) throw std::runtime_error("no table statistics");
  return {q->value(0).toDouble(), q->value(1).toDouble()};
}

// How many of today's rows the check gave another stake or win than they were posted with:
// the amounts are index columns, so on the server those updates cannot be HOT.
double amountsChanged(YearBook& b) {
  auto n =
      db::scalar(b.db(), QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" d JOIN %1 p ON p.\"序號\" = d.\"序號\" "
                                        "WHERE d.\"下注金額\" <> p.\"下注金額\" OR d.\"中獎金額\" <> p.\"中獎金額\" "
                                        "OR (d.\"下注金額\" IS NULL) <> (p.\"下注金額\" IS NULL) "
                                        "OR (d.\"中獎金額\" IS NULL) <> (p.\"中獎金額\" IS NULL)")
                             .arg(kPostedToday));
  if (!n) throw std::runtime_error(n.error().message.toStdString());
  return n->toDouble();
}

// Every check of today's draw stores the same results, whether its rows were posted or
// rewritten before it; the first pass of a book sets what the others must match. The amounts
// are added in ten-thousandths, whole numbers, so that the rows' order does not change a total.
void sameResultsEveryPass(db::Database& db, const YearBook& b) {
  static std::map<const YearBook*, QString> first;
  auto q = db::exec(db,
                    QStringLiteral("SELECT COUNT(*), SUM(ROUND(\"下注金額\" * 10000)), "
                                   "SUM(ROUND(\"中獎金額\" * 10000)), SUM(ROUND(\"二星中獎\" * 10000)) "
                                   "FROM \"下注資料\" WHERE \"期別\" = ? AND \"種類\" = ?"),
                    todayKey(b));
  if (!q || !q->next()) throw std::runtime_error("today's results not read");
  QStringList totals;
  for (int i = 0; i < 4; ++i) totals << QString::number(q->value(i).toLongLong());
  const auto [at, isFirst] = first.emplace(&b, totals.join(QLatin1Char(' ')));
  if (!isFirst && at->second != totals.join(QLatin1Char(' ')))
    throw std::runtime_error("today's results changed: " + totals.join(QLatin1Char(' ')).toStdString() + " against " +
                             at->second.toStdString());
}

prizecheck::PrizeCheckInput todayCheck(const YearBook& b) {
  prizecheck::PrizeCheckInput in;
  in.period = b.todayPeriod;
  in.drawDate = b.todayDate;
  return in;
}

// rewritten: every row's win unset before each pass, so that each row is written again;
// otherwise each pass is a first check of today's rows as posted.
void PrizeCheckToday(benchmark::State& state, YearBook& b, bool screen, bool rewritten = false) {
  engine::EngineState engine;
  keepPostedToday(b.db(), b);
  for (auto _ : state) {
    state.PauseTiming();
    if (rewritten)
      unsetToday(b);
    else
      postedToday(b.db(), b);
    const auto before = b.db().isEmbedded() ? std::pair<double, double>{} : serverUpdates(b);
    state.ResumeTiming();
    // The screen's callback: bar and label at the pace's rate, the event loop turned with them.
    ProgressPace pace;
    int shown = 0;
    const prizecheck::PrizeCheckProgress progress = [&](int index, int count, const QString&) {
      if (!pace.due(index, count)) return;
      ++shown;
      QCoreApplication::processEvents();
    };
    const auto r =
        prizecheck::RunPrizeCheck(todayCheck(b), b.db(), engine, screen ? progress : prizecheck::PrizeCheckProgress{});
    if (r.end != prizecheck::RunEnd::Done) throw std::runtime_error(r.message.toStdString());
    state.PauseTiming();
    sameResultsEveryPass(b.db(), b);
    state.counters["updates_shown"] = shown;
    if (!b.db().isEmbedded()) {
      const auto after = serverUpdates(b);
      state.counters["rows_updated"] = after.first - before.first;
      state.counters["hot_updated"] = after.second - before.second;
    }
    if (!rewritten) state.counters["amounts_changed"] = amountsChanged(b);
    state.ResumeTiming();
  }
}

// Another station posting bets of the first customer, U001 above, into today's draw.
struct TodayPosting {
  TodayPosting(YearBook& b, const QString& page, const QTime& at) : ctx{b.db(), login, engine, serials, {}} {
    login.StationCode = QStringLiteral("B");
    in.period = b.todayPeriod;
    in.drawDate = b.todayDate;
    in.customerCode = in.customerName = b.customerCodes.front();
    in.upperCode = in.upperName = QStringLiteral("U001");
    in.customerPage = page;
    in.workstationClock = QDateTime(*fromRocDate(b.todayDate), at);
    in.serverClock = in.workstationClock;
  }
  // Bet i of the book's pattern.
  void post(int i) {
    bench::bookBet(i, in);
    const auto out = betting::PlaceBet(ctx, in);
    if (out.message) throw std::runtime_error(out.message->message.toStdString());
  }
  LoginState login;
  engine::EngineState engine;
  betting::BetSerialState serials;
  betting::PlaceBetContext ctx;
  betting::PlaceBetInput in;
};

void Post(benchmark::State& state, YearBook& b) {
  TodayPosting posting(b, QStringLiteral("1"), QTime(10, 0));
  int i = 0;
  for (auto _ : state) posting.post(i++);
}

void Receipt(benchmark::State& state, YearBook& b) {
  int i = 0;
  for (auto _ : state) {
    const auto c = i++ % b.customerCodes.size();
    ledger::VoucherInput v{b.lastDate,           b.customerCodes[c],  b.customerNames[c],     true,
                           QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("admin")};
    must(ledger::PostReceiptOrPayment(b.db(), v, AmountFormats{}, *fromRocDate(b.lastDate), QStringLiteral("B"))
             .status());
  }
}

void Carry(benchmark::State& state, YearBook& b) {
  for (auto _ : state)
    must(ledger::PostDrawToLedger(b.db(), ledger::DrawChoice{GameKind::Jin539, b.lastPeriod, b.lastDate},
                                  AmountFormats{})
             .status());
}

void AgentMargins(benchmark::State& state, YearBook& b) {
  for (auto _ : state)
    for (const char* agent : {"A001", "A002"})
      must(prizecheck::ComputeAgentMargins(b.db(), QString::fromUtf8(agent), QString::fromUtf8(agent), b.todayDate,
                                           QStringLiteral("今彩539"))
               .status());
}

void DailyCustomers(benchmark::State& state, YearBook& b) {
  for (auto _ : state)
    must(statements::LoadDailyCustomers(b.db(), b.todayDate, QStringLiteral("全部"), std::nullopt).status());
}

void WinLossYear(benchmark::State& state, YearBook& b) {
  statements::WinLossQuery q;
  q.customers = b.customerNames;
  q.from = b.firstDate;
  q.to = b.todayDate;
  for (auto _ : state) must(statements::BuildWinLossGrid(b.db(), q).status());
}

// The same as the operator asks for it, on the game the screen opens with (今彩539): the
// customers in 已選, the range typed, "查詢(&F)" clicked, timed until the grid is filled.
void WinLossYearOnScreen(benchmark::State& state, YearBook& b) {
  bench::ScreenContext lent(*b.b);
  app::AppContext& ctx = lent.ctx;
  must(db::execute(*ctx.main, QStringLiteral("UPDATE \"客戶資料\" SET \"選擇\" = (\"類型\" = ?)"),
                   {QStringLiteral("客戶")}));
  auto screen = std::make_unique<statements::ui::frm期間輸贏查詢>(*ctx.main, ctx.login, ctx.dataDir, nullptr,
                                                                  *fromRocDate(b.todayDate));
  auto* messages = new widgets::MessageRecorder(screen.get());
  screen->Text1->setText(b.firstDate);
  screen->Text2->setText(b.todayDate);
  if (screen->VSFlexGrid2->Rows() != b.customerNames.size() + 1) throw std::runtime_error("not every customer chosen");
  for (auto _ : state) screen->Command5->click();
  if (!messages->shown.empty() || screen->VSFlexGrid3->Cols() != b.customerNames.size() + 4)
    throw std::runtime_error("the grid does not show every customer");
}

void LedgerPartyList(benchmark::State& state, YearBook& b) {
  for (auto _ : state) {
    must(ledger::partyList(b.db()).status());
    must(statements::LoadLedgerCustomers(b.db(), QStringLiteral("全部"), std::nullopt).status());
  }
}

void CollectionsPage(benchmark::State& state, YearBook& b) {
  for (auto _ : state)
    must(statements::RenderCollectionsPage(b.db(), b.lastDate, QStringLiteral("1"), QStringLiteral("0")).status());
}

void PeriodLists(benchmark::State& state, YearBook& b) {
  for (auto _ : state) must(prizecheck::RefreshPeriodLists(b.db(), GameKind::Jin539, false).status());
}

void DeletionTally(benchmark::State& state, YearBook& b) {
  for (auto _ : state) {
    must(app::periodList(b.db(), GameKind::Jin539).status());
    must(app::betTally(b.db(), GameKind::Jin539).status());
  }
}

void SchemaUpgrade(benchmark::State& state, YearBook& b) {
  for (auto _ : state) {
    db::SchemaUpgrade(b.db());
    db::UniqueKeyUpgrade(b.db());
    db::PageNumberUpgrade(b.db());
  }
}

void StartupCheck(benchmark::State& state, YearBook& b) {
  if (!b.db().isEmbedded()) {
    state.SkipWithError("the embedded profile's check");
    return;
  }
  for (auto _ : state) must(db::checkBookFile(b.db().location()));
}

void Recompute(benchmark::State& state, YearBook& b) {
  for (auto _ : state) must(ledger::RecomputeAllBalances(b.db(), b.partyCodes, AmountFormats{}));
}

// The bet table's pages on the server (8 kB each): a rewrite of every row can double them.
void countBetPages(benchmark::State& state, YearBook& b, const char* name) {
  if (b.db().isEmbedded()) return;
  auto pages = db::scalar(b.db(), QStringLiteral("SELECT pg_relation_size(to_regclass(?)) / 8192"),
                          {QStringLiteral("\"下注資料\"")});
  if (!pages) throw std::runtime_error(pages.error().message.toStdString());
  state.counters[name] = pages->toDouble();
}

void RescaleBets(benchmark::State& state, YearBook& b) {
  countBetPages(state, b, "pages_before");
  for (auto _ : state) must(app::rescaleTable(b.db(), 1).status());
  state.counters["peak_MB"] = static_cast<double>(peakMegabytes());
  countBetPages(state, b, "pages_after");
}

void DeleteOldestHalf(benchmark::State& state, YearBook& b) {
  const Ask yes = [](const QString&, const QString&) { return true; };
  // Each game up to its draw on or before the middle of the history.
  std::vector<std::pair<GameKind, QString>> middles;
  for (GameKind g : AllGames) {
    auto p = db::scalar(
        b.db(), QStringLiteral("SELECT MAX(\"期別\") FROM \"應收應付\" WHERE \"種類\" = ? AND \"開獎日期\" <= ?"),
        {gameName(g), b.middleDate});
    if (!p) throw std::runtime_error(p.error().message.toStdString());
    if (!p->isNull()) middles.emplace_back(g, p->toString());
  }
  countBetPages(state, b, "pages_before");
  for (auto _ : state)
    for (const auto& [game, period] : middles)
      must(app::deleteData(b.db(), app::DeletionInput{game, app::DeletionMode::Period, period}, yes).status());
}

// The prize check screen open on today's draw; each pass the operator's click on a tab, from
// the first tab, timed until the tab is filled.
void PrizeCheckTab(benchmark::State& state, YearBook& b, int tab) {
  bench::ScreenContext lent(*b.b);
  app::AppContext& ctx = lent.ctx;
  engine::EngineState engine;  // the screen's own scratch, as its opener gives it
  for (auto _ : state) {
    state.PauseTiming();
    auto screen = std::make_unique<prizecheck::ui::frm對獎>(*ctx.main, ctx.login, ctx.CurrentGame, engine,
                                                            prizecheck::ui::StatementOpeners{});
    state.ResumeTiming();
    screen->SSTab1->setCurrentIndex(tab);
    state.PauseTiming();
    screen.reset();
    state.ResumeTiming();
  }
}

// A tab as the operator goes through it: the screen opened, the tab clicked, "顯示全部" chosen,
// a switch to 天天樂 and back, timed from the open. On SQLite the first pass prints how often
// each statement ran.
void PrizeCheckRound(benchmark::State& state, YearBook& b, int tab) {
  bench::ScreenContext lent(*b.b);
  app::AppContext& ctx = lent.ctx;
  engine::EngineState engine;
  bool printed = false;
  for (auto _ : state) {
    std::optional<bench::StatementCount> count;
    // Each step's statements printed apart, on the first pass.
    const auto step = [&](const char* what, const std::function<void()>& act) {
      if (!printed) count.emplace(*ctx.main);
      act();
      if (count) count->print(what);
    };
    std::unique_ptr<prizecheck::ui::frm對獎> screen;
    step("open:", [&] {
      screen = std::make_unique<prizecheck::ui::frm對獎>(*ctx.main, ctx.login, ctx.CurrentGame, engine,
                                                         prizecheck::ui::StatementOpeners{});
    });
    step("tab:", [&] { screen->SSTab1->setCurrentIndex(tab); });
    step("顯示全部:", [&] { screen->Option4[1]->click(); });
    step("天天樂:", [&] { screen->Option1[1]->click(); });
    step("今彩539:", [&] { screen->Option1[0]->click(); });
    state.PauseTiming();
    count.reset();
    if ((tab == 2 ? screen->VSFlexGrid4 : screen->VSFlexGrid6)->Rows() < 2)
      throw std::runtime_error("the tab shows no rows");
    printed = true;
    screen.reset();
    state.ResumeTiming();
  }
}

// The prize check of today's draw as the operator starts it: its row chosen on the first tab,
// "開始兌獎(&S)" clicked, timed until the screen shows the results.
void PrizeCheckOnScreen(benchmark::State& state, YearBook& b) {
  bench::ScreenContext lent(*b.b);
  app::AppContext& ctx = lent.ctx;
  engine::EngineState engine;
  for (auto _ : state) {
    state.PauseTiming();
    postedToday(*ctx.main, b);
    auto screen = std::make_unique<prizecheck::ui::frm對獎>(*ctx.main, ctx.login, ctx.CurrentGame, engine,
                                                            prizecheck::ui::StatementOpeners{});
    new widgets::MessageRecorder(screen.get());  // answers the run's closing message
    widgets::FlexGrid* periods = screen->VSFlexGrid5;
    for (int r = 1; r < periods->Rows(); ++r)
      if (periods->TextMatrix(r, 2) == b.todayPeriod) must(periods->setRowCol(r, 1));
    if (periods->TextMatrix(periods->Row(), 2) != b.todayPeriod) throw std::runtime_error("today's draw not listed");
    std::optional<bench::StatementCount> count;
    if (qEnvironmentVariableIsSet("TOVAK_BENCH_STATEMENTS")) count.emplace(*ctx.main);
    state.ResumeTiming();
    screen->Command1->click();
    state.PauseTiming();
    if (count) count->print("statements of the check on its screen:", 0.5);
    sameResultsEveryPass(*ctx.main, b);
    screen.reset();
    state.ResumeTiming();
  }
}

// A page of 200 bets of one customer in today's draw, called up on the bet entry screen: the
// page is posted once a book, then each pass fills the screen's list with it.
void BetPage(benchmark::State& state, YearBook& b) {
  const QString page = QStringLiteral("99");
  static std::set<const YearBook*> posted;
  if (posted.insert(&b).second) {
    TodayPosting posting(b, page, QTime(11, 0));
    for (int i = 0; i < 200; ++i) posting.post(i);
  }
  bench::ScreenContext lent(*b.b);
  app::AppContext& ctx = lent.ctx;
  engine::EngineState engine;
  for (auto _ : state) {
    state.PauseTiming();
    auto screen = std::make_unique<betting::ui::frm下注>(*ctx.main, ctx.login, ctx.CurrentGame, engine);
    screen->DataCombo1->setBoundText(b.todayPeriod);
    screen->Text7->setText(b.customerCodes.front());
    screen->Text4->setText(page);
    state.ResumeTiming();
    screen->fillSlipPage(1);
    state.PauseTiming();
    if (screen->VSFlexGrid3->Rows() != 201) throw std::runtime_error("the page does not show its 200 bets");
    screen.reset();
    state.ResumeTiming();
  }
}

using Action = void (*)(benchmark::State&, YearBook&);

// goal: the action's goal on a year's book, printed beside its figure.
void add(const char* name, Action action, int iterations = 0, const char* goal = nullptr) {
  const int weeks = envInt("TOVAK_BOOK_WEEKS", 8);
  for (bool server : {false, true})
    for (int w : {weeks, 2 * weeks}) {
      const std::string line = std::string(name) + (server ? "/PostgreSQL" : "/SQLite") + "/weeks:" + std::to_string(w);
      auto* b = benchmark::RegisterBenchmark(line.c_str(), [=](benchmark::State& s) {
        if (goal) s.SetLabel(std::string("goal ") + goal);
        onBook(s, server, w, action);
      });
      b->Unit(benchmark::kMillisecond);
      if (iterations) b->Iterations(iterations);
    }
}

}  // namespace

int main(int argc, char** argv) {
  add("StartupCheck", StartupCheck);
  add("SchemaUpgrade", SchemaUpgrade);
  add("Post", Post, 200);
  add("Receipt", Receipt, 50);
  add("Carry", Carry, 5);
  add("AgentMargins", AgentMargins);
  add("DailyCustomers", DailyCustomers);
  add("WinLossYear", WinLossYear, 0, "<= 0.5 s");
  add("WinLossYearOnScreen", WinLossYearOnScreen, 0, "<= 0.5 s");
  add("LedgerPartyList", LedgerPartyList);
  add("CollectionsPage", CollectionsPage);
  add("PeriodLists", PeriodLists);
  add("DeletionTally", DeletionTally);
  add(
      "PrizeCheckToday", [](benchmark::State& s, YearBook& b) { PrizeCheckToday(s, b, false); }, 3,
      "<= 4 s on SQLite, <= 2.5x SQLite on the server");
  add(
      "PrizeCheckTodayRewritten", [](benchmark::State& s, YearBook& b) { PrizeCheckToday(s, b, false, true); }, 3,
      "every row written again");
  add(
      "PrizeCheckTodayThroughScreen", [](benchmark::State& s, YearBook& b) { PrizeCheckToday(s, b, true); }, 3);
  add("PrizeCheckOnScreen", PrizeCheckOnScreen, 3, "<= 1.2x PrizeCheckToday");
  add(
      "PrizeCheckTabQuery", [](benchmark::State& s, YearBook& b) { PrizeCheckTab(s, b, 1); }, 0, "<= 0.5 s");
  add(
      "PrizeCheckTabSummary", [](benchmark::State& s, YearBook& b) { PrizeCheckTab(s, b, 2); }, 0, "<= 0.5 s");
  add("PrizeCheckResultsRound", [](benchmark::State& s, YearBook& b) { PrizeCheckRound(s, b, 0); });
  add("PrizeCheckSummaryRound", [](benchmark::State& s, YearBook& b) { PrizeCheckRound(s, b, 2); });
  add("BetPage200", BetPage, 0, "<= 150 ms");
  add("Recompute", Recompute, 1);
  add("RescaleBets", RescaleBets, 1, "<= 60 s");
  add("DeleteOldestHalf", DeleteOldestHalf, 1, "<= 6 s");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  books().clear();
  benchmark::Shutdown();
  return 0;
}
