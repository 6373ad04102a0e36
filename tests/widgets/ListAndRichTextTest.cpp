/*
 * Checks ColorListviewRow and RichTextKit by running them on live Qt widgets and reading back the
 * colours, fonts, texts and enabled states they leave. One fixture hands out lists parented to a
 * screen whose messages are recorded, so a test can tell a silent failure from a reported one. The
 * other wires an editor and its controls into a kit, and each test sets a selection or control
 * before calling the kit. Qt needs a QApplication to exist before either fixture is built, since
 * both hold widgets.
 */
#include "widgets/ListColouring.h"
#include "widgets/RichTextKit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QTextBlock>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "widgets/MessageBoxes.h"

using namespace tovak;
using namespace tovak::widgets;

namespace {

const QColor kBlue(0, 0, 255), kGreen(0, 128, 0);

// A list with `columns` columns and `rows` rows, each row given `subItems` sub-items.
std::unique_ptr<QTreeWidget> makeList(int columns, int rows, int subItems,
                                      std::function<QString(int row, int col)> text = {}) {
  // Column 0 is the row's own text and sub-items start at column 1, so a count of 3 fills columns
  // 0 to 3. With fewer sub-items than columns the row itself is short: 4 columns and 1 sub-item
  // leave columns 2 and 3 without data.
  auto lv = std::make_unique<QTreeWidget>();
  lv->setColumnCount(columns);
  for (int r = 1; r <= rows; ++r) {
    // Constructing the item with the tree as parent appends it and gives the tree ownership.
    auto* item = new QTreeWidgetItem(lv.get());
    for (int c = 0; c <= subItems; ++c) item->setText(c, text ? text(r, c) : QStringLiteral("r%1c%2").arg(r).arg(c));
  }
  return lv;
}

// Rows count from 1, as in ColorListviewRow, while columns count from 0; the row must exist. A
// cell with no colour set yields the default brush's black, so "not blue" also holds for untouched
// cells.
QColor fore(QTreeWidget& lv, int row, int col) { return lv.topLevelItem(row - 1)->foreground(col).color(); }
bool bold(QTreeWidget& lv, int row, int col) { return lv.topLevelItem(row - 1)->font(col).bold(); }

class ListColours : public ::testing::Test {
 protected:
  // A list on the screen, whose messages the recorder takes.
  std::unique_ptr<QTreeWidget> list(int columns, int rows, int subItems,
                                    std::function<QString(int row, int col)> text = {}) {
    auto lv = makeList(columns, rows, subItems, std::move(text));
    // The screen becomes a second owner by Qt's parent rule. This works because the returned
    // pointer is a local of the test body: it deletes the list, which detaches itself, before the
    // fixture destroys the screen.
    lv->setParent(&screen);
    return lv;
  }
  QWidget screen;
  MessageRecorder rec{&screen};
};

TEST_F(ListColours, ReportScreenRowThenAll) {
  auto lv = list(4, 5, 3);
  // A single row number colours and bolds column 2 of that row, leaving column 0 alone.
  EXPECT_TRUE(ColorListviewRow(lv.get(), 3, kBlue).ok());
  EXPECT_EQ(fore(*lv, 3, 2), kBlue);
  EXPECT_TRUE(bold(*lv, 3, 2));
  EXPECT_FALSE(bold(*lv, 3, 0));
  EXPECT_NE(fore(*lv, 3, 0), kBlue);
  EXPECT_NE(fore(*lv, 2, 2), kBlue);

  // Row 0 stands for all rows, and here the colour goes to column 0 without bold.
  EXPECT_TRUE(ColorListviewRow(lv.get(), 0, kGreen).ok());
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(fore(*lv, r, 0), kGreen);
    EXPECT_FALSE(bold(*lv, r, 0));
  }
  EXPECT_EQ(fore(*lv, 3, 2), kBlue);  // sub-items keep their look
  EXPECT_TRUE(bold(*lv, 3, 2));

