#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "engine/EngineState.h"
#include "exposure/ExposureFixture.h"
#include "exposure/ui/FRM總碰數.h"
#include "exposure/ui/ExposureDrawing.h"
#include "exposure/ui/prn總碰數.h"
#include "support/GridText.h"
#include "support/Screenshots.h"
#include "support/SecondConnection.h"
#include "support/TestDb.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"
#include "../../widgets/PdfTools.h"

namespace tovak::exposure::ui {
namespace {

QStringList rowsOf(QTreeWidget* l) {
  QStringList out;
  for (int i = 0; i < l->topLevelItemCount(); ++i)
    out << l->topLevelItem(i)->text(0) + QLatin1Char('=') + l->topLevelItem(i)->text(1);
  return out;
}

class ExposureScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    t = test::makeTestDb(db::Profile::Embedded);
    test::addExposureFixture(**t);
    screen = std::make_unique<FRM總碰數>(**t, engine);
    rec = new widgets::MessageRecorder(screen.get());
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
  }
  void clickRow(int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    widgets::FlexGrid* g = screen->VSFlexGrid7;
    const QRect r = g->visualRect(g->model().index(row, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, r.center());
  }
  void clickEntry(QTreeWidget* l, int row) {
    l->clearSelection();
    const QRect r = l->visualItemRect(l->topLevelItem(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  }
  std::unique_ptr<test::TestDb> t;
  engine::EngineState engine;
  std::unique_ptr<FRM總碰數> screen;
  widgets::MessageRecorder* rec = nullptr;
};

TEST_F(ExposureScreen, OpensOnTheNewestDrawWithItsCustomers) {
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("總碰數查詢"));
  EXPECT_EQ(screen->DataCombo1->currentText(), QStringLiteral("150105"));
  EXPECT_EQ(screen->DataCombo2->currentText(), QStringLiteral("全部"));
  EXPECT_EQ(screen->Label3->text(), QStringLiteral("開獎日期:104/01/05星期(一)"));
  EXPECT_EQ(screen->Label4[0]->text(), QStringLiteral("03"));
  EXPECT_EQ(screen->Label4[6]->text(), QStringLiteral("xx"));
  EXPECT_EQ(screen->VSFlexGrid7->Rows(), 4);
  EXPECT_EQ(screen->VSFlexGrid7->TextMatrix(0, 1), QStringLiteral("編號"));
  EXPECT_FALSE(screen->Command14->isEnabled());
  EXPECT_FALSE(screen->Command3->isEnabled());
  EXPECT_EQ(screen->Label15->text(), QStringLiteral("筆數合計"));
  // Another game with no draw: the numbers show xx and the grid is empty.
  screen->Option1[2]->click();
  EXPECT_EQ(screen->Label4[0]->text(), QStringLiteral("xx"));
  EXPECT_EQ(screen->VSFlexGrid7->Rows(), 1);
  test::saveScreenshot(screen->grab().toImage(), QStringLiteral("tovak-exposure.png"));
}

TEST_F(ExposureScreen, ChooseCustomersQueryAndReadTheTotals) {
  // Ctrl adds one row, Shift a range, 全選 every row.
  clickRow(1);
  clickRow(2, Qt::ControlModifier);
  screen->Command2->click();
  EXPECT_EQ(screen->Label2->text(), QStringLiteral("7.3333"));
  EXPECT_EQ(screen->Label15->text(), QStringLiteral("筆數合計: 4"));
  EXPECT_EQ(rowsOf(screen->ListView1), (QStringList{"05-07=1", "01-03=2", "02-03=2", "01-02=2.3333"}));
  EXPECT_EQ(screen->ListView1->headerItem()->text(0), QStringLiteral("二星"));
  EXPECT_TRUE(screen->Command14->isEnabled());
  EXPECT_EQ(screen->ProgressBar1->maximum(), 2);
  EXPECT_EQ(screen->ProgressBar1->value(), 2);
  EXPECT_TRUE(screen->Command2->isEnabled());

  clickRow(1);
  clickRow(3, Qt::ShiftModifier);
  screen->Combo1->setCurrentText(QStringLiteral("台號"));
  screen->Command2->click();
  EXPECT_EQ(screen->Label2->text(), QStringLiteral("30"));
  EXPECT_EQ(screen->ProgressBar1->maximum(), 3);

  screen->Command11->click();
  screen->Combo1->setCurrentText(QStringLiteral("三星"));
  screen->Command2->click();
  EXPECT_EQ(rowsOf(screen->ListView1), QStringList{"01-02-03=1"});

  // Nothing chosen: an empty list, total 0 and the bar from 0 to 1.
  screen->VSFlexGrid7->clearSelection();
  screen->Command2->click();
  EXPECT_EQ(screen->Label2->text(), QStringLiteral("0"));
  EXPECT_EQ(screen->Label15->text(), QStringLiteral("筆數合計: 0"));
  EXPECT_EQ(screen->ProgressBar1->maximum(), 1);
  EXPECT_EQ(screen->ProgressBar1->value(), 0);
}

// An entry reached by an arrow key shows its sources, as a click on it does; the sources of
// the entry clicked before do not stay.
TEST_F(ExposureScreen, AnEntryReachedByAnArrowKeyShowsItsSources) {
  screen->Command11->click();
  screen->Command2->click();
  ASSERT_EQ(screen->ListView1->topLevelItemCount(), 4);
  clickEntry(screen->ListView1, 2);
  const QStringList clicked = rowsOf(screen->ListView2);
  clickEntry(screen->ListView1, 3);
  ASSERT_NE(rowsOf(screen->ListView2), clicked);
  QTest::keyClick(screen->ListView1, Qt::Key_Up);
  ASSERT_EQ(screen->ListView1->currentItem(), screen->ListView1->topLevelItem(2));
  EXPECT_EQ(rowsOf(screen->ListView2), clicked);
}

TEST_F(ExposureScreen, SourcesSortCutChainAndTotal) {
  screen->Command11->click();
  screen->Command2->click();
  clickEntry(screen->ListView1, 3);  // 01-02
  EXPECT_EQ(rowsOf(screen->ListView2), (QStringList{"甲(1)=2", "乙(1)=0.333"}));

  // Header click: ascending by quantity, at most 3 decimals.
  screen->ListView1->header()->sectionClicked(1);
  EXPECT_EQ(rowsOf(screen->ListView1), (QStringList{"05-07=1", "01-03=2", "02-03=2", "01-02=2.333"}));

  // Cut at 2: only 01-02 is above.
  rec->textAnswer = QStringLiteral("2");
  screen->Command4->click();
  EXPECT_EQ(rowsOf(screen->ListView2), (QStringList{"甲(1)=2", "乙(1)=0.333", "01-02=0.333"}));
  EXPECT_TRUE(screen->Command3->isEnabled());
  EXPECT_EQ(screen->Label2->text(), QStringLiteral("7.3333"));  // the query's values stay

  // A refused answer moves nothing.
  rec->textAnswer = QStringLiteral("x");
  screen->Command13->click();
  EXPECT_EQ(rec->lastText(), QStringLiteral("請輸入數字"));
  EXPECT_EQ(screen->ListView1->topLevelItemCount(), 4);

  // Empty the cut list, cut everything holding 03, and chain the pairs.
  screen->Command6->click();
  EXPECT_FALSE(screen->Command3->isEnabled());
  rec->textAnswer = QStringLiteral("0");
  screen->Command4->click();
  EXPECT_EQ(screen->ListView2->topLevelItemCount(), 4);
  screen->Command5->click();
  EXPECT_EQ(screen->Command5->text(), QStringLiteral("組合(&6)"));
  EXPECT_EQ(rowsOf(screen->ListView2), (QStringList{"05-07=1", "01-02-03=2"}));
  EXPECT_EQ(screen->Label8->text(), QStringLiteral("7"));

  // Statistics on what the exposure list holds after the cut (every entry at 0).
  screen->Command7->click();
  EXPECT_EQ(screen->ListView3->topLevelItemCount(), 39);
  EXPECT_EQ(screen->ListView3->topLevelItem(0)->text(1), QStringLiteral("0"));
  screen->Command8->click();
  EXPECT_EQ(screen->ListView3->topLevelItemCount(), 0);

  // An empty cut list refuses the chain with the warning.
  screen->Command6->click();
  screen->Command5->click();
  EXPECT_EQ(rec->lastText(), QStringLiteral("按向右鍵,移動碰數!"));
  EXPECT_EQ(rec->lastCaption(), QStringLiteral("警告"));
  EXPECT_EQ(rec->shown.back().icon, Icon::Stop);
  EXPECT_EQ(screen->Command5->text(), QStringLiteral("組合(&6)"));
}

TEST_F(ExposureScreen, StatisticsPerNumberAndTheHandOff) {
  screen->Command11->click();
  screen->Command2->click();
  screen->Command7->click();
  ASSERT_EQ(screen->ListView3->topLevelItemCount(), 39);
  // 01: 01-03 (2) + 01-02 (2.3333); 05 and 07: 1.
  EXPECT_EQ(screen->ListView3->topLevelItem(0)->text(1), QStringLiteral("4.3333"));
  EXPECT_EQ(screen->ListView3->topLevelItem(4)->text(1), QStringLiteral("1"));
  screen->ListView3->header()->sectionClicked(1);
  EXPECT_EQ(screen->ListView3->topLevelItem(38)->text(0), QStringLiteral("01"));

  ExposureHandOff got;
  screen->openPreview = [&](const ExposureHandOff& h) { got = h; };
  screen->Command14->click();
  EXPECT_EQ(got.kind, QStringLiteral("二星"));
  EXPECT_EQ(got.period, QStringLiteral("150105"));
  EXPECT_EQ(got.drawDate, QStringLiteral("開獎日期:104/01/05星期(一)"));
  EXPECT_EQ(got.lines.first(), QStringLiteral("05-07 X 1"));
  EXPECT_EQ(got.lines.size(), 4);
}

TEST_F(ExposureScreen, DirectPrintOfTheSingleNumbersGoesToAPdf) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is set up here";
  screen->Command7->click();
  QTemporaryDir dir;
  auto printer = widgets::makeReportPrinter(dir.filePath(QStringLiteral("single.pdf")));
  screen->Option1[3]->click();  // 49 numbers: two sheets of 40 lines
  screen->Command7->click();
  ASSERT_TRUE(screen->PrintSingleNumberList(*printer).ok());
  EXPECT_EQ(test::pdfPageCount(dir.filePath(QStringLiteral("single.pdf"))), 2);
}

// The main screen closed while the exposure screen, its child window, runs a query or a
// chain: the exposure screen refuses the close until the run returns, then closes, and the
// program quits. Runs the program's own event loop.
TEST(ExposureScreenQuit, ProgramQuitsOnceTheRunHasReturned) {
  for (bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "chain" : "query");
    auto t = test::makeTestDb(db::Profile::Embedded);
    test::addExposureFixture(**t);
    engine::EngineState engine;
    QMainWindow mainScreen;
    mainScreen.resize(400, 300);
    QPointer<FRM總碰數> screen = new FRM總碰數(**t, engine, &mainScreen);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    auto* rec = new widgets::MessageRecorder(screen.data());
    mainScreen.show();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.data()));
    screen->Command11->click();
    QPushButton* start = screen->Command2;
    if (chain) {
      screen->Command2->click();
      rec->textAnswer = QStringLiteral("0");
      screen->Command4->click();
      start = screen->Command5;
    }
    bool asked = false;
    QObject::connect(screen->ProgressBar1, &QProgressBar::valueChanged, screen, [&] {
      if (asked) return;
      asked = true;
      QMetaObject::invokeMethod(
          &mainScreen, [&mainScreen] { mainScreen.windowHandle()->close(); }, Qt::QueuedConnection);
    });
    QTimer::singleShot(0, start, &QPushButton::click);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    timeout.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);  // 1: the program was still running
    EXPECT_TRUE(asked);
    EXPECT_TRUE(screen.isNull());
    delete screen.data();
  }
}

