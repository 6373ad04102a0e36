// The summary screens' customer list, period pick, rendering, and printing and saving.
#include "statements/ui/SummaryScreen.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

#include "db/ReadFailure.h"
#include "statements/StatementLists.h"
#include "statements/SummaryFileNames.h"
#include "statements/SummarySources.h"
#include "statements/ui/StatementPageParts.h"
#include "statements/ui/SummaryPageKit.h"
#include "widgets/DataCombo.h"
#include "widgets/FlexGrid.h"
#include "widgets/MessageBoxes.h"
#include "widgets/ReportPage.h"
#include "widgets/Twips.h"

namespace tovak::statements::ui {

// A failed read leaves the period box with the list it had. The first ten entries count as the
// newest, so this relies on LoadStatementDraws giving the latest draw first.
bool SummaryScreen::loadPeriods() {
  auto draws = LoadStatementDraws(main_, game());
  if (!draws) {
    widgets::showError(this, db::readFailure(draws.error(), QStringLiteral("期別")));
    return false;
  }
  QStringList newest;
  for (size_t i = 0; i < draws->size() && i < 10; ++i) newest << (*draws)[i];
  DataCombo2->setRows(newest);
  return true;
}

bool SummaryScreen::LoadSummaryCustomers() {
  // A customer's own login narrows the list to that one code; other logins pass no restriction.
  const std::optional<QString> only =
      login_.isCustomer() ? std::optional<QString>(login_.LoginCustomerCode) : std::nullopt;
  auto list =
      statements::LoadSummaryCustomers(main_, game(), DataCombo2->currentText(), DataCombo1->currentText(), only);
  if (!list) {
    widgets::showError(this, db::readFailure(list.error(), QStringLiteral("客戶名單")));
    return false;
  }
  showCustomerList(VSFlexGrid7, list->fields, list->rows);
  return true;
}

// A pick from the list and Enter in the edit line both lead here, and one keystroke can raise both
// signals, so the guard lets only the first through. The new period has to be in report_ before
// render, which reads it from there. It is put back after a failed read, but a customer merely
// missing in the new period leaves the pick in force.
void SummaryScreen::pickPeriod(const QString& text) {
  if (!firstPickOfKeystroke(DataCombo2, text.trimmed())) return;
  const QString before = report_.ReportPeriod;
  report_.ReportPeriod = text.trimmed();
  // A read that fails leaves the page, its period label and the list on the period they show.
  if (!LoadSummaryCustomers() || (!render(true) && readFailed_)) {
    report_.ReportPeriod = before;
    return;
  }
  Label7->setText(QStringLiteral("期別:") + report_.ReportPeriod);
}

// Moves both page controls without drawing, so the caller has to render afterwards. The scroll
// bar's signal writes Text1 and Text1's signal calls render, which returns at once while quiet_ is
// set. Text1 is also compared on its own because typing does not move the bar: with 3 typed and
// the bar still at -1, going to page 1 raises no signal from the bar.
void SummaryScreen::setPageQuietly(int page) {
  quiet_ = true;
  VScroll1->setValue(-page);
  if (Text1->text() != QString::number(page)) Text1->setText(QString::number(page));
  quiet_ = false;
}

void SummaryScreen::showPicked() {
  // Another customer starts on page 1: the spinner and the page box, a typed page too.
  setPageQuietly(1);
  render(true);
}

bool SummaryScreen::render(bool relayout) {
  if (quiet_) return true;
  ++renders_;
  stopped_.clear();
  view->VScroll2()->setValue(0);
  const GameKind g = game();
  auto source = LoadSummarySource(main_, customerCode(), report_.ReportPeriod, g, login_.Formats);
  // Kept apart from the other reasons to stop because pickPeriod takes the period back only when
  // this is set.
  readFailed_ = !source && db::isReadFailure(source.error());
  if (!source) {
    const Error told = db::readFailure(source.error(), QStringLiteral("對帳彙總的資料"));
    stopped_ = told.message;
    if (!batching()) widgets::showError(this, told);
    return false;
  }
  SummaryRequest request;
  request.game = g;
  request.period = report_.ReportPeriod;
  request.pageText = Text1->text();
  request.relayout = relayout;
  request.formats = login_.Formats;
  SummaryOptions& o = request.options;
  o.unitPrices = Check[0]->isChecked();
  o.previous = Check[1]->isChecked();
  o.total = Check[2]->isChecked();
  o.mergeFullCar = Check[3]->isChecked();
  o.pageTotals = Check[5]->isChecked();
  o.percents = Check[6]->isChecked();
  for (int i = 0; i < SummaryKindCount; ++i) o.percentTexts[size_t(i)] = Text6[size_t(i)]->text();
  // layOut keeps the model and applyShown draws from it, so the order is fixed. Both run before
  // the customer is tested, which means the page is redrawn even when nobody was found.
  facts_ = layOut(*source, request);
  Label2->setVisible(Check[4]->isChecked());
  applyShown();
  if (!facts_.customerFound) {
    stopped_ = QStringLiteral("沒有資料!");
    if (!batching()) widgets::showMessage(this, stopped_, QStringLiteral("提示"));
    return false;
  }
  report_.ReportCustomerName = source->customer->name;
  if (facts_.hasRows) report_.ReportPageNumber = facts_.pageNumber.toInt();
  currentGame_ = g;
  return true;
}

std::unique_ptr<QPrinter> SummaryScreen::printer(const QString& party) {
  auto p =
      widgets::makeReportPrinter({QString::fromUtf8(look_.pdfName), party, report_.ReportPeriod}, dataDir_, pdfPath);
  if (look_.landscape) p->setPageOrientation(QPageLayout::Landscape);
  return p;
}

Status SummaryScreen::PrintPage() {
  auto target = printer(report_.ReportCustomerName);
  widgets::PrintJob job(*target);
  if (Status s = job.printPage(*Picture1); !s) return s;
  return job.finish();
}

// For each selected customer, page 1 is laid out afresh, which settles plan_, and the later pages
// reuse that layout. With a total of 3, the renders are relayout, plain, plain, each followed by
// one call of step. A step that fails on page 2 is noted as the name followed by @2, and the batch
// goes on.
void SummaryScreen::eachSelectedPage(const std::function<Status(const QString&, int)>& step, QStringList& failed) {
  eachSelectedRow([&](int row) {
    setPageQuietly(1);
    if (!render(true)) {
      failed << notRendered(row, stopped_);
      return;
    }
    // A customer without rows has nothing to put out and is passed over without an entry in
    // failed.
    if (!facts_.hasRows) return;
    for (int p = 1; p <= plan_.total(); ++p) {
      if (p > 1) {
        setPageQuietly(p);
        render(false);
      }
      if (!step(report_.ReportCustomerName, p))
        failed << report_.ReportCustomerName + QLatin1Char('@') + QString::number(p);
    }
  });
}

Status SummaryScreen::SavePage() {
  const QString path = saveDialog(summaryPageFileName(gameName(game()), report_.ReportCustomerName,
                                                      report_.ReportPeriod, Text1->text(), look_.landscape));
  // An empty path means the dialog was cancelled, which counts as success.
  if (path.isEmpty()) return {};
  return widgets::SAVEBox(*Picture1, 0, 0, path);
}

QString SummaryScreen::batchDialogName(const QString& current) const {
  return summaryBatchDialogName(gameName(game()), current, report_.ReportPeriod, Text1->text(), look_.landscape);
}

QString SummaryScreen::batchPageName(const QString& customer, int page) const {
  return summaryBatchPageName(customer, report_.ReportPeriod, QString::number(page), look_.landscape);
}

}  // namespace tovak::statements::ui
