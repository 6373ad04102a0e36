/*
 * Edits the numbered rate sets of one game at a time in a dialog whose boxes, grids and decimals
 * come from the config of its variant. The sets of the chosen game are loaded into rows, a single
 * model that the grids and the navigator share; the navigator binds the boxes to its columns.
 * Adding, removing and typing leave changes pending in rows until Command3_Click hands them to
 * saveNumberedSets and reloads. Each move to another set goes through setCurrentRow, which keeps
 * grid and navigator on the same row. Switching the game or leaving first goes through
 * mayDropEdits.
 */
#include "masterdata/ui/NumberedRateScreen.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include "db/RowChanges.h"
#include "core/Numbers.h"
#include "masterdata/ui/ScreenParts.h"
#include "widgets/EditableRows.h"
#include "widgets/EditableTable.h"
#include "widgets/FormLayout.h"
#include "widgets/GameSwitch.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RecordNavigator.h"
#include "widgets/Twips.h"

namespace tovak::masterdata::ui {
namespace {

using widgets::twipsRect;

// Rate columns of a grid shown with a fixed number of decimals.
class DecimalsDelegate : public QStyledItemDelegate {
 public:
  DecimalsDelegate(int decimals, QObject* parent) : QStyledItemDelegate(parent), decimals_(decimals) {}
  // A value that does not parse as a number, such as the empty cell of a newly added set, keeps
  // its plain display instead of turning into a zero. Otherwise the pattern is "0." followed by
  // decimals_ zeros, so 2 gives "0.00". Only the display changes, not the value in the model.
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    bool ok = false;
    const double v = value.toString().toDouble(&ok);
    if (!ok) return QStyledItemDelegate::displayText(value, locale);
    return FormatNumber(v, QStringLiteral("0.") + QString(decimals_, QLatin1Char('0')));
  }

 private:
  int decimals_;
};

// Where each box stands in the frame: column and line.
struct Place {
  int col;
  int line;
};
// The position in each list is the index of the box, matching config_.boxColumns and
// config_.boxLabels. A variant therefore needs at least as many places here as it has box columns,
// since buildSetBoxes indexes the list without a check. The order follows the columns, not the
// screen: a later box may stand above an earlier one.
std::vector<Place> boxPlaces(NumberedVariant v) {
  switch (v) {
    case NumberedVariant::Payout:
      return {{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 2}, {2, 2}};
    case NumberedVariant::Reverse:
      return {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}};
    case NumberedVariant::Collection:
      return {{0, 3}, {0, 0}, {0, 1}, {0, 2}, {2, 0}, {1, 2}, {1, 3}, {1, 0}, {1, 1}, {2, 1}};
  }
  return {};
}

// Decides which grid is shown and whether boxes 4 to 6 appear. A game kind not named here is
// treated as a five-ball game.
bool sixBallGame(GameKind g) { return g == GameKind::DaLeTou || g == GameKind::LiuHeCai; }

using K = widgets::ControlKind;
constexpr widgets::ControlPlace NumberPlaces[] = {
    {K::Label, nullptr, "折數編號", 240, 120, 1000, 300},
    {K::Box, "Text1", nullptr, 1320, 120, 1000, 300},
};
constexpr widgets::ControlPlace CommandPlaces[] = {
    {K::Button, "Command1", "新增", 240, 4260, 1200, 400},
    {K::Button, "Command2", "刪除", 1540, 4260, 1200, 400},
    {K::Button, "Command3", "確定", 2840, 4260, 1200, 400},
};
constexpr widgets::ControlPlace ExitPlace[] = {{K::Button, "Command8", "離開(&X)", 13000, 5100, 1200, 450}};

}  // namespace

