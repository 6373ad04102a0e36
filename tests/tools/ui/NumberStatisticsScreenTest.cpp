/*
 * Checks the screen that lists stored tallies, sorts them and sets them back to zero behind a
 * code, against a real SQLite file in a temporary folder. The tests click the screen's buttons and
 * then compare the list on screen, the file read over a separate connection, and the boxes caught
 * by the recorder. The recorder also supplies the typed code, so its answer has to be set before
 * the reset button is clicked.
 */
#include <QPushButton>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "tools/NumberStatistics.h"
#include "tools/ui/frm單隻次數統計.h"
#include "widgets/MessageBoxes.h"

using namespace tovak;
using tools::ui::frm單隻次數統計;

namespace {
class NumberStatisticsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.StatisticsConnection = dir.filePath(QStringLiteral("stats.db"));
    settings.StatisticsResetCode = QStringLiteral("2468");
    auto db = db::Database::openSqlite(settings.StatisticsConnection, true);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db::execute(**db, QStringLiteral("CREATE TABLE ct (id INTEGER PRIMARY KEY, "
                                                 "\"次數\" INTEGER, note TEXT)")));
    // Rows 1 to 3 cover one, two and four digits: 5 is listed as 005, 42 as 042, and 1024 stays
    // whole. The other rows hold their own id.
    for (int id = 1; id <= 12; ++id)
      ASSERT_TRUE(db::execute(**db, QStringLiteral("INSERT INTO ct VALUES (?, ?, 'x')"),
                              {id, id == 1   ? 5
                                   : id == 2 ? 42
                                   : id == 3 ? 1024
                                             : id}));
  }
  QStringList shown(frm單隻次數統計& s) {
    QStringList out;
    for (int r = 0; r < s.ListView1->topLevelItemCount(); ++r)
      out << s.ListView1->topLevelItem(r)->text(0) + QLatin1Char('=') + s.ListView1->topLevelItem(r)->text(1);
    return out;
  }
  // Only the code was asked for: no message of its own.
  void onlyTheCodeWasAsked(size_t times) {
    const auto& shown = rec.shown;
    ASSERT_EQ(shown.size(), times);
    for (const auto& m : shown) {
      EXPECT_EQ(m.text, "輸入密碼");
      EXPECT_EQ(m.caption, "輸入");
    }
  }
  // Reads the file and not the list, so it tells whether a reset reached the database. Tallies
  // come back unpadded: "5" where the list shows "005".
  QStringList stored() {
    auto db = db::Database::openSqlite(settings.StatisticsConnection, false);
    auto f = tools::fetchTallies(**db);
    return f ? QStringList(f.value()) : QStringList();
  }
  QTemporaryDir dir;
  Settings settings;
  QWidget host;  // the screen's boxes are recorded through it
  widgets::MessageRecorder rec{&host};
};
}  // namespace

TEST_F(NumberStatisticsScreen, ListsSortsAndResets) {
  frm單隻次數統計 s(settings, &host);
  EXPECT_EQ(s.windowTitle(), "號碼預測");
  EXPECT_EQ(s.ListView1->topLevelItemCount(), 0);
  s.Command2->click();
  s.Command2->click();  // not doubled
  QStringList list = shown(s);
  ASSERT_EQ(list.size(), 12);
  EXPECT_EQ(list.mid(0, 4), (QStringList{"1=005", "2=042", "3=1024", "4=004"}));
  emit s.ListView1->header()->sectionClicked(0);
  QStringList numbers;
  for (const QString& r : shown(s)) numbers << r.section(QLatin1Char('='), 0, 0);
  EXPECT_EQ(numbers, (QStringList{"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
  test::saveScreenshot(s.grab().toImage(), QStringLiteral("tovak-number-statistics.png"));

  // A wrong code, then no answer at all; after both, row 1 must still hold 5.
  for (std::optional<QString> typed : {std::optional<QString>(QStringLiteral("1111")), std::optional<QString>()}) {
    rec.textAnswer = typed;
    s.Command3->click();
    EXPECT_EQ(stored()[0], "5");
  }
  // The recorder is not cleared between clicks, so the count adds up: two here, three after the
  // right code.
  onlyTheCodeWasAsked(2);
  rec.textAnswer = QStringLiteral("2468");
  s.Command3->click();
  EXPECT_EQ(stored(), QStringList(12, QStringLiteral("0")));
  onlyTheCodeWasAsked(3);
  EXPECT_EQ(shown(s).first(), "1=005");  // the list keeps what it showed
  s.Command2->click();
  for (const QString& r : shown(s)) EXPECT_TRUE(r.endsWith("=000")) << r.toStdString();
}

TEST_F(NumberStatisticsScreen, NoConnectionGivesAMessageAndStaysOpen) {
  struct Case {
    const char* connection;
    const char* code;
  };
  const Case cases[] = {{"", "2468"}, {"/nonexistent/stats.db", "2468"}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection);
    // One recorder serves all cases; without this the count of one below would include messages of
    // the case before.
    rec.shown.clear();
    Settings unset;
    unset.StatisticsConnection = QString::fromUtf8(c.connection);
    unset.StatisticsResetCode = QString::fromUtf8(c.code);
    frm單隻次數統計 s(unset, &host);
    s.show();
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_FALSE(rec.shown[0].text.isEmpty());
    s.Command2->click();
    EXPECT_EQ(s.ListView1->topLevelItemCount(), 0);
    // The answer equals the configured code, so a wrong code cannot be the reason that the reset
    // does nothing here.
    rec.textAnswer = QString::fromUtf8(c.code);
    s.Command3->click();
    EXPECT_TRUE(s.isVisible());
  }
}
