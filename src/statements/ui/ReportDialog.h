#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <initializer_list>
#include <vector>

#include "core/Result.h"
#include "statements/ReportGrid.h"
#include "widgets/Controls.h"

class QPainter;

namespace tovak::widgets {
class FlexGrid;
class PrintJob;
class ReportPage;
}  // namespace tovak::widgets

namespace tovak::statements::ui {

// A screen whose builds, print runs and save runs yield to the event loop: while one
// runs, its commands are off and the screen does not close.
class ReportDialog : public QDialog {
 public:
  using QDialog::QDialog;
  bool busy() const { return busy_; }
  void reject() override;

 protected:
  // Turns the commands off until it goes; each gets back the state it had.
  class Busy {
   public:
    explicit Busy(ReportDialog& screen);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    ReportDialog& screen_;
    bool outer_;
    std::vector<bool> enabled_;
  };
  void addCommands(std::initializer_list<QWidget*> commands);

 private:
  bool busy_ = false;
  std::vector<QPointer<QWidget>> commands_;
};

// The statement screens' command buttons are the shared ones.
using widgets::commandButton;
// A label of a report page at its twips place, sized to its text.
void drawPageLabel(QPainter& twips, int x, int y, const QString& text);

// The grid VSFlexGrid1 of a report page at its twips place, drawn on paper and in bitmaps.
widgets::FlexGrid* addPageGrid(widgets::ReportPage& page, int x, int y, int widthTwips);
// Shows a built grid on the page: one fixed row and column, the column widths (twips),
// as tall as its rows plus the margin.
void showPageGrid(widgets::FlexGrid& grid, const ReportGrid& cells, const std::vector<int>& widthsTwips,
                  int marginTwips);

// At the end of a batch: what could not be printed or written, in one message.
Status reportBatchFailures(QWidget* parent, const QStringList& failed);

}  // namespace tovak::statements::ui
