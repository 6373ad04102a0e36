/*
 * Steps through a model's rows and keeps bound widgets in step with the current one. Row changes
 * go through setCurrentRow, which limits the row, refreshes the fields and buttons, then emits the
 * signal. Edits travel the other way, from a field's notify signal through fieldEdited into the
 * model. Two flags, showing_ and writing_, stop each direction from setting off the other.
 */
#include "widgets/RecordNavigator.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaProperty>
#include <QToolButton>

namespace tovak::widgets {

RecordNavigator::RecordNavigator(QWidget* parent) : QWidget(parent) {
  auto* bar = new QHBoxLayout(this);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(0);
  const char* arrows[] = {"|<", "<", ">", ">|"};
  for (int i = 0; i < 4; ++i) buttons[i] = new QToolButton(this);
  for (int i = 0; i < 4; ++i) buttons[i]->setText(QString::fromLatin1(arrows[i]));
  caption = new QLabel(this);
  caption->setAlignment(Qt::AlignCenter);
  bar->addWidget(buttons[0]);
  bar->addWidget(buttons[1]);
  bar->addWidget(caption, 1);
  bar->addWidget(buttons[2]);
  bar->addWidget(buttons[3]);
  connect(buttons[0], &QToolButton::clicked, this, &RecordNavigator::moveFirst);
  connect(buttons[1], &QToolButton::clicked, this, &RecordNavigator::movePrevious);
  connect(buttons[2], &QToolButton::clicked, this, &RecordNavigator::moveNext);
  connect(buttons[3], &QToolButton::clicked, this, &RecordNavigator::moveLast);
  enableButtons();
}

void RecordNavigator::setModel(QAbstractItemModel* model) {
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  if (model_) {
    // A reload keeps the row number where it can.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { setCurrentRow(std::max(row_, 0)); });
    // The row number is kept, not the record: with 5 rows and row 4 current, removing the last
    // moves to row 3.
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { setCurrentRow(std::max(row_, 0)); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { enableButtons(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
      // While fieldEdited is writing, the model's own change notice must not rewrite the field
      // being edited.
      if (!writing_ && row_ >= from.row() && row_ <= to.row()) showRow();
    });
  }
  setCurrentRow(model_ && model_->rowCount() > 0 ? 0 : -1);
}

void RecordNavigator::bindField(QWidget* field, int column) {
  bindings_.push_back({field, column});
  const QMetaProperty p = field->metaObject()->userProperty();
  if (p.hasNotifySignal()) {
    // The slot is looked up by its signature as text, so renaming fieldEdited or changing its
    // parameters breaks this at run time, not at compile time. A field without a notify signal is
    // shown but not written back.
    const int slot = metaObject()->indexOfSlot("fieldEdited()");
    connect(field, p.notifySignal(), this, metaObject()->method(slot));
  }
  showRow();
}

void RecordNavigator::setCaption(const QString& text) { caption->setText(text); }

void RecordNavigator::setCurrentRow(int row) {
  const int rows = model_ ? model_->rowCount() : 0;
  // Too high a row becomes the last one: 7 of 5 rows gives 4. With no rows this gives -1, so
  // moveNext and the reload handlers need no bounds checks.
  if (row >= rows) row = rows - 1;
  if (row < 0) row = -1;
  const bool moved = row != row_;
  row_ = row;
  showRow();
  enableButtons();
  if (moved) emit currentRowChanged(row_);
}

void RecordNavigator::moveFirst() { setCurrentRow(0); }
void RecordNavigator::movePrevious() { setCurrentRow(std::max(0, row_ - 1)); }
void RecordNavigator::moveNext() { setCurrentRow(row_ + 1); }
void RecordNavigator::moveLast() { setCurrentRow(model_ ? model_->rowCount() - 1 : -1); }

void RecordNavigator::showRow() {
  showing_ = true;
  for (const Binding& b : bindings_) {
    const QMetaProperty p = b.field->metaObject()->userProperty();
    // Without a current row the value is invalid, and the test below then writes it whatever the
    // field holds.
    const QVariant v = model_ && row_ >= 0 ? model_->index(row_, b.column).data(Qt::EditRole) : QVariant();
    // Writing the same value again would move a line edit's cursor.
    if (p.read(b.field) != v || !v.isValid()) p.write(b.field, v);
  }
  showing_ = false;
}

void RecordNavigator::enableButtons() {
  const int rows = model_ ? model_->rowCount() : 0;
  for (QToolButton* b : buttons) b->setEnabled(rows > 0);
}

void RecordNavigator::fieldEdited() {
  // Filling a field from the model also fires its notify signal, which must not count as an edit.
  if (showing_ || !model_ || row_ < 0) return;
  for (const Binding& b : bindings_) {
    if (b.field != sender()) continue;
    writing_ = true;
    model_->setData(model_->index(row_, b.column), b.field->metaObject()->userProperty().read(b.field));
    writing_ = false;
  }
}

}  // namespace tovak::widgets
