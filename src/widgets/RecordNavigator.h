#pragma once
#include <QWidget>

#include <array>
#include <vector>

class QAbstractItemModel;
class QLabel;
class QToolButton;

namespace tovak::widgets {

// The record bar of a data-bound screen: first, previous, next and last over the rows of a
// model, with a caption between the arrows. Bound fields show their column of the current
// row through their user property (a line edit's text, a check box's state, a combo's
// text) and write what the user changes back into the model.
class RecordNavigator : public QWidget {
  Q_OBJECT
 public:
  explicit RecordNavigator(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model);
  QAbstractItemModel* model() const { return model_; }
  void bindField(QWidget* field, int column);
  void setCaption(const QString& caption);

  // -1 when there is no row.
  int currentRow() const { return row_; }
  // A row outside the model means no row. Setting the current row again shows it again.
  void setCurrentRow(int row);
  void moveFirst();
  void movePrevious();
  void moveNext();
  void moveLast();

  std::array<QToolButton*, 4> buttons{};  // first, previous, next, last
  QLabel* caption;

 signals:
  void currentRowChanged(int row);

 private slots:
  void fieldEdited();

 private:
  struct Binding {
    QWidget* field;
    int column;
  };
  void showRow();
  void enableButtons();

  QAbstractItemModel* model_ = nullptr;
  std::vector<Binding> bindings_;
  int row_ = -1;
  bool showing_ = false;
  bool writing_ = false;
};

}  // namespace tovak::widgets
