#pragma once
// The four rule screens' controls as data: the names that tell the 降倍 screen from the rise
// screens, and the places of each screen's plain controls.
#include <array>
#include <vector>

#include "masterdata/ui/RuleEditor.h"
#include "widgets/FormLayout.h"

namespace tovak::masterdata::ui {

// The names the 降倍 screen gives its controls apart from the rise screens.
struct RuleNames {
  const char* sequence;     // 順序
  const char* clear;        // 清除選號
  const char* remove;       // 刪除
  const char* leave;        // 離開
  const char* allSelected;  // 全部 of the 已選 list
  const char* save;         // 儲存
  std::array<const char*, 4> movers;
};
inline const RuleNames ReductionNames{.sequence = "Text5",
                                      .clear = "Command6",
                                      .remove = "Command5",
                                      .leave = "Command15",
                                      .allSelected = "Command11",
                                      .save = "Command12",
                                      .movers = {"Command22", "Command8", "Command9", "Command23"}};
inline const RuleNames RiseNames{.sequence = "Text4",
                                 .clear = "Command7",
                                 .remove = "Command6",
                                 .leave = "Command5",
                                 .allSelected = "Command8",
                                 .save = "Command11",
                                 .movers = {"Command22", "Command23", "Command24", "Command25"}};

using Places = std::vector<widgets::ControlPlace>;

// A rule screen's plain controls in the order made (the order Tab follows), in parts between the
// controls built by hand.
struct RuleLayout {
  Places dates;  // the rules, then the calendar
  Places amounts;
  Places columns;  // the 降倍 screen's panel, the pages on the others
  Places numbers;  // then the number pad
  Places kinds;
  Places commands;  // then the group boxes
  Places groups;
  Places lists;  // then the game switch
  Places note;
};

RuleLayout ruleLayout(RuleKind kind, const RuleNames& n);

}  // namespace tovak::masterdata::ui
