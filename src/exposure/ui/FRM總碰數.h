#pragma once
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "core/GameKind.h"
#include "exposure/Cutting.h"
#include "exposure/ExposureBook.h"
#include "exposure/ExposurePages.h"
#include "exposure/SingleNumbers.h"
#include "widgets/ListView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QPrinter;
class QCloseEvent;

namespace tovak::db {
class Database;
}
namespace tovak::engine {
struct EngineState;
}
namespace tovak::widgets {
class DataCombo;
class FlexGrid;
class FormControls;
}  // namespace tovak::widgets

namespace tovak::exposure::ui {

// "總碰數查詢": the exposure of the chosen customers on every combination or number of one
// kind in one draw, with cutting, chaining, per-number totals and the print preview. It
// only reads the database.
class FRM總碰數 : public QWidget {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  FRM總碰數(db::Database& main, engine::EngineState& engine, QWidget* parent = nullptr);

  std::array<QRadioButton*, 4> Option1;
  widgets::DataCombo* DataCombo1;  // period
  widgets::DataCombo* DataCombo2;  // group
  QPushButton* Command10;          // 全部
  QPushButton* Command11;          // 全選
  widgets::FlexGrid* VSFlexGrid7;
  QComboBox* Combo1;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  widgets::ListView* ListView1;
  QTreeWidget* ListView2;
  QTreeWidget* ListView3;
  QLabel* Label2;
  QLabel* Label15;
  QLabel* Label8;
  QLabel* Label3;
  std::array<QLabel*, 7> Label4;
  QProgressBar* ProgressBar1;
  QPushButton* Command1;   // 離開(&X)
  QPushButton* Command2;   // 查詢(&3)
  QPushButton* Command3;   // 預覽列印(&4)
  QPushButton* Command4;   // 數量切出>
  QPushButton* Command5;   // 組合(&5)
  QPushButton* Command6;   // empties the cut list
  QPushButton* Command7;   // 統計
  QPushButton* Command8;   // 清除
  QPushButton* Command9;   // 列印
  QPushButton* Command13;  // 號碼切出>
  QPushButton* Command14;  // 預覽列印(&5)

  GameKind game() const;
  const ExposureBook& book() const { return book_; }
  const EntryList& cutList() const { return cut_; }
  const SingleNumberList& singles() const { return singles_; }

  void Query();
  void ListView1_Click();
  void CutExcessByQuantity();
  void CutEntriesByNumber();
  void CutChosenEntries();
  void RemoveChosenCutEntries();
  void ClearCutList();
  void ClearSingleNumberList();
  void ChainCutPairs();
  void Statistics();
  void SortHeader(QTreeWidget* list, int column);
  // The preview of a list; the default opens prn總碰數 modally.
  std::function<void(const ExposureHandOff&)> openPreview;
  void HandOffExposureList();
  void HandOffCutList();
  // "列印": the single-number list straight to the printer (a PDF where there is none).
  Status PrintSingleNumberList(QPrinter& printer);
  // Where prints go, when no printer is set up, if the documents folder cannot be made.
  QString dataFolder;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // Closed during a query or a chain run, the screen stops the chain, lets the query end
  // and closes when the run has returned: the run still works on the screen's lists.
  void closeEvent(QCloseEvent* e) override;

 private:
  void build();
  void buildLists();
  void takeControls(const widgets::FormControls& c);
  void connectControls();
  void loadGroups();
  void gameChanged();
  void periodChosen();
  void LoadRecentDraws();
  void ShowDrawOfPeriod();
  void LoadDrawCustomers();
  void kindChosen();
  void showExposure();
  void showCut();
  void showSingles();
  void readSelection(QTreeWidget* view, EntryList& list);
  void setBusy(bool busy, QWidget* keep = nullptr);
  // A chaining run in progress, with Command5's caption that tells it ("停止" while it runs).
  void setChaining(bool on);
  void showFailure(const Error& e);
  ExposureHandOff handOff(const EntryList& list) const;
  AskText asker();
  void afterCut(const CutResult& r);

  db::Database& main_;
  engine::EngineState& engine_;
  ExposureBook book_;
  EntryList cut_{true};
  SingleNumberList singles_;
  bool running_ = false;
  bool closeAsked_ = false;
  bool chaining_ = false;
  // Closes after a run that refused a close, and quits when no other window is open.
  void closeAfterRun();
};

}  // namespace tovak::exposure::ui
