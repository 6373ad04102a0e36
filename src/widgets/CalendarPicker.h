#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "widgets/CalendarPad.h"

class QAbstractButton;
#include <QLineEdit>

namespace tovak::widgets {

// The picture box that becomes the pad: keeps its drawing in an image that survives
// repaints, and reports moves and clicks in pad pixels.
class CalendarPadBox : public QWidget {
  Q_OBJECT
 public:
  explicit CalendarPadBox(QWidget* screen);
  QImage& image() { return image_; }
  void paintOps(const std::vector<PadOp>& ops);
  // Height of "9" in the day font, in pad pixels.
  double digitHeight() const;

 signals:
  void mouseMoved(double x, double y);
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QImage image_;
  bool pressed_ = false;
};

// The calendar date picker: one instance per host screen. The host names its opener
// buttons with their target and pad position, and says which date box a pick fills.
class CalendarPicker : public QObject {
  Q_OBJECT
 public:
  // Makes the hidden pad box directly on the screen, with the given object name.
  explicit CalendarPicker(QWidget* screen, const QString& padName = QStringLiteral("Picture1"));

  // A click on button: CalendarTarget = target, show the pad, Init_Class at pos. A button
  // without caption or picture takes the caption "...".
  void addOpener(QAbstractButton* button, int target, QPoint pos = QPoint(250, 20));
  // The box a pick fills, fixed ...
  void setTargetBox(QLineEdit* box);
  // ... or chosen at the moment of the pick from CalendarTarget (nullptr: write nothing).
  void setTargetRule(std::function<QLineEdit*(int calendarTarget)> rule);
  void setTodayRule(TodayRule rule) { todayRule_ = rule; }
  // A second box that receives the DrawPeriod of the picked date.
  void setPeriodBox(QLineEdit* box) { periodBox_ = box; }
  // Runs after every action of a click on the pad.
  void setFollowUp(std::function<void()> followUp) { followUp_ = std::move(followUp); }
  // The workstation clock; tests give a fixed one.
  void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  // A date box as the hosts keep it: no typing, and the hint toward the pad.
  static void prepareDateBox(QLineEdit* box);

  void opener(int target, QPoint pos);
  void Init_Class(CalendarPadBox* Draw_Picture, int X, int Y);
  void DrawMonthCalendar();
  void PAD_MouseMove(double X, double Y);
  void PAD_Click();

  CalendarPadBox* PAD() const { return pad_; }
  const CalendarPad& state() const { return state_; }
  CalendarPad& state() { return state_; }

 private:
  void write(const QDate& date);
  // From now on the pad's moves and clicks are this picker's.
  void usePad(CalendarPadBox* pad);

  CalendarPadBox* pad_ = nullptr;
  CalendarPad state_;
  std::function<QLineEdit*(int)> targetRule_;
  TodayRule todayRule_ = TodayRule::PickToday;
  QPointer<QLineEdit> periodBox_;
  std::function<void()> followUp_;
  std::function<QDateTime()> clock_;
};

}  // namespace tovak::widgets
