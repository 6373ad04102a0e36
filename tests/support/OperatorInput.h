#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace tovak::test {

// As the operator types into a box: a click into it, all of its text chosen, the keys.
inline void keyIn(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

// The same for Chinese text: each character reaches the box as an input method hands it over.
inline void keyInByInputMethod(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : text) {
    QInputMethodEvent e;
    e.setCommitString(QString(c));
    QApplication::sendEvent(box, &e);
  }
}

// Digits and marks on the numeric keypad, as the operator types bets.
inline void keypad(QWidget* w, const char* keys) {
  for (const char* k = keys; *k; ++k) {
    const char c = *k;
    Qt::Key key = Qt::Key_unknown;
    if (c >= '0' && c <= '9')
      key = static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
    else if (c == '+')
      key = Qt::Key_Plus;
    else if (c == '-')
      key = Qt::Key_Minus;
    else if (c == '*')
      key = Qt::Key_Asterisk;
    else if (c == '.')
      key = Qt::Key_Period;
    else if (c == '/')
      key = Qt::Key_Slash;
    QTest::keyClick(w, key, Qt::KeypadModifier);
  }
}

// The event loop's passes between a command and the operator's next input. After a wait the
// operator could see (a slow server, say), input queued meanwhile is dropped until they have
// been gone through; a test's next click must come after them, as a person's does.
inline void passesAfterACommand() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// A click on a list's row, in the given column, where the view shows it.
inline void clickRow(QAbstractItemView* list, int row, int column = 1) {
  const QRect cell = list->visualRect(list->model()->index(row, column));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace tovak::test
