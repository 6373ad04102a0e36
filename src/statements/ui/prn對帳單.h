#pragma once
#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/LoginState.h"
#include "db/Database.h"
#include "statements/CustomerStatement.h"
#include "widgets/ListView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeWidget;

namespace tovak::widgets {
class DataCombo;
class FlexGrid;
class PageView;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// "客戶下注查詢": one party's sheets of a draw and bet page, printed or saved one by one or
// for every page of the parties chosen in the list.
class prn對帳單 : public QDialog {
  // No Q_OBJECT: moc does not take the non-ASCII class name; connects use lambdas.
 public:
  // `report` is the caller's, copied.
  prn對帳單(db::Database& main, const LoginState& login, const QString& dataDir, const ReportParameters& report,
            QWidget* parent = nullptr);
  ~prn對帳單() override;
  // The screen's own report parameters: the caller's, with the party it shows.
  const ReportParameters& report() const { return report_; }

  void LoadStatementDraws();
  void LoadStatementCustomers();
  void RenderCustomerStatement();
  void PrintSheet();
  void SaveSheet();
  void BatchPrint();
  void BatchSave();

  const CustomerStatementSheet& sheet() const { return sheet_; }
  GameKind game() const;
  QString customerLabel() const { return label5_; }
  QString pageLabel() const { return label6_; }
  QString periodLabel() const { return label7_; }

  // The dialogs; tests give fixed answers. Printer: false when cancelled. Save: the chosen
  // path, empty when cancelled.
  std::function<bool(QPrinter&)> askPrinter;
  std::function<QString(const QString& proposed)> askSavePath;
  std::function<QString(const QString& proposed)> askBatchPath;
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder.
  QString pdfPath;

  widgets::DataCombo* DataCombo2;  // group box
  QPushButton* Command7;           // 全部
  widgets::ListView* ListView3;    // customer list
  QComboBox* Combo1;               // font size of the list
  QPushButton *Command6, *Command4, *Command2, *Command3, *Command5, *Command1;
  widgets::PageView* view;
  widgets::ReportPage* Picture1;
  widgets::FlexGrid* VSFlexGrid1;
  std::array<QLabel*, 7> Label4{};
  QLineEdit* Text1;      // sheet box
  QScrollBar* VScroll3;  // sheet spinner: sheet = -value
  QLabel* Label17_2;     // number of sheets
  std::array<QRadioButton*, 4> Option1{};
  QComboBox* Combo5;               // name box
  widgets::DataCombo* DataCombo1;  // period box
  QLineEdit* Text2;                // page box
  QScrollBar* VScroll1;            // page spinner: page = -value
  QCheckBox *Check1, *Check2;

 protected:
  // The form's Load: the first show reads the report parameters.
  void showEvent(QShowEvent* event) override;

 private:
  void load();
  // The page with its bet grid, in its view.
  void buildPage();
  void connectControls();
  // The game's draws into the period list; the period box keeps its text.
  void reloadPeriods();
  // The game's periods, newest first; nullopt after a failed read, told in words.
  std::optional<QStringList> readPeriods();
  // The periods into the period list: the box keeps its text, or shows the newest.
  void keepPeriodOver(const QStringList& periods);
  void showNewestOf(const QStringList& periods);
  void periodChanged();
  void gameSwitched(bool keepPeriod);
  void pickCustomer();
  // A name that names no party this login may see.
  bool unknownName(const QString& name) const;
  void pageBoxChanged();
  // A render that shows no message: the batch names a stop in its closing list. Gives the
  // stop's message or the failed read's words.
  std::optional<Error> renderSheet();
  void showSheet();
  void fillGrid();
  void drawPage(QPainter& p) const;
  std::unique_ptr<QPrinter> printer(const QString& party, const QString& period);
  struct Chosen {
    QString name;
    int highestPage;
  };
  std::vector<Chosen> chosenCustomers() const;
  void runBatch(const std::function<Status(int page, int sheet)>& output);

  db::Database& main_;
  const LoginState& login_;
  const QString& dataDir_;
  ReportParameters report_;  // the screen's own, from its caller
  std::vector<StatementListRow> listed_;
  CustomerStatementSheet sheet_;
  QString label5_ = QStringLiteral("客戶:");
  QString label6_ = QStringLiteral("頁次:");
  QString label7_ = QStringLiteral("期別:");
  // What the name box and the period box last wrote for the page's labels: shown with the
  // next sheet drawn, so that the labels always name the figures under them.
  QString nextLabel5_ = QStringLiteral("客戶:");
  QString nextLabel7_ = QStringLiteral("期別:");
  // The party, period and bet page of the sheet shown; empty when none is.
  struct ShownSheet {
    QString name, period, page;
  } shown_;
  QString lastPeriod_;
  bool switching_ = false;
  bool reverting_ = false;                 // a refused game switch puts the game shown back
  GameKind shownGame_ = GameKind::Jin539;  // the game the screen shows
  bool loaded_ = false;
};

}  // namespace tovak::statements::ui
