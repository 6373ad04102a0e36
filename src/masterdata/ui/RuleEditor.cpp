/*
 * Edits the rules of one kind, for one game at a time, in a dialog that four small classes at the
 * end configure. The model holds the rules and their pending edits; current_ is the index of the
 * shown rule, or -1, and its grid row is one higher because of the heading. Typing goes to the
 * model and the grid at once, but reaches the database only when a rule is confirmed, updated or
 * deleted or the customers are saved. Customer moves stay in the two lists until they are saved.
 * While a new rule is pending, choosing another rule or game is refused.
 */
#include "masterdata/ui/RuleEditor.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <array>
#include <set>
#include <vector>

#include "core/Numbers.h"
#include "db/RowChanges.h"
#include "masterdata/Groups.h"
#include "masterdata/ui/RuleScreenLayout.h"
#include "masterdata/ui/ScreenParts.h"
#include "widgets/CalendarPicker.h"
#include "widgets/ColumnLimit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/FormLayout.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NumberPad.h"
#include "widgets/Twips.h"
#include "widgets/VbColor.h"

namespace tovak::masterdata::ui {

using widgets::twipsRect;

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }

const char* const kThresholds[] = {"二碰", "三碰", "四碰"};
const char* const kColumnFlags[] = {"二柱", "三柱", "四柱"};

// Hidden columns are still filled, so a grid column is always the column's index in ruleColumns
// plus 1.
bool hiddenInGrid(RuleKind kind, const QString& c) {
  static const QStringList always = {s("序號"), s("失效日期"), s("種類"), s("無效"), s("有效"), s("單顆降倍")};
  return always.contains(c) || (kind == RuleKind::ComboRise && c == s("固定價"));
}

QString cellText(const QVariant& v) {
  // This test comes before toString, which would show a flag as "true" or "false"; a cleared flag
  // shows as blank.
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? s("✓") : QString();
  return v.toString();
}

// The rates of 降倍 and the prices of 特別號漲 and 車漲 show as "#,###.###".
bool groupedInGrid(RuleKind kind, const QString& c) {
  if (kind == RuleKind::Reduction) return c == s("二星") || c == s("三星") || c == s("四星");
  if (kind == RuleKind::SpecialRise || kind == RuleKind::CarRise) return c == s("漲價") || c == s("固定價");
  return false;
}

QString gridText(RuleKind kind, const QString& column, const QVariant& v) {
  QString text = cellText(v);
  if (!groupedInGrid(kind, column)) return text;
  bool number = false;
  const double x = text.trimmed().toDouble(&number);
  // Text that does not parse as a number, blank included, is shown as it stands, so half-typed
  // input in a box is mirrored in the grid unchanged.
  return number ? GroupedPointNumber(x, 3) : text;
}

void setUpCustomerList(widgets::FlexGrid* g) {
  g->setRows(1);
  g->setCols(3);
  g->setFixedRows(1);
  g->setTextMatrix(0, 1, s("代號"));
  g->setTextMatrix(0, 2, s("客戶"));
  g->setColWidthTwips(0, 300);
  g->setColWidthTwips(1, 900);
  g->setColWidthTwips(2, 1425);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

}  // namespace

RuleEditor::RuleEditor(db::Database& main, const Settings& settings, GameKind& currentGame, const RuleVariant& variant,
                       QWidget* parent)
    : QDialog(parent),
      main_(main),
      settings_(settings),
      currentGame_(currentGame),
      v_(variant),
      game_(variant.openingGame) {
  setObjectName(s(variant.objectName));
  setWindowTitle(s(variant.caption));
  resize(widgets::twipsSize(15000, 9600));
  const bool reduction = v_.kind == RuleKind::Reduction;
  const RuleNames& names = reduction ? ReductionNames : RiseNames;
  const RuleLayout layout = ruleLayout(v_.kind, names);

  // Qt's default tab order follows the order in which controls are created, so moving one of these
  // steps can change how Tab walks through the dialog.
  widgets::FormControls c(this, layout.dates);
  calendar = new widgets::CalendarPicker(this);
  c.add(this, layout.amounts);
  c.add(this, layout.columns);
  c.add(this, layout.numbers);
  pad = new widgets::NumberPad(this);
  pad->setObjectName(s("Picture2"));
  pad->move(twipsRect(120, 5800, 100, 100).topLeft());
  c.add(this, layout.kinds);
  c.add(this, layout.commands);
  DataCombo2 = new widgets::DataCombo(this);
  DataCombo2->setObjectName(s("DataCombo2"));
  DataCombo2->setGeometry(twipsRect(6400, 3300, 1800, 330));
  DataCombo1 = new widgets::DataCombo(this);
  DataCombo1->setObjectName(s("DataCombo1"));
  DataCombo1->setGeometry(twipsRect(11200, 3300, 1800, 330));
  c.add(this, layout.groups);
  c.add(this, layout.lists);
  Option2 = widgets::GameSwitch(this, QRect(120, 8600, 5000, 800), widgets::optionRow(120, 300, 1200, 1100, 400),
                                {QStringLiteral("Option2(%1)")}, [this](int i) { switchGame(i); })
                .gameOptions();
  c.add(this, layout.note);

  VSFlexGrid1 = c.get<widgets::FlexGrid>("VSFlexGrid1");
  Text1_0 = c.get<QLineEdit>("Text1(0)");
  Command1_0 = c.get<QPushButton>("Command1(0)");
  sequenceBox = c.get<QLineEdit>(names.sequence);
  for (int i = 0; i < 3; ++i) Text2[i] = c.get<QLineEdit>(QStringLiteral("Text2(%1)").arg(i));
  // The threshold boxes and column checks are looked up for reductions only, the page boxes for
  // the other kinds only. Code that serves all kinds, such as showRule, has to test these pointers
  // before using them.
  if (reduction) {
    for (int i = 0; i < 3; ++i) {
      Text4[i] = c.get<QLineEdit>(QStringLiteral("Text4(%1)").arg(i));
      columnChecks[i] = c.get<QCheckBox>(QStringLiteral("Check%1").arg(i + 5));
    }
    for (int i = 0; i < 2; ++i) Option1[i] = c.get<QRadioButton>(QStringLiteral("Option1(%1)").arg(i));
  } else {
    Text5 = c.get<QLineEdit>("Text5");
    Text6 = c.get<QLineEdit>("Text6");
  }
  Text3 = c.get<QLineEdit>("Text3");
  clearButton = c.get<QPushButton>(names.clear);
  Command2 = c.get<QPushButton>("Command2");
  Command3 = c.get<QPushButton>("Command3");
  Command4 = c.get<QPushButton>("Command4");
  Command13 = c.get<QPushButton>("Command13");
  deleteButton = c.get<QPushButton>(names.remove);
  leaveButton = c.get<QPushButton>(names.leave);
  VSFlexGrid2 = c.get<widgets::FlexGrid>("VSFlexGrid2");
  VSFlexGrid3 = c.get<widgets::FlexGrid>("VSFlexGrid3");
  allUnselected = c.get<QPushButton>("Command10");
  allSelected = c.get<QPushButton>(names.allSelected);
  for (int i = 0; i < 4; ++i) movers[i] = c.get<QPushButton>(names.movers[static_cast<size_t>(i)]);
  saveButton = c.get<QPushButton>(names.save);
  Label10 = c.get<QLabel>("Label10");
  Label11 = c.get<QLabel>("Label11");
  Label12 = c.get<QLabel>("Label12");
  Label15 = c.get<QLabel>("Label15");
  Label3_2 = c.get<QLabel>("Label3(2)");

  styleControls(c);
  connectControls();
  Form_Load();
}

void RuleEditor::styleControls(const widgets::FormControls& c) {
  const bool reduction = v_.kind == RuleKind::Reduction;
  if (reduction) {
    QWidget* panel = c.widget(s("Picture3"));
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(s("#Picture3 { background-color: rgb(255, 255, 0) }"));
  }
  VSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Text1_0->setEnabled(false);
  Text1_0->setToolTip(s("請點選右邊日曆"));
  calendar->addOpener(Command1_0, 0, QPoint(250, 20));
  calendar->setTargetBox(Text1_0);
  const auto boxes = ruleAmountBoxes(v_.kind);
  // All three amount boxes exist on the form; those past the kind's own list are hidden together
  // with their labels. With two entries in the list, Text2[2] and the label amount2 disappear.
  for (int i = 0; i < 3; ++i) {
    auto* label = c.get<QLabel>(QStringLiteral("amount%1").arg(i));
    const bool used = i < static_cast<int>(boxes.size());
    if (used) {
      label->setText(boxes[i].label);
      widgets::limitToColumn(Text2[i], ruleTableName(v_.kind), boxes[i].column);
    }
    Text2[i]->setVisible(used);
    label->setVisible(used);
  }
  if (reduction) {
    for (int i = 0; i < 3; ++i) {
      Text4[i]->setToolTip(QStringLiteral("超出設定碰數不降倍,%1柱有打勾一樣降倍").arg(i + 2));
      columnChecks[i]->setToolTip(QStringLiteral("打勾代表%1柱一律檔牌").arg(i + 2));
    }
    Option1[0]->setChecked(true);
    Option1[1]->setEnabled(false);
    Option1[1]->setToolTip(s("全中才降倍"));
  } else {
    widgets::limitToColumn(Text5, ruleTableName(v_.kind), s("開始頁"));
    widgets::limitToColumn(Text6, ruleTableName(v_.kind), s("結束頁"));
    // 碰漲 has the page columns, but covers every page.
    Text5->setEnabled(v_.kind != RuleKind::ComboRise);
    Text6->setEnabled(v_.kind != RuleKind::ComboRise);
    if (v_.kind == RuleKind::ComboRise) c.get<QLabel>("others")->setStyleSheet(s("color: red"));
    c.get<QLabel>("pagesNote")->setWordWrap(true);
    Label3_2->setStyleSheet(s("color: red; font-weight: bold"));
  }
  Text3->setEnabled(false);
  Command3->setEnabled(false);
  Command4->setEnabled(false);
  Command13->setToolTip(s("按更新可選擇是否加其餘"));
  Command13->setStyleSheet(reduction ? s("background-color: rgb(255, 128, 128)")
                                     : s("background-color: rgb(255, 192, 192)"));
  setUpCustomerList(VSFlexGrid2);
  setUpCustomerList(VSFlexGrid3);
  c.get<QLabel>("blue")->setStyleSheet(s("color: blue"));
  c.get<QLabel>("red")->setStyleSheet(s("color: red"));
  // These two buttons are disabled one by one, not through their parent, so they stay disabled
  // when setAdding enables the parent again.
  if (v_.kind == RuleKind::SpecialRise) {
    Option2[0]->setEnabled(false);
    Option2[1]->setEnabled(false);
  }
  Option2[gameIndex(game_)]->setChecked(true);
}

void RuleEditor::connectControls() {
  // The date box is disabled and takes its text from the calendar. textEdited reports typing only,
  // so this box needs textChanged, and showRule must then hold its own setText back with showing_.
  connect(Text1_0, &QLineEdit::textChanged, this, [this](const QString& t) { editCell(s("生效日期"), t); });
  connect(sequenceBox, &QLineEdit::textEdited, this, [this](const QString& t) { editCell(s("順序"), t); });
  const auto boxes = ruleAmountBoxes(v_.kind);
  for (size_t i = 0; i < boxes.size() && i < Text2.size(); ++i) {
    const QString column = boxes[i].column;
    connect(Text2[i], &QLineEdit::textEdited, this, [this, column](const QString& t) { editCell(column, t); });
  }
  if (v_.kind == RuleKind::Reduction) {
    for (size_t i = 0; i < 3; ++i) {
      const QString column = s(kThresholds[i]);
      connect(Text4[i], &QLineEdit::textEdited, this, [this, column](const QString& t) { editCell(column, t); });
      const QString flag = s(kColumnFlags[i]);
      // clicked is sent for the user's clicks and not for setChecked, so showing a rule does not
      // come back here as an edit.
      connect(columnChecks[i], &QCheckBox::clicked, this, [this, flag](bool on) { editCell(flag, on); });
    }
  } else {
    connect(Text5, &QLineEdit::textEdited, this, [this](const QString& t) { editCell(s("開始頁"), t); });
    connect(Text6, &QLineEdit::textEdited, this, [this](const QString& t) { editCell(s("結束頁"), t); });
  }
  connect(pad, &widgets::NumberPad::ballClicked, this, [this](int i) {
    // The click has toggled the button already; the screen's pick rule decides its state.
    pad->setBallPressed(i, !pad->ballPressed(i));
    pickNumber(i);
  });
  connect(clearButton, &QPushButton::clicked, this, [this] { clearNumbers(); });
  connect(Command2, &QPushButton::clicked, this, [this] { add(); });
  connect(Command3, &QPushButton::clicked, this, [this] { cancel(); });
  connect(Command4, &QPushButton::clicked, this, [this] { confirm(); });
  connect(Command13, &QPushButton::clicked, this, [this] { update(); });
  connect(deleteButton, &QPushButton::clicked, this, [this] { remove(); });
  connect(leaveButton, &QPushButton::clicked, this, [this] { reject(); });
  connect(movers[0], &QPushButton::clicked, this, [this] { moveSelected(true); });
  connect(movers[1], &QPushButton::clicked, this, [this] { moveSelected(false); });
  connect(movers[2], &QPushButton::clicked, this, [this] { moveShown(true); });
  connect(movers[3], &QPushButton::clicked, this, [this] { moveShown(false); });
  connect(saveButton, &QPushButton::clicked, this, [this] { saveCustomers(); });
  connect(allUnselected, &QPushButton::clicked, this, [this] { DataCombo2->setEditText(kEveryGroup); });
  connect(allSelected, &QPushButton::clicked, this, [this] { DataCombo1->setEditText(kEveryGroup); });
  // Grid row 0 is the heading, so grid row 1 is the rule at index 0.
  connect(VSFlexGrid1, &widgets::FlexGrid::rowChosen, this, [this](int row) { chooseRule(row - 1); });
}

void RuleEditor::Form_Load() {
  // The customers and the groups of the moment the screen opens.
  if (auto p = readRuleParties(main_)) parties_ = std::move(*p);
  QStringList groupNames;
  if (auto g = loadGroups(main_))
    for (const Group& group : *g) groupNames << group.name;
  for (widgets::DataCombo* box : {DataCombo1, DataCombo2}) {
    box->setRows(groupNames);
    // The text is set before the signal is connected, so filling the combos does not rebuild the
    // customer lists; chooseRule does that once below, when the rules are loaded.
    box->setEditText(kEveryGroup);
    connect(box, &QComboBox::currentTextChanged, this, [this] { ShowRuleCustomers(); });
  }
  // currentGame_ is a reference to the caller's variable, so this changes the game outside the
  // dialog as well.
  if (v_.setsCurrentGame) currentGame_ = game_;
  load(v_.kind == RuleKind::Reduction || v_.kind == RuleKind::ComboRise ? RuleOrder::BySerial : RuleOrder::BySequence);
  chooseRule(0);
  paintRuleGrid(RuleGridEvent::Opened);
}

// QDialog turns Esc into reject. While the leave button is disabled, which setAdding does on the
// rise screens, Esc is swallowed here; otherwise it reaches reject, which asks about unsaved work.
void RuleEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !leaveButton->isEnabled()) return;
  QDialog::keyPressEvent(event);
}

// The kind and the event together decide whether anything is painted. When they say no, the row
// heights are not adjusted to the wrapped text either.
void RuleEditor::paintRuleGrid(RuleGridEvent event) {
  if (!paintsRuleGrid(v_.kind, event)) return;
  const QStringList& cols = ruleColumns(v_.kind);
  for (const RuleCellColour& c : ruleGridColours(v_.kind, model_.rows()))
    VSFlexGrid1->setCellBackColor(c.row + 1, static_cast<int>(cols.indexOf(c.column)) + 1, widgets::vbColor(c.colour));
  VSFlexGrid1->setWordWrap(true);
  VSFlexGrid1->resizeRowsToContents();
}

bool RuleEditor::takesOthers() const { return v_.kind == RuleKind::Reduction || v_.kind == RuleKind::ComboRise; }

// The old index means nothing in the new rows, so the current rule is dropped first, and callers
// set it again after loading. A failed read leaves an empty list, with no message.
void RuleEditor::load(RuleOrder order) {
  current_ = -1;
  auto r = loadRules(main_, v_.kind, gameName(game_), order);
  model_.load(r ? std::move(*r) : std::vector<RuleRow>{});
  fillRuleGrid(true);
}

// A reload shows no colours until the next paint; other refills keep the painted cells.
void RuleEditor::fillRuleGrid(bool freshColours) {
  const QStringList& cols = ruleColumns(v_.kind);
  // Taken before the row count changes, so that rows added by this refill can be told from those
  // already painted.
  const int before = VSFlexGrid1->Rows();
  VSFlexGrid1->setCols(static_cast<int>(cols.size()) + 1);
  const std::vector<RuleRow>& rules = model_.rows();
  VSFlexGrid1->setRows(static_cast<int>(rules.size()) + 1);
  VSFlexGrid1->setFixedRows(1);
  VSFlexGrid1->setFixedCols(1);
  for (int c = 0; c < cols.size(); ++c) {
    // The date column gets a different heading from its name in the model, so look columns up
    // through ruleColumns and not by heading text.
    VSFlexGrid1->setTextMatrix(0, c + 1, cols[c] == s("生效日期") ? s("檔牌日期") : cols[c]);
    VSFlexGrid1->setColumnHidden(c + 1, hiddenInGrid(v_.kind, cols[c]));
    for (size_t r = 0; r < rules.size(); ++r) {
      const int row = static_cast<int>(r) + 1;
      VSFlexGrid1->setTextMatrix(row, c + 1, gridText(v_.kind, cols[c], rules[r].value(cols[c])));
      // With a heading and three rules the grid had 4 rows; a new rule makes it 5, and only row 4
      // gets the plain background while rows 1 to 3 keep their colours.
      if (freshColours || row >= before) VSFlexGrid1->setCellBackColor(row, c + 1, widgets::vbColor(kRuleGridBack));
    }
  }
}

// Input is ignored while showRule fills the boxes and while no rule is current. A column that is
// not in ruleColumns is still set in the model; only the grid is left alone.
void RuleEditor::editCell(const QString& column, const QVariant& value) {
  if (showing_ || current_ < 0 || current_ >= model_.count()) return;
  model_.set(current_, column, value);
  const int c = static_cast<int>(ruleColumns(v_.kind).indexOf(column));
  if (c >= 0) VSFlexGrid1->setTextMatrix(current_ + 1, c + 1, gridText(v_.kind, column, value));
}

void RuleEditor::showRule() {
  // Without this flag, setting the date box would return through editCell and write to the rule
  // merely by showing it.
  showing_ = true;
  // With no current rule an empty row is used, which blanks the boxes and clears the checks.
  const RuleRow row = current_ >= 0 && current_ < model_.count() ? model_.row(current_) : RuleRow();
  Text1_0->setText(row.value(s("生效日期")).toString());
  sequenceBox->setText(row.value(s("順序")).toString());
  const auto boxes = ruleAmountBoxes(v_.kind);
  for (size_t i = 0; i < boxes.size() && i < Text2.size(); ++i)
    Text2[i]->setText(row.value(boxes[i].column).toString());
  for (int i = 0; i < 3; ++i) {
    if (Text4[i]) Text4[i]->setText(row.value(s(kThresholds[i])).toString());
    if (columnChecks[i]) columnChecks[i]->setChecked(row.value(s(kColumnFlags[i])).toBool());
  }
  if (Text5) Text5->setText(row.value(s("開始頁")).toString());
  if (Text6) Text6->setText(row.value(s("結束頁")).toString());
  if (current_ >= 0) VSFlexGrid1->selectRow(current_ + 1);
  showing_ = false;
}

// Names the button that would store the unsaved work, or gives an empty string when there is none.
// The order matters: saveCustomers stores the moved customers and the model's pending edits
// together, while update does not read the customer lists, so moves are tested before edits.
QString RuleEditor::pendingStore() const {
  if (model_.adding()) return s("確定");
  if (movesPending_) return s("儲存");
  if (model_.hasPending()) return s("更新");
  return QString();
}

void RuleEditor::switchGame(int index) {
  if (model_.adding()) return;
  // The reload would drop the edits of the rules shown and the moves in the lists.
  if (const QString store = pendingStore(); !mayDropEdits(this, !store.isEmpty(), store)) {
    // The click has already checked the new game's button, while game_ still holds the old one;
    // checking the old button again brings the two back into step.
    Option2[gameIndex(game_)]->setChecked(true);
    return;
  }
  game_ = gameAt(index);
  Option2[index]->setChecked(true);
  load(v_.kind == RuleKind::Reduction ? RuleOrder::BySerial : RuleOrder::BySequence);
  chooseRule(0);
}

void RuleEditor::reloadAfterSkips(const QStringList& skipped) {
  widgets::showMessage(this, db::skippedRowsMessage(s("規則"), skipped), s("訊息"), widgets::Icon::Exclamation);
  // The list shows what the other station stored, for the operator to edit again.
  const int keep = current_;
  load(v_.kind == RuleKind::Reduction ? RuleOrder::BySerial : RuleOrder::BySequence);
  chooseRule(keep);
  paintRuleGrid(RuleGridEvent::Updated);
}

void RuleEditor::reject() {
  if (const QString store = pendingStore(); mayDropEdits(this, !store.isEmpty(), store)) QDialog::reject();
}

// An index outside the list means no rule: with 3 rules, index 3 or -1 sets current_ to -1, which
// blanks the boxes and empties both customer lists. current_ has to be set before the two calls at
// the end, since both read it.
void RuleEditor::chooseRule(int index) {
  if (model_.adding()) return;
  current_ = index >= 0 && index < model_.count() ? index : -1;
  Command2->setEnabled(true);
  if (v_.kind != RuleKind::Reduction) Command3->setEnabled(false);
  showRule();
  ShowRuleCustomers();
}

// The pad: each screen's pick rule; 碰漲 adds a number on every click.
void RuleEditor::pickNumber(int index) {
  // A ball already taken off the pad cannot be picked a second time.
  if (!pad->ballShown(index)) return;
  if (v_.kind == RuleKind::ComboRise) {
    // The click handler has undone Qt's own toggle, so this flip is the one that shows. The number
    // is appended whichever way the button goes: clicking ball 5 twice leaves it released and adds
    // "05" twice.
    pad->setBallPressed(index, !pad->ballPressed(index));
  } else {
    pad->setBallPressed(index, true);
    pad->setBallShown(index, false);
  }
  appendPicked(index + 1);
}

// Numbers are padded to two digits. Picking 5 and then 12 gives "05,12," for the special and car
// rises, where each number brings its comma, and "05,12" for the other kinds; confirm removes the
// trailing comma.
void RuleEditor::appendPicked(int number) {
  const QString nn = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
  const QString t = Text3->text();
  if (v_.kind == RuleKind::SpecialRise || v_.kind == RuleKind::CarRise)
    Text3->setText(t + nn + QLatin1Char(','));
  else
    Text3->setText(t.isEmpty() ? nn : t + QLatin1Char(',') + nn);
}

void RuleEditor::clearNumbers() {
  pad->showBalls(gameMaxNumber(game_));
  Text3->clear();
}

// Rebuilds the pad and the number box from the current rule by replaying its numbers as picks. All
// balls are brought back first, since the previous rule may have taken some off.
void RuleEditor::showPad() {
  pad->showBalls(gameMaxNumber(game_));
  Text3->clear();
  if (current_ < 0) return;
  std::set<int> added;
  const QStringList pieces = model_.row(current_).value(s("號碼")).toString().split(QLatin1Char(','));
  for (const QString& piece : pieces) {
    bool whole = false;
    const int n = piece.toInt(&whole);
    // Pieces that are not whole numbers, are out of the game's range or repeat are passed over.
    // With a highest number of 39, "05,5,xx,99" presses ball 5 once and puts just "05" in the box.
    if (!whole || n < 1 || n > gameMaxNumber(game_) || added.count(n)) continue;
    added.insert(n);
    pad->setBallPressed(n - 1, true);
    // As a pick: the 碰漲 pad keeps its buttons, the other pads take a picked one off.
    if (v_.kind != RuleKind::ComboRise) pad->setBallShown(n - 1, false);
    appendPicked(n);
  }
}

void RuleEditor::fillList(widgets::FlexGrid* grid, const std::vector<ListedCustomer>& rows) {
  // A selection goes by row, so one left over could fall on different customers once the rows are
  // rewritten.
  grid->clearSelection();
  grid->setRows(static_cast<int>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid->setTextMatrix(r, 0, QString());
    grid->setTextMatrix(r, 1, rows[i].code);
    grid->setTextMatrix(r, 2, rows[i].name);
    grid->setRowHidden(r, rows[i].hidden);
  }
}

// Hidden rows are returned as well, with their flag. Moves and saveCustomers work on this result,
// so a customer hidden in the list is not lost when the lists are rewritten or saved.
std::vector<ListedCustomer> RuleEditor::listRows(widgets::FlexGrid* grid) const {
  std::vector<ListedCustomer> out;
  for (int r = 1; r < grid->Rows(); ++r)
    out.push_back({grid->TextMatrix(r, 1), grid->TextMatrix(r, 2), grid->isRowHidden(r)});
  return out;
}

void RuleEditor::showTallies() {
  // The heading is taken off; hidden customers are counted too, so a tally can be higher than the
  // number of rows in sight.
  const int a = VSFlexGrid2->Rows() - 1, b = VSFlexGrid3->Rows() - 1;
  Label10->setText(QString::number(a));
  Label11->setText(QString::number(b));
  Label12->setText(QString::number(a + b));
  Label15->setText(QString::number(parties_.size()));
}

// Fills both lists from the current rule's two texts in the model, not from what the grids hold,
// so moves that saveCustomers has not yet written there are not carried over. It runs on a change
// of rule and on a change of either group combo.
void RuleEditor::ShowRuleCustomers() {
  std::vector<ListedCustomer> left, right;
  if (current_ >= 0) {
    const RuleRow& row = model_.row(current_);
    const QString excluded = row.value(s("無效")).toString(), included = row.value(s("有效")).toString();
    left = listedCustomers(excluded, DataCombo2->currentText(), parties_);
    // Customers named in neither text are added to the left list. saveCustomers reads that whole
    // list, so they are then handed over under 無效 with the rest.
    const auto unlisted = unlistedParties(excluded, included, DataCombo2->currentText(), parties_);
    left.insert(left.end(), unlisted.begin(), unlisted.end());
    right = listedCustomers(included, DataCombo1->currentText(), parties_);
  }
  fillList(VSFlexGrid2, left);
  fillList(VSFlexGrid3, right);
  movesPending_ = false;  // the lists as stored
  showPad();
  showTallies();
}

// The buttons for adding and updating are the reverse of those for confirming and cancelling. A
// rise screen also loses its leave button while a rule is pending; the reduction screen keeps it,
// and reject asks there.
void RuleEditor::setAdding(bool on) {
  Command2->setEnabled(!on);
  Command3->setEnabled(on);
  Command4->setEnabled(on);
  Command13->setEnabled(!on);
  (v_.kind == RuleKind::Reduction ? deleteButton : leaveButton)->setEnabled(!on);
  // While a new rule is pending the rule list, the game switch and 刪除 wait for 確定 or 取消.
  deleteButton->setEnabled(!on);
  VSFlexGrid1->setEnabled(!on);
  // Disabling the parent leaves each button's own setting untouched, so the two games closed to
  // 特別號 do not open up when the parent is enabled again.
  for (QRadioButton* o : Option2) o->parentWidget()->setEnabled(!on);
}

void RuleEditor::add() {
  if (model_.adding()) return;
  // cancel returns to this rule, so it must be noted before startNew moves the current index to
  // the new one.
  before_ = current_;
  const QStringList rates =
      v_.kind == RuleKind::Reduction ? defaultReductionRates(main_, settings_.WholeRateHosts) : QStringList();
  current_ = model_.startNew(newRule(v_.kind, today(), rates));
  setAdding(true);
  fillRuleGrid();
  // Only the boxes bound to columns are filled here. The number box is not reset, and confirm
  // takes what it holds at that moment.
  showRule();
}

void RuleEditor::cancel() {
  // After a deletion on the reduction screen this button is enabled with no new rule pending; then
  // only the buttons and boxes are set again.
  if (model_.adding()) {
    model_.dropNew();
    current_ = before_;
    fillRuleGrid();
  }
  setAdding(false);
  showRule();
}

void RuleEditor::confirm() {
  if (!model_.adding()) return;
  RuleRow& row = model_.newRule();
  if (v_.kind == RuleKind::ComboRise) {
    // The boxes show the "0" of an empty rise even when the numbers then stop 確定.
    if (const Status rises = fillEmptyRises(v_.kind, row); !rises) return widgets::showError(this, rises.error());
    showRule();
  }
  QString numbers = Text3->text();
  // The condition holds for all kinds but Reduction. "05,12," becomes "05,12", in the box as well
  // as in the value passed on.
  if (!takesOthers() || v_.kind == RuleKind::ComboRise)
    if (numbers.endsWith(QLatin1Char(','))) {
      numbers.chop(1);
      if (!numbers.isEmpty()) Text3->setText(numbers);
    }
  // The other rows' pending edits go with the new rule, in its transaction.
  QStringList skipped;
  auto made = createRule(main_, v_.kind, row, Text3->text().isEmpty() ? QString() : numbers, gameName(game_),
                         model_.pending(), &skipped);
  // On failure the rule is still pending and the buttons stay in adding mode, so the operator can
  // correct the input and confirm again.
  if (!made) return widgets::showError(this, made.error());
  model_.newStored(*made);
  clearNumbers();
  setAdding(false);
  // The reload ends in chooseRule, which does nothing while the model is adding, so the new rule
  // must have been marked as stored before this point.
  if (!skipped.isEmpty()) return reloadAfterSkips(skipped);
  fillRuleGrid();
  showRule();
  ShowRuleCustomers();
  paintRuleGrid(RuleGridEvent::Confirmed);
}

void RuleEditor::update() {
  if (model_.adding()) return;
  const bool any = current_ >= 0;
  if (v_.kind == RuleKind::ComboRise && any) {
    // A rise left blank, or holding only spaces, is stored as "0"; showRule then brings the boxes
    // into line with the model.
    for (const char* c : {"漲價2", "漲價3", "漲價4"})
      if (model_.row(current_).value(s(c)).toString().trimmed().isEmpty())
        model_.set(current_, s(c), QStringLiteral("0"));
    showRule();
  }
  bool others = false;
  if (takesOthers()) others = widgets::askYesNo(this, s("要加其餘嗎"), s("確認"));
  if (!any) return;
  // The numbers go into the model before the pending rows are collected, or this change would miss
  // the store below. The rule's stored numbers are passed along with the text of the box.
  model_.set(current_, s("號碼"),
             updatedNumbers(v_.kind, Text3->text(), others, model_.row(current_).value(s("號碼")).toString()));
  // This takes the pending edits of all rules in the list, not just the current one.
  std::vector<RuleChange> rows = model_.pending();
  auto skipped = storeRules(main_, v_.kind, rows);
  // pendingStored is not reached after an error, so the edits still count as pending and can be
  // stored by another try.
  if (!skipped) return widgets::showError(this, skipped.error());
  model_.pendingStored();
  if (!skipped->isEmpty()) return reloadAfterSkips(*skipped);
  fillRuleGrid();
  paintRuleGrid(RuleGridEvent::Updated);
}

void RuleEditor::remove() {
  if (model_.adding()) return;
  if (model_.count() == 0) return widgets::showMessage(this, s("沒有資料可以刪除"), s("錯誤"));
  if (!widgets::askYesNo(this, s("確定刪除一筆資料"), s("確認"))) return;
  // With no rule current, the first one in the list is deleted.
  const int index = current_ < 0 ? 0 : current_;
  // The other rows' pending edits are stored with the delete, so the reload loses none.
  auto skipped = deleteRule(main_, v_.kind, model_.row(index).value(s("序號")), model_.pending(index));
  if (!skipped) return widgets::showError(this, skipped.error());
  if (!skipped->isEmpty()) {
    // The deleted row leaves the model before the reload, which replaces the rows and chooses by
    // the old index again.
    model_.removed(index);
    return reloadAfterSkips(*skipped);
  }
  if (v_.kind == RuleKind::Reduction) {
    model_.removed(index);
    fillRuleGrid();
    // The index stays where it was, or steps back at the end of the list: deleting index 2 of 3
    // rules leaves 2, and min(2, 1) makes index 1 current.
    current_ = model_.count() == 0 ? -1 : std::min(index, model_.count() - 1);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
  } else {
    currentGame_ = game_;
    // The rise screens read the list again instead and start from its first rule. load sets
    // current_ to -1, so the new index has to be set after it.
    load(RuleOrder::BySerial);
    current_ = model_.count() == 0 ? -1 : 0;
    Command2->setEnabled(true);
    Command3->setEnabled(false);
  }
  if (current_ < 0) return;
  paintRuleGrid(RuleGridEvent::Deleted);
  showRule();
  ShowRuleCustomers();
}

// Writes both lists into the current rule and then stores it together with the other rules'
// pending edits. If the store fails, the two texts remain in the model as pending edits, and the
// button stays red because its style is cleared only after success.
void RuleEditor::saveCustomers() {
  if (current_ < 0 || model_.adding()) return;
  model_.set(current_, s("無效"), customerListText(listRows(VSFlexGrid2)));
  model_.set(current_, s("有效"), customerListText(listRows(VSFlexGrid3)));
  std::vector<RuleChange> rows = model_.pending();
  auto skipped = storeRules(main_, v_.kind, rows);
  if (!skipped) return widgets::showError(this, skipped.error());
  model_.pendingStored();
  movesPending_ = false;
  saveButton->setStyleSheet(QString());
  if (!skipped->isEmpty()) reloadAfterSkips(*skipped);
}

namespace {
// One flag per data row, in the order of listRows, so the two can be matched by position. In a
// grid of 5 rows with rows 2 and 4 selected, the result is false, true, false, true; the heading
// is left out.
std::vector<bool> selectedRows(widgets::FlexGrid* grid) {
  std::vector<bool> out(static_cast<size_t>(std::max(0, grid->Rows() - 1)), false);
  for (const QModelIndex& i : grid->selectionModel()->selectedRows())
    if (i.row() >= 1) out[static_cast<size_t>(i.row() - 1)] = true;
  return out;
}
}  // namespace

void RuleEditor::moveSelected(bool toSelected) { moveCustomers(toSelected, true); }
void RuleEditor::moveShown(bool toSelected) { moveCustomers(toSelected, false); }

void RuleEditor::moveCustomers(bool toSelected, bool selectedOnly) {
  widgets::FlexGrid* from = toSelected ? VSFlexGrid2 : VSFlexGrid3;
  widgets::FlexGrid* to = toSelected ? VSFlexGrid3 : VSFlexGrid2;
  // The moves work on copies of both lists, which are then written back. The selection has to be
  // read before fillList, because that clears it.
  auto source = listRows(from), target = listRows(to);
  if (selectedOnly)
    moveSelectedCustomers(source, target, selectedRows(from));
  else
    moveShownCustomers(source, target);
  fillList(from, source);
  fillList(to, target);
  saveButton->setStyleSheet(s("background-color: rgb(255, 0, 0)"));  // moves not yet saved
  movesPending_ = true;
  showTallies();
}

namespace {
// The last value tells Form_Load whether to make the opening game the caller's current game; the
// reduction screen is the one that leaves it alone.
const RuleVariant kReductionScreen{RuleKind::Reduction, "frm檔牌降倍設定", "檔牌降倍設定", GameKind::Jin539, false};
const RuleVariant kComboScreen{RuleKind::ComboRise, "frm碰漲設定", "二三四星漲價設定", GameKind::Jin539, true};
const RuleVariant kSpecialScreen{RuleKind::SpecialRise, "frm特別號", "特別號漲價", GameKind::DaLeTou, true};
const RuleVariant kCarScreen{RuleKind::CarRise, "frm車漲設定", "車漲設定", GameKind::Jin539, true};
}  // namespace

frm檔牌降倍設定::frm檔牌降倍設定(db::Database& main, const Settings& settings, GameKind& currentGame, QWidget* parent)
    : RuleEditor(main, settings, currentGame, kReductionScreen, parent) {}
frm碰漲設定::frm碰漲設定(db::Database& main, const Settings& settings, GameKind& currentGame, QWidget* parent)
    : RuleEditor(main, settings, currentGame, kComboScreen, parent) {}
frm特別號::frm特別號(db::Database& main, const Settings& settings, GameKind& currentGame, QWidget* parent)
    : RuleEditor(main, settings, currentGame, kSpecialScreen, parent) {}
frm車漲設定::frm車漲設定(db::Database& main, const Settings& settings, GameKind& currentGame, QWidget* parent)
    : RuleEditor(main, settings, currentGame, kCarScreen, parent) {}

}  // namespace tovak::masterdata::ui
