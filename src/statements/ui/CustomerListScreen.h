#pragma once
#include <QDialog>
#include <QPoint>
#include <QRect>

#include <array>
#include <functional>
#include <memory>

#include "core/GameKind.h"
#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace tovak::widgets {
class DataCombo;
class FlexGrid;
class PageView;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// The body the statement summary screens and the period report share: the customer list and
// its group filter, the game switch onto the game's newest draw, and printing or saving the
// page of every chosen customer in one go. Each screen builds and renders its own page and
// says how its customers, periods and batch pages are found.
class CustomerListScreen : public QDialog {
 public:
  ~CustomerListScreen() override;

  widgets::FlexGrid* VSFlexGrid7;        // customer list
  widgets::DataCombo* DataCombo1;        // group
  QPushButton* Command2;                 // 全部
  std::array<QRadioButton*, 4> Option1;  // game switch
  widgets::DataCombo* DataCombo2;        // period list: the draw, or the first of a range
  QPushButton* Command4;                 // 批次列印(&A)
  QPushButton* Command6;                 // 批次存圖(&P)
  widgets::PageView* view;
  widgets::ReportPage* Picture1;
  QLabel* Label2;  // 列印時間
  QLabel* Label7;  // 期別
  QLabel* Image1;  // the game's logo

  // The save dialog: the chosen path, empty on Cancel. Tests replace it.
  std::function<QString(const QString& proposed)> saveDialog;
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder.
  QString pdfPath;

  int renders() const { return renders_; }
  // The screen's own report parameters, which its renders read.
  ReportParameters& report() { return report_; }

  // A click on the customer list: the customer of its current row.
  void pickCustomer();
  void switchGame(int index);
  Status BatchPrint();
  Status BatchSave();

 protected:
  // `report` is the caller's, copied.
  CustomerListScreen(db::Database& main, const LoginState& login, const QString& dataDir,
                     const ReportParameters& report, QWidget* parent);
  // The group filter, the customer list (several rows can be chosen) and the batch buttons, to
  // be placed by the screen; the 群組 caption is returned for that.
  QLabel* buildCustomerList();
  // The four game buttons in `frame`, two to a row: the first at `first`, the others `step` on.
  void buildGameSwitch(QGroupBox* frame, const QRect& first, const QPoint& step);
  // The list, group, game and batch events.
  void connectListEvents();

  GameKind game() const;
  QString customerCode() const;
  QString rowCode(int row) const;
  void showLogo();
  void loadGroups();

  // The period list (DataCombo2) of the game; false after a failed read, told in words, with
  // the list as it was.
  virtual bool loadPeriods() = 0;
  // The customer list for the controls.
  virtual void loadCustomers() = 0;
  // The page after a customer is picked and after a game switch.
  virtual void showPicked() = 0;
  virtual void showSwitched() = 0;
  virtual std::unique_ptr<QPrinter> printer(const QString& party) = 0;
  // Every page the batch takes of every selected customer, in list order; names what fails.
  virtual void eachSelectedPage(const std::function<Status(const QString& customer, int page)>& step,
                                QStringList& failed) = 0;
  // The name the batch save's dialog offers, for the name in the list's current row.
  virtual QString batchDialogName(const QString& current) const = 0;
  // The bitmap's name of a customer's page in a batch save.
  virtual QString batchPageName(const QString& customer, int page) const = 0;
  // Takes each selected row of the list in list order as the customer to render; the screen
  // takes no input meanwhile.
  void eachSelectedRow(const std::function<void(int row)>& body);
  // While a batch runs: a render shows no box, the batch names what it could not make.
  bool batching() const { return batching_; }
  // The closing list's line of a customer the batch could not render.
  QString notRendered(int row, const QString& reason) const;

  // Keeps the list's current row on the party of the page after the list is filled again.
  void keepChosenParty();

  // Enter reaches a box's line and its list alike, more than once: true for the first pick of
  // `text` in `box` a keystroke, so that it is read, and a failure told, once.
  bool firstPickOfKeystroke(const QObject* box, const QString& text);

  db::Database& main_;
  const LoginState& login_;
  const QString& dataDir_;
  ReportParameters report_;  // the screen's own, from its caller; a batch works on these alone
  int renders_ = 0;
  const QObject* pickedBox_ = nullptr;  // the pick of this keystroke: box and text
  QString pickedText_;
  // While the screen opens: a game switch keeps the caller's period (a report opened for a
  // draw shows that draw) and draws nothing yet.
  bool opening_ = false;

 private:
  bool batching_ = false;
};

}  // namespace tovak::statements::ui
