/*
 * Builds the entry panel at fixed positions, hands its controls to a BetTextBinding and shows the
 * model's first state. The controls come first, because the binding copies their pointers and
 * installs its event filter on them when it is made. From then on a tab change runs the binding's
 * clear.
 */
#include "betting/ui/BetTextPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "widgets/Twips.h"

namespace tovak::betting::ui {

namespace {
const char* const TabCaptions[] = {"2.3.4星", "特別號", "台號", "特三尾", "天地碰", "反轉樂", "全車"};
// Indexed by amount row, so the order must agree with the page that tabOfRow gives for the same
// index.
const char* const RowCaptions[] = {
    "二星:", "三星:", "四星:", "全車:", "特別號:", "台號:", "特三尾:", "天二:", "天三:", "反轉樂:", "全車:"};
}  // namespace

BetTextPanel::BetTextPanel(engine::EngineState& engine, QWidget* parent) : QWidget(parent) {
  using widgets::twipsRect;
  setObjectName(QStringLiteral("Frame7"));
  resize(widgets::twipsSize(6600, 3600));
  BetTextControls c;
  c.Text5 = new QLineEdit(this);
  c.Text5->setObjectName(QStringLiteral("Text5"));
  c.Text5->setGeometry(twipsRect(120, 120, 5000, 360));
  c.Command11 = new QPushButton(QStringLiteral("下注(F12)"), this);
  c.Command11->setObjectName(QStringLiteral("Command11"));
  c.Command11->setGeometry(twipsRect(5200, 120, 1200, 360));
  c.SSTab1 = new QTabWidget(this);
  c.SSTab1->setObjectName(QStringLiteral("SSTab1"));
  c.SSTab1->setGeometry(twipsRect(120, 600, 6300, 2900));
  std::array<QWidget*, 7> pages{};
  // Counts the rows already placed on each page, so that every page fills from its own top.
  std::array<int, 7> used{};
  for (int t = 0; t < 7; ++t) {
    pages[static_cast<size_t>(t)] = new QWidget;
    c.SSTab1->addTab(pages[static_cast<size_t>(t)], QString::fromUtf8(TabCaptions[t]));
  }
  for (int i = 0; i < AmountRowCount; ++i) {
    const auto r = static_cast<size_t>(i);
    QWidget* page = pages[static_cast<size_t>(tabOfRow(i))];
    // The first row of a page stands at 120, the second at 540 and the third at 960.
    const int top = 120 + 420 * used[static_cast<size_t>(tabOfRow(i))]++;
    auto* caption = new QLabel(QString::fromUtf8(RowCaptions[i]), page);
    caption->setGeometry(twipsRect(120, top, 800, 360));
    if (i < 4) c.rowCaption[r] = caption;
    c.Text10[r] = new QLineEdit(page);
    c.Text10[r]->setGeometry(twipsRect(960, top, 1000, 360));
    c.Label11[r] = new QLabel(QStringLiteral("(0)"), page);
    c.Label11[r]->setGeometry(twipsRect(2000, top, 1000, 360));
    c.Text14[r] = new QLineEdit(page);
    c.Text14[r]->setGeometry(twipsRect(3100, top, 1000, 360));
    c.Label12[r] = new QLabel(QStringLiteral("(0)"), page);
    c.Label12[r]->setGeometry(twipsRect(4140, top, 1000, 360));
  }
  // Has its left edge at 5200, clear of the row's last label, which ends at 5140.
  c.Label9 = new QLabel(QStringLiteral(".."), pages[Reverse]);
  c.Label9->setGeometry(twipsRect(5200, 120, 1000, 360));
  binding = new BetTextBinding(engine, c, this);
  // Connected after the pages are added, since adding the first one already changes the current
  // tab.
  connect(c.SSTab1, &QTabWidget::currentChanged, this, [this] { binding->clear(); });
  binding->refresh();
}

}  // namespace tovak::betting::ui
