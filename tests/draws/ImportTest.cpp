/*
 * Runs the month-by-month import of draw results against a local HTTP server and checks the
 * requests sent, the rows stored and the way the run ended. A test first calls serve() to set the
 * game and the answers, then run(), which spins an event loop until the import reports its end,
 * and finally reads the database. The fixture shares the game, the server and the list of posted
 * months between these steps. Two plain tests at the end cover the page addresses and the stepping
 * from month to month without a server.
 */
#include <QEventLoop>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "draws/FixturePages.h"
#include "draws/FixtureServer.h"
#include "DrawDb.h"
#include "db/Query.h"
#include "draws/ResultsRun.h"
#include "support/TestDb.h"

namespace tovak::draws {
namespace {

using test::fixturePage;
using test::month;
using test::prefixOf;
using test::Row;

// Every value the form body sends under the name.
QStringList sent(const QByteArray& body, const QString& name) {
  QStringList out;
  for (const auto& [key, value] : QUrlQuery(QString::fromUtf8(body)).queryItems(QUrl::FullyDecoded))
    if (key == name) out << value;
  return out;
}

// What run() saw. The defaults describe a run that never reported back, so a test checks finished
// when it must tell a real failure from a wait that ran out.
struct Outcome {
  ResultsRun::End end = ResultsRun::End::Failed;
  Error error;
  YearMonth last;
  bool finished = false;
};

// Runs once per database profile. The server's handler captures this and writes to posted while
// run() spins its loop; posted is not cleared by serve() or run(), so a test that runs several
// times clears it itself.
class ImportTest : public test::DrawDbTest {
 protected:
  // Serves the game's page; a POST answers with pages[year/month], or never when absent.
  void serve(GameKind g, std::function<std::optional<QByteArray>(int, int)> monthPage) {
    game = g;
    server = std::make_unique<test::FixtureServer>(
        [this, g, monthPage](const test::FixtureServer::Request& r) -> std::optional<QByteArray> {
          // The opening GET gets the form without result rows and is not noted in posted, which
          // therefore lists months and nothing else.
          if (r.method == "GET") return fixturePage(g, {});
          int y = 0, m = 0;
          for (const auto& [key, value] : QUrlQuery(QString::fromUtf8(r.body)).queryItems(QUrl::FullyDecoded)) {
            // The field names differ by game in their prefix, so the match is on the ending. A
            // month that was not sent would show up as 0.
            if (key.endsWith(QLatin1String("dropYear"))) y = value.toInt();
            if (key.endsWith(QLatin1String("dropMonth"))) m = value.toInt();
          }
          posted << QStringLiteral("%1/%2").arg(y).arg(m);
          return monthPage(y, m);
        });
  }
  Outcome run(YearMonth from, YearMonth to, int timeoutMs = 5000) {
    // The path must fit the game that serve() stored, so serve() has to come before run().
    const QUrl page = resultsPageAddress(server->site(),
                                         game == GameKind::Jin539 ? ResultsPageKind::Jin539 : ResultsPageKind::DaLeTou);
    ResultsRun r(db(), game, page, from, to, timeoutMs);
    Outcome out;
    QEventLoop loop;
    // Connected before start(), so that an end reported early is still recorded.
    QObject::connect(&r, &ResultsRun::finished, [&](ResultsRun::End end, const Error& e) {
      out.end = end;
      out.error = e;
      out.finished = true;
      loop.quit();
    });
    // A safety limit well above the 5000 ms default of the run itself: if finished never comes,
    // the loop still ends and out.finished stays false.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    r.start();
    loop.exec();
    // Read after the loop, so it is the month at which the run stopped.
    out.last = r.current();
    return out;
  }
  QStringList column(const QString& sql, const QVariantList& values = {}) {
    // A failed query is reported as a test failure and then yields an empty list, because the loop
    // below checks q before it reads. The cells of a row are joined with "|", which lets one
    // string stand for a whole row.
    auto q = db::exec(db(), sql, values);
    EXPECT_TRUE(q.ok());
    QStringList out;
    while (q && q->next()) out << test::cellTexts(*q).join(QLatin1Char('|'));
    return out;
  }
  qint64 drawCount() { return db::scalar(db(), "SELECT COUNT(*) FROM \"開獎號碼\"")->toLongLong(); }

