// The layout pass and the syntax help of the bet entry screen.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "betting/EntryLayout.h"
#include "betting/SyntaxHelp.h"
#include "betting/ui/frm下注.h"
#include "widgets/FlexGrid.h"
#include "widgets/Twips.h"
#include "widgets/WindowFrame.h"

namespace tovak::betting::ui {
namespace {

using widgets::px;

// A size the control refuses (below zero) leaves it as it was.
void setWidth(QWidget* w, int twips) {
  if (twips >= 0) w->resize(px(twips), w->height());
}
void setHeight(QWidget* w, int twips) {
  if (twips >= 0) w->resize(w->width(), px(twips));
}
void setLeft(QWidget* w, int twips) { w->move(px(twips), w->y()); }
void setTop(QWidget* w, int twips) { w->move(w->x(), px(twips)); }
void setFontPoints(QWidget* w, int points) {
  // QFont takes no point size of zero or less, so such a value leaves the font alone.
  if (points <= 0) return;
  QFont f = w->font();
  f.setPointSize(points);
  w->setFont(f);
}

}  // namespace

void frm下注::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Form_Resize();
}

// Takes every measure from the outer window size in one calculation, then applies it. Fonts and
// widths come before the page load at the end, which depends on them.
void frm下注::Form_Resize() {
  const QSize outer = widgets::outerSizeTwips(this);
  const EntryLayout l = computeEntryLayout(outer.width(), outer.height());
  setWidth(Frame7, l.panelWidth);
  setHeight(Frame7, l.panelHeight);
  setLeft(Command11, l.buttonLefts[0]);
  setLeft(Command15, l.buttonLefts[1]);
  setLeft(Command10, l.buttonLefts[2]);
  setWidth(SSTab1, l.tabWidth);
  for (auto* f : AmountFrame) setLeft(f, l.amountFrameLeft);
  for (auto* h : RichTextBox) setWidth(h, l.helpWidth);
  setWidth(Text5, l.betTextWidth);
  setHeight(Text5, l.betTextHeight);
  for (auto [list, left] : {std::pair{VSFlexGrid1, l.customerLeft}, std::pair{VSFlexGrid2, l.upperLeft}}) {
    setLeft(list, left);
    setWidth(list, l.sideWidth);
    setHeight(list, l.listHeight);
    // The three widths go to columns 1 to 3; column 0 keeps its own.
    for (int c = 0; c < 3; ++c) list->setColWidthTwips(c + 1, l.listColumns[static_cast<size_t>(c)]);
  }
  // These two frames keep their top and height, unlike Frame5 and Frame6 below, which are placed
  // in both directions.
  for (auto [frame, left] : {std::pair{Frame14, l.customerLeft}, std::pair{Frame15, l.upperLeft}}) {
    setLeft(frame, left);
    setWidth(frame, l.sideWidth);
  }
  for (auto [frame, left] : {std::pair{Frame5, l.customerLeft}, std::pair{Frame6, l.upperLeft}}) {
    setTop(frame, l.frameTop);
    setLeft(frame, left);
    setWidth(frame, l.sideWidth);
    setHeight(frame, l.frameHeight);
  }
  setWidth(VSFlexGrid3, l.gridWidth);
  setTop(VSFlexGrid3, l.gridTop);
  setHeight(VSFlexGrid3, l.gridHeight);
  for (auto* s : {ListView4, ListView5}) {
    setWidth(s, l.searchWidth);
    setFontPoints(s, l.searchFont);
    // Qt's setColumnWidth counts pixels, hence px here, while the grids' setColWidthTwips takes
    // the twips as they are.
    s->setColumnWidth(0, px(l.searchColumnWidth));
  }
  // gridColumns[0] belongs to column 1, and so on to column 10. Column 0 keeps the narrow width
  // wireSlipPage gave it.
  for (int c = 0; c < 10; ++c) VSFlexGrid3->setColWidthTwips(c + 1, l.gridColumns[static_cast<size_t>(c)]);
  for (auto* g : {VSFlexGrid1, VSFlexGrid2, VSFlexGrid3}) setFontPoints(g, l.listFont);
  // Row fitting comes after the column widths and the list font, so that it works with their final
  // values.
  for (auto* g : {VSFlexGrid1, VSFlexGrid2}) fitPartyRows(g);
  setFontPoints(Text5, l.betTextFont);
  // showSlipPage derives its drawing font from the form width and wraps at the width of the data
  // column, so the page in view is loaded again once both have changed.
  LoadSlipPage(state_.pageSide == PageSide::Customer ? 1 : 2);
}

void frm下注::LoadSyntaxHelp() {
  for (int t = 0; t < EntryTabCount; ++t) {
    QFont f = RichTextBox[t]->font();
    f.setPointSize(SyntaxHelpFontPoints);
    RichTextBox[t]->setFont(f);
    // Plain text, so a character such as "<" in the help shows as it is and is not read as markup.
    RichTextBox[t]->setPlainText(syntaxHelpText(t));
  }
}

}  // namespace tovak::betting::ui
