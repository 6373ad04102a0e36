/*
 * Runs a desk calculator as a state machine over the display text. LastInputKind tells a key
 * whether to extend the number shown or start a new one, and OperandTally counts the operands in
 * hand. When the tally reaches two, operatorKey applies PendingOperator, shows the result and
 * keeps it as the first operand. The digit keys also compare the display with the entry codes and
 * report a match to the caller.
 */
#include "app/Calculator.h"

namespace tovak::app {
namespace {
const QString NONE = QStringLiteral("NONE");
const QString NUMS = QStringLiteral("NUMS");
const QString OPS = QStringLiteral("OPS");
// Differs from OPS only in case, and QString compares case-sensitively, so the two stay distinct
// states.
const QString PCT = QStringLiteral("Ops");
const QString NEG = QStringLiteral("NEG");
const QString CE = QStringLiteral("CE");
}  // namespace

CalculatorLogic::CalculatorLogic(QString entryCode, QString remoteEntryCode)
    : entryCode_(std::move(entryCode)), remoteEntryCode_(std::move(remoteEntryCode)) {
  FirstOperand = 0.0;
  SecondOperand = 0.0;
  load();
}

void CalculatorLogic::load() {
  DecimalEntered = false;
  OperandTally = 0;
  LastInputKind = NONE;
  PendingOperator = QStringLiteral(" ");
  display_ = QStringLiteral("0.");
}

void CalculatorLogic::cancel() {
  display_ = QStringLiteral("0.");
  FirstOperand = 0.0;
  SecondOperand = 0.0;
  load();
}

// The tally and the pending operator survive, so 5 + 3 CE 4 = gives 9.
void CalculatorLogic::cancelEntry() {
  display_ = QStringLiteral("0.");
  DecimalEntered = false;
  LastInputKind = CE;
}

void CalculatorLogic::decimal() {
  if (LastInputKind == NEG)
    display_ = QStringLiteral("-0.");
  else if (LastInputKind != NUMS)
    display_ = QStringLiteral("0.");
  // A typed number already ends in a point, so this flag alone sends the next digits behind it: 7
  // . 5 shows "7.5".
  DecimalEntered = true;
  LastInputKind = NUMS;
}

void CalculatorLogic::putBeforePoint(int d) {
  const qsizetype point = display_.indexOf(QLatin1Char('.'));
  const QString before = point < 0 ? display_ : display_.left(point);
  display_ = before + QString::number(d) + QLatin1Char('.');
}

CalculatorLogic::Entry CalculatorLogic::testCodes(bool both) const {
  // Typed whole numbers end in a point, hence the one added to the code. An empty code never
  // matches.
  auto matches = [this](const QString& code) { return !code.isEmpty() && display_ == code + QLatin1Char('.'); };
  if (matches(entryCode_)) return Entry::Login;
  if (both && matches(remoteEntryCode_)) return Entry::RemoteLogin;
  return Entry::None;
}

CalculatorLogic::Entry CalculatorLogic::digit(int d) {
  if (LastInputKind != NUMS) {
    display_ = QStringLiteral(".");
    DecimalEntered = false;
  }
  if (DecimalEntered)
    display_ += QString::number(d);
  else
    putBeforePoint(d);
  // LastInputKind still holds the state before this key, so a leading minus goes on with the first
  // digit: "5." becomes "-5.".
  if (LastInputKind == NEG) display_.prepend(QLatin1Char('-'));
  LastInputKind = NUMS;
  return testCodes(true);
}

CalculatorLogic::Entry CalculatorLogic::keypadDigit(int d) {
  if (d < 1 || d > 9) return Entry::None;
  putBeforePoint(d);
  return testCodes(false);
}

double CalculatorLogic::numberOf(const QVariant& operand) {
  if (operand.typeId() == QMetaType::Double) return operand.toDouble();
  QString t = operand.toString().trimmed();
  bool ok = false;
  double v = t.toDouble(&ok);
  if (!ok && t.endsWith(QLatin1Char('.'))) v = t.chopped(1).toDouble(&ok);
  return ok ? v : 0.0;  // a lone "-" reads as 0
}

QString CalculatorLogic::resultText(double x) {
  if (x == 0) return QStringLiteral("0");  // never "-0"
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows "0.3".
  return QString::number(x, 'g', 15);
}

QString CalculatorLogic::operandText(const QVariant& operand) const {
  return operand.typeId() == QMetaType::Double ? resultText(operand.toDouble()) : operand.toString();
}

Status CalculatorLogic::operatorKey(QChar o) {
  Status result;
  SavedDisplay = display_;
  // Only a typed number counts, so a second operator in a row replaces the first: 5 + X 3 = gives
  // 15.
  if (LastInputKind == NUMS) ++OperandTally;
  switch (OperandTally) {
    case 0:
      if (o == QLatin1Char('-') && LastInputKind != NEG) {
        display_.prepend(QLatin1Char('-'));
        LastInputKind = NEG;
      }
      break;
    case 1:
      FirstOperand = display_;
      // A minus right after another operator signs the next number: 6 X - 2 = gives -12. After "="
      // it subtracts.
      if (o == QLatin1Char('-') && LastInputKind != NUMS && PendingOperator != QStringLiteral("=")) {
        display_ = QStringLiteral("-");
        LastInputKind = NEG;
      }
      break;
    case 2: {
      SecondOperand = SavedDisplay;
      const double a = numberOf(FirstOperand), b = numberOf(SecondOperand);
      const QString p = PendingOperator;
      if (p == QStringLiteral("+"))
        FirstOperand = a + b;
      else if (p == QStringLiteral("-"))
        FirstOperand = a - b;
      else if (p == QStringLiteral("X") || p == QStringLiteral("%"))
        FirstOperand = a * b;
      else if (p == QStringLiteral("/")) {
        // The first operand stays as it was and is shown again, while the error goes back to the
        // caller.
        if (b == 0)
          result = Error{DivideByZero, CalculatorCaption, Icon::Exclamation};
        else
          FirstOperand = a / b;
      } else if (p == QStringLiteral("="))
        FirstOperand = SecondOperand;  // as typed: "7." stays "7."
      display_ = operandText(FirstOperand);
      OperandTally = 1;
      break;
    }
    default:
      break;  // after a second "%": nothing until C
  }
  if (LastInputKind != NEG) {
    LastInputKind = OPS;
    PendingOperator = QString(o);
  }
  return result;
}

void CalculatorLogic::percent() {
  display_ = resultText(numberOf(display_) / 100.0);
  LastInputKind = PCT;
  PendingOperator = QStringLiteral("%");
  DecimalEntered = true;
  // Counts the percentage as an operand, since operatorKey counts only NUMS: 200 X 10 % =
  // multiplies 200 by 0.1 and gives 20.
  ++OperandTally;
}

}  // namespace tovak::app
