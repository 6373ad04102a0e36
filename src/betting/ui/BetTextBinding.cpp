/*
 * Routes keys, edits and mouse presses of the entry controls into the bet text model and writes
 * the model's state back to the controls. eventFilter sees an event before its widget does: in the
 * bet text, printable characters, Enter and Backspace go to the model alone, while other keys stay
 * with the box and come back through textEdited if they change the text. readScreen copies the tab
 * and the three options into the model before a key or edit, and refresh shows the result.
 * shownFocus_ holds the place last given the focus, so applyFocus moves it only when the model
 * asks for another.
 */
#include "betting/ui/BetTextBinding.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "widgets/MessageBoxes.h"

namespace tovak::betting::ui {

namespace {
// An open box takes the system window colour, never the bet text box's colour of the game.
QColor backColour(BoxColour c, const QWidget* box) {
  switch (c) {
    case BoxColour::Blue:
      return QColor(128, 128, 255);
    case BoxColour::PaleBlue:
      return QColor(192, 192, 255);
    case BoxColour::Pink:
      return QColor(255, 192, 192);
    case BoxColour::Window:
      break;
  }
  // Reads the palette of the box's class, because setBase changes the box's own palette, which
  // would give back the last game colour.
  return QApplication::palette(box).color(QPalette::Active, QPalette::Base);
}

void setBase(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
}  // namespace

int betKeyCode(const QKeyEvent* e) {
  const int k = e->key();
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  // Qt gives both digit rows the same key, so the keypad flag picks the base: 7 is 96 + 7 = 103 on
  // the keypad and 48 + 7 = 55 on the main keyboard.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? 96 : 48) + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Asterisk:
      return keypad ? 106 : 56;  // Shift+8 on the main keyboard
    case Qt::Key_Plus:
      return keypad ? 107 : 187;
    case Qt::Key_Minus:
      return keypad ? 109 : 189;
    case Qt::Key_Period:
      return keypad ? 110 : 190;
    case Qt::Key_Slash:
      return keypad ? 111 : 191;
    case Qt::Key_Comma:
      return 188;
    // Shifted main-keyboard digits keep their key's code.
    case Qt::Key_Exclam:
      return 49;
    case Qt::Key_At:
      return 50;
    case Qt::Key_NumberSign:
      return 51;
    case Qt::Key_Dollar:
      return 52;
    case Qt::Key_Percent:
      return 53;
    case Qt::Key_AsciiCircum:
      return 54;
    case Qt::Key_Ampersand:
      return 55;
    case Qt::Key_ParenLeft:
      return 57;
    case Qt::Key_ParenRight:
      return 48;
    default:
      // A key without a code can still carry a character, which betTextKey passes to the model
      // along with this 0.
      return 0;
  }
}

// Text5, SSTab1, the amount boxes and their labels must be set, as they are used unchecked;
// Command11, Label9 and the row captions may be null.
BetTextBinding::BetTextBinding(engine::EngineState& engine, BetTextControls controls, QObject* parent)
    : QObject(parent), model(engine), c(controls) {
  c.Text5->installEventFilter(this);
  // Edits that arrive without a key (paste from the menu, drop) are changes too.
  connect(c.Text5, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t == model.text()) return;
    readScreen();
    model.userEdit(t, c.Text5->cursorPosition());
    refresh();
  });
  for (int i = 0; i < AmountRowCount; ++i) {
    for (Side side : {Side::Customer, Side::Upper}) {
      QLineEdit* b = box(i, side);
      b->installEventFilter(this);
      // setText does not emit textEdited, so refresh can write the model's amount into the box
      // without coming back here.
      connect(b, &QLineEdit::textEdited, this, [this, i, side](const QString& t) {
        readScreen();
        model.setAmount(i, side, t);
        refresh();
      });
    }
  }
  if (c.Command11) c.Command11->installEventFilter(this);
  model.onMessage = [this](const QString& m) { widgets::showMessage(c.Text5, m, msg::Caption, widgets::Icon::Stop); };
  // Clears explicitly as well, because currentChanged is not emitted when the chosen tab is
  // already the current one.
  model.chooseTab = [this](int t) {
    c.SSTab1->setCurrentIndex(t);
    if (clearCommand)
      clearCommand();
    else
      clear();
  };
}

void BetTextBinding::readScreen() {
  model.tab = c.SSTab1->currentIndex();
  model.fiveBall = fiveBall();
  model.keepAmounts = keepAmounts();
  model.upperEntry = upperEntry();
}

void BetTextBinding::clear() {
  readScreen();
  model.clearPanel();
  // Marking another place as shown makes applyFocus see a difference when the model asks for the
  // bet text, so Text5 gets the focus even if the model was there before.
  shownFocus_ = Focus{Focus::PlaceBet};  // the clear always puts the focus on Text5
  refresh();
}

QLineEdit* BetTextBinding::box(int row, Side side) const {
  const auto r = static_cast<size_t>(row);
  return side == Side::Customer ? c.Text10[r] : c.Text14[r];
}

void BetTextBinding::setAmount(int row, Side side, const QString& text) {
  readScreen();
  model.setAmount(row, side, text);
  refresh();
}

