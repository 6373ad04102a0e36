/*
 * Drives the four variants of the simulator screen through their real buttons and text boxes, on a
 * test database filled with made-up draws. A click on the start button returns only when the run
 * has ended, so results are checked on the next line, and whatever should interrupt a run has to
 * be queued before that click. Text3 holds the number of passes after which a run stops; tests
 * that start a run set it low or arrange another way out. Random numbers come in from outside,
 * which makes runs repeatable, and the recorder on the host widget catches the message boxes.
 */
#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "support/FailedReads.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/TestDb.h"
#include "tools/ui/FRM搖講機.h"
#include "widgets/MessageBoxes.h"
#include "widgets/WindowFrame.h"

using namespace tovak;
using namespace tovak::tools;
using tools::ui::FRM搖講機;

namespace {
// Draw n of a game: period 115001 ..., numbers that change from draw to draw.
void insertDraws(db::Database& db, GameKind game, int count, int balls) {
  // With 5 balls the numbers wrap at 39 and the sixth column stays NULL; with 6 they wrap at 49.
  // Draw 1 of a 5-ball game is 08, 16, 24, 32, 01, the last from (7 + 32) % 39 + 1. Steps of 8
  // keep the numbers within a draw distinct.
  for (int n = 1; n <= count; ++n) {
    QVariantList v{QStringLiteral("115%1").arg(n, 3, 10, QLatin1Char('0')), gameName(game)};
    for (int i = 0; i < 6; ++i)
      v << (i < balls ? QVariant(QStringLiteral("%1").arg((n * 7 + i * 8) % (balls == 5 ? 39 : 49) + 1, 2, 10,
                                                          QLatin1Char('0')))
                      : QVariant());
    ASSERT_TRUE(db::execute(db,
                            QStringLiteral("INSERT INTO \"開獎號碼\" (\"期別\", \"種類\", \"號碼一\", "
                                           "\"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\") "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            v));
  }
}

class SimulatorScreen : public ::testing::Test {
 protected:
  // The two big games get different counts, 25 and 30, so the newest period alone (115025 or
  // 115030) shows which of them is loaded.
  void SetUp() override {
    t = test::makeTestDb(db::Profile::Embedded);
    insertDraws(**t, GameKind::Jin539, 30, 5);
    insertDraws(**t, GameKind::DaLeTou, 25, 6);
    insertDraws(**t, GameKind::LiuHeCai, 30, 6);
  }
  // Callers declare the random source before the screen, so that it is destroyed after it. The
  // screen can change currentGame, and its end callback is counted in ended.
  std::unique_ptr<FRM搖講機> open(int form, RandomSource& random) {
    auto s = std::make_unique<FRM搖講機>(
        simulatorVariant(form), **t, currentGame, [this] { ++ended; }, random, &host);
    s->simulator().tallyPauseMs = 0;
    return s;
  }
  // One text per row with the cells joined by commas, so a test for the start "115030," matches
  // the whole first cell.
  static QStringList texts(QTreeWidget* list) {
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(r)->text(c);
      out << cells.join(QLatin1Char(','));
    }
    return out;
  }
  std::unique_ptr<test::TestDb> t;
  QWidget host;  // the screens' boxes are recorded through it
  widgets::MessageRecorder rec{&host};
  GameKind currentGame = GameKind::TianTianLe;
  int ended = 0;
};
}  // namespace