  EXPECT_FALSE(ColorListviewRow(lv.get(), 9, kBlue).ok());  // no row 9: silent
  auto oneSubItem = list(4, 3, 1);
  EXPECT_FALSE(ColorListviewRow(oneSubItem.get(), 2, kBlue).ok());  // no third column in the row: silent
  auto empty = list(4, 0, 0);
  EXPECT_TRUE(ColorListviewRow(empty.get(), 0, kBlue).ok());
  EXPECT_TRUE(rec.shown.empty());
}

TEST_F(ListColours, BetEntryColumnNonEmptyCellsOnly) {
  auto lv = list(4, 3, 3, [](int r, int c) { return c == 2 && r == 2 ? QString() : QStringLiteral("x"); });
  // In this mode the number picks a column, not a row: column 2 is coloured in rows 1 and 3, and
  // row 2 is skipped because its cell there is empty.
  EXPECT_TRUE(ColorListviewRow(lv.get(), 2, kBlue, ListColouring::BetEntry).ok());
  EXPECT_EQ(fore(*lv, 1, 2), kBlue);
  EXPECT_TRUE(bold(*lv, 1, 2));
  EXPECT_FALSE(bold(*lv, 2, 2));
  EXPECT_TRUE(bold(*lv, 3, 2));
  EXPECT_FALSE(bold(*lv, 1, 1));
  // Four columns end at index 3, so column 4 matches nothing, yet the call still succeeds.
  EXPECT_TRUE(ColorListviewRow(lv.get(), 4, kGreen, ListColouring::BetEntry).ok());
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NE(fore(*lv, r, c), kGreen);
}

TEST_F(ListColours, CustomerScreenMarksUpperLevelsRed) {
  auto lv = list(13, 4, 12, [](int r, int c) {
    if (c != 12) return QStringLiteral("x");
    switch (r) {
      case 1:
        return QStringLiteral("上組");
      case 2:
        return QString();
      case 3:
        return QStringLiteral("上組 ");
      default:
        return QStringLiteral("下線");
    }
  });
  // Only the exact text turns red, overriding the colour passed in. The trailing blank in row 3
  // defeats the match, and the empty cell in row 2 takes blue, unlike in the BetEntry mode.
  EXPECT_TRUE(ColorListviewRow(lv.get(), 12, kBlue, ListColouring::CustomerScreen).ok());
  EXPECT_EQ(fore(*lv, 1, 12), QColor(255, 0, 0));
  EXPECT_EQ(fore(*lv, 2, 12), kBlue);
  EXPECT_EQ(fore(*lv, 3, 12), kBlue);
  EXPECT_EQ(fore(*lv, 4, 12), kBlue);
  EXPECT_FALSE(bold(*lv, 1, 12));
  EXPECT_TRUE(rec.shown.empty());

  // The list has a column 5 but its rows end at column 4, so the call fails with one message.
  auto shortRows = list(13, 2, 4);
  EXPECT_FALSE(ColorListviewRow(shortRows.get(), 5, kBlue, ListColouring::CustomerScreen).ok());
  EXPECT_NE(fore(*shortRows, 1, 4), kBlue);
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_FALSE(rec.shown[0].text.isEmpty());

  auto narrow = list(5, 2, 4);
  // Here the column lies beyond the list's own 5 columns, which counts as success; the message
  // count stays at the one from the short rows.
  EXPECT_TRUE(ColorListviewRow(narrow.get(), 12, kBlue, ListColouring::CustomerScreen).ok());
  EXPECT_EQ(rec.shown.size(), 1u);

  // Every row: the rows' own texts take the colour, their bold flags as they were.
  QFont heavy = lv->topLevelItem(0)->font(0);
  heavy.setBold(true);
  lv->topLevelItem(0)->setFont(0, heavy);
  EXPECT_TRUE(ColorListviewRow(lv.get(), 0, kGreen, ListColouring::CustomerScreen).ok());
  EXPECT_EQ(fore(*lv, 1, 0), kGreen);
  EXPECT_EQ(fore(*lv, 4, 0), kGreen);
  EXPECT_TRUE(bold(*lv, 1, 0));
  EXPECT_FALSE(bold(*lv, 2, 0));
}

