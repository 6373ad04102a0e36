#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace tovak::engine {

// Colours of the hit marks, written &H00BBGGRR (red in the low byte) as the canvas takes them.
inline constexpr std::uint32_t HighlightCellColor = 0xC0E0FF;     // light orange: 台號 pair, 台三 number
inline constexpr std::uint32_t DrawnNumberBoxColor = 0xFFFFC0;    // light cyan: a drawn number
inline constexpr std::uint32_t SpecialNumberBoxColor = 0xFFC0C0;  // lavender: the special number
inline constexpr std::uint32_t SameNumberMarkColor = 0x00FFFF;    // yellow: 同號 limit reached
inline constexpr std::uint32_t PairMarkColor = 0xC0C0FF;          // light red: 對對 limit reached
inline constexpr std::uint32_t ConsolationMarkColor = 0xC0FFC0;   // light green: a 附獎 hit

// The strings of one draw that a bet text is searched for, worked out once per sheet.
struct SheetDrawStrings {
  bool sixBall = false;
  QStringList numbers;    // 號碼一 .. 號碼五 (5-ball) or .. 號碼六 (6-ball), as stored
  QString special;        // 特別號, 6-ball games only
  QStringList taiPairs;   // SheetTaiPairs 1 .. 4 (5-ball) or 1 .. 5 (6-ball), at index k - 1
  QString taiThree;       // SheetTaiThree
  QString taiThreeBelow;  // its numeric value - 1, padded with "0" to three characters ("0-1" below "000")
  QString taiThreeAbove;  // + 1, padded the same way ("1000" above "999")
};

// drawn: 號碼一 .. 號碼六 as stored (missing or null ones as empty texts).
SheetDrawStrings sheetDrawStrings(bool sixBall, const QStringList& drawn, const QString& special);

// One coloured box behind a hit: slot is the 1-based character position of the first
// occurrence of text in the cell text; the box is 115 twips a character wide.
struct HitBox {
  int slot = 0;
  QString text;
  int widthTwips = 0;
  std::uint32_t color = 0;
  bool operator==(const HitBox&) const = default;
};

// The boxes of a bet text cell, in drawing order: a "台號" row boxes the 台號 pairs, a
// "特尾" row the 台三 number and its two neighbours, any other kind the drawn numbers and
// (6-ball) the special number. Each string is boxed once, at its first occurrence anywhere
// in the text; an empty string, and every string of a draw without numbers, boxes nothing.
std::vector<HitBox> boxedHits(const QString& kind, const QString& text, const SheetDrawStrings& draw);

// The share-limit mark of a 台號 bet: its first number counted over the draw's pairs;
// yellow when the count reaches sameLimit, else light red when the number is a double and
// the count reaches pairLimit. Only the first number of the text is looked at.
std::optional<std::uint32_t> taiShareMark(const QString& betText, const SheetDrawStrings& draw, int sameLimit,
                                          int pairLimit);

// Per-kind cells without marks, written into a cell's text. The first line, units "("
// combinations ")" CR LF, replaces the text; the won units, when not 0, are appended.
// Zero or null units leave the cell untouched (false). The 特別號, 天二, 天三, 全車 and
// 特尾 cells are such cells. Null combinations write no first
// line (the cell keeps its text); the won units still follow.
using Amount = std::optional<double>;
bool writePlainKindCell(QString& cell, const Amount& units, const Amount& combinations, const Amount& won);
// The 台號 cell: as above, the won units followed by CR LF.
bool writeTaiNumberCell(QString& cell, const Amount& units, const Amount& combinations, const Amount& won);
// The 反轉 cell: the won units are appended also when the units are 0.
void writeReverseCell(QString& cell, const Amount& units, const Amount& combinations, const Amount& won);

}  // namespace tovak::engine
