#pragma once
#include <QList>
#include <QString>

#include <array>

#include "core/GameKind.h"
#include "tools/Draws.h"
#include "tools/HistoryLists.h"
#include "tools/RandomSource.h"

namespace tovak::tools {

// What sets the four simulators apart.
struct SimulatorVariant {
  int form = 1;  // 1..4
  QString caption;
  int widthTwips = 14685;
  // The designed client height: the 輸入種類 frame ends at 12855 inside it.
  int heightTwips = 12915;
  QString periods;  // 期數 default
  QString back;     // 往前 default
  std::array<bool, GameCount> gamesAllowed{};
  GameKind startGame = GameKind::Jin539;

  bool hasMethodBox() const { return form != 4; }
};
const SimulatorVariant& simulatorVariant(int form);  // 1..4

// The texts of a simulator's boxes.
struct SimulatorBoxes {
  QString periods;                            // 期數 Text1
  QString back = QStringLiteral("0");         // 往前 Text2
  QString trial = QStringLiteral("0");        // 試算前 Text4
  QString stop = QStringLiteral("10000000");  // 停止位置 Text3
  QString strides = QStringLiteral("1");      // Text5
  QString method = QStringLiteral("2");       // Combo1
  bool randomize = false;                     // Check1
};

// One simulator screen's lists and form-level values, without the widgets.
class Simulator {
 public:
  Simulator(const SimulatorVariant& variant, RandomSource& random);

  const SimulatorVariant& variant() const { return variant_; }
  SimulatorBoxes boxes;
  GameKind game;      // the selected game button
  QList<Draw> draws;  // the draws bound for the game, oldest first
  SimLists lists;
  qint64 HistoryDepth = 0;
  qint64 PassesDrawn = 0;
  int MaxNumber = 0;
  int BallsPerDraw = 0;
  qint64 shownPasses = 0;  // the number Label6 shows
  int tallyPauseMs = 5;    // simulators 1, 3 and 4 pause before each tally

  // The box values of a build (M is 1 on simulator 4).
  Window window() const;
  // Empties the seven lists, sets HistoryDepth, runs the screen's builder.
  void rebuild();
  // A change of 期數: simulator 4 after a pass reloads its history list only.
  void periodsChanged();
  // Empty when the boxes fit the draws; otherwise the message that refuses 開始.
  QString windowProblem() const;

  // 開始: MaxNumber and BallsPerDraw from the selected game.
  void start();
  // Steps of a pass up to the yield. Refused: the boxes no longer fit the draws (the
  // run ends with windowProblem()); Stopped: the stop position was reached.
  enum class Pass { Go, Stopped, Refused };
  Pass beginPass();
  // The match tests and tallies of a pass; returns the tallies that failed.
  int searchPass();

  // Match tests and tally, public for tests.
  bool ad0d(qint64 shift, qint64 stride) const;
  bool ad0(qint64 shift) const;
  bool ad1(int k);  // false: a follow-on number without its row

 private:
  qint64 periods() const;  // 期數 as a whole number
  qint64 strides() const;
  bool sixBall() const;

  const SimulatorVariant& variant_;
  RandomSource& random_;
};

// Smallest total above the match threshold is what matches: P × balls ÷ 7.8 + extra.
double matchThreshold(qint64 P, int balls, int extra);
// A tally as text, "0" put in front up to width characters.
QString paddedTally(qint64 value, int width);

inline const QString RecordNotFound2 = QStringLiteral("record not found2");

}  // namespace tovak::tools