// The kit is given the addresses of the fixture's members and is declared after them, so it is
// destroyed first. Tests that need further fields point them at locals, which are valid only until
// the test body ends.
struct RichText : ::testing::Test {
  RichText() {
    kit.editor = &editor;
    kit.colorBox = &colour;
    kit.pageBox = &pageBox;
    kit.pageScroll = &scroll;
    kit.pageLabel = &pageLabel;
    kit.cutCommand = &cut;
    kit.copyCommand = &copy;
    kit.pasteCommand = &paste;
    // A scroll bar clamps to its range, 0 to 99 by default, so the negative page values need this
    // wider one.
    scroll.setRange(-1000, 1000);
    editor.setPlainText(QStringLiteral("abcdefgh"));
  }
  // Equal offsets give a bare cursor with no selection. The cursor is a copy, so it must be set
  // back on the editor to take effect.
  void select(int from, int to) {
    QTextCursor c = editor.textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(c);
  }
  QTextCharFormat formatAt(int offset) {
    QTextCursor c(editor.document());
    c.setPosition(offset + 1);  // the format of the character before the cursor
    return c.charFormat();
  }
  QTextEdit editor;
  QLineEdit colour, pageBox;
  QScrollBar scroll;
  QLabel pageLabel;
  QAction cut, copy, paste;
  RichTextKit kit;
};

TEST_F(RichText, ColourNamesMatchExactly) {
  select(0, 3);
  colour.setText(QStringLiteral("水藍"));
  ASSERT_TRUE(kit.ApplySelColorByName().ok());
  EXPECT_EQ(formatAt(1).foreground().color(), QColor(0, 255, 255));
  select(3, 5);
  // The trailing blank makes the name unknown: the call succeeds but characters 3 and 4 do not
  // turn red.
  colour.setText(QStringLiteral("紅 "));
  ASSERT_TRUE(kit.ApplySelColorByName().ok());
  EXPECT_NE(formatAt(4).foreground().color(), QColor(255, 0, 0));
}

TEST_F(RichText, ToolbarKeysAreCaseSensitive) {
  QAction bold;
  bold.setCheckable(true);
  bold.setObjectName(QStringLiteral("Bold"));
  bold.setChecked(true);
  select(0, 3);
  ASSERT_TRUE(kit.ApplyToolbarFormat(&bold).ok());
  // The action's object name is the key, and an unknown one is accepted without changing the
  // format.
  EXPECT_NE(formatAt(1).fontWeight(), QFont::Bold);
  bold.setObjectName(QStringLiteral("bold"));
  ASSERT_TRUE(kit.ApplyToolbarFormat(&bold).ok());
  EXPECT_EQ(formatAt(1).fontWeight(), QFont::Bold);
  bold.setChecked(false);
  ASSERT_TRUE(kit.ApplyToolbarFormat(&bold).ok());
  EXPECT_NE(formatAt(1).fontWeight(), QFont::Bold);
  QAction right;
  right.setObjectName(QStringLiteral("right"));
  ASSERT_TRUE(kit.ApplyToolbarFormat(&right).ok());
  EXPECT_EQ(editor.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(RichText, FontSizesFromTheirBoxes) {
  QLineEdit size(QStringLiteral("14 pt"));
  QLabel target;
  kit.sizeBox = &size;
  kit.sizeTarget = &target;
  ASSERT_TRUE(kit.ApplyFontSize().ok());  // the leading number of the text
  EXPECT_EQ(target.font().pointSizeF(), 14.0);

  QComboBox sel;
  sel.addItem(QStringLiteral("18"));
  kit.fontSizeBox = &sel;
  select(0, 2);
  ASSERT_TRUE(kit.ApplySelFontSize().ok());
  EXPECT_EQ(formatAt(0).fontPointSize(), 18.0);
  // The first item added became the current one, so renaming it changes what the kit reads. A text
  // with no number fails and leaves size 18 in place.
  sel.setItemText(0, QStringLiteral("大"));
  EXPECT_FALSE(kit.ApplySelFontSize().ok());
  EXPECT_EQ(formatAt(0).fontPointSize(), 18.0);
}

TEST_F(RichText, EditCommandsFollowSelectionAndClipboard) {
  // Empty data replaces whatever the desktop clipboard held, so paste starts out disabled. The
  // clipboard takes ownership of the object.
  QApplication::clipboard()->setMimeData(new QMimeData);
  select(2, 2);
  ASSERT_TRUE(kit.UpdateEditCommands().ok());
  EXPECT_FALSE(cut.isEnabled());
  EXPECT_FALSE(copy.isEnabled());
  EXPECT_FALSE(paste.isEnabled());

  select(2, 5);
  // Offsets 2 to 5 cut "cde", leaving five characters; position 5 is then the end of the text,
  // where the paste appends them.
  ASSERT_TRUE(kit.CutSelection().ok());
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("abfgh"));
  ASSERT_TRUE(kit.UpdateEditCommands().ok());
  EXPECT_TRUE(paste.isEnabled());
  select(5, 5);
  ASSERT_TRUE(kit.PasteSelection().ok());
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("abfghcde"));
}

