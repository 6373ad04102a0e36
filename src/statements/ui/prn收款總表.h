#pragma once
#include <functional>
#include <memory>

#include "core/LoginState.h"
#include "db/Database.h"
#include "statements/CollectionsPage.h"
#include "statements/ui/ReportDialog.h"

class QLabel;
class QPrinter;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace tovak::widgets {
class FlexGrid;
class PageView;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// "客戶下注查詢": the collections summary of ReportLedgerDate, page by page.
class prn收款總表 : public ReportDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  prn收款總表(db::Database& main, const LoginState& login, const QString& dataDir, const ReportParameters& report,
              QWidget* parent = nullptr);
  ~prn收款總表() override;

  widgets::PageView* view;
  widgets::ReportPage* Picture1;
  widgets::FlexGrid* VSFlexGrid1;
  QProgressBar* ProgressBar1;
  QLineEdit* Text1;      // 帳款日期, shown only
  QLineEdit* Text2;      // page box
  QScrollBar* VScroll1;  // page spinner: page = -value
  QPushButton *Command5, *Command6, *Command2, *Command3, *Command1;

  // The save dialog: the chosen path, empty on Cancel. Tests replace it.
  std::function<QString(const QString& proposed)> saveDialog;
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder.
  QString pdfPath;

  // The first activation: page 1, then 離開(&X) works.
  void Form_Activate();
  void RefreshCollectionsPage();
  Status PrintPage();
  Status PrintAll();
  Status SavePage();
  Status SaveAll();
  const CollectionsPage& shown() const { return page_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::unique_ptr<QPrinter> printer() const;
  void showPage();
  bool pageHasParties() const { return page_.parties() > 0; }
  int pageNumber() const;

  db::Database& main_;
  const LoginState& login_;
  const QString& dataDir_;
  const ReportParameters report_;  // the screen's own, from its caller; it reads the ledger date alone
  CollectionsPage page_;
  bool activated_ = false;
};

}  // namespace tovak::statements::ui
