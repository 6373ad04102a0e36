#pragma once
#include <QString>
#include <array>
#include <optional>

namespace tovak {

// The four games in the order of every screen's game switch.
enum class GameKind { Jin539 = 0, TianTianLe = 1, DaLeTou = 2, LiuHeCai = 3 };

inline constexpr int GameCount = 4;
inline constexpr std::array<GameKind, GameCount> AllGames{GameKind::Jin539, GameKind::TianTianLe, GameKind::DaLeTou,
                                                          GameKind::LiuHeCai};

int gameIndex(GameKind g);
GameKind gameAt(int index);    // index 0..3; anything else is a caller error
QString gameName(GameKind g);  // the stored `種類` text
// The game's option on the screens' game switch: "539", "天天樂", "大樂透", "六合".
QString gameSwitchCaption(GameKind g);
std::optional<GameKind> gameFromName(const QString& name);
int gameMaxNumber(GameKind g);  // q: 39 or 49
int gameDrawCount(GameKind g);  // 5 or 6 winning numbers
bool gameHasSpecialNumber(GameKind g);
// Prefix of the rate-table choice columns of 客戶資料 (台539_港號賠率表 ...).
QString GameColumnPrefix(GameKind g);
// Suffix of the unit-price columns of 客戶資料 (二星A ...).
QString GameColumnSuffix(GameKind g);
// The short name of the 台三 table's consolation columns ("539附獎金額") and of the bet entry's
// game keys ("539輸入"): "539", "天天樂", "大樂透", "六合彩".
QString gameShortName(GameKind g);

}  // namespace tovak
