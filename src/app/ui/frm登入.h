#pragma once
#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovak::app {
struct AppContext;
}

namespace tovak::app::ui {

// The login screen: accepted on a successful login, rejected by 離開 (Esc).
class frm登入 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  explicit frm登入(AppContext& ctx, QWidget* parent = nullptr);

  QLabel* Image1;
  std::array<QLabel*, 2> Label1;
  QLineEdit* Text1;
  QLineEdit* Text2;
  QPushButton* Command1;
  QPushButton* Command2;
  QLabel* Label3;

  void Command1_Click();
  void Command2_Click();

 protected:
  bool event(QEvent* e) override;

 private:
  void Form_Load();
  void Form_Activate();
  AppContext& ctx_;
  bool upgraded_ = false;  // the schema upgrade has run for this login
};

}  // namespace tovak::app::ui
