#pragma once
#include <QString>

#include <vector>

#include "core/Result.h"
#include "engine/EngineState.h"

namespace tovak::engine {

enum class WordRule {
  NotInText,  // 全, 單, 雙 add only numbers whose two-digit text the bet text does not hold
  FullCar,    // 全 and 車 add every number, 單 and 雙 every odd or even number
};

// Splits part at "," into BetTokens and appends its numbers to into.
void appendPartNumbers(EngineState& state, QStringView part, const QString& wholeText, int q, WordRule rule,
                       std::vector<QString>& into);

// Flat reading into ExpandNumberList.
void readFlatText(EngineState& state, const QString& text, int q);

// Column reading: ExpandColumnParts from text split at sep and an emptied ExpandColumnTable;
// the caller checks the number of parts, then readColumns fills one column per part.
void splitColumns(EngineState& state, const QString& text, QChar sep);
void readColumns(EngineState& state, const QString& text, int q);

// Size of column c (from 1) of a column table; a type failure when nothing was added to it.
Result<qsizetype> columnSize(const std::vector<std::vector<QString>>& table, qsizetype c);

Error listFull();

}  // namespace tovak::engine
