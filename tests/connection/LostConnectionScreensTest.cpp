// Two stations at work when the program's connection is cut (on the server its process ended
// from another station, as a stop of the server ends it, and the address refusing while the
// server is down; on the embedded profile the data file's folder gone, as with a drive pulled
// out): each command says so once, in words, stores nothing half, and the next command works
// without a restart. A server restarted while nobody worked costs no box at all.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <libpq-fe.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "../betting/BettingFixture.h"
#include "app/ui/frm登入.h"
#include "betting/BetTextGrammar.h"
#include "core/BetKinds.h"
#include "core/PasswordHash.h"
#include "betting/ui/BetTextBinding.h"
#include "betting/ui/OpenEntry.h"
#include "betting/ui/frm下注.h"
#include "db/Query.h"
#include "ledger/ui/frm收付款作業.h"
#include "masterdata/OpenRateScreen.h"
#include "masterdata/ui/FRM台號賠率表.h"
#include "masterdata/ui/FRM客戶資料維護.h"
#include "statements/ui/frm期間輸贏查詢.h"
#include "tools/ui/FRM搖講機.h"
#include "support/OperatorInput.h"
#include "support/AppContextFixture.h"
#include "support/Screenshots.h"
#include "support/SecondConnection.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak {
namespace {

// A rate screen opened over a cut, as a test drives it.
struct OverACut {
  const char* name;
  QPoint cell;     // the number 33 in the rate grid
  QString stored;  // the stored rate of 33 in table 1
};

class LostConnection : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
    test::BettingData{m->main()}.fill();
    m->ctx.login.StationCode = QStringLiteral("A");
    folder = QFileInfo(m->main().location()).absolutePath();
    auto other =
        server() ? test::openAnotherConnection(*m->mainDb) : db::Database::openSqlite(m->main().location(), false);
    ASSERT_TRUE(other) << other.error().message.toStdString();
    station2 = std::move(*other);
    // Boxes shown while a screen opens are recorded too: the screens open on this host.
    host = std::make_unique<QWidget>();
    rec = new widgets::MessageRecorder(host.get());
  }
  void TearDown() override {
    restore();
    nextCommand();  // a box left by a failed check does not silence the next test's
  }
  bool server() const { return GetParam() == db::Profile::Server; }
  // The server stops: the other station ends this program's server process, and the server's
  // address takes no connection until it is back (nothing listens on port 1). Or the data
  // file's folder goes away.
  void cut() {
    if (!server()) {
      ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral("-away")));
      return;
    }
    restarted();
    m->main().handle().setPort(1);
  }
  // The server is back, or the folder.
  void restore() {
    if (server() && m) m->main().handle().setPort(QUrl(qEnvironmentVariable("TOVAK_TEST_PG")).port(5432));
    if (!server() && QFileInfo::exists(folder + QStringLiteral("-away"))) {
      ASSERT_TRUE(QDir().rename(folder + QStringLiteral("-away"), folder));
    }
  }
  // Stopped and started again while no command ran: the program's server process ended and
  // the server answers again; or the folder away and back.
  void restarted() {
    if (!server()) {
      cut();
      restore();
      return;
    }
    test::endServerProcess(m->main(), *station2);
  }
  // The first customer and the first upper party picked and the 台號 tab shown, for a bet.
  static void pickPartiesForTai(betting::ui::frm下注& s) {
    for (auto [list, side] :
         {std::pair{s.VSFlexGrid2, betting::PageSide::Upper}, std::pair{s.VSFlexGrid1, betting::PageSide::Customer}}) {
      list->setRowCol(1, 1);
      s.pickParty(side);
    }
    s.SSTab1->setCurrentIndex(betting::Tai);
  }
  // A game chosen on a screen: the click on the button's round mark.
  static void clickGame(QRadioButton* game) {
    QTest::mouseClick(game, Qt::LeftButton, {}, QPoint(6, game->height() / 2));
  }
  // The operator's next command: the event loop has turned.
  static void nextCommand() { QCoreApplication::processEvents(); }
  qint64 count(const QString& sql) { return db::scalar(*station2, sql)->toLongLong(); }

  // Exactly one box, and it says in words that the database cannot be reached: the server's
  // host (never the user of the connection text) or the data file, no driver text.
  void expectToldOnce(const char* where, const QString& picture) {
    SCOPED_TRACE(where);
    ASSERT_EQ(rec->shown.size(), 1u) << rec->lastText().toStdString();
    const widgets::ShownMessage& box = rec->shown.front();
    const QUrl url(qEnvironmentVariable("TOVAK_TEST_PG"));
    const QString named = server() ? QStringLiteral("無法連線到資料庫伺服器 ") + url.host()
                                   : QStringLiteral("找不到資料檔 ") + m->main().location();
    EXPECT_TRUE(box.text.contains(named)) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("沒有儲存任何資料"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("再按一次"))) << box.text.toStdString();
    if (server()) {
      EXPECT_FALSE(box.text.contains(url.userName() + QLatin1Char('@'))) << box.text.toStdString();
    }
    for (const char* driver : {"FATAL", "QPSQL", "57P01", "no connection", "無法建立查詢", "無法開始交易", "disk I/O"})
      EXPECT_FALSE(box.text.contains(QLatin1String(driver))) << box.text.toStdString();
    EXPECT_EQ(box.caption, QStringLiteral("錯誤"));
    EXPECT_EQ(box.icon, widgets::Icon::Stop);
    // The box as the operator sees it.
    QMessageBox shown(QMessageBox::Critical, box.caption, box.text, QMessageBox::Ok);
    shown.adjustSize();
    test::saveScreenshot(shown.grab().toImage(), test::profileName(GetParam()) + QLatin1Char('-') + picture);
    rec->shown.clear();
  }

  // A rate screen opened over a cut: one box. While the server is still away, a click into the
  // rate grid says so again and edits nothing, and so does 更新. Once it is back, the first
  // click loads the table list and the first table; the rate typed then is stored by 更新, and
  // 離開 asks nothing.
  template <class Screen>
  void rateScreenLoadsAtItsNextCommand(const OverACut& c, widgets::FlexGrid* (*gridOf)(Screen&),
                                       QPushButton* Screen::*update, QPushButton* Screen::*leave) {
    cut();
    auto s = test::openRateScreen<Screen>(*m, host.get());
    expectToldOnce(c.name, QStringLiteral("lost-connection-%1.png").arg(QLatin1String(c.name)));
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    widgets::FlexGrid* grid = gridOf(s);
    const auto clickThirtyThree = [grid, &c] {
      const QRect cell = grid->visualRect(grid->model().index(c.cell.x(), c.cell.y()));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    nextCommand();
    clickThirtyThree();
    expectToldOnce("a click while away", QStringLiteral("lost-connection-%1-click.png").arg(QLatin1String(c.name)));
    nextCommand();
    QTest::mouseClick(s.*update, Qt::LeftButton);  // 更新 while away: says why too
    expectToldOnce("更新 while away", QStringLiteral("lost-connection-%1-update.png").arg(QLatin1String(c.name)));

    restore();
    nextCommand();
    clickThirtyThree();
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_GE(s.VSFlexGrid2->Rows(), 2);  // the table list
    QTest::keyClick(grid, Qt::Key_8);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClick(editor, Qt::Key_0);
    QTest::keyClick(editor, Qt::Key_Return);
    nextCommand();
    QTest::mouseClick(s.*update, Qt::LeftButton);
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_DOUBLE_EQ(db::scalar(*station2, c.stored)->toDouble(), 80);
    test::saveScreenshot(s.grab().toImage(), test::profileName(GetParam()) + QLatin1Char('-') + QLatin1String(c.name) +
                                                 QStringLiteral("-loaded-after-a-cut.png"));
    QTest::mouseClick(s.*leave, Qt::LeftButton);
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_FALSE(s.isVisible());
  }

  std::unique_ptr<test::MaintContext> m;
  QString folder;  // of the data file, embedded profile
  std::unique_ptr<db::Database> station2;
  std::unique_ptr<QWidget> host;
  widgets::MessageRecorder* rec = nullptr;
};

