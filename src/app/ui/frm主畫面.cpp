/*
 * Builds the launcher window from a table of buttons and opens the other screens through callbacks
 * handed in by the application. Every show or activation signs this workstation on, refreshes the
 * list of signed-on stations and recomputes which buttons and simulators are enabled; so does the
 * return from a launched screen. A button's index links its table entry, its widget, its right and
 * its opener. Closing the window removes the workstation's signed-on row once, unless the database
 * is embedded.
 */
#include "app/ui/frm主畫面.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AppContext.h"
#include "app/MainScreenRules.h"
#include "app/Online.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::app::ui {
using widgets::twipsRect;

namespace {
// The index is the button's identity in Command1, in the rights and in the openers; frame is a
// position in kFrames. The position in the table decides only the place on screen.
struct ButtonPlace {
  int index;
  const char* caption;
  int frame;
};
// Frames, and the buttons in each from top to bottom.
const char* const kFrames[6] = {"基本資料", "客戶資料", "帳款管理", "一般作業", "系統管理", "查詢"};
// Within a frame, buttons are stacked in the order of this table, not by index. Indexes 12 and 18
// have no button, so loops over Command1 must test for null.
const ButtonPlace kButtons[] = {
    {0, "收牌折數表", 0},    {1, "各種賠率表", 0},    {2, "台號賠率表", 0},   {3, "特三尾賠率表", 0},
    {9, "反轉樂賠率表", 0},  {19, "下注資料刪除", 0}, {4, "客戶基本資料", 1}, {17, "吃單%設定", 1},
    {20, "群組名稱設定", 1}, {6, "應收應付款", 2},    {7, "擋牌降倍設定", 3}, {22, "二三四星漲價", 3},
    {8, "車漲修正", 3},      {11, "特別號漲價", 3},   {14, "開獎號碼", 3},    {10, "下注單", 3},
    {13, "總碰數查詢", 3},   {15, "對獎作業", 3},     {16, "修改密碼", 4},    {5, "電腦編號設定", 4},
    {21, "期間輸贏查詢", 5},
};
// Left column: 基本資料, 客戶資料, 帳款管理, 查詢; right column: 一般作業, 系統管理.
constexpr int kFrameLeft[6] = {120, 120, 120, 3600, 3600, 120};
constexpr int kTitleTwips = 480, kButtonPitch = 420, kButtonHeight = 390, kFrameGap = 90;
}  // namespace

frm主畫面::frm主畫面(AppContext& ctx, ScreenOpeners openers, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), openers_(std::move(openers)) {
  setObjectName(QStringLiteral("frm主畫面"));
  // The window object must survive its own close: openSimulator still uses the openers after
  // calling close.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(QStringLiteral("TOVAK " TOVAK_VERSION " 2025/08/05   %1").arg(ctx_.settings.SupportTelephone));
  setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
  resize(widgets::twipsSize(7200, 8145));

  auto* central = new QWidget(this);
  setCentralWidget(central);
  QFont frameFont(QStringLiteral("標楷體"));
  frameFont.setPointSizeF(15.75);
  QFont buttonFont(QStringLiteral("標楷體"));
  buttonFont.setPointSize(12);

  // The buttons are counted first because a frame's height, and so the top of the next frame in
  // its column, depends on how many it holds.
  std::array<int, 6> count{}, used{};
  for (const auto& b : kButtons) ++count[b.frame];
  int columnTop[2] = {60, 60};
  for (int f = 0; f < 6; ++f) {
    const int column = kFrameLeft[f] == 120 ? 0 : 1;
    // Frame 0 holds six buttons: 480 + 6 * 420 + 90 = 3090 twips. It starts at 60, so the next
    // frame on the left starts at 60 + 3090 + 90 = 3240.
    const int height = kTitleTwips + count[f] * kButtonPitch + 90;
    Frame1[f] = new QGroupBox(QString::fromUtf8(kFrames[f]), central);
    Frame1[f]->setObjectName(QStringLiteral("Frame1_%1").arg(f));
    Frame1[f]->setFont(frameFont);
    Frame1[f]->setGeometry(twipsRect(kFrameLeft[f], columnTop[column], 3360, height));
    columnTop[column] += height + kFrameGap;
  }
  for (const auto& b : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), Frame1[b.frame]);
    button->setObjectName(QStringLiteral("Command1_%1").arg(b.index));
    button->setFont(buttonFont);
    // used counts the buttons already placed in this frame and so gives the row: the second one
    // sits at 480 + 420 = 900.
    button->setGeometry(twipsRect(180, kTitleTwips + used[b.frame]++ * kButtonPitch, 3000, kButtonHeight));
    button->setAutoDefault(true);  // Enter presses the button that has the focus
    Command1[b.index] = button;
    connect(button, &QPushButton::clicked, this, [this, i = b.index] { Command1_Click(i); });
  }
  Command1[10]->setDefault(true);

  Label1 = new QLabel(QStringLiteral("線上人員"), central);
  Label1->setGeometry(twipsRect(3600, 5400, 2000, 300));
  VSFlexGrid1 = new widgets::FlexGrid(central);
  VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
  VSFlexGrid1->setGeometry(twipsRect(3600, 5700, 3360, 1500));

  Command2 = new QPushButton(QStringLiteral("Form1"), central);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(twipsRect(120, 7260, 1200, 390));
  // Hidden and disabled unless the setting ShowMoneyRescale asks for it.
  Command2->setVisible(ctx_.settings.ShowMoneyRescale);
  // Disabled as well as hidden, so that it can't be triggered by other means while out of sight.
  Command2->setEnabled(ctx_.settings.ShowMoneyRescale);
  connect(Command2, &QPushButton::clicked, this, [this] {
    if (openers_.form1) openers_.form1(this);
  });

  QMenu* mnu檔案 = menuBar()->addMenu(QStringLiteral("檔案"));
  mnu下載更新檔 = mnu檔案->addAction(QStringLiteral("下載更新檔"));
  mnuBrenix資訊首頁 = mnu檔案->addAction(QStringLiteral("Brenix資訊首頁"));
  mnu修改記錄 = mnu檔案->addAction(QStringLiteral("修改記錄"));
  mnu檔案->addSeparator();
  for (int i = 0; i < 4; ++i) {
    mnu模擬器[i] = mnu檔案->addAction(QStringLiteral("模擬器%1").arg(i + 1));
    // Stays off until applyRights has computed the rights of the signed-on login.
    mnu模擬器[i]->setEnabled(false);
    connect(mnu模擬器[i], &QAction::triggered, this, [this, i] { openSimulator(i); });
  }
  mnu單隻次數統計 = mnu檔案->addAction(QStringLiteral("單隻次數統計"));
  mnu單隻次數統計->setVisible(false);
  mnu離開 = mnu檔案->addAction(QStringLiteral("離開"));

  connect(mnu下載更新檔, &QAction::triggered, this, [this] {
    // The right is tested when the entry is chosen, so a change in the login counts without
    // rebuilding the menu.
    if (mayDownloadUpdate(ctx_.login) && openers_.updateDownload) openers_.updateDownload(this);
  });
  connect(mnuBrenix資訊首頁, &QAction::triggered, this, [this] {
    if (!ctx_.settings.HomePageAddress.isEmpty()) QDesktopServices::openUrl(QUrl(ctx_.settings.HomePageAddress));
  });
  connect(mnu修改記錄, &QAction::triggered, this, [this] {
    if (openers_.releaseNotes) openers_.releaseNotes(this);
  });
  connect(mnu單隻次數統計, &QAction::triggered, this, [this] {
    if (openers_.numberStatistics) openers_.numberStatistics(this);
  });
  // Ends the program at once: this workstation's signed-on row stays, as it does on a crash.
  connect(mnu離開, &QAction::triggered, this, [] { QApplication::exit(0); });

  // A starting set of rights, in force until the first show or activation runs Form_Activate;
  // computeRights then builds on it.
  rights_ = startRights();
  for (int i = 0; i < LauncherButtonCount; ++i)
    if (Command1[i]) Command1[i]->setEnabled(rights_.buttons[i]);
}

