#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "core/InputDuringWait.h"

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

// The program's own bound of a noticed wait, for the tests of what is dropped after one (the
// test main sets a longer one).
class RealNoticedWait {
 public:
  RealNoticedWait() : was_(noticedWaitMs()) { setNoticedWaitMs(700); }
  ~RealNoticedWait() { setNoticedWaitMs(was_); }

 private:
  int was_;
};

// A click on a list's row, in the given column, where the view shows it.
inline void clickRow(QAbstractItemView* list, int row, int column = 1) {
  const QRect cell = list->visualRect(list->model()->index(row, column));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace tovak::test