// A fresh book of either profile with the exposure fixture, and the screen over it.
struct ExposureOnBook {
  explicit ExposureOnBook(db::Profile profile) : t(test::makeTestDb(profile)) {
    test::addExposureFixture(**t);
    screen = std::make_unique<FRM總碰數>(**t, engine);
    rec = new widgets::MessageRecorder(screen.get());
  }
  // Shown, with every customer chosen by 全選.
  bool shownWithEveryCustomer() {
    screen->show();
    if (!QTest::qWaitForWindowExposed(screen.get())) return false;
    QTest::mouseClick(screen->Command11, Qt::LeftButton);
    return true;
  }
  std::unique_ptr<test::TestDb> t;
  engine::EngineState engine;
  std::unique_ptr<FRM總碰數> screen;
  widgets::MessageRecorder* rec = nullptr;  // a child of the screen
};

// Another station holds 下注資料 while 查詢 reads it: the failed read is told in words and
// the figures of the query before stay, never zeros.
TEST(ExposureScreenRead, AFailedReadKeepsTheFiguresShownBefore) {
  TOVAK_NEED_SERVER();
  ExposureOnBook x(db::Profile::Server);
  ASSERT_TRUE(x.shownWithEveryCustomer());
  FRM總碰數& screen = *x.screen;
  widgets::MessageRecorder* rec = x.rec;
  QTest::mouseClick(screen.Command2, Qt::LeftButton);  // 查詢
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  const QString total = screen.Label2->text(), count = screen.Label15->text();
  const QStringList entries = rowsOf(screen.ListView1);
  ASSERT_NE(total, QStringLiteral("0"));
  {
    test::HeldLock lock(x.t->schema, QStringLiteral("LOCK TABLE \"下注資料\" IN ACCESS EXCLUSIVE MODE"), 7000);
    QTest::mouseClick(screen.Command2, Qt::LeftButton);
  }
  ASSERT_EQ(rec->shown.size(), 1u);
  EXPECT_EQ(rec->shown[0].text, QStringLiteral("另一個工作站正在寫入資料,請稍後再試"));
  EXPECT_EQ(rec->shown[0].icon, widgets::Icon::Stop);  // as every error box
  EXPECT_EQ(screen.Label2->text(), total);
  EXPECT_EQ(screen.Label15->text(), count);
  EXPECT_EQ(rowsOf(screen.ListView1), entries);
  EXPECT_TRUE(screen.Command2->isEnabled());
}

