#pragma once
// A book with history, built through the program's own commands: a 今彩539 draw every day but
// Sunday, each posted bet by bet (customer and upper rows), prize checked and carried into the
// ledger, a receipt per customer every week; then today's draw, posted and drawn, not yet
// checked. Parties and draws are set up by plain inserts. Built once per profile and length;
// the same book at twice the weeks shows how an action grows with history. A book may post
// fewer weeks and repeat them in SQL up to its length (bench/RepeatedDays.h), today's draw
// moved to the end; the ledger's chains are then recomputed by the program.
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <stdexcept>

#include "BenchDb.h"
#include "RepeatedDays.h"
#include "betting/BetSerials.h"
#include "betting/BetTextGrammar.h"
#include "betting/PlaceBet.h"
#include "core/BetKinds.h"
#include "core/RocDate.h"
#include "engine/EngineState.h"
#include "ledger/Corrections.h"
#include "ledger/DrawPosting.h"
#include "ledger/Vouchers.h"
#include "prizecheck/PrizeCheckRun.h"

namespace tovak::bench {

struct YearBookSize {
  int weeks = 8;
  int betsPerDraw = 150;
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
  QString middlePeriod;            // the draw half way through the history
  QStringList customerCodes, customerNames, partyCodes;
  db::Database& db() { return *b->db; }
};

inline void mustBook(const Status& s, const char* what) {
  if (!s) throw std::runtime_error(std::string(what) + ": " + s.error().message.toStdString());
}

inline QString bookCode(const char* prefix, int i) {
  return QStringLiteral("%1%2").arg(QString::fromUtf8(prefix)).arg(i, 3, 10, QLatin1Char('0'));
}

inline void addParty(db::Database& db, const QString& code, const QString& kind, const QString& agent) {
  mustBook(db::execute(db,
                       QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"歸屬代理\", \"群組\", "
                                      "\"台539_港號賠率表\", \"台539_台號賠率表\", \"台539_台三賠率表\", "
                                      "\"台539_反轉賠率表\", \"二星A\", \"三星A\", \"四星A\", \"特號A\", \"全車A\", "
                                      "\"天二A\", \"天三A\", \"台號A\", \"特尾A\", \"樂翻天A\") "
                                      "VALUES (?, ?, ?, ?, ?, 1, 1, '1', 1, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, "
                                      "0.8, 0.75, 0.9)"),
                       {code, code, kind, agent, QStringLiteral("甲")}),
           "party");
}

inline void addDraw(db::Database& db, const QString& period, const QString& date, int seed) {
  QStringList n;
  for (int k = 0; k < 5; ++k) n << QStringLiteral("%1").arg(1 + (seed * 7 + k * 8) % 39, 2, 10, QLatin1Char('0'));
  n.sort();
  n.removeDuplicates();
  while (n.size() < 5) n << QStringLiteral("%1").arg(35 + n.size(), 2, 10, QLatin1Char('0'));
  n.sort();
  mustBook(db::execute(db,
                       QStringLiteral("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"開通\", \"停止\", "
                                      "\"號碼一\", \"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\") "
                                      "VALUES ('今彩539', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {period, date, true, false, n[0], n[1], n[2], n[3], n[4]}),
           "draw");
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
  const QString game = QStringLiteral("今彩539");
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
    copyDrawDay(db, game, from, to);
    dropDrawDay(db, game, from);
    commit(tx);
    book.todayPeriod = DrawPeriod(to);
    book.todayDate = RocDate(to);
  };
  moveToday(start.addDays(days + 7));
  for (int d = postedDays; d < days; ++d) {
    const QDate day = start.addDays(d), from = start.addDays(d % postedDays);
    if (day.dayOfWeek() == Qt::Sunday) continue;
    db::Transaction tx(db);
    if (copyDrawDay(db, game, from, day) == 0) throw std::runtime_error("grow: a day without bets");
    copyLedgerDay(db, game, from, day);
    commit(tx);
    book.lastPeriod = DrawPeriod(day);
    book.lastDate = RocDate(day);
    if (d <= days / 2) book.middlePeriod = book.lastPeriod;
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
  const auto post = [&](const QString& period, const QString& date, const QDate& day, int bets) {
    betting::PlaceBetInput in;
    in.period = period;
    in.drawDate = date;
    in.workstationClock = QDateTime(day, QTime(9, 0));
    in.serverClock = in.workstationClock;
    for (int i = 0; i < bets; ++i) {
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
    if (day.dayOfWeek() == Qt::Sunday) continue;
    ++drawNo;
    const QString period = DrawPeriod(day);
    const QString date = RocDate(day);
    addDraw(db, period, date, drawNo);
    mustBook(db::execute(db,
                         QStringLiteral("INSERT INTO \"應收應付\" (\"期別\", \"開獎日期\", \"種類\") "
                                        "VALUES (?, ?, '今彩539')"),
                         {period, date}),
             "period row");
    const bool today = d == drawDays || (d == drawDays - 1 && start.addDays(drawDays).dayOfWeek() == Qt::Sunday);
    post(period, date, day, today ? size.todayBets : size.betsPerDraw);
    if (book->firstDate.isEmpty()) book->firstDate = date;
    if (today) {
      book->todayPeriod = period;
      book->todayDate = date;
      break;
    }
    prizecheck::PrizeCheckInput check;
    check.period = period;
    check.drawDate = date;
    check.lastTenOnly = false;
    const auto checked = prizecheck::RunPrizeCheck(check, db, engine);
    if (checked.end != prizecheck::RunEnd::Done)
      throw std::runtime_error("prize check: " + checked.message.toStdString());
    auto carried = ledger::PostDrawToLedger(db, ledger::DrawChoice{GameKind::Jin539, period, date}, formats);
    mustBook(carried.status(), "carry");
    book->lastPeriod = period;
    book->lastDate = date;
    if (d <= drawDays / 2) book->middlePeriod = period;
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
