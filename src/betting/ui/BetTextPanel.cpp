#include "betting/ui/BetTextPanel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::betting::ui {

namespace {
const char* const TabCaptions[] = {"2.3.4星", "特別號", "台號", "特三尾", "天地碰", "反轉樂", "全車"};
const char* const RowCaptions[] = {"二星:", "三星:", "四星:", "全車:", "特別號:", "台號:",
                                   "特三尾:", "天二:", "天三:", "反轉樂:", "全車:"};

QColor backColour(RowColour c) {
  switch (c) {
    case RowColour::Blue: return QColor(128, 128, 255);
    case RowColour::PaleBlue: return QColor(192, 192, 255);
    default: return QColor();
  }
}
}  // namespace

int betKeyCode(const QKeyEvent* e) {
  const int k = e->key();
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? 96 : 48) + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;  // Shift+8 on the main keyboard
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Comma: return 188;
    // Shifted main-keyboard digits keep their key's code.
    case Qt::Key_Exclam: return 49;
    case Qt::Key_At: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_AsciiCircum: return 54;
    case Qt::Key_Ampersand: return 55;
    case Qt::Key_ParenLeft: return 57;
    case Qt::Key_ParenRight: return 48;
    default: return 0;
  }
}

BetTextBox::BetTextBox(BetTextEditor& model, QWidget* parent) : QLineEdit(parent), model_(model) {
  setObjectName(QStringLiteral("Text5"));
  // Edits that arrive without a key (paste from the menu, drop) are changes too.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t == model_.text()) return;
    model_.userEdit(t, cursorPosition());
    showModel();
    if (changed) changed();
  });
}

void BetTextBox::showModel() {
  if (text() != model_.text()) {
    const QSignalBlocker block(this);
    setText(model_.text());
  }
  setCursorPosition(model_.caret());
}

void BetTextBox::keyPressEvent(QKeyEvent* e) {
  const int code = betKeyCode(e);
  const bool control = e->modifiers() & Qt::ControlModifier;
  QString character = control ? QString() : e->text();
  if (code == 13) character = QStringLiteral("\r");
  if (code == 8) character = QStringLiteral("\b");
  model_.setCaret(cursorPosition());
  if (!character.isEmpty() && (character[0].isPrint() || code == 13 || code == 8)) {
    model_.pressKey(code, character.left(1));
  } else {
    // Keys without a character (arrows, Delete, Ctrl+V ...) keep the box's own handling.
    model_.keyDown(code);
    showModel();
    QLineEdit::keyPressEvent(e);
    if (text() != model_.text()) model_.userEdit(text(), cursorPosition());
    else model_.setCaret(cursorPosition());
  }
  showModel();
  if (changed) changed();
}

void BetTextBox::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  model_.setCaret(cursorPosition());
  if (clicked) clicked();
}

BetTextPanel::BetTextPanel(engine::EngineState& engine, QWidget* parent)
    : QWidget(parent), model(engine) {
  using widgets::twipsRect;
  setObjectName(QStringLiteral("Frame7"));
  resize(widgets::twipsSize(6600, 3600));
  Text5 = new BetTextBox(model, this);
  Text5->setGeometry(twipsRect(120, 120, 5000, 360));
  Command11 = new QPushButton(QStringLiteral("下注(F12)"), this);
  Command11->setObjectName(QStringLiteral("Command11"));
  Command11->setGeometry(twipsRect(5200, 120, 1200, 360));
  Command11->installEventFilter(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setGeometry(twipsRect(120, 600, 6300, 2900));
  std::array<QWidget*, 7> pages{};
  std::array<int, 7> used{};
  for (int t = 0; t < 7; ++t) {
    pages[static_cast<size_t>(t)] = new QWidget;
    SSTab1->addTab(pages[static_cast<size_t>(t)], QString::fromUtf8(TabCaptions[t]));
  }
  for (int i = 0; i < AmountRowCount; ++i) {
    const auto r = static_cast<size_t>(i);
    QWidget* page = pages[static_cast<size_t>(tabOfRow(i))];
    const int top = 120 + 420 * used[static_cast<size_t>(tabOfRow(i))]++;
    rowCaption[r] = new QLabel(QString::fromUtf8(RowCaptions[i]), page);
    rowCaption[r]->setGeometry(twipsRect(120, top, 800, 360));
    Text10[r] = new QLineEdit(page);
    Text10[r]->setObjectName(QStringLiteral("Text10_%1").arg(i));
    Text10[r]->setGeometry(twipsRect(960, top, 1000, 360));
    Label11[r] = new QLabel(QStringLiteral("(0)"), page);
    Label11[r]->setObjectName(QStringLiteral("Label11_%1").arg(i));
    Label11[r]->setGeometry(twipsRect(2000, top, 1000, 360));
    Text14[r] = new QLineEdit(page);
    Text14[r]->setObjectName(QStringLiteral("Text14_%1").arg(i));
    Text14[r]->setGeometry(twipsRect(3100, top, 1000, 360));
    Label12[r] = new QLabel(QStringLiteral("(0)"), page);
    Label12[r]->setObjectName(QStringLiteral("Label12_%1").arg(i));
    Label12[r]->setGeometry(twipsRect(4140, top, 1000, 360));
    for (Side side : {Side::Customer, Side::Upper}) {
      QLineEdit* b = box(i, side);
      b->installEventFilter(this);
      connect(b, &QLineEdit::textEdited, this, [this, i, side](const QString& t) {
        model.setAmount(i, side, t);
        refresh();
      });
    }
  }
  Label9 = new QLabel(model.label9, pages[Reverse]);
  Label9->setObjectName(QStringLiteral("Label9"));
  Label9->setGeometry(twipsRect(5200, 120, 1000, 360));

  model.onMessage = [this](const QString& m) {
    widgets::showMessage(this, m, msg::Caption, widgets::Icon::Stop);
  };
  model.chooseTab = [this](int t) {
    SSTab1->setCurrentIndex(t);
    runClear();
  };
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int t) {
    model.tab = t;
    runClear();
  });
  Text5->changed = [this] { refresh(); };
  refresh();
}

