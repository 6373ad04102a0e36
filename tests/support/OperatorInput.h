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

// A click on a list's row, in the given column, where the view shows it.
inline void clickRow(QAbstractItemView* list, int row, int column = 1) {
  const QRect cell = list->visualRect(list->model()->index(row, column));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace tovak::test
