/*
 * Turns the typed bet text into the form that is posted, then tests that form item by item.
 * normalisePostedText returns a rewritten text or a refusal, while checkPostedItems changes
 * nothing for its caller and returns a status. PlaceBet runs them in that order and drops one
 * trailing "," in between. Padding reaches just the last item, so on a two-digit tab "1,2" becomes
 * "1,02" and the check then refuses the "1" for its width.
 */
#include "betting/PostedText.h"

#include <algorithm>

#include <QRegularExpression>
#include <QStringView>
#include <QStringList>

namespace tovak::betting {
namespace {

Error refused(const QString& message) { return Error{message, QStringLiteral("訊息"), Icon::Stop}; }
const QString FormatError = QStringLiteral("格式錯誤");

// Compared by value, because QChar::isDigit also accepts the digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A lone digit at the end after one of the separators (or alone) gets a "0" in front.
QString padLoneLastDigit(const QString& t, const QString& separators) {
  const int n = static_cast<int>(t.size());
  if (n == 1 && isDigit(t[0])) return QLatin1Char('0') + t;
  // The size test keeps t[n - 2] in range, and the separator in that place proves the digit stands
  // alone: "01,2" gains a zero, "01,23" does not.
  if (n >= 2 && isDigit(t[n - 1]) && separators.contains(t[n - 2]))
    return t.left(n - 1) + QLatin1Char('0') + t.right(1);
  return t;
}

// The slash form: t ends with "/".
QString slashForm(const QString& t) {
  const QString body = t.left(t.size() - 1);
  return padLoneLastDigit(body, QStringLiteral(",+")) + QLatin1Char('/');
}

}  // namespace

Result<QString> normalisePostedText(const QString& text, int tabIndex) {
  QString t = padLoneLastDigit(text, QStringLiteral(","));
  // tabIndex picks the entry directly, so it must be 0 to 6. A mark left out of a tab's entry,
  // such as "/" for tab 0 or "*" for tab 4, passes on to the switch below.
  static const char* refusedLast[] = {"+-*=", "+-*/=", "+-*/=", "+-*/=", "+-/=", "+-/=", "+-*="};
  if (!t.isEmpty() && QString::fromUtf8(refusedLast[tabIndex]).contains(t.back()))
    return refused(tabIndex == FullCar ? QStringLiteral("格式錯誤,本畫面輸入全車不需要斜線") : FormatError);
  switch (tabIndex) {
    case Stars:
      return t.endsWith(QLatin1Char('/')) ? slashForm(t) : padLoneLastDigit(t, QStringLiteral("+"));
    case SpecialTail: {
      // The last item takes three digits.
      const int start = static_cast<int>(t.lastIndexOf(QLatin1Char(','))) + 1;
      QString last = t.mid(start);
      static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
      // The comma padding has already run, so "001,7" arrives as "001,07" and leaves as "001,007".
      // An empty last item does not match and stays empty.
      if (digits.match(last).hasMatch()) t = t.left(start) + last.rightJustified(3, QLatin1Char('0'));
      return t;
    }
    case Sky:
      // The mark comes off first because the padding looks at the very last character: "01+2*"
      // becomes "01+02*".
      if (t.endsWith(QLatin1Char('*')))
        return padLoneLastDigit(t.left(t.size() - 1), QStringLiteral(",+")) + QLatin1Char('*');
      return padLoneLastDigit(t, QStringLiteral(",+"));
    case FullCar: {
      // A slash is lent to a text without one and taken off again, so "01+2" gives "01+02".
      const QString form = slashForm(t.endsWith(QLatin1Char('/')) ? t : t + QLatin1Char('/'));
      return t.endsWith(QLatin1Char('/')) ? form : form.left(form.size() - 1);
    }
    default:
      return t;
  }
}

Status checkPostedItems(const QString& text, int tabIndex, int q) {
  QString t = text;
  if (tabIndex == Reverse && t.endsWith(QLatin1Char('*'))) return refused(FormatError);
  if ((tabIndex == Stars || tabIndex == FullCar) && t.endsWith(QLatin1Char('/'))) t.chop(1);
  if (tabIndex == Sky && t.endsWith(QLatin1Char('*'))) t.chop(1);
  const bool takesWords = tabIndex == Stars || tabIndex == Special || tabIndex == Sky || tabIndex == FullCar;
  const int width = tabIndex == SpecialTail ? 3 : 2;
  int low = 1, high = q;
  QString rangeMessage = q == 39 ? msg::Range539 : msg::Range49;
  if (tabIndex == Tai) {
    low = 0;
    high = 99;
    rangeMessage = msg::RangeTai;
  } else if (tabIndex == SpecialTail) {
    low = 0;
    high = 999;
    rangeMessage = msg::RangeTail;
  } else if (tabIndex == Reverse && q == 39) {
    rangeMessage = msg::Range39;
  }
  static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
  // Every bet passes here: the items are read in place, and only an item that is not plain
  // digits goes to the pattern.
  auto plainDigits = [](QStringView item) {
    return !item.isEmpty() && std::all_of(item.begin(), item.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  };
  qsizetype items = 0;
  // With <= a closing separator yields one more, empty item, which is refused; an empty text is
  // refused the same way.
  for (qsizetype start = 0; start <= t.size(); ++items) {
    qsizetype end = start;
    while (end < t.size() && t.at(end) != u',' && t.at(end) != u'+' && t.at(end) != u'-') ++end;
    const QStringView item = QStringView(t).sliced(start, end - start);
    start = end + 1;
    if (takesWords && (item == u"單" || item == u"雙" || item == u"全")) continue;
    if (!plainDigits(item) && !digitsOnly.match(item.toString()).hasMatch()) return refused(FormatError);
    // Digits too long for an int read as 0. That fails the range where low is 1, and the width
    // test where low is 0.
    const int value = item.toInt();
    if (value < low || value > high) return refused(rangeMessage);
    if (item.size() != width) return refused(FormatError);
  }
  if (tabIndex == Reverse && (items < 5 || items > 12)) return refused(QStringLiteral("反轉樂選擇球數必須為5~12"));
  return {};
}

}  // namespace tovak::betting
