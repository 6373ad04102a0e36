/*
 * Draws are stored, updated, switched, purged and deleted through the draws functions, and the
 * rows are then read back with plain SQL, so the tests see what the table holds and not what the
 * functions report. The usual path is newDrawOn for an entry, storeNewDraw for its serial, then
 * drawOf to reread the stored draw that updateDraw and setStopTime want. The DrawsTest cases run
 * once per profile on a fresh database; the busy-file test is for SQLite alone, and
 * ReadDrawnNumbers is tried without a database.
 */
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "DrawDb.h"
#include "db/Query.h"
#include "draws/Draws.h"
#include "support/TestDb.h"

namespace tovak::draws {
namespace {

const QString L649 = QStringLiteral("大樂透");
// The text that 種類 holds for GameKind::Jin539, as the first DrawsTest case reads it back.
const QString J539 = QStringLiteral("今彩539");

class DrawsTest : public test::DrawDbTest {
 protected:
  // Column values of the row, by name; a null is "<null>".
  QStringList row(qint64 serial, const QStringList& columns) {
    // Column names cannot be bound as parameters, so they are quoted and joined into the
    // statement; the serial is bound.
    QStringList quoted;
    for (const QString& c : columns) quoted << QStringLiteral("\"%1\"").arg(c);
    auto q = db::exec(
        db(), QStringLiteral("SELECT %1 FROM \"開獎號碼\" WHERE \"序號\" = ?").arg(quoted.join(QLatin1Char(','))),
        {serial});
    EXPECT_TRUE(q.ok());
    // With no such row the list comes back empty, and the caller's comparison fails instead of
    // reading a missing record.
    if (!q || !q->next()) return {};
    return test::cellTexts(*q);
  }
  qint64 count() { return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM \"開獎號碼\""))->toLongLong(); }
  // Reads the database anew on each call, so an update after another update starts from the row as
  // it now stands. An unknown serial gives a default Draw.
  Draw drawOf(qint64 serial) { return test::readDraw(db(), serial); }
};

// Same order as the slots of DrawEntry::balls for a game with a special ball: six numbers, then
// the special at index 6.
const QStringList kNumbers{"號碼一", "號碼二", "號碼三", "號碼四", "號碼五", "號碼六", "特別號"};

// A store refused because another station holds the book says so in words (SQLite: the
// server's begin never waits).
TEST(DrawsBusy, AStoreWhileAnotherStationWritesIsRefusedInWords) {
  auto t = test::makeTestDb(db::Profile::Embedded);
  // Opened with a short wait of 100 in place of the usual one, so the refusals below come quickly.
  auto impatient = db::Database::openSqlite(t->db->location(), false, 100);
  ASSERT_TRUE(impatient);
  const DrawEntry e = newDrawOn(GameKind::Jin539, QDate(2024, 1, 5));
  // Stored before the lock is taken: the update further down needs an existing draw.
  auto serial = storeNewDraw(**t, e);
  ASSERT_TRUE(serial.ok()) << serial.error().message.toStdString();
  // Beginning the transaction already takes the write lock, with no statement run. It is held
  // until the end of the test, so both the store and the update meet a busy file.
  db::Transaction other(**t);
  ASSERT_TRUE(other.started());
  auto added = storeNewDraw(**impatient, newDrawOn(GameKind::Jin539, QDate(2024, 1, 6)));
  ASSERT_FALSE(added.ok());
  EXPECT_EQ(added.error().message, db::StationBusy);
  // The draw is read through the connection that holds the lock; just the update itself goes
  // through the impatient one.
  auto updated = updateDraw(**impatient, test::readDraw(**t, *serial), e);
  ASSERT_FALSE(updated.ok());
  EXPECT_EQ(updated.error().message, db::StationBusy);
}

