/*
 * Checks how the address of an update archive is chosen and what the download screen does with it.
 * The archive number is 6 for an embedded database; for a server database it comes from the first
 * name=number setting whose name occurs in the connection text. The screen tests replace the
 * openUrl and endProgram hooks, click the button, then look at what was opened, whether the
 * program was ended and which message appeared. The last test checks the order of the release
 * notes.
 */
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "support/AppContextFixture.h"
#include "support/Screenshots.h"
#include "app/UpdateDownload.h"
#include "app/ui/frm下載更新檔.h"
#include "app/ui/frm修改記錄.h"
#include "widgets/MessageBoxes.h"

namespace tovak::app {
namespace {

// No entry carries 6, so a 6 in an address can only come from the embedded profile. The 12 shows
// that a number may have two digits.
const QStringList Servers{"srvA=7", "srvB=5", "srvC=8", "srvD=9", "srvE=12"};

TEST(maintUpdateDownload, ArchiveAddressByProfileAndServer) {
  struct Case {
    const char* what;
    db::Profile profile;
    const char* connection;
    const char* site;
    const char* expected;  // nullptr: no archive
  };
  // In the case with two names, srvC comes first in the connection text, yet the setting's own
  // order decides: srvB=5 stands before srvC=8, so the archive is tovak5upd.rar.
  const Case cases[] = {
      {"embedded", db::Profile::Embedded, "/data/TOVAK.db", "http://upd.example.com",
       "http://upd.example.com/tovak6upd.rar"},
      {"server srvD", db::Profile::Server, "postgresql://u@srvD:5432/tovak", "http://u.example",
       "http://u.example/tovak9upd.rar"},
      {"last entry", db::Profile::Server, "postgresql://u@srvE/tovak", "http://u.example",
       "http://u.example/tovak12upd.rar"},
      {"two named: first tested wins", db::Profile::Server, "postgresql://u@srvC:5432/srvB", "http://u.example",
       "http://u.example/tovak5upd.rar"},
      {"letter case matters", db::Profile::Server, "postgresql://u@SRVB/tovak", "http://u.example", nullptr},
      {"no server named", db::Profile::Server, "postgresql://u@other/tovak", "http://u.example", nullptr},
      {"no site", db::Profile::Embedded, "/data/TOVAK.db", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings s;
    s.UpdateSiteAddress = c.site;
    s.UpdateArchiveServers = Servers;
    const auto address = updateArchiveAddress(c.profile, c.connection, s);
    if (c.expected) {
      // This check has to be fatal, because dereferencing an empty optional on the next line is
      // undefined.
      ASSERT_TRUE(address.has_value());
      EXPECT_EQ(*address, QString(c.expected));
    } else {
      EXPECT_FALSE(address.has_value());
    }
  }
  // A malformed or nameless entry never matches.
  EXPECT_FALSE(updateArchiveNumber(db::Profile::Server, "postgresql://u@h/x", {"=3", "h", "h=x"}));
}

// Only the connection text tells the profile here: no server is needed.
class UpdateDownloadScreen : public ::testing::TestWithParam<db::Profile> {};

TEST_P(UpdateDownloadScreen, DownloadOpensTheArchiveOfTheConnectionAndEndsTheProgram) {
  test::MaintContext m(db::Profile::Embedded);
  if (GetParam() == db::Profile::Server)
    m.ctx.MainConnectionString = QStringLiteral("postgresql://tovak@dbhost:5432/tovak");
  m.ctx.settings.UpdateSiteAddress = "https://updates.example";
  m.ctx.settings.UpdateArchiveServers = {"dbhost=8"};
  struct Run {
    bool browserWorks;
    bool serverListed;
  };
  for (const Run r : {Run{true, true}, Run{true, false}, Run{false, true}}) {
    // Embedded takes its 6 without needing a list entry, so emptying the list would not give the
    // nothing-to-download result this run expects.
    if (!r.serverListed && GetParam() == db::Profile::Embedded) continue;
    m.ctx.settings.UpdateArchiveServers = r.serverListed ? QStringList{"dbhost=8"} : QStringList{};
    ui::frm下載更新檔 screen(m.ctx.MainConnectionString, m.ctx.settings);
    widgets::MessageRecorder messages(&screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("下載更新檔"));
    QList<QUrl> opened;
    int ended = 0;
    // Returning false plays a browser that failed to start; the address is recorded either way.
    screen.openUrl = [&](const QUrl& u) {
      opened << u;
      return r.browserWorks;
    };
    screen.endProgram = [&] { ++ended; };
    screen.Command1->click();
    // For the server profile, dbhost=8 matches the host in the connection text and gives
    // tovak8upd.rar.
    const QString expected = GetParam() == db::Profile::Embedded ? "https://updates.example/tovak6upd.rar"
                                                                 : "https://updates.example/tovak8upd.rar";
    if (!r.serverListed) {  // nothing to download: the operator is told and the program stays
      EXPECT_TRUE(opened.isEmpty());
      EXPECT_EQ(ended, 0);
      EXPECT_EQ(messages.lastText(), QStringLiteral("沒有可下載的更新檔:這個資料庫連線沒有對應的更新檔"));
    } else if (r.browserWorks) {
      ASSERT_EQ(opened.size(), 1);
      EXPECT_EQ(opened[0].toString(), expected);
      EXPECT_EQ(ended, 1);
    } else {
      EXPECT_EQ(ended, 0);  // the operator is told and the program stays
      EXPECT_EQ(messages.lastCaption(), QStringLiteral("錯誤"));
      EXPECT_TRUE(messages.lastText().contains(expected));
    }
  }
}

// With no update address set there is no archive: the operator is told so, no browser
// window opens and the program stays.
TEST(maintUpdateDownload, NoAddressSaysThereIsNothingToDownload) {
  // Embedded needs no server entry, which leaves the empty site address as the sole reason for
  // having no archive.
  test::MaintContext m(db::Profile::Embedded);
  m.ctx.settings.UpdateSiteAddress.clear();
  ui::frm下載更新檔 screen(m.ctx.MainConnectionString, m.ctx.settings);
  widgets::MessageRecorder messages(&screen);
  int opened = 0, ended = 0;
  // The hook reports success whenever it is called, so the program staying open cannot be put down
  // to a failed browser.
  screen.openUrl = [&](const QUrl&) { return ++opened > 0; };
  screen.endProgram = [&] { ++ended; };
  QTest::mouseClick(screen.Command1, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.lastText(), QStringLiteral("沒有可下載的更新檔:未設定更新網址"));
  EXPECT_EQ(messages.lastCaption(), QStringLiteral("訊息"));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(ended, 0);
}

// The screen names the folder the program runs from, where the update's files go.
TEST(maintUpdateDownload, TheNoteNamesTheProgramsOwnFolder) {
  test::MaintContext m(db::Profile::Embedded);
  ui::frm下載更新檔 screen(m.ctx.MainConnectionString, m.ctx.settings);
  // applicationDirPath uses forward slashes, so on Windows the expected text needs this conversion
  // to match the label.
  const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
  EXPECT_EQ(screen.Label3->text(), QStringLiteral("下載後覆蓋") + folder + QStringLiteral("下的檔案"));
  screen.show();
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("frm下載更新檔.png"));
}

// Each profile from testProfiles becomes a separate run of the parameterised test above.
INSTANTIATE_TEST_SUITE_P(maint, UpdateDownloadScreen, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

TEST(maintReleaseNotes, TwentyFiveLinesInTheirOwnOrder) {
  ui::frm修改記錄 screen;
  widgets::MessageRecorder messages(&screen);
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("修改記錄"));
  EXPECT_TRUE(screen.RichTextBox1->isReadOnly());
  const QString text = screen.RichTextBox1->toPlainText();
  EXPECT_TRUE(text.endsWith('\n'));
  const QStringList lines = text.split('\n');
  ASSERT_EQ(lines.size(), 26);  // 25 notes and the empty text after the last break
  EXPECT_EQ(lines[0], QStringLiteral("2021/7/01 車漲有效可分頁"));
  // These two notes of 21 July stand before one of 4 July, so sorting the notes by date would
  // break the expected order.
  EXPECT_TRUE(lines[3].startsWith("2021/7/21"));
  EXPECT_TRUE(lines[4].startsWith("2021/7/21"));
  EXPECT_EQ(lines[5], QStringLiteral("2021/7/4 新增資料刪除顯示詳細視窗"));
  EXPECT_EQ(lines[24], QStringLiteral("2025/8/5  新增特別號漲價設定"));
  EXPECT_EQ(lines[25], "");
}

}  // namespace
}  // namespace tovak::app