TEST_F(SimulatorScreen, EachVariantOpensWithItsSettings) {
  struct Case {
    int form;
    const char* periods;
    const char* back;
    bool bigGames;
    int checked;
    int historyRows;
    int generatedRows;
    GameKind currentGame;
  };
  const Case cases[] = {
      {1, "7", "0", false, 0, 11, 0, GameKind::TianTianLe},
      {2, "8", "1", false, 0, 11, 0, GameKind::TianTianLe},
      {3, "9", "0", true, 3, 13, 0, GameKind::TianTianLe},
      {4, "7", "0", true, 3, 7, 20, GameKind::LiuHeCai},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    // Opening variant 4 moves the program's game to 六合, while variants 1 to 3 leave it alone; each
    // case therefore starts from the same value.
    currentGame = GameKind::TianTianLe;
    SequenceRandom random;
    auto s = open(c.form, random);
    EXPECT_EQ(s->windowTitle(), QString::number(c.form));
    EXPECT_EQ(s->Text1->text(), c.periods);
    EXPECT_EQ(s->Text2->text(), c.back);
    EXPECT_EQ(s->Text3->text(), "10000000");
    EXPECT_EQ(s->Text4->text(), "0");
    EXPECT_EQ(s->Label6->text(), "0");
    EXPECT_EQ(s->Command2->text(), "開始(&S)");
    EXPECT_EQ(s->Command1->text(), "離開(&X)");
    // Variant 4 has no such controls and leaves the pointers null, so code that runs over all
    // variants must not use them unchecked.
    if (c.form == 4) {
      EXPECT_EQ(s->Text5, nullptr);
      EXPECT_EQ(s->Combo1, nullptr);
      EXPECT_EQ(s->Check1, nullptr);
    } else {
      EXPECT_EQ(s->Text5->text(), "1");
      EXPECT_EQ(s->Combo1->currentText(), "2");
      EXPECT_FALSE(s->Check1->isChecked());
    }
    for (int i = 0; i < 4; ++i) {
      // The first two games can be chosen in every variant, the last two (大樂透 and 六合) only in
      // variants 3 and 4.
      EXPECT_EQ(s->Option1[i]->isEnabled(), i < 2 || c.bigGames) << i;
      EXPECT_EQ(s->Option1[i]->isChecked(), i == c.checked) << i;
    }
    EXPECT_EQ(s->ListView1[0]->topLevelItemCount(), c.historyRows);
    EXPECT_EQ(s->ListView1[1]->topLevelItemCount(), c.generatedRows);
    // Six commas stand for seven empty cells. Only variant 4 opens with rows in this list, 20
    // blank ones; for the others the loop has nothing to check.
    for (const QString& row : texts(s->ListView1[1])) EXPECT_EQ(row, ",,,,,,");
    EXPECT_EQ(s->ListView1[2]->headerItem()->text(1), "次數");
    EXPECT_EQ(currentGame, c.currentGame);
  }
}

// Each simulator's client area is its designed 12915 twips high (861 pixels), and its lowest
// controls, the passes label and the 輸入種類 frame, are whole inside it.
TEST_F(SimulatorScreen, EachVariantShowsItsLowestControlsWhole) {
  for (int form = 1; form <= 4; ++form) {
    SCOPED_TRACE(form);
    SequenceRandom random;
    auto s = open(form, random);
    s->show();
    EXPECT_EQ(s->height(), 861);
    EXPECT_LE(s->Label6->geometry().bottom(), s->height());
    EXPECT_LE(s->Frame4->geometry().bottom(), s->height());
    EXPECT_EQ(s->Frame4->title(), QStringLiteral("輸入種類"));
  }
}

TEST_F(SimulatorScreen, GameSwitchLoadsTheChosenGame) {
  SequenceRandom random;
  auto s = open(3, random);
  // Simulator 3 starts on the draws of 六合: its newest period is 115030.
  EXPECT_TRUE(texts(s->ListView1[0]).last().startsWith("115030,"));
  // Unlike opening variant 3, choosing a game by click also changes the program's game.
  s->Option1[2]->click();
  EXPECT_EQ(currentGame, GameKind::DaLeTou);
  EXPECT_TRUE(texts(s->ListView1[0]).last().startsWith("115025,"));
  EXPECT_EQ(s->ListView1[2]->topLevelItemCount(), 39);
}

