#include <QApplication>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

#include "core/RocDate.h"
#include "db/Query.h"
#include "ledger/ui/frm收付款作業.h"
#include "statements/ui/ScreenFixture.h"
#include "statements/ui/prn客戶對帳單.h"
#include "statements/ui/prn收款總表.h"
#include "statements/ui/PrintedNames.h"
#include "widgets/CalendarPicker.h"
#include "support/OperatorInput.h"
#include "support/RedText.h"
#include "support/Screenshots.h"
#include "widgets/FlexGrid.h"
#include "widgets/PdfTools.h"
#include "widgets/ReportPage.h"

namespace tovak::statements::ui {
namespace {

const QString J539 = QStringLiteral("今彩539");
const QString DLT = QStringLiteral("大樂透");
const QColor RedText(255, 0, 0);

QString code(int i) { return QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')); }

QStringList filesIn(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

class LedgerReportsScreenTest : public test::StatementsScreenTest {
 protected:
  std::unique_ptr<prn收款總表> openSummary(const QString& ledgerDate) {
    ReportParameters report;
    report.ReportLedgerDate = ledgerDate;
    auto s = open([&] { return std::make_unique<prn收款總表>(*ctx.main, ctx.login, ctx.dataDir, report); });
    s->pdfPath = dir.filePath(QStringLiteral("summary.pdf"));
    s->Form_Activate();
    return s;
  }
  // The collections summary of the day printed under an amount profile into its own PDF.
  QString printSummary(const QString& day, bool wideDecimal, const QString& pdfName) {
    ctx.login.Formats = AmountFormats::forProfile(wideDecimal);
    auto s = openSummary(day);
    s->pdfPath = dir.filePath(pdfName);
    EXPECT_TRUE(s->PrintPage().ok());
    test::keepPdf(s->pdfPath);
    return s->pdfPath;
  }
  std::unique_ptr<prn客戶對帳單> openStatement(const QString& code) {
    ReportParameters report;
    report.ReportCustomerCode = code;
    auto s = open([&] {
      return std::make_unique<prn客戶對帳單>(*ctx.main, ctx.login, ctx.dataDir, report, nullptr, QDate(2026, 12, 16));
    });
    s->pdfPath = dir.filePath(QStringLiteral("statement.pdf"));
    return s;
  }
  void addParties(int n) {
    for (int i = 1; i <= n; ++i) addParty(code(i), QStringLiteral("客%1").arg(i));
  }
  static void select(widgets::FlexGrid& list, std::initializer_list<int> rows) {
    list.clearSelection();
    for (int r : rows)
      list.selectionModel()->select(list.model().index(r, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QTemporaryDir dir;
};

// Runs `inside` on the modal screen that `open` shows once its 離開(&X) works, then
// leaves it with that button.
void onModalScreen(const std::function<void()>& open, const std::function<void(QDialog&)>& inside) {
  bool seen = false;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* screen = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* leave = screen ? screen->findChild<QPushButton*>(QStringLiteral("Command1")) : nullptr;
    if ((!leave || !leave->isEnabled()) && ++ticks < 500) return;
    timer.stop();
    if (!leave) return;
    seen = true;
    inside(*screen);
    leave->click();
  });
  timer.start();
  open();
  EXPECT_TRUE(seen);
}

TEST_P(LedgerReportsScreenTest, BothReportsOpenFromTheLedgerScreen) {
  const QDate today = QDate::currentDate();
  addParty("0001", "甲");
  addPosting({J539, "0001", "甲", RocDate(today), 1000, 300, 700, 0, 500, 1200, RocDate(today), "一"});
  useContext();
  // The two reports as the application hands them to the ledger screen.
  const ledger::ui::LedgerReportOpeners reports{[this](QWidget* parent, ReportParameters report) {
                                                  prn客戶對帳單 s(*ctx.main, ctx.login, ctx.dataDir, report, parent);
                                                  s.exec();
                                                },
                                                [this](QWidget* parent, ReportParameters report) {
                                                  prn收款總表 s(*ctx.main, ctx.login, ctx.dataDir, report, parent);
                                                  s.exec();
                                                }};
  ledger::ui::frm收付款作業 ledgerScreen(*ctx.main, ctx.login, reports);
  ledgerScreen.setClock([today] { return QDateTime(today, QTime(10, 0)); });
  ledgerScreen.SSTab1->setCurrentIndex(2);

  QString title;
  int rows = 0;
  onModalScreen([&] { ledgerScreen.Command9->click(); },
                [&](QDialog& s) {
                  title = s.windowTitle();
                  rows = s.findChild<widgets::FlexGrid*>(QStringLiteral("VSFlexGrid1"))->Rows();
                });
  EXPECT_EQ(title, QStringLiteral("客戶下注查詢"));
  EXPECT_EQ(rows, 3);

  onModalScreen([&] { ledgerScreen.Command6->click(); },
                [&](QDialog& s) {
                  title = s.windowTitle();
                  rows = s.findChild<widgets::FlexGrid*>(QStringLiteral("VSFlexGrid1"))->Rows();
                });
  EXPECT_EQ(title, QStringLiteral("客戶對帳單"));
  EXPECT_EQ(rows, 3);  // the posting and the closing row
}

TEST_P(LedgerReportsScreenTest, SummarySpinnerPrintAllAndBatchSave) {
  addParties(30);
  auto s = openSummary(QStringLiteral("114/05/20"));
  EXPECT_TRUE(s->Command1->isEnabled());
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 51);
  EXPECT_EQ(s->Text1->text(), QStringLiteral("帳款日期:114/05/20"));
  s->VScroll1->setValue(-2);
  EXPECT_EQ(s->Text2->text(), QStringLiteral("2"));
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 11);
  EXPECT_EQ(s->VSFlexGrid1->TextMatrix(1, 1), QStringLiteral("客26"));

  // Every page in one job; the box ends on the first empty page. The first page's 25
  // parties run past its sheet and go on over a second one: nothing is cut.
  ASSERT_TRUE(s->PrintAll().ok());
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 3);
  const auto words = test::pdfWords(s->pdfPath);
  for (int i = 1; i <= 30; ++i) EXPECT_NE(test::findWord(words, QStringLiteral("客%1").arg(i)), nullptr) << i;
  ASSERT_EQ(rec->shown.size(), 1u);  // the file is named
  EXPECT_TRUE(rec->lastText().contains(s->pdfPath));
  rec->shown.clear();
  EXPECT_EQ(s->Text2->text(), QStringLiteral("3"));
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);

