#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tovak::statements {

// Colours as the platform writes them, &HBBGGRR (red in the low byte); screens make them
// QColors with widgets::vbColor.
inline constexpr std::uint32_t Red = 0x0000FF;
inline constexpr std::uint32_t Blue = 0xFF0000;
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t White = 0xFFFFFF;

// The cells of a report grid as the screen draws them; row 0 is the caption row.
struct ReportGrid {
  using Cell = std::pair<int, int>;  // row, column
  std::vector<QStringList> rows;
  std::map<Cell, std::uint32_t> fore;  // cells without an entry keep the grid's text colour
  std::map<Cell, std::uint32_t> back;  // cells without an entry keep the grid's background
  std::set<Cell> bold;
  // Free merge of equal neighbours: rows that merge along, columns that merge down.
  std::set<int> mergeRows;
  std::set<int> mergeColumns;
  // Whose each row and column is (a party's block); cells of different owners never join.
  std::vector<int> rowOwners, columnOwners;
  // Display formats of columns ("#,###.##"); the cell texts stay as they are.
  std::map<int, QString> formats;

  int rowCount() const { return int(rows.size()); }
  const QString& text(int row, int column) const { return rows[size_t(row)][column]; }
  QString& cell(int row, int column) { return rows[size_t(row)][column]; }
};

// Display format of amount columns: "#,###" for whole-number books, "#,###.##" otherwise.
QString gridNumberFormat(const QString& amountFormat);

}  // namespace tovak::statements
