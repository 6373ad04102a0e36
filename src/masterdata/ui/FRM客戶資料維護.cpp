/*
 * Runs the customer dialog: a list of the records of one game, a panel that edits the picked one,
 * and grids of prices, rates and groups. The records and their pending edits live in model_; the
 * list, the panel and the group grids are drawn from it, and panel changes return to it through
 * editShown. Edits wait there until storeGroups writes them, while a new record is held apart from
 * add until confirm or cancel. Switching game or group filter, adding, deleting and renaming first
 * ask through mayDropEdits. filling_ marks writes by the code, so that they are not taken for
 * edits.
 */
#include "masterdata/ui/FRM客戶資料維護.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include <span>

#include "db/RowChanges.h"
#include "core/CustomerGroupList.h"
#include "core/Numbers.h"
#include "masterdata/Groups.h"
#include "masterdata/RenamePurge.h"
#include "masterdata/ui/ScreenParts.h"
#include "widgets/ColumnLimit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/NameRows.h"
#include "widgets/LoadAtNextInput.h"
#include "widgets/FormLayout.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {

using widgets::twipsRect;

namespace {

const QColor Yellow(255, 255, 0), Green(0, 255, 0), Red(255, 0, 0), LightYellow(255, 255, 192);
// Column 0 is a narrow lead column and the cells start at column 1, which leaves room for 23
// headings.
constexpr int ListCols = 24;
// Indexed by gameIndex, so the order has to stay that of the game switch.
const char* const ExportEndings[4] = {"_539", "_天天樂", "-大樂透", "-六合彩"};

// Decides throughout the dialog whether the extra price boxes and columns of these two games are
// shown, and which way Enter walks through the boxes.
bool sixNumbers(GameKind g) { return g == GameKind::DaLeTou || g == GameKind::LiuHeCai; }

void clearBelowHeader(widgets::FlexGrid* g) { g->setRows(g->FixedRows()); }

void appendName(widgets::FlexGrid* g, const QString& name) {
  g->setRows(g->Rows() + 1);
  g->setTextMatrix(g->Rows() - 1, 1, name);
}

// Leaves just the heading row. moveGroup counts on that row being there and refuses to move it.
void setUpGroupGrid(widgets::FlexGrid* g) {
  g->setCols(2);
  g->setRows(1);
  g->setColWidthTwips(0, 105);
  g->setColWidthTwips(1, 1995);
  g->setTextMatrix(0, 1, QStringLiteral("名稱"));
}

using K = widgets::ControlKind;

// The plain controls in the order made (the order Tab follows), in parts between the controls
// built by hand.
const widgets::ControlPlace TopRow[] = {
    {K::Button, "Command2", "新增(&A)", 240, 240, 975, 375},
    {K::Button, "Command3", "取消(&C)", 1320, 240, 975, 375},
    {K::Button, "Command4", "確定(&S)", 2400, 240, 975, 375},
    {K::Button, "Command5", "刪除(&D)", 3480, 240, 975, 375},
    {K::Button, "Command1", "更新(&U)", 4560, 240, 975, 375},
    {K::Box, "Text3_0", nullptr, 5880, 120, 900, 330},  // search by code
    {K::Box, "Text3_1", nullptr, 6840, 120, 900, 330},  // by name
    {K::Button, "Command7", "搜尋", 7800, 120, 800, 375},
    {K::Label, nullptr, "群組:    ", 8760, 240, 600, 300},
};
// After the group filter.
const widgets::ControlPlace AllGroupsButton[] = {{K::Button, "Command8", "全部", 10680, 240, 700, 375}};
// After the record bar: the party's own boxes and its prices.
const widgets::ControlPlace PartyBoxes[] = {
    {K::ReadOnlyBox, "Text5", "對照表", 5160, 600, 1440, 240},
    {K::ReadOnlyBox, "Text6", "收牌折數", 6600, 600, 5865, 240},
    {K::Label, nullptr, "編號:    ", 120, 720, 600, 300},
    {K::Box, "Text2", nullptr, 720, 720, 1335, 330},
    {K::Button, "Command13", "清除資料", 2160, 720, 900, 375},
    // One line each, the second clear of "改名".
    {K::Label, nullptr, "客戶姓名不可以有特殊字元", 120, 1320, 2900, 240, nullptr, "nameNote1"},
    {K::Label, nullptr, "可以有中文,英文,數字", 120, 1560, 1980, 240, nullptr, "nameNote2"},
    {K::Label, nullptr, "姓名:", 120, 1920, 600, 300},
    {K::Box, "Text1_1", nullptr, 720, 1920, 1335, 330},
    {K::Button, "Command11", "改名", 2160, 1800, 900, 375},
    {K::Label, nullptr, "客戶類型:    ", 120, 2280, 840, 300},
    {K::Combo, "Combo1", nullptr, 960, 2280, 1335, 330},
    {K::Frame, nullptr, "收牌折數", 120, 2760, 2655, 5295, nullptr, "Frame1"},
    {K::Label, nullptr, "二星", 480, 480, 840, 270, "Frame1", "Label6_0"},
    {K::Box, "Text4_0", nullptr, 1320, 480, 735, 270, "Frame1"},
    {K::Label, nullptr, "三星", 480, 960, 840, 270, "Frame1", "Label6_1"},
    {K::Box, "Text4_1", nullptr, 1320, 960, 735, 270, "Frame1"},
    {K::Label, nullptr, "四星", 480, 1440, 840, 270, "Frame1", "Label6_2"},
    {K::Box, "Text4_2", nullptr, 1320, 1440, 735, 270, "Frame1"},
    {K::Label, nullptr, "全車", 480, 1920, 840, 270, "Frame1", "Label6_3"},
    {K::Box, "Text4_3", nullptr, 1320, 1920, 735, 270, "Frame1"},
    {K::Label, nullptr, "特別號", 480, 2400, 840, 270, "Frame1", "Label6_4"},
    {K::Box, "Text4_4", nullptr, 1320, 2400, 735, 270, "Frame1"},
    {K::Label, nullptr, "台號", 480, 2880, 840, 270, "Frame1", "Label6_5"},
    {K::Box, "Text4_5", nullptr, 1320, 2880, 735, 270, "Frame1"},
    {K::Label, nullptr, "特三尾", 480, 3360, 840, 270, "Frame1", "Label6_6"},
    {K::Box, "Text4_6", nullptr, 1320, 3360, 735, 270, "Frame1"},
    {K::Label, nullptr, "天二", 480, 3840, 840, 270, "Frame1", "Label6_7"},
    {K::Box, "Text4_7", nullptr, 1320, 3840, 735, 270, "Frame1"},
    {K::Label, nullptr, "天三", 480, 4320, 840, 270, "Frame1", "Label6_8"},
    {K::Box, "Text4_8", nullptr, 1320, 4320, 735, 270, "Frame1"},
    {K::Label, nullptr, "反轉樂", 360, 4800, 840, 270, "Frame1", "Label6_9"},
    {K::Box, "Text4_9", nullptr, 1320, 4800, 735, 270, "Frame1"},
};
const widgets::ControlPlace RateFrame[] = {
    {K::Frame, nullptr, "賠率對照表", 2880, 7320, 2400, 1800, nullptr, "Frame2"}};
// Each over its choice, inside the frame.
const widgets::ControlPlace RateLabels[] = {
    {K::Label, nullptr, "賠率表", 60, 240, 1000, 300},
    {K::Label, nullptr, "台號", 60, 600, 1000, 300},
    {K::Label, nullptr, "特三尾", 60, 960, 1000, 300},
    {K::Label, nullptr, "反轉樂翻天", 60, 1320, 1000, 300},
};
const widgets::ControlPlace AgentLabel[] = {{K::Label, nullptr, "歸屬代理:    ", 120, 8280, 840, 300}};
// After the agent: the lists.
const widgets::ControlPlace ListGrids[] = {
    {K::Grid, "VSFlexGrid1", nullptr, 3120, 840, 15375, 3975},
    {K::Label, nullptr, "收牌折數表", 3240, 4920, 1200, 300},
    {K::Label, nullptr, "<==點二下可快速建立", 3240, 5220, 2200, 300},
    {K::Grid, "VSFlexGrid2", nullptr, 5520, 4920, 9375, 1095},
    {K::Label, nullptr, "賠率表", 4800, 6120, 700, 300},
    {K::Grid, "VSFlexGrid3", nullptr, 5520, 6120, 7815, 1215},
    {K::Label, nullptr, "反轉樂翻天賠率表", 5520, 7380, 2200, 300},  // over its grid, clear of the rate-table frame
    {K::Grid, "VSFlexGrid4", nullptr, 5520, 7680, 7815, 1215},
    {K::Label, nullptr, "群組:    ", 14955, 5820, 600, 300},  // right of the collection grid, over its list
    {K::Label, nullptr, "可用    ", 16320, 5820, 600, 300},
    {K::Grid, "VSFlexGrid5", nullptr, 13440, 6120, 2400, 1815},
    {K::Grid, "VSFlexGrid6", nullptr, 16320, 6120, 2400, 1815},
    {K::Button, "Command9", ">", 15960, 6960, 300, 375},
    {K::Button, "Command10", "<", 15960, 7800, 300, 375},
};
// After the game switch.
const widgets::ControlPlace BottomRow[] = {
    {K::Button, "Command12", "轉存xls", 5280, 9300, 1095, 375},
    {K::Frame, nullptr, "說明", 11640, 9180, 5600, 1245, nullptr, "help"},
    {K::Label, nullptr, "設定帳號密碼為網路版讓客戶自行輸入下注資料功能", 120, 240, 5300, 300, "help", "helpNote"},
    {K::Label, nullptr, "帳號:    ", 120, 600, 600, 300, "help"},
    {K::Label, nullptr, "密碼:    ", 2800, 600, 600, 300, "help"},
    {K::Box, "Text7", nullptr, 720, 600, 1800, 330, "help"},
    {K::Box, "Text8", nullptr, 3400, 600, 1800, 330, "help"},
    {K::Button, "Command6", "離開(&X)", 17400, 9300, 1095, 375},
};

}  // namespace