  // A cancelled dialog writes nothing; a confirmed one writes every page under its name.
  s->saveDialog = [](const QString&) { return QString(); };
  ASSERT_TRUE(s->SaveAll().ok());
  EXPECT_TRUE(filesIn(dir).filter(QStringLiteral(".BMP")).isEmpty());
  QString proposed;
  s->saveDialog = [&](const QString& p) {
    proposed = p;
    return dir.filePath(QStringLiteral("typed.BMP"));
  };
  ASSERT_TRUE(s->SaveAll().ok());
  EXPECT_EQ(proposed, QStringLiteral("收款總表1140520_3.BMP"));
  EXPECT_EQ(filesIn(dir).filter(QStringLiteral(".BMP")),
            (QStringList{"收款總表1140520_1.BMP", "收款總表1140520_2.BMP"}));
  // The bitmap of the first page holds all of its grid, past the sheet's 1122 pixels.
  const QImage page(dir.filePath(QStringLiteral("收款總表1140520_1.BMP")));
  EXPECT_EQ(page.width(), 769);
  EXPECT_GT(page.height(), 1122);
  // The grid's last rows stand near the bitmap's foot.
  int ink = 0;
  for (int y = page.height() - 60; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) ink += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(ink, 0);
  EXPECT_TRUE(rec->shown.empty());
}

TEST_P(LedgerReportsScreenTest, SummaryWriteFailuresAreNamedOnce) {
  addParties(30);
  auto s = openSummary(QStringLiteral("99/11/30"));
  s->saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("missing/x.BMP")); };
  EXPECT_FALSE(s->SaveAll().ok());
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_TRUE(rec->lastText().contains(QStringLiteral("收款總表991130_1.BMP")));
  EXPECT_TRUE(rec->lastText().contains(QStringLiteral("收款總表991130_2.BMP")));
  EXPECT_FALSE(s->busy());
  EXPECT_TRUE(s->Command2->isEnabled());
}

TEST_P(LedgerReportsScreenTest, SummaryGridMergesFormatsAndColours) {
  addParty("0001", "甲");
  addParty("0002", "乙");
  addParty("0003", "丙");
  const QString day = QStringLiteral("115/12/16");
  addPosting({J539, "0001", "甲", day, 1000, 300, 700, 0, 500, 1200});
  addPosting({J539, "0002", "乙", day, 1000, 300, 700, 0, 500, 1200});
  addPosting({J539, "0003", "丙", day, 100, 2000, -1900, 0, 0, -1900});
  auto s = openSummary(day);
  const auto& g = *s->VSFlexGrid1;
  ASSERT_EQ(g.Rows(), 7);
  EXPECT_EQ(g.TextMatrix(1, 9), QStringLiteral("1,200"));
  EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("1000"));  // game columns as they are
  // Equal balances of two neighbouring parties stay in their own pairs; the name spans its pair.
  EXPECT_EQ(g.mergedRange(1, 9).rowSpan, 2);
  EXPECT_EQ(g.mergedRange(3, 9), (widgets::MergeBlock{3, 9, 2, 1}));
  EXPECT_EQ(g.mergedRange(1, 1).rowSpan, 2);
  // Zero letters: "D" then "d" stay apart.
  EXPECT_EQ(g.mergedRange(1, 10).rowSpan, 2);
  EXPECT_EQ(g.cellForeColor(5, 9), RedText);
  EXPECT_EQ(g.cellForeColor(5, 7), RedText);
  // The last pair merges sideways (its two empty game cells), the others do not.
  EXPECT_EQ(g.mergedRange(5, 4).colSpan, 3);
  EXPECT_EQ(g.mergedRange(1, 4).colSpan, 1);

  const QString bmp = dir.filePath(QStringLiteral("summary.BMP"));
  ASSERT_TRUE(widgets::writePageBitmap(*s->Picture1, bmp).ok());
  test::saveScreenshot(QImage(bmp), QStringLiteral("prn收款總表.png"));
}

