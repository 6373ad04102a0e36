#pragma once
#include <QTableView>

#include <functional>
#include <vector>

#include "core/Result.h"
#include "widgets/EditableRows.h"

namespace tovak::widgets {

// The grid with batch update: a view over EditableRows. Edits stay pending in the rows
// until saveBatch(), which hands them all to the owner's save; the owner stores them in one
// transaction. Closing the screen without a save drops them.
class EditableTable : public QTableView {
  Q_OBJECT
 public:
  using BatchSave = std::function<Status(const std::vector<RowChange>&)>;

  explicit EditableTable(QWidget* parent = nullptr);

  void setRows(EditableRows* rows);
  EditableRows* rows() const { return rows_; }
  void setBatchSave(BatchSave save) { save_ = std::move(save); }
  // Shows only the named columns, in the model's order.
  void showOnlyColumns(const QStringList& names);

  // Hands every pending change to the save; on success they become the loaded state,
  // on failure they stay pending and the error is returned.
  Status saveBatch();

  int currentRow() const;
  void setCurrentRow(int row);

 signals:
  void currentRowChanged(int row);

 private:
  EditableRows* rows_ = nullptr;
  BatchSave save_;
};

}  // namespace tovak::widgets