TEST_F(SimulatorScreen, ARunWithAFixedSeedGivesTheSameListsTwice) {
  std::vector<QStringList> runs;
  for (int run = 0; run < 2; ++run) {
    // A new source for each run starts the same sequence again; one source shared by both runs
    // would go on where the first run stopped.
    SequenceRandom random;
    auto s = open(1, random);
    s->show();
    s->Text3->setText(QStringLiteral("301"));
    s->Command2->click();
    EXPECT_FALSE(s->running());
    EXPECT_TRUE(s->Command2->isEnabled());
    EXPECT_EQ(s->Label6->text(), "300");  // the stopping pass is not shown
    EXPECT_EQ(s->simulator().PassesDrawn, 301);
    EXPECT_EQ(s->ListView1[1]->topLevelItemCount(), 18);
    QStringList all;
    for (QTreeWidget* l : s->ListView1) all << texts(l);
    runs.push_back(all);
    if (run == 0) test::saveScreenshot(s->grab().toImage(), QStringLiteral("tovak-simulator1.png"));
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Guards the comparison above: two runs that both left the lists without counts would be equal
  // too.
  EXPECT_TRUE(runs[0].join(QLatin1Char(';')).contains(QLatin1String(",000000001")));
  // A run that reaches its limit only stops; the end callback belongs to the leave button.
  EXPECT_EQ(ended, 0);
}

TEST_F(SimulatorScreen, LeavingStopsARunAndEndsTheProgram) {
  for (int form : {1, 4}) {
    SCOPED_TRACE(form);
    ended = 0;
    SequenceRandom random;
    auto s = open(form, random);
    s->show();
    s->Text3->setText(QString());  // never stops by itself
    // Queued before the start click, because that click does not return while the run lasts. The
    // timer can fire only if the run handles events between its passes. With the screen as
    // context, the timer is dropped should the screen go first.
    QTimer::singleShot(0, s.get(), [&] { s->Command1->click(); });
    s->Command2->click();  // returns once 離開 was clicked
    EXPECT_FALSE(s->running());
    EXPECT_FALSE(s->Command1->isEnabled());
    EXPECT_FALSE(s->Command2->isEnabled());
    EXPECT_FALSE(s->isVisible());
    // Exactly one call, although the leave click arrives in the middle of a run that still has to
    // unwind.
    EXPECT_EQ(ended, 1);
    EXPECT_GE(s->simulator().PassesDrawn, 1);
  }
}

TEST_F(SimulatorScreen, WindowsThatDoNotFitAreRefused) {
  struct Case {
    int form;
    // A pointer to member lets the table name the box to fill, since each case opens a screen of
    // its own.
    QLineEdit* FRM搖講機::*box;
    const char* text;
  };
  // The game opened by variant 1 has 30 draws, so 40 periods cannot be met. The long digit strings
  // do not fit a 32-bit integer and must be refused, not cut down to some smaller number.
  const Case cases[] = {
      {1, &FRM搖講機::Text1, "40"},          {1, &FRM搖講機::Text2, "5"},  {1, &FRM搖講機::Text2, "-1"},
      {1, &FRM搖講機::Text4, "-2"},          {1, &FRM搖講機::Text5, "-1"}, {1, &FRM搖講機::Text1, "9999999999999"},
      {2, &FRM搖講機::Text5, "99999999999"}, {4, &FRM搖講機::Text1, "5"},  {4, &FRM搖講機::Text2, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    rec.shown.clear();
    SequenceRandom random;
    auto s = open(c.form, random);
    s->Text3->setText(QStringLiteral("3"));  // a case that ran would end here
    ((*s).*c.box)->setText(QString::fromUtf8(c.text));
    s->Command2->click();
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_EQ(rec.shown[0].caption, "訊息");
    EXPECT_EQ(rec.shown[0].icon, widgets::Icon::Exclamation);
    // The refusal comes before the first pass, and the start button stays usable for another try.
    EXPECT_EQ(s->simulator().PassesDrawn, 0);
    EXPECT_TRUE(s->Command2->isEnabled());
  }
}

TEST_F(SimulatorScreen, BadInputNeverHangs) {
  const char* inputs[] = {"abc", "", "7.5", "-3", "99999999999999", " 2", "0"};
  for (const char* in : inputs) {
    SCOPED_TRACE(in);
    // Text3 is left out because it holds the limit that ends the run. Each text goes into one box
    // and the combo box together, on a new screen, so no case inherits input from another.
    for (QLineEdit* FRM搖講機::*box : {&FRM搖講機::Text1, &FRM搖講機::Text2, &FRM搖講機::Text4, &FRM搖講機::Text5}) {
      SequenceRandom random;
      auto s = open(1, random);
      s->Text3->setText(QStringLiteral("4"));
      s->Combo1->setCurrentText(QString::fromUtf8(in));
      ((*s).*box)->setText(QString::fromUtf8(in));
      s->Command2->click();
      EXPECT_TRUE(s->Command2->isEnabled());
      // Either outcome is fine, a refusal with no pass or a run up to the limit of 4; what counts
      // is that the click returns.
      EXPECT_LE(s->simulator().PassesDrawn, 4);
    }
  }
}

TEST_F(SimulatorScreen, ColumnClickSortsByText) {
  SequenceRandom random;
  auto s = open(1, random);
  s->Text3->setText(QStringLiteral("2"));
  s->Command2->click();
  emit s->ListView1[1]->header()->sectionClicked(1);
  QStringList column;
  for (int r = 0; r < s->ListView1[1]->topLevelItemCount(); ++r) column << s->ListView1[1]->topLevelItem(r)->text(1);
  QStringList sorted = column;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(column, sorted);  // "10" before "2"
  // The second click must not turn the order round: "0" sorts before every other count and has to
  // stay on top both times.
  for (int click = 0; click < 2; ++click) {
    emit s->ListView1[2]->header()->sectionClicked(1);
    EXPECT_EQ(s->ListView1[2]->topLevelItem(0)->text(1), "0");
  }
}

class SimulatorOnProfiles : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the database
    // would still be set up for a skipped profile.
    if (IsSkipped()) return;
    t = test::makeTestDb(GetParam());
    insertDraws(**t, GameKind::DaLeTou, 25, 6);
    insertDraws(**t, GameKind::LiuHeCai, 30, 6);
  }
  std::unique_ptr<test::TestDb> t;
};