// The steps depend on each other: controls are made, then fetched into the members, then styled
// and connected, and only then filled by Form_Load. Styling and connecting use the member
// pointers, so a control fetched later would not be ready for them.
FRM客戶資料維護::FRM客戶資料維護(db::Database& main, const LoginState& login, const Settings& settings, QWidget* parent)
    : QDialog(parent), main_(main), login_(login), settings_(settings) {
  setObjectName(QStringLiteral("FRM客戶資料維護"));
  setWindowTitle(QStringLiteral("客戶資料維護"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  resize(widgets::twipsSize(18765, 10545));

  widgets::FormControls c(this, TopRow);
  DataCombo1 = new widgets::DataCombo(this);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  DataCombo1->setGeometry(twipsRect(9360, 240, 1260, 330));
  c.add(this, AllGroupsButton);
  navRows_ = new QStringListModel(this);
  Adodc1 = new widgets::RecordNavigator(this);
  Adodc1->setObjectName(QStringLiteral("Adodc1"));
  Adodc1->setGeometry(twipsRect(15000, 240, 3015, 375));  // wide enough for its caption beside the four buttons
  Adodc1->setCaption(QStringLiteral("客戶資料"));
  Adodc1->setModel(navRows_);
  c.add(this, PartyBoxes);
  auto* selectAll = new SelectAllOnPress(this);
  c.add(this, RateFrame);
  auto* rates = c.get<QGroupBox>("Frame2");
  // Label and choice are made in pairs, the label at the same height as its choice: for i = 2 both
  // stand at 960. The object names run from Combo2 to Combo5, since Combo1 is the customer type.
  for (int i = 0; i < 4; ++i) {
    c.add(rates, std::span(RateLabels).subspan(static_cast<size_t>(i), 1));
    rateCombos[i] = new widgets::DataCombo(rates);
    rateCombos[i]->setObjectName(QStringLiteral("Combo%1").arg(i + 2));
    rateCombos[i]->setEditable(true);
    rateCombos[i]->setGeometry(twipsRect(1080, 240 + 360 * i, 1215, 300));
  }
  c.add(this, AgentLabel);
  DataCombo5 = new widgets::DataCombo(this);
  widgets::limitToColumn(DataCombo5, QStringLiteral("客戶資料"), QStringLiteral("歸屬代理"));
  DataCombo5->setObjectName(QStringLiteral("DataCombo5"));
  DataCombo5->setEditable(true);
  DataCombo5->setGeometry(twipsRect(960, 8160, 1815, 330));
  c.add(this, ListGrids);
  Option1 = widgets::GameSwitch(this, QRect(120, 9060, 4800, 1365), widgets::optionRow(120, 300, 1140, 1095, 975),
                                {QStringLiteral("Option1_%1")})
                .gameOptions();
  auto* switchGroup = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) switchGroup->addButton(Option1[i], i);
  Option1[0]->setChecked(true);
  c.add(this, BottomRow);

  // The position in this array ties a member to its object name: index 9 is fetched as Command10.
  // An entry out of order would connect a button to another one's action.
  QPushButton** const commands[] = {&Command1, &Command2, &Command3,  &Command4,  &Command5,  &Command6, &Command7,
                                    &Command8, &Command9, &Command10, &Command11, &Command12, &Command13};
  for (int i = 0; i < 13; ++i) *commands[i] = c.get<QPushButton>(QStringLiteral("Command%1").arg(i + 1));
  widgets::FlexGrid** const grids[] = {&VSFlexGrid1, &VSFlexGrid2, &VSFlexGrid3,
                                       &VSFlexGrid4, &VSFlexGrid5, &VSFlexGrid6};
  for (int i = 0; i < 6; ++i) *grids[i] = c.get<widgets::FlexGrid>(QStringLiteral("VSFlexGrid%1").arg(i + 1));
  for (int i = 0; i < 2; ++i) Text3[i] = c.get<QLineEdit>(QStringLiteral("Text3_%1").arg(i));
  Text1[1] = c.get<QLineEdit>("Text1_1");
  Text2 = c.get<QLineEdit>("Text2");
  Text5 = c.get<QLineEdit>("Text5");
  Text6 = c.get<QLineEdit>("Text6");
  Text7 = c.get<QLineEdit>("Text7");
  Text8 = c.get<QLineEdit>("Text8");
  Combo1 = c.get<QComboBox>("Combo1");
  for (int i = 0; i < 10; ++i) {
    Label6[i] = c.get<QLabel>(QStringLiteral("Label6_%1").arg(i));
    Text4[i] = c.get<QLineEdit>(QStringLiteral("Text4_%1").arg(i));
    Text4[i]->installEventFilter(selectAll);
  }

  styleControls(c);
  // exportList asks for its path through this function. A cancelled file dialog gives an empty
  // string, which exportList takes as no export.
  chooseExportFile = [this](const QString& proposed) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("轉存xls"), proposed, QStringLiteral("xlsx檔案 (*.xlsx)"));
  };
  connectControls(switchGroup);
  Form_Load();
}

