#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "core/AmountFormats.h"
#include "core/GameKind.h"
#include "core/Result.h"
#include "db/Database.h"
#include "statements/KindSummary.h"
#include "statements/StatementLines.h"
#include "statements/StatementLists.h"
#include "statements/StatementTotals.h"

namespace tovak::statements {

// What the statement screen's boxes hold when it renders.
struct CustomerStatementRequest {
  QString name;  // the name box: 姓名, exactly
  GameKind game = GameKind::Jin539;
  QString period;  // the period box as shown
  QString page;    // the page box
  QString sheet;   // the sheet box
  bool showUnitPrice = false;
  bool showPrevious = true;
  AmountFormats formats;
  // The screen's customer list: only a listed name renders.
  std::vector<StatementListRow> listed;
  // A customer login renders its own statement alone.
  std::optional<QString> loginCustomerCode;
};

// One sheet of the customer detail statement, built afresh by every render.
struct CustomerStatementSheet {
  // Set when the render stopped at a rate-table check, or a read failed.
  std::optional<Error> message;
  bool rendered = false;  // false: a stop; the page shows a cleared sheet
  // A read failed: the message says so in words, and the screen keeps the sheet it shows.
  bool readFailed = false;
  QString title = QStringLiteral("對帳單");
  QString customerCode;
  std::array<QString, 7> numberLabels{"xx", "xx", "xx", "xx", "xx", "xx", "xx"};
  QString drawDateLabel;  // "開獎日期:113/05/03星期(五)"; empty without a draw
  QString drawLabel;      // "今彩539:03,11,25,30,38"; empty without a draw
  int sheetCount = 1;
  int sheet = 1;
  QString pageLabel;  // "頁次:7-3/3"
  KindSummary summary;
  StatementTotals totals;
  bool showPrevious = true;
  std::vector<StatementLine> lines;
};

// The customer's sheet of one bet page of a draw: set-up, bets, lines, summary and totals.
CustomerStatementSheet RenderCustomerStatement(db::Database& db, const CustomerStatementRequest& request);

// The page's draw label: the game's label and its numbers ("大樂透01,02,03,04,05,06 + 07").
QString drawLabelText(GameKind game, const std::array<QVariant, 7>& numbers);

// File names of a saved sheet, each piece made safe.
QString sheetFileName(const QString& name, GameKind game, const QString& period, const QString& page);
// The name the batch save's dialog proposes: name, game, period, "_", page box, "(日)對帳單.BMP".
QString batchSaveProposal(const QString& name, GameKind game, const QString& period, const QString& page);
QString batchSheetFileName(const QString& name, GameKind game, const QString& period, int page, int sheet);

}  // namespace tovak::statements
