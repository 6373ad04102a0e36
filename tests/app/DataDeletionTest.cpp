/*
 * Checks the deletion of a game's bets and draws up to a chosen draw, first through deleteData and
 * then through the screen that runs it. The fixture gives each test a database with four draws and
 * five bets, and the helpers read back what is left as sorted lists. Direct calls pass a callback
 * that answers the questions; on the screen a MessageRecorder answers them and keeps the messages
 * shown. The tests are repeated for each database profile.
 */
#include <QComboBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>

#include <deque>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/DataDeletion.h"
#include "support/AppContextFixture.h"
#include "app/ui/FRM資料刪除.h"
#include "db/Query.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak::app {
namespace {

// Game names as the 種類 column holds them. The deletion is given a GameKind instead, so the two
// must mean the same game.
const QString J539 = QStringLiteral("今彩539");
const QString TTL = QStringLiteral("天天樂");

// Draws and bets of 今彩539 across the turn of ROC year 99 to 100, where the period texts
// sort the wrong way ("991230" > "000104"), and one game beside it.
class DataDeletionTest : public test::ProfileTest {
 protected:
  // When the base set-up skips the test, m stays null and nothing is inserted. A test may call
  // this again to replace m with a new context.
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
    auto& db = m->main();
    test::insertDraw(db, J539, "991230", "99/12/30");
    test::insertDraw(db, J539, "000104", "100/01/04");
    test::insertDraw(db, J539, "000105", "100/01/05");
    test::insertDraw(db, TTL, "991230", "99/12/30");
    test::insertBet(db, J539, "991230", "99/12/30", "A991230D");
    test::insertBet(db, J539, "991230", "99/12/30", "A991230U");
    test::insertBet(db, J539, "000104", "100/01/04", "A000104D");
    test::insertBet(db, J539, "000105", "100/01/05", "A000105D");
    test::insertBet(db, TTL, "991230", "99/12/30", "T991230D");
    // A row of the game and of the oldest period, in a table the deletion must leave alone.
    ASSERT_TRUE(db::execute(db,
                            QStringLiteral("INSERT INTO \"應收應付\" (\"期別\", \"應收應付\", "
                                           "\"種類\") VALUES ('991230', 500, ?)"),
                            {J539}));
  }
  // Sorts as text so that results do not depend on the database's row order. Expected lists must
  // be in text order too: "000104" comes before "991230", whatever their dates. A null value reads
  // as an empty string.
  QStringList column(const QString& sql, const QVariantList& values = {}) {
    auto q = db::exec(m->main(), sql, values);
    EXPECT_TRUE(q.ok());
    QStringList out;
    while (q && q->next()) out << q->value(0).toString();
    out.sort();
    return out;
  }
  // Covers all games, while draws() is limited to one, so a bet of 天天樂 deleted by mistake shows up
  // here.
  QStringList bets() { return column(QStringLiteral("SELECT \"編號\" FROM \"下注資料\"")); }
  QStringList draws(const QString& game) {
    return column(QStringLiteral("SELECT \"期別\" FROM \"開獎號碼\" WHERE \"種類\" = ?"), {game});
  }
  std::unique_ptr<test::MaintContext> m;
};

// Agrees to each question, so that only the request itself can stop deleteData.
Ask yes() {
  return [](const QString&, const QString&) { return true; };
}

// Both lists are in the text order that column() returns.
struct PeriodCase {
  const char* period;
  QStringList bets;      // every bet left, all games
  QStringList draws539;  // 今彩539 draws left
};

