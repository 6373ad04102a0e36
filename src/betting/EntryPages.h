#pragma once
#include <QString>

#include <optional>

namespace tovak::betting {

// Bet pages run from 1 to ten thousand; a page box takes at most 9999 by typing.
inline constexpr int FirstPage = 1;
inline constexpr int LastPage = 10000;
inline constexpr int LastTypedPage = 9999;

// The number at the start of a page box's text (blanks skipped, sign and decimals read);
// 0 when the text starts with none.
double leadingNumber(const QString& text);

// Before every key in a page box: a leading number above 9999 turns the text into "9999".
QString limitPageBox(const QString& text);

// The page a page box names: a whole number from 1 to ten thousand, blanks around it
// allowed; none for anything else. Posting, the page shown, copies and statements all read
// a page box through this.
std::optional<int> pageOfBox(const QString& text);

// Enter in a page box: the page the bar goes to, rounded half to even; none for a page
// outside 1 to ten thousand or text without a leading number.
std::optional<int> pageOnEnter(const QString& text);

}  // namespace tovak::betting
