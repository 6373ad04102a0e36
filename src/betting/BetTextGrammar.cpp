/*
 * Cuts a bet text into items, counts repeated items and builds the stored form of the text for
 * each tab. The duplicate check passes the result of duplicateTestItems to equalPairs, where zero
 * means no repeats. PostingText drops one closing comma, which matters because HasMutualMark and
 * StoredForm look for a mark only at the very end. The functions share no state.
 */
#include "betting/BetTextGrammar.h"

#include <QHash>

#include "core/Numbers.h"

namespace tovak::betting {

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

double itemValue(const QString& item) { return NumericValue(item); }

// Empty items are kept: "01,,02" gives three, and an empty text gives one null item.
QStringList splitItems(const QString& text, QStringView separators) {
  QStringList out;
  // Each item copied once; an empty item is a null text, as one built up by characters was.
  auto item = [&text](qsizetype from, qsizetype to) { return to > from ? text.mid(from, to - from) : QString(); };
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (separators.contains(text.at(i))) {
      out << item(start, i);
      start = i + 1;
    }
  out << item(start, text.size());
  return out;
}

// Only one closing mark is dropped, and "-" does not separate, so "01-02" stays one item.
QStringList duplicateTestItems(const QString& text) {
  QString copy = text;
  if (copy.endsWith(QLatin1Char('/')) || copy.endsWith(QLatin1Char('*'))) copy.chop(1);
  return splitItems(copy, u",+");
}

// An item standing k times counts k(k-1)/2 pairs on either path: three equal items add 0 + 1 + 2 =
// 3. Empty items equal each other and count too.
long long equalPairs(const QStringList& items) {
  // A bet's few items are compared pairwise: a table costs more than that at every bet.
  constexpr qsizetype Few = 16;
  if (items.size() <= Few) {
    long long pairs = 0;
    for (qsizetype i = 1; i < items.size(); ++i)
      for (qsizetype j = 0; j < i; ++j) pairs += items[i] == items[j];
    return pairs;
  }
  QHash<QString, long long> seen;
  seen.reserve(items.size());
  long long pairs = 0;
  for (const QString& it : items) pairs += seen[it]++;
  return pairs;
}

QString wordCodeAtEnd(const QString& text) {
  if (text.endsWith(QLatin1String("51"))) return QStringLiteral("單");
  if (text.endsWith(QLatin1String("52"))) return QStringLiteral("雙");
  if (text.endsWith(QLatin1String(".."))) return QStringLiteral("全");
  return {};
}

QString PostingText(const QString& betText) {
  QString t = betText;
  if (t.endsWith(QLatin1Char(','))) t.chop(1);
  return t;
}

// The closing comma goes first, so "01,02*," still counts as marked.
bool HasMutualMark(const QString& betText) { return PostingText(betText).endsWith(QLatin1Char('*')); }

// The sign stands outside the padding: -5 in two digits gives "-05". A longer number is not cut.
QString paddedNumber(int n, int digits) {
  const QString body = QString::number(n < 0 ? -n : n).rightJustified(digits, QLatin1Char('0'));
  return n < 0 ? QLatin1Char('-') + body : body;
}

}  // namespace tovak::betting

namespace tovak::betting {

StoredText StoredForm(const QString& postingText, int tab) {
  QString t = postingText;
  const QString fullCarEnd = QStringLiteral(",車");
  auto columnsAsX = [](QString s, QChar mark) { return s.replace(mark, QLatin1Char('X')); };
  switch (tab) {
    case Stars:
      // The order of tests decides mixed texts: a closing "/" wins over "+", and "+" over "-".
      if (t.endsWith(QLatin1Char('/'))) return {t.chopped(1) + fullCarEnd, QStringLiteral("全車")};
      if (t.contains(QLatin1Char('+'))) return {columnsAsX(t, QLatin1Char('+')), QStringLiteral("柱碰")};
      if (t.contains(QLatin1Char('-'))) return {columnsAsX(t, QLatin1Char('-')), QStringLiteral("連柱碰")};
      return {t, QStringLiteral("連碰")};
    case Special:
      return {t, QStringLiteral("特號")};
    case Tai:
      return {t, QStringLiteral("台號")};
    case SpecialTail:
      return {t, QStringLiteral("特尾")};
    case Sky: {
      // The mark comes off before the columns are joined: "01+02*" is stored as "01X02" with the
      // flag true.
      const bool mutual = t.endsWith(QLatin1Char('*'));
      if (mutual) t.chop(1);
      if (t.contains(QLatin1Char('+'))) return {columnsAsX(t, QLatin1Char('+')), QStringLiteral("天柱碰"), mutual};
      return {t, QStringLiteral("天連碰"), mutual};
    }
    case Reverse:
      return {t, QStringLiteral("反轉")};
    case FullCar:
      // The slash is optional here: "05/" and "05" both become "05,車".
      if (t.endsWith(QLatin1Char('/'))) t.chop(1);
      return {t + fullCarEnd, QStringLiteral("全車")};
    default:
      return {t, QString()};
  }
}

}  // namespace tovak::betting