// A bet posted over a cut connection: one box, nothing stored, the text and amount stay for
// the next press, which stores both rows.
TEST_P(LostConnection, PostingABetSaysSoOnceAndTheNextPressStoresIt) {
  auto s = test::openEntry(*m, host.get());
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  pickPartiesForTai(*s);
  s->betText->model.loadText(QStringLiteral("01,02,3"));
  s->betText->setAmount(box::TaiNumber, betting::Side::Customer, QStringLiteral("10"));
  s->betText->refresh();
  QAction* f12 = nullptr;
  for (QAction* a : s->menu->actions())
    if (a->shortcut() == QKeySequence(Qt::Key_F12)) f12 = a;
  ASSERT_TRUE(f12);
  const QString stored = QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" IS NOT NULL");
  const qint64 before = count(stored);

  cut();
  f12->trigger();
  expectToldOnce("post", QStringLiteral("lost-connection-post.png"));
  EXPECT_EQ(s->Text5->text(), QStringLiteral("01,02,03"));
  EXPECT_EQ(s->Text10[box::TaiNumber]->text(), QStringLiteral("10"));
  restore();
  EXPECT_EQ(count(stored), before);  // neither row

  nextCommand();
  f12->trigger();
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  EXPECT_EQ(count(stored), before + 2);

  // Stopped and started again while the operator was away: the next bet is stored, no box.
  restarted();
  nextCommand();
  s->betText->model.loadText(QStringLiteral("01,02,3"));
  s->betText->setAmount(box::TaiNumber, betting::Side::Customer, QStringLiteral("10"));
  s->betText->refresh();
  f12->trigger();
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  EXPECT_EQ(count(stored), before + 4);
}

