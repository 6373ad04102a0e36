// The bet page of the entry screen offscreen: lines and pictures, deletes, the copy, the
// statement's parameters and the bet change screen.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFontMetricsF>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "../SlipFixture.h"
#include "betting/ui/OpenEntry.h"
#include "betting/ui/frm下注.h"
#include "betting/ui/frm下注修改.h"
#include "support/AppContextFixture.h"
#include "support/GridText.h"
#include "support/Screenshots.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak::betting::ui {
namespace {

using test::onPage;

// Each character goes straight to w as a key press with key code 0 and only its text set, so w
// needs neither focus nor an active window. No release follows, and a handler that looks at the
// key code rather than the text sees nothing of use.
void type(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}

// The tests count on the three bets stored by SetUp: two customer lines for C01 on page 4, and one
// upper line for U01 on page 6. The parameter is the profile that the context is built from, so
// every expectation must hold under each profile.
class SlipScreen : public test::ProfileTest {
 protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be checked
    // here before a context is built.
    if (IsSkipped()) return;
    m = std::make_unique<test::MaintContext>(GetParam());
    m->ctx.login.StationCode = "3";
    test::BettingData{m->main()}.fill();
    // This bet is stored as a pair with the same digits, D for the customer and U for the upper
    // party. Each row's 後頁碼 names the other's page: 6 here, 4 on the U row. Four numbers make 6
    // pairs and 4 triples, so 10 gives 60 and 5 gives 20, but the totals are stored as written and
    // not worked out here.
    bet("240115100012D", onPage("C01", 4,
                                {{"連碰柱碰", "連碰"},
                                 {"資料", "01,02,03,04"},
                                 {"碰漲備註", "03漲 5"},
                                 {"二星", 10},
                                 {"二星碰數", 60},
                                 {"三星", 5},
                                 {"三星碰數", 20},
                                 {"下注金額", 2450},
                                 {"上組姓名", "上組甲"},
                                 {"後頁碼", 6}}));
    bet("240115100012U", onPage("U01", 6,
                                {{"連碰柱碰", "連碰"},
                                 {"資料", "01,02,03,04"},
                                 {"二星", 4},
                                 {"二星碰數", 24},
                                 {"上組姓名", "張一"},
                                 {"後頁碼", 4}}));
    // No U row is stored for this serial. Deletes and copies of C01's page 4 therefore meet one
    // line with a counterpart and one without.
    bet("240115100013D",
        onPage("C01", 4,
               {{"連碰柱碰", "連碰"}, {"資料", "05,12,17,30"}, {"碰漲備註", "12漲 5"}, {"二星", 2}, {"二星碰數", 12}}));
    // Of the second line's numbers 05,12,17,30, the first list holds 12 and 30 and the second
    // holds 05. The picture colours checked in the page test rest on this split.
    test::BettingData{m->main()}.run(
        "INSERT INTO \"碰漲\" (\"種類\", \"生效日期\", \"號碼\") VALUES ('今彩539', '113/01/05', '12,30'), "
        "('今彩539', '113/01/05', '05,33,其餘')");
  }
  void bet(const QString& serial, const QMap<QString, QVariant>& columns) {
    test::storeBet(m->main(), serial, columns);
  }
  // Only the customer's code and page are filled in, and LoadSlipPage(1) reads the customer side.
  // A test that wants the upper side fills Text11 and Text13 itself and calls LoadSlipPage(2). The
  // period is left as the screen opens with it.
  std::unique_ptr<frm下注> openOn(const QString& code, const QString& page = "4") {
    auto s = test::openEntry(*m);
    rec = new widgets::MessageRecorder(s.get());
    s->Text7->setText(code);
    s->Text4->setText(page);
    s->LoadSlipPage(1);
    return s;
  }
  // The condition is joined to the query as it stands, so callers write their own quotes round
  // column names and values.
  qint64 count(const QString& where) {
    return test::countRows(m->main(), QStringLiteral("SELECT COUNT(*) FROM \"下注資料\" WHERE ") + where);
  }
  // Row 0 is the heading and is skipped. A page without lines has Rows() of 1 and gives an empty
  // list.
  static QStringList column(const widgets::FlexGrid* g, int col) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, col);
    return out;
  }

  // Screens are local to the test bodies, so they are destroyed before this context, which they
  // are opened on.
  std::unique_ptr<test::MaintContext> m;
  // Null until a test opens a screen, and replaced with each screen opened, so it holds the
  // messages of the latest one only.
  widgets::MessageRecorder* rec = nullptr;
};