// Three parties who each owe 44 from before: each party's 前期未結 stands in its own pair of rows,
// on screen and on paper, never one figure across the parties.
TEST_P(LedgerReportsScreenTest, SummaryFiguresOfDifferentPartiesNeverJoin) {
  const QString day = QStringLiteral("115/12/16");
  for (int i = 1; i <= 3; ++i) {
    addParty(code(i), QStringLiteral("客%1").arg(i));
    addPosting({J539, code(i), QStringLiteral("客%1").arg(i), day, 100 * i, 0, 100 * i, 0, 44, 44 + 100 * i});
  }
  auto s = openSummary(day);
  const auto& g = *s->VSFlexGrid1;
  ASSERT_EQ(g.Rows(), 7);
  for (int r : {1, 3, 5}) {
    EXPECT_EQ(g.mergedRange(r, 8), (widgets::MergeBlock{r, 8, 2, 1})) << r;
    EXPECT_EQ(g.mergedRange(r, 1), (widgets::MergeBlock{r, 1, 2, 1})) << r;
  }
  ASSERT_TRUE(s->PrintPage().ok());
  test::keepPdf(s->pdfPath);
  int seen = 0;
  for (const auto& w : test::pdfWords(s->pdfPath))
    if (w.text == QLatin1String("44")) ++seen;
  EXPECT_EQ(seen, 3);
}

// 25 parties run past the first sheet; each party's name and balances, joined over its two
// rows, print whole on one sheet: the break moves the party cut there to the next sheet.
TEST_P(LedgerReportsScreenTest, SummarySheetBreakKeepsEachPartyWhole) {
  const QString day = QStringLiteral("115/12/16");
  for (int i = 1; i <= 25; ++i) {
    const QString name = QStringLiteral("客%1").arg(i);
    addParty(code(i), name);
    addPosting({J539, code(i), name, day, 1000 + i, 300, 700 + i, 0, 500, 1200 + i});
  }
  auto s = openSummary(day);
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 51);
  ASSERT_TRUE(s->PrintPage().ok());
  ASSERT_EQ(test::pdfPageCount(s->pdfPath), 2);
  const auto words = test::pdfWords(s->pdfPath);
  const double margin = 5 / 25.4 * 72;
  for (int i = 1; i <= 25; ++i) {
    SCOPED_TRACE(i);
    // The name and the balance 累計 (1,200 + i) stand once, inside the sheet's margins.
    for (const QString& text : {QStringLiteral("客%1").arg(i), QLocale(QLocale::English).toString(1200 + i)}) {
      std::vector<test::PdfWord> found;
      for (const auto& w : words)
        if (w.text == text) found.push_back(w);
      ASSERT_EQ(found.size(), 1u) << text.toStdString();
      EXPECT_GE(found[0].yMin, margin) << text.toStdString();
      EXPECT_LE(found[0].yMax, 842 - margin) << text.toStdString();
    }
  }
}

// A page of 25 parties with long names and 8-digit balances runs onto a second sheet: in both
// amount profiles each sheet carries the title, the ledger date and the page, as the first does
// (each party's row names its party).
TEST_P(LedgerReportsScreenTest, SummaryEverySheetCarriesItsTitleDateAndPage) {
  const QString day = QStringLiteral("115/12/16");
  for (int i = 1; i <= PartiesPerPage; ++i) {
    const QString name = test::LongNames[1 + i % 2].chopped(2) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    addParty(code(i), name);
    addPosting({J539, code(i), name, day, 100, 0, -12345678, 0, -23456789.4, -35802467.4});
  }
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    test::expectEverySheetReads(
        printSummary(day, wide, QStringLiteral("sheets%1.pdf").arg(wide)),
        {QStringLiteral("收款總表"), QStringLiteral("帳款日期:") + day, QStringLiteral("頁:1")});
  }
}