TEST_F(RichText, PageBoxScrollBarAndLabel) {
  pageBox.setText(QStringLiteral("7"));
  ASSERT_TRUE(kit.ShowPageCaption().ok());
  // The scroll bar holds the page number negated: page 7 is stored as -7, and -12 reads back as
  // page 12.
  EXPECT_EQ(scroll.value(), -7);
  EXPECT_EQ(pageLabel.text(), QStringLiteral("頁次:7"));

  int renders = 0;
  kit.RenderLedgerStatement = [&] { ++renders; };
  scroll.setValue(-12);
  ASSERT_TRUE(kit.ShowPageFromScroll().ok());
  EXPECT_EQ(pageBox.text(), QStringLiteral("12"));
  EXPECT_EQ(renders, 1);

  // Without its date box the operation fails before it changes anything.
  EXPECT_FALSE(kit.ShowSheetFromScroll().ok());
  EXPECT_EQ(renders, 1);
  QLabel Label5(QStringLiteral("客戶:"));
  kit.Label5 = &Label5;
  EXPECT_FALSE(kit.ShowNameCaption().ok());
  EXPECT_EQ(Label5.text(), QStringLiteral("客戶:"));
}

TEST_F(RichText, WinningNumbersBecomeBoldUnderlinedSpecialItalic) {
  std::vector<std::unique_ptr<QLabel>> labels;
  // The seventh caption is the special number, which gets italic; "xx" fills the other places with
  // text that does not occur in the editor.
  const char* captions[] = {"05", "xx", "xx", "xx", "xx", "xx", "33"};
  for (const char* c : captions) {
    labels.push_back(std::make_unique<QLabel>(QString::fromLatin1(c)));
    kit.Label4.push_back(labels.back().get());
  }
  kit.TaiPairs = QStringList(6);
  // Offsets: the first "05" is at 4 and 5, "33" at 7 and 8, and the last "05" at 12 and 13. The
  // first has a comma after it and is matched although a blank precedes it.
  editor.setPlainText(QStringLiteral("abc 05,33,x,05 y"));
  ASSERT_TRUE(kit.BoldWinningNumbersInRichText().ok());
  EXPECT_EQ(formatAt(4).fontWeight(), QFont::Bold);
  EXPECT_TRUE(formatAt(5).fontUnderline());
  EXPECT_FALSE(formatAt(4).fontItalic());
  EXPECT_EQ(formatAt(7).fontWeight(), QFont::Bold);  // ,33, by the second pass
  EXPECT_TRUE(formatAt(7).fontItalic());
  EXPECT_NE(formatAt(12).fontWeight(), QFont::Bold);  // ,05 followed by a blank
}

}  // namespace
