/*
 * Answers questions about a game from one table with a row for each game. The enum value is the
 * row index, so the table must keep the order of GameKind.
 */
#include "core/GameKind.h"

namespace tovak {
namespace {
struct GameInfo {
  const char* name;
  const char* switchCaption;
  int maxNumber;
  int drawCount;
  const char* prefix;
  const char* suffix;
  const char* shortName;
};
constexpr std::array<GameInfo, GameCount> kGames{{
    {"今彩539", "539", 39, 5, "台539", "A", "539"},
    {"天天樂", "天天樂", 39, 5, "加539", "D", "天天樂"},
    {"大樂透", "大樂透", 49, 6, "台649", "B", "大樂透"},
    {"六合彩", "六合", 49, 6, "港649", "C", "六合彩"},
}};
const GameInfo& info(GameKind g) { return kGames[static_cast<size_t>(g)]; }
}  // namespace

int gameIndex(GameKind g) { return static_cast<int>(g); }
// A negative index becomes a huge one in the cast, so it is out of range for at() too.
GameKind gameAt(int index) { return AllGames.at(static_cast<size_t>(index)); }
QString gameName(GameKind g) { return QString::fromUtf8(info(g).name); }
QString gameSwitchCaption(GameKind g) { return QString::fromUtf8(info(g).switchCaption); }

// Only the full name matches: "今彩539" is found, while its short name "539" gives nothing.
std::optional<GameKind> gameFromName(const QString& name) {
  for (GameKind g : AllGames)
    if (gameName(g) == name) return g;
  return std::nullopt;
}

int gameMaxNumber(GameKind g) { return info(g).maxNumber; }
int gameDrawCount(GameKind g) { return info(g).drawCount; }
// Derived from the draw count: the games with six drawn numbers have a special number, those with
// five do not.
bool gameHasSpecialNumber(GameKind g) { return info(g).drawCount == 6; }
QString GameColumnPrefix(GameKind g) { return QString::fromUtf8(info(g).prefix); }
QString GameColumnSuffix(GameKind g) { return QString::fromUtf8(info(g).suffix); }
QString gameShortName(GameKind g) { return QString::fromUtf8(info(g).shortName); }

}  // namespace tovak
