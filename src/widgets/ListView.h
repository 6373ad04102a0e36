#pragma once
#include <QTreeWidget>

namespace tovak::widgets {

// Our list: a tree widget of top-level rows whose choice of a row is one signal for the mouse
// and the keyboard, as the grid's is.
class ListView : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ListView(QWidget* parent = nullptr);

 signals:
  // The operator chose a row: a click on it, or a key (arrows, PageUp/PageDown, Home/End)
  // that made it current. A row set by the program is not chosen.
  void rowChosen(QTreeWidgetItem* item);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tovak::widgets
