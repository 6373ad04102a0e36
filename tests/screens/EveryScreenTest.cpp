/*
 * Opens the application's screens over a seeded embedded database and checks that their controls
 * are laid out whole and that chosen text boxes accept only a set number of characters.
 * HostedScreens builds a fresh context for each test, seeds it with fill(), signs in an
 * administrator and creates the main screen that hosts the rest. A row of Screens then tells
 * openAndInspect() how to open one screen and what to do in it first. That function finds the
 * window, modal or not, and passes it to inspect(), which walks its tabs and gathers the layout
 * findings. The length checks take the same path but do their reading in the preparation step.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Launchers.h"
#include "LayoutCheck.h"
#include "app/ui/Calculator.h"
#include "app/ui/frm主畫面.h"
#include "app/ui/frm登入.h"
#include "db/Query.h"
#include "draws/ui/frm列印開獎號碼.h"
#include "draws/ui/frm開獎號碼填入.h"
#include "support/AppContextFixture.h"
#include "support/Screenshots.h"
#include "widgets/MessageBoxes.h"

namespace tovak {
namespace {

// A few rows in every list a screen shows first: draws of each game, parties of each type,
// bets with whole serials, posted draw totals and ledger rows.
void fill(db::Database& db) {
  // ASSERT_TRUE returns from this lambda only, so a failed insert is recorded with its SQL while
  // fill() goes on with the remaining rows.
  auto run = [&db](const char* sql, const QVariantList& values) {
    auto s = db::execute(db, QString::fromUtf8(sql), values);
    ASSERT_TRUE(s) << s.error().message.toStdString() << " in " << sql;
  };
  const QStringList games{"今彩539", "天天樂", "大樂透", "六合彩"};
  for (const QString& game : games) {
    // The first tuple fixes the element type, which lets the second be written as a bare list.
    // Four games by two periods give eight draws, and as many rows of posted totals.
    for (const auto& [period, date, week] : {std::tuple{"151218", "115/12/18", "五"}, {"151217", "115/12/17", "四"}}) {
      run("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"星期\", \"開通\", \"外部開通\", \"號碼一\", "
          "\"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\", \"號碼六\", \"特別號\") "
          "VALUES (?, ?, ?, ?, 1, 1, '01', '12', '23', '34', '38', '39', '07')",
          {game, period, date, week});
      run("INSERT INTO \"應收應付\" (\"種類\", \"期別\", \"開獎日期\", \"星期\", \"下單量\", \"下_下注金額\", "
          "\"下_中獎金額\", \"下_應收應付\", \"上單量\", \"上_下注金額\", \"上_中獎金額\", \"上_應收應付\", "
          "\"應收應付\") VALUES (?, ?, ?, ?, 1234, 9876543.89, 9876543.89, -9876543.89, 1234, 9876543.89, "
          "9876543.89, -9876543.89, -9876543.89)",
          {game, period, date, week});
    }
  }
  const struct {
    const char* code;
    const char* name;
    const char* type;
  } parties[] = {{"C0001", "張大明", "客戶"},
                 {"C0002", "李小華", "客戶"},
                 {"U0001", "上組王", "上組"},
                 {"D0001", "代理甲", "代理"}};
  for (const auto& p : parties) {
    run("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\", \"二星\", \"三星\", \"四星\", \"全車\", \"特號\", "
        "\"天二\", \"天三\", \"台號\", \"特尾\", \"樂翻天\") VALUES (?, ?, ?, 76.5, 76.5, 76.5, 76.5, 76.5, 76.5, "
        "76.5, 76.5, 76.5, 76.5)",
        {p.code, p.name, p.type});
  }
  // Counts on across the games, so no serial repeats: the first bet is 261218100001D and the
  // eighth 261218100008D.
  int n = 0;
  for (const QString& game : games) {
    for (int twice = 0; twice < 2; ++twice) {
      // The longest status, and combinations and amounts of realistic size.
      run("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", \"客戶編號\", \"客戶姓名\", \"頁碼\", "
          "\"上下組\", \"資料\", \"連碰柱碰\", \"二星\", \"二星碰數\", \"三星\", \"三星碰數\", \"四星\", \"四星碰數\", "
          "\"下注金額\", \"中獎金額\") VALUES (?, '115/12/18 10:00:00', '151218', ?, 'C0001', '張大明', 1, '下組', "
          "'01,02x03', '連柱碰', 0.8, 21924, 0.8, 21924, 0.8, 21924, 9876543.89, 9876543.89)",
          {QStringLiteral("2612181%1D").arg(++n, 5, 10, QLatin1Char('0')), game});  // 13 characters
    }
  }
  // A party that lost one day and won the next: seven-digit signed daily figures.
  for (const auto& [serial, day, stake, win] :
       {std::tuple{"2612171C00001", "115/12/17", 0.11, 9876543.99}, {"2612181C00002", "115/12/18", 9876543.89, 0.0}}) {
    // Stake and win differ by 9876543.88 on the first day and by 9876543.89 on the second, in
    // opposite directions, so the daily figures have full width with either sign. Both days carry
    // the same period; only the time tells them apart.
    run("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", \"客戶編號\", \"客戶姓名\", \"頁碼\", "
        "\"上下組\", \"資料\", \"下注金額\", \"中獎金額\") VALUES (?, ?, '151218', '今彩539', 'C0002', '李小華', 1, "
        "'下組', '01,02', ?, ?)",
        {serial, QString::fromUtf8(day), stake, win});
  }
  // An agent and an upper party that each owe seven-digit figures with decimals on the ledger day:
  // the ledger's customer and upper totals of the draw.
  for (const auto& [serial, code, name, side, stake, win] :
       {std::tuple{"2612181D00001", "D0001", "代理甲", "代理", 0.11, 9876544.0},
        {"2612181U00001", "U0001", "上組王", "上組", 9876543.99, 0.1}}) {
    // Both rows come to a difference of 9876543.89, the agent's with the win larger (9876544.0
    // against 0.11) and the upper party's with the stake larger (9876543.99 against 0.1). The
    // letter inside the serial keeps them apart from the bets above.
    run("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", \"客戶編號\", \"客戶姓名\", \"頁碼\", "
        "\"上下組\", \"資料\", \"下注金額\", \"中獎金額\") VALUES (?, '115/12/18', '151218', '今彩539', ?, ?, 1, ?, "
        "'01,02', ?, ?)",
        {serial, code, QString::fromUtf8(name), QString::fromUtf8(side), stake, win});
  }
  run("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原客戶\", \"轉帳日期\", \"開獎日期\", \"星期\", \"原編號\", "
      "\"上期未付\", \"應收應付\", \"沖銷金額\", \"累計\", \"下注金額\", \"中獎金額\") VALUES ('今彩539', '151218', "
      "'張大明', '115/12/18', '115/12/18', '五', 'C0001', -9876543.89, -9876543.89, -9876543.89, -9876543.89, "
      "9876543.89, 9876543.89)",
      {});
  run("INSERT INTO \"收付記錄\" (\"收款單號\", \"收款日期\", \"客戶代號\", \"客戶名稱\", \"類別\", \"金額\", "
      "\"折讓\", \"總金額\", \"承辦人\") VALUES ('26121810001', '115/12/18', 'C0001', '張大明', '收款', 9876543.89, "
      "-9876543.89, 9876543.89, 'admin')",
      {});
}

// Every screen the main screen, its launchers and the screens they open show.
struct Opened {
  // Also the prefix of the findings, the stem of the screenshot's file name and the key by which
  // the length test finds the row, so it must stay unique in the table.
  const char* name;
  // May block until the screen closes, as the rows that call exec() do, or return with the window
  // still open; openAndInspect() copes with both.
  std::function<void(app::ui::ScreenOpeners&, app::AppContext&, QWidget* host)> open;
  std::function<void(QWidget* screen)> prepare = {};  // what a user does first, before a look
};

// The bet entry screen shows its bet page once a customer is chosen.
void chooseCustomer(QWidget* screen) {
  auto* code = screen->findChild<QLineEdit*>(QStringLiteral("Text7"));
  ASSERT_NE(code, nullptr);
  // setText() alone does not count as the user finishing the entry, so a Return key follows it.
  // sendEvent() delivers the key before it returns and does not take ownership, which is why the
  // event can live on the stack.
  code->setText(QStringLiteral("C0001"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(code, &enter);
}

// The index is the button's place in the openers' list. The table below leaves out 12 and 18, so
// its rows do not line up with these indexes.
void viaButton(int i, app::ui::ScreenOpeners& o, QWidget* host) { o.buttons.at(i)(host); }

// The win/loss screen fills its grid once parties are chosen and 查詢 runs over the fixture's days.
void queryWinLoss(QWidget* screen) {
  auto* all = screen->findChild<QPushButton*>(QStringLiteral("Command9"));  // >>: every party chosen
  auto* from = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));
  auto* to = screen->findChild<QLineEdit*>(QStringLiteral("Text2"));
  auto* query = screen->findChild<QPushButton*>(QStringLiteral("Command5"));
  // All four are checked before the first is used: a renamed control then fails the test instead
  // of crashing it.
  ASSERT_TRUE(all && from && to && query);
  // click() runs its handlers before it returns, so the parties are chosen and both dates are
  // filled in by the time the query starts.
  all->click();
  from->setText(QStringLiteral("115/12/17"));
  to->setText(QStringLiteral("115/12/18"));
  query->click();
}

// GoogleTest finds this by the argument's type and prints the name in a failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const Opened& o, std::ostream* os) { *os << o.name; }

// The position of a row becomes the name of its test, so a row added in the middle renumbers those
// after it. The lambdas capture nothing: openers, context and host arrive as arguments, because
// this table exists before any fixture does.
const Opened Screens[] = {
    {"收牌折數表", [](auto& o, auto&, QWidget* h) { viaButton(0, o, h); }},
    {"賠率設定", [](auto& o, auto&, QWidget* h) { viaButton(1, o, h); }},
    {"台號賠率表", [](auto& o, auto&, QWidget* h) { viaButton(2, o, h); }},
    {"台三賠率表", [](auto& o, auto&, QWidget* h) { viaButton(3, o, h); }},
    {"客戶資料維護", [](auto& o, auto&, QWidget* h) { viaButton(4, o, h); }},
    {"電腦編號", [](auto& o, auto&, QWidget* h) { viaButton(5, o, h); }},
    {"收付款作業", [](auto& o, auto&, QWidget* h) { viaButton(6, o, h); }},
    {"檔牌降倍設定", [](auto& o, auto&, QWidget* h) { viaButton(7, o, h); }},
    {"車漲設定", [](auto& o, auto&, QWidget* h) { viaButton(8, o, h); }},
    {"反轉賠率", [](auto& o, auto&, QWidget* h) { viaButton(9, o, h); }},
    {"下注", [](auto& o, auto&, QWidget* h) { viaButton(10, o, h); }, chooseCustomer},
    {"特別號", [](auto& o, auto&, QWidget* h) { viaButton(11, o, h); }},
    {"總碰數", [](auto& o, auto&, QWidget* h) { viaButton(13, o, h); }},
    {"開獎號碼", [](auto& o, auto&, QWidget* h) { viaButton(14, o, h); }},
    {"對獎", [](auto& o, auto&, QWidget* h) { viaButton(15, o, h); }},
    {"帳號管理", [](auto& o, auto&, QWidget* h) { viaButton(16, o, h); }},
    {"吃單設定", [](auto& o, auto&, QWidget* h) { viaButton(17, o, h); }},
    {"資料刪除", [](auto& o, auto&, QWidget* h) { viaButton(19, o, h); }},
    {"群組設定", [](auto& o, auto&, QWidget* h) { viaButton(20, o, h); }},
    // Figures with decimals, as the wide-decimal profile shows them.
    {"期間輸贏查詢",
     [](auto& o, auto& ctx, QWidget* h) {
       // Set before the opener runs, so that the screen is built with these formats. The context
       // belongs to this one test, and the next test's SetUp makes another.
       ctx.login.Formats = AmountFormats::forProfile(true);
       viaButton(21, o, h);
     },
     queryWinLoss},
    {"碰漲設定", [](auto& o, auto&, QWidget* h) { viaButton(22, o, h); }},
    {"下載更新檔", [](auto& o, auto&, QWidget* h) { o.updateDownload(h); }},
    {"修改記錄", [](auto& o, auto&, QWidget* h) { o.releaseNotes(h); }},
    {"單隻次數統計", [](auto& o, auto&, QWidget* h) { o.numberStatistics(h); }},
    {"Form1", [](auto& o, auto&, QWidget* h) { o.form1(h); }},
    {"模擬器1", [](auto& o, auto&, QWidget* h) { o.simulators[0](h); }},
    {"模擬器2", [](auto& o, auto&, QWidget* h) { o.simulators[1](h); }},
    {"模擬器3", [](auto& o, auto&, QWidget* h) { o.simulators[2](h); }},
    {"模擬器4", [](auto& o, auto&, QWidget* h) { o.simulators[3](h); }},
    {"對帳單",
     [](auto&, auto& ctx, QWidget* h) { makeStatementOpeners(ctx)[prizecheck::Statement::CustomerDetail](h, {}); }},
    {"日對帳單", [](auto&, auto& ctx, QWidget* h) { makeStatementOpeners(ctx)[prizecheck::Statement::Daily](h, {}); }},
    {"對帳彙總直",
     [](auto&, auto& ctx, QWidget* h) { makeStatementOpeners(ctx)[prizecheck::Statement::SummaryPortrait](h, {}); }},
    {"對帳彙總",
     [](auto&, auto& ctx, QWidget* h) { makeStatementOpeners(ctx)[prizecheck::Statement::SummaryLandscape](h, {}); }},
    {"期間碰數",
     [](auto&, auto& ctx, QWidget* h) { makeStatementOpeners(ctx)[prizecheck::Statement::PeriodCombinations](h, {}); }},
    {"客戶對帳單", [](auto&, auto& ctx, QWidget* h) { makeLedgerReportOpeners(ctx).customerStatement(h, {}); }},
    // On the fixture's ledger day, as the ledger screen sets it, so its parties' rows show; with
    // decimals, as the wide-decimal profile shows them.
    {"收款總表",
     [](auto&, auto& ctx, QWidget* h) {
       ReportParameters day;
       day.ReportLedgerDate = QStringLiteral("115/12/18");
       ctx.login.Formats = AmountFormats::forProfile(true);
       makeLedgerReportOpeners(ctx).collectionsSummary(h, day);
     }},
    {"開獎號碼填入",
     [](auto&, auto& ctx, QWidget* h) { draws::ui::frm開獎號碼填入(*ctx.main, ctx.settings, h).exec(); }},
    {"列印開獎號碼",
     [](auto&, auto& ctx, QWidget* h) { draws::ui::frm列印開獎號碼(*ctx.main, ctx.dataDir, h).exec(); }},
    {"計算機", [](auto&, auto& ctx, QWidget* h) { app::ui::Calculator(ctx, h).exec(); }},
    {"登入", [](auto&, auto& ctx, QWidget*) { app::ui::frm登入(ctx).exec(); }},
};

QString fileSafe(QString s) {
  // Tab captions end up in file names, so a slash would read as a folder and & is only the
  // shortcut mark: "A/B (&C)" becomes "ABC".
  for (QChar c : {QChar('/'), QChar('&'), QChar(' '), QChar('('), QChar(')')}) s.remove(c);
  return s;
}

// Shows the screen in each of its tabs (inner tab controls brought forward in turn); the
// findings of all of them, without repeats.
QStringList inspect(QWidget* screen, const QString& name) {
  // out keeps the full findings; seen keeps them without their first field, the tab's name, so the
  // same fault on a second tab compares equal and is left out.
  QStringList out, seen;
  auto look = [&](const QString& state) {
    // Lets pending layout and paint work finish first, so that the picture and the measurements
    // show the screen in its present state.
    QApplication::processEvents();
    test::saveScreenshot(screen->grab().toImage(), fileSafe(state) + QStringLiteral(".png"));
    // A control shown on every tab is named once, with the first tab that shows it.
    for (const QString& f : test::layoutFindings(screen, state)) {
      const QString what = f.section(QStringLiteral(" | "), 1);
      if (!seen.contains(what)) {
        seen << what;
        out << f;
      }
    }
  };
  look(name);
  // A page's parent is the tab control's inner stack and its grandparent the tab control itself,
  // hence the two steps up in the loop below. The indexOf() test confirms that the widget really
  // is a page there, not some other grandchild.
  for (QTabWidget* tabs : screen->findChildren<QTabWidget*>()) {
    // The pages of outer tab controls that hold this one come forward first.
    for (QWidget* w = tabs; w && w != screen; w = w->parentWidget())
      if (auto* outer = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
        if (outer->indexOf(w) >= 0) outer->setCurrentWidget(w);
    const int start = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      // The tab that was in front at the start has been looked at already, with the whole screen
      // or with the outer page that holds it.
      if (i == start) continue;
      tabs->setCurrentIndex(i);
      look(name + QStringLiteral("-") + tabs->tabText(i));
    }
    // Back to the first tab, so the looks at later tab controls do not depend on where this one
    // stopped.
    tabs->setCurrentIndex(start);
  }
  return out;
}

// Opens the screen as its launcher does and inspects it while it is shown: a modal screen
// from inside its own event loop, then closed; a modeless one when the launcher returns.
QStringList openAndInspect(const QString& name, const std::function<void()>& open,
                           const std::function<void(QWidget*)>& prepare) {
  QStringList findings;
  bool seen = false;
  // Windows that exist already, the host among them, must not be taken for the one the launcher
  // opens.
  const QList<QWidget*> before = QApplication::topLevelWidgets();
  // A named std::function rather than a plain lambda, because it has to schedule itself again. It
  // refers to this function's locals, so it must not run after the return.
  std::function<void()> whenShown = [&] {
    QApplication::processEvents();
    QWidget* modal = QApplication::activeModalWidget();
    // No new timer is set here: with no modal window up, the search after open() takes over.
    if (!modal) return;
    // A message box can stand in front of the screen being opened. It is recorded as a finding and
    // dismissed, and a new timer waits for whatever the launcher shows next, since the screen's
    // own event loop may not have started yet.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      findings << name + QStringLiteral(" | message box on opening | \"") + box->text() + QStringLiteral("\"");
      box->reject();
      QTimer::singleShot(0, whenShown);
      return;
    }
    seen = true;
    if (prepare) prepare(modal);
    findings << inspect(modal, name);
    // Closing the modal screen ends its exec(), which lets the open() call below return.
    modal->close();
  };
  // Queued before open(), because a modal launcher does not return until its screen is closed; the
  // timer fires inside that screen's event loop.
  QTimer::singleShot(0, whenShown);
  open();
  if (!seen) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (before.contains(w) || !w->isVisible()) continue;
      seen = true;
      if (prepare) prepare(w);
      findings << inspect(w, name);
      // Hidden at once, while the deletion itself waits for the event loop, since the window may
      // still have events pending.
      w->hide();
      w->deleteLater();
    }
    // With nothing modal shown, the timer set above is still waiting; it gets its turn here, while
    // the locals it refers to exist.
    QApplication::processEvents();
  }
  // An opener that shows nothing would otherwise return an empty list and pass as a faultless
  // screen.
  if (!seen) findings << name + QStringLiteral(" | nothing opened");
  return findings;
}

// The main screen of an administrator over a few rows, with its openers.
template <class Param>
class HostedScreens : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    m = std::make_unique<test::MaintContext>(db::Profile::Embedded);
    // The rows go in before the main screen and its openers are made, so whatever those read while
    // being built already finds them.
    fill(m->main());
    auto& login = m->ctx.login;
    login.StationCode = QStringLiteral("1");
    login.CurrentUserName = QStringLiteral("admin");
    login.IsAdmin = true;
    openers = makeScreenOpeners(m->ctx);
    host = std::make_unique<app::ui::frm主畫面>(m->ctx, openers);
    new widgets::MessageRecorder(host.get());
  }
  void TearDown() override {
    // The main screen works on the context in m, so it goes first; events its destruction leaves
    // behind are then handled while the context is still there.
    host.reset();
    QApplication::processEvents();
  }
  // Declared first and so destroyed last, after the openers and the main screen that were built
  // from its context.
  std::unique_ptr<test::MaintContext> m;
  app::ui::ScreenOpeners openers;
  std::unique_ptr<app::ui::frm主畫面> host;
};

class EveryScreen : public HostedScreens<Opened> {};

TEST_P(EveryScreen, ShowsEveryControlWhole) {
  const Opened& screen = GetParam();
  const QStringList findings = openAndInspect(
      QString::fromUtf8(screen.name), [&] { screen.open(openers, m->ctx, host.get()); }, screen.prepare);
  EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n"
                                  << findings.join(QLatin1Char('\n')).toStdString();
}

// Test names may hold only ASCII letters, digits and underscores, which the screen names do not
// fit, so the row's index from 0 is used; the printed parameter still gives the name.
INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<Opened>& param) { return std::to_string(param.index); });

// A text box that feeds a limited column takes no more than the column holds; filter boxes
// that stand for a column take what it holds.
struct BoxLimits {
  // Must match the name of a row in Screens, or the test stops before it opens anything.
  const char* screen;
  std::vector<std::pair<const char*, int>> boxes;  // object name, characters
};

void PrintTo(const BoxLimits& b, std::ostream* os) { *os << b.screen; }

const BoxLimits Limits[] = {
    {"登入", {{"Text1", 50}}},
    {"台號賠率表", {{"Text3", 50}}},
    {"台三賠率表", {{"Text3", 50}}},
    {"帳號管理", {{"txtFields_1", 50}, {"Combo1", 50}}},
    {"下注", {{"Text7", 20}, {"Text8", 50}, {"Text11", 20}, {"Text12", 50}, {"DataCombo1", 6}}},
    {"車漲設定", {{"Text2(0)", 50}, {"Text2(1)", 50}, {"Text5", 50}, {"Text6", 50}}},
    {"碰漲設定", {{"Text2(0)", 50}, {"Text2(1)", 50}, {"Text2(2)", 50}, {"Text6", 50}}},
    {"特別號", {{"Text2(0)", 50}, {"Text5", 50}, {"Text6", 50}}},
    {"期間輸贏查詢", {{"DataCombo1", 50}, {"DataCombo2", 50}}},
    {"對帳單", {{"DataCombo2", 50}, {"Combo5", 50}, {"DataCombo1", 6}}},
    {"日對帳單", {{"DataCombo2", 50}}},
    {"對帳彙總", {{"DataCombo1", 50}, {"DataCombo2", 6}}},
    {"期間碰數", {{"DataCombo1", 50}, {"DataCombo2", 6}, {"DataCombo3", 6}}},
    {"客戶對帳單", {{"DataCombo2", 50}}},
};

class BoxLimit : public HostedScreens<BoxLimits> {};

// Gives -1 for a box that is not found, a combo box without an edit line and a widget of another
// kind. The limits listed above are all positive, so each of these cases fails the comparison
// under the box's own name. A line edit with no limit set fails too, as Qt's default is 32767.
int maxLengthOf(QWidget* screen, const char* name) {
  QWidget* w = screen->findChild<QWidget*>(QString::fromUtf8(name));
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit() ? combo->lineEdit()->maxLength() : -1;
  if (auto* box = qobject_cast<QLineEdit*>(w)) return box->maxLength();
  return -1;
}

TEST_P(BoxLimit, TextBoxesTakeNoMoreThanTheirColumnsHold) {
  const BoxLimits& limits = GetParam();
  const Opened* screen = nullptr;
  for (const Opened& o : Screens)
    if (QString::fromUtf8(o.name) == QString::fromUtf8(limits.screen)) screen = &o;
  ASSERT_NE(screen, nullptr);
  std::vector<std::pair<std::string, int>> seen;
  // The layout findings are dropped, as the other suite reports them. The lengths are read inside
  // the preparation step because the window is closed or hidden once it has been inspected.
  openAndInspect(
      QString::fromUtf8(screen->name), [&] { screen->open(openers, m->ctx, host.get()); },
      [&](QWidget* shown) {
        // The row's own preparation comes first, so that boxes which appear only after it, such as
        // those of the bet page, can be found.
        if (screen->prepare) screen->prepare(shown);
        for (const auto& [name, limit] : limits.boxes) seen.push_back({name, maxLengthOf(shown, name)});
      });
  // Names are copied into std::string so that the comparison is by text and not by pointer. As
  // whole lists are compared, a screen that never opened leaves seen empty and fails as well.
  std::vector<std::pair<std::string, int>> expected;
  for (const auto& [name, limit] : limits.boxes) expected.push_back({name, limit});
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoxLimit, ::testing::ValuesIn(Limits),
                         [](const ::testing::TestParamInfo<BoxLimits>& param) { return std::to_string(param.index); });

// The main screen has no launcher, so it is shown directly and passed to inspect() without the
// search for a new window. It is declared after the context and therefore destroyed before it.
TEST(MainScreen, ShowsEveryControlWhole) {
  test::MaintContext m(db::Profile::Embedded);
  fill(m.main());
  m.ctx.login.CurrentUserName = QStringLiteral("admin");
  m.ctx.login.IsAdmin = true;
  app::ui::frm主畫面 screen(m.ctx, makeScreenOpeners(m.ctx));
  new widgets::MessageRecorder(&screen);
  screen.show();
  const QStringList findings = inspect(&screen, QStringLiteral("主畫面"));
  EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n"
                                  << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tovak
