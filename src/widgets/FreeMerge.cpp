#include "widgets/FreeMerge.h"

namespace tovak::widgets {

namespace {
bool on(const std::vector<bool>& switches, int i) {
  return i >= 0 && size_t(i) < switches.size() && switches[size_t(i)];
}
}  // namespace

std::vector<MergeBlock> freeMergeBlocks(int rows, int cols, const std::function<QString(int, int)>& text,
                                        const std::vector<bool>& rowSwitch, const std::vector<bool>& colSwitch) {
  std::vector<MergeBlock> blocks;
  if (rows <= 0 || cols <= 0) return blocks;
  std::vector<QString> texts(size_t(rows) * size_t(cols));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) texts[size_t(r) * cols + c] = text(r, c);
  const auto at = [&](int r, int c) -> const QString& { return texts[size_t(r) * cols + c]; };
  std::vector<char> taken(size_t(rows) * size_t(cols), 0);
  const auto isTaken = [&](int r, int c) { return taken[size_t(r) * cols + c] != 0; };

  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (isTaken(r, c)) continue;
      const QString& t = at(r, c);
      int width = 1;
      if (on(rowSwitch, r))
        while (c + width < cols && !isTaken(r, c + width) && at(r, c + width) == t) ++width;
      int height = 1;
      for (;;) {
        const int next = r + height;
        if (next >= rows) break;
        bool grows = width == 1 || on(rowSwitch, next);
        for (int cc = c; grows && cc < c + width; ++cc)
          grows = on(colSwitch, cc) && !isTaken(next, cc) && at(next, cc) == t;
        if (!grows) break;
        ++height;
      }
      for (int rr = r; rr < r + height; ++rr)
        for (int cc = c; cc < c + width; ++cc) taken[size_t(rr) * cols + cc] = 1;
      if (width > 1 || height > 1) blocks.push_back({r, c, height, width});
    }
  }
  return blocks;
}

}  // namespace tovak::widgets