TEST_P(SlipScreen, ShowsThePageWithItsSubtotalsAndMarkers) {
  auto s = openOn("C01");
  auto* g = s->VSFlexGrid3;
  // The heading plus the two stored lines.
  ASSERT_EQ(g->Rows(), 3);
  QStringList first;
  for (int c = 1; c < 11; ++c) first << g->TextMatrix(1, c);
  EXPECT_EQ(first, (QStringList{"240115100012D", "連碰", "上組甲", "6", "01,02,03,04(碰 漲 )", "10(60)", "5(20)", "",
                                "", "2,450"}));
  // Subtotals over both lines: 60 + 12 = 72 for 二星碰數 and 20 for 三星碰數, which only the first line
  // has. Text9[10] is their sum, 92.
  EXPECT_EQ(s->Text9[0]->text(), "72");
  EXPECT_EQ(s->Text9[1]->text(), "20");
  EXPECT_EQ(s->Text9[10]->text(), "92");
  EXPECT_EQ(s->state().pageSide, PageSide::Customer);
  EXPECT_EQ(g->cellBackColor(1, 3), QColor(255, 255, 192));
  EXPECT_EQ(g->cellBackColor(1, 6), QColor(192, 255, 255));
  // Line 2: 05 on cyan, 12 and 30 on light blue, under black text.
  const QImage pic = g->cellPicture(2, 5);
  ASSERT_FALSE(pic.isNull());
  // The mask drops the alpha byte, so the colours can be compared as plain RGB values.
  QSet<QRgb> colours;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) colours.insert(pic.pixel(x, y) & 0xFFFFFF);
  for (QRgb c : {0x00FFFFu, 0xC0C0FFu, 0xFFFFC0u}) EXPECT_TRUE(colours.contains(c)) << std::hex << c;
  test::saveScreenshot(pic, "frm下注-碰漲.png");
  test::saveScreenshot(s->grab().toImage(), "frm下注-頁面.png");

  // The upper page turns the sheet light red; an empty page keeps the lines' side.
  s->Text11->setText("U01");
  s->Text13->setText("6");
  s->LoadSlipPage(2);
  EXPECT_EQ(column(g, 1), QStringList{"240115100012U"});
  EXPECT_EQ(g->cellBackColor(1, 6), QColor(255, 192, 192));
  EXPECT_EQ(s->state().pageSide, PageSide::Upper);
  // C01 has no bets on page 3, so only the heading row stays and the total reads "0" rather than
  // blank.
  s->Text4->setText("3");
  s->LoadSlipPage(1);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(s->Text9[10]->text(), "0");
}

// Numbers run from 1 and are padded to two digits: a count of 3 gives "01,02,03".
QString numbers(int count) {
  QStringList n;
  for (int i = 1; i <= count; ++i) n << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  return n.join(',');
}

