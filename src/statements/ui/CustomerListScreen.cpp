/*
 * Runs the common part of the report screens: a filtered customer list, a game switch, and batches
 * that print or save pages. A pick or a game switch writes its choice into report_, the screen's
 * own parameters, and then calls the virtual hooks through which the derived screen loads and
 * renders. A batch goes the same way, putting one selected customer after another into report_.
 * The derived screen must build the widgets before it connects the events or switches the game.
 */
#include "statements/ui/CustomerListScreen.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include "statements/StatementLists.h"
#include "statements/ui/ReportDialog.h"
#include "statements/ui/StatementPageParts.h"
#include "statements/ui/SummaryPageKit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/GameSwitch.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {

// Creates no widgets, so the public pointers are unset until the derived screen builds them. login
// and dataDir are kept by reference and must outlive the dialog; report is copied.
CustomerListScreen::CustomerListScreen(db::Database& main, const LoginState& login, const QString& dataDir,
                                       const ReportParameters& report, QWidget* parent)
    : QDialog(parent), main_(main), login_(login), dataDir_(dataDir), report_(report) {}

CustomerListScreen::~CustomerListScreen() = default;

QLabel* CustomerListScreen::buildCustomerList() {
  QLabel* caption = pageLabel(this, QStringLiteral("群組"), {});
  DataCombo1 = new widgets::DataCombo(this);
  DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
  Command2 = commandButton(this, "Command2", QStringLiteral("全部"));
  VSFlexGrid7 = new widgets::FlexGrid(this);
  VSFlexGrid7->setObjectName(QStringLiteral("VSFlexGrid7"));
  VSFlexGrid7->setSelectionMode(QAbstractItemView::ExtendedSelection);
  VSFlexGrid7->setSelectionBehavior(QAbstractItemView::SelectRows);
  Command4 = commandButton(this, "Command4", QStringLiteral("批次列印(&A)"));
  Command6 = commandButton(this, "Command6", QStringLiteral("批次存圖(&P)"));
  return caption;
}

void CustomerListScreen::buildGameSwitch(QGroupBox* frame, const QRect& first, const QPoint& step) {
  // Two rows of two.
  const auto options = widgets::makeGameOptions<QRadioButton>(frame, [first, step](int i) {
    // Column is i % 2 and row is i / 2, so button 3 lands one step right and one step down from
    // the first.
    return QRect(first.x() + (i % 2) * step.x(), first.y() + (i / 2) * step.y(), first.width(), first.height());
  });
  std::copy(options.begin(), options.end(), Option1.begin());
}

// Call once, after the list, the group box and the game buttons exist. The group box must be
// editable by then, since lineEdit() is null on a combo box that is not.
void CustomerListScreen::connectListEvents() {
  connect(VSFlexGrid7, &widgets::FlexGrid::rowChosen, this, [this] { pickCustomer(); });
  // The group box takes a pick from its list or a typed group with Enter.
  connect(DataCombo1, &QComboBox::textActivated, this, [this] { loadCustomers(); });
  connect(DataCombo1->lineEdit(), &QLineEdit::returnPressed, this, [this] { loadCustomers(); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    // Changing the box from code does not emit textActivated, so the list is loaded by hand
    // afterwards.
    DataCombo1->setCurrentIndex(-1);
    DataCombo1->setEditText(QStringLiteral("全部"));
    loadCustomers();
  });
  for (int i = 0; i < 4; ++i) connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { switchGame(i); });
  connect(Command4, &QPushButton::clicked, this, [this] { (void)BatchPrint(); });
  connect(Command6, &QPushButton::clicked, this, [this] { (void)BatchSave(); });
}

// The stored index is clamped, so a value outside the games still gives a valid one: -1 becomes
// the first game.
GameKind CustomerListScreen::game() const { return gameAt(std::clamp(report_.ReportGameIndex, 0, GameCount - 1)); }

// A customer's login always gets its own code, whatever was picked in the list.
QString CustomerListScreen::customerCode() const {
  return login_.isCustomer() ? login_.LoginCustomerCode : report_.ReportCustomerCode;
}

QString CustomerListScreen::rowCode(int row) const { return VSFlexGrid7->TextMatrix(row, 1); }

void CustomerListScreen::showLogo() { Image1->setText(gameName(game())); }

void CustomerListScreen::loadGroups() { loadGroupList(DataCombo1, main_); }

void CustomerListScreen::pickCustomer() {
  const int row = VSFlexGrid7->currentIndex().row();
  // Row 0 is the heading, and the row is -1 when nothing is current.
  if (row < 1) return;
  report_.ReportCustomerCode = rowCode(row);
  showPicked();
}

void CustomerListScreen::switchGame(int index) {
  const int before = report_.ReportGameIndex;
  // Set before the periods are read, because game() takes the game from this index; the old value
  // is kept for the way back.
  report_.ReportGameIndex = index;
  const bool anyCustomers = AnyStatementCustomers(main_);
  // A game whose draws cannot be read is not switched to: the screen stays on the game it shows.
  if (anyCustomers && !loadPeriods()) {
    report_.ReportGameIndex = before;
    // The clicked button has already checked itself, so the old one is checked again. setChecked
    // does not emit clicked, so this does not start another switch.
    Option1[size_t(gameIndex(game()))]->setChecked(true);
    return;
  }
  Option1[size_t(index)]->setChecked(true);
  loadGroups();
  showLogo();
  Label2->setText(QStringLiteral("列印時間:") + printTime());
  // With no customers the periods were not read either, so the period, the list and the page stay
  // as they are.
  if (!anyCustomers) return;
  // The game's newest draw; without draws the period stays.
  if (!opening_ && DataCombo2->count() > 0) report_.ReportPeriod = DataCombo2->itemText(0);
  DataCombo2->setEditText(report_.ReportPeriod);
  Label7->setText(QStringLiteral("期別:") + report_.ReportPeriod);
  loadCustomers();
  showSwitched();
}

bool CustomerListScreen::firstPickOfKeystroke(const QObject* box, const QString& text) {
  if (pickedBox_ == box && pickedText_ == text) return false;
  // The zero timer fires once control is back in the event loop, which ends the keystroke. If
  // Enter raises two signals for the same box and text, the first call returns true and the second
  // false. Only the first pick starts a timer, as pickedBox_ is set from then on.
  if (!pickedBox_) QTimer::singleShot(0, this, [this] { pickedBox_ = nullptr; });
  pickedBox_ = box;
  pickedText_ = text;
  return true;
}

// Moves to the first row with the party's code. An empty code matches nothing, and without a match
// the current row is left alone.
void CustomerListScreen::keepChosenParty() {
  const QString code = customerCode();
  for (int r = 1; r < VSFlexGrid7->Rows(); ++r)
    if (!code.isEmpty() && rowCode(r) == code) {
      VSFlexGrid7->setRowCol(r, 1);
      return;
    }
}

void CustomerListScreen::eachSelectedRow(const std::function<void(int row)>& body) {
  // The rows are collected before the first page is made, so the batch works through a fixed set.
  // report_ holds the last row's customer when it ends.
  const QList<int> rows = selectedListRows(VSFlexGrid7);
  // The batch takes no input while it runs.
  setEnabled(false);
  batching_ = true;
  for (int row : rows) {
    report_.ReportCustomerCode = rowCode(row);
    body(row);
  }
  batching_ = false;
  setEnabled(true);
}

QString CustomerListScreen::notRendered(int row, const QString& reason) const {
  return VSFlexGrid7->TextMatrix(row, 2) + QLatin1Char(':') + reason;
}

Status CustomerListScreen::BatchPrint() {
  auto target = printer(QStringLiteral("批次"));
  // One job carries the pages of every customer. The printer is declared first so that it outlives
  // the job that refers to it.
  widgets::PrintJob job(*target);
  QStringList failed;
  eachSelectedPage([&](const QString&, int) { return job.printPage(*Picture1); }, failed);
  // The job is finished even if pages failed, so those that went through still belong to a
  // completed job.
  Status finished = job.finish();
  if (failed.isEmpty()) return finished;
  return reportFailures(this, {QStringLiteral("無法列印:"), QStringLiteral("Printer Error!")}, failed);
}

Status CustomerListScreen::BatchSave() {
  const int row = VSFlexGrid7->currentIndex().row();
  // Without a current customer row the dialog's proposal uses the name in the report parameters.
  const QString current = row >= 1 ? VSFlexGrid7->TextMatrix(row, 2) : report_.ReportCustomerName;
  const QString path = saveDialog(batchDialogName(current));
  // Cancel counts as success: nothing is written and no message appears.
  if (path.isEmpty()) return {};
  const auto chosen = batchFolder(this, path);
  if (!chosen) return chosen.error();
  const QDir& folder = *chosen;
  QStringList failed;
  eachSelectedPage(
      [&](const QString& customer, int page) {
        // Only the folder of the chosen path is used; each file's name comes from batchPageName,
        // not from what was typed in the dialog.
        return widgets::writePageBitmap(*Picture1, folder.filePath(batchPageName(customer, page)));
      },
      failed);
  return reportFailures(this, {QStringLiteral("無法儲存:")}, failed);
}

}  // namespace tovak::statements::ui
