#pragma once
#include <QWidget>

#include <array>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tovak::db {
class Database;
}

namespace tovak::app::ui {

// Divides the stored money amounts and rates by 100, one table per button.
class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(db::Database& main, QWidget* parent = nullptr);

  // Command[1] .. Command[13]; Command[0] is unused.
  std::array<QPushButton*, 14> Command{};
  QProgressBar* ProgressBar1;
  QLabel* Label1;

  bool running() const { return running_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void CommandClick(int index);

  db::Database& main_;
  bool running_ = false;
};

}  // namespace tovak::app::ui
