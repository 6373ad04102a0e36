#pragma once
#include <QString>

#include <vector>

namespace tovak::engine {

// A table of texts addressed (row, column) from 0 that grows on write; a cell never
// written reads as the empty text.
class TextTable {
 public:
  QString cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(rows_.size())) return {};
    const auto& r = rows_[static_cast<size_t>(row)];
    return col < static_cast<int>(r.size()) ? r[static_cast<size_t>(col)] : QString();
  }
  void set(int row, int col, const QString& text) {
    if (row >= static_cast<int>(rows_.size())) rows_.resize(static_cast<size_t>(row) + 1);
    auto& r = rows_[static_cast<size_t>(row)];
    if (col >= static_cast<int>(r.size())) r.resize(static_cast<size_t>(col) + 1);
    r[static_cast<size_t>(col)] = text;
  }
  void clear() { rows_.clear(); }
  bool isEmpty() const {
    for (const auto& r : rows_)
      for (const auto& c : r)
        if (!c.isEmpty()) return false;
    return true;
  }

 private:
  std::vector<std::vector<QString>> rows_;
};

}  // namespace tovak::engine
