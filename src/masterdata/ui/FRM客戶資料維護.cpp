#include "masterdata/ui/FRM客戶資料維護.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include "db/RowChanges.h"
#include "core/CustomerGroupList.h"
#include "core/Numbers.h"
#include "masterdata/Groups.h"
#include "masterdata/RenamePurge.h"
#include "masterdata/ui/ScreenParts.h"
#include "widgets/ColumnLimit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {

using widgets::twipsRect;

namespace {

const QColor Yellow(255, 255, 0), Green(0, 255, 0), Red(255, 0, 0), LightYellow(255, 255, 192);
constexpr int ListCols = 24;
const char* const BoxLabels[10] = {"二星", "三星",   "四星", "全車", "特別號",
                                   "台號", "特三尾", "天二", "天三", "反轉樂"};
const char* const ExportEndings[4] = {"_539", "_天天樂", "-大樂透", "-六合彩"};

bool sixNumbers(GameKind g) { return g == GameKind::DaLeTou || g == GameKind::LiuHeCai; }

void clearBelowHeader(widgets::FlexGrid* g) { g->setRows(g->FixedRows()); }

void appendName(widgets::FlexGrid* g, const QString& name) {
  g->setRows(g->Rows() + 1);
  g->setTextMatrix(g->Rows() - 1, 1, name);
}

widgets::FlexGrid* groupGrid(QWidget* parent, const char* name, int left) {
  auto* g = new widgets::FlexGrid(parent);
  g->setObjectName(QString::fromUtf8(name));
  g->setGeometry(twipsRect(left, 6120, 2400, 1815));
  g->setCols(2);
  g->setRows(1);
  g->setColWidthTwips(0, 105);
  g->setColWidthTwips(1, 1995);
  g->setTextMatrix(0, 1, QStringLiteral("名稱"));
  return g;
}

}  // namespace

