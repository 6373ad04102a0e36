#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace tovak::widgets {

// One pending change of a batch, as handed to the batch save.
struct RowChange {
  enum Kind { Insert, Update, Delete };
  Kind kind;
  QVariantList original;      // the row as loaded; empty for an inserted row
  QVariantList values;        // the row as edited (as loaded for a deleted row)
  std::vector<bool> changed;  // per column: edited since the load
};

// Rows loaded from a table, with edits, new rows and deletions held until a batch save.
// Dropping the object drops the pending edits.
class EditableRows : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit EditableRows(QStringList columns, QObject* parent = nullptr);

  const QStringList& columns() const { return columns_; }
  int columnIndex(const QString& name) const { return static_cast<int>(columns_.indexOf(name)); }
  void setHeaderTitles(const QStringList& titles);

  // Replaces every row; pending edits are dropped.
  void load(std::vector<QVariantList> rows);

  QVariant value(int row, int column) const;
  QVariant value(int row, const QString& column) const { return value(row, columnIndex(column)); }
  bool setValue(int row, int column, const QVariant& v);
  bool setValue(int row, const QString& column, const QVariant& v) { return setValue(row, columnIndex(column), v); }
  // A new pending row at the end; returns its index.
  int appendRow(const QVariantList& initial = {});
  // Marks the row deleted: it leaves the visible rows and is deleted by the next save.
  void removePendingRow(int row);

  bool hasPendingChanges() const;
  std::vector<RowChange> pendingChanges() const;
  // After a successful save: the rows as shown become the rows as loaded.
  void acceptChanges();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Row {
    QVariantList original;
    QVariantList values;
    std::vector<bool> changed;
    bool inserted = false;
  };
  QStringList columns_;
  QStringList titles_;
  std::vector<Row> rows_;
  std::vector<Row> deleted_;
};

}  // namespace tovak::widgets
