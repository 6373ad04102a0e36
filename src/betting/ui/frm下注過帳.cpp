// The place-bet command of the bet entry screen and the refresh of the entry panel after it.
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include "betting/ui/BetTextBinding.h"
#include "betting/BettingOpen.h"
#include "betting/EntryPages.h"
#include "betting/ui/frm下注Parts.h"
#include "core/Numbers.h"
#include "core/Serials.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"

namespace tovak::betting::ui {
namespace {

// The bet text box after a post, by game (the clear command has colours of its own).
QColor postedTextColour(GameKind g) {
  switch (g) {
    case GameKind::Jin539:
      return {255, 192, 192};
    case GameKind::TianTianLe:
      return {255, 255, 192};
    case GameKind::DaLeTou:
      return {128, 128, 255};
    case GameKind::LiuHeCai:
      return {0, 255, 0};
  }
  return {};
}

// The 編號 of the row stored for a side, or empty.
QString writtenFor(const std::vector<QString>& written, PageSide side) {
  const QString& letter = side == PageSide::Customer ? CustomerSide : UpperSide;
  for (const QString& serial : written)
    if (serial.endsWith(letter)) return serial;
  return QString();
}

}  // namespace

void frm下注::Command1_Click() {
  // The post prices at the percentages the boxes show: one typed and not stored goes first,
  // and where it cannot be stored nothing is posted.
  if (!storePendingTakePercents()) return;
  PlaceBetInput in;
  in.text = Text5->text();
  in.tab = SSTab1->currentIndex();
  in.game = game();
  in.period = DataCombo1->Text();
  in.drawDate = Label10->text();
  in.customerCode = Text7->text();
  in.customerName = Text8->text();
  in.upperCode = Text11->text();
  in.upperName = Text12->text();
  in.customerPage = Text4->text();
  in.upperPage = Text13->text();
  for (int i = 0; i < AmountBoxCount; ++i) {
    in.customerAmounts[static_cast<size_t>(i)] = Text10[i]->text();
    in.upperAmounts[static_cast<size_t>(i)] = Text14[i]->text();
  }
  in.separateUpperAmounts = Check4->isChecked();
  in.keepAmounts = Check5->isChecked();
  in.confirmRows = Check3->isChecked();
  in.workstationClock = QDateTime::currentDateTime();
  // A customer login on the server: the server's clock decides the stop time, and the caption
  // shows it.
  if (readsExternalSwitches(main_, login_))
    if (auto now = readServerClock(main_); now && now->isValid()) {
      in.serverClock = *now;
      setWindowTitle(now->toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    }

  BetAsk ask = [this](const QString& text, const QString& caption, QuestionKind kind) {
    return kind == QuestionKind::YesNo ? widgets::askYesNo(this, text, caption)
                                       : widgets::askOkCancel(this, text, caption);
  };
  PlaceBetContext pc{main_, login_, engine_, state_.serials, ask};
  BetTextEditor& model = betText->model;
  // The command rewrites the text itself: no edit pass while it does.
  model.SuppressBetTextEdit = true;
  const PlaceBetOutcome out = PlaceBet(pc, in);
  if (out.keptCustomer) model.keptCustomer = *out.keptCustomer;
  if (out.keptUpper) model.keptUpper = *out.keptUpper;
  model.loadText(out.text);
  betText->refresh();
  // However it ended, the text box edits again.
  model.SuppressBetTextEdit = false;
  if (out.message) {
    widgets::showError(this, *out.message);
    Text5->setCursorPosition(static_cast<int>(Text5->text().size()));
  }
  if (out.end == PlaceBetEnd::PartiesCleared) {
    Text7->clear();
    Text8->clear();
    Text5->setFocus();
  }
  if (out.end == PlaceBetEnd::SidesRun) ResetEntryAfterPost(out.written);
}

void frm下注::ResetEntryAfterPost(const std::vector<QString>& written) {
  ListView4->hide();
  ListView5->hide();
  QPalette p = Text5->palette();
  p.setColor(QPalette::Base, postedTextColour(game()));
  Text5->setPalette(p);
  betText->model.resetAfterPost();
  betText->refresh();
  ShowPostedBet(written);
  Text5->setEnabled(true);
  Text5->setFocus();
}

void frm下注::ShowPostedBet(const std::vector<QString>& written) {
  // The highest page of a party the command stored a row for; a list without a selected
  // row is left alone.
  for (PageSide s : {PageSide::Customer, PageSide::Upper}) {
    if (writtenFor(written, s).isEmpty()) continue;
    const Side d = side(s);
    const int r = d.list->Row();
    if (r < 1 || r >= d.list->Rows()) continue;
    const auto page = pageOfBox(d.page->text());
    if (page && *page > NumericValue(d.list->TextMatrix(r, 3))) d.list->setTextMatrix(r, 3, QString::number(*page));
  }
  const QString shown = writtenFor(written, state_.pageSide);
  if (!shown.isEmpty() && appendSlipRow) appendSlipRow(state_.pageSide, shown);
}

}  // namespace tovak::betting::ui