void FRM客戶資料維護::styleControls(const widgets::FormControls& c) {
  const auto red = QStringLiteral("background-color: rgb(255, 0, 0)");
  const auto green = QStringLiteral("background-color: rgb(0, 255, 0)");
  Command1->setStyleSheet(green);
  Text3[0]->setToolTip(QStringLiteral("輸入編號搜尋"));
  Text3[1]->setToolTip(QStringLiteral("輸入姓名搜尋"));
  Text5->setAlignment(Qt::AlignCenter);
  Text5->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192)"));
  Text6->setAlignment(Qt::AlignCenter);
  Text6->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255)"));
  widgets::limitToColumn(Text2, QStringLiteral("客戶資料"), QStringLiteral("編號"));
  Command13->setStyleSheet(red);
  for (const char* note : {"nameNote1", "nameNote2"})
    c.get<QLabel>(note)->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold"));
  widgets::limitToColumn(Text1[1], QStringLiteral("客戶資料"), QStringLiteral("姓名"));
  Command11->setStyleSheet(red);
  // showCurrent looks a stored type up by its text and colourList compares with two of these
  // words, so a change of wording here affects both.
  Combo1->addItems({QStringLiteral("客戶"), QStringLiteral("上組"), QStringLiteral("代理")});
  c.get<QGroupBox>("Frame1")->setStyleSheet(QStringLiteral("QGroupBox { background-color: rgb(192, 255, 192) }"));
  setUpGroupGrid(VSFlexGrid5);
  setUpGroupGrid(VSFlexGrid6);
  Command9->setStyleSheet(red);
  Command10->setStyleSheet(green);
  c.get<QLabel>("helpNote")->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0)"));
  widgets::limitToColumn(Text7, QStringLiteral("客戶資料"), QStringLiteral("帳號"));
  Text8->setEchoMode(QLineEdit::Password);
  // Yellow only where they take keys: on the embedded profile they show disabled, so that
  // nobody takes them for the box the keys go to.
  for (QLineEdit* e : {Text7, Text8}) {
    e->setStyleSheet(QStringLiteral("QLineEdit:enabled { background-color: rgb(255, 255, 192) }"));
    e->setEnabled(!main_.isEmbedded());
  }
}

