#pragma once
#include <QDateTime>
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
