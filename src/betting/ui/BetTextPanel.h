#pragma once
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <functional>

#include "betting/BetTextEditor.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace tovak::betting::ui {

// The key code a key carries into the bet text rules: keypad digits 96-105, keypad marks
// 106-111, main-keyboard digits (shifted or not) 48-57, letters 65-90, Enter 13.
int betKeyCode(const QKeyEvent* e);

// Text5: a line edit that only forwards its keys and edits to the model, then shows the
// model's text and caret.
class BetTextBox : public QLineEdit {
 public:
  BetTextBox(BetTextEditor& model, QWidget* parent);
  std::function<void()> changed;  // after every forwarded event
  std::function<void()> clicked;  // hides the name look-up lists

  void showModel();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  BetTextEditor& model_;
};

// The keyboard entry panel: Text5, the tabs SSTab1 with the amount rows of each tab
// (Text10/Text14 with Label11/Label12), Label9 and the place-bet button Command11.
class BetTextPanel : public QWidget {
 public:
  BetTextPanel(engine::EngineState& engine, QWidget* parent = nullptr);

  BetTextEditor model;
  BetTextBox* Text5 = nullptr;
  QTabWidget* SSTab1 = nullptr;
  std::array<QLineEdit*, AmountRowCount> Text10{}, Text14{};
  std::array<QLabel*, AmountRowCount> Label11{}, Label12{}, rowCaption{};
  QLabel* Label9 = nullptr;
  QPushButton* Command11 = nullptr;

  // The screen's clear command (Command2); without one the model's own half runs.
  std::function<void()> clearCommand;
  void setFiveBall(bool fiveBall);
  // Writes an amount box from the program (the box's change handling runs).
  void setAmount(int row, Side side, const QString& text);
  // Model to controls: text, rows, labels and, when it moved, the focus.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void runClear();
  void applyFocus();
  QLineEdit* box(int row, Side side) const;
  Focus shownFocus_;
};

}  // namespace tovak::betting::ui