TEST_P(DataDeletionTest, PeriodModeDeletesByDrawDateOnlyForTheGame) {
  const PeriodCase cases[] = {
      // The text "000104" <= "991230", yet 100/01/04 is newer: it stays.
      {"991230", {"A000104D", "A000105D", "T991230D"}, {"000104", "000105"}},
      // The older year goes with it, though "991230" > "000104" as text.
      {"000104", {"A000105D", "T991230D"}, {"000105"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period);
    // The framework has already run SetUp once. Running it again gives each case the full data,
    // not what the case before left over.
    SetUp();
    auto done = deleteData(m->main(), {GameKind::Jin539, DeletionMode::Period, c.period}, yes());
    ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
    ASSERT_TRUE(done->has_value());
    EXPECT_EQ(bets(), c.bets);
    EXPECT_EQ(draws(J539), c.draws539);
    EXPECT_EQ(draws(TTL), QStringList{"991230"});
    // The row for 今彩539 and 991230 lies within the range of both cases, yet it stays.
    EXPECT_EQ(test::countRows(m->main(), QStringLiteral("SELECT COUNT(*) FROM \"應收應付\"")), 1);
    // Ends this context before the next SetUp builds another; the assignment there would otherwise
    // keep both alive for a moment.
    m.reset();
  }
}

// The empty period is accepted in this mode, whereas period mode refuses it.
TEST_P(DataDeletionTest, WholeGameDeletesEveryBetAndKeepsDraws) {
  auto done = deleteData(m->main(), {GameKind::Jin539, DeletionMode::WholeGame, QString()}, yes());
  ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
  // Four of the five bets from SetUp are of 今彩539.
  EXPECT_EQ((*done)->bets, 4);
  EXPECT_EQ(bets(), QStringList{"T991230D"});
  EXPECT_EQ(draws(J539), (QStringList{"000104", "000105", "991230"}));
}

// Both added bets have an empty day, so the draw of their period supplies it: 991230 was drawn on
// 99/12/30 and its bet goes, 000105 on 100/01/05 and its bet stays.
TEST_P(DataDeletionTest, UndatedBetTakesItsDrawDate) {
  test::insertBet(m->main(), J539, "991230", "", "A991230X");
  test::insertBet(m->main(), J539, "000105", "", "A000105X");
  auto done = deleteData(m->main(), {GameKind::Jin539, DeletionMode::Period, "991230"}, yes());
  ASSERT_TRUE(done.ok());
  EXPECT_EQ(bets(), (QStringList{"A000104D", "A000105D", "A000105X", "T991230D"}));
}

// Every pair of draw and day the game's bets hold is found, the empty ones too: several days
// of one draw, one day of several draws, a draw's bets without a day beside its dated ones,
// and bets of no draw.
TEST_P(DataDeletionTest, EveryDrawAndDayOfTheGameIsFound) {
  // The limit is 99/12/30, the day of draw 991230. A bet's own day counts before its draw's: B5
  // goes because it is dated 99/12/30, though draw 000104 is later. A null or empty day (B2, B8)
  // falls back on the draw, and a bet without a draw (B3, B4) is judged by its day. B9 has neither
  // and stays.
  const struct Bet {
    const char* serial;
    QString period, day;  // null: none
    bool deleted;
  } rows[] = {
      {"B1", QStringLiteral("991230"), QStringLiteral("99/12/29"), true},
      {"B2", QStringLiteral("991230"), QString(), true},
      {"B3", QString(), QStringLiteral("99/12/28"), true},
      {"B4", QString(), QStringLiteral("100/01/05"), false},
      {"B5", QStringLiteral("000104"), QStringLiteral("99/12/30"), true},
      {"B6", QStringLiteral("000105"), QString(), false},
      {"B7", QStringLiteral("000104"), QString(), false},
      {"B8", QStringLiteral("991230"), QStringLiteral(""), true},
      {"B9", QString(), QString(), false},
  };
  QStringList kept = {"A000104D", "A000105D", "T991230D"};
  for (const Bet& b : rows) {
    test::insertBet(m->main(), J539, b.period, b.day, QString::fromUtf8(b.serial));
    if (!b.deleted) kept << QString::fromUtf8(b.serial);
  }
  // Matches the order of column(), since the lists are compared element by element.
  kept.sort();
  auto done = deleteData(m->main(), {GameKind::Jin539, DeletionMode::Period, "991230"}, yes());
  ASSERT_TRUE(done.ok()) << done.error().message.toStdString();
  EXPECT_EQ(bets(), kept);
  // The two bets of 991230 from SetUp, then B1, B2, B3, B5 and B8.
  EXPECT_EQ((*done)->bets, 2 + 5);
}

TEST_P(DataDeletionTest, PeriodThatMatchesNothingChangesNothingAndAsksNothing) {
  // An empty text, blanks, an unknown period, and a known one with a letter added, which must not
  // match by its beginning.
  for (const char* period : {"", "  ", "010101", "000104x"}) {
    SCOPED_TRACE(period);
    int asked = 0;
    // The comma counts the call and still answers yes, so a refusal cannot come from the answer.
    auto done = deleteData(m->main(), {GameKind::Jin539, DeletionMode::Period, period},
                           [&](const QString&, const QString&) { return ++asked, true; });
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().caption, QStringLiteral("訊息"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(bets().size(), 5);
  }
  // A period of another game only.
  auto other = deleteData(m->main(), {GameKind::DaLeTou, DeletionMode::Period, "991230"}, yes());
  // The period is looked up within the chosen game: 991230 exists for 今彩539 and 天天樂, but not for
  // 大樂透.
  EXPECT_FALSE(other.ok());
  EXPECT_EQ(bets().size(), 5);
}

// Only a rollback can leave all five bets and all three draws in place here.
TEST_P(DataDeletionTest, FailingStepRollsBackEverything) {
  // The draws refuse deletion after the bets are already gone inside the transaction.
  if (GetParam() == db::Profile::Embedded) {
    // An SQLite trigger runs once per row, so it fires only if the period matches a draw.
    ASSERT_TRUE(db::execute(m->main(), QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON \"開獎號碼\" "
                                                      "BEGIN SELECT RAISE(ABORT, 'locked'); END")));
  } else {
    // PostgreSQL triggers call a function, which must exist before the trigger is created.
    ASSERT_TRUE(db::execute(m->main(), QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                                                      "RAISE EXCEPTION 'locked'; END $$ LANGUAGE plpgsql")));
    ASSERT_TRUE(db::execute(m->main(), QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON \"開獎號碼\" "
                                                      "FOR EACH ROW EXECUTE FUNCTION refuse()")));
  }
  ui::FRM資料刪除 screen(m->main(), m->ctx.CurrentGame);
  widgets::MessageRecorder messages(&screen);
  // This period covers two draws, 991230 and 000104, so the deletion does reach the trigger.
  screen.DataCombo1->setEditText(QStringLiteral("000104"));
  screen.Command1->click();
  EXPECT_NE(messages.lastText(), DeleteDone);
  EXPECT_EQ(messages.lastCaption(), QStringLiteral("錯誤"));
  EXPECT_EQ(bets().size(), 5);
  EXPECT_EQ(draws(J539).size(), 3);
}