// Long bet texts on the page as the screen opens: each is drawn whole, in a readable size,
// inside its cell.
TEST_P(SlipScreen, LongBetTextsShowWhole) {
  struct Case {
    // Index into Option1. It has to agree with kind, because the bet is stored under kind while
    // the screen is switched by this button.
    int game;  // the game switch
    QString kind;
    int count;
    QString note;  // a 碰漲 note puts the line on the page's canvas, its numbers boxed
  };
  // Raised before use, so the cases take pages 2 to 5. Each case thus has a page and a serial of
  // its own (page 2 gives 240115100002D), and its grid holds exactly one line although all cases
  // share the database.
  int page = 1;
  for (const Case& c : {Case{0, "今彩539", 20, ""}, Case{0, "今彩539", 20, "12漲 5"}, Case{0, "今彩539", 39, "12漲 5"},
                        Case{3, "六合彩", 49, ""}}) {
    ++page;
    SCOPED_TRACE(c.kind.toStdString() + " " + std::to_string(c.count));
    QMap<QString, QVariant> cols =
        onPage("C07", page, {{"連碰柱碰", "連碰"}, {"資料", numbers(c.count)}, {"二星", 1}, {"二星碰數", 190}});
    // Set after onPage, so it replaces whatever kind the helper may have put in.
    cols["種類"] = c.kind;
    if (!c.note.isEmpty()) cols["碰漲備註"] = c.note;
    bet(QStringLiteral("2401151%1D").arg(page, 5, 10, QLatin1Char('0')), cols);
    auto s = test::openEntry(*m);
    rec = new widgets::MessageRecorder(s.get());
    s->show();
    // The sizes measured below are only meaningful once the window is really laid out, and the
    // mouse click needs a visible button.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    QTest::mouseClick(s->Option1[c.game], Qt::LeftButton);
    s->DataCombo1->setEditText("130105");
    s->Text7->setText("C07");
    s->Text4->setText(QString::number(page));
    s->LoadSlipPage(1);
    QApplication::processEvents();
    auto* g = s->VSFlexGrid3;
    ASSERT_EQ(g->Rows(), 2);
    const QString text = g->TextMatrix(1, 5);
    // Only the start is compared, since a line with a 碰漲 note can carry a suffix after its
    // numbers, such as "(碰 漲 )".
    ASSERT_TRUE(text.startsWith(numbers(c.count)));
    const int rowH = g->rowHeight(1), colW = g->columnWidth(5);
    // The cell holds a CellDrawing under this role when its line is drawn on the canvas. Otherwise
    // the conversion fails and the branch for plain cell text measures instead.
    const QVariant drawing = g->model().index(1, 5).data(Qt::UserRole + 2);
    if (drawing.canConvert<widgets::CellDrawing>()) {
      // Drawn on the page's canvas: every character inside the cell, none below 7 pt.
      const auto d = drawing.value<widgets::CellDrawing>();
      EXPECT_GE(d.font.pointSizeF(), 7.0);
      QString drawn;
      const QFontMetricsF fm(d.font);
      for (const auto& step : d.steps) {
        // Steps without text have no characters to measure.
        if (step.text.isEmpty()) continue;
        drawn += step.text;
        // A step's text runs right from its baseline point by its advance, and its lowest pixel
        // lies one descent below. Half a pixel is allowed for fractional metrics.
        EXPECT_LE(step.baseline.x() + fm.horizontalAdvance(step.text), colW + 0.5) << step.text.toStdString();
        EXPECT_LE(step.baseline.y() + fm.descent(), rowH + 0.5) << step.text.toStdString();
      }
      // The pieces joined in drawing order must give the cell's text exactly, so a dropped,
      // repeated or misplaced character fails here.
      EXPECT_EQ(drawn, text);
    } else {
      // Drawn as the cell's text: in the size it is painted in, its lines fit the cell.
      const int room = colW - 2 * widgets::FlexGrid::CellTextInset;
      // The painted size can differ from the grid's own font, so the font is asked for with the
      // same text, width and wrapping that the cell has.
      const QFont shown = widgets::FlexGrid::shownFont(g->font(), text, room, false, g->wrapsCells());
      EXPECT_GE(shown.pointSizeF(), 7.0);
      const int flags = g->wrapsCells() ? int(Qt::TextWrapAnywhere) : 0;
      // The rectangle is far taller than any cell, so the height that comes back is what the text
      // needs and not a limit. Without the wrap flag the text is measured as a single line.
      const QRect need = QFontMetrics(shown).boundingRect(QRect(0, 0, room, 1 << 20), flags, text);
      EXPECT_LE(need.width(), room);
      EXPECT_LE(need.height(), rowH);
    }
    test::saveScreenshot(s->grab().toImage(), QStringLiteral("frm下注-長下注%1.png").arg(page));
  }
}