// A receipt over a cut connection: one box, no voucher and no ledger row; pressed again, it
// is stored.
TEST_P(LostConnection, ReceiptSaysSoOnceAndTheNextPressStoresIt) {
  auto s = std::make_unique<ledger::ui::frm收付款作業>(m->main(), m->ctx.login, ledger::ui::LedgerReportOpeners{},
                                                       host.get());
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  s->SSTab1->setCurrentIndex(1);
  s->DataCombo1->setEditText(QStringLiteral("C01"));
  ASSERT_EQ(s->DataCombo2->currentText(), QStringLiteral("張一"));
  s->Text4->clear();
  QTest::keyClicks(s->Text4, QStringLiteral("100"));
  const QString vouchers = QStringLiteral("SELECT COUNT(*) FROM \"收付記錄\""),
                chain = QStringLiteral("SELECT COUNT(*) FROM \"收付累計\"");

  cut();
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  expectToldOnce("receipt", QStringLiteral("lost-connection-receipt.png"));
  restore();
  EXPECT_EQ(count(vouchers), 0);
  EXPECT_EQ(count(chain), 0);

  auto receiveAgain = [&] {
    nextCommand();
    s->Text4->clear();
    QTest::keyClicks(s->Text4, QStringLiteral("100"));
    QTest::mouseClick(s->Command2, Qt::LeftButton);
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  };
  receiveAgain();
  EXPECT_EQ(count(vouchers), 1);
  EXPECT_EQ(count(chain), 1);

  // Stopped and started again while the operator was away: the next receipt is stored, no box.
  restarted();
  receiveAgain();
  EXPECT_EQ(count(vouchers), 2);
}