void BetTextPanel::setFiveBall(bool fiveBall) {
  model.fiveBall = fiveBall;
  SSTab1->setTabEnabled(Special, !fiveBall);
  SSTab1->setTabEnabled(Sky, !fiveBall);
}

void BetTextPanel::runClear() {
  if (clearCommand) clearCommand();
  else model.clearPanel();
  refresh();
  model.focus = Focus{};
  applyFocus();
}

QLineEdit* BetTextPanel::box(int row, Side side) const {
  const auto r = static_cast<size_t>(row);
  return side == Side::Customer ? Text10[r] : Text14[r];
}

void BetTextPanel::setAmount(int row, Side side, const QString& text) {
  model.setAmount(row, side, text);
  refresh();
}

void BetTextPanel::refresh() {
  Text5->showModel();
  for (int i = 0; i < AmountRowCount; ++i) {
    const auto& row = model.rows[static_cast<size_t>(i)];
    for (Side side : {Side::Customer, Side::Upper}) {
      QLineEdit* b = box(i, side);
      if (b->text() != row.box(side).text) b->setText(row.box(side).text);
      b->setEnabled(row.enabled);
      QPalette p = b->palette();
      const QColor c = backColour(row.colour);
      p.setColor(QPalette::Base, c.isValid() ? c : palette().color(QPalette::Base));
      b->setPalette(p);
      b->setVisible(row.shown);
    }
    const auto r = static_cast<size_t>(i);
    Label11[r]->setText(row.customer.label);
    Label12[r]->setText(row.upper.label);
    for (QWidget* w : {static_cast<QWidget*>(Label11[r]), static_cast<QWidget*>(Label12[r]),
                       static_cast<QWidget*>(rowCaption[r])})
      w->setVisible(row.shown);
  }
  Label9->setText(model.label9);
  applyFocus();
}

void BetTextPanel::applyFocus() {
  if (model.focus == shownFocus_) return;
  shownFocus_ = model.focus;
  switch (model.focus.where) {
    case Focus::BetText:
      Text5->setEnabled(true);
      Text5->setFocus();
      break;
    case Focus::Customer:
    case Focus::Upper: {
      QLineEdit* b = box(model.focus.row, model.focus.where == Focus::Customer ? Side::Customer
                                                                               : Side::Upper);
      b->setFocus();
      b->selectAll();
      break;
    }
    case Focus::PlaceBet:
      Command11->setFocus();
      break;
  }
}

bool BetTextPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Command11) {
    if (event->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(event)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        Command11->click();
        return true;
      }
    }
    return false;
  }
  for (int i = 0; i < AmountRowCount; ++i) {
    for (Side side : {Side::Customer, Side::Upper}) {
      QLineEdit* b = box(i, side);
      if (watched != b) continue;
      const Focus here{side == Side::Customer ? Focus::Customer : Focus::Upper, i};
      if (event->type() == QEvent::MouseButtonPress) {
        b->setFocus();
        model.amountMousePress(i, side);
        shownFocus_ = model.focus;
        b->selectAll();
        return true;
      }
      if (event->type() != QEvent::KeyPress) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      const QString t = key->text();
      if (!enter && (t.isEmpty() || !t[0].isPrint()) && key->key() != Qt::Key_Backspace)
        return false;  // arrows and other keys without a character
      model.focus = here;
      shownFocus_ = here;
      const int code = enter ? 13 : key->key() == Qt::Key_Backspace ? 8 : t[0].unicode();
      const bool taken = model.amountKeyPress(i, side, code);
      applyFocus();
      return enter || !taken;  // a refused character does not go in
    }
  }
  return false;
}

}  // namespace tovak::betting::ui
