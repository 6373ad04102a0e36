#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "engine/ComboList.h"
#include "engine/TextTable.h"

namespace tovak::engine {

// Scratch of the expansion workers, rebuilt by every worker; kept here only so that the
// buffers are reused and the last worker's reading can be looked at.
struct ExpansionScratch {
  QStringList BetTokens;                // tokens of the last part a worker split at ","
  std::vector<QString> ExpandNumberList;  // numbers of a flat text, in expansion order
  QStringList ExpandColumnParts;        // the text split at its column mark
  // Numbers of each column, column 1 first; a column nothing was added to is empty.
  std::vector<std::vector<QString>> ExpandColumnTable;
};

// What the engine leaves for its callers. The application owns one and passes it to
// every caller; a caller reads a result right after the call that produced it.
struct EngineState {
  // One bet's columns as typed: (0,0) the number of columns, (c,0) the items of column c,
  // (c,k) its k-th item.
  TextTable BetColumnTable;
  // Columns (or split parts) of the column text last tallied or expanded.
  int ColumnTally = 0;
  // Running sum of combinations of the column text last tallied.
  std::int64_t ColumnComboTally = 0;

  ComboList TwoStarComboList;
  ComboList ThreeStarComboList;
  ComboList FourStarComboList;

  QString FullCarRiseNote;
  QString SpecialNumberRiseNote;
  double SpecialNumberComboTotal = 0;

  ExpansionScratch scratch;
};

}  // namespace tovak::engine