TEST_P(DataDeletionTest, ScreenRunsAfterTwoYesAndShowsTheRemainingTally) {
  ui::FRM資料刪除 screen(m->main(), m->ctx.CurrentGame);
  widgets::MessageRecorder messages(&screen);
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("資料刪除"));
  // The newest draw of 今彩539 by date, not by text.
  EXPECT_EQ(screen.DataCombo1->currentText(), QStringLiteral("000105"));
  // The header row and one row for each of the three periods.
  EXPECT_EQ(screen.VSFlexGrid1->Rows(), 4);
  screen.DataCombo1->setEditText(QStringLiteral("000104"));
  screen.Command1->click();
  const auto& shown = messages.shown;
  // The recorder says yes when no answers are set, so two questions and the closing message are
  // expected. ASSERT stops the test here because the next lines index into the list.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, DeleteConfirm1);
  EXPECT_EQ(shown[0].caption, QStringLiteral("確認"));
  EXPECT_EQ(shown[1].text, DeleteConfirm2);
  EXPECT_EQ(shown[2].text, QStringLiteral("刪除完成"));
  EXPECT_EQ(shown[2].caption, QStringLiteral("提示"));
  // Choosing 000104 takes the older 991230 with it, which leaves the header and 000105.
  ASSERT_EQ(screen.VSFlexGrid1->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("000105"));
  EXPECT_EQ(screen.VSFlexGrid1->TextMatrix(1, 3), QStringLiteral("1"));
}

// Records the texts of the screen's labels as they are painted.
class PaintedTexts : public QObject {
 public:
  QStringList texts;
  // Notes the text at the moment of painting, so words that are shown only briefly are caught too.
  // Returning false lets the label go on to paint itself.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      if (auto* l = qobject_cast<QLabel*>(o); l && !l->text().isEmpty()) texts << l->text();
    return false;
  }
};