// Seven-digit debts print whole with their minus signs, and the zero balances' merge letters,
// white on the white page, leave nothing on paper: the PDF's text layer holds no stray letter.
TEST_P(LedgerReportsScreenTest, SummaryPrintsMinusSignsAndNoMergeLetters) {
  const QString day = QStringLiteral("115/12/16");
  addParty("0001", "甲");
  addParty("0002", "乙");  // no posting: four zero balances
  addParty("0003", "丙");
  addPosting({J539, "0001", "甲", day, 100, 0, -1329773, 0, -1329773, -2659546});
  addPosting({J539, "0003", "丙", day, 100, 0, -7654321, 0, 0, -7654321});
  auto s = openSummary(day);
  ASSERT_TRUE(s->PrintPage().ok());
  test::keepPdf(s->pdfPath);
  const auto words = test::pdfWords(s->pdfPath);
  for (const auto& w : words)
    EXPECT_FALSE(QRegularExpression(QStringLiteral("^[A-Da-d]$")).match(w.text).hasMatch())
        << w.text.toStdString() << " at " << w.xMin << "," << w.yMin;

  const QStringList debts = {QStringLiteral("-1,329,773"), QStringLiteral("-2,659,546"), QStringLiteral("-7,654,321")};
  // On the screen each debt begins with its minus sign, not a digit cut at the cell's edge.
  widgets::FlexGrid* g = s->VSFlexGrid1;
  const QImage screen = g->viewport()->grab().toImage();
  test::saveScreenshot(screen, QStringLiteral("prn收款總表-minus-screen.png"));
  const qreal ratio = screen.devicePixelRatio();
  int shown = 0;
  for (int r = 1; r < g->Rows(); ++r)
    for (int c = 1; c < g->Cols(); ++c) {
      const QModelIndex i = g->model().index(r, c);
      const auto block = g->mergedRange(r, c);
      if (!debts.contains(i.data(Qt::DisplayRole).toString()) || block.row != r || block.col != c) continue;
      SCOPED_TRACE(QStringLiteral("screen cell %1,%2").arg(r).arg(c).toStdString());
      ++shown;
      const QRect cell = g->visualRect(i);
      const test::RedTextStart start =
          test::redTextStart(screen, QRect(int(cell.left() * ratio), int(cell.top() * ratio), int(cell.width() * ratio),
                                           int(cell.height() * ratio)));
      EXPECT_TRUE(start.dash);
    }
  EXPECT_GE(shown, 3);

  // On paper too: each debt's place begins with the dash.
  const QImage sheet = test::pdfSheetImage(s->pdfPath, 1, 144);
  ASSERT_FALSE(sheet.isNull());
  test::saveScreenshot(sheet, QStringLiteral("prn收款總表-minus.png"));
  const double px = 144 / 72.0;
  for (const QString& figure : debts) {
    SCOPED_TRACE(figure.toStdString());
    int seen = 0;
    for (const auto& w : words) {
      if (w.text != figure) continue;
      ++seen;
      const QRect place(int(w.xMin * px) - 1, int(w.yMin * px), int(w.xMax * px) - int(w.xMin * px) + 3,
                        int(w.height() * px) + 1);
      EXPECT_TRUE(test::redTextStart(sheet, place).dash) << "at " << w.xMin << "," << w.yMin;
    }
    EXPECT_GT(seen, 0);
  }
}

// Down in the statement's party list shows the next party, as a click on it does.
TEST_P(LedgerReportsScreenTest, ThePartyReachedByAnArrowKeyIsShown) {
  addParty("0001", "甲");
  addParty("0002", "乙");
  addPosting({J539, "0001", "甲", "115/12/10", 1000, 300, 700, 0, 0, 700, "115/12/10", "四"});
  addPosting({J539, "0002", "乙", "115/12/10", 5, 0, 5, 0, 0, 5, "115/12/10", "四"});
  auto s = openStatement(QStringLiteral("0001"));
  s->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
  ASSERT_EQ(s->ListView3->Rows(), 3);
  test::clickRow(s->ListView3, 1);
  ASSERT_EQ(s->shown().customerLabel, QStringLiteral("客戶:甲"));
  QTest::keyClick(s->ListView3, Qt::Key_Down);
  EXPECT_EQ(s->shown().customerLabel, QStringLiteral("客戶:乙"));
  EXPECT_EQ(s->report().ReportCustomerCode, QStringLiteral("0002"));
}

TEST_P(LedgerReportsScreenTest, StatementOpensOnTheHandedOverParty) {
  addParty("0001", "甲");
  addParty("0002", "乙");
  addPosting({J539, "0001", "甲", "115/12/08", 1000, 300, 700, 0, 500, 1200, "115/12/08", "二"});
  addPosting({J539, "0001", "甲", "115/12/10", 1000, 300, 700, 0, 1200, 1900, "115/12/10", "四"});
  addPosting({DLT, "0001", "甲", "115/12/10", 0, 200, -200, 0, 1900, 1700, "115/12/10", "四"});
  addPosting({J539, "0002", "乙", "115/12/10", 5, 0, 5, 0, 0, 5, "115/12/10", "四"});
  auto s = openStatement(QStringLiteral("0001"));
  EXPECT_EQ(s->Text1->text(), QStringLiteral("115/12/09"));
  EXPECT_EQ(s->Text2->text(), QStringLiteral("115/12/16"));
  ASSERT_EQ(s->ListView3->Rows(), 3);
  EXPECT_EQ(s->ListView3->TextMatrix(1, 1), QStringLiteral("0001"));
  EXPECT_EQ(s->ListView3->TextMatrix(1, 3), QStringLiteral("3"));
  EXPECT_EQ(s->shown().customerLabel, QStringLiteral("客戶:甲"));
  const auto& g = *s->VSFlexGrid1;
  ASSERT_EQ(g.Rows(), 4);  // 115/12/08 is before the week
  EXPECT_EQ(g.mergedRange(1, 1).rowSpan, 2);
  EXPECT_EQ(g.TextMatrix(1, 9), QStringLiteral("1,900"));
  EXPECT_EQ(g.TextMatrix(3, 9), QStringLiteral("收1700"));
  EXPECT_EQ(g.cellForeColor(2, 7), RedText);
  EXPECT_TRUE(rec->shown.empty());

  // Straight after opening the name part is empty; a click makes it the name, a query the code.
  QString proposed;
  s->saveDialog = [&](const QString& p) {
    proposed = p;
    return QString();
  };
  ASSERT_TRUE(s->SavePage().ok());
  EXPECT_EQ(proposed, QStringLiteral("1151209~1151216__對帳單.BMP"));
  select(*s->ListView3, {2});
  s->listClicked(2);
  EXPECT_EQ(s->shown().customerLabel, QStringLiteral("客戶:乙"));
  ASSERT_TRUE(s->SavePage().ok());
  EXPECT_EQ(proposed, QStringLiteral("1151209~1151216_乙_對帳單.BMP"));
  s->ListView3->setCurrentIndex(s->ListView3->model().index(2, 1));
  select(*s->ListView3, {2});
  s->query();
  ASSERT_TRUE(s->SavePage().ok());
  EXPECT_EQ(proposed, QStringLiteral("1151209~1151216_0002_對帳單.BMP"));
  EXPECT_TRUE(filesIn(dir).isEmpty());  // every dialog was cancelled

  s->listClicked(1);
  s->saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("one.BMP")); };
  ASSERT_TRUE(s->SavePage().ok());
  const QImage page(dir.filePath(QStringLiteral("one.BMP")));
  EXPECT_EQ(page.size(), QSize(794, 1122));
  test::saveScreenshot(page, QStringLiteral("prn客戶對帳單.png"));
}