void FRM客戶資料維護::connectControls(QButtonGroup* switchGroup) {
  // Edits of the panel go into the party it shows.
  auto bindText = [this](QLineEdit* box, auto apply) {
    // textEdited is raised by typing only, so text that showCurrent puts into a box does not come
    // back as an edit.
    connect(box, &QLineEdit::textEdited, this,
            [this, apply](const QString& t) { editShown([&](CustomerRecord& r) { apply(r, t); }); });
  };
  bindText(Text2, [](CustomerRecord& r, const QString& t) { r.code = t; });
  bindText(Text1[1], [](CustomerRecord& r, const QString& t) { r.name = t; });
  bindText(Text7, [](CustomerRecord& r, const QString& t) { r.account = t; });
  // The typed password has a field of its own; for a stored one the box shows nothing but a mask.
  bindText(Text8, [](CustomerRecord& r, const QString& t) { r.typedPassword = t; });
  for (int i = 0; i < 10; ++i) {
    // Boxes and prices are ordered differently, and boxField translates. Box 5 is 台號, for example,
    // while the headings of the collection grid put 台號 at price 7.
    bindText(Text4[i], [i](CustomerRecord& r, const QString& t) { r.prices[static_cast<size_t>(boxField(i))] = t; });
    connect(Text4[i], &QLineEdit::returnPressed, this, [this, i] { moveOnEnter(i); });
  }
  // Unlike textEdited, currentTextChanged is also raised when the code changes the text. For the
  // choices it is therefore filling_, tested in editShown, that keeps a redraw from being stored
  // as an edit.
  for (int i = 0; i < 4; ++i)
    connect(rateCombos[i], &QComboBox::currentTextChanged, this, [this, i](const QString& t) {
      editShown([&](CustomerRecord& r) { r.rateChoices[static_cast<size_t>(i)] = t; });
    });
  connect(Combo1, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { editShown([&](CustomerRecord& r) { r.type = t; }); });
  connect(DataCombo5, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { editShown([&](CustomerRecord& r) { r.agent = t; }); });

  // The navigator counts records from 0, while the list has its heading in row 0, so record 0 is
  // list row 1.
  connect(Adodc1, &widgets::RecordNavigator::currentRowChanged, this, [this](int row) { pickRow(row + 1); });
  // The button has already switched when this arrives. If the user keeps the edits, game_ still
  // holds the old game and its button is checked again; setChecked raises no idClicked, so this
  // does not run twice.
  connect(switchGroup, &QButtonGroup::idClicked, this, [this](int) {
    if (!mayDropEdits()) {
      Option1[gameIndex(game_)]->setChecked(true);
      return;
    }
    Option1_Click();
  });
  connect(VSFlexGrid1, &widgets::FlexGrid::rowChosen, this, [this](int row) { pickRow(row); });
  connect(VSFlexGrid2, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { quickFill(i.row()); });
  connect(DataCombo1, &QComboBox::activated, this, [this](int) {
    if (mayDropEdits()) reloadList();
  });
  connect(Command8, &QPushButton::clicked, this, [this] {
    if (!mayDropEdits()) return;
    // Setting the text raises no activated signal, so the reload has to be called for here.
    DataCombo1->setEditText(AllGroups);
    reloadList();
  });
  // Grid 5 holds the groups the party belongs to and grid 6 the ones it does not, so "<" adds a
  // group and ">" takes one away.
  connect(Command10, &QPushButton::clicked, this, [this] { moveGroup(VSFlexGrid6, VSFlexGrid5); });
  connect(Command9, &QPushButton::clicked, this, [this] { moveGroup(VSFlexGrid5, VSFlexGrid6); });
  connect(Command2, &QPushButton::clicked, this, [this] { add(); });
  connect(Command3, &QPushButton::clicked, this, [this] { cancel(); });
  connect(Command4, &QPushButton::clicked, this, [this] { confirm(); });
  connect(Command5, &QPushButton::clicked, this, [this] { remove(); });
  connect(Command1, &QPushButton::clicked, this, [this] { storeGroups(); });
  connect(Command11, &QPushButton::clicked, this, [this] { rename(); });
  connect(Command13, &QPushButton::clicked, this, [this] { purge(); });
  connect(Command7, &QPushButton::clicked, this, [this] { search(); });
  connect(Command12, &QPushButton::clicked, this, [this] { exportList(); });
  connect(Command6, &QPushButton::clicked, this, &QDialog::reject);  // Esc too
}

// Form_Load
void FRM客戶資料維護::Form_Load() {
  DataCombo1->setEditable(true);
  // The headings stand even when nothing can be read: an empty grid is no list of none.
  showListHeadings();
  VSFlexGrid1->setRows(1);
  if (Status s = loadLists(); !s) {
    // Opened over a lost connection: the lists are read at the next key or click.
    widgets::showError(this, s.error());
    new widgets::LoadAtNextInput(this, [this] { return loadLists(); });
  }
}

// Stops at the first failed read and returns its error. Each step replaces what it filled before,
// so the whole method can be run again when the connection is back.
Status FRM客戶資料維護::loadLists() {
  auto groups = loadGroups(main_);
  if (!groups) return groups.error();
  QStringList names;
  for (const Group& g : *groups) names << g.name;
  DataCombo1->setRows(names);
  DataCombo1->setEditText(AllGroups);
  auto agents = loadAgentNames(main_);
  if (!agents) return agents.error();
  DataCombo5->setRows(*agents);
  auto codes = loadRateChoiceCodes(main_, game_);
  if (!codes) return codes.error();
  // Choices 1 and 2 are filled once, here. Choices 0 and 3 depend on the game and are filled by
  // loadGame at each switch.
  for (int i = 1; i <= 2; ++i) rateCombos[i]->setRows((*codes)[static_cast<size_t>(i)]);
  setMode(false);
  return loadGame();
}

