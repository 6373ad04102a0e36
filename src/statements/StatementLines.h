#pragma once
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/AmountFormats.h"
#include "engine/BetTextHits.h"
#include "statements/StatementBets.h"

namespace tovak::statements {

// Back colours of the bet grid, &H00BBGGRR.
inline constexpr std::uint32_t ReducedCellColor = 0xFFFF80;  // reduced combinations; 車漲 kind
inline constexpr std::uint32_t ConsolationCellColor = engine::ConsolationMarkColor;

// The win notes of a bet: keys in order of first appearance, at most ten; a repeated key
// adds its value to the first one's; a key without a value reads 0.
using NotePairs = std::vector<std::pair<QString, QString>>;
NotePairs notePairs(const QString& remark);

// One line of the bet grid: the texts of columns 0-9 (CR LF inside the kind cells), the
// cells' back colours and the boxes behind the bet text in column 3.
struct StatementLine {
  std::array<QString, 10> cells;
  std::map<int, std::uint32_t> back;
  std::vector<engine::HitBox> boxes;
};

// The line of one bet. The bet is the page's working copy, its reductions settled.
StatementLine statementLine(const StatementBet& bet, const engine::SheetDrawStrings& draw,
                            const AmountFormats& formats);

// Column 3 without its picture: the bet text and its notes.
QString betTextCell(const StatementBet& bet, std::map<int, std::uint32_t>& back);
// Columns 4-7 of the bet's kind.
void writeKindCells(const StatementBet& bet, StatementLine& line);

}  // namespace tovak::statements
