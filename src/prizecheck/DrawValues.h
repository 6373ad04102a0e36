#pragma once
#include <QString>

#include <optional>
#include <vector>

#include "core/GameKind.h"

namespace tovak::prizecheck {

// What the rules compare a bet with: made fresh from the draw row at every run, so
// nothing of an earlier run's draw (or game) is ever read.
struct DrawValues {
  std::vector<QString> DrawNumbers;  // the 5 or 6 numbers as stored, draw order
  QString DrawSpecialNumber;         // 6-ball games only; empty otherwise
  QString DrawNumberList;            // the numbers joined by ","
  std::vector<QString> TaiPairs;     // 4 or 5 two-digit endings
  QString TaiThreeNumber;
  int MaxBall = 39;
  bool hasSpecial = false;

  // A drawn number (trimmed) equal to the text.
  bool isDrawn(const QString& number) const;
  bool isSpecial(const QString& number) const { return hasSpecial && number == DrawSpecialNumber.trimmed(); }
};

// numbers: 號碼一 .. 號碼六 as stored (null cells as empty texts); special: 特別號.
DrawValues makeDrawValues(GameKind game, const std::vector<QString>& numbers, const QString& special);
// A draw whose numbers (or special number, 6-ball) are empty or "00" has not been drawn.
bool drawIsComplete(const DrawValues& d);

// The progress text of the bet in hand: " 3/ 120", a line break, "客戶編號:A01".
QString progressLabel(int index, int count, const QString& customerCode);

}  // namespace tovak::prizecheck
