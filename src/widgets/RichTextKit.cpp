/*
 * Runs the commands of a rich-text editor screen on widgets the screen has assigned: character and
 * paragraph formatting, clipboard edits, captions and paging. Each command tests the widgets it
 * needs and answers a missing one with an Error. Paging passes one number between a text box and a
 * scroll bar, with its sign turned on the way. Copy, cut and paste share one convention, HTML
 * source carried as the clipboard's plain text, so they have to change together.
 */
#include "widgets/RichTextKit.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include "core/Numbers.h"
#include "widgets/WinningNumberMarks.h"

namespace tovak::widgets {

namespace {

Error missing(const char* what) { return Error{QStringLiteral("找不到物件: %1").arg(QString::fromUtf8(what))}; }

// A null pointer fails every cast just as an unsupported widget type does, so both give nullopt
// and callers report both as missing. An empty box still counts as a value.
std::optional<QString> textOf(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return std::nullopt;
}

struct NamedColour {
  const char* name;
  QColor colour;
};
// The box text must equal a name exactly, with no trimming.
const NamedColour kColours[] = {
    {"黑", QColor(0, 0, 0)},     {"白", QColor(255, 255, 255)}, {"紅", QColor(255, 0, 0)},
    {"綠", QColor(0, 255, 0)},   {"藍", QColor(0, 0, 255)},     {"黃", QColor(255, 255, 0)},
    {"紫", QColor(255, 0, 255)}, {"水藍", QColor(0, 255, 255)},
};

}  // namespace

// With nothing selected, QTextEdit keeps the family for the text typed next.
Status RichTextKit::ApplySelFontName() {
  if (!editor) return missing("editor");
  const auto name = textOf(fontNameBox);
  if (!name) return missing("fontNameBox");
  editor->setFontFamily(*name);
  return {};
}

Status RichTextKit::ApplySelFontSize() {
  if (!editor) return missing("editor");
  const auto size = textOf(fontSizeBox);
  if (!size) return missing("fontSizeBox");
  bool ok = false;
  const double points = size->trimmed().toDouble(&ok);
  if (!ok || points <= 0) return Error{QStringLiteral("型態不符合: %1").arg(*size)};
  editor->setFontPointSize(points);
  return {};
}

Status RichTextKit::ShowNameCaption() {
  const auto name = textOf(nameBox);
  if (!name) return missing("nameBox");
  if (!Label5) return missing("Label5");
  Label5->setText(QStringLiteral("姓名:") + *name);
  return {};
}

Status RichTextKit::ShowPageCaption() {
  if (!pageBox) return missing("pageBox");
  if (!pageScroll) return missing("pageScroll");
  // Page 3 becomes scroll value -3. int() drops any fraction, and QScrollBar clamps to its range,
  // so that range has to extend below zero.
  pageScroll->setValue(-int(NumericValue(pageBox->text())));
  if (!pageLabel) return missing("pageLabel");
  pageLabel->setText(QStringLiteral("頁次:") + pageBox->text());
  return {};
}

Status RichTextKit::ApplyFontSize() {
  if (!sizeTarget) return missing("sizeTarget");
  const auto size = textOf(sizeBox);
  if (!size) return missing("sizeBox");
  const double points = NumericValue(*size);
  if (points <= 0) return Error{QStringLiteral("無效的字型大小: %1").arg(*size)};
  // Changing a copy of the present font keeps its family, weight and style.
  QFont f = sizeTarget->font();
  f.setPointSizeF(points);
  sizeTarget->setFont(f);
  return {};
}

// Alignment keys act whether or not the button is checked; bold, italic and underline follow the
// checked state, so their actions must be checkable or they could only switch the format off. An
// unknown key changes nothing and still succeeds.
Status RichTextKit::ApplyToolbarFormat(QAction* button) {
  if (!editor) return missing("editor");
  if (!button) return missing("toolbar button");
  const QString key = button->objectName();
  const bool pressed = button->isChecked();
  if (key == QLatin1String("left"))
    editor->setAlignment(Qt::AlignLeft);
  else if (key == QLatin1String("right"))
    editor->setAlignment(Qt::AlignRight);
  else if (key == QLatin1String("center"))
    editor->setAlignment(Qt::AlignHCenter);
  else if (key == QLatin1String("bold"))
    editor->setFontWeight(pressed ? QFont::Bold : QFont::Normal);
  else if (key == QLatin1String("italic"))
    editor->setFontItalic(pressed);
  else if (key == QLatin1String("underline"))
    editor->setFontUnderline(pressed);
  return {};
}

Status RichTextKit::ApplySelColorByName() {
  if (!editor) return missing("editor");
  const auto name = textOf(colorBox);
  if (!name) return missing("colorBox");
  // A name outside the table leaves the colour as it was, and the command still succeeds.
  for (const NamedColour& c : kColours)
    if (*name == QString::fromUtf8(c.name)) {
      editor->setTextColor(c.colour);
      break;
    }
  return {};
}

Status RichTextKit::UpdateEditCommands() {
  if (!editor) return missing("editor");
  if (!cutCommand) return missing("cutCommand");
  if (!copyCommand) return missing("copyCommand");
  if (!pasteCommand) return missing("pasteCommand");
  const bool selected = !editor->textCursor().selectedText().isEmpty();
  cutCommand->setEnabled(selected);
  // Copy takes the state that cut ended up with, so the two commands stay alike.
  copyCommand->setEnabled(cutCommand->isEnabled());
  // Qt may return null here when the clipboard offers no data.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  pasteCommand->setEnabled(data && (data->hasText() || data->hasImage()));
  return {};
}

Status RichTextKit::CopySelection() {
  if (!editor) return missing("editor");
  // The markup goes on the clipboard as plain text, so formatting survives a paste here.
  QGuiApplication::clipboard()->setText(editor->textCursor().selection().toHtml());
  return {};
}

Status RichTextKit::CutSelection() {
  // The copy comes first: if it fails, the text stays in the document. It also checks editor for
  // the line below.
  if (Status s = CopySelection(); !s) return s;
  editor->textCursor().removeSelectedText();
  return {};
}

Status RichTextKit::PasteSelection() {
  if (!editor) return missing("editor");
  QTextCursor c = editor->textCursor();
  // Reads the plain text as HTML, the counterpart of the markup that CopySelection puts there.
  c.insertHtml(QGuiApplication::clipboard()->text());
  return {};
}

Status RichTextKit::ShowPageFromScroll() {
  if (!pageScroll) return missing("pageScroll");
  if (!pageBox) return missing("pageBox");
  // Scroll value -3 shows as page 3. The box is written before the callback runs, so a redraw that
  // reads it finds the new page.
  pageBox->setText(QString::number(-pageScroll->value()));
  if (RenderLedgerStatement) RenderLedgerStatement();
  return {};
}

// Works like ShowPageFromScroll, but the number goes to sheetBox and pageBox stays untouched.
Status RichTextKit::ShowSheetFromScroll() {
  if (!pageScroll) return missing("pageScroll");
  if (!sheetBox) return missing("sheetBox");
  sheetBox->setText(QString::number(-pageScroll->value()));
  if (RenderLedgerStatement) RenderLedgerStatement();
  return {};
}

Status RichTextKit::BoldWinningNumbersInRichText() {
  if (!editor) return missing("editor");
  if (Label4.size() < 7) return missing("Label4");
  QStringList labels;
  for (const auto& l : Label4) {
    if (!l) return missing("Label4");
    labels << l->text();
  }
  const QString text = editor->toPlainText();
  // characterCount includes the final paragraph separator, so the last valid cursor position is
  // one less: 5 for "abcde", 0 for an empty document.
  const int end = editor->document()->characterCount() - 1;
  for (const TextMark& m : winningNumberMarks(text, labels, TaiPairs)) {
    QTextCursor c(editor->document());
    // Qt ignores a position past the end, so both ends are clamped. With end 5, a mark at 4 of
    // length 3 covers 4 to 5; one starting past the end becomes an empty selection and formats
    // nothing. The cursor is separate from the editor's own, so the user's selection stays.
    c.setPosition(std::min(m.offset, end));
    c.setPosition(std::min(m.offset + m.length, end), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    f.setFontUnderline(true);
    if (m.italic) f.setFontItalic(true);
    // Merging changes only the properties set in f, so font family, size and colour survive, as
    // does italic already on text whose mark does not ask for it.
    c.mergeCharFormat(f);
  }
  return {};
}

}  // namespace tovak::widgets