// A control character typed into the period or the group combo is refused in words before any
// SQL, on both profiles: never the driver's text.
class ExposureFilters : public test::ProfileTest {};

TEST_P(ExposureFilters, AControlCharacterInAComboIsRefusedInWords) {
  const struct {
    const char* name;
    bool group;  // else the period; then 查詢
    QString refusal;
  } cases[] = {
      {"period", false, QStringLiteral("「期別」不可含控制字元")},
      {"group", true, QStringLiteral("「群組」不可含控制字元")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExposureOnBook x(GetParam());
    ASSERT_TRUE(x.shownWithEveryCustomer());
    FRM總碰數& screen = *x.screen;
    widgets::MessageRecorder* rec = x.rec;
    widgets::DataCombo* combo = c.group ? screen.DataCombo2 : screen.DataCombo1;
    combo->lineEdit()->selectAll();
    combo->lineEdit()->insert(QStringLiteral("15010") + QChar(0));  // as typed over the text
    ASSERT_TRUE(combo->currentText().contains(QChar(0)));
    screen.Command2->click();  // 查詢
    ASSERT_FALSE(rec->shown.empty());
    EXPECT_EQ(rec->shown.back().text, c.refusal);
    for (const auto& m : rec->shown) EXPECT_FALSE(m.text.contains(QStringLiteral("ERROR"))) << m.text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExposureFilters, ::testing::ValuesIn(test::testProfiles()),
                         test::ProfileParamName());

// Closing while a run yields to the event loop: the close box or Esc arrives from the loop,
// as a user's would, on a screen that deletes itself on close.
struct CloseDuringRun {
  const char* name;
  bool chain;   // the chain run, else the query
  bool escape;  // Esc, else the close box
};

class ExposureScreenClose : public ::testing::TestWithParam<CloseDuringRun> {};

TEST_P(ExposureScreenClose, ClosesOnceTheRunHasReturned) {
  auto t = test::makeTestDb(db::Profile::Embedded);
  test::addExposureFixture(**t);
  engine::EngineState engine;
  QPointer<FRM總碰數> screen = new FRM總碰數(**t, engine);
  screen->setAttribute(Qt::WA_DeleteOnClose);
  auto* rec = new widgets::MessageRecorder(screen.data());
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.data()));
  screen->Command11->click();
  QPushButton* start = screen->Command2;
  if (GetParam().chain) {
    screen->Command2->click();
    rec->textAnswer = QStringLiteral("0");
    screen->Command4->click();
    ASSERT_EQ(screen->ListView2->topLevelItemCount(), 4);
    start = screen->Command5;
  }
  const bool escape = GetParam().escape;
  bool asked = false;
  QObject::connect(screen->ProgressBar1, &QProgressBar::valueChanged, screen, [&asked, &screen, escape] {
    if (asked) return;
    asked = true;
    if (escape)
      QCoreApplication::postEvent(screen, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    else
      QMetaObject::invokeMethod(
          screen, [&screen] { screen->windowHandle()->close(); }, Qt::QueuedConnection);
  });
  QEventLoop loop;
  QObject::connect(screen, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer::singleShot(0, start, &QPushButton::click);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(screen.isNull());
  delete screen.data();
}

INSTANTIATE_TEST_SUITE_P(Runs, ExposureScreenClose,
                         ::testing::Values(CloseDuringRun{"QueryCloseBox", false, false},
                                           CloseDuringRun{"QueryEscape", false, true},
                                           CloseDuringRun{"ChainCloseBox", true, false},
                                           CloseDuringRun{"ChainEscape", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A period older than the ten listed, or a group, typed into its box is taken at the next
// click on the box: the date line, the numbers, the customers, the query and the preview are
// that draw's.
TEST(ExposureTypedBoxes, APeriodOrGroupTypedIsTakenAtAClickOnItsBox) {
  auto t = test::makeTestDb(db::Profile::Embedded);
  test::addExposureFixture(**t);
  const QString g = QStringLiteral("今彩539");
  for (int d = 6; d <= 15; ++d)
    test::addDraw(**t, g, QStringLiteral("1501%1").arg(d, 2, 10, QLatin1Char('0')),
                  QStringLiteral("104/01/%1").arg(d, 2, 10, QLatin1Char('0')), QStringLiteral("二"), {});
  test::addBet(**t, g, QStringLiteral("150102"), QStringLiteral("150102100001D"), QStringLiteral("003"),
               QStringLiteral("丙"), 1, QStringLiteral("01,02"), QStringLiteral("二星"), 100);
  engine::EngineState engine;
  FRM總碰數 screen(**t, engine);
  std::vector<ExposureHandOff> previews;
  screen.openPreview = [&](const ExposureHandOff& h) { previews.push_back(h); };
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  ASSERT_EQ(screen.DataCombo1->findText(QStringLiteral("150102")), -1);

  QLineEdit* period = screen.DataCombo1->lineEdit();
  period->selectAll();
  QTest::keyClicks(period, QStringLiteral("150102"));
  EXPECT_EQ(screen.Label3->text(), QStringLiteral("開獎日期:104/01/15星期(二)"));  // typing alone reloads nothing
  QTest::mouseClick(period, Qt::LeftButton);
  EXPECT_EQ(screen.Label3->text(), QStringLiteral("開獎日期:104/01/02星期(五)"));
  EXPECT_EQ(screen.Label4[0]->text(), QStringLiteral("01"));
  ASSERT_EQ(screen.VSFlexGrid7->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid7->TextMatrix(1, 1), QStringLiteral("003"));
  screen.Command11->click();
  screen.Command2->click();
  EXPECT_EQ(screen.Label2->text(), QStringLiteral("100"));
  EXPECT_EQ(rowsOf(screen.ListView1), QStringList{"01-02=100"});
  screen.Command14->click();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].period, QStringLiteral("150102"));
  EXPECT_EQ(previews[0].drawDate, QStringLiteral("開獎日期:104/01/02星期(五)"));

  // A period no draw has: no date line or numbers of the draw before.
  period->selectAll();
  QTest::keyClicks(period, QStringLiteral("150199"));
  QTest::mouseClick(period, Qt::LeftButton);
  EXPECT_EQ(screen.Label3->text(), QStringLiteral("開獎日期"));
  EXPECT_EQ(screen.Label4[0]->text(), QStringLiteral("xx"));

  // A group typed, then a click on the group box: 南區 holds 丙 only.
  period->selectAll();
  QTest::keyClicks(period, QStringLiteral("150105"));
  QTest::mouseClick(period, Qt::LeftButton);
  ASSERT_EQ(screen.VSFlexGrid7->Rows(), 4);
  QLineEdit* group = screen.DataCombo2->lineEdit();
  group->selectAll();
  group->insert(QStringLiteral("南區"));  // as an input method commits it
  QTest::mouseClick(group, Qt::LeftButton);
  ASSERT_EQ(screen.VSFlexGrid7->Rows(), 2);
  EXPECT_EQ(screen.VSFlexGrid7->TextMatrix(1, 1), QStringLiteral("003"));
}

// The customer list shows names of 13, 30 and 50 characters whole at a readable face, on taller
// rows, as the screen opens and after a game switch back.
TEST(ExposureLongNames, CustomerListShowsLongNamesWhole) {
  auto t = test::makeTestDb(db::Profile::Embedded);
  test::addExposureFixture(**t);
  const QStringList names{
      QStringLiteral("臺北市信義區忠孝東路王大明"),
      QStringLiteral("新北市板橋區文化路二段一百八十二巷十二弄七號三樓之一美玲小姐站"),
      QStringLiteral(
          "臺中市西屯區臺灣大道三段一百九十九巷二十一弄五號十二樓之三陳志明先生代收轉交王小姐收款第二分站東區站")};
  for (int i = 0; i < names.size(); ++i) {
    const QString code = QStringLiteral("00%1").arg(i + 4);
    test::addCustomer(**t, code, names[i], QStringLiteral("北區"));
    test::addBet(**t, QStringLiteral("今彩539"), QStringLiteral("150105"), QStringLiteral("15010510009%1D").arg(i),
                 code, names[i], 1, QStringLiteral("01,02"), QStringLiteral("二星"), 10);
  }
  engine::EngineState engine;
  FRM總碰數 screen(**t, engine);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  for (int game : {-1, 2, 0}) {
    SCOPED_TRACE(game);
    if (game >= 0) QTest::mouseClick(screen.Option1[game], Qt::LeftButton);
    if (game == 2) continue;
    widgets::FlexGrid& list = *screen.VSFlexGrid7;
    QStringList shown;
    for (int row = 1; row < list.Rows(); ++row) {
      list.scrollTo(list.model().index(row, 2), QAbstractItemView::PositionAtTop);
      const test::ColumnText drawn = test::drawnInColumn(list, 2);
      if (drawn.text.contains(list.TextMatrix(row, 2))) shown << list.TextMatrix(row, 2);
      EXPECT_GE(drawn.smallestPoints, 7.0) << row;
    }
    for (const QString& name : names) EXPECT_TRUE(shown.contains(name)) << name.toStdString();
  }
  test::saveScreenshot(screen.grab().toImage(), QStringLiteral("tovak-exposure-long-names.png"));
}

QStringList linesOf(int n) {
  QStringList lines;
  for (int i = 1; i <= n; ++i)
    lines << QStringLiteral("%1-%2 X %3").arg(i % 39 + 1, 2, 10, QLatin1Char('0')).arg(40).arg(i);
  return lines;
}

// Pixel rows and columns where two drawings of a page differ: the ink of what one adds.
QRect inkAdded(const std::function<void(QPainter&)>& with, const std::function<void(QPainter&)>& without) {
  auto draw = [](const std::function<void(QPainter&)>& f) {
    QImage image(widgets::twipsSize(11707, 16840), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(1.0 / widgets::TwipsPerPixel, 1.0 / widgets::TwipsPerPixel);
    f(p);
    return image;
  };
  const QImage a = draw(with), b = draw(without);
  QRect ink;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The frame (0.5 mm bars from 7 to 197 mm across, 20 to 280 mm down) strikes nothing: the
// page number above it ends over its top bar, and every column of entries, the fifth too,
// ends inside its right bar.
TEST(ExposurePreview, FrameStrikesNeitherThePageNumberNorTheEntries) {
  const double pxPerMm = 56.7 / widgets::TwipsPerPixel;
  const PageHeadings headings{pageTitle(QStringLiteral("二星")), QStringLiteral("列印時間:2026/12/18 12:10"),
                              pageNumberText(QStringLiteral("1"), 3), QStringLiteral("期別:150105"),
                              QStringLiteral("開獎日期:104/01/05星期(一)")};
  PageHeadings noNumber = headings;
  noNumber.pageNumber.clear();
  const QRect number = inkAdded([&](QPainter& p) { drawExposurePage(p, headings, {}); },
                                [&](QPainter& p) { drawExposurePage(p, noNumber, {}); });
  ASSERT_FALSE(number.isEmpty());
  EXPECT_LT(number.bottom(), int(20 * pxPerMm));

  struct Case {
    const char* name;
    QString kind;
    QString key;  // the entry's numbers after the first
    bool numbered;
  };
  const Case cases[] = {{"二星, five columns", QStringLiteral("二星"), QStringLiteral("-40"), false},
                        {"二星, five numbered columns", QStringLiteral("二星"), QStringLiteral("-40"), true},
                        {"三星, four numbered columns", QStringLiteral("三星"), QStringLiteral("-40-33"), true},
                        {"四星, three numbered columns", QStringLiteral("四星"), QStringLiteral("-40-33-22"), true}};
  for (const Case& c : cases) {
    QStringList lines;
    for (int i = 1; i <= 400; ++i)
      lines << QStringLiteral("%1%2 X %3").arg(i % 39 + 1, 2, 10, QLatin1Char('0')).arg(c.key).arg(1000 + i);
    const ExposurePage page = DrawExposurePage(lines, c.kind, 2, c.numbered);
    ExposurePage bare;
    bare.total = page.total;
    const QRect entries = inkAdded([&](QPainter& p) { drawExposurePage(p, headings, page); },
                                   [&](QPainter& p) { drawExposurePage(p, headings, bare); });
    ASSERT_FALSE(entries.isEmpty()) << c.name;
    EXPECT_LT(entries.right(), int(197 * pxPerMm)) << c.name;
  }
}

TEST(ExposurePreview, PagesPrintAndSave) {
  QTemporaryDir dir;
  prn總碰數 preview(
      {linesOf(361), QStringLiteral("二星"), QStringLiteral("150105"), QStringLiteral("開獎日期:104/01/05星期(一)")});
  widgets::MessageRecorder rec(&preview);
  preview.show();
  EXPECT_EQ(preview.pages(), 3);
  EXPECT_EQ(preview.Label11->text(), QStringLiteral("總頁數:3"));
  EXPECT_EQ(preview.VScroll1->minimum(), -3);
  EXPECT_EQ(preview.shown().lines.size(), 180u);

  // The spinner and the page box; a page past the last is taken to the last.
  preview.VScroll1->setValue(-2);
  EXPECT_EQ(preview.Text1->text(), QStringLiteral("2"));
  EXPECT_EQ(preview.shownPage(), 2);
  preview.Text1->setText(QStringLiteral("9"));
  EXPECT_EQ(preview.shownPage(), 3);
  EXPECT_EQ(preview.shown().lines.size(), 1u);
  preview.Check1->click();
  EXPECT_EQ(preview.shown().lines[0].text, QStringLiteral("361:") + linesOf(361).last());

  // The page as a picture, to look at.
  preview.Text1->setText(QStringLiteral("1"));
  QImage image(widgets::twipsSize(11707, 16840), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.scale(1.0 / widgets::TwipsPerPixel, 1.0 / widgets::TwipsPerPixel);
    preview.Picture1->render(p, widgets::ReportPage::Output::Save);
  }
  EXPECT_TRUE(image.save(dir.filePath(QStringLiteral("page.png"))));
  test::saveScreenshot(image, QStringLiteral("tovak-exposure-page.png"));
  test::saveScreenshot(preview.grab().toImage(), QStringLiteral("tovak-exposure-preview.png"));

  // Cancel in the save dialog saves nothing; 存全部圖 writes into the chosen folder.
  const QString folder = dir.filePath(QStringLiteral("pages"));
  ASSERT_TRUE(QDir().mkpath(folder));
  preview.saveDialog = [](const QString&) { return QString(); };
  preview.Command4->click();
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
  QString proposed;
  preview.saveDialog = [&](const QString& p) {
    proposed = p;
    return QDir(folder).filePath(QStringLiteral("typed.BMP"));
  };
  preview.Command4->click();
  EXPECT_EQ(proposed, QStringLiteral("二星總碰數_150105(1_3).BMP"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
            (QStringList{"二星總碰數_150105(1_3).BMP", "二星總碰數_150105(2_3).BMP", "二星總碰數_150105(3_3).BMP"}));
  QImage saved(QDir(folder).filePath(QStringLiteral("二星總碰數_150105(2_3).BMP")));
  EXPECT_FALSE(saved.isNull());
  EXPECT_TRUE(rec.shown.empty());

  // A file that cannot be written is shown and returned.
  preview.saveDialog = [&](const QString&) { return dir.filePath(QStringLiteral("missing/x.BMP")); };
  EXPECT_FALSE(preview.SavePage().ok());
  EXPECT_FALSE(rec.shown.empty());
  // A batch names every page it could not write in one closing list, with no message per page.
  rec.shown.clear();
  EXPECT_FALSE(preview.SaveAll().ok());
  ASSERT_EQ(rec.shown.size(), 1u);
  for (int p = 1; p <= 3; ++p)
    EXPECT_TRUE(rec.shown[0].text.contains(QStringLiteral("二星總碰數_150105(%1_3).BMP").arg(p))) << p;

  if (QPrinterInfo::availablePrinters().isEmpty()) {
    preview.pdfPath = dir.filePath(QStringLiteral("all.pdf"));
    preview.Command2->click();
    EXPECT_EQ(test::pdfPageCount(preview.pdfPath), 3);
    // The print time in the short date and time form, whatever the locale's own form.
    QStringList sheet1;
    for (const auto& w : test::pdfWords(preview.pdfPath))
      if (w.sheet == 1) sheet1 << w.text;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("列印時間:\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}( |$)"))
                    .match(sheet1.join(QLatin1Char(' ')))
                    .hasMatch())
        << sheet1.join(QLatin1Char(' ')).toStdString();
  }
}

}  // namespace
}  // namespace tovak::exposure::ui
