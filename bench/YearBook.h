#pragma once
// A book with history, built through the program's own commands: the four games' draws on their
// days (bookGamesOn), the day's bets shared among them, each posted bet by bet (customer and
// upper rows), prize checked and carried into the ledger, a receipt per customer every week;
// then today's 今彩539 draw, posted and drawn, not yet checked. Parties and draws are set up by plain inserts. Built
// once per profile and length; the same book at twice the weeks shows how an action grows with history. A book may post
// fewer weeks and repeat them in SQL up to its length (bench/RepeatedDays.h), today's draw
// moved to the end; the ledger's chains are then recomputed by the program.
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "BenchDb.h"
#include "RepeatedDays.h"
#include "betting/BetSerials.h"
#include "betting/BetTextGrammar.h"
#include "betting/PlaceBet.h"
#include "core/BetKinds.h"
#include "core/GameKind.h"
#include "core/RocDate.h"
#include "engine/EngineState.h"
#include "ledger/Corrections.h"
#include "ledger/DrawPosting.h"
#include "ledger/Vouchers.h"
#include "prizecheck/PrizeCheckRun.h"

namespace tovak::bench {

struct YearBookSize {
  int weeks = 8;
  int betsPerDraw = 150;  // a draw day's, shared among the games drawn that day
  int todayBets = 2000;
  int customers = 40;
  int uppers = 4;
  int agents = 2;
  int postedWeeks = 0;  // weeks posted through the program, repeated up to weeks; 0 posts all
};

struct YearBook {
  std::unique_ptr<BenchDb> b;
  QString todayPeriod, todayDate;  // today's draw: posted and drawn, not checked
  QString lastPeriod, lastDate;    // the newest carried draw
  QString firstDate;               // the oldest draw
  QString middleDate;              // the draw day half way through the history
  QStringList customerCodes, customerNames, partyCodes;
  db::Database& db() { return *b->db; }
};

inline void mustBook(const Status& s, const char* what) {
  if (!s) throw std::runtime_error(std::string(what) + ": " + s.error().message.toStdString());
}

inline QString bookCode(const char* prefix, int i) {
  return QStringLiteral("%1%2").arg(QString::fromUtf8(prefix)).arg(i, 3, 10, QLatin1Char('0'));
}

inline void insertBookRow(db::Database& db, const char* table, QStringList columns, const QVariantList& values) {
  for (QString& c : columns) c = db::Dialect::quote(c);
  mustBook(
      db::execute(db,
                  QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(db::Dialect::quote(QString::fromUtf8(table)), columns.join(QStringLiteral(", ")),
                           QStringList(static_cast<int>(columns.size()), QStringLiteral("?")).join(QLatin1Char(','))),
                  values),
      table);
}

inline void addParty(db::Database& db, const QString& code, const QString& kind, const QString& agent) {
  QStringList columns{QStringLiteral("編號"), QStringLiteral("姓名"), QStringLiteral("類型"),
                      QStringLiteral("歸屬代理"), QStringLiteral("群組")};
  QVariantList values{code, code, kind, agent, QStringLiteral("甲")};
  // Every game priced alike: the rate tables, then the unit prices 二星 .. 特尾 and 樂翻天.
  const QVariantList prices{0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.75};
  const QStringList kinds{"二星", "三星", "四星", "特號", "全車", "天二", "天三", "台號", "特尾"};
  for (GameKind g : AllGames) {
    for (const char* table : {"港號賠率表", "台號賠率表", "台三賠率表", "反轉賠率表"}) {
      columns << GameColumnPrefix(g) + QLatin1Char('_') + QString::fromUtf8(table);
      values << (std::strcmp(table, "台三賠率表") == 0 ? QVariant(QStringLiteral("1")) : QVariant(1));
    }
    for (int k = 0; k < kinds.size(); ++k) {
      columns << kinds[k] + GameColumnSuffix(g);
      values << prices[k];
    }
    columns << QStringLiteral("樂翻天") + GameColumnSuffix(g);
    values << 0.9;
  }
  insertBookRow(db, "客戶資料", columns, values);
}

// The games drawn on a day: 今彩539 and 天天樂 every day but Sunday, 大樂透 on Tuesday and
// Friday, 六合彩 on Tuesday, Thursday and Saturday.
inline std::vector<GameKind> bookGamesOn(const QDate& day) {
  const int w = day.dayOfWeek();
  if (w == Qt::Sunday) return {};
  std::vector<GameKind> games{GameKind::Jin539, GameKind::TianTianLe};
  if (w == Qt::Tuesday || w == Qt::Friday) games.push_back(GameKind::DaLeTou);
  if (w == Qt::Tuesday || w == Qt::Thursday || w == Qt::Saturday) games.push_back(GameKind::LiuHeCai);
  return games;
}

inline void addDraw(db::Database& db, GameKind game, const QString& period, const QDate& day, int seed) {
  const int count = gameDrawCount(game), most = gameMaxNumber(game);
  std::vector<int> drawn;
  for (int k = 0; drawn.size() < static_cast<size_t>(count + (gameHasSpecialNumber(game) ? 1 : 0)); ++k) {
    const int n = 1 + (seed * 7 + k * 8) % most;
    if (std::find(drawn.begin(), drawn.end(), n) == drawn.end()) drawn.push_back(n);
  }
  const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  std::sort(drawn.begin(), drawn.begin() + count);
  QStringList columns{QStringLiteral("種類"), QStringLiteral("期別"), QStringLiteral("開獎日期"),
                      QStringLiteral("星期"), QStringLiteral("開通"), QStringLiteral("停止")};
  QVariantList values{gameName(game), period, RocDate(day), WeekdayText(day), true, false};
  const QStringList numbers{"號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六"};
  for (int k = 0; k < count; ++k) {
    columns << numbers[k];
    values << two(drawn[static_cast<size_t>(k)]);
  }
  if (gameHasSpecialNumber(game)) {
    columns << QStringLiteral("特別號");
    values << two(drawn.back());
  }
  insertBookRow(db, "開獎號碼", columns, values);
  mustBook(db::execute(db,
                       QStringLiteral("INSERT INTO \"應收應付\" (\"期別\", \"開獎日期\", \"星期\", \"種類\") "
                                      "VALUES (?, ?, ?, ?)"),
                       {period, RocDate(day), WeekdayText(day), gameName(game)}),
           "period row");
}

// Bet i of a draw: 連碰 stars, 台號, 特尾 and 反轉樂 in turn.
inline void bookBet(int i, betting::PlaceBetInput& in) {
  in.customerAmounts = {};
  const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
  switch (i % 4) {
    case 0:
      in.tab = betting::Stars;
      in.text = QStringLiteral("%1,%2,%3").arg(two(1 + i % 13), two(14 + i % 13), two(27 + i % 12));
      in.customerAmounts[box::TwoStar] = QStringLiteral("10");
      in.customerAmounts[box::ThreeStar] = QStringLiteral("5");
      break;
    case 1:
      in.tab = betting::Tai;
      in.text = QStringLiteral("%1,%2").arg(two(i % 100), two((i + 7) % 100));
      in.customerAmounts[box::TaiNumber] = QStringLiteral("10");
      break;
    case 2:
      in.tab = betting::SpecialTail;
      in.text = QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
      in.customerAmounts[box::SpecialTail] = QStringLiteral("5");
      break;
    default:
      in.tab = betting::Reverse;
      in.text = QStringLiteral("01,09,17,25,33");
      in.customerAmounts[box::Reverse] = QStringLiteral("20");
  }
}

// The posted days [0, postedDays) of the book begun on start repeated in turn up to weeks,
// a day in a transaction, then today's draw moved to the day after them.
inline void growBook(YearBook& book, int weeks, const QDate& start, int postedDays, const AmountFormats& formats) {
  db::Database& db = book.db();
  const QString today = gameName(GameKind::Jin539);
  const int days = weeks * 7;
  const auto commit = [](db::Transaction& tx) {
    mustBook(tx.startStatus(), "grow");
    mustBook(tx.commit(), "grow");
  };
  // Today's draw stands aside while the days are copied over its date, and comes last after
  // them, in the order of its rows' keys too.
  const auto moveToday = [&](const QDate& to) {
    const QDate from = *fromRocDate(book.todayDate);
    db::Transaction tx(db);
    copyDrawDay(db, today, from, to);
    dropDrawDay(db, today, from);
    commit(tx);
    book.todayPeriod = DrawPeriod(to);
    book.todayDate = RocDate(to);
  };
  moveToday(start.addDays(days + 7));
  for (int d = postedDays; d < days; ++d) {
    const QDate day = start.addDays(d), from = start.addDays(d % postedDays);
    const auto games = bookGamesOn(day);
    if (games.empty()) continue;
    db::Transaction tx(db);
    for (GameKind g : games) {
      if (copyDrawDay(db, gameName(g), from, day) == 0) throw std::runtime_error("grow: a draw without bets");
      copyCarriedDraw(db, gameName(g), from, day);
    }
    copyVouchersDay(db, from, day);
    commit(tx);
    book.lastPeriod = DrawPeriod(day);
    book.lastDate = RocDate(day);
    if (d <= days / 2) book.middleDate = book.lastDate;
  }
  moveToday(start.addDays(days));
  mustBook(ledger::RecomputeAllBalances(db, book.partyCodes, formats), "recompute");
}

inline std::unique_ptr<YearBook> buildYearBook(bool server, const YearBookSize& size) {
  auto book = std::make_unique<YearBook>();
  book->b = openBenchDb(server);
  if (!book->b) return nullptr;
  db::Database& db = book->db();
  mustBook(db::execute(db, QStringLiteral("UPDATE \"賠倍率表\" SET \"二星\" = 57, \"三星\" = 570, \"四星\" = 6000")),
           "rates");
  for (int a = 1; a <= size.agents; ++a) addParty(db, bookCode("A", a), QStringLiteral("代理"), QString());
  for (int u = 1; u <= size.uppers; ++u) addParty(db, bookCode("U", u), QStringLiteral("上組"), QString());
  for (int c = 1; c <= size.customers; ++c) {
    const QString code = bookCode("C", c);
    addParty(db, code, QStringLiteral("客戶"), size.agents ? bookCode("A", 1 + c % size.agents) : QString());
    book->customerCodes << code;
    book->customerNames << code;
  }
  for (int u = 1; u <= size.uppers; ++u) book->partyCodes << bookCode("U", u);
  book->partyCodes << book->customerCodes;

  LoginState login;
  login.StationCode = QStringLiteral("A");
  engine::EngineState engine;
  betting::BetSerialState serials;
  betting::PlaceBetContext ctx{db, login, engine, serials, {}};
  const AmountFormats formats;

  // The first Monday of ROC year 115 (2026).
  const QDate start(2026, 1, 5);
  const int weeks = size.postedWeeks > 0 && size.postedWeeks < size.weeks ? size.postedWeeks : size.weeks;
  const int drawDays = weeks * 7;
  int drawNo = 0;  // seeds the numbers
  // The day's bets shared among its games, bet i of the day going to customer i in turn.
  const auto post = [&](GameKind game, const QString& period, const QString& date, const QDate& day, int first,
                        int last) {
    betting::PlaceBetInput in;
    in.game = game;
    in.period = period;
    in.drawDate = date;
    in.workstationClock = QDateTime(day, QTime(9, 0));
    in.serverClock = in.workstationClock;
    for (int i = first; i < last; ++i) {
      const int c = i % size.customers;
      in.customerCode = in.customerName = book->customerCodes[c];
      in.upperCode = in.upperName = bookCode("U", 1 + c % size.uppers);
      in.customerPage = QString::number(1 + i / (size.customers * 20));
      bookBet(i, in);
      const auto out = betting::PlaceBet(ctx, in);
      if (out.message || out.written.size() != 2)
        throw std::runtime_error("posting: " + (out.message ? out.message->message.toStdString() : std::string()));
    }
  };
  for (int d = 0; d <= drawDays; ++d) {
    const QDate day = start.addDays(d);
    std::vector<GameKind> games = bookGamesOn(day);
    if (games.empty()) continue;
    const QString period = DrawPeriod(day);
    const QString date = RocDate(day);
    if (book->firstDate.isEmpty()) book->firstDate = date;
    const bool today = d == drawDays || (d == drawDays - 1 && start.addDays(drawDays).dayOfWeek() == Qt::Sunday);
    if (today) {
      addDraw(db, GameKind::Jin539, period, day, ++drawNo);
      post(GameKind::Jin539, period, date, day, 0, size.todayBets);
      book->todayPeriod = period;
      book->todayDate = date;
      break;
    }
    const int n = static_cast<int>(games.size());
    for (int j = 0; j < n; ++j) {
      const GameKind game = games[static_cast<size_t>(j)];
      addDraw(db, game, period, day, ++drawNo);
      post(game, period, date, day, size.betsPerDraw * j / n, size.betsPerDraw * (j + 1) / n);
      prizecheck::PrizeCheckInput check;
      check.game = game;
      check.period = period;
      check.drawDate = date;
      check.lastTenOnly = false;
      const auto checked = prizecheck::RunPrizeCheck(check, db, engine);
      if (checked.end != prizecheck::RunEnd::Done)
        throw std::runtime_error("prize check: " + checked.message.toStdString());
      auto carried = ledger::PostDrawToLedger(db, ledger::DrawChoice{game, period, date}, formats);
      mustBook(carried.status(), "carry");
    }
    book->lastPeriod = period;
    book->lastDate = date;
    if (d <= drawDays / 2) book->middleDate = date;
    if (day.dayOfWeek() == Qt::Saturday)
      for (int c = 0; c < size.customers; ++c) {
        ledger::VoucherInput v{date,
                               book->customerCodes[c],
                               book->customerNames[c],
                               true,
                               QString::number(100 + c),
                               QStringLiteral("0"),
                               QStringLiteral("admin")};
        mustBook(ledger::PostReceiptOrPayment(db, v, formats, day, QStringLiteral("A")).status(), "receipt");
      }
  }
  if (weeks < size.weeks) growBook(*book, size.weeks, start, drawDays, formats);
  // A settled server book has been vacuumed and analysed by the server in the background.
  if (server) {
    const db::LongJob job(db);  // longer than a short command may take on a large book
    mustBook(db::execute(db, QStringLiteral("VACUUM ANALYZE")), "vacuum");
  }
  return book;
}

}  // namespace tovak::bench