TEST_P(DrawsTest, NewDrawOnItsDayStoresDatePeriodAndWeekday) {
  struct Case {
    QDate day;
    QString date, period, weekday;
  } cases[] = {
      {QDate(2024, 1, 5), "113/01/05", "130105", "五"},
      {QDate(2011, 1, 1), "100/01/01", "000101", "六"},
      {QDate(2010, 6, 15), "99/06/15", "990615", "二"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toStdString());
    // The date counts years from 1911, and the period keeps the last two digits of that year
    // before month and day: 2024 - 1911 = 113 gives 113/01/05 and 130105, 2011 gives year 100 and
    // 000101, 2010 gives 99/06/15 and 990615.
    DrawEntry e = newDrawOn(GameKind::Jin539, c.day);
    EXPECT_EQ(e.date, c.date);
    EXPECT_EQ(e.period, c.period);
    auto serial = storeNewDraw(db(), e);
    ASSERT_TRUE(serial.ok()) << serial.error().message.toStdString();
    // A new draw starts open (開通 1) and not stopped (停止 0).
    EXPECT_EQ(row(*serial, {"開獎日期", "期別", "星期", "開通", "停止", "種類"}),
              (QStringList{c.date, c.period, c.weekday, "1", "0", J539}));
  }
}

TEST_P(DrawsTest, CalendarPickedDateIsStored) {
  DrawEntry e = newDrawOn(GameKind::DaLeTou, QDate(2024, 1, 5));
  // 10 March 2024 is a Sunday while the entry was made for a Friday, so the 日 read back shows that
  // the weekday follows the date in the entry at the time of storing.
  e.date = "113/03/10";
  e.period = "130310";
  auto serial = storeNewDraw(db(), e);
  ASSERT_TRUE(serial.ok());
  EXPECT_EQ(row(*serial, {"開獎日期", "期別", "星期"}), (QStringList{"113/03/10", "130310", "日"}));
  // 更新 of the same draw writes the weekday again, in every game.
  ASSERT_TRUE(updateDraw(db(), drawOf(*serial), e));
  EXPECT_EQ(row(*serial, {"星期"}), QStringList{"日"});
}

TEST_P(DrawsTest, NumbersAreStoredAscendingWithTheSpecialApart) {
  struct Case {
    GameKind game;
    QStringList balls;
    QStringList stored;  // 號碼一 .. 特別號
  } cases[] = {
      {GameKind::DaLeTou, {"12", "03", "45", "07", "30", "21", "09"}, {"03", "07", "12", "21", "30", "45", "09"}},
      {GameKind::Jin539, {"05", "38", "17", "", ""}, {"00", "00", "05", "17", "38", "<null>", "<null>"}},
      {GameKind::DaLeTou, {"", "", "", "", "", "", ""}, {"00", "00", "00", "00", "00", "00", "0"}},
      {GameKind::LiuHeCai, {"40", "02", "33", "18", "09", "27", ""}, {"02", "09", "18", "27", "33", "40", "0"}},
  };
  // Each case gets a day, and so a period, of its own. 大樂透 comes twice, and a second draw of one
  // period in the same game would be refused.
  int day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balls.join(',').toStdString());
    DrawEntry e = newDrawOn(c.game, QDate(2024, 2, day++));
    // Empty slots become "00" and sort to the front: 05, 38, 17 and two blanks are stored as 00 00
    // 05 17 38. 今彩539 has five numbers, so the sixth and the special stay null. In the first case
    // the special 09 stays last though it is smaller than most of the six, and a special left
    // blank is stored as "0", not "00".
    e.balls = c.balls;
    auto serial = storeNewDraw(db(), e);
    ASSERT_TRUE(serial.ok());
    EXPECT_EQ(row(*serial, kNumbers), c.stored);
  }
}

