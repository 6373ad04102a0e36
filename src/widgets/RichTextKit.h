#pragma once
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QTextEdit>

#include <functional>
#include <vector>

#include "core/Result.h"

namespace tovak::widgets {

// The formatting and edit commands of a rich-text statement editor. A screen gives the
// objects it has; an operation whose object is missing fails before it changes anything
// and returns the failure to the caller.
class RichTextKit {
 public:
  QPointer<QTextEdit> editor;
  // Boxes whose text is read: a QLineEdit, QComboBox or QLabel.
  QPointer<QWidget> fontNameBox, fontSizeBox, colorBox, sizeBox, nameBox;
  QPointer<QWidget> sizeTarget;  // the control whose font size ApplyFontSize sets
  QPointer<QAction> cutCommand, copyCommand, pasteCommand;
  QPointer<QLineEdit> pageBox;      // holds a page number
  QPointer<QScrollBar> pageScroll;  // its value is the page number negated
  QPointer<QLabel> pageLabel;
  QPointer<QLabel> Label5;
  QPointer<QLineEdit> sheetBox;          // the first date box, written by ShowSheetFromScroll
  std::vector<QPointer<QLabel>> Label4;  // six winning numbers, then the special number
  QStringList TaiPairs;                  // entries 0 to 5
  std::function<void()> RenderLedgerStatement;

  Status ApplySelFontName();
  Status ApplySelFontSize();
  Status ShowNameCaption();
  Status ShowPageCaption();
  Status ApplyFontSize();
  // The button's key is its object name; its value is whether it is checked.
  Status ApplyToolbarFormat(QAction* button);
  Status ApplySelColorByName();
  Status UpdateEditCommands();
  Status CopySelection();
  Status CutSelection();
  Status PasteSelection();
  Status ShowPageFromScroll();
  Status ShowSheetFromScroll();
  Status BoldWinningNumbersInRichText();
};

}  // namespace tovak::widgets