FRM客戶資料維護::FRM客戶資料維護(db::Database& main, const LoginState& login, const Settings& settings, QWidget* parent)
    : QDialog(parent), main_(main), login_(login), settings_(settings) {
  setObjectName(QStringLiteral("FRM客戶資料維護"));
  setWindowTitle(QStringLiteral("客戶資料維護"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  resize(widgets::twipsSize(18765, 10545));
  const bool server = !main_.isEmbedded();

  auto button = [this](const char* caption, const char* name, int left, int top, int width = 975) {
    return makeButton(this, caption, name, left, top, width);
  };
  auto label = [this](const char* caption, int left, int top, int width = 900) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setGeometry(twipsRect(left, top, width, 300));
    return l;
  };
  Command2 = button("新增(&A)", "Command2", 240, 240);
  Command3 = button("取消(&C)", "Command3", 1320, 240);
  Command4 = button("確定(&S)", "Command4", 2400, 240);
  Command5 = button("刪除(&D)", "Command5", 3480, 240);
  Command1 = button("更新(&U)", "Command1", 4560, 240);
  Command1->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0)"));
  const char* tips[2] = {"輸入編號搜尋", "輸入姓名搜尋"};
  for (int i = 0; i < 2; ++i) {
    Text3[i] = new QLineEdit(this);
    Text3[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
    Text3[i]->setGeometry(twipsRect(5880 + 960 * i, 120, 900, 330));
    Text3[i]->setToolTip(QString::fromUtf8(tips[i]));
  }
  Command7 = button("搜尋", "Command7", 7800, 120, 800);
  label("群組:    ", 8760, 240, 600);
  DataCombo1 = new widgets::DataCombo(this);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  DataCombo1->setGeometry(twipsRect(9360, 240, 1260, 330));
  Command8 = button("全部", "Command8", 10680, 240, 700);
  navRows_ = new QStringListModel(this);
  Adodc1 = new widgets::RecordNavigator(this);
  Adodc1->setObjectName(QStringLiteral("Adodc1"));
  Adodc1->setGeometry(twipsRect(15000, 240, 3015, 375));  // wide enough for its caption beside the four buttons
  Adodc1->setCaption(QStringLiteral("客戶資料"));
  Adodc1->setModel(navRows_);

  const std::pair<QLineEdit**, const char*> headers[] = {{&Text5, "對照表"}, {&Text6, "收牌折數"}};
  for (const auto& [box, caption] : headers) {
    *box = new QLineEdit(QString::fromUtf8(caption), this);
    (*box)->setReadOnly(true);
    (*box)->setAlignment(Qt::AlignCenter);
  }
  Text5->setObjectName(QStringLiteral("Text5"));
  Text5->setGeometry(twipsRect(5160, 600, 1440, 240));
  Text5->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192)"));
  Text6->setObjectName(QStringLiteral("Text6"));
  Text6->setGeometry(twipsRect(6600, 600, 5865, 240));
  Text6->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 255)"));

  label("編號:    ", 120, 720, 600);
  Text2 = new QLineEdit(this);
  widgets::limitToColumn(Text2, QStringLiteral("客戶資料"), QStringLiteral("編號"));
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setGeometry(twipsRect(720, 720, 1335, 330));
  Command13 = button("清除資料", "Command13", 2160, 720, 900);
  Command13->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0)"));
  // One line each, the second clear of "改名".
  for (const auto& [text, top, width] :
       {std::tuple{"客戶姓名不可以有特殊字元", 1320, 2900}, std::tuple{"可以有中文,英文,數字", 1560, 1980}}) {
    QLabel* note = label(text, 120, top, width);
    note->resize(note->width(), widgets::px(240));
    note->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold"));
  }
  label("姓名:", 120, 1920, 600);
  Text1[1] = new QLineEdit(this);
  widgets::limitToColumn(Text1[1], QStringLiteral("客戶資料"), QStringLiteral("姓名"));
  Text1[1]->setObjectName(QStringLiteral("Text1_1"));
  Text1[1]->setGeometry(twipsRect(720, 1920, 1335, 330));
  Command11 = button("改名", "Command11", 2160, 1800, 900);
  Command11->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0)"));
  label("客戶類型:    ", 120, 2280, 840);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->addItems({QStringLiteral("客戶"), QStringLiteral("上組"), QStringLiteral("代理")});
  Combo1->setGeometry(twipsRect(960, 2280, 1335, 330));

  auto* Frame1 = new QGroupBox(QStringLiteral("收牌折數"), this);
  Frame1->setGeometry(twipsRect(120, 2760, 2655, 5295));
  Frame1->setStyleSheet(QStringLiteral("QGroupBox { background-color: rgb(192, 255, 192) }"));
  auto* selectAll = new SelectAllOnPress(this);
  for (int i = 0; i < 10; ++i) {
    Label6[i] = new QLabel(QString::fromUtf8(BoxLabels[i]), Frame1);
    Label6[i]->setGeometry(twipsRect(i == 9 ? 360 : 480, 480 + 480 * i, 840, 270));
    Text4[i] = new QLineEdit(Frame1);
    Text4[i]->setObjectName(QStringLiteral("Text4_%1").arg(i));
    Text4[i]->setGeometry(twipsRect(1320, 480 + 480 * i, 735, 270));
    Text4[i]->installEventFilter(selectAll);
  }
  auto* Frame2 = new QGroupBox(QStringLiteral("賠率對照表"), this);
  Frame2->setGeometry(twipsRect(2880, 7320, 2400, 1800));
  const char* comboLabels[4] = {"賠率表", "台號", "特三尾", "反轉樂翻天"};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(QString::fromUtf8(comboLabels[i]), Frame2);
    l->setGeometry(twipsRect(60, 240 + 360 * i, 1000, 300));
    rateCombos[i] = new widgets::DataCombo(Frame2);
    rateCombos[i]->setObjectName(QStringLiteral("Combo%1").arg(i + 2));
    rateCombos[i]->setEditable(true);
    rateCombos[i]->setGeometry(twipsRect(1080, 240 + 360 * i, 1215, 300));
  }
  label("歸屬代理:    ", 120, 8280, 840);
  DataCombo5 = new widgets::DataCombo(this);
  widgets::limitToColumn(DataCombo5, QStringLiteral("客戶資料"), QStringLiteral("歸屬代理"));
  DataCombo5->setObjectName(QStringLiteral("DataCombo5"));
  DataCombo5->setEditable(true);
  DataCombo5->setGeometry(twipsRect(960, 8160, 1815, 330));

  VSFlexGrid1 = new widgets::FlexGrid(this);
  VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
  VSFlexGrid1->setGeometry(twipsRect(3120, 840, 15375, 3975));
  label("收牌折數表", 3240, 4920, 1200);
  label("<==點二下可快速建立", 3240, 5220, 2200);
  VSFlexGrid2 = new widgets::FlexGrid(this);
  VSFlexGrid2->setObjectName(QStringLiteral("VSFlexGrid2"));
  VSFlexGrid2->setGeometry(twipsRect(5520, 4920, 9375, 1095));
  label("賠率表", 4800, 6120, 700);
  VSFlexGrid3 = new widgets::FlexGrid(this);
  VSFlexGrid3->setObjectName(QStringLiteral("VSFlexGrid3"));
  VSFlexGrid3->setGeometry(twipsRect(5520, 6120, 7815, 1215));
  label("反轉樂翻天賠率表", 5520, 7380, 2200);  // over its grid, clear of the rate-table frame
  VSFlexGrid4 = new widgets::FlexGrid(this);
  VSFlexGrid4->setObjectName(QStringLiteral("VSFlexGrid4"));
  VSFlexGrid4->setGeometry(twipsRect(5520, 7680, 7815, 1215));
  label("群組:    ", 13440, 5820, 600);
  label("可用    ", 16320, 5820, 600);
  VSFlexGrid5 = groupGrid(this, "VSFlexGrid5", 13440);
  VSFlexGrid6 = groupGrid(this, "VSFlexGrid6", 16320);
  Command9 = button(">", "Command9", 15960, 6960, 300);
  Command9->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0)"));
  Command10 = button("<", "Command10", 15960, 7800, 300);
  Command10->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0)"));

  Option1 = widgets::GameSwitch(this, QRect(120, 9060, 4800, 1365), widgets::optionRow(120, 300, 1140, 1095, 975),
                                {QStringLiteral("Option1_%1")})
                .gameOptions();
  auto* switchGroup = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) switchGroup->addButton(Option1[i], i);
  Option1[0]->setChecked(true);
  Command12 = button("轉存xls", "Command12", 5280, 9300, 1095);
  auto* help = new QGroupBox(QStringLiteral("說明"), this);
  help->setGeometry(twipsRect(11640, 9180, 5600, 1245));
  auto* note = new QLabel(QStringLiteral("設定帳號密碼為網路版讓客戶自行輸入下注資料功能"), help);
  note->setGeometry(twipsRect(120, 240, 5300, 300));
  note->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0)"));
  (new QLabel(QStringLiteral("帳號:    "), help))->setGeometry(twipsRect(120, 600, 600, 300));
  (new QLabel(QStringLiteral("密碼:    "), help))->setGeometry(twipsRect(2800, 600, 600, 300));
  Text7 = new QLineEdit(help);
  widgets::limitToColumn(Text7, QStringLiteral("客戶資料"), QStringLiteral("帳號"));
  Text7->setObjectName(QStringLiteral("Text7"));
  Text7->setGeometry(twipsRect(720, 600, 1800, 330));
  Text8 = new QLineEdit(help);
  Text8->setObjectName(QStringLiteral("Text8"));
  Text8->setGeometry(twipsRect(3400, 600, 1800, 330));
  Text8->setEchoMode(QLineEdit::Password);
  // Yellow only where they take keys: on the embedded profile they show disabled, so that
  // nobody takes them for the box the keys go to.
  for (QLineEdit* e : {Text7, Text8}) {
    e->setStyleSheet(QStringLiteral("QLineEdit:enabled { background-color: rgb(255, 255, 192) }"));
    e->setEnabled(server);
  }
  Command6 = button("離開(&X)", "Command6", 17400, 9300, 1095);

  chooseExportFile = [this](const QString& proposed) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("轉存xls"), proposed, QStringLiteral("xlsx檔案 (*.xlsx)"));
  };

  // Edits of the panel go into the party it shows.
  auto bindText = [this](QLineEdit* box, auto apply) {
    connect(box, &QLineEdit::textEdited, this,
            [this, apply](const QString& t) { editShown([&](CustomerRecord& r) { apply(r, t); }); });
  };
  bindText(Text2, [](CustomerRecord& r, const QString& t) { r.code = t; });
  bindText(Text1[1], [](CustomerRecord& r, const QString& t) { r.name = t; });
  bindText(Text7, [](CustomerRecord& r, const QString& t) { r.account = t; });
  bindText(Text8, [](CustomerRecord& r, const QString& t) { r.typedPassword = t; });
  for (int i = 0; i < 10; ++i) {
    bindText(Text4[i], [i](CustomerRecord& r, const QString& t) { r.prices[static_cast<size_t>(boxField(i))] = t; });
    connect(Text4[i], &QLineEdit::returnPressed, this, [this, i] { moveOnEnter(i); });
  }
  for (int i = 0; i < 4; ++i)
    connect(rateCombos[i], &QComboBox::currentTextChanged, this, [this, i](const QString& t) {
      editShown([&](CustomerRecord& r) { r.rateChoices[static_cast<size_t>(i)] = t; });
    });
  connect(Combo1, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { editShown([&](CustomerRecord& r) { r.type = t; }); });
  connect(DataCombo5, &QComboBox::currentTextChanged, this,
          [this](const QString& t) { editShown([&](CustomerRecord& r) { r.agent = t; }); });

  connect(Adodc1, &widgets::RecordNavigator::currentRowChanged, this, [this](int row) { pickRow(row + 1); });
  connect(switchGroup, &QButtonGroup::idClicked, this, [this](int) {
    if (!mayDropEdits()) {
      Option1[gameIndex(game_)]->setChecked(true);
      return;
    }
    Option1_Click();
  });
  connect(VSFlexGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { pickRow(i.row()); });
  connect(VSFlexGrid2, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { quickFill(i.row()); });
  connect(DataCombo1, &QComboBox::activated, this, [this](int) {
    if (mayDropEdits()) LoadCustomerGrid();
  });
  connect(Command8, &QPushButton::clicked, this, [this] {
    if (!mayDropEdits()) return;
    DataCombo1->setEditText(AllGroups);
    LoadCustomerGrid();
  });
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

  // Form_Load
  DataCombo1->setEditable(true);
  if (auto groups = loadGroups(main_)) {
    QStringList names;
    for (const Group& g : *groups) names << g.name;
    DataCombo1->setRows(names);
  } else {
    widgets::showError(this, groups.error());
  }
  DataCombo1->setEditText(AllGroups);
  if (auto agents = loadAgentNames(main_)) DataCombo5->setRows(*agents);
  auto codes = loadRateChoiceCodes(main_, game_);
  if (codes)
    for (int i = 1; i <= 2; ++i) rateCombos[i]->setRows((*codes)[static_cast<size_t>(i)]);
  setMode(false);
  Option1_Click();
}

void FRM客戶資料維護::editShown(const std::function<void(CustomerRecord&)>& change) {
  if (filling_) return;
  model_.edit(change);
}

bool FRM客戶資料維護::mayDropEdits() {
  if (!ui::mayDropEdits(this, model_.hasEdits())) return false;
  if (!model_.hasEdits()) return true;
  // Dropped now, whatever the step that asked goes on to do: no later 更新 stores them.
  model_.dropEdits();
  for (int row = 1; row <= static_cast<int>(model_.rows().size()); ++row) showListRow(row);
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
  game_ = widgets::checkedGame(Option1, game_);
  const bool six = sixNumbers(game_);
  Text6->resize(widgets::twipsRect(0, 0, six ? 7500 : 5865, 240).size());
  for (int i : {4, 7, 8}) {
    Label6[i]->setVisible(six);
    Text4[i]->setVisible(six);
  }
  if (auto codes = loadRateChoiceCodes(main_, game_)) {
    for (int i : {0, 3}) {
      filling_ = true;
      rateCombos[i]->setRows((*codes)[static_cast<size_t>(i)]);
      filling_ = false;
    }
  }
  loadRateGrids();
  LoadCollectionPriceRows();
  LoadCustomerGrid();
}

void FRM客戶資料維護::loadRateGrids() {
  const bool plain = login_.Formats.AmountFormat == QStringLiteral("0");
  if (auto q = payoutRateRows(main_, game_); q && VSFlexGrid3->bindQuery(*q)) {
    // 二星 to 全車 (columns 2-5) as "#,###" in the default profile, else "#,###.##"; all others "#,###.##".
    for (int r = 1; r < VSFlexGrid3->Rows(); ++r)
      for (int c = 2; c <= 8; ++c)
        VSFlexGrid3->setTextMatrix(r, c,
                                   GroupedText(VSFlexGrid3->TextMatrix(r, c).toDouble(), plain && c <= 5 ? 0 : 2));
    for (int c = 6; c <= 8; ++c) VSFlexGrid3->setColumnHidden(c, !sixNumbers(game_));
  }
  if (auto q = reversalRateRows(main_, game_); q && VSFlexGrid4->bindQuery(*q))
    for (int r = 1; r < VSFlexGrid4->Rows(); ++r)
      for (int c = 2; c <= 9; ++c)
        VSFlexGrid4->setTextMatrix(r, c, GroupedText(VSFlexGrid4->TextMatrix(r, c).toDouble(), 2));
}

void FRM客戶資料維護::LoadCollectionPriceRows() {
  auto rows = loadCollectionPriceRows(main_, game_);
  collectionRows_ = rows ? *rows : std::vector<CollectionPriceRow>{};
  VSFlexGrid2->setCols(12);
  VSFlexGrid2->setRows(1 + static_cast<int>(collectionRows_.size()));
  const char* heads[] = {"編號", "二星", "三星", "四星", "全車", "特號", "天二", "天三", "台號", "特尾", "反轉"};
  for (int c = 0; c < 11; ++c) VSFlexGrid2->setTextMatrix(0, c + 1, QString::fromUtf8(heads[c]));
  for (size_t r = 0; r < collectionRows_.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    VSFlexGrid2->setTextMatrix(row, 1, collectionRows_[r].number);
    for (int k = 0; k < PriceCount; ++k)
      VSFlexGrid2->setTextMatrix(row, k + 2, priceText(collectionRows_[r].prices[static_cast<size_t>(k)]));
  }
}

void FRM客戶資料維護::LoadCustomerGrid() {
  // The headings stand even when the list cannot be read: an empty grid is no list of none.
  const QStringList heads = customerListHeaders(main_.profile());
  VSFlexGrid1->setCols(ListCols);
  for (int c = 0; c < heads.size(); ++c) VSFlexGrid1->setTextMatrix(0, c + 1, heads[c]);
  auto loaded = loadCustomers(main_, game_, DataCombo1->currentText());
  if (!loaded) {
    if (model_.rows().empty()) VSFlexGrid1->setRows(1);  // a list read before stays as it was
    widgets::showError(this, loaded.error());
    return;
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
  colourList();
  QStringList codes;
  for (const CustomerRecord& r : records) codes << r.code;
  filling_ = true;  // the navigator's reset is no pick
  navRows_->setStringList(codes);
  filling_ = false;
  if (!records.empty()) VSFlexGrid1->setRowCol(1, 1);
  showCurrent();
  FillGroupLists();
}

void FRM客戶資料維護::showListRow(int row) {
  const QStringList cells = customerListCells(model_.rows()[static_cast<size_t>(row - 1)], main_.profile());
  for (int c = 0; c < cells.size(); ++c) {
    const bool price = c + 1 >= 7 && c + 1 <= 16;
    VSFlexGrid1->setTextMatrix(row, c + 1, price ? priceText(cells[c]) : cells[c]);
  }
}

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
  const bool six = sixNumbers(game_);
  for (int c = 11; c <= 13; ++c) VSFlexGrid1->setColumnHidden(c, !six);
}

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
  Text8->setText(server && c.hasPassword ? PasswordMask : QString());
  filling_ = false;
}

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

void FRM客戶資料維護::pickRow(int listRow) {
  if (filling_) return;
  // The list is locked until 確定 or 取消; edits of the party left stay pending for 更新.
  if (!model_.pick(listRow - 1)) return;
  VSFlexGrid1->setRowCol(listRow, 1);
  Adodc1->setCurrentRow(listRow - 1);
  showCurrent();
  FillGroupLists();
}

void FRM客戶資料維護::moveGroup(widgets::FlexGrid* from, widgets::FlexGrid* to) {
  const int row = from->currentIndex().isValid() ? from->currentIndex().row() : from->Row();
  if (row < 1 || row >= from->Rows()) return;
  appendName(to, from->TextMatrix(row, 1));
  from->model().removeRow(row);
  // The party's list is an edit like any other: it waits for 更新 when another party is picked.
  QStringList names;
  for (int r = 1; r < VSFlexGrid5->Rows(); ++r) names << VSFlexGrid5->TextMatrix(r, 1);
  editShown([&](CustomerRecord& c) { c.groups = CustomerGroupList(names).text(); });
}

void FRM客戶資料維護::setMode(bool adding) {
  Command1->setEnabled(!adding);
  Command2->setEnabled(!adding);
  Command5->setEnabled(!adding);
  Command3->setEnabled(adding);
  Command4->setEnabled(adding);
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
  for (QLineEdit* box : Text4) box->clear();
}

