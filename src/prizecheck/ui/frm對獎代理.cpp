// Tab "代理": the agents' margins of the draws of a day and the sheets of their pages.
#include "prizecheck/ui/frm對獎.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/RocDate.h"
#include "prizecheck/BetQueries.h"
#include "prizecheck/PeriodLists.h"
#include "prizecheck/ui/frm對獎Parts.h"
#include "widgets/BetTextCanvas.h"
#include "widgets/CalendarPicker.h"
#include "widgets/FlexGrid.h"
#include "widgets/ListView.h"
#include "widgets/Twips.h"

namespace tovak::prizecheck::ui {
namespace {

using widgets::FlexGrid;
using widgets::twipsRect;

// Needs a width for each caption: the loop runs over the captions and indexes widths with the same
// number.
widgets::ListView* listView(QWidget* parent, const QStringList& captions, const std::vector<int>& widths) {
  auto* v = new widgets::ListView(parent);
  v->setRootIsDecorated(false);
  v->setHeaderLabels(captions);
  for (int c = 0; c < captions.size(); ++c) v->setColumnWidth(c, widgets::px(widths[static_cast<size_t>(c)]));
  return v;
}

}  // namespace

void frm對獎::buildAgentTab(QWidget* tab) {
  auto* label5 = new QLabel(QStringLiteral("計算日期"), tab);
  label5->setGeometry(twipsRect(120, 180, 1000, 360));
  Text3 = new QLineEdit(tab);
  Text3->setGeometry(twipsRect(1140, 120, 1700, 420));
  // The box cannot be typed in. Its date comes from the calendar or from showAgentDate, and the
  // queries of this tab take it from here as text.
  Text3->setEnabled(false);
  Text3->setFont(QFont(QStringLiteral("新細明體"), 14));
  Text3->setToolTip(QStringLiteral("請點選右邊日曆"));
  Command4 = new QPushButton(QStringLiteral("..."), tab);
  Command4->setGeometry(twipsRect(2880, 120, 420, 420));
  auto* frame1 = new QGroupBox(QStringLiteral("說明"), tab);
  frame1->setGeometry(twipsRect(3400, 60, 3000, 600));
  auto* label6 = new QLabel(QStringLiteral("先選日期,在選下方彩券別"), frame1);
  label6->setStyleSheet(colourStyle("color", kRed));
  label6->setGeometry(twipsRect(120, 240, 2800, 300));
  VSFlexGrid12 = new FlexGrid(tab);
  VSFlexGrid12->setGeometry(twipsRect(120, 780, 3200, 7400));
  // A table with headings and no rows gives the grid its columns before a day has been read.
  putGrid(VSFlexGrid12,
          agentDrawFill(Rows{{QStringLiteral("種類"), QStringLiteral("期別"), QStringLiteral("星期")}, {}}));
  ListView10 = listView(tab, {"代理", "姓名", "差價"}, {800, 1200, 1000});
  ListView10->setGeometry(twipsRect(3400, 780, 3300, 2300));
  ListView11 = listView(tab, {"代號", "會員", "頁次", "下注金額", "差價"}, {900, 1200, 800, 1000, 900});
  ListView11->setGeometry(twipsRect(6800, 780, 5100, 2300));
  VSFlexGrid1 = new FlexGrid(tab);
  VSFlexGrid1->setGeometry(twipsRect(3400, 3180, 13300, 5000));
  resetSheet(VSFlexGrid1);
  // The canvas is bound to VSFlexGrid1, so the grid has to exist first.
  Picture2 = std::make_unique<widgets::BetTextCanvas>(VSFlexGrid1, widgets::BetTextCanvas::Host{});
  addLegend(tab, 3400, 8240, {QStringLiteral("下注(碰數)"), QStringLiteral("中獎碰數↓降倍碰數")});
  calendar_ = new widgets::CalendarPicker(this);
  calendar_->setTargetBox(Text3);
  calendar_->addOpener(Command4, 0, QPoint(250, 20));
  // today supplies only a date, so noon fills in the time.
  calendar_->setClock([this] { return QDateTime(today(), QTime(12, 0)); });
  // After a pick the tab is cleared and filled for the new date, and draws_ takes that day's
  // draws. Tab 1 shares draws_, which is why SSTab1_Click reads the list again when another tab is
  // opened.
  calendar_->setFollowUp([this] {
    showAgentDraws();
    if (auto d = readDrawsOnDate(main_, Text3->text()))
      showDrawList(*d);
    else
      tellReadFailure(d.error(), QStringLiteral("開獎號碼"));
  });
}

void frm對獎::showAgentDate() {
  // Each entry to the tab starts from today's date; one picked earlier is not kept.
  Text3->setText(RocDate(today()));
  showAgentDraws();
}

void frm對獎::showAgentDraws() {
  // Nothing computed for another date stays: margins, pages and sheet start clean.
  AgentDrawGame.clear();
  // Cleared before the read below, so a failed read cannot leave margins or pages of the earlier
  // date beside the new one.
  ListView10->clear();
  ListView11->clear();
  resetSheet(VSFlexGrid1);
  auto p = readPeriodsOnDate(main_, Text3->text());
  if (!p) return tellReadFailure(p.error(), QStringLiteral("當日的開獎"));
  putGrid(VSFlexGrid12, agentDrawFill(*p));
}

void frm對獎::OnAgentDrawChosen() {
  // The agents are read before anything on the tab changes, so that after a failure it is enough
  // to put the current row back on AgentDrawGame.
  auto agents = readAgents(main_);
  if (!agents) {
    // The agents, pages and sheet stay on the draw they show, and the draw list goes back to it.
    tellReadFailure(agents.error(), QStringLiteral("代理名單"));
    for (int r = 1; r < VSFlexGrid12->Rows(); ++r)
      if (VSFlexGrid12->TextMatrix(r, 1) == AgentDrawGame) makeCurrent(VSFlexGrid12, r);
    return;
  }
  // With no row chosen the name is empty, and the margins are then asked for with an empty game.
  AgentDrawGame = chosenText(VSFlexGrid12, 1).value_or(QString());
  ListView10->clear();
  for (int r = 0; r < agents->count(); ++r)
    ListView10->addTopLevelItem(new QTreeWidgetItem(
        {agents->text(r, QStringLiteral("編號")), agents->text(r, QStringLiteral("姓名")), QStringLiteral("0")}));
  // Each call empties ListView11 before filling it. With three agents, ListView10 ends up with a
  // margin for each of them, while ListView11 holds the pages of the third.
  for (int i = 0; i < ListView10->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* agent = ListView10->topLevelItem(i);
    ComputeAgentMargins(agent->text(0), agent->text(1));
  }
  // The last agent has no pages; ComputeAgentMargins has already reset the sheet to its heading.
  if (ListView11->topLevelItemCount() == 0) return;
  // Making the item current also selects it, and RenderAgentBetSheetHits goes by the selection.
  ListView11->setCurrentItem(ListView11->topLevelItem(0));
  RenderAgentBetSheetHits();
}

void frm對獎::ComputeAgentMargins(const QString& agentCode, const QString& agentName) {
  ListView11->clear();
  resetSheet(VSFlexGrid1);
  QTreeWidgetItem* agent = nullptr;
  // Finds the agent's line by its code in column 0 and stops at the first match. Without a match
  // the pages are still listed, but no margin is written.
  for (int i = 0; i < ListView10->topLevelItemCount() && !agent; ++i)
    if (ListView10->topLevelItem(i)->text(0) == agentCode) agent = ListView10->topLevelItem(i);
  // Set to zero before the calculation, so after a failed read the line shows 0 and not an older
  // margin.
  if (agent) agent->setText(2, QStringLiteral("0"));
  auto m = prizecheck::ComputeAgentMargins(main_, agentCode, agentName, Text3->text(), AgentDrawGame);
  if (!m) return tellReadFailure(m.error(), QStringLiteral("代理的抽佣"));
  if (agent) agent->setText(2, m->total);
  for (const AgentPage& p : m->pages)
    ListView11->addTopLevelItem(new QTreeWidgetItem({p.customerCode, p.customerName, p.page, p.stake, p.margin}));
}

void frm對獎::ListView10_Click() {
  const QList<QTreeWidgetItem*> chosen = ListView10->selectedItems();
  if (chosen.isEmpty()) return;
  QTreeWidgetItem* first = chosen.front();
  for (QTreeWidgetItem* i : chosen)
    if (ListView10->indexOfTopLevelItem(i) < ListView10->indexOfTopLevelItem(first)) first = i;
  ComputeAgentMargins(first->text(0), first->text(1));
  if (ListView11->topLevelItemCount() == 0) return;
  ListView11->setCurrentItem(ListView11->topLevelItem(0));
  RenderAgentBetSheetHits();
}

// Gathers the bets, the drawn numbers and the share limits of the chosen page, and touches the
// grid only once these have been read. A failure on the way returns early and leaves the sheet as
// it was.
void frm對獎::RenderAgentBetSheetHits() {
  const QList<QTreeWidgetItem*> chosen = ListView11->selectedItems();
  if (chosen.isEmpty()) {  // no page chosen: no sheet
    resetSheet(VSFlexGrid1);
    return;
  }
  const QTreeWidgetItem* page = chosen.front();
  SheetInput in;
  in.tab = SheetTab::Agent;
  // A name that matches no game falls back to Jin539, so the sheet input has a game in any case.
  in.game = gameFromName(AgentDrawGame).value_or(GameKind::Jin539);
  in.formats = login_.Formats;
  // Column 0 of the page list holds the customer's code and column 2 the page; together with date
  // and game they pick out the bets.
  auto bets = readAgentPageBets(main_, Text3->text(), AgentDrawGame, page->text(0), page->text(2));
  if (!bets) return tellReadFailure(bets.error(), QStringLiteral("下注資料"));
  in.bets = std::move(*bets);
  auto d = readDrawOnDate(main_, AgentDrawGame, Text3->text());
  if (!d) return tellReadFailure(d.error(), QStringLiteral("開獎號碼"));
  in.drawn = d->drawn;
  in.special = d->special;
  // shareLimits tells of its own failure, so no message is added here.
  if (!shareLimits(in)) return;
  showSheet(VSFlexGrid1, *Picture2, RenderSheet(in));
}

}  // namespace tovak::prizecheck::ui
