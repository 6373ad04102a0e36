#pragma once
#include <QString>
#include <QStringList>

#include <vector>

#include "engine/ComboList.h"
#include "engine/TextTable.h"

namespace tovak::engine {

// Scratch of the expansion workers, rebuilt by every worker; kept here only so that the
// buffers are reused and the last worker's reading can be looked at.
struct ExpansionScratch {
  QStringList BetTokens;                  // tokens of the last part a worker split at ","
  std::vector<QString> ExpandNumberList;  // numbers of a flat text, in expansion order
  QStringList ExpandColumnParts;          // the text split at its column mark
  // Numbers of each column, column 1 first; a column nothing was added to is empty.
  std::vector<std::vector<QString>> ExpandColumnTable;
};

// The engine's buffers, reused from call to call by the one command or run that holds them.
// Tallies, costs and their notes come back from the calls themselves.
struct EngineState {
  // One bet's columns as typed: (0,0) the number of columns, (c,0) the items of column c,
  // (c,k) its k-th item.
  TextTable BetColumnTable;

  ComboList TwoStarComboList;
  ComboList ThreeStarComboList;
  ComboList FourStarComboList;

  ExpansionScratch scratch;
};

}  // namespace tovak::engine
