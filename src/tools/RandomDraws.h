#pragma once
#include <QString>

#include <vector>

#include "tools/RandomSource.h"
#include "tools/SimList.h"

namespace tovak::tools {

// The method box read as a whole number; anything but 1, 2, 3 or 4 is method 1.
int generationMethod(const QString& text);

// Five numbers from 1 to 39 made by one of the four methods, in the order drawn.
std::vector<int> drawFive(int method, RandomSource& random);

// A generated row: empty text, image 1, the numbers as plain decimal texts.
ListRow generatedRow(const std::vector<int>& numbers);

// Simulators 1-3, one call: drop the first row, reseed when asked, then append draws while
// the list holds fewer rows than the 期數 box's number plus 11.
void GenerateRandomDraws(SimList& list, const QString& periodsBox, const QString& methodBox, bool randomize,
                         RandomSource& random);

// Simulator 4, one call: the list replaced by rows of balls numbers from 1 to maxNumber
// each, repeats possible.
void GenerateRandomDrawsWhole(SimList& list, qint64 rows, int balls, int maxNumber, RandomSource& random);

}  // namespace tovak::tools
