// A period or party code holding a control character reaches no database: every read is
// refused in words, alike on both profiles, never with the driver's text.
#include <gtest/gtest.h>

#include <functional>

#include "core/AmountFormats.h"
#include "exposure/ExposureQuery.h"
#include "ledger/DrawPosting.h"
#include "ledger/LedgerViews.h"
#include "prizecheck/BetQueries.h"
#include "prizecheck/PeriodLists.h"
#include "prizecheck/ResultViews.h"
#include "statements/StatementLists.h"
#include "statements/SummarySources.h"
#include "support/TestDb.h"

namespace tovak {
namespace {

class ControlTextReads : public test::ProfileTest {};

TEST_P(ControlTextReads, AreRefusedInWords) {
  auto t = test::makeTestDb(GetParam());
  db::Database& db = **t;
  const GameKind g = GameKind::Jin539;
  // QChar(0) is joined on as data, so the period is seven characters long with the control
  // character as its fifth, and the 05 after it still belongs to the string.
  const QString period = QStringLiteral("1301") + QChar(0) + QStringLiteral("05");
  const QString code = QStringLiteral("C0") + QChar(0) + QStringLiteral("1");
  // A period with no control character, for the reads that are handed the bad code: only the code
  // can then be the cause of their refusal.
  const QString plain = QStringLiteral("130105");
  const struct {
    const char* name;
    // Whatever a read returns, .status() reduces it to a Status and drops the rows, so one loop
    // can run them all.
    std::function<Status()> read;
  } reads[] = {
      {"ListCustomerPages",
       [&] { return prizecheck::ListCustomerPages(db, code, QStringLiteral("客戶"), plain, g).status(); }},
      {"LoadStatementDraw", [&] { return statements::LoadStatementDraw(db, g, period).status(); }},
      {"FetchKindBetRows",
       [&] { return exposure::FetchKindBetRows(db, g, plain, code, exposure::ExposureKind::TwoStar, false).status(); }},
      {"readCustomerResults", [&] { return prizecheck::readCustomerResults(db, g, period).status(); }},
      {"readSummary", [&] { return prizecheck::readSummary(db, g, period).status(); }},
      {"readPeriodCustomers", [&] { return prizecheck::readPeriodCustomers(db, g, period).status(); }},
      {"postedList", [&] { return ledger::postedList(db, g, period).status(); }},
      {"partyTotals", [&] { return ledger::partyTotals(db, g, period, false).status(); }},
      {"LoadDrawPartyTotals", [&] { return ledger::LoadDrawPartyTotals(db, g, period).status(); }},
      {"LoadSummarySource",
       [&] { return statements::LoadSummarySource(db, code, plain, g, AmountFormats{}).status(); }},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.name);
    const Status s = r.read();
    // The checks below take s.error(), which needs a failed status. A read that succeeds ends the
    // test for this profile here, and the reads after it in the table do not run.
    ASSERT_FALSE(s.ok());
    // The database layer's words, or a read's own earlier check of its field.
    EXPECT_TRUE(s.error().message.contains(QStringLiteral("不可含控制字元"))) << s.error().message.toStdString();
    // A refused text must not pass for a dropped connection: the message and this flag are checked
    // separately, because a right message could still carry the wrong flag.
    EXPECT_FALSE(s.error().connectionLost);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ControlTextReads, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak
