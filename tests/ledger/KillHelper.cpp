// Runs one ledger pass on a test database and stops for good in the middle of it, so that
// a test can kill it there: kill_helper <sqlite-path | postgres-schema> <post | recompute>.
#include <QCoreApplication>
#include <QThread>

#include <cstdio>

#include "db/Query.h"
#include "ledger/Corrections.h"
#include "ledger/DrawPosting.h"

using namespace tovak;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QString where = QString::fromUtf8(argv[1]);
  const bool post = QString::fromUtf8(argv[2]) == QLatin1String("post");
  auto opened = where.endsWith(QLatin1String(".db"))
                    ? db::Database::openSqlite(where, false)
                    : db::Database::openPostgres(qEnvironmentVariable("TOVAK_TEST_PG"), QString());
  if (!opened) return 3;
  db::Database& db = **opened;
  if (!db.isEmbedded()) db::execute(db, QStringLiteral("SET search_path TO \"%1\"").arg(where));

  int done = 0;
  auto stopHalfway = [&] {
    if (++done != 50) return;
    std::puts("MID");
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
  };
  if (post) {
    auto r = ledger::PostDrawToLedger(db, {GameKind::Jin539, "130519", "113/05/19"}, {}, stopHalfway);
    return r ? 0 : 4;
  }
  QStringList codes;
  for (int i = 0; i < 100; ++i) codes << QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
  auto s = ledger::RecomputeAllBalances(db, codes, {}, [&](int) { stopHalfway(); });
  return s ? 0 : 4;
}
