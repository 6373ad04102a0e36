#pragma once
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

#include "core/GameKind.h"
#include "prizecheck/QueryRows.h"

namespace tovak::prizecheck {

enum class BallColour { Red, Blue, Green };
// The colour of ball picture n (1 to 49).
BallColour ballColour(int n);

// The picture number (1 to 49) of a stored ball text, 0 for an empty box: the text is
// trimmed, a single character gets a "0" in front; "00" (when tested), no number, 0 or a
// value above 49 give no picture.
int ballPictureIndex(const QVariant& value, bool emptyOnDoubleZero = true);

struct DrawBalls {
  std::array<int, 7> pictures{};          // boxes 0 to 6; 0 = empty
  int drawRow = -1;                       // the draw list row shown; -1 when none was found
  std::optional<QString> specialTooltip;  // the summary row's box 6, six-number games only
};

// The balls of the period's draw on tab "兌獎作業": five or six numbers, and the special
// number of a six-number game in box 6.
DrawBalls drawBalls(const Rows& draws, const QString& period, GameKind game);
// The same on tab "匯總查詢": the special number gets the "00" test too, and box 6 takes
// the stored special number as its tooltip.
DrawBalls summaryDrawBalls(const Rows& draws, const QString& period, GameKind game);

}  // namespace tovak::prizecheck
