#pragma once
#include <QDialog>

#include <array>
#include <vector>

#include "draws/Draws.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace tovak::db {
class Database;
}

namespace tovak::draws::ui {

// The draw-list print: the draws of a period range of one game, 50 to a page.
class frm列印開獎號碼 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  frm列印開獎號碼(db::Database& main, const QString& dataDir, QWidget* parent = nullptr);

  std::array<QLabel*, 3> Label{};
  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QPushButton* Command1;
  QProgressBar* ProgressBar1;
  QGroupBox* Frame1;
  std::array<QRadioButton*, 4> Option1{};
  QPushButton* Command8;

  // Where the sheets go when the workstation has no printer; empty: a file named for the
  // list in the documents folder.
  QString pdfPath;

  void Option1_Click(int index);
  void Command1_Click();

 private:
  bool loadList(int game);
  db::Database& main_;
  const QString& dataDir_;
  int game_ = 0;
  std::vector<Draw> draws_;
};

}  // namespace tovak::draws::ui
