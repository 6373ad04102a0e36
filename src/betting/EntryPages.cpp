/*
 * Reads page numbers out of page boxes in two ways: loosely from the start of the text, for typing
 * and Enter, and strictly from the whole text, for code that needs a definite page.
 */
#include "betting/EntryPages.h"
#include "core/Numbers.h"

#include <cmath>

namespace tovak::betting {

double leadingNumber(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  const int start = i;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
      digits = true;
    else if (c == QLatin1Char('.') && !point)
      point = true;
    else
      break;
  }
  // A lone sign or point is no number, so "-" and "." give 0, while "12.5ab" gives 12.5.
  if (!digits) return 0;
  return text.mid(start, i - start).toDouble();
}

QString limitPageBox(const QString& text) {
  return leadingNumber(text) > LastTypedPage ? QString::number(LastTypedPage) : text;
}

std::optional<int> pageOfBox(const QString& text) {
  const QString t = text.trimmed();
  // Five characters are enough for 10000, and the limit keeps toInt from overflowing; "00012"
  // still reads as 12.
  if (t.isEmpty() || t.size() > 5) return std::nullopt;
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  const int page = t.toInt();
  if (page < FirstPage || page > LastPage) return std::nullopt;
  return page;
}

std::optional<int> pageOnEnter(const QString& text) {
  // Text without a number reads as 0 and so fails the test against FirstPage.
  const qint64 page = WholeNumber(leadingNumber(text));
  if (page < FirstPage || page > LastPage) return std::nullopt;
  return static_cast<int>(page);
}

}  // namespace tovak::betting