// A screen opened over a cut connection says so once, not with a run of boxes nor with
// empty lists alone; the next choice after the server is back loads its lists. Opened after
// the server stopped and started again while it stood closed, it loads with no box.
TEST_P(LostConnection, ScreensOpenedOverACutSaySoOnceAndLoadAtTheNextChoice) {
  ASSERT_TRUE(db::execute(
      *station2, QStringLiteral("INSERT INTO \"應收應付\" (\"期別\", \"開獎日期\", \"星期\", \"下單量\", "
                                "\"下_應收應付\", \"種類\") VALUES ('130105', '113/01/05', '', 1, 0, '今彩539')")));
  struct Opened {
    std::unique_ptr<QWidget> screen;
    std::function<void()> next;           // the operator's next choice on the screen
    std::function<QString()> shownAfter;  // what the loaded screen shows first
  };
  struct Case {
    const char* screen;
    std::function<Opened()> open;
    QString loaded;
  };
  using Customers = masterdata::ui::FRM客戶資料維護;
  auto customerScreen = [&](std::function<void(Customers*)> next) {
    return [&, next] {
      auto s = std::make_unique<Customers>(m->main(), m->ctx.login, m->ctx.settings, host.get());
      auto* p = s.get();
      return Opened{std::move(s), [p, next] { next(p); }, [p] { return p->VSFlexGrid1->TextMatrix(1, 1); }};
    };
  };
  const Case cases[] = {
      {"bet-screen",
       [&] {
         auto s = test::openEntry(*m, host.get());
         auto* p = s.get();
         return Opened{std::move(s), [p] { clickGame(p->Option1[0]); },
                       [p] { return p->DataCombo1->Text() + QLatin1Char(' ') + p->VSFlexGrid1->TextMatrix(1, 1); }};
       },
       QStringLiteral("130105 C01")},
      {"ledger-screen",
       [&] {
         auto s = std::make_unique<ledger::ui::frm收付款作業>(m->main(), m->ctx.login,
                                                              ledger::ui::LedgerReportOpeners{}, host.get());
         auto* p = s.get();
         return Opened{std::move(s), [p] { clickGame(p->Option1[0]); },
                       [p] { return p->VSFlexGrid1->TextMatrix(1, 1); }};
       },
       QStringLiteral("130105")},
      // The receipt tab shown: its look-up of the parties, read at the opening, is read again.
      {"ledger-screen-receipt",
       [&] {
         auto s = std::make_unique<ledger::ui::frm收付款作業>(m->main(), m->ctx.login,
                                                              ledger::ui::LedgerReportOpeners{}, host.get());
         auto* p = s.get();
         return Opened{std::move(s),
                       [p] {
                         QTabBar* tabs = p->SSTab1->tabBar();
                         QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
                         p->DataCombo1->setEditText(QStringLiteral("C01"));
                       },
                       [p] { return p->DataCombo2->currentText(); }};
       },
       QStringLiteral("張一")},
      {"customer-screen", customerScreen([](Customers* p) { clickGame(p->Option1[0]); }), QStringLiteral("C01")},
      // 全部 reads the party list alone, its first statement after the server is back.
      {"customer-screen-list", customerScreen([](Customers* p) { QTest::mouseClick(p->Command8, Qt::LeftButton); }),
       QStringLiteral("C01")},
      // Any input reads them again: a click into the payout rate grid shows the parties and
      // both rate grids (賠率表, 反轉樂翻天).
      {"customer-screen-rates",
       [&] {
         auto s = std::make_unique<Customers>(m->main(), m->ctx.login, m->ctx.settings, host.get());
         auto* p = s.get();
         return Opened{std::move(s),
                       [p] { QTest::mouseClick(p->VSFlexGrid3->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); },
                       [p] {
                         return QStringList{p->VSFlexGrid1->TextMatrix(1, 1), p->VSFlexGrid3->TextMatrix(1, 1),
                                            p->VSFlexGrid4->TextMatrix(1, 1)}
                             .join(QLatin1Char(' '));
                       }};
       },
       QStringLiteral("C01 1 1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    cut();
    Opened opened = c.open();
    expectToldOnce(c.screen, QStringLiteral("lost-connection-%1.png").arg(QLatin1String(c.screen)));
    // The screen then runs modally, as the main screen opens it: the server comes back and
    // the next choice is made inside it.
    auto* dialog = qobject_cast<QDialog*>(opened.screen.get());
    ASSERT_TRUE(dialog);
    QTimer::singleShot(0, dialog, [&] {
      restore();
      nextCommand();
      opened.next();
      dialog->reject();
    });
    dialog->exec();
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_EQ(opened.shownAfter(), c.loaded);
    rec->shown.clear();

    opened.screen.reset();
    restarted();
    nextCommand();
    Opened again = c.open();
    again.next();
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_EQ(again.shownAfter(), c.loaded);
    rec->shown.clear();
  }
}

// The boxes as they are shown, not recorded: a screen opened over a cut shows one, however
// many of its lists meet the loss, and reads nothing after it even when the server is back
// before the operator presses OK: the box said that nothing was read.
TEST_P(LostConnection, ScreensOpenedOverACutShowOneBoxOnScreen) {
  struct Screen {
    const char* name;
    std::function<std::unique_ptr<QWidget>(QWidget*)> open;
    std::function<QString(QWidget*)> partyList;  // the first cell of its party list
  };
  const Screen screens[] = {
      {"bet-screen", [&](QWidget* p) { return test::openEntry(*m, p); },
       [](QWidget* s) { return static_cast<betting::ui::frm下注*>(s)->VSFlexGrid1->TextMatrix(1, 1); }},
      {"customer-screen",
       [&](QWidget* p) {
         return std::make_unique<masterdata::ui::FRM客戶資料維護>(m->main(), m->ctx.login, m->ctx.settings, p);
       },
       [](QWidget* s) { return static_cast<masterdata::ui::FRM客戶資料維護*>(s)->VSFlexGrid1->TextMatrix(1, 1); }},
  };
  QWidget plain;  // no recorder: the boxes run their own loops
  QStringList shown;
  QTimer operatorPressesOk;
  QObject::connect(&operatorPressesOk, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown << box->text();
      restore();
      box->done(QMessageBox::Ok);
    }
  });
  operatorPressesOk.start(10);
  for (const Screen& c : screens) {
    SCOPED_TRACE(c.name);
    shown.clear();
    cut();
    auto screen = c.open(&plain);
    EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c.partyList(screen.get()), QString());
    QTest::qWait(100);  // the next command, a moment after the box
  }
}

