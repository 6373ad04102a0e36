/*
 * Builds the placement tables for a rule screen's plain controls, as data only: no widget is
 * created here. One function fills the whole RuleLayout, branching on the rule kind and taking
 * from RuleNames the object names that differ between the screens. An entry inside a frame or
 * panel names its container, by key or by object name, and comes after it in the list.
 */
#include "masterdata/ui/RuleScreenLayout.h"

namespace tovak::masterdata::ui {

using K = widgets::ControlKind;

// The kind and the names must belong together. The rise branch names a page box Text5, which
// ReductionNames gives to the sequence box, so a mismatched pair would put one name on two boxes.
// One name can also mean different controls: Command5 is 刪除 on the 降倍 screen and 離開 on the others.
RuleLayout ruleLayout(RuleKind kind, const RuleNames& n) {
  const bool reduction = kind == RuleKind::Reduction;
  RuleLayout l;
  l.dates = {
      {K::Grid, "VSFlexGrid1", nullptr, 120, 120, 9000, 3000},
      {K::Label, nullptr, "檔牌日期", 120, 3240, 900, 300},
      {K::Box, "Text1(0)", nullptr, 1080, 3240, 1200, 330},
      {K::Button, "Command1(0)", "...", 2300, 3240, 375, 375},
  };
  // Places inside the frame count from its corner: Text2(1) at 590 in a frame at 3700 lies at 4290
  // on the screen. The labels amount0 to amount2 have a key and no caption, so this table leaves
  // their wording open.
  l.amounts = {
      {K::Label, nullptr, "順序", 2800, 3240, 500, 300},
      {K::Box, n.sequence, nullptr, 3300, 3240, 700, 330},
      {K::Frame, nullptr, reduction ? "賠率調整(單位:倍數)" : "收牌折數調整(單位:元)", 120, 3700, 4000, 1380, nullptr,
       "amounts"},
      {K::Box, "Text2(0)", nullptr, 1200, 220, 1200, 330, "amounts"},
      {K::Label, nullptr, nullptr, 120, 220, 1000, 300, "amounts", "amount0"},
      {K::Box, "Text2(1)", nullptr, 1200, 590, 1200, 330, "amounts"},
      {K::Label, nullptr, nullptr, 120, 590, 1000, 300, "amounts", "amount1"},
      {K::Box, "Text2(2)", nullptr, 1200, 960, 1200, 330, "amounts"},
      {K::Label, nullptr, nullptr, 120, 960, 1000, 300, "amounts", "amount2"},
  };
  // Either set must stay left of the 未選 list, which starts at 6400: the panel ends at 4200 + 2100
  // = 6300 and Text6 at 5100 + 700 = 5800.
  if (reduction)
    l.columns = {
        {K::Panel, "Picture3", nullptr, 4200, 3300, 2100, 1900},
        {K::Label, nullptr, "超\n碰\n不\n降\n倍", 40, 300, 250, 1500, "Picture3"},
        {K::Label, nullptr, "幾柱都降倍", 1000, 60, 1100, 300, "Picture3"},
        {K::Box, "Text4(0)", nullptr, 300, 400, 700, 330, "Picture3"},
        {K::Check, "Check5", "2柱", 1100, 400, 900, 330, "Picture3"},
        {K::Box, "Text4(1)", nullptr, 300, 850, 700, 330, "Picture3"},
        {K::Check, "Check6", "3柱", 1100, 850, 900, 330, "Picture3"},
        {K::Box, "Text4(2)", nullptr, 300, 1300, 700, 330, "Picture3"},
        {K::Check, "Check7", "4柱", 1100, 1300, 900, 330, "Picture3"},
    };
  else
    l.columns = {
        {K::Label, nullptr, "頁            ~", 4300, 3700, 1500, 300},
        {K::Box, "Text5", nullptr, 4300, 4050, 700, 330},
        {K::Box, "Text6", nullptr, 5100, 4050, 700, 330},
    };
  l.numbers = {{K::Box, "Text3", nullptr, 120, 5360, 6000, 420}};
  if (reduction) {
    l.kinds = {
        {K::Label, nullptr, "1:按[更新]可選擇是否增加\"其餘\"", 120, 5090, 6000, 260},
        {K::Frame, nullptr, "資料類型", 5000, 5800, 1300, 1000, nullptr, "kinds"},
        {K::Option, "Option1(0)", "柱碰", 120, 280, 1100, 300, "kinds"},
        {K::Option, "Option1(1)", "連碰", 120, 610, 1100, 300, "kinds"},
    };
  } else {
    if (kind == RuleKind::ComboRise)
      l.kinds.push_back(
          {K::Label, nullptr, "加其餘為二星中1,三星中1,四星中1,就漲價", 120, 5090, 6000, 260, nullptr, "others"});
    l.kinds.push_back({K::Frame, nullptr, "說明", 5000, 5800, 1300, 1400, nullptr, "pages"});
    l.kinds.push_back({K::Label, nullptr, "頁設定空白為全部有效", 100, 280, 1100, 1000, "pages", "pagesNote"});
  }
  l.commands = {
      {K::Button, n.clear, "清除選號(&R)", 5000, 7400, 1300, 375},
      {K::Button, "Command2", "新增(&A)", 9300, 120, 1100, 375},
      {K::Button, "Command3", "取消(&C)", 9300, 540, 1100, 375},
      {K::Button, "Command4", "確定(&S)", 9300, 960, 1100, 375},
      {K::Button, "Command13", "更新(&U)", 9300, 1380, 1100, 375},
      {K::Button, n.remove, "刪除(&D)", 9300, 1800, 1100, 375},
      {K::Button, n.leave, "離開(&X)", 9300, 2220, 1100, 375},
      {K::Grid, "VSFlexGrid2", nullptr, 6400, 3700, 2900, 4200},
      {K::Grid, "VSFlexGrid3", nullptr, 11200, 3700, 2900, 4200},
  };
  // The labels sit between the rule grid's lower edge and the group boxes.
  l.groups = {
      {K::Label, nullptr, "群組", 6400, 3120, 600, 180},
      {K::Label, nullptr, "群組", 11200, 3120, 600, 180},
  };
  // These share the strip of the 群組 labels, from 120 + 3000 = 3120 down to 3300, where the 全部
  // buttons begin. A height of 180 just fills it.
  if (!reduction) {
    l.groups.push_back({K::Label, nullptr, "未選", 7400, 3120, 600, 180});
    l.groups.push_back({K::Label, nullptr, "已選", 12200, 3120, 600, 180});
  }
  // Captions are tied to positions in n.movers: selected to the right, selected to the left, all
  // to the right, all to the left. Reordering the names would put a caption on the wrong button.
  l.lists = {
      {K::Button, "Command10", "全部", 8300, 3300, 700, 375},
      {K::Button, n.allSelected, "全部", 13100, 3300, 700, 375},
      {K::Button, n.movers[0], "選擇>>>>>", 9500, 4200, 1500, 375},
      {K::Button, n.movers[1], "<<<<<<選擇", 9500, 4800, 1500, 375},
      {K::Button, n.movers[2], "全部選擇>>>>>", 9500, 5400, 1500, 375},
      {K::Button, n.movers[3], "<<<<全部刪除", 9500, 6000, 1500, 375},
      {K::Label, nullptr, "Shift按柱,可多選", 9500, 6450, 1600, 300, nullptr, "blue"},
      {K::Label, nullptr, "Ctrl按柱,可複選", 9500, 6750, 1600, 300, nullptr, "red"},
      {K::Button, n.save, "儲存", 9500, 7150, 1500, 375},
      {K::Label, nullptr, "未選人數", 6400, 8000, 900, 300},
      {K::Label, "Label10", "0", 7300, 8000, 600, 300},
      {K::Label, nullptr, "已選人數", 8000, 8000, 900, 300},
      {K::Label, "Label11", "0", 8900, 8000, 600, 300},
      {K::Label, nullptr, "合計人數", 9600, 8000, 900, 300},
      {K::Label, "Label12", "0", 10500, 8000, 600, 300},
      {K::Label, nullptr, "全部人數", 11200, 8000, 900, 300},
      {K::Label, "Label15", "0", 12100, 8000, 600, 300},
  };
  l.note = {
      {K::Frame, nullptr, "說明", 5300, 8600, 6200, 800, nullptr, "note"},
      {K::Label, "Label3(2)",
       reduction ? "更改設定後,按對獎可修正原來下注資料" : "更改設定後,按對獎可修正原來下注資料,以漲最多的為準", 120,
       300, 6000, 300, "note"},
  };
  return l;
}

}  // namespace tovak::masterdata::ui
