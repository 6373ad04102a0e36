#pragma once
#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "app/AppContext.h"
#include "app/Calculator.h"

class QLineEdit;
class QPushButton;

namespace tovak::app::ui {

// The calculator screen. An entry code closes it and hands over to openLogin; the second
// code first switches MainConnectionString to the remote connection of the settings.
class Calculator : public QDialog {
  Q_OBJECT
 public:
  explicit Calculator(AppContext& ctx, QWidget* parent = nullptr);

  // The main screen's background after a login reached through an entry code.
  static QColor mainScreenBackground(CalculatorLogic::Entry entry);

  // Shows the login modally, then gives the main screen the background, when one is given;
  // set by whoever puts the calculator in front of the login.
  std::function<void(std::optional<QColor> mainBackground)> openLogin;

  QLineEdit* Readout;
  std::array<QPushButton*, 10> Number{};
  std::array<QPushButton*, 5> Operator{};  // / + X - =
  QPushButton* Decimal;
  QPushButton* Percent;
  QPushButton* Cancel;
  QPushButton* CancelEntry;

  const CalculatorLogic& logic() const { return logic_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Number_Click(int index);
  void Operator_Click(int index);
  void entered(CalculatorLogic::Entry entry);
  void refresh();

  AppContext& ctx_;
  CalculatorLogic logic_;
};

}  // namespace tovak::app::ui
