#pragma once
#include <QItemSelectionModel>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "statements/CustomerStatementFixture.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak::test {

// A test of a screen that lists the customers of a draw: the fixture's database becomes the
// application's main database while screens are open, and goes back to the fixture to be
// dropped; prints and saves go into the test's own folder.
class CustomerListScreenTest : public CustomerStatementTest {
 protected:
  void TearDown() override {
    if (ctx.main) t->db = std::move(ctx.main);
  }
  // The screen opened for the customer on the game and period, with a message recorder attached
  // and printing into `pdfName`.
  template <class Screen>
  std::unique_ptr<Screen> openScreen(const QString& code, int gameIndex, const QString& period,
                                     const QString& pdfName) {
    if (!ctx.main) ctx.main = std::move(t->db);
    ctx.report.ReportGameIndex = gameIndex;
    ctx.report.ReportPeriod = period;
    ctx.report.ReportCustomerCode = code;
    auto s = std::make_unique<Screen>(ctx);
    rec = new widgets::MessageRecorder(s.get());
    s->pdfPath = dir.filePath(pdfName);
    return s;
  }
  template <class Screen>
  void select(Screen& s, const std::vector<int>& rows) {
    s.VSFlexGrid7->clearSelection();
    for (int r : rows)
      s.VSFlexGrid7->selectionModel()->select(s.VSFlexGrid7->model().index(r, 1),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  template <class Screen>
  void click(Screen& s, int row) {
    s.VSFlexGrid7->setCurrentIndex(s.VSFlexGrid7->model().index(row, 1));
    s.pickCustomer();
  }
  QString pdfPageText(const QString& pdf, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), pdf, QStringLiteral("-")});
    p.waitForFinished();
    // The embedded font maps some ideographs to their radicals: read them back unified.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  }
  app::AppContext ctx;
  widgets::MessageRecorder* rec = nullptr;
  QTemporaryDir dir;
};

// The draw both summary screens open on: 甲 with one printed page, 乙 with two, 丙 in another
// draw only.
class SummaryDrawTest : public CustomerListScreenTest {
 protected:
  static inline const QString DLT = QStringLiteral("大樂透");
  static inline const QString Period = QStringLiteral("130507");

  void SetUp() override {
    CustomerListScreenTest::SetUp();
    if (IsSkipped()) return;
    ctx.login.Formats = {};
    addCustomer("0001", "甲/..", 1.5);  // a name that is no safe file name
    addCustomer("0002", "乙", 2);
    addCustomer("0003", "丙", 1);
    addDraw(QStringLiteral("130503"), QStringLiteral("113/05/03"));
    addDraw(Period, QStringLiteral("113/05/07"));
    addBetRow("0001", 4, 3, Period, QStringLiteral("二 5.5,1,"));  // one printed page
    for (int p = 1; p <= 22; ++p) addBetRow("0002", p, 1);  // two printed pages
    addBetRow("0003", 1, 2, QStringLiteral("130503"));      // another draw only
  }
  void addCustomer(const QString& code, const QString& name, double twoStarPrice) {
    CustomerStatementTest::addCustomer(code, name, QStringLiteral("客戶"),
                                       {{"群組", "A"}, {"二星B", twoStarPrice}});
  }
  void addDraw(const QString& period, const QString& date) {
    CustomerStatementTest::addDraw(DLT, period, {"01", "02", "03", "04", "05", "06", "07"}, date,
                                   QStringLiteral("二"));
  }
  void addBetRow(const QString& code, int page, double twoStar, const QString& period = Period,
                 const QString& note = {}) {
    addStatementBet(code, DLT, period,
                    {{"頁碼", page}, {"資料", "01,02,03"}, {"二星碰數", twoStar}, {"二星中獎", 1},
                     {"二星金額", 50}, {"備註", note}});
  }
};

}  // namespace tovak::test