// The win/loss query's customer moves and the simulator's game switch tell a lost connection
// in the same box as every other screen, and the next press works.
TEST_P(LostConnection, WinLossAndSimulatorSayItAsEveryScreenDoes) {
  statements::ui::frm期間輸贏查詢 winLoss(*m->ctx.main, m->ctx.login, m->ctx.dataDir, host.get(), QDate(2024, 1, 5));
  GameKind game = GameKind::Jin539;
  tools::ui::FRM搖講機 simulator(
      tools::simulatorVariant(1), m->main(), game, [] {}, tools::programRandom(), host.get());
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  cut();
  QTest::mouseClick(winLoss.Command9, Qt::LeftButton);  // >>: every customer chosen
  expectToldOnce("win/loss", QStringLiteral("lost-connection-winloss.png"));
  nextCommand();
  QTest::mouseClick(simulator.Option1[1], Qt::LeftButton);
  expectToldOnce("simulator", QStringLiteral("lost-connection-simulator.png"));
  restore();
  nextCommand();
  QTest::mouseClick(simulator.Option1[0], Qt::LeftButton);
  QTest::mouseClick(winLoss.Command9, Qt::LeftButton);
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
}

// A login over a cut connection is told that the database cannot be reached, not that the
// account does not exist; the next try logs in.
TEST_P(LostConnection, LoginSaysSoOnceAndTheNextTryLogsIn) {
  ASSERT_TRUE(db::execute(m->main(),
                          QStringLiteral("INSERT INTO \"帳號管理\" (\"帳號\", \"密碼\", \"管理者\", \"群組\") "
                                         "VALUES ('clerk', ?, ?, 'G1')"),
                          {hashPassword(QStringLiteral("c1")), false}));
  app::ui::frm登入 login(m->ctx, host.get());
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  QTest::keyClicks(login.Text1, QStringLiteral("clerk"));
  QTest::keyClicks(login.Text2, QStringLiteral("c1"));

  cut();
  QTest::mouseClick(login.Command1, Qt::LeftButton);
  expectToldOnce("login", QStringLiteral("lost-connection-login.png"));
  EXPECT_NE(login.result(), QDialog::Accepted);
  restore();

  nextCommand();
  QTest::mouseClick(login.Command1, Qt::LeftButton);
  EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  EXPECT_EQ(login.result(), QDialog::Accepted);
  EXPECT_EQ(m->ctx.login.CurrentUserName, QStringLiteral("clerk"));
}

