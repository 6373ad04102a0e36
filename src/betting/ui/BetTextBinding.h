#pragma once
#include <QObject>

#include <array>
#include <functional>

#include "betting/BetTextEditor.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tovak::betting::ui {

// The key code a key carries into the bet text rules: keypad digits 96-105, keypad marks
// 106-111, main-keyboard digits (shifted or not) 48-57, letters 65-90, Enter 13.
int betKeyCode(const QKeyEvent* e);

// The controls of the keyboard entry panel that the bet text rules drive.
struct BetTextControls {
  QLineEdit* Text5 = nullptr;
  QTabWidget* SSTab1 = nullptr;
  std::array<QLineEdit*, AmountRowCount> Text10{}, Text14{};
  std::array<QLabel*, AmountRowCount> Label11{}, Label12{};
  std::array<QLabel*, 4> rowCaption{};  // 二星: 三星: 四星: 全車: of the 2.3.4星 tab
  QLabel* Label9 = nullptr;
  QPushButton* Command11 = nullptr;
};

// Puts the bet text model behind the panel's controls: Text5 only forwards its keys and
// edits to the model, the amount boxes their keys, edits and presses; after each the
// controls show the model (text, caret, rows, labels, focus).
class BetTextBinding : public QObject {
 public:
  BetTextBinding(engine::EngineState& engine, BetTextControls controls, QObject* parent);

  BetTextEditor model;
  BetTextControls c;

  // Read from the screen before each key: the game size, "下注保留", upper entry
  // ("上組下注分開" ticked and an upper level chosen).
  std::function<bool()> fiveBall = [] { return true; };
  std::function<bool()> keepAmounts = [] { return false; };
  std::function<bool()> upperEntry = [] { return false; };
  // The screen's clear command (Command2_Click), run after a tab chosen from the keyboard.
  std::function<void()> clearCommand;
  std::function<void()> textClicked;  // hides the name look-up lists

  // The model's half of the clear command, shown on the controls.
  void clear();
  // Writes an amount box from the program (the box's change handling runs).
  void setAmount(int row, Side side, const QString& text);
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void readScreen();
  bool betTextKey(QKeyEvent* e);
  bool amountEvent(int row, Side side, QEvent* event);
  void applyFocus();
  QLineEdit* box(int row, Side side) const;
  Focus shownFocus_;
};

}  // namespace tovak::betting::ui