TEST_P(LedgerReportsScreenTest, UnknownPartyOpensEmptyAndLoginSeesOnlyItself) {
  addParty("0001", "甲");
  addParty("0002", "乙");
  addPosting({J539, "0001", "甲", "115/12/10", 1, 0, 1, 0, 0, 1});
  addPosting({J539, "0002", "乙", "115/12/10", 2, 0, 2, 0, 0, 2});
  auto s = openStatement(QStringLiteral("0009"));
  EXPECT_EQ(s->ListView3->Rows(), 1);
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(rec->shown.empty());
  s->Command9->click();
  EXPECT_EQ(s->ListView3->Rows(), 3);
  s.reset();

  ctx.login.UserLevel = CustomerUserLevel;
  ctx.login.LoginCustomerCode = QStringLiteral("0002");
  s = openStatement(QStringLiteral("0001"));
  ASSERT_EQ(s->ListView3->Rows(), 2);
  EXPECT_EQ(s->ListView3->TextMatrix(1, 2), QStringLiteral("乙"));
  EXPECT_EQ(s->shown().customerLabel, QStringLiteral("客戶:乙"));
  s->Command2->click();
  EXPECT_EQ(s->shown().customerLabel, QStringLiteral("客戶:乙"));
}

// A from date picked after the to date: the page has no posting, and the screen says why.
TEST_P(LedgerReportsScreenTest, StatementSaysWhenTheStartIsAfterTheEnd) {
  addParty("0001", "甲");
  addPosting({J539, "0001", "甲", "115/12/10", 1000, 300, 700, 0, 500, 1200, "115/12/10", "四"});
  auto s = openStatement(QStringLiteral("0001"));
  s->show();
  const auto pickFrom = [&](const QDate& day) {
    QTest::mouseClick(s->Command7, Qt::LeftButton);
    const auto& days = s->calendar->state().CalendarDays;
    const int row = int(std::find(days.begin(), days.end(), day) - days.begin());
    const auto& hit = s->calendar->state().CalendarHitTable.at(row);
    s->calendar->PAD_MouseMove(hit.x1 + 1, hit.y2);
    s->calendar->PAD_Click();
  };
  pickFrom(QDate(2026, 12, 20));
  ASSERT_EQ(s->Text1->text(), QStringLiteral("115/12/20"));
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->lastText(), QStringLiteral("起始日期在結束日期之後!"));
  EXPECT_EQ(rec->lastCaption(), QStringLiteral("提示"));
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 2);  // the closing row alone
  // Batches print and write nothing for such a range, and say it once.
  select(*s->ListView3, {1});
  s->saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("x.BMP")); };
  ASSERT_TRUE(s->BatchSave().ok());
  EXPECT_EQ(rec->shown.size(), 2u);
  EXPECT_TRUE(filesIn(dir).isEmpty());

  pickFrom(QDate(2026, 12, 10));
  QTest::mouseClick(s->Command2, Qt::LeftButton);
  EXPECT_EQ(rec->shown.size(), 2u);
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 3);
}

// Every render starts clean: after "沒有資料!" the page names no customer over its empty grid.
TEST_P(LedgerReportsScreenTest, NotFoundLeavesNoNameOfTheCustomerBefore) {
  addParty("0001", "甲");
  addPosting({J539, "0001", "甲", "115/12/10", 1, 0, 1, 0, 0, 1});
  auto s = openStatement(QStringLiteral("0001"));
  ASSERT_EQ(s->shown().customerLabel, QStringLiteral("客戶:甲"));
  s->report().ReportCustomerCode = QStringLiteral("0009");
  s->Command2->click();
  ASSERT_EQ(rec->lastText(), QStringLiteral("沒有資料!"));
  EXPECT_EQ(s->VSFlexGrid1->Rows(), 1);
  EXPECT_EQ(s->shown().customerLabel, QStringLiteral("客戶:"));
}

