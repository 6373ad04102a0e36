/*
 * Opens the prize check, ledger and bet entry forms over one embedded database and checks the
 * ReportParameters that each hands to its statement opener. The fixture gives the forms a single
 * callback that appends to a shared vector. The test walks a table of launches: it clears the
 * vector, drives a form with mouse events and compares the one recorded value with the expected
 * one. The launches run in sequence on the same forms, so a choice left behind by an earlier one
 * would show up as a mismatch.
 */
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "betting/ui/frm下注.h"
#include "db/Query.h"
#include "ledger/ui/frm收付款作業.h"
#include "prizecheck/ui/frm對獎.h"
#include "support/AppContextFixture.h"
#include "support/OperatorInput.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay outside the
// unnamed namespace below. A failed comparison then lists the fields by name.
void PrintTo(const ReportParameters& r, std::ostream* os) {
  *os << "{flag " << r.ReportPresetFlag << ", game " << r.ReportGameIndex << ", code \""
      << r.ReportCustomerCode.toStdString() << "\", name \"" << r.ReportCustomerName.toStdString() << "\", period \""
      << r.ReportPeriod.toStdString() << "\", page " << r.ReportPageNumber << ", draw date \""
      << r.ReportDrawDate.toStdString() << "\", ledger date \"" << r.ReportLedgerDate.toStdString() << "\"}";
}

namespace {

using prizecheck::Statement;

// Three callers open in one run, each with the statement openers of the program; an opener
// keeps what it was handed.
class StatementHandOver : public ::testing::Test {
 public:
  void SetUp() override {
    m = std::make_unique<test::MaintContext>(db::Profile::Embedded);
    // The ASSERT returns from this lambda only, so SetUp goes on to the next insert. The recorded
    // fatal failure still keeps the test body from running.
    auto run = [this](const char* sql) {
      auto s = db::execute(m->main(), QString::fromUtf8(sql), {});
      ASSERT_TRUE(s) << s.error().message.toStdString();
    };
    run("INSERT INTO \"開獎號碼\" (\"種類\", \"期別\", \"開獎日期\", \"星期\", \"開通\", \"外部開通\", \"號碼一\", "
        "\"號碼二\", \"號碼三\", \"號碼四\", \"號碼五\") VALUES ('今彩539', '151218', '115/12/18', '五', 1, 1, "
        "'01', '12', '23', '34', '38')");
    run("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\", \"類型\") VALUES ('A1', '甲', '客戶'), ('B2', '乙', '客戶')");
    // The bet sits on page 3, not 1, so the bet detail launch, which expects page 3, cannot pass
    // on a default page.
    run("INSERT INTO \"下注資料\" (\"編號\", \"時間\", \"期別\", \"種類\", \"客戶編號\", \"客戶姓名\", \"頁碼\", "
        "\"上下組\", \"資料\", \"連碰柱碰\", \"二星\", \"二星碰數\", \"下注金額\") VALUES ('2612181000001', "
        "'115/12/18 10:00:00', '151218', '今彩539', 'A1', '甲', 3, '客戶', '01,02', '連碰', 1, 1, 1)");
    // The ledger row uses another party and an earlier period than the bet, B2 and 151217 against
    // A1 and 151218, so values mixed up between forms are visible.
    run("INSERT INTO \"收付累計\" (\"彩券別\", \"期別\", \"原客戶\", \"轉帳日期\", \"開獎日期\", \"星期\", \"原編號\", "
        "\"上期未付\", \"應收應付\", \"沖銷金額\", \"累計\", \"下注金額\", \"中獎金額\") VALUES ('今彩539', '151217', "
        "'乙', '115/12/17', '115/12/17', '四', 'B2', 0, -40, 0, -40, 40, 0)");
    m->ctx.login.StationCode = QStringLiteral("1");
    m->ctx.login.CurrentUserName = QStringLiteral("admin");
    m->ctx.login.IsAdmin = true;

    // The callback holds the fixture's this pointer, so the forms must not outlive the fixture.
    const auto keep = [this](QWidget*, ReportParameters r) { handed.push_back(r); };
    prizecheck::ui::StatementOpeners openers;
    for (Statement s : {Statement::CustomerDetail, Statement::Daily, Statement::SummaryPortrait,
                        Statement::SummaryLandscape, Statement::PeriodCombinations})
      openers[s] = keep;
    prize = std::make_unique<prizecheck::ui::frm對獎>(m->main(), m->ctx.login, prizeGame, prizeEngine, openers);
    ledger = std::make_unique<ledger::ui::frm收付款作業>(m->main(), m->ctx.login,
                                                         ledger::ui::LedgerReportOpeners{keep, keep});
    // The fixed clock stands at 2026-12-18, which is 115/12/18 in the ROC calendar (2026 - 1911 =
    // 115), the date the collections launch expects.
    ledger->setClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
    entry = std::make_unique<betting::ui::frm下注>(m->main(), m->ctx.login, entryGame, entryEngine);
    entry->openStatement = keep;
    for (QWidget* w : std::initializer_list<QWidget*>{prize.get(), ledger.get(), entry.get()}) {
      new widgets::MessageRecorder(w);
      w->show();
    }
  }
  void TearDown() override {
    // The forms go before the database context they were built on, and events still queued are
    // processed while that context exists.
    entry.reset();
    ledger.reset();
    prize.reset();
    QApplication::processEvents();
  }
  static void showTab(QTabWidget* tabs, int tab) {
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    ASSERT_EQ(tabs->currentIndex(), tab);
  }