TEST_P(DrawsTest, UpdateWritesDoubleZeroWithoutASpecialBall) {
  DrawEntry e = newDrawOn(GameKind::LiuHeCai, QDate(2024, 2, 1));
  // Six texts and no seventh slot: storing must cope with a list that ends before the special.
  e.balls = QStringList{"40", "02", "33", "18", "09", "27"};
  auto serial = storeNewDraw(db(), e);
  ASSERT_TRUE(serial.ok());
  EXPECT_EQ(row(*serial, {"特別號"}), QStringList{"0"});
  // The entry is unchanged, yet the special goes from "0" to "00": a new draw and an update write
  // a missing special differently.
  ASSERT_TRUE(updateDraw(db(), drawOf(*serial), e));
  EXPECT_EQ(row(*serial, {"特別號"}), QStringList{"00"});
  // The slot of a stored "0" carries that text: 更新 stores it as "00".
  e.balls = QStringList{"02", "09", "18", "27", "33", "40", "0"};
  ASSERT_TRUE(updateDraw(db(), drawOf(*serial), e));
  EXPECT_EQ(row(*serial, kNumbers), (QStringList{"02", "09", "18", "27", "33", "40", "00"}));
  e.balls[6] = "7";
  ASSERT_TRUE(updateDraw(db(), drawOf(*serial), e));
  EXPECT_EQ(row(*serial, {"特別號"}), QStringList{"07"});
}

TEST_P(DrawsTest, ServerProfileOpensNewDrawsForCustomersUntilHalfPastSeven) {
  auto serial = storeNewDraw(db(), newDrawOn(GameKind::Jin539, QDate(2024, 1, 5)));
  ASSERT_TRUE(serial.ok());
  // Outside the server profile the stop time stays null, which is not the same as a stop at 0:00.
  const QStringList external = row(*serial, {"外部開通", "外部停止", "停止小時", "停止分鐘"});
  if (GetParam() == db::Profile::Server)
    EXPECT_EQ(external, (QStringList{"1", "0", "19", "30"}));
  else
    EXPECT_EQ(external, (QStringList{"0", "0", "<null>", "<null>"}));
}

TEST_P(DrawsTest, EmptyBoxesAndSecondDrawOfAPeriodStoreNothing) {
  DrawEntry e = newDrawOn(GameKind::Jin539, QDate(2024, 1, 5));
  DrawEntry none = e;
  none.period.clear();
  none.date.clear();
  // With both boxes empty the period is reported first; the date's message appears once the period
  // is filled in again.
  auto r = storeNewDraw(db(), none);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "未輸入期別");
  EXPECT_EQ(r.error().caption, "確認資料");
  none.period = e.period;
  EXPECT_EQ(storeNewDraw(db(), none).error().message, "未輸入日期");
  EXPECT_EQ(count(), 0);

  ASSERT_TRUE(storeNewDraw(db(), e).ok());
  // Same game and same period: the refusal names the period, and the count stays at 1.
  auto again = storeNewDraw(db(), e);
  ASSERT_FALSE(again.ok());
  EXPECT_TRUE(again.error().message.contains("130105"));
  EXPECT_EQ(count(), 1);
  // The same period of another game is a draw of its own.
  e.game = GameKind::DaLeTou;
  EXPECT_TRUE(storeNewDraw(db(), e).ok());
  // 更新 cannot move a draw onto the period of another.
  DrawEntry other = newDrawOn(GameKind::DaLeTou, QDate(2024, 1, 6));
  // Stored as 130106, then aimed at 130105, which the same game has held since the store just
  // above. The refused update must leave 130106 in the row.
  auto second = storeNewDraw(db(), other);
  ASSERT_TRUE(second.ok());
  other.period = e.period;
  other.date = e.date;
  EXPECT_FALSE(updateDraw(db(), drawOf(*second), other).ok());
  EXPECT_EQ(row(*second, {"期別"}), QStringList{"130106"});
}