// The customer and ledger screens opened over a cut show their lists' headings, not an empty
// grid that looks like a list of no parties or no draws.
TEST_P(LostConnection, ListsOpenedOverACutKeepTheirHeadings) {
  {
    cut();
    ledger::ui::frm收付款作業 s(m->main(), m->ctx.login, ledger::ui::LedgerReportOpeners{}, host.get());
    expectToldOnce("ledger list", QStringLiteral("lost-connection-ledger-headings.png"));
    EXPECT_EQ(s.VSFlexGrid1->TextMatrix(0, 1), QStringLiteral("期別"));
    EXPECT_EQ(s.VSFlexGrid1->TextMatrix(0, 2), QStringLiteral("開獎日期"));
    EXPECT_EQ(s.VSFlexGrid1->Rows(), 1);
    test::saveScreenshot(s.grab().toImage(), test::profileName(GetParam()) + QStringLiteral("-ledger-over-a-cut.png"));
    restore();
    nextCommand();
  }
  cut();
  masterdata::ui::FRM客戶資料維護 s(m->main(), m->ctx.login, m->ctx.settings, host.get());
  expectToldOnce("customer list", QStringLiteral("lost-connection-customer-headings.png"));
  EXPECT_EQ(s.VSFlexGrid1->TextMatrix(0, 1), QStringLiteral("編號"));
  EXPECT_EQ(s.VSFlexGrid1->TextMatrix(0, 2), QStringLiteral("姓名"));
  EXPECT_EQ(s.VSFlexGrid1->Rows(), 1);
  test::saveScreenshot(s.grab().toImage(),
                       test::profileName(GetParam()) + QStringLiteral("-customer-list-over-a-cut.png"));
}

TEST_P(LostConnection, TaiNumberTableOpenedOverACutLoadsAtItsNextCommand) {
  rateScreenLoadsAtItsNextCommand<masterdata::ui::FRM台號賠率表>(
      {"tai-number", {4, 6}, QStringLiteral("SELECT \"33\" FROM \"台號賠率表\" WHERE \"編號\" = 1")},
      [](masterdata::ui::FRM台號賠率表& s) { return s.VSFlexGrid1; }, &masterdata::ui::FRM台號賠率表::Command1,
      &masterdata::ui::FRM台號賠率表::Command6);
}

TEST_P(LostConnection, TaiThreeTableOpenedOverACutLoadsAtItsNextCommand) {
  rateScreenLoadsAtItsNextCommand<masterdata::ui::FRM台三賠率表>(
      {"tai-three",
       {4, 4},
       QStringLiteral("SELECT \"33\" FROM \"台三賠率表\" WHERE \"編號\" = '1' AND \"百位數\" = '0'")},
      [](masterdata::ui::FRM台三賠率表& s) { return s.DataGrid1; }, &masterdata::ui::FRM台三賠率表::Command3,
      &masterdata::ui::FRM台三賠率表::Command7);
}

