#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovak::db {
class Database;
}

namespace tovak::app::ui {

// Sets this workstation's station character.
class FRM電腦編號 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use member pointers.
 public:
  // station: the workstation's own database; stationCode: the login's copy, set on a store.
  FRM電腦編號(db::Database& station, QString& stationCode, QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QPushButton* Command1;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Command1_Click();
  db::Database& station_;
  QString& stationCode_;
};

}  // namespace tovak::app::ui
