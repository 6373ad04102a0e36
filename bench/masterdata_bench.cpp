// Speed of the customer master data on generated data: the list fill, and a rename and a
// purge against bare statements over the same rows.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include "db/Query.h"
#include "db/Schema.h"
#include "masterdata/Customers.h"
#include "masterdata/RenamePurge.h"

using namespace tovak;

namespace {

// Sizes divide evenly. Indexes wrap with i % Parties, so each generated party gets 100000 / 10000
// = 10 bets and, from the 20000 ledger rows split over two tables, one row in each.
constexpr int Parties = 10000, Bets = 100000, LedgerRows = 20000, RulesPerTable = 20;

// Turns a failed Status into an exception, so a failed statement stops the benchmark and is not
// timed as if it had worked.
void must(const Status& s) {
  if (!s) throw std::runtime_error(s.error().message.toStdString());
}

// Pads to five digits, so code(5) is C00005, the literal that the rename benchmark selects by.
QString code(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }
QString name(int i) { return QStringLiteral("客戶%1").arg(i); }

// One database for the whole run: 10,000 parties, 100,000 bets, 20,000 ledger rows
// (half 收付記錄, half 收付累計) and a few rules per rule table.
struct Fixture {
  // Declared before db so that it is destroyed after it: the connection closes before the
  // directory holding its file is removed.
  QTemporaryDir dir;
  std::unique_ptr<db::Database> db;
  Fixture() {
    auto opened = db::Database::openSqlite(dir.filePath(QStringLiteral("bench.db")), true);
    must(opened.status());
    db = std::move(opened.value());
    must(db::prepareMainDatabase(*db));
    // One transaction around all the inserts; otherwise SQLite would commit each row on its own
    // and the setup would take far longer.
    db::Transaction tx(*db);
    QSqlQuery q(db->handle());
    q.prepare(
        QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"群組\", \"二星A\") "
                       "VALUES (?, ?, '客戶', ?, 1.5)"));
    for (int i = 0; i < Parties; ++i) {
      q.addBindValue(code(i));
      q.addBindValue(name(i));
      // Multiples of 3 get group C and the rest get A,B: party 5 has A,B and party 6 has C.
      q.addBindValue(i % 3 ? QStringLiteral("A,B") : QStringLiteral("C"));
      q.exec();
    }
    q.prepare(
        QStringLiteral("INSERT INTO \"下注資料\" (\"客戶編號\", \"客戶姓名\", \"上組姓名\", \"群組\") "
                       "VALUES (?, ?, '上組', 'A')"));
    // Bets 5, 10005, 20005 and so on belong to party 5, so a rename of one party finds its ten
    // bets spread through the table.
    for (int i = 0; i < Bets; ++i) {
      q.addBindValue(code(i % Parties));
      q.addBindValue(name(i % Parties));
      q.exec();
    }
    // A second query object lets both ledger inserts stay prepared while the loop alternates
    // between them.
    QSqlQuery v(db->handle());
    v.prepare(QStringLiteral("INSERT INTO \"收付記錄\" (\"客戶代號\", \"客戶名稱\") VALUES (?, ?)"));
    q.prepare(QStringLiteral("INSERT INTO \"收付累計\" (\"原編號\", \"原客戶\") VALUES (?, ?)"));
    for (int i = 0; i < LedgerRows / 2; ++i) {
      for (QSqlQuery* s : {&v, &q}) {
        s->addBindValue(code(i % Parties));
        s->addBindValue(name(i % Parties));
        s->exec();
      }
    }
    // The table name is put into the text because SQL cannot bind an identifier. The lists name
    // parties 1 and 2, not parties 5 and 6, which the rename benchmarks change.
    for (const char* t : {"車漲", "降倍", "碰漲", "特別號漲"})
      for (int i = 0; i < RulesPerTable; ++i)
        must(db::execute(*db, QStringLiteral("INSERT INTO \"%1\" (\"無效\") VALUES (?)").arg(QString::fromUtf8(t)),
                         {QStringLiteral(";C00001,客戶1;C00002,客戶2")}));
    must(tx.commit());
  }
};

// Built on the first call and shared afterwards. Each benchmark calls it before its timing loop,
// so the setup is not measured, but rows changed by one benchmark stay changed for the next.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_CustomerListFill(benchmark::State& st) {
  auto& f = fixture();
  for (auto _ : st) {
    auto list = masterdata::loadCustomers(*f.db, GameKind::Jin539);
    must(list.status());
    benchmark::DoNotOptimize(list->size());
  }
}
BENCHMARK(BM_CustomerListFill)->Unit(benchmark::kMillisecond);

// The party renamed back and forth; its serial is looked up once.
void BM_RenameCustomer(benchmark::State& st) {
  auto& f = fixture();
  const QVariant serial =
      *db::scalar(*f.db, QStringLiteral("SELECT \"序號\" FROM \"客戶資料\" WHERE \"編號\" = 'C00005'"));
  QString current = name(5);
  for (auto _ : st) {
    // Alternates between two names, so each pass is a real change: 客戶5 to 改名5, then back.
    const QString next = current == name(5) ? QStringLiteral("改名5") : name(5);
    auto done = masterdata::RenameCustomer(
        *f.db, serial, [&](const QString&, const QString&, bool) { return std::optional<QString>(next); });
    must(done.status());
    current = next;
  }
  // An odd number of passes, say 3, ends on 改名5. The library may call this function again with
  // another iteration count, and each call starts by assuming 客戶5.
  if (current != name(5))  // leave the fixture as it was
    must(masterdata::RenameCustomer(*f.db, serial, [](const QString&, const QString&, bool) {
           return std::optional<QString>(name(5));
         }).status());
}
BENCHMARK(BM_RenameCustomer)->Unit(benchmark::kMillisecond);

