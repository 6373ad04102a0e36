#pragma once
#include <QSqlQuery>
#include <QString>

#include <array>

namespace tovak::betting {

// The ten bet kinds in the stored column order of 下注資料: the amount columns and then,
// in the same order, their 碰數 columns. The bet page and the bet change both walk it.
struct StoredKind {
  const char* caption;       // the label of the bet change screen's amount box
  const char* amountColumn;  // units per item
  const char* comboColumn;   // 碰數: combinations times units
  int slipColumn;            // bet page column of its "units(碰數)" cell
};
inline constexpr int StoredKindCount = 10;
inline constexpr std::array<StoredKind, StoredKindCount> StoredKinds{{
    {"二星", "二星", "二星碰數", 6},
    {"三星", "三星", "三星碰數", 7},
    {"四星", "四星", "四星碰數", 8},
    {"全車", "全車", "全車碰數", 6},
    {"特別號", "特別號", "特別號碰數", 9},
    {"天二", "天二", "天二碰數", 6},
    {"天三", "天三", "天三碰數", 7},
    {"台號", "台號", "台號碰數", 9},
    {"特三尾", "台三", "台三碰數", 9},
    {"反轉樂", "反轉", "反轉碰數", 9},
}};
namespace stored {
inline constexpr int TwoStar = 0, ThreeStar = 1, FourStar = 2, FullCar = 3, SpecialNumber = 4, SkyTwo = 5, SkyThree = 6,
                     TaiNumber = 7, SpecialTail = 8, Reverse = 9;
}
using KindValues = std::array<double, StoredKindCount>;

// One 下注資料 row as the bet page and the bet change read it.
struct StoredBet {
  qint64 key = 0;  // 序號
  QString serial;  // 編號
  QString period, game;
  QString kindWord;  // 連碰柱碰
  QString code, name, otherName;
  QString otherPage;    // 後頁碼 as text, empty when unset
  QString text;         // 資料
  bool mutual = false;  // 互碰
  QString carNote;      // 車漲
  QString riseNote;     // 碰漲備註
  double stake = 0;     // 下注金額
  KindValues amounts{}, combos{};
};

// The select list that readStoredBet reads, in its order.
const QString& storedBetColumns();
StoredBet readStoredBet(const QSqlQuery& q);

// The serial without its side letter, and the other side's full serial.
QString betPairSerial(const QString& serial);
QString twinSerial(const QString& serial);

}  // namespace tovak::betting