TEST_P(DrawsTest, PurgeDeletesEmptyTextsButKeepsNulls) {
  auto& d = db();
  // Plain SQL is used because storeNewDraw refuses an empty period, so such rows could not be made
  // through it.
  const char* sql = "INSERT INTO \"開獎號碼\" (\"期別\", \"號碼一\", \"種類\") VALUES (?, ?, ?)";
  ASSERT_TRUE(db::execute(d, sql, {"130101", "", J539}));          // empty 號碼一
  ASSERT_TRUE(db::execute(d, sql, {"130102", QVariant(), L649}));  // null 號碼一
  ASSERT_TRUE(db::execute(d, sql, {"", "05", L649}));              // empty 期別
  ASSERT_TRUE(db::execute(d, sql, {"130104", "05", ""}));          // empty 種類
  ASSERT_TRUE(db::execute(d, sql, {"130105", "05", J539}));
  auto n = PurgeIncompleteDraws(d);
  ASSERT_TRUE(n.ok());
  // One row goes for an empty text in each of 號碼一, 期別 and 種類. The null 號碼一 of 130102 is a
  // different value from an empty text and stays.
  EXPECT_EQ(*n, 3);
  auto q = db::exec(d, QStringLiteral("SELECT \"期別\" FROM \"開獎號碼\" ORDER BY \"期別\""));
  QStringList left;
  while (q->next()) left << q->value(0).toString();
  EXPECT_EQ(left, (QStringList{"130102", "130105"}));
}

TEST_P(DrawsTest, SwitchesAndStopTimeAreStoredAtOnceWithinRange) {
  auto serial = storeNewDraw(db(), newDrawOn(GameKind::Jin539, QDate(2024, 1, 5)));
  ASSERT_TRUE(serial.ok());
  // Each call flips a value a new draw starts with, 停止 from 0 to 1 and 開通 from 1 to 0, so a write
  // to the wrong column would show in the row.
  ASSERT_TRUE(setSwitch(db(), *serial, Switch::Stopped, true));
  ASSERT_TRUE(setSwitch(db(), *serial, Switch::Open, false));
  ASSERT_TRUE(setSwitch(db(), *serial, Switch::ExternalStopped, true));
  EXPECT_EQ(row(*serial, {"開通", "停止", "外部停止"}), (QStringList{"0", "1", "1"}));

  struct Case {
    const char* hour;
    const char* minute;
    bool accepted;
  } cases[] = {{"0", "0", true},    {"23", "59", true}, {"24", "0", false},   {"-1", "0", false},
               {"20", "60", false}, {"", "30", false},  {"7點", "30", false}, {"8", "", false}};
  // 21:15 is the known state before each case: a refused time has to leave it untouched, hour and
  // minute alike.
  ASSERT_TRUE(setStopTime(db(), drawOf(*serial), "21", "15"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
    const Status s = setStopTime(db(), drawOf(*serial), c.hour, c.minute).status();
    EXPECT_EQ(s.ok(), c.accepted);
    if (c.accepted) {
      // The row is compared with the numbers the texts stand for. 0:00 and 23:59 are the ends of
      // the range; 24, -1 and 60 lie one step outside it.
      EXPECT_EQ(row(*serial, {"停止小時", "停止分鐘"}),
                (QStringList{QString::number(QString(c.hour).toInt()), QString::number(QString(c.minute).toInt())}));
      // Put back to 21:15, or the next refused case would be compared with the time just accepted.
      ASSERT_TRUE(setStopTime(db(), drawOf(*serial), "21", "15"));
    } else {
      EXPECT_EQ(row(*serial, {"停止小時", "停止分鐘"}), (QStringList{"21", "15"}));
    }
  }
}

TEST_P(DrawsTest, ListIsNewestPeriodFirstAndDeleteTakesOneRow) {
  // Stored in the order 3, 1, 2, so that neither the order of storing nor its reverse passes for
  // newest first.
  for (int day : {3, 1, 2}) ASSERT_TRUE(storeNewDraw(db(), newDrawOn(GameKind::Jin539, QDate(2024, 1, day))).ok());
  ASSERT_TRUE(storeNewDraw(db(), newDrawOn(GameKind::DaLeTou, QDate(2024, 1, 9))).ok());
  auto list = loadDraws(db(), GameKind::Jin539);
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].period, "130103");
  EXPECT_EQ((*list)[2].period, "130101");
  // The middle draw, 130102, is deleted by serial; the other two and the draw of the other game
  // must remain.
  ASSERT_TRUE(deleteDraw(db(), (*list)[1].serial));
  EXPECT_EQ(loadDraws(db(), GameKind::Jin539)->size(), 2u);
  EXPECT_EQ(loadDraws(db(), GameKind::DaLeTou)->size(), 1u);
}

