#pragma once
#include <QDateTime>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "ledger/LedgerFixture.h"
#include "ledger/ui/frm收付款作業.h"
#include "widgets/MessageBoxes.h"

namespace tovak::ledger::ui {

inline const QColor Red(255, 0, 0), Blue(0, 0, 255);

class LedgerScreenTest : public test::LedgerTest {
 protected:
  void SetUp() override {
    test::LedgerTest::SetUp();
    if (IsSkipped()) return;
    ctx.login.StationCode = "1";
  }
  void TearDown() override {
    if (ctx.main) t->db = std::move(ctx.main);  // the test database drops its own schema
    moved = nullptr;
  }
  // The screen on the test database, its clock on 16 May 2024 (ROC 113).
  std::unique_ptr<frm收付款作業> open() {
    if (!ctx.main) ctx.main = std::move(t->db);
    moved = ctx.main.get();
    auto s = std::make_unique<frm收付款作業>(*ctx.main, ctx.login, reports);
    s->setClock([] { return QDateTime(QDate(2024, 5, 16), QTime(10, 0)); });
    rec = new widgets::MessageRecorder(s.get());
    return s;
  }
  void addCustomer(const QString& code, const QString& name) {
    ASSERT_TRUE(
        db::execute(db(), QStringLiteral("INSERT INTO \"客戶資料\" (\"編號\", \"姓名\") VALUES (?, ?)"), {code, name}));
  }
  // A draw of 130105 with a book's 8-digit totals, and a bet of customers named with 13, 30 and
  // 50 characters, address-like (codes C0-C2); the names.
  QStringList addLongNamedBets() {
    const QStringList names{
        QStringLiteral("臺北市信義區忠孝東路王大明"),
        QStringLiteral("新北市板橋區文化路二段一百八十二巷十二弄七號三樓之一美玲小姐"),
        QStringLiteral(
            "臺中市西屯區臺灣大道三段一百九十九巷二十一弄五號十二樓之三陳志明先生代收轉交王小姐收款第二分站東區站")};
    addDraw(test::J539, "130105", "113/01/05", 3);
    EXPECT_TRUE(db::execute(db(), QStringLiteral("UPDATE \"應收應付\" SET \"下_下注金額\" = 37037034, "
                                                 "\"下_中獎金額\" = -12345678.5, \"下_應收應付\" = -24691356.5")));
    for (int i = 0; i < names.size(); ++i) {
      addCustomer(QStringLiteral("C%1").arg(i), names[i]);
      addBet(test::J539, "130105", "客戶", QStringLiteral("C%1").arg(i), names[i], 12345678, 100);
    }
    return names;
  }
  const std::vector<widgets::ShownMessage>& shown() { return rec->shown; }
  // A click on the tab's caption in the strip.
  void showTab(frm收付款作業& s, int tab) {
    QTest::mouseClick(s.SSTab1->tabBar(), Qt::LeftButton, {}, s.SSTab1->tabBar()->tabRect(tab).center());
    ASSERT_EQ(s.SSTab1->currentIndex(), tab);
  }

  app::AppContext ctx;
  widgets::MessageRecorder* rec = nullptr;  // a child of the screen it records
  std::vector<QString> opened;
  ReportParameters handed;  // what the last statement opened was given
  LedgerReportOpeners reports{[this](QWidget*, ReportParameters r) {
                                opened.push_back("prn客戶對帳單");
                                handed = r;
                              },
                              [this](QWidget*, ReportParameters r) {
                                opened.push_back("prn收款總表");
                                handed = r;
                              }};
};

}  // namespace tovak::ledger::ui
