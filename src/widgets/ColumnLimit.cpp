/*
 * Caps the typing length of a box at its column's limit; a limit of 0 or less leaves the box
 * unchanged.
 */
#include "widgets/ColumnLimit.h"

#include "db/TypedText.h"

namespace tovak::widgets {

void limitToColumn(QLineEdit* box, const QString& table, const QString& column) {
  if (const int limit = db::columnLimit(table, column); box && limit > 0) box->setMaxLength(limit);
}

// A combo that is not editable has no line edit and is skipped.
void limitToColumn(QComboBox* box, const QString& table, const QString& column) {
  if (box && box->lineEdit()) limitToColumn(box->lineEdit(), table, column);
}

}  // namespace tovak::widgets