// The same rows' names changed by the same statements, bare: no checks, no rule lists.
void BM_BareRenameUpdates(benchmark::State& st) {
  auto& f = fixture();
  // Party 6, so that these updates stay off the rows of party 5, which the other rename uses.
  QString current = name(6);
  for (auto _ : st) {
    const QString next = current == name(6) ? QStringLiteral("改名6") : name(6);
    db::Transaction tx(*f.db);
    must(db::execute(*f.db, QStringLiteral("UPDATE \"下注資料\" SET \"客戶姓名\" = ? WHERE \"客戶姓名\" = ?"),
                     {next, current}));
    // The fixture stores 上組 in this column for its bets, so this matches no row and costs only the
    // search.
    must(db::execute(*f.db, QStringLiteral("UPDATE \"下注資料\" SET \"上組姓名\" = ? WHERE \"上組姓名\" = ?"),
                     {next, current}));
    must(db::execute(*f.db, QStringLiteral("UPDATE \"收付記錄\" SET \"客戶名稱\" = ? WHERE \"客戶名稱\" = ?"),
                     {next, current}));
    // Matched by code, unlike the name matches above.
    must(db::execute(*f.db, QStringLiteral("UPDATE \"收付累計\" SET \"原客戶\" = ? WHERE \"原編號\" = ?"),
                     {next, code(6)}));
    must(db::execute(*f.db, QStringLiteral("UPDATE \"客戶資料\" SET \"歸屬代理\" = ? WHERE \"歸屬代理\" = ?"),
                     {next, current}));
    must(
        db::execute(*f.db, QStringLiteral("UPDATE \"客戶資料\" SET \"姓名\" = ? WHERE \"編號\" = ?"), {next, code(6)}));
    must(tx.commit());
    current = next;
  }
}
BENCHMARK(BM_BareRenameUpdates)->Unit(benchmark::kMillisecond);

// Rows of a party made for each purge: 10 bets, a voucher and a ledger row.
void refill(db::Database& db, const QString& c) {
  // Committed before returning, so the purge that follows starts with its own transaction and
  // finds the rows stored.
  db::Transaction tx(db);
  for (int i = 0; i < 10; ++i)
    must(db::execute(db, QStringLiteral("INSERT INTO \"下注資料\" (\"客戶編號\", \"客戶姓名\") VALUES (?, 'x')"), {c}));
  must(db::execute(db, QStringLiteral("INSERT INTO \"收付記錄\" (\"客戶代號\") VALUES (?)"), {c}));
  must(db::execute(db, QStringLiteral("INSERT INTO \"收付累計\" (\"原編號\") VALUES (?)"), {c}));
  must(tx.commit());
}

void BM_PurgeCustomerRecords(benchmark::State& st) {
  auto& f = fixture();
  // Fixture codes are C and five digits, so P1 matches none of them and the purge removes only
  // what refill added.
  const QString c = QStringLiteral("P1");
  for (auto _ : st) {
    // A purge leaves nothing for the next pass to delete, so the rows are made again each time
    // with the clock stopped.
    st.PauseTiming();
    refill(*f.db, c);
    st.ResumeTiming();
    // The callbacks answer at once: the first agrees to whatever it is asked, the second returns
    // the same text that is passed as the third argument.
    auto done = masterdata::PurgeCustomerRecords(
        *f.db, c, QStringLiteral("123"), [](const QString&, const QString&) { return true; },
        [](const QString&, const QString&, bool) { return std::optional<QString>(QStringLiteral("123")); });
    must(done.status());
  }
}
BENCHMARK(BM_PurgeCustomerRecords)->Unit(benchmark::kMillisecond);

void BM_BarePurgeDeletes(benchmark::State& st) {
  auto& f = fixture();
  // A code of its own, apart from the P1 rows of the other purge.
  const QString c = QStringLiteral("P2");
  for (auto _ : st) {
    st.PauseTiming();
    refill(*f.db, c);
    st.ResumeTiming();
    // Opened after the clock resumes, so the measured time covers the transaction, its commit and
    // the deletion of 12 rows: one ledger row, ten bets and one voucher.
    db::Transaction tx(*f.db);
    must(db::execute(*f.db, QStringLiteral("DELETE FROM \"收付累計\" WHERE \"原編號\" = ?"), {c}));
    must(db::execute(*f.db, QStringLiteral("DELETE FROM \"下注資料\" WHERE \"客戶編號\" = ?"), {c}));
    must(db::execute(*f.db, QStringLiteral("DELETE FROM \"收付記錄\" WHERE \"客戶代號\" = ?"), {c}));
    must(tx.commit());
  }
}
BENCHMARK(BM_BarePurgeDeletes)->Unit(benchmark::kMillisecond);

}  // namespace
