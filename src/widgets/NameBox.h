#pragma once
#include <QFont>
#include <QLineEdit>
#include <QStringList>

namespace tovak::widgets {

// A name box: a line edit that, while it is not being typed in, shows a name too long for
// its one line whole on two lines or more inside the same frame, at the largest size that
// fits and no smaller than the wrapping grids' readable size (FlexGrid::WrapMinPoints). A
// name that does not fit even so ends in "…" and the box's tip names it whole. With the
// focus, and for a name that fits, it is the plain line edit.
class NameBox : public QLineEdit {
 public:
  explicit NameBox(QWidget* parent = nullptr);

  // How the text is drawn without the focus; no lines where the line edit draws it itself.
  struct Wrapped {
    QFont font;
    QStringList lines;
    bool elided = false;
  };
  Wrapped wrapped() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Where the lines go: inside the frame, as the line edit's own text.
  QRect room() const;
  void refreshTip();
  bool ownTip_ = false;
};

}  // namespace tovak::widgets