TEST_P(LedgerReportsScreenTest, StatementBatchesSkipMissingPartiesAndNameThem) {
  addParty("0001", "甲");
  addParty("0002", "乙/..");
  addParty("0003", "丙");
  addPosting({J539, "0001", "甲", "115/12/10", 1, 0, 1, 0, 0, 1});
  addPosting({J539, "0002", "乙/..", "115/12/10", 1, 0, 1, 0, 0, 1});
  addPosting({J539, "0003", "丙", "115/12/10", 1, 0, 1, 0, 0, 1});
  auto s = openStatement(QStringLiteral("0001"));
  ASSERT_TRUE(db::execute(*ctx.main, QStringLiteral("DELETE FROM \"客戶資料\" WHERE \"編號\" = '0003'")));
  s.reset();
  s = openStatement(QStringLiteral("0001"));  // the party copy no longer holds 丙
  ASSERT_EQ(s->ListView3->Rows(), 4);

  // Nothing selected: nothing printed or written.
  s->saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("x.BMP")); };
  ASSERT_TRUE(s->BatchSave().ok());
  ASSERT_TRUE(s->BatchPrint().ok());
  EXPECT_TRUE(filesIn(dir).isEmpty());

  select(*s->ListView3, {1, 2, 3});
  EXPECT_FALSE(s->BatchSave().ok());
  ASSERT_EQ(rec->shown.size(), 1u);  // one message at the end, naming the missing party
  EXPECT_TRUE(rec->lastText().contains(QStringLiteral("丙")));
  const QStringList files = filesIn(dir);
  ASSERT_EQ(files.size(), 2);
  EXPECT_TRUE(files.contains(QStringLiteral("1151209~1151216_甲_對帳單.BMP")));
  for (const QString& f : files) EXPECT_FALSE(f.contains(QLatin1String(".."))) << f.toStdString();

  EXPECT_FALSE(s->BatchPrint().ok());
  EXPECT_EQ(test::pdfPageCount(s->pdfPath), 2);
  EXPECT_EQ(s->shown().customerLabel, QStringLiteral("客戶:"));  // the batch ended on 丙, not found
}

// Names up to the 50 characters 姓名 holds print whole, alone and in a batch: before the title
// 客戶對帳單, above the grid, at 7 points at least, under nothing.
TEST_P(LedgerReportsScreenTest, StatementNamesUpToFiftyCharactersPrintWhole) {
  for (int i = 0; i < test::LongNames.size(); ++i) {
    addParty(code(i + 1), test::LongNames[i]);
    addPosting({J539, code(i + 1), test::LongNames[i], "115/12/10", 1, 0, -12345678, 0, -23456789, -35802467});
  }
  auto s = openStatement(code(1));
  for (int i = 0; i < test::LongNames.size(); ++i) {
    SCOPED_TRACE(test::LongNames[i].size());
    select(*s->ListView3, {i + 1});
    s->listClicked(i + 1);
    const QString label = QStringLiteral("客戶:") + test::LongNames[i];
    ASSERT_EQ(s->shown().customerLabel, label);
    s->pdfPath = dir.filePath(QStringLiteral("single%1.pdf").arg(i));
    ASSERT_TRUE(s->PrintPage().ok());
    s->pdfPath = dir.filePath(QStringLiteral("batch%1.pdf").arg(i));
    ASSERT_TRUE(s->BatchPrint().ok());
    for (const QString& pdf : {dir.filePath(QStringLiteral("single%1.pdf").arg(i)), s->pdfPath}) {
      test::keepPdf(pdf);
      const auto words = test::pdfWords(pdf);
      const auto* title = test::findReading(words, QStringLiteral("客戶對帳單"));
      const auto* note = test::findReading(words, QStringLiteral("如有錯誤,請訂正回傳:"));
      ASSERT_TRUE(title && note);
      test::expectNameWhole(words, label, *note, 9.75, title->xMin);
    }
  }
}