// The one way by which panel changes reach the model. Changes made while the code fills the
// controls are dropped here.
void FRM客戶資料維護::editShown(const std::function<void(CustomerRecord&)>& change) {
  if (filling_) return;
  model_.edit(change);
}

// A true answer means more than consent: the pending edits are gone by then. The free function of
// the same name needs its ui:: prefix, because this member hides it.
bool FRM客戶資料維護::mayDropEdits() {
  if (!ui::mayDropEdits(this, model_.hasEdits())) return false;
  if (!model_.hasEdits()) return true;
  // Dropped now, whatever the step that asked goes on to do: no later 更新 stores them.
  model_.dropEdits();
  // The model is back to the values as read, so list, panel and group grids are all drawn again;
  // otherwise they would go on showing the dropped edits.
  for (int row = 1; row <= static_cast<int>(model_.rows().size()); ++row) showListRow(row);
  fitNameRows();
  colourList();
  showCurrent();
  FillGroupLists();
  return true;
}

void FRM客戶資料維護::reject() {
  // A new party typed and not yet stored by 確定 goes too; a reload of the list keeps it.
  if (ui::mayDropEdits(this, model_.hasEdits() || model_.newEdited())) QDialog::reject();
}

QString FRM客戶資料維護::priceText(const QString& stored) const {
  const bool plain = login_.Formats.AmountFormat == QStringLiteral("0");
  return GroupedText(stored.toDouble(), plain ? 2 : 4);
}

void FRM客戶資料維護::Option1_Click() {
  if (Status s = loadGame(); !s) widgets::showError(this, s.error());
}

// Takes the game from the checked button and brings the rest in line with it: visible boxes,
// choices, rate grids, collection prices and finally the customer list. It returns at the first
// failed read, so the later parts are then not refreshed.
Status FRM客戶資料維護::loadGame() {
  game_ = widgets::checkedGame(Option1, game_);
  const bool six = sixNumbers(game_);
  Text6->resize(widgets::twipsRect(0, 0, six ? 7500 : 5865, 240).size());
  // These are the boxes for 特別號, 天二 and 天三, which the other two games do not use. moveOnEnter has
  // to pass over the same three.
  for (int i : {4, 7, 8}) {
    Label6[i]->setVisible(six);
    Text4[i]->setVisible(six);
  }
  auto codes = loadRateChoiceCodes(main_, game_);
  if (!codes) return codes.error();
  for (int i : {0, 3}) {
    // New rows can change the text of a choice, and without the flag that text would be written
    // into the record on screen as an edit.
    filling_ = true;
    rateCombos[i]->setRows((*codes)[static_cast<size_t>(i)]);
    filling_ = false;
  }
  if (Status s = loadRateGrids(); !s) return s;
  if (Status s = LoadCollectionPriceRows(); !s) return s;
  return LoadCustomerGrid();
}

Status FRM客戶資料維護::loadRateGrids() {
  const bool plain = login_.Formats.AmountFormat == QStringLiteral("0");
  auto payout = payoutRateRows(main_, game_);
  if (!payout) return payout.error();
  if (Status s = VSFlexGrid3->bindQuery(*payout); !s) return s;
  // 二星 to 全車 (columns 2-5) as "#,###" in the default profile, else "#,###.##"; all others "#,###.##".
  for (int r = 1; r < VSFlexGrid3->Rows(); ++r)
    for (int c = 2; c <= 8; ++c)
      VSFlexGrid3->setTextMatrix(r, c, GroupedText(VSFlexGrid3->TextMatrix(r, c).toDouble(), plain && c <= 5 ? 0 : 2));
  for (int c = 6; c <= 8; ++c) VSFlexGrid3->setColumnHidden(c, !sixNumbers(game_));
  auto reversal = reversalRateRows(main_, game_);
  if (!reversal) return reversal.error();
  if (Status s = VSFlexGrid4->bindQuery(*reversal); !s) return s;
  for (int r = 1; r < VSFlexGrid4->Rows(); ++r)
    for (int c = 2; c <= 9; ++c)
      VSFlexGrid4->setTextMatrix(r, c, GroupedText(VSFlexGrid4->TextMatrix(r, c).toDouble(), 2));
  return {};
}

Status FRM客戶資料維護::LoadCollectionPriceRows() {
  auto rows = loadCollectionPriceRows(main_, game_);
  if (!rows) return rows.error();  // the rows read before stay
  // Kept beside the grid because quickFill copies the stored prices from here; the grid holds them
  // only as formatted text. Entry 0 belongs to grid row 1.
  collectionRows_ = *rows;
  VSFlexGrid2->setCols(12);
  VSFlexGrid2->setRows(1 + static_cast<int>(collectionRows_.size()));
  // The headings after the first follow the order of the prices array: price 0 stands in column 2
  // under 二星, price 9 in column 11 under 反轉.
  const char* heads[] = {"編號", "二星", "三星", "四星", "全車", "特號", "天二", "天三", "台號", "特尾", "反轉"};
  for (int c = 0; c < 11; ++c) VSFlexGrid2->setTextMatrix(0, c + 1, QString::fromUtf8(heads[c]));
  for (size_t r = 0; r < collectionRows_.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    VSFlexGrid2->setTextMatrix(row, 1, collectionRows_[r].number);
    for (int k = 0; k < PriceCount; ++k)
      VSFlexGrid2->setTextMatrix(row, k + 2, priceText(collectionRows_[r].prices[static_cast<size_t>(k)]));
  }
  return {};
}