  // Declared before the forms because members are destroyed in reverse order; the game and engine
  // states below likewise outlive the forms built with them.
  std::unique_ptr<test::MaintContext> m;
  GameKind prizeGame = GameKind::Jin539, entryGame = GameKind::Jin539;
  engine::EngineState prizeEngine, entryEngine;
  std::unique_ptr<prizecheck::ui::frm對獎> prize;
  std::unique_ptr<ledger::ui::frm收付款作業> ledger;
  std::unique_ptr<betting::ui::frm下注> entry;
  std::vector<ReportParameters> handed;
};

// The name and both dates keep their defaults, so the comparison also fails if a caller fills them
// in.
ReportParameters preset(int game, const char* code, const char* period, int page) {
  ReportParameters r;
  r.ReportPresetFlag = true;
  r.ReportGameIndex = game;
  r.ReportCustomerCode = QString::fromUtf8(code);
  r.ReportPeriod = QString::fromUtf8(period);
  r.ReportPageNumber = page;
  return r;
}

// The preset flag, period and page stay at their defaults here; only the party and the draw date
// are expected.
ReportParameters daily(const char* code, const char* drawDate) {
  ReportParameters r;
  r.ReportCustomerCode = QString::fromUtf8(code);
  r.ReportDrawDate = QString::fromUtf8(drawDate);
  return r;
}

ReportParameters collections(const char* ledgerDate) {
  ReportParameters r;
  r.ReportLedgerDate = QString::fromUtf8(ledgerDate);
  return r;
}

struct Launch {
  const char* what;
  std::function<void(StatementHandOver&)> press;
  ReportParameters expected;
};

// Each statement gets what its own caller chose, and nothing another screen chose before it.
TEST_F(StatementHandOver, EachStatementGetsOnlyItsCallersChoices) {
  const Launch launches[] = {
      {"prize check 列印日對帳單",
       [](StatementHandOver& t) {
         t.showTab(t.prize->SSTab1, 1);
         QTest::mouseClick(t.prize->Command3, Qt::LeftButton);
       },
       daily("A1", "115/12/18")},
      {"ledger 列印對帳單",
       [](StatementHandOver& t) {
         t.showTab(t.ledger->SSTab1, 2);
         QTest::mouseClick(t.ledger->Command6, Qt::LeftButton);
       },
       preset(0, "B2", "151217", 1)},
      {"prize check 列印下注明細", [](StatementHandOver& t) { QTest::mouseClick(t.prize->Command6, Qt::LeftButton); },
       preset(0, "A1", "151218", 3)},
      {"ledger 列印收款總表", [](StatementHandOver& t) { QTest::mouseClick(t.ledger->Command9, Qt::LeftButton); },
       collections("115/12/18")},
      {"bet entry: a double click on a party",
       [](StatementHandOver& t) {
         // Item views take mouse events on their viewport, and visualRect gives viewport
         // coordinates, so the cell centre can be used as it is. The launch expects page 1
         // although the stored bet is on page 3.
         QAbstractItemView* list = t.entry->VSFlexGrid1;
         const QRect cell = list->visualRect(list->model()->index(1, 1));
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
       },
       preset(0, "A1", "151218", 1)},
  };
  for (const Launch& l : launches) {
    SCOPED_TRACE(l.what);
    handed.clear();
    l.press(*this);
    // Exactly one hand-over is required: none means the click did not reach the opener, two that
    // it fired twice. The ASSERT also guards the index on the next line.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], l.expected);
  }
}

}  // namespace
}  // namespace tovak