// Asks for the access code where the button and login call for one; a refused code returns before
// anything is opened. Otherwise the opener runs, if there is one, and Form_Activate follows, since
// the screen may have changed what the list or the rights depend on.
void frm主畫面::Command1_Click(int index) {
  if (needsAccessCode(index, ctx_.login)) {
    const auto typed = widgets::askText(this, AccessCodePrompt, AccessCodeTitle, true);
    if (!accessCodeAccepted(ctx_.settings, typed)) {
      widgets::showMessage(this, AccessCodeRefused, QStringLiteral("訊息"), widgets::Icon::Information);
      return;
    }
  }
  const auto it = openers_.buttons.find(index);
  if (it != openers_.buttons.end() && it->second) it->second(this);
  Form_Activate();
}

void frm主畫面::loadOnlineGrid() {
  auto q = queryOnline(*ctx_.main);
  // If the query or the binding fails, the grid is cut back to its heading rows, so no outdated
  // stations stay listed. No message is shown, as this runs on every activation.
  if (!q || !VSFlexGrid1->bindQuery(*q)) VSFlexGrid1->setRows(VSFlexGrid1->FixedRows());
}

// Runs many times in the window's life, so each step has to bear repeating. The sign-on comes
// before the grid is read, so that the list reflects it, and the rights are applied last.
void frm主畫面::Form_Activate() {
  const bool listed = showsSignedOnStations(*ctx_.main);
  VSFlexGrid1->setVisible(listed);
  Label1->setVisible(listed);
  signOnStation(*ctx_.main, ctx_.login);  // a failure leaves the rights to run
  if (listed) loadOnlineGrid();
  applyRights();
}

void frm主畫面::applyRights() {
  // The previous rights are an input as well as the result, so the outcome can depend on earlier
  // calls; rights_ must not be reset in between.
  rights_ = computeRights(rights_, ctx_.main->isEmbedded(), ctx_.login);
  for (int i = 0; i < LauncherButtonCount; ++i)
    if (Command1[i]) Command1[i]->setEnabled(rights_.buttons[i]);
  for (QAction* a : mnu模擬器) a->setEnabled(rights_.simulators);
}

// The flag makes a second close harmless: the row is removed at most once per window. An embedded
// database has no row removed.
void frm主畫面::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (!ctx_.main->isEmbedded()) removeStation(*ctx_.main, ctx_.login.LocalMachineSerial);
}

void frm主畫面::openSimulator(int i) {
  // Closing comes first and runs closeEvent at once, so the signed-on row is gone before the
  // simulator opens. The simulator gets no parent because this window is no longer on screen.
  close();
  if (openers_.simulators[i]) openers_.simulators[i](nullptr);
}

bool frm主畫面::event(QEvent* e) {
  // Opening the window can deliver both events, and Form_Activate then runs for each. The event
  // still goes on to the base class, which does its own work with it.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) Form_Activate();
  return QMainWindow::event(e);
}

// A main window has no default button of its own: Enter that no button took opens 下注單.
void frm主畫面::keyPressEvent(QKeyEvent* e) {
  // The enabled test keeps Enter from getting round the rights: without the right to 下注單 the key
  // goes to the base class.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Command1[10]->isEnabled()) {
    Command1[10]->click();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void frm主畫面::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QMainWindow::closeEvent(e);
}

}  // namespace tovak::app::ui
