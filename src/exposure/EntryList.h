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

  // Changes whenever rows may have moved (removed, sorted, cleared); appending keeps it.
  quint64 revision() const { return revision_; }

 private:
  void dropIndex();
  std::vector<Entry> rows_;
  // Built on demand: rows before indexed_ are in the index, so appending hashes nothing.
  mutable QHash<QString, qsizetype> index_;
  mutable qsizetype indexed_ = 0;
  bool ascending_;
  quint64 revision_ = 0;
};

}  // namespace tovak::exposure