// A game whose draws cannot be read leaves the game shown with its draws, and the program's
// game where it was.
TEST_P(SimulatorOnProfiles, AGameThatCannotBeReadKeepsTheGameShown) {
  QWidget host;
  widgets::MessageRecorder rec(&host);
  GameKind game = GameKind::TianTianLe;
  SequenceRandom random;
  FRM搖講機 s(
      simulatorVariant(3), **t, game, [] {}, random, &host);  // starts on 六合
  s.show();
  const auto shown = [&s] {
    QStringList out;
    for (int r = 0; r < s.ListView1[0]->topLevelItemCount(); ++r) out << s.ListView1[0]->topLevelItem(r)->text(0);
    return out;
  };
  const QStringList before = shown();
  // Makes sure the list was filled; otherwise the comparison after the failed switch could pass
  // with two empty lists.
  ASSERT_TRUE(before.contains("115030"));
  test::expectFailedReadTold(**t, "開獎號碼", rec, [&] { QTest::mouseClick(s.Option1[2], Qt::LeftButton); });  // 大樂透
  // The mouse click itself moves the check mark to 大樂透, so the screen has to put it back on 六合
  // when the read fails.
  EXPECT_TRUE(s.Option1[3]->isChecked());
  EXPECT_FALSE(s.Option1[2]->isChecked());
  EXPECT_EQ(game, GameKind::TianTianLe);
  EXPECT_EQ(shown(), before);
  // 30 draws are those of 六合; 25 would mean that the simulator had taken over 大樂透 while the list
  // still showed the old game.
  EXPECT_EQ(s.simulator().draws.size(), 30);
  EXPECT_EQ(s.simulator().game, GameKind::LiuHeCai);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SimulatorOnProfiles, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(SimulatorScreenDatabase, UnreadableDrawsGiveAMessage) {
  auto t = test::makeTestDb(db::Profile::Embedded, false);  // no 開獎號碼 table
  QWidget host;
  widgets::MessageRecorder rec(&host);
  GameKind game = GameKind::Jin539;
  int ended = 0;
  FRM搖講機 s(
      simulatorVariant(1), **t, game, [&] { ++ended; }, programRandom(), &host);
  // The message comes while the screen is being built, before it is shown, and the screen still
  // exists afterwards with an empty history.
  EXPECT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(s.ListView1[0]->topLevelItemCount(), 0);
  s.Command2->click();  // refused: no draws
  // The count goes from one to two: the start click gives its own message, and neither failure
  // ends the program.
  EXPECT_EQ(rec.shown.size(), 2u);
  EXPECT_EQ(ended, 0);
}