TEST_P(DataDeletionTest, ScreenSaysItIsWorkingWhileItDeletes) {
  ui::FRM資料刪除 screen(m->main(), m->ctx.CurrentGame);
  widgets::MessageRecorder messages(&screen);
  screen.show();
  // Labels receive paint events only once the window is on show.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  PaintedTexts painted;
  for (QLabel* l : screen.findChildren<QLabel*>()) l->installEventFilter(&painted);
  const QString working = QStringLiteral("資料刪除中,請稍候…");
  // The click returns after the whole deletion has run, when the words are already gone. Only the
  // recorded paint events can prove that they were visible.
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  ASSERT_EQ(messages.lastText(), QStringLiteral("刪除完成"));
  EXPECT_TRUE(painted.texts.contains(working)) << painted.texts.join("|").toStdString();
  QApplication::processEvents();
  for (QLabel* l : screen.findChildren<QLabel*>()) EXPECT_NE(l->text(), working);
  // A run that fails after the questions clears the words as well.
  painted.texts.clear();
  // The first run used 000105, the newest draw, and so removed each draw of 今彩539. Period mode
  // would now be refused before the questions; whole-game mode still gets past them.
  QTest::mouseClick(screen.Option2[1], Qt::LeftButton);
  // Without the bet table the deletion itself fails, after both questions are answered yes.
  ASSERT_TRUE(db::execute(m->main(), QStringLiteral("DROP TABLE \"下注資料\"")));
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  EXPECT_EQ(messages.lastCaption(), QStringLiteral("錯誤"));
  EXPECT_TRUE(painted.texts.contains(working));
  for (QLabel* l : screen.findChildren<QLabel*>()) EXPECT_NE(l->text(), working);
}

TEST_P(DataDeletionTest, ScreenAnswerNoDeletesNothing) {
  // No to the first question, then Yes and No to the second: no further message either way.
  for (const std::deque<bool>& answers : {std::deque<bool>{false}, std::deque<bool>{true, false}}) {
    ui::FRM資料刪除 screen(m->main(), m->ctx.CurrentGame);
    widgets::MessageRecorder messages(&screen);
    // The answers are used in order, one per question.
    messages.yesAnswers = answers;
    screen.Option2[1]->click();
    screen.Command1->click();
    // One message per answer means that nothing followed the No.
    EXPECT_EQ(messages.shown.size(), answers.size());
    EXPECT_EQ(messages.shown.back().icon, widgets::Icon::Question);
    EXPECT_EQ(bets().size(), 5);
  }
}

TEST_P(DataDeletionTest, ScreenGameAndModeSwitches) {
  ui::FRM資料刪除 screen(m->main(), m->ctx.CurrentGame);
  widgets::MessageRecorder messages(&screen);
  screen.Option2[1]->click();
  // Whole-game mode needs no period, so the box is disabled until period mode returns.
  EXPECT_FALSE(screen.DataCombo1->isEnabled());
  screen.Option2[0]->click();
  EXPECT_TRUE(screen.DataCombo1->isEnabled());
  EXPECT_EQ(screen.DataCombo1->currentText(), QStringLiteral("000105"));
  // 大樂透 has no draws: the box keeps its text, the tally is empty.
  screen.Option1[2]->click();
  EXPECT_EQ(screen.chosenGame(), GameKind::DaLeTou);
  EXPECT_EQ(screen.DataCombo1->currentText(), QStringLiteral("000105"));
  EXPECT_EQ(screen.DataCombo1->count(), 0);  // no period of 539 to pick
  // Only the header row is left.
  EXPECT_EQ(screen.VSFlexGrid1->Rows(), 1);
  // Running it finds no such draw of 大樂透 and deletes nothing.
  screen.Command1->click();
  // The same caption as deleteData's refusal of an unknown period, so no question came after it.
  EXPECT_EQ(messages.lastCaption(), QStringLiteral("訊息"));
  EXPECT_EQ(bets().size(), 5);
  // 天天樂 has the single draw 991230, which fills the box and gives one row under the header.
  screen.Option1[1]->click();
  EXPECT_EQ(screen.DataCombo1->currentText(), QStringLiteral("991230"));
  EXPECT_EQ(screen.VSFlexGrid1->Rows(), 2);
}

// Runs each TEST_P above once for every profile that testProfiles() returns.
INSTANTIATE_TEST_SUITE_P(maint, DataDeletionTest, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::app
