#pragma once
#include <QDialog>

#include "app/AppContext.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovak::app::ui {

// Sets this workstation's station character.
class FRM電腦編號 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use member pointers.
 public:
  explicit FRM電腦編號(AppContext& ctx, QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QPushButton* Command1;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Command1_Click();
  AppContext& ctx_;
};

}  // namespace tovak::app::ui
