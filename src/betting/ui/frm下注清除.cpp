// The clear of the entry panel and the "吃單%" boxes of the bet entry screen.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "app/AppContext.h"
#include "betting/ui/BetTextBinding.h"
#include "betting/ui/frm下注.h"
#include "widgets/MessageBoxes.h"

namespace tovak::betting::ui {
namespace {

void setBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

QColor betTextColour(GameKind g) {
  switch (g) {
    case GameKind::Jin539: return {255, 192, 192};
    case GameKind::TianTianLe: return {255, 255, 192};
    case GameKind::DaLeTou: return {192, 255, 255};
    case GameKind::LiuHeCai: return {192, 255, 192};
  }
  return {};
}

}  // namespace

void frm下注::Command2_Click() {
  ListView4->hide();
  ListView5->hide();
  setBackground(Text5, betTextColour(game()));
  // The text, the amount rows 0 to 9 and the 2.3.4星 layout: the bet text rules' half.
  if (betText) betText->clear();
  LoadSlipPage(state_.pageSide == PageSide::Customer ? 1 : 2);
  Text5->setEnabled(true);
  Text5->setFocus();
}

void frm下注::setCurrentParty(int index) {
  state_.currentParty = index;
  state_.showingTake = true;
  for (int i = 0; i < 10; ++i)
    Text6[i]->setText(index < 0 ? QString() : state_.parties[static_cast<size_t>(index)].take.percents[static_cast<size_t>(i)]);
  state_.showingTake = false;
}

void frm下注::showTakePercentages(const QString& code) {
  int found = -1;
  for (size_t i = 0; i < state_.parties.size() && found < 0; ++i)
    if (state_.parties[i].take.code == code) found = static_cast<int>(i);
  setCurrentParty(found);
}

void frm下注::ShowCustomerTakePercentages() { showTakePercentages(Text7->text()); }
void frm下注::ShowUpperTakePercentages() { showTakePercentages(Text11->text()); }

void frm下注::takePercentEdited(int box) {
  if (state_.showingTake || state_.currentParty < 0) return;
  state_.parties[static_cast<size_t>(state_.currentParty)].take.percents[static_cast<size_t>(box)] = Text6[box]->text().trimmed();
  state_.pendingTake.insert(state_.currentParty);
}

void frm下注::storePendingTakePercents() {
  if (state_.pendingTake.empty()) return;
  std::vector<Party> rows;
  for (int i : state_.pendingTake) rows.push_back(state_.parties[static_cast<size_t>(i)]);
  const Status s = betting::StoreTakePercents(*ctx_.main, rows);
  // Stored or refused, nothing stays pending: a refused edit goes back to the stored value,
  // so posting never reads a percentage that is recorded nowhere.
  for (int i : state_.pendingTake) {
    if (s) state_.storedParties[static_cast<size_t>(i)] = state_.parties[static_cast<size_t>(i)];
    else state_.parties[static_cast<size_t>(i)] = state_.storedParties[static_cast<size_t>(i)];
  }
  state_.pendingTake.clear();
  setCurrentParty(state_.currentParty);
  if (!s) widgets::showError(this, s.error());
}

void frm下注::Command14_Click() { storePendingTakePercents(); }

}  // namespace tovak::betting::ui
