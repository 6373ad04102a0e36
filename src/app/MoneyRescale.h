#pragma once
#include <QString>

#include <functional>
#include <vector>

#include "core/Result.h"
#include "db/Database.h"

namespace tovak::app {

// One column that a rescale button changes, by its place in the table's column order.
struct RescaleColumn {
  enum Kind {
    Amount,      // a number: divided by 100 and rounded
    AmountText,  // a text holding a number (車漲): changed only when not empty
    SetHundred,  // set to the whole number 100
  };
  int position;
  QString name;  // the name expected at that place; a mismatch stops the run
  Kind kind = Amount;
};

// One button of the rescaling screen: its caption, whether it starts enabled, and the table.
struct RescaleButton {
  int index;  // 1..13: Command1 .. Command13
  QString caption;
  bool enabled;
  QString table;
  int decimals;
  std::vector<RescaleColumn> columns;  // in the order the row is changed
};

const std::vector<RescaleButton>& rescaleButtons();
const RescaleButton* rescaleButton(int index);

// Called once per row before it is changed: rows reached so far and the row count. On the
// server the rows a single statement changed are reported once, after it.
using RescaleProgress = std::function<void(int done, int total)>;

// Divides the button's columns of every row of its table by 100, rounded half to even to the
// button's decimals. Empty (null) values stay empty. All rows change in one transaction, or
// none does. Returns the number of rows changed.
Result<int> rescaleTable(db::Database& db, int buttonIndex, const RescaleProgress& progress = {});

// The new text of a 車漲 rise text: empty stays empty; else its leading number / 100.
QString rescaleRiseText(const QString& text, int decimals);

}  // namespace tovak::app