void FRM客戶資料維護::reloadList() {
  if (Status s = LoadCustomerGrid(); !s) widgets::showError(this, s.error());
}

void FRM客戶資料維護::showListHeadings() {
  const QStringList heads = customerListHeaders(main_.profile());
  VSFlexGrid1->setCols(ListCols);
  for (int c = 0; c < heads.size(); ++c) VSFlexGrid1->setTextMatrix(0, c + 1, heads[c]);
}

// Loads the records into the model anew and redraws everything that depends on them. Pending edits
// should be stored or dropped before a call, as the button handlers do.
Status FRM客戶資料維護::LoadCustomerGrid() {
  // The headings stand even when the list cannot be read: an empty grid is no list of none.
  showListHeadings();
  auto loaded = loadCustomers(main_, game_, DataCombo1->currentText());
  if (!loaded) {
    if (model_.rows().empty()) VSFlexGrid1->setRows(1);  // a list read before stays as it was
    return loaded.error();
  }
  model_.load(std::move(*loaded));
  const std::vector<CustomerRecord>& records = model_.rows();
  VSFlexGrid1->setRows(1 + static_cast<int>(records.size()));
  for (size_t r = 0; r < records.size(); ++r) showListRow(static_cast<int>(r) + 1);
  VSFlexGrid1->setColWidthTwips(0, 330);
  VSFlexGrid1->setColWidthTwips(1, 495);
  VSFlexGrid1->setColWidthTwips(2, 1200);
  for (int c = 3; c <= 6; ++c) VSFlexGrid1->setColWidthTwips(c, 495);
  for (int c = 7; c <= 17; ++c) VSFlexGrid1->setColWidthTwips(c, 750);
  VSFlexGrid1->setColWidthTwips(18, 1200);
  fitNameRows();
  colourList();
  // The codes go to the navigator in list order, which is what lets pickRow turn a list row into a
  // navigator row by subtracting one.
  QStringList codes;
  for (const CustomerRecord& r : records) codes << r.code;
  filling_ = true;  // the navigator's reset is no pick
  navRows_->setStringList(codes);
  filling_ = false;
  if (!records.empty()) VSFlexGrid1->setRowCol(1, 1);
  showCurrent();
  FillGroupLists();
  return {};
}

void FRM客戶資料維護::showListRow(int row) {
  const QStringList cells = customerListCells(model_.rows()[static_cast<size_t>(row - 1)], main_.profile());
  for (int c = 0; c < cells.size(); ++c) {
    // Cells count from 0 and columns from 1, so cell 6 lands in column 7, the first price. Columns
    // 7 to 16 are formatted as prices; the rest is shown as it comes.
    const bool price = c + 1 >= 7 && c + 1 <= 16;
    VSFlexGrid1->setTextMatrix(row, c + 1, price ? priceText(cells[c]) : cells[c]);
  }
}

void FRM客戶資料維護::fitNameRows() {
  // A long name goes on over more lines of a taller row, at the list's face.
  widgets::wrapNameRows(*VSFlexGrid1, 2);
}

// Reads the type back from column 17 of the grid, so the rows have to be filled first.
void FRM客戶資料維護::colourList() {
  for (int r = 1; r < VSFlexGrid1->Rows(); ++r) {
    for (int c = 3; c <= 6; ++c) VSFlexGrid1->setCellBackColor(r, c, Yellow);
    for (int c : {7, 8, 9, 18}) VSFlexGrid1->setCellBackColor(r, c, Green);
    const QString type = VSFlexGrid1->TextMatrix(r, 17);
    if (type == QStringLiteral("客戶"))
      VSFlexGrid1->setCellForeColor(r, 17, Red);
    else if (type == QStringLiteral("代理"))
      VSFlexGrid1->setCellBackColor(r, 17, LightYellow);
    else
      VSFlexGrid1->setCellBackColor(r, 17, Red);
  }
  // Hidden for the same games for which loadGame hides the three extra price boxes.
  const bool six = sixNumbers(game_);
  for (int c = 11; c <= 13; ++c) VSFlexGrid1->setColumnHidden(c, !six);
}

// Draws the current record into the panel. Without one, an empty record stands in, so the boxes
// are cleared and no old values stay behind.
void FRM客戶資料維護::showCurrent() {
  filling_ = true;
  const CustomerRecord* r = current();
  const CustomerRecord empty;
  const CustomerRecord& c = r ? *r : empty;
  Text2->setText(r ? c.code : QString());
  Text1[1]->setText(c.name);
  // A type the box does not list (none stored, "客戶 ") shows as nothing.
  Combo1->setCurrentIndex(Combo1->findText(c.type));
  for (int i = 0; i < 10; ++i) Text4[i]->setText(c.prices[static_cast<size_t>(boxField(i))]);
  for (int i = 0; i < 4; ++i) rateCombos[i]->setEditText(c.rateChoices[static_cast<size_t>(i)]);
  DataCombo5->setEditText(c.agent);
  const bool server = !main_.isEmbedded();
  Text7->setText(server ? c.account : QString());
  // The box gets a mask and not the password. setText raises no textEdited, so the mask is not
  // stored as a newly typed password.
  Text8->setText(server && c.hasPassword ? PasswordMask : QString());
  filling_ = false;
}

// Reads the groups from the database at each call and puts each name into exactly one of the two
// grids. A name in the party's list that is not among the stored groups appears in neither.
void FRM客戶資料維護::FillGroupLists() {
  clearBelowHeader(VSFlexGrid5);
  clearBelowHeader(VSFlexGrid6);
  const CustomerRecord* r = current();
  if (!r) return;
  auto groups = loadGroups(main_);
  if (!groups) return;
  const auto items = CustomerGroupList::parse(r->groups);
  for (const Group& g : *groups) appendName(items.contains(g.name) ? VSFlexGrid5 : VSFlexGrid6, g.name);
}