void BetTextBinding::refresh() {
  const bool rewritten = c.Text5->text() != model.text();
  if (rewritten) {
    const QSignalBlocker block(c.Text5);
    c.Text5->setText(model.text());
  }
  // A selection the operator is making in an unchanged text stays.
  if (rewritten || !c.Text5->hasSelectedText()) c.Text5->setCursorPosition(model.caret());
  for (int i = 0; i < AmountRowCount; ++i) {
    const auto r = static_cast<size_t>(i);
    const auto& row = model.rows[r];
    for (Side side : {Side::Customer, Side::Upper}) {
      QLineEdit* b = box(i, side);
      // Writes only a text that differs: setText moves the caret to the end, which would disturb
      // the box being typed in.
      if (b->text() != row.box(side).text) b->setText(row.box(side).text);
      b->setEnabled(row.enabled);
      setBase(b, backColour(row.box(side).colour, b));
    }
    c.Label11[r]->setText(row.customer.label);
    c.Label12[r]->setText(row.upper.label);
    // rowCaption has four entries, so r must stay below 4 in this block.
    if (i < 4) {
      for (QWidget* w :
           {static_cast<QWidget*>(c.Text10[r]), static_cast<QWidget*>(c.Text14[r]), static_cast<QWidget*>(c.Label11[r]),
            static_cast<QWidget*>(c.Label12[r]), static_cast<QWidget*>(c.rowCaption[r])})
        if (w) w->setVisible(row.shown);
    }
  }
  if (c.Label9) c.Label9->setText(model.label9);
  // Comes after the rows are enabled, since a disabled box cannot take the focus.
  applyFocus();
}

// Compares with the place last shown, not with the widget that has the focus now, so a repeated
// refresh neither pulls the operator back nor selects an amount again.
void BetTextBinding::applyFocus() {
  if (model.focus == shownFocus_) return;
  shownFocus_ = model.focus;
  switch (model.focus.where) {
    case Focus::BetText:
      c.Text5->setEnabled(true);
      c.Text5->setFocus();
      break;
    case Focus::Customer:
    case Focus::Upper: {
      QLineEdit* b = box(model.focus.row, model.focus.where == Focus::Customer ? Side::Customer : Side::Upper);
      b->setFocus();
      b->selectAll();
      break;
    }
    case Focus::PlaceBet:
      if (c.Command11) c.Command11->setFocus();
      break;
  }
}

bool BetTextBinding::betTextKey(QKeyEvent* e) {
  readScreen();
  // The key came to the bet text, so both records start equal there; a difference after the model
  // has run is a move it asked for.
  model.focus = shownFocus_ = Focus{};
  const int code = betKeyCode(e);
  const bool control = e->modifiers() & Qt::ControlModifier;
  // Ctrl combinations lose their character and go to the box, but Enter and Backspace get theirs
  // back from the next two lines.
  QString character = control ? QString() : e->text();
  if (code == 13) character = QStringLiteral("\r");
  if (code == 8) character = QStringLiteral("\b");
  // A mouse click or drag moves the caret and selection without telling the model, so both are
  // copied before the key acts on them.
  model.setCaret(c.Text5->cursorPosition());
  if (c.Text5->hasSelectedText())
    model.setSelection(c.Text5->selectionStart(), static_cast<int>(c.Text5->selectedText().size()));
  if (!character.isEmpty() && (character[0].isPrint() || code == 13 || code == 8)) {
    model.pressKey(code, character.left(1));
    refresh();
    return true;
  }
  // Keys without a character (arrows, Delete, Ctrl+V ...) keep the box's own handling.
  model.keyDown(code, e->modifiers() & Qt::ShiftModifier);
  // The box acts on the key only after the return, so this shows the model as it stands before the
  // key's own effect.
  refresh();
  return false;  // the box handles the key; an edit comes back through textEdited
}

bool BetTextBinding::amountEvent(int row, Side side, QEvent* event) {
  QLineEdit* b = box(row, side);
  // The press is handled whole here, so a click selects the full amount instead of placing a caret
  // in it.
  if (event->type() == QEvent::MouseButtonPress) {
    b->setFocus();
    model.amountMousePress(row, side);
    shownFocus_ = model.focus;
    b->selectAll();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const QString t = key->text();
  const bool backspace = key->key() == Qt::Key_Backspace;
  if (!isEnter(key) && !backspace && (t.isEmpty() || !t[0].isPrint()))
    return false;  // arrows and other keys without a character
  readScreen();
  model.focus = shownFocus_ = Focus{side == Side::Customer ? Focus::Customer : Focus::Upper, row};
  // Enter from either keyboard part gives 13, Backspace 8, and a character its own code, so "5"
  // gives 53.
  const int code = isEnter(key) ? 13 : backspace ? 8 : t[0].unicode();
  const bool taken = model.amountKeyPress(row, side, code);
  // Only the focus is applied: an accepted character is not in the box yet, and textEdited brings
  // the new amount to the model once it is.
  applyFocus();
  return isEnter(key) || !taken;  // a refused character does not go in
}

bool BetTextBinding::eventFilter(QObject* watched, QEvent* event) {
  if (watched == c.Text5) {
    if (event->type() == QEvent::KeyPress) return betTextKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::MouseButtonPress && textClicked) textClicked();
    return false;
  }
  if (watched == c.Command11) {
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
      c.Command11->click();
      // The event ends here, so neither the button nor a dialog around it acts on the same Enter
      // again.
      return true;
    }
    return false;
  }
  for (int i = 0; i < AmountRowCount; ++i)
    for (Side side : {Side::Customer, Side::Upper})
      if (watched == box(i, side)) return amountEvent(i, side, event);
  return false;
}

}  // namespace tovak::betting::ui
