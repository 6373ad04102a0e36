/*
 * Shapes the main window as public widget pointers plus click, activate and unload handlers. The
 * context is held by reference, the screen openers and the rights by value, so whoever owns the
 * context has to keep it alive as long as the window.
 */
#pragma once
#include <QMainWindow>

#include <array>

#include "app/Rights.h"
#include "app/ui/ScreenOpeners.h"

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tovak::widgets {
class FlexGrid;
}

namespace tovak::app {
struct AppContext;
}

namespace tovak::app::ui {

// The launcher: every working screen opens from here.
class frm主畫面 : public QMainWindow {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  frm主畫面(AppContext& ctx, ScreenOpeners openers, QWidget* parent = nullptr);

  // A loop over this array has to test each pointer before using it, because two indexes hold no
  // button.
  std::array<QPushButton*, LauncherButtonCount> Command1{};  // 12 and 18 stay null
  std::array<QGroupBox*, 6> Frame1{};
  widgets::FlexGrid* VSFlexGrid1;
  QLabel* Label1;
  QPushButton* Command2;
  QAction* mnu下載更新檔;
  QAction* mnuBrenix資訊首頁;
  QAction* mnu修改記錄;
  std::array<QAction*, 4> mnu模擬器{};
  QAction* mnu單隻次數統計;
  QAction* mnu離開;

  void Command1_Click(int index);
  void Form_Activate();
  void Form_Unload();
  MainRights rights() const { return rights_; }

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void applyRights();
  void loadOnlineGrid();
  void openSimulator(int i);
  AppContext& ctx_;
  ScreenOpeners openers_;
  MainRights rights_;
  bool unloaded_ = false;
};

}  // namespace tovak::app::ui