// Picks from the list, the navigator and the search all come through here, so the three views
// change together.
void FRM客戶資料維護::pickRow(int listRow) {
  if (filling_) return;
  // The list is locked until 確定 or 取消; edits of the party left stay pending for 更新.
  if (!model_.pick(listRow - 1)) return;
  VSFlexGrid1->setRowCol(listRow, 1);
  // List and navigator are both set, whichever of them the pick came from: list row 3 goes with
  // navigator row 2 and record 2.
  Adodc1->setCurrentRow(listRow - 1);
  showCurrent();
  FillGroupLists();
}

void FRM客戶資料維護::moveGroup(widgets::FlexGrid* from, widgets::FlexGrid* to) {
  // Without a current cell in Qt's sense, the grid's own Row is used. The heading and anything
  // past the end are then refused.
  const int row = from->currentIndex().isValid() ? from->currentIndex().row() : from->Row();
  if (row < 1 || row >= from->Rows()) return;
  appendName(to, from->TextMatrix(row, 1));
  from->model().removeRow(row);
  // The party's list is an edit like any other: it waits for 更新 when another party is picked.
  QStringList names;
  // Built again from grid 5 whichever way the group moved, so the record always gets the complete
  // list as shown.
  for (int r = 1; r < VSFlexGrid5->Rows(); ++r) names << VSFlexGrid5->TextMatrix(r, 1);
  editShown([&](CustomerRecord& c) { c.groups = CustomerGroupList(names).text(); });
}

// With true, a new party is being typed: only 確定 and 取消 lead on, and the list, the navigator and
// the game are locked, so the panel cannot change to another record meanwhile.
void FRM客戶資料維護::setMode(bool adding) {
  Command1->setEnabled(!adding);
  Command2->setEnabled(!adding);
  Command5->setEnabled(!adding);
  Command3->setEnabled(adding);
  Command4->setEnabled(adding);
  // The name can be typed for a new party only. A stored party gets another name through rename.
  Text1[1]->setEnabled(adding);
  VSFlexGrid1->setEnabled(!adding);
  Adodc1->setEnabled(!adding);
  // A new party is stored without groups: its list is edited once it is stored.
  Command9->setEnabled(!adding);
  Command10->setEnabled(!adding);
  // The choices and prices typed for a new party belong to the game shown at 新增.
  for (QRadioButton* o : Option1) o->setEnabled(!adding);
}

void FRM客戶資料維護::add() {
  if (!mayDropEdits()) return;  // 確定 reloads the list
  model_.startNew(newCustomerRecord());
  setMode(true);
  showCurrent();
  FillGroupLists();
  // clear raises no textEdited, so this empties the boxes alone. The prices that newCustomerRecord
  // gave the record stay in it until a box is typed in.
  for (QLineEdit* box : Text4) box->clear();
  // 新增 is disabled now: the cursor goes to the new party's code, not on down the tab order.
  Text2->setFocus();
  Text2->selectAll();
}

// Drops the new party without asking, then draws the panel and the groups again from the model.
void FRM客戶資料維護::cancel() {
  model_.dropNew();
  setMode(false);
  showCurrent();
  FillGroupLists();
}

// When the insert fails, the new party stays pending and the mode is unchanged, so the user can
// correct the entry and press 確定 again.
void FRM客戶資料維護::confirm() {
  if (!model_.newPending()) return;
  auto stored = insertCustomer(main_, game_, *model_.shown());
  if (!stored) {
    widgets::showError(this, stored.error());
    return;
  }
  // Copied before dropNew, after which shown no longer refers to the new party.
  const QString code = model_.shown()->code;
  model_.dropNew();
  setMode(false);
  if (Status s = LoadCollectionPriceRows(); !s) widgets::showError(this, s.error());
  reloadList();
  // The party is looked up by code because its place in the reloaded list is not known. If the
  // group filter leaves it out, no row matches and the first one stays chosen.
  for (size_t i = 0; i < model_.rows().size(); ++i)
    if (model_.rows()[i].code == code) pickRow(static_cast<int>(i) + 1);
}

void FRM客戶資料維護::remove() {
  const CustomerRecord* r = current();
  if (!r || !mayDropEdits()) return;
  const int row = model_.currentIndex();
  auto done = deleteCustomer(main_, r->serial, widgets::askWith(this));
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  // False means that nothing was deleted, so the list is left alone.
  if (!*done) return;
  if (Status s = LoadCollectionPriceRows(); !s) widgets::showError(this, s.error());
  reloadList();
  // row counts from 0 and pickRow from 1, so this picks the record that moved up. Deleting list
  // row 5 of 8 gives min(5, 7) = 5; deleting row 8 gives min(8, 7) = 7, the new last one.
  pickRow(std::min(row + 1, static_cast<int>(model_.rows().size())));
}

// Goes further than its name: it stores the whole current record, not just its groups, and the
// pending edits of other records with it. It does nothing while a new party is open.
void FRM客戶資料維護::storeGroups() {
  if (newRecordMode() || !current()) return;
  const int index = model_.currentIndex();
  // The current record goes in beside its state as read. On an error the edits stay pending,
  // because editsStored is called only after success.
  auto skipped = StoreCustomerGroups(main_, game_, {model_.asRead(index), *current()}, model_.otherEdits());
  if (!skipped) {
    widgets::showError(this, skipped.error());
    return;
  }
  model_.editsStored();
  if (!skipped->isEmpty())
    widgets::showMessage(this, db::skippedRowsMessage(QStringLiteral("客戶"), *skipped), MessageCaption,
                         widgets::Icon::Exclamation);
  // The list shows what is stored: the other stations' values beside this one's. The party
  // stays current, wherever a new code puts it in the list.
  const QVariant serial = current()->serial;
  // The serial is copied before this call because the reload replaces the records that current
  // points into.
  reloadList();
  for (size_t i = 0; i < model_.rows().size(); ++i)
    if (model_.rows()[i].serial == serial) pickRow(static_cast<int>(i) + 1);
}

