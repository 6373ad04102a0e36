#pragma once
#include <QHash>
#include <QString>

#include <vector>

namespace tovak::exposure {

// One row of a two-column list: a key (combination, number, bet text or source label)
// and its quantity, with the row's selected flag.
struct Entry {
  QString key;
  double quantity = 0;
  bool selected = false;
};

// The exposure list or the cut list. Rows stay in the order they were appended until a
// header click sorts them; lookups by exact key find the first such row through an index.
class EntryList {
 public:
  explicit EntryList(bool startsAscending = true) : ascending_(startsAscending) {}

  qsizetype size() const { return static_cast<qsizetype>(rows_.size()); }
  bool empty() const { return rows_.empty(); }
  const Entry& at(qsizetype i) const { return rows_[static_cast<size_t>(i)]; }
  Entry& at(qsizetype i) { return rows_[static_cast<size_t>(i)]; }
  const std::vector<Entry>& rows() const { return rows_; }

  // Position of the first row with exactly this key, -1 when none.
  qsizetype find(const QString& key) const;
  void append(const QString& key, double quantity);
  void removeAt(qsizetype i);
  void clear();

  // Header click, column 1 (keys, text order) or 2 (quantities, numeric): the order flips,
  // the rows are sorted and every quantity keeps at most 3 decimals.
  void SortListByHeader(int column);
  bool ascending() const { return ascending_; }

 private:
  void rebuildIndex() const;
  std::vector<Entry> rows_;
  mutable QHash<QString, qsizetype> index_;
  mutable bool indexValid_ = true;
  bool ascending_;
};

}  // namespace tovak::exposure
