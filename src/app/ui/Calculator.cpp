/*
 * Draws a calculator whose keys feed a logic object that may recognise an entry code in the digits
 * typed. A click or a key release goes to that object first, then its display is copied to the
 * read-only box, and only then is the outcome acted on. An entry code closes the window and calls
 * openLogin, with a background colour when the code came by clicks. The logic object holds all
 * arithmetic state; the window keeps none of its own.
 */
#include "app/ui/Calculator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {

using widgets::twipsRect;

namespace {
const char OperatorKeys[] = {'/', '+', 'X', '-', '='};
// Each button is drawn 60 twips smaller than the pitch, which leaves the gap between neighbours.
constexpr int Key = 600;  // a key's size and pitch, twips
}  // namespace

Calculator::Calculator(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), logic_(ctx.settings.CalculatorEntryCode, ctx.settings.CalculatorRemoteEntryCode) {
  setObjectName(QStringLiteral("Calculator"));
  setWindowTitle(QStringLiteral("計算機"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  QFont font(QStringLiteral("System"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  setFont(font);
  // Five columns and four rows of keys: 120 + 3000 + 120 = 3240 twips wide, 120 + 500 + 120 + 2400
  // + 120 = 3260 high.
  setFixedSize(widgets::twipsSize(120 + 5 * Key + 120, 120 + 500 + 120 + 4 * Key + 120));

  Readout = new QLineEdit(this);
  Readout->setObjectName(QStringLiteral("Readout"));
  Readout->setGeometry(twipsRect(120, 120, 5 * Key - 60, 500));
  Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Readout->setEnabled(false);
  Readout->setStyleSheet(QStringLiteral("background-color: yellow; color: black"));

  // Places a key by grid cell. Row 0 starts at 740, below the readout (120 + 500 + 120); a width
  // of 2 gives 2 * 600 - 60 = 1140 twips, covering the gap between the two cells.
  auto key = [this](const QString& caption, int column, int row, int width = 1) {
    auto* b = new QPushButton(caption, this);
    b->setGeometry(twipsRect(120 + column * Key, 740 + row * Key, width * Key - 60, Key - 60));
    // In a dialog a focused auto-default button would take Enter away from "=".
    b->setAutoDefault(false);
    return b;
  };
  // 7 8 9 / 4 5 6 / 1 2 3, then a double-width 0.
  for (int d = 1; d <= 9; ++d) Number[d] = key(QString::number(d), (d - 1) % 3, 2 - (d - 1) / 3);
  Number[0] = key(QStringLiteral("0"), 0, 3, 2);
  for (int i = 0; i < 10; ++i) {
    Number[i]->setObjectName(QStringLiteral("Number_%1").arg(i));
    Number[i]->installEventFilter(this);
    connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
  }
  Cancel = key(QStringLiteral("C"), 3, 0);
  CancelEntry = key(QStringLiteral("CE"), 4, 0);
  // Both tables run parallel to OperatorKeys: entry 0, "/", sits in column 4, row 2, and entry 4,
  // "=", in column 4, row 3.
  const int opColumn[] = {4, 3, 3, 4, 4};
  const int opRow[] = {2, 1, 2, 1, 3};
  for (int i = 0; i < 5; ++i) {
    Operator[i] = key(QString(QLatin1Char(OperatorKeys[i])), opColumn[i], opRow[i]);
    Operator[i]->setObjectName(QStringLiteral("Operator_%1").arg(i));
    Operator[i]->installEventFilter(this);
    connect(Operator[i], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
  }
  Decimal = key(QStringLiteral("."), 2, 3);
  Percent = key(QStringLiteral("%"), 3, 3);
  Operator[4]->setDefault(true);  // Enter presses "="

  connect(Cancel, &QPushButton::clicked, this, [this] {
    logic_.cancel();
    refresh();
  });
  connect(CancelEntry, &QPushButton::clicked, this, [this] {
    logic_.cancelEntry();
    refresh();
  });
  connect(Decimal, &QPushButton::clicked, this, [this] {
    logic_.decimal();
    refresh();
  });
  connect(Percent, &QPushButton::clicked, this, [this] {
    logic_.percent();
    refresh();
  });
  refresh();
}

QColor Calculator::mainScreenBackground(CalculatorLogic::Entry entry) {
  if (entry == CalculatorLogic::Entry::RemoteLogin) return QColor(255, 192, 255);
  return QApplication::palette().color(QPalette::Button);
}

void Calculator::refresh() { Readout->setText(logic_.display()); }

// The display is refreshed before the code is acted on, because entered may close the window and
// run the login.
void Calculator::Number_Click(int index) {
  const auto entry = logic_.digit(index);
  refresh();
  entered(entry);
}

// The readout is refreshed even when the operation fails, so it shows the logic's state behind the
// error message.
void Calculator::Operator_Click(int index) {
  const Status s = logic_.operatorKey(QLatin1Char(OperatorKeys[index]));
  refresh();
  if (!s) widgets::showError(this, s.error());
}

bool Calculator::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A key held down sends repeated releases; only the real one at the end counts.
    if (!key->isAutoRepeat()) {
      for (int i = 0; i < 5; ++i)
        if (watched == Operator[i]) {
          Operator_Click(i);  // any key released on an operator key
          return false;
        }
      for (QPushButton* n : Number)
        if (watched == n && (key->modifiers() & Qt::KeypadModifier) && key->key() >= Qt::Key_1 &&
            key->key() <= Qt::Key_9) {
          // The key codes of the digits are consecutive, so Key_7 - Key_0 gives 7. Keypad 0 is
          // outside the tested range and falls through to the base class.
          const auto entry = logic_.keypadDigit(key->key() - Qt::Key_0);
          refresh();
          // Only the first code is tested here, and the main screen keeps its colour.
          if (entry == CalculatorLogic::Entry::Login) {
            close();
            if (openLogin) openLogin(std::nullopt);
          }
          return false;
        }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Calculator::entered(CalculatorLogic::Entry entry) {
  if (entry == CalculatorLogic::Entry::None) return;
  // The connection must be switched before openLogin runs, so that the login finds the remote one
  // in place.
  if (entry == CalculatorLogic::Entry::RemoteLogin)
    ctx_.MainConnectionString = ctx_.settings.CalculatorRemoteConnection;
  close();
  if (openLogin) openLogin(mainScreenBackground(entry));
}

}  // namespace tovak::app::ui
