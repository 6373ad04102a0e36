// The clear of the entry panel and the "吃單%" boxes of the bet entry screen.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "db/RowChanges.h"
#include "betting/ui/BetTextBinding.h"
#include "betting/ui/frm下注.h"
#include "masterdata/Customers.h"
#include "widgets/MessageBoxes.h"

namespace tovak::betting::ui {
namespace {

// Changes only the Base role, the field's background, in a copy of the widget's palette, so its
// other colours stay as they were.
void setBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

QColor betTextColour(GameKind g) {
  switch (g) {
    case GameKind::Jin539:
      return {255, 192, 192};
    case GameKind::TianTianLe:
      return {255, 255, 192};
    case GameKind::DaLeTou:
      return {192, 255, 255};
    case GameKind::LiuHeCai:
      return {192, 255, 192};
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
  // Page 1 is the customer's side and 2 the upper's, so the clear keeps the side in view.
  LoadSlipPage(state_.pageSide == PageSide::Customer ? 1 : 2);
  // Enabled before the focus is set, since Qt gives no focus to a disabled widget.
  Text5->setEnabled(true);
  Text5->setFocus();
}

void frm下注::showTakes() {
  // While the flag is up takePercentEdited ignores changes, so filling the ten boxes does not
  // count as typing.
  state_.showingTake = true;
  const TakeEdits::Percents shown = state_.takes.shown();
  for (int i = 0; i < 10; ++i) Text6[i]->setText(shown[static_cast<size_t>(i)]);
  state_.showingTake = false;
}

void frm下注::ShowCustomerTakePercentages() {
  state_.takes.showCode(Text7->text());
  showTakes();
}

void frm下注::ShowUpperTakePercentages() {
  state_.takes.showCode(Text11->text());
  showTakes();
}

void frm下注::takePercentEdited(int box) {
  if (!state_.showingTake) state_.takes.edit(box, Text6[box]->text());
}

// Gives true when nothing was pending or every row was stored. On false Command1_Click posts
// nothing.
bool frm下注::storePendingTakePercents() {
  if (!state_.takes.pending()) return true;
  auto skipped = state_.takes.store(main_);
  if (skipped && !skipped->isEmpty()) {
    // Read again, so that the other station's percentages show for the same party.
    const int shown = state_.takes.current();
    // The code is copied before the load replaces the parties, because the old index need not
    // point at the same party afterwards. A negative index means no party is shown and gives an
    // empty code.
    const QString code = shown < 0 ? QString() : state_.takes.parties()[static_cast<size_t>(shown)].take.code;
    if (auto p = LoadEntryParties(main_, login_)) state_.takes.load(std::move(*p));
    state_.takes.showCode(code);
  }
  // The boxes are filled again before any message opens, whatever the outcome.
  showTakes();
  if (!skipped)
    widgets::showError(this, skipped.error());
  else if (!skipped->isEmpty())
    widgets::showMessage(this, db::skippedRowsMessage(QStringLiteral("客戶"), *skipped), masterdata::MessageCaption,
                         widgets::Icon::Exclamation);
  // An error and a skipped row both count as not stored, even if other rows went through.
  return skipped && skipped->isEmpty();
}

void frm下注::Command14_Click() { storePendingTakePercents(); }

}  // namespace tovak::betting::ui
