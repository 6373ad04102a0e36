#pragma once
#include <QDialog>

#include <functional>

#include "core/Result.h"
#include "exposure/ExposurePages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollBar;

namespace tovak::widgets {
class PageView;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::exposure::ui {

// "總碰數預覽列印": a handed-over list on A4 pages, leafed, numbered, printed or saved.
class prn總碰數 : public QDialog {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  prn總碰數(ExposureHandOff handOff, QWidget* parent = nullptr);
  ~prn總碰數() override;

  QLineEdit* Text1;       // the page box
  QScrollBar* VScroll1;   // page spinner: page = -value
  QLabel* Label11;        // 總頁數:
  QCheckBox* Check1;      // 前面加編號
  QPushButton* Command1;  // 離開(&X)
  QPushButton* Command2;  // 列印全部(&A)
  QPushButton* Command3;  // 列印本頁(&P)
  QPushButton* Command4;  // 存全部圖(&O)
  QPushButton* Command5;  // 存圖(&S)
  widgets::PageView* view;
  widgets::ReportPage* Picture1;

  int pages() const { return pages_; }
  int shownPage() const { return page_; }
  const ExposurePage& shown() const { return shown_; }

  // The save dialog: the chosen file path, empty on Cancel. Tests replace it.
  std::function<QString(const QString& proposed)> saveDialog;
  // Where prints go when no printer is set up; empty: a file named for the report in the
  // documents folder, or in dataFolder where that cannot be made.
  QString pdfPath;
  QString dataFolder;

  void DrawExposurePage(int page);
  Status PrintPage();
  Status PrintAll();
  Status SavePage();
  Status SaveAll();

 private:
  void pageBoxChanged();
  Status print(int first, int last);
  std::unique_ptr<QPrinter> printer();

  ExposureHandOff handOff_;
  int pages_ = 1;
  int page_ = 1;
  QString printTime_;
  ExposurePage shown_;
};

}  // namespace tovak::exposure::ui