  std::unique_ptr<test::FixtureServer> server;
  GameKind game = GameKind::Jin539;
  QStringList posted;
};

// From 112/11 to 113/2 the run must pass the turn of the year: 112/12 is followed by 113/1, not by
// 112/13.
TEST_P(ImportTest, MonthsAreFetchedInOrderAcrossTheYear) {
  serve(GameKind::DaLeTou,
        [](int y, int m) { return fixturePage(GameKind::DaLeTou, month(GameKind::DaLeTou, y, m, 2)); });
  const Outcome o = run({112, 11}, {113, 2});
  ASSERT_TRUE(o.finished);
  EXPECT_EQ(o.end, ResultsRun::End::Done) << o.error.message.toStdString();
  EXPECT_EQ(posted, (QStringList{"112/11", "112/12", "113/1", "113/2"}));
  EXPECT_EQ(o.last, (YearMonth{113, 2}));
  // Four months of two rows each.
  EXPECT_EQ(drawCount(), 8);
  // The form goes back whole: hidden fields, the month view, the pressed button only.
  const QByteArray body = server->requests()[1].body;
  // Request 0 is the GET, so request 1 is the first POST, the one for 112/11.
  EXPECT_EQ(sent(body, "__VIEWSTATE"), QStringList{"a+b/c="});
  // The page arrives with radNO checked; the run has to send radYM in its place, and one value
  // only.
  EXPECT_EQ(sent(body, "Lotto649Control$history$chk"), QStringList{"radYM"});
  EXPECT_EQ(sent(body, "Lotto649Control$history$btnSubmit"), QStringList{"查詢"});
  EXPECT_TRUE(sent(body, "Lotto649Control$history$btnOther").isEmpty());
  EXPECT_TRUE(sent(body, "Lotto649Control$history$unticked").isEmpty());
  EXPECT_EQ(sent(body, "forma"), QStringList{"1"});  // set on 今彩539 only
  EXPECT_EQ(server->requests()[1].path, "/Lotto/Lotto649/history.aspx");
}

// The month asked for first is fetched even when the range is already over. The to-year decides
// how the run ends: 113/3 to 113/1 ends as Done, 113/1 to 112/5 as Quiet.
TEST_P(ImportTest, RangeEndsAsTheMonthCursorSays) {
  struct Case {
    YearMonth from, to;
    QStringList posted;
    ResultsRun::End end;
  } cases[] = {
      {{113, 1}, {113, 1}, {"113/1"}, ResultsRun::End::Done},
      {{113, 3}, {113, 1}, {"113/3"}, ResultsRun::End::Done},   // from-month after the to-month
      {{113, 1}, {112, 5}, {"113/1"}, ResultsRun::End::Quiet},  // to-year before: no message
  };
  serve(GameKind::Jin539, [](int y, int m) { return fixturePage(GameKind::Jin539, month(GameKind::Jin539, y, m, 1)); });
  // The cases share one server and one database, so January 113 is imported again in the last case
  // and meets the draw stored by the first.
  for (const Case& c : cases) {
    posted.clear();
    const Outcome o = run(c.from, c.to);
    EXPECT_EQ(posted, c.posted);
    EXPECT_EQ(o.end, c.end);
  }
  // The server keeps its record across the three runs, so index 1 is still the first POST of the
  // first run.
  EXPECT_EQ(sent(server->requests()[1].body, "forma"), QStringList{"0"});
}

TEST_P(ImportTest, FiveThirtyNinePageOfTwentySixRowsStoresClosedDraws) {
  serve(GameKind::Jin539, [](int y, int m) {
    auto rows = month(GameKind::Jin539, y, m, 26);
    return fixturePage(GameKind::Jin539, rows);
  });
  const Outcome o = run({103, 1}, {103, 1});
  ASSERT_EQ(o.end, ResultsRun::End::Done) << o.error.message.toStdString();
  EXPECT_EQ(drawCount(), 26);
  // Row index 1 is the second day. Its period drops the hundreds of the year, so 103/01/02 becomes
  // 030102, and the weekday 四 is worked out from the date. A game of five numbers leaves the sixth
  // and the special one null.
  const QStringList row = column(
      "SELECT \"期別\", \"星期\", \"開通\", \"停止\", \"開獎日期\", \"號碼一\", \"號碼二\", \"號碼三\", "
      "\"號碼四\", \"號碼五\", \"號碼六\", \"特別號\", \"種類\" FROM \"開獎號碼\" WHERE \"開獎日期\" = '103/01/02'");
  // The page gives 21 05 39 11 02: stored ascending, as hand entry stores them.
  EXPECT_EQ(row, QStringList{"030102|四|0|1|103/01/02|02|05|11|21|39|<null>|<null>|今彩539"});
  // Rows go in from the highest row number down: row 25 first.
  EXPECT_EQ(column("SELECT \"期別\" FROM \"開獎號碼\" ORDER BY \"序號\"").first(), "030126");
}

// Both games hold a draw with period 130101, so an update that matched on the period alone would
// also change the 今彩539 row. The odd weekday and date, and the switches set opposite to what an
// import gives a new draw, show that those columns are left alone.
TEST_P(ImportTest, ExistingDrawGetsOnlyItsNumbers) {
  const char* insert =
      "INSERT INTO \"開獎號碼\" (\"期別\", \"星期\", \"開通\", \"停止\", \"開獎日期\", \"號碼一\", \"號碼二\", "
      "\"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", \"特別號\", \"種類\") VALUES "
      "('130101', 'X', ?, ?, 'kept', '00', '00', '00', '00', '00', '00', '0', ?)";
  ASSERT_TRUE(db::execute(db(), insert, {true, false, QStringLiteral("大樂透")}));
  ASSERT_TRUE(db::execute(db(), insert, {true, false, QStringLiteral("今彩539")}));
  serve(GameKind::DaLeTou,
        [](int y, int m) { return fixturePage(GameKind::DaLeTou, month(GameKind::DaLeTou, y, m, 2)); });
  ASSERT_EQ(run({113, 1}, {113, 1}).end, ResultsRun::End::Done);
  const QString sql =
      "SELECT \"期別\", \"星期\", \"開通\", \"停止\", \"開獎日期\", \"號碼一\", \"號碼二\", \"號碼三\", "
      "\"號碼四\", \"號碼五\", \"號碼六\", \"特別號\" FROM \"開獎號碼\" WHERE \"期別\" = '130101' AND \"種類\" = ?";
  // The page gives 45 03 17 08 30 22: stored ascending, the special number apart.
  EXPECT_EQ(column(sql, {"大樂透"}), QStringList{"130101|X|1|0|kept|03|08|17|22|30|45|49"});
  EXPECT_EQ(column(sql, {"今彩539"}), QStringList{"130101|X|1|0|kept|00|00|00|00|00|00|0"});
  // The two rows put in by hand plus 130102, which the import had to add.
  EXPECT_EQ(drawCount(), 3);
}

// Each case damages February in one way while January and March stay good. A month is stored whole
// or not at all, so one bad row among three must keep the other two out as well.
TEST_P(ImportTest, MalformedMonthStoresNothingAndStopsTheRun) {
  struct Case {
    const char* what;
    GameKind game;
    std::function<void(std::vector<Row>&)> spoil;
    bool noForm = false;
  } cases[] = {
      {"no result ids", GameKind::Jin539, [](std::vector<Row>& r) { r.clear(); }},
      {"missing number element", GameKind::Jin539, [](std::vector<Row>& r) { r[1].numbers[2] = "-"; }},
      {"six numbers on 539", GameKind::Jin539, [](std::vector<Row>& r) { r[1].numbers << "07"; }},
      {"number above 39", GameKind::Jin539, [](std::vector<Row>& r) { r[0].numbers[0] = "40"; }},
      {"number 00", GameKind::Jin539, [](std::vector<Row>& r) { r[0].numbers[0] = "00"; }},
      {"one digit", GameKind::Jin539, [](std::vector<Row>& r) { r[0].numbers[0] = "7"; }},
      {"repeat", GameKind::DaLeTou, [](std::vector<Row>& r) { r[1].numbers[5] = "45"; }},
      {"special among numbers", GameKind::DaLeTou, [](std::vector<Row>& r) { r[1].special = "17"; }},
      {"missing special", GameKind::DaLeTou, [](std::vector<Row>& r) { r[1].special = "-"; }},
      {"special above 49", GameKind::DaLeTou, [](std::vector<Row>& r) { r[1].special = "50"; }},
      {"one draw twice", GameKind::Jin539, [](std::vector<Row>& r) { r[1].date = r[0].date; }},
      {"unreadable date", GameKind::DaLeTou, [](std::vector<Row>& r) { r[0].date = "113/02/30"; }},
      {"date not a date", GameKind::DaLeTou, [](std::vector<Row>& r) { r[0].date = "開獎日"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the case over: the last check expects exactly three January rows, and rows left by a
    // case of another game would add to them.
    SetUp();
    posted.clear();
    serve(c.game, [&c](int y, int m) {
      auto rows = month(c.game, y, m, 3);
      // The captured c is a reference into cases, which outlives the run.
      if (m == 2) c.spoil(rows);
      return fixturePage(c.game, rows);
    });
    const Outcome o = run({113, 1}, {113, 3});
    EXPECT_EQ(o.end, ResultsRun::End::Failed);
    EXPECT_EQ(o.error.caption, "錯誤");
    EXPECT_TRUE(o.error.message.contains("113年2月")) << o.error.message.toStdString();
    // March is missing from the list, so the run stopped at the bad month instead of skipping it.
    EXPECT_EQ(posted, (QStringList{"113/1", "113/2"}));
    // January stays; nothing of February.
    EXPECT_EQ(column("SELECT \"開獎日期\" FROM \"開獎號碼\" ORDER BY \"開獎日期\""),
              (QStringList{"113/01/01", "113/01/02", "113/01/03"}));
  }
}

// January's answer has good rows but no form (m != 1 is false for it). Its two draws are stored,
// yet there is nothing to post for February, so the error names February although that month was
// never requested.
TEST_P(ImportTest, AnswerWithoutTheFormStopsBeforeTheNextMonth) {
  serve(GameKind::Jin539,
        [](int y, int m) { return fixturePage(GameKind::Jin539, month(GameKind::Jin539, y, m, 2), m != 1); });
  const Outcome o = run({113, 1}, {113, 2});
  EXPECT_EQ(o.end, ResultsRun::End::Failed);
  EXPECT_TRUE(o.error.message.contains("113年2月")) << o.error.message.toStdString();
  EXPECT_EQ(posted, QStringList{"113/1"});
  EXPECT_EQ(drawCount(), 2);
}

// The GET is still answered; the silence begins with the first POST, so the message names 113年1月.
// The limit of 300 ms lies far below the 20 seconds after which run() gives up, which is why
// finished must be true.
TEST_P(ImportTest, SilentServerEndsTheRunAtTheTimeLimit) {
  serve(GameKind::Jin539, [](int, int) { return std::nullopt; });
  const Outcome o = run({113, 1}, {113, 2}, 300);
  ASSERT_TRUE(o.finished);
  EXPECT_EQ(o.end, ResultsRun::End::Failed);
  EXPECT_EQ(o.error.caption, "錯誤");
  EXPECT_TRUE(o.error.message.contains("113年1月"));
  EXPECT_TRUE(o.error.message.contains("沒有回應"));
  EXPECT_EQ(drawCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ImportTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

// An empty site setting gives an empty address rather than a bare path, and a slash at the end of
// the setting is not doubled.
TEST(ResultsImport, AddressesJoinTheSiteSetting) {
  EXPECT_TRUE(resultsPageAddress("", ResultsPageKind::General).isEmpty());
  EXPECT_EQ(resultsPageAddress("https://example.test/", ResultsPageKind::General).toString(),
            "https://example.test/lotto/history/history_result/");
  EXPECT_EQ(resultsPageAddress("https://example.test", ResultsPageKind::Jin539).toString(),
            "https://example.test/Lotto/Dailycash/history.aspx");
  EXPECT_EQ(resultsPageAddress("https://example.test", ResultsPageKind::DaLeTou).toString(),
            "https://example.test/Lotto/Lotto649/history.aspx");
}

// stepMonth() changes its first argument in place. With a Next result it holds the following
// month, 112/12 becoming 113/1; with either ending it stays where it was. Within the same year a
// month past the end is EndDone, while a to-year already behind is EndQuietly.
TEST(ResultsImport, MonthStepping) {
  struct Case {
    YearMonth cur, to;
    MonthStep step;
    YearMonth next;
  } cases[] = {
      {{112, 11}, {113, 2}, MonthStep::Next, {112, 12}},  {{112, 12}, {113, 2}, MonthStep::Next, {113, 1}},
      {{113, 1}, {113, 2}, MonthStep::Next, {113, 2}},    {{113, 2}, {113, 2}, MonthStep::EndDone, {113, 2}},
      {{113, 5}, {113, 2}, MonthStep::EndDone, {113, 5}}, {{113, 1}, {112, 12}, MonthStep::EndQuietly, {113, 1}},
  };
  for (const Case& c : cases) {
    YearMonth cur = c.cur;
    EXPECT_EQ(stepMonth(cur, c.to), c.step);
    EXPECT_EQ(cur, c.next);
  }
}

}  // namespace
}  // namespace tovak::draws
