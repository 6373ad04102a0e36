#pragma once
#include "statements/SummaryLandscape.h"
#include "statements/ui/SummaryScreen.h"

namespace tovak::statements::ui {

// "對帳彙總": one customer's bets of one draw, a table row per bet page, on A4 landscape
// pages, browsed by printed page, printed or saved singly or for every page of every chosen
// customer.
class prn對帳彙總 : public SummaryScreen {
  // No Q_OBJECT: moc cannot read Chinese class names; connections use lambdas.
 public:
  prn對帳彙總(db::Database& main, const LoginState& login, const QString& dataDir, GameKind& currentGame,
              const ReportParameters& report, QWidget* parent = nullptr);
  ~prn對帳彙總() override;

  const LandscapePageModel& shown() const { return shown_; }

 private:
  void buildPage() override;
  // RenderStatementSummaryLandscape.
  SummaryPageFacts layOut(const SummarySource& source, const SummaryRequest& request) override;
  void applyShown() override;
  void placeGrids();

  LandscapePageModel shown_;
};

}  // namespace tovak::statements::ui