// Names up to 50 characters show whole in the 客戶名稱 cell of the collections summary, on
// paper at 7 points at least, beside 8-digit balances, in both amount profiles; a wrapped
// name keeps its lines apart, on paper and in the bitmap: no line's box runs into the next
// one, nor its ink.
TEST_P(LedgerReportsScreenTest, SummaryNamesUpToFiftyCharactersPrintWhole) {
  const QString day = QStringLiteral("115/12/16");
  for (int i = 0; i < test::LongNames.size(); ++i) {
    addParty(code(i + 1), test::LongNames[i]);
    addPosting({J539, code(i + 1), test::LongNames[i], day, 100, 0, -12345678, 0, -23456789.4, -35802467.4});
  }
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    ctx.login.Formats = AmountFormats::forProfile(wide);
    auto s = openSummary(day);
    ASSERT_TRUE(s->PrintPage().ok());
    test::keepPdf(s->pdfPath);
    const auto words = test::pdfWords(s->pdfPath);
    const auto* heading = test::findReading(words, QStringLiteral("客戶名稱"));
    const auto* next = test::findReading(words, QStringLiteral("今彩539"));
    ASSERT_TRUE(heading && next);
    size_t printedLines = 0;
    for (const QString& name : test::LongNames) {
      test::expectNameWhole(words, name, *heading, 12, next->xMin);
      const auto lines = test::wordsReading(words, name);
      printedLines += lines.size();
      ASSERT_GT(lines.size(), 1u) << name.toStdString();
      for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_GT(lines[i].yMin, lines[i - 1].yMax) << lines[i].text.toStdString();
    }

    const QString bmp = dir.filePath(QStringLiteral("names.BMP"));
    ASSERT_TRUE(widgets::writePageBitmap(*s->Picture1, bmp).ok());
    const QImage page(bmp);
    test::saveScreenshot(page, QStringLiteral("prn收款總表-long-names.png"));
    // The ink of the name column runs in bands, one a line, each no taller than an ideograph.
    const widgets::FlexGrid& g = *s->VSFlexGrid1;
    const QPoint cell = g.mapTo(s->Picture1, QPoint(g.columnViewportPosition(1), g.rowViewportPosition(1)));
    const int left = cell.x() + 2, right = cell.x() + g.columnWidth(1) - 2;
    const int em = QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("臺"));
    int band = 0, bands = 0;
    for (int y = cell.y(); y < page.height(); ++y) {
      bool ink = false;
      for (int x = left; x < right && !ink; ++x) ink = qGray(page.pixel(x, y)) < 160;
      if (ink) {
        ++band;
        continue;
      }
      if (band > 0) {
        ++bands;
        EXPECT_LE(band, em) << "band ending at " << y;
      }
      band = 0;
    }
    EXPECT_GE(size_t(bands), printedLines);  // the rules between the parties are bands too
  }
}

// Eight-digit figures in every column of the collections summary print whole, each in one piece,
// at 7 points at least (judged against the 12-point heading 客戶名稱), in both amount profiles.
TEST_P(LedgerReportsScreenTest, SummaryEightDigitFiguresPrintAtAReadableFace) {
  const QString day = QStringLiteral("115/12/16");
  addParty("0001", test::LongNames[0]);
  addParty("0002", "乙");
  for (const QString& game : {J539, DLT})
    addPosting(
        {game, "0001", test::LongNames[0], day, 12345678, 87654321, -75308643, -12345678.4, -23456789.4, -98765432.4});
  addPosting({J539, "0002", "乙", day, 99999999, 0, 99999999, 0, 0, 99999999});
  // 下注 and 中獎 of each game; 本期金額, 前期未結, 應收應付 (their sum) and 實收付 (-Σ 沖銷金額).
  const double figures[] = {12345678, 87654321, -150617286, -23456789.4, -174074075.4, 24691356.8, 99999999};
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    const auto words = test::pdfWords(printSummary(day, wide, QStringLiteral("figures%1.pdf").arg(wide)));
    const auto* heading = test::findReading(words, QStringLiteral("客戶名稱"));
    ASSERT_TRUE(heading);
    for (const double figure : figures) {
      SCOPED_TRACE(figure);
      int whole = 0;
      for (const auto& w : words) {
        bool number = false;
        const double value = QString(w.text).remove(QLatin1Char(',')).toDouble(&number);
        if (!number || std::abs(value - figure) > 0.5) continue;
        ++whole;
        EXPECT_GE(w.height(), heading->height() * 7 / 12 - 0.3) << w.text.toStdString();
      }
      EXPECT_GT(whole, 0);
    }
  }
}