TEST_P(SlipScreen, AppendsThePostedRowOfTheSideShown) {
  auto s = openOn("C01");
  // Stored after the page was loaded, so the grid does not hold this line until it is appended.
  bet("240115100014D", onPage("C01", 4,
                              {{"連碰柱碰", "連碰"},
                               {"資料", "01,02,03,04,05,06,07,08,09,10"},
                               {"二星", 10},
                               {"二星碰數", 45},
                               {"下注金額", 450}}));
  s->AppendCustomerSlipRow();
  auto* g = s->VSFlexGrid3;
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(3, 1), "240115100014D");
  EXPECT_EQ(g->TextMatrix(3, 6), "10(45)");
  // 金額 stands right in its cell, loaded or just posted.
  for (int r : {1, 3})
    EXPECT_EQ(g->model().index(r, 10).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter)) << r;
  // The subtotals grow by the new line's 45: 72 + 45 = 117, and with the 20 for 三星碰數 the total is
  // 137.
  EXPECT_EQ(s->Text9[0]->text(), "117");
  EXPECT_EQ(s->Text9[10]->text(), "137");
  // The appended line becomes the current row.
  EXPECT_EQ(g->Row(), 3);
  s->Text7->setText("C03");  // a party without rows: nothing changes
  s->AppendCustomerSlipRow();
  EXPECT_EQ(g->Rows(), 4);
}

// A row just posted shows the other party's name whole at a readable face, as a reload does,
// on a page that had lines and on one the post starts.
TEST_P(SlipScreen, APostedRowShowsALongNameWhole) {
  // Page 4 already has two lines from SetUp, while page 3 starts empty for C01.
  struct Case {
    QString page, name;
  };
  const QString thirteen = QStringLiteral("臺北市信義區忠孝東路王大明");
  const QString thirty = QStringLiteral("新北市板橋區文化路二段一百八十二巷十二弄七號三樓之一美玲小姐站");
  const QString fifty = QStringLiteral(
      "臺中市西屯區臺灣大道三段一百九十九巷二十一弄五號十二樓之三陳志明先生代收轉交王小姐收款第二分站東區站");
  // Raised before use, so serials run from 240115100021D and stay clear of those in SetUp. Lines
  // from earlier cases remain stored, which is why the posted line is looked for in the last row.
  int serial = 20;
  for (const Case& c : {Case{"4", thirteen}, Case{"4", thirty}, Case{"4", fifty}, Case{"3", thirteen},
                        Case{"3", thirty}, Case{"3", fifty}}) {
    SCOPED_TRACE(c.page.toStdString() + " " + c.name.toStdString());
    auto s = openOn("C01", c.page);
    s->show();
    const QString code = QStringLiteral("2401151000%1D").arg(++serial);
    bet(code, onPage("C01", c.page.toInt(),
                     {{"連碰柱碰", "連碰"}, {"資料", "01,02"}, {"二星", 1}, {"二星碰數", 1}, {"上組姓名", c.name}}));
    s->appendSlipRow(PageSide::Customer, code);
    auto* g = s->VSFlexGrid3;
    ASSERT_EQ(g->TextMatrix(g->Rows() - 1, 3), c.name);
    // Rows outside the viewport are not painted, so the posted row is brought to the top before
    // the drawn text is read.
    g->scrollTo(g->model().index(g->Rows() - 1, 3), QAbstractItemView::PositionAtTop);
    const test::ColumnText drawn = test::drawnInColumn(*g, 3);
    EXPECT_TRUE(drawn.text.contains(c.name)) << drawn.text.toStdString();
    EXPECT_GE(drawn.smallestPoints, 7.0);
    // Its lines, in the face the cell paints them in, fit the row's height.
    const int row = g->Rows() - 1, room = g->columnWidth(3) - 2 * widgets::FlexGrid::CellTextInset;
    // Starts from the item's own font, not the grid's, because the posted cell may carry a font of
    // its own.
    const QFont shown =
        widgets::FlexGrid::shownFont(g->model().item(row, 3)->font(), c.name, room, false, g->wrapsCells());
    EXPECT_LE(QFontMetrics(shown).boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWrapAnywhere, c.name).height(),
              g->rowHeight(row));
  }
}