// The order of the build steps matters: bindNavigator needs Text1, the boxes in Text6 and the
// model made by buildGrids, and ShowGameRows needs the grids and the navigator. The rows are
// therefore loaded last.
NumberedRateScreen::NumberedRateScreen(db::Database& main, NumberedVariant variant, QWidget* parent)
    : QDialog(parent), main_(main), config_(numberedSetConfig(variant)) {
  setObjectName(config_.form);
  setWindowTitle(config_.caption);
  setFixedSize(widgets::twipsSize(14600, 6000));

  const widgets::FormControls top(this, NumberPlaces);
  Text1 = top.get<QLineEdit>(QStringLiteral("Text1"));
  buildSetBoxes(variant);
  buildGrids();
  bindNavigator();
  const widgets::FormControls commands(this, CommandPlaces);
  Command1 = commands.get<QPushButton>(QStringLiteral("Command1"));
  Command2 = commands.get<QPushButton>(QStringLiteral("Command2"));
  Command3 = commands.get<QPushButton>(QStringLiteral("Command3"));
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  buildGameSwitch();
  const widgets::FormControls exit(this, ExitPlace);
  Command8 = exit.get<QPushButton>(QStringLiteral("Command8"));
  // reject is virtual, so connecting the base class member still runs the override below with its
  // question about pending edits.
  connect(Command8, &QPushButton::clicked, this, &QDialog::reject);

  ShowGameRows();
}

// The frame of the set's boxes, each with its label, at the places of the screen's variant.
void NumberedRateScreen::buildSetBoxes(NumberedVariant variant) {
  Frame1 = new QGroupBox(config_.frameCaption, this);
  Frame1->setGeometry(twipsRect(120, 540, 6600, 3600));
  const std::vector<Place> places = boxPlaces(variant);
  for (int i = 0; i < config_.boxColumns.size(); ++i) {
    const Place p = places[i];
    auto* label = new QLabel(config_.boxLabels[i], Frame1);
    label->setGeometry(twipsRect(120 + p.col * 2160, 300 + p.line * 400, 900, 300));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QLineEdit(QStringLiteral("100"), Frame1);
    box->setObjectName(QStringLiteral("Text6_%1").arg(i));
    box->setGeometry(twipsRect(1080 + p.col * 2160, 300 + p.line * 400, 1000, 300));
    Text6.push_back(box);
    Text6Labels.push_back(label);
  }
  if (variant == NumberedVariant::Payout) {
    auto* times = new QLabel(QStringLiteral("倍"), Frame1);
    // Right after the last box of its line, inside the frame.
    times->setGeometry(twipsRect(1080 + 2 * 2160 + 1000, 300 + 2 * 400, 195, 300));
    ResetNote = new QLabel(QStringLiteral("^設0為不使用此功能"), Frame1);
    ResetNote->setGeometry(twipsRect(1080 + 2160, 300 + 3 * 400, 2400, 300));
    ResetNote->setStyleSheet(QStringLiteral("color: red"));
  }
}

// The grids of the five-ball and six-ball games, one place, each showing its own columns.
void NumberedRateScreen::buildGrids() {
  rows = new widgets::EditableRows(numberedSetColumns(config_), this);
  QStringList titles;
  // Only the heading differs; the column keeps its name 反轉 in the model, and lookups by name must
  // use that.
  for (const QString& c : rows->columns()) titles << (c == QStringLiteral("反轉") ? QStringLiteral("反轉樂") : c);
  rows->setHeaderTitles(titles);
  // Without five-ball columns no DataGrid1 is made, and shownGrid then falls back to DataGrid2 for
  // every game.
  if (!config_.fiveBallGrid.empty())
    DataGrid1 = makeGrid(config_.fiveBallGrid, config_.fiveBallDecimals, QStringLiteral("DataGrid1"));
  DataGrid2 = makeGrid(config_.sixBallGrid, config_.sixBallDecimals, QStringLiteral("DataGrid2"));
}

widgets::EditableTable* NumberedRateScreen::makeGrid(const std::vector<GridColumn>& cols, int decimals,
                                                     const QString& name) {
  auto* grid = new widgets::EditableTable(this);
  grid->setObjectName(name);
  grid->setRows(rows);
  grid->setGeometry(twipsRect(6840, 120, 7600, 4020));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);  // the boxes edit the set
  QStringList names;
  for (const GridColumn& c : cols) names << c.column;
  grid->showOnlyColumns(names);
  // Shown in the grid's own order, whatever the order of the boxes.
  for (int v = 0; v < names.size(); ++v)
    grid->horizontalHeader()->moveSection(grid->horizontalHeader()->visualIndex(rows->columnIndex(names[v])), v);
  // A negative count means no fixed decimals. The loop starts at 1, so the first column of the
  // grid keeps its plain display. The view does not take ownership of a delegate, hence the grid
  // as its parent.
  if (decimals >= 0)
    for (int c = 1; c < static_cast<int>(cols.size()); ++c)
      grid->setItemDelegateForColumn(rows->columnIndex(cols[c].column), new DecimalsDelegate(decimals, grid));
  connect(grid, &widgets::EditableTable::currentRowChanged, this, [this](int r) {
    if (!showing_) setCurrentRow(r);
  });
  return grid;
}

void NumberedRateScreen::bindNavigator() {
  Adodc1 = new widgets::RecordNavigator(this);
  Adodc1->setObjectName(QStringLiteral("Adodc1"));
  Adodc1->setGeometry(twipsRect(6840, 4200, 7600, 330));
  Adodc1->setModel(rows);
  Adodc1->bindField(Text1, rows->columnIndex(QStringLiteral("編號")));
  for (int i = 0; i < config_.boxColumns.size(); ++i)
    Adodc1->bindField(Text6[i], rows->columnIndex(config_.boxColumns[i]));
  connect(Adodc1, &widgets::RecordNavigator::currentRowChanged, this, [this](int r) {
    if (!showing_) setCurrentRow(r);
  });
}

// A game chosen with edits not stored asks first; kept, the switch goes back to the game shown.
void NumberedRateScreen::buildGameSwitch() {
  Option1 = widgets::GameSwitch(this, QRect(120, 4860, 8000, 900), widgets::optionRow(240, 360, 1900, 1700, 360),
                                {QStringLiteral("Option1_%1"), widgets::FrameCaption::Plain},
                                [this](int i) {
                                  // Asked while game_ still holds the old game, so a refusal can
                                  // check that game's button again and leave the loaded rows
                                  // untouched. game_ must be set before ShowGameRows, which loads
                                  // by it.
                                  if (!mayDropEdits(this, rows->hasPendingChanges(), QStringLiteral("確定"))) {
                                    Option1[gameIndex(game_)]->setChecked(true);
                                    return;
                                  }
                                  game_ = gameAt(i);
                                  ShowGameRows();
                                })
                .gameOptions();
  Option1[0]->setChecked(true);
}

widgets::EditableTable* NumberedRateScreen::shownGrid() const {
  return DataGrid1 && !sixBallGame(game_) ? DataGrid1 : DataGrid2;
}

void NumberedRateScreen::ShowGameRows() {
  auto loaded = loadNumberedSets(main_, config_, game_);
  if (!loaded) {
    widgets::showError(this, loaded.error());
    // After a failed load the model is emptied, so sets of the previous game do not stay on screen
    // under the new one; the row chosen below is then -1 and the boxes are cleared.
    rows->load({});
  } else {
    rows->load(std::move(*loaded));
  }
  // DataGrid1 is used here without a null check, so a config with sixBallBoxes must also define
  // five-ball grid columns and have at least seven boxes.
  if (config_.sixBallBoxes) {
    const bool six = sixBallGame(game_);
    DataGrid1->setVisible(!six);
    DataGrid2->setVisible(six);
    for (int i : {4, 5, 6}) {
      Text6[i]->setVisible(six);
      Text6Labels[i]->setVisible(six);
    }
  }
  setCurrentRow(rows->rowCount() > 0 ? 0 : -1);
}

// Esc and the close box of a QDialog also end up here, so they ask the same question as Command8.
void NumberedRateScreen::reject() {
  if (mayDropEdits(this, rows->hasPendingChanges(), QStringLiteral("確定"))) QDialog::reject();
}

int NumberedRateScreen::currentRow() const { return Adodc1->currentRow(); }

// Takes -1 for no set and pulls a row past the end back to the last one; with no rows, 0 becomes
// -1.
void NumberedRateScreen::setCurrentRow(int row) {
  const int current = row < rows->rowCount() ? row : rows->rowCount() - 1;
  // The grid and the navigator both report row changes back to this method. The flag makes their
  // handlers ignore the changes caused by the two calls below, which would otherwise call it
  // again.
  showing_ = true;
  shownGrid()->setCurrentRow(current);
  Adodc1->setCurrentRow(current);
  showing_ = false;
  if (current < 0) {  // no set: the boxes are empty
    Text1->clear();
    for (QLineEdit* box : Text6) box->clear();
  }
}

// The new number is worked out from the rows in the model, including those added but not yet
// stored, so several sets can be added before a save.
void NumberedRateScreen::Command1_Click() {
  QVariantList numbers;
  for (int r = 0; r < rows->rowCount(); ++r) numbers << rows->value(r, QStringLiteral("編號"));
  // The values go by position: number, game name, then one empty value per box column. They must
  // stay in the column order of rows.
  QVariantList initial{nextSetNumber(numbers), gameName(game_)};
  for (int i = 0; i < config_.boxColumns.size(); ++i) initial << QVariant();
  setCurrentRow(rows->appendRow(initial));
}

void NumberedRateScreen::Command2_Click() {
  const int row = currentRow();
  if (rows->rowCount() == 0 || row < 0) return;
  rows->removePendingRow(row);
  // Stays at the same position, which is now the following set. Removing the last of three sets
  // (row 2) gives min(2, 1) = 1; removing the only one gives -1, which clears the boxes.
  setCurrentRow(std::min(row, rows->rowCount() - 1));
}

// Where the config requires a number, an empty number box ends the save without a message.
void NumberedRateScreen::Command3_Click() {
  if (config_.numberRequired && Text1->text().isEmpty()) return;
  std::vector<SetChange> changes;
  for (const widgets::RowChange& c : rows->pendingChanges()) {
    const auto kind = c.kind == widgets::RowChange::Insert   ? SetChange::Insert
                      : c.kind == widgets::RowChange::Update ? SetChange::Update
                                                             : SetChange::Delete;
    changes.push_back({kind, c.original, c.values});
  }
  if (changes.empty()) return;
  std::vector<std::pair<int, int>> renumbered;
  auto skipped = saveNumberedSets(main_, config_, game_, changes, widgets::askWith(this), &renumbered);
  // On failure the model is not reloaded, so the pending edits remain and the save can be tried
  // again.
  if (!skipped) {
    widgets::showError(this, skipped.error());
    return;
  }
  if (!renumbered.empty())
    widgets::showMessage(this, renumberedSetsMessage(renumbered), QStringLiteral("訊息"), widgets::Icon::Information);
  if (!skipped->isEmpty())
    widgets::showMessage(this, db::skippedRowsMessage(QStringLiteral("折數"), *skipped), QStringLiteral("訊息"),
                         widgets::Icon::Exclamation);
  // Read before the reload, because ShowGameRows moves to the first row. If row 4 was current and
  // three sets remain, row 2 is chosen; with none left the result is 0, which setCurrentRow turns
  // into -1.
  const int keep = currentRow();
  ShowGameRows();
  setCurrentRow(std::max(0, std::min(keep, rows->rowCount() - 1)));
}

}  // namespace tovak::masterdata::ui
