#pragma once
#include <QString>
#include <QVariant>

#include "core/Result.h"

namespace tovak::app {

// The four-function calculator that can stand in front of the login: its keys, its display
// and the two entry codes typed on its digit keys.
class CalculatorLogic {
 public:
  // What a digit key led to: nothing, or one of the two entry codes.
  enum class Entry { None, Login, RemoteLogin };

  CalculatorLogic(QString entryCode = {}, QString remoteEntryCode = {});

  void load();         // the starting state
  void cancel();       // C
  void cancelEntry();  // CE
  void decimal();      // .
  Entry digit(int d);  // a digit key, 0..9
  // A numeric-keypad key 1..9 released on a digit key: only the first code is tested.
  Entry keypadDigit(int d);
  // '/', '+', 'X', '-', '='. Division by zero gives the warning and keeps the running result.
  Status operatorKey(QChar o);
  void percent();  // %

  const QString& display() const { return display_; }
  int operandTally() const { return OperandTally; }
  const QString& lastInputKind() const { return LastInputKind; }
  const QString& pendingOperator() const { return PendingOperator; }

  static QString resultText(double x);

 private:
  static double numberOf(const QVariant& operand);
  QString operandText(const QVariant& operand) const;
  void putBeforePoint(int d);
  Entry testCodes(bool both) const;

  QString entryCode_;
  QString remoteEntryCode_;
  QString display_;
  QVariant FirstOperand;  // a number, or the display text it was taken from
  QVariant SecondOperand;
  QString SavedDisplay;
  bool DecimalEntered = false;
  int OperandTally = 0;
  QString LastInputKind;
  QString PendingOperator;
};

inline const QString DivideByZero = QStringLiteral("分母不能為 0");
inline const QString CalculatorCaption = QStringLiteral("計算機");

}  // namespace tovak::app
