#pragma once
#include <QDate>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/LoginState.h"
#include "core/Result.h"
#include "db/Database.h"
#include "statements/DailyStatement.h"
#include "widgets/ListView.h"

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTreeWidget;

namespace tovak::widgets {
class DataCombo;
class FlexGrid;
class PageView;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// "合併所有當日對帳單": one party's bets of a draw date over every game, the parties of
// that date beside it, printed, saved as bitmaps or exported one by one or in batches.
class prn日對帳單 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  // `report` is the caller's, copied.
  prn日對帳單(db::Database& main, const LoginState& login, const QString& dataDir, const ReportParameters& report,
              QWidget* parent = nullptr, QDate today = QDate::currentDate());
  ~prn日對帳單() override;
  // The screen's own report parameters: the caller's, with the party it shows.
  const ReportParameters& report() const { return report_; }

  // The opening: the caller's party, the groups, the list and the first page. Runs when the
  // screen is first shown; tests call it after attaching their message recorder.
  void Form_Load();
  void LoadDailyCustomers();
  // A click in the list: the check boxes take effect, the clicked party is shown.
  void ListView3_Click();
  // Shows the statement of `code` (a customer login: its own, whatever is asked).
  void RenderDailyStatement(const QString& code);

  Status PrintPage();
  Status PrintBatch();
  Status SavePage();
  Status SaveBatch();
  Status Export();

  const DailyStatement& shown() const { return shown_; }
  bool hasStatement() const { return hasStatement_; }

  // The save dialog: the chosen path, empty on Cancel. Tests replace it.
  std::function<QString(const QString& proposed, const QString& filter)> saveDialog;
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder.
  QString pdfPath;

  widgets::DataCombo* DataCombo2;
  QPushButton* Command2;  // 全部
  widgets::ListView* ListView3;
  QCheckBox *Check1, *Check2, *Check3, *Check4;
  QPushButton *Command1, *Command3, *Command4, *Command5, *Command6, *Command7;
  widgets::PageView* view;
  widgets::ReportPage* Picture1;
  std::array<widgets::FlexGrid*, 4> ListView1{};
  std::array<widgets::FlexGrid*, 5> VSFlexGrid2{};
  widgets::FlexGrid* VSFlexGrid1;  // the workbook's scratch grid

 private:
  QString partyCode(const QString& asked) const;
  DailySettings settings(bool opening) const;
  // Puts a statement on the page; false (and a clean page) for a refused one.
  bool show(const Result<DailyStatement>& statement);
  void layoutPage();
  std::vector<int> selectedRows() const;
  // Renders each selected party in list order and hands its page to `out`; returns the
  // names it could not render or `out` refused.
  QStringList batch(const std::function<Status(int row)>& out);
  std::unique_ptr<QPrinter> printer(const QString& party);

  db::Database& main_;
  const LoginState& login_;
  const QString& dataDir_;
  ReportParameters report_;  // the screen's own, from its caller
  QDate today_;
  bool loaded_ = false;
  DailyStatement shown_;
  bool hasStatement_ = false;
  std::vector<DailyListItem> items_;

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace tovak::statements::ui
