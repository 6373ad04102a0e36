#pragma once
#include "statements/ui/SummaryScreen.h"

namespace tovak::statements::ui {

// "對帳彙總": one customer's bets of one draw summarised on A4 portrait pages, browsed by
// printed page, printed or saved singly or for every page of every chosen customer.
class prn對帳彙總h : public SummaryScreen {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  prn對帳彙總h(db::Database& main, const LoginState& login, const QString& dataDir, GameKind& currentGame,
               const ReportParameters& report, QWidget* parent = nullptr);
  ~prn對帳彙總h() override;

  const SummaryPageModel& shown() const { return shown_; }

 private:
  void buildPage() override;
  // RenderStatementSummaryPortrait.
  SummaryPageFacts layOut(const SummarySource& source, const SummaryRequest& request) override;
  void applyShown() override;
  void placeGrids();

  SummaryPageModel shown_;
};

}  // namespace tovak::statements::ui
