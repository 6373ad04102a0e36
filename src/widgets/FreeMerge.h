#pragma once
#include <QString>

#include <functional>
#include <vector>

namespace tovak::widgets {

// One block of joined cells: the top-left cell and how far it reaches.
struct MergeBlock {
  int row = 0;
  int col = 0;
  int rowSpan = 1;
  int colSpan = 1;
  bool operator==(const MergeBlock&) const = default;
};

// The free merge of a grid: neighbouring cells whose texts are equal (empty texts too)
// join along a row whose row switch is on and down a column whose column switch is on.
// A run along a row is taken first; it then reaches down as long as every one of its
// columns may merge down, the next row may merge along, and the texts stay the same.
// Cells already inside a block are not taken again. Only blocks of more than one cell
// are returned, in row-major order of their top-left cells.
std::vector<MergeBlock> freeMergeBlocks(int rows, int cols, const std::function<QString(int row, int col)>& text,
                                        const std::vector<bool>& rowSwitch, const std::vector<bool>& colSwitch);

}  // namespace tovak::widgets
