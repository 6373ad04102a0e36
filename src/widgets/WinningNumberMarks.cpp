#include "widgets/WinningNumberMarks.h"

namespace tovak::widgets {

std::vector<TextMark> winningNumberMarks(const QString& text, const QStringList& labels, const QStringList& taiPairs) {
  std::vector<TextMark> marks;
  // One marking step: search from character position p + 3 (positions from 1), so a key
  // at position 1 or 2 is never found; select from offset p, the character after the
  // key's first one.
  auto mark = [&](const QString& key, int length, bool italic) {
    int p = 0;
    for (;;) {
      const int from = p + 3;  // 1-based
      const auto found = static_cast<int>(text.indexOf(key, from - 1));
      if (found < 0) return;
      p = found + 1;
      marks.push_back({p, length, italic});
    }
  };
  const QString xx = QStringLiteral("xx");
  const QLatin1Char blank(' '), comma(',');
  for (int i = 0; i <= 6 && i < labels.size(); ++i)
    if (labels[i] != xx) mark(blank + labels[i] + comma, 2, i == 6);
  for (int i = 0; i <= 6 && i < labels.size(); ++i)
    if (labels[i] != xx) mark(comma + labels[i] + comma, 2, i == 6);
  for (int i = 0; i <= 6 && i < labels.size(); ++i)
    if (labels[i] != xx) mark(blank + labels[i] + blank, 2, i == 6);
  if (!labels.isEmpty() && labels[0] != xx) {
    for (int i = 1; i <= 5 && i < taiPairs.size(); ++i) mark(blank + taiPairs[i] + comma, 2, false);
    // The last step's key holds a value that is never set: a blank, then the comma.
    mark(QStringLiteral(" ,"), 3, false);
  }
  return marks;
}

}  // namespace tovak::widgets