// A period longer than its column, or with a control character, is refused by name
// before any SQL, alike on both profiles.
TEST_P(DrawsTest, OverLongAndControlCharacterPeriodsAreRefused) {
  struct Case {
    QString period;
    bool stored;
  } cases[] = {
      {QStringLiteral("113001"), true},
      {QStringLiteral("1130012"), false},
      {QStringLiteral("11300") + QChar(0), false},
  };
  for (const Case& c : cases) {
    DrawEntry e = newDrawOn(GameKind::Jin539, QDate(2024, 1, 2));
    // Six digits fit and seven do not. Five digits and a U+0000 are also six long, so that one is
    // refused for its character and not its length.
    e.period = c.period;
    auto r = storeNewDraw(db(), e);
    EXPECT_EQ(r.ok(), c.stored) << c.period.toStdString();
    if (!r.ok()) {
      // The refusal must name the field 期別 and must not be the database's own error text.
      EXPECT_TRUE(r.error().message.contains(QStringLiteral("期別"))) << r.error().message.toStdString();
      EXPECT_FALSE(r.error().message.contains(QStringLiteral("ERROR"))) << r.error().message.toStdString();
    }
  }
}

// A period is digits: a new draw or an update with anything else is refused in words before
// any SQL, and nothing is stored.
TEST_P(DrawsTest, PeriodsThatAreNotDigitsAreRefused) {
  auto serial = storeNewDraw(db(), newDrawOn(GameKind::Jin539, QDate(2024, 1, 2)));
  ASSERT_TRUE(serial.ok());
  // A quote, an SQL wildcard, a character outside the BMP, and a text of the right length with one
  // letter among the digits.
  for (const QString& period :
       {QStringLiteral("a\"b"), QStringLiteral("%"), QStringLiteral("\U0001F600"), QStringLiteral("1301a5")}) {
    SCOPED_TRACE(period.toStdString());
    DrawEntry e = newDrawOn(GameKind::Jin539, QDate(2024, 1, 3));
    e.period = period;
    const QString refusal = QStringLiteral("期別「%1」只可以是數字,未儲存").arg(period);
    auto added = storeNewDraw(db(), e);
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.error().message, refusal);
    const Status updated = updateDraw(db(), drawOf(*serial), e).status();
    ASSERT_FALSE(updated.ok());
    EXPECT_EQ(updated.error().message, refusal);
    // One row, still 130102, proves two things at once: the store added nothing and the update
    // changed nothing.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM \"開獎號碼\""))->toInt(), 1);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT \"期別\" FROM \"開獎號碼\""))->toString(),
              QStringLiteral("130102"));
  }
}

// Without this the TEST_P cases would have no profiles to run on; testProfiles decides which ones
// take part.
INSTANTIATE_TEST_SUITE_P(Profiles, DrawsTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

TEST(ReadDrawnNumbers, SortsTheFirstNSlotsAndPadsThem) {
  struct Case {
    QStringList texts;
    int n;
    QStringList out;
  } cases[] = {
      {{"12", "03", "45", "07", "30", "21", "09"}, 6, {"03", "07", "12", "21", "30", "45"}},
      {{"05", "38", "17", "", ""}, 5, {"00", "00", "05", "17", "38"}},
      {{"7", "", "", "", ""}, 5, {"00", "00", "00", "00", "07"}},
      {{}, 5, {"00", "00", "00", "00", "00"}},
  };
  // Only the first n texts count: with n = 6 the seventh, "09", is left out of the result. Too few
  // texts are filled up with "00", so an empty list and n = 5 give five of them. Two digits
  // throughout make text order and number order agree, where "7" would sort after "12".
  for (const Case& c : cases) EXPECT_EQ(ReadDrawnNumbers(c.texts, c.n), c.out);
}

}  // namespace
}  // namespace tovak::draws
