#pragma once
#include <QString>
#include <QStringList>

namespace tovak::betting {

// Messages of the bet text box and of the final check (stop icon, caption "訊息").
namespace msg {
inline const QString Caption = QStringLiteral("訊息");
inline const QString Range539 = QStringLiteral("539範圍為1~39");
inline const QString Range49 = QStringLiteral("範圍為1~49");
inline const QString Range39 = QStringLiteral("範圍為1~39");
inline const QString RangeTai = QStringLiteral("台號範圍為0~99");
inline const QString RangeTail = QStringLiteral("特三位範圍為0~999");
inline const QString Repeated = QStringLiteral("號碼重複");
inline const QString StarOnStars = QStringLiteral("二三四星不需有(*)號!");
inline const QString MarksOnSpecial = QStringLiteral("不需有(*)(+)(/)");
inline const QString PlusOnTai = QStringLiteral("台號不需有(+)號!");
inline const QString StarOnFullCar = QStringLiteral("全車不需有(*)號!");
inline const QString TwoDigits = QStringLiteral("數字必須為2位數");
inline const QString Max539 = QStringLiteral("539最大為39");
inline const QString Max49 = QStringLiteral("最大為49");
inline const QString Min1 = QStringLiteral("最小為1");
inline const QString DigitsOnly = QStringLiteral("只能輸入數字!");
inline const QString Unsettled = QStringLiteral("輸入的內容無法整理,請重新輸入!");
}  // namespace msg

// Tabs of the entry panel.
enum Tab { Stars = 0, Special = 1, Tai = 2, SpecialTail = 3, Sky = 4, Reverse = 5, FullCar = 6 };

// The tab whose panel holds amount row i.
inline int tabOfRow(int row) {
  static constexpr int tabs[] = {0, 0, 0, 0, 1, 2, 3, 4, 4, 5, 6};
  return row >= 0 && row <= 10 ? tabs[row] : -1;
}

inline int highestNumber(bool fiveBall) { return fiveBall ? 39 : 49; }

bool isDigit(QChar c);
// The value of an item: its leading number ('05*' is 5, "單" and '' are 0).
double itemValue(const QString& item);
// The text split at every one of the given separators; an empty text gives one empty item.
QStringList splitItems(const QString& text, QStringView separators);
// Index of the first item of at least minChars characters (exactly minChars when exact)
// whose value lies outside lo..hi and that `allowed` does not pass; -1 when none.
template <class Allowed>
int firstOutOfRange(const QStringList& items, int minChars, bool exact, double lo, double hi, Allowed allowed) {
  for (int i = 0; i < items.size(); ++i) {
    const QString& it = items[i];
    if (exact ? it.size() != minChars : it.size() < minChars) continue;
    if (allowed(it)) continue;
    const double v = itemValue(it);
    if (v < lo || v > hi) return i;
  }
  return -1;
}
inline int firstOutOfRange(const QStringList& items, int minChars, bool exact, double lo, double hi) {
  return firstOutOfRange(items, minChars, exact, lo, hi, [](const QString&) { return false; });
}

// The duplicate test's reading of a text: one trailing "*" or "/" dropped, "+" read as ",",
// split at ",". A "-" is no split point.
QStringList duplicateTestItems(const QString& text);
// One entry per pair of positions i < j with equal items, counted through a hash of the
// items so that long lists stay linear.
long long equalPairs(const QStringList& items);

// The word that a typed code at the end of the text stands for ("51" 單, "52" 雙, ".." 全),
// or empty.
QString wordCodeAtEnd(const QString& text);

// The text of the bet being posted: the box's text less one trailing ",".
QString PostingText(const QString& betText);
// The 互碰 mark: the posted text ends with "*".
bool HasMutualMark(const QString& betText);

// Number texts with leading zeros: 2 digits on the 台號 and 反轉樂 tabs, 3 on 特三尾.
QString paddedNumber(int n, int digits);

}  // namespace tovak::betting

namespace tovak::betting {

// A posted text as a writer stores it in 下注資料.資料, with the kind of its row and the
// 互碰 mark. postingText is the text less its trailing ",".
struct StoredText {
  QString data;
  QString kind;
  bool mutual = false;
};
StoredText StoredForm(const QString& postingText, int tab);

}  // namespace tovak::betting