// Saved as bitmaps, alone and in a batch, a 50-character name stays before the title 客戶對帳單
// (4440 twips) and above the grid (960), its end drawn.
TEST_P(LedgerReportsScreenTest, StatementFiftyCharacterNamesSaveWholeInTheirRoom) {
  const QString& longest = test::LongNames.back();
  const QStringList names{longest, QStringLiteral("甲"), test::otherEnd(longest)};
  for (int i = 0; i < names.size(); ++i) {
    addParty(code(i + 1), names[i]);
    addPosting({J539, code(i + 1), names[i], "115/12/10", 1, 0, -12345678, 0, -23456789, -35802467});
  }
  auto s = openStatement(code(1));
  std::vector<QImage> alone;
  for (int i = 0; i < names.size(); ++i) {
    select(*s->ListView3, {i + 1});
    s->listClicked(i + 1);
    ASSERT_EQ(s->shown().customerLabel, QStringLiteral("客戶:") + names[i]);
    const QString path = dir.filePath(QStringLiteral("%1.BMP").arg(i));
    s->saveDialog = [&](const QString&) { return path; };
    QTest::mouseClick(s->Command5, Qt::LeftButton);
    alone.emplace_back(path, "bmp");
  }
  // The band reaches into the grid's heading row.
  const QRect band(0, 0, alone[0].width(), 1260 / 15);
  const QRect room(0, 0, 4440 / 15, 960 / 15);
  test::saveScreenshot(alone[0], QStringLiteral("prn客戶對帳單-50.png"));
  test::expectNameInkInRoom(alone[0], alone[1], alone[2], room, band);

  select(*s->ListView3, {1, 2, 3});
  QTemporaryDir batch;
  s->saveDialog = [&](const QString&) { return batch.filePath(QStringLiteral("x.BMP")); };
  QTest::mouseClick(s->Command6, Qt::LeftButton);
  std::vector<QImage> inBatch;
  for (const QString& name : names) {
    const QStringList files =
        QDir(batch.path()).entryList({QStringLiteral("*_") + name + QStringLiteral("_對帳單.BMP")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << name.toStdString();
    inBatch.emplace_back(batch.filePath(files[0]), "bmp");
  }
  test::saveScreenshot(inBatch[0], QStringLiteral("prn客戶對帳單-50-batch.png"));
  test::expectNameInkInRoom(inBatch[0], inBatch[1], inBatch[2], room, band);
}

// Saved as a bitmap, the collections summary holds a 50-character name whole in its 客戶名稱
// cell: a party so named against the same party with another last character, the end drawn
// there, beside 8-digit balances.
TEST_P(LedgerReportsScreenTest, SummaryFiftyCharacterNamesSaveWhole) {
  const QString day = QStringLiteral("115/12/16");
  const QString& longest = test::LongNames.back();
  addParty(code(1), longest);
  addPosting({J539, code(1), longest, day, 100, 0, -12345678, 0, -23456789.4, -35802467.4});
  std::vector<QImage> pages;
  QRect column;
  for (const QString& name : {longest, test::otherEnd(longest)}) {
    db::Database& d = ctx.main ? *ctx.main : *t->db;
    ASSERT_TRUE(db::execute(d, QStringLiteral("UPDATE \"客戶資料\" SET \"姓名\" = ?"), {name}));
    ASSERT_TRUE(db::execute(d, QStringLiteral("UPDATE \"收付累計\" SET \"原客戶\" = ?"), {name}));
    auto s = openSummary(day);
    ASSERT_EQ(s->VSFlexGrid1->TextMatrix(1, 1), name);
    QTemporaryDir out;
    s->saveDialog = [&](const QString& proposed) { return out.filePath(proposed); };
    QTest::mouseClick(s->Command5, Qt::LeftButton);
    const QStringList files = filesIn(out);
    ASSERT_FALSE(files.isEmpty());
    pages.emplace_back(out.filePath(files[0]), "bmp");
    const widgets::FlexGrid& g = *s->VSFlexGrid1;
    column = QRect(g.x() + g.columnWidth(0), 0, g.columnWidth(1), pages.back().height());
  }
  test::saveScreenshot(pages[0], QStringLiteral("prn收款總表-50.png"));
  const QRect end = test::differingInk(pages[0], pages[1], pages[0].rect());
  EXPECT_FALSE(end.isEmpty()) << "the name's end is not drawn";
  EXPECT_TRUE(column.contains(end)) << end.x() << "," << end.y() << " " << end.width() << "x" << end.height() << " in "
                                    << column.x() << "+" << column.width();
}

TEST_P(LedgerReportsScreenTest, TallStatementIsNotCut) {
  addParty("0001", "甲");
  for (int d = 1; d <= 31; ++d)
    for (const QString& game : {J539, DLT})
      addPosting(
          {game, "0001", "甲", QStringLiteral("115/12/%1").arg(d, 2, 10, QLatin1Char('0')), 10, 0, 10, 0, 0, 10});
  auto s = openStatement(QStringLiteral("0001"));
  s->Text1->setText(QStringLiteral("115/12/01"));
  s->Text2->setText(QStringLiteral("115/12/31"));
  s->query();
  ASSERT_EQ(s->VSFlexGrid1->Rows(), 64);
  EXPECT_GT(s->Picture1->fullSizeTwips(widgets::ReportPage::Output::Save).height(), 16837);
  s->saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("tall.BMP")); };
  ASSERT_TRUE(s->SavePage().ok());
  const QImage page(dir.filePath(QStringLiteral("tall.BMP")));
  EXPECT_EQ(page.width(), 794);
  EXPECT_GT(page.height(), 1122);
  ASSERT_TRUE(s->PrintPage().ok());
  const int sheets = test::pdfPageCount(s->pdfPath);
  EXPECT_GE(sheets, 2);
  // Every sheet says whose rows it holds, and over which range.
  const auto words = test::pdfWords(s->pdfPath);
  for (int sheet = 1; sheet <= sheets; ++sheet) {
    bool named = false, range = false;
    for (const auto& w : words) {
      if (w.sheet != sheet) continue;
      named = named || w.text == QStringLiteral("客戶:甲");
      range = range || w.text == QStringLiteral("115/12/01~115/12/31");
    }
    EXPECT_TRUE(named) << sheet;
    EXPECT_TRUE(range || sheet == 1) << sheet;
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, LedgerReportsScreenTest, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

}  // namespace
}  // namespace tovak::statements::ui