void FRM客戶資料維護::cancel() {
  model_.dropNew();
  setMode(false);
  showCurrent();
  FillGroupLists();
}

void FRM客戶資料維護::confirm() {
  if (!model_.newPending()) return;
  auto stored = insertCustomer(main_, game_, *model_.shown());
  if (!stored) {
    widgets::showError(this, stored.error());
    return;
  }
  const QString code = model_.shown()->code;
  model_.dropNew();
  setMode(false);
  LoadCollectionPriceRows();
  LoadCustomerGrid();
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
  if (!*done) return;
  LoadCollectionPriceRows();
  LoadCustomerGrid();
  pickRow(std::min(row + 1, static_cast<int>(model_.rows().size())));
}

void FRM客戶資料維護::storeGroups() {
  if (newRecordMode() || !current()) return;
  const int index = model_.currentIndex();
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
  LoadCustomerGrid();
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
  if (!done->has_value()) return;
  const int row = model_.currentIndex() + 1;
  LoadCustomerGrid();
  pickRow(row);
}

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

void FRM客戶資料維護::search() {
  const QString code = Text3[0]->text();
  const QString name = Text3[1]->text();
  for (int row = 1; row < VSFlexGrid1->Rows(); ++row) {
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
  const QString proposed = QStringLiteral("%1%2%3%4.xlsx")
                               .arg((today.year() - 1911) % 100, 2, 10, QLatin1Char('0'))
                               .arg(today.month(), 2, 10, QLatin1Char('0'))
                               .arg(today.day(), 2, 10, QLatin1Char('0'))
                               .arg(QString::fromUtf8(ExportEndings[gameIndex(game_)]));
  const QString path = chooseExportFile(proposed);
  if (path.isEmpty()) return;  // cancelled
  const QStringList headings = QStringList{VSFlexGrid1->TextMatrix(0, 0)} + customerExportHeaders(main_.profile());
  if (Status s = VSFlexGrid1->saveXlsx(path, QStringLiteral("Sheet1"), headings); !s) {
    widgets::showError(this, s.error());
    return;
  }
  widgets::showMessage(this, QStringLiteral("存為xls完成"), MessageCaption, widgets::Icon::Information);
}

void FRM客戶資料維護::quickFill(int listRow) {
  if (listRow < 1 || listRow > static_cast<int>(collectionRows_.size())) return;
  const auto& prices = collectionRows_[static_cast<size_t>(listRow - 1)].prices;
  editShown([&](CustomerRecord& r) { r.prices = prices; });
  showCurrent();
}

void FRM客戶資料維護::moveOnEnter(int box) {
  int next = -1;
  if (sixNumbers(game_)) {
    if (box < 9) next = box + 1;
  } else {
    static constexpr int fiveNext[10] = {1, 2, 3, 5, -1, 6, 9, -1, -1, -1};
    next = fiveNext[box];
  }
  if (next < 0) return;
  Text4[next]->setFocus();
  Text4[next]->selectAll();
}

}  // namespace tovak::masterdata::ui
