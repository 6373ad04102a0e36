#pragma once
#include <QPixmap>
#include <QWidget>

#include <array>

class QToolButton;

namespace tovak::widgets {

// The pad of 49 numbered ball buttons, ten a row. The host decides which balls are
// shown and which are pressed; a click is reported with the button's index (ball - 1).
class NumberPad : public QWidget {
  Q_OBJECT
 public:
  static constexpr int BallCount = 49;
  static constexpr int BallTwips = 495;   // each button is this square
  static constexpr int PitchTwips = 480;  // and stands this far from the next

  explicit NumberPad(QWidget* parent = nullptr);

  // Button of index 0..48 (ball index + 1).
  QToolButton* Check1(int index) const { return buttons_[static_cast<size_t>(index)]; }

  // Balls 1..highest are shown and released, the others hidden and released.
  void showBalls(int highest);
  void setBallShown(int index, bool shown);
  bool ballShown(int index) const;
  void setBallPressed(int index, bool pressed);
  bool ballPressed(int index) const;

  // The picture of ball 1..49, 25 x 25 pixels; a null pixmap for any other number.
  static QPixmap ballPicture(int number);

 signals:
  void ballClicked(int index);

 private:
  std::array<QToolButton*, BallCount> buttons_{};
};

}  // namespace tovak::widgets