void FRM客戶資料維護::rename() {
  const CustomerRecord* r = current();
  if (!r || newRecordMode() || !mayDropEdits()) return;
  auto done = RenameCustomer(main_, r->serial, [this](const QString& prompt, const QString& title, bool masked) {
    return widgets::askText(this, prompt, title, masked);
  });
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  // Three outcomes are possible: an error, no value and a value. No value means there was no
  // rename, so the list needs no reload.
  if (!done->has_value()) return;
  // The position is noted before the reload, which goes back to the first row; the same position
  // is then picked again.
  const int row = model_.currentIndex() + 1;
  reloadList();
  pickRow(row);
}

// Neither asks about pending edits nor reloads the list, so edits typed before stay pending. The
// access code from the settings and both kinds of prompt are handed on to PurgeCustomerRecords.
void FRM客戶資料維護::purge() {
  const CustomerRecord* r = current();
  if (!r || newRecordMode()) return;
  auto done = PurgeCustomerRecords(main_, r->serial, settings_.PurgeAccessCode, widgets::askWith(this),
                                   [this](const QString& prompt, const QString& title, bool masked) {
                                     return widgets::askText(this, prompt, title, masked);
                                   });
  if (!done) {
    widgets::showError(this, done.error());
    return;
  }
  if (*done) widgets::showMessage(this, PurgeDone, MessageCaption, widgets::Icon::Information);
}

// Looks only through the rows in the list, so parties left out by the group filter are not found.
// The text has to match whole, upper and lower case included.
void FRM客戶資料維護::search() {
  const QString code = Text3[0]->text();
  const QString name = Text3[1]->text();
  for (int row = 1; row < VSFlexGrid1->Rows(); ++row) {
    // Code comes before name within one row only; across rows the first match wins. With the name
    // found in row 2 and the code in row 5, row 2 is picked and the name box cleared.
    const bool byCode = VSFlexGrid1->TextMatrix(row, 1) == code;
    const bool byName = !byCode && VSFlexGrid1->TextMatrix(row, 2) == name;
    if (!byCode && !byName) continue;
    pickRow(row);
    VSFlexGrid1->scrollTo(VSFlexGrid1->model().index(row, 1), QAbstractItemView::PositionAtTop);
    Text3[byCode ? 0 : 1]->clear();
    return;
  }
  widgets::showError(this, Error{QStringLiteral("找不到!"), MessageCaption, Icon::Stop});
  Text3[0]->clear();
  Text3[1]->clear();
}

void FRM客戶資料維護::exportList() {
  const QDate today = QDate::currentDate();
  // The year is that of the ROC calendar, cut to two digits: 2024 gives 113 and then 13. On 5
  // March 2024 the first game's proposal is 130305_539.xlsx.
  const QString proposed = QStringLiteral("%1%2%3%4.xlsx")
                               .arg((today.year() - 1911) % 100, 2, 10, QLatin1Char('0'))
                               .arg(today.month(), 2, 10, QLatin1Char('0'))
                               .arg(today.day(), 2, 10, QLatin1Char('0'))
                               .arg(QString::fromUtf8(ExportEndings[gameIndex(game_)]));
  const QString path = chooseExportFile(proposed);
  if (path.isEmpty()) return;  // cancelled
  // The sheet takes its headings from customerExportHeaders instead of the list. The heading of
  // column 0 is put in front, so that the others start at column 1, where the cells do.
  const QStringList headings = QStringList{VSFlexGrid1->TextMatrix(0, 0)} + customerExportHeaders(main_.profile());
  if (Status s = VSFlexGrid1->saveXlsx(path, QStringLiteral("Sheet1"), headings); !s) {
    widgets::showError(this, s.error());
    return;
  }
  widgets::showMessage(this, QStringLiteral("存為xls完成"), MessageCaption, widgets::Icon::Information);
}

// Copies a whole row of collection prices into the record on screen, a new party included, as an
// edit still to be stored. A double click on the heading gives row 0 and is ignored.
void FRM客戶資料維護::quickFill(int listRow) {
  if (listRow < 1 || listRow > static_cast<int>(collectionRows_.size())) return;
  const auto& prices = collectionRows_[static_cast<size_t>(listRow - 1)].prices;
  // Both sides use the order of the prices array, so no boxField is needed here.
  editShown([&](CustomerRecord& r) { r.prices = prices; });
  // editShown changes the record only; the boxes have to be drawn again to show the new prices.
  showCurrent();
}

// Moves from one price box to the next on Enter and selects its text, so that typing replaces it.
// At the last box the cursor stays where it is.
void FRM客戶資料維護::moveOnEnter(int box) {
  int next = -1;
  if (sixNumbers(game_)) {
    if (box < 9) next = box + 1;
  } else {
    // Each entry is the box that follows: 0, 1, 2, 3, 5, 6, 9. Boxes 4, 7 and 8 are hidden for
    // these games and are passed over; -1 means there is no next box.
    static constexpr int fiveNext[10] = {1, 2, 3, 5, -1, 6, 9, -1, -1, -1};
    next = fiveNext[box];
  }
  if (next < 0) return;
  Text4[next]->setFocus();
  Text4[next]->selectAll();
}

}  // namespace tovak::masterdata::ui