TEST_P(SlipScreen, DeletesSelectedLinesAndPages) {
  auto s = openOn("C01");
  auto* g = s->VSFlexGrid3;
  g->selectRow(1);
  s->Command3->click();
  EXPECT_EQ(rec->shown.front().text, "確定刪除一筆資料(客戶,上組會同時刪除)");
  // The pattern covers the D and U rows together, so the upper party's line must be gone as well.
  EXPECT_EQ(count("\"編號\" LIKE '240115100012%'"), 0);
  EXPECT_EQ(column(g, 1), QStringList{"240115100013D"});
  // Nothing selected: the page is rebuilt, nothing deleted.
  g->clearSelection();
  s->Command3->click();
  EXPECT_EQ(column(g, 1), QStringList{"240115100013D"});
  // A stopped period refuses the whole page.
  test::BettingData{m->main()}.run("UPDATE \"開獎號碼\" SET \"停止\" = ? WHERE \"期別\" = '130105'", {true});
  // The refusal has to leave the line in the database. The same click succeeds below once 停止 is
  // false again.
  s->Command12->click();
  EXPECT_EQ(rec->lastText(), "停止下注,請稍候!");
  EXPECT_EQ(count("\"編號\" = '240115100013D'"), 1);
  test::BettingData{m->main()}.run("UPDATE \"開獎號碼\" SET \"停止\" = ? WHERE \"期別\" = '130105'", {false});
  s->Command12->click();
  EXPECT_EQ(count("\"編號\" = '240115100013D'"), 0);
  EXPECT_EQ(g->Rows(), 1);
  EXPECT_EQ(s->Text9[10]->text(), "0");
}

// A delete rebuilds the party lists: the highest page of the party is read again.
TEST_P(SlipScreen, DeleteRefreshesTheHighestPageOfTheList) {
  bet("240115100020D", onPage("C01", 9, {{"連碰柱碰", "連碰"}, {"資料", "01,02"}, {"二星", 1}, {"二星碰數", 1}}));
  auto s = openOn("C01", "9");
  s->LoadCustomerLists();
  // Finds C01's row in the party list and returns its page column as text. A party that is not
  // listed gives "none", which shows up clearly in a failed comparison.
  auto highest = [&] {
    for (int r = 1; r < s->VSFlexGrid1->Rows(); ++r)
      if (s->VSFlexGrid1->TextMatrix(r, 1) == "C01") return s->VSFlexGrid1->TextMatrix(r, 3);
    return QString("none");
  };
  ASSERT_EQ(highest(), "9");
  // Page 9 holds only the bet stored above. LoadCustomerLists is not called again here, so a new
  // value in the list can only come from the delete itself.
  s->Command12->click();
  EXPECT_EQ(count("\"編號\" = '240115100020D'"), 0);
  EXPECT_EQ(highest(), "5");
}

