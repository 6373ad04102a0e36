#pragma once
#include <QDialog>
#include <QUrl>

#include <functional>

#include "core/Settings.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace tovak::app::ui {

// How updates are delivered; opens the update archive in the desktop's browser and ends the
// program so that its files can be replaced. Nothing is downloaded or run here.
class frm下載更新檔 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use member pointers.
 public:
  // mainConnection: the connection setting the main database was opened with.
  frm下載更新檔(const QString& mainConnection, const Settings& settings, QWidget* parent = nullptr);

  QGroupBox* Frame1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* Command1;
  QPushButton* Command2;

  // The desktop's browser and the end of the program; tests put recorders here.
  std::function<bool(const QUrl&)> openUrl;
  std::function<void()> endProgram;

 private:
  void Command1_Click();
  const QString& mainConnection_;
  const Settings& settings_;
};

}  // namespace tovak::app::ui