// A post that waits on the server (a lock another station holds, the server process stopped,
// the process ended by the server while it waits): told in words within the bound, nothing
// stored, the bet text and its amount stay for the next press; and what the operator typed
// and clicked during the wait is not carried out afterwards (no second post).
TEST_P(LostConnection, APostCutWhileItWaitsKeepsTheTypedBetAndDropsInputMadeMeanwhile) {
  if (!server()) GTEST_SKIP() << "server profile";
  const test::RealNoticedWait noticed;
  ASSERT_TRUE(m->main().setBounds({1000, 1500, 2000, 4000}));
  auto s = test::openEntry(*m, host.get());
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  pickPartiesForTai(*s);
  s->show();
  const QString stored = QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE \"編號\" IS NOT NULL");
  const QString lockBets = QStringLiteral("LOCK TABLE \"下注資料\" IN EXCLUSIVE MODE");
  QPushButton* post = s->Command11;
  QLineEdit* text = s->Text5;
  // The operator, while the window seems frozen: types into the bet text and presses 下注.
  auto typesAndPressesAgain = [post, text] {
    QCoreApplication::postEvent(text, new QKeyEvent(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9")));
    const QPointF inside(post->width() / 2.0, post->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(
          post, new QMouseEvent(t, inside, post->mapToGlobal(inside), Qt::LeftButton,
                                t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
  };
  struct Case {
    const char* what;
    std::function<void(std::function<void()>)> during;  // runs the post inside the trouble
    QString words;
  };
  const Case cases[] = {
      {"lock held",
       [&](std::function<void()> press) {
         test::HeldLock lock(m->mainDb->schema, lockBets, 3000, typesAndPressesAgain);
         press();
       },
       QStringLiteral("另一個工作站正在寫入資料")},
      {"server process stopped",
       [&](std::function<void()> press) {
         const pid_t backend =
             static_cast<pid_t>(db::scalar(m->main(), QStringLiteral("SELECT pg_backend_pid()"))->toLongLong());
         kill(backend, SIGSTOP);
         std::thread resume([backend, &typesAndPressesAgain] {
           std::this_thread::sleep_for(std::chrono::milliseconds(300));
           typesAndPressesAgain();
           std::this_thread::sleep_for(std::chrono::milliseconds(3500));
           kill(backend, SIGCONT);
         });
         press();
         resume.join();
       },
       QStringLiteral("沒有回應")},
      {"server process ended while it waits",
       [&](std::function<void()> press) {
         const QString backend = db::scalar(m->main(), QStringLiteral("SELECT pg_backend_pid()"))->toString();
         test::HeldLock lock(m->mainDb->schema, lockBets, 3000, [&] {
           typesAndPressesAgain();
           std::this_thread::sleep_for(std::chrono::milliseconds(600));  // a wait the operator sees
           PGconn* admin = PQconnectdb(qEnvironmentVariable("TOVAK_TEST_PG").toUtf8().constData());
           PQclear(PQexec(admin, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend).toUtf8().constData()));
           PQfinish(admin);
         });
         press();
       },
       QStringLiteral("連線已被伺服器結束")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nextCommand();
    s->betText->model.loadText(QStringLiteral("01,02,3"));
    s->betText->setAmount(box::TaiNumber, betting::Side::Customer, QStringLiteral("10"));
    s->betText->refresh();
    const qint64 before = count(stored);
    QElapsedTimer took;
    took.start();
    c.during([&] { QTest::mouseClick(post, Qt::LeftButton); });
    EXPECT_LT(took.elapsed(), 4000);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->lastText().contains(c.words)) << rec->lastText().toStdString();
    rec->shown.clear();
    EXPECT_EQ(text->text(), QStringLiteral("01,02,03"));
    EXPECT_EQ(s->Text10[box::TaiNumber]->text(), QStringLiteral("10"));
    // The keys and the click made during the wait come to nothing.
    QTest::qWait(100);
    EXPECT_EQ(text->text(), QStringLiteral("01,02,03"));
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_EQ(count(stored), before);
    // The next press stores the bet.
    nextCommand();
    QTest::mouseClick(post, Qt::LeftButton);
    EXPECT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
    EXPECT_EQ(count(stored), before + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, LostConnection, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak
