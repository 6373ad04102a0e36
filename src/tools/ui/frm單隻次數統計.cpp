/*
 * Shows the number tallies in a dialog. Form_Load() opens the database and fetches the tallies
 * into fetched_, but rows appear only when 看統計 turns them into list_.rows; render() then copies
 * list_ to the tree. A reset replaces fetched_ in the same way, so the screen follows at the next
 * 看統計.
 */
#include "tools/ui/frm單隻次數統計.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "tools/NumberStatistics.h"
#include "tools/ui/ListDrawing.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Twips.h"

namespace tovak::tools::ui {
using widgets::twipsRect;

frm單隻次數統計::frm單隻次數統計(const Settings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowSystemMenuHint),
      settings_(settings) {
  setObjectName(QStringLiteral("frm單隻次數統計"));
  setWindowTitle(QStringLiteral("號碼預測"));
  setFixedSize(widgets::twipsSize(6510, 6885));
  setModal(false);

  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setGeometry(twipsRect(120, 120, 4815, 6135));
  ListView1->setRootIsDecorated(false);
  ListView1->header()->setSectionsClickable(true);
  connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    list_.sortBy(column);
    render();
  });

  Command3 = new QPushButton(QStringLiteral("歸零"), this);
  Command3->setGeometry(twipsRect(5160, 4680, 1095, 495));
  Command2 = new QPushButton(QStringLiteral("看統計"), this);
  Command2->setGeometry(twipsRect(5160, 5280, 1095, 495));
  Command1 = new QPushButton(QStringLiteral("回主畫面"), this);
  Command1->setGeometry(twipsRect(5160, 5880, 1095, 375));
  // In a dialog push buttons are auto-default, so Enter could press one of them; this turns that
  // off.
  for (QPushButton* b : {Command1, Command2, Command3}) b->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { close(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  Form_Load();
}

frm單隻次數統計::~frm單隻次數統計() = default;

// Also called by Command3_Click() to try the connection again.
void frm單隻次數統計::Form_Load() {
  list_.columns = {{QStringLiteral("號碼"), 1000}, {QStringLiteral("次數"), 1500}};
  // Drawn before the database is opened, so the headings stand even when opening fails.
  render();
  auto opened = openStatisticsDatabase(settings_);
  if (!opened) {
    widgets::showError(this, opened.error());
    return;
  }
  // Kept before the fetch: when only the fetch fails, db_ stays open and a reset can still use it.
  db_ = std::move(opened.value());
  auto fetched = fetchTallies(*db_);
  if (!fetched) {
    widgets::showError(this, fetched.error());
    return;
  }
  fetched_ = fetched.value();
}

void frm單隻次數統計::Command2_Click() {
  list_.rows = statisticsRows(fetched_);
  // Called after the rows are replaced and before drawing, since render() shows the rows in the
  // order list_ holds them.
  list_.keepOrder();
  render();
}

void frm單隻次數統計::Command3_Click() {
  const QString typed =
      widgets::askText(this, QStringLiteral("輸入密碼"), QStringLiteral("輸入"), true).value_or(QString());
  // A cancelled prompt gives an empty text. Without the isEmpty() test it would equal a code that
  // is not set, and the reset would go ahead.
  if (settings_.StatisticsResetCode.isEmpty() || typed != settings_.StatisticsResetCode) return;
  if (!db_) {
    Form_Load();  // shows why there is no connection
    if (!db_) return;
  }
  auto reset = resetTallies(*db_, typed, settings_.StatisticsResetCode);
  if (!reset) {
    widgets::showError(this, reset.error());
    return;
  }
  // The reset has three outcomes: an error, handled above; success without tallies, which leaves
  // fetched_ alone; and success with tallies, which replace it.
  if (reset->has_value()) fetched_ = **reset;
}

void frm單隻次數統計::render() { drawList(ListView1, list_); }

}  // namespace tovak::tools::ui
