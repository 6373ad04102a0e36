#include "widgets/FreeMerge.h"

namespace tovak::widgets {

namespace {
bool on(const std::vector<bool>& switches, int i) {
  return i >= 0 && size_t(i) < switches.size() && switches[size_t(i)];
}

// The grid's texts read once, and the cells a block has taken.
class MergeScan {
 public:
  MergeScan(int rows, int cols, const std::function<QString(int, int)>& text, const std::vector<bool>& rowSwitch,
            const std::vector<bool>& colSwitch)
      : rows_(rows),
        cols_(cols),
        rowSwitch_(rowSwitch),
        colSwitch_(colSwitch),
        texts_(size_t(rows) * size_t(cols)),
        taken_(size_t(rows) * size_t(cols), 0) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) texts_[index(r, c)] = text(r, c);
  }

  bool isTaken(int r, int c) const { return taken_[index(r, c)] != 0; }

  // A row whose switch is on joins the free cells of equal text to the right.
  int widthAt(int r, int c) const {
    int width = 1;
    if (!on(rowSwitch_, r)) return width;
    while (c + width < cols_ && joins(r, c + width, r, c)) ++width;
    return width;
  }

  // The block grows down while the next row (its switch on, unless the block is one column
  // wide) holds the same text under every column of the block, each column's switch on.
  int heightAt(int r, int c, int width) const {
    int height = 1;
    while (r + height < rows_ && rowJoins(r + height, r, c, width)) ++height;
    return height;
  }

  void take(int r, int c, int height, int width) {
    for (int rr = r; rr < r + height; ++rr)
      for (int cc = c; cc < c + width; ++cc) taken_[index(rr, cc)] = 1;
  }

 private:
  size_t index(int r, int c) const { return size_t(r) * size_t(cols_) + size_t(c); }
  bool joins(int r, int c, int fromR, int fromC) const {
    return !isTaken(r, c) && texts_[index(r, c)] == texts_[index(fromR, fromC)];
  }
  bool rowJoins(int next, int r, int c, int width) const {
    if (width != 1 && !on(rowSwitch_, next)) return false;
    for (int cc = c; cc < c + width; ++cc)
      if (!on(colSwitch_, cc) || !joins(next, cc, r, c)) return false;
    return true;
  }

  int rows_, cols_;
  const std::vector<bool>& rowSwitch_;
  const std::vector<bool>& colSwitch_;
  std::vector<QString> texts_;
  std::vector<char> taken_;
};
}  // namespace

std::vector<MergeBlock> freeMergeBlocks(int rows, int cols, const std::function<QString(int, int)>& text,
                                        const std::vector<bool>& rowSwitch, const std::vector<bool>& colSwitch) {
  std::vector<MergeBlock> blocks;
  if (rows <= 0 || cols <= 0) return blocks;
  MergeScan scan(rows, cols, text, rowSwitch, colSwitch);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (scan.isTaken(r, c)) continue;
      const int width = scan.widthAt(r, c);
      const int height = scan.heightAt(r, c, width);
      scan.take(r, c, height, width);
      if (width > 1 || height > 1) blocks.push_back({r, c, height, width});
    }
  return blocks;
}

}  // namespace tovak::widgets
