#pragma once
#include <QDate>
#include <QDialog>

#include <array>
#include <memory>

#include "core/GameKind.h"
#include "draws/ResultsImport.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace tovak {
struct Settings;
}
namespace tovak::db {
class Database;
}
namespace tovak::widgets {
class FlexGrid;
}

namespace tovak::draws {
class ResultsRun;
}

namespace tovak::draws::ui {

// Fills 開獎號碼 with past 今彩539 and 大樂透 draws read from the operator's results pages.
class frm開獎號碼填入 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  frm開獎號碼填入(db::Database& main, const Settings& settings, QWidget* parent = nullptr);
  ~frm開獎號碼填入() override;

  QLabel* Label1;
  QLineEdit* Text3;  // address of the page
  QLabel* Label3;    // notice
  QPlainTextEdit* RichTextBox1;
  widgets::FlexGrid* VSFlexGrid1;
  QProgressBar* ProgressBar1;
  std::array<QComboBox*, 4> Combo{};  // Combo1 .. Combo4
  std::array<QLabel*, 2> Label2{};
  QPushButton* Command1;  // 自動填入
  QGroupBox* Frame1;
  std::array<QRadioButton*, 4> Option1{};
  QPushButton* Command7;  // 離開

  // The current month; tests give a fixed one.
  void setToday(const QDate& today);

  void Option1_Click(int index);
  void Command1_Click();
  bool running() const;

 private:
  GameKind game() const { return gameAt(game_); }
  void fillMonthLists();
  bool loadGrid(GameKind game);
  void runEnded();
  YearMonth listMonth(int yearList, int monthList) const;

  db::Database& main_;
  const Settings& settings_;
  int game_ = 2;
  QDate today_;
  std::unique_ptr<ResultsRun> run_;
};

}  // namespace tovak::draws::ui
