/*
 * A flat table model that keeps edits in memory until they are saved as a batch. Each row holds
 * its values as loaded, its current values and a flag per column; removed rows that came from a
 * load move to a separate list. pendingChanges turns this into a list of changes without altering
 * anything, and the caller reports a successful save through acceptChanges, which makes the
 * current state the new baseline.
 */
#include "widgets/EditableRows.h"

namespace tovak::widgets {

EditableRows::EditableRows(QStringList columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), titles_(columns_) {}

void EditableRows::setHeaderTitles(const QStringList& titles) {
  titles_ = titles;
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void EditableRows::load(std::vector<QVariantList> rows) {
  beginResetModel();
  rows_.clear();
  deleted_.clear();
  for (auto& values : rows) {
    while (values.size() < columns_.size()) values << QVariant();
    Row r;
    r.original = values;
    r.values = std::move(values);
    r.changed.assign(columns_.size(), false);
    rows_.push_back(std::move(r));
  }
  endResetModel();
}

QVariant EditableRows::value(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  return rows_[row].values[column];
}

// Writing an equal value succeeds without marking the column or notifying views. Nullness is
// compared separately so that a change between null and an equal-looking empty value still counts.
// A flag once set stays set, even if the old value is typed back.
bool EditableRows::setValue(int row, int column, const QVariant& v) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return false;
  Row& r = rows_[row];
  if (r.values[column] == v && r.values[column].isNull() == v.isNull()) return true;
  r.values[column] = v;
  r.changed[column] = true;
  emit dataChanged(index(row, column), index(row, column));
  return true;
}

int EditableRows::appendRow(const QVariantList& initial) {
  const int at = rowCount();
  beginInsertRows({}, at, at);
  Row r;
  r.values = initial;
  while (r.values.size() < columns_.size()) r.values << QVariant();
  r.changed.assign(columns_.size(), false);
  // Only the columns supplied by the caller are flagged; those padded with null stay unflagged
  // until edited.
  for (int c = 0; c < initial.size() && c < columnCount(); ++c) r.changed[c] = true;
  r.inserted = true;
  rows_.push_back(std::move(r));
  endInsertRows();
  return at;
}

void EditableRows::removePendingRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  Row r = std::move(rows_[row]);
  rows_.erase(rows_.begin() + row);
  if (!r.inserted) deleted_.push_back(std::move(r));  // a new row never stored just goes
  endRemoveRows();
}

bool EditableRows::hasPendingChanges() const { return !pendingChanges().empty(); }

std::vector<RowChange> EditableRows::pendingChanges() const {
  std::vector<RowChange> out;
  // Deletions come first and carry the loaded values in both lists, so edits made before the
  // removal do not show up there.
  for (const Row& r : deleted_) out.push_back({RowChange::Delete, r.original, r.original, r.changed});
  for (const Row& r : rows_) {
    if (r.inserted) {
      out.push_back({RowChange::Insert, {}, r.values, r.changed});
      continue;
    }
    // One flagged column is enough to report the row, and the break keeps it to a single update.
    for (bool c : r.changed)
      if (c) {
        out.push_back({RowChange::Update, r.original, r.values, r.changed});
        break;
      }
  }
  return out;
}

// Call this only once the save has succeeded: it forgets the deleted rows and the loaded values.
// The visible values stay the same, so no model signal is sent.
void EditableRows::acceptChanges() {
  deleted_.clear();
  for (Row& r : rows_) {
    r.original = r.values;
    r.changed.assign(columns_.size(), false);
    r.inserted = false;
  }
}

// A valid parent has no children, as Qt expects of a table model.
int EditableRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int EditableRows::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant EditableRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return value(index.row(), index.column());
}

bool EditableRows::setData(const QModelIndex& index, const QVariant& v, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  return setValue(index.row(), index.column(), v);
}

QVariant EditableRows::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
}

Qt::ItemFlags EditableRows::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

}  // namespace tovak::widgets