// C01's page 4 shown, C02 typed over the code and a click into the bet text: the grid shows
// C02's page, and 刪除本頁 then deletes none of C01's bets.
TEST_P(SlipScreen, LeavingTheCodeBoxForAnotherPartyLoadsItsPage) {
  // openOn is not used because it sets the boxes and loads the page directly, while this test is
  // about what real typing and focus changes set off.
  auto s = test::openEntry(*m);
  rec = new widgets::MessageRecorder(s.get());
  s->show();
  // Focus changes are only delivered to widgets in the active window, and leaving Text7 is what
  // has to trigger the load.
  QApplication::setActiveWindow(s.get());
  QTest::mouseClick(s->Text7, Qt::LeftButton);
  QTest::keyClicks(s->Text7, "C01");
  QTest::keyClick(s->Text7, Qt::Key_Return);
  QTest::mouseClick(s->Text4, Qt::LeftButton);
  // Selects the page number already in the box, so that the typed 4 replaces it instead of being
  // added to it.
  QTest::keyClick(s->Text4, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(s->Text4, "4");
  QTest::keyClick(s->Text4, Qt::Key_Return);
  ASSERT_EQ(column(s->VSFlexGrid3, 1), (QStringList{"240115100012D", "240115100013D"}));
  QTest::mouseClick(s->Text7, Qt::LeftButton);
  QTest::keyClick(s->Text7, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(s->Text7, "C02");
  // No Return is pressed after C02. The click moves the focus to Text5, and that alone must load
  // the other party.
  QTest::mouseClick(s->Text5, Qt::LeftButton);
  ASSERT_TRUE(rec->shown.empty()) << rec->lastText().toStdString();
  EXPECT_EQ(s->Text8->text(), "李二");
  // The page box goes from C01's 4 to 1 for the new party, and the grid is empty there.
  EXPECT_EQ(s->Text4->text(), "1");
  EXPECT_EQ(s->VSFlexGrid3->Rows(), 1);
  EXPECT_EQ(s->Text9[10]->text(), "0");
  // Any question is answered with yes, so C01's bets cannot survive merely because a prompt was
  // declined.
  rec->answerYes = true;
  QTest::mouseClick(s->Command12, Qt::LeftButton);
  EXPECT_EQ(count("\"客戶編號\" = 'C01' AND \"頁碼\" = 4"), 2);
  // Leaving the box with the party whose page is shown keeps the page.
  QTest::mouseClick(s->Text7, Qt::LeftButton);
  QTest::mouseClick(s->Text5, Qt::LeftButton);
  EXPECT_EQ(s->Text8->text(), "李二");
}

TEST_P(SlipScreen, CopiesThePageShown) {
  auto s = openOn("C01");
  // Answers are used up in the order of the prompts: period, customer page, upper page.
  rec->textAnswers = {QString("130104"), QString("7"), QString("2")};
  s->Command15->click();
  EXPECT_EQ(rec->lastText(), "複製完成");
  EXPECT_EQ(rec->shown.back().icon, Icon::None);
  EXPECT_EQ(count("\"期別\" = '130104' AND \"頁碼\" = 7 AND \"客戶編號\" = 'C01'"), 2);
  // One row against two on the customer side, since only the first line has a U counterpart.
  EXPECT_EQ(count("\"期別\" = '130104' AND \"頁碼\" = 2 AND \"客戶編號\" = 'U01'"), 1);
  // Cancel on any of the three prompts: no further prompt, no message, nothing copied.
  for (int cancelledAt = 0; cancelledAt < 3; ++cancelledAt) {
    SCOPED_TRACE(cancelledAt);
    // Pages 8 and 3 differ from the 7 and 2 copied to above, so rows from that copy cannot upset
    // the count.
    rec->textAnswers = {QString("130104"), QString("8"), QString("3")};
    // No value stands for Cancel. An empty QString, used at the end of this test, stands for OK
    // with nothing typed.
    rec->textAnswers[static_cast<size_t>(cancelledAt)] = std::nullopt;
    const size_t before = rec->shown.size();
    s->Command15->click();
    // Each prompt is recorded as a message: a cancel at index 1 adds two entries, the first prompt
    // and the cancelled one. The last text must be that prompt, which shows that nothing followed
    // it.
    EXPECT_EQ(rec->shown.size(), before + cancelledAt + 1);
    EXPECT_EQ(rec->lastText(),
              QStringList({"輸入複製目的期別", "輸入複製目的客戶頁碼", "輸入複製目的上組頁碼"})[cancelledAt]);
    EXPECT_EQ(count("\"期別\" = '130104' AND \"頁碼\" = 8"), 0);
  }
  // An empty answer, given with OK, is told.
  rec->textAnswers = {QString(), QString("8"), QString("3")};
  s->Command15->click();
  EXPECT_EQ(rec->lastText(), "需輸入期別");
}

TEST_P(SlipScreen, StatementParametersFollowTheSideShown) {
  auto s = openOn("C01");
  s->Text8->setText("張一");
  s->Text11->setText("U01");
  s->Text12->setText("上組甲");
  s->Text13->setText("6");
  int opened = 0;
  ReportParameters r;
  // The hook takes the place of opening a statement and keeps a copy of the parameters handed
  // over, so they can be checked after the click.
  s->openStatement = [&](QWidget*, ReportParameters handed) {
    ++opened;
    r = handed;
  };
  s->Command10->click();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(r.ReportPresetFlag);
  EXPECT_EQ(r.ReportCustomerCode, "C01");
  EXPECT_EQ(r.ReportCustomerName, "張一");
  EXPECT_EQ(r.ReportPeriod, "130105");
  EXPECT_EQ(r.ReportPageNumber, 4);
  // With the upper side shown, the same button takes code, name and page from Text11, Text12 and
  // Text13.
  s->LoadSlipPage(2);
  s->Command10->click();
  EXPECT_EQ(r.ReportCustomerCode, "U01");
  EXPECT_EQ(r.ReportCustomerName, "上組甲");
  EXPECT_EQ(r.ReportPageNumber, 6);
  // A page box without a whole page leaves no earlier page behind.
  for (const char* unreadable : {"abc", "2.5", ""}) {
    // Set back to 6 before each click, so the 0 must come from the parameters handed over this
    // time and not from the previous round.
    r.ReportPageNumber = 6;
    s->Text13->setText(unreadable);
    s->Command10->click();
    EXPECT_EQ(r.ReportPageNumber, 0) << unreadable;
  }
}

// Whatever the statement or the bet change stored meanwhile, the page shown is read again
// when it closes.
TEST_P(SlipScreen, PageShownIsReloadedWhenAStatementCloses) {
  struct Case {
    const char* what;
    // Runs one way of opening the statement. Both ways end in the openStatement hook.
    std::function<void(frm下注&)> open;
  };
  const Case cases[] = {
      {"statement button", [](frm下注& s) { s.Command10->click(); }},
      {"party statement", [](frm下注& s) { s.openPartyStatement(PageSide::Customer); }},
  };
  for (const Case& c : cases) {
    // The hook deletes a bet, so each case needs the data stored afresh. The previous screen is
    // local to the loop body and already gone when the context is replaced.
    SetUp();
    auto s = openOn("C01");
    ASSERT_EQ(s->VSFlexGrid3->Rows(), 3) << c.what;
    // Changes the database behind the screen's back while the statement counts as open. Without a
    // reload afterwards the grid would still list both lines.
    s->openStatement = [&](QWidget*, const ReportParameters&) {
      test::BettingData{m->main()}.run("DELETE FROM \"下注資料\" WHERE \"編號\" = '240115100013D'");
    };
    c.open(*s);
    EXPECT_EQ(column(s->VSFlexGrid3, 1), QStringList{"240115100012D"}) << c.what;
    EXPECT_EQ(s->state().pageSide, PageSide::Customer) << c.what;
  }
}

TEST_P(SlipScreen, DoubleClickChangesTheBet) {
  auto s = openOn("C01");
  auto* g = s->VSFlexGrid3;
  // The double click handler is called directly and works on the current row, so the second line
  // is made current first.
  g->setRowCol(2, 1);
  bool seen = false;
  // Queued before the handler is called, because the change screen is modal and the handler does
  // not return until it closes. The lambda runs inside that screen's event loop.
  QTimer::singleShot(0, [&] {
    auto* change = dynamic_cast<frm下注修改*>(QApplication::activeModalWidget());
    // A failed assertion leaves only the lambda. The check of seen after the handler returns also
    // catches a change screen that never appeared.
    ASSERT_TRUE(change);
    seen = true;
    EXPECT_EQ(change->Text14->text(), "240115100013D");
    EXPECT_EQ(change->Label2[0]->text(), "(12)");
    EXPECT_FALSE(change->Text1[1]->isEnabled());
    EXPECT_FALSE(change->Command1->isEnabled());
    // With the old 2 selected, the typed 3 replaces it. Four numbers make 6 pairs, so the label
    // goes from 2 × 6 = 12 to 3 × 6 = 18.
    change->Text1[0]->selectAll();
    type(change->Text1[0], "3");
    EXPECT_EQ(change->Label2[0]->text(), "(18)");
    // The next question is answered with no, so the screen must stay open with the edit intact.
    rec->yesAnswers = {false};
    change->Command8->click();  // unsaved: asked, and stays
    EXPECT_EQ(rec->lastText(), "尚未儲存確定要離開?");
    EXPECT_TRUE(change->isVisible());
    change->Command1->click();
    EXPECT_FALSE(change->Command1->isEnabled());
    // The screen has to be closed here, or the handler called below would never return.
    change->Command8->click();
  });
  s->VSFlexGrid3_DblClick();
  EXPECT_TRUE(seen);
  EXPECT_EQ(s->state().BetChangeSerial, "240115100013D");
  EXPECT_EQ(s->state().BetChangeMaxBall, 39);
  // Read from the database, so the new total is known to be stored and not just shown.
  EXPECT_EQ(test::value(m->main(), "SELECT \"二星碰數\" FROM \"下注資料\" WHERE \"編號\" = '240115100013D'").toDouble(),
            18);
  EXPECT_EQ(g->TextMatrix(2, 6), "3(18)");  // the page is read again when the change screen closes
}

// Runs every test above once for each profile, which SetUp receives through GetParam.
INSTANTIATE_TEST_SUITE_P(Profiles, SlipScreen, ::testing::ValuesIn(test::testProfiles()), test::ProfileParamName());

}  // namespace
}  // namespace tovak::betting::ui
